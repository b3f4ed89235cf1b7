#pragma once

// What the program checks and prepares beside its executable before the main
// window exists: that files can be created in the executable's folder, and
// the data folders below it.

#include "platform/DataFolder.h"

#include <QString>

namespace davro {

// The start-up error: fixed texts, shown before any translation is loaded.
struct TStartUpError {
    static inline const QString Text = QStringLiteral(
        "アプリケーションの起動に失敗しました。実行ファイルを別のフォルダに移動してください。");
    static inline const QString Caption = QStringLiteral("起動エラー");
};

// The file the write test creates and deletes again.
inline const QString kWriteTestFileName = QStringLiteral("DAVRO.txt");

// Creates (or truncates) "DAVRO.txt" in exeFolder, closes it and deletes it:
// true when it could be created.
bool CheckWriteAccess(const QString &exeFolder);

// Creates the missing data folders with their parents: true when all three
// exist afterwards.
bool CreateDataFolders(const QString &exeFolder);

} // namespace davro
