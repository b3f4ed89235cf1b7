#pragma once

// What the main window's logic drives in the one-axis tolerance bar
// (TToleranceFrme): the operations of the same names, one to one.

#include "window/ViewColor.h"

#include <QString>

namespace davro {

class TToleranceBarView {
public:
    virtual ~TToleranceBarView() = default;

    virtual void SetToleranceBar(double baseValue, double heighValue, double lowValue) = 0;
    // measureValue is written with ".".
    virtual void UpdateToleranceBar(const QString &measureValue) = 0;
    virtual void SetColor(const TViewColor &okColor, const TViewColor &ngColor) = 0;
};

} // namespace davro
