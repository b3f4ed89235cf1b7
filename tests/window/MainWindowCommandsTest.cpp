// The main window's commands over a real manager: the pacing timeline of the
// state-changing commands and the polling it holds back, what each command
// sends and writes into the history, the record command by connection,
// output, real time and the instrument's way of sending, the deletions and
// their history texts, the write-position reset and the new CSV files.

#include "CommandsFixture.h"

#include "CaseName.h"
#include "QtPrinters.h"

#include <QFile>

#include <functional>
#include <ostream>

namespace davro {
namespace {

using test::CaseName;
using test::CommandsTest;
using test::kIndicator;

constexpr int kTypeTwoIndicator = 3; // product type 2: resolutions 2 and 3 only, set locally
constexpr int kSlantBlock = 28;      // product type 22, Bluetooth LE: ABS and REL

// A device polled by the state monitor (a CSV output with a short interval
// would keep it from being polled) and shown in real time.
void Polled(TDeviceInfo &device)
{
    device.Measurement->Device->RecordFileType = RecordToKeystrokes;
    device.Measurement->Device->RealTimeMode = true;
}

// Makes the file at path empty, creating it when missing.
void Empty(const QString &path)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
}

// ---------------------------------------------------------------------------
// Pacing

class PacedCommands : public CommandsTest {
protected:
    // Both devices are polled and connected, so a test can press a command on one and use the
    // other to see what must stay unaffected.
    PacedCommands()
    {
        A = AddDevice(kIndicator, Polled);
        B = AddDevice(kIndicator, Polled);
        Connect(A);
        Connect(B);
    }

    int A = 0;
    int B = 0;
};

// One tick is 10 ms of pacing time. The presses fall at 0 and 50 ms, and the single command leaves
// at 100 ms, counted from the first press: the second press neither restarts the wait, which would
// move the command to 150 ms, nor adds a command of its own.
TEST_F(PacedCommands, TwoHoldPressesFiftyMillisecondsApartSendOneHoldAfterOneHundred)
{
    Presenter->CmdButtonEvent_HOLD(A);
    Ticks(5);
    Presenter->CmdButtonEvent_HOLD(A);
    Ticks(4);
    EXPECT_TRUE(Commands(A, CmdSetHold).isEmpty()) << "90 ms";

    Ticks(1);
    // The state reports no hold yet: the first value, hold on, goes out.
    EXPECT_EQ(Commands(A, CmdSetHold), QStringList{QStringLiteral("STO1\r")}) << "100 ms";
    EXPECT_EQ(Histories(), QStringLiteral("HOLD"));
    // Another second of pacing time passes, to catch a second command that was only late.
    Ticks(100);
    EXPECT_EQ(Commands(A, CmdSetHold).size(), 1);
}

// The pause lasts 50 ticks: 10 until the command is sent and 40 after it. Poll drives the polling
// and leaves the pacing time alone, so three seconds of polling can be tried while the pause
// stands at 490 ms.
TEST_F(PacedCommands, PollingStopsFromThePressUntilFourHundredMillisecondsAfterTheCommand)
{
    CountPolls();
    Poll(1000);
    // Both counters must have moved before the press; otherwise the unchanged counts below would
    // prove nothing.
    ASSERT_GT(StatePolls[A], 0);
    ASSERT_GT(ValuePolls[A], 0);

    Presenter->CmdButtonEvent_HOLD(A);
    // The counts are taken right after the press, so a poll during the 100 ms before the command
    // is sent would also be noticed.
    const int statePolls = StatePolls[A];
    const int valuePolls = ValuePolls[A];
    const int otherPolls = StatePolls[B];
    Ticks(49);
    Poll(3000);
    EXPECT_EQ(StatePolls[A], statePolls) << "490 ms";
    EXPECT_EQ(ValuePolls[A], valuePolls) << "490 ms";
    EXPECT_GT(StatePolls[B], otherPolls) << "the other device is polled as before";

    // This tick completes the 500 ms, and both kinds of polling have to start again.
    Ticks(1);
    Poll(1000);
    EXPECT_GT(StatePolls[A], statePolls) << "500 ms";
    EXPECT_GT(ValuePolls[A], valuePolls) << "500 ms";
}

// Ending the pause must not start value polling on a device that was not being read in real time.
// The counts are taken after all 50 ticks, so what grows afterwards comes from the resumed
// monitoring.
TEST_F(PacedCommands, ADeviceOutOfRealTimeResumesOnlyItsStateMonitoring)
{
    Device(A).Measurement->Device->RealTimeMode = false;
    CountPolls();
    Presenter->CmdButtonEvent_MODE(A);
    Ticks(50);
    const int valuePolls = ValuePolls[A];
    const int statePolls = StatePolls[A];

    Poll(3000);
    EXPECT_GT(StatePolls[A], statePolls);
    EXPECT_EQ(ValuePolls[A], valuePolls);
}

// The wait belongs to a device, not to the window: a press on the second device leaves the command
// waiting for the first in place. The histories appear in the order of the presses.
TEST_F(PacedCommands, HoldOnOneDeviceAndModeOnAnotherAreBothSent)
{
    Presenter->CmdButtonEvent_HOLD(A);
    Presenter->CmdButtonEvent_MODE(B);
    Ticks(10);

    EXPECT_EQ(Commands(A, CmdSetHold).size(), 1);
    EXPECT_EQ(Commands(B, CmdSetMode), QStringList{QStringLiteral("MIN\r")}) << "no mode reported: the first";
    EXPECT_EQ(Histories(), QStringLiteral("HOLD | MODE"));
}

// New settings drop a command that is still waiting, so 600 ms later nothing has been sent. Pacing
// has to work afterwards, also for a device that was not there when the settings changed.
TEST_F(PacedCommands, ThePacingFollowsNewSettings)
{
    Presenter->CmdButtonEvent_HOLD(A);
    Presenter->UpdateAppSettings(Manager->AppSettingsClone());
    Ticks(60);
    EXPECT_TRUE(Commands(A, CmdSetHold).isEmpty()) << "the waiting command went with the old settings";

    const int C = AddDevice(kIndicator, Polled);
    Connect(C);
    Presenter->CmdButtonEvent_HOLD(C);
    Ticks(10);
    EXPECT_EQ(Commands(C, CmdSetHold).size(), 1) << "a device added meanwhile is paced too";
}

// ---------------------------------------------------------------------------
// What each command sends

struct SentCase {
    const char *name;
    TCommandButton button;
    // Commands filters the sent texts by this type, so other traffic to the device does not
    // disturb the comparison.
    int commandType;
    const char *sent;
    const char *history;
    // Changes the device after Polled has been applied; most cases leave it empty.
    std::function<void(TDeviceInfo &)> setUp = {};
};

void PrintTo(const SentCase &tested, std::ostream *os)
{
    *os << tested.name;
}

// CommandsTest already is a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CommandSends : public CommandsTest, public ::testing::WithParamInterface<SentCase> {};

TEST_P(CommandSends, ThePacedCommandGoesOutAfterOneHundredMillisecondsWithItsHistory)
{
    const SentCase &c = GetParam();
    // Capturing the case by reference works because googletest owns the parameter for the whole
    // test.
    const int id = AddDevice(kIndicator, [&c](TDeviceInfo &d) {
        Polled(d);
        // Calling an empty std::function throws, so cases without a setup are skipped.
        if (c.setUp)
            c.setUp(d);
    });
    Connect(id);
    TCommandStrip strip;
    // The click travels the same way as in the window: the presenter gives the strip its handlers,
    // the strip is set to the device and its product, and only then is the button clicked.
    Presenter->InstallCommandButtons(strip);
    strip.UpdateCommandList(id, *Manager->RequestAppSettingsProductInfo(id));

    strip.Click(c.button);
    Ticks(9);
    EXPECT_TRUE(Commands(id, c.commandType).isEmpty());
    // At 90 ms the history is still empty as well, so it is written with the sending and not with
    // the click.
    EXPECT_TRUE(Histories().isEmpty());
    Ticks(1);

    // Comparing the whole list also checks that the command was sent just once.
    EXPECT_EQ(Commands(id, c.commandType), QStringList{QString::fromUtf8(c.sent)});
    EXPECT_EQ(Histories(), QString::fromUtf8(c.history));
}

// The indicator reports nothing yet: hold, mode, reference and direction
// step past "not reported" to their first value; its resolution is 0.01.
INSTANTIATE_TEST_SUITE_P(
    Indicator, CommandSends,
    ::testing::Values(SentCase{"hold", TCommandButton::Hold, CmdSetHold, "STO1\r", "HOLD"},
                      SentCase{"mode", TCommandButton::Mode, CmdSetMode, "MIN\r", "MODE"},
                      SentCase{"preset", TCommandButton::Pre, CmdSetPresetMea, "PRE\r", "PRESET"},
                      SentCase{"reference", TCommandButton::Ref, CmdSetRef, "REF1\r", "REFERENCE"},
                      SentCase{"direction", TCommandButton::Drict, CmdSetCha, "CHA+\r", "DIRECTION"},
                      SentCase{"coefficient", TCommandButton::Coff, CmdSetMul, "MUL +1.5\r", "OPERATE",
                               [](TDeviceInfo &d) { d.Measurement->Device->Coefficient = 1.5; }},
                      SentCase{"resolution wraps to the first", TCommandButton::Reso, CmdSetReso, "RES2\r",
                               "RESOLUTION"},
                      SentCase{"mode clear", TCommandButton::ModeCl, CmdClearMode, "CLE\r", "CLEAR"},
                      SentCase{"reset", TCommandButton::Reset, CmdReset, "RST\r", "RESET"}),
    CaseName());

TEST_F(CommandsTest, TheAbsRelReferenceSendsRelFromAnUnknownReferenceWithoutHistory)
{
    const int id = AddDevice(kSlantBlock, Polled);
    Connect(id);
    // The start state is asserted because the expected step to REL depends on the reference not
    // having been reported.
    ASSERT_EQ(Manager->GetDeviceState(id)->RefType, RefNoReport);

    Presenter->CmdButtonEvent_REF(id);
    Ticks(10);

    EXPECT_EQ(Commands(id, CmdSetRef).size(), 1) << SentTo(id);
    // value(0) gives an empty string when nothing was sent, so the check fails instead of reading
    // past the list.
    EXPECT_TRUE(Commands(id, CmdSetRef).value(0).startsWith(QStringLiteral("*set;r;1"))) << "REL";
    EXPECT_TRUE(Histories().isEmpty());
}

TEST_F(CommandsTest, TheResolutionOfATypeTwoProductStaysAtTwo)
{
    const int id = AddDevice(kTypeTwoIndicator, Polled);
    Connect(id);
    ASSERT_EQ(Manager->GetDeviceState(id)->ResoType, 2);
    // The resolution is moved off 2 first, so that the first press has to make a visible step.
    Manager->RequestSetResolutionType(id, 1);

    Presenter->CmdButtonEvent_RESO(id);
    Ticks(10);
    EXPECT_EQ(Manager->GetDeviceState(id)->ResoType, 2) << "1 steps to 2";
    // With the 10 ticks before, these 40 complete the 500 ms pause, so the second press starts
    // from a settled device.
    Ticks(40);
    Presenter->CmdButtonEvent_RESO(id);
    Ticks(10);
    EXPECT_EQ(Manager->GetDeviceState(id)->ResoType, 2) << "3 is no resolution of the type: back to 2";
    // The second press leaves the resolution unchanged, so its history entry is what shows that
    // the command ran.
    EXPECT_EQ(Histories(), QStringLiteral("RESOLUTION | RESOLUTION"));
}

// No tick passes between the presses and the first check, so the three histories must have been
// written inside the calls. The 60 ticks afterwards are longer than the whole pacing cycle and
// would bring out anything that had been queued as well.
TEST_F(CommandsTest, ZeroHalfAndUnitActAtOnce)
{
    const int id = AddDevice(kIndicator, Polled);
    Connect(id);
    Store(OneAxis(id, QStringLiteral("1.00")));
    Presenter->CmdButtonEvent_ZERO(id);
    Presenter->CmdButtonEvent_HALF(id);
    Presenter->CmdButtonEvent_UNIT(id);

    EXPECT_EQ(Histories(), QStringLiteral("ZERO | HALF | UNIT"));
    Ticks(60);
    EXPECT_EQ(Histories(), QStringLiteral("ZERO | HALF | UNIT")) << "nothing was paced";
}

TEST_F(CommandsTest, ACommandForAnUnknownDeviceDoesNothing)
{
    AddDevice(kIndicator);
    // Going through the strip's own table covers a button that is added later without a change
    // here.
    for (const TCommandButtonInfo &button : TCommandStrip::Table())
        Presenter->CommandButtonEvents.Of(button.Button)(99);
    // A paced command would show up only after its wait, so the empty history is checked after 600
    // ms.
    Ticks(60);

    EXPECT_TRUE(Histories().isEmpty());
    EXPECT_TRUE(Prompt.Calls.empty());
}

// ---------------------------------------------------------------------------
// The record command

struct RecordCase {
    const char *name;
    bool connected;
    int outputType; // of the CSV output, the device's own
    bool realTime;
    int productId;
    const char *action; // "ask", "write" or "nothing"
};

void PrintTo(const RecordCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class RecordButton : public CommandsTest, public ::testing::WithParamInterface<RecordCase> {};

// The three outcomes are told apart by two counters: writing adds one record and sends nothing,
// asking sends one value request and adds no record yet, and doing nothing leaves both at 0.
// Writing and asking share the history text, so the history alone could not separate them.
TEST_P(RecordButton, AsksWritesOrDoesNothing)
{
    const RecordCase &c = GetParam();
    const int id = AddDevice(c.productId, [&c](TDeviceInfo &d) {
        d.Measurement->Device->RecordFileType = RecordToCsv;
        d.OutPut->Csv->OutputType = c.outputType;
        d.Measurement->Device->RealTimeMode = c.realTime;
    });
    if (c.connected)
        Connect(id);
    // The device gets its own file before the press, so a case that writes has a target.
    Manager->RecordSetCsvFilePath(id, QDir(OutputFolder()).filePath(QStringLiteral("own.csv")));
    Store(OneAxis(id, QStringLiteral("1.25")));
    // A stored value makes the state read connected.
    if (!c.connected)
        Manager->RequestUpdateConnectState(id, ConnectPresent);
    // The shared tolerance input shows another device's spreadsheet output.
    ToleranceInput.FileType = RecordToSpreadsheet;

    Presenter->CmdButtonEvent_REC(id);
    // The record is completed by queued calls, so the counts are read only after these have run.
    FinishQueuedCalls();

    const QString action = QString::fromLatin1(c.action);
    EXPECT_EQ(Manager->Records().GetRecordCnt(id), action == u"write" ? 1 : 0);
    EXPECT_EQ(Commands(id, CmdRequestValue).size(), action == u"ask" ? 1 : 0);
    EXPECT_EQ(Histories(), action == u"nothing" ? QString() : QStringLiteral("RECORD"));
}

// In real time the last value is at hand and the record button writes it; on request the value has
// to be asked for first, unless the instrument sends by itself. Interval output differs in one
// point: in real time the button does nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordButton,
    ::testing::Values(
        RecordCase{"not connected", false, OutputOnRecordButton, true, kIndicator, "nothing"},
        RecordCase{"button on request asks", true, OutputOnRecordButton, false, kIndicator, "ask"},
        RecordCase{"button on request in real time writes", true, OutputOnRecordButton, true, kIndicator,
                   "write"},
        RecordCase{"button sending by itself writes", true, OutputOnRecordButton, false,
                   test::kSelfSendingCaliper, "write"},
        RecordCase{"interval in real time does nothing", true, OutputOnInterval, true, kIndicator, "nothing"},
        RecordCase{"interval on request asks", true, OutputOnInterval, false, kIndicator, "ask"},
        RecordCase{"set button in real time writes", true, OutputOnInstrumentSend, true, kIndicator,
                   "write"}),
    CaseName());

TEST_F(CommandsTest, TheRecordIsWrittenRoundedToTheShownResolution)
{
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) {
        d.Measurement->Device->RealTimeMode = true;
        // Without date and units there is less around the value in the written line.
        d.OutPut->Csv->Date = false;
        d.OutPut->Csv->Units = false;
    });
    Connect(id);
    const QString path = QDir(OutputFolder()).filePath(QStringLiteral("own.csv"));
    Manager->RecordSetCsvFilePath(id, path);
    Store(OneAxis(id, QStringLiteral("1.23456")));

    Presenter->CmdButtonEvent_REC(id);
    FinishQueuedCalls();

    QFile file(Manager->RecordGetCsvFilePath(id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The expected text is made with the user's format, so the test also holds where the decimal
    // separator is a comma.
    const QString expected = TFloatSetting::FloatToStr(1.23, TFloatSetting::GetUserFormat());
    EXPECT_TRUE(QString::fromLocal8Bit(file.readAll()).contains(expected)) << expected.toStdString();
}

// ---------------------------------------------------------------------------
// Deletions

class Deletions : public CommandsTest {
protected:
    // A connected device recording into CSV with one record in its own and
    // one in the common file.
    int CsvDeviceWithRecords()
    {
        const int id =
            AddDevice(kIndicator, [](TDeviceInfo &d) { d.Measurement->Device->RealTimeMode = true; });
        Connect(id);
        Manager->RecordSetCsvFilePath(id, QDir(OutputFolder()).filePath(QStringLiteral("own.csv")));
        Store(OneAxis(id, QStringLiteral("1.25")));
        Presenter->CmdButtonEvent_REC(id);
        FinishQueuedCalls();
        // An ASSERT cannot be used here because it returns without a value and this function
        // returns the id.
        EXPECT_EQ(Manager->Records().GetRecordCnt(id), 1);
        // Drops the RECORD entry, so the tests can compare the whole history with the text of the
        // deletion alone.
        Log.Clear();
        return id;
    }
};

TEST_F(Deletions, DeletingACsvRecordErasesIt)
{
    const int id = CsvDeviceWithRecords();
    Presenter->CmdButtonEvent_DEL(id);

    EXPECT_EQ(Histories(), QStringLiteral("ERASE"));
    EXPECT_EQ(Manager->Records().GetRecordCnt(id), 0);
    QFile file(Manager->RecordGetCsvFilePath(id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().isEmpty());
}

// The file is emptied behind the manager's back, so there is no line left to take out. The record
// count has to stay at 1, because it may fall only together with a line that was really erased.
TEST_F(Deletions, ACsvRecordThatCannotBeErasedSaysSo)
{
    const int id = CsvDeviceWithRecords();
    Empty(Manager->RecordGetCsvFilePath(id));

    Presenter->CmdButtonEvent_DEL(id);
    EXPECT_EQ(Histories(), QStringLiteral("ERASE FileError"));
    EXPECT_EQ(Manager->Records().GetRecordCnt(id), 1) << "nothing was removed";
}

TEST_F(Deletions, DeletingTheLastLineOfTheCommonFile)
{
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) { d.Measurement->Device->RealTimeMode = true; });
    Connect(id);
    Store(OneAxis(id, QStringLiteral("1.25")));
    // Two batch records put two lines into the common file, so that one remains after the deletion
    // and a call that erased everything would be noticed.
    Presenter->RequestAllRecord(RecordToCsv);
    Presenter->RequestAllRecord(RecordToCsv);
    FinishQueuedCalls();
    Log.Clear();

    Presenter->CmdButtonEvent_ALLDEL(id);
    EXPECT_EQ(Histories(), QStringLiteral("One Line ERASE"));
    EXPECT_TRUE(Prompt.Calls.empty()) << "no question for CSV";
    QFile common(Manager->RecordGetCsvAllFilePath(id));
    ASSERT_TRUE(common.open(QIODevice::ReadOnly));
    EXPECT_EQ(common.readAll().count("\r\n"), 1);
    // The handle is given up before Empty opens the same file for writing.
    common.close();

    Empty(Manager->RecordGetCsvAllFilePath(id));
    Presenter->CmdButtonEvent_ALLDEL(id);
    EXPECT_EQ(Histories(), QStringLiteral("One Line ERASE | ERASE FileError"));
}

TEST_F(Deletions, DeletingAllOfASpreadsheetRangeAsksFirst)
{
    const int id = AddDevice(
        kIndicator, [](TDeviceInfo &d) { d.Measurement->Device->RecordFileType = RecordToSpreadsheet; });
    // The first call is answered with Cancel and the second with OK, so one device shows both
    // ways. It is never connected: deleting does not depend on a connection.
    Prompt.Answers = {ResultCancel, ResultOK};

    Presenter->CmdButtonEvent_ALLDEL(id);
    EXPECT_TRUE(Histories().isEmpty()) << "cancelled";
    Presenter->CmdButtonEvent_ALLDEL(id);
    EXPECT_EQ(Histories(), QStringLiteral("ALL ERASE"));

    // The count is asserted before the first call is read by index.
    ASSERT_EQ(Prompt.Calls.size(), 2u);
    EXPECT_EQ(
        Prompt.Calls[0].Text,
        QStringLiteral("Is it okay to delete all the values in the cell range of the measuring instrument?"));
    EXPECT_EQ(Prompt.Calls[0].Type, DlgConfirmation);
    EXPECT_EQ(Prompt.Calls[0].Buttons, TMsgDlgButtons(BtnOK | BtnCancel));

    Presenter->CmdButtonEvent_DEL(id);
    // The history keeps growing, so only its last entry, after the last separator, is compared.
    EXPECT_EQ(Histories().section(QLatin1String(" | "), -1), QStringLiteral("ERASE"));
}

TEST_F(Deletions, KeystrokeRecordsAreNotDeleted)
{
    const int id = AddDevice(
        kIndicator, [](TDeviceInfo &d) { d.Measurement->Device->RecordFileType = RecordToKeystrokes; });
    Presenter->CmdButtonEvent_DEL(id);
    Presenter->CmdButtonEvent_ALLDEL(id);

    EXPECT_TRUE(Histories().isEmpty());
    EXPECT_TRUE(Prompt.Calls.empty());
}

// ---------------------------------------------------------------------------
// Write position and new files

TEST_F(CommandsTest, TheWritePositionIsResetOnlyForAConnectedSpreadsheetWithItsWorkbook)
{
    const QString workbook = QDir(OutputFolder()).filePath(QStringLiteral("book.xlsx"));
    const int id = AddDevice(kIndicator, [&workbook](TDeviceInfo &d) {
        d.Measurement->Device->RecordFileType = RecordToSpreadsheet;
        d.OutPut->Excel->OutputFilePath = workbook;
    });
    // The path is set but the file does not exist, and that alone is enough to refuse.
    Presenter->CmdButtonEvent_WPOSRST(id);
    EXPECT_EQ(Histories(), QStringLiteral("NOT AN EXCEL REC")) << "no workbook";

    // An empty file is sufficient: the command looks for the workbook's presence, not its content.
    Empty(workbook);
    Presenter->CmdButtonEvent_WPOSRST(id);
    EXPECT_EQ(Histories().section(QLatin1String(" | "), -1), QStringLiteral("NOT AN EXCEL REC"))
        << "not connected";

    Connect(id);
    // The mark for a full range is set by hand so that the reset has something to clear.
    Manager->Records().RecordSetting.GetDeviceInfo(id)->RangeOverFlg = true;
    Presenter->CmdButtonEvent_WPOSRST(id);
    EXPECT_EQ(Histories().section(QLatin1String(" | "), -1), QStringLiteral("WRITE POS RESET"));
    EXPECT_FALSE(Manager->Records().RecordSetting.GetDeviceInfo(id)->RangeOverFlg)
        << "starts again at the first cell";

    // The connection and the workbook stay, so this last refusal comes from the record type alone.
    Device(id).Measurement->Device->RecordFileType = RecordToCsv;
    Presenter->CmdButtonEvent_WPOSRST(id);
    EXPECT_EQ(Histories().section(QLatin1String(" | "), -1), QStringLiteral("NOT AN EXCEL REC"));
}

TEST_F(CommandsTest, ANewFileOfDeviceThreeIsNamedAfterTheTime)
{
    AddDevice(kIndicator);
    AddDevice(kIndicator);
    const int id = AddDevice(kIndicator);
    // The number is part of the file names below, so it is asserted first.
    ASSERT_EQ(id, 3);
    Connect(id);

    Presenter->CmdButtonEvent_NEWFILE(id);

    const QDir output(OutputFolder());
    // Both names begin with the device number and end with the same time; the common file has All
    // after the number. The comparison with fixed texts needs a clock that stands still.
    EXPECT_EQ(Manager->RecordGetCsvFilePath(id), output.filePath(QStringLiteral("3-2024-0315-143005.csv")));
    EXPECT_EQ(Manager->RecordGetCsvAllFilePath(id),
              output.filePath(QStringLiteral("3All-2024-0315-143005.csv")));
    EXPECT_EQ(Histories(), QStringLiteral("NEW FILE CREATE"));
}

// Each device meets one of the two conditions: the first is connected but records into a
// spreadsheet, the second records into CSV but is not connected. Both get the same text, and no
// path is set.
TEST_F(CommandsTest, ANewFileIsOnlyForAConnectedCsvDevice)
{
    const int spreadsheet = AddDevice(
        kIndicator, [](TDeviceInfo &d) { d.Measurement->Device->RecordFileType = RecordToSpreadsheet; });
    const int csv = AddDevice(kIndicator);
    Connect(spreadsheet);

    Presenter->CmdButtonEvent_NEWFILE(spreadsheet);
    Presenter->CmdButtonEvent_NEWFILE(csv);

    EXPECT_EQ(Histories(), QStringLiteral("NOT AN CSV REC | NOT AN CSV REC"));
    EXPECT_TRUE(Manager->RecordGetCsvFilePath(spreadsheet).isEmpty());
    EXPECT_TRUE(Manager->RecordGetCsvAllFilePath(csv).isEmpty());
}

} // namespace
} // namespace davro
