// What a record request does with each device: the record command's choice
// between asking, writing and nothing, and the batch plan whose last write
// ends the line.

#include "window/RecordPlan.h"

#include "CaseName.h"
#include "model/AppCommon.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace davro {
namespace {

using test::CaseName;

// One device as the record command sees it, with the action expected for it. In the table, send
// type 0 is an instrument that sends by itself and 1 is one that sends on request.
struct SingleCase {
    const char *name;
    int connectState;
    int outputType;
    bool realTime;
    int sendType;
    TRecordAction expected;
};

void PrintTo(const SingleCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class RecordCommandPlan : public ::testing::TestWithParam<SingleCase> {};

TEST_P(RecordCommandPlan, AsksWritesOrDoesNothing)
{
    const SingleCase &c = GetParam();
    TRecordCandidate device;
    // The id is only filled in: Single returns an action and names no device.
    device.DeviceId = 1;
    device.ConnectState = c.connectState;
    device.OutputType = c.outputType;
    device.RealTimeMode = c.realTime;
    device.SendType = c.sendType;
    EXPECT_EQ(TRecordPlan::Single(device), c.expected);
}

constexpr TRecordAction kNone = TRecordAction::None;
constexpr TRecordAction kAsk = TRecordAction::Ask;
constexpr TRecordAction kWrite = TRecordAction::Write;

// The connection decides first: the device in error is in real time and sends by itself, yet
// nothing happens. For open devices, an interval device on request in real time does nothing, an
// instrument on request without real time is asked, and the other rows write.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordCommandPlan,
    ::testing::Values(
        SingleCase{"not connected", ConnectPresent, OutputOnRecordButton, false, 1, kNone},
        SingleCase{"in error", ConnectError, OutputOnRecordButton, true, 0, kNone},
        SingleCase{"button on request without real time asks", ConnectOpen, OutputOnRecordButton, false, 1,
                   kAsk},
        SingleCase{"button on request in real time writes", ConnectOpen, OutputOnRecordButton, true, 1,
                   kWrite},
        SingleCase{"button sending by itself writes", ConnectOpen, OutputOnRecordButton, false, 0, kWrite},
        SingleCase{"interval in real time does nothing", ConnectOpen, OutputOnInterval, true, 1, kNone},
        SingleCase{"interval on request without real time asks", ConnectOpen, OutputOnInterval, false, 1,
                   kAsk},
        SingleCase{"interval sending by itself writes", ConnectOpen, OutputOnInterval, false, 0, kWrite},
        SingleCase{"set button on request asks", ConnectOpen, OutputOnInstrumentSend, false, 1, kAsk},
        SingleCase{"set button in real time writes", ConnectOpen, OutputOnInstrumentSend, true, 1, kWrite}),
    CaseName());

// Builds a device that a batch writes at once by default. A null output type stands for a device
// without one. RealTimeMode keeps its default, and the tests that expect an ask for send type 1
// depend on that being off.
TRecordCandidate Open(int id, std::optional<int> outputType = OutputOnRecordButton, int sendType = 0)
{
    TRecordCandidate device;
    device.DeviceId = id;
    device.ConnectState = ConnectOpen;
    device.OutputType = outputType;
    device.SendType = sendType;
    return device;
}

// The plan as "<id> write|ask [end]" per step.
std::vector<std::string> Steps(const std::vector<TBatchRecordStep> &plan)
{
    std::vector<std::string> steps;
    for (const TBatchRecordStep &step : plan) {
        std::string text = std::to_string(step.DeviceId);
        // A step without an action is spelled out as well, so that one slipping into a plan fails
        // the comparison instead of passing unseen.
        text += step.Action == TRecordAction::Ask     ? " ask"
                : step.Action == TRecordAction::Write ? " write"
                                                      : " none";
        if (step.LineFlag)
            text += " end";
        steps.push_back(text);
    }
    return steps;
}

using Strings = std::vector<std::string>;

TEST(BatchRecordPlan, TheLastOfThreeWritesEndsTheLine)
{
    EXPECT_EQ(Steps(TRecordPlan::Batch({Open(1), Open(2), Open(3)})),
              (Strings{"1 write", "2 write", "3 write end"}));
}

TEST(BatchRecordPlan, AnAskedDeviceNeverEndsTheLine)
{
    // Device 3 comes last but is only asked, so the end of the line moves back to device 2, the
    // last one that writes.
    EXPECT_EQ(Steps(TRecordPlan::Batch({Open(1), Open(2), Open(3, OutputOnRecordButton, 1)})),
              (Strings{"1 write", "2 write end", "3 ask"}));
    EXPECT_EQ(Steps(TRecordPlan::Batch({Open(1, OutputOnRecordButton, 1), Open(2)})),
              (Strings{"1 ask", "2 write end"}));
    // With nobody writing, no step carries the line flag.
    EXPECT_EQ(Steps(TRecordPlan::Batch({Open(1, OutputOnRecordButton, 1)})), (Strings{"1 ask"}));
}

TEST(BatchRecordPlan, DevicesThatTakeNoPartDoNotHoldTheLineOpen)
{
    TRecordCandidate closed = Open(2);
    closed.ConnectState = ConnectPresent;
    // Only device 1 takes part; the others are closed, on interval, without an output type or on
    // the set button. Here a batch differs from the single command, which does write for an open
    // interval device that sends by itself. Device 1 must end the line although four devices
    // follow it.
    EXPECT_EQ(Steps(TRecordPlan::Batch({Open(1), closed, Open(3, OutputOnInterval), Open(4, std::nullopt),
                                        Open(5, OutputOnInstrumentSend)})),
              (Strings{"1 write end"}));
    // Devices left out get no step at all, so the plan can be empty.
    EXPECT_TRUE(TRecordPlan::Batch({closed}).empty());
}

TEST(BatchRecordPlan, RealTimeMakesARequestOnlyInstrumentWriteNow)
{
    TRecordCandidate realTime = Open(1, OutputOnRecordButton, 1);
    realTime.RealTimeMode = true;
    // Both devices send on request, and real time alone makes device 1 a write. It also ends the
    // line, since device 2 is only asked.
    EXPECT_EQ(Steps(TRecordPlan::Batch({realTime, Open(2, OutputOnRecordButton, 1)})),
              (Strings{"1 write end", "2 ask"}));
}

} // namespace
} // namespace davro
