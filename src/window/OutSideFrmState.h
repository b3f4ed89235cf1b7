#pragma once

// What a floating per-device window decides besides painting: which of its
// regions it shows and the size that gives, whether the status operations
// reach its display, and the record and receive icons it last showed.
//
// A window is created 660 x 626 pixels. When it is shown, every region the
// small-window settings switch off is hidden and its height taken off the
// window; the minimum height is the value region's own plus the regions
// kept. With everything on a one-axis window stays 660 x 626.
//
// The settings object is the one the window was shown with; the status and
// tolerance gates read it at every call, so a change to it takes effect at
// once, while the regions are laid out once, at showing.

#include "model/LittleWindow.h"

#include <memory>
#include <optional>

namespace davro {

enum class TOutSideFrmKind { OneAxis, TwoAxis };

// The regions a window shows.
struct TOutSideFrmRegions {
    bool ToleranceBar = true;
    bool Header = true;
    bool CommandStrip = true;
    bool Status = true; // one-axis: the display's top and bottom rows; two-axis: its history line

    friend bool operator==(const TOutSideFrmRegions &, const TOutSideFrmRegions &) = default;
};

struct TOutSideFrmGeometry {
    int MinimumWidth = 0;
    int MinimumHeight = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TOutSideFrmGeometry &, const TOutSideFrmGeometry &) = default;
};

class TOutSideFrmState {
public:
    static constexpr int kWidth = 660;
    static constexpr int kHeight = 626;
    static constexpr int kMinimumWidth = 660;
    // The value region alone.
    static constexpr int kOneAxisValueMinimumHeight = 297;
    static constexpr int kTwoAxisValueMinimumHeight = 364;
    // The regions that can be switched off.
    static constexpr int kHeaderHeight = 80;
    static constexpr int kCommandStripHeight = 83;
    static constexpr int kToleranceBarHeight = 74;
    static constexpr int kOneAxisStatusHeight = 92; // top row 60, bottom row 32
    static constexpr int kTwoAxisStatusHeight = 25; // the history line

    explicit TOutSideFrmState(TOutSideFrmKind kind);

    TOutSideFrmKind Kind() const { return m_kind; }

    // The settings the window was shown with; nullptr counts as everything
    // on. Until SetLittleWindowInfo the window has its own default settings.
    void SetLittleWindowInfo(std::shared_ptr<const TLittleWindowSettings> littleWindowInfo);
    const TLittleWindowSettings &LittleWindowInfo() const { return *m_littleWindowInfo; }

    // The size of a window not yet shown: 660 x 626, at least 660 x 626.
    static TOutSideFrmGeometry CreatedGeometry();

    // Lays the regions out for showing a window of the given geometry: the
    // regions the settings switch off are hidden, their heights come off the
    // window's height and the minimum height is the value region's plus the
    // heights kept. With the status rows off the icon memory is cleared.
    TOutSideFrmGeometry FormShow(const TOutSideFrmGeometry &current);

    const TOutSideFrmRegions &Shown() const { return m_shown; }

    // The tolerance bar switched by the device's tolerance setting, only
    // while the settings show the bar region. Hiding it takes its height off
    // both the window and its minimum, so the window really shrinks; showing
    // it again does not grow the window. Returns the new geometry when the
    // window's size changes, nothing otherwise (also when the bar is already
    // in the state asked for).
    std::optional<TOutSideFrmGeometry> EnableToleranceBar(bool enable, const TOutSideFrmGeometry &current);

    // Whether the status operations (reference, mode, coefficient, battery,
    // hold, direction) reach the display: while the settings show the
    // status rows.
    bool StatusShown() const;

    // Whether a record or receive icon code is to be shown: the status rows
    // shown and the code another than the one shown last, which is then
    // remembered.
    bool TakeRecordIcon(int status);
    bool TakeReceiveIcon(int rcvIcon);

    int PrvRecordIcon() const { return m_prvRecordIcon; }
    int PrvReceiveIcon() const { return m_prvReceiveIcon; }

private:
    int StatusHeight() const;
    int ValueMinimumHeight() const;

    TOutSideFrmKind m_kind;
    std::shared_ptr<const TLittleWindowSettings> m_littleWindowInfo;
    TOutSideFrmRegions m_shown;
    bool m_toleranceMinimumLowered = false;
    int m_prvRecordIcon = 0;
    int m_prvReceiveIcon = 0;
};

} // namespace davro
