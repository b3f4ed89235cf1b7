#include "CommandResource.h"

// Placeholder: every table empty, every pane flag off.
namespace davro {

TCommandResource::TCommandResource()
{
    commandList_Verlo_KTI_410 = std::make_shared<const TCommandDataList>();
    commandList_Verlo_KTT = std::make_shared<const TCommandDataList>();
    commandList_Verlo_KTI_PR = std::make_shared<const TCommandDataList>();
    commandList_Verlo_KTI_PR2 = std::make_shared<const TCommandDataList>();
    commandList_Verlo_KTI_PRN = std::make_shared<const TCommandDataList>();
    commandList_Verlo_3point = std::make_shared<const TCommandDataList>();
    commandList_Verlo_MM = std::make_shared<const TCommandDataList>();
    commandList_Verlo_VC = std::make_shared<const TCommandDataList>();
    commandList_LPOD_LPD_C01 = std::make_shared<const TCommandDataList>();
    commandList_LPOD_LPD_L01 = std::make_shared<const TCommandDataList>();
    commandList_AG45XY = std::make_shared<const TCommandDataList>();
    commandList_DigiWired = std::make_shared<const TCommandDataList>();
    commandList_DigiWireless = std::make_shared<const TCommandDataList>();
    commandList_Tiltara_Q2R = std::make_shared<const TCommandDataList>();
    commandList_Tiltara_Q3 = std::make_shared<const TCommandDataList>();
    commandList_Tiltara_C = std::make_shared<const TCommandDataList>();
    commandList_VerloRW = std::make_shared<const TCommandDataList>();
    commandList_AG15XY = std::make_shared<const TCommandDataList>();
    commandList_SB270R = std::make_shared<const TCommandDataList>();
    commandList_Tiltara_QXY = std::make_shared<const TCommandDataList>();
    commandList_Tiltara_V5 = std::make_shared<const TCommandDataList>();
    commandList_Tiltara_AG270R = std::make_shared<const TCommandDataList>();
    commandList_Verlo_BLE = std::make_shared<const TCommandDataList>();
    commandList_Verlo_USB = std::make_shared<const TCommandDataList>();
    commandList_VerloRWHGT75C = std::make_shared<const TCommandDataList>();
    commandList_Tiltara_AG270Y = std::make_shared<const TCommandDataList>();
    commandList_KDM2080_BLE = std::make_shared<const TCommandDataList>();
    commandList_KDM2080_USB = std::make_shared<const TCommandDataList>();
    commandList_KPDLCD = std::make_shared<const TCommandDataList>();
    commandList_AGRXYBLE = std::make_shared<const TCommandDataList>();
    commandList_AGRXYUSB = std::make_shared<const TCommandDataList>();
    clp_Verlo_KTI_410 = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Verlo_KTT = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Verlo_KTI_PR = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Verlo_KTI_PR2 = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Verlo_KTI_PRN = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Verlo_3point = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Verlo_MM = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Verlo_VC = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_LPOD_LPD_C01 = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_LPOD_LPD_L01 = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_AG45XY = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_DigiWired = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_DigiWireless = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Tiltara_Q2R = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Tiltara_Q3 = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Tiltara_C = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_VerloRWSeries = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_AG15XY = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_SB270R = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Tiltara_QXY = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Tiltara_V5 = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_VerloRWIndSeries = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Tiltara_AG270R = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Verlo_BLE = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Verlo_USB = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_VerloRWHGT75C = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_Tiltara_AG270Y = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_KDM2080_BLE = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_KDM2080_USB = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_KPDLCD = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_AGRXYBLE = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
    clp_AGRXYUSB = std::make_shared<const TCommandListPainInfo>(false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false);
}

} // namespace davro
