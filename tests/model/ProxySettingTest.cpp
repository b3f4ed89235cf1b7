/*
 * Checks how a proxy setting is worked out and logged, from parsing text up to a query through the
 * real libproxy. ParseProxyText and ProxyTextFromUrls are driven from tables of inputs and
 * expected answers. TProxySetting then runs over a fake system: a test sets the fake's answers
 * first, calls GetIEProxySetting, and compares both the returned result and the bytes of the log
 * in a temporary folder. The last group puts libproxy in place of the fake and steers it through
 * environment variables, which belong to the whole process and are therefore cleared before and
 * restored after each case.
 */
#include "CaseName.h"
#include "SmallTmpfs.h"
#include "TraceCapture.h"
#include "model/ProxySettingClass.h"
#include "platform/SystemProxy.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace davro;

namespace {

const QString TestUrl = QStringLiteral("https://update.test/product/davro/update/Version.txt");

// A file that cannot be opened reads as empty, just like an empty file, so tests that care about
// the difference ask QFile::exists. The file is opened without text translation, which keeps CR LF
// visible to the comparisons.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---- Proxy text ------------------------------------------------------------

struct ProxyTextCase {
    const char *text;
    // Expected even when the result is ProxyUnusable: "p1:abc" still gives p1. An IPv6 address is
    // expected without its brackets.
    const char *host;
    // 0 when the port is missing or is not a plain decimal number from 1 to 65535. A good port is
    // kept even if the host is missing, as in ":8080".
    int port;
    int result;
};

// The quotes keep empty and blank texts visible in a failure message.
void PrintTo(const ProxyTextCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

std::string NameOf(const ProxyTextCase &c)
{
    return c.text;
}

class ProxyTextTest : public ::testing::TestWithParam<ProxyTextCase> {};

TEST_P(ProxyTextTest, GivesHostPortAndResult)
{
    const ProxyTextCase c = GetParam();
    // Decoding as UTF-8 matters for the case with digits of another script, which would otherwise
    // reach the parser as unrelated characters.
    const TProxyTextResult parsed = ParseProxyText(QString::fromUtf8(c.text));
    EXPECT_EQ(parsed.Host, QString::fromUtf8(c.host));
    EXPECT_EQ(parsed.Port, c.port);
    EXPECT_EQ(parsed.Result, c.result);
}

// The cases fix an order of choice: https before http, and an entry without a scheme or a socks
// entry before ftp. Semicolons and blanks both separate entries, and scheme names match in any
// letter case. The port limits are tested on both sides: 1 and 65535 are accepted, 0 and 65536 are
// not. Signs, trailing letters and non-ASCII digits make a port unusable, so a lenient number
// conversion would fail here.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProxyTextTest,
    ::testing::Values(
        ProxyTextCase{"proxy1:8080", "proxy1", 8080, ProxyFound},
        // The https entry wins over the http entry wherever it stands.
        ProxyTextCase{"http=p1:3128;https=p2:3129", "p2", 3129, ProxyFound},
        ProxyTextCase{"https=p2:3129;http=p1:3128", "p2", 3129, ProxyFound},
        ProxyTextCase{"HTTPS=p2:3129;http=p1:3128", "p2", 3129, ProxyFound},
        ProxyTextCase{"http=p1:3128", "p1", 3128, ProxyFound},
        ProxyTextCase{"ftp=f1:21;http=p1:3128", "p1", 3128, ProxyFound},
        ProxyTextCase{"ftp=f1:21 p3:8000", "p3", 8000, ProxyFound},
        ProxyTextCase{"socks=s1:1080;ftp=f1:21", "s1", 1080, ProxyFound},
        ProxyTextCase{"  http=p1:3128 ;\t https=p2:3129 ; ", "p2", 3129, ProxyFound},
        // The chosen entry decides even when it is unusable.
        ProxyTextCase{"https=p2:abc;http=p1:3128", "p2", 0, ProxyUnusable},
        ProxyTextCase{"[::1]:3128", "::1", 3128, ProxyFound},
        ProxyTextCase{"https=[fe80::1]:8443", "fe80::1", 8443, ProxyFound},
        ProxyTextCase{"[fe80::1]", "fe80::1", 0, ProxyUnusable},
        ProxyTextCase{"p1:65535", "p1", 65535, ProxyFound},
        ProxyTextCase{"p1:1", "p1", 1, ProxyFound},
        ProxyTextCase{"p1", "p1", 0, ProxyUnusable},
        ProxyTextCase{"p1:0", "p1", 0, ProxyUnusable},
        ProxyTextCase{"p1:abc", "p1", 0, ProxyUnusable},
        ProxyTextCase{"p1:70000", "p1", 0, ProxyUnusable},
        ProxyTextCase{"p1:65536", "p1", 0, ProxyUnusable},
        ProxyTextCase{"p1:-1", "p1", 0, ProxyUnusable},
        ProxyTextCase{"p1:+80", "p1", 0, ProxyUnusable},
        ProxyTextCase{"p1:80x", "p1", 0, ProxyUnusable},
        ProxyTextCase{"p1:", "p1", 0, ProxyUnusable},
        ProxyTextCase{"p1:\u0668\u0660", "p1", 0, ProxyUnusable}, // digits of another script
        ProxyTextCase{":8080", "", 8080, ProxyUnusable},
        ProxyTextCase{"", "", 0, ProxyUnusable},
        ProxyTextCase{" ; ", "", 0, ProxyUnusable}),
    test::CaseName());

struct ProxyUrlsCase {
    std::vector<const char *> proxies;
    const char *text; // nullptr: no proxy text
};

void PrintTo(const ProxyUrlsCase &c, std::ostream *os)
{
    for (const char *proxy : c.proxies) {
        *os << '"' << proxy << "\" ";
    }
}

// The addresses, separated by blanks.
std::string JoinedProxies(const std::vector<const char *> &proxies)
{
    std::string joined;
    for (const char *proxy : proxies) {
        // The blank goes in only once something has been collected, so an ordinary list has none
        // at its start or end. An empty list gives an empty string.
        joined += (joined.empty() ? "" : " ") + std::string(proxy);
    }
    return joined;
}

std::string NameOf(const ProxyUrlsCase &c)
{
    return JoinedProxies(c.proxies);
}

class ProxyUrlsTest : public ::testing::TestWithParam<ProxyUrlsCase> {};

TEST_P(ProxyUrlsTest, GivesTheFirstProxyAsHostAndPort)
{
    const ProxyUrlsCase c = GetParam();
    QStringList proxies;
    for (const char *proxy : c.proxies) {
        proxies.append(QString::fromUtf8(proxy));
    }
    const std::optional<QString> text = ProxyTextFromUrls(proxies);
    // The null case needs its own branch: QString::fromUtf8(nullptr) gives a null string, which
    // compares equal to an empty one, and the expectation "no text" would turn into "empty text".
    if (c.text == nullptr) {
        EXPECT_FALSE(text.has_value()) << proxies.join(u' ').toStdString();
    } else {
        // An empty optional never equals a string, so a missing text fails here without a separate
        // has_value check.
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << proxies.join(u' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ProxyUrlsTest,
    ::testing::Values(ProxyUrlsCase{{}, nullptr}, ProxyUrlsCase{{"direct://"}, nullptr},
                      ProxyUrlsCase{{"DIRECT://", ""}, nullptr},
                      ProxyUrlsCase{{"direct://", "http://p1:3128"}, "p1:3128"},
                      ProxyUrlsCase{{"http://p1:3128", "http://p2:8080"}, "p1:3128"},
                      ProxyUrlsCase{{"https://p1:3129/"}, "p1:3129"},
                      ProxyUrlsCase{{"socks5://s1:1080"}, ""},
                      ProxyUrlsCase{{"SOCKS://s1:1080", "direct://"}, ""},
                      ProxyUrlsCase{{"socks5://s1:1080", "http://p1:3128"}, "p1:3128"},
                      ProxyUrlsCase{{"http://[::1]:3128"}, "[::1]:3128"},
                      ProxyUrlsCase{{"http://alice:s3cret@p1:3128"}, "p1:3128"},
                      ProxyUrlsCase{{"http://alice:p@ss/word@p1:3128"}, "p1:3128"},
                      ProxyUrlsCase{{"p1:3128"}, "p1:3128"},
                      ProxyUrlsCase{{"http://p1"}, "p1"}),
    test::CaseName());

// ---- Detector with a fake system -------------------------------------------

class FakeSystemProxy final : public TSystemProxy {
public:
    bool Online = true;
    QStringList Proxies;
    // Each name carries its own '=' at the end, since the log shows name and value joined with
    // nothing between them.
    QList<TSystemProxyFact> Facts;
    // Records each query in order, so a test can show that none was made, or exactly one and with
    // which address.
    QStringList AskedUrls;

    bool IsOnline() const override { return Online; }
    TSystemProxyAnswer ProxiesFor(const QString &url) override
    {
        AskedUrls.append(url);
        return {Proxies, Facts};
    }
};

class ProxyDetectorTest : public ::testing::Test {
protected:
    ProxyDetectorTest()
    {
        auto fake = std::make_unique<FakeSystemProxy>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty. It
        // lets a test change the fake's answers after the detector has taken ownership, and
        // between two runs.
        m_fake = fake.get();
        m_detector = std::make_unique<TProxySetting>(std::move(fake), m_folder.path(), TestUrl);
    }

    QString LogPath() const { return QDir(m_folder.path()).filePath(QStringLiteral("ProxySetting.log")); }
    QByteArray Log() const { return ReadFile(LogPath()); }

    // Declared before m_detector and so destroyed after it, which keeps the folder in place for
    // the detector's whole life. Creating the folder can fail without an exception, hence the
    // isValid assertion that opens the tests of this fixture.
    QTemporaryDir m_folder;
    // Not owned: the object belongs to m_detector and is gone once that is destroyed.
    FakeSystemProxy *m_fake = nullptr;
    std::unique_ptr<TProxySetting> m_detector;
};

TEST_F(ProxyDetectorTest, OfflineAsksNothingAndWritesNoLog)
{
    ASSERT_TRUE(m_folder.isValid());
    m_fake->Online = false;
    // A usable proxy is on offer, so the empty result below can only come from being offline and
    // not from an empty answer.
    m_fake->Proxies = {QStringLiteral("http://p1:3128")};

    EXPECT_FALSE(m_detector->Get_Internet_Status());
    const auto result = m_detector->GetIEProxySetting();

    // Has to be an ASSERT, because the following lines dereference the result.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Method, ProxySystem);
    EXPECT_TRUE(result->IpAddr.isEmpty());
    EXPECT_EQ(result->PortNum, 0);
    EXPECT_EQ(result->ProxyRet, ProxyNotEvaluated);
    EXPECT_TRUE(m_fake->AskedUrls.isEmpty());
    // The log must not even be created, which reading it could not show, since ReadFile returns
    // nothing for a missing file too.
    EXPECT_FALSE(QFile::exists(LogPath()));
}

TEST_F(ProxyDetectorTest, LogsFactsProxiesAndTheProxyUsed)
{
    ASSERT_TRUE(m_folder.isValid());
    m_fake->Facts = {{QStringLiteral("LibproxyQueryUrl="), TestUrl},
                     {QStringLiteral("EnvHttpsProxy="), QStringLiteral("1")}};
    m_fake->Proxies = {QStringLiteral("http://p1:3128"), QStringLiteral("direct://")};

    EXPECT_TRUE(m_detector->Get_Internet_Status());
    const auto result = m_detector->GetIEProxySetting();

    ASSERT_NE(result, nullptr);
    // Comparing the whole list proves a single query with the configured address.
    EXPECT_EQ(m_fake->AskedUrls, QStringList{TestUrl});
    EXPECT_EQ(result->Method, ProxySystem);
    EXPECT_EQ(result->IpAddr, QStringLiteral("p1"));
    EXPECT_EQ(result->PortNum, 3128);
    EXPECT_EQ(result->ProxyRet, ProxyFound);
    EXPECT_FALSE(result->AuthEnable);
    EXPECT_TRUE(result->AuthUser.isEmpty());
    EXPECT_TRUE(result->AuthPass.isEmpty());
    // The exact bytes fix the order of the log: the facts as given, then the proxies joined by
    // blanks, then the proxy used. Each entry, the last included, ends in CR LF.
    EXPECT_EQ(Log(), QByteArray("LibproxyQueryUrl=https://update.test/product/davro/update/Version.txt\r\n"
                                "EnvHttpsProxy=1\r\n"
                                "LibproxyProxies=http://p1:3128 direct://\r\n"
                                "Using Proxy=p1:3128\r\n"));
}

TEST_F(ProxyDetectorTest, SecondRunReplacesTheLogAndStartsAfresh)
{
    ASSERT_TRUE(m_folder.isValid());
    m_fake->Proxies = {QStringLiteral("http://p1:3128")};
    ASSERT_EQ(m_detector->GetIEProxySetting()->ProxyRet, ProxyFound);

    // The same detector runs again with no proxy to find, so a host, port or result carried over
    // from the first run would show up below.
    m_fake->Proxies = {QStringLiteral("direct://")};
    const auto second = m_detector->GetIEProxySetting();

    EXPECT_TRUE(second->IpAddr.isEmpty());
    EXPECT_EQ(second->PortNum, 0);
    EXPECT_EQ(second->ProxyRet, ProxyNotEvaluated);
    // With no proxy the last entry has an empty host and port 0, hence ":0". The first run's text
    // must be gone, not followed by the new one.
    EXPECT_EQ(Log(), QByteArray("LibproxyProxies=direct://\r\nUsing Proxy=:0\r\n"));
    // Nothing but the log is left in its folder.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("ProxySetting.log")});
}

TEST_F(ProxyDetectorTest, CredentialsNeverReachTheLog)
{
    ASSERT_TRUE(m_folder.isValid());
    // The first password would be only half removed by a cut at the first '@' or a search that
    // stops at '/'. The second proxy is not chosen, but its address is still listed in the log, so
    // its credentials have to be removed as well.
    m_fake->Proxies = {QStringLiteral("http://alice:p@ss/word@p1:3128"),
                       QStringLiteral("socks5://bob:hunter2@s1:1080")};

    const auto result = m_detector->GetIEProxySetting();

    EXPECT_EQ(result->IpAddr, QStringLiteral("p1"));
    EXPECT_EQ(result->PortNum, 3128);
    const QByteArray log = Log();
    EXPECT_EQ(log, QByteArray("LibproxyProxies=http://p1:3128 socks5://s1:1080\r\nUsing Proxy=p1:3128\r\n"));
    // The exact comparison above already covers this; the loop adds which part leaked, including
    // "word", the piece behind the slash.
    for (const char *secret : {"alice", "p@ss", "word", "bob", "hunter2"}) {
        EXPECT_FALSE(log.contains(secret)) << secret;
    }
}

struct DetectionCase {
    std::vector<const char *> proxies;
    const char *host;
    int port;
    int result;
    // The last line of the log without its CR LF. The host is written as in the result, so an IPv6
    // address has no brackets here either: "Using Proxy=::1:3128".
    const char *lastEntry;
};

void PrintTo(const DetectionCase &c, std::ostream *os)
{
    *os << c.lastEntry;
}

std::string NameOf(const DetectionCase &c)
{
    return JoinedProxies(c.proxies);
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base and make its members
// ambiguous.
class ProxyDetectionTest : public ProxyDetectorTest, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(ProxyDetectionTest, ReportsTheProxyFound)
{
    ASSERT_TRUE(m_folder.isValid());
    const DetectionCase c = GetParam();
    for (const char *proxy : c.proxies) {
        m_fake->Proxies.append(QString::fromUtf8(proxy));
    }

    const auto result = m_detector->GetIEProxySetting();

    EXPECT_EQ(result->IpAddr, QString::fromUtf8(c.host));
    EXPECT_EQ(result->PortNum, c.port);
    EXPECT_EQ(result->ProxyRet, c.result);
    const QByteArray log = Log();
    // Stops the test if the ending is wrong, because the next steps cut off two bytes on the
    // assumption that they are CR LF.
    ASSERT_TRUE(log.endsWith("\r\n"));
    EXPECT_FALSE(log.endsWith("\r\n\r\n"));
    // Without the cut, split would add an empty entry after the last LF. Splitting at LF leaves
    // the CR on every entry but the last: "A\r\nB\r\n" becomes "A\r" and "B".
    const QList<QByteArray> entries = log.chopped(2).split('\n');
    // split returns at least one element, even for empty input, so the count passed to first is
    // never negative.
    for (const QByteArray &entry : entries.first(entries.size() - 1)) {
        EXPECT_TRUE(entry.endsWith('\r')) << "entries are joined by CR LF";
    }
    EXPECT_EQ(entries.last(), QByteArray(c.lastEntry));
}

// An empty list and a direct connection both count as not evaluated, whereas a socks proxy alone
// is unusable. A port of 99999 is above the limit of 65535 and is reported and logged as 0, with
// the host kept.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProxyDetectionTest,
    ::testing::Values(DetectionCase{{}, "", 0, ProxyNotEvaluated, "Using Proxy=:0"},
                      DetectionCase{{"direct://"}, "", 0, ProxyNotEvaluated, "Using Proxy=:0"},
                      DetectionCase{{"direct://", "http://p1:3128"}, "p1", 3128, ProxyFound,
                                    "Using Proxy=p1:3128"},
                      DetectionCase{{"socks5://s1:1080"}, "", 0, ProxyUnusable, "Using Proxy=:0"},
                      DetectionCase{{"http://[::1]:3128"}, "::1", 3128, ProxyFound, "Using Proxy=::1:3128"},
                      DetectionCase{{"http://p1"}, "p1", 0, ProxyUnusable, "Using Proxy=p1:0"},
                      DetectionCase{{"http://p1:99999"}, "p1", 0, ProxyUnusable, "Using Proxy=p1:0"}),
    test::CaseName());

TEST_F(ProxyDetectorTest, UnwritableLogIsTracedAndTheResultStillReturned)
{
    ASSERT_TRUE(m_folder.isValid());
    // The folder is named but never created, so the log has nowhere to go.
    const QString missingFolder = QDir(m_folder.path()).filePath(QStringLiteral("missing"));
    auto fake = std::make_unique<FakeSystemProxy>();
    fake->Proxies = {QStringLiteral("http://p1:3128")};
    // A detector of its own is needed, since the one in the fixture was built with a folder that
    // exists.
    TProxySetting detector(std::move(fake), missingFolder, TestUrl);
    // Has to exist before the call so that the line traced during it is captured.
    const davro::test::TraceCapture trace;

    const auto result = detector.GetIEProxySetting();

    EXPECT_EQ(result->IpAddr, QStringLiteral("p1"));
    EXPECT_EQ(result->ProxyRet, ProxyFound);
    EXPECT_FALSE(QFile::exists(detector.GetProxyLogPath()));
    const QStringList lines = trace.Lines();
    // Exactly one line is expected: the failure is reported once, and nothing else is traced. The
    // ASSERT also protects the call to first below, which needs a non-empty list.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("[DBG] ProxySetting.log not written: ")))
        << lines.first().toStdString();
}

// On a really full disk the log is not replaced by an empty or cut file.
TEST(ProxyLogFile, AFullDiskKeepsTheOldLogAndReportsTheFailure)
{
    test::TSmallTmpfs disk(64);
    // Where no tmpfs can be had the test is skipped with the reason, as a full disk cannot be
    // staged there.
    if (!disk.IsMounted()) {
        GTEST_SKIP() << "no tmpfs: " << disk.Reason().toStdString();
    }
    const QString path = disk.FilePath(QStringLiteral("ProxySetting.log"));
    // The text is passed without a line end; the comparison below shows that WriteProxyLog adds
    // the CR LF.
    ASSERT_TRUE(TProxySetting::WriteProxyLog(path, QStringLiteral("Using Proxy=p1:3128")));
    const QByteArray old = ReadFile(path);
    ASSERT_EQ(old, QByteArray("Using Proxy=p1:3128\r\n"));
    // The disk is filled only after the first log is in place, so the second write is the one that
    // runs out of space.
    disk.Fill();

    const davro::test::TraceCapture trace;
    EXPECT_FALSE(TProxySetting::WriteProxyLog(path, QStringLiteral("Using Proxy=p2:8080")));
    EXPECT_EQ(ReadFile(path), old);
    // Hidden files are listed too, so that a half-written temporary file would be noticed. Sorting
    // by name makes the order of the expected list certain.
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral(".filler"), QStringLiteral("ProxySetting.log")}));
    ASSERT_EQ(trace.Lines().size(), 1);
    EXPECT_TRUE(trace.Lines().first().startsWith(QStringLiteral("[DBG] ProxySetting.log not written: ")));

    // With space available again the same call succeeds, which shows that the failed attempt left
    // nothing behind that blocks later writes.
    disk.Free();
    EXPECT_TRUE(TProxySetting::WriteProxyLog(path, QStringLiteral("Using Proxy=p2:8080")));
    EXPECT_EQ(ReadFile(path), QByteArray("Using Proxy=p2:8080\r\n"));
}

TEST(ProxyDetectorDefaults, LogBesideTheExecutableAndTestAddressOnTheUpdateServer)
{
    const QString folder = TProxySetting::DefaultLogFolder();
    EXPECT_EQ(folder, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DAVRO.data/ProxyLog")));
    EXPECT_EQ(TProxySetting(std::make_unique<FakeSystemProxy>(), folder).GetProxyLogPath(),
              folder + QStringLiteral("/ProxySetting.log"));

    const QUrl testUrl(TProxySetting::DefaultTestUrl());
    EXPECT_TRUE(testUrl.isValid());
    EXPECT_EQ(testUrl.scheme(), QStringLiteral("https"));
    EXPECT_TRUE(testUrl.path().endsWith(QStringLiteral("/Version.txt"))) << testUrl.toString().toStdString();
    // Guards the joining of base address and file path: a slash at the end of one and the start of
    // the other would show as "//". The slashes after the scheme do not count, since path() leaves
    // them out.
    EXPECT_FALSE(testUrl.path().contains(QStringLiteral("//")));
}

// ---- Detector with libproxy --------------------------------------------------

// Clears the variables libproxy may read for the life of a test and puts the
// old values back afterwards. The desktop's names are cleared too, so that
// libproxy reads the environment rather than a desktop's settings.
class ProxyEnvironment {
public:
    ProxyEnvironment()
    {
        // Both spellings are listed because environment names are case-sensitive on Unix.
        for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY",
                                 "all_proxy", "ALL_PROXY", "ftp_proxy", "FTP_PROXY", "XDG_CURRENT_DESKTOP",
                                 "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
            // qgetenv returns an empty array for an unset variable as well as for an empty one.
            // Saving only those that are set lets the destructor leave the others unset instead of
            // making them empty.
            if (qEnvironmentVariableIsSet(name)) {
                m_saved.emplace_back(name, qgetenv(name));
            }
            qunsetenv(name);
            // Names that were not set before are recorded too, because a test may set them and
            // they must be removed again.
            m_cleared.emplace_back(name);
        }
    }
    ~ProxyEnvironment()
    {
        // Everything is cleared first, so a variable the test introduced disappears; only those
        // with an old value are then put back.
        for (const char *name : m_cleared) {
            qunsetenv(name);
        }
        for (const auto &[name, value] : m_saved) {
            qputenv(name, value);
        }
    }
    // A copy would restore the environment a second time, at the end of its own life, so copying
    // is ruled out.
    ProxyEnvironment(const ProxyEnvironment &) = delete;
    ProxyEnvironment &operator=(const ProxyEnvironment &) = delete;

private:
    // Holds bare pointers, which is enough because the names are string literals and live as long
    // as the program.
    std::vector<const char *> m_cleared;
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};

// The real resolver, online whatever this machine's network is.
class OnlineLibproxy final : public TSystemProxy {
public:
    // If this followed the real network, an offline machine would get ProxyNotEvaluated without
    // any query and the cases that expect a proxy would fail.
    bool IsOnline() const override { return true; }
    TSystemProxyAnswer ProxiesFor(const QString &url) override { return m_libproxy.ProxiesFor(url); }

private:
    TLibproxySystemProxy m_libproxy;
};

struct EnvironmentCase {
    std::vector<std::pair<const char *, const char *>> variables;
    const char *host;
    int port;
    int result;
    // The value expected after "EnvHttpsProxy=" in the log: "1" when https_proxy is set in either
    // spelling, "0" when only http_proxy or nothing is set.
    const char *envHttpsProxy;
};

void PrintTo(const EnvironmentCase &c, std::ostream *os)
{
    for (const auto &[name, value] : c.variables) {
        *os << name << '=' << value << ' ';
    }
}

std::string NameOf(const EnvironmentCase &c)
{
    std::string name;
    for (const auto &[variable, value] : c.variables) {
        name += (name.empty() ? "" : " ") + std::string(variable) + '=' + value;
    }
    return name;
}

class LibproxyDetectionTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(LibproxyDetectionTest, HonoursTheProxyVariables)
{
    const EnvironmentCase c = GetParam();
    // Must be created before the case's variables are set, as its constructor would wipe them. Its
    // destructor restores the old values even when an ASSERT leaves the test early.
    const ProxyEnvironment environment;
    for (const auto &[name, value] : c.variables) {
        // The update server's host stands for itself in no_proxy.
        const QByteArray text = QByteArray(value) == "UPDATE_HOST"
                                    ? QUrl(TProxySetting::DefaultTestUrl()).host().toUtf8()
                                    : QByteArray(value);
        qputenv(name, text);
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // No address is passed, so the default one is queried; this is the host that the no_proxy case
    // has to name.
    TProxySetting detector(std::make_unique<OnlineLibproxy>(), folder.path());

    const auto result = detector.GetIEProxySetting();

    EXPECT_EQ(result->IpAddr, QString::fromUtf8(c.host));
    EXPECT_EQ(result->PortNum, c.port);
    EXPECT_EQ(result->ProxyRet, c.result);
    const QByteArray log = ReadFile(detector.GetProxyLogPath());
    // Splitting at LF leaves the CR on the entries, which is why the expected ones below end in
    // '\r'. Looking for single entries leaves their order, and further facts in the log, open.
    const QList<QByteArray> entries = log.split('\n');
    EXPECT_TRUE(entries.contains(QByteArray("LibproxyQueryUrl=") + TProxySetting::DefaultTestUrl().toUtf8() + '\r'))
        << log.toStdString();
    EXPECT_TRUE(entries.contains(QByteArray("LibproxyAnswered=1\r"))) << log.toStdString();
    EXPECT_TRUE(entries.contains(QByteArray("EnvHttpsProxy=") + c.envHttpsProxy + '\r')) << log.toStdString();
    // The leading CR LF makes sure the match is a whole line and not the tail of a longer one.
    EXPECT_TRUE(log.endsWith(QByteArray("\r\nUsing Proxy=") + c.host + ':' + QByteArray::number(c.port) + "\r\n"))
        << log.toStdString();
    EXPECT_FALSE(log.contains("s3cret")) << log.toStdString();
    EXPECT_FALSE(log.contains("alice")) << log.toStdString();
}

// With only http_proxy set, its proxy serves the https address too, giving p2 and 8080. When
// no_proxy names the queried host, the answer is a direct connection: empty host, port 0 and
// ProxyNotEvaluated, while EnvHttpsProxy stays "1" because the variable is still set.
INSTANTIATE_TEST_SUITE_P(
    Variables, LibproxyDetectionTest,
    ::testing::Values(
        EnvironmentCase{{{"https_proxy", "http://p1:3128"}}, "p1", 3128, ProxyFound, "1"},
        EnvironmentCase{{{"HTTPS_PROXY", "http://p1:3128"}}, "p1", 3128, ProxyFound, "1"},
        EnvironmentCase{{{"https_proxy", "http://alice:s3cret@p1:3128"}}, "p1", 3128, ProxyFound, "1"},
        EnvironmentCase{{{"http_proxy", "http://p2:8080"}}, "p2", 8080, ProxyFound, "0"},
        EnvironmentCase{{{"https_proxy", "http://p1:3128"}, {"no_proxy", "UPDATE_HOST"}}, "", 0, ProxyNotEvaluated,
                        "1"},
        EnvironmentCase{{}, "", 0, ProxyNotEvaluated, "0"}),
    test::CaseName());

} // namespace
