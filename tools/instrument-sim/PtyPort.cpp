/*
 * Opens one end of a terminal line and moves bytes over it without blocking. Both ways of opening
 * put the line in raw mode before a port exists, and a failure returns a null port with a message.
 * Reading and writing repeat until the line is drained or full, and turn errno into a Status.
 */
#include "PtyPort.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace davro::sim {

namespace {

QString systemError(const QString &what)
{
    // Uses the errno of the last failed call, so call it directly after the failure, before
    // another system call can replace the code.
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

bool makeRaw(int fd)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    // CLOCAL ignores the modem control lines, so a missing carrier does not hang up the line;
    // CREAD enables the receiver.
    settings.c_cflag |= CLOCAL | CREAD;
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

speed_t speedOf(int baudrate)
{
    switch (baudrate) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    // Serves 9600 itself and also each rate that has no case above.
    default: return B9600;
    }
}

bool applyLineSettings(int fd, const TCommSettings &line)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0)
        return false;
    // The old size, parity and stop bits must go first: CS7 and CS8 are values of one field, and
    // setting one over the other would mix them.
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    settings.c_cflag |= line.Databit == 7 ? CS7 : CS8;
    if (line.Parity != 0)
        settings.c_cflag |= PARENB; // even parity
    if (line.Stop == 2)
        settings.c_cflag |= CSTOPB;
    // With a rate of zero or less the device keeps the speed it already has.
    if (line.Baudrate > 0) {
        ::cfsetispeed(&settings, speedOf(line.Baudrate));
        ::cfsetospeed(&settings, speedOf(line.Baudrate));
    }
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

bool isRetry(int error) { return error == EINTR; }
bool isWouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

} // namespace

PtyPort::PtyPort(FileDescriptor fd, QString path) : m_fd(std::move(fd)), m_path(std::move(path)) {}

PtyPort::Opened PtyPort::openPseudoTerminal()
{
    FileDescriptor master(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!master.isValid())
        return {nullptr, systemError(QStringLiteral("cannot create a pseudo-terminal"))};
    if (::grantpt(master.get()) != 0 || ::unlockpt(master.get()) != 0)
        return {nullptr, systemError(QStringLiteral("cannot unlock the pseudo-terminal"))};
    const char *slaveName = ::ptsname(master.get());
    if (!slaveName)
        return {nullptr, systemError(QStringLiteral("cannot name the pseudo-terminal"))};
    // Copied because ptsname returns a static buffer that a later call may overwrite.
    const QString path = QString::fromLocal8Bit(slaveName);

    // The slave is opened once to set raw mode; the setting stays with the
    // pseudo-terminal after it is closed again.
    const FileDescriptor slave(::open(slaveName, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!slave.isValid() || !makeRaw(slave.get()))
        return {nullptr, systemError(QStringLiteral("cannot set raw mode on ") + path)};
    // On Linux the master reports a hang-up once the slave has been opened and closed, until a
    // program opens it again. hasListener relies on this.
    return {std::unique_ptr<PtyPort>(new PtyPort(std::move(master), path)), {}};
}

PtyPort::Opened PtyPort::openDevice(const QString &path, const TCommSettings &line)
{
    FileDescriptor device(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!device.isValid())
        return {nullptr, systemError(QStringLiteral("cannot open ") + path)};
    if (!::isatty(device.get()))
        return {nullptr, QStringLiteral("not a terminal device: ") + path};
    if (!makeRaw(device.get()) || !applyLineSettings(device.get(), line))
        return {nullptr, systemError(QStringLiteral("cannot set the line settings of ") + path)};
    return {std::unique_ptr<PtyPort>(new PtyPort(std::move(device), path)), {}};
}

PtyPort::Status PtyPort::readAvailable(QByteArray &into)
{
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(m_fd.get(), buffer, sizeof buffer);
        if (count > 0) {
            into.append(buffer, count);
            continue;
        }
        // A signal interrupted the call before any byte moved, so it is simply repeated.
        if (count < 0 && isRetry(errno))
            continue;
        if (count < 0 && isWouldBlock(errno))
            return Status::Done;
        // End of file or an error (EIO on a hung-up master): nobody listens.
        return Status::NoListener;
    }
}

PtyPort::Status PtyPort::write(QByteArrayView bytes, qsizetype &written)
{
    // Counts across partial writes, so whatever status is returned, the caller knows where the
    // unsent rest begins.
    written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(m_fd.get(), bytes.data() + written,
                                      static_cast<size_t>(bytes.size() - written));
        if (count > 0) {
            written += count;
            continue;
        }
        if (count < 0 && isRetry(errno))
            continue;
        if (count < 0 && isWouldBlock(errno))
            return Status::WouldBlock;
        return Status::NoListener;
    }
    return Status::Done;
}

bool PtyPort::hasListener() const
{
    // No events are requested, as poll reports POLLHUP regardless; the zero timeout makes it
    // return at once.
    pollfd entry{m_fd.get(), 0, 0};
    // A failed poll says nothing about the other side, so a listener is assumed.
    if (::poll(&entry, 1, 0) < 0)
        return true;
    return (entry.revents & POLLHUP) == 0;
}

} // namespace davro::sim
