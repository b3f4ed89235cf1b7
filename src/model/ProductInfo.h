#pragma once

#include "model/Command.h"
#include "model/CommandPane.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace davro {

class TCommandResource;

// The serial line of a product.
struct TCommSettings {
    int Port = 0;
    int Baudrate = 0;
    int Databit = 0;
    int Parity = 0; // 0 none, 2 even
    int Stop = 0;   // number of stop bits
    bool Flow = false;
};

// Connection method (TCommMethodEnum) and line settings.
struct TCommInfo {
    int Method = 0;
    TCommSettings Setting;
};

// What the settings dialog offers for a product. The sets hold one bit per
// code: bit n set means code n is offered.
struct TSettingInfo {
    bool EnableCOMPort = false;
    bool EnableGroupId = false;
    bool EnableChannelId = false;
    std::uint8_t References = 0; // bit n = REF(n+1)
    bool EnableCoefficient = false;
    bool EnableDirection = false;
    std::uint8_t Modes = 0;       // TCmdModeType codes
    std::uint8_t Resolutions = 0; // TResolutionTypeEnum codes
    std::uint8_t Units = 0;       // TUnitTypeEnum codes
    bool EnableANT = false;
    bool EnableBLE = false;
    int InitDigit = 0; // resolution code a new device starts with

    static constexpr bool contains(std::uint8_t set, int code)
    {
        return code >= 0 && code < 8 && (set & (1u << code)) != 0;
    }
};

// One product of the built-in catalogue.
struct TProductInfo {
    int ProductId = 0;
    int ProductType = 0; // TProductTypeEnum
    int Series = 0;      // TProductSeriesEnum
    QString ProductImgName;
    QString Name;         // display name in the interface language
    QString UnitsType;    // "mm", "mm/M" or "DEG"
    int CmdInterval = 0;  // real-time request period in milliseconds
    int MntrInterval = 0; // 0: the state is not polled
    double MesvalInterval = 0; // default CSV output interval in milliseconds
    int SendType = 0;     // 1: sends when asked; 0: sends by itself
    TCommandList ComList;
    std::shared_ptr<const TCommandListPainInfo> CmdListPain;
    TCommInfo ComSetting;
    TSettingInfo ProductSetting;
};

using ProductInfoPtr = std::shared_ptr<const TProductInfo>;

// True for the product types of two-axis instruments (TProductTypeInfo::TwoAxis).
bool IsTwoAxisProductType(int productType);

// The built-in catalogue of 45 products, in the order the dialogs list them.
// Display and picture names are taken in the interface language current at
// construction.
class TProductInfoList {
public:
    TProductInfoList();
    ~TProductInfoList();

    TProductInfoList(const TProductInfoList &) = delete;
    TProductInfoList &operator=(const TProductInfoList &) = delete;

    // The first product with that id, in catalogue order; nullptr when none.
    ProductInfoPtr GetProductInfo(int ProductId) const;

    // True when the product with that id is a two-axis product.
    bool CheckVector2(int ProductId) const;

    // The battery picture for a battery state of that product; empty when
    // the product, its list or the index does not exist.
    QString GetBatteryIconName(int ProductId, int iconType) const;

    // "PngImage_2" followed by the product's series code; empty when none.
    QString GetSeriesIconName(int ProductId) const;

    std::vector<ProductInfoPtr> ComList;
    QStringList BatteryIconForLinkPod;
    QStringList BatteryIconForTiltaraQ2R;
    QStringList BatteryIconForVerlo;

private:
    std::shared_ptr<const TCommandResource> m_commandResource;
};

} // namespace davro
