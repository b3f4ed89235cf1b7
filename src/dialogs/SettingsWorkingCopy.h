#pragma once

// The settings dialog edits a clone of the live settings. A clone still
// shares the proxy record and every device's spreadsheet block list with the
// live settings, so an edit made in place through the clone would reach the
// live settings before OK and survive Cancel. DetachFromLive gives the copy
// its own proxy record and block lists (with their own cell positions).

namespace davro {

class TAppSettings;

void DetachFromLive(TAppSettings &copy);

} // namespace davro
