// The device list panel's model with callbacks that record what they are
// asked: rows in the panels of their series, the row's connection state
// following the open's result, the connect-all and disconnect-all order,
// status icons, selection, and the batch-record codes by position.

#include "window/DeviceList.h"

#include "QtPrinters.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <memory>
#include <set>

namespace davro {
namespace {

using test::TraceCapture;

// A panel model whose callbacks write what they are asked, in order, and
// open the devices the test lets open.
class DeviceListTest : public ::testing::Test {
protected:
    // List already exists when these callbacks are assigned, and some tests replace one later.
    // Both work only while the list reads Callbacks at the time of the call.
    DeviceListTest()
    {
        Callbacks.SetSingleDisplay = [this](int id) { Log("show", id); };
        Callbacks.NoticeOpenPort = [this](int id) { Log("opened", id); };
        Callbacks.NoticeClosePort = [this](int id) { Log("closed", id); };
        Callbacks.RequestAllDeviceRecord = [this](int type) { Log("batch", type); };
        Callbacks.RecordTimerReset = [this] { Calls << QStringLiteral("timer reset"); };
        // The return type is spelled out because the branches return nullptr and a shared pointer,
        // which do not deduce to one type. Null stands for a device whose product is unknown.
        Callbacks.RequestProductInfo = [this](int id) -> ProductInfoPtr {
            const auto it = SeriesOf.find(id);
            if (it == SeriesOf.end())
                return nullptr;
            auto product = std::make_shared<TProductInfo>();
            product->Series = it->second;
            return product;
        };
        // The number in the icon name is the device id, not the series, so the tests can see which
        // device was asked about.
        Callbacks.RequestSeriesIcon = [](int id) { return QStringLiteral("Series%1").arg(id); };
        // Opening is read at each call, so a test can change which devices open between two steps.
        // The result is 1 for an open port and 0 for a failure.
        Callbacks.RequestConnectDevice = [this](int id) {
            Log("connect", id);
            return Opening.contains(id) ? 1 : 0;
        };
        Callbacks.RequestDisconnectDevice = [this](int id) { Log("disconnect", id); };
        // Keeps a copy of each row at the moment it is shown, so later changes to the row do not
        // alter the record. Adding a row does not come through here.
        List.ShowRow = [this](const TDeviceRowState &row) { Shown.push_back(row); };
    }

    void Log(const char *what, int value)
    {
        Calls << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(value);
    }

    // Registers a device of a product of this series and adds its row.
    void Add(int id, int series, const QString &name = QStringLiteral("Device"), int iconColor = 0x000035C1)
    {
        // The series must be registered first, because AddCommList asks for the product while it
        // chooses the panel.
        SeriesOf[id] = series;
        TDeviceInfo device;
        device.DeviceId = id;
        device.Name = name;
        device.Display->Color->Icon = iconColor;
        List.AddCommList(device);
    }

    QList<int> IdsIn(int category) const
    {
        QList<int> ids;
        for (const TDeviceRowState &row : List.Rows(category))
            ids << row.DeviceId;
        return ids;
    }

    bool Connected(int id) const { return List.Row(id) && List.Row(id)->Connected; }

    TDeviceListCallbacks Callbacks;
    TDeviceList List{Callbacks};
    std::map<int, int> SeriesOf; // device id -> product series
    std::set<int> Opening;       // the devices whose open succeeds
    QStringList Calls;
    std::vector<TDeviceRowState> Shown;
};

TEST_F(DeviceListTest, RowsGoToThePanelOfTheirSeriesInTheOrderAdded)
{
    Add(3, SeriesMicrometer, QStringLiteral("Bore"), 0x00123456);
    Add(1, SeriesCaliper);
    Add(7, SeriesAngleMeter);
    Add(2, SeriesMicrometer);

    EXPECT_EQ(IdsIn(SeriesCaliper), QList<int>({1}));
    EXPECT_EQ(IdsIn(SeriesMicrometer), QList<int>({3, 2}));
    EXPECT_EQ(IdsIn(SeriesAngleMeter), QList<int>({7}));
    // The counts are in panel order: one caliper, two micrometers, one angle meter in the last
    // panel.
    EXPECT_EQ(List.RowCounts(), (TDeviceListLayout::TRowCounts{1, 2, 0, 0, 0, 0, 1}));

    const TDeviceRowState *row = List.Row(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Category, SeriesMicrometer);
    EXPECT_EQ(row->DeviceName, QStringLiteral("Bore"));
    EXPECT_EQ(row->SeriesIcon, QStringLiteral("Series3"));
    EXPECT_EQ(row->IconColor, 0x00123456);
    EXPECT_EQ(row->ConnectStatus, ConnectAbsent);
    EXPECT_FALSE(row->Connected);
    EXPECT_FALSE(row->Selected);
    EXPECT_TRUE(List.ContainFrameName(QStringLiteral("CommPanel3")));
    EXPECT_FALSE(List.ContainFrameName(QStringLiteral("CommPanel4")));
}

TEST_F(DeviceListTest, ADeviceWithARowOrWithoutASeriesOfThePanelAddsNothing)
{
    // The capture has to exist before the rows are added, or the trace lines counted below would
    // be missed.
    const TraceCapture trace;
    Add(4, SeriesIndicator, QStringLiteral("First"));
    Add(4, SeriesCaliper, QStringLiteral("Again"));
    Add(5, 7);
    TDeviceInfo unknown; // no product at all
    unknown.DeviceId = 6;
    List.AddCommList(unknown);

    EXPECT_EQ(List.RowCounts(), (TDeviceListLayout::TRowCounts{0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(List.Row(4)->DeviceName, QStringLiteral("First"));
    // The two lines come from device 5, whose series 7 has no panel, and device 6, which has no
    // product. The second device 4 is turned away without this message, and the first row keeps
    // its name.
    EXPECT_EQ(
        trace.Lines().count(QStringLiteral("[DBG] TCommunicationListFrme AddCommList product unknown.")), 2);

    List.ClearCommList();
    EXPECT_EQ(List.RowCounts(), TDeviceListLayout::TRowCounts{});
    EXPECT_FALSE(List.ContainFrameName(QStringLiteral("CommPanel4")));
}

TEST_F(DeviceListTest, TheButtonShowsTheDeviceThenConnectsAndTheRowFollowsTheOpen)
{
    Add(1, SeriesCaliper);
    Add(2, SeriesCaliper);
    Opening = {1};

    List.ButtonClicked(1);
    List.ButtonClicked(2);

    // The open notice follows a successful connect and is left out for device 2. That failed
    // attempt does not show the row again either, which is why Shown holds a single entry.
    EXPECT_EQ(Calls, QStringList({"show 1", "connect 1", "opened 1", "show 2", "connect 2"}));
    EXPECT_TRUE(Connected(1));
    EXPECT_FALSE(Connected(2)) << "a failed open keeps Connect";
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].DeviceId, 1);
    EXPECT_TRUE(Shown[0].Connected);

    Calls.clear();
    List.ButtonClicked(1);
    EXPECT_EQ(Calls, QStringList({"show 1", "disconnect 1", "closed 1"}));
    EXPECT_FALSE(Connected(1));
}

TEST_F(DeviceListTest, ANameClickOnlyShowsTheDevice)
{
    Add(1, SeriesCaliper);
    List.NameClicked(1);
    EXPECT_EQ(Calls, QStringList({"show 1"}));
    EXPECT_FALSE(Connected(1));
}

TEST_F(DeviceListTest, ARowRemovedWhileTheDeviceIsShownIsNotConnected)
{
    Add(1, SeriesCaliper);
    Opening = {1};
    // The callback removes the row in the middle of the click, so ButtonClicked must look the row
    // up again afterwards; a pointer taken earlier would dangle. Device 1 is allowed to open, so a
    // connect attempt would show up in Calls.
    Callbacks.SetSingleDisplay = [this](int) { List.ClearCommList(); };

    List.ButtonClicked(1);

    EXPECT_TRUE(Calls.isEmpty()) << Calls.join(u',').toStdString();
}

TEST_F(DeviceListTest, AReconnectByIdFollowsTheOpenWhateverTheRowShowedBefore)
{
    Add(1, SeriesCaliper);
    Add(2, SeriesCaliper);
    Opening = {1, 2};
    List.ConnectDeviceByID(1);
    List.ConnectDeviceByID(2);
    ASSERT_TRUE(Connected(1) && Connected(2));

    // The silent reconnect: disconnect, then connect again, which fails for 2.
    Opening = {1};
    // The row has to follow the result of the new open. If the earlier success stuck, device 2
    // would still look connected after its second attempt failed.
    List.DisconnectDeviceByID(2);
    List.ConnectDeviceByID(2);
    EXPECT_FALSE(Connected(2));
    List.ConnectDeviceByID(1); // still connected: stays so when it opens
    EXPECT_TRUE(Connected(1));

    Calls.clear();
    // An id without a row is dropped before any callback runs, for connecting and disconnecting
    // alike.
    List.ConnectDeviceByID(9); // no row
    List.DisconnectDeviceByID(9);
    EXPECT_TRUE(Calls.isEmpty());
}

TEST_F(DeviceListTest, ConnectAllAndDisconnectAllGoInTableOrderAndSkipRowsAlreadyThere)
{
    // Devices are added out of panel order on purpose of the check below: the walk goes panel by
    // panel, and within a panel in the order added, giving 3, 6, 4, 5.
    Add(5, SeriesLevel);
    Add(3, SeriesCaliper);
    Add(4, SeriesMicrometer);
    Add(6, SeriesCaliper);
    Opening = {3, 4, 5, 6};
    List.ConnectDeviceByID(4);
    // Device 4 is connected already and may no longer open, so it stays connected just because the
    // walk skips it. Device 6 may not open either, which tests that a failure in the middle does
    // not stop the walk.
    Opening = {3, 5};
    Calls.clear();

    List.ConnectDeviceAll();

    EXPECT_EQ(Calls, QStringList({"connect 3", "opened 3", "connect 6", "connect 5", "opened 5"}));
    EXPECT_TRUE(Connected(3));
    EXPECT_TRUE(Connected(4));
    EXPECT_TRUE(Connected(5));
    EXPECT_FALSE(Connected(6));

    Calls.clear();
    List.DisconnectDeviceAll();
    // Device 6 is missing here because its open failed and there is nothing to disconnect.
    EXPECT_EQ(Calls, QStringList({"disconnect 3", "closed 3", "disconnect 4", "closed 4", "disconnect 5",
                                  "closed 5"}));
    for (const int id : {3, 4, 5, 6})
        EXPECT_FALSE(Connected(id)) << id;
}

TEST_F(DeviceListTest, WithoutAConnectorNothingOpens)
{
    Add(1, SeriesCaliper);
    // An empty callback must be tested before it is called. The click still shows the device, but
    // the row stays unconnected and no open notice follows.
    Callbacks.RequestConnectDevice = nullptr;
    List.ButtonClicked(1);
    EXPECT_EQ(Calls, QStringList({"show 1"}));
    EXPECT_FALSE(Connected(1));
}

TEST_F(DeviceListTest, StatusCodesOfTheConnectionStatesChangeTheIconOthersLeaveIt)
{
    Add(1, SeriesCaliper);
    Add(2, SeriesIndicator);

    // Of these four calls just the first has an effect: 9 is no state code, the third repeats the
    // current state, and device 8 has no row. Shown therefore holds one entry.
    List.ChangeConnectImage(2, ConnectOpen);
    List.ChangeConnectImage(2, 9);
    List.ChangeConnectImage(2, ConnectOpen); // unchanged: not shown again
    List.ChangeConnectImage(8, ConnectError);

    EXPECT_EQ(List.Row(2)->StatusPicture(), QStringLiteral("Png_17_connection"));
    EXPECT_EQ(List.Row(1)->StatusPicture(), QStringLiteral("Png_16_help"));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].DeviceId, 2);
}

TEST_F(DeviceListTest, OnlyTheSelectedRowIsMarked)
{
    Add(1, SeriesCaliper);
    Add(2, SeriesCaliper);
    Add(3, SeriesLevel);

    List.SetActivePanel(2);
    List.SetActivePanel(3);

    EXPECT_FALSE(List.Row(1)->Selected);
    EXPECT_FALSE(List.Row(2)->Selected);
    EXPECT_TRUE(List.Row(3)->Selected);
    // No row has the id 0, so this clears the mark from device 3 without setting another.
    List.SetActivePanel(0);
    EXPECT_FALSE(List.Row(3)->Selected);
}

TEST_F(DeviceListTest, ANewNameIsShown)
{
    Add(1, SeriesCaliper, QStringLiteral("Old"));
    List.ChangeDeviceName(1, QStringLiteral("New"));
    EXPECT_EQ(List.Row(1)->DeviceName, QStringLiteral("New"));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].DeviceName, QStringLiteral("New"));
}

TEST_F(DeviceListTest, BatchRecordTakesTheCodeOfTheMethodsPosition)
{
    // Positions 0 to 2 map to the codes 0 to 2. Positions 3 and -1 have no method, so they must
    // not reach the callback, and the log goes straight from batch 2 to the timer reset.
    for (const int position : {0, 1, 2, 3, -1})
        List.Execution_BatchRecord(position);
    List.Execution_TimerReset();

    EXPECT_EQ(Calls, QStringList({"batch 0", "batch 1", "batch 2", "timer reset"}));
    EXPECT_EQ(TDeviceList::BatchRecordCode(0), RecordToSpreadsheet);
    EXPECT_EQ(TDeviceList::BatchRecordCode(1), RecordToCsv);
    EXPECT_EQ(TDeviceList::BatchRecordCode(2), RecordToKeystrokes);
}

} // namespace
} // namespace davro
