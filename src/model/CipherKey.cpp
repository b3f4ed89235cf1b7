#include "model/CipherKey.h"

#include "model/QelOpenSSL.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/DebugOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace davro {

namespace {

constexpr QStringView KeyFileName = u"CipherKey.json";
constexpr QStringView KeyTextMember = u"KeyText";
constexpr QStringView IvTextMember = u"IvText";

// The lengths of the texts the existing settings files were written with.
constexpr int GeneratedKeyLength = 63;
constexpr int GeneratedIvLength = 6;

void TraceKeyFile(const QString &path, const QString &problem)
{
    DebugOutput(QStringLiteral("CipherKey: %1: %2").arg(path, problem));
}

bool IsPrintableAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar character) { return character >= u' ' && character <= u'~'; });
}

// Random characters from first to last, from the system's random source.
QString RandomText(int length, char16_t first, char16_t last)
{
    QRandomGenerator *const random = QRandomGenerator::system();
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        text += QChar(static_cast<char16_t>(first + random->bounded(last - first + 1)));
    }
    return text;
}

// Blanks are left out of the key, so that it survives being copied by hand.
TCipherKey GenerateKey()
{
    return {RandomText(GeneratedKeyLength, u'!', u'~'), RandomText(GeneratedIvLength, u'a', u'z')};
}

QByteArray KeyFileText(const TCipherKey &key)
{
    const QJsonObject object{{KeyTextMember.toString(), key.KeyText},
                             {IvTextMember.toString(), key.IvText}};
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::optional<TCipherKey> ParseKeyFileText(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QJsonValue keyText = object.value(KeyTextMember);
    const QJsonValue ivText = object.value(IvTextMember);
    if (!keyText.isString() || !ivText.isString()) {
        return std::nullopt;
    }
    TCipherKey key{keyText.toString(), ivText.toString()};
    if (key.KeyText.isEmpty() || key.IvText.isEmpty() || !IsPrintableAscii(key.KeyText)
        || !IsPrintableAscii(key.IvText)) {
        return std::nullopt;
    }
    return key;
}

// A file descriptor that is closed when it goes out of scope.
class TKeyFileDescriptor {
public:
    explicit TKeyFileDescriptor(int fd) : m_fd(fd) {}
    TKeyFileDescriptor(const TKeyFileDescriptor &) = delete;
    TKeyFileDescriptor &operator=(const TKeyFileDescriptor &) = delete;
    ~TKeyFileDescriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

QString ErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// Takes group and other access away and any execute bit; the owner keeps
// what it had of read and write.
void TightenPermissions(const QString &path, int fd, mode_t mode)
{
    constexpr mode_t widerThanOwnerReadWrite = S_IXUSR | S_IRWXG | S_IRWXO;
    if (!(mode & widerThanOwnerReadWrite)) {
        return;
    }
    if (::fchmod(fd, mode & (S_IRUSR | S_IWUSR)) == 0) {
        TraceKeyFile(path, QStringLiteral("access restricted to the owner"));
    } else {
        TraceKeyFile(path, QStringLiteral("access cannot be restricted to the owner"));
    }
}

// Reads the file through one descriptor, opened without following a symbolic
// link, so that the checks, the tightening and the reading all apply to the
// same regular file.
std::optional<QByteArray> ReadKeyFileBytes(const QString &path)
{
    const TKeyFileDescriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsOpen()) {
        const int openError = errno;
        TraceKeyFile(path, openError == ELOOP ? QStringLiteral("is a symbolic link, which is not followed")
                                              : QStringLiteral("cannot be read: ") + ErrorText(openError));
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        TraceKeyFile(path, QStringLiteral("cannot be read: ") + ErrorText(errno));
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        TraceKeyFile(path, QStringLiteral("cannot be read: it is no regular file"));
        return std::nullopt;
    }
    TightenPermissions(path, fd.Get(), status.st_mode & 07777);

    QFile file;
    if (!file.open(fd.Get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        TraceKeyFile(path, QStringLiteral("cannot be read: ") + file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        TraceKeyFile(path, QStringLiteral("cannot be read: ") + file.errorString());
        return std::nullopt;
    }
    return bytes;
}

std::optional<TCipherKey> ReadKeyFile(const QString &path)
{
    const std::optional<QByteArray> text = ReadKeyFileBytes(path);
    if (!text) {
        return std::nullopt;
    }
    std::optional<TCipherKey> key = ParseKeyFileText(*text);
    if (!key) {
        TraceKeyFile(path, QStringLiteral("malformed, expected a JSON object with the texts \"%1\" "
                                          "and \"%2\" in printable ASCII")
                               .arg(KeyTextMember, IvTextMember));
    }
    return key;
}

// Writes the file for the owner only and gives it its name only when it is
// complete and synced; never replaces a file that appeared meanwhile.
bool CreateKeyFile(const QString &path, const TCipherKey &key)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        TraceKeyFile(path, QStringLiteral("cannot be created: the folder cannot be created"));
        return false;
    }
    QString error;
    if (!CreateFileAtomically(path, KeyFileText(key), TFileAccess::OwnerOnly, &error)) {
        TraceKeyFile(path, QStringLiteral("cannot be created: ") + error);
        return false;
    }
    return true;
}

} // namespace

TCipherKeyFile::TCipherKeyFile(QString folder)
    : m_folder(std::move(folder))
{
}

QString TCipherKeyFile::DefaultFolder()
{
    return SettingFolder();
}

QString TCipherKeyFile::FilePath() const
{
    return QDir(m_folder).filePath(KeyFileName.toString());
}

std::optional<TCipherKey> TCipherKeyFile::Load() const
{
    const QString path = FilePath();
    const QFileInfo existing(path);
    // A link could point the secret, or the tightening of its mode, at any
    // file; the key file must be a file of its own.
    if (existing.isSymLink()) {
        TraceKeyFile(path, QStringLiteral("is a symbolic link, which is not followed"));
        return std::nullopt;
    }
    if (!existing.exists()) {
        const TCipherKey key = GenerateKey();
        if (CreateKeyFile(path, key)) {
            return key;
        }
        // Another instance may have created it at the same moment: use that one.
        if (!QFileInfo::exists(path)) {
            return std::nullopt;
        }
    }
    return ReadKeyFile(path);
}

bool EncryptPassword(const QString &plain, const TCipherKey &key, QString &cipher)
{
    return EncryptToBase64(plain.toUtf8(), key.KeyText.toLatin1(), key.IvText.toLatin1(), cipher);
}

bool DecryptPassword(const QString &cipher, const TCipherKey &key, QString &plain)
{
    plain.clear();
    QByteArray bytes;
    if (!DecryptFromBase64(bytes, key.KeyText.toLatin1(), key.IvText.toLatin1(), cipher)) {
        return false;
    }
    // Stateless, so that a sequence cut off at the end counts as an error; an
    // initial byte order mark belongs to the password and is kept.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return false;
    }
    plain = std::move(text);
    return true;
}

} // namespace davro
