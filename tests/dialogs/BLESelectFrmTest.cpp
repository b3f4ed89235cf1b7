// The Bluetooth LE search dialog: a search asks the transport once, lists
// the addresses as they are found (through the manager's notice, from a
// real Bluetooth LE transport over a fake radio), ends after its time and
// closes with Cancel when it found nothing; OK and a double click take an
// address; a missing or switched-off adapter is told and starts nothing.

#include "dialogs/BLESelectFrm.h"
#include "dialogs/BleSearch.h"
#include "display/DisplayFonts.h"
#include "engine/transport/CommunicationBLE.h"
#include "manager/AppManager.h"

#include "FakeBleClient.h"
#include "FakeDesktop.h"
#include "FakeLinks.h"
#include "ManualTickSource.h"
#include "QtPrinters.h"
#include "RecordingMsgBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace davro {
namespace {

constexpr int kTestIndicatorType = 29; // KTT-RF over Bluetooth LE: advertises "RZ614"

// Counts what the search asks of the transport.
struct TransportCalls {
    // Each entry is the product type handed over with a scan request, so a comparison with a
    // one-element vector checks both that there was a single request and that it carried the right
    // type.
    std::vector<int> Scans;
    int Stops = 0;
    // Read anew at each query, because the callback captures the object and not the value. A test
    // can therefore change it between two clicks without calling Install again.
    BleAdapterState Adapter = BleAdapterState::Ready;

    // The callbacks capture this object's address, so it has to stay in place and outlive every
    // call the search makes through them.
    void Install(TBleSearch &search)
    {
        search.GetScanBLEDevice = [this](int type) {
            Scans.push_back(type);
            return QString();
        };
        search.ScanStopBLEDevice = [this] { ++Stops; };
        search.GetAdapterState = [this] { return Adapter; };
    }
};

// ---------------------------------------------------------------------------
// The search, without a screen

class BleSearchTest : public ::testing::Test {
protected:
    BleSearchTest()
    {
        m_calls.Install(m_search);
        m_search.ProductType = kTestIndicatorType;
    }

    TBleSearch m_search;
    TransportCalls m_calls;
};

TEST_F(BleSearchTest, SearchStartsOnceAndEndsAfterAHundredTicks)
{
    m_search.AddDeviceName(QStringLiteral("old"));
    ASSERT_EQ(m_search.SearchButtonClick(), TBleSearchStart::Started);
    EXPECT_TRUE(m_search.Devices().isEmpty()) << "the last search's entries go";
    // The second click arrives while the first search still runs. It is answered with
    // AlreadyRunning and must not reach the transport, which is why Scans below holds a single
    // entry.
    EXPECT_EQ(m_search.SearchButtonClick(), TBleSearchStart::AlreadyRunning);
    EXPECT_EQ(m_calls.Scans, std::vector<int>{kTestIndicatorType});

    // Stops one tick before the end: 99 ticks at 100 each give a progress of 9900, the search
    // still runs and no stop has been sent. The hundredth tick, made separately below, ends it.
    for (int tick = 1; tick < 100; ++tick)
        ASSERT_EQ(m_search.ScanTimerTimer(), TBleSearchTick::Running) << "tick " << tick;
    EXPECT_EQ(m_search.Progress(), 9900);
    EXPECT_EQ(m_calls.Stops, 0);
    // The entry added before the start does not count as found, since starting emptied the list.
    EXPECT_EQ(m_search.ScanTimerTimer(), TBleSearchTick::NothingFound);
    EXPECT_EQ(m_search.Progress(), TBleSearch::kProgressMax);
    EXPECT_FALSE(m_search.Scanning());
    EXPECT_EQ(m_calls.Stops, 1);
    // A tick that comes after the end reports Idle instead of giving the result a second time.
    EXPECT_EQ(m_search.ScanTimerTimer(), TBleSearchTick::Idle);
}

TEST_F(BleSearchTest, SearchThatFoundAddressesEndsForTheChoice)
{
    m_search.SearchButtonClick();
    m_search.AddDeviceName(QStringLiteral("AA:BB:CC:DD:EE:01"));
    m_search.AddDeviceName(QStringLiteral("AA:BB:CC:DD:EE:02"));
    // The first address to arrive selects its row, and the second one leaves that selection where
    // it is.
    EXPECT_EQ(m_search.SelectedRow(), 0) << "the first entry is selected";
    for (int tick = 1; tick < 100; ++tick)
        m_search.ScanTimerTimer();

    // The same hundredth tick that reports NothingFound for an empty list reports Found here,
    // because two addresses are listed.
    EXPECT_EQ(m_search.ScanTimerTimer(), TBleSearchTick::Found);
    m_search.Select(1);
    EXPECT_EQ(m_search.OKButtonClick(), QStringLiteral("AA:BB:CC:DD:EE:02"));
    EXPECT_EQ(m_search.SelectedItem(), QStringLiteral("AA:BB:CC:DD:EE:02"));
    // The stop was sent when the time ran out. OK on a search that has already ended must not send
    // another, so the count stays at 1.
    EXPECT_EQ(m_calls.Stops, 1);
}

TEST_F(BleSearchTest, OkWithAnEmptyListTakesNothingAndStopsTheSearch)
{
    m_search.SearchButtonClick();
    // No tick has run, so the search is still active when OK comes. There is no address to return,
    // yet the transport must still be told to stop.
    EXPECT_EQ(m_search.OKButtonClick(), std::nullopt);
    EXPECT_FALSE(m_search.Scanning());
    EXPECT_EQ(m_calls.Stops, 1);
}

TEST_F(BleSearchTest, DoubleClickTakesThatAddressAndStopsTheSearch)
{
    m_search.SearchButtonClick();
    m_search.AddDeviceName(QStringLiteral("AA:BB:CC:DD:EE:01"));
    m_search.AddDeviceName(QStringLiteral("AA:BB:CC:DD:EE:02"));

    // Row 5 lies outside the two listed rows. Such a double click takes nothing and lets the
    // search go on, and only the valid row 1 below ends it.
    EXPECT_EQ(m_search.BLEListBoxDblClick(5), std::nullopt);
    EXPECT_TRUE(m_search.Scanning());
    EXPECT_EQ(m_search.BLEListBoxDblClick(1), QStringLiteral("AA:BB:CC:DD:EE:02"));
    EXPECT_FALSE(m_search.Scanning());
    EXPECT_EQ(m_calls.Stops, 1);
}

TEST_F(BleSearchTest, MissingOrSwitchedOffAdapterStartsNothing)
{
    // Listed beforehand to show that a refused start leaves the entries alone, whereas a
    // successful start clears them.
    m_search.AddDeviceName(QStringLiteral("AA:BB:CC:DD:EE:01"));
    m_calls.Adapter = BleAdapterState::Missing;
    EXPECT_EQ(m_search.SearchButtonClick(), TBleSearchStart::AdapterMissing);
    m_calls.Adapter = BleAdapterState::PoweredOff;
    EXPECT_EQ(m_search.SearchButtonClick(), TBleSearchStart::AdapterOff);

    EXPECT_TRUE(m_calls.Scans.empty());
    EXPECT_FALSE(m_search.Scanning());
    EXPECT_EQ(m_search.Devices().size(), 1) << "the list stays";
}

// ---------------------------------------------------------------------------
// The dialog

class BLESelectFrmTest : public ::testing::Test {
protected:
    // Runs before the first dialog of the suite is built. The short-search suite inherits it, so
    // Install can run more than once in the same process.
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    // The tick length is a parameter so that a derived fixture can run a whole search in real
    // time. Tests that check exact progress call ScanTimerTimer themselves.
    explicit BLESelectFrmTest(std::chrono::milliseconds tick = TBLESelectFrm::kScanTick)
        : m_form(nullptr, tick)
    {
        m_calls.Install(m_form.Search());
        m_form.SetProductType(kTestIndicatorType);
    }
    // Hides the dialog while all members still exist, as a destructor's body runs before its
    // members are destroyed.
    ~BLESelectFrmTest() override { m_form.hide(); }

    // Handles the pending events after showing, so the widgets have their place before a test
    // clicks at a computed position.
    void Show()
    {
        m_form.show();
        QApplication::processEvents();
    }

    // Declared before the form and therefore destroyed after it: the form's search holds callbacks
    // that point here.
    TransportCalls m_calls;
    TBLESelectFrm m_form;
};

TEST_F(BLESelectFrmTest, SearchListsTheAddressesAndOkTakesTheSelectedOne)
{
    Show();
    QTest::mouseClick(&m_form.SearchStartButton(), Qt::LeftButton);
    ASSERT_TRUE(m_form.Scanning());
    m_form.AddDeviceName(QStringLiteral("AA:BB:CC:DD:EE:01"));
    m_form.AddDeviceName(QStringLiteral("AA:BB:CC:DD:EE:02"));
    EXPECT_EQ(m_form.DeviceList().count(), 2);
    EXPECT_EQ(m_form.DeviceList().currentRow(), 0);

    // Moves the selection in the widget only. The address expected below shows that the change
    // reaches the search behind the dialog.
    m_form.DeviceList().setCurrentRow(1);
    QTest::mouseClick(&m_form.OkButton(), Qt::LeftButton);

    EXPECT_FALSE(m_form.isVisible());
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    EXPECT_EQ(m_form.SelectedItem(), QStringLiteral("AA:BB:CC:DD:EE:02"));
    EXPECT_EQ(m_calls.Stops, 1);
}

TEST_F(BLESelectFrmTest, DoubleClickTakesTheAddress)
{
    Show();
    m_form.SearchButtonClick();
    m_form.AddDeviceName(QStringLiteral("AA:BB:CC:DD:EE:01"));
    m_form.AddDeviceName(QStringLiteral("AA:BB:CC:DD:EE:02"));
    QListWidget &list = m_form.DeviceList();
    // The rectangle is in viewport coordinates, so the clicks below go to the viewport and not to
    // the list widget itself.
    const QPoint second = list.visualItemRect(list.item(1)).center();
    // An item view takes a double click as such only on the row pressed last, and otherwise treats
    // it as a plain press. This click makes the second row that row.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second);

    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    EXPECT_FALSE(m_form.isVisible());
    EXPECT_EQ(m_form.SelectedItem(), QStringLiteral("AA:BB:CC:DD:EE:02"));
    EXPECT_FALSE(m_form.Scanning());
    EXPECT_EQ(m_calls.Stops, 1);
}

TEST_F(BLESelectFrmTest, OkWithAnEmptyListClosesWithCancel)
{
    Show();
    // No search was started. OK without an address has to end as Rejected, so a caller never sees
    // Accepted without a choice.
    QTest::mouseClick(&m_form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_form.result(), QDialog::Rejected);
    EXPECT_FALSE(m_form.isVisible());
}

TEST_F(BLESelectFrmTest, CancelStopsTheSearchAndResetsTheProgress)
{
    Show();
    m_form.SearchButtonClick();
    m_form.ScanTimerTimer();
    // Asserted so that the 0 at the end proves a reset and not a bar that never moved.
    ASSERT_EQ(m_form.ProgressBar().value(), TBleSearch::kProgressStep);

    // QDialog turns Escape into a reject, the same way out as Cancel.
    QTest::keyClick(&m_form, Qt::Key_Escape);
    EXPECT_EQ(m_form.result(), QDialog::Rejected);
    EXPECT_FALSE(m_form.Scanning());
    EXPECT_EQ(m_calls.Stops, 1);
    EXPECT_EQ(m_form.ProgressBar().value(), 0);
}

TEST_F(BLESelectFrmTest, MissingOrSwitchedOffAdapterIsToldAndNothingIsSearched)
{
    Show();
    m_calls.Adapter = BleAdapterState::Missing;
    QTest::mouseClick(&m_form.SearchStartButton(), Qt::LeftButton);
    EXPECT_EQ(
        m_form.StatusText(),
        QStringLiteral("No Bluetooth adapter was found on this computer. Connect one and search again."));

    m_calls.Adapter = BleAdapterState::PoweredOff;
    QTest::mouseClick(&m_form.SearchStartButton(), Qt::LeftButton);
    EXPECT_TRUE(m_form.StatusText().startsWith(QStringLiteral("The Bluetooth adapter is switched off.")));
    EXPECT_TRUE(m_calls.Scans.empty());
    EXPECT_TRUE(m_form.isVisible());

    // The third click on the same dialog succeeds, which shows that a refusal does not block later
    // searches and that a started search clears the old message.
    m_calls.Adapter = BleAdapterState::Ready;
    QTest::mouseClick(&m_form.SearchStartButton(), Qt::LeftButton);
    EXPECT_TRUE(m_form.StatusText().isEmpty());
    EXPECT_EQ(m_calls.Scans, std::vector<int>{kTestIndicatorType});
}

TEST_F(BLESelectFrmTest, SearchStartIsDisabledWhileASearchRuns)
{
    Show();
    ASSERT_TRUE(m_form.SearchStartButton().isEnabled());
    QTest::mouseClick(&m_form.SearchStartButton(), Qt::LeftButton);
    ASSERT_TRUE(m_form.Scanning());
    EXPECT_FALSE(m_form.SearchStartButton().isEnabled());

    // A click on the disabled button starts nothing more.
    QTest::mouseClick(&m_form.SearchStartButton(), Qt::LeftButton);
    EXPECT_EQ(m_calls.Scans.size(), 1u);

    // An address is needed here, because a search that runs out with an empty list closes the
    // dialog.
    m_form.AddDeviceName(QStringLiteral("AA:BB:CC:DD:EE:01"));
    // The quotient is the number of ticks in a full search: 100, as each tick adds 100.
    for (int tick = 0; tick < TBleSearch::kProgressMax / TBleSearch::kProgressStep; ++tick)
        m_form.ScanTimerTimer();
    ASSERT_FALSE(m_form.Scanning());
    EXPECT_TRUE(m_form.SearchStartButton().isEnabled());
}

TEST_F(BLESelectFrmTest, SearchStartIsEnabledAgainAtTheNextShowAfterCancel)
{
    Show();
    m_form.SearchButtonClick();
    ASSERT_FALSE(m_form.SearchStartButton().isEnabled());
    QTest::keyClick(&m_form, Qt::Key_Escape);
    ASSERT_FALSE(m_form.isVisible());

    Show();
    // The button is checked only after the dialog is shown again. Its state while hidden is left
    // open.
    EXPECT_TRUE(m_form.SearchStartButton().isEnabled());
}

TEST_F(BLESelectFrmTest, SearchStartStaysEnabledWhenTheAdapterIsMissing)
{
    Show();
    m_calls.Adapter = BleAdapterState::Missing;
    QTest::mouseClick(&m_form.SearchStartButton(), Qt::LeftButton);
    ASSERT_FALSE(m_form.Scanning());
    EXPECT_TRUE(m_form.SearchStartButton().isEnabled());
}

// A search tick of a millisecond: the whole search takes a tenth of a second.
class BLESelectFrmShortSearchTest : public BLESelectFrmTest {
protected:
    BLESelectFrmShortSearchTest() : BLESelectFrmTest(std::chrono::milliseconds(1)) {}

    // Waits with a running event loop, which the search timer needs in order to fire. The ten
    // seconds only keep a failing test from hanging; false means the dialog is still visible.
    bool WaitUntilHidden()
    {
        const QDeadlineTimer deadline(10000);
        while (m_form.isVisible() && !deadline.hasExpired())
            QTest::qWait(5);
        return !m_form.isVisible();
    }
};

TEST_F(BLESelectFrmShortSearchTest, EmptySearchEndsWithCancelAfterItsTime)
{
    Show();
    m_form.SearchButtonClick();

    ASSERT_TRUE(WaitUntilHidden());
    EXPECT_EQ(m_form.result(), QDialog::Rejected);
    // Running out of time and closing the dialog together must send one stop, not two.
    EXPECT_EQ(m_calls.Stops, 1);
    EXPECT_EQ(m_calls.Scans.size(), 1u);
}

TEST_F(BLESelectFrmShortSearchTest, SearchThatFoundAnAddressStaysOpenForTheChoice)
{
    Show();
    m_form.SearchButtonClick();
    // Added before the event loop runs again, so the list is filled before the first timer tick
    // can arrive.
    m_form.AddDeviceName(QStringLiteral("AA:BB:CC:DD:EE:01"));

    const QDeadlineTimer deadline(10000);
    // WaitUntilHidden would not do here, since the dialog is expected to stay open. The end of the
    // scan is awaited instead.
    while (m_form.Scanning() && !deadline.hasExpired())
        QTest::qWait(5);
    ASSERT_FALSE(m_form.Scanning());
    EXPECT_TRUE(m_form.isVisible());
    // A search that ran its full time leaves the bar full, unlike Cancel, which sets it back to 0.
    EXPECT_EQ(m_form.ProgressBar().value(), TBleSearch::kProgressMax);
    EXPECT_EQ(m_calls.Stops, 1);
}

// ---------------------------------------------------------------------------
// Through the manager: the Bluetooth LE transport over a fake radio reports
// what it hears, the manager's notice brings it to the dialog.

class BLESelectFrmManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    BLESelectFrmManagerTest()
    {
        TAppManagerEnvironment environment;
        // The transport is built on the same radio object the tests hold, so what a test places or
        // advertises there reaches the manager.
        environment.Transports = {std::make_unique<test::FakeSerial>(), std::make_unique<test::FakeAnt>(),
                                  std::make_unique<TCommunicationBLE>(m_radio)};
        environment.TickSourceFactory = [](const TTimerKind &kind, TTimerEvent event) {
            return std::make_unique<test::ManualTickSource>(kind, std::move(event));
        };
        environment.SettingFolder = m_folder.filePath(QStringLiteral("setting"));
        environment.OutputFolder = m_folder.filePath(QStringLiteral("output"));
        environment.KeystrokeSession = m_desktop.Opener();
        // Must come before the environment is moved into the manager below, as the path is read
        // from it.
        QDir().mkpath(environment.OutputFolder);
        m_manager = std::make_unique<TAppManager>(nullptr, m_folder.filePath(QStringLiteral("tmp")), m_prompt,
                                                  std::move(environment));

        // As the window wires them.
        TBleSearch &search = m_form.Search();
        search.GetScanBLEDevice = [this](int type) { return m_manager->GetScanBLEDevice(type); };
        search.ScanStopBLEDevice = [this] { m_manager->ScanStopBLEDevice(); };
        // The adapter state comes straight from the radio, while scan and stop go through the
        // manager.
        search.GetAdapterState = [this] { return m_radio->AdapterState(); };
        // The way back: an address heard by the transport comes out of the manager here and enters
        // the dialog's list.
        m_manager->NoticeBLEDeviceName = [this](const QString &address) { m_form.AddDeviceName(address); };
    }
    ~BLESelectFrmManagerTest() override { m_form.hide(); }

    // Declared first, so the folder is removed only after the manager that was given paths inside
    // it is gone.
    QTemporaryDir m_folder;
    test::RecordingMsgBox m_prompt;
    test::FakeDesktop m_desktop;
    std::shared_ptr<test::FakeBleClientFactory> m_radio = std::make_shared<test::FakeBleClientFactory>();
    std::unique_ptr<TAppManager> m_manager;
    // Declared last, so it is destroyed first, while the manager and the radio used by its search
    // callbacks still exist.
    TBLESelectFrm m_form;
};

TEST_F(BLESelectFrmManagerTest, AddressesHeardArriveAndAreListed)
{
    m_radio->Place({QStringLiteral("a1b2c3d4e5f6"), QStringLiteral("RZ614-0001"), {}, {}, {}});
    m_radio->Place({QStringLiteral("0a0b0c0d0e0f"), QStringLiteral("RZ614-0002"), {}, {}, {}});
    m_radio->Place({QStringLiteral("111111111111"), QStringLiteral("other instrument"), {}, {}, {}});
    // Has to be set before the search starts, because the type goes along with the scan request.
    m_form.SetProductType(kTestIndicatorType);
    m_form.show();
    QApplication::processEvents();
    m_form.SearchButtonClick();

    // Four reports for two expected rows: the device with the foreign name is left out, and the
    // repeated first address is not listed again.
    m_radio->Advertise(QStringLiteral("a1b2c3d4e5f6"));
    m_radio->Advertise(QStringLiteral("111111111111"));
    m_radio->Advertise(QStringLiteral("0a0b0c0d0e0f"));
    m_radio->Advertise(QStringLiteral("a1b2c3d4e5f6"));
    QApplication::processEvents();

    QStringList listed;
    for (int row = 0; row < m_form.DeviceList().count(); ++row)
        listed.append(m_form.DeviceList().item(row)->text());
    // The radio's plain lower-case address is listed in upper case with colons, so a1b2c3d4e5f6
    // becomes A1:B2:C3:D4:E5:F6. The rows keep the order in which the devices were heard.
    EXPECT_EQ(listed, (QStringList{"A1:B2:C3:D4:E5:F6", "0A:0B:0C:0D:0E:0F"}));
    EXPECT_TRUE(m_prompt.Calls.empty());

    // No row was chosen by hand, so OK takes the first address, which was selected when it
    // arrived.
    m_form.OKButtonClick();
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    EXPECT_EQ(m_form.SelectedItem(), QStringLiteral("A1:B2:C3:D4:E5:F6"));
    EXPECT_EQ(m_radio->Advertise(QStringLiteral("0a0b0c0d0e0f")), 0) << "the search has stopped";
}

} // namespace
} // namespace davro
