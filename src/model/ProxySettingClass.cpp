/*
 * Finds out from the system which proxy leads to the update server, reduces the answer to one
 * host, port and result code, and logs how it got there. GetIEProxySetting drives the path: the
 * system's answer, ProxyTextFromUrls to pick one URL, ParseProxyText to split it, then the log and
 * the returned record. The helpers in the unnamed namespace hold no state; the findings of a run
 * pass through members of TProxySetting, which every run resets first. User info is cut from the
 * listed proxy URLs before they are logged or parsed.
 */
#include "model/ProxySettingClass.h"

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/DebugOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace davro {

namespace {

constexpr QStringView LogLineBreak = u"\r\n";

// One entry of a proxy text, split into its "scheme=" prefix and address.
struct ProxyTextEntry {
    bool HasScheme = false;
    QString Scheme;
    QString Address;
};

// "http=a:80;https=b:443" gives two entries with a scheme, "a:80 b:81" two without. Repeated
// separators make no empty entries, and a blank text gives an empty list.
QList<ProxyTextEntry> SplitProxyText(QStringView text)
{
    const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    QList<ProxyTextEntry> entries;
    for (const QString &token : text.toString().split(separators, Qt::SkipEmptyParts)) {
        const qsizetype equals = token.indexOf(u'=');
        if (equals < 0) {
            entries.append({false, QString(), token});
        } else {
            // Only the first "=" splits, so a later one stays in the address. The scheme is
            // lowered because ChooseEntry compares it exactly.
            entries.append({true, token.left(equals).toLower(), token.mid(equals + 1)});
        }
    }
    return entries;
}

// The entry the update traffic goes through: https, then http, then the
// first without a scheme, then the first.
const ProxyTextEntry *ChooseEntry(const QList<ProxyTextEntry> &entries)
{
    // The pointer leads into the caller's list, which must outlive its use; ParseProxyText keeps
    // the list in a variable for that.
    const auto find = [&entries](auto predicate) -> const ProxyTextEntry * {
        const auto found = std::find_if(entries.cbegin(), entries.cend(), predicate);
        return found == entries.cend() ? nullptr : &*found;
    };
    for (const QStringView scheme : {QStringView(u"https"), QStringView(u"http")}) {
        if (const ProxyTextEntry *entry = find([&scheme](const ProxyTextEntry &e) {
                return e.HasScheme && e.Scheme == scheme;
            })) {
            return entry;
        }
    }
    if (const ProxyTextEntry *entry = find([](const ProxyTextEntry &e) { return !e.HasScheme; })) {
        return entry;
    }
    return entries.isEmpty() ? nullptr : &entries.first();
}

// A port: only ASCII digits, 1..65535.
std::optional<int> ParsePort(QStringView text)
{
    // The digit check refuses signs and blanks before the conversion sees them. With at most five
    // characters "00080" reads as 80, while "000080" is refused.
    if (text.isEmpty() || text.size() > 5
        || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    bool ok = false;
    const int port = QLocale::c().toInt(text, &ok);
    if (!ok || port < 1 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

struct HostAndPortText {
    QString Host;
    QString Port;
};

// "[::1]:8080" gives "::1" and "8080". An address without a colon gets an empty port, which
// ParsePort refuses, so the result becomes ProxyUnusable.
HostAndPortText SplitHostAndPort(const QString &address)
{
    if (address.startsWith(u'[')) {
        const qsizetype close = address.indexOf(u']');
        if (close > 0) {
            const QString rest = address.mid(close + 1);
            return {address.mid(1, close - 1), rest.startsWith(u':') ? rest.mid(1) : QString()};
        }
    }
    const qsizetype colon = address.lastIndexOf(u':');
    if (colon < 0) {
        return {address, QString()};
    }
    return {address.left(colon), address.mid(colon + 1)};
}

qsizetype AuthorityStart(QStringView url)
{
    const qsizetype schemeEnd = url.indexOf(u"://");
    return schemeEnd < 0 ? 0 : schemeEnd + 3;
}

bool IsDirect(const QString &proxy)
{
    return proxy.trimmed().compare(u"direct://", Qt::CaseInsensitive) == 0;
}

// True for a proxy the update's requests can go through: an http or https
// proxy, or an address without a scheme. A SOCKS proxy is not one.
bool IsHttpProxy(const QString &proxy)
{
    const QString trimmed = proxy.trimmed();
    const qsizetype schemeEnd = trimmed.indexOf(u"://");
    if (schemeEnd < 0) {
        return true;
    }
    const QStringView scheme = QStringView(trimmed).left(schemeEnd);
    return scheme.compare(u"http", Qt::CaseInsensitive) == 0 || scheme.compare(u"https", Qt::CaseInsensitive) == 0;
}

} // namespace

TProxyTextResult ParseProxyText(QStringView text)
{
    const QList<ProxyTextEntry> entries = SplitProxyText(text);
    const ProxyTextEntry *entry = ChooseEntry(entries);
    if (entry == nullptr) {
        return {};
    }
    const HostAndPortText parts = SplitHostAndPort(entry->Address);
    const std::optional<int> port = ParsePort(parts.Port);
    const bool usable = !parts.Host.isEmpty() && port.has_value();
    // An unusable text still hands back the host it has: "proxy" gives host "proxy", port 0 and
    // ProxyUnusable.
    return {parts.Host, port.value_or(0), usable ? ProxyFound : ProxyUnusable};
}

QString ProxyUrlWithoutUserInfo(QStringView url)
{
    // The last "@" ends the user info: a password may itself hold "@" or "/".
    const qsizetype start = AuthorityStart(url);
    const qsizetype at = url.lastIndexOf(u'@');
    if (at < start) {
        return url.toString();
    }
    return url.left(start).toString() + url.mid(at + 1).toString();
}

std::optional<QString> ProxyTextFromUrls(const QStringList &proxies)
{
    const auto named = [](const QString &p) { return !p.trimmed().isEmpty() && !IsDirect(p); };
    const auto proxy = std::find_if(proxies.cbegin(), proxies.cend(),
                                    [&named](const QString &p) { return named(p) && IsHttpProxy(p); });
    if (proxy == proxies.cend()) {
        // Proxies of another kind only: an empty text, which is no usable proxy.
        return std::any_of(proxies.cbegin(), proxies.cend(), named) ? std::optional<QString>(QString())
                                                                    : std::nullopt;
    }
    const QString url = ProxyUrlWithoutUserInfo(proxy->trimmed());
    QString authority = url.mid(AuthorityStart(url));
    const qsizetype end = authority.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (end >= 0) {
        authority.truncate(end);
    }
    return authority;
}

QString TProxySetting::DefaultLogFolder()
{
    return ProxyLogFolder();
}

QString TProxySetting::DefaultTestUrl()
{
    QString folder = QStringLiteral(DAVRO_UPDATE_BASE_URL);
    if (!folder.endsWith(u'/')) {
        folder += u'/';
    }
    return folder + QStringLiteral("Version.txt");
}

TProxySetting::TProxySetting() : TProxySetting(MakeSystemProxy(), DefaultLogFolder()) {}

// A null system is replaced by the one MakeSystemProxy gives; the methods use m_system without a
// check of their own.
TProxySetting::TProxySetting(std::unique_ptr<TSystemProxy> system, QString logFolder, QString testUrl)
    : m_system(system ? std::move(system) : MakeSystemProxy()),
      m_logFolder(std::move(logFolder)),
      m_testUrl(std::move(testUrl))
{
}

bool TProxySetting::Get_Internet_Status() const
{
    return m_system->IsOnline();
}

std::shared_ptr<TProxyAppSettings> TProxySetting::GetIEProxySetting()
{
    auto result = std::make_shared<TProxyAppSettings>();
    // The members outlive a run. Without this reset an offline run would return the host of the
    // run before.
    ipurlstring.clear();
    portnumber = 0;
    ProxySettingResult = ProxyNotEvaluated;
    writeData.clear();

    if (Get_Internet_Status()) {
        const TSystemProxyAnswer answer = m_system->ProxiesFor(m_testUrl);
        for (const TSystemProxyFact &fact : answer.Facts) {
            AddLogEntry(fact.Label, fact.Value);
        }
        QStringList loggedProxies;
        for (const QString &proxy : answer.Proxies) {
            loggedProxies.append(ProxyUrlWithoutUserInfo(proxy));
        }
        AddLogEntry(QStringLiteral("LibproxyProxies="), loggedProxies.join(u' '));

        // No text means a direct connection: the result stays ProxyNotEvaluated and the last log
        // line reads "Using Proxy=:0".
        if (const std::optional<QString> proxyText = ProxyTextFromUrls(answer.Proxies)) {
            const TProxyTextResult parsed = ParseProxyText(*proxyText);
            ipurlstring = parsed.Host;
            portnumber = parsed.Port;
            ProxySettingResult = parsed.Result;
        }
        AddLogEntry(QStringLiteral("Using Proxy="), ipurlstring + u':' + QString::number(portnumber));
        // The return value is not used: a log that cannot be written leaves the detected proxy as
        // it is.
        WriteProxyLog(GetProxyLogPath(), writeData);
    }

    result->IpAddr = ipurlstring;
    result->PortNum = portnumber;
    result->ProxyRet = ProxySettingResult;
    return result;
}

QString TProxySetting::GetProxyLogPath() const
{
    return QDir(m_logFolder).filePath(QStringLiteral("ProxySetting.log"));
}

bool TProxySetting::WriteProxyLog(const QString &path, const QString &text)
{
    QString error;
    if (!WriteFileAtomically(path, QString(text).append(LogLineBreak).toUtf8(), TFileAccess::Default, &error)) {
        DebugOutput(QStringLiteral("[DBG] ProxySetting.log not written: ") + error);
        return false;
    }
    return true;
}

void TProxySetting::AddLogEntry(const QString &label, const QString &value)
{
    // The break goes before each entry but the first; WriteProxyLog adds the closing one.
    if (!writeData.isEmpty()) {
        writeData += LogLineBreak;
    }
    writeData += label + value;
}

} // namespace davro
