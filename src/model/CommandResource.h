/*
 * Offers one command table and one button set per protocol family as shared pointers to constant
 * data. A holder can copy a pointer and keep the data alive beyond this object, and cannot alter
 * it for others through that pointer.
 */
#pragma once

#include "model/Command.h"
#include "model/CommandPane.h"

#include <memory>

namespace davro {

// Builds and owns the command tables and command-pane flag sets of every
// protocol family. Built once by the catalogue; read-only afterwards.
class TCommandResource {
public:
    // Afterwards no list or pane is null; families without commands get an empty table.
    TCommandResource();

    using List = std::shared_ptr<const TCommandDataList>;
    using Pane = std::shared_ptr<const TCommandListPainInfo>;

    // The pointers themselves can be assigned. Replacing one affects later readers of the member,
    // while copies taken earlier keep the old table.
    List commandList_Verlo_KTI_410;
    List commandList_Verlo_KTT;
    List commandList_Verlo_KTI_PR;
    List commandList_Verlo_KTI_PR2;
    List commandList_Verlo_KTI_PRN;
    List commandList_Verlo_3point;
    List commandList_Verlo_MM;
    List commandList_Verlo_VC;
    List commandList_LPOD_LPD_C01;
    List commandList_LPOD_LPD_L01;
    List commandList_AG45XY;
    List commandList_DigiWired;
    List commandList_DigiWireless;
    List commandList_Tiltara_Q2R;
    List commandList_Tiltara_Q3;
    List commandList_Tiltara_C;
    // Has no pane of the same name: the VerloRW panes are split into clp_VerloRWSeries and
    // clp_VerloRWIndSeries.
    List commandList_VerloRW;
    List commandList_AG15XY;
    List commandList_SB270R;
    List commandList_Tiltara_QXY;
    List commandList_Tiltara_V5;
    List commandList_Tiltara_AG270R;
    List commandList_Verlo_BLE;
    List commandList_Verlo_USB;
    List commandList_VerloRWHGT75C;
    List commandList_Tiltara_AG270Y;
    List commandList_KDM2080_BLE;
    List commandList_KDM2080_USB;
    List commandList_KPDLCD;
    List commandList_AGRXYBLE;
    List commandList_AGRXYUSB;

    // The flags are not derived from the command lists above, so a button may be on for which the
    // list has no row.
    Pane clp_Verlo_KTI_410;
    Pane clp_Verlo_KTT;
    Pane clp_Verlo_KTI_PR;
    Pane clp_Verlo_KTI_PR2;
    Pane clp_Verlo_KTI_PRN;
    Pane clp_Verlo_3point;
    Pane clp_Verlo_MM;
    Pane clp_Verlo_VC;
    Pane clp_LPOD_LPD_C01;
    Pane clp_LPOD_LPD_L01;
    Pane clp_AG45XY;
    Pane clp_DigiWired;
    Pane clp_DigiWireless;
    Pane clp_Tiltara_Q2R;
    Pane clp_Tiltara_Q3;
    Pane clp_Tiltara_C;
    Pane clp_VerloRWSeries;
    Pane clp_AG15XY;
    Pane clp_SB270R;
    Pane clp_Tiltara_QXY;
    Pane clp_Tiltara_V5;
    Pane clp_VerloRWIndSeries;
    Pane clp_Tiltara_AG270R;
    Pane clp_Verlo_BLE;
    Pane clp_Verlo_USB;
    Pane clp_VerloRWHGT75C;
    Pane clp_Tiltara_AG270Y;
    Pane clp_KDM2080_BLE;
    Pane clp_KDM2080_USB;
    Pane clp_KPDLCD;
    Pane clp_AGRXYBLE;
    Pane clp_AGRXYUSB;
};

} // namespace davro
