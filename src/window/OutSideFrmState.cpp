/*
 * Turns the small-window settings into region flags and window sizes, and holds back icon codes
 * that are already showing. FormShow lays out by whatever settings are held at that moment, so
 * SetLittleWindowInfo has to come first; EnableToleranceBar then starts from the flags FormShow
 * left. Geometry comes in and goes back by value, and applying it is left to the caller.
 */
#include "window/OutSideFrmState.h"

#include "platform/DebugOutput.h"

#include <algorithm>
#include <utility>

namespace davro {

TOutSideFrmState::TOutSideFrmState(TOutSideFrmKind kind)
    : m_kind(kind), m_littleWindowInfo(std::make_shared<const TLittleWindowSettings>())
{}

void TOutSideFrmState::SetLittleWindowInfo(std::shared_ptr<const TLittleWindowSettings> littleWindowInfo)
{
    // Null is replaced here, so m_littleWindowInfo can be dereferenced everywhere else without a
    // check.
    if (!littleWindowInfo) {
        DebugOutput(
            QStringLiteral("[DBG] TOutSideFrm SetLittleWindowInfo : no settings, every region shown"));
        littleWindowInfo = std::make_shared<const TLittleWindowSettings>();
    }
    m_littleWindowInfo = std::move(littleWindowInfo);
}

TOutSideFrmGeometry TOutSideFrmState::CreatedGeometry()
{
    return {kMinimumWidth, kHeight, kWidth, kHeight};
}

TOutSideFrmGeometry TOutSideFrmState::FormShow(const TOutSideFrmGeometry &current)
{
    const TLittleWindowSettings &settings = *m_littleWindowInfo;
    int kept = 0;
    int removed = 0;
    // Each height lands in exactly one sum, chosen by the same switch that becomes the flag, so
    // flags and sizes cannot disagree.
    const auto region = [&](bool on, int height) {
        (on ? kept : removed) += height;
        return on;
    };
    m_shown.ToleranceBar = region(settings.Analog, kToleranceBarHeight);
    m_shown.Header = region(settings.Name, kHeaderHeight);
    m_shown.CommandStrip = region(settings.ComList, kCommandStripHeight);
    m_shown.Status = region(settings.Status, StatusHeight());
    if (!m_shown.Status) {
        m_prvRecordIcon = 0;
        m_prvReceiveIcon = 0;
    }
    m_toleranceMinimumLowered = false;

    TOutSideFrmGeometry shown = current;
    shown.MinimumWidth = kMinimumWidth;
    shown.MinimumHeight = ValueMinimumHeight() + kept;
    // One-axis with only the command strip off: 297 + 246 kept gives a minimum of 543, and 626 -
    // 83 is 543 too.
    shown.Height = std::max(current.Height - removed, shown.MinimumHeight);
    return shown;
}

std::optional<TOutSideFrmGeometry> TOutSideFrmState::EnableToleranceBar(bool enable,
                                                                        const TOutSideFrmGeometry &current)
{
    if (!m_littleWindowInfo->Analog || enable == m_shown.ToleranceBar)
        return std::nullopt;
    m_shown.ToleranceBar = enable;
    if (enable)
        return std::nullopt;

    TOutSideFrmGeometry shrunk = current;
    // The minimum drops once per FormShow; hiding, showing and hiding again would otherwise take
    // 148 off it instead of 74.
    if (!m_toleranceMinimumLowered) {
        shrunk.MinimumHeight = std::max(current.MinimumHeight - kToleranceBarHeight, 0);
        m_toleranceMinimumLowered = true;
    }
    shrunk.Height = std::max(current.Height - kToleranceBarHeight, shrunk.MinimumHeight);
    return shrunk;
}

bool TOutSideFrmState::StatusShown() const
{
    return m_littleWindowInfo->Status;
}

bool TOutSideFrmState::TakeRecordIcon(int status)
{
    // The memory starts at 0, so a first code of 0 is refused; codes 2, 2, 3 give true, false,
    // true.
    if (!StatusShown() || status == m_prvRecordIcon)
        return false;
    m_prvRecordIcon = status;
    return true;
}

bool TOutSideFrmState::TakeReceiveIcon(int rcvIcon)
{
    if (!StatusShown() || rcvIcon == m_prvReceiveIcon)
        return false;
    m_prvReceiveIcon = rcvIcon;
    return true;
}

int TOutSideFrmState::StatusHeight() const
{
    return m_kind == TOutSideFrmKind::OneAxis ? kOneAxisStatusHeight : kTwoAxisStatusHeight;
}

int TOutSideFrmState::ValueMinimumHeight() const
{
    return m_kind == TOutSideFrmKind::OneAxis ? kOneAxisValueMinimumHeight : kTwoAxisValueMinimumHeight;
}

} // namespace davro
