// The settings dialog's application page driven as the user drives it:
// settings files exported under the names of the moment and imported into
// the working copy only when the file is sound, the interface language
// switched for every window at once, a style tried and taken back, the
// update check's answers, initialisation and the proxy settings, with the
// live settings untouched until OK.

#include "dialogs/ApplicationSettingsPage.h"
#include "dialogs/NetworkFrm.h"
#include "dialogs/SettingFrm.h"
#include "dialogs/SettingsGridPage.h"
#include "dialogs/SettingsPageHeader.h"
#include "display/DisplayFonts.h"
#include "display/StyleSheets.h"
#include "manager/SoftwareUpdateClass.h"
#include "model/AppSettings.h"
#include "model/SettingsFile.h"

#include "CaseName.h"
#include "QtPrinters.h"
#include "RecordingMsgBox.h"
#include "SmallTmpfs.h"
#include "TraceCapture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>

namespace davro {
namespace {

using test::RecordingMsgBox;
using test::TraceCapture;

// Drives TSettingFrm with its surroundings replaced by the fixture: callbacks for the live
// settings, style, translators, clock and file choice, and a message box that records its calls. A
// test prepares m_live, calls Show(), from which point the form works on its own copy, and then
// clicks buttons or chooses items. It compares the copy, the live settings, the recorded callbacks
// and the messages. Whole settings are compared as text through CopyText() and LiveText(), so a
// change in any written member shows up. This number selects the product that the tests register
// as a device.
constexpr int kSerialCaliper = 5;

// A fixed clock makes the exported names predictable: this moment becomes "2024-0315-093005".
const QDateTime kMarch15 = QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5));
// CopyText() and LiveText() use the same key, so texts taken before and after an action can be
// compared.
const TCipherKey kTestKey{QStringLiteral("application-page-test-key"), QStringLiteral("page")};

// A translation of every text: the language's mark in front of the source
// text. Whatever the translations of the program hold, a text shown without
// the mark was not translated again after the switch.
class MarkingTranslator final : public QTranslator {
public:
    explicit MarkingTranslator(QString mark) : m_mark(std::move(mark)) {}

    // A QTranslator without loaded data counts as empty, and Qt announces no language change for
    // installing an empty one. The override makes the windows retranslate themselves.
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        // A null string tells Qt that there is no translation, so an empty text stays empty.
        // Without this it would turn into the bare mark and look like a caption.
        if (!sourceText || !*sourceText)
            return QString();
        return m_mark + QString::fromUtf8(sourceText);
    }

private:
    QString m_mark;
};

// English has the empty mark, which UntranslatedTexts() reads as "no mark may appear".
QString MarkOf(int language)
{
    switch (language) {
    case LanguageJP: return QStringLiteral("[ja]");
    case LanguageCH: return QStringLiteral("[zh]");
    default: return QString();
    }
}

// The owner's translators: one marking translator for Japanese or Chinese,
// none for English.
class TestTranslators {
public:
    // The application keeps a plain pointer to the installed translator, so it must be taken out
    // before the object is freed.
    ~TestTranslators() { Remove(); }

    // The request is recorded first, then it may throw or be refused, and only after that is the
    // old translator removed. A failed switch thus leaves the previous language installed. English
    // installs nothing: removing the old translator is enough to bring back the source texts.
    bool Install(int language)
    {
        Installs.append(language);
        if (Throws)
            throw std::runtime_error("no translation");
        if (!Accepts)
            return false;
        Remove();
        if (language != LanguageEN) {
            m_translator = std::make_unique<MarkingTranslator>(MarkOf(language));
            QCoreApplication::installTranslator(m_translator.get());
        }
        return true;
    }

    // Holds each language asked for, including those refused or thrown on, so an empty list means
    // that no switch was even tried.
    QList<int> Installs;
    bool Accepts = true;
    // Checked before Accepts, so it wins when both are true.
    bool Throws = false;

private:
    void Remove()
    {
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator.get());
        // Freed only after the application has let go of it.
        m_translator.reset();
    }

    std::unique_ptr<MarkingTranslator> m_translator;
};

class ApplicationPageTest : public ::testing::Test {
protected:
    // Inherited by the parameterised fixtures below, so it runs once for each of their suites as
    // well.
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    ApplicationPageTest()
    {
        m_live->Language = LanguageEN;
        // Assigning from a fresh clone keeps the working copy apart from m_live: whatever objects
        // the copy takes over belong to the clone.
        m_form.GetAppSettingsFromMain = [this](TAppSettings &target) { target.Assign(*m_live->Clone()); };
        m_form.GetActiveStyleName = [this] { return m_activeStyle; };
        // The name is recorded as asked for, while the active style becomes what Resolve() makes
        // of it. GetActiveStyleName then answers with that, as a program that really changed its
        // style would.
        m_form.ApplyStyle = [this](const QString &style) {
            m_applied.append(style);
            m_activeStyle = TStyleSheets::Resolve(style);
        };
        m_form.NoticeUpdateAppLang = [this](int language) { m_languageNotices.append(language); };
        m_form.InstallAppLanguage = [this](int language) { return m_translators.Install(language); };
        m_form.LocalNow = [] { return kMarch15; };
        m_form.ExportFolder = ExportFolder();
        // Reads m_importPath at the moment of the click, so a test can set the path after Show().
        // An empty path stands for a cancelled choice.
        m_form.SelectImportFile = [this] { return m_importPath; };
    }

    // Members declared after m_form, such as m_activeStyle and m_applied, are destroyed before it.
    // Hiding the form here, while they all still exist, lets the callbacks that hiding may set off
    // reach live objects.
    ~ApplicationPageTest() override { m_form.hide(); }

    // Devices that the working copy is to contain must be added before Show().
    TDeviceInfoPtr AddLive()
    {
        return m_live->CreateDeviceInfo(*m_live->ProductInfoList->GetProductInfo(kSerialCaliper));
    }

    void Show()
    {
        m_form.show();
        // Handles the events that showing has queued, so a test starts with a settled dialog.
        QApplication::processEvents();
    }

    QString ExportFolder() const
    {
        return QDir(m_temp.path()).filePath(QStringLiteral("DAVRO.data/setting"));
    }
    QString TempFile(const QString &name) const { return QDir(m_temp.path()).filePath(name); }

    // The file is closed, and its buffer written, when it goes out of scope. The assertion ends
    // only this helper; a test that calls it runs on with the failure recorded.
    void WriteFile(const QString &path, const QByteArray &bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TApplicationSettingsPage &AppPage() { return m_form.ApplicationPage(); }
    TSettingsGridPage &Page(int gridId) { return m_form.GridPage(gridId); }
    TAppSettings &Copy() { return *m_form.WorkingCopy(); }
    QByteArray CopyText() { return SettingsFileText(Copy(), kTestKey); }
    QByteArray LiveText() const { return SettingsFileText(*m_live, kTestKey); }

    QPushButton &Button(const QString &name)
    {
        auto *button = m_form.findChild<QPushButton *>(name);
        if (!button)
            ADD_FAILURE() << "no button " << name.toStdString();
        // A reference must be returned in any case. The OK button stands in for a missing one, so
        // the test fails with a message instead of crashing on a null pointer.
        return button ? *button : m_form.OkButton();
    }

    // Chooses an item of a chooser as the user does.
    static void Choose(QComboBox &chooser, int index)
    {
        // setCurrentIndex() alone does not emit activated(), which Qt keeps for the user's
        // choices, so the signal is sent by hand. It is also sent when the index stays the same,
        // which the test of choosing the same language again relies on.
        chooser.setCurrentIndex(index);
        emit chooser.activated(index);
    }

    QTemporaryDir m_temp;
    // The order of these members matters: the translators, the live settings and the message box
    // come before m_form, which uses them, and therefore outlive it.
    TestTranslators m_translators;
    std::shared_ptr<TAppSettings> m_live = std::make_shared<TAppSettings>();
    RecordingMsgBox m_msgBox;
    TSettingFrm m_form{m_msgBox};
    QString m_activeStyle = QStringLiteral("Tablet Light");
    QStringList m_applied;
    QList<int> m_languageNotices;
    QString m_importPath;
};

// ---------------------------------------------------------------------------
// The page

TEST_F(ApplicationPageTest, ThePageShowsTheWorkingCopy)
{
    m_live->AutoUpDate = false;
    m_live->ConnectHelp = true;
    m_live->Language = LanguageCH;
    // Written in lower case although the list holds "High Contrast": the page must find the item
    // through the style's resolved name.
    m_activeStyle = QStringLiteral("high contrast");
    Show();

    EXPECT_EQ(AppPage().objectName(), "TabSheetAll");
    EXPECT_EQ(AppPage().Header().Title(), "Application");
    EXPECT_EQ(AppPage().Header().Description(), "Configure basic application settings");
    QStringList styles;
    for (int i = 0; i < AppPage().StyleComboBox().count(); ++i)
        styles << AppPage().StyleComboBox().itemText(i);
    EXPECT_EQ(styles, TStyleSheets::Names());
    EXPECT_EQ(AppPage().StyleComboBox().currentText(), "High Contrast");
    ASSERT_EQ(AppPage().LanguageComboBox().count(), 3);
    EXPECT_EQ(AppPage().LanguageComboBox().itemText(0), "日本語");
    EXPECT_EQ(AppPage().LanguageComboBox().itemText(1), "ENGLISH");
    EXPECT_EQ(AppPage().LanguageComboBox().itemText(2), "中文");
    // The language constants double as the rows of this list: 0 is Japanese, 1 English and 2
    // Chinese. Reordering the items would select the wrong language.
    EXPECT_EQ(AppPage().LanguageComboBox().currentIndex(), LanguageCH);
    EXPECT_FALSE(AppPage().AutoUpdateCheckBox().isChecked());
    EXPECT_TRUE(AppPage().ConnectHelpCheckBox().isChecked());
    EXPECT_EQ(AppPage().VersionLabel().text(), "1.8.3.2");
    EXPECT_EQ(AppPage().ConnectHelpCheckBox().text(), "Displays the connection procedure.");
    for (const char *name : {"AppSettingsImportBtn", "AppSettingExportBtn", "AppUpdateExcuteBtn",
                             "AppInitExcuteBtn", "AppNetworkExcuteBtn"})
        EXPECT_NE(m_form.findChild<QPushButton *>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(ApplicationPageTest, AStyleMissingFromTheListSelectsNoItem)
{
    // Not one of the program's styles. An index of -1 leaves the chooser blank and avoids showing
    // a style that is not active.
    m_activeStyle = QStringLiteral("Windows10");
    Show();
    EXPECT_EQ(AppPage().StyleComboBox().currentIndex(), -1);
}

TEST_F(ApplicationPageTest, TheCheckBoxesEditTheCopyOnly)
{
    m_live->AutoUpDate = true;
    m_live->ConnectHelp = true;
    Show();
    const TraceCapture trace;

    // A click toggles the box; both start checked, so one click each must give false in the copy.
    AppPage().AutoUpdateCheckBox().click();
    AppPage().ConnectHelpCheckBox().click();

    EXPECT_FALSE(Copy().AutoUpDate);
    EXPECT_FALSE(Copy().ConnectHelp);
    EXPECT_TRUE(m_live->AutoUpDate);
    EXPECT_TRUE(trace.Contains("[DBG] AppAutoUpdateCheckBox Changed >>> False"));
    EXPECT_TRUE(trace.Contains("[DBG] AppConnectHelpCheckBox Changed >>> False"));
}

// ---------------------------------------------------------------------------
// Export

struct ExportCase {
    const char *Name;
    const char *Button;
    const char *FileName;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// bytes of the struct. The other case types of this file have their own for the same purpose.
void PrintTo(const ExportCase &tested, std::ostream *out)
{
    *out << tested.Name;
}

class ExportButtonTest : public ApplicationPageTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportButtonTest, WritesTheFileOfTheMomentIntoTheSettingFolder)
{
    // The section exports need at least one registered device; without one they stop with a
    // message, as a later test shows.
    AddLive();
    Show();
    Button(QString::fromLatin1(GetParam().Button)).click();

    const QString path = QDir(ExportFolder()).filePath(QString::fromLatin1(GetParam().FileName));
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    ASSERT_EQ(m_msgBox.Calls.size(), 1u);
    // The same text for all ten buttons. It names the folder relative to the program, while the
    // file itself lies under the test's temporary folder.
    EXPECT_EQ(m_msgBox.Calls[0].Text, "File export is complete.Stored in [/DAVRO.data/setting] folder");
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "File export is complete");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ExportButtonTest,
    ::testing::Values(ExportCase{"Application", "AppSettingExportBtn", "Setting.Json_2024-0315-093005.Json"},
                      ExportCase{"Excel", "ExcelExportBtn", "ExcelSetting_2024-0315-093005.Json"},
                      ExportCase{"Csv", "CsvExportBtn", "CsvSetting_2024-0315-093005.Json"},
                      ExportCase{"Keystrokes", "OtherExportBtn", "OtherSetting_2024-0315-093005.Json"},
                      ExportCase{"Display", "DisplayExportButton", "DisplaySetting_2024-0315-093005.Json"},
                      ExportCase{"Colour", "ColorExportButton", "ColorSetting_2024-0315-093005.Json"},
                      ExportCase{"Shortcut", "ShortcutExportButton", "ShortcutSetting_2024-0315-093005.Json"},
                      ExportCase{"Sound", "SoundExportBtn", "SoundSetting_2024-0315-093005.Json"},
                      ExportCase{"Tolerance", "TolExportBtn", "TolSetting_2024-0315-093005.Json"},
                      ExportCase{"Instrument", "DeviceExportBtn", "DeviceSetting_2024-0315-093005.Json"}),
    test::CaseName());

TEST_F(ApplicationPageTest, TheExportWritesEditsNotYetConfirmedAndLeavesTheLiveSettings)
{
    AddLive();
    Show();
    // Changed in the working copy and not confirmed with OK, so finding it in the file proves that
    // the export reads the copy. 0.125 is exact in binary, which allows the plain comparison after
    // the way through text.
    Copy().Devices().front()->Measurement->Tol->UpperLimit = 0.125;
    Page(GridTolerance).ExportButton().click();

    TAppSettings read;
    // The reading side starts with a device of the same product, the counterpart of the one
    // exported.
    read.CreateDeviceInfo(*read.ProductInfoList->GetProductInfo(kSerialCaliper));
    ASSERT_TRUE(
        read.fileImport(QDir(ExportFolder()).filePath(QStringLiteral("TolSetting_2024-0315-093005.Json")),
                        SettingFileTolerance));
    EXPECT_EQ(read.Devices().front()->Measurement->Tol->UpperLimit, 0.125);
    EXPECT_NE(m_live->Devices().front()->Measurement->Tol->UpperLimit, 0.125);
}

TEST_F(ApplicationPageTest, ASectionExportWithoutADeviceSaysSo)
{
    Show();
    Page(GridSound).ExportButton().click();

    ASSERT_EQ(m_msgBox.Calls.size(), 1u);
    EXPECT_EQ(m_msgBox.Calls[0].Text, "No instrument is registered, so there is nothing to export.");
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "File Export");
    // The refusal comes before the folder is made: a fresh temporary folder has no export folder
    // yet, and it must stay that way.
    EXPECT_FALSE(QFileInfo::exists(ExportFolder()));
}

// A failed export names the file it could not write, and never reports
// completion.
void ExpectFailureWithPath(const RecordingMsgBox &msgBox, const QString &path)
{
    // Exactly one message: a completion notice in addition to the error would fail here.
    ASSERT_EQ(msgBox.Calls.size(), 1u);
    EXPECT_EQ(msgBox.Calls[0].Text, "The settings file could not be written:\n" + path);
    EXPECT_EQ(msgBox.Calls[0].Caption, "File Export Error");
    EXPECT_EQ(msgBox.Calls[0].Type, DlgError);
    // No part of a file may remain under the final name after a failed write.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ApplicationPageTest, AnExportIntoAFolderThatCannotBeMadeReportsThePath)
{
    // A plain file takes the name of the parent folder, so the folder cannot be created. Unlike a
    // lack of permission, this also stops root.
    WriteFile(TempFile(QStringLiteral("DAVRO.data")), "a file, not a folder");
    Show();
    AppPage().ExportButton().click();
    ExpectFailureWithPath(
        m_msgBox, QDir(ExportFolder()).filePath(QStringLiteral("Setting.Json_2024-0315-093005.Json")));
}

TEST_F(ApplicationPageTest, AnExportOntoAFullDiskReportsThePath)
{
    test::TSmallTmpfs disk(64);
    if (!disk.IsMounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Reason().toStdString();
    AddLive();
    // Moved to the small disk before the dialog is shown, replacing the folder set by the fixture.
    m_form.ExportFolder = disk.FilePath(QStringLiteral("setting"));
    Show();
    // Filled last, so it is the export that meets the full disk and not the preparation of the
    // test.
    disk.Fill();

    Page(GridTolerance).ExportButton().click();

    ExpectFailureWithPath(m_msgBox,
                          disk.FilePath(QStringLiteral("setting/TolSetting_2024-0315-093005.Json")));
}

// ---------------------------------------------------------------------------
// Import

TEST_F(ApplicationPageTest, AWholeFileReplacesTheCopyAndForgetsTheRememberedRows)
{
    AddLive();
    Show();
    // Gives the page a remembered row and an enabled default button. Both refer to a row of the
    // old device list, so the import must reset them; without this step the checks below would
    // hold from the start.
    Page(GridTolerance).GridInfo().SelectDevice(1, 0, Page(GridTolerance).Model().NameText(1));
    Page(GridTolerance).EnableDefaultButton(1);
    TAppSettings file;
    file.Language = LanguageEN;
    file.AutoUpDate = false;
    // Two devices against one in the live settings, so the grid going from one row to two shows
    // that the list was replaced.
    file.CreateDeviceInfo(*file.ProductInfoList->GetProductInfo(kSerialCaliper));
    file.CreateDeviceInfo(*file.ProductInfoList->GetProductInfo(kSerialCaliper));
    m_importPath = TempFile(QStringLiteral("import.json"));
    ASSERT_TRUE(WriteSettingsFile(file, m_importPath, std::nullopt));
    const TraceCapture trace;

    AppPage().ImportButton().click();

    EXPECT_TRUE(m_msgBox.Calls.empty());
    EXPECT_TRUE(trace.Contains("[DBG] FILE OPEN >>> " + m_importPath));
    EXPECT_EQ(Copy().Devices().size(), 2u);
    EXPECT_EQ(Page(GridTolerance).Model().rowCount(), 2);
    EXPECT_FALSE(AppPage().AutoUpdateCheckBox().isChecked());
    EXPECT_FALSE(Page(GridTolerance).GridInfo().OldSelectCell.IsSet());
    EXPECT_FALSE(Page(GridTolerance).DefaultButton().isEnabled());
    // The import stops at the working copy: the live settings still have their single device.
    EXPECT_EQ(m_live->Devices().size(), 1u);
    EXPECT_TRUE(m_translators.Installs.isEmpty()); // same language: no switch
}

TEST_F(ApplicationPageTest, ASectionFileMergesThroughItsPagesImportButton)
{
    AddLive();
    Show();
    // Three steps make the import visible: 0.5 is exported, the copy is then changed to 0.75, and
    // the import must bring back 0.5.
    Copy().Devices().front()->Measurement->Tol->UpperLimit = 0.5;
    Page(GridTolerance).ExportButton().click();
    Copy().Devices().front()->Measurement->Tol->UpperLimit = 0.75;
    // Drops the completion message of the export, so the check for no messages covers the import
    // alone.
    m_msgBox.Calls.clear();
    m_importPath = QDir(ExportFolder()).filePath(QStringLiteral("TolSetting_2024-0315-093005.Json"));

    Page(GridTolerance).ImportButton().click();

    EXPECT_TRUE(m_msgBox.Calls.empty());
    EXPECT_EQ(Copy().Devices().front()->Measurement->Tol->UpperLimit, 0.5);
}

struct BadImportCase {
    const char *Name;
    // Selects the import button: the application page's for a whole file, the tolerance page's for
    // a section.
    int Kind;
    const char *Text;
};

void PrintTo(const BadImportCase &tested, std::ostream *out)
{
    *out << tested.Name;
}

class BadImportTest : public ApplicationPageTest, public ::testing::WithParamInterface<BadImportCase> {};

TEST_P(BadImportTest, SaysSoAndLeavesTheCopyAsItWas)
{
    AddLive();
    Show();
    Copy().Devices().front()->Measurement->Tol->UpperLimit = 0.5; // an edit not yet confirmed
    // Taken after the edit, so the text contains the unconfirmed 0.5. A failed import that reset
    // the copy to the live settings would be noticed as well as one that applied half a file.
    const QByteArray before = CopyText();
    m_importPath = TempFile(QStringLiteral("bad.json"));
    WriteFile(m_importPath, GetParam().Text);

    if (GetParam().Kind == SettingFileAll)
        AppPage().ImportButton().click();
    else
        Page(GridTolerance).ImportButton().click();

    ASSERT_EQ(m_msgBox.Calls.size(), 1u);
    EXPECT_EQ(m_msgBox.Calls[0].Text, "File import failed");
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "File Import Error");
    EXPECT_EQ(m_msgBox.Calls[0].Type, DlgInformation);
    EXPECT_EQ(CopyText(), before);
    // The style and the language belong to the file's content too, so neither may have been tried
    // before the file was found unusable.
    EXPECT_TRUE(m_applied.isEmpty());
    EXPECT_TRUE(m_translators.Installs.isEmpty());
}

// The cases fail at different depths: text that is no JSON or is cut off, valid JSON with the
// wrong outermost type, and objects whose member has the wrong type. The fourth is a sound section
// file offered to the whole-file import, which must refuse it instead of taking it for settings
// with nearly everything absent.
INSTANTIATE_TEST_SUITE_P(
    Files, BadImportTest,
    ::testing::Values(BadImportCase{"WholeNotJson", SettingFileAll, "this is no settings file"},
                      BadImportCase{"WholeArray", SettingFileAll, "[1, 2, 3]"},
                      BadImportCase{"WholeMemberOfTheWrongType", SettingFileAll, R"({"AutoUpDate": "yes"})"},
                      BadImportCase{"WholeGivenASectionFile", SettingFileAll,
                                    R"({"DeviceInfoList": [{"Enable": true, "DeviceId": 1}]})"},
                      BadImportCase{"SectionNotJson", SettingFileTolerance, "{\"DeviceInfoList\": ["},
                      BadImportCase{"SectionListNoArray", SettingFileTolerance, R"({"DeviceInfoList": 5})"}),
    test::CaseName());

TEST_F(ApplicationPageTest, ACancelledChoiceOrAMissingFileDoesNothing)
{
    AddLive();
    Show();
    const QByteArray before = CopyText();
    m_importPath.clear();
    AppPage().ImportButton().click();
    // A chosen file that does not exist. The trace names it, which shows that the import got as
    // far as the path, but no message appears, unlike with a file that cannot be read as settings.
    m_importPath = TempFile(QStringLiteral("gone.json"));
    const TraceCapture trace;
    AppPage().ImportButton().click();

    EXPECT_TRUE(trace.Contains("[DBG] FILE OPEN >>> " + m_importPath));
    EXPECT_TRUE(m_msgBox.Calls.empty());
    EXPECT_EQ(CopyText(), before);
}

TEST_F(ApplicationPageTest, AWholeFileInAnotherLanguageAndStyleSwitchesBothAtOnce)
{
    Show();
    TAppSettings file;
    file.Language = LanguageCH;
    file.Style = QStringLiteral("Tablet Dark");
    m_importPath = TempFile(QStringLiteral("chinese.json"));
    ASSERT_TRUE(WriteSettingsFile(file, m_importPath, std::nullopt));

    AppPage().ImportButton().click();

    // Applied once, straight from the import and without waiting for OK.
    EXPECT_EQ(m_applied, QStringList{QStringLiteral("Tablet Dark")});
    EXPECT_TRUE(m_form.StyleChangeFlag());
    EXPECT_EQ(m_translators.Installs, QList<int>{LanguageCH});
    // A language switch brings the application page to the front. The dialog opens on the device
    // page, so this is a change of page.
    EXPECT_EQ(m_form.ActivePage(), TSettingFrm::kApplicationPage);
    EXPECT_EQ(AppPage().LanguageComboBox().currentIndex(), LanguageCH);
    EXPECT_EQ(AppPage().Header().Title(), "[zh]Application");
    EXPECT_EQ(m_languageNotices, QList<int>{LanguageCH});
}

// ---------------------------------------------------------------------------
// Language

// Every text the dialog shows: its title and, page by page, the captions
// of its labels, buttons and group boxes and the grids' headings. The
// version number is no text to translate.
QStringList UntranslatedTexts(TSettingFrm &form, const QString &mark)
{
    // Collects what fails as "name: text", so a failing comparison with the empty list prints the
    // widgets concerned. Widgets without an object name appear under their class name.
    QStringList stale;
    const auto check = [&](const QObject &owner, const QString &text) {
        if (text.isEmpty() || text == ProgramVersion())
            return;
        const bool marked = text.startsWith(MarkOf(LanguageJP)) || text.startsWith(MarkOf(LanguageCH));
        // With an empty mark, a text carrying either mark is stale; otherwise each text without
        // the wanted mark is. For "[zh]", both "Application" and "[ja]Application" are listed, the
        // second being left over from the language before.
        if (mark.isEmpty() ? marked : !text.startsWith(mark))
            stale << QStringLiteral("%1: %2").arg(owner.objectName().isEmpty()
                                                      ? QString::fromLatin1(owner.metaObject()->className())
                                                      : owner.objectName(),
                                                  text);
    };
    // The form is not among its own children, so its title needs a check of its own.
    check(form, form.windowTitle());
    // The walk below turns the pages, so the current one is remembered and set again at the end.
    // Callers can check the active page afterwards.
    const int active = form.ActivePage();
    // Runs to kSettingsGridCount inclusive, because the application page comes on top of the grid
    // pages.
    for (int page = 0; page <= kSettingsGridCount; ++page) {
        form.SetActivePage(page);
        for (QWidget *widget : form.findChildren<QWidget *>()) {
            // isVisibleTo() ignores whether the form itself is shown, but leaves out widgets on
            // pages not in front. Those are reached when their page's turn comes.
            if (!widget->isVisibleTo(&form))
                continue;
            if (const auto *label = qobject_cast<QLabel *>(widget))
                check(*label, label->text());
            else if (const auto *button = qobject_cast<QAbstractButton *>(widget))
                check(*button, button->text());
            else if (const auto *group = qobject_cast<QGroupBox *>(widget))
                check(*group, group->title());
            else if (const auto *header = qobject_cast<QHeaderView *>(widget);
                     header && header->orientation() == Qt::Horizontal && header->model()) {
                // Headings are not widgets; their texts come from the model, section by section.
                // Hidden columns are left out since the user cannot see them.
                for (int section = 0; section < header->count(); ++section) {
                    if (!header->isSectionHidden(section))
                        check(*header->parentWidget(),
                              header->model()->headerData(section, Qt::Horizontal).toString());
                }
            }
        }
    }
    // Widgets outside the pages, such as the OK button, are met once for each page.
    stale.removeDuplicates();
    form.SetActivePage(active);
    return stale;
}

TEST_F(ApplicationPageTest, EnglishThenJapaneseThenChineseLeavesNoTextBehind)
{
    AddLive();
    Show();
    // The starting point must be free of marks, or the later results would prove nothing.
    ASSERT_EQ(UntranslatedTexts(m_form, QString()), QStringList());

    // Goes from Japanese to Chinese without passing through English, so a text that missed the
    // second switch keeps "[ja]" and is found.
    for (const int language : {LanguageJP, LanguageCH}) {
        Choose(AppPage().LanguageComboBox(), language);

        EXPECT_EQ(UntranslatedTexts(m_form, MarkOf(language)), QStringList()) << "language " << language;
        EXPECT_EQ(Copy().Language, language);
        EXPECT_EQ(AppPage().LanguageComboBox().currentIndex(), language);
        // The item naming a language is itself translated and must be renewed without losing the
        // selection.
        EXPECT_EQ(AppPage().LanguageComboBox().itemText(LanguageEN), MarkOf(language) + "ENGLISH");
        EXPECT_EQ(m_form.ActivePage(), TSettingFrm::kApplicationPage);
        // Model names follow the language.
        EXPECT_TRUE(Copy().Devices().front()->Measurement->Device->ModelName.startsWith(MarkOf(language)));
    }
    // One installation and one notice per choice: setting the chooser's index during the
    // retranslation must not start another switch.
    EXPECT_EQ(m_translators.Installs, (QList<int>{LanguageJP, LanguageCH}));
    EXPECT_EQ(m_languageNotices, (QList<int>{LanguageJP, LanguageCH}));
    EXPECT_EQ(m_live->Language, LanguageEN); // the main window stores it on its notice
}

TEST_F(ApplicationPageTest, EveryOtherWindowTakesTheNewLanguageAtOnce)
{
    Show();
    RecordingMsgBox otherPrompts;
    // A second top-level window, independent of the form and not shown. Its English title is kept
    // to compare with the marked one.
    TNetworkFrm other(otherPrompts);
    const QString english = other.windowTitle();
    ASSERT_FALSE(english.isEmpty());

    Choose(AppPage().LanguageComboBox(), LanguageJP);

    // No turn of the event loop in between.
    EXPECT_EQ(other.windowTitle(), MarkOf(LanguageJP) + english);
}

TEST_F(ApplicationPageTest, TheSameLanguageAgainDoesNothing)
{
    Show();
    const TraceCapture trace;
    Choose(AppPage().LanguageComboBox(), LanguageEN);

    EXPECT_TRUE(m_translators.Installs.isEmpty());
    EXPECT_TRUE(m_languageNotices.isEmpty());
    EXPECT_TRUE(trace.Lines().filter(QStringLiteral("Language")).isEmpty());
    // The dialog stays on the page it opened on; a real switch would have gone to the application
    // page.
    EXPECT_EQ(m_form.ActivePage(), TSettingFrm::PageOfGrid(GridDevice));
}

struct FailedSwitchCase {
    const char *Name;
    bool Installer; // the owner gave the dialog its translators
    // Of no effect in the case without an installer, where the translators are not asked at all.
    bool Accepts;
    bool Throws;
};

void PrintTo(const FailedSwitchCase &tested, std::ostream *out)
{
    *out << tested.Name;
}

class FailedSwitchTest : public ApplicationPageTest,
                         public ::testing::WithParamInterface<FailedSwitchCase> {};

TEST_P(FailedSwitchTest, KeepsThePreviousLanguageEverywhere)
{
    AddLive();
    Show();
    // An empty callback stands for an owner that supplied no translators; the form has to treat it
    // as a failed switch and not call it.
    if (!GetParam().Installer)
        m_form.InstallAppLanguage = nullptr;
    m_translators.Accepts = GetParam().Accepts;
    m_translators.Throws = GetParam().Throws;
    const TraceCapture trace;

    Choose(AppPage().LanguageComboBox(), LanguageCH);

    EXPECT_TRUE(trace.Contains("[DBG] Language Change Failed."));
    EXPECT_EQ(Copy().Language, LanguageEN);
    // The user's choice had already moved the chooser to Chinese, so it must be set back to match
    // the language still in use.
    EXPECT_EQ(AppPage().LanguageComboBox().currentIndex(), LanguageEN);
    EXPECT_EQ(UntranslatedTexts(m_form, QString()), QStringList());
    // The page does not change either, in contrast to a successful switch.
    EXPECT_EQ(m_form.ActivePage(), TSettingFrm::PageOfGrid(GridDevice));
    EXPECT_TRUE(m_languageNotices.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Switches, FailedSwitchTest,
                         ::testing::Values(FailedSwitchCase{"NoTranslators", false, true, false},
                                           FailedSwitchCase{"Refused", true, false, false},
                                           FailedSwitchCase{"Thrown", true, true, true}),
                         test::CaseName());

// ---------------------------------------------------------------------------
// Style

TEST_F(ApplicationPageTest, AStyleTriedThenCancelledPutsTheLiveOneBack)
{
    AddLive();
    // The stored and the active style are set alike, so that "Classic" is both what the copy holds
    // and what Cancel has to return to.
    m_live->Style = QStringLiteral("Classic");
    m_activeStyle = QStringLiteral("Classic");
    Show();
    const QByteArray before = LiveText();
    const TraceCapture trace;

    // The row is looked up by name, so the test does not depend on the order of the styles.
    Choose(AppPage().StyleComboBox(),
           static_cast<int>(TStyleSheets::Names().indexOf(TStyleSheets::TabletDark)));

    EXPECT_EQ(m_applied, QStringList{QStringLiteral("Tablet Dark")});
    EXPECT_TRUE(trace.Contains("[DBG] Style Changed >>> Tablet Dark"));
    EXPECT_TRUE(m_form.StyleChangeFlag());
    EXPECT_EQ(Copy().Style, "Classic"); // written only by OK
    EXPECT_EQ(AppPage().LanguageComboBox().currentIndex(), LanguageEN);
    EXPECT_EQ(AppPage().StyleComboBox().currentText(), "Tablet Dark");

    m_form.CancelButton().click();

    // Two applications in order: the style tried, then the live one on Cancel. The trial therefore
    // really took effect before it was undone.
    EXPECT_EQ(m_applied, (QStringList{QStringLiteral("Tablet Dark"), QStringLiteral("Classic")}));
    EXPECT_EQ(m_activeStyle, "Classic");
    EXPECT_EQ(LiveText(), before);
}

TEST_F(ApplicationPageTest, OkTakesTheStyleTried)
{
    AddLive();
    m_live->Devices().front()->Measurement->Device->ComNumber = 3;
    Show();
    Choose(AppPage().StyleComboBox(),
           static_cast<int>(TStyleSheets::Names().indexOf(TStyleSheets::HighContrast)));
    m_form.OkButton().click();
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    // The trial left the copy's style alone; OK writes it there. This is the counterpart of the
    // check before Cancel in the previous test.
    EXPECT_EQ(Copy().Style, "High Contrast");
}

// ---------------------------------------------------------------------------
// Update

struct UpdateCase {
    const char *Name;
    int Check;        // the update check's result
    bool Accept;      // the answer to the new-version notice
    // Matters only when a newer version was found and the notice accepted. UpdateNewer serves here
    // as the result of a successful start.
    int Start;        // the update's result
    // Consulted when the check could not reach the server: zero gives the general message, while 1
    // and 2 both give the proxy message.
    int ProxyFlag;    // the system proxy detection's result
    const char *Text; // the message shown; none when empty
};

void PrintTo(const UpdateCase &tested, std::ostream *out)
{
    *out << tested.Name;
}

class UpdateResultTest : public ApplicationPageTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateResultTest, ShowsTheMessageOfTheResult)
{
    const UpdateCase &tested = GetParam();
    int notices = 0;
    QList<QObject *> started;
    m_form.CheckVersion = [&](QObject *component) {
        // The form passes itself as the component.
        EXPECT_EQ(component, &m_form);
        return tested.Check;
    };
    m_form.ShowUpdateNotice = [&] {
        ++notices;
        return tested.Accept;
    };
    m_form.StartUpdate = [&](QObject *component) {
        started.append(component);
        return tested.Start;
    };
    m_form.SoftWare_Get_Proxyflag = [&] { return tested.ProxyFlag; };
    Show();
    const QByteArray before = CopyText();

    AppPage().UpdateButton().click();

    // The steps depend on each other: the notice appears only for a newer version, and the update
    // starts only when that notice was accepted. "NoticeDeclined" thus expects one notice and no
    // start.
    EXPECT_EQ(notices, tested.Check == UpdateNewer ? 1 : 0);
    EXPECT_EQ(started.size(), tested.Check == UpdateNewer && tested.Accept ? 1 : 0);
    if (QString::fromUtf8(tested.Text).isEmpty()) {
        EXPECT_TRUE(m_msgBox.Calls.empty());
    } else {
        ASSERT_EQ(m_msgBox.Calls.size(), 1u);
        EXPECT_EQ(m_msgBox.Calls[0].Text, QString::fromUtf8(tested.Text));
        EXPECT_EQ(m_msgBox.Calls[0].Caption, "Software Update");
        EXPECT_EQ(m_msgBox.Calls[0].Type, DlgInformation);
    }
    // Whatever the result, the update leaves the settings being edited as they were and the dialog
    // open.
    EXPECT_EQ(CopyText(), before);
    EXPECT_TRUE(m_form.isVisible());
}

constexpr char kNotReached[] = "The server could not be accessed or the file could not be found.";
constexpr char kProxyFailed[] = "The server could not be accessed because of Proxy setting failed.";

// The first five cases get past the check and vary the answer and the start; the other five end at
// the check. "UpToDate" carries a proxy flag of 1 to show that the flag has no say once the server
// has answered.
INSTANTIATE_TEST_SUITE_P(
    Results, UpdateResultTest,
    ::testing::Values(
        UpdateCase{"UpdaterStarted", UpdateNewer, true, UpdateNewer, 0, ""},
        UpdateCase{"NoticeDeclined", UpdateNewer, false, UpdateNewer, 0, ""},
        UpdateCase{"DownloadCancelled", UpdateNewer, true, UpdateCancelled, 0, "Download stopped."},
        UpdateCase{"TransferFailed", UpdateNewer, true, UpdateTransferFailed, 0, "Download failed."},
        UpdateCase{"UpdaterNotStarted", UpdateNewer, true, UpdateNotStarted, 0, "Download failed."},
        UpdateCase{"UpToDate", UpdateNoNewerVersion, false, 0, 1, "The application is up to date."},
        UpdateCase{"NotReachable", UpdateNotReachable, false, 0, 0, kNotReached},
        UpdateCase{"NotReachableProxyFailed", UpdateNotReachable, false, 0, 2, kProxyFailed},
        UpdateCase{"MalformedVersion", UpdateMalformedVersion, false, 0, 0, kNotReached},
        UpdateCase{"CheckTransferFailedProxyFailed", UpdateTransferFailed, false, 0, 1, kProxyFailed}),
    test::CaseName());

TEST_F(ApplicationPageTest, AnUpdateThatThrowsIsTracedAndTheDialogStays)
{
    // The return type is written out because a lambda that only throws would otherwise return void
    // and not fit the callback.
    m_form.CheckVersion = [](QObject *) -> int { throw std::runtime_error("network gone"); };
    Show();
    const TraceCapture trace;
    AppPage().UpdateButton().click();
    EXPECT_TRUE(trace.Contains("[DBG] AppUpdateExcuteBtnClick : network gone"));
    EXPECT_TRUE(m_msgBox.Calls.empty());
    EXPECT_TRUE(m_form.isVisible());
}

// ---------------------------------------------------------------------------
// Initialisation

TEST_F(ApplicationPageTest, InitializationAnsweredNoChangesNothing)
{
    AddLive();
    m_live->AutoUpDate = false;
    Show();
    const QByteArray before = CopyText();
    // The recorded message box hands this out as the user's answer to the question.
    m_msgBox.Answers = {ResultNo};

    AppPage().InitButton().click();

    ASSERT_EQ(m_msgBox.Calls.size(), 1u);
    EXPECT_EQ(m_msgBox.Calls[0].Text, "Initialize application settings?");
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "Confirm Application Initialization");
    EXPECT_EQ(m_msgBox.Calls[0].Buttons, BtnYes | BtnNo);
    EXPECT_EQ(CopyText(), before);
}

TEST_F(ApplicationPageTest, InitializationAnsweredYesEmptiesTheCopyOnly)
{
    // Two devices, so that row 2 can be the remembered one and is gone after the initialisation.
    AddLive();
    AddLive();
    // The opposite of the initial values, as are the two settings below, so that each one visibly
    // returns to its default.
    m_live->AutoUpDate = false;
    m_live->ConnectHelp = false;
    m_live->ProxyAppSetting->IpAddr = QStringLiteral("proxy.example");
    Show();
    Page(GridSound).GridInfo().SelectDevice(2, 0, Page(GridSound).Model().NameText(2));
    Page(GridSound).EnableDefaultButton(2);
    // Taken before the click, to show that initialising reaches the working copy alone.
    const QByteArray live = LiveText();
    m_msgBox.Answers = {ResultYes};

    AppPage().InitButton().click();

    EXPECT_TRUE(Copy().Devices().empty());
    EXPECT_TRUE(Copy().AutoUpDate);
    EXPECT_TRUE(Copy().ConnectHelp);
    EXPECT_TRUE(Copy().ProxyAppSetting->IpAddr.isEmpty());
    EXPECT_TRUE(AppPage().AutoUpdateCheckBox().isChecked());
    EXPECT_EQ(Page(GridSound).Model().rowCount(), 1); // the one empty row
    EXPECT_FALSE(Page(GridSound).GridInfo().OldSelectCell.IsSet());
    EXPECT_FALSE(Page(GridSound).DefaultButton().isEnabled());
    EXPECT_EQ(LiveText(), live);

    m_form.OkButton().click(); // the owner then takes a copy without a device
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    EXPECT_TRUE(Copy().Devices().empty());
}

// ---------------------------------------------------------------------------
// Proxy

TEST_F(ApplicationPageTest, TheProxyDialogEditsACopyThatCancelDrops)
{
    m_live->ProxyAppSetting->Method = ProxySystem;
    m_live->ProxyAppSetting->IpAddr = QStringLiteral("proxy.example");
    Show();
    TProxyAppSettings shown;
    // Takes the place of the proxy dialog: it notes the record it was given and returns a changed
    // clone, as a dialog closed with OK would.
    m_form.ShowNetworkFrm = [&](const TProxyAppSettings &record) {
        shown = record;
        auto edited = record.Clone();
        edited->Method = ProxyExplicit;
        edited->IpAddr = QStringLiteral("other.example");
        edited->PortNum = 3128;
        return edited;
    };

    AppPage().NetworkButton().click();

    EXPECT_EQ(shown.IpAddr, "proxy.example");
    // The returned record has become the copy's, while the live settings still hold the old
    // address.
    EXPECT_EQ(Copy().ProxyAppSetting->IpAddr, "other.example");
    EXPECT_EQ(Copy().ProxyAppSetting->PortNum, 3128);
    EXPECT_EQ(m_live->ProxyAppSetting->IpAddr, "proxy.example");

    m_form.CancelButton().click();
    EXPECT_EQ(m_live->ProxyAppSetting->IpAddr, "proxy.example");
    EXPECT_EQ(m_live->ProxyAppSetting->Method, ProxySystem);
}

TEST_F(ApplicationPageTest, TheProgramsProxyDialogIsShownOverTheCopysRecord)
{
    m_live->ProxyAppSetting->Method = ProxyExplicit;
    m_live->ProxyAppSetting->IpAddr = QStringLiteral("proxy.example");
    m_live->ProxyAppSetting->PortNum = 8080;
    Show();
    QString shownAddress;
    // The click below opens a modal dialog and does not return until it closes. This timer is set
    // beforehand and fires inside the dialog's own event loop, where the lambda can find the
    // dialog and operate it.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TNetworkFrm *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *address = dialog->findChild<QLineEdit *>(QStringLiteral("EditAddr"));
        ASSERT_NE(address, nullptr);
        // Read before the text is replaced, to show what the dialog had been filled with.
        shownAddress = address->text();
        address->setText(QStringLiteral("other.example"));
        // Confirms and closes the dialog, which lets the click below return.
        dialog->NetworkOKButtonClick();
    });

    AppPage().NetworkButton().click();

    EXPECT_EQ(shownAddress, "proxy.example");
    EXPECT_EQ(Copy().ProxyAppSetting->IpAddr, "other.example");
    EXPECT_EQ(m_live->ProxyAppSetting->IpAddr, "proxy.example");
}

TEST_F(ApplicationPageTest, TheProxyDialogCancelledKeepsTheRecord)
{
    Show();
    // Holds the pointer and not the values, so the comparison at the end asks whether it is still
    // the same object. Replacing the record by an equal one would fail.
    const ProxyAppSettingsPtr before = Copy().ProxyAppSetting;
    // A null pointer is how the dialog reports that it was cancelled; it must not end up in the
    // copy.
    m_form.ShowNetworkFrm = [](const TProxyAppSettings &) { return ProxyAppSettingsPtr(); };
    AppPage().NetworkButton().click();
    EXPECT_EQ(Copy().ProxyAppSetting, before);
}

} // namespace
} // namespace davro
