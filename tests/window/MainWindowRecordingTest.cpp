// The main window's recording and connection services over the real
// recorder, writing CSV files into a temporary folder: batch records whose
// line always ends (request-only instruments and devices recording
// elsewhere among them), the spreadsheet batch marks, the timer reset and a
// record type changed while the record timer runs, the answers to the
// range ends, the next range's tolerance reaching the instrument, counts,
// the port notices and the record file type asked for.

#include "CommandsFixture.h"

#include "QtPrinters.h"
#include "TraceCapture.h"

#include <QFile>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace davro {
namespace {

using test::CommandsTest;
using test::kIndicator;

// A file that cannot be opened reads as empty, just like an empty one, so a record file never
// written shows up as zero line ends in the counts below rather than as an error.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Expected numbers go through the user format too, so the comparisons hold whatever decimals or
// separator that format uses.
QString UserNumber(double value)
{
    return TFloatSetting::FloatToStr(value, TFloatSetting::GetUserFormat());
}

// Three indicators recording into CSV on the record button, in real time
// (so that each value is written at once), connected, each with a value.
class BatchRecord : public CommandsTest {
protected:
    using TSetUp = std::function<void(TDeviceInfo &)>;

    // setUps: what sets up each device besides, by position.
    void Register(const std::vector<TSetUp> &setUps = {})
    {
        // Two passes: all devices are registered before the first is connected and given a value,
        // since registering another device changes the settings and starts the devices' states
        // afresh.
        for (std::size_t i = 0; i < Ids.size(); ++i) {
            // setUps is captured by reference, so this function must not be kept and called after
            // Register returns; i is copied because it changes with the loop.
            Ids[i] = AddDevice(kIndicator, [&setUps, i](TDeviceInfo &d) {
                d.Measurement->Device->RealTimeMode = true;
                d.OutPut->Csv->Units = false;
                d.OutPut->Csv->Date = false;
                // A test may pass fewer set-ups than devices, or an empty {} to skip a position;
                // calling an empty std::function would throw. The set-up runs after the defaults
                // above, so it can override them, as the request-only test does with RealTimeMode.
                if (i < setUps.size() && setUps[i])
                    setUps[i](d);
            });
        }
        for (std::size_t i = 0; i < Ids.size(); ++i) {
            const int id = Ids[i];
            Connect(id);
            // Each device also gets a file of its own, apart from the one that Common() reads, so
            // a test can tell a value in the batch's line from one recorded alone.
            Manager->RecordSetCsvFilePath(id,
                                          QDir(OutputFolder()).filePath(QStringLiteral("own%1.csv").arg(id)));
            // Positions 0, 1 and 2 get 1.10, 2.20 and 3.30, so each value found in a file names
            // the device it came from.
            Store(OneAxis(id, QString::number(1.1 * static_cast<double>(i + 1), 'f', 2)));
        }
    }

    QByteArray Common() const { return Contents(Manager->RecordGetCsvAllFilePath(Ids[0])); }

    // The values in a file's text, in the user's number format, in order.
    static bool InOrder(const QByteArray &text, const QStringList &values)
    {
        const QString contents = QString::fromLocal8Bit(text);
        qsizetype from = 0;
        for (const QString &value : values) {
            // Each search starts where the last value was found, so order counts: in "3.3 1.1" the
            // list 1.1, 3.3 fails, because 3.3 stands only before the match. The values passed
            // should differ, since a repeated one would match the same place again.
            from = contents.indexOf(value, from);
            if (from < 0)
                return false;
        }
        return true;
    }

    std::array<int, 3> Ids{};
};

TEST_F(BatchRecord, ThreeDevicesWriteOneLineThatTheThirdEnds)
{
    test::TraceCapture trace;
    Register();
    Presenter->RequestAllRecord(RecordToCsv);
    FinishQueuedCalls();

    const QByteArray line = Common();
    // One line end in the whole file, together with the file ending in it, proves that the three
    // values share a line and that nothing was written after its end.
    EXPECT_EQ(line.count("\r\n"), 1) << line.toStdString();
    EXPECT_TRUE(line.endsWith("\r\n"));
    EXPECT_TRUE(InOrder(line, {UserNumber(1.1), UserNumber(2.2), UserNumber(3.3)})) << line.toStdString();
    EXPECT_EQ(Manager->AppSettings().BatchType, RecordToCsv);
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] RequestAllRecord in")));
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] RequestAllRecord out")));

    // The second batch adds to the same file, so the count of line ends goes from 1 to 2; a batch
    // that left its line open or ended it twice would give another number.
    Presenter->RequestAllRecord(RecordToCsv);
    FinishQueuedCalls();
    EXPECT_EQ(Common().count("\r\n"), 2) << "one line per batch";
}

TEST_F(BatchRecord, ARequestOnlyInstrumentIsAskedAndRecordedOnArrivalWhileTheOthersEndTheirLine)
{
    // Only the middle device leaves real time mode. It has a stored 2.20, but the batch must ask
    // it for a new value instead of writing the old one, and the third device still has to end the
    // line without it.
    Register({{}, [](TDeviceInfo &d) { d.Measurement->Device->RealTimeMode = false; }, {}});
    const int asked = Ids[1];
    Presenter->RequestAllRecord(RecordToCsv);
    FinishQueuedCalls();

    EXPECT_EQ(Commands(asked, CmdRequestValue).size(), 1);
    const QByteArray line = Common();
    EXPECT_EQ(line.count("\r\n"), 1) << line.toStdString();
    EXPECT_TRUE(InOrder(line, {UserNumber(1.1), UserNumber(3.3)}));
    EXPECT_FALSE(line.contains(UserNumber(2.2).toLocal8Bit()));

    // The answer is delivered by hand. Its 2.5 differs from the stored 2.2, so finding 2.5 in the
    // device's own file shows that the arriving value was recorded.
    Presenter->NoticeRecieved_MV(OneAxis(asked, QStringLiteral("2.5")));
    FinishQueuedCalls();
    const QByteArray own = Contents(Manager->RecordGetCsvFilePath(asked));
    EXPECT_EQ(own.count("\r\n"), 1) << "a line of its own";
    EXPECT_TRUE(own.contains(UserNumber(2.5).toLocal8Bit()));
    EXPECT_EQ(Common(), line) << "the batch's line is left as it was";
}

TEST_F(BatchRecord, ADeviceThatRecordsElsewhereTakesPartAndTheLineStillEndsOnce)
{
    // The middle device's own type is the spreadsheet while the batch asks for CSV. Its 2.2 is
    // still expected in the line: the type of the batch decides here, not that of the device.
    Register({{}, [](TDeviceInfo &d) { d.Measurement->Device->RecordFileType = RecordToSpreadsheet; }, {}});
    Presenter->RequestAllRecord(RecordToCsv);
    FinishQueuedCalls();

    const QByteArray line = Common();
    EXPECT_EQ(line.count("\r\n"), 1) << line.toStdString();
    EXPECT_TRUE(line.endsWith("\r\n"));
    EXPECT_TRUE(InOrder(line, {UserNumber(1.1), UserNumber(2.2), UserNumber(3.3)}));
}

TEST_F(BatchRecord, DevicesThatTakeNoPartLeaveTheLineToTheLastWritten)
{
    // The device left out is the last one, which would otherwise end the line. The end must then
    // come from the second device, or the file would hold an open line that the next batch runs on
    // from.
    Register({{}, {}, [](TDeviceInfo &d) { d.OutPut->Csv->OutputType = OutputOnInterval; }});
    Presenter->RequestAllRecord(RecordToCsv);
    FinishQueuedCalls();

    const QByteArray line = Common();
    EXPECT_EQ(line.count("\r\n"), 1) << line.toStdString();
    EXPECT_TRUE(line.endsWith("\r\n"));
    EXPECT_FALSE(line.contains(UserNumber(3.3).toLocal8Bit()));
}

TEST_F(BatchRecord, ASpreadsheetBatchWaitsOnlyForTheDevicesTakingPart)
{
    // One device for each outcome: the first can be written at once, the second records on its
    // interval and stays out, and the third has to be asked for a value first.
    Register({{},
              [](TDeviceInfo &d) { d.OutPut->Excel->OutputType = OutputOnInterval; },
              [](TDeviceInfo &d) { d.Measurement->Device->RealTimeMode = false; }});
    Presenter->RequestAllRecord(RecordToSpreadsheet);

    // The two marks are looked up differently: the spreadsheet flag by the device's position, the
    // batch flag by its id. The sheet flag is fetched only because the call fills both.
    const auto marks = [this](std::size_t index) {
        bool record = false;
        bool sheet = false;
        Manager->Records().GetExcelRecordFlg(static_cast<int>(index), record, sheet);
        return std::pair{record, Manager->GetAllRecordFlg(Ids[index])};
    };
    EXPECT_EQ(marks(0), std::pair(false, false)) << "written";
    EXPECT_EQ(marks(1), std::pair(false, false)) << "records on the interval: no part";
    EXPECT_EQ(marks(2), std::pair(true, true)) << "asked: waits for its value";
    EXPECT_EQ(Manager->AppSettings().BatchType, RecordToSpreadsheet);
}

// ---------------------------------------------------------------------------
// Interval timers

class IntervalTimer : public CommandsTest {
protected:
    IntervalTimer()
    {
        // The CSV interval is 1000 ms, which is five record ticks of 200 ms. It is set up although
        // the type starts as keystrokes, so a test can switch to CSV and have the interval apply
        // at once.
        Id = AddDevice(kIndicator, [](TDeviceInfo &d) {
            d.Measurement->Device->RealTimeMode = true;
            d.Measurement->Device->RecordFileType = RecordToKeystrokes;
            d.OutPut->Csv->OutputType = OutputOnInterval;
            d.OutPut->Csv->IntervalUnits = 0;
            d.OutPut->Csv->Interval.Millisecond = 1000.0;
        });
        Connect(Id);
        Manager->RecordSetCsvFilePath(Id, QDir(OutputFolder()).filePath(QStringLiteral("own.csv")));
        Store(OneAxis(Id, QStringLiteral("1.00")));
    }

    // Record ticks of 200 ms.
    void RecordTicks(int n)
    {
        for (int i = 0; i < n; ++i) {
            // The source is looked up again for each tick, so a timer replaced in between is still
            // the one driven. A failed ASSERT leaves only this helper, not the test that called
            // it.
            test::ManualTickSource *timer = Sources.Of(TRecordThread);
            ASSERT_NE(timer, nullptr);
            timer->tick();
        }
    }
    int CsvRecords() const { return Manager->Records().GetRecordCnt(Id); }

    int Id = 0;
};

TEST_F(IntervalTimer, ATimerResetStartsTheIntervalAgain)
{
    Device(Id).Measurement->Device->RecordFileType = RecordToCsv;
    Manager->RecordTimerStart(Id, RecordToCsv);
    // Four ticks make 800 ms, one short of the interval. After the reset four more must record
    // nothing, although 1600 ms have passed since the start; the fifth completes 1000 ms from the
    // reset and writes the one record.
    RecordTicks(4);
    test::TraceCapture trace;
    Presenter->RecordTimerReset();
    RecordTicks(4);
    EXPECT_EQ(CsvRecords(), 0);
    RecordTicks(1);
    EXPECT_EQ(CsvRecords(), 1);
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] RequestRecordTimerReset in")));
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] RecordTimerReset out")));
}

TEST_F(IntervalTimer, ARecordTypeChosenWhileTheTimerRunsIsRecordedIntoFromNowOn)
{
    // Keystrokes on the record button: the timer records nothing by itself.
    Manager->RecordTimerStart(Id, RecordToKeystrokes);
    // These 600 ms run under keystrokes and must not count towards the CSV interval. If they did,
    // the second tick after the change would already reach 1000 ms and the check after four ticks
    // would find a record.
    RecordTicks(3);

    Manager->UpdateRecordFileType(Id, RecordToCsv);
    RecordTicks(4);
    EXPECT_EQ(CsvRecords(), 0) << "the interval counts from the change";
    RecordTicks(1);
    EXPECT_EQ(CsvRecords(), 1);

    Manager->UpdateRecordFileType(Id, RecordToKeystrokes);
    // Ten ticks are 2000 ms, enough for two more records if the timer were still writing CSV.
    RecordTicks(10);
    EXPECT_EQ(CsvRecords(), 1) << "back on the record button";
}

TEST_F(IntervalTimer, ADeviceNotRecordingKeepsItsTimerStopped)
{
    // No RecordTimerStart came before, so the change of type must only be stored: a timer source
    // existing afterwards would mean that choosing a type starts recording by itself.
    Manager->UpdateRecordFileType(Id, RecordToCsv);
    EXPECT_EQ(Sources.Of(TRecordThread), nullptr);
}

// ---------------------------------------------------------------------------
// Range ends

class RangeEnds : public CommandsTest {
protected:
    RangeEnds()
    {
        for (int &id : Ids)
            id = AddDevice(kIndicator, [](TDeviceInfo &d) {
                d.Measurement->Device->RecordFileType = RecordToSpreadsheet;
            });
        Connect(Ids[0]);
        Connect(Ids[1]);
        // Every device starts with its range end reached, the unconnected one too, so that a
        // cleared flag can only come from the answer under test.
        for (const int id : Ids)
            Entry(id).RangeOverFlg = true;
    }

    TRecordDeviceInfo &Entry(int id) { return *Manager->Records().RecordSetting.GetDeviceInfo(id); }
    // Which devices start again at their first cell.
    std::array<bool, 3> Restarted()
    {
        // The flag is turned round: a device whose RangeOverFlg has been cleared counts as
        // restarted.
        return {!Entry(Ids[0]).RangeOverFlg, !Entry(Ids[1]).RangeOverFlg, !Entry(Ids[2]).RangeOverFlg};
    }

    std::array<int, 3> Ids{}; // the third is not connected
};

TEST_F(RangeEnds, OkRestartsTheReportingDeviceAndDisconnectsAll)
{
    // The answer is laid ready before the notice, because the prompt is answered while the notice
    // is being handled.
    Prompt.Answers = {ResultOK};
    Manager->NoticeRecordCellRangeEnd(Ids[1]);

    ASSERT_EQ(Prompt.Calls.size(), 1u);
    EXPECT_EQ(Prompt.Calls[0].Text,
              QStringLiteral("Recording of all measuring instruments is completed to the end.\n"
                             "Press OK to disconnect all measuring instruments.\n"
                             "If you press Cancel, overwrite recording will start from the first cell."));
    EXPECT_EQ(Prompt.Calls[0].Type, DlgConfirmation);
    EXPECT_EQ(Prompt.Calls[0].Buttons, TMsgDlgButtons(BtnOK | BtnCancel));
    // Only the device that reported is cleared, although all are disconnected. The inner
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(Restarted(), (std::array{false, true, false}));
    EXPECT_EQ(Log.Of(QStringLiteral("devices.")), QStringList{QStringLiteral("devices.DisconnectDeviceAll")});
}

TEST_F(RangeEnds, CancelRestartsEveryConnectedDevice)
{
    Prompt.Answers = {ResultCancel};
    Presenter->ConfirmRecordCellRangeEnd(Ids[1]);

    // Cancel reaches further than the reporting device: the first restarts as well, while the
    // third keeps its flag because it is not connected.
    EXPECT_EQ(Restarted(), (std::array{true, true, false}));
    EXPECT_TRUE(Log.Of(QStringLiteral("devices.")).isEmpty());
}

TEST_F(RangeEnds, AFullSheetIsOnlyReported)
{
    Manager->NoticeRecordSheetRangeEnd(QStringLiteral("1,3"));

    ASSERT_EQ(Prompt.Calls.size(), 1u);
    EXPECT_EQ(
        Prompt.Calls[0].Text,
        QStringLiteral("The sheet of device No.1,3 was recorded to the end. The Excel sheet is changed."));
    EXPECT_EQ(Prompt.Calls[0].Buttons, TMsgDlgButtons(BtnOK));
    // With only an OK button there is nothing to choose, so no device may restart and the range
    // flags stay as the fixture set them.
    EXPECT_EQ(Restarted(), (std::array{false, false, false}));
}

// ---------------------------------------------------------------------------
// The next range

class NextRange : public CommandsTest {
protected:
    // The order is upper, preset, lower, base, whereas Tolerance() below prints lower, preset,
    // upper, base.
    static std::shared_ptr<TMultipleSettings> Range(double upper, double preset, double lower, double base)
    {
        auto range = std::make_shared<TMultipleSettings>();
        range->UpperLimit = upper;
        range->PresetValue = preset;
        range->LowerLimit = lower;
        range->BaselineValue = base;
        return range;
    }

    int MultiRangeDevice(int recordFileType)
    {
        const int id = AddDevice(kIndicator, [recordFileType](TDeviceInfo &d) {
            d.Measurement->Device->RecordFileType = recordFileType;
            // Two ranges, at indexes 0 and 1. Each of their four numbers differs from the device's
            // own tolerance set below, so the result tells which source was used.
            d.OutPut->Excel->MultipleInfo = std::make_shared<TMultipleSettingsList>(
                TMultipleSettingsList{Range(1.0, 0.0, -1.0, 0.0), Range(0.3, 0.1, -0.2, 5.0)});
            d.Measurement->Tol->UpperLimit = 0.7;
            d.Measurement->Tol->LowerLimit = -0.6;
            d.Measurement->Tol->PresetValue = 0.5;
            d.Measurement->Tol->BaselineValue = 2.0;
        });
        Connect(id);
        return id;
    }

    QString Tolerance(int id) const
    {
        const TToleranceInfo &tol = Manager->GetDeviceState(id)->tolerance;
        return QStringLiteral("%1 %2 %3 %4").arg(tol.LowerLimit, tol.Preset, tol.UpperLimit, tol.BaseLineVal);
    }
};

TEST_F(NextRange, TheSecondRangeOfASpreadsheetReachesTheDisplaysAndTheInstrument)
{
    const int id = MultiRangeDevice(RecordToSpreadsheet);
    // Indexes count from 0, so 1 picks the second range: lower -0.2, preset 0.1, upper 0.3, base
    // 5.0. The instrument gets the limits and the preset as signed numbers in two commands, while
    // the settings keep 0.7.
    Manager->NoticeMultiIndexNo(id, 1);

    EXPECT_EQ(Tolerance(id), QStringLiteral("%1 %2 %3 %4")
                                 .arg(UserNumber(-0.2), UserNumber(0.1), UserNumber(0.3), UserNumber(5.0)));
    EXPECT_EQ(Commands(id, CmdSetTolerance), QStringList{QStringLiteral("TOL -0.2 +0.3\r")}) << SentTo(id);
    EXPECT_EQ(Commands(id, CmdSetPresetVal), QStringList{QStringLiteral("PRE +0.1\r")}) << SentTo(id);
    EXPECT_EQ(Device(id).Measurement->Tol->UpperLimit, 0.7) << "the stored tolerance stays";
}

TEST_F(NextRange, ARangeOutsideTheListSendsNothing)
{
    const int id = MultiRangeDevice(RecordToSpreadsheet);
    const QString before = Tolerance(id);
    // The list holds two ranges, so 2 is just past its end and -1 just before its start; both must
    // leave the tolerance in use and the instrument alone.
    Presenter->ConfirmRecordMultiRangeEnd(id, 2);
    Presenter->ConfirmRecordMultiRangeEnd(id, -1);

    EXPECT_EQ(Tolerance(id), before);
    EXPECT_TRUE(Commands(id, CmdSetTolerance).isEmpty());
}

TEST_F(NextRange, AnotherOutputSendsTheDevicesOwnTolerance)
{
    const int id = MultiRangeDevice(RecordToCsv);
    // The same index 1 as in the spreadsheet test, but the output is CSV: the list of ranges is
    // passed over and the device's own -0.6 to 0.7 is sent.
    Presenter->ConfirmRecordMultiRangeEnd(id, 1);

    EXPECT_EQ(Tolerance(id), QStringLiteral("%1 %2 %3 %4")
                                 .arg(UserNumber(-0.6), UserNumber(0.5), UserNumber(0.7), UserNumber(2.0)));
    EXPECT_EQ(Commands(id, CmdSetTolerance), QStringList{QStringLiteral("TOL -0.6 +0.7\r")}) << SentTo(id);
}

// ---------------------------------------------------------------------------
// Counts, ports and the record file type

TEST_F(CommandsTest, CountsShowInTheSingleDisplayOnlyForTheDisplayedDevice)
{
    const int shown = AddDevice(kIndicator);
    const int other = AddDevice(kIndicator);
    Presenter->UpdateSingleDisplay(shown);
    // Showing the device writes log entries of its own; they are dropped because the whole log is
    // compared below.
    Log.Clear();

    Manager->NoticeFileCnt(shown, 4);
    Manager->NoticeRecCnt(other, 7);
    // -1 belongs to no device and must add no entry. The displayed device's count gives two
    // entries, the single display before the list, and the other device's count only its list row.
    Presenter->SetRecCnt(-1, 3);

    EXPECT_EQ(Log.Entries, QStringList({QStringLiteral("one.SetRecordFileValue 4"),
                                        QStringLiteral("list.SetRecordFileNum %1 4 off").arg(shown),
                                        QStringLiteral("list.SetRecordNum %1 7 off").arg(other)}));
}

TEST_F(CommandsTest, AWrittenRecordCountsInTheListRow)
{
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) { d.Measurement->Device->RealTimeMode = true; });
    Connect(id);
    Manager->RecordSetCsvFilePath(id, QDir(OutputFolder()).filePath(QStringLiteral("own.csv")));
    Store(OneAxis(id, QStringLiteral("1.00")));

    Presenter->CmdButtonEvent_REC(id);
    EXPECT_TRUE(Log.Has(QStringLiteral("list.SetRecordNum %1 1 off").arg(id)));
}

TEST_F(CommandsTest, PortNoticesFeedTheVoiceAndClearTheValue)
{
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) { d.Measurement->Sound->VoiceInterval = 0.5; });
    Connect(id);
    Presenter->UpdateSingleDisplay(id);
    Store(OneAxis(id, QStringLiteral("1.00")));

    Presenter->NoticeClosePort(id);
    // Closing the port sets both voice numbers to -1; opening it sets the count to 0 and the
    // interval to 30000, which is the 0.5 of the settings times 60000.
    EXPECT_EQ(Voice.Count, -1);
    EXPECT_EQ(Voice.Interval, -1);
    EXPECT_NE(Manager->RequestMeasureData(id)->ErrorCheckMeasValue(QStringLiteral("1.00")), false);
    // The cast gives null for a value of another kind, so the ASSERT has to stand before the value
    // is read.
    const auto *value = dynamic_cast<const TMeasuredValueNormal *>(Manager->RequestMeasureData(id).get());
    ASSERT_NE(value, nullptr);
    EXPECT_NE(value->Value, QStringLiteral("1.00")) << "the value is cleared";

    Presenter->NoticeOpenPort(id);
    EXPECT_EQ(Voice.Count, 0);
    EXPECT_EQ(Voice.Interval, 30000);

    Manager->NoticeIregalDisConnectPort(id);
    EXPECT_TRUE(Log.Has(QStringLiteral("devices.DisconnectDeviceByID %1").arg(id)));
}

TEST_F(CommandsTest, TheRecordFileTypeIsTheDevicesOwn)
{
    const int spreadsheet = AddDevice(
        kIndicator, [](TDeviceInfo &d) { d.Measurement->Device->RecordFileType = RecordToSpreadsheet; });
    const int csv = AddDevice(kIndicator);
    // This type differs from both devices' types, so an answer taken from the tolerance input
    // instead of the device would fail the checks. A device set up without a type answers CSV, and
    // the unknown id 99 answers -1.
    ToleranceInput.FileType = RecordToKeystrokes;

    EXPECT_EQ(Presenter->GetRecordFileType(spreadsheet), RecordToSpreadsheet);
    EXPECT_EQ(Presenter->GetRecordFileType(csv), RecordToCsv);
    EXPECT_EQ(Presenter->GetRecordFileType(99), -1);
}

} // namespace
} // namespace davro
