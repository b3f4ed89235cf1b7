/*
 * Runs a two-stage countdown per device, held in pauseCount: -1 means idle, a positive value means
 * counting. SetCommandListPainButton starts it, Tick moves it on and reports first a Send and
 * later a Resume, and TakeEventType hands out the event type stored at the start. Nothing is sent
 * from here and there is no timer, so the caller has to keep ticking while Busy is true and act on
 * what Tick returns.
 */
#include "window/CommandPacing.h"

#include <algorithm>
#include <cstddef>

namespace davro {

void TCommandPacing::Rebuild(const std::vector<int> &deviceIds)
{
    // Countdowns under way are dropped here, so their Send or Resume is never reported.
    commandListSendInfo.clear();
    commandListSendInfo.reserve(deviceIds.size());
    for (const int id : deviceIds) {
        TCommandListPainSendInfo info;
        info.DeviceId = id;
        commandListSendInfo.push_back(info);
    }
}

bool TCommandPacing::IsFor(const std::vector<int> &deviceIds) const
{
    if (deviceIds.size() != commandListSendInfo.size())
        return false;
    // Order counts because TDue::Index is a position in this list.
    for (std::size_t i = 0; i < deviceIds.size(); ++i) {
        if (commandListSendInfo[i].DeviceId != deviceIds[i])
            return false;
    }
    return true;
}

int TCommandPacing::FindClpInfoIndex(int deviceID) const
{
    for (std::size_t i = 0; i < commandListSendInfo.size(); ++i) {
        if (commandListSendInfo[i].DeviceId == deviceID)
            return static_cast<int>(i);
    }
    return -1;
}

bool TCommandPacing::SetCommandListPainButton(int deviceID, int eventType)
{
    const int index = FindClpInfoIndex(deviceID);
    if (index < 0)
        return false;
    TCommandListPainSendInfo &info = commandListSendInfo[static_cast<std::size_t>(index)];
    if (info.pauseCount != -1)
        return false;
    info.pauseCount = kSendDelay;
    info.sendStartFlg = true;
    info.eventType = eventType;
    return true;
}

std::vector<TCommandPacing::TDue> TCommandPacing::Tick(int time)
{
    std::vector<TDue> due;
    for (std::size_t i = 0; i < commandListSendInfo.size(); ++i) {
        TCommandListPainSendInfo &info = commandListSendInfo[i];
        if (info.pauseCount <= 0)
            continue;
        // With ticks of 30 ms, 100 falls to -20 on the fourth tick and Send is reported; the
        // overshoot is discarded, so the 400 that follows takes 14 more ticks to Resume. A record
        // yields at most one entry per tick, even when time exceeds both delays.
        info.pauseCount -= time;
        if (info.pauseCount > 0)
            continue;
        if (info.sendStartFlg) {
            info.sendStartFlg = false;
            info.pauseCount = kResumeDelay;
            due.push_back({TDue::TKind::Send, static_cast<int>(i), info.DeviceId});
        } else {
            info.pauseCount = -1;
            due.push_back({TDue::TKind::Resume, static_cast<int>(i), info.DeviceId});
        }
    }
    return due;
}

bool TCommandPacing::Busy() const
{
    return std::any_of(commandListSendInfo.begin(), commandListSendInfo.end(),
                       [](const TCommandListPainSendInfo &info) { return info.pauseCount > 0; });
}

int TCommandPacing::TakeEventType(int deviceID)
{
    const int index = FindClpInfoIndex(deviceID);
    if (index < 0)
        return ButtonNone;
    TCommandListPainSendInfo &info = commandListSendInfo[static_cast<std::size_t>(index)];
    const int eventType = info.eventType;
    // pauseCount is left alone, so the countdown still runs on to Resume.
    info.eventType = ButtonNone;
    return eventType;
}

} // namespace davro
