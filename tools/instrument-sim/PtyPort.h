#pragma once

#include "FileDescriptor.h"

#include "model/ProductInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace davro::sim {

// The simulator's end of the line: the master side of a new pseudo-terminal,
// or a terminal device given by path. Non-blocking.
class PtyPort {
public:
    struct Opened {
        std::unique_ptr<PtyPort> port;
        QString error; // why it could not be opened, when port is null
    };

    // A new pseudo-terminal whose slave side is in raw mode, so that the line
    // discipline passes CR and LF unchanged; the program that opens the slave
    // sets its own line settings.
    static Opened openPseudoTerminal();

    // A terminal device (a serial port, or a pseudo-terminal made elsewhere),
    // set to raw mode with the product's line settings.
    static Opened openDevice(const QString &path, const TCommSettings &line);

    enum class Status {
        Done,       // bytes moved (or none were waiting)
        WouldBlock, // the line cannot take more now
        NoListener, // no program has the other side open
    };

    // Appends what has arrived to `into`.
    Status readAvailable(QByteArray &into);

    // Writes as much of `bytes` as the line takes; `written` tells how much.
    Status write(QByteArrayView bytes, qsizetype &written);

    // False while no program has the other side open (the master side is
    // hung up then).
    bool hasListener() const;

    int fd() const { return m_fd.get(); }
    // The path a program opens: the slave of the pseudo-terminal, or the device.
    const QString &path() const { return m_path; }

private:
    PtyPort(FileDescriptor fd, QString path);

    FileDescriptor m_fd;
    QString m_path;
};

} // namespace davro::sim
