#pragma once

// The list display's row of a one-axis device: its value in one large label
// and, beside it, the numbers of record files and of records.

#include "display/ListRowFrme.h"

#include <QString>

class QResizeEvent;

namespace davro {

class TCommandStrip;
class TDeviceInfo;
class TFittedLabel;
class TToleranceFrme;
struct TProductInfo;

class TListMeasureValueFrme : public TListRowFrme {
    Q_OBJECT

public:
    TListMeasureValueFrme(const TDeviceInfo &device, const TProductInfo &product,
                          const TCommandStrip &callbacks, int height, QWidget *parent);
    ~TListMeasureValueFrme() override;

    // The value text as the main window formatted it: the seven-segment face
    // for a usable value, else the gothic face; the NG colour outside the
    // tolerance.
    void SetValue(const QString &value);
    // The counts, also 0, in the seven-segment face.
    void SetRecordFileValue(int filecnt);
    void SetRecordCountValue(int reccnt);

    void ToleranceBarSetting(double baseValue, double heighValue, double lowValue) override;
    void ToleranceBarColorSetting(const QColor &okColor, const QColor &ngColor) override;
    void ToleranceBarUpdate(const QString &value);

    const TFittedLabel &MeasureValueLabel() const { return *m_valueLabel; }
    const TFittedLabel &RecFileLabel() const { return *m_recFileLabel; }
    const TFittedLabel &RecCntLabel() const { return *m_recCntLabel; }
    const TToleranceFrme &ToleranceBar() const { return *m_bar; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowCount(TFittedLabel &label, int count);

    TFittedLabel *m_valueLabel;
    TFittedLabel *m_recFileLabel;
    TFittedLabel *m_recCntLabel;
    TToleranceFrme *m_bar;
};

} // namespace davro
