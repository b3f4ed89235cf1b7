/*
 * Asks the Qt client factory for the adapter state; only Ready counts as powered, and anything
 * else is traced.
 */
#include "dialogs/BleAvailability.h"

#include "platform/DebugOutput.h"
#include "platform/QtBleClient.h"

namespace davro {

bool IsBleAdapterPowered()
{
    const bool powered = TQtBleClientFactory().AdapterState() == BleAdapterState::Ready;
    if (!powered)
        DebugOutput(QStringLiteral("[DBG] IsBleAdapterPowered : no powered Bluetooth adapter"));
    return powered;
}

} // namespace davro
