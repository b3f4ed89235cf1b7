#pragma once

// The floating windows behind the collection's views: each view drives one
// window, converting stored colours, and lets the window go (hidden, deleted
// from the event loop) when the collection lets the view go, so that a view
// may end while its window is still reporting its close.

#include "window/OutSideFrmView.h"

#include <memory>

namespace davro {

// A one-axis (TOutSideFrm) or, with vector2_flg, a two-axis
// (TOutSideFrmAG45XY) window for the device, as a view; never nullptr.
std::unique_ptr<TOutSideFrmView> CreateOutSideFrmView(int deviceID, bool vector2_flg);

} // namespace davro
