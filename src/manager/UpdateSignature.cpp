/*
 * Checks an Ed25519 signature over bytes in memory or over a file's content, using OpenSSL. Both
 * public functions pass a pointer and a length to verifyBytes, which parses the PEM key afresh on
 * each call and verifies in one step. A failure at any stage gives false, so callers cannot tell a
 * bad signature from an unreadable key or file.
 */
#include "manager/UpdateSignature.h"

#include "platform/DebugOutput.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace davro {

namespace {

struct BioFree {
    void operator()(BIO *bio) const { BIO_free(bio); }
};
struct KeyFree {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct DigestContextFree {
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

// Ed25519 signatures are always this long.
constexpr qsizetype kEd25519SignatureSize = 64;

std::unique_ptr<EVP_PKEY, KeyFree> readPublicKey(const QByteArray &pem)
{
    // The BIO reads the caller's buffer without copying it, so pem has to outlive it.
    const std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    if (!bio) {
        return nullptr;
    }
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // PEM_read_bio_PUBKEY accepts other key types too, such as RSA, so the type is checked here.
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) {
        return nullptr;
    }
    return key;
}

bool verifyBytes(const QByteArray &publicKeyPem, const unsigned char *message, std::size_t length,
                 const QByteArray &signature)
{
    if (signature.size() != kEd25519SignatureSize) {
        return false;
    }
    const auto key = readPublicKey(publicKeyPem);
    if (!key) {
        DebugOutput(QStringLiteral("[DBG] VerifySignature : the signing key is not an Ed25519 public key"));
        return false;
    }
    const std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    // Ed25519 hashes the message itself: no digest is named.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return false;
    }
    // OpenSSL returns 1 only for a valid signature and may return a negative value on error, so
    // the result must be compared with 1, not tested for non-zero.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            static_cast<std::size_t>(signature.size()), message, length)
        == 1;
}

} // namespace

bool VerifySignature(const QByteArray &publicKeyPem, const QByteArray &message,
                     const QByteArray &signature)
{
    return verifyBytes(publicKeyPem, reinterpret_cast<const unsigned char *>(message.constData()),
                       static_cast<std::size_t>(message.size()), signature);
}

bool VerifyFileSignature(const QByteArray &publicKeyPem, const QString &path,
                         const QByteArray &signature)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const qint64 size = file.size();
    // An empty range cannot be mapped, so an empty file is verified as a message of length 0 with
    // a valid pointer.
    if (size == 0) {
        static const unsigned char empty = 0;
        return verifyBytes(publicKeyPem, &empty, 0, signature);
    }
    // Mapped rather than read: the archive may be large.
    uchar *const content = file.map(0, size);
    if (!content) {
        return false;
    }
    const bool verified = verifyBytes(publicKeyPem, content, static_cast<std::size_t>(size), signature);
    // The mapping has to last until verification is over, as verifyBytes reads directly from it.
    file.unmap(content);
    return verified;
}

} // namespace davro
