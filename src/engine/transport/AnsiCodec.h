#pragma once

// The instruments' code page (CP932, ASCII unchanged) for frames and
// commands, shared by every link; Latin-1 when the system offers no such
// converter.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>

namespace davro {

class TAnsiCodec {
public:
    TAnsiCodec();

    QString Decode(QByteArrayView bytes);
    QByteArray Encode(const QString &text);

private:
    QStringDecoder m_decoder;
    QStringEncoder m_encoder;
};

} // namespace davro
