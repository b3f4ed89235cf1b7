#include "dialogs/BleAvailability.h"

#include "platform/DebugOutput.h"

#include <QBluetoothLocalDevice>

namespace davro {

bool IsBleAdapterPowered()
{
    const QBluetoothLocalDevice adapter;
    const bool powered = adapter.isValid() && adapter.hostMode() != QBluetoothLocalDevice::HostPoweredOff;
    if (!powered)
        DebugOutput(QStringLiteral("[DBG] IsBleAdapterPowered : no powered Bluetooth adapter"));
    return powered;
}

} // namespace davro
