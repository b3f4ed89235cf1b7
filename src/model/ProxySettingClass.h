#pragma once

// Detection of the system's proxy for the update server, and its text log.

#include "model/AppCommon.h"
#include "model/ProxyAppSettings.h"
#include "platform/SystemProxy.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

namespace davro {

// Host, port and result code read from a proxy text.
struct TProxyTextResult {
    QString Host;
    int Port = 0;
    int Result = ProxyUnusable; // TProxyResultEnum
};

// Reads a proxy text: entries separated by ";" or blanks, each "host:port"
// with an optional "scheme=" prefix. The "https=" entry is used, else the
// "http=" entry, else the first entry without a prefix, else the first.
// The host is the text before the last ":" ("[v6]:port" is accepted), the
// port the whole number 1..65535 after it. Result 1 when both are usable,
// else 2, with port 0 when the port is not a valid number.
TProxyTextResult ParseProxyText(QStringView text);

// The proxy text for proxy URLs given best first: "host:port" of the first
// http or https entry (or one without a scheme), without user info; SOCKS
// and other kinds are passed over. Nothing when every entry is direct or
// the list is empty; an empty text when only other kinds are named.
std::optional<QString> ProxyTextFromUrls(const QStringList &proxies);

// A proxy URL with any "user:password@" removed, fit for the log.
QString ProxyUrlWithoutUserInfo(QStringView url);

// Asks the system for the proxy to the update server, writes what it found
// to "ProxySetting.log" and returns it as proxy settings of method 2.
class TProxySetting {
public:
    // The executable's folder followed by "DAVRO.data/ProxyLog".
    static QString DefaultLogFolder();
    // "Version.txt" in the update server's folder.
    static QString DefaultTestUrl();

    // The real system, the default log folder and test address.
    TProxySetting();
    TProxySetting(std::unique_ptr<TSystemProxy> system, QString logFolder,
                  QString testUrl = DefaultTestUrl());

    // True when the computer is online.
    bool Get_Internet_Status() const;

    // Runs the detection. Offline it logs nothing and returns an empty host,
    // port 0 and result 0. The caller owns the returned record.
    std::shared_ptr<TProxyAppSettings> GetIEProxySetting();

    QString GetProxyLogPath() const;

    // Replaces the file at path with text and one CR LF, in UTF-8. A failure
    // leaves the old file as it was and writes a trace line.
    static bool WriteProxyLog(const QString &path, const QString &text);

private:
    void AddLogEntry(const QString &label, const QString &value);

    TProxyAppSettings proxyapsetting;
    QString ipurlstring;
    int portnumber = 0;
    int ProxySettingResult = ProxyNotEvaluated;
    QString writeData;

    std::unique_ptr<TSystemProxy> m_system;
    QString m_logFolder;
    QString m_testUrl;
};

} // namespace davro
