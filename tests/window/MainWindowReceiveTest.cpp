// A received value in the main window: the receive beep and the tolerance
// buzzer by the signed band, the record on reception through the real
// recorder, the battery query of the level adapter and its answer-back, the
// voice read-out's inputs, notices for a device that is gone, and settings
// files dropped on the window.

#include "MainWindowFixture.h"

#include "CaseName.h"
#include "QtPrinters.h"
#include "model/Command.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

#include <ostream>
#include <vector>

namespace davro {
namespace {

using test::CaseName;
using test::kAngleMeterXY;
using test::kIndicator;
using test::kLevel;
using test::kLevelAdapter;
using test::kSelfSendingCaliper;
using test::MainWindowTest;

// ---------------------------------------------------------------------------
// The tolerance buzzer

// Every case judges against nominal 0.5, upper 0.5, lower -1: the band is
// -0.5 .. 1.0, both ends inside, so limits taken as absolute values, or a
// band without the nominal, would judge differently.
struct BuzzerCase {
    const char *name;
    // The readings are text, as they come from a device, so a case can also pass "ERR", "----" or
    // "1.2.3", which no number type could hold.
    const char *x;
    const char *y = nullptr; // two-axis when set
    bool toleranceOn = true;
    bool toleranceSoundOn = true;
    // Buzzer sounds expected for the whole reading, not per axis. A case that leaves it out
    // expects silence.
    int buzzers = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name when a case fails.
// It has to stay in the namespace of BuzzerCase, or the raw bytes of the struct are printed
// instead.
void PrintTo(const BuzzerCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class ToleranceBuzzer : public MainWindowTest, public ::testing::WithParamInterface<BuzzerCase> {};

TEST_P(ToleranceBuzzer, SoundsOnceWhenAJudgedValueLiesOutsideTheBand)
{
    const BuzzerCase &c = GetParam();
    // Whether y is set picks the product, because a reading with two values needs the two-axis
    // device. The limits go in through the set-up callback, so they are part of the settings
    // before the manager takes them over.
    const int id = AddDevice(c.y ? kAngleMeterXY : kIndicator, [&c](TDeviceInfo &d) {
        d.Measurement->Tol->Enable = c.toleranceOn;
        d.Measurement->Tol->BaselineValue = 0.5;
        d.Measurement->Tol->UpperLimit = 0.5;
        d.Measurement->Tol->LowerLimit = -1.0;
        d.Measurement->Sound->Tolerance = c.toleranceSoundOn;
        d.Measurement->Device->RealTimeMode = true; // records nothing on reception
    });

    // The reading goes straight to the presenter, so the device need not be opened and no notice
    // has to be delivered.
    Presenter->NoticeRecieved_MV(c.y ? TwoAxis(id, QString::fromLatin1(c.x), QString::fromLatin1(c.y))
                                     : OneAxis(id, QString::fromLatin1(c.x)));

    EXPECT_EQ(Log.Count(QStringLiteral("sound.Buzzer")), c.buzzers) << Log.Entries.join(u'\n').toStdString();
    // The beep is expected in every case, with or without the buzzer, and also for error text. The
    // buzzer comes on top of it and does not replace it.
    EXPECT_EQ(Log.Count(QStringLiteral("sound.Beep")), 1) << "the receive beep";
}

// With nominal 0.5 the ends are 0.5 + 0.5 = 1.0 and 0.5 - 1.0 = -0.5, so 1.000 and -0.500 stay
// silent while 1.001 and -0.501 buzz. Error text is not judged, yet "1.2.3" counts as outside.
// With two axes an error on X does not stop Y from being judged: 1.100 on Y still buzzes. Two
// values outside give one buzzer.
INSTANTIATE_TEST_SUITE_P(
    Values, ToleranceBuzzer,
    ::testing::Values(BuzzerCase{"at nominal plus upper", "1.000"},
                      BuzzerCase{"at nominal plus lower", "-0.500"},
                      BuzzerCase{"above the band", "1.001", nullptr, true, true, 1},
                      BuzzerCase{"below the band", "-0.501", nullptr, true, true, 1},
                      BuzzerCase{"below the nominal within the band", "-0.400"},
                      BuzzerCase{"error text", "ERR"},
                      BuzzerCase{"no number", "1.2.3", nullptr, true, true, 1},
                      BuzzerCase{"tolerance off", "5.000", nullptr, false, true, 0},
                      BuzzerCase{"tolerance sound off", "5.000", nullptr, true, false, 0},
                      BuzzerCase{"X error Y inside", "ERR", "0.900"},
                      BuzzerCase{"X error Y outside", "ERR", "1.100", true, true, 1},
                      BuzzerCase{"X outside Y inside", "-0.600", "0.000", true, true, 1},
                      BuzzerCase{"both outside once", "2.000", "-2.000", true, true, 1},
                      BuzzerCase{"both inside", "1.000", "-0.500"}, BuzzerCase{"both error", "ERR", "----"}),
    CaseName());

TEST_F(MainWindowTest, TheReceiveBeepFollowsItsSetting)
{
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) {
        d.Measurement->Sound->Receive = false;
        d.Measurement->Device->RealTimeMode = true;
    });

    Presenter->NoticeRecieved_MV(OneAxis(id, QStringLiteral("0.100")));

    // The bare "sound." covers the beep and the buzzer alike, so the log may hold neither.
    EXPECT_EQ(Log.Count(QStringLiteral("sound.")), 0);
    // Switching the beep off mutes the sound alone: the device's list row still gets its receive
    // icon.
    EXPECT_TRUE(Log.Has(QStringLiteral("list.SetReceiveIcon %1 1 off").arg(id)));
}

// The value judged is the calculated one: an offset of 2 takes 2.3 into the band.
TEST_F(MainWindowTest, TheBuzzerJudgesTheCalculatedValue)
{
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) { d.Measurement->Device->RealTimeMode = true; });
    TMeasurementInfo info = OneAxis(id, QStringLiteral("2.300"));
    // OneAxis builds a TMeasuredValueNormal, so the downcast is valid. The reference points into
    // the reading that info shares, so the two assignments below change what the presenter
    // receives.
    auto &reading = static_cast<TMeasuredValueNormal &>(*info.MeasuredValue);
    reading.CalcType = CalcMinusOffset;
    reading.Offset = QStringLiteral("2");

    Presenter->NoticeRecieved_MV(info);

    EXPECT_EQ(Log.Count(QStringLiteral("sound.Buzzer")), 0) << "0.3 lies within -1 .. 1";
}

// ---------------------------------------------------------------------------
// Recording on reception

struct ReceptionCase {
    const char *name;
    int recordFileType;
    // The set-up writes this into the spreadsheet, CSV and other outputs alike, so recordFileType
    // alone decides which of them counts.
    int outputType;
    bool selfSending; // the product sends by itself (else only when asked)
    bool realTime;
    // Whether a write is attempted. A failed write counts as well, since it also leaves a record
    // icon.
    bool writes;
};

void PrintTo(const ReceptionCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class RecordOnReception : public MainWindowTest, public ::testing::WithParamInterface<ReceptionCase> {};

TEST_P(RecordOnReception, WritesOnlyWhatTheOutputAsksFor)
{
    const ReceptionCase &c = GetParam();
    const int id = AddDevice(c.selfSending ? kSelfSendingCaliper : kIndicator, [&c](TDeviceInfo &d) {
        d.Measurement->Device->RecordFileType = c.recordFileType;
        d.OutPut->Excel->OutputType = d.OutPut->Csv->OutputType = d.OutPut->Other->OutputType = c.outputType;
        d.Measurement->Device->RealTimeMode = c.realTime;
    });
    // The expectations depend on who starts the sending, so this stops the case if the catalogue's
    // product does not have the send type that the case assumes: 0 for sending by itself, 1 for
    // sending on request.
    ASSERT_EQ(Manager->RequestAppSettingsProductInfo(id)->SendType, c.selfSending ? 0 : 1);
    Manager->RecordSetCsvFilePath(id, Folder.filePath(QStringLiteral("output/reception.csv")));

    Presenter->NoticeRecieved_MV(OneAxis(id, QStringLiteral("1.234")));
    // Runs the calls queued for any object, so that a record result passed on that way is in the
    // log before it is read.
    FinishQueuedCalls();

    // Every write ends in a record icon on the device's list row: written or failed.
    const QStringList icons = Log.Of(QStringLiteral("list.SetRecordIcon %1 ").arg(id));
    EXPECT_EQ(!icons.isEmpty(), c.writes) << icons.join(u',').toStdString();
}

// Output on the instrument's send button writes whoever starts the sending, in real time too. The
// record button and the interval write a reading that was asked for: the same settings write
// nothing for a self-sending product, and the record button writes nothing in real time. A record
// file type outside the known ones, here 3, writes nothing even with the send button.
INSTANTIATE_TEST_SUITE_P(
    Outputs, RecordOnReception,
    ::testing::Values(
        ReceptionCase{"CSV send button", RecordToCsv, OutputOnInstrumentSend, false, false, true},
        ReceptionCase{"CSV send button self sending real time", RecordToCsv, OutputOnInstrumentSend, true,
                      true, true},
        ReceptionCase{"CSV record button asked", RecordToCsv, OutputOnRecordButton, false, false, true},
        ReceptionCase{"CSV record button in real time", RecordToCsv, OutputOnRecordButton, false, true,
                      false},
        ReceptionCase{"CSV record button self sending", RecordToCsv, OutputOnRecordButton, true, false,
                      false},
        ReceptionCase{"CSV interval asked", RecordToCsv, OutputOnInterval, false, false, true},
        ReceptionCase{"CSV interval self sending", RecordToCsv, OutputOnInterval, true, false, false},
        ReceptionCase{"spreadsheet send button", RecordToSpreadsheet, OutputOnInstrumentSend, true, false,
                      true},
        ReceptionCase{"spreadsheet record button self sending", RecordToSpreadsheet, OutputOnRecordButton,
                      true, false, false},
        ReceptionCase{"spreadsheet record button asked", RecordToSpreadsheet, OutputOnRecordButton, false,
                      false, true},
        ReceptionCase{"unknown record file type", 3, OutputOnInstrumentSend, false, false, false}),
    CaseName());

// What a record holds is written in the number format of the manager's
// locale; these cases read it with ".".
class RecordedText : public MainWindowTest {
protected:
    // The locale has to go through the base constructor, because that is where the manager and the
    // presenter are built with it. Under a system locale with a decimal comma the expected
    // "12.35mm" would not match.
    RecordedText() : MainWindowTest(QLocale::c()) {}
};

TEST_F(RecordedText, AReceivedCsvReadingIsWrittenAsReceivedAndRounded)
{
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) {
        d.Measurement->Device->RecordFileType = RecordToCsv;
        d.OutPut->Csv->OutputType = OutputOnInstrumentSend;
    });
    Manager->RecordSetCsvFilePath(id, Folder.filePath(QStringLiteral("output/values.csv")));
    Open(id);
    // Hands over the notices that opening the port posted, so the presenter is done with them
    // before the reading arrives.
    Deliver();

    // Unlike the cases that call the presenter directly, this one sends raw text in at the link,
    // so the reading passes through the manager and its posted notice. Deliver must come before
    // FinishQueuedCalls, because the presenter starts the record while it handles that notice.
    Serial->ReceiveEvent(id, QStringLiteral("+012.345\r"));
    Deliver();
    FinishQueuedCalls();

    QFile file(Manager->RecordGetCsvFilePath(id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The sign and the leading zero of +012.345 are gone, 12.345 is rounded to 12.35, and the unit
    // is added although the device sent none. The date and time come from the fixture's fixed
    // clock, 2024-01-02 03:04:05.
    EXPECT_EQ(file.readAll(), QByteArray("12.35mm,2024-0102,030405\r\n")) << "rounded to the device's 0.01";
    EXPECT_EQ(Log.Count(QStringLiteral("list.SetReceiveIcon %1 1").arg(id)), 1);
}

TEST_F(RecordedText, AKeystrokeDeviceTypesEachReadingItSends)
{
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) {
        d.Measurement->Device->RecordFileType = RecordToKeystrokes;
        d.OutPut->Other->OutputType = OutputOnInstrumentSend;
    });

    Presenter->NoticeRecieved_MV(OneAxis(id, QStringLiteral("1.234")));

    // The typing need not be finished when the presenter returns, so the event loop runs until
    // something is pasted, for at most five seconds.
    ASSERT_TRUE(WaitUntil([this] { return !Desktop.Pasted.isEmpty(); }));
    // Comparing the whole list also shows that the reading was typed once, rounded from 1.234 to
    // the device's 0.01 and followed by its unit.
    EXPECT_EQ(Desktop.Pasted, QStringList({QStringLiteral("1.23mm")}));
}

// A spreadsheet write that the record button asked for ends the batch mark.
TEST_F(MainWindowTest, AnAskedSpreadsheetWriteClearsTheBatchMark)
{
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) {
        d.Measurement->Device->RecordFileType = RecordToSpreadsheet;
        d.OutPut->Excel->OutputType = OutputOnRecordButton;
    });
    // The mark is set by hand first, so that finding it false afterwards shows it was cleared.
    Manager->SetAllRecordRecFlg(id, true);

    Presenter->NoticeRecieved_MV(OneAxis(id, QStringLiteral("1.234")));

    // No queued calls run in between, so the mark has to be down by the time NoticeRecieved_MV
    // returns.
    EXPECT_FALSE(Manager->GetAllRecordFlg(id));
}

// ---------------------------------------------------------------------------
// The battery query

class BatteryQuery : public MainWindowTest {
protected:
    // The battery queries and answer-backs sent to the device or waiting
    // their turn, in order.
    std::vector<int> BatteryCommands(int deviceId) const
    {
        const ProductInfoPtr product = Manager->RequestAppSettingsProductInfo(deviceId);
        // Gives an empty text when there is no product or the product lacks the command. The
        // matching loop skips empty texts, so a missing command cannot match by accident.
        const auto textOf = [&product](int type) {
            const TCommandData *command = product ? product->ComList.FindCommand(type) : nullptr;
            return command ? command->RequestText(QString()) : QString();
        };
        const QString battery = textOf(CmdBattery);
        const QString answerBack = textOf(CmdAnswerBack);
        QStringList texts;
        // Sent texts are collected before waiting ones, which keeps the result in sending order.
        for (const test::SentText &sent : Serial->Sent) {
            if (sent.DeviceId == deviceId)
                texts << sent.Text;
        }
        // Entries in another send state are left out, so that a command already found among the
        // sent texts is not counted twice.
        for (const TSendCommand &entry : Manager->Command().SendCommands()) {
            if (entry.DeviceId == deviceId && entry.SendState == 0)
                texts << entry.CommandString;
        }
        std::vector<int> types;
        for (const QString &text : texts) {
            if (text.isEmpty())
                continue;
            // Texts that are neither of the two commands are dropped, so other traffic to the
            // device does not disturb the comparison.
            if (text == battery)
                types.push_back(CmdBattery);
            else if (text == answerBack)
                types.push_back(CmdAnswerBack);
        }
        return types;
    }
};

TEST_F(BatteryQuery, TheAnswerBackFollowsTheQueryAfterItsDelayWithoutBlocking)
{
    const int id = AddDevice(kLevelAdapter);
    Open(id);
    // The query depends on this state: once a battery state has been reported, the device is not
    // asked again.
    ASSERT_EQ(Manager->GetDeviceState(id)->BatState, BatteryNotReported);

    QElapsedTimer clock;
    // Started before the reading is handed over, so the measured time covers the whole delay and
    // the lower bound further down cannot fail because of a late start.
    clock.start();
    Presenter->NoticeRecieved_MV(OneAxis(id, QStringLiteral("0.010"), QStringLiteral("mm/M")));

    EXPECT_LT(clock.elapsed(), TMainWindowPresenter::kBatteryAnswerBackDelay)
        << "the main thread is not held";
    // The event loop has not run since the reading came in, so the delayed answer-back cannot be
    // there yet. WaitUntil then runs the loop and lets it come due.
    EXPECT_EQ(BatteryCommands(id), std::vector<int>{CmdBattery});
    ASSERT_TRUE(WaitUntil([&] { return BatteryCommands(id).size() == 2; }));
    EXPECT_GE(clock.elapsed(), TMainWindowPresenter::kBatteryAnswerBackDelay);
    EXPECT_EQ(BatteryCommands(id), (std::vector<int>{CmdBattery, CmdAnswerBack}));
}

TEST_F(BatteryQuery, ADeviceRecordingOnItsSendButtonGetsNoAnswerBack)
{
    const int id = AddDevice(kLevelAdapter, [](TDeviceInfo &d) {
        d.Measurement->Device->RecordFileType = RecordToCsv;
        d.OutPut->Csv->OutputType = OutputOnInstrumentSend;
    });
    Open(id);

    Presenter->SetBatteryReq(id);
    // Waits twice the delay with the event loop running, so an answer-back that was scheduled by
    // mistake would have shown up by now.
    Wait(2 * TMainWindowPresenter::kBatteryAnswerBackDelay);

    EXPECT_EQ(BatteryCommands(id), std::vector<int>{CmdBattery});
}

TEST_F(BatteryQuery, AReportedBatteryOrAnotherProductIsNotAsked)
{
    const int adapter = AddDevice(kLevelAdapter);
    const int level = AddDevice(kLevel);
    Open(adapter);
    // Both devices are open, so a closed port cannot be the reason that nothing is sent. The
    // adapter is skipped for its reported state, the level because it is another product.
    Open(level);
    Manager->RequestSetBatteryState(adapter, BatteryNormal);

    Presenter->SetBatteryReq(adapter);
    Presenter->SetBatteryReq(level);
    Wait(2 * TMainWindowPresenter::kBatteryAnswerBackDelay);

    EXPECT_TRUE(BatteryCommands(adapter).empty());
    EXPECT_TRUE(BatteryCommands(level).empty());
}

// A device removed while its answer-back waits is not sent anything.
TEST_F(BatteryQuery, TheAnswerBackLooksTheDeviceUpAgain)
{
    const int id = AddDevice(kLevelAdapter);
    Open(id);
    Presenter->SetBatteryReq(id);
    // Confirms that the query went out, so the removal below falls within the delay.
    ASSERT_EQ(BatteryCommands(id), std::vector<int>{CmdBattery});

    // Removal takes the same road as AddDevice: a clone is edited and then handed to the manager.
    const std::shared_ptr<TAppSettings> edited = Manager->AppSettingsClone();
    edited->DeleteDeviceInfo(id);
    Manager->SetAppSettings(nullptr, edited);
    Wait(2 * TMainWindowPresenter::kBatteryAnswerBackDelay);

    const std::vector<int> sent = BatteryCommands(id);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), CmdAnswerBack), 0);
}

// ---------------------------------------------------------------------------
// Notices for a device that is no longer registered

TEST_F(MainWindowTest, NoticesForADeviceThatIsGoneDoNothing)
{
    const int id = AddDevice(kIndicator);
    // Puts a registered device on display first, so a notice for the wrong device would have a
    // view to change.
    Presenter->UpdateSingleDisplay(id);
    // One device is registered, so the next id belongs to none.
    const int gone = id + 1;
    // Drops what showing the device logged, since the check at the end expects an empty log.
    Log.Clear();

    Presenter->NoticeRecieved_MV(OneAxis(gone, QStringLiteral("5.000")));
    Presenter->NoticeRecieved(gone);
    Presenter->RequestUpdateUIMV(OneAxis(gone, QStringLiteral("5.000")));
    // Here the device exists but the reading is null, which must be ignored just the same.
    Presenter->RequestUpdateUIMV(TMeasurementInfo{id, nullptr});
    // Gives anything these calls left for the UI tick the chance to reach the views; without the
    // ticks a late update would go unnoticed.
    Ticks(20);

    EXPECT_TRUE(Log.Entries.isEmpty()) << Log.Entries.join(u'\n').toStdString();
}

} // namespace
} // namespace davro
