#pragma once

// What sets one product type (TProductTypeEnum) apart from the others: one
// row per type, read by the parsers, the answer handlers, the links, the
// state monitor, the manager and the catalogue. A type outside the table
// reads as the default row: generic frames, CR-terminated, no extras.
//
// Adding a product type means one row in ProductTypes.cpp. A type with a
// parser, answer handler or framing of its own also adds that function, its
// kind below, and the kind's case where the engine maps kinds to functions.

#include "model/AppCommon.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace davro {

// Product types 0..38 have a row.
inline constexpr int kProductTypeCount = 39;

// The value parser of a type's frames (the engine's Parse...Frame functions).
enum class TValueParserKind : std::uint8_t {
    Generic,
    NumberAndUnit,
    LevelTextWithUnit,
    LevelText,
    FixedDigits,
    SignDelimited,
    WirelessReceiver,
    WirelessLibrary,
    BevelAngle,
    Byte,
    DisplayUnit,
    Pair,
    AngleAxisLine,
    LevelAxisLine,
    TwoChannel,
    LabelledPair,
};

// The answer handler of a type (the engine's Handle...Answer functions).
enum class TAnswerHandlerKind : std::uint8_t {
    Generic,
    Ignored,          // consumed without being read
    Reading,          // parsed as a reading and consumed
    Battery,          // "BAT" and a level number
    WirelessReceiver, // answers to the information request
    Type7,
};

// How the serial link cuts received bytes into frames.
enum class TReceiveTerminatorKind : std::uint8_t {
    CR,
    LF,
    NUL,
    Binary, // fixed-size binary frames
};

// How the Bluetooth LE link cuts notifications into frames.
enum class TBleFramingKind : std::uint8_t {
    None,        // notifications are ignored
    FieldRecord, // up to CR; records of two fields or fewer are dropped
    EachButFirst, // each notification is a frame, except the first after linking
    UntilCR,
    UntilLF,
};

// What the state monitor asks an open device.
enum class TStateQuerySet : std::uint8_t {
    None,
    Full,               // battery (full poll only), hold, mode, reference, resolution,
                        // direction, coefficient
    FullSetsResolution, // as Full, but the resolution is set to the device's digits
    WirelessReceiverInfo, // only the information request
};

// The battery pictures of a type (TProductInfoList's lists).
enum class TBatteryIconSet : std::uint8_t {
    None,
    LinkPod,
    TiltaraQ2R,
    Verlo,
};

// How the manager converts a value between degrees and mm/M.
enum class TValueConversionKind : std::uint8_t {
    None,
    Degrees, // TMeasurement::ConvertValue
    PerMill, // TMeasurement::ConvertValuePerMill
};

// What a resolution-query answer beyond the listed ones means.
enum class TOtherAnswer : std::uint8_t {
    NoReport, // accepted without a report
    Error,
};

// The resolution codes (TResolutionTypeEnum) that the answers to the
// resolution query stand for, by response index. Empty: the answers
// report nothing.
struct TResolutionAnswers {
    static constexpr std::size_t Capacity = 3;

    std::array<int, Capacity> Codes{};
    std::size_t Count = 0;
    TOtherAnswer Other = TOtherAnswer::NoReport;

    // The code of a response index; nothing when the index is not listed.
    constexpr std::optional<int> CodeAt(int index) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= Count)
            return std::nullopt;
        return Codes[static_cast<std::size_t>(index)];
    }
};

// A type's Bluetooth LE side: what it advertises, its service and
// characteristics (empty texts for a type that does not talk Bluetooth LE),
// its framing and its command rules.
struct TBleTypeInfo {
    const char *NameWord = "";    // contained in the advertised name
    const char *ServiceUuid = "";
    const char *ReceiveUuid = ""; // notifies what the instrument sends
    const char *SendUuid = "";    // commands are written here
    TBleFramingKind Framing = TBleFramingKind::None;
    // Told "REAL" or "SLEEP" once linked; keeps its notifications only in
    // real-time mode.
    bool SwitchesRealTimeMode = false;
    bool CommandsEndWithSemicolon = false; // ";" CR LF instead of CR
};

// One product type.
struct TProductTypeInfo {
    int Type = -1; // TProductTypeEnum; -1 for the default row

    // Frames and answers
    TValueParserKind Parser = TValueParserKind::Generic;
    TAnswerHandlerKind AnswerHandler = TAnswerHandlerKind::Generic;
    // Reference-query answers: the first n response indexes name REF1..REFn;
    // 0: the answers report nothing.
    int ReferenceAnswers = 0;
    TResolutionAnswers ResolutionAnswers{};
    bool TwoAxis = false; // readings are X/Y (or A/B) pairs

    // Links
    TReceiveTerminatorKind Terminator = TReceiveTerminatorKind::CR;
    bool RequestedByDtr = false; // a value is asked for by a DTR pulse
    int AntDeviceTypeId = -1;    // the wireless library's instrument kind; -1 none
    TBleTypeInfo Ble{};

    // State monitor and manager
    TStateQuerySet StateQueries = TStateQuerySet::None;
    bool TakesTolerance = false;
    bool TakesPreset = false;
    bool SwitchesUnits = false; // between "DEG" and "mm/M"
    TValueConversionKind Conversion = TValueConversionKind::None;

    // A new device of the type
    std::optional<TCmdModeType> DefaultMode = std::nullopt;
    std::optional<TUnitTypeEnum> DefaultScreenUnits = std::nullopt; // over the product's own choice

    TBatteryIconSet BatteryIcons = TBatteryIconSet::None;
};

// The row of a product type; the default row for a type without one.
const TProductTypeInfo &GetProductTypeInfo(int productType);

} // namespace davro
