#pragma once

// Every view the main window's logic drives: the parts of the single
// display, the device list panel, the list display, the floating windows,
// the sounds and the voice read-out. The main window widget implements
// them (or hands its frames' adapters in) and keeps them alive as long as
// the logic runs.

#include "window/CommandStripView.h"
#include "window/DeviceListView.h"
#include "window/FloatingWindowsView.h"
#include "window/ListDisplayView.h"
#include "window/MainPagesView.h"
#include "window/OneAxisValueView.h"
#include "window/OperationHeaderView.h"
#include "window/SoundView.h"
#include "window/ToleranceBarView.h"
#include "window/ToleranceInputView.h"
#include "window/ToleranceXYBarView.h"
#include "window/TwoAxisValueView.h"
#include "window/VoiceFeed.h"

namespace davro {

struct TMainWindowViews {
    // The single display.
    TMainPagesView &Pages;
    TOperationHeaderView &Header;          // MeasureOperationFrme
    TOneAxisValueView &OneAxisValue;       // TMeasureValueFrme1
    TToleranceBarView &ToleranceBar;       // TToleranceFrme1
    TToleranceInputView &ToleranceInput;   // TToleranceSettingFrme1
    TTwoAxisValueView &TwoAxisValue;       // TMeasureAG45XYValueFrme1
    TToleranceXYBarView &ToleranceXYBar;   // TToleranceAG45XYFrme1
    TToleranceInputView &ToleranceXYInput; // ToleranceAG45XYSettingFrme1
    TCommandStripView &CommandStrip;       // CommandListFrme
    // The rest of the window.
    TDeviceListView &DeviceList;           // CommunicationListFrme
    TListDisplayView &ListDisplay;         // ListMeasureFrme
    TFloatingWindowsView &FloatingWindows; // OutSideFormList
    TSoundView &Sounds;
    TVoiceFeed *Voice = nullptr; // nullptr: no voice thread
};

} // namespace davro
