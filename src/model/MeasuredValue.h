#pragma once

#include <QString>

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace davro {

// One reading of an instrument, held as text. The two kinds of reading are
// the subclasses below; code that handles both tests the class, through
// VisitMeasuredValue where it handles each kind in its own way.
class TMeasuredValue {
public:
    TMeasuredValue() = default;
    virtual ~TMeasuredValue() = default;

    // False for a text that is not a usable value: empty, or containing
    // "ERR", "Error", "----", ",", "Mismatch" or "OVER" (case-sensitive).
    static bool ErrorCheckMeasValue(const QString &svalue);

    QString Units = QStringLiteral("mm"); // "mm", "mm/M", "DEG" or "Inch"
    int CalcType = 0;                     // TCalcTypeEnum
    QString Sbatval;                      // battery text of the sensor or transmitter unit
    QString Dbatval;                      // battery text of the display unit
    QString AxisX;                        // first axis label of a two-axis reading ("X:", "A:")
    QString AxisY;                        // second axis label ("Y:", "B:")

protected:
    TMeasuredValue(const TMeasuredValue &) = default;
    TMeasuredValue &operator=(const TMeasuredValue &) = default;
};

// The text of an axis from which nothing usable has been received.
inline const QString kNoValueText = QStringLiteral("----");

class TMeasuredValueNormal : public TMeasuredValue {
public:
    TMeasuredValueNormal() = default;
    TMeasuredValueNormal(const TMeasuredValueNormal &) = default;
    TMeasuredValueNormal &operator=(const TMeasuredValueNormal &) = default;

    QString Value = kNoValueText;
    QString Offset = QStringLiteral("0");
};

class TMeasuredValueXY : public TMeasuredValue {
public:
    TMeasuredValueXY() = default;
    TMeasuredValueXY(const TMeasuredValueXY &) = default;
    TMeasuredValueXY &operator=(const TMeasuredValueXY &) = default;

    // True when |value + offset| exceeds the instrument's range: 90 for
    // "DEG", 590 for every other unit text. Error texts and texts that are
    // not numbers are never over range.
    static bool JudgeRangeOver(const QString &value, const QString &offset, const QString &units);

    QString ValueX = kNoValueText;
    QString ValueY = kNoValueText;
    QString OffsetX = QStringLiteral("0");
    QString OffsetY = QStringLiteral("0");
};

using MeasuredValuePtr = std::shared_ptr<TMeasuredValue>;

// Tests the class of value and calls oneAxis with it as a
// TMeasuredValueNormal or twoAxis with it as a TMeasuredValueXY (const when
// value is const). Returns what the call returns, converted to the common
// type of both; for a value of neither kind nothing is called and the
// result is a value-initialised one (nullptr, false, an empty text).
template <typename Value, typename OneAxis, typename TwoAxis>
requires std::derived_from<std::remove_const_t<Value>, TMeasuredValue>
auto VisitMeasuredValue(Value &value, OneAxis &&oneAxis, TwoAxis &&twoAxis)
{
    using Normal =
        std::conditional_t<std::is_const_v<Value>, const TMeasuredValueNormal, TMeasuredValueNormal>;
    using XY = std::conditional_t<std::is_const_v<Value>, const TMeasuredValueXY, TMeasuredValueXY>;
    using Result =
        std::common_type_t<std::invoke_result_t<OneAxis, Normal &>, std::invoke_result_t<TwoAxis, XY &>>;
    if (auto *normal = dynamic_cast<Normal *>(&value))
        return static_cast<Result>(std::invoke(std::forward<OneAxis>(oneAxis), *normal));
    if (auto *xy = dynamic_cast<XY *>(&value))
        return static_cast<Result>(std::invoke(std::forward<TwoAxis>(twoAxis), *xy));
    return Result();
}

// A new object of the same kind holding the same texts; nullptr for a value
// of neither kind.
inline MeasuredValuePtr CopyOfMeasuredValue(const TMeasuredValue &value)
{
    return VisitMeasuredValue(
        value,
        [](const TMeasuredValueNormal &normal) -> MeasuredValuePtr {
            return std::make_shared<TMeasuredValueNormal>(normal);
        },
        [](const TMeasuredValueXY &xy) -> MeasuredValuePtr {
            return std::make_shared<TMeasuredValueXY>(xy);
        });
}

// A reading addressed to a device: the payload of the value notices. The
// value is the device's stored object, shared with the store, or for a
// received reading a copy of it as the frame left it.
struct TMeasurementInfo {
    int DeviceId = 0;
    MeasuredValuePtr MeasuredValue;
};

// The result of parsing one instrument frame.
struct TCmdMeasurementInfo {
    MeasuredValuePtr MeasuredValue;
    int ErrorType = 0; // 0: the frame gave a value; otherwise an error value
};

} // namespace davro
