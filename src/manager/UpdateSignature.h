#pragma once

// Detached Ed25519 signatures of the downloaded update programs. Each file
// on the update server has a signature file beside it ("<name>.sig") holding
// the 64 raw signature bytes over the file's whole content.

#include <QByteArray>
#include <QString>

namespace davro {

// The suffix of a signature file's name.
inline constexpr char kSignatureSuffix[] = ".sig";

// The largest signature file that is read.
inline constexpr qint64 kMaxSignatureFileSize = 4096;

// True when signature is a valid Ed25519 signature of message under the
// public key publicKeyPem (PEM "PUBLIC KEY"). A key that cannot be read or
// is not an Ed25519 key verifies nothing.
bool VerifySignature(const QByteArray &publicKeyPem, const QByteArray &message,
                     const QByteArray &signature);

// VerifySignature over the content of the file at path; false when the file
// cannot be read.
bool VerifyFileSignature(const QByteArray &publicKeyPem, const QString &path,
                         const QByteArray &signature);

} // namespace davro
