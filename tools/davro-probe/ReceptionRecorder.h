#pragma once

namespace davro {
class TAppManager;
} // namespace davro

namespace davro::probe {

// Records a received value as the main window does on reception: every
// value of a device whose output method is the instrument's send button
// (only when asked to), and the value that the record timer of an
// instrument which sends only on request asked for.
class ReceptionRecorder {
public:
    ReceptionRecorder(TAppManager &manager, bool recordOnSend);

    void OnValueReceived(int deviceId);

private:
    TAppManager &m_manager;
    const bool m_recordOnSend;
};

} // namespace davro::probe
