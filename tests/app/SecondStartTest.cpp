// A second start as a process of its own: it reaches the running program,
// which is asked to raise its window, and ends with success within 3 s.

#include "app/SingleInstance.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace davro;

namespace {

constexpr int kSecondStartLimitMs = 3000;

TEST(SecondStartTest, ASecondStartRaisesTheFirstAndEndsWithSuccess)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TSingleInstance first(folder.path());
    ASSERT_EQ(first.Claim(), TSingleInstance::TClaim::First);
    QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);

    QProcess second;
    QSignalSpy finished(&second, &QProcess::finished);
    second.start(QStringLiteral(DAVRO_APP_TEST_HELPER), {QStringLiteral("second"), folder.path()});
    // The spy's wait runs the event loop, so that this process can answer.
    ASSERT_TRUE(finished.wait(kSecondStartLimitMs)) << "the second start did not end within 3 s";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardOutput().trimmed(), "second delivered");
    if (raised.isEmpty()) {
        EXPECT_TRUE(raised.wait(kSecondStartLimitMs));
    }
    EXPECT_EQ(raised.count(), 1);
}

TEST(SecondStartTest, AStartWhileNoneRunsTakesTheLock)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess start;
    start.start(QStringLiteral(DAVRO_APP_TEST_HELPER), {QStringLiteral("second"), folder.path()});
    ASSERT_TRUE(start.waitForFinished(kSecondStartLimitMs));
    EXPECT_EQ(start.readAllStandardOutput().trimmed(), "first");
    EXPECT_EQ(start.exitCode(), 1);

    // It ended normally and gave the lock back.
    TSingleInstance next(folder.path());
    EXPECT_EQ(next.Claim(), TSingleInstance::TClaim::First);
}

} // namespace
