#pragma once

// What the proxy detection needs from the operating system: whether the
// computer is online, and which proxies the user's settings name for an
// address, with the facts that answer rests on for the proxy log.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace davro {

// One entry of the proxy log: a label followed directly by its value.
struct TSystemProxyFact {
    QString Label;
    QString Value;
};

// The system's answer for one address.
struct TSystemProxyAnswer {
    // Proxy URLs, best first, as the system gives them ("direct://",
    // "http://host:port"); they may carry user info. Empty when no answer.
    QStringList Proxies;
    // Where the answer came from; never holds a proxy address or password.
    QList<TSystemProxyFact> Facts;
};

class TSystemProxy {
public:
    virtual ~TSystemProxy() = default;

    // True when some network interface other than loopback is up and
    // running with an address.
    virtual bool IsOnline() const = 0;

    // The proxies the user's settings name for url.
    virtual TSystemProxyAnswer ProxiesFor(const QString &url) = 0;
};

// The desktop's settings, the environment's proxy variables and PAC files,
// read through libproxy.
class TLibproxySystemProxy final : public TSystemProxy {
public:
    TLibproxySystemProxy();
    ~TLibproxySystemProxy() override;
    TLibproxySystemProxy(const TLibproxySystemProxy &) = delete;
    TLibproxySystemProxy &operator=(const TLibproxySystemProxy &) = delete;

    bool IsOnline() const override;
    TSystemProxyAnswer ProxiesFor(const QString &url) override;

private:
    struct Factory;
    std::unique_ptr<Factory> m_factory;
};

// The implementation for this system.
std::unique_ptr<TSystemProxy> MakeSystemProxy();

} // namespace davro
