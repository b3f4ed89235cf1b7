/*
 * Sorts a freshly built catalogue into one list per series and turns clicks into a remembered
 * product id. ButtonClick sets the series, ProductClick resolves a position within it, and
 * TryGetSelectProductInfo looks the id up and hands the product out once. Since an id is kept, not
 * a pointer, a click can still be read after a rebuild.
 */
#include "dialogs/ProductSelection.h"

namespace davro {

namespace {

const std::vector<ProductInfoPtr> kNoProducts;

} // namespace

TProductSelection::TProductSelection()
{
    RebuildProductList();
}

TProductSelection::~TProductSelection() = default;

void TProductSelection::RebuildProductList()
{
    // FillProductGroups only appends, so without this step a rebuild would leave the old products
    // in front of the new ones.
    for (std::vector<ProductInfoPtr> &group : CBtnsList)
        group.clear();
    ProductInfoList = std::make_unique<TProductInfoList>();
    FillProductGroups();
}

void TProductSelection::FillProductGroups()
{
    for (const ProductInfoPtr &product : ProductInfoList->ComList) {
        // A product with a series outside 0..6 appears in no group but stays in ComList.
        if (product->Series < 0 || product->Series >= kSeriesCount)
            continue;
        CBtnsList[static_cast<std::size_t>(product->Series)].push_back(product);
    }
}

const std::vector<ProductInfoPtr> &TProductSelection::SeriesProducts(int series) const
{
    if (series < 0 || series >= kSeriesCount)
        return kNoProducts;
    return CBtnsList[static_cast<std::size_t>(series)];
}

void TProductSelection::ButtonClick(int series, const QString &caption)
{
    if (series < 0 || series >= kSeriesCount)
        return;
    FProductName = caption;
    FImageIndex = series;
}

bool TProductSelection::ProductClick(int position)
{
    const std::vector<ProductInfoPtr> &shown = ShownProducts();
    if (position < 0 || position >= static_cast<int>(shown.size()))
        return false;
    const TProductInfo &product = *shown[static_cast<std::size_t>(position)];
    FProductName = product.Name;
    FSelectedProductId = product.ProductId;
    FSelectedItemIdx = position;
    return true;
}

bool TProductSelection::TryGetSelectProductInfo(ProductInfoPtr &selectProduct)
{
    if (!ProductInfoList || ProductInfoList->ComList.empty() || FSelectedProductId == -1)
        return false;
    const ProductInfoPtr found = ProductInfoList->GetProductInfo(FSelectedProductId);
    // Cleared before the result is checked, so a failed lookup also uses up the selection; the
    // name and position stay.
    FSelectedProductId = -1;
    if (!found)
        return false;
    selectProduct = found;
    return true;
}

} // namespace davro
