#pragma once

// AES-128-CBC over byte arrays, and its Base64 form as stored in the settings.
//
// Key and IV: the first 16 bytes are used; shorter ones are filled up with
// zero bytes to 16. Padding: PKCS#7 (1 to 16 bytes), so an empty input still
// gives one block. Base64: standard alphabet with "=" padding, in lines of 76
// characters joined by CR LF, without a break after the last line.
//
// Each operation returns true when it succeeded; on failure the out value is
// left empty.

#include <QByteArray>
#include <QString>

namespace davro {

// Enciphers data into result.
bool EncryptBytes(const QByteArray &data, const QByteArray &key, const QByteArray &iv,
                  QByteArray &result);

// Enciphers data and writes the Base64 text of the cipher bytes into text.
bool EncryptToBase64(const QByteArray &data, const QByteArray &key, const QByteArray &iv,
                     QString &text);

// Deciphers data into result. Fails for a wrong key or a damaged or
// truncated cipher text (the padding does not check out).
bool DecryptBytes(QByteArray &result, const QByteArray &key, const QByteArray &iv,
                  const QByteArray &data);

// Decodes the Base64 text (whitespace such as the line breaks is skipped;
// any other character outside the alphabet fails) and deciphers it.
bool DecryptFromBase64(QByteArray &result, const QByteArray &key, const QByteArray &iv,
                       const QString &text);

} // namespace davro
