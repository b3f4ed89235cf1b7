#pragma once

// A HID backend for tests: the test plugs devices in and out and pushes the
// input reports they send. Like a hidraw node, every open device object gets
// its own copy of each report pushed while it is open; a device unplugged
// while open fails its next read, dropping what it had not read yet.

#include "platform/HidBackend.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace davro::test {

class FakeHidBackend final : public THidBackend {
public:
    // Plugs a device in; it is listed after those already present.
    void AddDevice(const QString &path, int vendorId, int productId, bool numberedReports = false)
    {
        const std::lock_guard lock(m_state->Mutex);
        m_state->Present.push_back({path, vendorId, productId, numberedReports, m_state->NextPlug++});
        m_state->Changed.notify_all();
    }

    // Unplugs a device: it leaves the list and its open device objects fail.
    void RemoveDevice(const QString &path)
    {
        const std::lock_guard lock(m_state->Mutex);
        std::erase_if(m_state->Present, [&](const Plugged &device) { return device.Path == path; });
        m_state->Changed.notify_all();
    }

    // Sends one input report, as the device node hands it over (numbered
    // reports begin with their id). False when no device object of path is
    // open to receive it.
    bool PushReport(const QString &path, const QByteArray &raw)
    {
        const std::lock_guard lock(m_state->Mutex);
        bool received = false;
        for (OpenDevice *device : m_state->Open) {
            if (device->Path == path) {
                device->Queue.push_back(raw);
                received = true;
            }
        }
        m_state->Changed.notify_all();
        return received;
    }

    // Device objects of path not yet closed.
    int OpenCount(const QString &path) const
    {
        const std::lock_guard lock(m_state->Mutex);
        return static_cast<int>(std::ranges::count(m_state->Open, path, &OpenDevice::Path));
    }

    // Waits until some device object of path is open and every one of them
    // waits in a read with nothing left to read: every report pushed so far
    // has been read and handed on. False when that does not happen within
    // limit.
    bool WaitUntilReaderIdle(const QString &path,
                             std::chrono::milliseconds limit = std::chrono::seconds(10)) const
    {
        std::unique_lock lock(m_state->Mutex);
        return m_state->Changed.wait_for(lock, limit, [&] {
            bool any = false;
            for (const OpenDevice *device : m_state->Open) {
                if (device->Path != path)
                    continue;
                if (!device->Reading || !device->Queue.empty())
                    return false;
                any = true;
            }
            return any;
        });
    }

    // Exact ids; a zero id matches nothing.
    QStringList Enumerate(int vendorId, int productId) const override
    {
        const std::lock_guard lock(m_state->Mutex);
        QStringList paths;
        if (vendorId == 0 || productId == 0)
            return paths;
        for (const Plugged &device : m_state->Present) {
            if (device.VendorId == vendorId && device.ProductId == productId)
                paths.append(device.Path);
        }
        return paths;
    }

    std::unique_ptr<THidDevice> Open(const QString &path) const override
    {
        const std::lock_guard lock(m_state->Mutex);
        const auto found = std::ranges::find(m_state->Present, path, &Plugged::Path);
        if (found == m_state->Present.end())
            return nullptr;
        return std::make_unique<Device>(m_state, *found);
    }

private:
    struct Plugged {
        QString Path;
        int VendorId = 0;
        int ProductId = 0;
        bool Numbered = false;
        std::uint64_t Plug = 0; // tells a device plugged in again from the one before
    };

    struct OpenDevice {
        QString Path;
        std::uint64_t Plug = 0;
        std::deque<QByteArray> Queue;
        bool Reading = false;
    };

    struct State {
        mutable std::mutex Mutex;
        mutable std::condition_variable Changed;
        std::vector<Plugged> Present;
        std::vector<OpenDevice *> Open;
        std::uint64_t NextPlug = 1;

        bool StillPlugged(const OpenDevice &device) const
        {
            return std::ranges::any_of(Present, [&](const Plugged &plugged) {
                return plugged.Path == device.Path && plugged.Plug == device.Plug;
            });
        }
    };

    class Device final : public THidDevice {
    public:
        // Called with the state's mutex held.
        Device(std::shared_ptr<State> state, const Plugged &plugged)
            : m_state(std::move(state)), m_numbered(plugged.Numbered)
        {
            m_open.Path = plugged.Path;
            m_open.Plug = plugged.Plug;
            m_state->Open.push_back(&m_open);
        }
        ~Device() override
        {
            const std::lock_guard lock(m_state->Mutex);
            std::erase(m_state->Open, &m_open);
            m_state->Changed.notify_all();
        }
        Device(const Device &) = delete;
        Device &operator=(const Device &) = delete;

        THidReadResult Read(std::chrono::milliseconds timeout) override
        {
            std::unique_lock lock(m_state->Mutex);
            m_open.Reading = true;
            m_state->Changed.notify_all();
            m_state->Changed.wait_for(lock, timeout, [&] {
                return !m_open.Queue.empty() || !m_state->StillPlugged(m_open);
            });
            m_open.Reading = false;
            if (!m_state->StillPlugged(m_open)) {
                m_open.Queue.clear();
                return {HidReadStatus::Failed, {}};
            }
            if (m_open.Queue.empty())
                return {HidReadStatus::Timeout, {}};
            QByteArray report = m_open.Queue.front();
            m_open.Queue.pop_front();
            return {HidReadStatus::Report, report};
        }

        bool NumberedReports() const override { return m_numbered; }

    private:
        const std::shared_ptr<State> m_state;
        const bool m_numbered;
        OpenDevice m_open;
    };

    const std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace davro::test
