// The tick rules of the timer family, on the manual tick source that tests
// hand to owners and on the program's QTimer-based source.

#include "ManualTickSource.h"
#include "engine/timers/TimerThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace davro {
namespace {

using test::ManualTickSource;

// Both EveryKind tests loop over this table. The one on real timers also uses a kind's position
// here as the index of its log and its timer.
constexpr std::array<TTimerKind, 6> AllKinds{TCommandClassThread, TStateManagerThread,
                                             TMeasurementThread,  TCommunicationThread,
                                             TRecordThread,       TMainFormTimerThread};

std::string kindName(const TTimerKind &kind)
{
    return std::string(kind.name);
}

// ---------------------------------------------------------------------------
// Manual tick source

TEST(ManualTickSourceTest, EveryKindTicksAfterItsThresholdAndPassesItsPeriod)
{
    // With threshold T, T - 1 ms must give no tick, 1 ms more the first, and another 10 * T ten
    // more. That makes the 11 periods expected below.
    for (const TTimerKind &kind : AllKinds) {
        SCOPED_TRACE(kindName(kind));
        std::vector<int> periods;
        ManualTickSource source(kind, [&](int periodMs) { periods.push_back(periodMs); });
        source.start();

        EXPECT_EQ(source.advance(kind.thresholdMs - 1), 0);
        EXPECT_EQ(source.advance(1), 1);
        EXPECT_EQ(source.advance(10 * kind.thresholdMs), 10);

        EXPECT_EQ(source.periodMs(), kind.periodMs);
        EXPECT_EQ(periods, std::vector<int>(11, kind.periodMs));
    }
}

// The handler adds up the period it is passed, not the time waited: 1700 ms hold ten waits of 170
// ms, and 10 * 200 gives 2000.
TEST(ManualTickSourceTest, RecordingCountsMoreTimeThanHasPassed)
{
    int countedMs = 0;
    ManualTickSource source(TRecordThread, [&](int periodMs) { countedMs += periodMs; });
    source.start();

    EXPECT_EQ(source.advance(1700), 10);
    EXPECT_EQ(countedMs, 2000);
}

TEST(ManualTickSourceTest, StartWhileRunningKeepsTheCycle)
{
    int ticks = 0;
    ManualTickSource source(TCommandClassThread, [&](int) { ++ticks; });
    source.start();
    source.advance(60);
    // The second start must leave the 60 ms already waited in place, so 40 ms more complete the
    // 100 ms threshold. A reset cycle would stand at 40 and give no tick.
    source.start();

    EXPECT_EQ(source.advance(40), 1);
    EXPECT_EQ(ticks, 1);
}

TEST(ManualTickSourceTest, StopAndStartAtOnceBeginsAFreshCycle)
{
    int ticks = 0;
    ManualTickSource source(TCommandClassThread, [&](int) { ++ticks; });
    source.start();
    source.advance(60);
    // Stopping drops the 60 ms already waited. The next 60 ms therefore give nothing, where a kept
    // cycle would have ticked at 40, and the tick comes at 60 + 40.
    source.stop();
    source.start();

    EXPECT_EQ(source.advance(60), 0);
    EXPECT_EQ(source.advance(40), 1);
    EXPECT_EQ(ticks, 1);
}

TEST(ManualTickSourceTest, StopInsideTheHandlerEndsTheCycle)
{
    int ticks = 0;
    ManualTickSource source(TCommandClassThread, [&](int) {
        ++ticks;
        source.stop();
    });
    source.start();

    // Ten thresholds fit into 1000 ms, but advance() has to notice the stop after the first tick
    // and give up the rest.
    EXPECT_EQ(source.advance(1000), 1);
    EXPECT_FALSE(source.running());
    EXPECT_EQ(source.advance(1000), 0);
    EXPECT_FALSE(source.tick());
    EXPECT_EQ(ticks, 1);
}

TEST(ManualTickSourceTest, HandlerMayRestartItsSource)
{
    int ticks = 0;
    ManualTickSource source(TCommandClassThread, [&](int) {
        ++ticks;
        source.stop();
        source.start();
    });
    source.start();

    // The restart happens at the moment of the tick, so ticks fall at 100, 200 and 300. The
    // remaining 50 ms count towards the fourth, which the later 50 ms complete.
    EXPECT_EQ(source.advance(350), 3);
    EXPECT_TRUE(source.running());
    EXPECT_EQ(source.advance(50), 1);
}

TEST(ManualTickSourceTest, NoTickIsDeliveredInsideTheHandler)
{
    int ticks = 0;
    std::vector<int> nestedTicks;
    ManualTickSource source(TMainFormTimerThread, [&](int) {
        ++ticks;
        // Both calls re-enter the source from its own handler and must report no tick. Two
        // delivered ticks with two results each give the four zeros expected at the end.
        nestedTicks.push_back(source.tick() ? 1 : 0);
        nestedTicks.push_back(source.advance(1000));
    });
    source.start();

    // Time asked for inside the handler does not pass either: the next tick
    // is still one threshold after the handler returned.
    EXPECT_TRUE(source.tick());
    EXPECT_EQ(source.advance(9), 0);
    EXPECT_EQ(source.advance(1), 1);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(nestedTicks, (std::vector<int>{0, 0, 0, 0}));
}

TEST(ManualTickSourceTest, TickRestartsTheWaitForTheNextOne)
{
    int ticks = 0;
    ManualTickSource source(TMeasurementThread, [&](int) { ++ticks; });
    source.start();
    source.advance(150);

    // A tick forced at 150 ms starts the 200 ms wait again. Without that, the old wait would run
    // out 50 ms into the next advance(150).
    EXPECT_TRUE(source.tick());
    EXPECT_EQ(source.advance(150), 0);
    EXPECT_EQ(source.advance(50), 1);
    EXPECT_EQ(ticks, 2);
}

// Covers both idle states, before the first start and after a stop. The 60 ms waited in between
// must not lead to a tick later.
TEST(ManualTickSourceTest, SourceThatIsNotRunningDeliversNothing)
{
    int ticks = 0;
    ManualTickSource source(TCommandClassThread, [&](int) { ++ticks; });

    EXPECT_FALSE(source.running());
    EXPECT_FALSE(source.tick());
    EXPECT_EQ(source.advance(1000), 0);

    source.start();
    source.advance(60);
    source.stop();
    EXPECT_EQ(source.advance(1000), 0);
    EXPECT_EQ(ticks, 0);
}

TEST(ManualTickSourceTest, HandlerMayDestroyItsSource)
{
    int ticks = 0;
    std::unique_ptr<ManualTickSource> source;
    // The pointer is declared before it is assigned so that the handler can capture it. Resetting
    // it is the handler's last step, and advance() must still return its count of 1 although its
    // object is gone by then.
    source = std::make_unique<ManualTickSource>(TCommandClassThread, [&](int) {
        ++ticks;
        source.reset();
    });
    source->start();

    EXPECT_EQ(source->advance(1000), 1);
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(ticks, 1);
}

// ---------------------------------------------------------------------------
// The program's timer

// Runs the event loop for ms milliseconds.
void runEventsFor(int ms)
{
    // A local loop can also run inside a tick handler, which lets tests process events while a
    // tick is in progress. The precise timer type avoids the coarse default, which may be off by
    // some percent.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until done() holds or timeoutMs have passed.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake; // lets the loop look at the clock while nothing else happens
    wake.start(20);
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Asks once more, so a condition met by the last batch of events counts even if the time ran
    // out meanwhile.
    return done();
}

// Unlike runEventsFor(), this processes no events: a timer can become due meanwhile, but its tick
// cannot be delivered until the event loop runs again.
void blockMainThreadFor(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Records every tick: when it started and ended, the period it carried and
// how deeply ticks were nested. during runs inside the handler.
class TickLog {
public:
    // All logged times count from here. Tests create the log before starting the timer, so the
    // first start time is never shorter than the wait itself.
    TickLog() { m_clock.start(); }

    TTimerEvent handler()
    {
        // The handler keeps a pointer to this log, so the log must stay at its address and outlive
        // the timer. Tests declare the log first, which destroys it last.
        return [this](int periodMs) {
            ++m_depth;
            maxDepth = std::max(maxDepth, m_depth);
            startsMs.push_back(nowMs());
            periods.push_back(periodMs);
            // during may stop, restart or destroy the timer. The lines after it still use the
            // captured pointer, so a timer has to keep its handler alive until the call returns.
            if (during)
                during();
            endsMs.push_back(nowMs());
            --m_depth;
        };
    }

    double nowMs() const { return static_cast<double>(m_clock.nsecsElapsed()) / 1e6; }
    // Counts ticks that have started, so inside during the current tick is already included.
    int count() const { return static_cast<int>(startsMs.size()); }

    // The shortest time from the end of one tick to the start of the next.
    std::optional<double> shortestPauseMs() const
    {
        // Stays empty with fewer than two ticks; callers turn that into 0.0, which fails their
        // lower bound. Example: a tick from 100 to 250 followed by one at 350 gives a pause of
        // 100, not 250.
        std::optional<double> shortest;
        for (std::size_t i = 1; i < startsMs.size(); ++i) {
            const double pause = startsMs[i] - endsMs[i - 1];
            shortest = shortest ? std::min(*shortest, pause) : pause;
        }
        return shortest;
    }

    std::function<void()> during;
    std::vector<double> startsMs;
    std::vector<double> endsMs;
    std::vector<int> periods;
    // 0 without ticks, 1 while ticks follow one another, 2 or more once one starts inside another.
    int maxDepth = 0;

private:
    QElapsedTimer m_clock;
    int m_depth = 0;
};

// Timer precision and the millisecond rounding of the clocks.
constexpr double SlackMs = 1.0;

TEST(TimerThreadTest, EveryKindTicksAfterItsThresholdAndPassesItsPeriod)
{
    // Each log is allocated separately because the handlers point to it and the vector moves its
    // elements as it grows. Declared before the timers, the logs also outlive them.
    std::vector<std::unique_ptr<TickLog>> logs;
    std::vector<std::unique_ptr<TTickSource>> timers;
    for (const TTimerKind &kind : AllKinds) {
        logs.push_back(std::make_unique<TickLog>());
        timers.push_back(MakeTimerThread(kind, logs.back()->handler()));
        timers.back()->start();
    }

    const auto allTickedTwice = [&] {
        return std::all_of(logs.begin(), logs.end(), [](const auto &log) { return log->count() >= 2; });
    };
    // Two ticks per kind are the least that give a pause. Stopping here on a timeout also keeps
    // front() below from reading an empty list.
    ASSERT_TRUE(runUntil(allTickedTwice, 10000));

    for (std::size_t i = 0; i < AllKinds.size(); ++i) {
        const TTimerKind &kind = AllKinds[i];
        const TickLog &log = *logs[i];
        SCOPED_TRACE(kindName(kind));
        EXPECT_TRUE(timers[i]->running());
        EXPECT_EQ(timers[i]->periodMs(), kind.periodMs);
        EXPECT_EQ(log.periods, std::vector<int>(log.periods.size(), kind.periodMs));
        // Only lower bounds are checked for the times, since a loaded machine may deliver a tick
        // late but never early.
        EXPECT_GE(log.startsMs.front(), kind.thresholdMs - SlackMs);
        EXPECT_GE(log.shortestPauseMs().value_or(0.0), kind.thresholdMs - SlackMs);
    }
}

TEST(TimerThreadTest, TicksNeverOverlapEvenWhenTheHandlerRunsTheEventLoop)
{
    TickLog log;
    TTimerThread timer(TCommandClassThread, log.handler());
    // The nested loop runs for 150 ms, longer than the 100 ms threshold, so a timer left running
    // would tick inside its own handler.
    log.during = [] { runEventsFor(150); };
    timer.start();

    ASSERT_TRUE(runUntil([&] { return log.count() >= 4; }, 10000));
    EXPECT_EQ(log.maxDepth, 1);
    EXPECT_GE(log.shortestPauseMs().value_or(0.0), TCommandClassThread.thresholdMs - SlackMs);
    EXPECT_EQ(log.periods, std::vector<int>(log.periods.size(), 100));
}

TEST(TimerThreadTest, BusyMainThreadGetsOneTickThenTheNormalRhythm)
{
    TickLog log;
    TTimerThread timer(TCommandClassThread, log.handler());
    double busyEndMs = 0.0;
    timer.start();
    // The zero delay makes the block start in the first pass of the event loop, after the timer
    // has started and before its first tick. Of the 2100 ms, about 1100 remain afterwards, enough
    // for the one-second window counted below.
    QTimer::singleShot(0, [&] {
        blockMainThreadFor(1000);
        busyEndMs = log.nowMs();
    });
    runEventsFor(2100);

    ASSERT_GT(busyEndMs, 0.0);
    const auto firstAfter = std::find_if(log.startsMs.begin(), log.startsMs.end(),
                                         [&](double start) { return start >= busyEndMs; });
    ASSERT_NE(firstAfter, log.startsMs.end());
    // The late tick comes as soon as the thread is free, sooner than a new
    // cycle would bring one ...
    EXPECT_LT(*firstAfter - busyEndMs, TCommandClassThread.thresholdMs);
    // ... and the missed ones are not made up: at most one tick per 100 ms.
    const auto inFirstSecond = std::count_if(firstAfter, log.startsMs.end(),
                                             [&](double start) { return start < busyEndMs + 1000.0; });
    EXPECT_GE(inFirstSecond, 4);
    // Pauses of 99 ms, the shortest that SlackMs allows, put ticks at 0, 99 and so on up to 990,
    // which makes 11. Making up the missed ticks would give about twice as many; the lower bound
    // of 4 leaves room for a slow machine.
    EXPECT_LE(inFirstSecond, 11);
    EXPECT_GE(log.shortestPauseMs().value_or(0.0), TCommandClassThread.thresholdMs - SlackMs);
    EXPECT_EQ(log.periods, std::vector<int>(log.periods.size(), 100));
}

TEST(TimerThreadTest, StopInsideTheHandlerPreventsFurtherTicks)
{
    TickLog log;
    TTimerThread timer(TMainFormTimerThread, log.handler());
    log.during = [&] {
        if (log.count() == 3)
            timer.stop();
    };
    timer.start();
    // Long enough for many more ticks at the 10 ms threshold, so a count of exactly 3 shows that
    // the stop took effect.
    runEventsFor(250);

    EXPECT_EQ(log.count(), 3);
    EXPECT_FALSE(timer.running());
}

TEST(TimerThreadTest, StopWhileATickIsDueDeliversNoTick)
{
    TickLog log;
    TTimerThread timer(TCommandClassThread, log.handler());
    timer.start();
    // After 150 ms the 100 ms wait is over, but no event has been processed. stop() must also
    // withdraw this overdue tick, or the event loop would deliver it next.
    blockMainThreadFor(150);
    timer.stop();
    runEventsFor(300);

    EXPECT_EQ(log.count(), 0);
    EXPECT_FALSE(timer.running());
}

TEST(TimerThreadTest, StopAndStartAtOnceBeginsAFreshCycle)
{
    TickLog log;
    TTimerThread timer(TCommandClassThread, log.handler());
    timer.start();
    blockMainThreadFor(150);
    timer.stop();
    timer.start();
    const double restartMs = log.nowMs();

    ASSERT_TRUE(runUntil([&] { return log.count() >= 1; }, 5000));
    // A tick left over from the first cycle would arrive almost at once, far below the 99 ms
    // required here.
    EXPECT_GE(log.startsMs.front() - restartMs, TCommandClassThread.thresholdMs - SlackMs);
    EXPECT_TRUE(timer.running());
}

TEST(TimerThreadTest, StartWhileRunningKeepsTheCycle)
{
    TickLog log;
    TTimerThread timer(TStateManagerThread, log.handler());
    timer.start();
    // 300 ms of the 500 ms wait are used up before the second start, so a kept cycle ticks at
    // about 500 ms.
    blockMainThreadFor(300);
    timer.start();

    ASSERT_TRUE(runUntil([&] { return log.count() >= 1; }, 5000));
    // A restarted cycle would tick at 800 ms at the earliest.
    EXPECT_LT(log.startsMs.front(), 790.0);
}

TEST(TimerThreadTest, HandlerMayRestartItsTimer)
{
    TickLog log;
    TTimerThread timer(TMainFormTimerThread, log.handler());
    log.during = [&] {
        timer.stop();
        timer.start();
        // Running events for 15 ms lets the restarted 10 ms wait expire while the handler is still
        // busy. The tick must be held back, and the full pause must follow the handler's end.
        runEventsFor(15);
    };
    timer.start();

    ASSERT_TRUE(runUntil([&] { return log.count() >= 5; }, 5000));
    EXPECT_TRUE(timer.running());
    EXPECT_EQ(log.maxDepth, 1);
    EXPECT_GE(log.shortestPauseMs().value_or(0.0), TMainFormTimerThread.thresholdMs - SlackMs);
}

TEST(TimerThreadTest, DestroyingTheTimerStopsIt)
{
    TickLog log;
    {
        TTimerThread timer(TCommandClassThread, log.handler());
        timer.start();
        // The tick is overdue when the scope ends and the timer is destroyed. The log lives on, so
        // a stray tick would show up in its count.
        blockMainThreadFor(150);
    }
    runEventsFor(300);

    EXPECT_EQ(log.count(), 0);
}

TEST(TimerThreadTest, HandlerMayDestroyItsTimer)
{
    TickLog log;
    std::unique_ptr<TTickSource> timer = MakeTimerThread(TMainFormTimerThread, log.handler());
    // Destroys the timer in the middle of its own tick, after which the log's handler still
    // records the end time.
    log.during = [&] { timer.reset(); };
    timer->start();
    runEventsFor(200);

    EXPECT_EQ(timer, nullptr);
    EXPECT_EQ(log.count(), 1);
}

TEST(TimerThreadTest, RecordingTicksComeAbout170msApartAndCount200)
{
    TickLog log;
    TTimerThread timer(TRecordThread, log.handler());
    timer.start();

    ASSERT_TRUE(runUntil([&] { return log.count() >= 9; }, 15000));
    std::vector<double> spacings;
    for (std::size_t i = 1; i < log.startsMs.size(); ++i)
        spacings.push_back(log.startsMs[i] - log.startsMs[i - 1]);
    std::sort(spacings.begin(), spacings.end());

    EXPECT_GE(spacings.front(), TRecordThread.thresholdMs - SlackMs);
    // Well below the 200 ms that waiting for the full period would give.
    EXPECT_LT(spacings[spacings.size() / 2], 195.0);
    EXPECT_EQ(log.periods, std::vector<int>(log.periods.size(), 200));
}

} // namespace
} // namespace davro
