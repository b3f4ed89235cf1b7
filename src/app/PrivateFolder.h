#pragma once

// The program's private folder for the files it extracts while it runs
// (the help documents): readable by its user alone (mode 0700) and removed
// with everything in it when this object ends.
//
// It is the folder "DAVRO" in the user's runtime folder. One found there is
// taken over only when it is a real folder (no link) of this user with no
// access for others; otherwise, or without a runtime folder, a new folder
// with a random name in the user's cache folder is used instead.

#include <QString>

#include <memory>

class QTemporaryDir;

namespace davro {

class TPrivateFolder {
public:
    static inline const QString kFolderName = QStringLiteral("DAVRO");

    // runtimeFolder and cacheFolder default to the user's; an empty
    // runtimeFolder goes straight to the cache folder.
    explicit TPrivateFolder(const QString &runtimeFolder = DefaultRuntimeFolder(),
                            const QString &cacheFolder = DefaultCacheFolder());
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder &) = delete;
    TPrivateFolder &operator=(const TPrivateFolder &) = delete;

    // A folder could be made; otherwise Path() is empty.
    bool IsValid() const { return !m_path.isEmpty(); }
    QString Path() const { return m_path; }
    // The path of a file in the folder; empty when there is no folder.
    QString FilePath(const QString &fileName) const;

    // Writes data as the file fileName (mode 0600), replacing one of the
    // same name. False, with a trace line, when it cannot be written.
    bool WriteFile(const QString &fileName, const QByteArray &data) const;

    // Whether path is a folder that only this user can enter: a real
    // folder (not a link), owned by this user, no permission for group or
    // others.
    static bool IsPrivateFolder(const QString &path);

    static QString DefaultRuntimeFolder();
    static QString DefaultCacheFolder();

private:
    // The folder in the runtime folder, made or taken over; empty when
    // neither is possible.
    static QString OwnRuntimeFolder(const QString &runtimeFolder);

    QString m_path;
    bool m_removeOwn = false;                  // m_path is the runtime folder's, removed by hand
    std::unique_ptr<QTemporaryDir> m_fallback; // the cache folder's, removed by itself
};

} // namespace davro
