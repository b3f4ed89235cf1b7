/*
 * Decides by a lock file and a local socket whether this process is the user's first, and lets a
 * later one signal it. Claim() tries the lock without waiting: the winner starts listening at
 * once, while a loser connects to the same socket path, sends a fixed request and notes whether it
 * was written. On the listening side a connection is read up to that request's length and then
 * dropped, and a match is emitted as RaiseRequested. This needs the event loop, so a request that
 * arrives during start-up waits in the socket until the loop runs.
 */
#include "app/SingleInstance.h"

#include "platform/DebugOutput.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

#include <utility>

namespace davro {

namespace {

// What a later start sends; anything else is ignored.
const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
constexpr int kRetryPauseMs = 50;
constexpr int kWriteTimeoutMs = 1000;

// For user id 1000 and the suffix "lock" this gives "davro-1000.lock", so every start by one user
// derives the same names.
QString userFileName(const char *suffix)
{
    return QStringLiteral("davro-%1.%2").arg(QString::number(::getuid()), QLatin1String(suffix));
}

} // namespace

TSingleInstance::TSingleInstance(QString folder, QObject *parent)
    : QObject(parent), m_folder(std::move(folder))
{}

TSingleInstance::~TSingleInstance()
{
    // The socket goes before the lock, so that a start in between finds
    // neither a held lock nor a listener it cannot reach.
    m_server.reset();
    m_lock.reset();
}

QString TSingleInstance::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString TSingleInstance::LockPath() const
{
    return QDir(m_folder).filePath(userFileName("lock"));
}

QString TSingleInstance::ServerPath() const
{
    return QDir(m_folder).filePath(userFileName("socket"));
}

TSingleInstance::TClaim TSingleInstance::Claim()
{
    if (m_claimed)
        return m_claim;
    m_claimed = true;

    // QDir takes an empty name as the current directory, so that case is ruled out before a path
    // is built from it.
    if (m_folder.isEmpty() || !QDir(m_folder).exists()) {
        DebugOutput(QStringLiteral("[DBG] SingleInstance : no runtime folder, running unguarded"));
        m_claim = TClaim::Unguarded;
        return m_claim;
    }

    m_lock = std::make_unique<QLockFile>(LockPath());
    // A lock is stale only when its process has ended, however old it is.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        Listen();
        m_claim = TClaim::First;
        return m_claim;
    }
    // LockFailedError means that another process holds the lock. Other errors, such as a missing
    // permission, tell nothing about a second copy, so the program then runs instead of ending.
    const QLockFile::LockError error = m_lock->error();
    m_lock.reset();
    if (error != QLockFile::LockFailedError) {
        DebugOutput(QStringLiteral("[DBG] SingleInstance : the lock %1 cannot be made, running unguarded")
                        .arg(LockPath()));
        m_claim = TClaim::Unguarded;
        return m_claim;
    }
    // The claim is Second even when the request did not get through; RaiseDelivered() tells the
    // two cases apart.
    m_raiseDelivered = AskToRaise();
    m_claim = TClaim::Second;
    return m_claim;
}

void TSingleInstance::Listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &TSingleInstance::OnNewConnection);
    // The lock is ours, so a socket file still there was left by a crash.
    QLocalServer::removeServer(ServerPath());
    // A failure is only traced: the lock is still held, so the claim stays First and later starts
    // give up in AskToRaise().
    if (!m_server->listen(ServerPath())) {
        DebugOutput(QStringLiteral("[DBG] SingleInstance : cannot listen on %1: %2")
                        .arg(ServerPath(), m_server->errorString()));
    }
}

void TSingleInstance::OnNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // Taken from the server, so that the socket no longer ends with m_server; its disconnected
        // signal deletes it.
        socket->setParent(this);
        socket->setReadBufferSize(kRaiseRequest.size());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnRequest(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes may have come before readyRead was connected, and no further signal need follow
        // for them.
        if (socket->bytesAvailable() > 0)
            OnRequest(socket);
    }
}

void TSingleInstance::OnRequest(QLocalSocket *socket)
{
    // A partial request, say 3 of the 6 bytes, stays in the buffer until the next readyRead leads
    // here again.
    if (socket->bytesAvailable() < kRaiseRequest.size())
        return;
    const QByteArray request = socket->read(kRaiseRequest.size());
    socket->disconnectFromServer();
    if (request == kRaiseRequest)
        emit RaiseRequested();
}

bool TSingleInstance::AskToRaise() const
{
    // The running program may hold the lock a moment before it listens.
    const QDeadlineTimer deadline(kReachTimeoutMs);
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(ServerPath());
        // Each round waits only for what is left of the deadline, so the connection attempts
        // together keep within kReachTimeoutMs.
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            socket.write(kRaiseRequest);
            // waitForBytesWritten() also returns false when nothing is left to write, so an empty
            // write buffer counts as success.
            const bool written = socket.waitForBytesWritten(kWriteTimeoutMs) || socket.bytesToWrite() == 0;
            socket.disconnectFromServer();
            return written;
        }
        socket.abort();
        // With 40 ms left a pause of 50 would outlast the deadline, so the loop ends; with 60 ms
        // left it pauses and tries once more.
        if (deadline.remainingTime() <= kRetryPauseMs)
            break;
        QThread::msleep(kRetryPauseMs);
    }
    DebugOutput(QStringLiteral("[DBG] SingleInstance : the running program cannot be reached"));
    return false;
}

} // namespace davro
