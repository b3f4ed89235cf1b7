#pragma once

// The wireless access library loaded from its shared-library file, with its
// sixteen functions bound by name. Binding is all or nothing: a file that
// lacks any one of them is not kept.

#include "platform/MwlApi.h"

#include <QString>

#include <memory>

namespace davro {

// The library's functions, in the order the library documents them.
struct TMwlFunctions {
    TMwlInitializeLibrary MwlInitializeLibrary = nullptr;
    TMwlInitializeLibraryForWinForms MwlInitializeLibraryForWinForms = nullptr;
    TMwlFreeLibrary MwlFreeLibrary = nullptr;
    TMwlGetVersion MwlGetVersion = nullptr;
    TMwlOpen MwlOpen = nullptr;
    TMwlClose MwlClose = nullptr;
    TMwlGetDevice MwlGetDevice = nullptr;
    TMwlRequestData MwlRequestData = nullptr;
    TMwlStartContinuousRequestAllData MwlStartContinuousRequestAllData = nullptr;
    TMwlStopContinuousRequestAllData MwlStopContinuousRequestAllData = nullptr;
    TMwlReset MwlReset = nullptr;
    TMwlRegisterDataCallback MwlRegisterDataCallback = nullptr;
    TMwlUnregisterDataCallback MwlUnregisterDataCallback = nullptr;
    TMwlRegisterMsgCallback MwlRegisterMsgCallback = nullptr;
    TMwlUnregisterMsgCallback MwlUnregisterMsgCallback = nullptr;
    TMwlGetLastMeasVal MwlGetLastMeasVal = nullptr;
};

class TMwlLibrary {
public:
    // Loads the file and binds every function; nullptr, with a trace line,
    // when the file cannot be loaded or lacks a function.
    static std::unique_ptr<TMwlLibrary> Load(const QString &path);

    // Unloads the file: the library must have been freed (MwlFreeLibrary)
    // and its thread ended before.
    ~TMwlLibrary();
    TMwlLibrary(const TMwlLibrary &) = delete;
    TMwlLibrary &operator=(const TMwlLibrary &) = delete;

    const TMwlFunctions &Functions() const { return m_functions; }

private:
    struct HandleCloser {
        void operator()(void *handle) const;
    };
    using Handle = std::unique_ptr<void, HandleCloser>;

    TMwlLibrary(Handle handle, const TMwlFunctions &functions);

    Handle m_handle;
    const TMwlFunctions m_functions;
};

} // namespace davro
