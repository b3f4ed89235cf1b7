/*
 * Owns the floating windows, one entry per device id in OutSideFrmInfo, and passes display updates
 * on to them. ShowForm makes and registers a window through the CreateOutSideFrm factory; a close,
 * whether started by CloseForm or by the window itself, ends in CloseFormEvent, which removes the
 * entry and tells the owner. The display operations look the window up by id on each call and do
 * nothing when there is none, so callers need not check first. Operations known only to one-axis
 * windows go through FindOneAxis and pass over two-axis windows.
 */
#include "window/OutSideFormList.h"

#include "model/CallIfSet.h"
#include "model/LittleWindow.h"
#include "model/MeasuredValue.h"
#include "platform/DebugOutput.h"

#include <algorithm>
#include <utility>

namespace davro {

// Windows still in the list are destroyed along with their entries, without Close being called
// from here.
TOutSideFormList::~TOutSideFormList() = default;

void TOutSideFormList::ShowForm(int deviceID, bool vector2_flg,
                                std::shared_ptr<const TLittleWindowSettings> littleWindowInfo)
{
    // A second request for the same device only brings its window to the front: vector2_flg and
    // the new settings are ignored, and ShowEvent is not called again.
    if (TOutSideFrmView *shown = Find(deviceID)) {
        shown->Focus();
        return;
    }
    std::unique_ptr<TOutSideFrmView> created =
        CreateOutSideFrm ? CreateOutSideFrm(deviceID, vector2_flg) : nullptr;
    // Covers both an unset factory and one that returned nothing. No entry has been added yet, so
    // there is nothing to undo.
    if (!created) {
        DebugOutput(QStringLiteral("[DBG] TOutSideFormList ShowForm : no window made for device id = %1")
                        .arg(deviceID));
        return;
    }
    // Taken before the pointer is moved into the list. It refers to the window itself, not to the
    // list entry, so it stays valid when the vector grows.
    TOutSideFrmView &window = *created;
    // Registered before Show, so that calls made while the window appears already find it by its
    // id.
    OutSideFrmInfo.push_back({deviceID, std::move(created)});
    // The callback captures this, so the list must stay at its address as long as one of its
    // windows can report a close.
    window.SetCloseEvent([this](int closedID) { CloseFormEvent(closedID); });
    window.SetLittleWindowInfo(std::move(littleWindowInfo));
    window.Show();
    CallIfSet(ShowEvent, deviceID);
}

bool TOutSideFormList::CheckDisplayed(int deviceID) const
{
    // Compares ids only, so a device whose window CloseForm is just closing still counts as
    // displayed until its entry is erased.
    return std::any_of(OutSideFrmInfo.begin(), OutSideFrmInfo.end(),
                       [deviceID](const TOutSideFrmInfo &info) { return info.DeviceId == deviceID; });
}

void TOutSideFormList::CloseForm(int deviceID)
{
    const auto entry =
        std::find_if(OutSideFrmInfo.begin(), OutSideFrmInfo.end(), [deviceID](const TOutSideFrmInfo &info) {
            // The window must be present too: a CloseForm for the same device made during its
            // Close finds an emptied entry and returns instead of closing twice.
            return info.DeviceId == deviceID && info.OutSideFrm;
        });
    if (entry == OutSideFrmInfo.end())
        return;
    // Held here while it closes, so that its close event does not destroy
    // the window in the middle of its own Close.
    std::unique_ptr<TOutSideFrmView> closing = std::move(entry->OutSideFrm);
    // The close event can erase the entry during this call, so the iterator must not be used
    // afterwards; the loop below searches the list afresh.
    closing->Close();
    // A window that did not report its close stays open.
    for (TOutSideFrmInfo &info : OutSideFrmInfo) {
        // CloseFormEvent erases the entry, so one that is still here and empty means that no event
        // came, and it gets its window back. If the entry is gone, the window is destroyed when
        // this method ends, after its Close has returned.
        if (info.DeviceId == deviceID && !info.OutSideFrm) {
            info.OutSideFrm = std::move(closing);
            return;
        }
    }
}

void TOutSideFormList::CloseFormAll()
{
    // Works on a copy of the ids, because each CloseForm may erase an entry and would upset a loop
    // over the list itself.
    for (const int deviceID : DisplayedDevices())
        CloseForm(deviceID);
}

void TOutSideFormList::CloseFormEvent(int deviceID)
{
    const auto entry =
        std::find_if(OutSideFrmInfo.begin(), OutSideFrmInfo.end(),
                     [deviceID](const TOutSideFrmInfo &info) { return info.DeviceId == deviceID; });
    // An id without an entry, such as a close reported twice, is traced and the owner hears
    // nothing.
    if (entry == OutSideFrmInfo.end()) {
        DebugOutput(QStringLiteral("[DBG] TOutSideFormList CloseFormEvent : no window for device id = %1")
                        .arg(deviceID));
        return;
    }
    // Destroyed after the notice; a view may be destroyed while it reports
    // its own close.
    const std::unique_ptr<TOutSideFrmView> closed = std::move(entry->OutSideFrm);
    // Erased before the owner is told, so that CheckDisplayed already answers false inside
    // CloseEvent and the handler can open a new window for the device. When CloseForm started the
    // close, the entry's pointer is empty by now and that method still holds the window.
    OutSideFrmInfo.erase(entry);
    CallIfSet(CloseEvent, deviceID);
}

std::vector<int> TOutSideFormList::DisplayedDevices() const
{
    std::vector<int> ids;
    ids.reserve(OutSideFrmInfo.size());
    // The ids come in the order in which the windows were opened, since entries are added at the
    // end and erasing keeps the order of the rest.
    for (const TOutSideFrmInfo &info : OutSideFrmInfo)
        ids.push_back(info.DeviceId);
    return ids;
}

TOutSideFrmView *TOutSideFormList::Find(int deviceID) const
{
    for (const TOutSideFrmInfo &info : OutSideFrmInfo) {
        // Null for an entry being closed by CloseForm as well, so display calls arriving during
        // the close have no effect.
        if (info.DeviceId == deviceID)
            return info.OutSideFrm.get();
    }
    return nullptr;
}

TOutSideFrmOneAxisView *TOutSideFormList::FindOneAxis(int deviceID) const
{
    // The cast of a null pointer is null, so "no window" and "a window of the other kind" give the
    // same answer.
    return dynamic_cast<TOutSideFrmOneAxisView *>(Find(deviceID));
}

TOutSideFrmTwoAxisView *TOutSideFormList::FindTwoAxis(int deviceID) const
{
    return dynamic_cast<TOutSideFrmTwoAxisView *>(Find(deviceID));
}

// Display operations ---------------------------------------------------------------

void TOutSideFormList::SetMeasureInfo(int deviceID, const TMeasuredValue &measuredValue, int resoType)
{
    if (TOutSideFrmView *window = Find(deviceID))
        window->SetMeasureInfo(measuredValue, resoType);
}

void TOutSideFormList::SetDefaultDisplay(int deviceID)
{
    if (TOutSideFrmView *window = Find(deviceID))
        window->SetDefaultDisplay();
}

void TOutSideFormList::SetReference(int deviceID, const QString &refStr)
{
    // A two-axis window has no such operation, so the call ends here without a trace.
    if (TOutSideFrmOneAxisView *window = FindOneAxis(deviceID))
        window->SetReference(refStr);
}

void TOutSideFormList::SetRecordIcon(int deviceID, int status)
{
    if (TOutSideFrmView *window = Find(deviceID))
        window->SetRecordIcon(status);
}

void TOutSideFormList::SetReceiveIcon(int deviceID, int rcvIcon)
{
    if (TOutSideFrmView *window = Find(deviceID))
        window->SetReceiveIcon(rcvIcon);
}

void TOutSideFormList::SetModeDisp(int deviceID, int mode)
{
    if (TOutSideFrmOneAxisView *window = FindOneAxis(deviceID))
        window->SetModeDisp(mode);
}

void TOutSideFormList::SetCoefficientDisp(int deviceID, const QString &coffStr)
{
    if (TOutSideFrmOneAxisView *window = FindOneAxis(deviceID))
        window->SetCoefficientDisp(coffStr);
}

void TOutSideFormList::SetBatteryIcon(int deviceID, const QString &batt)
{
    // Reaches one-axis windows only, unlike the record and receive icons, which go to both kinds.
    if (TOutSideFrmOneAxisView *window = FindOneAxis(deviceID))
        window->SetBatteryIcon(batt);
}

void TOutSideFormList::SetHoldDisp(int deviceID, bool onoff)
{
    if (TOutSideFrmOneAxisView *window = FindOneAxis(deviceID))
        window->SetHoldDisp(onoff);
}

void TOutSideFormList::SetDirectionDisp(int deviceID, int direct)
{
    if (TOutSideFrmOneAxisView *window = FindOneAxis(deviceID))
        window->SetDirectionDisp(direct);
}

void TOutSideFormList::SetUnitDisp(int deviceID, const QString &unitType)
{
    if (TOutSideFrmView *window = Find(deviceID))
        window->SetUnitDisp(unitType);
}

void TOutSideFormList::SetCommHist(int deviceID, const QString &histry)
{
    if (TOutSideFrmView *window = Find(deviceID))
        window->SetCommHist(histry);
}

void TOutSideFormList::SetDeviceName(int deviceID, std::int32_t panelColor, std::int32_t fontColor,
                                     const QString &iconName, const QString &number,
                                     const QString &deviceName)
{
    if (TOutSideFrmView *window = Find(deviceID))
        window->SetDeviceName(panelColor, fontColor, iconName, number, deviceName);
}

void TOutSideFormList::SetTMeasureValueColor(int deviceID, std::int32_t FontColor, std::int32_t BGColor,
                                             std::int32_t NgFontColor)
{
    if (TOutSideFrmView *window = Find(deviceID))
        window->SetTMeasureValueColor(FontColor, BGColor, NgFontColor);
}

void TOutSideFormList::EnableToleranceBar(int deviceID, bool enable)
{
    if (TOutSideFrmView *window = Find(deviceID))
        window->EnableToleranceBar(enable);
}

void TOutSideFormList::SetToleranceBar(int deviceID, bool tolEnable, double BaseValue, double HeighValue,
                                       double LowValue)
{
    // Base, upper and lower value in that order, the same as in the one-axis display's
    // SetTolerance.
    if (TOutSideFrmView *window = Find(deviceID))
        window->SetToleranceBar(tolEnable, BaseValue, HeighValue, LowValue);
}

void TOutSideFormList::SetToleranceBarColor(int deviceID, std::int32_t OKColor, std::int32_t NGColor)
{
    if (TOutSideFrmView *window = Find(deviceID))
        window->SetToleranceBarColor(OKColor, NGColor);
}

void TOutSideFormList::UpdateToleranceBar(int deviceID, const TMeasuredValue &MeasureValue)
{
    // The kind of window decides first, then the kind of value. A one-axis window given a two-axis
    // value stops in this branch, and its bar stays as it was.
    if (TOutSideFrmOneAxisView *window = FindOneAxis(deviceID)) {
        // A value equal to kNoValueText is not passed on, so the bar keeps its last position
        // instead of receiving a text that is no measurement.
        if (const auto *normal = dynamic_cast<const TMeasuredValueNormal *>(&MeasureValue);
            normal && normal->Value != kNoValueText)
            window->UpdateToleranceBar(normal->Value);
    } else if (TOutSideFrmTwoAxisView *windowXY = FindTwoAxis(deviceID)) {
        // Both axes need a value: with X present and Y equal to kNoValueText, neither is updated.
        if (const auto *xy = dynamic_cast<const TMeasuredValueXY *>(&MeasureValue);
            xy && xy->ValueX != kNoValueText && xy->ValueY != kNoValueText)
            windowXY->UpdateToleranceBar(xy->ValueX, xy->ValueY);
    }
}

void TOutSideFormList::UpdateCommandList(int deviceID, const TProductInfo &productInfo)
{
    if (TOutSideFrmView *window = Find(deviceID))
        window->UpdateCommandList(deviceID, productInfo);
}

void TOutSideFormList::SetCmdButtonEvent(int deviceID, TCommandButton button, TFunc_ExecuteCommadButton event)
{
    // With no window open the handler is dropped, not kept for later. Handlers therefore have to
    // be set after ShowForm, and again for each new window.
    if (TOutSideFrmView *window = Find(deviceID))
        window->SetCmdButtonEvent(button, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_HOLD(int deviceID, TFunc_ExecuteCommadButton event)
{
    // This and the methods below only fix the button and hand the handler on, so the rule about a
    // missing window applies to them too.
    SetCmdButtonEvent(deviceID, TCommandButton::Hold, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_MODE(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::Mode, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_REC(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::Rec, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_DEL(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::Del, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_PRE(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::Pre, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_ZERO(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::Zero, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_HALF(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::Half, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_REF(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::Ref, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_DRICT(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::Drict, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_COFF(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::Coff, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_UNIT(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::Unit, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_RESO(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::Reso, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_MODECL(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::ModeCl, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_RESET(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::Reset, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_ALLDEL(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::AllDel, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_WPOSRST(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::WPosRst, std::move(event));
}

void TOutSideFormList::SetCmdButtonEvent_NEWFILE(int deviceID, TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(deviceID, TCommandButton::NewFile, std::move(event));
}

} // namespace davro
