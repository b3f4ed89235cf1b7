/*
 * Checks password encryption with AES-128-CBC and Base64, and the JSON key file that supplies the
 * key and IV texts. The cipher tests go from round trips through wrong keys and damaged texts to a
 * comparison with the openssl program, which confirms the format independently of the unit. The
 * key file tests work in a temporary folder and watch content, file mode and trace together, since
 * a refused file must stay as it was and be reported. Output variables often start as "stale", so
 * a call that leaves them untouched is noticed.
 */
#include "CaseName.h"
#include "SmallTmpfs.h"
#include "TraceCapture.h"
#include "model/CipherKey.h"
#include "model/QelOpenSSL.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <ostream>

using namespace davro;

namespace {

using test::CaseName;

// The IV text is shorter than a block on purpose of no special handling here: it is filled up with
// zero bytes to 16.
const TCipherKey TestKey{QStringLiteral("unit-test-key-text-not-used-by-any-installation"),
                         QStringLiteral("qwerty")};
// Differs from TestKey within the first 16 characters. A difference further back would give the
// same AES key.
const TCipherKey OtherInstallationKey{QStringLiteral("another-installation-key-text"),
                                      QStringLiteral("zxcvbn")};

const QString OpenSslProgram = QStringLiteral("/usr/bin/openssl");

// A file that cannot be opened gives the same empty result as an empty file, so callers comparing
// content need a readable file.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper. The calling test goes on, with the failure recorded.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

mode_t FileMode(const QString &path)
{
    struct stat status {};
    // lstat looks at a link itself, not at its target. The error value has all bits set, which no
    // mode masked with 07777 can equal.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return ~mode_t{0};
    }
    return status.st_mode & 07777;
}

QString WithoutLineBreaks(QString text)
{
    return text.remove(u'\r').remove(u'\n');
}

// The cipher bytes behind a Base64 text, decoded independently of the unit.
QByteArray CipherBytesOf(const QString &text)
{
    return QByteArray::fromBase64(WithoutLineBreaks(text).toLatin1());
}

// Lines of 76 characters joined by CR LF, the last one shorter or equal and
// not followed by a break.
void ExpectStoredLineLayout(const QString &text)
{
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.endsWith(u'\n'));
    // A lone CR or LF does not split the text, so it stays inside a line and is caught by the
    // check in the loop.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << "line " << i;
        if (i + 1 < lines.size()) {
            EXPECT_EQ(line.size(), 76) << "line " << i;
        } else {
            // A CR LF at the very end would make split return an empty last line, which fails
            // here.
            EXPECT_GE(line.size(), 1);
            EXPECT_LE(line.size(), 76);
        }
    }
}

// ---- Password round trip ----------------------------------------------------

struct RoundTripCase {
    const char *name;
    QString password;
    // Padding adds 1 to 16 bytes to the UTF-8 length, up to the next multiple of 16: 15 bytes
    // become 16, but 16 become 32.
    qsizetype cipherBytes;
    // Four characters stand for three bytes, rounded up, at 76 characters a line: 64 bytes give 88
    // characters and so 2 lines.
    qsizetype lines;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name
// instead of dumping its bytes.
void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.name; }

class PasswordRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PasswordRoundTrip, StoresPaddedBlocksInLinesAndReadsBack)
{
    const RoundTripCase &c = GetParam();
    // Stands ahead of the cipher calls so that whatever they trace falls into the captured span.
    const test::TraceCapture trace;

    QString cipher;
    ASSERT_TRUE(EncryptPassword(c.password, TestKey, cipher));
    EXPECT_EQ(CipherBytesOf(cipher).size(), c.cipherBytes);
    EXPECT_EQ(cipher.count(QStringLiteral("\r\n")) + 1, c.lines);
    ExpectStoredLineLayout(cipher);

    QString plain = QStringLiteral("stale");
    ASSERT_TRUE(DecryptPassword(cipher, TestKey, plain));
    EXPECT_EQ(plain, c.password);

    // Neither the password nor its cipher text ever reaches the trace.
    EXPECT_TRUE(trace.Lines().isEmpty()) << trace.Lines().join(u'\n').toStdString();
}

// Lengths count in UTF-8 bytes, not characters: the NonAscii text takes 28 bytes and still fits 32
// with its padding. The byte order mark is 3 bytes that must come back as part of the password, 9
// bytes in all. 911 bytes plus one padding byte are 912, or 1216 Base64 characters, which is 16 *
// 76.
INSTANTIATE_TEST_SUITE_P(
    Cipher, PasswordRoundTrip,
    testing::Values(
        // The padding alone: one block, 24 Base64 characters.
        RoundTripCase{"Empty", QString(), 16, 1},
        RoundTripCase{"NonAscii", QStringLiteral("Pässwörd €ß 日本 \U0001D11E"), 32, 1},
        RoundTripCase{"LeadingByteOrderMark", QStringLiteral("\uFEFFsecret"), 16, 1},
        RoundTripCase{"FullBlockGetsPaddingBlock", QString(16, u'x'), 32, 1},
        // More than 57 cipher bytes no longer fit one line.
        RoundTripCase{"TwoLines", QString(48, u'p'), 64, 2},
        // 912 cipher bytes fill exactly 16 lines: no break behind the last.
        RoundTripCase{"ExactlyFullLines", QString(911, u'L'), 912, 16}),
    CaseName{});

// No data still yields 16 padding bytes, and 16 bytes take six Base64 groups, thus 24 characters.
TEST(PasswordCipher, EmptyPasswordIsOneBase64Block)
{
    QString cipher;
    ASSERT_TRUE(EncryptPassword(QString(), TestKey, cipher));
    EXPECT_EQ(cipher.size(), 24);
}

TEST(PasswordCipher, OtherInstallationsCipherTextDoesNotDecipher)
{
    // The lengths cover a block of padding alone, a partly filled block and several blocks: 40
    // bytes are padded to 48. Keys and passwords are constants, so the wrongly deciphered bytes
    // are the same on each run.
    for (const QString &password : {QString(), QStringLiteral("proxy-pass"), QString(40, u'k')}) {
        QString cipher;
        ASSERT_TRUE(EncryptPassword(password, OtherInstallationKey, cipher));
        QString plain = QStringLiteral("stale");
        EXPECT_FALSE(DecryptPassword(cipher, TestKey, plain)) << password.toStdString();
        EXPECT_TRUE(plain.isEmpty());
    }
}

TEST(PasswordCipher, DecipheredBytesThatAreNotUtf8DoNotGiveAPassword)
{
    const QByteArray key = TestKey.KeyText.toLatin1();
    const QByteArray iv = TestKey.IvText.toLatin1();
    // A two-byte sequence cut short, two bytes that cannot occur in UTF-8, and a lead byte
    // followed by something other than a continuation byte.
    for (const QByteArray &bytes : {QByteArray("ab\xC3"), QByteArray("\xFF\xFE"), QByteArray("\xC3\x28")}) {
        QString cipher;
        // Encrypting the raw bytes with the right key makes deciphering and padding succeed, so
        // only the conversion to text is left to fail.
        ASSERT_TRUE(EncryptToBase64(bytes, key, iv, cipher));
        QString plain = QStringLiteral("stale");
        EXPECT_FALSE(DecryptPassword(cipher, TestKey, plain)) << bytes.toHex().toStdString();
        EXPECT_TRUE(plain.isEmpty());
    }
}

TEST(PasswordCipher, KeyTextBeyondSixteenBytesDoesNotMatter)
{
    TCipherKey sameFirstSixteen = TestKey;
    // AES-128 takes a 16-byte key, so the tail after the first 16 characters can be swapped
    // without changing the cipher.
    sameFirstSixteen.KeyText = TestKey.KeyText.left(16) + QStringLiteral("-different-tail");
    QString cipher;
    ASSERT_TRUE(EncryptPassword(QStringLiteral("pw"), TestKey, cipher));
    QString plain;
    ASSERT_TRUE(DecryptPassword(cipher, sameFirstSixteen, plain));
    EXPECT_EQ(plain, QStringLiteral("pw"));
}

// ---- Damaged cipher texts ---------------------------------------------------

struct DamageCase {
    const char *name;
    // A plain function pointer: the lambdas in the case list convert to it only as long as they
    // capture nothing.
    QString (*damage)(const QString &stored);
};

void PrintTo(const DamageCase &c, std::ostream *os) { *os << c.name; }

// Two blocks: a 16-byte password and its padding block.
QString StoredTwoBlocks()
{
    QString cipher;
    EncryptPassword(QString(16, u'z'), TestKey, cipher);
    return cipher;
}

QString Reencoded(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

class DamagedCipherText : public testing::TestWithParam<DamageCase> {};

// Sends the same damaged text through the byte function and the password function. Both must
// report failure and also empty their output.
TEST_P(DamagedCipherText, DoesNotDecipher)
{
    const QString stored = StoredTwoBlocks();
    // The damage functions count on this layout: 32 bytes are 44 Base64 characters, a single line
    // without breaks, so their fixed positions all hit cipher characters. It also catches a failed
    // encryption in StoredTwoBlocks.
    ASSERT_EQ(CipherBytesOf(stored).size(), 32);
    const QString damaged = GetParam().damage(stored);

    QByteArray bytes = "stale";
    EXPECT_FALSE(DecryptFromBase64(bytes, TestKey.KeyText.toLatin1(), TestKey.IvText.toLatin1(), damaged));
    EXPECT_TRUE(bytes.isEmpty());
    QString plain = QStringLiteral("stale");
    EXPECT_FALSE(DecryptPassword(damaged, TestKey, plain));
    EXPECT_TRUE(plain.isEmpty());
}

// The cases break different rules: the alphabet, the place of the padding signs, the group length
// (43 or 45 characters are no multiple of 4), the block length and the cipher padding. With the
// last block missing, the final byte is 'z', or 122, which is no padding length from 1 to 16.
INSTANTIATE_TEST_SUITE_P(
    Cipher, DamagedCipherText,
    testing::Values(
        DamageCase{"Empty", [](const QString &) { return QString(); }},
        DamageCase{"OnlyLineBreaks", [](const QString &) { return QStringLiteral("\r\n\r\n"); }},
        DamageCase{"ForeignCharacter", [](const QString &s) { return QString(s).replace(5, 1, u'*'); }},
        DamageCase{"NonAsciiCharacter", [](const QString &s) { return QString(s).replace(5, 1, u'é'); }},
        DamageCase{"PaddingInTheMiddle", [](const QString &s) { return QString(s).replace(8, 2, QStringLiteral("==")); }},
        DamageCase{"CharacterMissing", [](const QString &s) { return QString(s).remove(10, 1); }},
        DamageCase{"CharacterAdded", [](const QString &s) { return s + u'A'; }},
        // Cut at a Base64 group: 40 characters are 30 bytes, not whole blocks.
        DamageCase{"CutInsideBlock", [](const QString &s) { return s.left(40); }},
        // Only the first block: its last byte is a password character, no padding.
        DamageCase{"LastBlockMissing", [](const QString &s) { return Reencoded(CipherBytesOf(s).left(16)); }},
        // The last byte of the first block turns the padding byte 16 into 17.
        DamageCase{"PaddingFlipped",
                   [](const QString &s) {
                       QByteArray bytes = CipherBytesOf(s);
                       // CBC XORs each deciphered block with the cipher block before it, so a bit
                       // changed here flips the same bit in the second plain block: 0x10 becomes
                       // 0x11, more than a block can hold.
                       bytes[15] = static_cast<char>(bytes[15] ^ 0x01);
                       return Reencoded(bytes);
                   }}),
    CaseName{});

TEST(Base64Text, WhitespaceBetweenCharactersIsSkipped)
{
    QString cipher;
    ASSERT_TRUE(EncryptPassword(QString(50, u'w'), TestKey, cipher));
    // Breaks are removed first so that the cut positions count Base64 characters only. The cut at
    // 10 falls inside a group of four, so the decoder has to carry a begun group across the
    // whitespace.
    const QString compact = WithoutLineBreaks(cipher);
    const QString spread = QStringLiteral("  ") + compact.left(10) + QStringLiteral("\n\t")
                           + compact.mid(10, 30) + QStringLiteral(" \r\n") + compact.mid(40) + u'\n';
    QString plain;
    ASSERT_TRUE(DecryptPassword(spread, TestKey, plain));
    EXPECT_EQ(plain, QString(50, u'w'));
}

// ---- Agreement with the openssl command line ---------------------------------

struct OpenSslCase {
    const char *name;
    QByteArray key;
    QByteArray iv;
    QByteArray data;
};

void PrintTo(const OpenSslCase &c, std::ostream *os) { *os << c.name; }

// The 16 bytes the key or IV text stands for, as hex for the command line.
QString HexBlock(const QByteArray &text)
{
    // The last argument makes leftJustified also cut longer texts. "short" becomes 73686f7274
    // followed by 22 zeros, and a longer text keeps its first 16 bytes: 32 digits either way.
    return QString::fromLatin1(text.leftJustified(16, '\0', true).toHex());
}

// Runs the program to its end and returns its standard output. An empty optional means it did not
// start or ended badly. Only the second case records a failure here, so callers must check the
// result.
std::optional<QByteArray> RunOpenSsl(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(OpenSslProgram, arguments);
    // The timeout of -1 waits without limit, here and below, so a slow machine does not turn into
    // a failure.
    if (!process.waitForStarted(-1)) {
        return std::nullopt;
    }
    process.write(input);
    // openssl reads its input up to the end of file. With the channel left open it would keep
    // waiting, and so would the unlimited wait below.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The ASSERT macros return without a value and cannot be used in this function, hence
        // ADD_FAILURE and an explicit return.
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

class OpenSslAgreement : public testing::TestWithParam<OpenSslCase> {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the program is not started
        // where it does not exist.
        if (!QFileInfo::exists(OpenSslProgram)) {
            GTEST_SKIP() << "no openssl command line";
        }
    }
    QStringList Arguments(bool decrypt) const
    {
        // With -K and -iv the key and IV are given directly: openssl derives nothing from a
        // passphrase and puts no salt header before the cipher text, which makes the outputs
        // comparable.
        QStringList arguments{QStringLiteral("enc"), QStringLiteral("-aes-128-cbc"),
                              QStringLiteral("-K"), HexBlock(GetParam().key),
                              QStringLiteral("-iv"), HexBlock(GetParam().iv),
                              QStringLiteral("-base64")};
        if (decrypt) {
            arguments << QStringLiteral("-d");
        }
        return arguments;
    }
};

// Compares both directions, each side reading what the other wrote, then checks that the functions
// without Base64 work on the same cipher bytes.
TEST_P(OpenSslAgreement, SameCipherTextBothWays)
{
    const OpenSslCase &c = GetParam();

    QString ours;
    ASSERT_TRUE(EncryptToBase64(c.data, c.key, c.iv, ours));
    const std::optional<QByteArray> theirs = RunOpenSsl(Arguments(false), c.data);
    ASSERT_TRUE(theirs.has_value());
    // The two sides break lines at different widths and with different line ends, so only the
    // characters between the breaks are compared.
    EXPECT_EQ(WithoutLineBreaks(ours), WithoutLineBreaks(QString::fromLatin1(*theirs)));

    // openssl breaks its lines at 64 characters with LF only.
    QByteArray readBack;
    ASSERT_TRUE(DecryptFromBase64(readBack, c.key, c.iv, QString::fromLatin1(*theirs)));
    EXPECT_EQ(readBack, c.data);

    // The stored text ends without a break, and openssl's Base64 reader expects its last line to
    // be terminated.
    const std::optional<QByteArray> theirPlain = RunOpenSsl(Arguments(true), ours.toLatin1() + '\n');
    ASSERT_TRUE(theirPlain.has_value());
    EXPECT_EQ(*theirPlain, c.data);

    QByteArray cipherBytes;
    ASSERT_TRUE(EncryptBytes(c.data, c.key, c.iv, cipherBytes));
    EXPECT_EQ(cipherBytes, CipherBytesOf(ours));
    QByteArray plainBytes = "stale";
    ASSERT_TRUE(DecryptBytes(plainBytes, c.key, c.iv, cipherBytes));
    EXPECT_EQ(plainBytes, c.data);
}

// Key and IV texts lie below, at and above 16 bytes to cover zero filling and cutting. The long
// password has 69 bytes, so 80 cipher bytes and 108 characters, more than one line in both
// layouts.
INSTANTIATE_TEST_SUITE_P(
    Cipher, OpenSslAgreement,
    testing::Values(
        OpenSslCase{"ShortKeyZeroFilled", "short", "abcdef", "password"},
        OpenSslCase{"SixteenByteKey", "0123456789abcdef", "qwerty", "p"},
        OpenSslCase{"LongKeyFirstSixteen",
                    "Lorem.ipsum-dolor_sit:amet;consectetur/adipiscing+elit#sed=do!42", "uiopas",
                    "a password of some length, long enough for more than one line of text"},
        OpenSslCase{"EmptyData", "key", "iv", ""},
        OpenSslCase{"EmptyIv", "key-text", "", "\xC3\xA4\xC3\xB6\xC3\xBC"},
        OpenSslCase{"LongIvFirstSixteen", "key-text", "an-iv-text-longer-than-a-block", "data"}),
    CaseName{});

// ---- Key file -------------------------------------------------------------------

class KeyFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Only a path: the folder does not exist until PutKeyFile or Load makes it, so a first Load
    // has to create the folders as well.
    QString Folder() const { return m_dir.filePath(QStringLiteral("DAVRO.data/setting")); }
    // Each call builds a new object, so a second Load cannot lean on anything the first object
    // remembered.
    TCipherKeyFile File() const { return TCipherKeyFile(Folder()); }

    // Sets the permissions after writing, because a mode without owner write would stop the write,
    // and so that the result does not depend on the umask.
    void PutKeyFile(const QByteArray &bytes, QFileDevice::Permissions permissions) const
    {
        ASSERT_TRUE(QDir().mkpath(Folder()));
        WriteFile(File().FilePath(), bytes);
        ASSERT_TRUE(QFile::setPermissions(File().FilePath(), permissions));
    }

    // Looks for the full path, so that a message about some other file does not count as the
    // report.
    bool TraceMentionsKeyFile(const test::TraceCapture &trace) const
    {
        const QStringList lines = trace.Lines();
        return std::any_of(lines.cbegin(), lines.cend(),
                           [this](const QString &line) { return line.contains(File().FilePath()); });
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(KeyFile, FirstUseCreatesOwnerOnlyFileWithRandomTexts)
{
    const test::TraceCapture trace;
    const std::optional<TCipherKey> key = File().Load();
    ASSERT_TRUE(key.has_value());

    EXPECT_EQ(key->KeyText.size(), 63);
    // Printable ASCII without the space: the comparison with ' ' is strict.
    EXPECT_TRUE(std::all_of(key->KeyText.cbegin(), key->KeyText.cend(),
                            [](QChar c) { return c > u' ' && c <= u'~'; }))
        << key->KeyText.toStdString();
    EXPECT_EQ(key->IvText.size(), 6);
    EXPECT_TRUE(std::all_of(key->IvText.cbegin(), key->IvText.cend(),
                            [](QChar c) { return c >= u'a' && c <= u'z'; }))
        << key->IvText.toStdString();

    EXPECT_EQ(FileMode(File().FilePath()), mode_t{0600});
    // Listing hidden files too reveals a temporary file left behind by the creation.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("CipherKey.json")});
    for (const QString &line : trace.Lines()) {
        EXPECT_FALSE(line.contains(key->KeyText));
    }
}

// Compares the raw bytes as well as the parsed key, as a rewrite could keep the values and still
// change the file.
TEST_F(KeyFile, SecondUseReadsTheSameKeyWithoutRewriting)
{
    const std::optional<TCipherKey> first = File().Load();
    ASSERT_TRUE(first.has_value());
    const QByteArray written = ReadFile(File().FilePath());

    const std::optional<TCipherKey> second = File().Load();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(ReadFile(File().FilePath()), written);

    // A password stored with the first survives into the second use.
    QString cipher;
    ASSERT_TRUE(EncryptPassword(QStringLiteral("kept"), *first, cipher));
    QString plain;
    ASSERT_TRUE(DecryptPassword(cipher, *second, plain));
    EXPECT_EQ(plain, QStringLiteral("kept"));
}

TEST_F(KeyFile, EveryInstallationGetsItsOwnKey)
{
    // This folder already exists, unlike Folder(), so the two loads also cover both starting
    // states.
    const QTemporaryDir otherDir;
    ASSERT_TRUE(otherDir.isValid());
    const std::optional<TCipherKey> ours = File().Load();
    const std::optional<TCipherKey> theirs = TCipherKeyFile(otherDir.path()).Load();
    ASSERT_TRUE(ours.has_value());
    ASSERT_TRUE(theirs.has_value());
    EXPECT_NE(ours->KeyText, theirs->KeyText);
}

TEST_F(KeyFile, ValuesWrittenByTheUserAreUsed)
{
    // The generated texts have fixed lengths and no spaces, but a text written by hand may differ:
    // this one has spaces and JSON-escaped quotes that must come back unescaped.
    PutKeyFile(R"({ "KeyText": "the original \"key\" text", "IvText": "abcxyz" })",
               QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::optional<TCipherKey> key = File().Load();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->KeyText, QStringLiteral("the original \"key\" text"));
    EXPECT_EQ(key->IvText, QStringLiteral("abcxyz"));
}

struct ModeCase {
    const char *name;
    QFileDevice::Permissions before;
    mode_t after;
};

void PrintTo(const ModeCase &c, std::ostream *os) { *os << c.name; }

// KeyFile already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class KeyFileMode : public KeyFile, public testing::WithParamInterface<ModeCase> {};

TEST_P(KeyFileMode, ExistingFileIsRestrictedToTheOwner)
{
    const QByteArray bytes = R"({"KeyText": "key text", "IvText": "ivtext"})";
    PutKeyFile(bytes, GetParam().before);

    const std::optional<TCipherKey> key = File().Load();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->KeyText, QStringLiteral("key text"));
    EXPECT_EQ(FileMode(File().FilePath()), GetParam().after);
    // Tightening the mode must not touch the content.
    EXPECT_EQ(ReadFile(File().FilePath()), bytes);
}

using P = QFileDevice;
// The starting modes are 0644, 0666, 0750, 0400 and 0600. Restricting only takes rights away: 0750
// loses the group bits and the owner's execute bit, while 0400 does not gain write access.
INSTANTIATE_TEST_SUITE_P(
    Cipher, KeyFileMode,
    testing::Values(
        ModeCase{"ReadableByAll", P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther, 0600},
        ModeCase{"WritableByAll",
                 P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteGroup | P::ReadOther | P::WriteOther,
                 0600},
        ModeCase{"Executable", P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup, 0600},
        ModeCase{"OwnerReadOnlyStays", P::ReadOwner, 0400},
        ModeCase{"OwnerReadWriteStays", P::ReadOwner | P::WriteOwner, 0600}),
    CaseName{});

struct MalformedCase {
    const char *name;
    QByteArray bytes;
};

void PrintTo(const MalformedCase &c, std::ostream *os) { *os << c.name; }

class MalformedKeyFile : public KeyFile, public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedKeyFile, FailsAndIsLeftAsItWas)
{
    // The mode is already restricted to the owner, which leaves the content as the only ground for
    // refusal.
    PutKeyFile(GetParam().bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const test::TraceCapture trace;

    EXPECT_FALSE(File().Load().has_value());
    EXPECT_EQ(ReadFile(File().FilePath()), GetParam().bytes);
    EXPECT_TRUE(TraceMentionsKeyFile(trace)) << trace.Lines().join(u'\n').toStdString();
    // A second try must fail too: the first refusal must not have cleared the way for a newly
    // created key.
    EXPECT_FALSE(File().Load().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cipher, MalformedKeyFile,
    testing::Values(
        MalformedCase{"EmptyFile", ""},
        MalformedCase{"NotJson", "key text\nivtext\n"},
        MalformedCase{"Truncated", R"({"KeyText": "key text", "IvT)"},
        MalformedCase{"Array", R"(["key text", "ivtext"])"},
        MalformedCase{"IvMissing", R"({"KeyText": "key text"})"},
        MalformedCase{"KeyNotText", R"({"KeyText": 12345, "IvText": "ivtext"})"},
        MalformedCase{"KeyEmpty", R"({"KeyText": "", "IvText": "ivtext"})"},
        MalformedCase{"KeyNotAscii", R"({"KeyText": "Schl\u00fcssel", "IvText": "ivtext"})"},
        MalformedCase{"IvControlCharacter", R"({"KeyText": "key text", "IvText": "iv\ttext"})"}),
    CaseName{});

// While it lives, the calling thread cannot read a file that its mode does
// not let it read, also as the superuser (CI runs as root): the powers to
// override file access are taken out of the thread's effective set and put
// back at the end.
class ScopedFileAccessChecks {
public:
    ScopedFileAccessChecks()
    {
        // Other users are taken to be bound by file modes already, so nothing is dropped and the
        // checks count as active.
        if (::geteuid() != 0) {
            m_active = true;
            return;
        }
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) {
            return;
        }
        // Version 3 of the interface passes 64 capability bits as two 32-bit parts. Both bits
        // cleared here, 1 and 2, lie in the first part.
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Only the effective set is reduced. The permitted set keeps both powers, which is what
        // lets the destructor raise them again.
        reduced[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &m_header, reduced) == 0;
        m_active = m_dropped;
    }
    ~ScopedFileAccessChecks()
    {
        if (m_dropped) {
            ::syscall(SYS_capset, &m_header, m_saved);
        }
    }
    // A copy would restore the saved sets a second time, possibly while the other object still
    // needs them dropped.
    ScopedFileAccessChecks(const ScopedFileAccessChecks &) = delete;
    ScopedFileAccessChecks &operator=(const ScopedFileAccessChecks &) = delete;

    bool Active() const { return m_active; }

private:
    // Process id 0 means the calling thread, so other threads keep their powers.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    // Tells the destructor to restore. It differs from m_active for an ordinary user, where the
    // checks hold without anything having been dropped.
    bool m_dropped = false;
    bool m_active = false;
};

TEST_F(KeyFile, UnreadableFileFailsAndIsNotReplaced)
{
    const QByteArray bytes = R"({"KeyText": "key text", "IvText": "ivtext"})";
    // Empty permissions give mode 0000, so not even the owner may read the file.
    PutKeyFile(bytes, {});
    {
        // Lives only in this inner block, so the powers are back before the file is examined
        // below.
        const ScopedFileAccessChecks checks;
        if (!checks.Active()) {
            GTEST_SKIP() << "the powers to override file access cannot be dropped";
        }
        const test::TraceCapture trace;
        EXPECT_FALSE(File().Load().has_value());
        EXPECT_TRUE(TraceMentionsKeyFile(trace)) << trace.Lines().join(u'\n').toStdString();
    }
    EXPECT_EQ(FileMode(File().FilePath()), mode_t{0});
    // ReadFile returns nothing for a file it may not open, so the owner needs read access before
    // the content can be compared.
    ASSERT_TRUE(QFile::setPermissions(File().FilePath(), QFileDevice::ReadOwner));
    EXPECT_EQ(ReadFile(File().FilePath()), bytes);
}

// A link is not followed: neither is the linked file read as the key nor is
// its mode tightened.
TEST_F(KeyFile, SymbolicLinkToAKeyFileIsRefused)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    const QString target = QDir(Folder()).filePath(QStringLiteral("elsewhere.json"));
    // The target holds a valid key, so the refusal can only come from the link in front of it.
    const QByteArray bytes = R"({"KeyText": "key text", "IvText": "ivtext"})";
    WriteFile(target, bytes);
    ASSERT_TRUE(QFile::setPermissions(target, P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther));
    ASSERT_TRUE(QFile::link(target, File().FilePath()));

    const test::TraceCapture trace;
    EXPECT_FALSE(File().Load().has_value());
    EXPECT_TRUE(TraceMentionsKeyFile(trace));
    EXPECT_TRUE(QFileInfo(File().FilePath()).isSymLink());
    // FileMode is asked about the target itself. 0644 would have become 0600 had Load tightened
    // the mode through the link.
    EXPECT_EQ(FileMode(target), mode_t{0644});
    EXPECT_EQ(ReadFile(target), bytes);
}

// A key file is created complete or not at all: an empty one left by a full
// disk would be refused at every later start.
TEST(KeyFileFullDisk, CreatesNoFileWhenTheKeyCannotBeWritten)
{
    test::TSmallTmpfs disk(64);
    if (!disk.IsMounted()) {
        GTEST_SKIP() << "no tmpfs: " << disk.Reason().toStdString();
    }
    // The disk must be full before Load runs, as a key created earlier would simply be read back.
    disk.Fill();
    const TCipherKeyFile file(disk.Path());
    const test::TraceCapture trace;
    EXPECT_FALSE(file.Load().has_value());
    EXPECT_FALSE(trace.Lines().isEmpty());
    // The filler is the only entry left, so neither a key file nor a hidden partial one remains.
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral(".filler")});

    disk.Free();
    // With space free again the same object creates the key, which shows that the failed attempt
    // left nothing in the way. The next Load must read that key back.
    const std::optional<TCipherKey> key = file.Load();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(file.Load(), key);
}

TEST_F(KeyFile, PathThatIsNoFileFailsAndIsNotReplaced)
{
    // mkpath gets the path of the key file itself, which puts a directory where the file belongs.
    ASSERT_TRUE(QDir().mkpath(File().FilePath()));
    const test::TraceCapture trace;
    EXPECT_FALSE(File().Load().has_value());
    EXPECT_TRUE(QFileInfo(File().FilePath()).isDir());
    EXPECT_TRUE(TraceMentionsKeyFile(trace));
}

TEST_F(KeyFile, DanglingLinkFailsAndIsNotReplaced)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    const QString target = QDir(Folder()).filePath(QStringLiteral("moved-away.json"));
    // The target does not exist, so a check that follows links would report no key file. Creating
    // one through the link would make the target appear, which the last expectation rules out.
    ASSERT_TRUE(QFile::link(target, File().FilePath()));
    EXPECT_FALSE(File().Load().has_value());
    EXPECT_TRUE(QFileInfo(File().FilePath()).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
