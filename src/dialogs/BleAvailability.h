#pragma once

// Whether this machine can search for Bluetooth LE instruments: a local
// Bluetooth adapter is present and switched on.

namespace davro {

bool IsBleAdapterPowered();

} // namespace davro
