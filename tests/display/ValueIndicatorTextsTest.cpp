// The fixed captions and picture names of the value displays' indicators:
// every code of each table, and the codes a table does not know.
#include "window/ValueIndicatorTexts.h"

#include <gtest/gtest.h>

#include <optional>

#include "CaseName.h"
#include "QtPrinters.h"

namespace davro {
namespace {

// A null pointer becomes nullopt, while "" becomes an optional that holds an empty string. The
// table below needs that difference: nullptr stands for a code the table does not know, "" for a
// known code that shows nothing.
std::optional<QString> Text(const char *utf8)
{
    return utf8 ? std::optional<QString>(QString::fromUtf8(utf8)) : std::nullopt;
}

TEST(ValueIndicatorTexts, ModesAndDirectionsComeFromFixedTables)
{
    // One list of codes checks both tables, which end at different places. Code 5 is a known mode
    // with an empty text, code 6 has a direction but no mode, and 7 is the last direction, also
    // empty.
    const struct {
        int code;
        const char *mode;
        const char *direction;
    } cases[] = {
        {-1, nullptr, nullptr}, {0, "MIN", "Inc+"},    {1, "MAX", "Dec-"},      {2, "DEL", ""},
        {3, "NOR", "▲"},        {4, "BTN", "▼"},       {5, "", "▲TiltErr"},     {6, nullptr, "▼TiltErr"},
        {7, nullptr, ""},       {8, nullptr, nullptr}, {100, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TValueIndicatorTexts::ModeText(c.code), Text(c.mode)) << c.code;
        EXPECT_EQ(TValueIndicatorTexts::DirectionText(c.code), Text(c.direction)) << c.code;
    }
}

TEST(ValueIndicatorTexts, UnitsAreFourCharactersWide)
{
    // The match is exact in case: "Inch" is found, but "inch" and "MM" give four blanks, as an
    // empty unit does.
    const struct {
        const char *unitType;
        const char *shown;
    } cases[] = {{"mm/M", "mm/M"}, {"DEG", "°   "},  {"mm", "mm  "}, {"Inch", "INCH"},
                 {"", "    "},     {"inch", "    "}, {"MM", "    "}};
    for (const auto &c : cases) {
        const QString shown = TValueIndicatorTexts::UnitText(QString::fromUtf8(c.unitType));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.unitType;
        // The size counts UTF-16 units, not bytes, so the degree sign counts as one and takes
        // three blanks to reach four.
        EXPECT_EQ(shown.size(), 4) << c.unitType;
    }
}

TEST(ValueIndicatorTexts, ErrorTextsBlankTheUnit)
{
    // The error word may have a sign, hyphens or a number around it, but its case counts: "+Error"
    // blanks the unit and "error" does not.
    for (const char *value : {"ERR", "+Error", "OVER", "-OVER-", "ERR01"})
        EXPECT_TRUE(TValueIndicatorTexts::BlanksUnit(QString::fromLatin1(value))) << value;
    for (const char *value : {"----", "Mismatch", "1.2.3", "", "error", "12.5"})
        EXPECT_FALSE(TValueIndicatorTexts::BlanksUnit(QString::fromLatin1(value))) << value;
}

TEST(ValueIndicatorTexts, BatteryTextsShowAVoltageOrAState)
{
    const QString sensor = QStringLiteral("S:");
    EXPECT_EQ(TValueIndicatorTexts::BatteryText(sensor, QStringLiteral("3.0")), QStringLiteral("S:3.0V"));
    EXPECT_EQ(TValueIndicatorTexts::BatteryText(sensor, QStringLiteral("CHK")), QStringLiteral("S:CHK"));
    EXPECT_EQ(TValueIndicatorTexts::BatteryText(QStringLiteral("D:"), QStringLiteral("NG")),
              QStringLiteral("D:NG"));
    // Without a reading the prefix goes too, so a bare "S:" is not shown.
    EXPECT_EQ(TValueIndicatorTexts::BatteryText(sensor, QString()), QString());
}

TEST(ValueIndicatorTexts, IconCodesNameTheirPictures)
{
    // Code 0 is known and has an empty name; nullopt would fail this comparison.
    EXPECT_EQ(TValueIndicatorTexts::RecordPicture(0), QString());
    EXPECT_EQ(TValueIndicatorTexts::RecordPicture(1), QStringLiteral("PngImage_34_rec"));
    EXPECT_EQ(TValueIndicatorTexts::RecordPicture(2), QStringLiteral("PngImage_60"));
    EXPECT_EQ(TValueIndicatorTexts::ReceivePicture(0), QString());
    EXPECT_EQ(TValueIndicatorTexts::ReceivePicture(1), QStringLiteral("PngImage_32_download"));
    EXPECT_EQ(TValueIndicatorTexts::ReceivePicture(2), QStringLiteral("PngImage_5"));
    for (const int unknown : {-1, 3})
        EXPECT_EQ(TValueIndicatorTexts::RecordPicture(unknown), std::nullopt) << unknown;
    EXPECT_EQ(TValueIndicatorTexts::ReceivePicture(3), std::nullopt);
}

TEST(ValueIndicatorTexts, CountsAndFitTexts)
{
    EXPECT_EQ(TValueIndicatorTexts::CountText(0), QString());
    EXPECT_EQ(TValueIndicatorTexts::CountText(12345), QStringLiteral("12345"));
    EXPECT_EQ(TValueIndicatorTexts::HoldText(true), QStringLiteral("HOLD"));
    EXPECT_EQ(TValueIndicatorTexts::HoldText(false), QString());
    // Anything that is not a word, even "1.2.3" or nothing, shares one fitting text, so the font
    // height stays put as readings change.
    for (const char *digits : {"1.235", "----", "1.2.3", ""})
        EXPECT_EQ(TValueIndicatorTexts::AxisFitText(QString::fromLatin1(digits)), QStringLiteral("-00.000"))
            << digits;
    // A word is fitted by its own width. "Mismatch" counts as a word here, although it does not
    // blank the unit.
    for (const char *digits : {"RangeOver", "Error", "ERR", "Mismatch", "OVER"})
        EXPECT_EQ(TValueIndicatorTexts::AxisFitText(QString::fromLatin1(digits)), QString::fromLatin1(digits))
            << digits;
}

} // namespace
} // namespace davro
