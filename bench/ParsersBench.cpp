// Frames parsed per second, one representative frame per protocol family,
// through the same dispatch by product type that the engine uses.
#include "engine/AnswerHandlers.h"
#include "engine/ValueParsers.h"
#include "model/Command.h"

#include <QString>

#include <benchmark/benchmark.h>

using namespace davro;

namespace {

// The frame is built by the caller and passed by reference, so the loop measures ParseFrame and
// the handling of its result, not the making of the text.
void parseFrames(benchmark::State &state, int productType, const QString &frame)
{
    const TFrameContext context{productType, 12, 3};
    for (auto _ : state) {
        TParseResult result = ParseFrame(frame, context);
        benchmark::DoNotOptimize(result);
    }
    // One iteration parses one frame, so the items per second in the report read as frames per
    // second.
    state.SetItemsProcessed(state.iterations());
}

// Same scheme as parseFrames, one level higher: the frame is judged as the answer to a command
// that is being waited for, so the awaited command is a fixed input as well.
void answerFrames(benchmark::State &state, int productType, const TAwaitedCommand &command,
                  const QString &frame)
{
    const TFrameContext context{productType, 12, 3};
    for (auto _ : state) {
        TAnswerResult result = DispatchAnswer(frame, command, context);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// The second argument only names the case in the report; those after it go to the function behind
// the state, first the product type, which picks the parser, then the frame.
BENCHMARK_CAPTURE(parseFrames, generic, 3, QStringLiteral("+1.234 mm\r"));
BENCHMARK_CAPTURE(parseFrames, number_and_unit, 8, QStringLiteral("+12.34 mm"));
// This case and the next parse the same text under product types 14 and 15, so a difference
// between their figures comes from the product type alone.
BENCHMARK_CAPTURE(parseFrames, level_text_with_unit, 14, QStringLiteral("X=-0.123 mm/M\r"));
BENCHMARK_CAPTURE(parseFrames, level_text, 15, QStringLiteral("X=-0.123 mm/M\r"));
// The digits are full-width characters outside ASCII, hence the u prefix on the literal.
BENCHMARK_CAPTURE(parseFrames, fixed_digits_full_width, 13,
                  QStringLiteral(u"１２３４５-#\r"));
BENCHMARK_CAPTURE(parseFrames, sign_delimited, 11, QStringLiteral("01A+00012.34\r"));
BENCHMARK_CAPTURE(parseFrames, wireless_receiver, 12, QStringLiteral("DT,1203-0000012.345M\r"));
BENCHMARK_CAPTURE(parseFrames, wireless_library, 19, QStringLiteral("+12.345\r"));
BENCHMARK_CAPTURE(parseFrames, bevel_angle, 22, QStringLiteral("D;10004;+12.34;-0.56\r"));
BENCHMARK_CAPTURE(parseFrames, byte_frame, 32, QStringLiteral("680D0084100500000000000000FF"));
BENCHMARK_CAPTURE(parseFrames, display_unit, 35, QStringLiteral("A+12.345\n"));
BENCHMARK_CAPTURE(parseFrames, pair, 10, QStringLiteral("X=+12.34,Y=-1.50\r"));
BENCHMARK_CAPTURE(parseFrames, angle_axis_line, 21, QStringLiteral("X: 1.5\r"));
BENCHMARK_CAPTURE(parseFrames, level_axis_line, 23, QStringLiteral("X:+1.234\r"));
BENCHMARK_CAPTURE(parseFrames, two_channel, 24, QStringLiteral("A: 1.5\r"));
BENCHMARK_CAPTURE(parseFrames, labelled_pair, 38,
                  QStringLiteral("AX:+12.34,AY:-01.50,BAT:+3.00\r\n"));

BENCHMARK_CAPTURE(answerFrames, generic_reading, 3,
                  TAwaitedCommand{CmdRequestValue, {}}, QStringLiteral("+1.234 mm\r"));
BENCHMARK_CAPTURE(answerFrames, generic_tolerance, 3,
                  TAwaitedCommand{CmdGetTolerance, {}}, QStringLiteral("-0.05 +0.05\r"));
// This command carries its list of possible words; the answer NOR is the last of the four.
BENCHMARK_CAPTURE(answerFrames, generic_mode, 3,
                  TAwaitedCommand{CmdGetMode, {QStringLiteral("MIN"), QStringLiteral("MAX"),
                                               QStringLiteral("DEL"), QStringLiteral("NOR")}},
                  QStringLiteral("NOR\r"));

BENCHMARK_MAIN();
