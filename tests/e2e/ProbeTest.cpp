// The whole road without a window: tools/instrument-sim plays an instrument
// on a pseudo-terminal that a COM number of the data folder's port table
// points at, tools/davro-probe runs the application manager on that data
// folder, and the records land in the CSV file or the workbook the settings
// name. The probe's notices on its standard output tell what happened.
//
// The COM number points at a symbolic link to the simulator's terminal, so
// that a new simulator can be plugged in under the same number.

#include "model/AppCommon.h"
#include "CaseName.h"
#include "QtPrinters.h"
#include "SimulatorProcess.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/FloatSetting.h"
#include "model/ProductInfo.h"
#include "platform/PortTable.h"
#include "platform/XlsxStatus.h"
#include "platform/XlsxWorkbook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace davro {
namespace {

using namespace std::chrono_literals;
using test::CaseName;
using test::SimulatorProcess;
using ::testing::HasSubstr;

constexpr auto kStartTimeout = 10s;
// Generous: presence is checked every 500 ms and records come every few
// hundred milliseconds.
constexpr auto kEventTimeout = 8s;
constexpr int kComNumber = 7;
constexpr int kDeviceId = 1;
// Sends a line frame by itself; read as "4.500" with three decimals.
constexpr int kSelfSendingProduct = 39;
const QString kReading = QStringLiteral("4.500");

int Msec(std::chrono::milliseconds duration)
{
    return static_cast<int>(duration.count());
}

QStringList Args(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list += QString::fromLatin1(text);
    return list;
}

// One notice of the probe.
struct Notice {
    qint64 T = -1;
    QString Event;
    int Id = 0;
    QJsonObject Fields;

    int Int(const char *key) const { return Fields.value(QLatin1String(key)).toInt(-1); }
    QString Text(const char *key) const { return Fields.value(QLatin1String(key)).toString(); }
};

using NoticePredicate = std::function<bool(const Notice &)>;

NoticePredicate StateIs(int connect)
{
    return [connect](const Notice &n) { return n.Event == QLatin1String("state") && n.Int("connect") == connect; };
}

NoticePredicate IsEvent(const char *event)
{
    return [event](const Notice &n) { return n.Event == QLatin1String(event); };
}

NoticePredicate RecordWritten()
{
    return [](const Notice &n) { return n.Event == QLatin1String("record") && n.Int("result") == 1; };
}

// One davro-probe process on a data folder, in the C locale so that the CSV
// delimiter is ",". Every line it prints must be one JSON notice.
class ProbeProcess {
public:
    ProbeProcess(const QString &dataFolder, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(DAVRO_PROBE),
                        QStringList{QStringLiteral("--data"), dataFolder} + arguments);
        m_process.waitForStarted(Msec(kStartTimeout));
    }
    ~ProbeProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    ProbeProcess(const ProbeProcess &) = delete;
    ProbeProcess &operator=(const ProbeProcess &) = delete;

    const std::vector<Notice> &Notices() const { return m_notices; }
    const QStringList &ForeignLines() const { return m_foreignLines; }
    QString StandardError() const { return QString::fromLocal8Bit(m_errors); }

    std::size_t Count(const NoticePredicate &predicate, std::size_t from = 0) const
    {
        return static_cast<std::size_t>(std::count_if(
            m_notices.begin() + static_cast<std::ptrdiff_t>(std::min(from, m_notices.size())),
            m_notices.end(), predicate));
    }

    // Reads notices until count of them match from index from on; false when
    // they do not come in time or the probe ends.
    bool WaitFor(const NoticePredicate &predicate, std::size_t count = 1, std::size_t from = 0,
                 std::chrono::milliseconds timeout = kEventTimeout)
    {
        const QDeadlineTimer deadline(timeout);
        while (Count(predicate, from) < count) {
            if (deadline.hasExpired() || m_process.state() != QProcess::Running)
                return false;
            m_process.waitForReadyRead(50);
            Read();
        }
        return true;
    }

    // Waits for the end: the exit code, or -1 when it did not end normally
    // in time.
    int Finish(std::chrono::milliseconds timeout = kEventTimeout)
    {
        const bool ended = m_process.waitForFinished(Msec(timeout));
        Read();
        if (!ended || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

    int Terminate()
    {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
        return Finish();
    }

private:
    void Read()
    {
        m_errors += m_process.readAllStandardError();
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            const QJsonDocument document = QJsonDocument::fromJson(line);
            if (!document.isObject()) {
                m_foreignLines += QString::fromUtf8(line);
                continue;
            }
            const QJsonObject object = document.object();
            m_notices.push_back({object.value(QLatin1String("t")).toInteger(-1),
                                 object.value(QLatin1String("event")).toString(),
                                 object.value(QLatin1String("id")).toInt(), object});
        }
    }

    QProcess m_process;
    std::vector<Notice> m_notices;
    QStringList m_foreignLines;
    QByteArray m_errors;
};

// How the device records.
struct Recording {
    int product = kSelfSendingProduct;
    bool realTimeMode = false;
    int fileType = RecordToCsv;
    int outputType = OutputOnInterval;
    double csvIntervalMs = 300.0;
    double workbookIntervalSeconds = 1.0; // whole seconds 1..3600
    QString workbook; // spreadsheet output only
};

// A data folder with one device on kComNumber (the self-sending product
// unless the recording names another), and the simulator behind that number.
class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("data/setting")));
        // The port table holds the link whatever simulator it points at.
        ASSERT_TRUE(TPortTable(SettingFolder().filePath(QStringLiteral("PortTable.json")))
                        .MapPath(kComNumber, LinkPath()));
    }

    QString DataFolder() const { return QDir(m_root.path()).filePath(QStringLiteral("data")); }
    QDir SettingFolder() const { return QDir(DataFolder()).filePath(QStringLiteral("setting")); }
    QDir OutputFolder() const { return QDir(DataFolder()).filePath(QStringLiteral("output")); }
    QString SettingFile() const { return SettingFolder().filePath(QStringLiteral("Setting.json")); }
    QString LinkPath() const { return QDir(m_root.path()).filePath(QStringLiteral("instrument")); }

    // The settings file, written by the settings object itself.
    void WriteSettings(const Recording &recording)
    {
        TAppSettings settings;
        const ProductInfoPtr product = settings.ProductInfoList->GetProductInfo(recording.product);
        ASSERT_TRUE(product);
        const TDeviceInfoPtr device = settings.CreateDeviceInfo(*product);
        ASSERT_TRUE(device);
        ASSERT_EQ(device->DeviceId, kDeviceId);
        TDeviceSettings &instrument = *device->Measurement->Device;
        instrument.ComNumber = kComNumber;
        instrument.Digits = Reso0_001;
        instrument.RecordFileType = recording.fileType;
        instrument.RealTimeMode = recording.realTimeMode;
        device->Display->Screen->Units = UnitMm;
        TCsvSettings &csv = *device->OutPut->Csv;
        csv.OutputType = recording.outputType;
        csv.IntervalUnits = 0;
        csv.Interval.Millisecond = recording.csvIntervalMs;
        csv.Date = true;
        csv.Units = true;
        TExcelSettings &excel = *device->OutPut->Excel;
        excel.OutputType = recording.outputType;
        excel.Interval = recording.workbookIntervalSeconds;
        excel.OutputFilePath = recording.workbook;
        excel.OutputSheet = QStringLiteral("Data");
        excel.OutputEndSheet = QStringLiteral("Data");
        *excel.CellRangeStart = TVector(2, 2); // B2
        *excel.CellRangeEnd = TVector(11, 2);  // B11
        excel.NextMatrix = 1;
        ASSERT_EQ(settings.fileExport(SettingFile(), SettingFileAll), TFileExportResult::Written);
    }

    // A new simulator behind the COM number.
    void Plug(const QStringList &simulatorArguments = Args({"--rate", "100", "--no-pace"}),
              int product = kSelfSendingProduct)
    {
        m_simulator = std::make_unique<SimulatorProcess>(
            QStringList{QStringLiteral("--product"), QString::number(product)}
            + Args({"--value", "4.5"}) + simulatorArguments);
        ASSERT_FALSE(m_simulator->Path().isEmpty()) << "the simulator printed no terminal path";
        QFile::remove(LinkPath());
        ASSERT_TRUE(QFile::link(m_simulator->Path(), LinkPath()));
    }

    void Unplug()
    {
        ASSERT_TRUE(m_simulator);
        EXPECT_EQ(m_simulator->Finish(), 0);
        QFile::remove(LinkPath());
    }

    // The CSV files of the output folder, by name.
    QStringList CsvFiles() const
    {
        return OutputFolder().entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    }

    // The lines of every CSV file, in name order; each must end with CR LF.
    QStringList CsvLines() const
    {
        QStringList lines;
        for (const QString &name : CsvFiles()) {
            QFile file(OutputFolder().filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QString text = QString::fromLatin1(file.readAll());
            EXPECT_TRUE(text.endsWith(QLatin1String("\r\n"))) << name.toStdString();
            QStringList fileLines = text.split(QStringLiteral("\r\n"));
            fileLines.removeLast();
            lines += fileLines;
        }
        return lines;
    }

    static void ExpectOnlyNotices(const ProbeProcess &probe)
    {
        EXPECT_TRUE(probe.ForeignLines().isEmpty()) << probe.ForeignLines().join(u'\n').toStdString();
        for (const Notice &notice : probe.Notices()) {
            EXPECT_GE(notice.T, 0) << "no time";
            EXPECT_FALSE(notice.Event.isEmpty()) << "no event";
        }
    }

    // Every value notice carries the simulator's reading.
    static void ExpectSimulatorValues(const ProbeProcess &probe)
    {
        std::size_t values = 0;
        for (const Notice &notice : probe.Notices()) {
            if (notice.Event != QLatin1String("value"))
                continue;
            ++values;
            EXPECT_EQ(notice.Id, kDeviceId);
            EXPECT_EQ(notice.Text("value"), kReading);
            EXPECT_EQ(notice.Text("units"), QStringLiteral("mm"));
        }
        EXPECT_GT(values, 0u);
    }

    QTemporaryDir m_root;
    std::unique_ptr<SimulatorProcess> m_simulator;
};

// "4.500mm,2024-0315,143005": the value with its unit, the date and the
// time of writing.
const QRegularExpression kCsvLine(QStringLiteral("^4\\.500mm,(\\d{4}-\\d{4}),(\\d{6})$"));

TEST_F(ProbeTest, RecordsTheSimulatorsValuesToCsvOnAnInterval)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings({}));
    ASSERT_NO_FATAL_FAILURE(Plug());
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    ProbeProcess probe(DataFolder(), Args({"--open", "all", "--seconds", "3"}));
    ASSERT_EQ(probe.Finish(), 0) << probe.StandardError().toStdString();
    const QDateTime ended = QDateTime::currentDateTime().addSecs(1);

    ExpectOnlyNotices(probe);
    EXPECT_EQ(probe.Count(StateIs(ConnectOpen)), 1u);
    ExpectSimulatorValues(probe);
    const std::size_t written = probe.Count(RecordWritten());
    EXPECT_GE(written, 3u);
    EXPECT_EQ(probe.Count(IsEvent("record")), written) << "a record failed";

    const QStringList files = CsvFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^1-\\d{4}-\\d{4}-\\d{6}\\.csv$")).match(files.front()).hasMatch())
        << files.front().toStdString();
    const QStringList lines = CsvLines();
    EXPECT_EQ(static_cast<std::size_t>(lines.size()), written);
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = kCsvLine.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const QDateTime stamp = QDateTime::fromString(match.captured(1) + match.captured(2),
                                                      QStringLiteral("yyyy-MMddHHmmss"));
        EXPECT_TRUE(stamp >= started && stamp <= ended) << line.toStdString();
    }
}

TEST_F(ProbeTest, RecordsIntoTheWorkbookAndSavesItAtShutDown)
{
    const QString workbook = QDir(m_root.path()).filePath(QStringLiteral("Record.xlsx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DAVRO_WORKBOOK_FIXTURE), workbook));
    ASSERT_TRUE(QFile::setPermissions(workbook, QFile::ReadOwner | QFile::WriteOwner));
    Recording recording;
    recording.fileType = RecordToSpreadsheet;
    recording.workbook = workbook;
    ASSERT_NO_FATAL_FAILURE(WriteSettings(recording));
    ASSERT_NO_FATAL_FAILURE(Plug());
    ProbeProcess probe(DataFolder(), Args({"--open", "1"}));
    ASSERT_TRUE(probe.WaitFor(RecordWritten(), 2)) << probe.StandardError().toStdString();
    // Right after a record, before the workbook's own delayed save.
    ASSERT_EQ(probe.Terminate(), 0);

    ExpectOnlyNotices(probe);
    const std::size_t written = probe.Count(RecordWritten());
    ASSERT_LE(written, 10u) << "more records than the range holds";
    EXPECT_EQ(probe.Count(IsEvent("record")), written) << "a record failed";
    EXPECT_TRUE(CsvFiles().isEmpty());

    // Every record is in the file, the last ones too: the shut-down saved it.
    XlsxStatus status;
    const std::unique_ptr<TXlsxWorkbook> book = TXlsxWorkbook::Open(workbook, status);
    ASSERT_TRUE(book);
    const int sheet = book->WorksheetNumber(QStringLiteral("Data"));
    ASSERT_GT(sheet, 0);
    const int lastRow = 1 + static_cast<int>(written);
    for (int row = 2; row <= lastRow; ++row) {
        EXPECT_EQ(TFloatSetting::StrToFloat(book->CellText(sheet, row, 2)), std::optional<double>(4.5))
            << "row " << row;
    }
    EXPECT_EQ(book->CellText(sheet, lastRow + 1, 2), QString()) << "row " << lastRow + 1;
}

TEST_F(ProbeTest, UnpluggingAndReplugging)
{
    Recording recording;
    recording.csvIntervalMs = 200.0;
    ASSERT_NO_FATAL_FAILURE(WriteSettings(recording));
    ASSERT_NO_FATAL_FAILURE(Plug());
    ProbeProcess probe(DataFolder(), Args({"--open", "all"}));
    ASSERT_TRUE(probe.WaitFor(StateIs(ConnectOpen))) << probe.StandardError().toStdString();
    ASSERT_TRUE(probe.WaitFor(RecordWritten(), 2));

    const std::size_t unplugged = probe.Notices().size();
    ASSERT_NO_FATAL_FAILURE(Unplug());
    ASSERT_TRUE(probe.WaitFor(StateIs(ConnectAbsent), 1, unplugged));
    ASSERT_NO_FATAL_FAILURE(Plug());
    const std::size_t replugged = probe.Notices().size();
    ASSERT_TRUE(probe.WaitFor(StateIs(ConnectOpen), 1, replugged));
    ASSERT_TRUE(probe.WaitFor(RecordWritten(), 2, replugged)) << "recording did not resume";
    EXPECT_EQ(probe.Terminate(), 0) << "SIGTERM ends the probe normally";

    ExpectOnlyNotices(probe);
    EXPECT_EQ(probe.Count(StateIs(ConnectAbsent), unplugged), 1u);
    EXPECT_EQ(probe.Count(IsEvent("lost"), unplugged), 1u);
    EXPECT_EQ(probe.Count(StateIs(ConnectOpen), unplugged), 1u) << "opened again once";
    // Each connection starts a file of its own, which holds its records.
    const QStringList lines = CsvLines();
    EXPECT_EQ(static_cast<std::size_t>(lines.size()), probe.Count(RecordWritten()));
    for (const QString &line : lines) {
        EXPECT_TRUE(kCsvLine.match(line).hasMatch()) << line.toStdString();
    }
}

// The key file for the stored proxy password is the data folder's, made
// there at first use, like every other file the probe works with.
TEST_F(ProbeTest, TakesTheCipherKeyFromTheDataFolder)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings({}));
    const QString keyFile = SettingFolder().filePath(QStringLiteral("CipherKey.json"));
    ASSERT_FALSE(QFile::exists(keyFile));
    ProbeProcess probe(DataFolder(), Args({"--seconds", "0"}));
    ASSERT_EQ(probe.Finish(), 0) << probe.StandardError().toStdString();
    EXPECT_TRUE(QFile::exists(keyFile));
}

// --- Recording each value sent --------------------------------------------

struct SendButtonCase {
    const char *name;
    bool recordOnSend;
};

void PrintTo(const SendButtonCase &c, std::ostream *os) { *os << c.name; }

class SendButtonDevice : public ProbeTest, public ::testing::WithParamInterface<SendButtonCase> {};

TEST_P(SendButtonDevice, RecordsEveryReceivedValueOnlyWhenAsked)
{
    Recording recording;
    recording.outputType = OutputOnInstrumentSend;
    ASSERT_NO_FATAL_FAILURE(WriteSettings(recording));
    ASSERT_NO_FATAL_FAILURE(Plug(Args({"--rate", "200", "--no-pace"})));
    QStringList arguments = Args({"--open", "all", "--seconds", "2"});
    if (GetParam().recordOnSend)
        arguments += QStringLiteral("--record-on-send");
    ProbeProcess probe(DataFolder(), arguments);
    ASSERT_EQ(probe.Finish(), 0) << probe.StandardError().toStdString();

    ExpectOnlyNotices(probe);
    ExpectSimulatorValues(probe);
    const std::size_t values = probe.Count(IsEvent("value"));
    if (!GetParam().recordOnSend) {
        EXPECT_EQ(probe.Count(IsEvent("record")), 0u);
        EXPECT_TRUE(CsvLines().isEmpty());
        return;
    }
    // A value that arrives while the probe shuts down is no longer recorded.
    const std::size_t written = probe.Count(RecordWritten());
    EXPECT_GE(written + 1, values);
    EXPECT_LE(written, values);
    EXPECT_EQ(static_cast<std::size_t>(CsvLines().size()), written);
}

INSTANTIATE_TEST_SUITE_P(Probe, SendButtonDevice,
                         ::testing::Values(SendButtonCase{"WithRecordOnSend", true},
                                           SendButtonCase{"WithoutRecordOnSend", false}),
                         CaseName());

// --- The real-time switch ------------------------------------------------------

// Answers value requests and sends nothing by itself.
constexpr int kAskedProduct = 19;

struct RealTimeCase {
    const char *name;
    int outputType;
    bool realTimeMode; // as the settings file has it
    bool polled;       // values arrive without a record asking for them
    bool recorded;     // records on the interval, each asked from the instrument
};

void PrintTo(const RealTimeCase &c, std::ostream *os) { *os << c.name; }

class RealTimeSwitch : public ProbeTest, public ::testing::WithParamInterface<RealTimeCase> {};

// A device that records on an interval has real time switched off, whatever
// its settings say, so that each record asks the instrument for its value;
// a device on the record button is polled only while its real time is on.
TEST_P(RealTimeSwitch, PollsAndRecordsAnInstrumentThatSendsOnlyWhenAsked)
{
    const RealTimeCase &c = GetParam();
    Recording recording;
    recording.product = kAskedProduct;
    recording.realTimeMode = c.realTimeMode;
    recording.outputType = c.outputType;
    ASSERT_NO_FATAL_FAILURE(WriteSettings(recording));
    ASSERT_NO_FATAL_FAILURE(Plug(Args({"--no-pace"}), kAskedProduct));
    ProbeProcess probe(DataFolder(), Args({"--open", "all", "--seconds", "3"}));
    ASSERT_EQ(probe.Finish(), 0) << probe.StandardError().toStdString();

    ExpectOnlyNotices(probe);
    ASSERT_GE(probe.Count(StateIs(ConnectOpen)), 1u) << "never opened";
    const std::size_t values = probe.Count(IsEvent("value"));
    const std::size_t written = probe.Count(RecordWritten());
    if (c.polled || c.recorded) {
        ExpectSimulatorValues(probe);
    } else {
        EXPECT_EQ(values, 0u) << "asked for values while real time is off";
    }
    if (!c.recorded) {
        EXPECT_EQ(probe.Count(IsEvent("record")), 0u);
        return;
    }
    EXPECT_GE(written, 3u);
    const QStringList lines = CsvLines();
    EXPECT_EQ(static_cast<std::size_t>(lines.size()), written);
    for (const QString &line : lines) {
        EXPECT_TRUE(kCsvLine.match(line).hasMatch()) << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Probe, RealTimeSwitch,
    ::testing::Values(RealTimeCase{"IntervalWithRealTimeOnAsksForEachRecord", OutputOnInterval, true,
                                   false, true},
                      RealTimeCase{"IntervalWithRealTimeOffAsksForEachRecord", OutputOnInterval, false,
                                   false, true},
                      RealTimeCase{"RecordButtonWithRealTimeOnIsPolled", OutputOnRecordButton, true,
                                   true, false},
                      RealTimeCase{"RecordButtonWithRealTimeOffIsNotAsked", OutputOnRecordButton, false,
                                   false, false}),
    CaseName());

// --- Settings files that cannot be used -------------------------------------

struct BadSettingsCase {
    const char *name;
    // Turns the valid settings file into the bad one; false removes it.
    std::function<bool(QByteArray &text)> spoil;
};

void PrintTo(const BadSettingsCase &c, std::ostream *os) { *os << c.name; }

class BadSettingsFile : public ProbeTest, public ::testing::WithParamInterface<BadSettingsCase> {};

TEST_P(BadSettingsFile, EndsWithStatus2AndLeavesTheFileAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings({}));
    QByteArray text;
    {
        QFile file(SettingFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        text = file.readAll();
    }
    const QByteArray valid = text;
    const bool keep = GetParam().spoil(text);
    QFile::remove(SettingFile());
    if (keep) {
        ASSERT_NE(text, valid);
        QFile file(SettingFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    ProbeProcess probe(DataFolder(), Args({"--open", "all", "--seconds", "5"}));
    EXPECT_EQ(probe.Finish(), 2);
    EXPECT_TRUE(probe.Notices().empty());
    EXPECT_TRUE(probe.ForeignLines().isEmpty()) << "nothing on standard output";
    EXPECT_THAT(probe.StandardError().toStdString(), HasSubstr("settings file"));
    EXPECT_THAT(probe.StandardError().toStdString(), HasSubstr(SettingFile().toStdString()));
    if (keep) {
        QFile file(SettingFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Probe, BadSettingsFile,
    ::testing::Values(BadSettingsCase{"Missing", [](QByteArray &) { return false; }},
                      BadSettingsCase{"NoJson",
                                      [](QByteArray &text) {
                                          text.truncate(text.size() / 2);
                                          return true;
                                      }},
                      BadSettingsCase{"UnknownProduct",
                                      [](QByteArray &text) {
                                          text.replace("\"ProductId\": 39", "\"ProductId\": 12345");
                                          return true;
                                      }}),
    CaseName());

} // namespace
} // namespace davro
