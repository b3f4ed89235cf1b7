/*
 * Asks a server for its version text and, as a separate job, downloads an archive and an updater,
 * checks a signature for each, unpacks the program and launches the updater. TSoftwareUpdate
 * creates a short-lived TForm_SoftUpdate for either job and hands it the proxy and folder settings
 * before any transfer starts. Inside the form an update is a chain of callbacks: FormShow queues
 * AfterShow, which runs DownloadProgram and FetchSignature for the archive, then for the updater,
 * and then InstallAndStart. The transfers take turns in m_fetch and share m_network. An update
 * ends in Finish, which settles the result code, cleans up and emits Closed once.
 */
#include "manager/SoftwareUpdateClass.h"

#include "manager/UpdateArchive.h"
#include "manager/UpdateFetch.h"
#include "manager/UpdateSignature.h"
#include "model/MsgBox.h"
#include "platform/DebugOutput.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <unistd.h>

#include <optional>
#include <utility>

namespace davro {

namespace {

const QString kSignatureFailed = QStringLiteral("[DBG] Signature check failed : ");

QString fileName(const char *name)
{
    return QString::fromLatin1(name);
}

// A version part as a number; 0 when it is not a decimal number.
int versionPart(const QString &part)
{
    // Optional sign and ASCII digits only: "3" and "+3" pass, while "3a" and an empty part count
    // as 0.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(part).hasMatch()) {
        return 0;
    }
    bool ok = false;
    const int value = part.toInt(&ok, 10);
    // Digits alone are not enough: "99999999999" matches the pattern but overflows int, so it also
    // gives 0.
    return ok ? value : 0;
}

// The folder under which update folders are made; the system's temporary
// folder when none was given.
QString updateParent(const QString &folder)
{
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

// Equals mode 0700. The execute bit is what lets the downloaded updater be started.
constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

// ---------------------------------------------------------------------------
// Versions

QString ProgramVersion()
{
    return QStringLiteral("1.8.3.2");
}

QString LastLineOf(const QByteArray &text)
{
    // CR LF has to come first among the alternatives; otherwise its CR and LF would match
    // separately and put an empty line between them.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = QString::fromUtf8(text).split(lineEnd);
    // A line end closes the line before it; it does not begin another.
    if (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    return lines.isEmpty() ? QString() : lines.constLast();
}

int CompareVersionText(const QString &serverVersion, const QString &ownVersion)
{
    const QStringList server = serverVersion.split(u'.');
    const QStringList own = ownVersion.split(u'.');
    // An empty text splits into one part and ends here too; CheckVersion relies on this after a
    // failed transfer.
    if (server.size() != 4 || own.size() != 4) {
        return UpdateMalformedVersion;
    }
    for (qsizetype i = 0; i < 4; ++i) {
        const int serverPart = versionPart(server.at(i));
        const int ownPart = versionPart(own.at(i));
        if (serverPart != ownPart) {
            return serverPart > ownPart ? UpdateNewer : UpdateNoNewerVersion;
        }
    }
    return UpdateNoNewerVersion;
}

// ---------------------------------------------------------------------------
// Site and files

QString TUpdateSite::DefaultBaseUrl()
{
    return QStringLiteral(DAVRO_UPDATE_BASE_URL);
}

QSslConfiguration TUpdateSite::DefaultTls()
{
    // Works on a copy of the process-wide default, so other connections keep their own settings.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return tls;
}

// Gives an empty array when the resource cannot be opened; no separate error is reported.
QByteArray TUpdateSite::DefaultSigningPublicKey()
{
    QFile key(QStringLiteral(":/update/update-signing-public.pem"));
    return key.open(QIODevice::ReadOnly) ? key.readAll() : QByteArray();
}

QUrl TUpdateSite::FileUrl(const QString &name) const
{
    QString folder = BaseUrl;
    // Without the slash a base ending in "files" and the name "Version.txt" would join to
    // "filesVersion.txt".
    if (!folder.endsWith(u'/')) {
        folder += u'/';
    }
    return QUrl(folder + name);
}

QByteArray PathInfoText(const QString &newProgramPath, const QString &programFolder)
{
    QString folder = QDir::toNativeSeparators(programFolder);
    if (!folder.endsWith(QDir::separator())) {
        folder += QDir::separator();
    }
    return (QDir::toNativeSeparators(newProgramPath) + QStringLiteral("\r\n") + folder
            + QStringLiteral("\r\n"))
        .toLocal8Bit();
}

// ---------------------------------------------------------------------------
// TForm_SoftUpdate

TForm_SoftUpdate::TForm_SoftUpdate(TMsgBox &msgBox, TUpdateSite site, QObject *owner)
    : m_msgBox(msgBox), m_site(std::move(site)), m_owner(owner)
{
    // Direct connections until ProxyConnect says otherwise; a manager with no proxy of its own
    // would follow the application-wide one.
    m_network.setProxy(QNetworkProxy::NoProxy);
    connect(&m_network, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &TForm_SoftUpdate::OnProxyAuthentication);
}

TForm_SoftUpdate::~TForm_SoftUpdate() = default;

// Replaces the proxy for all later transfers of this form and allows the new account one answer to
// a challenge.
void TForm_SoftUpdate::ProxyConnect(const TProxyAppSettings &proxy)
{
    m_proxy = proxy;
    m_proxyAnswered = false;
    if (proxy.IpAddr.isEmpty()) {
        m_network.setProxy(QNetworkProxy::NoProxy);
        return;
    }
    // A port outside 1..65535 becomes 0. A bare cast would wrap instead and turn 65537 into port
    // 1.
    const bool validPort = proxy.PortNum > 0 && proxy.PortNum <= 65535;
    QNetworkProxy httpProxy(QNetworkProxy::HttpProxy, proxy.IpAddr,
                            validPort ? static_cast<quint16>(proxy.PortNum) : quint16{0});
    if (proxy.AuthEnable) {
        // The account goes as typed; the proxy protocol does its own encoding.
        httpProxy.setUser(proxy.AuthUser);
        httpProxy.setPassword(proxy.AuthPass);
    }
    m_network.setProxy(httpProxy);
}

// Leaving the authenticator untouched makes Qt give up and fail the request with an authentication
// error, so a refused account cannot loop. The flag belongs to the form and so covers its
// transfers together, until ProxyConnect resets it.
void TForm_SoftUpdate::OnProxyAuthentication(const QNetworkProxy &, QAuthenticator *authenticator)
{
    // Answered once: a second challenge means the proxy refused the account.
    if (m_proxyAnswered || m_proxy.IpAddr.isEmpty() || !m_proxy.AuthEnable) {
        return;
    }
    m_proxyAnswered = true;
    authenticator->setUser(m_proxy.AuthUser);
    authenticator->setPassword(m_proxy.AuthPass);
}

// Prepares a transfer without starting it, so that the caller can connect the signals before
// Start. Callers pass an empty localPath when they want to read the data through Content();
// RequireContent is set only for transfers into a file.
std::unique_ptr<TUpdateFetch> TForm_SoftUpdate::MakeFetch(const QString &name, const QString &localPath,
                                                          bool askSizeFirst, qint64 sizeLimit)
{
    TFetchTarget target;
    target.Url = m_site.FileUrl(name);
    target.AskSizeFirst = askSizeFirst;
    target.FilePath = localPath;
    target.SizeLimit = sizeLimit;
    target.RequireContent = !localPath.isEmpty();
    FSourceFile = target.Url.toString();
    return std::make_unique<TUpdateFetch>(m_network, m_site.Tls ? *m_site.Tls : TUpdateSite::DefaultTls(),
                                          std::move(target));
}

int TForm_SoftUpdate::CheckVersion()
{
    m_versionNumber.clear();
    m_fetch = MakeFetch(fileName(kVersionFileName), QString(), true, kMaxVersionFileSize);
    QEventLoop wait;
    std::optional<TFetchResult> result;
    connect(m_fetch.get(), &TUpdateFetch::Finished, &wait, [&](TFetchResult r) {
        result = r;
        wait.quit();
    });
    m_fetch->Start();
    // Finished may already have fired inside Start. A quit() before exec() has no effect, so
    // waiting then would never end; a filled result shows that there is nothing left to wait for.
    if (!result) {
        wait.exec();
    }
    // Empties m_fetch and destroys the fetch on return. Signal delivery is over at this point, so
    // deleteLater is not needed here.
    const std::unique_ptr<TUpdateFetch> fetch = std::move(m_fetch);

    if (*result == TFetchResult::NotReachable || *result == TFetchResult::NotAFile) {
        return UpdateNotReachable;
    }
    if (*result == TFetchResult::Done) {
        m_versionNumber = LastLineOf(fetch->Content());
    } else if (fetch->TlsFailed()) {
        DebugOutput(QStringLiteral("[DBG] DownloadVersionInfo : Http.Get Exception. ") + fetch->ErrorText());
    }
    // After any result but Done the version text is still empty, so a failed or aborted transfer
    // comes out as UpdateMalformedVersion.
    return CompareVersionText(m_versionNumber);
}

// Runs the update at most once per form. The queued call waits for an event loop, so StartUpdate
// gets to its modal.exec() before AfterShow can end the update.
void TForm_SoftUpdate::FormShow()
{
    if (m_started) {
        return;
    }
    m_started = true;
    // The work begins once the window is on the screen.
    QMetaObject::invokeMethod(this, &TForm_SoftUpdate::AfterShow, Qt::QueuedConnection);
}

void TForm_SoftUpdate::AfterShow()
{
    // A cancel between FormShow and this point found no transfer to abort and could only set the
    // flag.
    if (FIsCancel) {
        Finish(UpdateCancelled);
        return;
    }
    // QTemporaryDir replaces the six X with random letters. The prefix must stay the one that
    // DeleteUpdater searches for.
    m_folder = std::make_unique<QTemporaryDir>(
        QDir(updateParent(FSaveFolder)).filePath(fileName(kUpdateFolderPrefix) + QStringLiteral("XXXXXX")));
    if (!m_folder->isValid()) {
        DebugOutput(QStringLiteral("[DBG] AfterShow : no update folder: ") + m_folder->errorString());
        Finish(UpdateTransferFailed);
        return;
    }
    const QString downloading = tr("Downloading ...");
    SetInfo1(QStringLiteral("1/2 ") + downloading);
    // The steps are nested so that the updater is requested only after the archive's signature has
    // verified, and InstallAndStart runs only after the updater's has. The label text is captured
    // by value because AfterShow has returned by then.
    DownloadProgram(fileName(kArchiveFileName), [this, downloading] {
        SetInfo1(QStringLiteral("2/2 ") + downloading);
        DownloadProgram(fileName(kUpdaterFileName), [this] { InstallAndStart(); });
    });
}

// Returns as soon as the transfer is started; the outcome arrives in the Finished handler, which
// either goes on to the signature or ends the update.
void TForm_SoftUpdate::DownloadProgram(const QString &name, TStep next)
{
    FSaveFileName = m_folder->filePath(name);
    FDownLoadError = false;
    m_fetch = MakeFetch(name, FSaveFileName, true, kMaxProgramFileSize);
    connect(m_fetch.get(), &TUpdateFetch::TransferBegun, this, &TForm_SoftUpdate::IdHTTP1WorkBegin);
    connect(m_fetch.get(), &TUpdateFetch::Progress, this,
            [this](qint64 received, qint64) { IdHTTP1Work(received); });
    connect(m_fetch.get(), &TUpdateFetch::Finished, this, [this, name, next = std::move(next)](TFetchResult result) {
        // Both values are copied first because FetchSignature and Finish give up m_fetch.
        const QString error = m_fetch->ErrorText();
        const bool tlsFailed = m_fetch->TlsFailed();
        switch (result) {
        case TFetchResult::Done:
            FetchSignature(name, next);
            return;
        case TFetchResult::Cancelled:
            Finish(UpdateCancelled);
            return;
        case TFetchResult::NotReachable:
            ShowDownloadError(error);
            Finish(UpdateNotReachable);
            return;
        case TFetchResult::NotAFile:
            // The server answered; there is no error of its to show.
            DebugOutput(QStringLiteral("[DBG] DownloadProgram : ") + error);
            Finish(UpdateNotReachable);
            return;
        case TFetchResult::Failed:
            FDownLoadError = true;
            DebugOutput(QStringLiteral("[DBG] IdThreadComponent1Run : Http.Get Exception. ") + error);
            // A TLS failure goes to the trace only; other failures are shown to the user as well.
            if (!tlsFailed) {
                ShowDownloadError(error);
            }
            Finish(UpdateTransferFailed);
            return;
        }
    });
    m_fetch->Start();
}

// name refers into the handler connected to the finished fetch, which is one more reason why that
// fetch must outlive this call. The new fetch takes over m_fetch, so that Button_CancelClick can
// abort the signature transfer too.
void TForm_SoftUpdate::FetchSignature(const QString &name, TStep next)
{
    // The finished fetch is still delivering its signal: release it later.
    m_fetch.release()->deleteLater();
    const QString signatureName = name + QLatin1String(kSignatureSuffix);
    // The signature is kept in memory and is not written to the update folder.
    m_fetch = MakeFetch(signatureName, QString(), false, kMaxSignatureFileSize);
    connect(m_fetch.get(), &TUpdateFetch::Finished, this, [this, name, next = std::move(next)](TFetchResult result) {
        if (result == TFetchResult::Cancelled) {
            Finish(UpdateCancelled);
            return;
        }
        // A signature that cannot be fetched ends the update just like one that does not verify,
        // with UpdateNotStarted and not with UpdateNotReachable.
        if (result != TFetchResult::Done) {
            DebugOutput(kSignatureFailed + name + QStringLiteral(" (no signature: ") + m_fetch->ErrorText()
                        + u')');
            Finish(UpdateNotStarted);
            return;
        }
        if (!VerifyFileSignature(m_site.SigningPublicKey, m_folder->filePath(name), m_fetch->Content())) {
            DebugOutput(kSignatureFailed + name);
            Finish(UpdateNotStarted);
            return;
        }
        // Must precede next(): the following DownloadProgram assigns a new fetch to m_fetch, which
        // would otherwise destroy this one in the middle of its own signal.
        m_fetch.release()->deleteLater();
        next();
    });
    m_fetch->Start();
}

// Last step of the chain, reached only when both signatures have verified. It writes the path
// file, unpacks the program and starts the updater; a failure at any point ends with
// UpdateNotStarted, and Finish then removes the folder.
void TForm_SoftUpdate::InstallAndStart()
{
    const QString archive = m_folder->filePath(fileName(kArchiveFileName));
    const QString program = m_folder->filePath(fileName(kProgramFileName));
    const QString updater = m_folder->filePath(fileName(kUpdaterFileName));
    const QString pathInfo = m_folder->filePath(fileName(kPathInfoFileName));

    QFile info(pathInfo);
    const QByteArray infoText = PathInfoText(program, QCoreApplication::applicationDirPath());
    // NewOnly refuses a file that already exists. flush() is checked as well because write() may
    // only fill a buffer, so a full disk can show up this late.
    if (!info.open(QIODevice::WriteOnly | QIODevice::NewOnly) || info.write(infoText) != infoText.size()
        || !info.flush()) {
        DebugOutput(QStringLiteral("[DBG] InstallAndStart : ") + info.errorString());
        Finish(UpdateNotStarted);
        return;
    }
    info.close();

    if (ExtractArchiveEntry(archive, fileName(kProgramFileName), program, kMaxProgramFileSize)
        != TArchiveResult::Extracted) {
        DebugOutput(QStringLiteral("[DBG] InstallAndStart : the archive holds no usable ")
                    + fileName(kProgramFileName));
        Finish(UpdateNotStarted);
        return;
    }
    // The updater is handed the path file, which names the unpacked program, so the archive is no
    // longer needed.
    QFile::remove(archive);

    // The order matters: the updater cannot be started before it has its execute permission. The
    // path file is its only argument, and the update folder is its working directory.
    if (!QFile::setPermissions(updater, kOwnerOnly)
        || !QProcess::startDetached(updater, {pathInfo}, m_folder->path())) {
        DebugOutput(QStringLiteral("[DBG] InstallAndStart : the updater did not start"));
        Finish(UpdateNotStarted);
        return;
    }
    // The updater works on these files; they are removed at the next start.
    m_folder->setAutoRemove(false);
    // Finish destroys m_folder, so automatic removal had to be switched off before this call;
    // otherwise the files would disappear under the running updater.
    Finish(UpdateNewer);
}

// The first call decides the result; later ones return at once.
void TForm_SoftUpdate::Finish(int result)
{
    if (m_closed) {
        return;
    }
    // Finish is often called from the fetch's own Finished handler, so the fetch is deleted later
    // from the event loop.
    if (m_fetch) {
        m_fetch.release()->deleteLater();
    }
    m_downloadResult = result;
    if (result != UpdateNewer && m_folder) {
        m_folder->remove();
    }
    m_folder.reset();
    // Set before the signal, like the result code, so that a slot of Closed already sees the form
    // as ended.
    m_closed = true;
    emit Closed(result == UpdateNewer ? ResultOK : ResultCancel);
}

// Does not end the update itself. A running transfer is aborted and its handler calls Finish;
// before the first transfer the flag is left for AfterShow to find.
void TForm_SoftUpdate::Button_CancelClick()
{
    if (m_closed) {
        return;
    }
    FIsCancel = true;
    if (m_fetch && m_fetch->Running()) {
        m_fetch->Abort(); // the update ends with 3
    }
}

// While an update runs, the first call normally returns false because the abort has yet to report
// back; a window can close once Closed arrives. A form that was never started may close at once.
bool TForm_SoftUpdate::FormCloseQuery()
{
    if (m_started && !m_closed) {
        Button_CancelClick();
    }
    return !m_started || m_closed;
}

void TForm_SoftUpdate::IdHTTP1WorkBegin(qint64 size)
{
    FSourceFileSize = size;
    emit ProgressRangeChanged(0, size);
    emit ProgressChanged(0);
}

// Uses the size stored by IdHTTP1WorkBegin: 1024 bytes received of 4096 read "1024/4096 byte".
void TForm_SoftUpdate::IdHTTP1Work(qint64 received)
{
    emit ProgressChanged(received);
    SetInfo2(QStringLiteral("%1/%2 byte").arg(QString::number(received), QString::number(FSourceFileSize)));
}

void TForm_SoftUpdate::SetInfo1(const QString &text)
{
    m_info1 = text;
    emit Info1Changed(text);
}

void TForm_SoftUpdate::SetInfo2(const QString &text)
{
    m_info2 = text;
    emit Info2Changed(text);
}

void TForm_SoftUpdate::ShowDownloadError(const QString &text) const
{
    m_msgBox.Show(text, QStringLiteral("DownLoad Error"), DlgConfirmation, BtnOK, BtnOK);
}

// ---------------------------------------------------------------------------
// TSoftwareUpdate

TSoftwareUpdate::TSoftwareUpdate(TMsgBox &msgBox, QString tempFolderPath, TUpdateSite site)
    : m_msgBox(msgBox), m_site(std::move(site)), m_tempFolderPath(std::move(tempFolderPath))
{
}

// The stored version text is overwritten on every check, so it is empty after one that failed.
int TSoftwareUpdate::CheckVersion(QObject *component)
{
    TForm_SoftUpdate form(m_msgBox, m_site, component);
    form.ProxyConnect(m_appProxy);
    form.SetSaveFolder(m_tempFolderPath);
    const int result = form.CheckVersion();
    m_versionNumber = form.VersionNumber();
    return result;
}

int TSoftwareUpdate::StartUpdate(QObject *component)
{
    TForm_SoftUpdate form(m_msgBox, m_site, component);
    form.ProxyConnect(m_appProxy);
    form.SetSaveFolder(m_tempFolderPath);
    form.SetVersionNumber(m_versionNumber);

    QEventLoop modal;
    // Connected before FormShow so that Closed cannot be missed.
    connect(&form, &TForm_SoftUpdate::Closed, &modal, &QEventLoop::quit);
    emit UpdateFormShown(&form);
    form.FormShow();
    if (!form.IsClosed()) {
        modal.exec();
    }
    const int result = form.DownloadResult();
    // Finish has already removed this update's own folder; the call also clears folders left by
    // earlier updates.
    if (result == UpdateCancelled) {
        DeleteUpdater();
    }
    return result;
}

// Searches the same parent folder that AfterShow uses. The folder which a successful update left
// for its updater matches too.
void TSoftwareUpdate::DeleteUpdater()
{
    const QDir folder(updateParent(m_tempFolderPath));
    const QFileInfoList updates = folder.entryInfoList({fileName(kUpdateFolderPrefix) + u'*'},
                                                       QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &update : updates) {
        // Only real folders of this user; a link is never followed.
        if (update.isSymLink() || update.ownerId() != ::getuid()) {
            continue;
        }
        QDir(update.filePath()).removeRecursively();
    }
}

// Copies field by field, so members not listed here keep their values. A form gets its copy when
// it is created, so a change takes effect with the next check or update.
void TSoftwareUpdate::ProxyDataSetting(const TProxyAppSettings &proxy)
{
    m_appProxy.IpAddr = proxy.IpAddr;
    m_appProxy.PortNum = proxy.PortNum;
    m_appProxy.AuthEnable = proxy.AuthEnable;
    m_appProxy.AuthUser = proxy.AuthUser;
    m_appProxy.AuthPass = proxy.AuthPass;
    m_appProxy.ProxyRet = proxy.ProxyRet;
}

QString TSoftwareUpdate::GetTempFolderPath()
{
    QString folder = QDir::tempPath();
    if (!folder.endsWith(u'/')) {
        folder += u'/';
    }
    return folder;
}

} // namespace davro
