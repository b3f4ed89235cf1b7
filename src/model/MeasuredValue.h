#pragma once

#include <QString>

#include <memory>

namespace davro {

// One reading of an instrument, held as text. The two kinds of reading are
// the subclasses below; code that handles both tests the class.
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

// A new object of the same kind holding the same texts; nullptr for a value
// of neither kind.
inline MeasuredValuePtr CopyOfMeasuredValue(const TMeasuredValue &value)
{
    if (const auto *normal = dynamic_cast<const TMeasuredValueNormal *>(&value))
        return std::make_shared<TMeasuredValueNormal>(*normal);
    if (const auto *xy = dynamic_cast<const TMeasuredValueXY *>(&value))
        return std::make_shared<TMeasuredValueXY>(*xy);
    return nullptr;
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
