#pragma once

// The installation's key for the stored proxy password, and the two
// operations that turn the password into its stored cipher text and back.
//
// Key file: "CipherKey.json" in the settings folder, a JSON object with two
// text members of printable ASCII characters (neither empty):
//
//     {
//         "IvText": "<initialisation vector text>",
//         "KeyText": "<key text>"
//     }
//
// Of each text the first 16 bytes are used, filled up with zero bytes when
// shorter. To read settings files written by another installation, put that
// installation's key text and IV text into the file.
//
// The file holds a secret. It is created with mode 0600, and a wider mode
// found on an existing file is tightened to owner read/write. When the file is
// missing, a random key text (63 printable characters) and IV text (6 lower-
// case letters) are generated and the file is created, complete or not at
// all. A file that exists but cannot be read, is no regular file (a symbolic
// link is not followed) or is malformed is reported and never replaced, since
// a new key would make every stored password unreadable.

#include <QString>

#include <optional>

namespace davro {

struct TCipherKey {
    QString KeyText;
    QString IvText;

    friend bool operator==(const TCipherKey &, const TCipherKey &) = default;
};

// The key file in one settings folder.
class TCipherKeyFile {
public:
    explicit TCipherKeyFile(QString folder);

    // The program's settings folder: the executable's folder followed by
    // "DAVRO.data/setting".
    static QString DefaultFolder();

    QString FilePath() const;

    // The key of the file, which is created first when missing (the folder
    // too). Nothing, with a trace line, when the file cannot be read, is a
    // symbolic link or no regular file, is malformed or cannot be created.
    std::optional<TCipherKey> Load() const;

private:
    QString m_folder;
};

// The stored cipher text of a password (its UTF-8 bytes). False, with an
// empty cipher text, when it cannot be enciphered.
bool EncryptPassword(const QString &plain, const TCipherKey &key, QString &cipher);

// The password of a stored cipher text. False, with an empty password, when
// the text does not decipher with this key (or is not UTF-8 after deciphering).
bool DecryptPassword(const QString &cipher, const TCipherKey &key, QString &plain);

} // namespace davro
