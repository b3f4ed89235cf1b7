#pragma once

// One running program per user. The first start takes a lock file in the
// user's runtime folder and listens on a local socket beside it; a later
// start finds the lock held, asks the running program through the socket to
// bring its window to the front, and ends. A lock left by a program that
// crashed is taken over.
//
// Lock and socket are named with the user id and live in the user's own
// runtime folder; the socket is open to its owner only.

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace davro {

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    enum class TClaim {
        First,     // this process holds the lock and listens for later starts
        Second,    // another process holds the lock; this one should end
        Unguarded, // no lock could be made: the program runs without the rule
    };

    // The longest a later start tries to reach the running program.
    static constexpr int kReachTimeoutMs = 2000;

    // folder: where the lock and the socket live.
    explicit TSingleInstance(QString folder = DefaultFolder(), QObject *parent = nullptr);
    ~TSingleInstance() override;
    TSingleInstance(const TSingleInstance &) = delete;
    TSingleInstance &operator=(const TSingleInstance &) = delete;

    // Takes the lock, or asks its holder to show its window. Called once;
    // later calls return the first answer.
    TClaim Claim();

    // Second: the running program received the request to show its window.
    bool RaiseDelivered() const { return m_raiseDelivered; }

    QString LockPath() const;
    QString ServerPath() const;

    // The user's runtime folder; empty when the system offers none that
    // belongs to the user alone.
    static QString DefaultFolder();

signals:
    // First: a later start asks for the window to come to the front.
    void RaiseRequested();

private:
    void Listen();
    void OnNewConnection();
    void OnRequest(QLocalSocket *socket);
    bool AskToRaise() const;

    const QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    bool m_claimed = false;
    TClaim m_claim = TClaim::Unguarded;
    bool m_raiseDelivered = false;
};

} // namespace davro
