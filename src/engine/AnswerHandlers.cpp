/*
 * Turns one received frame, together with the command it may answer, into a TAnswerResult, and
 * keeps no state between calls. DispatchAnswer looks up the row of the product type and runs the
 * handler named there. The generic and type 7 handlers first look for an error code, then evaluate
 * the frame by command type into an Evaluation, which finish() makes into a result; the other
 * handlers build their result directly. Consumed needs the most care when a handler is changed,
 * since it settles whether the command stops waiting and the next queued one goes out.
 */
#include "engine/AnswerHandlers.h"

#include "engine/FrameText.h"
#include "engine/OneAxisParsers.h"
#include "model/AppCommon.h"
#include "model/Command.h"
#include "model/FloatSetting.h"
#include "model/ProductTypes.h"

#include <utility>

namespace davro {

namespace {

using TAnswerHandler = TAnswerResult (*)(const QString &, const TAwaitedCommand &,
                                         const TFrameContext &);

// The function of each handler that a product type's row can name.
TAnswerHandler handlerOf(TAnswerHandlerKind kind)
{
    switch (kind) {
    case TAnswerHandlerKind::Generic: return &HandleGenericAnswer;
    case TAnswerHandlerKind::Ignored: return &HandleIgnoredAnswer;
    case TAnswerHandlerKind::Reading: return &HandleReadingAnswer;
    case TAnswerHandlerKind::Battery: return &HandleBatteryAnswer;
    case TAnswerHandlerKind::WirelessReceiver: return &HandleWirelessReceiverAnswer;
    case TAnswerHandlerKind::Type7: return &HandleType7Answer;
    }
    return &HandleGenericAnswer;
}

// What a handler found in an answer, before it becomes a result.
struct Evaluation {
    // Has no effect when ReadingOnly is set, because finish() tests that flag first. With all
    // fields at their defaults an Evaluation stands for a good answer with nothing to report.
    bool Error = false;
    // The frame was taken as a reading only: delivered, not consumed, and
    // no connection state of the handler's own.
    bool ReadingOnly = false;
    TFrameReports Reports;
    std::optional<TParseResult> Parsed;

    // The braces here and in the functions below fill the fields in order of declaration, so
    // moving a field means changing all four.
    static Evaluation Failed() { return Evaluation{true, false, {}, std::nullopt}; }
    static Evaluation Reporting(TFrameReport report)
    {
        return Evaluation{false, false, {std::move(report)}, std::nullopt};
    }
    static Evaluation Reading(TParseResult parsed)
    {
        return Evaluation{false, false, {}, std::move(parsed)};
    }
    static Evaluation OnlyReading(TParseResult parsed)
    {
        return Evaluation{false, true, {}, std::move(parsed)};
    }
};

// Leaves Consumed false: the awaited command stays in the pending list and can still be answered
// by a later frame, until its time-out removes it.
TAnswerResult errorAnswer()
{
    TAnswerResult result;
    result.ConnectState = ConnectError;
    return result;
}

TAnswerResult consumedAnswer(std::optional<int> connectState = std::nullopt)
{
    TAnswerResult result;
    result.Consumed = true;
    result.ConnectState = connectState;
    return result;
}

// The parser's reading and reports, ahead of anything the handler adds.
void takeReading(TAnswerResult &result, TParseResult parsed)
{
    result.Reading = std::move(parsed.Reading);
    // Inserted at the front, not assigned, so that reports already in the result survive behind
    // those of the parser.
    result.Reports.insert(result.Reports.begin(), parsed.Reports.begin(), parsed.Reports.end());
}

TAnswerResult finish(Evaluation evaluation)
{
    // Must come before the other outcomes: a frame taken as a reading only leaves the command
    // waiting, while everything after the error test is consumed and reported as ConnectOpen.
    if (evaluation.ReadingOnly) {
        TAnswerResult result;
        if (evaluation.Parsed)
            takeReading(result, std::move(*evaluation.Parsed));
        return result;
    }
    if (evaluation.Error)
        return errorAnswer();
    TAnswerResult result = consumedAnswer(ConnectOpen);
    result.Reports = std::move(evaluation.Reports);
    if (evaluation.Parsed)
        takeReading(result, std::move(*evaluation.Parsed));
    return result;
}

// The report of the index-th state, or an error when the index is not one
// of the count states the command can answer.
Evaluation stateByIndex(TFrameReportKind kind, int index, int count)
{
    // With a count of 2 the indexes 0 and 1 pass; the -1 that ResponseIndex gives for an unmatched
    // frame fails, so the command goes on waiting.
    if (index < 0 || index >= count)
        return Evaluation::Failed();
    return Evaluation::Reporting(TFrameReport::OfCode(kind, index));
}

Evaluation batteryByIndex(int index)
{
    // Depends on the order of the command's response list: its first entry must mean a normal
    // battery, its second a low one. Any further entry fails like no match.
    if (index == 0)
        return Evaluation::Reporting(TFrameReport::OfCode(TFrameReportKind::Battery, BatteryNormal));
    if (index == 1)
        return Evaluation::Reporting(TFrameReport::OfCode(TFrameReportKind::Battery, BatteryLow));
    return Evaluation::Failed();
}

Evaluation identification(int index)
{
    return index == -1 ? Evaluation::Failed() : Evaluation{};
}

Evaluation preset(const QString &frame)
{
    if (!IsNumberText(frame))
        return Evaluation::Failed();
    return Evaluation::Reporting(
        TFrameReport::OfText(TFrameReportKind::Preset, StripPlus(CutAtCR(frame))));
}

Evaluation coefficient(const QString &frame)
{
    // Here the number test sees the text after prefix, line end and plus sign have been dealt
    // with, while preset() tests the frame as received.
    const QString mul = StripPlus(CutAtCR(RemovePrefix(frame, u"MUL")));
    if (!IsNumberText(mul))
        return Evaluation::Failed();
    return Evaluation::Reporting(TFrameReport::OfText(TFrameReportKind::Mul, mul));
}

Evaluation tolerance(const QString &frame)
{
    const QString line = CutAtCR(frame);
    // Split at the first space: "-0.1 +0.2" gives the limits "-0.1" and "+0.2". A second space
    // would stay at the front of the high limit and meet the number test there.
    const qsizetype space = line.indexOf(u' ');
    if (space < 0)
        return Evaluation::Failed();
    const QChar separator = TFloatSetting::GetUserFormat().DecimalSeparator;
    const std::optional<QString> low = RewriteToleranceLimit(line.left(space), separator);
    const std::optional<QString> high = RewriteToleranceLimit(line.mid(space + 1), separator);
    if (!low || !high)
        return Evaluation::Failed();
    return Evaluation::Reporting(TFrameReport::OfText(TFrameReportKind::Tolerance, *low, *high));
}

// The reference that the index-th answer names, for a type whose answers
// name references.
Evaluation reference(const TProductTypeInfo &type, int index)
{
    // A type that names no references accepts the answer as good without a report, even when the
    // index is -1.
    if (type.ReferenceAnswers == 0)
        return {};
    return stateByIndex(TFrameReportKind::Reference, index, type.ReferenceAnswers);
}

// The resolution code that the index-th answer stands for; an index beyond
// the type's answers is an error or accepted without a report, as the row
// says.
Evaluation resolution(const TProductTypeInfo &type, int index)
{
    const TResolutionAnswers &answers = type.ResolutionAnswers;
    if (const std::optional<int> code = answers.CodeAt(index))
        return Evaluation::Reporting(TFrameReport::OfCode(TFrameReportKind::Resolution, *code));
    return answers.Other == TOtherAnswer::Error ? Evaluation::Failed() : Evaluation{};
}

Evaluation evaluateGeneric(const QString &frame, const TAwaitedCommand &command,
                           const TFrameContext &context)
{
    const int index = ResponseIndex(frame, command.Response);
    switch (command.CommandType) {
    case CmdRequestValue: return Evaluation::Reading(ParseFrame(frame, context));
    case CmdBattery: return batteryByIndex(index);
    case CmdId: return identification(index);
    case CmdSetMode:
    case CmdGetMode: return stateByIndex(TFrameReportKind::Mode, index, 4);
    case CmdGetHold: return stateByIndex(TFrameReportKind::Hold, index, 2);
    case CmdGetRef: return reference(GetProductTypeInfo(context.ProductType), index);
    case CmdGetReso: return resolution(GetProductTypeInfo(context.ProductType), index);
    case CmdGetCha: return stateByIndex(TFrameReportKind::Cha, index, 2);
    case CmdGetMul: return coefficient(frame);
    case CmdGetTolerance: return tolerance(frame);
    case CmdGetPreset: return preset(frame);
    // Every other command takes whatever comes as its good answer, apart from the error codes
    // ruled out before this call.
    default: return {};
    }
}

Evaluation evaluateType7(const QString &frame, const TAwaitedCommand &command,
                         const TFrameContext &context)
{
    const int index = ResponseIndex(frame, command.Response);
    switch (command.CommandType) {
    case CmdRequestValue: return Evaluation::Reading(ParseFrame(frame, context));
    case CmdBattery:
        // A frame that matches neither of the first two entries is taken for a reading that came
        // in between: it is delivered and the command keeps waiting, where evaluateGeneric() would
        // report an error.
        if (index == 0 || index == 1)
            return batteryByIndex(index);
        return Evaluation::OnlyReading(ParseFrame(frame, context));
    case CmdId: return identification(index);
    case CmdGetHold:
        if (index == 0 || index == 1)
            return stateByIndex(TFrameReportKind::Hold, index, 2);
        return Evaluation::OnlyReading(ParseFrame(frame, context));
    case CmdGetPreset: return preset(frame);
    default: return {};
    }
}

// The battery state of a level number: 40 and more normal, 37 to 39 middle,
// anything else low.
int batteryOfLevel(int level)
{
    if (level >= 40)
        return BatteryNormal;
    if (level >= 37)
        return BatteryMiddle;
    return BatteryLow;
}

bool isDeviceAddress(const TFrameContext &context, int group, int channel)
{
    return group == context.GroupId && channel == context.ChannelId;
}

} // namespace

int ResponseIndex(const QString &frame, const QStringList &response)
{
    for (qsizetype i = 0; i < response.size(); ++i) {
        // List order decides, not the position in the frame: with the entries "1" and "10", the
        // frame "10" gives 0. A longer answer must therefore be listed ahead of one it contains.
        if (frame.contains(response.at(i)))
            return static_cast<int>(i);
    }
    return -1;
}

TAnswerResult DispatchAnswer(const QString &frame, const TAwaitedCommand &command,
                             const TFrameContext &context)
{
    const TProductTypeInfo &type = GetProductTypeInfo(context.ProductType);
    return handlerOf(type.AnswerHandler)(frame, command, context);
}

TAnswerResult HandleBatteryAnswer(const QString &frame, const TAwaitedCommand &,
                                  const TFrameContext &context)
{
    // A frame without "BAT" is treated as a reading that came ahead of the battery answer:
    // delivered, but the command stays pending.
    if (!frame.contains(u"BAT")) {
        TAnswerResult result;
        takeReading(result, ParseFrame(frame, context));
        return result;
    }
    const QString line = CutAtCR(frame);
    const qsizetype bat = line.indexOf(u"BAT");
    // The mark is sought again in the cut line, as it may stand only behind the carriage return;
    // the level is then 0. "BAT38" gives 38, a middle battery.
    const int level = bat < 0 ? 0 : DecimalOrZero(QStringView(line).mid(bat + 3));
    // Unlike errorAnswer(), this takes the command off the list, so the next one is not held up by
    // a level of 0.
    if (level == 0)
        return consumedAnswer(ConnectError);
    TAnswerResult result = consumedAnswer(ConnectOpen);
    result.Reports.push_back(TFrameReport::OfCode(TFrameReportKind::Battery, batteryOfLevel(level)));
    return result;
}

TAnswerResult HandleWirelessReceiverAnswer(const QString &frame, const TAwaitedCommand &command,
                                           const TFrameContext &context)
{
    if (command.CommandType != CmdInfoDigiWireless)
        return consumedAnswer();

    if (frame.startsWith(u"DT")) {
        TAnswerResult result = consumedAnswer();
        takeReading(result, ParseWirelessReceiverFrame(frame, context));
        return result;
    }
    if (frame.startsWith(u"TI")) {
        // The channel comes before the group in this frame; in the "ST" frame below the group
        // comes first.
        const int channel = DecimalOrZero(CopyAt(frame, 5, 2));
        const int group = DecimalOrZero(CopyAt(frame, 7, 2));
        // An answer about another address still ends the request, but as an error.
        if (!isDeviceAddress(context, group, channel))
            return consumedAnswer(ConnectError);
        TAnswerResult result = consumedAnswer(ConnectOpen);
        if (CharIs(frame, 21, u'0'))
            result.Reports.push_back(TFrameReport::OfCode(TFrameReportKind::Mode, ModeButtonDriven));
        return result;
    }
    if (frame.startsWith(u"ST")) {
        const int group = DecimalOrZero(CopyAt(frame, 4, 2));
        const int channel = DecimalOrZero(CopyAt(frame, 6, 2));
        if (!isDeviceAddress(context, group, channel))
            return consumedAnswer(ConnectError);
        TAnswerResult result = consumedAnswer(ConnectOpen);
        // The two-character status field reads as the number 0 ("0" or "00")
        // when the transmitter's battery is low.
        if (DecimalInteger(CopyAt(frame, 17, 2)) == 0)
            result.Reports.push_back(TFrameReport::OfCode(TFrameReportKind::Battery, BatteryLow));
        // Another status adds no battery report, so a low state reported earlier is not withdrawn
        // here.
        return result;
    }
    // "RI" and every other answer: consumed without effect.
    return consumedAnswer();
}

TAnswerResult HandleType7Answer(const QString &frame, const TAwaitedCommand &command,
                                const TFrameContext &context)
{
    // Checked before any evaluation, because an error frame might also contain a response entry
    // and would then pass as a good answer.
    if (ContainsErrorCode(frame))
        return errorAnswer();
    return finish(evaluateType7(frame, command, context));
}

TAnswerResult HandleGenericAnswer(const QString &frame, const TAwaitedCommand &command,
                                  const TFrameContext &context)
{
    if (ContainsErrorCode(frame))
        return errorAnswer();
    return finish(evaluateGeneric(frame, command, context));
}

TAnswerResult HandleReadingAnswer(const QString &frame, const TAwaitedCommand &,
                                  const TFrameContext &context)
{
    // The command is done even when the parser finds no reading; in that case no connection state
    // is reported either.
    TAnswerResult result = consumedAnswer();
    takeReading(result, ParseFrame(frame, context));
    return result;
}

TAnswerResult HandleIgnoredAnswer(const QString &, const TAwaitedCommand &, const TFrameContext &)
{
    return consumedAnswer();
}

std::optional<QString> RewriteToleranceLimit(const QString &limit, QChar decimalSeparator)
{
    if (!IsNumberText(limit))
        return std::nullopt;
    const std::optional<double> value = TFloatSetting::StrToFloat(CutAtCR(limit));
    if (!value)
        return std::nullopt;
    return TFloatSetting::FloatToStr(*value, TNumberFormat{decimalSeparator});
}

} // namespace davro
