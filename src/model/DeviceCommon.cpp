/*
 * Copies settings records by their runtime type. An override takes what it knows from a matching
 * source and otherwise falls back to the base, which refuses, so a false result means nothing was
 * changed.
 */
#include "model/DeviceCommon.h"

#include "platform/DebugOutput.h"

#include <QString>

#include <algorithm>

namespace davro {

bool TPersistentRecord::Assign(const TPersistentRecord &)
{
    DebugOutput(QStringLiteral("[DBG] Assign refused: the source is of an unrelated class"));
    return false;
}

bool TDeviceCommon::Assign(const TPersistentRecord &source)
{
    // The cast also accepts classes derived from TDeviceCommon, but the id is all that is taken.
    if (const auto *record = dynamic_cast<const TDeviceCommon *>(&source)) {
        DeviceId = record->DeviceId;
        return true;
    }
    return TPersistentRecord::Assign(source);
}

void TDeviceCommon::SetDeviceId(int deviceId)
{
    DeviceId = deviceId;
}

TSettingsCommon::TSettingsCommon() : DeviceInfoList(std::make_shared<TDeviceCommonList>()) {}

bool TSettingsCommon::Assign(const TPersistentRecord &source)
{
    if (const auto *holder = dynamic_cast<const TSettingsCommon *>(&source)) {
        // Both holders now use one list, so a later change to it shows in both.
        DeviceInfoList = holder->DeviceInfoList;
        return true;
    }
    return TPersistentRecord::Assign(source);
}

bool TSettingsCommon::ContainsDeviceId(int id) const
{
    // Null elements are skipped.
    return std::any_of(DeviceInfoList->cbegin(), DeviceInfoList->cend(),
                       [id](const TDeviceCommonPtr &record) { return record && record->DeviceId == id; });
}

void TSettingsCommon::SetDevices(std::shared_ptr<TDeviceCommonList> value)
{
    DeviceInfoList = value ? std::move(value) : std::make_shared<TDeviceCommonList>();
}

} // namespace davro
