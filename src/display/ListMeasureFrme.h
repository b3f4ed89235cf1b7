#pragma once

// The list display: one compact row per registered device, stacked in a
// scroll box under a header with the switch back to the single display.
// One-axis devices get a TListMeasureValueFrme row, two-axis devices a
// TListAG45XYValueFrme row; the frame keeps each kind in its own list, in
// creation order, and routes every display call to the row of the device
// named in the list the kind chooses. A call for a device without a row
// does nothing.
//
// Rows divide the region's height by the number of devices held between 5
// and 10 (TListDisplayLayout), and follow the region when it is resized.
// The mouse wheel scrolls the box by a fifth of the wheel's turn (24 pixels
// a notch), sideways with Ctrl held.

#include "model/ProductInfo.h"
#include "window/CommandStrip.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QEvent;
class QScrollArea;
class QVBoxLayout;
class QWheelEvent;

namespace davro {

class TDeviceInfo;
class TListAG45XYValueFrme;
class TListMeasureOperationFrme;
class TListMeasureValueFrme;
class TListRowFrme;
class TMeasuredValue;
class TPictureIcon;

using TFunc_RequestProductInfo = std::function<ProductInfoPtr(int deviceId)>;
using TFunc_RequestSeriesIcon = std::function<QString(int deviceId)>;

class TListMeasureFrme : public QWidget {
    Q_OBJECT

public:
    explicit TListMeasureFrme(QWidget *parent = nullptr);
    ~TListMeasureFrme() override;

    // Rows ----------------------------------------------------------------------------

    // Adds the device's row below the others, unless a row of the device
    // exists in either list; devcount is the number of registered devices.
    void AddList(const TDeviceInfo &device, bool vector2_flg, int devcount);
    // Removes every row of both lists.
    void ClearCommList();

    // Display operations, routed by device id ---------------------------------------

    // A one-axis reading's value, or a two-axis reading's axes with over
    // range substituted on both.
    void SetMeasureInfo(int DeviceId, const TMeasuredValue &MeasureValue, bool vector2_flg);
    // Moves the bar only for a usable value (both axes usable).
    void UpdateToleranceBar(int DeviceId, const TMeasuredValue &MeasureValue, bool vector2_flg);
    // The bar's limits and the tolerance the row's values are judged by.
    void SetToleranceBar(int DeviceId, bool tolEnable, double BaseValue, double HeighValue, double LowValue,
                         bool vector2_flg);
    void SetToleranceBarColor(int DeviceId, const QColor &OKColor, const QColor &NGColor, bool vector2_flg);
    // The value colours of the device's row, one-axis rows searched first;
    // shown with the next value.
    void SetColor(int deviceID, const QColor &FontColor, const QColor &BGColor, const QColor &NgFontColor);
    void SetDeviceName(int DeviceId, const QString &new_name, bool vector2_flg);
    void SetRecordIcon(int DeviceId, int status, bool vector2_flg);
    void SetReceiveIcon(int DeviceId, int rcvIcon, bool vector2_flg);
    // The counts exist on one-axis rows only.
    void SetRecordFileNum(int DeviceId, int filecnt, bool vector2_flg);
    void SetRecordNum(int DeviceId, int reccnt, bool vector2_flg);

    // The named picture in the image, fitted keeping its proportions; an
    // empty name clears it, an unknown one leaves it as it is.
    static void SetDevicePingImage(TPictureIcon &setTargetIcon, const QString &productSeries);

    // Filled by the owner -------------------------------------------------------------

    TFunc_RequestProductInfo RequestProductInfo;
    TFunc_RequestSeriesIcon RequestSeriesIcon;
    // The seventeen command callbacks, copied into the strip of every row
    // built afterwards.
    TCommandStrip &Commands() { return m_commands; }
    TListMeasureOperationFrme &ListMeasureOperationFrme() const { return *m_operation; }

    // For the owner and the tests -----------------------------------------------------

    const std::vector<TListMeasureValueFrme *> &ListDisplayDeviceList() const { return m_oneAxisRows; }
    const std::vector<TListAG45XYValueFrme *> &ListDisplayDeviceListAG45XY() const { return m_twoAxisRows; }
    QWidget &ListMeasureValRegion() const { return *m_valRegion; }
    QScrollArea &ListMeasureValueFrmeSC() const { return *m_scrollBox; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ContainFrameName(const QString &name) const;
    TListMeasureValueFrme *OneAxisRow(int deviceId) const;
    TListAG45XYValueFrme *TwoAxisRow(int deviceId) const;
    TListRowFrme *Row(int deviceId, bool vector2_flg) const;
    void AppendRow(TListRowFrme *row);
    void DivideRows();
    void ScrollByWheel(const QWheelEvent &wheel);

    TCommandStrip m_commands;
    TListMeasureOperationFrme *m_operation;
    QWidget *m_valRegion;
    QScrollArea *m_scrollBox;
    QVBoxLayout *m_rowColumn;
    std::vector<TListMeasureValueFrme *> m_oneAxisRows; // children of the scroll box's content
    std::vector<TListAG45XYValueFrme *> m_twoAxisRows;
    int m_deviceCount = 0;
};

} // namespace davro
