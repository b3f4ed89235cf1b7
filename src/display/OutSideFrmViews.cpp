/*
 * Puts the floating windows behind the view interfaces, so the caller handles plain views and
 * stored colours while the windows work with QColor. A template forwards the operations common to
 * both kinds, and a small final class for each kind adds its own. Each view creates its window
 * hidden and owns it until the view's destructor. Closing runs from the view through the window's
 * closeEvent to the callback given to SetCloseEvent, which may destroy the view on the way.
 */
#include "display/OutSideFrmViews.h"

#include "display/OutSideFrm.h"
#include "display/OutSideFrmAG45XY.h"
#include "display/StoredColor.h"

#include <QPointer>

#include <utility>

namespace davro {

namespace {

// The operations both kinds of window share.
template <typename View, typename Window>
class TOutSideFrmAdapter : public View {
public:
    explicit TOutSideFrmAdapter(int deviceID) : m_window(new Window(deviceID)) {}
    ~TOutSideFrmAdapter() override
    {
        // Hiding takes effect at once, while deleteLater waits for the event loop. The window
        // therefore outlives a view destroyed from within its own close callback, where Qt still
        // needs the window after the handler returns.
        if (m_window) {
            m_window->hide();
            m_window->deleteLater();
        }
    }

    // A copy would be a second owner, and its destructor would hide and delete a window the other
    // view still drives.
    TOutSideFrmAdapter(const TOutSideFrmAdapter &) = delete;
    TOutSideFrmAdapter &operator=(const TOutSideFrmAdapter &) = delete;

    void SetCloseEvent(TFunc_OutSideFrmCloseEvent closeEvent) override
    {
        m_window->CloseEvent = std::move(closeEvent);
    }
    void SetLittleWindowInfo(std::shared_ptr<const TLittleWindowSettings> littleWindowInfo) override
    {
        m_window->SetLittleWindowInfo(std::move(littleWindowInfo));
    }
    // The first call also lays out the regions by the settings, so SetLittleWindowInfo has to come
    // before it.
    void Show() override { m_window->show(); }
    void Focus() override
    {
        // Raising and activating do not restore a minimized window, so it is brought back to its
        // normal state first.
        if (m_window->isMinimized())
            m_window->showNormal();
        m_window->raise();
        m_window->activateWindow();
    }
    // Unlike the destructor's hide, this goes through closeEvent and so reports the close. The
    // callback may end this view before close returns, so nothing here may use a member after it.
    void Close() override { m_window->close(); }

    void SetMeasureInfo(const TMeasuredValue &measuredValue, int resoType) override
    {
        m_window->SetMeasureInfo(measuredValue, resoType);
    }
    void SetDefaultDisplay() override { m_window->SetDefaultDisplay(); }
    void SetRecordIcon(int status) override { m_window->SetRecordIcon(status); }
    void SetReceiveIcon(int rcvIcon) override { m_window->SetReceiveIcon(rcvIcon); }
    void SetUnitDisp(const QString &unitType) override { m_window->SetUnitDisp(unitType); }
    void SetCommHist(const QString &histry) override { m_window->SetCommHist(histry); }
    void SetDeviceName(std::int32_t panelColor, std::int32_t fontColor, const QString &iconName,
                       const QString &number, const QString &deviceName) override
    {
        m_window->SetDeviceName(panelColor, fontColor, iconName, number, deviceName);
    }
    void SetTMeasureValueColor(std::int32_t FontColor, std::int32_t BGColor,
                               std::int32_t NgFontColor) override
    {
        m_window->SetTMeasureValueColor(ColorFromStored(FontColor), ColorFromStored(BGColor),
                                        ColorFromStored(NgFontColor));
    }
    void EnableToleranceBar(bool enable) override { m_window->EnableToleranceBar(enable); }
    void SetToleranceBar(bool tolEnable, double BaseValue, double HeighValue, double LowValue) override
    {
        m_window->SetToleranceBar(tolEnable, BaseValue, HeighValue, LowValue);
    }
    void SetToleranceBarColor(std::int32_t OKColor, std::int32_t NGColor) override
    {
        m_window->SetToleranceBarColor(ColorFromStored(OKColor), ColorFromStored(NGColor));
    }
    void UpdateCommandList(int deviceId, const TProductInfo &productInfo) override
    {
        m_window->UpdateCommandList(deviceId, productInfo);
    }
    void SetCmdButtonEvent(TCommandButton button, TFunc_ExecuteCommadButton event) override
    {
        m_window->SetCmdButtonEvent(button, std::move(event));
    }

protected:
    // Owned by this view and deleted later, from the event loop; guarded
    // in case the event loop has already deleted it.
    QPointer<Window> m_window;
};

// The inherited constructor takes the device id and makes the window; the methods add the status
// operations and the bar update with a single value.
class TOneAxisAdapter final : public TOutSideFrmAdapter<TOutSideFrmOneAxisView, TOutSideFrm> {
public:
    using TOutSideFrmAdapter::TOutSideFrmAdapter;

    void SetReference(const QString &refStr) override { m_window->SetReference(refStr); }
    void SetModeDisp(int mode) override { m_window->SetModeDisp(mode); }
    void SetCoefficientDisp(const QString &coffStr) override { m_window->SetCoefficientDisp(coffStr); }
    void SetBatteryIcon(const QString &batt) override { m_window->SetBatteryIcon(batt); }
    void SetHoldDisp(bool onoff) override { m_window->SetHoldDisp(onoff); }
    void SetDirectionDisp(int direct) override { m_window->SetDirectionDisp(direct); }
    void UpdateToleranceBar(const QString &value) override { m_window->UpdateToleranceBar(value); }
};

// Has no status operations beyond the shared ones; its bar update takes one text for each axis.
class TTwoAxisAdapter final : public TOutSideFrmAdapter<TOutSideFrmTwoAxisView, TOutSideFrmAG45XY> {
public:
    using TOutSideFrmAdapter::TOutSideFrmAdapter;

    void UpdateToleranceBar(const QString &valueX, const QString &valueY) override
    {
        m_window->UpdateToleranceBar(valueX, valueY);
    }
};

} // namespace

std::unique_ptr<TOutSideFrmView> CreateOutSideFrmView(int deviceID, bool vector2_flg)
{
    if (vector2_flg)
        return std::make_unique<TTwoAxisAdapter>(deviceID);
    return std::make_unique<TOneAxisAdapter>(deviceID);
}

} // namespace davro
