#include "model/QelOpenSSL.h"

#include <openssl/evp.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace davro {

namespace {

constexpr int BlockSize = 16;
constexpr qsizetype Base64LineLength = 76;
constexpr QStringView Base64LineBreak = u"\r\n";

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// The EVP calls of one direction, and the output room that direction needs.
struct CipherDirection {
    int (*Init)(EVP_CIPHER_CTX *, const EVP_CIPHER *, ENGINE *, const unsigned char *,
                const unsigned char *);
    int (*Update)(EVP_CIPHER_CTX *, unsigned char *, int *, const unsigned char *, int);
    int (*Final)(EVP_CIPHER_CTX *, unsigned char *, int *);
    qsizetype (*OutputCapacity)(qsizetype inputLength);
};

// Encryption adds 1 to 16 padding bytes: the input rounded up to the next
// whole block beyond it.
constexpr CipherDirection Encryption{
    &EVP_EncryptInit_ex, &EVP_EncryptUpdate, &EVP_EncryptFinal_ex,
    [](qsizetype inputLength) { return (inputLength / BlockSize + 1) * BlockSize; }};

// Decryption never produces more than its input; one block more leaves room
// for what the update step may write before the final step checks padding.
constexpr CipherDirection Decryption{
    &EVP_DecryptInit_ex, &EVP_DecryptUpdate, &EVP_DecryptFinal_ex,
    [](qsizetype inputLength) { return inputLength + BlockSize; }};

// The first 16 bytes, filled up with zero bytes when shorter.
QByteArray FittedToBlock(const QByteArray &bytes)
{
    return bytes.leftJustified(BlockSize, '\0', true);
}

const unsigned char *AsUnsigned(const char *bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes);
}

unsigned char *AsUnsigned(char *bytes)
{
    return reinterpret_cast<unsigned char *>(bytes);
}

std::optional<QByteArray> RunCipher(const CipherDirection &direction, const QByteArray &key,
                                    const QByteArray &iv, const QByteArray &data)
{
    // The EVP calls count in int; keep the whole output within that range.
    if (data.size() > std::numeric_limits<int>::max() - 2 * BlockSize) {
        return std::nullopt;
    }
    const CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) {
        return std::nullopt;
    }
    const QByteArray fullKey = FittedToBlock(key);
    const QByteArray fullIv = FittedToBlock(iv);
    if (direction.Init(context.get(), EVP_aes_128_cbc(), nullptr, AsUnsigned(fullKey.constData()),
                       AsUnsigned(fullIv.constData())) != 1) {
        return std::nullopt;
    }

    QByteArray output(direction.OutputCapacity(data.size()), '\0');
    int updateLength = 0;
    if (direction.Update(context.get(), AsUnsigned(output.data()), &updateLength,
                         AsUnsigned(data.constData()), static_cast<int>(data.size())) != 1) {
        return std::nullopt;
    }
    int finalLength = 0;
    if (direction.Final(context.get(), AsUnsigned(output.data() + updateLength), &finalLength) != 1) {
        return std::nullopt;
    }
    output.truncate(qsizetype{updateLength} + finalLength);
    return output;
}

QString ToBase64Lines(const QByteArray &bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QString text;
    text.reserve(encoded.size() + encoded.size() / Base64LineLength * Base64LineBreak.size());
    for (qsizetype position = 0; position < encoded.size(); position += Base64LineLength) {
        if (position > 0) {
            text += Base64LineBreak;
        }
        const qsizetype lineLength = std::min(Base64LineLength, encoded.size() - position);
        text += QString::fromLatin1(encoded.constData() + position, lineLength);
    }
    return text;
}

// Strict decoding: only ASCII whitespace is skipped; anything else outside
// the alphabet, misplaced padding or an incomplete group fails.
std::optional<QByteArray> FromBase64Lines(const QString &text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (const QChar character : text) {
        if (character.unicode() > 0x7F) {
            return std::nullopt;
        }
        if (!character.isSpace()) {
            compact.append(static_cast<char>(character.unicode()));
        }
    }
    if (compact.size() % 4 != 0) {
        return std::nullopt;
    }
    QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        compact, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return std::move(decoded.decoded);
}

// Stores the value on success and leaves the out value empty otherwise.
template <typename T>
bool Deliver(std::optional<T> value, T &out)
{
    out = value ? std::move(*value) : T();
    return value.has_value();
}

} // namespace

bool EncryptBytes(const QByteArray &data, const QByteArray &key, const QByteArray &iv,
                  QByteArray &result)
{
    return Deliver(RunCipher(Encryption, key, iv, data), result);
}

bool EncryptToBase64(const QByteArray &data, const QByteArray &key, const QByteArray &iv,
                     QString &text)
{
    std::optional<QString> encoded;
    if (const std::optional<QByteArray> cipher = RunCipher(Encryption, key, iv, data)) {
        encoded = ToBase64Lines(*cipher);
    }
    return Deliver(std::move(encoded), text);
}

bool DecryptBytes(QByteArray &result, const QByteArray &key, const QByteArray &iv,
                  const QByteArray &data)
{
    return Deliver(RunCipher(Decryption, key, iv, data), result);
}

bool DecryptFromBase64(QByteArray &result, const QByteArray &key, const QByteArray &iv,
                       const QString &text)
{
    std::optional<QByteArray> plain;
    if (const std::optional<QByteArray> cipher = FromBase64Lines(text)) {
        plain = RunCipher(Decryption, key, iv, *cipher);
    }
    return Deliver(std::move(plain), result);
}

} // namespace davro
