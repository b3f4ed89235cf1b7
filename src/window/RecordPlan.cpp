/*
 * Sorts devices into asked, written and left out from their connection, output and sending mode
 * alone, with no state kept between calls.
 */
#include "window/RecordPlan.h"

#include "model/AppCommon.h"

namespace davro {

bool TRecordPlan::SendsOnlyWhenAsked(const TRecordCandidate &device)
{
    return !device.RealTimeMode && device.SendType == 1;
}

TRecordAction TRecordPlan::Single(const TRecordCandidate &device)
{
    if (device.ConnectState != ConnectOpen)
        return TRecordAction::None;
    // A device recording on the interval in real time takes no record command.
    if (device.OutputType == OutputOnInterval && device.RealTimeMode)
        return TRecordAction::None;
    return SendsOnlyWhenAsked(device) ? TRecordAction::Ask : TRecordAction::Write;
}

std::vector<TBatchRecordStep> TRecordPlan::Batch(const std::vector<TRecordCandidate> &devices)
{
    std::vector<TBatchRecordStep> steps;
    for (const TRecordCandidate &device : devices) {
        // An empty OutputType equals no value, so a device without an output drops out here.
        if (device.ConnectState != ConnectOpen || device.OutputType != OutputOnRecordButton)
            continue;
        const TRecordAction action = SendsOnlyWhenAsked(device) ? TRecordAction::Ask : TRecordAction::Write;
        steps.push_back({device.DeviceId, action, false});
    }
    // Searched from the back because asked values arrive later: Write, Ask, Write, Ask flags the
    // third step, and a batch of asks flags none.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->Action == TRecordAction::Write) {
            step->LineFlag = true;
            break;
        }
    }
    return steps;
}

} // namespace davro
