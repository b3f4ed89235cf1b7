#pragma once

// The painted parts of the tolerance bars: one gauge half, the dotted limit
// line drawn over it, and the four widgets of one axis (two halves meeting at
// the nominal, one limit line on each) placed and filled together.

#include "window/ToleranceGauge.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;

namespace davro {

// Which end of a gauge its filled part grows from: the positive half fills
// from its left end, the negative half from its right end (the nominal).
enum class TGaugeGrowth { FromLeft, FromRight };

// One half of a tolerance bar: the filled part in the fill colour, the rest
// in the empty colour, no text, and a one-pixel outline inside its rectangle
// so that an empty half stands out on a white window. A half whose range is
// empty shows no fill.
class TGaugeBar : public QWidget {
public:
    explicit TGaugeBar(TGaugeGrowth growth, QWidget *parent = nullptr);

    // The outline's colour: a mid grey, seen on white and on black.
    static QColor OutlineColor();

    void SetHalf(const TGaugeHalf &half);
    void SetFillColor(const QColor &color);
    void SetEmptyColor(const QColor &color);

    const TGaugeHalf &Half() const { return m_half; }
    QColor FillColor() const { return m_fillColor; }
    QColor EmptyColor() const { return m_emptyColor; }

    // The filled part within a gauge of the given size.
    static QRect FilledRect(const TGaugeHalf &half, TGaugeGrowth growth, const QSize &size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TGaugeGrowth m_growth;
    TGaugeHalf m_half;
    QColor m_fillColor;
    QColor m_emptyColor;
};

// A limit line: a one-pixel dotted black vertical line over a gauge, drawn
// only while the bar wants its lines drawn.
class TLimitLine : public QWidget {
public:
    explicit TLimitLine(QWidget *parent = nullptr);

    void SetDrawn(bool drawn);
    bool IsDrawn() const { return m_drawn; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_drawn = true;
};

// The widgets of one axis: the negative and the positive half and the lower
// and upper limit line, children of the bar frame that creates them.
class TGaugeAxis {
public:
    struct TNames {
        QString Negative;
        QString Positive;
        QString LowLine;
        QString HighLine;
    };

    TGaugeAxis(QWidget *frame, const TNames &names);

    // Gauges at the given rectangles; each line at 80 % of its gauge, as
    // high as the gauge and one pixel wide.
    void Place(const QRect &negative, const QRect &positive);

    // Which lines are shown, and whether they are drawn at all.
    void ShowLimits(const TGaugeLimits &limits, bool drawLines);
    void ShowGauges(const TGaugePair &gauges);
    void SetFillColor(const QColor &color);

    TGaugeBar *Negative() const { return m_negative; }
    TGaugeBar *Positive() const { return m_positive; }
    TLimitLine *LowLine() const { return m_lowLine; }
    TLimitLine *HighLine() const { return m_highLine; }

private:
    TGaugeBar *m_negative;
    TGaugeBar *m_positive;
    TLimitLine *m_lowLine;
    TLimitLine *m_highLine;
};

// The three limit texts beneath a bar: the lower limit at the left edge of
// the negative gauge, the nominal centred on the bar, the upper limit
// right-aligned to the right edge of the positive gauge.
class TLimitLabels {
public:
    explicit TLimitLabels(QWidget *frame);

    void Show(const TGaugeLimits &limits);
    void Place(int negativeLeft, int centre, int positiveRight, int top);

    QLabel *LowLimitValue() const { return m_low; }
    QLabel *PresetValue() const { return m_preset; }
    QLabel *HighLimitValue() const { return m_high; }

private:
    QLabel *m_low;
    QLabel *m_preset;
    QLabel *m_high;
};

// The two hidden side panels of a bar frame, "LeftPanel" and "RightPanel".
void AddHiddenSidePanels(QWidget *frame);

} // namespace davro
