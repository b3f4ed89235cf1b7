// The program on an X server of the test's own with openbox: `davro` runs as
// a process of its own from a temporary copy of its folder (its data folder
// lives beside it), and the test watches its windows through the window
// manager's client list. The last case runs the main window in this process
// over the real serial link, with tools/instrument-sim behind a COM number,
// and clicks Connect.

#include "QtPrinters.h"
#include "SimulatorProcess.h"
#include "XTestDesktop.h"

#include "app/MainForm.h"
#include "app/StartUp.h"
#include "display/CommunicationListFrame.h"
#include "display/DisplayFonts.h"
#include "display/MeasureNameDispPanel.h"
#include "display/MeasureValueFrme.h"
#include "display/ValueImage.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"
#include "model/SettingsFile.h"
#include "platform/DesktopSession.h"
#include "platform/PortTable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <signal.h>
#include <unistd.h>

#include <memory>
#include <optional>

namespace davro::test {
namespace {

// Two fixtures drive the program under a real window manager. The first runs it as a child process
// and judges it by what can be seen from outside: window titles, exit codes and the files left in
// its folder. The second builds the form in the test process, which gives it the form's rows and
// display images, and feeds it from a simulator. In both, the settings a case needs are on disk
// before the program or form starts, and whatever depends on another process is polled up to a
// time limit instead of being checked once.
constexpr int kWindowTimeoutMs = 15000;
constexpr int kSecondStartLimitMs = 3000;
// This number is all that joins a device in the settings to an entry in the port table, so both
// must use the same one.
constexpr int kComNumber = 7;
constexpr int kSelfSendingProduct = 39; // sends a line frame by itself
const QString kMainTitle = QStringLiteral("DAVRO");
const QString kSettingTitle = QStringLiteral("Setting Form");

// The desktop's windows as the window manager lists them.
class Desktop {
public:
    Desktop() : m_session(OpenX11DesktopSession()) {}

    // The other methods use the session without a null check, so this must have returned true
    // before they are called; the fixture's SetUp sees to that.
    bool IsOpen() const { return m_session != nullptr; }

    // Fetches the list anew on each call, so it can be polled. The title must match exactly, and a
    // window that is listed but not visible counts as absent. With equal titles the first one
    // listed wins.
    std::optional<TTopLevelWindow> Window(const QString &title) const
    {
        for (const TTopLevelWindow &window : m_session->Windows().TopLevelWindows()) {
            if (window.Visible && window.Title == title)
                return window;
        }
        return std::nullopt;
    }
    QString ActiveTitle() const
    {
        // If the active window is not in the client list, the title comes back empty and matches
        // none of the titles the cases wait for.
        const TWindowId active = m_session->Windows().ActiveWindow();
        for (const TTopLevelWindow &window : m_session->Windows().TopLevelWindows()) {
            if (window.Id == active)
                return window.Title;
        }
        return {};
    }
    bool Activate(TWindowId window) { return m_session->Windows().Activate(window); }

private:
    std::unique_ptr<TDesktopSession> m_session;
};

// A copy of the program in a folder of its own, and its runs.
class ProgramFolder {
public:
    ProgramFolder()
    {
        QDir root(m_root.path());
        root.mkpath(QStringLiteral("app"));
        root.mkpath(QStringLiteral("run"));
        // The XDG convention wants a runtime folder that only its user can enter, mode 0700;
        // mkpath alone would leave the mode to the umask.
        QFile::setPermissions(RuntimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // QFile::copy carries the permissions over, so the copy can be executed. A failure is kept
        // for IsValid, as a constructor has no result to return.
        m_copied = QFile::copy(QStringLiteral(DAVRO_PROGRAM), Program());
    }

    bool IsValid() const { return m_root.isValid() && m_copied; }
    QString Folder() const { return QDir(m_root.path()).filePath(QStringLiteral("app")); }
    QString Program() const { return QDir(Folder()).filePath(QStringLiteral("davro")); }
    QString RuntimeFolder() const { return QDir(m_root.path()).filePath(QStringLiteral("run")); }
    QString Root() const { return m_root.path(); }
    QString SettingFile() const
    {
        return QDir(SettingFolderOf(Folder())).filePath(QStringLiteral("Setting.json"));
    }

    // The program's environment: this display, English, the folder's own
    // runtime folder (its lock, socket and private folder).
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The windows are looked up through an X11 window manager, so the child must not choose
        // another Qt platform; the removal of WAYLAND_DISPLAY below serves the same end.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
        // Titles are compared as text, so the language must not depend on the machine. LC_ALL
        // outranks LANG and the other LC_ variables inherited from the system environment.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    // A prefix is a command with its options, and the program's path becomes its last argument:
    // {setpriv, --reuid=65534} runs "setpriv --reuid=65534 .../app/davro". On return the process
    // has been launched at most; its windows still have to be waited for. The caller owns the
    // process, and destroying a QProcess that still runs kills it.
    std::unique_ptr<QProcess> Start(const QStringList &prefix = {}) const
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(Environment());
        // The child's error output goes straight to the test's own, so its messages appear beside
        // a failed check.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (prefix.isEmpty())
            process->start(Program(), {});
        else
            process->start(prefix.front(), prefix.mid(1) + QStringList{Program()});
        process->waitForStarted();
        return process;
    }

    // One registered device on the COM number, written by the settings
    // object itself.
    void WriteSettings(const QString &deviceName) const
    {
        QDir().mkpath(SettingFolderOf(Folder()));
        TAppSettings settings;
        // CreateDeviceInfo also registers the device in the settings, which is why the result is
        // not added anywhere; the case that reads the file back finds exactly one device.
        const TDeviceInfoPtr device =
            settings.CreateDeviceInfo(*settings.ProductInfoList->GetProductInfo(kSelfSendingProduct));
        device->Name = deviceName;
        device->Measurement->Device->ComNumber = kComNumber;
        settings.AutoUpDate = false;
        WriteSettingsFile(settings, SettingFile(), std::nullopt);
    }

private:
    QTemporaryDir m_root;
    bool m_copied = false;
};

// Sends SIGTERM and waits for the end: the exit code, -1 when it did not end.
int Terminate(QProcess &process)
{
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    // A process that SIGTERM ends by its default action counts as crashed, not as a normal exit,
    // and gives -1 too. A result of 0 therefore proves that the program handled the signal and
    // left by its own path.
    if (!process.waitForFinished(kWindowTimeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Does nothing after a successful Terminate; it matters when that one timed out and the program is
// still running.
void Kill(QProcess &process)
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

// A file that is missing or unreadable gives the same empty result as an empty one, so callers
// that need the difference must check for it.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A settings file as the program writes it: JSON, indented by 4.
void ExpectWrittenSettingsFile(const QString &path)
{
    const QByteArray text = ReadAll(path);
    // ASSERT leaves only this helper; the calling case carries on with its next line.
    ASSERT_FALSE(text.isEmpty()) << path.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(text).isObject());
    // Compact JSON would begin with the brace and the quote side by side, so the line break and
    // four blanks tell a file the program rewrote from the compact one a case below puts in its
    // place.
    EXPECT_TRUE(text.startsWith("{\n    \"")) << text.left(40).toStdString();
}

class MainWindowProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first, since the window manager and the session both need the X server. A skip
        // or a failed ASSERT in SetUp keeps the test body from running.
        if (!TestXServerRunning())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(Folder.IsValid());
        ASSERT_TRUE(WindowManager.Start());
        ASSERT_TRUE(Windows.IsOpen());
    }

    bool WaitForWindow(const QString &title, int timeoutMs = kWindowTimeoutMs)
    {
        return WaitUntil([&] { return Windows.Window(title).has_value(); }, timeoutMs);
    }

    ProgramFolder Folder;
    TTestWindowManager WindowManager;
    // Built with the fixture, before SetUp runs, so the session is opened before the window
    // manager is started.
    Desktop Windows;
};

// No settings file is written here, so no device is registered and the settings dialog opens. The
// case further down that registers a device expects no such dialog.
TEST_F(MainWindowProgramTest, AFirstStartMakesTheDataFoldersAndOpensTheSettingsDialogOverTheWindow)
{
    const std::unique_ptr<QProcess> davro = Folder.Start();
    // The main window comes first, the settings dialog once it is shown.
    ASSERT_TRUE(WaitForWindow(kMainTitle));
    ASSERT_TRUE(WaitForWindow(kSettingTitle)) << "no settings dialog";
    for (const QString &folder : {OutputFolderOf(Folder.Folder()), SettingFolderOf(Folder.Folder()),
                                  ProxyLogFolderOf(Folder.Folder())})
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(Folder.Folder()).filePath(kWriteTestFileName)));

    // The desktop's end request closes the dialog and the window and saves.
    EXPECT_EQ(Terminate(*davro), 0);
    ExpectWrittenSettingsFile(Folder.SettingFile());
    Kill(*davro);
}

TEST_F(MainWindowProgramTest, ASecondStartEndsWithinThreeSecondsAndBringsTheFirstWindowForward)
{
    // With a device registered the settings dialog stays closed, so it cannot compete for the
    // focus this case is about.
    Folder.WriteSettings(QStringLiteral("Gauge"));
    const std::unique_ptr<QProcess> first = Folder.Start();
    ASSERT_TRUE(WaitForWindow(kMainTitle));

    // Another window takes the focus.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Other window"));
    other.resize(300, 200);
    other.show();
    ASSERT_TRUE(WaitForWindow(QStringLiteral("Other window")));
    Windows.Activate(Windows.Window(QStringLiteral("Other window"))->Id);
    // Activation is a request to the window manager and takes effect later. Without this wait the
    // last check could pass merely because the main window had never lost the focus.
    ASSERT_TRUE(WaitUntil([&] { return Windows.ActiveTitle() == QStringLiteral("Other window"); }));

    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QProcess> second = Folder.Start();
    ASSERT_TRUE(WaitUntil([&] { return second->state() == QProcess::NotRunning; }, kSecondStartLimitMs))
        << "the second start did not end within 3 s";
    // The wait above starts counting only once Start has returned, whereas this clock began before
    // it and so includes launching the process.
    EXPECT_LT(clock.elapsed(), kSecondStartLimitMs);
    EXPECT_EQ(second->exitCode(), 0);
    // The request travels through the first process and the window manager, so the focus may
    // change only after the second process has ended.
    EXPECT_TRUE(WaitUntil([&] { return Windows.ActiveTitle() == kMainTitle; }, 5000))
        << "active: " << Windows.ActiveTitle().toStdString();

    EXPECT_EQ(Terminate(*first), 0);
    Kill(*first);
}

TEST_F(MainWindowProgramTest, TheEndRequestRewritesTheSettingsFileWithTheLiveSettings)
{
    Folder.WriteSettings(QStringLiteral("Kept name"));
    // The same settings, but not as the program writes them.
    const QByteArray compact =
        QJsonDocument::fromJson(ReadAll(Folder.SettingFile())).toJson(QJsonDocument::Compact);
    {
        // The inner block closes the file, and so flushes it, before the program starts and reads
        // it.
        QFile file(Folder.SettingFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(compact);
    }
    const std::unique_ptr<QProcess> davro = Folder.Start();
    ASSERT_TRUE(WaitForWindow(kMainTitle));
    EXPECT_FALSE(Windows.Window(kSettingTitle)) << "an instrument is registered";
    EXPECT_EQ(Terminate(*davro), 0);
    ExpectWrittenSettingsFile(Folder.SettingFile());
    TAppSettings written;
    // Reading into a fresh settings object shows that the rewritten file carries the loaded device
    // and not just defaults in the right layout.
    ASSERT_TRUE(ReadSettingsFile(written, Folder.SettingFile(), std::nullopt));
    ASSERT_EQ(written.Devices().size(), 1u);
    EXPECT_EQ(written.Devices().front()->Name, QStringLiteral("Kept name"));
    Kill(*davro);
}

TEST_F(MainWindowProgramTest, ABrokenSettingsFileIsSetAsideReportedAndNotWrittenOver)
{
    // The text stops inside the array, with a bracket and a brace left open, so it cannot be
    // parsed as JSON.
    const QByteArray broken = QByteArrayLiteral("{\"AppSettings\": [1, 2");
    QDir().mkpath(SettingFolderOf(Folder.Folder()));
    {
        QFile file(Folder.SettingFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(broken);
    }
    const std::unique_ptr<QProcess> davro = Folder.Start();
    ASSERT_TRUE(WaitForWindow(kMainTitle));
    ASSERT_TRUE(WaitForWindow(QStringLiteral("Settings File Error"))) << "the damaged file was not reported";
    // The end request arrives while the error window may still be open, and must end the program
    // normally all the same.
    EXPECT_EQ(Terminate(*davro), 0);

    // The end of the new name varies, so the file is found by pattern; exactly one match means it
    // was set aside once. Its bytes must equal the damaged text, while a new, valid file stands
    // under the usual name.
    const QStringList aside = QDir(SettingFolderOf(Folder.Folder()))
                                  .entryList({QStringLiteral("Setting.json.broken-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(ReadAll(QDir(SettingFolderOf(Folder.Folder())).filePath(aside.front())), broken);
    ExpectWrittenSettingsFile(Folder.SettingFile());
    Kill(*davro);
}

TEST_F(MainWindowProgramTest, AFolderTheProgramCannotWriteShowsTheStartUpError)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    // Root is not held back by permission bits, so a folder that cannot be written shows only
    // under another user, and only root may switch to one.
    if (::geteuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "needs root to run the program as an unprivileged user";
    // The folder is readable, not writable, by the unprivileged user.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // QTemporaryDir makes its folder with mode 0700, which would keep the other user from even
    // reaching the program. Mode 0755 lets that user enter and read but not write.
    for (const QString &folder : {Folder.Root(), Folder.Folder()})
        ASSERT_TRUE(QFile::setPermissions(folder, open));
    ASSERT_TRUE(QFile::setPermissions(Folder.Program(), open));

    // Clearing the supplementary groups keeps rights that come from root's groups from opening the
    // folder after all.
    const std::unique_ptr<QProcess> davro =
        Folder.Start({setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                      QStringLiteral("--clear-groups")});
    // This title is Japanese although the environment asks for English, and it is matched exactly
    // like the others.
    ASSERT_TRUE(WaitForWindow(QStringLiteral("起動エラー"))) << "no start-up error";
    EXPECT_FALSE(Windows.Window(kMainTitle)) << "the program went on";
    Kill(*davro);
    // Checked after the kill, when the program can no longer create anything.
    EXPECT_FALSE(QDir(DataFolderOf(Folder.Folder())).exists());
}

// ---------------------------------------------------------------------------
// The whole road in this process: the main window over the real serial link.

class MainWindowInstrumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    void SetUp() override
    {
        if (!TestXServerRunning())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(WindowManager.Start());
        ASSERT_TRUE(QDir().mkpath(SettingFolderOf(ExeFolder())));
    }

    // No executable lies here. The path only anchors the data folders, and SetUp creates it on the
    // way to the settings folder.
    QString ExeFolder() const { return Root.filePath(QStringLiteral("app")); }
    QString LinkPath() const { return Root.filePath(QStringLiteral("instrument")); }

    QTemporaryDir Root;
    TTestWindowManager WindowManager;
};

TEST_F(MainWindowInstrumentTest, ConnectShowsTheSimulatorsValueAndAnIntervalRecordsItIntoCsv)
{
    // The simulator and the registered device are given the same product number, so the frames
    // sent are of the kind the device expects.
    SimulatorProcess simulator({QStringLiteral("--product"), QString::number(kSelfSendingProduct),
                                QStringLiteral("--value"), QStringLiteral("4.5"), QStringLiteral("--rate"),
                                QStringLiteral("100"), QStringLiteral("--no-pace")});
    ASSERT_FALSE(simulator.Path().isEmpty());
    // The road to the simulator is COM 7, then the port table, then this link, then the path the
    // simulator reported. All of it must stand before the form is built.
    ASSERT_TRUE(QFile::link(simulator.Path(), LinkPath()));
    const QString settingFolder = SettingFolderOf(ExeFolder());
    ASSERT_TRUE(TPortTable(QDir(settingFolder).filePath(QStringLiteral("PortTable.json")))
                    .MapPath(kComNumber, LinkPath()));
    {
        // The block ends the life of this object before the form exists, so the form can get these
        // values only from the file.
        TAppSettings settings;
        const TDeviceInfoPtr device =
            settings.CreateDeviceInfo(*settings.ProductInfoList->GetProductInfo(kSelfSendingProduct));
        TDeviceSettings &instrument = *device->Measurement->Device;
        instrument.ComNumber = kComNumber;
        // Three decimals turn the simulator's 4.5 into "4.500", the text searched for below in
        // both the display and the CSV files.
        instrument.Digits = Reso0_001;
        instrument.RecordFileType = RecordToCsv;
        device->Display->Screen->Units = UnitMm;
        TCsvSettings &csv = *device->OutPut->Csv;
        csv.OutputType = OutputOnInterval;
        csv.IntervalUnits = 0;
        // At 300 ms per record, the three records awaited below take about a second.
        csv.Interval.Millisecond = 300.0;
        settings.AutoUpDate = false;
        ASSERT_TRUE(WriteSettingsFile(settings, QDir(settingFolder).filePath(QStringLiteral("Setting.json")),
                                      std::nullopt));
    }

    TMainFormEnvironment environment;
    environment.ExeFolder = ExeFolder();
    environment.VoiceReadOut = false;
    environment.UpdateOffer = false;
    environment.InterfaceLanguage = LanguageEN;
    TForm1 form(std::move(environment));
    form.ShowInStoredState();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The port is seen, then Connect is clicked on the device's row.
    TMeasureNameDispFrme *row = nullptr;
    // The row is looked up again on each pass and tested for null before the state is asked for.
    // The 1 addresses the only device, not its COM number, which is 7.
    ASSERT_TRUE(WaitUntil([&] {
        row = form.CommunicationListFrme().Row(1);
        return row && form.AppMng().GetCnnectStatePort(1) == ConnectPresent;
    })) << "the instrument's port was not seen";
    QTest::mouseClick(row->ConnectDisConnectButton(), Qt::LeftButton);

    // Searches the display's images afresh on each poll, so it does not rely on images found
    // earlier still being there.
    const auto shown = [&form] {
        for (const TValueImage *image : form.MeasureValueFrme1().findChildren<TValueImage *>()) {
            if (image->Drawing().Text == QStringLiteral("4.500"))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(WaitUntil(shown)) << "the one-axis display does not show the simulator's value";

    const QDir output(OutputFolderOf(ExeFolder()));
    // Counts occurrences of the text over all CSV files in the output folder, so the case depends
    // neither on a file's name nor on how the records are split between files.
    const auto recordedLines = [&output] {
        int lines = 0;
        for (const QString &name : output.entryList({QStringLiteral("*.csv")}, QDir::Files))
            lines += ReadAll(output.filePath(name)).count("4.500");
        return lines;
    };
    // At least three, not exactly three, because recording goes on while the files are being
    // polled.
    EXPECT_TRUE(WaitUntil([&] { return recordedLines() >= 3; })) << "the interval did not record";

    const QString shots = QStringLiteral(DAVRO_SCREENSHOT_FOLDER);
    QDir().mkpath(shots);
    EXPECT_TRUE(form.grab().save(QDir(shots).filePath(QStringLiteral("main-window-connected.png"))));
    // The form closes while the simulator still runs, so the link is not cut under a live
    // connection; only then is the simulator asked to finish.
    form.close();
    EXPECT_EQ(simulator.Finish(), 0);
}

} // namespace
} // namespace davro::test
