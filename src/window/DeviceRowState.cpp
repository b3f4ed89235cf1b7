/*
 * Derives a row's component name, number text and status picture name from a bare device id or
 * status code.
 */
#include "window/DeviceRowState.h"

namespace davro {

QString TDeviceRowState::FrameName(int deviceId)
{
    return QStringLiteral("CommPanel") + QString::number(deviceId);
}

QString TDeviceRowState::NumberText(int deviceId)
{
    const QString number = QString::number(deviceId);
    // Only 0 to 9 are padded: 7 gives "07", while 12 and -3 stay unchanged.
    return deviceId >= 0 && deviceId < 10 ? QLatin1Char('0') + number : number;
}

bool TDeviceRowState::IsConnectStatus(int connectStatus)
{
    // Holds only while ConnectAbsent is the lowest and ConnectError the highest code.
    return connectStatus >= ConnectAbsent && connectStatus <= ConnectError;
}

QString TDeviceRowState::StatusPicture(int connectStatus)
{
    switch (connectStatus) {
    case ConnectAbsent: return QStringLiteral("Png_16_help");
    case ConnectPresent: return QStringLiteral("Png_18_stop");
    case ConnectOpen: return QStringLiteral("Png_17_connection");
    case ConnectError: return QStringLiteral("Png_19_error");
    default: return {};
    }
}

} // namespace davro
