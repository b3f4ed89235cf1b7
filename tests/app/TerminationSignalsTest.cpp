// The desktop's end signals arrive as a Qt signal in the main thread, one per
// signal raised; one object catches them at a time, and its end puts the
// previous handlers back.

#include "app/TerminationSignals.h"

#include "CaseName.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <csignal>

using namespace davro;

namespace {

// Sends real signals to the test process with raise() and waits for TTerminationSignals to report
// them. QSignalSpy::wait() runs the event loop and returns at the first report, so this limit in
// milliseconds is used up only when a report fails to come. The fixture's ignored state also
// serves as a marker: IsIgnored() turns false while an object's handlers are installed and true
// once they are gone.
constexpr int kWaitMs = 2000;

// Both signals are ignored around each test, so that one raised while no
// object catches it cannot end the test program.
class TerminationSignalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The braces zero sa_flags, so sa_handler is the member in force and not sa_sigaction.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        for (std::size_t i = 0; i < TTerminationSignals::kSignals.size(); ++i)
            ASSERT_EQ(::sigaction(TTerminationSignals::kSignals[i], &ignore, &saved[i]), 0);
    }
    void TearDown() override
    {
        // The test body's objects are already destroyed here, so their restoring cannot overwrite
        // the actions put back now.
        for (std::size_t i = 0; i < TTerminationSignals::kSignals.size(); ++i)
            ::sigaction(TTerminationSignals::kSignals[i], &saved[i], nullptr);
    }

    static bool IsIgnored(int signalNumber)
    {
        // A null new action makes sigaction only read the current one.
        struct sigaction current {};
        ::sigaction(signalNumber, nullptr, &current);
        return current.sa_handler == SIG_IGN;
    }

    std::array<struct sigaction, TTerminationSignals::kSignals.size()> saved{};
};

struct SignalCase {
    const char *name;
    int number;
};

class EachSignalTest : public TerminationSignalsTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(EachSignalTest, ArrivesAsTerminationRequestedInTheMainThread)
{
    TTerminationSignals bridge;
    ASSERT_TRUE(bridge.IsActive());
    QSignalSpy requested(&bridge, &TTerminationSignals::TerminationRequested);
    const Qt::HANDLE mainThread = QThread::currentThreadId();
    Qt::HANDLE emittingThread = nullptr;
    // A direct connection runs the lambda in the thread that emits. A queued one would run in the
    // receiver's thread and hide an emission from elsewhere.
    QObject::connect(
        &bridge, &TTerminationSignals::TerminationRequested, &bridge,
        [&] { emittingThread = QThread::currentThreadId(); }, Qt::DirectConnection);

    ASSERT_EQ(::raise(GetParam().number), 0);
    ASSERT_TRUE(requested.wait(kWaitMs));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toInt(), GetParam().number);
    EXPECT_EQ(emittingThread, mainThread);
}

INSTANTIATE_TEST_SUITE_P(Signals, EachSignalTest,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGHUP", SIGHUP}),
                         test::CaseName());

TEST_F(TerminationSignalsTest, SignalsRaisedBeforeTheLoopRunsAreEachReported)
{
    TTerminationSignals bridge;
    // raise() returns after the handler has run, so the second SIGTERM does not merge with a
    // pending first one.
    QSignalSpy requested(&bridge, &TTerminationSignals::TerminationRequested);
    ::raise(SIGTERM);
    ::raise(SIGHUP);
    ::raise(SIGTERM);
    // One wait() may return after a single report, so it is repeated: at most 20 rounds of 100 ms,
    // 2000 ms in all.
    for (int round = 0; round < 20 && requested.count() < 3; ++round)
        requested.wait(kWaitMs / 20);
    ASSERT_EQ(requested.count(), 3);
    EXPECT_EQ(requested.at(0).at(0).toInt(), SIGTERM);
    EXPECT_EQ(requested.at(1).at(0).toInt(), SIGHUP);
    EXPECT_EQ(requested.at(2).at(0).toInt(), SIGTERM);
}

TEST_F(TerminationSignalsTest, OneObjectCatchesAtATime)
{
    TTerminationSignals first;
    QSignalSpy toFirst(&first, &TTerminationSignals::TerminationRequested);
    {
        TTerminationSignals second;
        EXPECT_FALSE(second.IsActive());
        QSignalSpy toSecond(&second, &TTerminationSignals::TerminationRequested);
        ::raise(SIGTERM);
        ASSERT_TRUE(toFirst.wait(kWaitMs));
        // Meaningful only after the wait above, which gave both objects a turn of the event loop.
        EXPECT_EQ(toSecond.count(), 0);
    }
    // The inactive one's end leaves the active one's handlers in place.
    EXPECT_FALSE(IsIgnored(SIGTERM));
    ::raise(SIGHUP);
    EXPECT_TRUE(toFirst.wait(kWaitMs));
}

TEST_F(TerminationSignalsTest, ItsEndPutsThePreviousHandlersBack)
{
    {
        TTerminationSignals bridge;
        ASSERT_TRUE(bridge.IsActive());
        for (const int number : TTerminationSignals::kSignals)
            EXPECT_FALSE(IsIgnored(number));
    }
    // Ignored is the state SetUp() left, hence the previous one for this object.
    for (const int number : TTerminationSignals::kSignals)
        EXPECT_TRUE(IsIgnored(number));

    // And the next object catches them again.
    TTerminationSignals next;
    EXPECT_TRUE(next.IsActive());
    QSignalSpy requested(&next, &TTerminationSignals::TerminationRequested);
    ::raise(SIGTERM);
    EXPECT_TRUE(requested.wait(kWaitMs));
}

} // namespace
