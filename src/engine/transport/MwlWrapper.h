#pragma once

// Loads the wireless access library, binds its functions, registers the
// notification callback and frees and unloads the library again. The
// callback runs on the library's thread and only passes notices on: each is
// posted to the main thread's mailbox; for a new value the text is fetched
// first, still on the library's thread, so that the library never waits for
// the main thread and freeing it can never deadlock.

#include "engine/transport/AntMessage.h"
#include "platform/MwlLibrary.h"

#include <QString>

#include <memory>

namespace davro {

struct TMwlMessageRelay;

class TMwlWrapper {
public:
    // libraryPath: the library file; a relative path is taken in the folder
    // handed to OpenLibrary.
    explicit TMwlWrapper(QString libraryPath);
    ~TMwlWrapper();
    TMwlWrapper(const TMwlWrapper &) = delete;
    TMwlWrapper &operator=(const TMwlWrapper &) = delete;

    // True when the library is loaded and the callback registered. A second
    // call while loaded only registers the callback anew. stationNo is not
    // used.
    bool OpenLibrary(const QString &saveDirectryPath, std::shared_ptr<TAntMessagePost> messagePost,
                     int stationNo);
    // Unregisters the callback, frees and unloads the library.
    void CloseLibrary();

    bool IsLoadLib() const { return m_isLoadLib; }
    // The bound functions; nullptr when the library is not loaded.
    const TMwlFunctions *Functions() const;
    // The folder last handed to OpenLibrary, ending with a separator.
    const QString &SaveDllDirectryPath() const { return m_saveDllDirectryPath; }
    // The file OpenLibrary loads from the folder.
    QString LibraryFilePath(const QString &folder) const;

private:
    bool RegisterCallback(std::shared_ptr<TAntMessagePost> messagePost);
    void ReleaseCallback();

    const QString m_libraryPath;
    std::unique_ptr<TMwlLibrary> MwlLib;
    bool m_isLoadLib = false;
    bool m_isRequestedReloadLib = false;
    QString m_saveDllDirectryPath;
    std::shared_ptr<const TMwlMessageRelay> m_relay; // the one the callback reaches
};

} // namespace davro
