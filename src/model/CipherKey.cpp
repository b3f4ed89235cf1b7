#include "CipherKey.h"

#include "DataFolder.h"
#include "DebugOutput.h"
#include "QelOpenSSL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <unistd.h>

#include <algorithm>
#include <utility>

namespace davro {

namespace {

constexpr QStringView KeyFileName = u"CipherKey.json";
constexpr QStringView KeyTextMember = u"KeyText";
constexpr QStringView IvTextMember = u"IvText";

// The lengths of the texts the existing settings files were written with.
constexpr int GeneratedKeyLength = 63;
constexpr int GeneratedIvLength = 6;

constexpr QFileDevice::Permissions OwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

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

// Takes group and other access away and any execute bit; the owner keeps
// what it had of read and write.
void TightenPermissions(const QString &path)
{
    const QFileDevice::Permissions current = QFile::permissions(path);
    constexpr QFileDevice::Permissions widerThanOwnerReadWrite =
        QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    if (!(current & widerThanOwnerReadWrite)) {
        return;
    }
    if (QFile::setPermissions(path, current & OwnerReadWrite)) {
        TraceKeyFile(path, QStringLiteral("access restricted to the owner"));
    } else {
        TraceKeyFile(path, QStringLiteral("access cannot be restricted to the owner"));
    }
}

std::optional<TCipherKey> ReadKeyFile(const QString &path)
{
    TightenPermissions(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TraceKeyFile(path, QStringLiteral("cannot be read: ") + file.errorString());
        return std::nullopt;
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        TraceKeyFile(path, QStringLiteral("cannot be read: ") + file.errorString());
        return std::nullopt;
    }
    std::optional<TCipherKey> key = ParseKeyFileText(text);
    if (!key) {
        TraceKeyFile(path, QStringLiteral("malformed, expected a JSON object with the texts \"%1\" "
                                          "and \"%2\" in printable ASCII")
                               .arg(KeyTextMember, IvTextMember));
    }
    return key;
}

// Writes the file under a temporary name, which is created for the owner
// only, and gives it its name only when complete. The renaming never
// replaces a file that appeared meanwhile.
bool CreateKeyFile(const QString &path, const TCipherKey &key)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        TraceKeyFile(path, QStringLiteral("cannot be created: the folder cannot be created"));
        return false;
    }
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        TraceKeyFile(path, QStringLiteral("cannot be created: ") + file.errorString());
        return false;
    }
    const QByteArray text = KeyFileText(key);
    if (file.write(text) != text.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        TraceKeyFile(path, QStringLiteral("cannot be written: ") + file.errorString());
        return false;
    }
    if (!file.rename(path)) {
        TraceKeyFile(path, QStringLiteral("cannot be created: ") + file.errorString());
        return false;
    }
    file.setAutoRemove(false);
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
    if (!existing.exists() && !existing.isSymLink()) {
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
