// The main window without a screen: its layout in the stored sizes, the view
// adapters between the logic and the frames, the way into and out of the
// settings dialog, the first show and the start-up load of the settings file.

#include "MainFormFixture.h"
#include "QtPrinters.h"

#include "app/ToolBarFrame.h"
#include "display/CommunicationListFrame.h"
#include "display/ListMeasureFrme.h"
#include "display/MeasureOperationFrme.h"
#include "display/MeasureValueFrme.h"
#include "display/ToleranceFrme.h"
#include "display/ToleranceSettingFrme.h"
#include "model/SettingsFile.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <unistd.h>

namespace davro::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// ---------------------------------------------------------------------------
// Layout

TEST_F(MainFormTest, OpensInTheStoredSizesWithTheSidePanelAndTheRegionHeights)
{
    MakeForm();
    Show();
    EXPECT_EQ(Form->size(), QSize(TForm1::kClientWidth, TForm1::kClientHeight));
    EXPECT_EQ(Form->minimumSize(), QSize(1016, 741));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("DAVRO"));
    // The fixed heights and widths here and below are read after Show(), which also lets the
    // pending layout requests run.
    EXPECT_EQ(Form->ToolBar().height(), 41);
    EXPECT_EQ(Form->ToolBar().HamburgerListButton().width(), 49);
    EXPECT_EQ(Form->SplitView().width(), 360);
    EXPECT_EQ(Form->MeasureOpeRegion().height(), 80);
    EXPECT_EQ(Form->CommandListRegion().height(), 96);
    EXPECT_EQ(Form->ToleranceBarRegion().height(), 146);
    // The value page takes what is left of the single display.
    EXPECT_EQ(Form->PageControl2().height(), Form->PageControl1().height() - 80 - 96);
    // Panel, splitter handle and pages have to fill the width without a gap: the pages get the
    // form's width less 360 and the handle.
    EXPECT_EQ(Form->SplitView().width() + Form->Splitter1().handleWidth() + Form->PageControl1().width(),
              Form->width());
    // The single display shows its values without a title strip.
    const auto *title = Form->MeasureValueFrme1().findChild<QLabel *>(QStringLiteral("MeasuredDispLabel"));
    // The label is found by its object name. A null result stops the test here, before the pointer
    // is used.
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isVisible());
}

TEST_F(MainFormTest, TheHamburgerButtonShutsAndOpensTheSidePanel)
{
    MakeForm();
    Show();
    // The width is kept as a base to compare with, so the test needs no fixed number for the
    // pages.
    const int pagesWidth = Form->PageControl1().width();
    QTest::mouseClick(&Form->ToolBar().HamburgerListButton(), Qt::LeftButton);
    // A layout follows a hidden or shown child through a posted request. Without delivering it,
    // the widths below could still be the old ones.
    Settle();
    EXPECT_FALSE(Form->SplitView().isVisible());
    EXPECT_GT(Form->PageControl1().width(), pagesWidth);
    QTest::mouseClick(&Form->ToolBar().HamburgerListButton(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(Form->SplitView().isVisible());
    // The panel has to come back at its former 360, not merely become visible.
    EXPECT_EQ(Form->SplitView().width(), 360);
}

TEST_F(MainFormTest, TheToleranceRegionClosesToTheRecordFileTypeWhenTheToleranceIsOff)
{
    MakeForm();
    AddDevice(kIndicator, [](TDeviceInfo &device) { device.Measurement->Tol->Enable = false; });
    Show();
    // With the tolerance off, the region shrinks from 146 to 67, which leaves room for the record
    // file type while the tolerance inputs are hidden.
    EXPECT_EQ(Form->ToleranceBarRegion().height(), 67);
    EXPECT_FALSE(Form->ToleranceFrme1().isVisible());
    EXPECT_TRUE(Form->ToleranceSettingFrme1().isVisible());
    EXPECT_FALSE(Form->ToleranceSettingFrme1()
                     .findChild<QWidget *>(QStringLiteral("ToleranceSettingGroup"))
                     ->isVisible());
    EXPECT_TRUE(Form->ToleranceSettingFrme1()
                    .findChild<QComboBox *>(QStringLiteral("FileTypeComboBox"))
                    ->isVisible());

    // The first device keeps its tolerance off. The region may therefore open again only because
    // the display moves to this second device, whose id is the 2 passed below.
    AddDevice(kIndicator, [](TDeviceInfo &device) { device.Measurement->Tol->Enable = true; });
    Presenter().UpdateSingleDisplay(2);
    EXPECT_EQ(Form->ToleranceBarRegion().height(), 146);
    EXPECT_TRUE(Form->ToleranceFrme1().isVisible());
}

// ---------------------------------------------------------------------------
// The views reach the frames

TEST_F(MainFormTest, AReadingFromTheManagerReachesTheOneAxisDisplay)
{
    MakeForm();
    const int id = AddDevice(kIndicator);
    Show();
    Connect(id);
    // A reading is meant to arrive from a connected device, so the test stops if the connection
    // was not made.
    ASSERT_EQ(Manager().GetCnnectStatePort(id), ConnectOpen);
    // The reading goes straight to the manager and not through the fake link. AddDevice() sets a
    // resolution of 0.01, hence two decimals below; where the system writes a decimal comma, the
    // expected text is 12,34.
    Receive(id, QStringLiteral("12.34"));
    // Shown in the user's number format.
    EXPECT_THAT(DrawnTexts(Form->MeasureValueFrme1()), Contains(QLocale::system().toString(12.34, 'f', 2)));
    // The list display's row and the device list's row show the device too.
    EXPECT_EQ(Form->ListMeasureFrme().ListDisplayDeviceList().size(), 1u);
    EXPECT_NE(Form->CommunicationListFrme().Row(id), nullptr);
}

TEST_F(MainFormTest, TheSingleDisplayShowsTheDeviceInTheHeaderAndTheToleranceInput)
{
    MakeForm();
    const int id = AddDevice(kIndicator, [](TDeviceInfo &device) {
        // The name and the limit are set before the device is handed over, so the window gets them
        // together with the device.
        device.Name = QStringLiteral("Bore gauge");
        device.Measurement->Tol->UpperLimit = 0.25;
    });
    Show();
    // The test selects no device: the one just registered has to become the displayed one by
    // itself.
    EXPECT_EQ(Presenter().DisplayedDeviceID, id);
    EXPECT_EQ(Form->MeasureOperationFrme().Model().MeasureName(), QStringLiteral("Bore gauge"));
    EXPECT_EQ(Form->ToleranceSettingFrme1().GetDeviceId(), id);
    const auto *upper =
        Form->ToleranceSettingFrme1().findChild<QLineEdit *>(QStringLiteral("UpperLimitEdit"));
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->text(), QLocale::system().toString(0.25));
}

TEST_F(MainFormTest, TheEditingControlsAreUsableOnlyWithARegisteredInstrument)
{
    MakeForm();
    Show();
    // The pointer is taken before a device exists and used again after one is added, so the edit
    // has to be the same widget throughout and not be rebuilt.
    const auto *lower =
        Form->ToleranceSettingFrme1().findChild<QLineEdit *>(QStringLiteral("LowerLimitEdit"));
    ASSERT_NE(lower, nullptr);
    // Show() ran the settings dialog here, as there is no device. The fixture cancelled it, so
    // there is still none.
    EXPECT_FALSE(lower->isEnabled());
    EXPECT_FALSE(Form->CommunicationListFrme().BatchRecordButton()->isEnabled());
    EXPECT_FALSE(Form->CommunicationListFrme().TimerResetButton()->isEnabled());
    EXPECT_FALSE(Form->MeasureOperationFrme().Model().GetEditNameEnabled());

    // No events are delivered between this call and the checks, so the controls have to be enabled
    // within the hand-over of the settings itself.
    AddDevice(kIndicator);
    EXPECT_TRUE(lower->isEnabled());
    EXPECT_TRUE(Form->CommunicationListFrme().BatchRecordButton()->isEnabled());
    EXPECT_TRUE(Form->MeasureOperationFrme().Model().GetEditNameEnabled());
}

TEST_F(MainFormTest, TheBatchRecordMethodsAreListedInTheInterfaceLanguage)
{
    MakeForm();
    // The window is not shown in this test, so the list has to be filled while the window is being
    // made.
    const QComboBox *methods = Form->CommunicationListFrme().BatchRecordMethodComboBox();
    ASSERT_EQ(methods->count(), 3);
    EXPECT_EQ(methods->itemText(0), QStringLiteral("Excel"));
    EXPECT_EQ(methods->itemText(1), QStringLiteral("CSV"));
    EXPECT_EQ(methods->itemText(2), QStringLiteral("Keyboard"));
}

// ---------------------------------------------------------------------------
// First show and the settings file at start

TEST_F(MainFormTest, WithoutAnInstrumentTheSettingsDialogOpensOnceTheWindowIsShown)
{
    MakeForm();
    // Making the window must not open the dialog. That work is deferred to the first show and runs
    // when Show() delivers the posted events.
    EXPECT_EQ(SettingDialogRuns, 0);
    Show();
    // No SettingDialog is set, so the fixture presses Cancel and the run ends without a device.
    EXPECT_EQ(SettingDialogRuns, 1);
    // The flag was taken during the run, so it tells whether the window was already visible when
    // the dialog came.
    EXPECT_TRUE(SettingDialogShownOverVisibleWindow);
    // The data folders exist beside the executable.
    for (const QString &folder :
         {OutputFolderOf(ExeFolder()), SettingFolderOf(ExeFolder()), ProxyLogFolderOf(ExeFolder())})
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
}

TEST_F(MainFormTest, WithAnInstrumentTheSettingsDialogStaysShut)
{
    TAppSettings stored;
    stored.CreateDeviceInfo(*stored.ProductInfoList->GetProductInfo(kIndicator));
    // The settings folder is made by hand, because the file has to be there before the window that
    // reads it is made.
    ASSERT_TRUE(QDir().mkpath(SettingFolderOf(ExeFolder())));
    ASSERT_TRUE(WriteSettingsFile(stored, SettingFile(), std::nullopt));
    MakeForm();
    Show();
    EXPECT_EQ(SettingDialogRuns, 0);
    EXPECT_EQ(Form->SettingsLoad().Status, TSettingsLoadStatus::Loaded);
    // The stored device was the first one created and has id 1. It has to be displayed without
    // being selected.
    EXPECT_EQ(Presenter().DisplayedDeviceID, 1);
}

TEST_F(MainFormTest, TheInterfaceLanguageIsTheLiveLanguageAlsoAfterTheSettingsFileNamedAnother)
{
    TAppSettings stored;
    // The file names another language than the one passed to MakeForm(), so the check can tell
    // which of them wins.
    stored.Language = LanguageCH;
    ASSERT_TRUE(QDir().mkpath(SettingFolderOf(ExeFolder())));
    ASSERT_TRUE(WriteSettingsFile(stored, SettingFile(), std::nullopt));
    MakeForm(LanguageEN);
    // This shows that the file was read. Otherwise the language below could be right just because
    // the file was ignored.
    EXPECT_EQ(Form->SettingsLoad().Status, TSettingsLoadStatus::Loaded);
    EXPECT_EQ(Manager().AppSettings().Language, LanguageEN);
}

TEST_F(MainFormTest, ABrokenSettingsFileIsSetAsideReportedAfterTheShowAndNeverWrittenOver)
{
    const QByteArray broken = QByteArrayLiteral("{ \"AppSettings\": [ this is not JSON");
    ASSERT_TRUE(QDir().mkpath(SettingFolderOf(ExeFolder())));
    {
        // The inner block ends the life of the QFile, which flushes and closes it before the
        // window reads and renames the file.
        QFile file(SettingFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(broken);
    }
    MakeForm();
    ASSERT_EQ(Form->SettingsLoad().Status, TSettingsLoadStatus::BrokenMovedAside);
    // The path is copied while the window lives, since the file set aside is read after Form is
    // gone.
    const QString aside = Form->SettingsLoad().BrokenFilePath;
    // Prompt is the recording box inside the window, and its list of calls has to be empty until
    // the show.
    EXPECT_TRUE(Prompt->Calls.empty()) << "reported before the window is shown";
    Show();
    ASSERT_FALSE(Prompt->Calls.empty());
    EXPECT_EQ(Prompt->Calls.front().Caption, QStringLiteral("Settings File Error"));
    // The message shows the path in the platform's notation, so the expected path is converted the
    // same way.
    EXPECT_THAT(Prompt->Calls.front().Text.toStdString(),
                HasSubstr(QDir::toNativeSeparators(aside).toStdString()));

    Form->close();
    // Prompt dangles from here on, as the window owned it.
    Form.reset();
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The comparison is byte for byte: the close may write new settings, but the file set aside
    // must stay untouched.
    EXPECT_EQ(kept.readAll(), broken);
    TAppSettings written;
    EXPECT_TRUE(ReadSettingsFile(written, SettingFile(), std::nullopt)) << "the defaults were written anew";
}

TEST_F(MainFormTest, ABrokenSettingsFileThatCannotBeSetAsideIsNeverWrittenOver)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root renames in a read-only folder";
    const QByteArray broken = QByteArrayLiteral("not a settings file");
    const QString settingFolder = SettingFolderOf(ExeFolder());
    ASSERT_TRUE(QDir().mkpath(settingFolder));
    {
        QFile file(SettingFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(broken);
    }
    // The folder takes no new names; the file itself stays writable.
    ASSERT_TRUE(QFile::setPermissions(settingFolder, QFile::ReadOwner | QFile::ExeOwner));
    MakeForm();
    // A rename needs write permission on the folder, which is missing here, so the broken file has
    // to stay under its own name.
    EXPECT_EQ(Form->SettingsLoad().Status, TSettingsLoadStatus::BrokenInPlace);
    Show();
    // The texts of all prompts are joined, so the message is found wherever it comes in their
    // order.
    EXPECT_THAT(Prompt->Texts().join(u'\n').toStdString(), HasSubstr("does not write over"));
    Form->close();
    Form.reset();
    // The folder gets its write permission back so that the temporary folder around it can be
    // removed with its contents when the test ends.
    QFile::setPermissions(settingFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile kept(SettingFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The original bytes are expected after both the close and the end of the window, since either
    // could have been the moment to write.
    EXPECT_EQ(kept.readAll(), broken);
}

// ---------------------------------------------------------------------------
// Into and out of the settings dialog

TEST_F(MainFormTest, CancelInTheSettingsDialogLeavesTheLiveSettingsAsTheyWere)
{
    MakeForm();
    const int id =
        AddDevice(kIndicator, [](TDeviceInfo &device) { device.Name = QStringLiteral("Caliper A"); });
    Show();
    // The whole settings are kept as text, so a change in a field not named in this test would
    // show too. The text is taken after Show(), just before the dialog opens.
    const QByteArray before = SettingsFileText(Manager().AppSettings(), std::nullopt);
    SettingDialog = [](TSettingFrm &dialog) {
        TAppSettings &copy = *dialog.WorkingCopy();
        // The edits reach the device, its tolerance, its CSV output and the settings themselves. A
        // copy that still shared one of these nested objects with the live settings would let the
        // edit through in spite of Cancel.
        copy.Devices().front()->Name = QStringLiteral("Edited");
        copy.Devices().front()->Measurement->Tol->UpperLimit = 9.5;
        copy.Devices().front()->OutPut->Csv->OutputType = OutputOnInterval;
        copy.BatchType = 2;
        dialog.CancelButton().click();
    };
    Form->ToolBar().SettingIconClick();
    // The count is exactly 1 because the device kept the dialog shut at the first show.
    EXPECT_EQ(SettingDialogRuns, 1);
    EXPECT_EQ(SettingsFileText(Manager().AppSettings(), std::nullopt), before);
    EXPECT_EQ(Manager().GetDeviceName(id), QStringLiteral("Caliper A"));
}

TEST_F(MainFormTest, OkInTheSettingsDialogHandsTheEditedCopyOver)
{
    MakeForm();
    const int id = AddDevice(kIndicator);
    Show();
    SettingDialog = [](TSettingFrm &dialog) {
        dialog.WorkingCopy()->Devices().front()->Name = QStringLiteral("Edited");
        // OK has to close the dialog. The fixture presses Cancel on a dialog that is still visible
        // after the callback.
        dialog.OkButton().click();
    };
    Form->ToolBar().SettingIconClick();
    EXPECT_EQ(Manager().GetDeviceName(id), QStringLiteral("Edited"));
    // The manager having the new name is not enough: the header of the single display has to
    // follow as well.
    EXPECT_EQ(Form->MeasureOperationFrme().Model().MeasureName(), QStringLiteral("Edited"));
}

TEST_F(MainFormTest, TheShortcutKeysWorkAgainAfterTheSettingsDialogWasCancelled)
{
    MakeForm();
    AddDevice(kIndicator);
    Show();
    const int recordKey = Presenter().ShortcutKeys().ShortCutRecord();
    // A key of 0 here would make the check for 0 during the dialog meaningless.
    ASSERT_NE(recordKey, 0);
    // The start value is neither 0 nor a key, so the check below also fails if the dialog never
    // ran.
    int keysWhileOpen = -1;
    SettingDialog = [this, &keysWhileOpen](TSettingFrm &dialog) {
        // The key is read inside the callback, the one moment in this test when the dialog is
        // open.
        keysWhileOpen = Presenter().ShortcutKeys().ShortCutRecord();
        dialog.CancelButton().click();
    };
    Form->ToolBar().SettingIconClick();
    EXPECT_EQ(keysWhileOpen, 0) << "no shortcut key works while the dialog shows";
    EXPECT_EQ(Presenter().ShortcutKeys().ShortCutRecord(), recordKey);
}

TEST_F(MainFormTest, KeepingTheInstrumentsConnectedKeepsTheSettingsDialogShut)
{
    MakeForm();
    const int id = AddDevice(kIndicator);
    Show();
    Connect(id);
    // The question about disconnecting needs a connected instrument, so this has to hold before
    // the icon is clicked.
    ASSERT_TRUE(Manager().CheckCnnectPort());
    // The answer is laid ready beforehand, because the question is asked and answered within the
    // click.
    Prompt->Answers = {ResultCancel};
    Form->ToolBar().SettingIconClick();
    EXPECT_EQ(SettingDialogRuns, 0);
    ASSERT_FALSE(Prompt->Calls.empty());
    // The last prompt is compared, so the check does not depend on whether others came before it.
    EXPECT_EQ(Prompt->Calls.back().Text,
              QStringLiteral("Connecting to measuring instrument. Are you sure you want to disconnect?"));
    EXPECT_EQ(Manager().GetCnnectStatePort(id), ConnectOpen);
}

TEST_F(MainFormTest, ALanguageChosenInTheDialogBecomesTheLiveLanguage)
{
    MakeForm(LanguageEN);
    // The notice is given to the window directly, without a dialog. The new language differs from
    // the starting one, so a notice that did nothing would be seen.
    Form->NoticeUpdateAppLanguage(LanguageJP);
    EXPECT_EQ(Manager().AppSettings().Language, LanguageJP);
}

TEST_F(MainFormTest, KeystrokeOutputFindsTheWindowAndRestoresItWhenMinimised)
{
    MakeForm();
    Show();
    // The manager's window object is what keystroke output restores.
    auto *window = dynamic_cast<TPasteMainWindow *>(static_cast<QObject *>(Form.get()));
    // The cast starts from a plain QObject, as code that does not know TForm1 would do it. It
    // gives null unless the form really has this base, and the test then stops before the pointer
    // is used.
    ASSERT_EQ(window, static_cast<TPasteMainWindow *>(Form.get()));
    Form->showMinimized();
    EXPECT_TRUE(window->IsMinimized());
    window->Restore();
    EXPECT_FALSE(window->IsMinimized());
    EXPECT_TRUE(Form->isVisible());
}

// ---------------------------------------------------------------------------
// Keys and dropped files

class MainFormDropTest : public MainFormTest {
protected:
    // What the desktop sends when files are dragged onto the window and let go.
    void Drop(const QMimeData &mime)
    {
        const QPoint where = Form->rect().center();
        // The events hold a pointer to the MIME data and do not copy it. That holds here because
        // sendEvent() returns only after the window has handled the event.
        QDragEnterEvent enter(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Form.get(), &enter);
        // The drop is sent whether or not the enter event was accepted, whereas a real drag drops
        // only where it was accepted.
        QDropEvent drop(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Form.get(), &drop);
    }
};

TEST_F(MainFormTest, TheRecordKeyOfTheDisplayedDeviceRecordsWhereverTheFocusIs)
{
    MakeForm();
    const int id = AddDevice(kIndicator);
    Show();
    Connect(id);
    Form->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the test waits for activation
    // before it calls setFocus().
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    auto *lower = Form->ToleranceSettingFrme1().findChild<QLineEdit *>(QStringLiteral("LowerLimitEdit"));
    // The focus goes to an input field, which handles key presses itself. The record key has to
    // work even so.
    lower->setFocus();
    // The labels are searched anew at each call, so a label added by a recording is found too.
    const auto history = [this] {
        QStringList texts;
        for (const QLabel *label : Form->MeasureValueFrme1().findChildren<QLabel *>())
            texts << label->text();
        return texts;
    };
    // A plain letter is tried first: it shows that the mark is absent before the record key and
    // that not just any key records.
    QTest::keyClick(lower, Qt::Key_A);
    EXPECT_THAT(history(), Not(Contains(QStringLiteral("RECORD")))) << "another key records nothing";
    // F9, the default record key.
    QTest::keyClick(lower, Qt::Key_F9);
    EXPECT_THAT(history(), Contains(QStringLiteral("RECORD")));
}

TEST_F(MainFormDropTest, DroppingTwoFilesOnlyWarns)
{
    MakeForm();
    // With a device present, the settings dialog stays shut when the window is shown.
    AddDevice(kIndicator);
    Show();
    QMimeData mime;
    // Neither file is created, so the warning has to come from the number of files and not from
    // their contents.
    mime.setUrls({QUrl::fromLocalFile(Folder.filePath(QStringLiteral("a.json"))),
                  QUrl::fromLocalFile(Folder.filePath(QStringLiteral("b.json")))});
    Drop(mime);
    // Exactly one prompt means that the question about updating the settings was not asked as
    // well.
    ASSERT_EQ(Prompt->Calls.size(), 1u);
    EXPECT_EQ(Prompt->Calls.front().Text, QStringLiteral("Please drag files one by one."));
}

TEST_F(MainFormDropTest, ADroppedSettingsFileIsTakenAfterTheQuestion)
{
    TAppSettings stored;
    stored.CreateDeviceInfo(*stored.ProductInfoList->GetProductInfo(kIndicator));
    stored.CreateDeviceInfo(*stored.ProductInfoList->GetProductInfo(kIndicator));
    // The file names another language, to check at the end that a dropped file does not change the
    // one in use.
    stored.Language = LanguageCH;
    // The file lies outside the settings folder under a name of its own, so the window does not
    // load it at start.
    const QString dropped = Folder.filePath(QStringLiteral("dropped.json"));
    ASSERT_TRUE(WriteSettingsFile(stored, dropped, std::nullopt));
    MakeForm();
    Show();
    // The window starts with no device, so the two counted below can only come from the drop.
    ASSERT_EQ(Manager().GetDeviceNum(), 0);
    // The answer has to be ready before the drop, since the question is asked while the drop event
    // is handled.
    Prompt->Answers = {ResultYes};
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dropped)});
    Drop(mime);
    EXPECT_EQ(Prompt->Calls.front().Text, QStringLiteral("Update application settings?"));
    EXPECT_EQ(Manager().GetDeviceNum(), 2);
    // The controls have to follow the new devices too: without an instrument this button is
    // disabled.
    EXPECT_TRUE(Form->CommunicationListFrme().BatchRecordButton()->isEnabled());
    EXPECT_EQ(Manager().AppSettings().Language, LanguageEN) << "the language the interface shows";
}

} // namespace
} // namespace davro::test
