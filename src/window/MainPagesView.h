#pragma once

// The pages of the main window's measurement area: the single display or
// the list display, and within the single display the one-axis or the
// two-axis value page with its tolerance region at the bottom.

namespace davro {

enum class TMainPage {
    Single, // TabSheet1
    List,   // TabSheet2
};

enum class TValuePage {
    OneAxis, // TabSheet3
    TwoAxis, // TabSheet4
};

class TMainPagesView {
public:
    virtual ~TMainPagesView() = default;

    virtual void ShowMainPage(TMainPage page) = 0;
    virtual void ShowValuePage(TValuePage page) = 0;
    // The tolerance region of a value page: the tolerance bar and the
    // tolerance group of the input strip shown or hidden (the record file
    // type group stays), the region height in pixels.
    virtual void SetToleranceRegion(TValuePage page, bool toleranceShown, int height) = 0;
};

} // namespace davro
