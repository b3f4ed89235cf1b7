#pragma once

// What the main window's logic drives in the two-axis tolerance bar
// (TToleranceAG45XYFrme): the operations of the same names, one to one.

#include "window/ViewColor.h"

#include <QString>

namespace davro {

class TToleranceXYBarView {
public:
    virtual ~TToleranceXYBarView() = default;

    virtual void SetToleranceBar(double baseValue, double heighValue, double lowValue) = 0;
    // Both values are written with ".".
    virtual void UpdateToleranceBar(const QString &measureXValue, const QString &measureYValue) = 0;
    virtual void SetColor(const TViewColor &okColor, const TViewColor &ngColor) = 0;
};

} // namespace davro
