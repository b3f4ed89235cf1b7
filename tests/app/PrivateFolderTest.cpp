// The private folder: made for its user alone in the runtime folder, never
// one that someone else made or can enter, else a fresh one in the cache
// folder; removed with its contents at the end. Files in it are written
// anew for their owner and never through a link.

#include "app/PrivateFolder.h"

#include "CaseName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace davro;

namespace {

// Temporary folders play the runtime and cache folders, and lstat shows what TPrivateFolder really
// made in them. Building the object chooses and prepares a folder, and destroying it removes that
// folder, so cases about removal keep the object in an inner block and look once it has closed.
// The parameterised suite puts one obstacle at the expected place and demands a fresh folder under
// the cache folder, with the obstacle unchanged.
constexpr uid_t kNobody = 65534;

// Uses lstat so that a link is described itself and not its target. The result includes the file
// type bits, so 0 can only mean that the entry could not be examined.
mode_t modeOf(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode;
}

// When lstat fails the zeroed status yields 0, which is also root's id, so the case that uses this
// checks first that the folder exists.
uid_t ownerOf(const QString &path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_uid;
}

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PrivateFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(cache.isValid());
    }

    QString OwnPath() const { return QDir(runtime.path()).filePath(TPrivateFolder::kFolderName); }

    // QTemporaryDir makes its folder with mode 0700, which the class needs here: a runtime folder
    // that others may enter is passed over, as a case below shows.
    QTemporaryDir runtime;
    QTemporaryDir cache;
};

TEST_F(PrivateFolderTest, IsMadeInTheRuntimeFolderForItsUserAlone)
{
    const TPrivateFolder folder(runtime.path(), cache.path());
    ASSERT_TRUE(folder.IsValid());
    EXPECT_EQ(folder.Path(), OwnPath());
    EXPECT_TRUE(S_ISDIR(modeOf(folder.Path())));
    // The mask drops the file type but keeps the set-id and sticky bits, so these must be clear as
    // well.
    EXPECT_EQ(modeOf(folder.Path()) & 07777, 0700u);
    EXPECT_EQ(ownerOf(folder.Path()), ::getuid());
}

TEST_F(PrivateFolderTest, IsRemovedWithEverythingInItAtTheEnd)
{
    QString path;
    {
        const TPrivateFolder folder(runtime.path(), cache.path());
        path = folder.Path();
        // One file comes from the class and a nested one from the test, so the removal must go
        // down the tree and take entries the object did not create.
        ASSERT_TRUE(folder.WriteFile(QStringLiteral("help_en.pdf"), "%PDF-1.4"));
        ASSERT_TRUE(QDir(path).mkpath(QStringLiteral("inner/deeper")));
        ASSERT_TRUE(writeText(folder.FilePath(QStringLiteral("inner/deeper/x.txt")), "x"));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(PrivateFolderTest, AFolderOfThisUserLeftByAnEarlierRunIsTakenOver)
{
    // With this user as owner and mode 0700 the folder passes as private, so it is used instead of
    // a new one. The old file in it goes too when the object ends.
    ASSERT_EQ(::mkdir(QFile::encodeName(OwnPath()).constData(), 0700), 0);
    ASSERT_TRUE(writeText(QDir(OwnPath()).filePath(QStringLiteral("help_ja.pdf")), "old"));
    {
        const TPrivateFolder folder(runtime.path(), cache.path());
        EXPECT_EQ(folder.Path(), OwnPath());
    }
    EXPECT_FALSE(QFileInfo::exists(OwnPath()));
}

// Something in the way of the folder's name, made before the program runs.
struct HostileCase {
    const char *name;
    // Makes it at path; elsewhere is a private folder of this user it may point to.
    std::function<bool(const QString &path, const QString &elsewhere)> make;
    bool needsRoot = false;
};

class HostileFolderTest : public PrivateFolderTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFolderTest, IsRefusedAndLeftAlone)
{
    // Only root may give a folder to another user, so that one case is skipped for an ordinary
    // user.
    if (GetParam().needsRoot && ::getuid() != 0)
        GTEST_SKIP() << "making a folder of another user needs root";
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_TRUE(writeText(elsewhere.filePath(QStringLiteral("keep.txt")), "keep"));
    ASSERT_TRUE(GetParam().make(OwnPath(), elsewhere.path()));
    // The type bits are part of this value, so replacing a link or a file by a folder would show
    // as a change too.
    const mode_t modeBefore = modeOf(OwnPath());

    QString used;
    {
        const TPrivateFolder folder(runtime.path(), cache.path());
        ASSERT_TRUE(folder.IsValid());
        used = folder.Path();
        EXPECT_NE(used, OwnPath());
        // The slash keeps a sibling whose name merely begins the same from passing, as /tmp/ab
        // would for /tmp/a.
        EXPECT_TRUE(used.startsWith(cache.path() + u'/')) << used.toStdString();
        EXPECT_TRUE(TPrivateFolder::IsPrivateFolder(used));
        EXPECT_TRUE(folder.WriteFile(QStringLiteral("help_zh.pdf"), "%PDF"));
    }
    EXPECT_FALSE(QFileInfo::exists(used));
    // What was in the way is untouched, and nothing reached through it.
    EXPECT_EQ(modeOf(OwnPath()), modeBefore);
    // These two checks bite in the link case, the only one whose obstacle leads to this folder.
    EXPECT_EQ(readText(elsewhere.filePath(QStringLiteral("keep.txt"))), "keep");
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("help_zh.pdf"))));
}

// The umask cuts the mode given to mkdir: with a umask of 022, 0777 would become 0755. The chmod
// sets exactly the mode the case is named for.
bool makeFolder(const QString &path, mode_t mode)
{
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0
           && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

INSTANTIATE_TEST_SUITE_P(
    InTheWay, HostileFolderTest,
    ::testing::Values(HostileCase{"GroupMayEnter", [](const QString &path,
                                                      const QString &) { return makeFolder(path, 0750); }},
                      HostileCase{"AnyoneMayWrite", [](const QString &path,
                                                       const QString &) { return makeFolder(path, 0777); }},
                      HostileCase{"OthersMayRead", [](const QString &path,
                                                      const QString &) { return makeFolder(path, 0704); }},
                      HostileCase{"LinkToAPrivateFolder",
                                  [](const QString &path, const QString &elsewhere) {
                                      // The target is a 0700 folder of this user, so it would pass
                                      // if the link were followed; only a look at the link itself
                                      // can refuse it.
                                      return QFile::link(elsewhere, path);
                                  }},
                      HostileCase{"PlainFile", [](const QString &path,
                                                  const QString &) { return writeText(path, "file"); }},
                      HostileCase{"AnotherUsersFolder",
                                  [](const QString &path, const QString &) {
                                      // The mode is the accepted 0700, which leaves the owner as
                                      // the only ground for refusal.
                                      return makeFolder(path, 0700)
                                             && ::chown(QFile::encodeName(path).constData(), kNobody, kNobody)
                                                    == 0;
                                  },
                                  true}),
    test::CaseName());

TEST_F(PrivateFolderTest, ARuntimeFolderOthersMayEnterIsNotUsed)
{
    // Here the parent is at fault and nothing is in the way. Mode 0755 lets others enter, so no
    // private folder may be created in it.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0755), 0);
    const TPrivateFolder folder(runtime.path(), cache.path());
    ASSERT_TRUE(folder.IsValid());
    EXPECT_TRUE(folder.Path().startsWith(cache.path() + u'/'));
    EXPECT_FALSE(QFileInfo::exists(OwnPath()));
}

TEST_F(PrivateFolderTest, WithoutARuntimeFolderTheCacheFolderServes)
{
    QString used;
    {
        const TPrivateFolder folder(QString(), cache.path());
        ASSERT_TRUE(folder.IsValid());
        used = folder.Path();
        EXPECT_TRUE(used.startsWith(cache.path() + u'/'));
        EXPECT_EQ(modeOf(used) & 07777, 0700u);
    }
    EXPECT_FALSE(QFileInfo::exists(used));
}

TEST_F(PrivateFolderTest, WithNeitherFolderThereIsNone)
{
    // With parentheses, this line would declare a function instead of an object.
    const TPrivateFolder folder{QString(), QString()};
    EXPECT_FALSE(folder.IsValid());
    // An empty path, not the bare name, which would point into the current folder.
    EXPECT_TRUE(folder.FilePath(QStringLiteral("help_en.pdf")).isEmpty());
    EXPECT_FALSE(folder.WriteFile(QStringLiteral("help_en.pdf"), "x"));
}

TEST_F(PrivateFolderTest, AWrittenFileIsTheOwnersAloneAndReplacesAnOlderOne)
{
    const TPrivateFolder folder(runtime.path(), cache.path());
    const QString path = folder.FilePath(QStringLiteral("help_en.pdf"));
    ASSERT_TRUE(writeText(path, "older"));
    // The old file is made read-only, so ending with mode 0600 shows that its mode was not carried
    // over to the new content.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);

    ASSERT_TRUE(folder.WriteFile(QStringLiteral("help_en.pdf"), "newer"));
    EXPECT_EQ(readText(path), "newer");
    EXPECT_EQ(modeOf(path) & 07777, 0600u);
}

TEST_F(PrivateFolderTest, AFileIsNeverWrittenThroughALink)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.filePath(QStringLiteral("victim.txt"));
    ASSERT_TRUE(writeText(target, "victim"));
    const TPrivateFolder folder(runtime.path(), cache.path());
    const QString path = folder.FilePath(QStringLiteral("help_ja.pdf"));
    ASSERT_TRUE(QFile::link(target, path));

    ASSERT_TRUE(folder.WriteFile(QStringLiteral("help_ja.pdf"), "document"));
    EXPECT_EQ(readText(target), "victim");
    // The link has given way to a real file, which is why the target still holds its old text.
    EXPECT_FALSE(S_ISLNK(modeOf(path)));
    EXPECT_EQ(readText(path), "document");
}

TEST_F(PrivateFolderTest, OnlyPlainNamesAreWritten)
{
    const TPrivateFolder folder(runtime.path(), cache.path());
    // The private folder lies directly in the runtime folder, so this name would lead there; the
    // last check looks at that very place.
    EXPECT_FALSE(folder.WriteFile(QStringLiteral("../escape.pdf"), "x"));
    EXPECT_FALSE(folder.WriteFile(QString(), "x"));
    EXPECT_FALSE(QFileInfo::exists(QDir(runtime.path()).filePath(QStringLiteral("escape.pdf"))));
}

} // namespace
