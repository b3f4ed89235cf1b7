#pragma once

// One row of the device list panel as the row widget shows it: the device,
// its category, name, series icon and colour, the connection status icon,
// whether the device is connected (the button then offers to disconnect)
// and whether the row is the selected one.

#include "model/AppCommon.h"

#include <QString>

#include <cstdint>

namespace davro {

struct TDeviceRowState {
    // Stored colours (0x00BBGGRR): the selected row's background and the
    // device name's text.
    static constexpr std::int32_t kSelectedColor = 0x00F0CBA6; // red A6, green CB, blue F0
    static constexpr std::int32_t kNameColor = 0x005E5C5C;     // red 5C, green 5C, blue 5E

    int DeviceId = 0;
    int Category = 0; // 0..6, the panel the row sits in
    QString DeviceName;
    QString SeriesIcon;                // picture name; empty: no picture
    std::int32_t IconColor = 0;        // stored colour of the icon tile and the number
    int ConnectStatus = ConnectAbsent; // TConnectStateEnum
    bool Connected = false;
    bool Selected = false;

    // The row's component name: "CommPanel" and the device id.
    QString FrameName() const { return FrameName(DeviceId); }
    static QString FrameName(int deviceId);

    // The device number as shown: two digits below 10 ("07"), else as is.
    QString NumberText() const { return NumberText(DeviceId); }
    static QString NumberText(int deviceId);

    // The picture of a connection status; empty for a code outside
    // TConnectStateEnum.
    QString StatusPicture() const { return StatusPicture(ConnectStatus); }
    static QString StatusPicture(int connectStatus);
    static bool IsConnectStatus(int connectStatus);
};

} // namespace davro
