// The Bluetooth LE transport against scripted fake clients: addresses and
// their matching, discovery and subscription up to the link up, the framing
// of each product type, link loss, failures reaching the user, the search,
// closing, and rebuilding the entries while links are up.

#include "engine/transport/CommunicationBLE.h"

#include "CaseName.h"
#include "FakeBleClient.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace davro {
namespace {

using test::FakeBleClientFactory;
using test::FakePeripheral;
using test::FakeReceiveId;
using test::FakeServiceId;
using test::TraceCapture;

// The messages are written out in this file instead of being taken from the transport, so that a
// changed wording is noticed.
const QString kCaption = QStringLiteral("BluetoothError");
const QString kNoAddress =
    QStringLiteral("BLE device number is not set. Please search with the BLE dev search button.");
// Expected for an adapter that is switched off, and when a scan cannot start for want of an
// adapter. The same error code raised later by a running client gives kNoBluetooth instead.
const QString kAdapterFault = QStringLiteral("Bluetooth is disabled or the device is not powered on.");
const QString kNoBluetooth = QStringLiteral("Your PC can't connect because it doesn't have bluetooth.");
const QString kTimeoutText = QStringLiteral(
    "A timeout has occurred. Turn the power of the measuring instrument off and then on again, "
    "and restart DAVRO.");

// Each address is needed in two spellings: with colons as the device settings store it, and
// without as the clients name a peripheral.
const QString kAddress = QStringLiteral("AA:BB:CC:DD:EE:FF");
const QString kServerId = QStringLiteral("AABBCCDDEEFF");
const QString kOtherAddress = QStringLiteral("11:22:33:44:55:66");
const QString kOtherServerId = QStringLiteral("112233445566");

// The recorded calls carry the ids of the fake client, not the UUIDs of the product, so these
// texts fit all product types.
const QString kSubscribe = QStringLiteral("Subscribe %1 %2").arg(FakeServiceId, FakeReceiveId);
const QString kUnsubscribe = QStringLiteral("Unsubscribe %1 %2").arg(FakeServiceId, FakeReceiveId);

// The name word and UUIDs each product type is expected to use.
struct Profile {
    int ProductType;
    QString Name; // an advertised name containing the word
    QString Service;
    QString Receive;
    QString Send;
};

// Types 29 and 33 have the same UUIDs, so the word in the advertised name is what tells them
// apart.
const std::vector<Profile> kProfiles = {
    {22, QStringLiteral("SB-270R 0042"), QStringLiteral("0783B03E-8535-B5A0-7140-A304D2495CB7"),
     QStringLiteral("0783B03E-8535-B5A0-7140-A304D2495CB8"),
     QStringLiteral("0783B03E-8535-B5A0-7140-A304D2495CBA")},
    {28, QStringLiteral("VQTC3-17"), QStringLiteral("CF8C1702-FC0A-43C4-8B73-8A58D83A7993"),
     QStringLiteral("E6BEBFC7-BC5C-42F5-8AA3-A4AB88ECCE6A"),
     QStringLiteral("35F6DE44-5F7A-451C-951A-F1CB6C705421")},
    {29, QStringLiteral("RZ614"), QStringLiteral("C1B25000-CAAF-6D0E-4C33-7DAE30052840"),
     QStringLiteral("C1B25013-CAAF-6D0E-4C33-7DAE30052840"),
     QStringLiteral("C1B25012-CAAF-6D0E-4C33-7DAE30052840")},
    {33, QStringLiteral("RZ611 A"), QStringLiteral("C1B25000-CAAF-6D0E-4C33-7DAE30052840"),
     QStringLiteral("C1B25013-CAAF-6D0E-4C33-7DAE30052840"),
     QStringLiteral("C1B25012-CAAF-6D0E-4C33-7DAE30052840")},
    {37, QStringLiteral("XY-9"), QStringLiteral("6E400001-B5A3-F393-E0A9-E50E24DCCA9E"),
     QStringLiteral("6E400003-B5A3-F393-E0A9-E50E24DCCA9E"),
     QStringLiteral("6E400002-B5A3-F393-E0A9-E50E24DCCA9E")},
};

// Throws for a type without a profile, which makes a mistyped number fail the test at once. A test
// of such a type has to build its peripheral by hand.
const Profile &ProfileOf(int productType)
{
    for (const Profile &profile : kProfiles) {
        if (profile.ProductType == productType)
            return profile;
    }
    throw std::invalid_argument("no such profile");
}

// A peripheral that matches the profile in every field. Tests of a mismatch start from it and
// change one thing.
FakePeripheral PeripheralOf(int productType, const QString &serverId)
{
    const Profile &profile = ProfileOf(productType);
    return {serverId, profile.Name, profile.Service, profile.Receive, profile.Send};
}

// Makes the settings of one device as the transport receives them. The address is stored
// unchecked, so that invalid ones can be tried too. The real-time mode makes a difference for type
// 28, in what is written after linking and in how it is closed.
TBLEDeviceInfo Device(int id, int productType, const QString &address, bool realTime = false)
{
    auto device = std::make_shared<TDeviceInfo>();
    device->SetDeviceId(id);
    device->Measurement->Device->BLEDev = address;
    device->Measurement->Device->RealTimeMode = realTime;
    auto product = std::make_shared<TProductInfo>();
    product->ProductType = productType;
    product->ComSetting.Method = CommBle;
    return {device, product};
}

// One message to the user, with everything that was passed to the callback. Comparing whole
// messages means a wrong caption or dialog type fails as well as a wrong text.
struct Message {
    QString Text;
    QString Caption;
    TMsgDlgType Type;
    bool operator==(const Message &) const = default;
};

void PrintTo(const Message &message, std::ostream *os)
{
    *os << '{' << message.Text.toStdString() << ", " << message.Caption.toStdString() << ", "
        << message.Type << '}';
}

using StateReport = std::pair<int, int>;
using FrameReport = std::pair<int, QString>;

// A transport over fake clients with every callback recorded.
class BleTest : public ::testing::Test {
protected:
    // Connects, disconnects, states and frames go into separate lists, so a test can clear one and
    // keep the others. The order between different kinds is not recorded.
    BleTest()
    {
        ble.NoticeConnect = [this](int id) { connects.push_back(id); };
        ble.NoticeDisconnect = [this](int id) { disconnects.push_back(id); };
        ble.NoticeState = [this](int id, int state) { states.emplace_back(id, state); };
        ble.ReceiveEvent = [this](int id, const QString &text) { frames.emplace_back(id, text); };
        ble.BLEDevName = [this](const QString &name) { names.append(name); };
        ble.BLEDevMessage = [this](const QString &text, const QString &caption, TMsgDlgType type) {
            messages.push_back({text, caption, type});
            // Runs while the transport is still inside the call that raised the message. This is
            // how a test calls back into the transport at that moment.
            if (duringMessage)
                duringMessage();
        };
    }

    // Configures the devices; client n belongs to the n-th device.
    void Configure(const std::vector<TBLEDeviceInfo> &devices) { ble.UpdateDeviceInfo(devices); }

    // Opens a configured device and lets its peripheral advertise.
    void OpenAndLink(int deviceId, int productType, const QString &serverId)
    {
        // The peripheral must be in place before it can advertise, and the device must be scanning
        // to hear it. A failed assertion leaves just this helper; the calling test goes on.
        clients->Place(PeripheralOf(productType, serverId));
        ASSERT_TRUE(ble.OpenDevice(deviceId));
        // A result of 0 would mean that no scanning client heard the advertisement.
        ASSERT_GE(clients->Advertise(serverId), 1);
    }

    // One device of the product type at kAddress, linked.
    void LinkOne(int productType, bool realTime = false)
    {
        // Configuring drops any previous entries, so this can be used repeatedly within a test;
        // the newest client then has the highest number.
        Configure({Device(1, productType, kAddress, realTime)});
        OpenAndLink(1, productType, kServerId);
    }

    // Reads the record kept by the factory, not the client itself, so the calls can still be
    // examined after the client has been destroyed.
    const QStringList &Calls(int client) const { return clients->Record(client).Calls; }

    // Declared before ble, whose initialiser passes it on. It is shared so that the test can steer
    // the clients which the transport makes from it.
    std::shared_ptr<FakeBleClientFactory> clients = std::make_shared<FakeBleClientFactory>();
    TCommunicationBLE ble{clients};
    std::vector<int> connects;
    std::vector<int> disconnects;
    std::vector<StateReport> states;
    std::vector<FrameReport> frames;
    QStringList names;
    std::vector<Message> messages;
    std::function<void()> duringMessage;
};

// ---------------------------------------------------------------------------
// Addresses

TEST(BleAddressTest, StoredAddressIsAcceptedOnlyAsTwelveHexDigits)
{
    // Colons may be there or not, and letters come out in capitals: "0a:1b:2c:3d:4e:5f" gives
    // "0A1B2C3D4E5F". Anything else gives an empty text, including dashes as separators, a digit
    // too few or too many, and digits outside ASCII that a general digit check would let through.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("AA:BB:CC:DD:EE:FF"), QStringLiteral("AABBCCDDEEFF")},
        {QStringLiteral("0a:1b:2c:3d:4e:5f"), QStringLiteral("0A1B2C3D4E5F")},
        {QStringLiteral("AABBCCDDEEFF"), QStringLiteral("AABBCCDDEEFF")},
        {QString(), QString()},
        {QStringLiteral("AA:BB:CC"), QString()},
        {QStringLiteral("AA:BB:CC:DD:EE:F"), QString()},
        {QStringLiteral("AA:BB:CC:DD:EE:FF:00"), QString()},
        {QStringLiteral("AA-BB-CC-DD-EE-FF"), QString()},
        {QStringLiteral("GG:BB:CC:DD:EE:FF"), QString()},
        {QStringLiteral("AA:BB:CC:DD:EE:F\u0661"), QString()}, // a non-ASCII digit
    };
    for (const auto &[stored, expected] : cases) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_EQ(RemoveAddressColons(stored), expected);
    }
}

TEST(BleAddressTest, ColonsAreInsertedOnlyIntoTwelveHexDigits)
{
    // The way back from the form that clients use. The refused ones have ten digits, fourteen
    // digits, and characters that are no hex digits.
    EXPECT_EQ(InsertAddressColons(QStringLiteral("AABBCCDDEEFF")), QStringLiteral("AA:BB:CC:DD:EE:FF"));
    EXPECT_EQ(InsertAddressColons(QStringLiteral("AABBCCDDEE")), QString());
    EXPECT_EQ(InsertAddressColons(QStringLiteral("AABBCCDDEEFF00")), QString());
    EXPECT_EQ(InsertAddressColons(QStringLiteral("{0000-11112222}")), QString());
}

// ---------------------------------------------------------------------------
// Opening and linking

TEST_F(BleTest, RebuildAnnouncesEveryDevicePresentAtOnce)
{
    // No scan or advertisement has happened yet: a Bluetooth device is present as soon as it is
    // configured, in the order of the list.
    Configure({Device(3, 29, kAddress), Device(5, 37, kOtherAddress)});
    EXPECT_EQ(connects, (std::vector<int>{3, 5}));
    EXPECT_TRUE(disconnects.empty());
    EXPECT_EQ(clients->Record(0).TimeoutSeconds, 60);
}

TEST_F(BleTest, OpenWithoutValidAddressShowsSearchHint)
{
    const QStringList addresses = {QString(), QStringLiteral("AA:BB:CC"),
                                   QStringLiteral("AA:BB:CC:DD:EE:GG")};
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        messages.clear();
        // Each round configures anew and so makes another client. The count includes those already
        // dropped, which is why the newest is the count less one.
        Configure({Device(1, 29, address)});
        const int client = clients->ClientCount() - 1;

        EXPECT_FALSE(ble.OpenDevice(1));
        EXPECT_EQ(messages, (std::vector<Message>{{kNoAddress, kCaption, DlgWarning}}));
        // The address is checked before the client is asked to scan.
        EXPECT_FALSE(Calls(client).contains(QStringLiteral("StartScanning")));
    }
}

TEST_F(BleTest, UnknownDeviceDoesNotOpen)
{
    Configure({Device(1, 29, kAddress)});
    // Refused without a message to the user, unlike a known device with a bad address.
    EXPECT_FALSE(ble.OpenDevice(2));
    EXPECT_TRUE(messages.empty());
}

TEST_F(BleTest, ConnectsOnlyToStoredAddressAdvertisingTheNameWord)
{
    // Stored in small letters, whereas the client reports capitals; both have to be brought to the
    // same form before they are compared.
    Configure({Device(1, 29, QStringLiteral("aa:bb:cc:dd:ee:ff"))});
    ASSERT_TRUE(ble.OpenDevice(1));
    EXPECT_TRUE(clients->Client(0)->Scanning());

    // One condition is broken at a time: this one has the right name at another address, and the
    // next has the right address with the name in small letters.
    FakePeripheral stranger = PeripheralOf(29, kOtherServerId);
    clients->Place(stranger);
    FakePeripheral wrongName = PeripheralOf(29, kServerId);
    wrongName.Name = QStringLiteral("rz614"); // the word is matched exactly
    clients->Place(wrongName);
    clients->Advertise(kOtherServerId);
    clients->Advertise(kServerId);
    // Neither may have been connected to, not even for a short time, as no state was reported
    // either.
    EXPECT_EQ(clients->LinkCount(kServerId) + clients->LinkCount(kOtherServerId), 0);
    EXPECT_TRUE(states.empty());

    // Takes the place of the wrongly named one under the same address. The scan is still running,
    // so no new open is needed.
    clients->Place(PeripheralOf(29, kServerId));
    clients->Advertise(kServerId);
    EXPECT_TRUE(Calls(0).contains(QStringLiteral("Connect AABBCCDDEEFF")));
    // Scanning ends with the connection.
    EXPECT_FALSE(clients->Client(0)->Scanning());
    // The pair is the device id and its state; 2 means that the link is up.
    EXPECT_EQ(states, (std::vector<StateReport>{{1, 2}}));

    // Further advertisements do not connect again.
    const qsizetype callCount = Calls(0).size();
    clients->Advertise(kServerId);
    EXPECT_EQ(Calls(0).size(), callCount);
}

TEST_F(BleTest, ProductTypeWithoutBluetoothProfileNeverConnects)
{
    Configure({Device(1, 5, kAddress)});
    // Opening still succeeds and scans; there is just nothing that could match.
    ASSERT_TRUE(ble.OpenDevice(1));
    // The address fits and the name is empty, so a missing name word that was taken to match
    // anything would show up as a link.
    clients->Place({kServerId, QString(), {}, {}, {}});
    clients->Advertise(kServerId);
    EXPECT_EQ(clients->LinkCount(kServerId), 0);
}

TEST_F(BleTest, OpenRefusedWithoutUsableAdapter)
{
    struct Case {
        BleAdapterState Adapter;
        Message Expected;
    };
    const std::vector<Case> cases = {
        {BleAdapterState::Missing, {kNoBluetooth, kCaption, DlgInformation}},
        {BleAdapterState::PoweredOff, {kAdapterFault, kCaption, DlgWarning}},
    };
    Configure({Device(1, 29, kAddress)});
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Adapter));
        messages.clear();
        // Changed after the device was configured: the adapter is looked at when opening, not once
        // when the entries are built.
        clients->Adapter = c.Adapter;

        EXPECT_FALSE(ble.OpenDevice(1));
        // The search makes the same check and shows the same message, hence the expected message
        // twice.
        ble.GetScanBLEDevice(29);
        EXPECT_EQ(messages, (std::vector<Message>{c.Expected, c.Expected}));
        EXPECT_TRUE(Calls(0).isEmpty());
        EXPECT_EQ(clients->ClientCount(), 1); // no search client was needed
    }
}

TEST_F(BleTest, ScanThatDoesNotStartIsReported)
{
    struct Case {
        TBleError Failure;
        QString Expected;
    };
    // Normally the text is the code and the description, as in "999: Odd". A timeout gets advice
    // on a second line, and a missing adapter replaces the text altogether.
    const std::vector<Case> cases = {
        {{BleErrorNoAdapter, QStringLiteral("gone")}, kAdapterFault},
        {{BleErrorTimeout, QStringLiteral("Timeout.")},
         QStringLiteral("301: Timeout.\r\n") + kTimeoutText},
        {{999, QStringLiteral("Odd")}, QStringLiteral("999: Odd")},
        {{BleErrorAbnormalState, QStringLiteral("Stuck")}, QStringLiteral("-1: Stuck")},
    };
    Configure({Device(1, 29, kAddress)});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Failure.Code);
        messages.clear();
        // Meant for the next scan, so it is set again in each round.
        clients->Client(0)->NextScanFailure = c.Failure;

        EXPECT_FALSE(ble.OpenDevice(1));
        EXPECT_EQ(messages, (std::vector<Message>{{c.Expected, kCaption, DlgWarning}}));
        EXPECT_FALSE(clients->Client(0)->Scanning());
        // A failed start must not leave the entry marked as open.
        EXPECT_FALSE(ble.BLEDeviceInfoList().front()->IsOpened());
    }
}

TEST_F(BleTest, SecondOpenWhileOneRunsIsRefused)
{
    // Device 1 has no address, so opening it raises a message; from within that message device 2,
    // which could be opened, is tried.
    Configure({Device(1, 29, QString()), Device(2, 29, kAddress)});
    bool nestedResult = true;
    duringMessage = [&] {
        duringMessage = nullptr;
        nestedResult = ble.OpenDevice(2);
    };
    EXPECT_FALSE(ble.OpenDevice(1));
    EXPECT_FALSE(nestedResult);
    // The refusal holds just while the first open runs. Afterwards the same call succeeds, even
    // though that open failed.
    EXPECT_TRUE(ble.OpenDevice(2));
}

// ---------------------------------------------------------------------------
// Each product type: discovery, subscription and framing

struct FramingCase {
    // The notifications are sent one by one in this order. Frames holds what must come out, which
    // may be fewer where parts are joined or dropped.
    int ProductType;
    std::vector<QByteArray> Notifications;
    std::vector<QString> Frames;
};

void PrintTo(const FramingCase &c, std::ostream *os)
{
    *os << "product type " << c.ProductType;
}

// Supplies the case's part of the test name, since the struct has no name member.
std::string NameOf(const FramingCase &c)
{
    return "ProductType" + test::NameFromNumber(c.ProductType);
}

class BleFramingTest : public BleTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(BleFramingTest, LinksUpOverTheProductsUuidsAndCutsFrames)
{
    const FramingCase &c = GetParam();
    const Profile &profile = ProfileOf(c.ProductType);
    LinkOne(c.ProductType);

    // Discovery asks for the service of this product, not for everything the peripheral offers.
    EXPECT_TRUE(Calls(0).contains(QStringLiteral("DiscoverServices ") + profile.Service));
    EXPECT_EQ(states, (std::vector<StateReport>{{1, 2}}));
    // The state was reported above; here the subscription behind it is checked, without which no
    // notification would arrive.
    EXPECT_TRUE(clients->Client(0)->Subscribed(FakeServiceId, FakeReceiveId));

    // A result of 1 means that one client received it, so a missing frame further down is due to
    // the framing and not to the delivery.
    for (const QByteArray &notification : c.Notifications)
        EXPECT_EQ(clients->Notify(kServerId, notification), 1);
    std::vector<QString> received;
    for (const auto &[id, text] : frames) {
        EXPECT_EQ(id, 1);
        received.push_back(text);
    }
    EXPECT_EQ(received, c.Frames);
}

// Type 22 drops "12.3;OK" with two fields, but joins "+0.5;" and "OK 2", whose blank makes the
// third. Types 29 and 33 end a frame at the carriage return, so "+4\n" stays pending. Type 37
// needs carriage return and line feed, which may come in separate notifications; the final "3\r"
// is therefore still incomplete.
INSTANTIATE_TEST_SUITE_P(
    ProductTypes, BleFramingTest,
    ::testing::Values(
        // Records of fewer than three fields are dropped; blanks separate too.
        FramingCase{22,
                    {"12.3;OK\r", "12.3;OK;1\r", "+0.5;", "OK 2\r", "a;b\r"},
                    {QStringLiteral("12.3;OK;1\r"), QStringLiteral("+0.5;OK 2\r")}},
        // Every notification is a frame, except the first after connecting.
        FramingCase{28, {"+9.99", "+1.00\r", "+2.00"}, {QStringLiteral("+1.00\r"), QStringLiteral("+2.00")}},
        FramingCase{29, {"+01.", "23\r", "+4\n"}, {QStringLiteral("+01.23\r")}},
        FramingCase{33, {"A\r", "B", "C\r"}, {QStringLiteral("A\r"), QStringLiteral("BC\r")}},
        FramingCase{37, {"1.0,", "2.0\r", "\n", "3\r"}, {QStringLiteral("1.0,2.0\r\n")}}),
    test::CaseName());

TEST_F(BleTest, ModeSwitchedTypeIsToldItsModeOnceLinked)
{
    // Real-time mode is announced as REAL, the other mode as SLEEP.
    const std::vector<std::pair<bool, QByteArray>> cases = {{true, "REAL"}, {false, "SLEEP"}};
    for (const auto &[realTime, expected] : cases) {
        SCOPED_TRACE(expected.toStdString());
        // A peripheral of its own for each mode, so that the texts written in one round do not
        // appear in the other.
        const QString serverId = realTime ? kServerId : kOtherServerId;
        Configure({Device(1, 28, InsertAddressColons(serverId), realTime)});
        OpenAndLink(1, 28, serverId);
        EXPECT_EQ(clients->Written(serverId), (std::vector<QByteArray>{expected}));
    }
}

TEST_F(BleTest, PartialFrameIsBounded)
{
    const TraceCapture trace;
    LinkOne(29);
    // One byte more than fits, without an end of frame. The collected part is discarded and
    // traced, and the record that follows has to come out whole, without any of it in front.
    clients->Notify(kServerId, QByteArray(TBLEReceiveFramer::Capacity + 1, 'x'));
    clients->Notify(kServerId, "+1.5\r");
    EXPECT_EQ(frames, (std::vector<FrameReport>{{1, QStringLiteral("+1.5\r")}}));
    EXPECT_FALSE(trace.Lines().isEmpty());
}

// ---------------------------------------------------------------------------
// Link loss and failures

TEST_F(BleTest, OfflineReportsLinkDownAndNothingReconnectsByItself)
{
    LinkOne(28, true);
    // Type 28 ignores the first notification after connecting, so this one uses up that exception.
    clients->Notify(kServerId, "dropped");
    clients->Notify(kServerId, "kept");

    // Only a lost link counts.
    clients->DropLinks(kServerId, QStringLiteral("Closed"));
    EXPECT_EQ(states, (std::vector<StateReport>{{1, 2}}));
    // The entry counts as open although its link has gone, so it is closed before it is linked
    // again.
    ASSERT_TRUE(ble.CloseDevice(1));
    OpenAndLink(1, 28, kServerId);
    states.clear();

    // Without a reason given, the fake reports the kind of loss that counts, and the state goes to
    // 1.
    ASSERT_EQ(clients->DropLinks(kServerId), 1);
    EXPECT_EQ(states, (std::vector<StateReport>{{1, 1}}));
    EXPECT_EQ(clients->Advertise(kServerId), 0); // not scanning
    // A lost link does not close the device. It waits for another OpenDevice, which is accepted
    // although the entry is still marked as open.
    EXPECT_TRUE(ble.BLEDeviceInfoList().front()->IsOpened());

    // Opened again, the first notification after connecting is dropped anew.
    frames.clear();
    OpenAndLink(1, 28, kServerId);
    // The exception for the first notification belongs to the connection, not to the entry, and so
    // applies again.
    clients->Notify(kServerId, "again dropped");
    clients->Notify(kServerId, "+3.00");
    EXPECT_EQ(frames, (std::vector<FrameReport>{{1, QStringLiteral("+3.00")}}));
}

TEST_F(BleTest, ClientErrorReachesUserAndDropsTheLink)
{
    struct Case {
        int Code;
        QString Description;
        QString Expected;
    };
    // Known codes have a text of their own and the description is ignored. An unknown code gives
    // code and description without a blank, "42:Boom", unlike the "999: Odd" of a scan that does
    // not start.
    const std::vector<Case> cases = {
        {BleErrorTimeout, QStringLiteral("Timeout."), kTimeoutText},
        {BleErrorDeviceNotFound, QStringLiteral("x"),
         QStringLiteral("Measuring instrument not found. Please unpair or power cycle the instrument.")},
        {BleErrorNotConnected, QStringLiteral("x"),
         QStringLiteral("The status is abnormal when not connected.Turn the power of the measuring "
                        "instrument off and then on again, and restart DAVRO.")},
        {BleErrorUnsupportedVersion, QStringLiteral("x"),
         QStringLiteral("You cannot connect with your Bluetooth Ver.")},
        {BleErrorNoAdapter, QStringLiteral("x"), kNoBluetooth},
        {BleErrorAbnormalState, QStringLiteral("x"),
         QStringLiteral("The software status has been determined to be abnormal. Turn the power of "
                        "the measuring instrument off and then on again, and restart DAVRO.")},
        {42, QStringLiteral("Boom"), QStringLiteral("42:Boom")},
    };
    Configure({Device(1, 29, kAddress)});
    clients->Place(PeripheralOf(29, kServerId));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Code);
        // Brings the entry back to closed after the error of the previous round. In the first
        // round it is not open, and closing succeeds all the same.
        ASSERT_TRUE(ble.CloseDevice(1));
        ASSERT_TRUE(ble.OpenDevice(1));
        ASSERT_EQ(clients->Advertise(kServerId), 1);
        // Removes the link up, so that the single state expected below is the one caused by the
        // error.
        states.clear();
        messages.clear();

        clients->Client(0)->RaiseError(c.Code, c.Description);
        EXPECT_EQ(messages, (std::vector<Message>{{c.Expected, kCaption, DlgWarning}}));
        EXPECT_EQ(clients->LinkCount(kServerId), 0);
        // Disconnecting is the last thing the client is told.
        EXPECT_EQ(Calls(0).back(), QStringLiteral("Disconnect"));
        EXPECT_EQ(states, (std::vector<StateReport>{{1, 1}})); // the link is no longer up
    }
}

TEST_F(BleTest, ErrorWhileScanningStopsTheScan)
{
    Configure({Device(1, 29, kAddress)});
    ASSERT_TRUE(ble.OpenDevice(1));
    // The scan is given up although no connection exists. State 1 is not reported, since it would
    // announce the loss of a link that was not there.
    clients->Client(0)->RaiseError(BleErrorTimeout, QStringLiteral("Timeout."));
    EXPECT_FALSE(clients->Client(0)->Scanning());
    EXPECT_TRUE(states.empty()); // the link was never up
}

TEST_F(BleTest, ScanStopWithErrorShowsItsDescription)
{
    Configure({Device(1, 29, kAddress)});
    ASSERT_TRUE(ble.OpenDevice(1));
    // Code 0 is the ordinary end of a scan and needs no message.
    clients->Client(0)->StopScanWith(0, QString());
    EXPECT_TRUE(messages.empty());

    // The scan has ended, so the device is opened again to have one that can break off.
    ASSERT_TRUE(ble.OpenDevice(1));
    clients->Client(0)->StopScanWith(BleErrorTimeout, QStringLiteral("The scan broke off."));
    // The description is shown alone, without the code and without the advice that other timeouts
    // bring.
    EXPECT_EQ(messages,
              (std::vector<Message>{{QStringLiteral("The scan broke off."), kCaption, DlgWarning}}));
    EXPECT_EQ(Calls(0).back(), QStringLiteral("Disconnect"));
}

// ---------------------------------------------------------------------------
// Writing

TEST_F(BleTest, SendDataWritesToTheSendCharacteristic)
{
    const TraceCapture trace;
    // The second device is configured but not opened, so it has an entry and a client without a
    // link.
    Configure({Device(1, 29, kAddress), Device(2, 29, kOtherAddress)});
    OpenAndLink(1, 29, kServerId);
    EXPECT_EQ(ble.SendData(1, QStringLiteral("Q1\r")), 1);
    EXPECT_EQ(ble.SendData(2, QStringLiteral("Q2\r")), 0); // not linked
    // The results need care: 1 for a device that was written to, 0 for a known one without a link,
    // and 1 again for an unknown id, although nothing is written for it.
    EXPECT_EQ(ble.SendData(9, QStringLiteral("Q9\r")), 1); // unknown
    EXPECT_EQ(clients->Written(kServerId), (std::vector<QByteArray>{"Q1\r"}));
    EXPECT_TRUE(Calls(1).filter(QStringLiteral("PostValue")).isEmpty());
    // The text that could not be sent is left in the trace.
    EXPECT_FALSE(trace.Lines().filter(QStringLiteral("Q2")).isEmpty());
}

TEST_F(BleTest, RequestMeasurementRenewsSubscriptionAndAsks)
{
    LinkOne(29);
    // Marks where the calls of linking end, since these contain a subscription too.
    const qsizetype before = Calls(0).size();
    EXPECT_TRUE(ble.RequestMeasurement(1));
    // Unsubscribing has to come first, then subscribing; the request is written on top of that, so
    // its answer meets a fresh subscription.
    EXPECT_EQ(Calls(0).mid(before).first(2), (QStringList{kUnsubscribe, kSubscribe}));
    EXPECT_EQ(clients->Written(kServerId), (std::vector<QByteArray>{"?\r"}));
    EXPECT_TRUE(clients->Client(0)->Subscribed(FakeServiceId, FakeReceiveId));

    // Refused for an unknown device, and below for one that has been closed.
    EXPECT_FALSE(ble.RequestMeasurement(2));
    ASSERT_TRUE(ble.CloseDevice(1));
    EXPECT_FALSE(ble.RequestMeasurement(1));
}

// ---------------------------------------------------------------------------
// The search

TEST_F(BleTest, SearchOffersNewAddressesOfTheProductTypeOnly)
{
    // Its client is number 0, so the one made for the search becomes number 1.
    Configure({Device(1, 22, kAddress)});
    clients->Place(PeripheralOf(22, kServerId));                        // configured
    clients->Place(PeripheralOf(22, kOtherServerId));                   // new
    clients->Place(PeripheralOf(37, QStringLiteral("778899AABBCC")));  // other product type

    ble.GetScanBLEDevice(22);
    ASSERT_EQ(clients->ClientCount(), 2);
    EXPECT_TRUE(clients->Client(1)->Scanning());
    // The type searched for is kept by the transport and decides which names are offered.
    EXPECT_EQ(ble.ProductType(), 22);

    // This address already belongs to a configured device and is not offered again.
    clients->Advertise(kServerId);
    clients->Advertise(kOtherServerId);
    // A peripheral advertises repeatedly; the second time it must not be offered once more.
    clients->Advertise(kOtherServerId);
    clients->Advertise(QStringLiteral("778899AABBCC"));
    EXPECT_EQ(names, QStringList{kOtherAddress});
    // The address found is kept with colons, the form in which it can be stored in the settings.
    EXPECT_EQ(ble.BLEDevAddr(), kOtherAddress);

    // A new search hears everything anew, through the same client.
    ble.GetScanBLEDevice(22);
    clients->Advertise(kOtherServerId);
    EXPECT_EQ(names, (QStringList{kOtherAddress, kOtherAddress}));
    EXPECT_EQ(clients->ClientCount(), 2);

    ble.StopBLEDiscovery();
    EXPECT_FALSE(clients->Client(1)->Scanning());
    // The configured device was not opened, so once the search has stopped nobody is listening.
    EXPECT_EQ(clients->Advertise(kOtherServerId), 0);
}

TEST_F(BleTest, SearchErrorIsShownWithoutStoppingTheSearch)
{
    // No device is configured, so the search client is number 0.
    ble.GetScanBLEDevice(37);
    clients->Client(0)->RaiseError(BleErrorUnsupportedVersion, QStringLiteral("x"));
    EXPECT_EQ(messages, (std::vector<Message>{{QStringLiteral("You cannot connect with your Bluetooth Ver."),
                                                kCaption, DlgWarning}}));
    // In contrast to an error on a device's client, which ends its scan, this one leaves the
    // search running.
    EXPECT_TRUE(clients->Client(0)->Scanning());
}

TEST_F(BleTest, CheckMakesTheSearchClientAndReportsMissingAdapter)
{
    // With a working adapter the check is silent, but it leaves the search client ready.
    ble.CheckBLEFunction();
    EXPECT_EQ(clients->ClientCount(), 1);
    EXPECT_TRUE(messages.empty());

    clients->Adapter = BleAdapterState::Missing;
    // Uses the existing client and looks at the adapter again, so one that disappeared later is
    // noticed.
    ble.CheckBLEFunction();
    EXPECT_EQ(clients->ClientCount(), 1);
    EXPECT_EQ(messages, (std::vector<Message>{{kNoBluetooth, kCaption, DlgInformation}}));
}

// ---------------------------------------------------------------------------
// Closing and rebuilding

TEST_F(BleTest, CloseUnsubscribesAndDisconnects)
{
    struct Case {
        int ProductType;
        bool RealTime;
        bool Unsubscribes;
    };
    // Type 29 unsubscribes on closing. Type 28 does so in real-time mode and otherwise just
    // disconnects.
    const std::vector<Case> cases = {{29, false, true}, {28, true, true}, {28, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ProductType << " real time " << c.RealTime);
        LinkOne(c.ProductType, c.RealTime);
        // The device was configured last, so its client is the newest one.
        const int client = clients->ClientCount() - 1;
        const qsizetype before = Calls(client).size();
        states.clear();

        EXPECT_TRUE(ble.CloseDevice(1));
        const QStringList closing = Calls(client).mid(before);
        EXPECT_EQ(closing.contains(kUnsubscribe), c.Unsubscribes);
        EXPECT_EQ(closing.back(), QStringLiteral("Disconnect"));
        EXPECT_EQ(clients->LinkCount(kServerId), 0);
        // Closing reports the end of the link itself, once, without waiting for the client to
        // report a loss.
        EXPECT_EQ(states, (std::vector<StateReport>{{1, 1}}));
        EXPECT_FALSE(ble.BLEDeviceInfoList().front()->IsOpened());
    }
}

TEST_F(BleTest, CloseOfScanningDeviceStopsTheScan)
{
    Configure({Device(1, 29, kAddress), Device(2, 29, kOtherAddress)});
    ASSERT_TRUE(ble.OpenDevice(1));
    EXPECT_TRUE(ble.CloseDevice(1));
    EXPECT_FALSE(clients->Client(0)->Scanning());
    // State 1 is reported although the link was not up yet. Closing differs here from an error
    // during the scan, which reports nothing.
    EXPECT_EQ(states, (std::vector<StateReport>{{1, 1}}));

    // Not open: nothing to do; unknown: refused.
    states.clear();
    EXPECT_TRUE(ble.CloseDevice(2));
    EXPECT_TRUE(Calls(1).isEmpty());
    EXPECT_FALSE(ble.CloseDevice(7));
    EXPECT_TRUE(states.empty());
}

TEST_F(BleTest, CloseAllClosesEveryOpenDevice)
{
    Configure({Device(1, 29, kAddress), Device(2, 37, kOtherAddress)});
    OpenAndLink(1, 29, kServerId);
    OpenAndLink(2, 37, kOtherServerId);
    states.clear();
    // Device by device in the order of the entries, as the states below show.
    ble.CloseDeviceAll();
    EXPECT_EQ(clients->LinkCount(kServerId) + clients->LinkCount(kOtherServerId), 0);
    EXPECT_EQ(states, (std::vector<StateReport>{{1, 1}, {2, 1}}));
}

TEST_F(BleTest, RebuildClosesOldLinksBeforeDroppingTheirEntries)
{
    Configure({Device(1, 29, kAddress), Device(2, 37, kOtherAddress)});
    OpenAndLink(1, 29, kServerId);
    OpenAndLink(2, 37, kOtherServerId);
    states.clear();
    // Both were announced when first configured; what remains is what the rebuild announces.
    connects.clear();

    Configure({Device(1, 29, kAddress)});
    for (int old : {0, 1}) {
        SCOPED_TRACE(old);
        EXPECT_TRUE(Calls(old).contains(QStringLiteral("Disconnect")));
        // The old clients are destroyed, not just disconnected, while their recorded calls can
        // still be read.
        EXPECT_EQ(clients->Client(old), nullptr);
    }
    EXPECT_TRUE(Calls(0).contains(kUnsubscribe));
    // Device 2 is missing from the new list, yet its end is still reported. That works because the
    // links are closed while the old entries exist.
    EXPECT_EQ(states, (std::vector<StateReport>{{1, 1}, {2, 1}}));
    EXPECT_EQ(connects, std::vector<int>{1});

    // Nothing reaches the dropped entries; the new one links on its own.
    EXPECT_EQ(clients->Notify(kServerId, "+1\r") + clients->Notify(kOtherServerId, "+2\n"), 0);
    // The rebuilt device starts closed, with a client of its own, and has to be opened again.
    OpenAndLink(1, 29, kServerId);
    clients->Notify(kServerId, "+3\r");
    EXPECT_EQ(frames, (std::vector<FrameReport>{{1, QStringLiteral("+3\r")}}));
}

} // namespace
} // namespace davro
