#include "engine/transport/MwlWrapper.h"

#include "platform/DebugOutput.h"

#include <QByteArrayAlgorithms>
#include <QCoreApplication>
#include <QDir>

#include <array>
#include <mutex>
#include <optional>
#include <utility>

namespace davro {

// What the library's thread needs to pass a notice on.
struct TMwlMessageRelay {
    TMwlGetLastMeasVal GetLastMeasVal = nullptr;
    std::shared_ptr<TAntMessagePost> Post;
};

namespace {

// The library's callback carries no context of its own, and the library is
// one per process, so the relay it reaches sits in one process-wide slot.
class RelaySlot {
public:
    static void Set(std::shared_ptr<const TMwlMessageRelay> relay)
    {
        const std::lock_guard lock(mutex());
        current() = std::move(relay);
    }
    // Empties the slot when it still holds relay.
    static void Clear(const std::shared_ptr<const TMwlMessageRelay> &relay)
    {
        const std::lock_guard lock(mutex());
        if (current() == relay)
            current().reset();
    }
    static std::shared_ptr<const TMwlMessageRelay> Get()
    {
        const std::lock_guard lock(mutex());
        return current();
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::shared_ptr<const TMwlMessageRelay> &current()
    {
        static std::shared_ptr<const TMwlMessageRelay> relay;
        return relay;
    }
};

// The value text of a device, read up to its first NUL and never past the
// buffer's size; nothing when the library reports a failure.
std::optional<QByteArray> FetchValue(TMwlGetLastMeasVal getLastMeasVal, std::int32_t deviceId)
{
    std::array<char, MwlValueBufferSize> buffer{};
    char *text = buffer.data();
    if (getLastMeasVal(deviceId, &text) != 0)
        return std::nullopt;
    if (!text)
        return QByteArray();
    return QByteArray(text, static_cast<qsizetype>(qstrnlen(text, buffer.size())));
}

// Runs on the library's thread; never waits for the main thread.
void RelayMessage(std::int32_t msg, std::int32_t deviceId, std::int32_t param)
{
    if (msg < MwlMsgFirst || msg > MwlMsgLast)
        return;
    const std::shared_ptr<const TMwlMessageRelay> relay = RelaySlot::Get();
    if (!relay || !relay->Post->IsOpen())
        return;
    TAntNotice notice{msg, deviceId, param, {}};
    if (msg == MwlMsgNewMeasVal) {
        std::optional<QByteArray> value = FetchValue(relay->GetLastMeasVal, deviceId);
        if (!value)
            return;
        notice.Value = std::move(*value);
    }
    relay->Post->Post(std::move(notice));
}

} // namespace

TMwlWrapper::TMwlWrapper(QString libraryPath) : m_libraryPath(std::move(libraryPath)) {}

TMwlWrapper::~TMwlWrapper()
{
    CloseLibrary();
}

const TMwlFunctions *TMwlWrapper::Functions() const
{
    return m_isLoadLib && MwlLib ? &MwlLib->Functions() : nullptr;
}

QString TMwlWrapper::LibraryFilePath(const QString &folder) const
{
    if (QDir::isAbsolutePath(m_libraryPath))
        return m_libraryPath;
    const QString base = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir(base).filePath(m_libraryPath);
}

bool TMwlWrapper::OpenLibrary(const QString &saveDirectryPath,
                              std::shared_ptr<TAntMessagePost> messagePost, int /*stationNo*/)
{
    if (m_isLoadLib) {
        MwlLib->Functions().MwlUnregisterMsgCallback();
        ReleaseCallback();
        m_isRequestedReloadLib = true;
    }
    m_saveDllDirectryPath = saveDirectryPath;
    if (!m_saveDllDirectryPath.isEmpty() && !m_saveDllDirectryPath.endsWith(u'/'))
        m_saveDllDirectryPath += u'/';

    if (!m_isRequestedReloadLib) {
        MwlLib = TMwlLibrary::Load(LibraryFilePath(saveDirectryPath));
        m_isLoadLib = MwlLib != nullptr;
        if (!m_isLoadLib)
            return false;
        MwlLib->Functions().MwlInitializeLibraryForWinForms();
    }

    if (!RegisterCallback(std::move(messagePost))) {
        DebugOutput(QStringLiteral("ANT library refused the message callback"));
        CloseLibrary();
    }
    m_isRequestedReloadLib = false;
    return m_isLoadLib;
}

void TMwlWrapper::CloseLibrary()
{
    // The callback reaches nothing any more before the library is freed; the
    // library ends its thread while freeing, and the callback never waits
    // for this thread, so the free cannot block on it.
    ReleaseCallback();
    if (MwlLib)
        MwlLib->Functions().MwlFreeLibrary();
    MwlLib.reset();
    m_isLoadLib = false;
    m_isRequestedReloadLib = false;
}

bool TMwlWrapper::RegisterCallback(std::shared_ptr<TAntMessagePost> messagePost)
{
    const TMwlFunctions &functions = MwlLib->Functions();
    auto relay = std::make_shared<TMwlMessageRelay>();
    relay->GetLastMeasVal = functions.MwlGetLastMeasVal;
    relay->Post = std::move(messagePost);
    m_relay = std::move(relay);
    // In the slot before registering: the library may call at once.
    RelaySlot::Set(m_relay);
    return functions.MwlRegisterMsgCallback(&RelayMessage) == 0;
}

void TMwlWrapper::ReleaseCallback()
{
    if (!m_relay)
        return;
    RelaySlot::Clear(m_relay);
    m_relay.reset();
}

} // namespace davro
