// The over-range substitution of two-axis readings: an axis beyond the
// instrument's range, with its offset, shows "RangeOver" on both axes and
// blanks the unit; a reading within range passes unchanged.

#include "window/TwoAxisReading.h"

#include "model/MeasuredValue.h"

#include "CaseName.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

namespace davro {
namespace {

struct ReadingCase {
    const char *name;
    // Values and offsets are texts, as in TMeasuredValueXY, so a row can also hold something that
    // is no number, such as "----".
    QString x, offsetX, y, offsetY, units;
    bool overRange;
};

void PrintTo(const ReadingCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class TwoAxisReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(TwoAxisReadingTest, SubstitutesRangeOverOnBothAxesAndBlanksTheUnit)
{
    const ReadingCase &c = GetParam();
    TMeasuredValueXY reading;
    reading.ValueX = c.x;
    reading.OffsetX = c.offsetX;
    reading.ValueY = c.y;
    reading.OffsetY = c.offsetY;
    reading.Units = c.units;

    const TTwoAxisReading shown = TTwoAxisReading::Of(reading);
    // Both axes are checked whichever one is beyond its range, since a single bad axis must
    // replace the good one too.
    if (c.overRange) {
        EXPECT_EQ(shown.ValueX, "RangeOver");
        EXPECT_EQ(shown.ValueY, "RangeOver");
        EXPECT_EQ(shown.Units, "");
    } else {
        EXPECT_EQ(shown.ValueX, c.x);
        EXPECT_EQ(shown.ValueY, c.y);
        EXPECT_EQ(shown.Units, c.units);
    }
}

// The offset is added before the range is checked: 80 with offset 10.5 makes 90.5 and is beyond 90
// degrees. The bound itself still passes, on both sides of zero. The unit selects the range: 589
// passes as mm/M though it would be far out as DEG, and 591 does not. A text that is no number
// cannot be out of range and passes unchanged, with its unit.
INSTANTIATE_TEST_SUITE_P(
    Readings, TwoAxisReadingTest,
    ::testing::Values(ReadingCase{"within range", "12.5", "0", "-3.25", "0", "DEG", false},
                      ReadingCase{"x beyond ninety degrees", "90.5", "0", "1.0", "0", "DEG", true},
                      ReadingCase{"y beyond ninety degrees", "1.0", "0", "-90.5", "0", "DEG", true},
                      ReadingCase{"x pushed beyond by its offset", "80", "10.5", "1.0", "0", "DEG", true},
                      ReadingCase{"exactly ninety degrees", "90", "0", "-90", "0", "DEG", false},
                      ReadingCase{"a slope within its range", "589", "0", "1", "0", "mm/M", false},
                      ReadingCase{"a slope beyond its range", "1", "0", "591", "0", "mm/M", true},
                      ReadingCase{"no value yet", "----", "0", "----", "0", "DEG", false}),
    test::CaseName());

} // namespace
} // namespace davro
