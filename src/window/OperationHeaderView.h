#pragma once

// What the main window's logic drives in the operation header above the
// single display (TMeasureOperationFrme). The operations of the same names
// forward one to one; the real-time switch's two operations set the panel
// without calling the header's owner back, like SetOutSideFrmBtnStyle.

#include "window/ViewColor.h"

#include <QString>

namespace davro {

class TOperationHeaderView {
public:
    virtual ~TOperationHeaderView() = default;

    // Commits a name being edited (the header then calls its owner's
    // ChangeDeviceName); nothing when no edit is open.
    virtual void ConfirmMesureName() = 0;
    // The number tile behind the series icon and the number label's background.
    virtual void SetMeasurePanelColor(const TViewColor &color) = 0;
    virtual void SetMeasureNum(const QString &text) = 0;
    // The number's text colour; the label takes no colours from the style.
    virtual void SetMeasureNumColor(const TViewColor &color) = 0;
    virtual void SetMeasureName(const QString &name) = 0;
    // An empty name clears the picture.
    virtual void SetDevicePingImage(const QString &productSeries) = 0;
    virtual void SetOutSideFrmBtnStyle(bool on_flg) = 0;
    // Shows or hides the whole real-time switch panel.
    virtual void SetRealTimePanelVisible(bool visible) = 0;
    // The real-time switch on (framed, "On") or off (no frame, "Off").
    virtual void SetRealTimeBtnStyle(bool on_flg) = 0;
};

} // namespace davro
