// A stand-in for the wireless access library: the sixteen functions with
// simulated sticks and instruments, driven by the controls of
// MwlSimControl.h. Handles are given out from 101 on. Built once complete
// and once without MwlGetVersion (MWL_SIM_WITHOUT_GET_VERSION).

#include "MwlSimControl.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

// C linkage keeps the names unmangled and default visibility keeps them exported, so each function
// can be looked up by its plain name even in a build that hides its other symbols.
#define MWL_SIM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using davro::TMwlDevice;
using davro::TMwlMsgCallback;

struct Notice {
    std::int32_t Message;
    std::int32_t DeviceId;
    std::int32_t Param;
};

// Everything the library knows. Internal to each build, so that the two
// builds never share it.
class Simulator {
public:
    // Made on the first call and destroyed at exit, where the destructor ends a thread that is
    // still running.
    static Simulator &Instance()
    {
        static Simulator simulator;
        return simulator;
    }

    void Log(const std::string &call)
    {
        const std::lock_guard lock(m_mutex);
        m_log += call + '\n';
    }

    void Start()
    {
        const std::lock_guard lock(m_mutex);
        // A thread that is already there is kept, so a second initialisation changes nothing.
        if (m_thread.joinable())
            return;
        // Stop leaves this flag set; without clearing it the new thread would leave Run at once.
        m_stop = false;
        m_thread = std::thread([this] { Run(); });
    }

    // Ends the thread after the notice it is delivering; the rest is dropped.
    void Stop()
    {
        // The thread is moved out under the lock but joined after its release, because Run needs
        // the mutex to see m_stop and finish; joining with the lock held would deadlock. The move
        // also makes m_thread unjoinable at once, so Queue drops whatever is raised from here on.
        std::thread thread;
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
            m_queue.clear();
            // Start does not bring the callback back, so it has to be registered again after the
            // library was freed.
            m_callback = nullptr;
            thread = std::move(m_thread);
        }
        // Wakes Run if it waits for a notice, and a waiting Flush, which returns now that m_thread
        // is no longer joinable.
        m_changed.notify_all();
        if (thread.joinable())
            thread.join();
    }

    void Reset()
    {
        // Stop takes the same non-recursive mutex, so it has to run before the lock below. It has
        // already cleared the queue and the callback.
        Stop();
        const std::lock_guard lock(m_mutex);
        m_values.clear();
        m_open.clear();
        m_lastOpen.reset();
        m_log.clear();
        m_noAnswer = false;
        m_failOpen = false;
        // The first device opened after a reset gets 101 again, so tests can rely on fixed
        // handles.
        m_nextHandle = kFirstHandle;
    }

    void Queue(std::int32_t message, std::int32_t deviceId, std::int32_t param)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_thread.joinable())
                return;
            m_queue.push_back({message, deviceId, param});
        }
        m_changed.notify_all();
    }

    void Flush()
    {
        std::unique_lock lock(m_mutex);
        // An empty queue is not enough: Run removes a notice before calling the callback, so
        // m_delivering covers the one still in progress. Without a thread the wait ends at once.
        m_changed.wait(lock, [this] {
            return !m_thread.joinable() || (m_queue.empty() && !m_delivering);
        });
    }

    void SetCallback(TMwlMsgCallback callback)
    {
        const std::lock_guard lock(m_mutex);
        m_callback = callback;
    }

    std::int32_t Open(TMwlDevice *device)
    {
        const std::lock_guard lock(m_mutex);
        // Copied before the handle is written and before the failure mode is checked, so the
        // record shows what the caller passed, even for an open that fails.
        m_lastOpen = *device;
        if (m_failOpen)
            return 1;
        device->DeviceId = m_nextHandle++;
        m_open.insert(device->DeviceId);
        return 0;
    }

    bool Close(std::int32_t deviceId)
    {
        const std::lock_guard lock(m_mutex);
        m_values.erase(deviceId);
        // erase returns the number of handles removed, so an unknown or already closed handle
        // gives false.
        return m_open.erase(deviceId) == 1;
    }

    bool IsOpen(std::int32_t deviceId)
    {
        const std::lock_guard lock(m_mutex);
        return m_open.contains(deviceId);
    }

    bool NoAnswer()
    {
        const std::lock_guard lock(m_mutex);
        return m_noAnswer;
    }

    void SetValue(std::int32_t deviceId, std::string text)
    {
        const std::lock_guard lock(m_mutex);
        m_values[deviceId] = std::move(text);
    }

    // A text shorter than the caller's buffer is copied into it; a longer one
    // is handed over in the simulator's own storage, which stays valid until
    // the device's value changes.
    bool GiveValue(std::int32_t deviceId, char **value)
    {
        const std::lock_guard lock(m_mutex);
        const auto stored = m_values.find(deviceId);
        if (stored == m_values.end())
            return false;
        std::string &text = stored->second;
        // The terminating NUL is copied too, so the longest text that fits is one character less
        // than the buffer size. From that size on *value is redirected, so the caller must read
        // through *value and not through its own buffer. Closing the device or a reset also ends
        // the life of that storage.
        if (text.size() < davro::MwlValueBufferSize)
            std::memcpy(*value, text.c_str(), text.size() + 1);
        else
            *value = text.data();
        return true;
    }

    // An empty optional leaves its mode as it is, so each control can change one mode without
    // knowing the other.
    void SetModes(std::optional<bool> noAnswer, std::optional<bool> failOpen)
    {
        const std::lock_guard lock(m_mutex);
        m_noAnswer = noAnswer.value_or(m_noAnswer);
        m_failOpen = failOpen.value_or(m_failOpen);
    }

    std::optional<TMwlDevice> LastOpen()
    {
        const std::lock_guard lock(m_mutex);
        return m_lastOpen;
    }

    std::string CallLog()
    {
        const std::lock_guard lock(m_mutex);
        return m_log;
    }

private:
    static constexpr std::int32_t kFirstHandle = 101;

    Simulator() = default;
    ~Simulator() { Stop(); }

    void Run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            // m_stop is looked at before the queue, so a stop wins over notices that still wait.
            m_changed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                break;
            const Notice notice = m_queue.front();
            m_queue.pop_front();
            // Read at delivery and not when the notice was queued, so a notice goes to whichever
            // callback is registered by then. The copy is needed because SetCallback may change
            // the member while the lock is released.
            const TMwlMsgCallback callback = m_callback;
            // Set before the lock is released; otherwise Flush could find the queue empty and
            // return while the callback is still running.
            m_delivering = true;
            // The callback may call back into the library: no lock held.
            lock.unlock();
            if (callback)
                callback(notice.Message, notice.DeviceId, notice.Param);
            lock.lock();
            m_delivering = false;
            m_changed.notify_all();
        }
        m_delivering = false;
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    // Shared by Run and Flush, which wait for different conditions; hence notify_all, as
    // notify_one might wake only the wrong waiter.
    std::condition_variable m_changed;
    // Joinable while the library counts as initialised; Start, Queue and Flush test this instead
    // of a flag.
    std::thread m_thread;
    bool m_stop = false;
    bool m_delivering = false;
    std::deque<Notice> m_queue;
    TMwlMsgCallback m_callback = nullptr;
    std::map<std::int32_t, std::string> m_values;
    std::set<std::int32_t> m_open;
    std::optional<TMwlDevice> m_lastOpen;
    std::string m_log;
    bool m_noAnswer = false;
    bool m_failOpen = false;
    std::int32_t m_nextHandle = kFirstHandle;
};

Simulator &Sim()
{
    return Simulator::Instance();
}

std::string WithNumber(const char *call, std::int32_t number)
{
    return std::string(call) + ' ' + std::to_string(number);
}

} // namespace

// ---------------------------------------------------------------------------
// The library's functions

MWL_SIM_EXPORT std::int32_t MwlInitializeLibrary()
{
    Sim().Log("MwlInitializeLibrary");
    Sim().Start();
    return 0;
}

MWL_SIM_EXPORT std::int32_t MwlInitializeLibraryForWinForms()
{
    Sim().Log("MwlInitializeLibraryForWinForms");
    Sim().Start();
    return 0;
}

MWL_SIM_EXPORT std::int32_t MwlFreeLibrary()
{
    Sim().Log("MwlFreeLibrary");
    // The log, the open handles and the values survive this, so a test can still read the calls
    // after freeing the library; MwlSimReset clears them.
    Sim().Stop();
    return 0;
}

#ifndef MWL_SIM_WITHOUT_GET_VERSION
MWL_SIM_EXPORT std::int32_t MwlGetVersion(void *)
{
    Sim().Log("MwlGetVersion");
    return 0;
}
#endif

MWL_SIM_EXPORT std::int32_t MwlOpen(TMwlDevice *device)
{
    if (!device)
        return 1;
    const std::int32_t result = Sim().Open(device);
    // Logged after the attempt because the handle is only known then; a failed open appears as
    // "MwlOpen -1".
    Sim().Log(WithNumber("MwlOpen", result == 0 ? device->DeviceId : -1));
    // The simulator's thread delivers this, so the callback may see the handle before MwlOpen has
    // returned to its caller.
    if (result == 0)
        Sim().Queue(davro::MwlMsgDeviceOpened, device->DeviceId, 1);
    return result;
}

MWL_SIM_EXPORT std::int32_t MwlClose(std::int32_t deviceId)
{
    Sim().Log(WithNumber("MwlClose", deviceId));
    return Sim().Close(deviceId) ? 0 : 1;
}

MWL_SIM_EXPORT std::int32_t MwlGetDevice(void *)
{
    Sim().Log("MwlGetDevice");
    return 1;
}

MWL_SIM_EXPORT std::int32_t MwlRequestData(std::int32_t deviceId)
{
    Sim().Log(WithNumber("MwlRequestData", deviceId));
    if (!Sim().IsOpen(deviceId))
        return 1;
    // The mode is read when the request is made, not when the answer is delivered. The notice
    // carries no text; the receiver fetches the last stored one with MwlGetLastMeasVal.
    Sim().Queue(Sim().NoAnswer() ? davro::MwlMsgNoRequestAnswer : davro::MwlMsgNewMeasVal, deviceId,
                0);
    return 0;
}

MWL_SIM_EXPORT std::int32_t MwlStartContinuousRequestAllData(std::int32_t, std::int32_t)
{
    Sim().Log("MwlStartContinuousRequestAllData");
    return 1;
}

MWL_SIM_EXPORT std::int32_t MwlStopContinuousRequestAllData()
{
    Sim().Log("MwlStopContinuousRequestAllData");
    return 1;
}

MWL_SIM_EXPORT std::int32_t MwlReset(std::int32_t deviceId)
{
    Sim().Log(WithNumber("MwlReset", deviceId));
    return Sim().IsOpen(deviceId) ? 0 : 1;
}

MWL_SIM_EXPORT std::int32_t MwlRegisterDataCallback(davro::TMwlDataCallback, std::int32_t,
                                                    std::int32_t *, void *)
{
    Sim().Log("MwlRegisterDataCallback");
    return 1;
}

MWL_SIM_EXPORT std::int32_t MwlUnregisterDataCallback(davro::TMwlDataCallback)
{
    Sim().Log("MwlUnregisterDataCallback");
    return 1;
}

MWL_SIM_EXPORT std::int32_t MwlRegisterMsgCallback(TMwlMsgCallback callback)
{
    Sim().Log("MwlRegisterMsgCallback");
    Sim().SetCallback(callback);
    return 0;
}

MWL_SIM_EXPORT std::int32_t MwlUnregisterMsgCallback()
{
    Sim().Log("MwlUnregisterMsgCallback");
    Sim().SetCallback(nullptr);
    return 0;
}

MWL_SIM_EXPORT std::int32_t MwlGetLastMeasVal(std::int32_t deviceId, char **value)
{
    // *value must already point to a buffer of MwlValueBufferSize bytes, since short texts are
    // copied there. This call is not logged.
    if (!value || !*value)
        return 1;
    return Sim().GiveValue(deviceId, value) ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Test controls

MWL_SIM_EXPORT void MwlSimReset()
{
    Sim().Reset();
}

MWL_SIM_EXPORT void MwlSimSetStickCount(std::int32_t count)
{
    Sim().Queue(davro::MwlMsgUsbStickCountChanged, 0, count);
}

MWL_SIM_EXPORT void MwlSimSetLink(std::int32_t deviceId, std::int32_t up)
{
    Sim().Queue(davro::MwlMsgDeviceConnected, deviceId, up ? 1 : 0);
}

MWL_SIM_EXPORT void MwlSimPushValue(std::int32_t deviceId, const char *text)
{
    // Stored before the notice is queued, so a callback that reads the value at once finds this
    // text. After two quick pushes both notices may find the second text.
    Sim().SetValue(deviceId, text ? text : "");
    Sim().Queue(davro::MwlMsgNewMeasVal, deviceId, 0);
}

MWL_SIM_EXPORT void MwlSimSetNoAnswer(std::int32_t on)
{
    Sim().SetModes(on != 0, std::nullopt);
}

MWL_SIM_EXPORT void MwlSimSetFailOpen(std::int32_t on)
{
    Sim().SetModes(std::nullopt, on != 0);
}

MWL_SIM_EXPORT void MwlSimFlush()
{
    Sim().Flush();
}

MWL_SIM_EXPORT std::int32_t MwlSimLastOpenRecord(TMwlDevice *record)
{
    const std::optional<TMwlDevice> last = Sim().LastOpen();
    if (!last || !record)
        return 1;
    *record = *last;
    return 0;
}

MWL_SIM_EXPORT std::int32_t MwlSimCallLog(char *buffer, std::int32_t size)
{
    const std::string log = Sim().CallLog();
    // The size check keeps size - 1 from going negative before the unsigned cast. With size 5 and
    // the log "MwlOpen 101" plus line feed, "MwlO" and a NUL are written and 12 is returned, which
    // tells the caller that the text was cut.
    if (buffer && size > 0) {
        const std::size_t length = std::min(log.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, log.data(), length);
        buffer[length] = '\0';
    }
    return static_cast<std::int32_t>(log.size());
}
