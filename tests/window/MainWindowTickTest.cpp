// The main window's 10 ms tick: the three display timers (receive icon,
// record icon, command history), each a single timer for the whole window
// that a new arming restarts, and the receive time-out watch that asks the
// user and disconnects a serial level or angle meter, or silently reconnects
// an ANT instrument in real time. The tick itself runs only while one of
// them has work.

#include "MainWindowFixture.h"

#include "TraceCapture.h"

#include <functional>

namespace davro {
namespace {

using test::kAntCaliper;
using test::kIndicator;
using test::kLevel;
using test::MainWindowTest;

// The tick (counted from 1) on which the entry first appears; 0 when it
// does not within the ticks given.
int TickOf(const std::function<void()> &tick, const std::function<bool()> &seen, int ticks)
{
    // The condition is tested after each tick and the loop ends at the first hit, so the log then
    // stands exactly as that tick left it.
    for (int n = 1; n <= ticks; ++n) {
        tick();
        if (seen())
            return n;
    }
    // 0 cannot be mistaken for a tick, as the count starts at 1.
    return 0;
}

class DisplayTimers : public MainWindowTest {
protected:
    // Builds two devices that differ in their record form, displays the first and starts with an
    // empty log.
    DisplayTimers()
    {
        Displayed = AddDevice(kIndicator, [](TDeviceInfo &d) { d.Measurement->Device->RealTimeMode = true; });
        Other = AddDevice(kIndicator, [](TDeviceInfo &d) {
            d.Measurement->Device->RealTimeMode = true;
            // Only the second device records to keystrokes, which gives its record icon the longer
            // time.
            d.Measurement->Device->RecordFileType = RecordToKeystrokes;
        });
        Presenter->UpdateSingleDisplay(Displayed);
        Log.Clear();
    }

    // An entry already in the log counts as seen on the first tick, so clear the log first if the
    // entry may be there from an earlier step.
    int TickWhen(const QString &entry, int ticks)
    {
        return TickOf([this] { Ticks(1); }, [this, entry] { return Log.Has(entry); }, ticks);
    }

    int Displayed = 0;
    int Other = 0;
};

TEST_F(DisplayTimers, TheReceiveIconGoesIdleOneHundredMillisecondsAfterTheLastValue)
{
    Presenter->NoticeRecieved_MV(OneAxis(Displayed, QStringLiteral("0.100")));
    EXPECT_TRUE(Log.Has(QStringLiteral("one.SetReceiveIcon 1")));
    // Half of the 100 ms. Had the second value not restarted the timer, the icon would go idle 5
    // ticks after it and not 10.
    Ticks(5);
    Presenter->NoticeRecieved_MV(OneAxis(Other, QStringLiteral("0.200")));
    Log.Clear();

    // 50 ms after the first value the second restarted the common timer.
    EXPECT_EQ(TickWhen(QStringLiteral("one.SetReceiveIcon 2"), 20), 10);
    // At the expiry every device's icon goes idle.
    EXPECT_TRUE(Log.Has(QStringLiteral("list.SetReceiveIcon %1 2 off").arg(Displayed)));
    EXPECT_TRUE(Log.Has(QStringLiteral("list.SetReceiveIcon %1 2 off").arg(Other)));
    EXPECT_TRUE(Log.Has(QStringLiteral("floating.SetReceiveIcon %1 2").arg(Other)));
    Log.Clear();
    // Five times the period without any entry, so the timer does not fire again by itself.
    Ticks(50);
    EXPECT_TRUE(Log.Entries.isEmpty()) << "the timer stopped";
}

TEST_F(DisplayTimers, ARecordIconShowsTwoHundredMillisecondsOrSixHundredForKeystrokes)
{
    Presenter->SetRecordIcon(Displayed, RecordIconWritten);
    EXPECT_TRUE(Log.Has(QStringLiteral("one.SetRecordIcon 1")));
    EXPECT_TRUE(Log.Has(QStringLiteral("two.SetRecordIcon 1")));
    // 20 ticks of 10 ms are the 200 ms of a device that does not record to keystrokes.
    EXPECT_EQ(TickWhen(QStringLiteral("one.SetRecordIcon 0"), 100), 20);

    Presenter->SetRecordIcon(Other, RecordIconFailed);
    EXPECT_TRUE(Log.Has(QStringLiteral("list.SetRecordIcon %1 2 off").arg(Other)));
    // Needed because the expiry above turned off the icons of all devices. The other device's "0"
    // entry is already in the log and would be found on the first tick.
    Log.Clear();
    EXPECT_EQ(TickWhen(QStringLiteral("list.SetRecordIcon %1 0 off").arg(Other), 100), 60);
    EXPECT_TRUE(Log.Has(QStringLiteral("one.SetRecordIcon 0"))) << "every device's icon goes off";
}

TEST_F(DisplayTimers, TheRecordSoundPlaysOnlyForTheDisplayedDevice)
{
    // The other device's record must neither sound nor show in the single display.
    Presenter->SetRecordIcon(Other, RecordIconWritten);
    EXPECT_EQ(Log.Count(QStringLiteral("sound.")), 0);
    EXPECT_FALSE(Log.Has(QStringLiteral("one.SetRecordIcon 1")));

    Presenter->SetRecordIcon(Displayed, RecordIconFailed);
    EXPECT_EQ(Log.Count(QStringLiteral("sound.Beep")), 1);

    // Mutes the sound for a written record. Turning the icon off makes no sound either, so the
    // count stays at the one beep of the failure.
    Device(Displayed).Measurement->Sound->RecordOK = false;
    Presenter->SetRecordIcon(Displayed, RecordIconWritten);
    Presenter->SetRecordIcon(Displayed, RecordIconOff);
    EXPECT_EQ(Log.Count(QStringLiteral("sound.Beep")), 1);
}

TEST_F(DisplayTimers, AnotherDevicesHistoryShowsInTheSingleDisplayForThreeSeconds)
{
    Presenter->SetCommHist(Other, QStringLiteral("HOLD"));

    EXPECT_TRUE(Log.Has(QStringLiteral("one.SetCommHist \"HOLD\"")));
    EXPECT_TRUE(Log.Has(QStringLiteral("two.SetCommHist \"HOLD\"")));
    EXPECT_TRUE(Log.Has(QStringLiteral("floating.SetCommHist %1 \"HOLD\"").arg(Other)));
    // 300 ticks of 10 ms. The limit of 400 leaves room to see a late expiry as a wrong number and
    // not just as 0.
    EXPECT_EQ(TickWhen(QStringLiteral("one.SetCommHist \"\""), 400), 300);
    // The expiry clears the text of the displayed device too, though the history came from the
    // other one.
    EXPECT_TRUE(Log.Has(QStringLiteral("floating.SetCommHist %1 \"\"").arg(Displayed)));
}

TEST_F(DisplayTimers, ANewHistoryRestartsTheThreeSeconds)
{
    Presenter->SetCommHist(Displayed, QStringLiteral("HOLD"));
    // 200 of the 300 ticks pass. Without a restart the new text would vanish after another 100.
    Ticks(200);
    Presenter->SetCommHist(Displayed, QStringLiteral("MODE"));

    EXPECT_EQ(TickWhen(QStringLiteral("one.SetCommHist \"\""), 400), 300);
}

// ---------------------------------------------------------------------------
// The receive time-out watch

class ReceiveTimeOut : public MainWindowTest {
protected:
    // Returns the tick of the first prompt. Earlier prompts are not removed, so it is meaningful
    // only while none has been shown.
    int TickOfPrompt(int ticks)
    {
        return TickOf([this] { Ticks(1); }, [this] { return !Prompt.Calls.empty(); }, ticks);
    }
};

TEST_F(ReceiveTimeOut, ASerialLevelWithoutDataAsksAndIsDisconnected)
{
    const int id = AddDevice(kLevel);
    Open(id);

    EXPECT_EQ(TickOfPrompt(300), 200) << "two seconds of ticks";

    ASSERT_EQ(Prompt.Calls.size(), 1u);
    const test::RecordingMsgBox::Call &call = Prompt.Calls.front();
    EXPECT_EQ(call.Caption, QStringLiteral("Timeout"));
    EXPECT_EQ(call.Text,
              QStringLiteral("No data is coming from the measuring instrument. Check the communication "
                             "status of the measuring instrument or set Output Method to SET button."));
    EXPECT_EQ(call.Type, DlgWarning);
    // There is just OK to press: the user is told, not asked to decide, and the disconnection
    // follows in any case.
    EXPECT_EQ(call.Buttons, TMsgDlgButtons(BtnOK));
    // The exact list also rules out a reconnection, which is what an ANT instrument gets.
    EXPECT_EQ(Log.Of(QStringLiteral("devices.")),
              QStringList({QStringLiteral("devices.DisconnectDeviceByID %1").arg(id)}));
}

TEST_F(ReceiveTimeOut, AValueInTheTwoSecondsKeepsTheLevelConnected)
{
    const int id = AddDevice(kLevel);
    Open(id);

    Ticks(150);
    Store(OneAxis(id, QStringLiteral("0.010"), QStringLiteral("mm/M")));
    // Completes the 200 ticks since the opening, the moment at which a level without data would be
    // reported.
    Ticks(50);

    EXPECT_TRUE(Prompt.Calls.empty());
    // The value does not restart the count when it arrives; it saves the period it falls into. It
    // came on tick 150, the period ended on 200 and the prompt follows on 400, so 2.5 seconds
    // after the last value and not 2.
    EXPECT_EQ(TickOfPrompt(300), 200) << "the next two seconds without data";
}

TEST_F(ReceiveTimeOut, NothingIsWatchedForTheSendButtonAClosedPortOrAnotherSerialProduct)
{
    // Three devices, each with one reason not to be watched: output only when the instrument
    // sends, a port never opened, and a product that is neither a level nor an angle meter.
    const int onSend = AddDevice(kLevel, [](TDeviceInfo &d) {
        d.Measurement->Device->RecordFileType = RecordToCsv;
        d.OutPut->Csv->OutputType = OutputOnInstrumentSend;
    });
    const int closed = AddDevice(kLevel);
    const int indicator =
        AddDevice(kIndicator, [](TDeviceInfo &d) { d.Measurement->Device->RealTimeMode = true; });
    Open(onSend);
    Open(indicator);
    // The case depends on this port being closed, so the test makes sure of it.
    ASSERT_NE(Manager->GetCnnectStatePort(closed), ConnectOpen);

    // Three full periods, in case a watch would start late.
    Ticks(600);

    EXPECT_TRUE(Prompt.Calls.empty());
    EXPECT_EQ(Log.Count(QStringLiteral("devices.")), 0);
}

TEST_F(ReceiveTimeOut, AnAntInstrumentInRealTimeIsReconnectedSilently)
{
    const int id = AddDevice(kAntCaliper, [](TDeviceInfo &d) { d.Measurement->Device->RealTimeMode = true; });
    Open(id);
    const test::TraceCapture traces;

    // One tick short of the two seconds, to fix the moment of the reconnection exactly.
    Ticks(199);
    EXPECT_EQ(Log.Count(QStringLiteral("devices.")), 0);
    Ticks(1);

    EXPECT_TRUE(Prompt.Calls.empty());
    // The order matters: the old connection has to be given up before the new one is made.
    EXPECT_EQ(Log.Of(QStringLiteral("devices.")),
              QStringList({QStringLiteral("devices.DisconnectDeviceByID %1").arg(id),
                           QStringLiteral("devices.ConnectDeviceByID %1").arg(id)}));
    EXPECT_TRUE(traces.Contains(QStringLiteral("[DBG] ////// CheckRcvTimer TimeOut //////")));
}

TEST_F(ReceiveTimeOut, AnAntInstrumentOutOfRealTimeIsLeftAlone)
{
    // Differs from the test above in this flag alone, so it is real time that makes the watch
    // apply.
    const int id =
        AddDevice(kAntCaliper, [](TDeviceInfo &d) { d.Measurement->Device->RealTimeMode = false; });
    Open(id);

    Ticks(400);

    EXPECT_EQ(Log.Count(QStringLiteral("devices.")), 0);
}

// ---------------------------------------------------------------------------
// The tick runs only while it has work

class UiTickSource : public MainWindowTest {
protected:
    void Start()
    {
        // The presenter asks this factory for its timer and gets one that moves only when the test
        // advances it. The presenter owns it; Source merely points to it and must not be used once
        // the presenter is gone.
        Presenter->StartUiTick([this](const TTimerKind &kind, TTimerEvent event) {
            auto source = std::make_unique<test::ManualTickSource>(kind, std::move(event));
            Source = source.get();
            return source;
        });
        // A failed ASSERT leaves only this helper and not the test that called it.
        ASSERT_NE(Source, nullptr);
    }

    test::ManualTickSource *Source = nullptr;
};

TEST_F(UiTickSource, AnIdleWindowStopsAfterOneTickAndWorkStartsItAgain)
{
    const int id = AddDevice(kIndicator);
    Presenter->UpdateSingleDisplay(id);
    Start();
    // advance takes milliseconds and returns the number of ticks fired. 1000 ms would have room
    // for 100, so 1 means that the tick stopped itself.
    EXPECT_EQ(Source->advance(1000), 1) << "the first tick finds nothing to do";
    EXPECT_FALSE(Source->running());

    // Each display timer starts it and is still served to its end.
    const struct {
        const char *what;
        std::function<void()> arm;
        QString expiry;
        int ticks;
    } cases[] = {
        // The value is also recorded (into nowhere): its record icon shows longest.
        {"a value", [&] { Presenter->NoticeRecieved_MV(OneAxis(id, QStringLiteral("0.100"))); },
         QStringLiteral("one.SetRecordIcon 0"), 20},
        {"a record", [&] { Presenter->SetRecordIcon(id, RecordIconWritten); },
         QStringLiteral("one.SetRecordIcon 0"), 20},
        {"a history", [&] { Presenter->SetCommHist(id, QStringLiteral("HOLD")); },
         QStringLiteral("one.SetCommHist \"\""), 300},
    };
    for (const auto &c : cases) {
        Log.Clear();
        c.arm();
        ASSERT_TRUE(Source->running()) << c.what;
        // Advances just as far as the expiry needs, so the tick has to stop in the same call that
        // serves the expiry.
        EXPECT_EQ(Source->advance(10 * c.ticks), c.ticks) << c.what;
        EXPECT_TRUE(Log.Has(c.expiry)) << c.what;
        EXPECT_FALSE(Source->running()) << c.what;
    }
}

TEST_F(UiTickSource, APacedCommandIsSentAndThePollingResumedBeforeTheTickStops)
{
    const int id = AddDevice(kIndicator);
    Open(id);
    Start();
    // One tick lets the idle window stop, so the command below has to start it again.
    Source->advance(10);
    ASSERT_FALSE(Source->running());

    Presenter->CmdButtonEvent_HOLD(id);
    // The 309 ticks expected next are 10 + 300 - 1, since the tick that sends the command already
    // counts as the first of the history's 300. Resuming on the 50th lies within that span and
    // adds nothing.
    ASSERT_TRUE(Source->running());
    // The command goes out on the 10th tick, the polling resumes on the 50th
    // and the command's history shows three seconds from the 10th on.
    EXPECT_EQ(Source->advance(10000), 309);
    EXPECT_TRUE(Log.Has(QStringLiteral("one.SetCommHist \"HOLD\""))) << "the command went out";
    EXPECT_TRUE(Log.Has(QStringLiteral("one.SetCommHist \"\"")));
    EXPECT_FALSE(Source->running());
}

TEST_F(UiTickSource, AnOpenLevelIsWatchedUntilItsTimeOutDisconnectsIt)
{
    const int id = AddDevice(kLevel);
    Start();
    Source->advance(10);
    Open(id);
    // The tick has stopped by now, so the notice of the opened port is what has to start it for
    // the watch.
    Presenter->NoticeOpenPort(id);
    ASSERT_TRUE(Source->running());

    EXPECT_EQ(Source->advance(1990), 199);
    EXPECT_TRUE(Prompt.Calls.empty());
    Source->advance(10);
    EXPECT_EQ(Prompt.Calls.size(), 1u) << "the two seconds ran on the tick";

    // The test closes the port itself; the next tick then finds nothing to watch and stops.
    Manager->RequestClosePort(id);
    Source->advance(10);
    EXPECT_FALSE(Source->running()) << "a closed level needs no watch";
}

TEST_F(UiTickSource, AStoppedTickStaysStoppedWhateverArrives)
{
    const int id = AddDevice(kIndicator);
    Start();
    Presenter->StopUiTick();
    // A value and a history each start an idle tick, but after StopUiTick neither may do so. The
    // source must still exist at this point, as its state is read below.
    Presenter->NoticeRecieved_MV(OneAxis(id, QStringLiteral("0.100")));
    Presenter->SetCommHist(id, QStringLiteral("HOLD"));
    EXPECT_FALSE(Source->running());
}

} // namespace
} // namespace davro
