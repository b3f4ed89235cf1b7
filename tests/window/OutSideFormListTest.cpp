// The collection of floating windows over recording windows: one window per
// device however often it is asked for, the show and close notices, closing
// all of them, and which display calls reach which kind of window.

#include "window/OutSideFormList.h"

#include "model/LittleWindow.h"
#include "model/MeasuredValue.h"
#include "model/ProductInfo.h"

#include "QtPrinters.h"
#include "TraceCapture.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace davro {
namespace {

// What the collection did to the windows, in order, e.g. "3 Show".
using Journal = QStringList;

// Stands in for a real window of either kind: Base is the one-axis or the two-axis view, and the
// calls common to both are noted here once. The windows of a test write to the same journal, so
// the order of calls across windows can be checked too.
template <typename Base>
class RecordingWindow : public Base {
public:
    // Keeps references to the journal and the list of destroyed devices, so both must outlive the
    // window.
    RecordingWindow(int deviceID, Journal &journal, std::vector<int> &destroyed)
        : m_deviceID(deviceID), m_journal(journal), m_destroyed(destroyed)
    {}
    // Lets tests see when the collection lets go of a window, and in which order, without touching
    // the dead object.
    ~RecordingWindow() override { m_destroyed.push_back(m_deviceID); }

    // Puts the device ID in front, which is how tests tell apart windows that share a journal:
    // device 3 noting "Show" gives "3 Show".
    void Note(const QString &what)
    {
        m_journal << QStringLiteral("%1 %2").arg(QString::number(m_deviceID), what);
    }

    // Kept for Close, which calls it to tell the collection that the window is gone. It is not
    // noted, so it does not show up in the expected journals.
    void SetCloseEvent(TFunc_OutSideFrmCloseEvent closeEvent) override
    {
        m_closeEvent = std::move(closeEvent);
    }
    void SetLittleWindowInfo(std::shared_ptr<const TLittleWindowSettings> info) override
    {
        // Only settings that are present with Status off get the longer entry; a null pointer is
        // noted as plain "Settings".
        Note(info && !info->Status ? "Settings status off" : "Settings");
    }
    void Show() override { Note("Show"); }
    void Focus() override { Note("Focus"); }
    // Reports the close as a real window does, unless told to refuse; the
    // collection may destroy this window while it reports.
    void Close() override
    {
        // Noted before reporting, because the window may no longer exist afterwards.
        Note("Close");
        if (!m_refuseClose && m_closeEvent) {
            // Works on a copy: the report can make the collection destroy this window and
            // m_closeEvent with it, and a function must not be destroyed while it runs. For the
            // same reason no member is used after the call.
            const TFunc_OutSideFrmCloseEvent report = m_closeEvent;
            report(m_deviceID);
        }
    }
    // The user closes the window.
    void CloseByUser() { Close(); }

    // The reading itself is left out of the entry; only the resolution type can be checked.
    void SetMeasureInfo(const TMeasuredValue &, int resoType) override
    {
        Note(QStringLiteral("SetMeasureInfo %1").arg(resoType));
    }
    void SetDefaultDisplay() override { Note("SetDefaultDisplay"); }
    void SetRecordIcon(int status) override { Note(QStringLiteral("SetRecordIcon %1").arg(status)); }
    void SetReceiveIcon(int rcvIcon) override { Note(QStringLiteral("SetReceiveIcon %1").arg(rcvIcon)); }
    void SetUnitDisp(const QString &unit) override { Note("SetUnitDisp " + unit); }
    void SetCommHist(const QString &histry) override { Note("SetCommHist " + histry); }
    // Of the five arguments only the number and the name are noted, so a test cannot see here
    // whether the two IDs and the series arrived.
    void SetDeviceName(std::int32_t, std::int32_t, const QString &, const QString &number,
                       const QString &name) override
    {
        Note(QStringLiteral("SetDeviceName %1 %2").arg(number, name));
    }
    void SetTMeasureValueColor(std::int32_t, std::int32_t, std::int32_t) override
    {
        Note("SetTMeasureValueColor");
    }
    void EnableToleranceBar(bool enable) override
    {
        // A bool goes into the text as a number, so false is noted as "EnableToleranceBar 0".
        Note(QStringLiteral("EnableToleranceBar %1").arg(enable));
    }
    void SetToleranceBar(bool, double, double, double) override { Note("SetToleranceBar"); }
    void SetToleranceBarColor(std::int32_t, std::int32_t) override { Note("SetToleranceBarColor"); }
    void UpdateCommandList(int deviceId, const TProductInfo &) override
    {
        Note(QStringLiteral("UpdateCommandList %1").arg(deviceId));
    }
    // Stored under its button and not noted. A test can then call the handler as a press of the
    // button would; setting the same button again replaces the earlier handler.
    void SetCmdButtonEvent(TCommandButton button, TFunc_ExecuteCommadButton event) override
    {
        m_events[button] = std::move(event);
    }

    std::map<TCommandButton, TFunc_ExecuteCommadButton> m_events;
    // Set by a test to make Close note the request but not report it, like a window that stays
    // open.
    bool m_refuseClose = false;

protected:
    int m_deviceID;
    Journal &m_journal;
    std::vector<int> &m_destroyed;
    TFunc_OutSideFrmCloseEvent m_closeEvent;
};

// Adds the status calls that only this kind of window has, and a tolerance bar moved by a single
// value.
class OneAxisWindow : public RecordingWindow<TOutSideFrmOneAxisView> {
public:
    using RecordingWindow::RecordingWindow;
    void SetReference(const QString &refStr) override { Note("SetReference " + refStr); }
    void SetModeDisp(int mode) override { Note(QStringLiteral("SetModeDisp %1").arg(mode)); }
    void SetCoefficientDisp(const QString &coff) override { Note("SetCoefficientDisp " + coff); }
    void SetBatteryIcon(const QString &batt) override { Note("SetBatteryIcon " + batt); }
    void SetHoldDisp(bool onoff) override { Note(QStringLiteral("SetHoldDisp %1").arg(onoff)); }
    void SetDirectionDisp(int direct) override { Note(QStringLiteral("SetDirectionDisp %1").arg(direct)); }
    void UpdateToleranceBar(const QString &value) override { Note("UpdateToleranceBar " + value); }
};

// Has no status calls to override; its tolerance bar takes the X and the Y value together.
class TwoAxisWindow : public RecordingWindow<TOutSideFrmTwoAxisView> {
public:
    using RecordingWindow::RecordingWindow;
    void UpdateToleranceBar(const QString &x, const QString &y) override
    {
        Note(QStringLiteral("UpdateToleranceBar %1 %2").arg(x, y));
    }
};

class OutSideFormListTest : public ::testing::Test {
protected:
    OutSideFormListTest()
    {
        // The factory hands ownership to the collection and keeps a plain pointer, so that a test
        // can act on the window as its user. The flag picks the kind and thereby the map the
        // pointer goes into.
        m_list.CreateOutSideFrm = [this](int deviceID, bool vector2_flg) -> std::unique_ptr<TOutSideFrmView> {
            // Counts windows made, which shows whether a second request reused the open window or
            // built another.
            ++m_created;
            if (vector2_flg) {
                auto window = std::make_unique<TwoAxisWindow>(deviceID, m_journal, m_destroyed);
                m_twoAxis[deviceID] = window.get();
                return window;
            }
            auto window = std::make_unique<OneAxisWindow>(deviceID, m_journal, m_destroyed);
            m_oneAxis[deviceID] = window.get();
            return window;
        };
        // The show and close notices go to two separate lists, so neither appears in the journal
        // among the calls made to the windows.
        m_list.ShowEvent = [this](int id) { m_shown.push_back(id); };
        m_list.CloseEvent = [this](int id) { m_closed.push_back(id); };
    }

    void Show(int deviceID, bool twoAxis = false) { m_list.ShowForm(deviceID, twoAxis, m_settings); }

    // The pointer is fixed but the settings behind it are not: a test can change them before
    // calling Show.
    const std::shared_ptr<TLittleWindowSettings> m_settings = std::make_shared<TLittleWindowSettings>();
    Journal m_journal;
    std::vector<int> m_destroyed;
    std::vector<int> m_shown;
    std::vector<int> m_closed;
    // These pointers do not own the windows. An entry dangles once the collection has destroyed
    // its window, until the same device is shown again as the same kind and the factory overwrites
    // it.
    std::map<int, OneAxisWindow *> m_oneAxis;
    std::map<int, TwoAxisWindow *> m_twoAxis;
    int m_created = 0;
    // Last, so that it goes first and the windows it destroys find the journal.
    TOutSideFormList m_list;
};

// The second call ends at the window already open: it gets the focus, but no new settings, and no
// second show notice goes out.
TEST_F(OutSideFormListTest, ShowingADeviceTwiceOpensOneWindowAndFocusesItTheSecondTime)
{
    Show(3);
    Show(3);
    EXPECT_EQ(m_created, 1);
    EXPECT_EQ(m_shown, std::vector<int>{3});
    EXPECT_EQ(m_journal, (Journal{"3 Settings", "3 Show", "3 Focus"}));
    EXPECT_TRUE(m_list.CheckDisplayed(3));
    EXPECT_FALSE(m_list.CheckDisplayed(4));
}

// The window has to be in the collection before the notice is sent. Otherwise the call made from
// inside the notice would find no window for device 5 and the last entry would be missing.
TEST_F(OutSideFormListTest, TheShowNoticeCanAlreadyReachTheNewWindow)
{
    m_list.ShowEvent = [this](int id) { m_list.SetDefaultDisplay(id); };
    Show(5);
    EXPECT_EQ(m_journal, (Journal{"5 Settings", "5 Show", "5 SetDefaultDisplay"}));
}

// The settings come first in the journal, before "Show", so the window already has them when it
// appears.
TEST_F(OutSideFormListTest, TheWindowGetsTheSettingsItIsShownWith)
{
    m_settings->Status = false;
    Show(2);
    EXPECT_EQ(m_journal.first(), "2 Settings status off");
}

// The IDs are deliberately not in ascending order, so 7, 2, 9 can only come from the order of
// opening. Each window reports its close while the collection is still working through them, so
// closing all must cope with entries leaving on the way.
TEST_F(OutSideFormListTest, CloseAllWithThreeWindowsReportsEachDeviceOnceInOpeningOrder)
{
    Show(7);
    Show(2, true);
    Show(9);
    m_list.CloseFormAll();
    EXPECT_EQ(m_closed, (std::vector<int>{7, 2, 9}));
    EXPECT_EQ(m_destroyed, (std::vector<int>{7, 2, 9}));
    EXPECT_TRUE(m_list.DisplayedDevices().empty());
}

TEST_F(OutSideFormListTest, AWindowTheUserClosesLeavesTheListAndANewOneOpensNextTime)
{
    Show(4);
    Show(6);
    // The close starts at the window and not at the collection: Close calls the stored close
    // event, the collection drops the window and then passes the notice on. From here m_oneAxis
    // holds a dead pointer for device 4 until it is shown again.
    m_oneAxis.at(4)->CloseByUser();
    EXPECT_EQ(m_closed, std::vector<int>{4});
    EXPECT_EQ(m_list.DisplayedDevices(), std::vector<int>{6});

    Show(4);
    EXPECT_EQ(m_created, 3);
    EXPECT_EQ(m_shown, (std::vector<int>{4, 6, 4}));
    // A reopened device counts as new and goes to the end, behind 6.
    EXPECT_EQ(m_list.DisplayedDevices(), (std::vector<int>{6, 4}));
}

TEST_F(OutSideFormListTest, ClosingADeviceWithoutAWindowDoesNothing)
{
    Show(1);
    // CloseForm asks a window to close, while CloseFormEvent takes in a window's report that it
    // did. Both must ignore an ID without a window, and neither may send a notice for it.
    m_list.CloseForm(8);
    m_list.CloseFormEvent(8);
    EXPECT_TRUE(m_closed.empty());
    EXPECT_EQ(m_list.DisplayedDevices(), std::vector<int>{1});
}

// Removal depends on the window's report and not on the request. A window that refuses therefore
// stays listed, sends no close notice and goes on receiving display calls.
TEST_F(OutSideFormListTest, AWindowThatDoesNotCloseStaysInTheList)
{
    Show(1);
    m_oneAxis.at(1)->m_refuseClose = true;
    m_list.CloseForm(1);
    EXPECT_TRUE(m_closed.empty());
    EXPECT_TRUE(m_list.CheckDisplayed(1));
    m_list.SetDefaultDisplay(1);
    EXPECT_EQ(m_journal.last(), "1 SetDefaultDisplay");
}

TEST_F(OutSideFormListTest, WithoutAFactoryNothingOpens)
{
    const test::TraceCapture trace;
    // Replaces the factory set by the fixture with an empty one. ShowForm must then leave a trace
    // line and stop, without listing the device or sending a show notice.
    m_list.CreateOutSideFrm = nullptr;
    Show(3);
    EXPECT_FALSE(m_list.CheckDisplayed(3));
    EXPECT_TRUE(m_shown.empty());
    EXPECT_TRUE(trace.Contains("[DBG] TOutSideFormList ShowForm : no window made for device id = 3"));
}

TEST_F(OutSideFormListTest, WindowsStillOpenEndWithTheListWithoutNotices)
{
    {
        // A second collection in a block of its own, so that its end can be checked while the
        // fixture is still there. The copied factory captures the fixture, so these windows record
        // their end in m_destroyed.
        TOutSideFormList list;
        list.CreateOutSideFrm = m_list.CreateOutSideFrm;
        list.CloseEvent = [this](int id) { m_closed.push_back(id); };
        list.ShowForm(1, false, m_settings);
        list.ShowForm(2, true, m_settings);
    }
    EXPECT_EQ(m_destroyed, (std::vector<int>{1, 2}));
    // Destroying the collection is not a close: the windows go in opening order, but the owner
    // hears nothing.
    EXPECT_TRUE(m_closed.empty());
}

TEST_F(OutSideFormListTest, OneAxisStatusCallsReachOnlyOneAxisWindows)
{
    Show(1);
    Show(2, true);
    // Drops the entries from opening, so that only the calls under test are compared.
    m_journal.clear();
    // Device 1 has one axis, device 2 has two, and device 3 has no window. The same six calls go
    // to each, and only device 1 may note them; for the others they end without effect.
    for (const int id : {1, 2, 3}) {
        m_list.SetReference(id, "REF1");
        m_list.SetModeDisp(id, 1);
        m_list.SetCoefficientDisp(id, "x2");
        m_list.SetBatteryIcon(id, "Battery");
        m_list.SetHoldDisp(id, true);
        m_list.SetDirectionDisp(id, 0);
    }
    EXPECT_EQ(m_journal, (Journal{"1 SetReference REF1", "1 SetModeDisp 1", "1 SetCoefficientDisp x2",
                                  "1 SetBatteryIcon Battery", "1 SetHoldDisp 1", "1 SetDirectionDisp 0"}));
}

TEST_F(OutSideFormListTest, CommonCallsReachBothKindsAndOnlyTheDeviceNamed)
{
    Show(1);
    Show(2, true);
    m_journal.clear();
    const TMeasuredValueNormal reading;
    const TProductInfo product;
    // Device 1 is open but never addressed, so an entry starting with "1" would mean that a call
    // went astray. Device 3 has no window and must add nothing.
    for (const int id : {2, 3}) {
        m_list.SetMeasureInfo(id, reading, 1);
        m_list.SetDefaultDisplay(id);
        m_list.SetRecordIcon(id, 1);
        m_list.SetReceiveIcon(id, 2);
        m_list.SetUnitDisp(id, "DEG");
        m_list.SetCommHist(id, "ZERO");
        m_list.SetDeviceName(id, 0, 0, "Series", "02", "Level");
        m_list.SetTMeasureValueColor(id, 0, 0, 0);
        m_list.EnableToleranceBar(id, false);
        m_list.SetToleranceBar(id, true, 0, 1, -1);
        m_list.SetToleranceBarColor(id, 0, 0);
        m_list.UpdateCommandList(id, product);
    }
    EXPECT_EQ(m_journal,
              (Journal{"2 SetMeasureInfo 1", "2 SetDefaultDisplay", "2 SetRecordIcon 1", "2 SetReceiveIcon 2",
                       "2 SetUnitDisp DEG", "2 SetCommHist ZERO", "2 SetDeviceName 02 Level",
                       "2 SetTMeasureValueColor", "2 EnableToleranceBar 0", "2 SetToleranceBar",
                       "2 SetToleranceBarColor", "2 UpdateCommandList 2"}));
}

// Of the six updates two get through. A fresh reading holds "----", which counts as no value, and
// a reading of the other kind is ignored: the XY reading at window 1 and the normal one at window
// 2. With two axes both values are needed, so "0.5" alone moves nothing until Y becomes "-0.5".
TEST_F(OutSideFormListTest, TheToleranceBarMovesOnlyForAReadingOfItsKindWithAValue)
{
    Show(1);
    Show(2, true);
    m_journal.clear();
    TMeasuredValueNormal normal;
    TMeasuredValueXY xy;
    m_list.UpdateToleranceBar(1, normal); // "----"
    m_list.UpdateToleranceBar(1, xy);
    normal.Value = "0.125";
    m_list.UpdateToleranceBar(1, normal);
    m_list.UpdateToleranceBar(2, normal);
    xy.ValueX = "0.5"; // Y still "----"
    m_list.UpdateToleranceBar(2, xy);
    xy.ValueY = "-0.5";
    m_list.UpdateToleranceBar(2, xy);
    EXPECT_EQ(m_journal, (Journal{"1 UpdateToleranceBar 0.125", "2 UpdateToleranceBar 0.5 -0.5"}));
}

TEST_F(OutSideFormListTest, EachCommandCallbackGoesToItsButton)
{
    Show(4);
    // Each handler adds its own hundred to the ID, so a result shows both which handler ran and
    // for which device: 104 is the first one, called for device 4.
    std::vector<int> calls;
    m_list.SetCmdButtonEvent_HOLD(4, [&](int id) { calls.push_back(100 + id); });
    m_list.SetCmdButtonEvent_NEWFILE(4, [&](int id) { calls.push_back(200 + id); });
    m_list.SetCmdButtonEvent_ZERO(5, [&](int id) { calls.push_back(300 + id); }); // no window
    const auto &events = m_oneAxis.at(4)->m_events;
    // Stops the test here if a handler is missing or one too many arrived, as the lookups below
    // would throw for an absent button. The handler for device 5 has no window to go to and is
    // dropped.
    ASSERT_EQ(events.size(), 2u);
    events.at(TCommandButton::Hold)(4);
    events.at(TCommandButton::NewFile)(4);
    EXPECT_EQ(calls, (std::vector<int>{104, 204}));
}

} // namespace
} // namespace davro
