// The pacing of the state-changing commands on its own: per device, a
// press starts the wait, the command falls due 100 ms later, polling
// resumes 400 ms after that, and presses in between are dropped.

#include "window/CommandPacing.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace davro {
namespace {

using TKind = TCommandPacing::TDue::TKind;

// Each test starts with fresh idle records for devices 3 and 5, at indexes 0 and 1, and drives
// time only through Run.
class CommandPacingRecords : public ::testing::Test {
protected:
    CommandPacingRecords() { Records.Rebuild({3, 5}); }

    // Runs n ticks of 10 ms; what fell due, as "<ms> send|resume <device>",
    // time counted from the first tick of the test.
    QStringList Run(int n)
    {
        QStringList due;
        for (int i = 0; i < n; ++i) {
            // Advanced before the tick, so a label gives the time at the end of the tick: what
            // falls due on the tenth tick reads 100.
            Elapsed += 10;
            for (const TCommandPacing::TDue &each : Records.Tick(10)) {
                due << QStringLiteral("%1 %2 %3")
                           .arg(QString::number(Elapsed),
                                each.Kind == TKind::Send ? QStringLiteral("send") : QStringLiteral("resume"),
                                QString::number(each.DeviceId));
            }
        }
        return due;
    }

    TCommandPacing Records;
    // Carries on over several calls of Run, so Run(5) followed by Run(60) covers 10 to 650 ms.
    int Elapsed = 0;
};

TEST_F(CommandPacingRecords, ASecondPressWhileBusyIsDroppedAndTheFirstRunsItsCourse)
{
    ASSERT_TRUE(Records.SetCommandListPainButton(3, ButtonHold));
    QStringList due = Run(5);
    EXPECT_FALSE(Records.SetCommandListPainButton(3, ButtonMode)) << "50 ms later";
    due += Run(60);

    EXPECT_EQ(due, QStringList({QStringLiteral("100 send 3"), QStringLiteral("500 resume 3")}));
    EXPECT_EQ(Records.TakeEventType(3), ButtonHold) << "the dropped press changed nothing";
}

TEST_F(CommandPacingRecords, TheCommandWaitsUntilItIsTakenAndIsTakenOnce)
{
    Records.SetCommandListPainButton(5, ButtonReso);
    // Ten ticks reach 100 ms, when the command falls due; the first take hands it over and leaves
    // ButtonNone.
    Run(10);

    EXPECT_EQ(Records.TakeEventType(5), ButtonReso);
    EXPECT_EQ(Records.TakeEventType(5), ButtonNone);
}

TEST_F(CommandPacingRecords, EachDeviceIsPacedOnItsOwn)
{
    ASSERT_TRUE(Records.SetCommandListPainButton(3, ButtonHold));
    // Device 5 is pressed 20 ms after device 3, so its times are 120 and 520 instead of 100 and
    // 500.
    Run(2);
    ASSERT_TRUE(Records.SetCommandListPainButton(5, ButtonMode));

    EXPECT_EQ(Run(60), QStringList({QStringLiteral("100 send 3"), QStringLiteral("120 send 5"),
                                    QStringLiteral("500 resume 3"), QStringLiteral("520 resume 5")}));
}

TEST_F(CommandPacingRecords, ADeviceTakesANewCommandOnceItsPollingResumed)
{
    Records.SetCommandListPainButton(3, ButtonHold);
    // 49 ticks end at 490 ms, one tick before polling resumes.
    Run(49);
    EXPECT_FALSE(Records.SetCommandListPainButton(3, ButtonHold)) << "490 ms: still waiting to resume";
    Run(1);
    EXPECT_TRUE(Records.SetCommandListPainButton(3, ButtonHold)) << "500 ms: idle again";
}

TEST_F(CommandPacingRecords, ADeviceWithoutARecordTakesNoCommand)
{
    // -1 stands for a device without a record.
    EXPECT_EQ(Records.FindClpInfoIndex(4), -1);
    EXPECT_FALSE(Records.SetCommandListPainButton(4, ButtonHold));
    EXPECT_EQ(Records.FindClpInfoIndex(5), 1);
}

TEST_F(CommandPacingRecords, ARebuildLeavesEveryRecordIdle)
{
    Records.SetCommandListPainButton(3, ButtonHold);
    Records.Rebuild({3, 5});

    EXPECT_TRUE(Records.IsFor({3, 5}));
    // The order of the devices counts, not just which ones they are.
    EXPECT_FALSE(Records.IsFor({5, 3}));
    // The press before the rebuild is forgotten: 600 ms pass without a send or a resume.
    EXPECT_TRUE(Run(60).isEmpty());
    EXPECT_EQ(Records.Records().front().pauseCount, -1);
}

} // namespace
} // namespace davro
