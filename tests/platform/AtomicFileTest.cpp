/*
 * Checks on real files that WriteFileAtomically puts complete new content in place or leaves the
 * old file as it was, and that CreateFileAtomically refuses a path that is taken. The small
 * helpers prepare a file, read it back and list its folder, so that a test can compare content,
 * permissions and leftovers after a call. A failing call must also fill the error text when it is
 * given one.
 */
#include "platform/AtomicFile.h"

#include "SmallTmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace davro {
namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // The marker text keeps a file that cannot be opened apart from an empty one, so a comparison
    // with the expected content fails visibly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteRaw(const QString &path, const QByteArray &bytes)
{
    // The local QFile closes on return, which flushes the bytes before the next step uses the
    // path. A failed assertion leaves this helper only; the calling test goes on.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList FilesIn(const QString &folder)
{
    // Hidden files are listed so that a leftover whose name starts with a dot is seen too. Sorting
    // by name makes the list comparable with a fixed one.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(AtomicFile, ReplacesTheContentAndLeavesNoTemporaryFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Setting.json"));
    WriteRaw(path, "old");
    QString error;
    ASSERT_TRUE(WriteFileAtomically(path, "new content", TFileAccess::Default, &error)) << error.toStdString();
    EXPECT_EQ(ReadAll(path), "new content");
    EXPECT_EQ(FilesIn(folder.path()), QStringList{QStringLiteral("Setting.json")});
}

TEST(AtomicFile, ModeOfTheWrittenFile)
{
    QTemporaryDir folder;
    const QString kept = folder.filePath(QStringLiteral("kept.csv"));
    WriteRaw(kept, "old");
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(WriteFileAtomically(kept, "new"));
    // Qt reports the owner's rights twice, as Owner and as User flags. The mask 0x0777 drops the
    // Owner digit and keeps User, Group and Other.
    EXPECT_EQ(QFileInfo(kept).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);

    const QString secret = folder.filePath(QStringLiteral("secret.json"));
    WriteRaw(secret, "old");
    QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    ASSERT_TRUE(WriteFileAtomically(secret, "new", TFileAccess::OwnerOnly));
    EXPECT_EQ(QFileInfo(secret).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST(AtomicFile, WritesThroughASymbolicLink)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("target.xlsx"));
    const QString link = folder.filePath(QStringLiteral("link.xlsx"));
    WriteRaw(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    // Renaming a temporary file over the link's own path would replace the link with a plain file
    // and leave the target old.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(target), "new");
}

TEST(AtomicFile, CreateNeverReplaces)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("CipherKey.json"));
    ASSERT_TRUE(CreateFileAtomically(path, "first", TFileAccess::OwnerOnly));
    QString error;
    EXPECT_FALSE(CreateFileAtomically(path, "second", TFileAccess::OwnerOnly, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(path), "first");
    EXPECT_EQ(FilesIn(folder.path()), QStringList{QStringLiteral("CipherKey.json")});
}

TEST(AtomicFile, AMissingFolderIsAFailure)
{
    QTemporaryDir folder;
    QString error;
    EXPECT_FALSE(WriteFileAtomically(folder.filePath(QStringLiteral("no/such/file")), "x", TFileAccess::Default, &error));
    EXPECT_FALSE(error.isEmpty());
}

// On a really full file system the write fails, the old file keeps every byte
// and no temporary file is left behind.
TEST(AtomicFile, AFullDiskKeepsTheOldFile)
{
    test::TSmallTmpfs disk(64);
    if (!disk.IsMounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Reason().toStdString();
    const QString path = disk.FilePath(QStringLiteral("book.xlsx"));
    const QByteArray old(3000, 'o');
    WriteRaw(path, old);
    disk.Fill();

    for (const TFileAccess access : {TFileAccess::Default, TFileAccess::OwnerOnly}) {
        QString error;
        EXPECT_FALSE(WriteFileAtomically(path, QByteArray(20000, 'n'), access, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(ReadAll(path), old);
        EXPECT_EQ(FilesIn(disk.Path()), (QStringList{QStringLiteral(".filler"), QStringLiteral("book.xlsx")}));
    }

    disk.Free();
    // The same 20000 bytes that failed on the full disk now fit, so the lack of room was what made
    // the writes above fail.
    EXPECT_TRUE(WriteFileAtomically(path, QByteArray(20000, 'n')));
    EXPECT_EQ(ReadAll(path).size(), 20000);
}

} // namespace
} // namespace davro
