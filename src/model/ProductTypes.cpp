#include "model/ProductTypes.h"

#include <initializer_list>
#include <iterator>

namespace davro {

namespace {

using ParserKind = TValueParserKind;
using HandlerKind = TAnswerHandlerKind;
using TerminatorKind = TReceiveTerminatorKind;
using FramingKind = TBleFramingKind;
using QuerySet = TStateQuerySet;
using IconSet = TBatteryIconSet;
using ConversionKind = TValueConversionKind;

// The resolution-query answers, in response-index order. More codes than
// the capacity do not compile.
consteval TResolutionAnswers resolutionCodes(std::initializer_list<int> codes,
                                             TOtherAnswer other = TOtherAnswer::Error)
{
    TResolutionAnswers answers;
    for (const int code : codes)
        answers.Codes.at(answers.Count++) = code;
    answers.Other = other;
    return answers;
}

// The service and characteristics that two product types share.
constexpr const char *kRzServiceUuid = "C1B25000-CAAF-6D0E-4C33-7DAE30052840";
constexpr const char *kRzReceiveUuid = "C1B25013-CAAF-6D0E-4C33-7DAE30052840";
constexpr const char *kRzSendUuid = "C1B25012-CAAF-6D0E-4C33-7DAE30052840";

// One row per product type, in type order; a row names only what differs
// from the defaults of TProductTypeInfo.
constexpr TProductTypeInfo kProductTypes[] = {
    {.Type = 0, // KTI-410 series
     .StateQueries = QuerySet::Full,
     .BatteryIcons = IconSet::Verlo},
    {.Type = 1, // KTT-520 series
     .ResolutionAnswers = resolutionCodes({Reso0_001, Reso0_01}),
     .StateQueries = QuerySet::Full,
     .TakesPreset = true,
     .DefaultMode = ModeNor,
     .BatteryIcons = IconSet::Verlo},
    {.Type = 2, // KTI-PRA1
     .ReferenceAnswers = 2,
     .ResolutionAnswers = resolutionCodes({Reso0_01}, TOtherAnswer::NoReport),
     .StateQueries = QuerySet::Full,
     .TakesTolerance = true,
     .TakesPreset = true,
     .DefaultMode = ModeNor,
     .BatteryIcons = IconSet::Verlo},
    {.Type = 3, // KTI-PRA2
     .ReferenceAnswers = 2,
     .ResolutionAnswers = resolutionCodes({Reso0_001, Reso0_01}),
     .StateQueries = QuerySet::Full,
     .TakesTolerance = true,
     .TakesPreset = true,
     .DefaultMode = ModeNor,
     .BatteryIcons = IconSet::Verlo},
    {.Type = 4, // KTI-PRAN
     .ReferenceAnswers = 2,
     .ResolutionAnswers = resolutionCodes({Reso0_0001, Reso0_001, Reso0_01}),
     .StateQueries = QuerySet::Full,
     .TakesTolerance = true,
     .TakesPreset = true,
     .DefaultMode = ModeNor,
     .BatteryIcons = IconSet::Verlo},
    {.Type = 5, // three-point micrometer
     .ReferenceAnswers = 4,
     .ResolutionAnswers = resolutionCodes({Reso0_001, Reso0_01}),
     .StateQueries = QuerySet::Full,
     .TakesTolerance = true,
     .TakesPreset = true,
     .DefaultMode = ModeNor,
     .BatteryIcons = IconSet::Verlo},
    {.Type = 6, // caliper, N series
     .StateQueries = QuerySet::Full,
     .BatteryIcons = IconSet::Verlo},
    {.Type = 7, // micrometer, N series
     .AnswerHandler = HandlerKind::Type7,
     .StateQueries = QuerySet::Full,
     .TakesPreset = true,
     .BatteryIcons = IconSet::Verlo},
    {.Type = 8, // caliper adapter box, USB HID
     .Parser = ParserKind::NumberAndUnit,
     .AnswerHandler = HandlerKind::Ignored,
     .Terminator = TerminatorKind::NUL},
    {.Type = 9, // level adapter box
     .Parser = ParserKind::LevelTextWithUnit,
     .AnswerHandler = HandlerKind::Battery,
     .BatteryIcons = IconSet::LinkPod},
    {.Type = 10, // angle meter AG-45XY
     .Parser = ParserKind::Pair,
     .AnswerHandler = HandlerKind::Reading,
     .TwoAxis = true},
    {.Type = 11, // wired caliper, micrometer, indicator (RS-232C)
     .Parser = ParserKind::SignDelimited,
     .AnswerHandler = HandlerKind::Reading},
    {.Type = 12, // wireless receiver
     .Parser = ParserKind::WirelessReceiver,
     .AnswerHandler = HandlerKind::WirelessReceiver,
     .StateQueries = QuerySet::WirelessReceiverInfo,
     .DefaultMode = ModeButtonDriven},
    {.Type = 13, // level TL-Q2R
     .Parser = ParserKind::FixedDigits,
     .AnswerHandler = HandlerKind::Ignored,
     .SwitchesUnits = true,
     .Conversion = ConversionKind::Degrees,
     .BatteryIcons = IconSet::TiltaraQ2R},
    {.Type = 14, // levels TL-Q4R, TL-Q3
     .Parser = ParserKind::LevelTextWithUnit,
     .AnswerHandler = HandlerKind::Ignored,
     .Terminator = TerminatorKind::LF},
    {.Type = 15, // level TL-c
     .Parser = ParserKind::LevelText,
     .AnswerHandler = HandlerKind::Ignored,
     .Terminator = TerminatorKind::LF},
    {.Type = 16, // indicator KTI-xx2RW, ANT
     .Parser = ParserKind::WirelessLibrary,
     .AnswerHandler = HandlerKind::Ignored,
     .AntDeviceTypeId = 1},
    {.Type = 17, // no product; the library's kind 2
     .Parser = ParserKind::WirelessLibrary,
     .AnswerHandler = HandlerKind::Ignored,
     .AntDeviceTypeId = 2},
    {.Type = 18, // indicator KTI-xx1RW, ANT
     .Parser = ParserKind::WirelessLibrary,
     .AnswerHandler = HandlerKind::Ignored,
     .AntDeviceTypeId = 3},
    {.Type = 19, // caliper RW, ANT
     .Parser = ParserKind::WirelessLibrary,
     .AnswerHandler = HandlerKind::Ignored,
     .AntDeviceTypeId = 4},
    {.Type = 20, // micrometer RW, ANT
     .Parser = ParserKind::WirelessLibrary,
     .AnswerHandler = HandlerKind::Ignored,
     .AntDeviceTypeId = 5},
    {.Type = 21, // angle meter AG-15
     .Parser = ParserKind::AngleAxisLine,
     .AnswerHandler = HandlerKind::Reading,
     .TwoAxis = true,
     .SwitchesUnits = true,
     .Conversion = ConversionKind::PerMill,
     .DefaultScreenUnits = UnitDeg},
    {.Type = 22, // slant block SB-270R, Bluetooth LE
     .Parser = ParserKind::BevelAngle,
     .Ble = {.NameWord = "SB-270R",
             .ServiceUuid = "0783B03E-8535-B5A0-7140-A304D2495CB7",
             .ReceiveUuid = "0783B03E-8535-B5A0-7140-A304D2495CB8",
             .SendUuid = "0783B03E-8535-B5A0-7140-A304D2495CBA",
             .Framing = FramingKind::FieldRecord,
             .CommandsEndWithSemicolon = true},
     .DefaultScreenUnits = UnitDeg},
    {.Type = 23, // levels TL-QXY, TL-cXY
     .Parser = ParserKind::LevelAxisLine,
     .AnswerHandler = HandlerKind::Reading,
     .TwoAxis = true},
    {.Type = 24, // level transmitter TL-V5
     .Parser = ParserKind::TwoChannel,
     .AnswerHandler = HandlerKind::Reading,
     .TwoAxis = true},
    {.Type = 25, // caliper and height gauge, C series wired
     .RequestedByDtr = true},
    {.Type = 26, // indicator, RH series wired
     .RequestedByDtr = true},
    {.Type = 27, // angle meter AG-270, red display
     .Parser = ParserKind::Byte,
     .AnswerHandler = HandlerKind::Reading,
     .Terminator = TerminatorKind::Binary},
    {.Type = 28, // caliper adapter, Bluetooth LE
     .Parser = ParserKind::NumberAndUnit,
     .AnswerHandler = HandlerKind::Ignored,
     .Terminator = TerminatorKind::NUL,
     .Ble = {.NameWord = "VQTC3",
             .ServiceUuid = "CF8C1702-FC0A-43C4-8B73-8A58D83A7993",
             .ReceiveUuid = "E6BEBFC7-BC5C-42F5-8AA3-A4AB88ECCE6A",
             .SendUuid = "35F6DE44-5F7A-451C-951A-F1CB6C705421",
             .Framing = FramingKind::EachButFirst,
             .SwitchesRealTimeMode = true}},
    {.Type = 29, // test indicator KTT-RF, Bluetooth LE
     .Ble = {.NameWord = "RZ614",
             .ServiceUuid = kRzServiceUuid,
             .ReceiveUuid = kRzReceiveUuid,
             .SendUuid = kRzSendUuid,
             .Framing = FramingKind::UntilCR},
     .TakesTolerance = true,
     .TakesPreset = true,
     .DefaultMode = ModeNor},
    {.Type = 30, // test indicator KTT-RF, wired
     .StateQueries = QuerySet::FullSetsResolution,
     .DefaultMode = ModeNor},
    {.Type = 31}, // multi height gauge HGT-75C
    {.Type = 32, // angle meter AG-270, yellow display
     .Parser = ParserKind::Byte,
     .AnswerHandler = HandlerKind::Reading,
     .Terminator = TerminatorKind::Binary},
    {.Type = 33, // indicator KDM-2080RF, Bluetooth LE
     .Ble = {.NameWord = "RZ611",
             .ServiceUuid = kRzServiceUuid,
             .ReceiveUuid = kRzReceiveUuid,
             .SendUuid = kRzSendUuid,
             .Framing = FramingKind::UntilCR},
     .TakesTolerance = true,
     .TakesPreset = true,
     .DefaultMode = ModeNor},
    {.Type = 34, // indicator KDM-2080RF, wired
     .DefaultMode = ModeNor},
    {.Type = 35, // display unit for KPD
     .Parser = ParserKind::DisplayUnit,
     .AnswerHandler = HandlerKind::Reading,
     .Terminator = TerminatorKind::LF},
    {.Type = 36, // level TL-nano
     .Parser = ParserKind::LevelText,
     .AnswerHandler = HandlerKind::Ignored,
     .Terminator = TerminatorKind::LF},
    {.Type = 37, // angle meter AG-XY, Bluetooth LE
     .Parser = ParserKind::LabelledPair,
     .AnswerHandler = HandlerKind::Reading,
     .TwoAxis = true,
     .Ble = {.NameWord = "XY",
             .ServiceUuid = "6E400001-B5A3-F393-E0A9-E50E24DCCA9E",
             .ReceiveUuid = "6E400003-B5A3-F393-E0A9-E50E24DCCA9E",
             .SendUuid = "6E400002-B5A3-F393-E0A9-E50E24DCCA9E",
             .Framing = FramingKind::UntilLF},
     .SwitchesUnits = true,
     .DefaultScreenUnits = UnitDeg},
    {.Type = 38, // angle meter AG-XY, wired
     .Parser = ParserKind::LabelledPair,
     .AnswerHandler = HandlerKind::Reading,
     .TwoAxis = true,
     .Terminator = TerminatorKind::LF,
     .SwitchesUnits = true,
     .DefaultScreenUnits = UnitDeg},
};

static_assert(std::size(kProductTypes) == kProductTypeCount, "one row per product type");

constexpr bool rowsAreInTypeOrder()
{
    for (int type = 0; type < kProductTypeCount; ++type) {
        if (kProductTypes[type].Type != type)
            return false;
    }
    return true;
}

static_assert(rowsAreInTypeOrder(), "row n describes product type n");

constexpr TProductTypeInfo kDefaultRow{};

} // namespace

const TProductTypeInfo &GetProductTypeInfo(int productType)
{
    if (productType < 0 || productType >= kProductTypeCount)
        return kDefaultRow;
    return kProductTypes[productType];
}

} // namespace davro
