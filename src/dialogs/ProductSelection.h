#pragma once

// What the product selection offers and remembers: its own catalogue, built
// in the interface language current when it is built, with the products
// grouped by series 0..6 in catalogue order; the series on show; and the
// product last clicked, which is kept until it has been read once.

#include "model/ProductInfo.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace davro {

class TProductSelection {
public:
    static constexpr int kSeriesCount = 7;

    // No product selected, series 0 on show, the catalogue built and grouped.
    TProductSelection();
    ~TProductSelection();
    TProductSelection(const TProductSelection &) = delete;
    TProductSelection &operator=(const TProductSelection &) = delete;

    // Builds a new catalogue, so that the names follow the current interface
    // language, and groups it again. The selection and the series stay.
    void RebuildProductList();

    // The products of a series in catalogue order; empty outside 0..6.
    const std::vector<ProductInfoPtr> &SeriesProducts(int series) const;
    // The products of the series on show.
    const std::vector<ProductInfoPtr> &ShownProducts() const { return SeriesProducts(FImageIndex); }

    // A category was clicked: its caption and position. A position outside
    // 0..6 is ignored.
    void ButtonClick(int series, const QString &caption);
    // A product of the series on show was clicked, by its position there;
    // false, and nothing remembered, for a position without a product.
    bool ProductClick(int position);

    // The product clicked since the last successful read, looked up in the
    // current catalogue; the selection is then forgotten. False when none
    // was clicked, the catalogue is empty or no longer knows the product.
    bool TryGetSelectProductInfo(ProductInfoPtr &selectProduct);

    int ImageIndex() const { return FImageIndex; }
    const QString &ProductName() const { return FProductName; }
    int SelectedItemIdx() const { return FSelectedItemIdx; }
    int SelectedProductId() const { return FSelectedProductId; }

private:
    void FillProductGroups();

    QString FProductName;
    int FImageIndex = 0;
    int FSelectedItemIdx = -1;
    int FSelectedProductId = -1;
    std::unique_ptr<TProductInfoList> ProductInfoList;
    std::array<std::vector<ProductInfoPtr>, kSeriesCount> CBtnsList; // index = series code
};

} // namespace davro
