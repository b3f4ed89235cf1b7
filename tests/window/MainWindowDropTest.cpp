// Settings files dropped on the main window: one file at a time, after a
// question; the file is imported into a copy that the manager takes only
// when the whole file was read, so a failure leaves the live settings as
// they were and a success compares the new settings with the old ones.

#include "MainWindowFixture.h"

#include "QtPrinters.h"
#include "TraceCapture.h"

#include <QFile>

namespace davro {
namespace {

using test::kIndicator;
using test::MainWindowTest;

class DroppedFiles : public MainWindowTest {
protected:
    QString FilePath(const char *name) const { return Folder.filePath(QString::fromLatin1(name)); }

    // The live settings as the manager writes them.
    QByteArray LiveSettings()
    {
        // An older export is removed first, so a failed export gives an empty result and not the
        // settings of an earlier call. Callers therefore check that the first result is not empty
        // before they compare.
        const QString path = FilePath("live.json");
        QFile::remove(path);
        Manager->RequestSettingExport(path, SettingFileAll);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A whole settings file: the live settings as edited.
    QString SettingsFile(const std::function<void(TAppSettings &)> &edit)
    {
        // The edit is made on a clone, so the live settings stay as they are until the file is
        // dropped.
        const std::shared_ptr<TAppSettings> edited = Manager->AppSettingsClone();
        edit(*edited);
        // The name is fixed, so a second call in one test replaces the first file.
        const QString path = FilePath("dropped.json");
        EXPECT_EQ(edited->fileExport(path, SettingFileAll), TFileExportResult::Written);
        return path;
    }
};

TEST_F(DroppedFiles, MoreOrFewerThanOneFileIsRefusedWithoutAQuestion)
{
    const QString path = SettingsFile([](TAppSettings &) {});
    // The file itself is good and is passed twice, so the refusal can come only from the number of
    // paths. The empty list takes the same way.
    for (const QStringList &paths : {QStringList{path, path}, QStringList{}}) {
        Prompt.Calls.clear();
        Presenter->WMDropFiles(paths);
        ASSERT_EQ(Prompt.Calls.size(), 1u);
        EXPECT_EQ(Prompt.Calls[0].Text, QStringLiteral("Please drag files one by one."));
        EXPECT_EQ(Prompt.Calls[0].Type, DlgWarning);
        EXPECT_EQ(Prompt.Calls[0].Buttons, TMsgDlgButtons(BtnOK));
    }
}

TEST_F(DroppedFiles, AnsweringNoImportsNothing)
{
    AddDevice(kIndicator);
    // The file would remove the only device, so a device count of still 1 shows that it was not
    // imported.
    const QString path = SettingsFile([](TAppSettings &s) { s.DeleteDeviceInfo(1); });
    Prompt.Answers = {ResultNo};

    Presenter->WMDropFiles({path});

    ASSERT_EQ(Prompt.Calls.size(), 1u);
    EXPECT_EQ(Prompt.Calls[0].Text, QStringLiteral("Update application settings?"));
    EXPECT_EQ(Prompt.Calls[0].Caption, QStringLiteral("File Import"));
    EXPECT_EQ(Prompt.Calls[0].Buttons, TMsgDlgButtons(BtnYes | BtnNo));
    EXPECT_EQ(Manager->GetDeviceNum(), 1);
}

// The file breaks off inside the device list, after two complete settings. An import that wrote
// straight into the live settings would already have changed those two when it failed, which the
// comparison of the whole export before and after would reveal.
TEST_F(DroppedFiles, AFileThatFailsLeavesTheLiveSettingsExactlyAsTheyWere)
{
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) { d.Name = QStringLiteral("Kept"); });
    const QByteArray before = LiveSettings();
    ASSERT_FALSE(before.isEmpty());
    // The inner block closes the file, so its bytes are on disk before it is dropped.
    const QString path = FilePath("broken.json");
    {
        QFile broken(path);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(R"({"AutoUpDate": false, "Language": 1, "DeviceInfoList": [{"cut off)");
    }
    Prompt.Answers = {ResultYes};
    // The capture starts before the drop and lives to the end of the test, so the trace of the
    // user's answer falls into it.
    const test::TraceCapture traces;

    Presenter->WMDropFiles({path});

    // The failure is told in a second message after the question; asserting both texts first makes
    // the index below valid.
    ASSERT_EQ(Prompt.Texts(), QStringList({QStringLiteral("Update application settings?"),
                                           QStringLiteral("File import failed")}));
    EXPECT_EQ(Prompt.Calls[1].Caption, QStringLiteral("File Import Error"));
    EXPECT_TRUE(traces.Contains(QStringLiteral("[DBG] WMDropFiles user select : <<Yes>>")));
    EXPECT_EQ(LiveSettings(), before);
    EXPECT_EQ(Manager->GetDeviceName(id), QStringLiteral("Kept"));
    EXPECT_EQ(Log.Count(QStringLiteral("devices.")), 0) << "nothing was rebuilt";
}

TEST_F(DroppedFiles, AMissingFileDoesNothingAfterTheQuestion)
{
    Prompt.Answers = {ResultYes};

    // The question comes before the file is looked for, so it is asked even here. No error message
    // follows, unlike for a file that exists but cannot be read.
    Presenter->WMDropFiles({FilePath("none.json")});

    EXPECT_EQ(Prompt.Calls.size(), 1u);
    EXPECT_TRUE(Log.Entries.isEmpty());
}

// A workbook target that the file changes starts again at its first cell;
// one it keeps goes on where it was.
TEST_F(DroppedFiles, AnImportedFileIsComparedWithTheSettingsItReplaces)
{
    // Builds the device setup for one workbook. The inner function keeps its own copy of the name,
    // since the argument is gone when AddDevice calls it.
    const auto target = [](const QString &file) {
        return [file](TDeviceInfo &d) {
            d.OutPut->Excel->OutputFilePath = file;
            *d.OutPut->Excel->CellWriteNext = TVector(5, 3);
        };
    };
    const int changed = AddDevice(kIndicator, target(QStringLiteral("a.xlsx")));
    const int kept = AddDevice(kIndicator, target(QStringLiteral("c.xlsx")));
    // Only the first device's workbook is changed in the file; the second keeps its own, so the
    // two can be compared after one import.
    const QString path = SettingsFile([changed](TAppSettings &s) {
        s.GetDeviceInfo(changed)->OutPut->Excel->OutputFilePath = QStringLiteral("b.xlsx");
        s.GetDeviceInfo(changed)->Name = QStringLiteral("Imported");
    });
    Prompt.Answers = {ResultYes};

    Presenter->WMDropFiles({path});

    EXPECT_EQ(Prompt.Calls.size(), 1u) << "nothing connected: no disconnect question";
    EXPECT_EQ(Manager->GetDeviceName(changed), QStringLiteral("Imported"));
    // Device is asked again after the drop, because the manager has taken over another settings
    // object and a reference from before would show the old one.
    EXPECT_EQ(*Device(changed).OutPut->Excel->CellWriteNext, *Device(changed).OutPut->Excel->CellRangeStart);
    EXPECT_EQ(*Device(kept).OutPut->Excel->CellWriteNext, TVector(5, 3));
    // The window shows the new settings.
    EXPECT_TRUE(Log.Has(QStringLiteral("devices.AddCommList %1").arg(changed)));
    // The entry reads: device, not two-axis, two devices in the list.
    EXPECT_TRUE(Log.Has(QStringLiteral("list.AddList %1 off 2").arg(kept)));
    EXPECT_TRUE(Log.Has(QStringLiteral("header.SetMeasureName \"Imported\"")));
    // The display goes to the first device of the new settings.
    EXPECT_EQ(Presenter->DisplayedDeviceID, changed);
    EXPECT_TRUE(Log.Has(QStringLiteral("floating.CloseFormAll")));
}

// The second question comes because a device is open. Cancel leaves both the settings and the
// connections alone, but the floating windows are closed by then, so they are gone even though the
// import stops.
TEST_F(DroppedFiles, KeepingTheInstrumentsConnectedStopsTheImport)
{
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) { d.Name = QStringLiteral("Old"); });
    Open(id);
    const QString path =
        SettingsFile([id](TAppSettings &s) { s.GetDeviceInfo(id)->Name = QStringLiteral("New"); });
    Prompt.Answers = {ResultYes, ResultCancel};

    Presenter->WMDropFiles({path});

    ASSERT_EQ(Prompt.Calls.size(), 2u);
    EXPECT_EQ(Prompt.Calls[1].Text,
              QStringLiteral("Connecting to measuring instrument. Are you sure you want to disconnect?"));
    EXPECT_EQ(Prompt.Calls[1].Buttons, TMsgDlgButtons(BtnOK | BtnCancel));
    EXPECT_EQ(Manager->GetDeviceName(id), QStringLiteral("Old"));
    EXPECT_FALSE(Log.Has(QStringLiteral("devices.DisconnectDeviceAll")));
    EXPECT_TRUE(Log.Has(QStringLiteral("floating.CloseFormAll")));
}

TEST_F(DroppedFiles, DisconnectingTheInstrumentsLetsTheImportGoOn)
{
    const int id = AddDevice(kIndicator);
    Open(id);
    const QString path =
        SettingsFile([id](TAppSettings &s) { s.GetDeviceInfo(id)->Name = QStringLiteral("New"); });
    Prompt.Answers = {ResultYes, ResultOK};

    Presenter->WMDropFiles({path});

    // The fake list only records this call and ends no connection; the import goes on after the
    // request.
    EXPECT_TRUE(Log.Has(QStringLiteral("devices.DisconnectDeviceAll")));
    EXPECT_EQ(Manager->GetDeviceName(id), QStringLiteral("New"));
}

TEST_F(DroppedFiles, AFileWithoutDevicesClearsTheSingleDisplay)
{
    const int id = AddDevice(kIndicator);
    // The device is put on the single display first, so that there is something to clear.
    Presenter->UpdateSingleDisplay(id);
    const QString path = SettingsFile([id](TAppSettings &s) { s.DeleteDeviceInfo(id); });
    Prompt.Answers = {ResultYes};

    Presenter->WMDropFiles({path});

    EXPECT_EQ(Manager->GetDeviceNum(), 0);
    // -1 stands for no device on display; without this the presenter would keep an id that the new
    // settings do not know.
    EXPECT_EQ(Presenter->DisplayedDeviceID, -1);
    EXPECT_TRUE(Log.Has(QStringLiteral("strip.ClearCommandButtons")));
}

} // namespace
} // namespace davro
