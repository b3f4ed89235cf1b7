// One running program per user: the first start listens, a later one asks it
// to raise its window; the lock of a crashed program is taken over; the
// socket is its owner's alone; without a runtime folder nothing is guarded.

#include "app/SingleInstance.h"

#include <QDateTime>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

using namespace davro;
using TClaim = TSingleInstance::TClaim;

namespace {

// Several TSingleInstance objects on one temporary folder stand for several starts of the program,
// so both ends of the exchange run in this process; only the crash case needs a helper process.
// Claim settles the role of each object, and destroying the first one frees the place. The first
// learns of a request only while the event loop runs, which is why the cases wait on a signal spy
// instead of reading its count at once.
constexpr int kWaitMs = 3000;

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QTemporaryDir folder;
};

TEST_F(SingleInstanceTest, ALaterStartAsksTheFirstToRaiseItsWindow)
{
    TSingleInstance first(folder.path());
    QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);
    ASSERT_EQ(first.Claim(), TClaim::First);

    TSingleInstance second(folder.path());
    EXPECT_EQ(second.Claim(), TClaim::Second);
    EXPECT_TRUE(second.RaiseDelivered());
    ASSERT_TRUE(raised.wait(kWaitMs));
    EXPECT_EQ(raised.count(), 1);

    // Each later start asks again; the answer of a claim does not change.
    TSingleInstance third(folder.path());
    EXPECT_EQ(third.Claim(), TClaim::Second);
    // A repeated claim returns the answer already found and sends no new request: the count below
    // goes from 1 to 2, not to 3.
    EXPECT_EQ(third.Claim(), TClaim::Second);
    EXPECT_TRUE(raised.wait(kWaitMs));
    EXPECT_EQ(raised.count(), 2);
}

TEST_F(SingleInstanceTest, LockAndSocketAreNamedForTheUserAndTheSocketIsTheirsAlone)
{
    TSingleInstance first(folder.path());
    ASSERT_EQ(first.Claim(), TClaim::First);
    // For user id 1000 the names are davro-1000.lock and davro-1000.socket.
    const QString uid = QString::number(::getuid());
    EXPECT_TRUE(first.LockPath().endsWith(QStringLiteral("/davro-%1.lock").arg(uid)))
        << first.LockPath().toStdString();
    EXPECT_TRUE(first.ServerPath().endsWith(QStringLiteral("/davro-%1.socket").arg(uid)))
        << first.ServerPath().toStdString();

    struct stat socketStatus {};
    ASSERT_EQ(::stat(first.ServerPath().toLocal8Bit().constData(), &socketStatus), 0);
    EXPECT_TRUE(S_ISSOCK(socketStatus.st_mode));
    EXPECT_EQ(socketStatus.st_uid, ::getuid());
    // Masks out all but the group and other bits, so a single right for anyone but the owner fails
    // the check.
    EXPECT_EQ(socketStatus.st_mode & (S_IRWXG | S_IRWXO), 0u) << std::oct << socketStatus.st_mode;
}

TEST_F(SingleInstanceTest, OnceTheFirstHasEndedTheNextStartIsFirst)
{
    {
        TSingleInstance first(folder.path());
        ASSERT_EQ(first.Claim(), TClaim::First);
    }
    TSingleInstance next(folder.path());
    EXPECT_EQ(next.Claim(), TClaim::First);
}

TEST_F(SingleInstanceTest, TheLockOfAKilledProgramIsTakenOver)
{
    QProcess holder;
    holder.start(QStringLiteral(DAVRO_APP_TEST_HELPER), {QStringLiteral("hold"), folder.path()});
    ASSERT_TRUE(holder.waitForStarted(kWaitMs));
    ASSERT_TRUE(holder.waitForReadyRead(kWaitMs));
    // Reading this line proves that the helper holds the lock before it is killed. It has to be a
    // separate process, as an object in this one would clean up in its destructor.
    ASSERT_EQ(holder.readLine().trimmed(), "first");
    holder.kill(); // SIGKILL: the lock file and the socket file stay behind
    ASSERT_TRUE(holder.waitForFinished(kWaitMs));

    TSingleInstance next(folder.path());
    // Building the object does not claim anything yet, so both leftovers can be checked before
    // Claim deals with them.
    ASSERT_TRUE(QFile::exists(next.LockPath()));
    ASSERT_TRUE(QFile::exists(next.ServerPath()));
    ASSERT_EQ(next.Claim(), TClaim::First);

    // The stale socket was replaced: a later start reaches this one.
    QSignalSpy raised(&next, &TSingleInstance::RaiseRequested);
    TSingleInstance later(folder.path());
    EXPECT_EQ(later.Claim(), TClaim::Second);
    EXPECT_TRUE(later.RaiseDelivered());
    EXPECT_TRUE(raised.wait(kWaitMs));
}

TEST_F(SingleInstanceTest, TheLockOfALongRunningProgramIsNeverTakenAway)
{
    TSingleInstance first(folder.path());
    ASSERT_EQ(first.Claim(), TClaim::First);
    // As if the first had been running for a day.
    QFile lock(first.LockPath());
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    // A rule that called a lock stale by its age alone would hand it over here, although its
    // holder is still alive.
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    lock.close();

    TSingleInstance later(folder.path());
    EXPECT_EQ(later.Claim(), TClaim::Second);
}

TEST_F(SingleInstanceTest, AnythingButTheRequestIsIgnored)
{
    TSingleInstance first(folder.path());
    QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);
    ASSERT_EQ(first.Claim(), TClaim::First);

    QLocalSocket stranger;
    stranger.connectToServer(first.ServerPath());
    ASSERT_TRUE(stranger.waitForConnected(kWaitMs));
    stranger.write("hello!\n");
    ASSERT_TRUE(stranger.waitForBytesWritten(kWaitMs));
    // The wait also runs the event loop, giving the first the chance to read the bytes; false
    // means that 300 ms passed without the signal.
    EXPECT_FALSE(raised.wait(300));

    TSingleInstance second(folder.path());
    EXPECT_EQ(second.Claim(), TClaim::Second);
    // The listener still serves a proper request while the stranger stays connected, and the count
    // of 1 shows that the stranger's bytes added nothing.
    EXPECT_TRUE(raised.wait(kWaitMs));
    EXPECT_EQ(raised.count(), 1);
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderTheProgramRunsUnguarded)
{
    TSingleInstance none{QString()};
    EXPECT_EQ(none.Claim(), TClaim::Unguarded);
    // A path that does not exist is treated like no path at all: the claim neither fails nor
    // reports another program.
    TSingleInstance missing(folder.filePath(QStringLiteral("missing")));
    EXPECT_EQ(missing.Claim(), TClaim::Unguarded);
}

} // namespace
