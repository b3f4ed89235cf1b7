#pragma once

// Update of the program from its maker's server: the check for a newer
// version, the download of the new version and of the updater, the check of
// their signatures, and the start of the updater, a separate program that
// replaces the installed one.
//
// TSoftwareUpdate is what the application manager owns; each check and
// each update is run by a TForm_SoftUpdate, the logic of the progress form.
// The transfers run on the calling thread's event loop; CheckVersion and
// StartUpdate wait for their end in a local event loop, so the windows stay
// responsive meanwhile.
//
// The files of an update go to a new private folder (mode 0700) under the
// temporary folder, under fixed names. Nothing is extracted from the
// archive or started before the signatures of the archive and of the
// updater verify. Every result other than a started updater removes what
// was downloaded.

#include "model/ProxyAppSettings.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class QAuthenticator;
class QNetworkProxy;

namespace davro {

class TMsgBox;
class TUpdateFetch;
enum class TFetchResult;

// Result codes of a check and of an update (DownloadResult).
enum TUpdateResult {
    UpdateNewer = 0,           // check: a newer version is offered; update: the updater was started
    UpdateNotReachable = 2,    // a file is not reachable, names no file or has no announced size
    UpdateCancelled = 3,       // the user cancelled the update
    UpdateTransferFailed = 4,  // a transfer failed (also when the download never ran)
    UpdateMalformedVersion = 5, // the version text is not four dot-separated parts
    UpdateNotStarted = 6,      // the updater was not started (also: a signature did not verify)
    UpdateNoNewerVersion = 7,  // the server's version is the same or older
};

// The program's own version, compared with the server's.
QString ProgramVersion();

// The last line of a text (lines end with CR LF, LF or CR); empty when the
// text has no line.
QString LastLineOf(const QByteArray &text);

// Compares a server version text with the program's: 0 when the server's is
// newer, 7 when it is the same or older, 5 unless both are four
// "."-separated parts. A part that is not a decimal number counts as 0.
int CompareVersionText(const QString &serverVersion, const QString &ownVersion = ProgramVersion());

// File names on the server and in the private update folder.
inline constexpr char kVersionFileName[] = "Version.txt";
inline constexpr char kArchiveFileName[] = "DAVRO.zip";
inline constexpr char kUpdaterFileName[] = "DAVRO_Updater.exe";
inline constexpr char kProgramFileName[] = "DAVRO.exe";
inline constexpr char kPathInfoFileName[] = "DAVRO_PATH_INFO.txt";
// The private folders of updates are named this followed by random letters.
inline constexpr char kUpdateFolderPrefix[] = "DAVRO_update-";

// The largest version file that is read.
inline constexpr qint64 kMaxVersionFileSize = 64 * 1024;
// The largest archive or updater that is downloaded, and the largest
// program that is extracted from the archive.
inline constexpr qint64 kMaxProgramFileSize = 256 * 1024 * 1024;

// Where the update files come from and whose signature they must carry.
struct TUpdateSite {
    QString BaseUrl = DefaultBaseUrl();        // https folder address of the update files
    // Trust and protocol of the connections; none given: DefaultTls(), made
    // when a connection is made (loading the TLS library takes a while, and
    // most starts connect nowhere).
    std::optional<QSslConfiguration> Tls;
    QByteArray SigningPublicKey = DefaultSigningPublicKey(); // PEM, Ed25519

    // The folder address the installation was built with.
    static QString DefaultBaseUrl();
    // The system's trusted authorities, TLS 1.2 or later, the peer verified.
    static QSslConfiguration DefaultTls();
    // The project's own signing key.
    static QByteArray DefaultSigningPublicKey();

    // The address of a file in the folder.
    QUrl FileUrl(const QString &fileName) const;
};

// The two lines the updater reads, each ended by CR LF, in the locale's
// encoding: the extracted new program, and the running program's folder
// with a trailing separator.
QByteArray PathInfoText(const QString &newProgramPath, const QString &programFolder);

// The logic of the progress form of one check or one update. A window that
// shows it follows its signals and forwards its "Cancel" button and its
// closing; without one it runs all the same.
class TForm_SoftUpdate : public QObject {
    Q_OBJECT
public:
    // msgBox shows the "DownLoad Error" messages; owner is the window the
    // form belongs to (not owned).
    TForm_SoftUpdate(TMsgBox &msgBox, TUpdateSite site, QObject *owner = nullptr);
    ~TForm_SoftUpdate() override;
    TForm_SoftUpdate(const TForm_SoftUpdate &) = delete;
    TForm_SoftUpdate &operator=(const TForm_SoftUpdate &) = delete;

    // Connections go through the proxy's host and port, with its account
    // when AuthEnable is set; an empty host means a direct connection.
    void ProxyConnect(const TProxyAppSettings &proxy);
    // The folder under which the private update folder is made.
    void SetSaveFolder(const QString &folder) { FSaveFolder = folder; }
    void SetVersionNumber(const QString &version) { m_versionNumber = version; }

    // Reads the server's version text and compares it with the program's:
    // 0, 2, 5 or 7. Waits for the end in a local event loop.
    int CheckVersion();

    // Begins the update once the event loop runs again; Closed follows.
    void FormShow();
    // Cancels a running update; it ends with 3.
    void Button_CancelClick();
    // The form is being closed: a running update is cancelled. True when
    // the form may close.
    bool FormCloseQuery();

    QObject *Owner() const { return m_owner; }
    const QString &VersionNumber() const { return m_versionNumber; }
    int DownloadResult() const { return m_downloadResult; }
    bool IsClosed() const { return m_closed; }
    // The texts of the two information labels.
    const QString &InfoText1() const { return m_info1; }
    const QString &InfoText2() const { return m_info2; }

signals:
    void Info1Changed(const QString &text);
    void Info2Changed(const QString &text);
    // The progress bar: a new range with position 0, then each new position.
    void ProgressRangeChanged(qint64 minimum, qint64 maximum);
    void ProgressChanged(qint64 position);
    // The update has ended: OK when the updater was started, else Cancel
    // (TModalResult); DownloadResult holds the code.
    void Closed(int modalResult);

private:
    using TStep = std::function<void()>;

    void AfterShow();
    // Downloads fileName and its signature into the private folder and
    // checks the signature, then runs next; ends the update on a failure.
    void DownloadProgram(const QString &fileName, TStep next);
    void FetchSignature(const QString &fileName, TStep next);
    void InstallAndStart();
    void Finish(int result);

    std::unique_ptr<TUpdateFetch> MakeFetch(const QString &fileName, const QString &localPath,
                                            bool askSizeFirst, qint64 sizeLimit);
    void IdHTTP1WorkBegin(qint64 size);
    void IdHTTP1Work(qint64 received);
    void SetInfo1(const QString &text);
    void SetInfo2(const QString &text);
    void OnProxyAuthentication(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    void ShowDownloadError(const QString &text) const;

    TMsgBox &m_msgBox;
    const TUpdateSite m_site;
    const QPointer<QObject> m_owner;
    TProxyAppSettings m_proxy;
    bool m_proxyAnswered = false;

    QString FSaveFileName;        // local file of the current transfer
    QString FSourceFile;          // address of the current transfer
    qint64 FSourceFileSize = 0;   // size announced by the server
    bool FIsCancel = false;
    bool FDownLoadError = false;
    QString FSaveFolder;
    QString m_versionNumber;
    int m_downloadResult = UpdateTransferFailed;

    QString m_info1;
    QString m_info2;
    bool m_started = false;
    bool m_closed = false;
    std::unique_ptr<QTemporaryDir> m_folder;

    QNetworkAccessManager m_network; // before m_fetch: outlives it
    std::unique_ptr<TUpdateFetch> m_fetch;
};

class TSoftwareUpdate : public QObject {
    Q_OBJECT
public:
    // msgBox shows the "DownLoad Error" messages and must outlive this.
    TSoftwareUpdate(TMsgBox &msgBox, QString tempFolderPath, TUpdateSite site = {});

    // Asks the server for its version: 0, 2, 5 or 7. component is the
    // window the check is made for.
    int CheckVersion(QObject *component);
    // Downloads and starts the updater while its progress form is shown:
    // 0, 2, 3, 4 or 6. A cancelled update leaves no update files.
    int StartUpdate(QObject *component);
    // Removes the private folders of earlier updates from the temporary
    // folder: only folders of this user, never through a link.
    void DeleteUpdater();
    // Takes the proxy host, port, account and detection result (not the method).
    void ProxyDataSetting(const TProxyAppSettings &proxy);
    // ProxyRet of the proxy in use.
    int Get_Proxyflag() const { return m_appProxy.ProxyRet; }

    // The user's temporary folder, with a trailing separator.
    static QString GetTempFolderPath();

    const QString &VersionNumber() const { return m_versionNumber; }
    const TProxyAppSettings &AppProxy() const { return m_appProxy; }
    const QString &TempFolderPath() const { return m_tempFolderPath; }

signals:
    // An update begins with this progress form; a window may show it until
    // its Closed signal, without blocking here (StartUpdate runs the update
    // in its own event loop). The form lives until StartUpdate returns.
    void UpdateFormShown(davro::TForm_SoftUpdate *form);

private:
    TMsgBox &m_msgBox;
    const TUpdateSite m_site;
    QString m_versionNumber;
    TProxyAppSettings m_appProxy;
    const QString m_tempFolderPath;
};

} // namespace davro
