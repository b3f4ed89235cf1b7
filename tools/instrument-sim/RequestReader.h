#pragma once

#include "Families.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

namespace davro::sim {

// Cuts the bytes that arrive from the program into requests, as the family
// frames them. A text request loses its terminator; the binary value request
// becomes the hexadecimal text under which the command tables list it.
class RequestReader {
public:
    explicit RequestReader(RequestFraming framing);

    // Takes received bytes and returns the requests they complete.
    QStringList feed(QByteArrayView bytes);

    // Longest request kept while waiting for its terminator; longer input is
    // noise and is dropped.
    static constexpr qsizetype maxRequestLength = 256;

private:
    QStringList feedText(QByteArrayView bytes);
    QStringList feedBinary(QByteArrayView bytes);

    RequestFraming m_framing;
    QByteArray m_pending;
};

} // namespace davro::sim
