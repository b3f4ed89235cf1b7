#pragma once

// How a row of the list display shows its value: the text as the main
// window formatted it, the face it is drawn in and whether it takes the NG
// colour. A one-axis row falls back to the gothic face for error texts, a
// two-axis row to the interface face; the widget maps the fallback.

#include "window/ToleranceJudge.h"
#include "window/ValueFormat.h"

#include <QString>

namespace davro {

struct TListRowText {
    QString Text;
    TValueFace Face = TValueFace::Segment;
    bool Ng = false; // drawn in the NG colour rather than the font colour

    friend bool operator==(const TListRowText &, const TListRowText &) = default;
};

struct TListRowXYTexts {
    TListRowText X;
    TListRowText Y; // in the face of X
};

class TListRowValue {
public:
    // The caption of a one-axis row before its first value: seven hyphens.
    static inline const QString kOneAxisEmpty = QStringLiteral("-------");
    // The caption of both axes of a two-axis row: a blank and seven hyphens.
    static inline const QString kTwoAxisEmpty = QStringLiteral(" -------");

    // The text unchanged; the segment face for a usable value, else the
    // fallback; NG by the one-axis judgement of the signed value.
    static TListRowText OneAxis(const QString &value, const TTolerance &tolerance);

    // "RangeOver" on either axis shows "RangeOver" on both, in the fallback
    // face and never NG. Otherwise each axis gets a leading blank unless it
    // begins with "-", so that the digits of both align, and is judged on
    // its own signed text; the face follows the X text.
    static TListRowXYTexts TwoAxis(const QString &valueX, const QString &valueY, const TTolerance &tolerance);
};

} // namespace davro
