/*
 * Tells whether the machine has a working network interface, through Qt, and which proxies apply
 * to an address, through libproxy. A query records labelled facts before and after the library
 * call, so that even one without a result shows what was asked and which settings were present.
 * The libproxy factory is made once with the object and reused by each query, and small deleters
 * return the library's memory through its own functions.
 */
#include "platform/SystemProxy.h"

#include <QByteArray>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>

#include <proxy.h>

#include <algorithm>

namespace davro {

namespace {

struct ProxyFactoryDeleter {
    void operator()(pxProxyFactory *factory) const { px_proxy_factory_free(factory); }
};

// Frees the strings along with the array, so entries must be copied out before the list goes.
struct ProxyListDeleter {
    void operator()(char **proxies) const { px_proxy_factory_free_proxies(proxies); }
};

using ProxyList = std::unique_ptr<char *[], ProxyListDeleter>;

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Whether a proxy variable is set, in its lower- or upper-case form. Only
// presence is reported: the value may hold an account and password.
bool IsProxyVariableSet(const char *lowerCase, const char *upperCase)
{
    // A variable set to an empty value counts as not set, just like a missing one.
    return !qEnvironmentVariableIsEmpty(lowerCase) || !qEnvironmentVariableIsEmpty(upperCase);
}

bool HasAddress(const QNetworkInterface &networkInterface)
{
    const QList<QNetworkAddressEntry> entries = networkInterface.addressEntries();
    return std::any_of(entries.cbegin(), entries.cend(),
                       [](const QNetworkAddressEntry &entry) { return !entry.ip().isNull(); });
}

} // namespace

struct TLibproxySystemProxy::Factory {
    std::unique_ptr<pxProxyFactory, ProxyFactoryDeleter> Handle{px_proxy_factory_new()};
};

TLibproxySystemProxy::TLibproxySystemProxy() : m_factory(std::make_unique<Factory>()) {}

// Defaulted here and not in the header, because unique_ptr needs the complete Factory to delete
// it.
TLibproxySystemProxy::~TLibproxySystemProxy() = default;

bool TLibproxySystemProxy::IsOnline() const
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    return std::any_of(interfaces.cbegin(), interfaces.cend(), [](const QNetworkInterface &networkInterface) {
        const QNetworkInterface::InterfaceFlags flags = networkInterface.flags();
        // An enabled interface without a connection is typically up but not running, so both flags
        // are required.
        return flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
               && !flags.testFlag(QNetworkInterface::IsLoopBack) && HasAddress(networkInterface);
    });
}

TSystemProxyAnswer TLibproxySystemProxy::ProxiesFor(const QString &url)
{
    TSystemProxyAnswer answer;
    answer.Facts.append({QStringLiteral("LibproxyQueryUrl="), url});
    // libproxy reads the desktop's settings when it recognises the desktop,
    // else the environment's variables.
    answer.Facts.append({QStringLiteral("XdgCurrentDesktop="), qEnvironmentVariable("XDG_CURRENT_DESKTOP")});
    answer.Facts.append({QStringLiteral("EnvHttpsProxy="), Flag(IsProxyVariableSet("https_proxy", "HTTPS_PROXY"))});
    answer.Facts.append({QStringLiteral("EnvHttpProxy="), Flag(IsProxyVariableSet("http_proxy", "HTTP_PROXY"))});
    answer.Facts.append({QStringLiteral("EnvNoProxy="), Flag(IsProxyVariableSet("no_proxy", "NO_PROXY"))});

    ProxyList proxies;
    if (m_factory->Handle) {
        const QByteArray address = url.toUtf8();
        proxies.reset(px_proxy_factory_get_proxies(m_factory->Handle.get(), address.constData()));
    }
    // Reads 0 when the factory could not be made or the lookup returned null; a list without
    // entries still reads 1.
    answer.Facts.append({QStringLiteral("LibproxyAnswered="), Flag(proxies != nullptr)});
    if (proxies) {
        // The array ends with a null pointer, and its order is kept in the answer.
        for (char **entry = proxies.get(); *entry != nullptr; ++entry) {
            answer.Proxies.append(QString::fromUtf8(*entry));
        }
    }
    return answer;
}

std::unique_ptr<TSystemProxy> MakeSystemProxy()
{
    return std::make_unique<TLibproxySystemProxy>();
}

} // namespace davro
