// Recording from the received frame to what the user gets, through the
// application manager with its real command engine, store, recorder and
// outputs over fake links and a fake desktop: the user's decimal separator in
// the CSV line and in the typed text, the control characters of instrument
// texts that are never typed, keystroke records that follow one another with
// the icons of their own outcomes, the notice that every open spreadsheet
// device is full and the one sheet notice of a batch record. The binary runs
// once more with LC_ALL=de_DE.UTF-8, so that a part reading the system's
// locale instead of the one it is given shows.

#include "manager/AppManager.h"

#include "CaseName.h"
#include "FakeDesktop.h"
#include "FakeLinks.h"
#include "ManualTickSource.h"
#include "QtPrinters.h"
#include "RecordingMsgBox.h"
#include "XlsxTestPackage.h"
#include "engine/transport/Transport.h"
#include "manager/ManagerEvents.h"
#include "manager/RecordClass.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace davro {
namespace {

using test::CaseName;
using test::FakeBle;
using test::FakeDesktop;
using test::FakeSerial;
using test::RecordingMsgBox;

// Failure messages name a case instead of dumping its bytes.
template <typename Case>
    requires requires(const Case &c) { c.name.c_str(); }
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// Catalogue products used below.
constexpr int kIndicator = 19; // serial, one value per frame "+012.345"
constexpr int kHidCaliper = 7; // USB HID, number-and-unit frames
constexpr int kBleCaliper = 34; // Bluetooth LE, number-and-unit frames

const QString kRecordTimeFields = QStringLiteral("2024-0102|030405"); // "|" the delimiter
const QString kRecordTimeItem = QStringLiteral("2024-0102-030405");

// ---------------------------------------------------------------------------
// Fakes


// The main window's part: on every received value, a record of the
// device's record file type, as for the instrument's SET button.
class RecordOnReception final : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (event->type() != WM_NOTICE_RECIEVED_MV || !Manager)
            return QObject::event(event);
        const auto &notice = static_cast<const TManagerNoticeEvent &>(*event);
        const int id = notice.DeviceId();
        const auto state = Manager->GetDeviceState(id);
        const TDeviceInfoPtr device = Manager->RequestAppSettingsDeviceInfo(id);
        if (state && device && notice.Info() && notice.Info()->MeasuredValue) {
            Manager->RecordWriteOnce(id, Manager->RequestMeasureDataEx(*notice.Info()->MeasuredValue, state->ResoType),
                                     device->Measurement->Device->RecordFileType, false, false);
        }
        return true;
    }

    TAppManager *Manager = nullptr;
};

bool WaitUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// ---------------------------------------------------------------------------
// Fixture: a manager over fake links, recording what it receives.

class RecordChain {
public:
    explicit RecordChain(const QLocale &userLocale)
    {
        TAppManagerEnvironment environment;
        auto serial = std::make_unique<FakeSerial>();
        auto ble = std::make_unique<FakeBle>();
        Serial = serial.get();
        Ble = ble.get();
        environment.Transports = {std::move(serial), std::make_unique<TInactiveTransport>(), std::move(ble)};
        environment.TickSourceFactory = [](const TTimerKind &kind, TTimerEvent event) {
            return std::make_unique<test::ManualTickSource>(kind, std::move(event));
        };
        environment.SettingFolder = Folder.filePath(QStringLiteral("setting"));
        environment.OutputFolder = OutputFolder();
        environment.UserLocale = userLocale;
        environment.Clock = [] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); };
        environment.KeystrokeSession = Desktop.Opener();
        QDir().mkpath(OutputFolder());
        Manager = std::make_unique<TAppManager>(&Window, Folder.filePath(QStringLiteral("tmp")), Prompt,
                                                std::move(environment));
        Manager->NoticeSetRecordIcon = [this](int id, int status) { Icons.push_back({id, status}); };
        Manager->NoticeRecordCellRangeEnd = [this](int id) { FullNotices.push_back(id); };
        Window.Manager = Manager.get();
    }
    ~RecordChain() { Window.Manager = nullptr; }
    RecordChain(const RecordChain &) = delete;
    RecordChain &operator=(const RecordChain &) = delete;

    // Registers devices of these products through the settings dialog's road.
    std::vector<int> AddDevices(std::initializer_list<int> productIds, const std::function<void(TDeviceInfo &)> &setUp)
    {
        const std::shared_ptr<TAppSettings> edited = Manager->AppSettingsClone();
        std::vector<int> ids;
        for (const int productId : productIds) {
            const TDeviceInfoPtr device = edited->CreateDeviceInfo(*edited->ProductInfoList->GetProductInfo(productId));
            setUp(*device);
            ids.push_back(device->DeviceId);
        }
        Manager->SetAppSettings(nullptr, edited);
        return ids;
    }

    TTransport &LinkOf(int id)
    {
        if (Manager->RequestAppSettingsProductInfo(id)->ComSetting.Method == CommBle)
            return *Ble;
        return *Serial;
    }

    // The device present, opened and answering.
    void Open(int id)
    {
        TTransport &link = LinkOf(id);
        link.NoticeConnect(id);
        ASSERT_EQ(Manager->RequestOpenPort(id), 1);
        if (Manager->GetCnnectStatePort(id) != ConnectOpen)
            link.NoticeState(id, ConnectOpen);
        ASSERT_EQ(Manager->GetCnnectStatePort(id), ConnectOpen);
    }

    // One frame from the instrument, and the main window's handling of it.
    void Receive(int id, const QString &frame)
    {
        LinkOf(id).ReceiveEvent(id, frame);
        QCoreApplication::sendPostedEvents(&Window, 0);
    }

    QString OutputFolder() const { return Folder.filePath(QStringLiteral("output")); }

    QTemporaryDir Folder;
    RecordingMsgBox Prompt;
    RecordOnReception Window;
    FakeDesktop Desktop;
    FakeSerial *Serial = nullptr;
    FakeBle *Ble = nullptr;
    std::vector<std::pair<int, int>> Icons;
    std::vector<int> FullNotices;
    std::unique_ptr<TAppManager> Manager;
};

// Records on the instrument's SET button into recordFileType; date and unit on.
std::function<void(TDeviceInfo &)> SetButtonInto(int recordFileType)
{
    return [recordFileType](TDeviceInfo &d) {
        d.Measurement->Device->RecordFileType = recordFileType;
        d.OutPut->Csv->OutputType = OutputOnInstrumentSend;
        d.OutPut->Other->OutputType = OutputOnInstrumentSend;
        d.OutPut->Csv->Date = true;
        d.OutPut->Other->Date = true;
        d.Display->Screen->Units = UnitMm;
    };
}

// ---------------------------------------------------------------------------
// The user's decimal separator, from the frame to the file and the typed text

struct SeparatorCase {
    std::string name;
    QLocale locale;
    QChar delimiter;
    QString value; // the reading as the user reads it
};

class RecordChainSeparatorTest : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(RecordChainSeparatorTest, TheFrameReachesTheCsvLineAndTheTypedTextInTheUsersForm)
{
    const SeparatorCase &c = GetParam();
    RecordChain chain(c.locale);
    const int csv = chain.AddDevices({kIndicator}, SetButtonInto(RecordToCsv)).front();
    const int keys = chain.AddDevices({kIndicator}, SetButtonInto(RecordToKeystrokes)).back();
    chain.Manager->RecordSetCsvFilePath(csv, QDir(chain.OutputFolder()).filePath(QStringLiteral("new.csv")));
    chain.Open(csv);
    chain.Open(keys);

    chain.Receive(csv, QStringLiteral("+004.500\r"));
    chain.Receive(keys, QStringLiteral("+004.500\r"));

    QString line = c.value + QStringLiteral("mm|") + kRecordTimeFields + QStringLiteral("\r\n");
    line.replace(u'|', c.delimiter);
    EXPECT_EQ(Contents(chain.Manager->RecordGetCsvFilePath(csv)), line.toUtf8());
    ASSERT_TRUE(WaitUntil([&] { return chain.Icons.size() == 2; }));
    EXPECT_EQ(chain.Desktop.Pasted, QStringList({c.value + QStringLiteral("mm"), kRecordTimeItem}));
    EXPECT_EQ(chain.Icons, (std::vector<std::pair<int, int>>{{csv, RecordIconWritten}, {keys, RecordIconWritten}}));
}

INSTANTIATE_TEST_SUITE_P(
    Recording, RecordChainSeparatorTest,
    ::testing::Values(SeparatorCase{"DecimalPoint", QLocale(QLocale::English, QLocale::UnitedStates), u',',
                                    QStringLiteral("4.500")},
                      SeparatorCase{"DecimalComma", QLocale(QLocale::German, QLocale::Germany), u';',
                                    QStringLiteral("4,500")}),
    CaseName());

// ---------------------------------------------------------------------------
// Instrument texts with control characters

struct ControlCase {
    std::string name;
    int productId;
    QString frame;
    QString typed;
};

class RecordChainControlTest : public ::testing::TestWithParam<ControlCase> {};

// An error frame's text goes on as the reading; what in it would move the
// target's cursor or end its input is not typed.
TEST_P(RecordChainControlTest, ControlCharactersOfAnErrorFrameAreNeverTyped)
{
    const ControlCase &c = GetParam();
    RecordChain chain(QLocale(QLocale::English, QLocale::UnitedStates));
    const int id = chain.AddDevices({c.productId}, [](TDeviceInfo &d) {
        SetButtonInto(RecordToKeystrokes)(d);
        d.OutPut->Other->Date = false;
    }).front();
    chain.Open(id);

    chain.Receive(id, c.frame);

    ASSERT_TRUE(WaitUntil([&] { return chain.Icons.size() == 1; }));
    EXPECT_EQ(chain.Desktop.Pasted, QStringList{c.typed});
    EXPECT_EQ(chain.Icons.front(), std::make_pair(id, int(RecordIconWritten)));
}

INSTANTIATE_TEST_SUITE_P(
    Recording, RecordChainControlTest,
    ::testing::Values(ControlCase{"UsbHid", kHidCaliper, QStringLiteral("ERR\n05\a mm"), QStringLiteral("ERR05mm")},
                      ControlCase{"BluetoothLe", kBleCaliper, QStringLiteral("ERR\r\n1\x1b\t2 mm"),
                                  QStringLiteral("ERR12mm")}),
    CaseName());

// ---------------------------------------------------------------------------
// Keystroke records in turn

// Values that arrive while a record is typed are typed after it, in order;
// each record shows the icon of how it ended, only once it ended.
TEST(RecordChainKeystrokes, RecordsAreTypedInTurnEachWithTheIconOfItsOutcome)
{
    RecordChain chain(QLocale(QLocale::English, QLocale::UnitedStates));
    const int id = chain.AddDevices({kIndicator}, [](TDeviceInfo &d) {
        SetButtonInto(RecordToKeystrokes)(d);
        d.OutPut->Other->Date = false;
    }).front();
    chain.Open(id);
    chain.Desktop.KeyResults = {false}; // the keys of the first record fail

    chain.Receive(id, QStringLiteral("+001.000\r"));
    chain.Receive(id, QStringLiteral("+002.000\r"));
    chain.Receive(id, QStringLiteral("+003.000\r"));
    EXPECT_TRUE(chain.Icons.empty());

    ASSERT_TRUE(WaitUntil([&] { return chain.Icons.size() == 3; }));
    EXPECT_EQ(chain.Icons, (std::vector<std::pair<int, int>>{
                               {id, RecordIconFailed}, {id, RecordIconWritten}, {id, RecordIconWritten}}));
    EXPECT_EQ(chain.Desktop.Pasted, QStringList({"1.000mm", "2.000mm", "3.000mm"}));
}

// ---------------------------------------------------------------------------
// Every open spreadsheet device full

// A device that filled its range and was then closed counts neither as full
// nor as connected: the notice comes when the last open device is full.
TEST(RecordChainSpreadsheet, TheFullNoticeWaitsForEveryOpenSpreadsheetDevice)
{
    RecordChain chain(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString book = QDir(chain.OutputFolder()).filePath(QStringLiteral("Book.xlsx"));
    ASSERT_TRUE(test::TestWorkbook().Worksheet(QStringLiteral("S1"), test::WorksheetXml({})).Write(book));
    int column = 0;
    const std::vector<int> ids = chain.AddDevices({kIndicator, kIndicator, kIndicator}, [&](TDeviceInfo &d) {
        d.Measurement->Device->RecordFileType = RecordToSpreadsheet;
        TExcelSettings &x = *d.OutPut->Excel;
        x.OutputFilePath = book;
        x.OutputSheet = QStringLiteral("S1");
        x.OutputEndSheet = QStringLiteral("S1");
        ++column;
        *x.CellRangeStart = {1, column};
        *x.CellRangeEnd = {2, column};
    });
    const int a = ids[0], b = ids[1], closed = ids[2];
    for (const int id : ids)
        chain.Open(id);
    const auto fill = [&](int id) {
        for (const char *value : {"1.5", "2.5"}) {
            auto reading = std::make_shared<TMeasuredValueNormal>();
            reading->Value = QString::fromLatin1(value);
            chain.Manager->RecordWriteOnce(id, reading, RecordToSpreadsheet, false, false);
        }
    };

    fill(closed);
    EXPECT_TRUE(chain.FullNotices.empty());
    EXPECT_EQ(chain.Manager->RequestClosePort(closed), 1);
    ASSERT_NE(chain.Manager->GetDeviceState(closed)->ConnectState, ConnectOpen);

    fill(a);
    EXPECT_TRUE(chain.FullNotices.empty()) << "device " << b << " still has room";
    fill(b);
    EXPECT_EQ(chain.FullNotices, std::vector<int>{b});
    EXPECT_EQ(chain.Icons.size(), 6u);
    for (const auto &[id, icon] : chain.Icons)
        EXPECT_EQ(icon, RecordIconWritten) << "device " << id;
}

// A batch record in which every device fills its sheet: one notice names
// them all, and afterwards no device has a sheet change pending, neither as
// the writer sees it nor as the recorder reports it to the main window.
TEST(RecordChainSpreadsheet, AfterTheCombinedSheetNoticeNoDeviceHasASheetChangePending)
{
    RecordChain chain(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString book = QDir(chain.OutputFolder()).filePath(QStringLiteral("Book.xlsx"));
    test::TestWorkbook workbook;
    for (const char *sheet : {"S1", "S2", "S3"})
        workbook.Worksheet(QString::fromLatin1(sheet), test::WorksheetXml({}));
    ASSERT_TRUE(workbook.Write(book));
    int column = 0;
    const std::vector<int> ids = chain.AddDevices({kIndicator, kIndicator}, [&](TDeviceInfo &d) {
        d.Measurement->Device->RecordFileType = RecordToSpreadsheet;
        TExcelSettings &x = *d.OutPut->Excel;
        x.OutputType = OutputOnRecordButton;
        x.OutputFilePath = book;
        x.OutputSheet = QStringLiteral("S1");
        x.OutputEndSheet = QStringLiteral("S3");
        ++column;
        *x.CellRangeStart = {1, column}; // one cell: every record fills the sheet
        *x.CellRangeEnd = {1, column};
    });
    QStringList sheetNotices;
    chain.Manager->NoticeRecordSheetRangeEnd = [&sheetNotices](const QString &named) { sheetNotices << named; };
    for (const int id : ids)
        chain.Open(id);

    for (int batch = 1; batch <= 2; ++batch) {
        for (const int id : ids) {
            chain.Manager->SetAllRecordRecFlg(id, true);
            chain.Manager->SetExcelRecordFlg(id, true);
        }
        for (const int id : ids) {
            auto reading = std::make_shared<TMeasuredValueNormal>();
            reading->Value = QString::number(batch);
            chain.Manager->RecordWriteOnce(id, reading, RecordToSpreadsheet, false, false);
        }
        EXPECT_EQ(sheetNotices.size(), batch);
        EXPECT_EQ(sheetNotices.back(), QStringLiteral("%1,%2").arg(QString::number(ids[0]), QString::number(ids[1])));
        for (int index = 0; index < 2; ++index) {
            bool recordFlag = true;
            bool sheetFlag = true;
            ASSERT_TRUE(chain.Manager->Records().GetExcelRecordFlg(index, recordFlag, sheetFlag));
            EXPECT_FALSE(recordFlag) << "batch " << batch << ", device " << index;
            EXPECT_FALSE(sheetFlag) << "batch " << batch << ", device " << index;
        }
    }
    EXPECT_EQ(chain.Icons.size(), 4u);
    for (const auto &[id, icon] : chain.Icons)
        EXPECT_EQ(icon, RecordIconWritten) << "device " << id;
}

} // namespace
} // namespace davro
