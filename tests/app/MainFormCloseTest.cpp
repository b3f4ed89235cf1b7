// The main window's shut-down: its order against a log of the manager's
// operations, and a real close with an instrument connected, which writes
// the settings file and ends without anything outliving what it borrows.

#include "MainFormFixture.h"
#include "QtPrinters.h"

#include "app/FormClose.h"
#include "model/SettingsFile.h"

#include <QFile>
#include <QJsonDocument>

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <vector>

namespace davro::test {
namespace {

using ::testing::ElementsAre;

// The manager's operations that the close runs, as a log.
class ManagerLog {
public:
    // Holds the id and nothing else, so the close has to ask for a port state by that id and
    // cannot read it off the device.
    struct Device {
        int DeviceId;
    };

    void StopDeviceMonitoring() { Log << QStringLiteral("StopDeviceMonitoring"); }
    void StopRealTimeDisplay() { Log << QStringLiteral("StopRealTimeDisplay"); }
    int GetDeviceNum() const { return static_cast<int>(Ports.size()); }
    // The index is a position in ascending id order, not an id: with ports 1, 2 and 3, index 0
    // gives device 1. It is not range-checked, so it must stay below GetDeviceNum().
    std::shared_ptr<Device> GetDeviceInfo(int index) const
    {
        auto entry = Ports.begin();
        std::advance(entry, index);
        return std::make_shared<Device>(Device{entry->first});
    }
    // An id that is not in the map throws std::out_of_range. A loop that passed its index here in
    // place of the id would fail at once at index 0, as the ids of the test start at 1.
    int GetCnnectStatePort(int deviceId) const { return Ports.at(deviceId); }
    void SendNoticeWriteCellNext(int deviceId)
    {
        // The id is part of the entry, so the expected log can tell which devices were asked and
        // in which order.
        Log << QStringLiteral("SendNoticeWriteCellNext %1").arg(deviceId);
    }
    void RequestClosePortAll() { Log << QStringLiteral("RequestClosePortAll"); }
    void RequestAllExcelBookSave() { Log << QStringLiteral("RequestAllExcelBookSave"); }
    void RequestFreeExcel() { Log << QStringLiteral("RequestFreeExcel"); }
    void RecordClose() { Log << QStringLiteral("RecordClose"); }
    void RequestSettingExport(const QString &path, int fileType)
    {
        // Both markers are filled in one call, so a percent sign followed by a digit inside the
        // path is not taken for a marker.
        Log << QStringLiteral("RequestSettingExport %1 %2").arg(path, QString::number(fileType));
    }
    void RequestCloseAntLib() { Log << QStringLiteral("RequestCloseAntLib"); }

    // The map is sorted by id, which fixes the order in which devices come out of GetDeviceInfo().
    std::map<int, int> Ports; // device id -> port state
    QStringList Log;
};

TEST(FormCloseOrderTest, ShutsDownInTheOrderOfTheClose)
{
    ManagerLog manager;
    // Device 2 is present but not open and stands between two open ones, so a close that ignored
    // the port state, or stopped at the first device that is not open, would give another log.
    manager.Ports = {{1, ConnectOpen}, {2, ConnectPresent}, {3, ConnectOpen}};
    TFormCloseHooks hooks;
    // The window's own steps go into the manager's log too. With one shared list, the check covers
    // how the steps of both sides interleave and not just the order within each.
    hooks.StopThreads = [&manager] { manager.Log << QStringLiteral("window: threads"); };
    hooks.UnRegisterShortcut = [&manager] { manager.Log << QStringLiteral("window: shortcut keys"); };
    hooks.StoreWindowState = [&manager] { manager.Log << QStringLiteral("window: state"); };

    RunFormClose(manager, QStringLiteral("/data/setting/Setting.json"), hooks);

    // ElementsAre compares the whole list, so a missing, repeated or additional step fails as well
    // as a swapped one.
    EXPECT_THAT(manager.Log,
                ElementsAre(QStringLiteral("StopDeviceMonitoring"), QStringLiteral("StopRealTimeDisplay"),
                            QStringLiteral("window: threads"),
                            // only the open devices keep their next cell
                            QStringLiteral("SendNoticeWriteCellNext 1"),
                            QStringLiteral("SendNoticeWriteCellNext 3"),
                            QStringLiteral("RequestClosePortAll"), QStringLiteral("RequestAllExcelBookSave"),
                            QStringLiteral("RequestFreeExcel"), QStringLiteral("RecordClose"),
                            QStringLiteral("window: shortcut keys"), QStringLiteral("window: state"),
                            QStringLiteral("RequestSettingExport /data/setting/Setting.json 0"),
                            QStringLiteral("RequestCloseAntLib")));
}

TEST_F(MainFormTest, ClosingWithAConnectedInstrumentClosesItAndWritesTheSettingsFile)
{
    MakeForm();
    // The name is the mark looked for in the written file at the end.
    const int id = AddDevice(kIndicator, [](TDeviceInfo &device) { device.Name = QStringLiteral("Kept"); });
    Show();
    Connect(id);
    // Without an open port, the count of closed ports below would say nothing about a connected
    // instrument.
    ASSERT_EQ(Manager().GetCnnectStatePort(id), ConnectOpen);

    Form->close();
    // Serial points into a fake that was handed over with the window's environment, so the count
    // is read before Form is reset.
    EXPECT_GT(Serial->CloseAllCount, 0) << "the ports were closed";
    // Closing once more does nothing; the window then ends with its parts.
    Form->close();
    // The window is destroyed before the file is read, so the text is what remains after the whole
    // shut-down.
    Form.reset();

    QFile file(SettingFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    ASSERT_FALSE(QJsonDocument::fromJson(text).isNull());
    EXPECT_TRUE(text.contains("\n    \"")) << "indented by 4";
    TAppSettings written;
    ASSERT_TRUE(ReadSettingsFile(written, SettingFile(), std::nullopt));
    // This stops the test on an empty list, where front() below would be undefined.
    ASSERT_EQ(written.Devices().size(), 1u);
    EXPECT_EQ(written.Devices().front()->Name, QStringLiteral("Kept"));
}

TEST_F(MainFormTest, TheWindowStateAndThePageAreStoredAtClose)
{
    MakeForm();
    AddDevice(kIndicator);
    Show();
    // The page is changed before the close, which has to leave index 1 in the settings.
    Presenter().ChangeListDisp();
    Form->close();
    // Manager() goes through Form, so the closed window must still exist here.
    EXPECT_EQ(Manager().AppSettings().ActivePage, 1);
    EXPECT_EQ(Manager().AppSettings().WindowState, WindowNormal);
}

TEST_F(MainFormTest, AWindowNeverClosedShutsDownWhenItEnds)
{
    MakeForm();
    const int id = AddDevice(kIndicator);
    Show();
    Connect(id);
    // No close() comes before this, so the shut-down has to run while the window is being
    // destroyed.
    Form.reset();
    // The folder is new for each test, so an existing file can only come from this window.
    // SettingFile() needs just the folder and works without Form.
    EXPECT_TRUE(QFile::exists(SettingFile()));
}

} // namespace
} // namespace davro::test
