#pragma once

// The floating window of a two-axis device: the two-axis value display and
// tolerance bar between the header and the command strip. A reading with
// either axis over range is shown as "RangeOver" on both axes without a
// unit. The status rows are the display's history line.

#include "display/MeasureAG45XYValueFrme.h"
#include "display/OutSideFrmBase.h"
#include "display/ToleranceAG45XYFrme.h"

#include <QString>

namespace davro {

class TOutSideFrmAG45XY : public TOutSideFrmOf<TMeasureAG45XYValueFrme, TToleranceAG45XYFrme> {
    Q_OBJECT

public:
    explicit TOutSideFrmAG45XY(int deviceID);

    // Only a two-axis reading, over range substituted: its axes and its unit.
    void SetMeasureInfo(const TMeasuredValue &measuredValue, int resoType) override;
    void UpdateToleranceBar(const QString &valueX, const QString &valueY);

protected:
    void ShowStatusRows(bool shown) override;
};

} // namespace davro
