#pragma once

// The four notices that the application manager posts to the main window.
// They are posted, never sent: the display work runs later from the
// window's event queue, after the engine's call has returned, and posting is
// safe from any thread.

#include "model/MeasuredValue.h"

#include <QEvent>

#include <memory>

namespace davro {

// A value (or value frame) was received for the device; carries the value.
inline constexpr QEvent::Type WM_NOTICE_RECIEVED_MV = QEvent::Type(1026);
// An answer changed one of the device's state items; carries the device id.
inline constexpr QEvent::Type WM_NOTICE_RECIEVED = QEvent::Type(1027);
// The device's state record changed; carries the device id.
inline constexpr QEvent::Type WM_UPDATE_UI_DEVICE_STATE = QEvent::Type(1028);
// The device's stored value or offsets changed; carries the value.
inline constexpr QEvent::Type WM_UPDATE_UI_MV = QEvent::Type(1029);

// One posted notice. For the two value notices Info is set. A received
// notice carries the reading as that frame left it (a copy of its own), so a
// burst of frames handled later is still recorded frame by frame; a changed
// notice carries the device's stored value object itself, so its handler
// shows the value as it stands when the event is handled. The event shares
// the info, so it lives as long as any event or handler holds it.
class TManagerNoticeEvent final : public QEvent {
public:
    TManagerNoticeEvent(QEvent::Type type, int deviceId)
        : QEvent(type), m_deviceId(deviceId)
    {
    }
    TManagerNoticeEvent(QEvent::Type type, std::shared_ptr<const TMeasurementInfo> info)
        : QEvent(type), m_deviceId(info ? info->DeviceId : 0), m_info(std::move(info))
    {
    }

    int DeviceId() const { return m_deviceId; }
    // nullptr for the two device-id notices.
    const std::shared_ptr<const TMeasurementInfo> &Info() const { return m_info; }

private:
    int m_deviceId = 0;
    std::shared_ptr<const TMeasurementInfo> m_info;
};

} // namespace davro
