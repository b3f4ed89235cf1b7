#pragma once

// What the main window's logic drives in the list display (TListMeasureFrme):
// the operations of the same names, one to one. Each routed operation finds
// the device's row among the rows of its kind (vector2_flg: two-axis) and
// does nothing when it has none. Colours are stored colours (0x00BBGGRR).

#include "model/MeasuredValue.h"

#include <QString>

#include <cstdint>

namespace davro {

class TDeviceInfo;

class TListDisplayView {
public:
    virtual ~TListDisplayView() = default;

    virtual void ClearCommList() = 0;
    // devcount: the number of registered devices.
    virtual void AddList(const TDeviceInfo &device, bool vector2_flg, int devcount) = 0;

    virtual void SetMeasureInfo(int DeviceId, const TMeasuredValue &MeasureValue, bool vector2_flg) = 0;
    virtual void UpdateToleranceBar(int DeviceId, const TMeasuredValue &MeasureValue, bool vector2_flg) = 0;
    virtual void SetToleranceBar(int DeviceId, bool tolEnable, double BaseValue, double HeighValue,
                                 double LowValue, bool vector2_flg) = 0;
    virtual void SetToleranceBarColor(int DeviceId, std::int32_t OKColor, std::int32_t NGColor,
                                      bool vector2_flg) = 0;
    virtual void SetColor(int deviceID, std::int32_t FontColor, std::int32_t BGColor,
                          std::int32_t NgFontColor) = 0;
    virtual void SetDeviceName(int DeviceId, const QString &new_name, bool vector2_flg) = 0;
    virtual void SetRecordIcon(int DeviceId, int status, bool vector2_flg) = 0;
    virtual void SetReceiveIcon(int DeviceId, int rcvIcon, bool vector2_flg) = 0;
    virtual void SetRecordFileNum(int DeviceId, int filecnt, bool vector2_flg) = 0;
    virtual void SetRecordNum(int DeviceId, int reccnt, bool vector2_flg) = 0;
};

} // namespace davro
