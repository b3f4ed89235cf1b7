#pragma once

// The pacing of the commands that change an instrument's own state (hold,
// mode, preset, reference, direction, coefficient, resolution, mode clear,
// reset): one record per registered device, in device-list order. A press
// on an idle device starts its record: the caller pauses the device's
// polling, the command falls due kSendDelay later, and the polling resumes
// kResumeDelay after that. A press while the device's record is busy is
// dropped. Devices are paced independently.

#include "model/CommandPane.h"

#include <vector>

namespace davro {

class TCommandPacing {
public:
    static constexpr int kSendDelay = 100;   // ms from the press to the command
    static constexpr int kResumeDelay = 400; // ms from the command to resumed polling

    // What fell due on a tick for the record at Index (the device's list index).
    struct TDue {
        enum class TKind { Send, Resume };
        TKind Kind;
        int Index;
        int DeviceId;
    };

    // One idle record per device, in the order given.
    void Rebuild(const std::vector<int> &deviceIds);
    // Whether the records are those of exactly these devices, in this order.
    bool IsFor(const std::vector<int> &deviceIds) const;

    // The index of the first record of the device; -1 when none.
    int FindClpInfoIndex(int deviceID) const;
    // Starts a paced command when the device's record is idle: true then
    // (the caller pauses the device's polling); false when the device has
    // no record or one is under way.
    bool SetCommandListPainButton(int deviceID, int eventType);
    // Counts every busy record down by time ms, in list order: what fell due.
    std::vector<TDue> Tick(int time);
    // Whether a record is under way, so that ticks still have work.
    bool Busy() const;
    // The event type waiting in the device's record, which is then cleared;
    // ButtonNone when none waits or the device has no record.
    int TakeEventType(int deviceID);

    const std::vector<TCommandListPainSendInfo> &Records() const { return commandListSendInfo; }

private:
    std::vector<TCommandListPainSendInfo> commandListSendInfo;
};

} // namespace davro
