#pragma once

// Bases of the settings records: the assignment operation every record has,
// the device id that every per-device record carries, and the list of
// per-device records that the application settings and the partial settings
// files hold.

#include <memory>
#include <vector>

namespace davro {

// Base of every settings record. Records are not copyable; a copy is made
// with the record's Clone or Assign, which state what is shared.
class TPersistentRecord {
public:
    TPersistentRecord() = default;
    virtual ~TPersistentRecord() = default;

    TPersistentRecord(const TPersistentRecord &) = delete;
    TPersistentRecord &operator=(const TPersistentRecord &) = delete;

    // Takes over the values of source. The base accepts no source: it
    // writes a trace line and returns false.
    virtual bool Assign(const TPersistentRecord &source);
};

// A record that belongs to one device.
class TDeviceCommon : public TPersistentRecord {
public:
    // Copies DeviceId from any per-device record; other sources are refused.
    bool Assign(const TPersistentRecord &source) override;

    // Sets the id; containers pass it on to the records they hold.
    virtual void SetDeviceId(int deviceId);

    int DeviceId = 0; // 1..99 in a registered device; 0 when not yet given
};

using TDeviceCommonPtr = std::shared_ptr<TDeviceCommon>;
using TDeviceCommonList = std::vector<TDeviceCommonPtr>;

// Holder of an ordered list of per-device records: devices in the
// application settings, section records in a partial settings file.
class TSettingsCommon : public TPersistentRecord {
public:
    TSettingsCommon();

    // Shares the device list of another holder; other sources are refused.
    bool Assign(const TPersistentRecord &source) override;

    // True when any element of the list has that id.
    bool ContainsDeviceId(int id) const;

    // Replaces the list; nullptr gives an empty list.
    void SetDevices(std::shared_ptr<TDeviceCommonList> value);

    std::shared_ptr<TDeviceCommonList> DeviceInfoList; // never null
};

} // namespace davro
