/*
 * Matches a list of wanted devices against the product catalogue and builds a device object for
 * each match, with its product and connection state alongside.
 */
#include "SceneDevices.h"

namespace davro::gallery {

ProductInfoPtr firstProduct(const TProductInfoList &catalogue, int series, bool twoAxis)
{
    for (const ProductInfoPtr &product : catalogue.ComList) {
        if (product && product->Series == series && IsTwoAxisProductType(product->ProductType) == twoAxis)
            return product;
    }
    return nullptr;
}

RegisteredDevices registerDevices(const TProductInfoList &catalogue, const std::vector<SceneDevice> &wanted)
{
    // An entry without a product is skipped before anything is stored, so devices and
    // connectStates keep matching indexes.
    RegisteredDevices registered;
    for (const SceneDevice &listed : wanted) {
        const ProductInfoPtr product = firstProduct(catalogue, listed.series, listed.twoAxis);
        if (!product)
            continue;
        auto device = std::make_shared<TDeviceInfo>();
        device->SetProductDefault(*product);
        device->ProductId = product->ProductId;
        // The id counts the devices kept so far: if the second of three is skipped, the third gets
        // id 2.
        device->SetDeviceId(static_cast<int>(registered.devices.size()) + 1);
        device->Name = QString::fromUtf8(listed.name);
        if (device->Display && device->Display->Color)
            device->Display->Color->Icon = listed.iconColour;
        // This reads the device, so it has to come before the move below empties the pointer.
        registered.products.emplace(device->DeviceId, product);
        registered.connectStates.push_back(listed.connectState);
        registered.devices.push_back(std::move(device));
    }
    return registered;
}

} // namespace davro::gallery
