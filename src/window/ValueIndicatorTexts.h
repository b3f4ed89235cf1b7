#pragma once

#include <QString>

#include <optional>

namespace davro {

// The fixed captions and picture names of the value displays' status
// indicators. They copy what an instrument shows and are not translated.
// A code a table does not know gives nothing: the indicator keeps what it
// shows.
class TValueIndicatorTexts {
public:
    // Measuring mode 0 to 5: "MIN", "MAX", "DEL", "NOR", "BTN", empty.
    static std::optional<QString> ModeText(int mode);

    // Measuring direction: 0 "Inc+", 1 "Dec-", 2 and 7 empty, 3 to 6 "▲",
    // "▼", "▲TiltErr", "▼TiltErr".
    static std::optional<QString> DirectionText(int direct);

    // The unit caption, four characters wide: "mm/M", "°   ", "mm  ",
    // "INCH" for "mm/M", "DEG", "mm", "Inch", four blanks for anything else.
    static QString UnitText(const QString &unitType);

    // Whether a value text is an error text that blanks the unit: it
    // contains "ERR", "Error" or "OVER".
    static bool BlanksUnit(const QString &value);

    // "HOLD" or empty.
    static QString HoldText(bool onoff);

    // A battery caption after its prefix ("S:" or "D:"): empty for an empty
    // text, the prefix and the text for "CHK" and "NG", otherwise the prefix,
    // the text and "V" ("S:3.0V").
    static QString BatteryText(const QString &prefix, const QString &batval);

    // A record count: its decimal text, empty for 0.
    static QString CountText(int count);

    // The record icon for a status (0 hidden, 1 written, 2 failed) and the
    // receive icon (0 hidden, 1 just received, 2 idle): the picture name,
    // empty to hide the icon.
    static std::optional<QString> RecordPicture(int status);
    static std::optional<QString> ReceivePicture(int rcvIcon);

    // The text one axis's digits are sized by, so that every value of a row
    // shares one font height: "-00.000" for a value, the digits themselves
    // for an error or over-range text.
    static QString AxisFitText(const QString &digits);
};

} // namespace davro
