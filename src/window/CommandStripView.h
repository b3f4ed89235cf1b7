#pragma once

// What the main window's logic drives in the command strip of the single
// display (TCommandListFrme): the operations of the same names, one to one.

namespace davro {

struct TProductInfo;

class TCommandStripView {
public:
    virtual ~TCommandStripView() = default;

    virtual void UpdateCommandList(int deviceId, const TProductInfo &productInfo) = 0;
    virtual void ClearCommandButtons() = 0;
};

} // namespace davro
