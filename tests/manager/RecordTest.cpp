// The recorder with fake spreadsheet and keystroke outputs and a manual tick
// source: the results, icons and answer-backs of single records per record
// file type, the ticks at which interval records fire, the keep-alive
// schedule, the timer's life, the counters and batch flags, and the loading
// of the per-device state from the settings.

#include "manager/RecordClass.h"

#include "CaseName.h"
#include "ManualTickSource.h"
#include "RecordingMsgBox.h"
#include "TraceCapture.h"
#include "model/AppSettings.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace davro {
namespace {

using test::CaseName;
using test::ManualTickSource;
using test::RecordingMsgBox;
using test::TraceCapture;

// GoogleTest prints a parameter through a PrintTo found in the parameter's own namespace, and this
// one serves the case structs below. The constraint limits it to types whose name has c_str(), so
// that other types of this namespace keep their usual printing. Failure messages then show the
// case name.
template <typename Case>
    requires requires(const Case &c) { c.name.c_str(); }
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// An output that answers with a set result, or throws, and counts its calls.
struct FakeOutputLog {
    // The answer of each call that does not throw. Tests change it through the fixture after the
    // recorder is built, which works because the fakes hold the log by reference.
    int Result = RecordWritten;
    bool Throws = false;
    // Only the keystroke fake looks at this. Throws comes first: a throwing write never reaches
    // the choice between ending now and ending later.
    bool EndLater = false;
    std::vector<TRecordData> Written;
    std::vector<std::function<void(int result)>> Unfinished; // ends each record that ends later
    int Closed = 0;

    int Write(const TRecordData &data)
    {
        // The data is kept before the throw, so a failed attempt still counts as a write. The case
        // in which the spreadsheet throws relies on this to expect one write together with a
        // failure result.
        Written.push_back(data);
        if (Throws)
            throw std::runtime_error("automation error");
        return Result;
    }
};

// The recorder owns this object, while the log belongs to the fixture and must outlive it. Tests
// read the log instead of the output they gave away.
class FakeSpreadsheet final : public TSpreadsheetRecordOutput {
public:
    explicit FakeSpreadsheet(FakeOutputLog &log) : m_log(log) {}
    int WriteExcelFile(TRecord &, TRecordDeviceInfo &, const TRecordData &data) override
    {
        return m_log.Write(data);
    }
    void Close() override { ++m_log.Closed; }

private:
    FakeOutputLog &m_log;
};

// Keystroke records end at once with the log's result, or, while EndLater
// is set, later: they are kept in Unfinished for the test to end.
class FakeKeystrokes final : public TKeystrokeRecordOutput {
public:
    explicit FakeKeystrokes(FakeOutputLog &log) : m_log(log) {}
    std::optional<int> WriteOtherApp(TRecord &record, TRecordDeviceInfo &, const TRecordData &data) override
    {
        const int result = m_log.Write(data);
        // With EndLater set, the set result is dropped and the outcome comes from whatever the
        // test passes to the kept function.
        if (!m_log.EndLater)
            return result;
        // The kept function holds a plain pointer to the recorder and a copy of the id, since the
        // data reference ends with this call. It may be run only while the recorder exists.
        TRecord *const r = &record;
        const int id = data.DeviceId;
        m_log.Unfinished.push_back([r, id](int ended) {
            // A record that ends later reports its icon through the recorder's own callback, so it
            // lands in the same Icons list as the icons set at once. Any outcome other than
            // RecordWritten gives the failure icon.
            r->RequestSetRecordIcon(id, ended == RecordWritten ? RecordIconWritten : RecordIconFailed);
        });
        // An empty optional tells the recorder that the outcome is still open, so it must not set
        // an icon itself.
        return std::nullopt;
    }

private:
    FakeOutputLog &m_log;
};

// A manual tick source that tells the fixture when it goes.
class TrackedTickSource final : public TTickSource {
public:
    TrackedTickSource(const TTimerKind &kind, TTimerEvent event, int &alive)
        : Ticks(kind, std::move(event)), m_alive(alive)
    {
        ++m_alive;
    }
    ~TrackedTickSource() override { --m_alive; }

    void start() override { Ticks.start(); }
    void stop() override { Ticks.stop(); }
    bool running() const override { return Ticks.running(); }
    int periodMs() const override { return Ticks.periodMs(); }

    ManualTickSource Ticks;

private:
    int &m_alive;
};

// Only the text is filled in. The other fields keep their defaults, which is enough because the
// fakes never interpret the value.
MeasuredValuePtr Reading(const QString &text)
{
    auto value = std::make_shared<TMeasuredValueNormal>();
    value->Value = text;
    return value;
}

// A product of the catalogue that is or is not asked for each value.
ProductInfoPtr ProductWithSendType(const TAppSettings &settings, int sendType)
{
    // Takes the first match in catalogue order and passes over two-axis products, so every test
    // device is a single-value one. The result is null when nothing matches.
    for (const ProductInfoPtr &product : settings.ProductInfoList->ComList) {
        if (product->SendType == sendType && !IsTwoAxisProductType(product->ProductType))
            return product;
    }
    return nullptr;
}

// A recorder wired to an event log, with devices that send by themselves,
// open and at resolution 1 unless a test says otherwise.
class RecorderFixture {
public:
    // The initialisers use Prompt, Sheet, Keys and Folder, so these must be declared before
    // Recorder. The callbacks are set in the body, before any device exists.
    RecorderFixture()
        : Recorder(Prompt, std::make_unique<FakeSpreadsheet>(Sheet), std::make_unique<FakeKeystrokes>(Keys),
                   Environment())
    {
        // Each read is logged with the resolution the recorder asked for and answered with the
        // same reading, so interval tests can compare the number of reads with the number of
        // firings.
        Recorder.RequestMeasureDataEx = [this](int id, int resoType) {
            DataRequests.push_back({id, resoType});
            return Reading(QStringLiteral("1.234"));
        };
        Recorder.RequestMeasuredValue = [this](int id) { ValueRequests.push_back(id); };
        // A device without an entry in States gets a null state, which is how tests model a device
        // the program knows nothing about.
        Recorder.GetDeviceState = [this](int id) -> std::shared_ptr<const TDeviceState> {
            const auto found = States.find(id);
            return found == States.end() ? nullptr : found->second;
        };
        Recorder.RequestSetRecordIcon = [this](int id, int status) {
            // The icon is logged before the hook runs, so the entry is already there when a hook
            // stops the timer or rebuilds the recorder's list.
            Icons.push_back({id, status});
            if (OnIcon)
                OnIcon(id);
        };
        // The tick number is stored with each answer-back. RunTicks raises it before delivering a
        // tick, so an answer-back sent during the 905th tick is stored as 905; outside a run it is
        // the last number reached.
        Recorder.SendAnswerBack = [this](int id) { AnswerBacks.push_back({id, TicksDelivered}); };
        Recorder.RequestSetRecordCount = [this](int, int count) { RecordCounts.push_back(count); };
    }

    TRecordEnvironment Environment()
    {
        TRecordEnvironment environment;
        // The factory runs when the recorder creates its timer, so SourcesMade shows whether a
        // start made a new one or used the one that was there.
        environment.TickSourceFactory = [this](const TTimerKind &kind, TTimerEvent event) {
            ++SourcesMade;
            auto source = std::make_unique<TrackedTickSource>(kind, std::move(event), SourcesAlive);
            // Ownership goes to the recorder and only this plain pointer stays behind. It dangles
            // once the recorder destroys the source, so SourcesAlive must be checked before it is
            // used.
            Source = source.get();
            return source;
        };
        environment.OutputFolder = Folder.path();
        return environment;
    }

    // Adds a device recording into recordFileType; returns its id.
    int AddDevice(int recordFileType, int sendType = 0)
    {
        const ProductInfoPtr product = ProductWithSendType(*Settings, sendType);
        EXPECT_NE(product, nullptr);
        const TDeviceInfoPtr device = Settings->CreateDeviceInfo(*product);
        device->Measurement->Device->RecordFileType = recordFileType;
        auto state = std::make_shared<TDeviceState>(device->DeviceId);
        // Open is the state in which the recorder counts a device as connected. Tests that need
        // another state change or erase the entry in States.
        state->ConnectState = ConnectOpen;
        state->ResoType = Reso0_001;
        States[device->DeviceId] = state;
        return device->DeviceId;
    }

    TDeviceInfo &Device(int id) { return *Settings->GetDeviceInfo(id); }
    // The entry exists only after Apply. Apply rebuilds the list and resets run-time fields, so
    // set flags here after it and do not keep the reference across another Apply.
    TRecordDeviceInfo &Entry(int id) { return *Recorder.RecordSetting.GetDeviceInfo(id); }

    // Passes the shared settings object, not a copy. A later change through Device is seen by the
    // recorder without another Apply, which several prepare functions rely on.
    void Apply() { Recorder.UpdateSettingInfo(Settings); }

    // Gives the device a CSV file in the test's folder.
    void GiveCsvFile(int id)
    {
        // The id in the name keeps the files of two devices apart. The path is set on the
        // recorder, so tests call this after Apply.
        Recorder.SetCsvFilePath(id, QDir(Folder.path()).filePath(QStringLiteral("%1-start.csv").arg(id)));
    }

    // Delivers ticks one by one; returns the tick numbers (from 1) at which
    // a record icon was set.
    std::vector<int> RunTicks(int count)
    {
        std::vector<int> fired;
        for (int i = 0; i < count; ++i) {
            // A firing is recognised by the icon list growing, whatever the status. A record that
            // ends later sets no icon and so does not show up in the result; tests of such records
            // look at Keys.Written instead.
            const std::size_t before = Icons.size();
            // The count runs on across calls: four ticks and then five more number the last one 9.
            // It rises before the delivery so that callbacks inside the tick see the current
            // number.
            ++TicksDelivered;
            // The order of the conditions matters, because Source may point to a destroyed timer
            // when SourcesAlive is 0. The run also ends when the source reports that it delivered
            // nothing.
            if (!Source || SourcesAlive == 0 || !Source->Ticks.tick())
                break;
            if (Icons.size() != before)
                fired.push_back(TicksDelivered);
        }
        return fired;
    }

    std::vector<int> AnswerBackTicks() const
    {
        std::vector<int> ticks;
        for (const auto &[id, tick] : AnswerBacks)
            ticks.push_back(tick);
        return ticks;
    }

    // Holds the CSV files of the test and is removed with the fixture. It stands first because
    // Environment reads its path while Recorder is being built.
    QTemporaryDir Folder;
    RecordingMsgBox Prompt;
    FakeOutputLog Sheet;
    FakeOutputLog Keys;
    std::shared_ptr<TAppSettings> Settings = std::make_shared<TAppSettings>();
    std::map<int, std::shared_ptr<TDeviceState>> States;

    int SourcesMade = 0;
    // One while the recorder holds a timer, otherwise 0. The source's destructor writes to it, so
    // it has to outlive Recorder.
    int SourcesAlive = 0;
    TrackedTickSource *Source = nullptr;
    int TicksDelivered = 0;

    std::vector<std::pair<int, int>> DataRequests; // (id, resolution code)
    std::vector<int> ValueRequests;
    std::vector<std::pair<int, int>> Icons;       // (id, status)
    std::vector<std::pair<int, int>> AnswerBacks; // (id, tick)
    std::vector<int> RecordCounts;
    // Empty unless a test sets it. It runs inside the recorder's own icon callback, so whatever it
    // does to the recorder happens in the middle of a record or tick.
    std::function<void(int id)> OnIcon;

    // Must stay the last member. It is built from the members above and is destroyed first, while
    // the logs, counters and folder that its outputs and timer refer to still exist.
    TRecord Recorder;
};

// ---------------------------------------------------------------------------
// One record: result, icon and answer-back per record file type

struct WriteCase {
    std::string name;
    int deviceFileType;  // the device's record file type
    int recordType;      // passed to WriteOnce
    int outputType;      // OutputType of the section of recordType
    int outputResult;    // what the fake output answers
    int expectedResult;
    int expectedIcon;
    int expectedAnswerBacks;
    int expectedSheetWrites;
    int expectedKeyWrites;
    // Runs after Apply and after the CSV path is set, just before the record, so it can override
    // either. Null means there is nothing to change.
    std::function<void(RecorderFixture &, int id)> prepare = nullptr;
};

void SetOutputType(TDeviceInfo &device, int recordType, int outputType)
{
    switch (recordType) {
    case RecordToSpreadsheet: device.OutPut->Excel->OutputType = outputType; break;
    case RecordToCsv: device.OutPut->Csv->OutputType = outputType; break;
    case RecordToKeystrokes: device.OutPut->Other->OutputType = outputType; break;
    default:
        // For a type outside 0..2 no section belongs to it, so all three get the output type. The
        // cases with types 3 and -1 use the SET button here and still expect no answer-back,
        // whichever section might be consulted.
        device.OutPut->Excel->OutputType = outputType;
        device.OutPut->Csv->OutputType = outputType;
        device.OutPut->Other->OutputType = outputType;
    }
}

class WriteOnceTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteOnceTest, ResultIconAndAnswerBack)
{
    const WriteCase &c = GetParam();
    RecorderFixture f;
    const int id = f.AddDevice(c.deviceFileType);
    SetOutputType(f.Device(id), c.recordType, c.outputType);
    f.Apply();
    f.GiveCsvFile(id);
    f.Sheet.Result = c.outputResult;
    f.Keys.Result = c.outputResult;
    // The preparation has to follow Apply, which would reset flags such as RangeOverFlg on the
    // entry.
    if (c.prepare)
        c.prepare(f, id);

    EXPECT_EQ(f.Recorder.WriteOnce(id, Reading(QStringLiteral("2.5")), c.recordType, false, false),
              c.expectedResult);

    // Exactly one icon is expected for every outcome, including refusals that never reach an
    // output.
    ASSERT_EQ(f.Icons.size(), 1u);
    EXPECT_EQ(f.Icons[0], std::make_pair(id, c.expectedIcon));
    EXPECT_EQ(static_cast<int>(f.AnswerBacks.size()), c.expectedAnswerBacks);
    EXPECT_EQ(static_cast<int>(f.Sheet.Written.size()), c.expectedSheetWrites);
    EXPECT_EQ(static_cast<int>(f.Keys.Written.size()), c.expectedKeyWrites);
    for (const TRecordData &data : f.Sheet.Written)
        EXPECT_EQ(data.DeviceId, id);
    // The record counter belongs to CSV alone: it goes to 1 after a written CSV record and stays 0
    // after a failed one or a record sent to another output.
    EXPECT_EQ(f.Recorder.GetRecordCnt(id), c.recordType == RecordToCsv && c.expectedResult == 0 ? 1 : 0);
}

// The folder "missing" is never created, so the file cannot be opened there. This replaces the
// good path that the test set just before.
const auto blockCsvFile = [](RecorderFixture &f, int id) {
    f.Recorder.SetCsvFilePath(id, QDir(f.Folder.path()).filePath(QStringLiteral("missing/x.csv")));
};

// Refusals (3) leave the write counts at 0, while failures (2) reported by a fake show one write.
// The answer-back depends on the SET button output type and not on success: with output type 2 a
// failed or refused record still sends one, as long as the record type is valid.
INSTANTIATE_TEST_SUITE_P(
    Recorder, WriteOnceTest,
    ::testing::Values(
        WriteCase{"SpreadsheetOnButtonWritten", 0, 0, 0, 0, 0, 1, 0, 1, 0},
        WriteCase{"SpreadsheetOnSetButtonFailedStillAnswersBack", 0, 0, 2, 2, 2, 2, 1, 1, 0},
        WriteCase{"SpreadsheetWithEarlierRecordsRefused", 0, 0, 2, 0, 3, 2, 1, 0, 0,
                  [](RecorderFixture &f, int id) { f.Entry(id).PrevRecExistFlg = true; }},
        WriteCase{"SpreadsheetRangeFullRefused", 0, 0, 1, 0, 3, 2, 0, 0, 0,
                  [](RecorderFixture &f, int id) { f.Entry(id).RangeOverFlg = true; }},
        WriteCase{"SpreadsheetOutputThrowsCountsAsFailed", 0, 0, 0, 0, 2, 2, 0, 1, 0,
                  [](RecorderFixture &f, int) { f.Sheet.Throws = true; }},
        WriteCase{"CsvOnSetButtonWritten", 1, 1, 2, 0, 0, 1, 1, 0, 0},
        WriteCase{"CsvFolderMissingFails", 1, 1, 0, 0, 2, 2, 0, 0, 0, blockCsvFile},
        WriteCase{"KeystrokesOnIntervalSent", 2, 2, 1, 0, 0, 1, 0, 0, 1},
        WriteCase{"KeystrokesNotPossibleOnSetButton", 2, 2, 2, 3, 3, 2, 1, 0, 1},
        WriteCase{"KeystrokesWindowNotFound", 2, 2, 0, 2, 2, 2, 0, 0, 1},
        WriteCase{"KeystrokeDirectionOutOfRangeRefused", 2, 2, 2, 0, 3, 2, 1, 0, 0,
                  [](RecorderFixture &f, int id) { f.Device(id).OutPut->Other->Direction = 7; }},
        WriteCase{"RecordTypeThreeIsAFailure", 1, 3, 2, 0, 3, 2, 0, 0, 0},
        WriteCase{"NegativeRecordTypeIsAFailure", 1, -1, 2, 0, 3, 2, 0, 0, 0},
        // The record file type passed in chooses the output, not the device's own.
        WriteCase{"RecordTypeChoosesTheOutput", 1, 0, 0, 0, 0, 1, 0, 1, 0}),
    CaseName());

// A keystroke record that is typed later shows no icon when it is taken,
// only when it ends, from how it ended; the SET button's answer-back goes at once.
TEST(RecorderWriteOnce, KeystrokeRecordThatEndsLaterGetsTheIconOfItsOutcome)
{
    RecorderFixture f;
    const int id = f.AddDevice(RecordToKeystrokes);
    f.Device(id).OutPut->Other->OutputType = OutputOnInstrumentSend;
    f.Apply();
    f.Keys.EndLater = true;

    // The output has not finished, yet the call returns RecordWritten: a record taken for later
    // typing counts as accepted.
    EXPECT_EQ(f.Recorder.WriteOnce(id, Reading(QStringLiteral("2.5")), RecordToKeystrokes, false, false),
              RecordWritten);
    EXPECT_EQ(f.Recorder.WriteOnce(id, Reading(QStringLiteral("2.6")), RecordToKeystrokes, false, false),
              RecordWritten);
    EXPECT_TRUE(f.Icons.empty());
    EXPECT_EQ(f.AnswerBacks.size(), 2u);

    ASSERT_EQ(f.Keys.Unfinished.size(), 2u);
    // The first record fails and the second succeeds, so the two icons differ and each can be
    // matched to its own outcome instead of to the last one.
    f.Keys.Unfinished[0](RecordFailed);
    f.Keys.Unfinished[1](RecordWritten);
    EXPECT_EQ(f.Icons, (std::vector<std::pair<int, int>>{{id, RecordIconFailed}, {id, RecordIconWritten}}));
}

TEST(RecorderInterval, KeystrokeIntervalRecordThatEndsLaterSetsNoIconWhenItFires)
{
    RecorderFixture f;
    const int id = f.AddDevice(RecordToKeystrokes);
    f.Device(id).OutPut->Other->OutputType = OutputOnInterval;
    f.Apply();
    f.Keys.EndLater = true;
    f.Recorder.RecordTimerStart(id, RecordToKeystrokes);

    // Ticks are 200 ms apart, so 31 ticks make 6200 ms, the first count above 6000 ms. The return
    // value is of no use here because no icon is set yet.
    f.RunTicks(31); // the first interval of 0.1 minutes
    ASSERT_EQ(f.Keys.Written.size(), 1u);
    EXPECT_TRUE(f.Icons.empty());
    f.Keys.Unfinished.front()(RecordWritten);
    EXPECT_EQ(f.Icons, (std::vector<std::pair<int, int>>{{id, RecordIconWritten}}));
}

TEST(RecorderWriteOnce, UnregisteredDeviceIsRefusedWithTheFailureIcon)
{
    RecorderFixture f;
    f.AddDevice(RecordToSpreadsheet);
    f.Apply();

    // No device has the id 42. The icon is still requested for that id, so the caller sees the
    // refusal, but neither an output nor an answer-back is reached.
    EXPECT_EQ(f.Recorder.WriteOnce(42, Reading(QStringLiteral("1")), RecordToSpreadsheet, false, false),
              RecordNotPossible);
    EXPECT_EQ(f.Icons, (std::vector<std::pair<int, int>>{{42, RecordIconFailed}}));
    EXPECT_TRUE(f.Sheet.Written.empty());
    EXPECT_TRUE(f.AnswerBacks.empty());
}

TEST(RecorderWriteOnce, OutOfRangeRecordTypeLeavesATraceLine)
{
    // The capture is set up before the fixture so that it is listening during everything the
    // recorder does.
    TraceCapture trace;
    RecorderFixture f;
    const int id = f.AddDevice(RecordToCsv);
    f.Apply();

    f.Recorder.WriteOnce(id, Reading(QStringLiteral("1")), 5, false, false);

    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] WriteOnce : record file type 5 is not one of 0..2.")))
        << trace.Lines().join(u'\n').toStdString();
}

// ---------------------------------------------------------------------------
// Interval records: the ticks at which they fire

struct IntervalCase {
    std::string name;
    int fileType;
    std::function<void(TDeviceInfo &)> setInterval;
    // Tick numbers start at 1. The run goes on past or up to the last expected tick, so an
    // additional firing inside it would fail the comparison.
    std::vector<int> firingTicks; // within the first ticksRun ticks
    int ticksRun;
};

class IntervalTickTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalTickTest, RecordsFireAtTheseTicks)
{
    const IntervalCase &c = GetParam();
    RecorderFixture f;
    const int id = f.AddDevice(c.fileType);
    SetOutputType(f.Device(id), c.fileType, OutputOnInterval);
    // Set before Apply and on the section that belongs to the file type, because each output keeps
    // its own interval in its own form: seconds, milliseconds or minutes.
    c.setInterval(f.Device(id));
    f.Apply();
    f.GiveCsvFile(id);
    f.Recorder.RecordTimerStart(id, c.fileType);

    EXPECT_EQ(f.RunTicks(c.ticksRun), c.firingTicks);
    // Every firing read the device's value at its resolution.
    EXPECT_EQ(f.DataRequests.size(), c.firingTicks.size());
    for (const auto &[requestedId, resolution] : f.DataRequests) {
        EXPECT_EQ(requestedId, id);
        EXPECT_EQ(resolution, Reso0_001);
    }
    for (const auto &[iconId, status] : f.Icons)
        EXPECT_EQ(status, RecordIconWritten);
}

// The count restarts from zero after a firing and the excess is dropped. For CSV at 300 ms, tick 2
// reaches 400 ms and the next firing is tick 4; carrying the spare 100 ms over would have fired at
// tick 3.
INSTANTIATE_TEST_SUITE_P(
    Recorder, IntervalTickTest,
    ::testing::Values(
        // The spreadsheet count must exceed the interval: 1200 ms > 1000 ms.
        IntervalCase{"SpreadsheetOneSecond", RecordToSpreadsheet,
                     [](TDeviceInfo &d) { d.OutPut->Excel->Interval = 1.0; }, {6, 12, 18}, 20},
        IntervalCase{"SpreadsheetTwoSeconds", RecordToSpreadsheet,
                     [](TDeviceInfo &d) { d.OutPut->Excel->Interval = 2.0; }, {11, 22}, 25},
        // CSV fires once the count reaches the interval.
        IntervalCase{"CsvOneSecond", RecordToCsv,
                     [](TDeviceInfo &d) { d.OutPut->Csv->Interval.Millisecond = 1000; }, {5, 10, 15}, 16},
        IntervalCase{"CsvEveryTick", RecordToCsv,
                     [](TDeviceInfo &d) { d.OutPut->Csv->Interval.Millisecond = 200; }, {1, 2, 3}, 3},
        IntervalCase{"CsvThreeHundredMilliseconds", RecordToCsv,
                     [](TDeviceInfo &d) { d.OutPut->Csv->Interval.Millisecond = 300; }, {2, 4, 6}, 7},
        IntervalCase{"CsvMinutesChosenByUnits", RecordToCsv,
                     [](TDeviceInfo &d) {
                         // The units choose minutes, so 0.1 minutes or 6000 ms applies, reached at
                         // tick 30. Had the 200 ms beside it been used, the record would fire on
                         // every tick.
                         d.OutPut->Csv->IntervalUnits = 1;
                         d.OutPut->Csv->Interval = TMeasureIntervel(200, 0.1);
                     },
                     {30, 60}, 61},
        // Keystrokes count in minutes and must exceed them: 6200 ms > 6000 ms.
        IntervalCase{"KeystrokesTenthOfAMinute", RecordToKeystrokes,
                     [](TDeviceInfo &d) { d.OutPut->Other->Interval = 0.1; }, {31, 62}, 62}),
    CaseName());

TEST(RecorderInterval, RecordButtonAndSetButtonOutputsNeverFire)
{
    // A fresh fixture for each type keeps the counts apart. Fifty ticks are 10 seconds of
    // recording.
    for (const int outputType : {OutputOnRecordButton, OutputOnInstrumentSend}) {
        RecorderFixture f;
        const int id = f.AddDevice(RecordToCsv);
        f.Device(id).OutPut->Csv->OutputType = outputType;
        f.Apply();
        f.Recorder.RecordTimerStart(id, RecordToCsv);
        EXPECT_TRUE(f.RunTicks(50).empty()) << "output type " << outputType;
    }
}

TEST(RecorderInterval, ResetStartsTheCountAgain)
{
    RecorderFixture f;
    const int id = f.AddDevice(RecordToCsv);
    f.Device(id).OutPut->Csv->OutputType = OutputOnInterval;
    f.Device(id).OutPut->Csv->Interval.Millisecond = 1000;
    f.Apply();
    f.GiveCsvFile(id);
    f.Recorder.RecordTimerStart(id, RecordToCsv);

    // Four ticks count 800 ms, one short of the interval. The reset drops them, so five more ticks
    // are needed and the firing moves from tick 5 to tick 9.
    EXPECT_TRUE(f.RunTicks(4).empty());
    f.Recorder.RecordTimerReset(id);
    EXPECT_EQ(f.RunTicks(5), std::vector<int>{9});
}

// Each case expects a request or a record or neither, never both, because an asked device records
// only once its value arrives and these tests deliver none.
struct AskCase {
    std::string name;
    int sendType;
    bool realTimeMode;
    bool hasState;
    int expectedRequests;
    int expectedRecords;
};

class IntervalAskTest : public ::testing::TestWithParam<AskCase> {};

// A device that sends only when asked, without the real-time display, is
// asked for a value; the record follows when the value arrives.
TEST_P(IntervalAskTest, FiringAsksOrWrites)
{
    const AskCase &c = GetParam();
    RecorderFixture f;
    const int id = f.AddDevice(RecordToKeystrokes, c.sendType);
    f.Device(id).OutPut->Other->OutputType = OutputOnInterval;
    f.Device(id).Measurement->Device->RealTimeMode = c.realTimeMode;
    // With the state gone the recorder has no resolution to read the value at. It neither asks nor
    // writes, although the interval is over.
    if (!c.hasState)
        f.States.clear();
    f.Apply();
    f.Recorder.RecordTimerStart(id, RecordToKeystrokes);

    f.RunTicks(31);

    EXPECT_EQ(static_cast<int>(f.ValueRequests.size()), c.expectedRequests);
    EXPECT_EQ(static_cast<int>(f.Keys.Written.size()), c.expectedRecords);
    // Asking sets no icon; only a record does, so the icons must match the records and not the
    // requests.
    EXPECT_EQ(static_cast<int>(f.Icons.size()), c.expectedRecords);
}

INSTANTIATE_TEST_SUITE_P(Recorder, IntervalAskTest,
                         ::testing::Values(AskCase{"SendsByItself", 0, false, true, 0, 1},
                                           AskCase{"SendsWhenAsked", 1, false, true, 1, 0},
                                           AskCase{"SendsWhenAskedWithRealTimeDisplay", 1, true, true, 0, 1},
                                           AskCase{"WithoutDeviceState", 0, false, false, 0, 0}),
                         CaseName());

TEST(RecorderInterval, FullOrBlockedSpreadsheetDeviceIsSkipped)
{
    RecorderFixture f;
    const int id = f.AddDevice(RecordToSpreadsheet);
    f.Device(id).OutPut->Excel->OutputType = OutputOnInterval;
    // Set in the settings before Apply, which copies the flag to the recorder's entry. Other tests
    // set it on the entry after Apply, to the same effect.
    f.Device(id).OutPut->Excel->PrevRecExistFlg = true;
    f.Apply();
    f.Recorder.RecordTimerStart(id, RecordToSpreadsheet);

    // A thousand ticks are 200 seconds, beyond the 180 seconds after which a keep-alive
    // answer-back is due. The silence therefore covers both the records and the keep-alive count.
    EXPECT_TRUE(f.RunTicks(1000).empty());
    EXPECT_TRUE(f.AnswerBacks.empty()); // no keep-alive counting either
}

// ---------------------------------------------------------------------------
// Keep-alive answer-backs

struct KeepAliveCase {
    std::string name;
    int fileType;
    int outputType;
    std::function<void(RecorderFixture &, int id)> prepare;
    // Counted like the firing ticks, from 1 at the start of the timer.
    std::vector<int> answerBackTicks;
    int ticksRun;
};

class KeepAliveTest : public ::testing::TestWithParam<KeepAliveCase> {};

TEST_P(KeepAliveTest, AnswerBacksAtTheseTicks)
{
    const KeepAliveCase &c = GetParam();
    RecorderFixture f;
    const int id = f.AddDevice(c.fileType);
    SetOutputType(f.Device(id), c.fileType, c.outputType);
    f.Apply();
    f.GiveCsvFile(id);
    // Comes before the start so that the changed interval or flag already holds for the first
    // tick.
    if (c.prepare)
        c.prepare(f, id);
    f.Recorder.RecordTimerStart(id, c.fileType);

    f.RunTicks(c.ticksRun);

    EXPECT_EQ(f.AnswerBackTicks(), c.answerBackTicks);
    for (const auto &[answeredId, tick] : f.AnswerBacks)
        EXPECT_EQ(answeredId, id);
}

// The count must exceed the limit, not just reach it. A 1000 ms step takes 5 ticks, so 181 steps
// end at tick 905, and since the count starts again from zero the next is at 1810. Keystrokes need
// 1001 steps, or tick 5005. At 1200 ms per record, 150 records make exactly 180000 ms and do not
// answer; the 151st does, at tick 906.
INSTANTIATE_TEST_SUITE_P(
    Recorder, KeepAliveTest,
    ::testing::Values(
        // Record button: 1000 ms steps; the spreadsheet and CSV limit is
        // 180000 ms (181 s counted), the keystroke limit 1000000 ms (1001 s).
        KeepAliveCase{"CsvRecordButton", RecordToCsv, OutputOnRecordButton, nullptr, {905, 1810}, 1810},
        KeepAliveCase{"SpreadsheetRecordButton", RecordToSpreadsheet, OutputOnRecordButton, nullptr, {905},
                      1000},
        KeepAliveCase{"KeystrokesRecordButton", RecordToKeystrokes, OutputOnRecordButton, nullptr, {5005},
                      5010},
        // A spreadsheet device that may not write still counts on the record button.
        KeepAliveCase{"BlockedSpreadsheetRecordButton", RecordToSpreadsheet, OutputOnRecordButton,
                      [](RecorderFixture &f, int id) { f.Entry(id).PrevRecExistFlg = true; }, {905}, 1000},
        // Interval CSV at 1000 ms adds the interval per record: 181 records.
        KeepAliveCase{"CsvIntervalOneSecond", RecordToCsv, OutputOnInterval,
                      [](RecorderFixture &f, int id) { f.Device(id).OutPut->Csv->Interval.Millisecond = 1000; },
                      {905}, 1000},
        // Interval spreadsheet at 1 s adds 1200 ms per record: 151 records.
        KeepAliveCase{"SpreadsheetIntervalOneSecond", RecordToSpreadsheet, OutputOnInterval, nullptr, {906},
                      1000},
        KeepAliveCase{"SetButtonNeverAnswersBackOnTheTimer", RecordToCsv, OutputOnInstrumentSend, nullptr, {},
                      6000}),
    CaseName());

TEST(RecorderKeepAlive, ResetDoesNotTouchTheKeepAliveCount)
{
    RecorderFixture f;
    const int id = f.AddDevice(RecordToCsv);
    f.Apply();
    f.Recorder.RecordTimerStart(id, RecordToCsv);

    // After 902 ticks, 180 steps are counted and two ticks of the next have passed. The reset
    // drops just those two, so the 181st step ends at 902 + 5 = 907. If the reset also cleared the
    // keep-alive count, no answer-back would come within these ticks.
    f.RunTicks(902);
    f.Recorder.RecordTimerReset(id); // the 1000 ms step starts again
    f.RunTicks(10);

    EXPECT_EQ(f.AnswerBackTicks(), std::vector<int>{907});
}

// ---------------------------------------------------------------------------
// The timer's life

TEST(RecorderTimer, ExistsWhileAnyDeviceRecords)
{
    TraceCapture trace;
    RecorderFixture f;
    const int first = f.AddDevice(RecordToCsv);
    const int second = f.AddDevice(RecordToCsv);
    f.Apply();

    f.Recorder.RecordTimerStart(first, RecordToCsv);
    f.Recorder.RecordTimerStart(second, RecordToCsv);
    // The second start joins the running timer instead of making its own, so all devices share one
    // tick source.
    EXPECT_EQ(f.SourcesMade, 1);
    EXPECT_EQ(f.SourcesAlive, 1);
    EXPECT_TRUE(f.Source->running());
    EXPECT_TRUE(f.Entry(first).RecFlg);

    f.Recorder.RecordTimerStop(first);
    // The timer stays because the second device still records; only the stop of the last one
    // destroys it.
    EXPECT_EQ(f.SourcesAlive, 1);
    f.Recorder.RecordTimerStop(second);
    EXPECT_EQ(f.SourcesAlive, 0);

    // A reset without a timer must do no harm and must not bring one to life. The start after it
    // makes the second source, which keeps the total at 2.
    f.Recorder.RecordTimerReset(second);
    f.Recorder.RecordTimerStart(first, RecordToCsv);
    EXPECT_EQ(f.SourcesMade, 2);

    // The whole list is compared, so neither a second device joining nor the first one leaving may
    // add a line: the traces mark the timer's life and not the recording of a device.
    EXPECT_EQ(trace.Lines(), (QStringList{QStringLiteral("[DBG] ////// RecordTimer Start. //////"),
                                          QStringLiteral("[DBG] ////// RecordTimer Stop. //////"),
                                          QStringLiteral("[DBG] ////// RecordTimer Start. //////")}));
}

TEST(RecorderTimer, StartTakesTheRecordFileTypeAndIgnoresUnknownDevices)
{
    RecorderFixture f;
    const int id = f.AddDevice(RecordToCsv);
    f.Apply();

    // An unknown id must not create a timer, since no device would be there to stop it again.
    f.Recorder.RecordTimerStart(99, RecordToCsv);
    EXPECT_EQ(f.SourcesMade, 0);

    // The device is set up for CSV but started for keystrokes. The type given at the start
    // replaces the one loaded from the settings.
    f.Recorder.RecordTimerStart(id, RecordToKeystrokes);
    EXPECT_EQ(f.Entry(id).TRecordFileType, RecordToKeystrokes);
}

TEST(RecorderTimer, SettingsUpdateClearsRecordingButKeepsTheTimer)
{
    RecorderFixture f;
    const int id = f.AddDevice(RecordToCsv);
    f.Device(id).OutPut->Csv->OutputType = OutputOnInterval;
    f.Apply();
    f.GiveCsvFile(id);
    f.Recorder.RecordTimerStart(id, RecordToCsv);

    // Rebuilding the entries clears RecFlg without going through RecordTimerStop, so the timer
    // keeps ticking with nothing to record until a device is started again.
    f.Apply();

    EXPECT_FALSE(f.Entry(id).RecFlg);
    EXPECT_EQ(f.SourcesAlive, 1);
    EXPECT_TRUE(f.RunTicks(10).empty());
}

// What a record's callbacks do to the recorder in the middle of a tick.
TEST(RecorderTimer, CallbacksMayStopTheTimerOrRebuildTheListDuringATick)
{
    RecorderFixture f;
    const int first = f.AddDevice(RecordToCsv);
    const int second = f.AddDevice(RecordToCsv);
    for (const int id : {first, second}) {
        f.Device(id).OutPut->Csv->OutputType = OutputOnInterval;
        // An interval equal to one tick makes both devices due on every tick, so whether the
        // second one records depends only on what the first one's callback did.
        f.Device(id).OutPut->Csv->Interval.Millisecond = 200;
    }
    f.Apply();
    f.GiveCsvFile(first);
    f.GiveCsvFile(second);
    f.Recorder.RecordTimerStart(first, RecordToCsv);
    f.Recorder.RecordTimerStart(second, RecordToCsv);

    // The first record's icon rebuilds the list: the tick ends there.
    f.OnIcon = [&f](int) { f.Apply(); };
    EXPECT_EQ(f.RunTicks(1), std::vector<int>{1});
    // The second device was due on this tick too. Its missing icon shows that the walk through the
    // list stopped after the rebuild instead of going on with entries that had been replaced.
    EXPECT_EQ(f.Icons.size(), 1u);

    // Recording again; the first record's icon now stops both devices.
    f.OnIcon = [&f, first, second](int) {
        f.Recorder.RecordTimerStop(first);
        f.Recorder.RecordTimerStop(second);
    };
    // Both need a new start, because the rebuild cleared their recording flags.
    f.Recorder.RecordTimerStart(first, RecordToCsv);
    f.Recorder.RecordTimerStart(second, RecordToCsv);
    f.RunTicks(1);
    EXPECT_EQ(f.SourcesAlive, 0);
    // One icon from each of the two ticks. Stopping the second device in the middle of the tick
    // also keeps it from recording in that same tick.
    EXPECT_EQ(f.Icons.size(), 2u);
}

TEST(RecorderTimer, AnOutputThatThrowsDoesNotEndTheTimer)
{
    RecorderFixture f;
    const int id = f.AddDevice(RecordToSpreadsheet);
    f.Device(id).OutPut->Excel->OutputType = OutputOnInterval;
    f.Apply();
    f.Sheet.Throws = true;
    f.Recorder.RecordTimerStart(id, RecordToSpreadsheet);

    // The exception becomes a failed record inside the tick, and the count starts again as after a
    // written one, so the second attempt comes at tick 12 and not at once on tick 7.
    EXPECT_EQ(f.RunTicks(12), (std::vector<int>{6, 12}));
    // The cast keeps this a pair of two ints, the type that Icons holds.
    EXPECT_EQ(f.Icons.back(), std::make_pair(id, static_cast<int>(RecordIconFailed)));
    EXPECT_TRUE(f.Source->running());
}

// ---------------------------------------------------------------------------
// Per-device state, counters and batch flags

TEST(RecorderState, SettingsUpdateLoadsPositionsAndStartsRunTimeFieldsAfresh)
{
    RecorderFixture f;
    const int id = f.AddDevice(RecordToKeystrokes);
    // This refers to the settings and not to the recorder's entry, so it stays valid through both
    // calls of Apply.
    TExcelSettings &excel = *f.Device(id).OutPut->Excel;
    *excel.CellRangeStart = TVector(3, 4);
    *excel.CellWriteNext = TVector(7, 4);
    excel.PrevRecExistFlg = true;
    excel.WritingSheetIndex = 2;
    excel.MultipleIndex = 1;
    f.Apply();
    // These values all differ from the fresh ones, so the checks after the second Apply can pass
    // only if the fields were really reset.
    f.Entry(id).CsvRecCnt = 5;
    f.Entry(id).AllRecordRecFlg = true;
    f.Entry(id).ExcelData.WorkSheet = 2;
    f.Entry(id).ExcelData.FilePath = QStringLiteral("Book.xlsx");
    f.Entry(id).WriteSheetName = QStringLiteral("S2");
    f.Entry(id).WritePosLastSheetNo = 2;
    f.Entry(id).WritePosLastIndex = 1;

    f.Apply();

    // Fetched only after the second Apply, since that call rebuilt the list the entry lives in.
    const TRecordDeviceInfo &e = f.Entry(id);
    // The entry points to the same settings object and holds no copy, so changes on either side
    // are seen by both.
    EXPECT_EQ(e.Settings, f.Settings->GetDeviceInfo(id));
    EXPECT_EQ(e.WritePos, TVector(3, 4));
    // No cell has been written since the update, which (-1, -1) marks. The start and next
    // positions come from the settings, even though this device records keystrokes.
    EXPECT_EQ(e.WritePosLast, TVector(-1, -1));
    EXPECT_EQ(e.WritePosNext, TVector(7, 4));
    EXPECT_TRUE(e.PrevRecExistFlg);
    EXPECT_EQ(e.TRecordFileType, RecordToKeystrokes);
    EXPECT_EQ(e.WriteSheetNo, 2);
    EXPECT_EQ(e.MultiEXCELIndex, 1);
    EXPECT_EQ(e.CsvRecCnt, 0);
    EXPECT_FALSE(e.AllRecordRecFlg);
    EXPECT_FALSE(e.ExcelData.WorkBook);
    EXPECT_EQ(e.ExcelData.WorkSheet, 0);
    EXPECT_TRUE(e.ExcelData.FilePath.isEmpty());
    EXPECT_TRUE(e.WriteSheetName.isEmpty());
    EXPECT_EQ(e.WritePosLastSheetNo, 0);
    EXPECT_EQ(e.WritePosLastIndex, 0);
}

TEST(RecorderState, EmptySettingsEntriesAreSkipped)
{
    RecorderFixture f;
    const int first = f.AddDevice(RecordToCsv);
    const int last = f.AddDevice(RecordToCsv);
    // The null goes between the two devices. Skipping it closes the gap, so the last device is at
    // position 1 in the recorder while it is at 2 in the settings, and positions of the two lists
    // cannot be mixed.
    f.Settings->DeviceInfoList->insert(f.Settings->DeviceInfoList->begin() + 1, nullptr);
    f.Apply();

    ASSERT_EQ(f.Recorder.RecordSetting.DeviceSettingInfoList.size(), 2u);
    EXPECT_EQ(f.Recorder.RecordSetting.IndexOfDevice(first), 0);
    EXPECT_EQ(f.Recorder.RecordSetting.IndexOfDevice(last), 1);
    EXPECT_EQ(f.Recorder.RecordSetting.IndexOfDevice(42), -1);
}

TEST(RecorderState, CountersAndFlagsOfRegisteredDevicesOnly)
{
    RecorderFixture f;
    const int id = f.AddDevice(RecordToCsv);
    f.Apply();

    // Each call adds one to the file count, so two calls give 2. It is kept apart from the record
    // count, which is set to 4 directly.
    f.Recorder.SetRecordFileCnt(id);
    f.Recorder.SetRecordFileCnt(id);
    f.Entry(id).CsvRecCnt = 4;
    EXPECT_EQ(f.Recorder.GetFileCnt(id), 2);
    EXPECT_EQ(f.Recorder.GetRecordCnt(id), 4);
    f.Recorder.ClearRecordCnt(id);
    EXPECT_EQ(f.Recorder.GetRecordCnt(id), 0);

    f.Recorder.SetExcelRecordFlg(id, true);
    f.Recorder.SetAllRecordRecFlg(id, true);
    f.Entry(id).SheetChangeFlg = true;
    EXPECT_TRUE(f.Recorder.GetAllRecordFlg(id));
    // Both start false, so the true values below must come from the call.
    bool recordFlag = false;
    bool sheetFlag = false;
    EXPECT_TRUE(f.Recorder.GetExcelRecordFlg(0, recordFlag, sheetFlag));
    EXPECT_TRUE(recordFlag);
    EXPECT_TRUE(sheetFlag);

    constexpr int unknown = 42;
    // Setters given an unknown id do nothing. The count getters answer -1, which cannot be
    // confused with a registered device that has a count of 0.
    f.Recorder.SetRecordFileCnt(unknown);
    f.Recorder.ClearRecordCnt(unknown);
    f.Recorder.SetAllRecordRecFlg(unknown, true);
    EXPECT_EQ(f.Recorder.GetFileCnt(unknown), -1);
    EXPECT_EQ(f.Recorder.GetRecordCnt(unknown), -1);
    EXPECT_FALSE(f.Recorder.GetAllRecordFlg(unknown));
    // Cleared again because the earlier call left both true; the failed lookup must not raise
    // either of them.
    recordFlag = sheetFlag = false;
    EXPECT_FALSE(f.Recorder.GetExcelRecordFlg(1, recordFlag, sheetFlag));
    EXPECT_FALSE(recordFlag || sheetFlag);
}

// Only open spreadsheet devices count, as full and as connected: a full
// device that was closed, or one that now records elsewhere, neither brings
// the notice forward nor holds it back.
TEST(RecorderState, ConnectedDevicesAndFullRanges)
{
    RecorderFixture f;
    const int sheetA = f.AddDevice(RecordToSpreadsheet);
    const int sheetB = f.AddDevice(RecordToSpreadsheet);
    const int closedSheet = f.AddDevice(RecordToSpreadsheet);
    const int csv = f.AddDevice(RecordToCsv);
    const int openCsv = f.AddDevice(RecordToCsv);
    // Present but not open does not count as connected, and neither does the CSV device whose
    // state is erased next.
    f.States[closedSheet]->ConnectState = ConnectPresent;
    f.States.erase(csv);
    f.Apply();

    EXPECT_EQ(f.Recorder.GetConnectDeviceNum(RecordToSpreadsheet), 2);
    EXPECT_EQ(f.Recorder.GetConnectDeviceNum(RecordToCsv), 1);
    EXPECT_TRUE(f.Recorder.IsConnectDevice(sheetA, RecordToSpreadsheet));
    // Being connected is judged for one record file type: the same open device counts for the
    // spreadsheet and not for CSV.
    EXPECT_FALSE(f.Recorder.IsConnectDevice(sheetA, RecordToCsv));
    EXPECT_FALSE(f.Recorder.IsConnectDevice(closedSheet, RecordToSpreadsheet));
    EXPECT_FALSE(f.Recorder.IsConnectDevice(csv, RecordToCsv));
    EXPECT_FALSE(f.Recorder.IsConnectDevice(42, RecordToSpreadsheet));

    // Two devices are now marked full, as many as there are open spreadsheet devices. Merely
    // comparing the number of full marks with the number connected would already report that all
    // ranges are full.
    f.Entry(closedSheet).RangeOverFlg = true;
    f.Entry(openCsv).RangeOverFlg = true;
    EXPECT_FALSE(f.Recorder.IsAllRangeOver());
    f.Entry(sheetA).RangeOverFlg = true;
    EXPECT_FALSE(f.Recorder.IsAllRangeOver()) << "device B still has room";
    f.Entry(sheetB).RangeOverFlg = true;
    EXPECT_TRUE(f.Recorder.IsAllRangeOver());
}

TEST(RecorderState, AppNameGoesToTheDeviceSettingsAndCloseToTheSpreadsheet)
{
    RecorderFixture f;
    const int id = f.AddDevice(RecordToKeystrokes);
    const int other = f.AddDevice(RecordToKeystrokes);
    f.Apply();

    // The name is written through to the settings object that the recorder shares with the
    // program, and only for the device with this id.
    f.Recorder.UpdateOutputAppName(id, QStringLiteral("Calc - sheet1"));
    f.Recorder.Close();

    EXPECT_EQ(f.Device(id).OutPut->Other->AppName, QStringLiteral("Calc - sheet1"));
    EXPECT_TRUE(f.Device(other).OutPut->Other->AppName.isEmpty());
    EXPECT_EQ(f.Sheet.Closed, 1);
}

} // namespace
} // namespace davro
