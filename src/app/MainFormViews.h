/*
 * Connects abstract view interfaces to concrete frames, so code that holds only a view can drive
 * the display without knowing the frame classes. Each frame adapter is bound to its frame in the
 * constructor and owns nothing, so the frame must live at least as long as the adapter.
 * TMainPagesAdapter is built differently: it holds two page stacks and, for each value page,
 * pointers to the widgets of its tolerance region, and its IndexOf functions tie the page enums to
 * positions in them.
 */
#pragma once

// The views of the main window's logic over the frames of the main window:
// one adapter per view, each forwarding every operation one to one to its
// frame and turning the logic's colours (stored colours and the two system
// colours of an empty display) into the colours the frame paints with.

#include "window/CommandStripView.h"
#include "window/DeviceListView.h"
#include "window/FloatingWindowsView.h"
#include "window/ListDisplayView.h"
#include "window/MainPagesView.h"
#include "window/OneAxisValueView.h"
#include "window/OperationHeaderView.h"
#include "window/ToleranceBarView.h"
#include "window/ToleranceInputView.h"
#include "window/ToleranceXYBarView.h"
#include "window/TwoAxisValueView.h"

#include <array>

// Only references and pointers to these classes appear below, so a declaration is enough and users
// of this header need not include the widget headers.
class QStackedWidget;
class QWidget;

namespace davro {

// Binding a reference in the inline constructors works with these incomplete types. Calling a
// frame's method does not, so such bodies belong in the source file.
class TCommandListFrme;
class TCommunicationListFrme;
class TListMeasureFrme;
class TMeasureAG45XYValueFrme;
class TMeasureOperationFrme;
class TMeasureValueFrme;
class TOutSideFormList;
class TToleranceAG45XYFrme;
class TToleranceFrme;
class TToleranceSettingFrme;

class TOperationHeaderAdapter final : public TOperationHeaderView {
public:
    explicit TOperationHeaderAdapter(TMeasureOperationFrme &frame) : m_frame(frame) {}

    void ConfirmMesureName() override;
    void SetMeasurePanelColor(const TViewColor &color) override;
    void SetMeasureNum(const QString &text) override;
    void SetMeasureNumColor(const TViewColor &color) override;
    void SetMeasureName(const QString &name) override;
    void SetDevicePingImage(const QString &productSeries) override;
    void SetOutSideFrmBtnStyle(bool on_flg) override;
    void SetRealTimePanelVisible(bool visible) override;
    void SetRealTimeBtnStyle(bool on_flg) override;

private:
    // A reference cannot be rebound, so an adapter stays with its frame for life and cannot be
    // assigned to. The frame is not deleted here.
    TMeasureOperationFrme &m_frame;
};

// The class has setters only and keeps no copy of what was set, so nothing can be read back
// through it.
class TOneAxisValueAdapter final : public TOneAxisValueView {
public:
    explicit TOneAxisValueAdapter(TMeasureValueFrme &frame) : m_frame(frame) {}

    void SetDefaultDisplay() override;
    void SetCenterValue(const QString &Value, int resoType, const QString &unitsType) override;
    void SetReference(const QString &refStr) override;
    void SetModeDisp(int mode) override;
    void SetCoefficientDisp(const QString &coffStr) override;
    void SetRecordIcon(int status) override;
    void SetReceiveIcon(int rcvIcon) override;
    void SetBatteryIcon(const QString &battIconName) override;
    void SetHoldDisp(bool onoff) override;
    void SetDirectionDisp(int direct) override;
    void SetUnitDisp(const QString &unitType) override;
    void SetCommHist(const QString &histry) override;
    void SetRecordFileValue(int filecnt) override;
    void SetRecordCountValue(int reccnt) override;
    // The three colours are set together; there is no call for one alone, so a caller that changes
    // one must supply the other two as well.
    void SetColor(const TViewColor &FontColor, const TViewColor &BGColor,
                  const TViewColor &NgFontColor) override;
    void SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue) override;

private:
    TMeasureValueFrme &m_frame;
};

// Has no calls for reference, mode, coefficient, hold, direction or record counts, so unlike with
// the one-axis view the logic cannot send those through here.
class TTwoAxisValueAdapter final : public TTwoAxisValueView {
public:
    explicit TTwoAxisValueAdapter(TMeasureAG45XYValueFrme &frame) : m_frame(frame) {}

    void SetDefaultDisplay() override;
    void SetCenterValue(const QString &Xvalue, const QString &Yvalue, int resoType,
                        const QString &unitsType) override;
    void SetUnitDisp(const QString &unitType) override;
    void SetAxisDisp(const QString &AxisX, const QString &AxisY) override;
    void SetSBattery(const QString &batval) override;
    void SetDBattery(const QString &batval) override;
    void SetRecordIcon(int status) override;
    void SetReceiveIcon(int rcvIcon) override;
    void SetCommHist(const QString &histry) override;
    void SetColor(const TViewColor &FontColor, const TViewColor &BGColor,
                  const TViewColor &NgFontColor) override;
    void SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue) override;

private:
    TMeasureAG45XYValueFrme &m_frame;
};

// Limits and measured value come in separate calls: SetToleranceBar gives the limits,
// UpdateToleranceBar the value to set against them.
class TToleranceBarAdapter final : public TToleranceBarView {
public:
    explicit TToleranceBarAdapter(TToleranceFrme &frame) : m_frame(frame) {}

    void SetToleranceBar(double baseValue, double heighValue, double lowValue) override;
    void UpdateToleranceBar(const QString &measureValue) override;
    void SetColor(const TViewColor &okColor, const TViewColor &ngColor) override;

private:
    TToleranceFrme &m_frame;
};

class TToleranceXYBarAdapter final : public TToleranceXYBarView {
public:
    explicit TToleranceXYBarAdapter(TToleranceAG45XYFrme &frame) : m_frame(frame) {}

    void SetToleranceBar(double baseValue, double heighValue, double lowValue) override;
    void UpdateToleranceBar(const QString &measureXValue, const QString &measureYValue) override;
    void SetColor(const TViewColor &okColor, const TViewColor &ngColor) override;

private:
    TToleranceAG45XYFrme &m_frame;
};

// Tolerances pass through here as text, not as numbers as in the bar adapters, so nothing is
// rounded or parsed between the caller and the frame.
class TToleranceInputAdapter final : public TToleranceInputView {
public:
    explicit TToleranceInputAdapter(TToleranceSettingFrme &frame) : m_frame(frame) {}

    void SetDeviceId(int deviceId) override;
    void SetToleranceTexts(const QString &low, const QString &preset, const QString &high,
                           const QString &nominal) override;
    void SetFileType(int filetype) override;
    // The const covers the adapter alone: through a reference member the compiler would also
    // accept a call that changes the frame.
    int GetRecordFileType() const override;

private:
    TToleranceSettingFrme &m_frame;
};

class TCommandStripAdapter final : public TCommandStripView {
public:
    explicit TCommandStripAdapter(TCommandListFrme &frame) : m_frame(frame) {}

    void UpdateCommandList(int deviceId, const TProductInfo &productInfo) override;
    void ClearCommandButtons() override;

private:
    TCommandListFrme &m_frame;
};

// Devices are handed over whole in AddCommList and addressed by ID in later calls. The adapter
// holds no list of its own and does not check that an ID is known.
class TDeviceListAdapter final : public TDeviceListView {
public:
    explicit TDeviceListAdapter(TCommunicationListFrme &frame) : m_frame(frame) {}

    void ClearCommList() override;
    void AddCommList(const TDeviceInfo &device) override;
    void CollapsedNoDevice() override;
    void SetBatchRecordMethod(int position) override;
    void ChangeConnectImage(int deviceId, int connectStatus) override;
    void SetActivePanel(int selectDeviceId) override;
    void ChangeDeviceName(int deviceId, const QString &newName) override;
    void ConnectDeviceByID(int deviceId) override;
    void DisconnectDeviceByID(int deviceId) override;
    void DisconnectDeviceAll() override;
    void Execution_BatchRecord() override;

private:
    TCommunicationListFrme &m_frame;
};

class TListDisplayAdapter final : public TListDisplayView {
public:
    explicit TListDisplayAdapter(TListMeasureFrme &frame) : m_frame(frame) {}

    void ClearCommList() override;
    void AddList(const TDeviceInfo &device, bool vector2_flg, int devcount) override;
    void SetMeasureInfo(int DeviceId, const TMeasuredValue &MeasureValue, bool vector2_flg) override;
    void UpdateToleranceBar(int DeviceId, const TMeasuredValue &MeasureValue, bool vector2_flg) override;
    void SetToleranceBar(int DeviceId, bool tolEnable, double BaseValue, double HeighValue, double LowValue,
                         bool vector2_flg) override;
    void SetToleranceBarColor(int DeviceId, std::int32_t OKColor, std::int32_t NGColor,
                              bool vector2_flg) override;
    // Carries no vector2_flg, unlike SetToleranceBarColor, so the frame has just the ID to go by.
    void SetColor(int deviceID, std::int32_t FontColor, std::int32_t BGColor,
                  std::int32_t NgFontColor) override;
    void SetDeviceName(int DeviceId, const QString &new_name, bool vector2_flg) override;
    void SetRecordIcon(int DeviceId, int status, bool vector2_flg) override;
    void SetReceiveIcon(int DeviceId, int rcvIcon, bool vector2_flg) override;
    void SetRecordFileNum(int DeviceId, int filecnt, bool vector2_flg) override;
    void SetRecordNum(int DeviceId, int reccnt, bool vector2_flg) override;

private:
    TListMeasureFrme &m_frame;
};

// Bound to a list of windows rather than to a single frame, so the calls name their device by ID;
// CloseFormAll is the one that takes none.
class TFloatingWindowsAdapter final : public TFloatingWindowsView {
public:
    explicit TFloatingWindowsAdapter(TOutSideFormList &list) : m_list(list) {}

    // The settings are shared and const: the receiver can read but not change them through this
    // pointer, and they stay alive as long as a holder remains.
    void ShowForm(int deviceID, bool vector2_flg,
                  std::shared_ptr<const TLittleWindowSettings> littleWindowInfo) override;
    void CloseForm(int deviceID) override;
    void CloseFormAll() override;
    bool CheckDisplayed(int deviceID) const override;
    void SetCmdButtonEvent(int deviceID, TCommandButton button, TFunc_ExecuteCommadButton event) override;
    void SetDefaultDisplay(int deviceID) override;
    void SetMeasureInfo(int deviceID, const TMeasuredValue &measuredValue, int resoType) override;
    void SetReference(int deviceID, const QString &refStr) override;
    void SetRecordIcon(int deviceID, int status) override;
    void SetReceiveIcon(int deviceID, int rcvIcon) override;
    void SetModeDisp(int deviceID, int mode) override;
    void SetCoefficientDisp(int deviceID, const QString &coffStr) override;
    void SetBatteryIcon(int deviceID, const QString &batt) override;
    void SetHoldDisp(int deviceID, bool onoff) override;
    void SetDirectionDisp(int deviceID, int direct) override;
    void SetUnitDisp(int deviceID, const QString &unitType) override;
    void SetCommHist(int deviceID, const QString &histry) override;
    void SetDeviceName(int deviceID, std::int32_t panelColor, std::int32_t fontColor, const QString &iconName,
                       const QString &number, const QString &deviceName) override;
    void SetTMeasureValueColor(int deviceID, std::int32_t FontColor, std::int32_t BGColor,
                               std::int32_t NgFontColor) override;
    // Has a flag of its own beside the tolEnable of SetToleranceBar; the adapter passes both on
    // and derives neither from the other.
    void EnableToleranceBar(int deviceID, bool enable) override;
    void SetToleranceBar(int deviceID, bool tolEnable, double BaseValue, double HeighValue,
                         double LowValue) override;
    void SetToleranceBarColor(int deviceID, std::int32_t OKColor, std::int32_t NGColor) override;
    void UpdateToleranceBar(int deviceID, const TMeasuredValue &MeasureValue) override;
    void UpdateCommandList(int deviceID, const TProductInfo &productInfo) override;

private:
    TOutSideFormList &m_list;
};

// The measurement area's pages: the single display or the list display,
// the one-axis or two-axis value page, and the tolerance region at the
// bottom of each value page.
class TMainPagesAdapter final : public TMainPagesView {
public:
    // The parts of one value page's tolerance region.
    struct TToleranceRegion {
        // Null until filled in. A region given to the constructor needs all three pointers set,
        // since SetToleranceRegion uses them unchecked.
        QWidget *Region = nullptr;              // ToleranceBarRegion, ToleranceAG45XYRegion
        QWidget *Bar = nullptr;                 // the tolerance bar
        TToleranceSettingFrme *Input = nullptr; // the tolerance input strip
    };

    // The two regions have the same type, so order alone tells them apart: one-axis first,
    // two-axis second, to match IndexOf(TValuePage).
    TMainPagesAdapter(QStackedWidget &mainPages, QStackedWidget &valuePages, TToleranceRegion oneAxis,
                      TToleranceRegion twoAxis);

    void ShowMainPage(TMainPage page) override;
    void ShowValuePage(TValuePage page) override;
    void SetToleranceRegion(TValuePage page, bool toleranceShown, int height) override;

    // A value other than List counts as 0, so a new TMainPage value would share the first page
    // until it is handled here. The numbers are positions in the stacked widget and must change
    // with its page order.
    static int IndexOf(TMainPage page) { return page == TMainPage::List ? 1 : 0; }
    // Used twice, as the page position in m_valuePages and as the subscript of m_regions, so both
    // must keep the one-axis entry at 0 and the two-axis entry at 1.
    static int IndexOf(TValuePage page) { return page == TValuePage::TwoAxis ? 1 : 0; }

private:
    QStackedWidget &m_mainPages;
    QStackedWidget &m_valuePages;
    // The structs are copies, but the pointers in them are borrowed; the widgets must outlive this
    // adapter.
    std::array<TToleranceRegion, 2> m_regions;
};

} // namespace davro
