#pragma once

#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"

#include <map>
#include <memory>
#include <vector>

namespace davro::gallery {

// A registered device as the scenes show it: a product of the catalogue's
// series, a name, an icon colour as the settings store it, a connection state.
struct SceneDevice {
    int series;
    bool twoAxis;
    const char *name;
    int iconColour;
    int connectState;
};

// The devices, registered with ids 1, 2, ... in this order, and their
// products; a device whose kind the catalogue lacks is left out.
struct RegisteredDevices {
    std::vector<TDeviceInfoPtr> devices;
    std::vector<int> connectStates;         // one per device
    std::map<int, ProductInfoPtr> products; // by device id
};

RegisteredDevices registerDevices(const TProductInfoList &catalogue, const std::vector<SceneDevice> &wanted);

// The first product of the series, one-axis or two-axis; nullptr when none.
ProductInfoPtr firstProduct(const TProductInfoList &catalogue, int series, bool twoAxis);

} // namespace davro::gallery
