/*
 * Stacks the device rows in a scroll box and passes display calls on to them. AddList builds a row
 * from the owner's callbacks and the current command strip, stores it in the list of its kind and
 * divides the height anew. Later calls look the row up by device id in the list chosen by
 * vector2_flg, and end quietly when there is none. The rows belong to the scroll box's content
 * widget; the two vectors only refer to them and have to be emptied when the rows are removed.
 */
#include "display/ListMeasureFrme.h"

#include "display/ListAG45XYValueFrme.h"
#include "display/ListMeasureOperationFrme.h"
#include "display/ListMeasureValueFrme.h"
#include "display/PictureIcon.h"
#include "model/DeviceInfo.h"
#include "model/MeasuredValue.h"
#include "platform/DebugOutput.h"
#include "window/ListDisplayLayout.h"
#include "window/TwoAxisReading.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace davro {

namespace {

// The wheel moves the box by a fifth of its turn: 24 pixels a notch.
constexpr int kWheelDivisor = 5;

// One search for both kinds of row. It returns the first row with the id, or null, which callers
// have to check.
template <typename Row>
Row *FindRow(const std::vector<Row *> &rows, int deviceId)
{
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [deviceId](const Row *row) { return row->GetDeviceId() == deviceId; });
    return found == rows.end() ? nullptr : *found;
}

void TraceFound(const QWidget &row)
{
    DebugOutput(QStringLiteral("[DBG] ContainFrameName ListDisplayDeviceList %1").arg(row.objectName()));
}

} // namespace

TListMeasureFrme::TListMeasureFrme(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ListMeasureFrme"));

    auto *operationRegion = new QWidget(this);
    operationRegion->setObjectName(QStringLiteral("ListMeasureOperationRegion"));
    operationRegion->setFixedHeight(TListDisplayLayout::kOperationRegionHeight);
    m_operation = new TListMeasureOperationFrme(operationRegion);
    auto *operationLayout = new QVBoxLayout(operationRegion);
    operationLayout->setContentsMargins(0, 0, 0, 0);
    operationLayout->addWidget(m_operation);

    m_valRegion = new QWidget(this);
    m_valRegion->setObjectName(QStringLiteral("ListMeasureValRegion"));
    m_scrollBox = new QScrollArea(m_valRegion);
    m_scrollBox->setObjectName(QStringLiteral("ListMeasureValueFrmeSC"));
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    // Lets the content widget take the viewport's width and grow with its rows, so the scroll bar
    // appears only when the rows need more height than there is.
    m_scrollBox->setWidgetResizable(true);
    auto *content = new QWidget(m_scrollBox);
    content->setObjectName(QStringLiteral("ListMeasureValueContent"));
    m_rowColumn = new QVBoxLayout(content);
    m_rowColumn->setContentsMargins(0, 0, 0, 0);
    m_rowColumn->setSpacing(0);
    // Takes up the height left over, so that few rows stay at the top. AppendRow relies on this
    // stretch being the last item of the column.
    m_rowColumn->addStretch(1);
    m_scrollBox->setWidget(content);
    auto *regionLayout = new QVBoxLayout(m_valRegion);
    regionLayout->setContentsMargins(0, 0, 0, 0);
    regionLayout->addWidget(m_scrollBox);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(operationRegion);
    column->addWidget(m_valRegion, 1);

    // Two objects are watched for different events: the region for its resizes, which change the
    // row height, and the viewport for the wheel, because Qt delivers wheel events over the rows'
    // area there and not to this frame.
    m_valRegion->installEventFilter(this);
    m_scrollBox->viewport()->installEventFilter(this);
}

TListMeasureFrme::~TListMeasureFrme() = default;

void TListMeasureFrme::AddList(const TDeviceInfo &device, bool vector2_flg, int devcount)
{
    DebugOutput(QStringLiteral("[DBG] TCommunicationListFrme AddCommList in"));
    const QString name = TListDisplayLayout::FrameName(device.DeviceId);
    // Both lists are searched, so a device that has a row of one kind does not get a second one of
    // the other kind. The check compares object names, so a row must carry the name FrameName
    // gives for its id.
    if (ContainFrameName(name)) {
        DebugOutput(QStringLiteral("[DBG] TCommunicationListFrme AddCommList out (already added.)"));
        return;
    }
    // Stored after the duplicate check, so a repeated call leaves the count alone, and before
    // DivideRows, which reads it.
    m_deviceCount = devcount;
    // The callback may be unset or may return null. In both cases the row is still built, with a
    // default product in place of the missing one.
    const ProductInfoPtr found = RequestProductInfo ? RequestProductInfo(device.DeviceId) : nullptr;
    const TProductInfo none;
    const TProductInfo &product = found ? *found : none;
    const int height = TListDisplayLayout::RowHeight(m_valRegion->height(), devcount);
    QWidget *content = m_scrollBox->widget();

    TListRowFrme *row = nullptr;
    if (vector2_flg) {
        // The strip is passed as it is now, so the owner has to fill Commands() before adding
        // rows. The content widget becomes the parent and deletes the row if ClearCommList has not
        // done so.
        auto *twoAxis = new TListAG45XYValueFrme(device, product, m_commands, height, content);
        m_twoAxisRows.push_back(twoAxis);
        row = twoAxis;
    } else {
        auto *oneAxis = new TListMeasureValueFrme(device, product, m_commands, height, content);
        m_oneAxisRows.push_back(oneAxis);
        row = oneAxis;
    }
    // Without a callback the series name is empty, which clears the picture.
    SetDevicePingImage(row->MeasureIcon(),
                       RequestSeriesIcon ? RequestSeriesIcon(device.DeviceId) : QString());
    AppendRow(row);
    // The rows already there are resized as well, because a new device count can change the height
    // of each row.
    DivideRows();
}

void TListMeasureFrme::ClearCommList()
{
    // Takes a row out of the layout and hides it at once, so that it is gone from the screen
    // although the object lives on until control returns to the event loop.
    const auto remove = [this](QWidget *row) {
        m_rowColumn->removeWidget(row);
        row->hide();
        // Later: the click that led here may come from the row's own strip.
        row->deleteLater();
    };
    std::for_each(m_oneAxisRows.begin(), m_oneAxisRows.end(), remove);
    std::for_each(m_twoAxisRows.begin(), m_twoAxisRows.end(), remove);
    // Emptied straight away, so that no display call can reach a row that is waiting for its
    // deletion, and a device can be added again at once.
    m_oneAxisRows.clear();
    m_twoAxisRows.clear();
}

void TListMeasureFrme::SetMeasureInfo(int DeviceId, const TMeasuredValue &MeasureValue, bool vector2_flg)
{
    if (vector2_flg) {
        TListAG45XYValueFrme *row = TwoAxisRow(DeviceId);
        // The flag chooses the list, but the reading's real type decides whether it can be shown:
        // a reading of another kind makes the cast null and the call ends without a change.
        const auto *reading = dynamic_cast<const TMeasuredValueXY *>(&MeasureValue);
        if (!row || !reading)
            return;
        TraceFound(*row);
        // The conversion works on both axes together and yields the texts for the row; the bar in
        // UpdateToleranceBar gets the raw axis values instead.
        const TTwoAxisReading shown = TTwoAxisReading::Of(*reading);
        row->SetValue(shown.ValueX, shown.ValueY, shown.Units);
        return;
    }
    TListMeasureValueFrme *row = OneAxisRow(DeviceId);
    const auto *reading = dynamic_cast<const TMeasuredValueNormal *>(&MeasureValue);
    if (!row || !reading)
        return;
    TraceFound(*row);
    row->SetValue(reading->Value);
}

void TListMeasureFrme::UpdateToleranceBar(int DeviceId, const TMeasuredValue &MeasureValue, bool vector2_flg)
{
    if (vector2_flg) {
        TListAG45XYValueFrme *row = TwoAxisRow(DeviceId);
        const auto *reading = dynamic_cast<const TMeasuredValueXY *>(&MeasureValue);
        if (!row || !reading)
            return;
        TraceFound(*row);
        // One unusable axis is enough to leave the bar where it was, so it never shows a new X
        // beside an old Y.
        if (TMeasuredValue::ErrorCheckMeasValue(reading->ValueX)
            && TMeasuredValue::ErrorCheckMeasValue(reading->ValueY))
            row->ToleranceBarUpdate(reading->ValueX, reading->ValueY);
        return;
    }
    TListMeasureValueFrme *row = OneAxisRow(DeviceId);
    const auto *reading = dynamic_cast<const TMeasuredValueNormal *>(&MeasureValue);
    if (row && reading && TMeasuredValue::ErrorCheckMeasValue(reading->Value))
        row->ToleranceBarUpdate(reading->Value);
}

void TListMeasureFrme::SetToleranceBar(int DeviceId, bool tolEnable, double BaseValue, double HeighValue,
                                       double LowValue, bool vector2_flg)
{
    TListRowFrme *row = Row(DeviceId, vector2_flg);
    if (!row)
        return;
    if (vector2_flg)
        TraceFound(*row);
    // The limits go to two places: the bar, which draws them, and the row, which judges its values
    // by them. Only the second call takes tolEnable, so the bar receives the limits even when the
    // tolerance is off.
    row->ToleranceBarSetting(BaseValue, HeighValue, LowValue);
    row->SetTolerance(tolEnable, BaseValue, HeighValue, LowValue);
}

void TListMeasureFrme::SetToleranceBarColor(int DeviceId, const QColor &OKColor, const QColor &NGColor,
                                            bool vector2_flg)
{
    TListRowFrme *row = Row(DeviceId, vector2_flg);
    if (!row)
        return;
    if (vector2_flg)
        TraceFound(*row);
    row->ToleranceBarColorSetting(OKColor, NGColor);
}

void TListMeasureFrme::SetColor(int deviceID, const QColor &FontColor, const QColor &BGColor,
                                const QColor &NgFontColor)
{
    // There is no kind flag here, so both lists are tried. AddList allows a device one row in
    // total, so the order does not change which row is found.
    TListRowFrme *row = OneAxisRow(deviceID);
    if (!row)
        row = TwoAxisRow(deviceID);
    if (row)
        row->SetColor(FontColor, BGColor, NgFontColor);
}

void TListMeasureFrme::SetDeviceName(int DeviceId, const QString &new_name, bool vector2_flg)
{
    if (TListRowFrme *row = Row(DeviceId, vector2_flg))
        row->SetDeviceName(new_name);
}

void TListMeasureFrme::SetRecordIcon(int DeviceId, int status, bool vector2_flg)
{
    if (TListRowFrme *row = Row(DeviceId, vector2_flg))
        row->SetRecordIcon(status);
}

void TListMeasureFrme::SetReceiveIcon(int DeviceId, int rcvIcon, bool vector2_flg)
{
    if (TListRowFrme *row = Row(DeviceId, vector2_flg))
        row->SetReceiveIcon(rcvIcon);
}

void TListMeasureFrme::SetRecordFileNum(int DeviceId, int filecnt, bool vector2_flg)
{
    // With the flag set the pointer is null and the count is dropped, without searching the
    // one-axis rows for the id.
    if (TListMeasureValueFrme *row = vector2_flg ? nullptr : OneAxisRow(DeviceId))
        row->SetRecordFileValue(filecnt);
}

void TListMeasureFrme::SetRecordNum(int DeviceId, int reccnt, bool vector2_flg)
{
    if (TListMeasureValueFrme *row = vector2_flg ? nullptr : OneAxisRow(DeviceId))
        row->SetRecordCountValue(reccnt);
}

void TListMeasureFrme::SetDevicePingImage(TPictureIcon &setTargetIcon, const QString &productSeries)
{
    if (productSeries.isEmpty())
        setTargetIcon.ClearPicture();
    else
        setTargetIcon.SetPicture(productSeries);
}

QSize TListMeasureFrme::sizeHint() const
{
    return {1000, 660};
}

bool TListMeasureFrme::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only observed: it goes on to the base class, so the region still handles it
    // and its layout can resize the scroll box.
    if (watched == m_valRegion && event->type() == QEvent::Resize) {
        DivideRows();
    } else if (watched == m_scrollBox->viewport() && event->type() == QEvent::Wheel) {
        ScrollByWheel(*static_cast<QWheelEvent *>(event));
        // Stops the event here, since the scroll area would otherwise scroll by its own step on
        // top of this one.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TListMeasureFrme::ContainFrameName(const QString &name) const
{
    const auto named = [&name](const QWidget *row) { return row->objectName() == name; };
    return std::any_of(m_oneAxisRows.begin(), m_oneAxisRows.end(), named)
           || std::any_of(m_twoAxisRows.begin(), m_twoAxisRows.end(), named);
}

TListMeasureValueFrme *TListMeasureFrme::OneAxisRow(int deviceId) const
{
    return FindRow(m_oneAxisRows, deviceId);
}

TListAG45XYValueFrme *TListMeasureFrme::TwoAxisRow(int deviceId) const
{
    return FindRow(m_twoAxisRows, deviceId);
}

// Gives callers the common base of both kinds, for operations that every row has. The id is looked
// up in the chosen list only, so a wrong flag finds nothing even if the device has a row.
TListRowFrme *TListMeasureFrme::Row(int deviceId, bool vector2_flg) const
{
    if (vector2_flg)
        return TwoAxisRow(deviceId);
    return OneAxisRow(deviceId);
}

// With two rows and the stretch the layout counts 3 items, so the new row goes to index 2 and the
// stretch moves to 3.
void TListMeasureFrme::AppendRow(TListRowFrme *row)
{
    // Below the rows already there, above the closing stretch.
    m_rowColumn->insertWidget(m_rowColumn->count() - 1, row);
    row->show();
}

void TListMeasureFrme::DivideRows()
{
    // Uses the count from the last accepted AddList and not the number of rows. When the full
    // count is passed with each device, the first row already gets its final height.
    const int height = TListDisplayLayout::RowHeight(m_valRegion->height(), m_deviceCount);
    for (TListRowFrme *row : m_oneAxisRows)
        row->SetRowHeight(height);
    for (TListRowFrme *row : m_twoAxisRows)
        row->SetRowHeight(height);
}

void TListMeasureFrme::ScrollByWheel(const QWheelEvent &wheel)
{
    const bool sideways = wheel.modifiers().testFlag(Qt::ControlModifier);
    const QPoint turn = wheel.angleDelta();
    // With Ctrl held a sideways turn is preferred, and a plain vertical wheel serves when there is
    // none, so a mouse with one wheel can scroll both ways.
    const int delta = sideways ? (turn.x() != 0 ? turn.x() : turn.y()) : turn.y();
    QScrollBar *bar = sideways ? m_scrollBox->horizontalScrollBar() : m_scrollBox->verticalScrollBar();
    // A positive turn moves towards the start: one notch of 120 takes the bar from 100 to 76.
    // QScrollBar keeps the value within its range, so no check is needed at the ends.
    bar->setValue(bar->value() - delta / kWheelDivisor);
}

} // namespace davro
