/*
 * Opens a shared library with dlopen and fills a table of function pointers from it by name,
 * handing out an object only when each name was found. Load drives the work: it opens the file,
 * has BindAll look the names up, and then moves the handle into the new TMwlLibrary. The pointers
 * are therefore usable only as long as that object lives. Until the move a local owner holds the
 * handle, so an early return closes the file again.
 */
#include "platform/MwlLibrary.h"

#include "platform/DebugOutput.h"

#include <QFile>
#include <QStringList>

#include <dlfcn.h>

#include <utility>

namespace davro {

namespace {

QString LastLoaderError()
{
    // dlerror clears the message it returns, so this must run right after the failing call and
    // only once for each failure.
    const char *error = dlerror();
    return error ? QString::fromLocal8Bit(error) : QString();
}

// Looks one function up; a missing name is added to missing.
template <typename Function>
void Bind(void *handle, const char *name, Function &slot, QStringList &missing)
{
    void *const symbol = dlsym(handle, name);
    // A slot whose name is missing keeps its nullptr; Load then drops the whole table, so no
    // caller gets to see such a slot.
    if (symbol)
        slot = reinterpret_cast<Function>(symbol);
    else
        missing << QString::fromLatin1(name);
}

// Goes on after a missing name, so that a single trace line lists everything the file lacks.
QStringList BindAll(void *handle, TMwlFunctions &f)
{
    QStringList missing;
    Bind(handle, "MwlInitializeLibrary", f.MwlInitializeLibrary, missing);
    Bind(handle, "MwlInitializeLibraryForWinForms", f.MwlInitializeLibraryForWinForms, missing);
    Bind(handle, "MwlFreeLibrary", f.MwlFreeLibrary, missing);
    Bind(handle, "MwlGetVersion", f.MwlGetVersion, missing);
    Bind(handle, "MwlOpen", f.MwlOpen, missing);
    Bind(handle, "MwlClose", f.MwlClose, missing);
    Bind(handle, "MwlGetDevice", f.MwlGetDevice, missing);
    Bind(handle, "MwlRequestData", f.MwlRequestData, missing);
    Bind(handle, "MwlStartContinuousRequestAllData", f.MwlStartContinuousRequestAllData, missing);
    Bind(handle, "MwlStopContinuousRequestAllData", f.MwlStopContinuousRequestAllData, missing);
    Bind(handle, "MwlReset", f.MwlReset, missing);
    Bind(handle, "MwlRegisterDataCallback", f.MwlRegisterDataCallback, missing);
    Bind(handle, "MwlUnregisterDataCallback", f.MwlUnregisterDataCallback, missing);
    Bind(handle, "MwlRegisterMsgCallback", f.MwlRegisterMsgCallback, missing);
    Bind(handle, "MwlUnregisterMsgCallback", f.MwlUnregisterMsgCallback, missing);
    Bind(handle, "MwlGetLastMeasVal", f.MwlGetLastMeasVal, missing);
    return missing;
}

} // namespace

std::unique_ptr<TMwlLibrary> TMwlLibrary::Load(const QString &path)
{
    // RTLD_LOCAL keeps the library's names out of the program's own lookups.
    Handle handle(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL));
    if (!handle) {
        DebugOutput(QStringLiteral("ANT library not loaded: %1").arg(LastLoaderError()));
        return nullptr;
    }
    TMwlFunctions functions;
    const QStringList missing = BindAll(handle.get(), functions);
    if (!missing.isEmpty()) {
        DebugOutput(QStringLiteral("ANT library %1 lacks %2").arg(path, missing.join(u", ")));
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<TMwlLibrary>(new TMwlLibrary(std::move(handle), functions));
}

TMwlLibrary::TMwlLibrary(Handle handle, const TMwlFunctions &functions)
    : m_handle(std::move(handle)), m_functions(functions)
{
}

TMwlLibrary::~TMwlLibrary() = default;

void TMwlLibrary::HandleCloser::operator()(void *handle) const
{
    if (handle && dlclose(handle) != 0)
        DebugOutput(QStringLiteral("ANT library not unloaded: %1").arg(LastLoaderError()));
}

} // namespace davro
