// What the program checks and prepares beside its executable before its
// window exists: the write test and the data folders.

#include "app/StartUp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace davro {
namespace {

// Runs CheckWriteAccess and CreateDataFolders against real folders on disk. Each test makes its
// own QTemporaryDir, which is deleted with its contents when the test ends, so no state passes
// between tests. The result is judged by the returned bool and by what is left in the folder.
TEST(StartUpTest, TheWriteTestLeavesNoFileBehind)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_TRUE(CheckWriteAccess(folder.path()));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(StartUpTest, TheWriteTestTruncatesAnOldProbeFileAndRemovesIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile old(QDir(folder.path()).filePath(kWriteTestFileName));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("left from before");
    old.close();
    EXPECT_TRUE(CheckWriteAccess(folder.path()));
    EXPECT_FALSE(old.exists());
}

TEST(StartUpTest, AFolderWhereNoFileCanBeMadeFailsTheWriteTest)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The parent folder "not" is missing too, so creating a file fails even for root; this check
    // therefore stands before the root skip.
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("not/there"));
    EXPECT_FALSE(CheckWriteAccess(missing));
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(CheckWriteAccess(folder.path()));
    // Write permission goes back before QTemporaryDir removes the folder.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(StartUpTest, TheDataFoldersAreMadeWithTheirParentsAndKeptWhenThere)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_TRUE(CreateDataFolders(folder.path()));
    const QDir data(QDir(folder.path()).filePath(QStringLiteral("DAVRO.data")));
    // QDir::Name sorts by case here, so "ProxyLog" comes before the lower-case names.
    EXPECT_EQ(data.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("ProxyLog"), QStringLiteral("output"), QStringLiteral("setting")}));

    // A second call that emptied or remade the folder would lose this file.
    QFile kept(data.filePath(QStringLiteral("setting/Setting.json")));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("{}");
    kept.close();
    EXPECT_TRUE(CreateDataFolders(folder.path()));
    EXPECT_TRUE(kept.exists());
}

} // namespace
} // namespace davro
