// Connecting from the device list panel runs the connect sequence of the
// headless probe: through a real application manager over fake links that
// keep what they were sent, a prompt with scripted answers and a fixed
// clock. The reference text becomes its command, the mode is sent when set,
// a CSV device gets its file named after the clock, a spreadsheet device
// with earlier records asks where to go on, and a failed open sends nothing
// and leaves the row unconnected.

#include "window/DeviceList.h"

#include "CaseName.h"
#include "FakeDesktop.h"
#include "FakeLinks.h"
#include "ManualTickSource.h"
#include "QtPrinters.h"
#include "RecordingMsgBox.h"
#include "engine/CommandClass.h"
#include "manager/AppManager.h"
#include "manager/DeviceConnector.h"
#include "manager/ExcelOutput.h"
#include "manager/ExcelWritePosition.h"
#include "manager/RecordClass.h"
#include "model/AppSettings.h"

#include <QDir>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace davro {
namespace {

using test::FakeAnt;
using test::FakeBle;
using test::FakeSerial;
using test::ManualTickSource;
using test::RecordingMsgBox;

// Catalogue products (product id: the commands they take).
constexpr int kIndicator = 19;           // serial; REF1, REF2, the four modes
constexpr int kThreePointMicrometer = 4; // serial; REF1 to REF4

// Month, day, hour, minute and second are all different, so a file name that mixed up two of them
// would not match. The moment reads 2024-0102-030405 in the CSV name.
const QDateTime kNow(QDate(2024, 1, 2), QTime(3, 4, 5));

// Members are destroyed in reverse order of declaration: List, Callbacks and Connector go before
// Manager, and Manager goes before the prompt, the window, the desktop and the temporary folder it
// was given. Keep that order when adding members, because Manager and Connector work on objects
// declared above them.
class DeviceListConnectTest : public ::testing::Test {
protected:
    DeviceListConnectTest()
    {
        TAppManagerEnvironment environment;
        auto serial = std::make_unique<FakeSerial>();
        // The plain pointer has to be taken before the link is moved into the environment, since
        // serial is null afterwards. The tests use it to steer the link and to read what reached
        // it.
        Serial = serial.get();
        environment.Transports = {std::move(serial), std::make_unique<FakeAnt>(),
                                  std::make_unique<FakeBle>()};
        // No test here advances these tick sources, so a command that waits for a tick can still
        // be in the queue when a test looks. CommandsTo therefore reads the queue as well as the
        // link.
        environment.TickSourceFactory = [](const TTimerKind &kind, TTimerEvent event) {
            return std::make_unique<ManualTickSource>(kind, std::move(event));
        };
        environment.SettingFolder = Folder.filePath(QStringLiteral("setting"));
        environment.OutputFolder = OutputFolder();
        environment.Clock = [] { return kNow; };
        environment.KeystrokeSession = Desktop.Opener();
        // Creates the output folder inside the temporary one before the manager and the connector
        // are built with its path.
        QDir().mkpath(OutputFolder());
        Manager = std::make_unique<TAppManager>(&Window, Folder.filePath(QStringLiteral("tmp")), Prompt,
                                                std::move(environment));
        // The connector gets the same prompt, output folder and fixed time as the manager, so
        // questions land in one recorder and file names can be predicted whichever of the two
        // makes them.
        Connector = std::make_unique<TDeviceConnector>(*Manager, Prompt, OutputFolder(), [] { return kNow; });

        Callbacks.RequestProductInfo = [this](int id) { return Manager->RequestAppSettingsProductInfo(id); };
        Callbacks.RequestSeriesIcon = [this](int id) { return Manager->RequestSeriesIconName(id); };
        Callbacks.NoticeOpenPort = [this](int id) { Opened.push_back(id); };
        // The connector provides the connecting side of the callbacks, which makes a button click
        // run the real sequence. SetSingleDisplay and NoticeClosePort are not assigned by hand in
        // this fixture.
        Callbacks.SetConnector(*Connector);
    }

    QString OutputFolder() const { return Folder.filePath(QStringLiteral("output")); }

    // Registers a device of a serial product, set up as the case says,
    // present on the link, with its row in the panel.
    int AddDevice(int productId, const std::function<void(TDeviceSettings &)> &setUp = {})
    {
        // The device is added to a copy of the settings, and the manager learns of it when the
        // copy is handed back through SetAppSettings. Whatever setUp changes must therefore be in
        // place before that call. The product id has to exist in the catalogue, because the result
        // of GetProductInfo is dereferenced unchecked.
        const std::shared_ptr<TAppSettings> edited = Manager->AppSettingsClone();
        const TDeviceInfoPtr device =
            edited->CreateDeviceInfo(*edited->ProductInfoList->GetProductInfo(productId));
        // The default argument is an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (setUp)
            setUp(*device->Measurement->Device);
        const int id = device->DeviceId;
        Manager->SetAppSettings(nullptr, edited);
        // The link reports the device after the manager has its settings, so the id is already
        // known by then. The row is then built from the manager's own record of the device, not
        // from the edited copy.
        Serial->NoticeConnect(id);
        List.AddCommList(*Manager->RequestAppSettingsDeviceInfo(id));
        return id;
    }

    // The texts sent to the device or waiting their turn, in order.
    QStringList CommandsTo(int deviceId) const
    {
        // Texts that reached the link come first, then queue entries that are still waiting.
        // Entries with a SendState other than 0 are left out, so the queue adds just what has not
        // gone out yet.
        QStringList texts;
        for (const test::SentText &text : Serial->Sent) {
            if (text.DeviceId == deviceId)
                texts << text.Text;
        }
        for (const TSendCommand &entry : Manager->Command().SendCommands()) {
            if (entry.DeviceId == deviceId && entry.SendState == 0)
                texts << entry.CommandString;
        }
        return texts;
    }

    // A missing row counts as not connected, so a false result alone does not prove that the row
    // still exists.
    bool Connected(int deviceId) const { return List.Row(deviceId) && List.Row(deviceId)->Connected; }

    QTemporaryDir Folder;
    RecordingMsgBox Prompt;
    QObject Window;
    test::FakeDesktop Desktop;
    // Not owned: the link belongs to the transports passed to Manager, so the pointer is good
    // while Manager lives.
    FakeSerial *Serial = nullptr;
    std::unique_ptr<TAppManager> Manager;
    std::unique_ptr<TDeviceConnector> Connector;
    TDeviceListCallbacks Callbacks;
    // List is built before the constructor body fills in Callbacks, so the tests rely on it seeing
    // assignments made later.
    TDeviceList List{Callbacks};
    std::vector<int> Opened;
};

// An empty sent list means the device must connect without any reference command. The name serves
// as the label of the case.
struct ReferenceCase {
    const char *name;
    int productId;
    const char *reference;
    QStringList sent; // reference commands expected
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// ReferenceCase.
void PrintTo(const ReferenceCase &tested, std::ostream *os)
{
    *os << tested.name;
}

// The fixture derives from Test and not from TestWithParam, so the parameter access has to come in
// through WithParamInterface.
class ReferenceOnConnect : public DeviceListConnectTest,
                           public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceOnConnect, TheReferenceTextBecomesItsCommand)
{
    const ReferenceCase &c = GetParam();
    const int id =
        AddDevice(c.productId, [&c](TDeviceSettings &d) { d.Reference = QString::fromLatin1(c.reference); });

    List.ButtonClicked(id);

    ASSERT_TRUE(Connected(id));
    QStringList references;
    // A connect can send other commands too, such as the multiplier, so just the texts starting
    // with REF are compared.
    for (const QString &text : CommandsTo(id)) {
        if (text.startsWith(QLatin1String("REF")))
            references << text;
    }
    EXPECT_EQ(references, c.sent);
}

// The match is exact and case sensitive. REF1 goes out as REF1 plus a carriage return, while REF9
// and ref1 send no reference and still leave the device connected.
INSTANTIATE_TEST_SUITE_P(References, ReferenceOnConnect,
                         ::testing::Values(ReferenceCase{"REF1", kIndicator, "REF1", {"REF1\r"}},
                                           ReferenceCase{"REF2", kIndicator, "REF2", {"REF2\r"}},
                                           ReferenceCase{"REF3", kThreePointMicrometer, "REF3", {"REF3\r"}},
                                           ReferenceCase{"REF4", kThreePointMicrometer, "REF4", {"REF4\r"}},
                                           ReferenceCase{"empty", kIndicator, "", {}},
                                           ReferenceCase{"unknown text", kIndicator, "REF9", {}},
                                           ReferenceCase{"lower case", kIndicator, "ref1", {}}),
                         test::CaseName());

TEST_F(DeviceListConnectTest, TheModeIsSentOnlyWhenOneIsSet)
{
    // A null sent marks the case where no mode command may appear. Each pass registers a new
    // device with its own id, so the commands of earlier passes do not mix in.
    const struct {
        int mode;
        const char *sent;
    } cases[] = {{ModeMin, "MIN\r"}, {1, "MAX\r"}, {2, "DEL\r"}, {ModeNor, "NOR\r"}, {ModeNotSet, nullptr}};
    for (const auto &c : cases) {
        const int id = AddDevice(kIndicator, [&c](TDeviceSettings &d) { d.Mode = c.mode; });
        List.ButtonClicked(id);
        ASSERT_TRUE(Connected(id));
        const QStringList sent = CommandsTo(id);
        // The anchors make the whole text match, including the closing carriage return, because
        // filter would otherwise accept a match anywhere in it.
        const QStringList modes = sent.filter(QRegularExpression(QStringLiteral("^(MIN|MAX|DEL|NOR)\r$")));
        if (c.sent)
            EXPECT_EQ(modes, QStringList({QString::fromLatin1(c.sent)})) << "mode " << c.mode;
        else
            EXPECT_TRUE(modes.isEmpty()) << modes.join(u',').toStdString();
    }
}

TEST_F(DeviceListConnectTest, TheCoefficientReachesTheInstrumentWithADecimalPointInEveryLocale)
{
    const int id = AddDevice(kIndicator, [](TDeviceSettings &d) { d.Coefficient = 0.5; });

    List.ButtonClicked(id);

    ASSERT_TRUE(Connected(id));
    const QStringList multipliers = CommandsTo(id).filter(QRegularExpression(QStringLiteral("^MUL ")));
    // Stops the test here if there is no multiplier, since the next lines index the first entry. A
    // number written with a decimal comma would read 0,5 and fail both of them.
    ASSERT_EQ(multipliers.size(), 1) << CommandsTo(id).join(u',').toStdString();
    EXPECT_TRUE(multipliers[0].contains(QLatin1String("0.5"))) << multipliers[0].toStdString();
    EXPECT_FALSE(multipliers[0].contains(u',')) << multipliers[0].toStdString();
}

TEST_F(DeviceListConnectTest, ACsvDeviceGetsItsFileNamedAfterTheClock)
{
    const int id = AddDevice(kIndicator, [](TDeviceSettings &d) { d.RecordFileType = RecordToCsv; });

    List.ButtonClicked(id);

    ASSERT_TRUE(Connected(id));
    // The id goes in without padding: device 1 would get 1-2024-0102-030405.csv.
    EXPECT_EQ(Manager->RecordGetCsvFilePath(id),
              QDir(OutputFolder()).filePath(QStringLiteral("%1-2024-0102-030405.csv").arg(id)));
    EXPECT_TRUE(Prompt.Calls.empty());
    EXPECT_EQ(Opened, std::vector<int>({id}));
}

// A spreadsheet device whose earlier run left records: the cell the next
// write would take, and the cell the earlier run stopped at.
class SpreadsheetOnConnect : public DeviceListConnectTest {
protected:
    int AddSpreadsheetDevice(bool earlierRecords)
    {
        const int id =
            AddDevice(kIndicator, [](TDeviceSettings &d) { d.RecordFileType = RecordToSpreadsheet; });
        // A missing entry is reported with EXPECT and then guarded by the if, because ASSERT
        // returns without a value and cannot be used in a function that returns int.
        TRecordDeviceInfo *entry = Manager->ExcelOutput().GetDeviceInfo(id);
        EXPECT_TRUE(entry);
        if (entry) {
            entry->WritePos = kStart;
            entry->WritePosNext = kContinued;
        }
        // This flag decides whether the connect asks its question. Once the question is answered,
        // yes or no, the tests expect it to be cleared.
        Manager->NoticePrevRecExistFlg(id, earlierRecords);
        return id;
    }
    // Looks the entry up anew on each call and dereferences it unchecked, so the id must belong to
    // a device that has one.
    const TRecordDeviceInfo &Entry(int id) const { return *Manager->ExcelOutput().GetDeviceInfo(id); }

    // The two cells differ in both numbers, so a test can tell which one WritePos was taken from.
    static constexpr TVector kStart{1, 1};
    static constexpr TVector kContinued{7, 3};
};

TEST_F(SpreadsheetOnConnect, YesGoesOnFromTheCellOfTheLastTime)
{
    const int id = AddSpreadsheetDevice(true);
    // The answer must be scripted before the click, because the question comes up while the click
    // is handled.
    Prompt.Answers = {ResultYes};

    List.ButtonClicked(id);

    ASSERT_TRUE(Connected(id));
    EXPECT_EQ(Prompt.Texts(),
              QStringList({"Do you want to record from the continued cell position of the last time?"}));
    EXPECT_EQ(Prompt.Calls[0].Type, DlgConfirmation);
    EXPECT_EQ(Prompt.Calls[0].Buttons, TMsgDlgButtons{BtnYes | BtnNo});
    EXPECT_FALSE(Manager->GetPrevRecExistFlg(id));
    // Yes moves WritePos from {1, 1} to the stored next cell, {7, 3}.
    EXPECT_EQ(Entry(id).WritePos, kContinued);
}

TEST_F(SpreadsheetOnConnect, NoStartsAgainAtTheFirstCell)
{
    const int id = AddSpreadsheetDevice(true);
    Prompt.Answers = {ResultNo};

    List.ButtonClicked(id);

    ASSERT_TRUE(Connected(id));
    EXPECT_EQ(Prompt.Calls.size(), 1u);
    EXPECT_FALSE(Manager->GetPrevRecExistFlg(id));
    // No drops the stored next cell. The check on WritePos just rules out {7, 3} and does not fix
    // which cell is taken instead.
    EXPECT_EQ(Entry(id).WritePosNext, kUnsetCell);
    EXPECT_NE(Entry(id).WritePos, kContinued);
}

TEST_F(SpreadsheetOnConnect, WithoutEarlierRecordsNothingIsAskedAndTheNextCellIsKept)
{
    const int id = AddSpreadsheetDevice(false);

    List.ButtonClicked(id);

    ASSERT_TRUE(Connected(id));
    EXPECT_TRUE(Prompt.Calls.empty());
    // Without the flag WritePos moves on to {7, 3} just as after a yes, but without a question.
    EXPECT_EQ(Entry(id).WritePos, kContinued);
}

TEST_F(DeviceListConnectTest, AFailedOpenSendsNothingAndKeepsConnect)
{
    // Reference, mode and CSV file are all set so that each would leave a trace if the sequence
    // ran on after the failed open.
    const int id = AddDevice(kIndicator, [](TDeviceSettings &d) {
        d.Reference = QStringLiteral("REF1");
        d.Mode = ModeMax;
        d.RecordFileType = RecordToCsv;
    });
    // The device stays present on the link; just its opening fails. This has to be set before the
    // click.
    Serial->OpenResult = false;

    List.ButtonClicked(id);

    EXPECT_FALSE(Connected(id));
    EXPECT_TRUE(CommandsTo(id).isEmpty()) << CommandsTo(id).join(u',').toStdString();
    EXPECT_TRUE(Manager->RecordGetCsvFilePath(id).isEmpty());
    EXPECT_TRUE(Opened.empty());
    EXPECT_FALSE(Connector->IsConnected(id));

    // The silent reconnect of a device whose open fails keeps Connect too.
    List.ConnectDeviceByID(id);
    EXPECT_FALSE(Connected(id));
}

TEST_F(DeviceListConnectTest, DisconnectClosesThePortAndTheRowOffersConnectAgain)
{
    const int id = AddDevice(kIndicator);
    List.ButtonClicked(id);
    ASSERT_TRUE(Connected(id));
    ASSERT_TRUE(Connector->IsConnected(id));

    // The same button works as a toggle: on a connected row it disconnects. The panel's row and
    // the connector keep separate states, so both are checked before and after.
    List.ButtonClicked(id);

    EXPECT_FALSE(Connected(id));
    EXPECT_FALSE(Connector->IsConnected(id));
    EXPECT_EQ(Serial->Closed, std::vector<int>({id}));
}

} // namespace
} // namespace davro
