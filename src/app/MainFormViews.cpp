/*
 * Carries calls from the main window's logic to the frames and windows that show the results. A
 * caller works through a view interface, and the adapter behind it hands the arguments to the
 * frame it refers to without checking them. Colours take different paths: view colours are
 * resolved against the target frame's palette, the list display's stored numbers go straight
 * through ColorFromStored, and the floating windows receive stored numbers unconverted. The page
 * adapter at the end works on the widgets themselves, turning a page value into an index and
 * setting up the tolerance region that belongs to it.
 */
#include "app/MainFormViews.h"

#include "display/CommandListFrme.h"
#include "display/CommunicationListFrame.h"
#include "display/ListMeasureFrme.h"
#include "display/MeasureAG45XYValueFrme.h"
#include "display/MeasureOperationFrme.h"
#include "display/MeasureValueFrme.h"
#include "display/StoredColor.h"
#include "display/ToleranceAG45XYFrme.h"
#include "display/ToleranceFrme.h"
#include "display/ToleranceSettingFrme.h"
#include "window/OutSideFormList.h"

#include <QColor>
#include <QPalette>
#include <QStackedWidget>
#include <QWidget>

#include <utility>

namespace davro {

namespace {

// The colour a view colour stands for in widget's palette.
QColor PaintColor(const TViewColor &color, const QWidget &widget)
{
    // The palette is read at the moment of the call, so the result is a fixed colour: after a
    // palette change the caller has to set the colour again for a system colour to follow it.
    switch (color.Kind) {
    case TViewColor::TKind::ButtonFace: return widget.palette().color(QPalette::Button);
    case TViewColor::TKind::WindowText: return widget.palette().color(QPalette::WindowText);
    // Stored leaves the switch instead of returning, so the conversion below also covers a Kind
    // value outside the three cases and no path ends without a colour. With no default label, a
    // compiler can warn when a new kind is added but not handled.
    case TViewColor::TKind::Stored: break;
    }
    return ColorFromStored(color.Stored);
}

// The frame's SetColor with each view colour turned into its paint colour.
template <typename TFrame, typename... TColors>
void SetPaintColors(TFrame &frame, const TColors &...colors)
{
    // The pack expands to one PaintColor call per argument in the given order: three colours a, b,
    // c become frame.SetColor(PaintColor(a, frame), PaintColor(b, frame), PaintColor(c, frame)).
    // The number of colours must therefore fit the frame's SetColor, and the frame must be a
    // QWidget, or the call does not compile.
    frame.SetColor(PaintColor(colors, frame)...);
}

} // namespace

// ---------------------------------------------------------------------------
// Operation header

void TOperationHeaderAdapter::ConfirmMesureName()
{
    m_frame.ConfirmMesureName();
}

// The colour is resolved against this frame's own palette, so a frame with a palette of its own
// gets its own button face rather than the application's.
void TOperationHeaderAdapter::SetMeasurePanelColor(const TViewColor &color)
{
    m_frame.SetMeasurePanelColor(PaintColor(color, m_frame));
}

void TOperationHeaderAdapter::SetMeasureNum(const QString &text)
{
    m_frame.SetMeasureNum(text);
}

void TOperationHeaderAdapter::SetMeasureNumColor(const TViewColor &color)
{
    m_frame.SetMeasureNumColor(PaintColor(color, m_frame));
}

void TOperationHeaderAdapter::SetMeasureName(const QString &name)
{
    m_frame.SetMeasureName(name);
}

void TOperationHeaderAdapter::SetDevicePingImage(const QString &productSeries)
{
    m_frame.SetDevicePingImage(productSeries);
}

void TOperationHeaderAdapter::SetOutSideFrmBtnStyle(bool on_flg)
{
    m_frame.SetOutSideFrmBtnStyle(on_flg);
}

void TOperationHeaderAdapter::SetRealTimePanelVisible(bool visible)
{
    m_frame.SetRealTimePanelVisible(visible);
}

void TOperationHeaderAdapter::SetRealTimeBtnStyle(bool on_flg)
{
    m_frame.SetRealTimeBtnStyle(on_flg);
}

// ---------------------------------------------------------------------------
// One-axis value

void TOneAxisValueAdapter::SetDefaultDisplay()
{
    m_frame.SetDefaultDisplay();
}

// Value arrives as finished text and is passed on with resoType and the unit, so this adapter does
// no rounding or unit conversion.
void TOneAxisValueAdapter::SetCenterValue(const QString &Value, int resoType, const QString &unitsType)
{
    m_frame.SetCenterValue(Value, resoType, unitsType);
}

void TOneAxisValueAdapter::SetReference(const QString &refStr)
{
    m_frame.SetReference(refStr);
}

// The number is passed on without a range check; the same holds for the icon and direction codes
// below.
void TOneAxisValueAdapter::SetModeDisp(int mode)
{
    m_frame.SetModeDisp(mode);
}

void TOneAxisValueAdapter::SetCoefficientDisp(const QString &coffStr)
{
    m_frame.SetCoefficientDisp(coffStr);
}

void TOneAxisValueAdapter::SetRecordIcon(int status)
{
    m_frame.SetRecordIcon(status);
}

void TOneAxisValueAdapter::SetReceiveIcon(int rcvIcon)
{
    m_frame.SetReceiveIcon(rcvIcon);
}

void TOneAxisValueAdapter::SetBatteryIcon(const QString &battIconName)
{
    m_frame.SetBatteryIcon(battIconName);
}

void TOneAxisValueAdapter::SetHoldDisp(bool onoff)
{
    m_frame.SetHoldDisp(onoff);
}

void TOneAxisValueAdapter::SetDirectionDisp(int direct)
{
    m_frame.SetDirectionDisp(direct);
}

void TOneAxisValueAdapter::SetUnitDisp(const QString &unitType)
{
    m_frame.SetUnitDisp(unitType);
}

void TOneAxisValueAdapter::SetCommHist(const QString &histry)
{
    m_frame.SetCommHist(histry);
}

void TOneAxisValueAdapter::SetRecordFileValue(int filecnt)
{
    m_frame.SetRecordFileValue(filecnt);
}

void TOneAxisValueAdapter::SetRecordCountValue(int reccnt)
{
    m_frame.SetRecordCountValue(reccnt);
}

// The frame's SetColor gets the colours in this same order: font, background, NG font. All three
// have one type, so a swap would compile unnoticed.
void TOneAxisValueAdapter::SetColor(const TViewColor &FontColor, const TViewColor &BGColor,
                                    const TViewColor &NgFontColor)
{
    SetPaintColors(m_frame, FontColor, BGColor, NgFontColor);
}

// The three limits are handed over even when tolEnable is false, so what becomes of them then is
// up to the frame. Their order is base, high, low.
void TOneAxisValueAdapter::SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue)
{
    m_frame.SetTolerance(tolEnable, baseValue, heighValue, lowValue);
}

// ---------------------------------------------------------------------------
// Two-axis value

void TTwoAxisValueAdapter::SetDefaultDisplay()
{
    m_frame.SetDefaultDisplay();
}

// Both values share one resolution and one unit; the call has no room for different ones per axis.
void TTwoAxisValueAdapter::SetCenterValue(const QString &Xvalue, const QString &Yvalue, int resoType,
                                          const QString &unitsType)
{
    m_frame.SetCenterValue(Xvalue, Yvalue, resoType, unitsType);
}

void TTwoAxisValueAdapter::SetUnitDisp(const QString &unitType)
{
    m_frame.SetUnitDisp(unitType);
}

void TTwoAxisValueAdapter::SetAxisDisp(const QString &AxisX, const QString &AxisY)
{
    m_frame.SetAxisDisp(AxisX, AxisY);
}

void TTwoAxisValueAdapter::SetSBattery(const QString &batval)
{
    m_frame.SetSBattery(batval);
}

void TTwoAxisValueAdapter::SetDBattery(const QString &batval)
{
    m_frame.SetDBattery(batval);
}

void TTwoAxisValueAdapter::SetRecordIcon(int status)
{
    m_frame.SetRecordIcon(status);
}

void TTwoAxisValueAdapter::SetReceiveIcon(int rcvIcon)
{
    m_frame.SetReceiveIcon(rcvIcon);
}

void TTwoAxisValueAdapter::SetCommHist(const QString &histry)
{
    m_frame.SetCommHist(histry);
}

void TTwoAxisValueAdapter::SetColor(const TViewColor &FontColor, const TViewColor &BGColor,
                                    const TViewColor &NgFontColor)
{
    SetPaintColors(m_frame, FontColor, BGColor, NgFontColor);
}

void TTwoAxisValueAdapter::SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue)
{
    m_frame.SetTolerance(tolEnable, baseValue, heighValue, lowValue);
}

// ---------------------------------------------------------------------------
// Tolerance bars and input

void TToleranceBarAdapter::SetToleranceBar(double baseValue, double heighValue, double lowValue)
{
    // Unlike SetTolerance of the value views, this call has no enable flag; the bar widget of a
    // tolerance region is shown or hidden by TMainPagesAdapter::SetToleranceRegion.
    m_frame.SetToleranceBar(baseValue, heighValue, lowValue);
}

// The measured value is still text here and is not parsed, so empty or non-numeric text reaches
// the frame as it is.
void TToleranceBarAdapter::UpdateToleranceBar(const QString &measureValue)
{
    m_frame.UpdateToleranceBar(measureValue);
}

void TToleranceBarAdapter::SetColor(const TViewColor &okColor, const TViewColor &ngColor)
{
    SetPaintColors(m_frame, okColor, ngColor);
}

void TToleranceXYBarAdapter::SetToleranceBar(double baseValue, double heighValue, double lowValue)
{
    m_frame.SetToleranceBar(baseValue, heighValue, lowValue);
}

// X goes first and Y second; both are strings, so only the order tells them apart.
void TToleranceXYBarAdapter::UpdateToleranceBar(const QString &measureXValue, const QString &measureYValue)
{
    m_frame.UpdateToleranceBar(measureXValue, measureYValue);
}

void TToleranceXYBarAdapter::SetColor(const TViewColor &okColor, const TViewColor &ngColor)
{
    SetPaintColors(m_frame, okColor, ngColor);
}

void TToleranceInputAdapter::SetDeviceId(int deviceId)
{
    m_frame.SetDeviceId(deviceId);
}

// Four strings of one type, told apart by position alone: low, preset, high, nominal. The order
// differs from the base, high, low of the SetToleranceBar calls, so an argument list cannot be
// carried over from one to the other.
void TToleranceInputAdapter::SetToleranceTexts(const QString &low, const QString &preset, const QString &high,
                                               const QString &nominal)
{
    m_frame.SetToleranceTexts(low, preset, high, nominal);
}

void TToleranceInputAdapter::SetFileType(int filetype)
{
    m_frame.SetFileType(filetype);
}

int TToleranceInputAdapter::GetRecordFileType() const
{
    return m_frame.GetRecordFileType();
}

// ---------------------------------------------------------------------------
// Command strip and device list

void TCommandStripAdapter::UpdateCommandList(int deviceId, const TProductInfo &productInfo)
{
    m_frame.UpdateCommandList(deviceId, productInfo);
}

void TCommandStripAdapter::ClearCommandButtons()
{
    m_frame.ClearCommandButtons();
}

void TDeviceListAdapter::ClearCommList()
{
    m_frame.ClearCommList();
}

void TDeviceListAdapter::AddCommList(const TDeviceInfo &device)
{
    m_frame.AddCommList(device);
}

void TDeviceListAdapter::CollapsedNoDevice()
{
    m_frame.CollapsedNoDevice();
}

void TDeviceListAdapter::SetBatchRecordMethod(int position)
{
    m_frame.SetBatchRecordMethod(position);
}

void TDeviceListAdapter::ChangeConnectImage(int deviceId, int connectStatus)
{
    m_frame.ChangeConnectImage(deviceId, connectStatus);
}

void TDeviceListAdapter::SetActivePanel(int selectDeviceId)
{
    m_frame.SetActivePanel(selectDeviceId);
}

void TDeviceListAdapter::ChangeDeviceName(int deviceId, const QString &newName)
{
    m_frame.ChangeDeviceName(deviceId, newName);
}

// Returns nothing, as do the disconnect calls, so a caller cannot learn from the call itself
// whether the connection changed.
void TDeviceListAdapter::ConnectDeviceByID(int deviceId)
{
    m_frame.ConnectDeviceByID(deviceId);
}

void TDeviceListAdapter::DisconnectDeviceByID(int deviceId)
{
    m_frame.DisconnectDeviceByID(deviceId);
}

void TDeviceListAdapter::DisconnectDeviceAll()
{
    m_frame.DisconnectDeviceAll();
}

void TDeviceListAdapter::Execution_BatchRecord()
{
    m_frame.Execution_BatchRecord();
}

// ---------------------------------------------------------------------------
// List display

void TListDisplayAdapter::ClearCommList()
{
    m_frame.ClearCommList();
}

// The adapter remembers nothing about a device: later calls that take vector2_flg need it passed
// again, and it is not compared here with the value given when the device was added.
void TListDisplayAdapter::AddList(const TDeviceInfo &device, bool vector2_flg, int devcount)
{
    m_frame.AddList(device, vector2_flg, devcount);
}

void TListDisplayAdapter::SetMeasureInfo(int DeviceId, const TMeasuredValue &MeasureValue, bool vector2_flg)
{
    m_frame.SetMeasureInfo(DeviceId, MeasureValue, vector2_flg);
}

void TListDisplayAdapter::UpdateToleranceBar(int DeviceId, const TMeasuredValue &MeasureValue,
                                             bool vector2_flg)
{
    m_frame.UpdateToleranceBar(DeviceId, MeasureValue, vector2_flg);
}

void TListDisplayAdapter::SetToleranceBar(int DeviceId, bool tolEnable, double BaseValue, double HeighValue,
                                          double LowValue, bool vector2_flg)
{
    m_frame.SetToleranceBar(DeviceId, tolEnable, BaseValue, HeighValue, LowValue, vector2_flg);
}

// The colours come as plain stored numbers, not as TViewColor, so the two system colours cannot be
// asked for and no palette is needed.
void TListDisplayAdapter::SetToleranceBarColor(int DeviceId, std::int32_t OKColor, std::int32_t NGColor,
                                               bool vector2_flg)
{
    m_frame.SetToleranceBarColor(DeviceId, ColorFromStored(OKColor), ColorFromStored(NGColor), vector2_flg);
}

void TListDisplayAdapter::SetColor(int deviceID, std::int32_t FontColor, std::int32_t BGColor,
                                   std::int32_t NgFontColor)
{
    m_frame.SetColor(deviceID, ColorFromStored(FontColor), ColorFromStored(BGColor),
                     ColorFromStored(NgFontColor));
}

void TListDisplayAdapter::SetDeviceName(int DeviceId, const QString &new_name, bool vector2_flg)
{
    m_frame.SetDeviceName(DeviceId, new_name, vector2_flg);
}

void TListDisplayAdapter::SetRecordIcon(int DeviceId, int status, bool vector2_flg)
{
    m_frame.SetRecordIcon(DeviceId, status, vector2_flg);
}

void TListDisplayAdapter::SetReceiveIcon(int DeviceId, int rcvIcon, bool vector2_flg)
{
    m_frame.SetReceiveIcon(DeviceId, rcvIcon, vector2_flg);
}

void TListDisplayAdapter::SetRecordFileNum(int DeviceId, int filecnt, bool vector2_flg)
{
    m_frame.SetRecordFileNum(DeviceId, filecnt, vector2_flg);
}

void TListDisplayAdapter::SetRecordNum(int DeviceId, int reccnt, bool vector2_flg)
{
    m_frame.SetRecordNum(DeviceId, reccnt, vector2_flg);
}

// ---------------------------------------------------------------------------
// Floating windows

void TFloatingWindowsAdapter::ShowForm(int deviceID, bool vector2_flg,
                                       std::shared_ptr<const TLittleWindowSettings> littleWindowInfo)
{
    // The settings arrive by value and are moved on, which saves a second change of the shared
    // reference count. The local pointer must not be used after this line.
    m_list.ShowForm(deviceID, vector2_flg, std::move(littleWindowInfo));
}

void TFloatingWindowsAdapter::CloseForm(int deviceID)
{
    m_list.CloseForm(deviceID);
}

void TFloatingWindowsAdapter::CloseFormAll()
{
    m_list.CloseFormAll();
}

bool TFloatingWindowsAdapter::CheckDisplayed(int deviceID) const
{
    return m_list.CheckDisplayed(deviceID);
}

// The handler is moved into the call, so event must not be read afterwards. Device ID and button
// together say where it belongs.
void TFloatingWindowsAdapter::SetCmdButtonEvent(int deviceID, TCommandButton button,
                                                TFunc_ExecuteCommadButton event)
{
    m_list.SetCmdButtonEvent(deviceID, button, std::move(event));
}

void TFloatingWindowsAdapter::SetDefaultDisplay(int deviceID)
{
    m_list.SetDefaultDisplay(deviceID);
}

// Carries resoType but no unit, unlike SetCenterValue of the one-axis and two-axis views; the unit
// text has its own call, SetUnitDisp.
void TFloatingWindowsAdapter::SetMeasureInfo(int deviceID, const TMeasuredValue &measuredValue, int resoType)
{
    m_list.SetMeasureInfo(deviceID, measuredValue, resoType);
}

void TFloatingWindowsAdapter::SetReference(int deviceID, const QString &refStr)
{
    m_list.SetReference(deviceID, refStr);
}

void TFloatingWindowsAdapter::SetRecordIcon(int deviceID, int status)
{
    m_list.SetRecordIcon(deviceID, status);
}

void TFloatingWindowsAdapter::SetReceiveIcon(int deviceID, int rcvIcon)
{
    m_list.SetReceiveIcon(deviceID, rcvIcon);
}

void TFloatingWindowsAdapter::SetModeDisp(int deviceID, int mode)
{
    m_list.SetModeDisp(deviceID, mode);
}

void TFloatingWindowsAdapter::SetCoefficientDisp(int deviceID, const QString &coffStr)
{
    m_list.SetCoefficientDisp(deviceID, coffStr);
}

void TFloatingWindowsAdapter::SetBatteryIcon(int deviceID, const QString &batt)
{
    m_list.SetBatteryIcon(deviceID, batt);
}

void TFloatingWindowsAdapter::SetHoldDisp(int deviceID, bool onoff)
{
    m_list.SetHoldDisp(deviceID, onoff);
}

void TFloatingWindowsAdapter::SetDirectionDisp(int deviceID, int direct)
{
    m_list.SetDirectionDisp(deviceID, direct);
}

void TFloatingWindowsAdapter::SetUnitDisp(int deviceID, const QString &unitType)
{
    m_list.SetUnitDisp(deviceID, unitType);
}

void TFloatingWindowsAdapter::SetCommHist(int deviceID, const QString &histry)
{
    m_list.SetCommHist(deviceID, histry);
}

// The panel and font colours leave here as stored numbers, not as QColor values, and the same goes
// for the two colour calls below. A conversion added here would change what the list is given.
void TFloatingWindowsAdapter::SetDeviceName(int deviceID, std::int32_t panelColor, std::int32_t fontColor,
                                            const QString &iconName, const QString &number,
                                            const QString &deviceName)
{
    m_list.SetDeviceName(deviceID, panelColor, fontColor, iconName, number, deviceName);
}

void TFloatingWindowsAdapter::SetTMeasureValueColor(int deviceID, std::int32_t FontColor,
                                                    std::int32_t BGColor, std::int32_t NgFontColor)
{
    m_list.SetTMeasureValueColor(deviceID, FontColor, BGColor, NgFontColor);
}

void TFloatingWindowsAdapter::EnableToleranceBar(int deviceID, bool enable)
{
    m_list.EnableToleranceBar(deviceID, enable);
}

void TFloatingWindowsAdapter::SetToleranceBar(int deviceID, bool tolEnable, double BaseValue,
                                              double HeighValue, double LowValue)
{
    m_list.SetToleranceBar(deviceID, tolEnable, BaseValue, HeighValue, LowValue);
}

void TFloatingWindowsAdapter::SetToleranceBarColor(int deviceID, std::int32_t OKColor, std::int32_t NGColor)
{
    m_list.SetToleranceBarColor(deviceID, OKColor, NGColor);
}

void TFloatingWindowsAdapter::UpdateToleranceBar(int deviceID, const TMeasuredValue &MeasureValue)
{
    m_list.UpdateToleranceBar(deviceID, MeasureValue);
}

void TFloatingWindowsAdapter::UpdateCommandList(int deviceID, const TProductInfo &productInfo)
{
    m_list.UpdateCommandList(deviceID, productInfo);
}

// ---------------------------------------------------------------------------
// Pages

TMainPagesAdapter::TMainPagesAdapter(QStackedWidget &mainPages, QStackedWidget &valuePages,
                                     TToleranceRegion oneAxis, TToleranceRegion twoAxis)
    : m_mainPages(mainPages), m_valuePages(valuePages), m_regions{oneAxis, twoAxis}
{}

void TMainPagesAdapter::ShowMainPage(TMainPage page)
{
    // List gives index 1 and the single display index 0, so the pages must sit in the stacked
    // widget in that order.
    m_mainPages.setCurrentIndex(IndexOf(page));
}

void TMainPagesAdapter::ShowValuePage(TValuePage page)
{
    m_valuePages.setCurrentIndex(IndexOf(page));
}

// Sets up one value page's region without switching to that page, so it can be called before or
// after ShowValuePage. For TwoAxis, false and 40, IndexOf gives 1, m_regions[1] is taken, its bar
// and tolerance group are hidden, and its region becomes 40 pixels high.
void TMainPagesAdapter::SetToleranceRegion(TValuePage page, bool toleranceShown, int height)
{
    // IndexOf returns 0 or 1 and nothing else, so the subscript stays inside the two-element
    // array; the cast turns the int into the array's unsigned index type.
    const TToleranceRegion &region = m_regions[static_cast<std::size_t>(IndexOf(page))];
    region.Bar->setVisible(toleranceShown);
    // This addresses the tolerance group alone; the visibility of the input strip as a whole is
    // not set here.
    region.Input->SetToleranceGroupVisible(toleranceShown);
    // setFixedHeight sets the minimum and maximum height alike, so a layout cannot stretch or
    // shrink the region. It runs in the hidden case too, so the caller has to pass a height that
    // fits the state it asks for.
    region.Region->setFixedHeight(height);
}

} // namespace davro
