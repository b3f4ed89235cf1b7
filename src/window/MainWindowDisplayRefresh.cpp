// The main window's display refresh and device switching: the single
// display, the device list panel, the list display and the floating windows.

#include "window/MainWindowPresenter.h"

#include "manager/AppManager.h"
#include "manager/RecordClass.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"
#include "platform/DebugOutput.h"
#include "window/DeviceRowState.h"
#include "window/TwoAxisReading.h"

#include <optional>

namespace davro {

namespace {

// The reference text of a state's reference code in the single display.
QString ReferenceText(int refType)
{
    // A code outside the six gives an empty string, and the views are then handed empty text as
    // the reference.
    switch (refType) {
    case Ref1: return QStringLiteral("REF1");
    case Ref2: return QStringLiteral("REF2");
    case Ref3: return QStringLiteral("REF3");
    case Ref4: return QStringLiteral("REF4");
    case RefAbs: return QStringLiteral("ABS");
    case RefRel: return QStringLiteral("REL");
    default: return QString();
    }
}

// A floating window shows only the four numbered references.
QString FloatingReferenceText(int refType)
{
    // The range test relies on Ref1 to Ref4 being consecutive values. A code placed between them
    // would pass the test and take whatever ReferenceText gives for it.
    return refType >= Ref1 && refType <= Ref4 ? ReferenceText(refType) : QString();
}

// The single display shows the measuring direction and the bevel angle's
// judgement codes; anything else shows as no report.
int DirectionCode(int chaType)
{
    switch (chaType) {
    case ChaPlus:
    case ChaMinus:
    case ChaJudgeUpper:
    case ChaJudgeLower:
    case ChaJudgeUpperNg:
    case ChaJudgeLowerNg: return chaType;
    default: return ChaNoReport;
    }
}

// Narrower than DirectionCode: the judgement codes count as no report here. A state with
// ChaJudgeUpper keeps that code in the single display, while its floating window gets ChaNoReport.
int FloatingDirectionCode(int chaType)
{
    return chaType == ChaPlus || chaType == ChaMinus ? chaType : ChaNoReport;
}

QString CoefficientText(const QString &mulType)
{
    return mulType.isEmpty() ? QStringLiteral("    ") : QStringLiteral("\u00D7 ") + mulType;
}

constexpr int kModeCodes = 6; // mode codes below this are shown

// Product types whose values are shown as received, whatever the resolution.
bool ShowsAsReceived(int productType)
{
    return productType == 0 || productType == 9 || productType == 14;
}

// The batch-record method's list position for the stored batch type.
int BatchRecordPosition(int batchType)
{
    // Positions 0 and 1 are the stored type itself. Every other stored value, negative ones
    // included, lands on position 2, so the result is within 0 to 2 whatever the settings hold.
    return batchType == 0 || batchType == 1 ? batchType : 2;
}

TViewColor Stored(int color)
{
    return TViewColor::FromStored(color);
}

// The three tolerance texts of a state, when all are set.
bool HasToleranceTexts(const TToleranceInfo &tolerance)
{
    // The Preset text is not asked for: it is only copied into the input fields as text and never
    // read as a number here.
    return !tolerance.BaseLineVal.isEmpty() && !tolerance.UpperLimit.isEmpty()
           && !tolerance.LowerLimit.isEmpty();
}

// A state's tolerance texts read as numbers.
struct TToleranceNumbers {
    double Base = 0.0;
    double Upper = 0.0;
    double Lower = 0.0;
};

// The tolerance texts in format; none when one of them is no number.
std::optional<TToleranceNumbers> ReadToleranceNumbers(const TToleranceInfo &texts,
                                                      const TNumberFormat &format)
{
    const std::optional<double> base = TFloatSetting::StrToFloat(texts.BaseLineVal, format);
    const std::optional<double> upper = TFloatSetting::StrToFloat(texts.UpperLimit, format);
    const std::optional<double> lower = TFloatSetting::StrToFloat(texts.LowerLimit, format);
    // This tests whether a number was read, not its value, so a limit of 0 is accepted. One
    // unreadable text discards all three, and callers never see half a band.
    if (!base || !upper || !lower)
        return std::nullopt;
    return TToleranceNumbers{*base, *upper, *lower};
}

} // namespace

// ---------------------------------------------------------------------------
// Switching the single display

void TMainWindowPresenter::UpdateSingleDisplay(int deviceID)
{
    if (m_manager.GetDeviceNum() <= 0)
        return;
    // The lookup comes before any change, so an unknown id leaves the device shown until now, its
    // voice and its shortcuts as they were.
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    if (!device) {
        DebugOutput(QStringLiteral("[DBG] UpdateSingleDisplay device not found."));
        return;
    }
    // A name being edited belongs to the device displayed until now.
    if (DisplayedDeviceID != -1)
        m_views.Header.ConfirmMesureName();
    // This has to be set before the calls below. StopRealTimeDisplay acts on DisplayedDeviceID,
    // and both refreshes at the end compare against it to decide whether the single display is
    // drawn.
    DisplayedDeviceID = deviceID;

    if (m_manager.GetCnnectStatePort(deviceID) == ConnectOpen)
        StartVoice(deviceID);
    else
        EndVoice(deviceID);
    m_views.DeviceList.SetActivePanel(deviceID);

    // Display, Color, Measurement, Tol and Device are dereferenced without a test from here on, so
    // a device info must come with all of them set.
    const TColorSettings &color = *device->Display->Color;
    TOperationHeaderView &header = m_views.Header;
    header.SetMeasurePanelColor(Stored(color.Icon));
    header.SetMeasureNum(TDeviceRowState::NumberText(deviceID));
    header.SetMeasureNumColor(Stored(color.Icon));
    header.SetMeasureName(device->Name);
    header.SetDevicePingImage(m_manager.RequestSeriesIconName(deviceID));

    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceID);
    // A product that sends by itself, or an output on the interval, leaves
    // nothing to poll in real time.
    if ((product && product->SendType == 0) || device->GetOutPutType() == OutputOnInterval) {
        // This clears RealTimeMode in the info of the displayed device, which is already the new
        // one. It therefore has to run before the flag is read for the button and the pause below.
        StopRealTimeDisplay();
        header.SetRealTimePanelVisible(false);
    } else {
        header.SetRealTimePanelVisible(true);
    }
    const bool realTime = device->Measurement->Device->RealTimeMode;
    header.SetRealTimeBtnStyle(realTime);
    // The flag is inverted: a device in real-time mode is resumed with false, any other is paused
    // with true.
    m_manager.PauseRealTimeDisplay(deviceID, !realTime);
    // The button reflects whether this device's own floating window is open, so it has to be set
    // anew with each switch.
    header.SetOutSideFrmBtnStyle(m_views.FloatingWindows.CheckDisplayed(deviceID));

    m_views.OneAxisValue.SetReceiveIcon(ReceiveIconIdle);
    m_views.TwoAxisValue.SetReceiveIcon(ReceiveIconIdle);
    m_views.OneAxisValue.SetRecordFileValue(m_manager.Records().GetFileCnt(deviceID));
    m_views.OneAxisValue.SetRecordCountValue(m_manager.Records().GetRecordCnt(deviceID));

    const TToleranceSettings &tol = *device->Measurement->Tol;
    const TViewColor text = Stored(color.MeasText);
    const TViewColor background = Stored(color.MeasBackground);
    const TViewColor ng = Stored(color.MeasNg);
    const int regionHeight = tol.Enable ? kToleranceRegionHeight : kToleranceRegionClosedHeight;
    // The one-axis and the two-axis page take the same settings.
    const auto fillPage = [&](TValuePage page, auto &value, auto &bar, TToleranceInputView &input) {
        // The value and bar views differ in type between the two pages, hence the auto parameters;
        // the tolerance input is the same type for both. Whatever is called on value and bar here
        // must exist in the one-axis and the two-axis view alike.
        m_views.Pages.ShowValuePage(page);
        value.SetColor(text, background, ng);
        // The numbers go in the order baseline, upper, lower. The input texts below go lower,
        // preset, upper, baseline. The types are the same throughout, so the compiler does not
        // notice a swapped pair.
        value.SetTolerance(tol.Enable, tol.BaselineValue, tol.UpperLimit, tol.LowerLimit);
        m_views.Pages.SetToleranceRegion(page, tol.Enable, regionHeight);
        bar.SetToleranceBar(tol.BaselineValue, tol.UpperLimit, tol.LowerLimit);
        bar.SetColor(Stored(color.MeasOk), ng);
        input.SetDeviceId(deviceID);
        // The texts are written in m_userFormat, the format ReadToleranceNumbers is also given
        // when the state's tolerance texts are read back.
        input.SetToleranceTexts(TFloatSetting::FloatToStr(tol.LowerLimit, m_userFormat),
                                TFloatSetting::FloatToStr(tol.PresetValue, m_userFormat),
                                TFloatSetting::FloatToStr(tol.UpperLimit, m_userFormat),
                                TFloatSetting::FloatToStr(tol.BaselineValue, m_userFormat));
        input.SetFileType(device->Measurement->Device->RecordFileType);
    };
    // Only the page that fits the device is filled and brought up; the other keeps what it last
    // held.
    if (!IsTwoAxis(deviceID))
        fillPage(TValuePage::OneAxis, m_views.OneAxisValue, m_views.ToleranceBar, m_views.ToleranceInput);
    else
        fillPage(TValuePage::TwoAxis, m_views.TwoAxisValue, m_views.ToleranceXYBar, m_views.ToleranceXYInput);
    if (product)
        m_views.CommandStrip.UpdateCommandList(deviceID, *product);

    // The state goes on top of the settings. Where it has three readable tolerance texts,
    // ShowDisplayedState replaces the band just set from tol, so this call has to follow fillPage.
    RequestUpdateUICommon(deviceID);
    // This goes to the common part directly, not through RequestUpdateUIMV, so merely switching to
    // a device does not set its resolution type.
    if (const MeasuredValuePtr current = m_manager.RequestMeasureData(deviceID))
        RequestUpdateUIMVCommon(TMeasurementInfo{deviceID, current});

    // The command keys are those of the device shown.
    UnRegisterShortcut();
    RegisterShortcut(*device);
}

// Brings the single display back to the state without a device: blank header and texts, fixed
// colours on both pages, no command buttons and no shortcuts. The tolerance inputs get the id -1,
// the same mark for "none" that DisplayedDeviceID uses.
void TMainWindowPresenter::ClearSingleDisp()
{
    const TViewColor lime = Stored(kStoredLime);
    const TViewColor red = Stored(kStoredRed);
    TOperationHeaderView &header = m_views.Header;
    header.SetMeasurePanelColor(TViewColor::ButtonFace());
    header.SetMeasureNumColor(TViewColor::WindowText());
    header.SetMeasureNum(QString());
    header.SetMeasureName(QString());
    header.SetDevicePingImage(QString());
    header.SetOutSideFrmBtnStyle(false);

    m_views.TwoAxisValue.SetColor(lime, TViewColor::WindowText(), red);
    // A placeholder band with baseline 0, upper limit 1 and lower limit -1, so the bar still has a
    // range with its baseline in the middle.
    m_views.ToleranceXYBar.SetToleranceBar(0.0, 1.0, -1.0);
    m_views.ToleranceXYBar.SetColor(lime, lime);
    m_views.ToleranceXYInput.SetDeviceId(-1);
    m_views.ToleranceXYInput.SetToleranceTexts(QString(), QString(), QString(), QString());

    m_views.OneAxisValue.SetCenterValue(QString(), 4, QString());
    m_views.OneAxisValue.SetUnitDisp(QString());
    m_views.OneAxisValue.SetReceiveIcon(ReceiveIconHidden);
    m_views.OneAxisValue.SetColor(lime, Stored(kStoredBlack), red);
    m_views.ToleranceBar.SetToleranceBar(0.0, 1.0, -1.0);
    m_views.ToleranceBar.SetColor(lime, red);
    m_views.ToleranceInput.SetDeviceId(-1);
    m_views.ToleranceInput.SetToleranceTexts(QString(), QString(), QString(), QString());

    m_views.CommandStrip.ClearCommandButtons();
    UnRegisterShortcut();
    // From here on ShowOutSideForm and ChangeDeviceName return at once, refreshes skip the single
    // display, and the next UpdateSingleDisplay does not confirm a name in the header.
    DisplayedDeviceID = -1;
}

// ---------------------------------------------------------------------------
// State refresh

void TMainWindowPresenter::RequestUpdateUI(int deviceID)
{
    RequestUpdateUICommon(deviceID);
}

// The id given matters only for the single display, which is drawn when that device is the one
// shown. The device list, the floating windows and the list display are refreshed for every device
// on each call, so the cost grows with the number of devices.
void TMainWindowPresenter::RequestUpdateUICommon(int deviceID)
{
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    if (deviceID == DisplayedDeviceID && state)
        ShowDisplayedState(deviceID, *state);

    const std::vector<int> ids = DeviceIds();
    for (const int id : ids) {
        const std::shared_ptr<const TDeviceState> each = m_manager.GetDeviceState(id);
        // A device without a state, or with a code that is no connect status, keeps the image it
        // has.
        if (each && TDeviceRowState::IsConnectStatus(each->ConnectState))
            m_views.DeviceList.ChangeConnectImage(id, each->ConnectState);
    }
    for (const int id : ids)
        UpdateOutSideFrmUI(id);
    for (const int id : ids)
        UpadateListDisplay(id);
}

// Draws the indicators first, then the tolerance band, then the latest value. The indicators go to
// the one-axis view even for a two-axis device. The value is reached only with a readable band;
// without one, it is RequestUpdateUIMVCommon that brings the value to the display.
void TMainWindowPresenter::ShowDisplayedState(int deviceID, const TDeviceState &state)
{
    TOneAxisValueView &oneAxis = m_views.OneAxisValue;
    if (m_manager.RequestAppSettingsProductInfo(deviceID))
        oneAxis.SetBatteryIcon(m_manager.RequestBatteryIconName(deviceID, state.BatState));
    // With the limit at 6, code 5 is shown, while code 6 is only logged and the mode shown before
    // stays.
    if (state.ModeType < kModeCodes)
        oneAxis.SetModeDisp(state.ModeType);
    else
        DebugOutput(QStringLiteral("[DBG] RequestUpdateUI TCmdModeType unknown. ")
                    + QString::number(state.ModeType));
    oneAxis.SetCoefficientDisp(CoefficientText(state.MulType));
    // Every code other than HoldOn shows as not held. The floating windows are stricter and leave
    // their hold display alone for an unknown code.
    oneAxis.SetHoldDisp(state.HoldType == HoldOn);
    oneAxis.SetReference(ReferenceText(state.RefType));
    oneAxis.SetDirectionDisp(DirectionCode(state.ChaType));

    const TToleranceInfo &texts = state.tolerance;
    if (!HasToleranceTexts(texts))
        return;
    const std::optional<TToleranceNumbers> band = ReadToleranceNumbers(texts, m_userFormat);
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    if (!band || !device) {
        DebugOutput(QStringLiteral("[DBG] RequestUpdateUI tolerance is no number: %1 %2 %3")
                        .arg(texts.BaseLineVal, texts.UpperLimit, texts.LowerLimit));
        return;
    }
    const bool enable = device->Measurement->Tol->Enable;
    const auto showBand = [&](auto &value, auto &bar, TToleranceInputView &input) {
        // The bar and the value view take the numbers read from the texts. The input fields take
        // the state's own texts, so they show them exactly as held, without a round trip through
        // double.
        bar.SetToleranceBar(band->Base, band->Upper, band->Lower);
        input.SetToleranceTexts(texts.LowerLimit, texts.Preset, texts.UpperLimit, texts.BaseLineVal);
        value.SetTolerance(enable, band->Base, band->Upper, band->Lower);
    };
    const MeasuredValuePtr current = m_manager.RequestMeasureData(deviceID);
    // With no measurement yet, calculated stays null. The dynamic_casts below then give null as
    // well, and only the band is updated.
    const MeasuredValuePtr calculated = current ? m_manager.GetCalcMesValue(*current) : nullptr;
    if (!IsTwoAxis(deviceID)) {
        showBand(oneAxis, m_views.ToleranceBar, m_views.ToleranceInput);
        // The device decides the branch and the cast checks the value. If a value of the other
        // kind is still held for this device, nothing is drawn rather than misread.
        if (const auto *normal = dynamic_cast<const TMeasuredValueNormal *>(calculated.get()))
            ShowValueOneAxis(deviceID, *normal, state.ResoType);
        return;
    }
    showBand(m_views.TwoAxisValue, m_views.ToleranceXYBar, m_views.ToleranceXYInput);
    if (auto *xy = dynamic_cast<TMeasuredValueXY *>(calculated.get())) {
        // This writes the converted texts into xy, and the two calls below read them from there,
        // so it has to come first.
        ConvertTwoAxis(deviceID, *xy, state.ResoType);
        m_views.TwoAxisValue.SetCenterValue(xy->ValueX, xy->ValueY, state.ResoType, xy->Units);
        MoveTwoAxisBar(*xy);
    }
}

// Converts the value, passes the same text to the voice and the display, and returns it.
// RequestUpdateUIMVCommon stores the returned text in its value to serve the list bar and the
// floating window; ShowDisplayedState has no use for it.
QString TMainWindowPresenter::ShowValueOneAxis(int deviceID, const TMeasuredValueNormal &calculated,
                                               int resoType)
{
    const QString converted = m_manager.ConvertMeasuredValue(deviceID, calculated.Value, calculated.Units);
    SetVoiceValue(converted, resoType);
    m_views.OneAxisValue.SetCenterValue(converted, resoType, calculated.Units);
    // The bar judges the calculated value, before any conversion of units.
    if (TMeasuredValue::ErrorCheckMeasValue(calculated.Value))
        m_views.ToleranceBar.UpdateToleranceBar(calculated.Value);
    return converted;
}

// Overwrites both axis values in place but leaves Units as it is. It must run only once on an
// object: a second call would convert the converted texts again. It also feeds the voice, so it is
// meant for the displayed device only.
void TMainWindowPresenter::ConvertTwoAxis(int deviceID, TMeasuredValueXY &calculated, int resoType)
{
    calculated.ValueX = m_manager.ConvertMeasuredValue(deviceID, calculated.ValueX, calculated.Units);
    calculated.ValueY = m_manager.ConvertMeasuredValue(deviceID, calculated.ValueY, calculated.Units);
    SetVoiceValueX(calculated.ValueX, resoType);
    SetVoiceValueY(calculated.ValueY, resoType);
}

// The counterpart of ConvertTwoAxis and ShowValueOneAxis for devices that are not displayed, and
// for floating windows. It works on a copy, so the argument stays unconverted, and neither the
// voice nor a view is touched.
MeasuredValuePtr TMainWindowPresenter::InShownUnits(int deviceID, const TMeasuredValue &calculated) const
{
    return VisitMeasuredValue(
        calculated,
        [&](const TMeasuredValueNormal &normal) -> MeasuredValuePtr {
            // Copying the whole value first keeps its other fields, such as Units, and only the
            // measured text is replaced.
            auto value = std::make_shared<TMeasuredValueNormal>(normal);
            value->Value = m_manager.ConvertMeasuredValue(deviceID, normal.Value, normal.Units);
            return value;
        },
        [&](const TMeasuredValueXY &xy) -> MeasuredValuePtr {
            auto value = std::make_shared<TMeasuredValueXY>(xy);
            value->ValueX = m_manager.ConvertMeasuredValue(deviceID, xy.ValueX, xy.Units);
            value->ValueY = m_manager.ConvertMeasuredValue(deviceID, xy.ValueY, xy.Units);
            return value;
        });
}

// One axis that passes the check is enough to move the bar, and both texts are then handed over.
// Only when both fail does the bar stay where it was.
void TMainWindowPresenter::MoveTwoAxisBar(const TMeasuredValueXY &value)
{
    if (TMeasuredValue::ErrorCheckMeasValue(value.ValueX)
        || TMeasuredValue::ErrorCheckMeasValue(value.ValueY))
        m_views.ToleranceXYBar.UpdateToleranceBar(value.ValueX, value.ValueY);
}

// ---------------------------------------------------------------------------
// Value refresh

void TMainWindowPresenter::RequestUpdateUIMV(const TMeasurementInfo &measurementInfo)
{
    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(measurementInfo.DeviceId);
    // This has to come before the common part, which takes the resolution for all its views from
    // the device state.
    if (product && ShowsAsReceived(product->ProductType))
        m_manager.RequestSetResolutionType(measurementInfo.DeviceId, 4);
    RequestUpdateUIMVCommon(measurementInfo);
}

// Brings one measurement to every place that shows it: the single display if the device is the one
// shown, then its list row and its floating window. It runs for every device that reports,
// displayed or not.
void TMainWindowPresenter::RequestUpdateUIMVCommon(const TMeasurementInfo &measurementInfo)
{
    const int deviceID = measurementInfo.DeviceId;
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    // The device info serves only as a check here: a value for an id without settings, or without
    // a state, is dropped before any view changes.
    if (!device || !state || !measurementInfo.MeasuredValue)
        return;
    const MeasuredValuePtr calculated = m_manager.GetCalcMesValue(*measurementInfo.MeasuredValue);
    if (!calculated)
        return;
    const int resoType = state->ResoType;
    // What the list row's bar and the floating window are given: the value
    // in the units it is shown in, for every device. The displayed device's
    // value, a fresh copy, is converted in place as the single display shows it.
    MeasuredValuePtr shown = calculated;
    if (deviceID != DisplayedDeviceID) {
        // Only the displayed device takes the other branch, which feeds the voice. The rest are
        // converted silently.
        shown = InShownUnits(deviceID, *calculated);
    } else {
        VisitMeasuredValue(
            *calculated,
            [&](TMeasuredValueNormal &normal) {
                // shown points to the same object as calculated, so storing the returned text here
                // is what gives the list bar and the floating window the converted value. The
                // single display's bar has already been moved with the unconverted one inside the
                // call.
                normal.Value = ShowValueOneAxis(deviceID, normal, resoType);
                m_views.OneAxisValue.SetUnitDisp(normal.Units);
                // The page follows the kind of value that arrived, while the list row below is
                // chosen by IsTwoAxis.
                m_views.Pages.ShowValuePage(TValuePage::OneAxis);
            },
            [&](TMeasuredValueXY &xy) {
                // The reading on the next line is taken from xy, so the conversion has to be done
                // by then.
                ConvertTwoAxis(deviceID, xy, resoType);
                const TTwoAxisReading reading = TTwoAxisReading::Of(xy);
                TTwoAxisValueView &twoAxis = m_views.TwoAxisValue;
                twoAxis.SetCenterValue(reading.ValueX, reading.ValueY, resoType, reading.Units);
                twoAxis.SetSBattery(xy.Sbatval);
                twoAxis.SetDBattery(xy.Dbatval);
                twoAxis.SetAxisDisp(xy.AxisX, xy.AxisY);
                MoveTwoAxisBar(xy);
                m_views.Pages.ShowValuePage(TValuePage::TwoAxis);
            });
    }
    const bool twoAxis = IsTwoAxis(deviceID);
    // The row's text comes from a separate request made with the resolution, not from shown. If
    // that request gives nothing, the row keeps its text, but its bar below is still moved.
    if (const MeasuredValuePtr rounded = m_manager.RequestMeasureDataEx(deviceID, resoType))
        m_views.ListDisplay.SetMeasureInfo(deviceID, *rounded, twoAxis);
    m_views.ListDisplay.UpdateToleranceBar(deviceID, *shown, twoAxis);
    m_views.FloatingWindows.SetMeasureInfo(deviceID, *shown, resoType);
    m_views.FloatingWindows.UpdateToleranceBar(deviceID, *shown);
}

// ---------------------------------------------------------------------------
// Floating windows and the list display

void TMainWindowPresenter::RequestUpdateOutSideFrmUI()
{
    for (const int id : DeviceIds())
        UpdateOutSideFrmUI(id);
}

void TMainWindowPresenter::RequestUpdateListDisplay()
{
    for (const int id : DeviceIds())
        UpadateListDisplay(id);
}

// Refreshes one floating window from the device state: indicators first, then the band, then the
// latest value. As in the single display, missing or unreadable tolerance texts end it before the
// value; here this happens without a log line.
void TMainWindowPresenter::UpdateOutSideFrmUI(int deviceID)
{
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    if (!state)
        return;
    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceID);
    TFloatingWindowsView &floating = m_views.FloatingWindows;
    if (product)
        floating.SetBatteryIcon(deviceID, m_manager.RequestBatteryIconName(deviceID, state->BatState));
    if (state->ModeType < kModeCodes)
        floating.SetModeDisp(deviceID, state->ModeType);
    else
        DebugOutput(QStringLiteral("[DBG] RequestUpdateUI TCmdModeType unknown. ")
                    + QString::number(state->ModeType));
    floating.SetCoefficientDisp(deviceID, CoefficientText(state->MulType));
    // Both known codes are named so that an unknown one is logged and leaves the hold display
    // unchanged, instead of passing for "off".
    if (state->HoldType == HoldOn || state->HoldType == HoldOff)
        floating.SetHoldDisp(deviceID, state->HoldType == HoldOn);
    else
        DebugOutput(QStringLiteral("[DBG] RequestUpdateUI TCmdHoldType unknown."));
    floating.SetReference(deviceID, FloatingReferenceText(state->RefType));
    floating.SetDirectionDisp(deviceID, FloatingDirectionCode(state->ChaType));

    const TToleranceInfo &texts = state->tolerance;
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    if (!HasToleranceTexts(texts) || !device)
        return;
    const std::optional<TToleranceNumbers> band = ReadToleranceNumbers(texts, m_userFormat);
    if (!band)
        return;
    // The numbers come from the state's texts, but whether the bar is enabled comes from the
    // device settings. The band is set before the value below moves the bar.
    floating.SetToleranceBar(deviceID, device->Measurement->Tol->Enable, band->Base, band->Upper,
                             band->Lower);
    const MeasuredValuePtr current = m_manager.RequestMeasureData(deviceID);
    if (const MeasuredValuePtr calculated = current ? m_manager.GetCalcMesValue(*current) : nullptr) {
        // A converted copy is used for both calls, so the text and the bar of the window work from
        // the same value.
        const MeasuredValuePtr shown = InShownUnits(deviceID, *calculated);
        floating.SetMeasureInfo(deviceID, *shown, state->ResoType);
        floating.UpdateToleranceBar(deviceID, *shown);
    }
}

// Refreshes one row of the list display. The colours are applied first, so a change of colour
// reaches the row even when the tolerance texts are missing; the band, the bar and the value need
// all three.
void TMainWindowPresenter::UpadateListDisplay(int deviceID)
{
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    if (!state || !device)
        return;
    const TColorSettings &color = *device->Display->Color;
    TListDisplayView &list = m_views.ListDisplay;
    // The list and the floating windows take colours as the stored numbers. Only the views of the
    // single display are given them through Stored.
    list.SetColor(deviceID, color.MeasText, color.MeasBackground, color.MeasNg);

    const TToleranceInfo &texts = state->tolerance;
    if (!HasToleranceTexts(texts))
        return;
    const std::optional<TToleranceNumbers> band = ReadToleranceNumbers(texts, m_userFormat);
    if (!band)
        return;
    const bool twoAxis = IsTwoAxis(deviceID);
    list.SetToleranceBar(deviceID, device->Measurement->Tol->Enable, band->Base, band->Upper, band->Lower,
                         twoAxis);
    list.SetToleranceBarColor(deviceID, color.MeasOk, color.MeasNg, twoAxis);
    if (const MeasuredValuePtr current = m_manager.RequestMeasureData(deviceID))
        list.UpdateToleranceBar(deviceID, *current, twoAxis);
    // The row's text is requested at the state's resolution, as in RequestUpdateUIMVCommon, so
    // both paths write the same kind of text.
    if (const MeasuredValuePtr rounded = m_manager.RequestMeasureDataEx(deviceID, state->ResoType))
        list.SetMeasureInfo(deviceID, *rounded, twoAxis);
}

// Fills a floating window from the settings alone: name, number, icon, colours, band and commands.
// What depends on the device state comes from UpdateOutSideFrmUI.
void TMainWindowPresenter::UpdateOutSideForDisplay(int deviceID)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    if (!device)
        return;
    const TColorSettings &color = *device->Display->Color;
    const TToleranceSettings &tol = *device->Measurement->Tol;
    TFloatingWindowsView &floating = m_views.FloatingWindows;
    floating.SetDeviceName(deviceID, color.Icon, color.Icon, m_manager.RequestSeriesIconName(deviceID),
                           TDeviceRowState::NumberText(deviceID), device->Name);
    floating.SetTMeasureValueColor(deviceID, color.MeasText, color.MeasBackground, color.MeasNg);
    floating.EnableToleranceBar(deviceID, tol.Enable);
    // This band from the settings holds until UpdateOutSideFrmUI finds three readable tolerance
    // texts in the state and replaces it.
    floating.SetToleranceBar(deviceID, tol.Enable, tol.BaselineValue, tol.UpperLimit, tol.LowerLimit);
    floating.SetToleranceBarColor(deviceID, color.MeasOk, color.MeasNg);
    if (const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceID))
        floating.UpdateCommandList(deviceID, *product);
}

// Opens or closes the window of the displayed device only; with DisplayedDeviceID at -1 there is
// none to act on.
void TMainWindowPresenter::ShowOutSideForm(bool show_flg)
{
    if (DisplayedDeviceID == -1)
        return;
    if (show_flg)
        m_views.FloatingWindows.ShowForm(DisplayedDeviceID, IsTwoAxis(DisplayedDeviceID),
                                         m_manager.RequestAppSettingsLittleWindow());
    else
        m_views.FloatingWindows.CloseForm(DisplayedDeviceID);
}

// Prepares a floating window in layers: button handlers, defaults, settings, then the device
// state. The order matters, as each later step writes over what an earlier one put in the same
// place, such as the tolerance band.
void TMainWindowPresenter::NoticeShowOutSideForm(int deviceID)
{
    // The buttons are taken from the command strip's table, so a button added there gets its
    // handler in the floating windows too.
    for (const TCommandButtonInfo &button : TCommandStrip::Table())
        m_views.FloatingWindows.SetCmdButtonEvent(deviceID, button.Button,
                                                  CommandButtonEvents.Of(button.Button));
    m_views.FloatingWindows.SetDefaultDisplay(deviceID);
    UpdateOutSideForDisplay(deviceID);
    UpdateOutSideFrmUI(deviceID);
    m_views.FloatingWindows.SetReceiveIcon(deviceID, ReceiveIconIdle);
}

// The header button speaks for the displayed device alone, so closing another device's window must
// not release it.
void TMainWindowPresenter::NoticeCloseOutSideForm(int deviceID)
{
    if (deviceID == DisplayedDeviceID)
        m_views.Header.SetOutSideFrmBtnStyle(false);
}

// ---------------------------------------------------------------------------
// Device list, list display, pages, names and real-time display

void TMainWindowPresenter::UpdateCommList()
{
    TDeviceListView &list = m_views.DeviceList;
    list.ClearCommList();
    // The list was emptied above and is built anew in the order of DeviceIds; an id without device
    // info gets no entry.
    for (const int id : DeviceIds()) {
        if (const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(id))
            list.AddCommList(*device);
    }
    list.CollapsedNoDevice();
    list.SetBatchRecordMethod(BatchRecordPosition(m_manager.AppSettings().BatchType));
}

void TMainWindowPresenter::RefreshListDisplayList()
{
    m_views.ListDisplay.ClearCommList();
    // The ids are kept in a variable because every row is also told how many devices there are.
    const std::vector<int> ids = DeviceIds();
    for (const int id : ids) {
        if (const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(id))
            m_views.ListDisplay.AddList(*device, IsTwoAxis(id), static_cast<int>(ids.size()));
    }
}

void TMainWindowPresenter::ChangeListDisp()
{
    m_views.Pages.ShowMainPage(TMainPage::List);
}

void TMainWindowPresenter::ChangeSingleDisp()
{
    m_views.Pages.ShowMainPage(TMainPage::Single);
}

void TMainWindowPresenter::ChangeDeviceName(const QString &name)
{
    if (DisplayedDeviceID == -1)
        return;
    // The name goes to the settings through the manager, and to the two lists directly, so neither
    // has to be rebuilt.
    m_manager.SetDeviceName(DisplayedDeviceID, name);
    m_views.DeviceList.ChangeDeviceName(DisplayedDeviceID, name);
    m_views.ListDisplay.SetDeviceName(DisplayedDeviceID, name, IsTwoAxis(DisplayedDeviceID));
}

void TMainWindowPresenter::StartRealTimeDisplay()
{
    if (const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(DisplayedDeviceID)) {
        // UpdateSingleDisplay reads this flag when it switches to a device and resumes or pauses
        // it accordingly, so the flag and the pause call must change together.
        device->Measurement->Device->RealTimeMode = true;
        m_manager.PauseRealTimeDisplay(DisplayedDeviceID, false);
    }
}

// Besides ending real-time display on request, this is used by UpdateSingleDisplay for devices
// with nothing to poll. It leaves the header alone; the button style is set by
// UpdateSingleDisplay.
void TMainWindowPresenter::StopRealTimeDisplay()
{
    if (const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(DisplayedDeviceID)) {
        device->Measurement->Device->RealTimeMode = false;
        m_manager.PauseRealTimeDisplay(DisplayedDeviceID, true);
    }
}

} // namespace davro
