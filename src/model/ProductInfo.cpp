#include "ProductInfo.h"

#include "CommandResource.h"

namespace davro {

bool IsTwoAxisProductType(int productType)
{
    switch (productType) {
    case 10: case 21: case 23: case 24: case 37: case 38: return true;
    default: return false;
    }
}

TProductInfoList::TProductInfoList() : m_commandResource(std::make_shared<const TCommandResource>()) {}
TProductInfoList::~TProductInfoList() = default;
ProductInfoPtr TProductInfoList::GetProductInfo(int) const { return nullptr; }
bool TProductInfoList::CheckVector2(int) const { return false; }
QString TProductInfoList::GetBatteryIconName(int, int) const { return {}; }
QString TProductInfoList::GetSeriesIconName(int) const { return {}; }

} // namespace davro
