#pragma once

// What a record request does with each device: ask the instrument for a
// value (recorded when it arrives), write the current value now, or
// nothing. The record command decides for one device; a batch record plans
// all devices first, so that the last device written ends the batch's CSV
// line whatever the others do.

#include <optional>
#include <vector>

namespace davro {

enum class TRecordAction {
    None,  // the device takes no part
    Ask,   // the instrument is asked; the value is recorded on its arrival
    Write, // the current value is written now
};

// What the plans know of a device.
struct TRecordCandidate {
    int DeviceId = 0;
    int ConnectState = 0;          // TConnectStateEnum: the state's, or the port's for a batch
    std::optional<int> OutputType; // of the output recorded into; nothing when there is none
    bool RealTimeMode = false;
    int SendType = 0; // the product's: 1 sends only when asked
};

// One device's part in a batch.
struct TBatchRecordStep {
    int DeviceId = 0;
    TRecordAction Action = TRecordAction::None;
    bool LineFlag = false; // the write ends the batch's line
};

class TRecordPlan {
public:
    // The record command: nothing for a device that is not open or that
    // records on the interval in real time; otherwise ask an instrument that
    // sends only on request while real time is off, else write.
    static TRecordAction Single(const TRecordCandidate &device);

    // A batch record: open devices whose output records on the record
    // button take part, asked or written as the record command would; the
    // last device written carries the line flag. Devices that take no part
    // are left out; the order is kept.
    static std::vector<TBatchRecordStep> Batch(const std::vector<TRecordCandidate> &devices);

private:
    static bool SendsOnlyWhenAsked(const TRecordCandidate &device);
};

} // namespace davro
