// The list display's geometry and row values: row heights for few and many
// devices, the width sets, the button squares, the row names, and how a row
// shows one-axis and two-axis values (face, NG, alignment, over range).

#include "window/ListDisplayLayout.h"
#include "window/ListRowValue.h"

#include "CaseName.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <utility>

namespace davro {
namespace {

// Each case gives RowHeight a region height and a device count and expects the height of one row
// in whole pixels.
struct RowHeightCase {
    const char *name;
    int devices;
    int regionHeight;
    int rowHeight;
};

// googletest finds this overload through the argument's namespace and prints the case's name when
// a test fails; without it the struct would be printed as raw bytes.
void PrintTo(const RowHeightCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class ListRowHeightTest : public ::testing::TestWithParam<RowHeightCase> {};

TEST_P(ListRowHeightTest, DividesTheRegionByTheDevicesHeldBetweenFiveAndTen)
{
    const RowHeightCase &c = GetParam();
    EXPECT_EQ(TListDisplayLayout::RowHeight(c.regionHeight, c.devices), c.rowHeight);
}

// The divisor is the device count held between 5 and 10, and the quotient is truncated: 600 / 7
// gives 85, 604 / 5 gives 120, and twelve devices still divide by 10. Zero devices also divide by
// 5, so there is no division by zero. A height of -1 has to give 0, not a negative row.
INSTANTIATE_TEST_SUITE_P(Devices, ListRowHeightTest,
                         ::testing::Values(RowHeightCase{"one device takes a fifth", 1, 600, 120},
                                           RowHeightCase{"three devices take a fifth each", 3, 600, 120},
                                           RowHeightCase{"five devices fill the region", 5, 600, 120},
                                           RowHeightCase{"seven devices share it", 7, 600, 85},
                                           RowHeightCase{"ten devices fill the region", 10, 600, 60},
                                           RowHeightCase{"twelve devices keep a tenth and scroll", 12, 600,
                                                         60},
                                           RowHeightCase{"the height truncates", 3, 604, 120},
                                           RowHeightCase{"no devices", 0, 600, 120},
                                           RowHeightCase{"a region not laid out yet", 4, -1, 0}),
                         test::CaseName());

TEST(ListDisplayLayout, RowsStackAtMultiplesOfTheRowHeight)
{
    EXPECT_EQ(TListDisplayLayout::RowTop(0, 60), 0);
    // With twelve devices in a region of 600, the last row starts at 11 * 60 = 660, past the
    // region's end, so it is reached by scrolling.
    EXPECT_EQ(TListDisplayLayout::RowTop(11, 60), 660);
}

// The widths 1000 and 1001 stand on both sides of the switch, and the three columns change
// together.
TEST(ListDisplayLayout, RowsUpToAThousandPixelsTakeTheNarrowWidths)
{
    const auto narrow = TListDisplayLayout::Widths(1000);
    EXPECT_EQ(narrow.CommandList, 180);
    EXPECT_EQ(narrow.Name, 80);
    EXPECT_EQ(narrow.Tolerance, 100);
    const auto wide = TListDisplayLayout::Widths(1001);
    EXPECT_EQ(wide.CommandList, 280);
    EXPECT_EQ(wide.Name, 140);
    EXPECT_EQ(wide.Tolerance, 145);
}

TEST(ListDisplayLayout, ButtonsAreAThirdOfTheRowWithPicturesSevenPixelsSmaller)
{
    EXPECT_EQ(TListDisplayLayout::ButtonSide(120), 40);
    EXPECT_EQ(TListDisplayLayout::ButtonPictureSide(120), 33);
    // 62 / 3 truncates to 20, and the picture gets 20 - 7 = 13.
    EXPECT_EQ(TListDisplayLayout::ButtonSide(62), 20);
    EXPECT_EQ(TListDisplayLayout::ButtonPictureSide(62), 13);
    // 15 / 3 - 7 would be -2, so the side has to stop at 0.
    EXPECT_EQ(TListDisplayLayout::ButtonPictureSide(15), 0);
}

TEST(ListDisplayLayout, ARowIsNamedAfterItsDevice)
{
    EXPECT_EQ(TListDisplayLayout::FrameName(7), "MeasureFrmes7");
    EXPECT_EQ(TListDisplayLayout::FrameName(12), "MeasureFrmes12");
}

// The fields are the switch, the base value and the upper and lower offsets from it; kAroundTen
// therefore allows 9.9 to 10.1.
const TTolerance kOff{false, 0.0, 0.1, -0.1};
const TTolerance kAroundTen{true, 10.0, 0.1, -0.1};

TEST(ListRowValue, AOneAxisValueKeepsItsTextAndFallsBackOnErrors)
{
    EXPECT_EQ(TListRowValue::OneAxis("0.1234", kOff), (TListRowText{"0.1234", TValueFace::Segment, false}));
    // Texts that are not numbers stay as they came and are not NG, even with the tolerance
    // switched on.
    EXPECT_EQ(TListRowValue::OneAxis("+Error", kAroundTen),
              (TListRowText{"+Error", TValueFace::Fallback, false}));
    EXPECT_EQ(TListRowValue::OneAxis("----", kAroundTen),
              (TListRowText{"----", TValueFace::Fallback, false}));
}

TEST(ListRowValue, AOneAxisValueIsNgOutsideTheInclusiveLimits)
{
    EXPECT_FALSE(TListRowValue::OneAxis("10.1", kAroundTen).Ng);
    EXPECT_FALSE(TListRowValue::OneAxis("9.9", kAroundTen).Ng);
    EXPECT_TRUE(TListRowValue::OneAxis("10.1001", kAroundTen).Ng);
    // The value that is NG one line above passes here because the tolerance is off.
    EXPECT_FALSE(TListRowValue::OneAxis("10.1001", kOff).Ng);
}

TEST(ListRowValue, TwoAxisValuesAlignOnTheirSignsAndTakeTheFaceOfX)
{
    const TListRowXYTexts shown = TListRowValue::TwoAxis("0.25", "-0.25", kOff);
    // A text without a minus sign gets a leading space, so its digits stand under those of a
    // negative value.
    EXPECT_EQ(shown.X, (TListRowText{" 0.25", TValueFace::Segment, false}));
    EXPECT_EQ(shown.Y, (TListRowText{"-0.25", TValueFace::Segment, false}));

    const TListRowXYTexts errorX = TListRowValue::TwoAxis("ERR", "0.5", kOff);
    EXPECT_EQ(errorX.X, (TListRowText{" ERR", TValueFace::Fallback, false}));
    // Y is a good number here but still takes the fallback face, because X alone decides the face
    // of the pair.
    EXPECT_EQ(errorX.Y, (TListRowText{" 0.5", TValueFace::Fallback, false}));
}

TEST(ListRowValue, EachAxisIsJudgedOnItsOwnSignedText)
{
    const TTolerance aroundZero{true, 0.0, 0.5, -0.5};
    // The limits are -0.5 and 0.5: X lies below the lower one, while Y lies inside, and neither
    // result carries over to the other axis.
    const TListRowXYTexts shown = TListRowValue::TwoAxis("-0.6", "0.4", aroundZero);
    EXPECT_TRUE(shown.X.Ng);
    EXPECT_FALSE(shown.Y.Ng);
}

TEST(ListRowValue, RangeOverOnEitherAxisShowsOnBothInTheFallbackFaceNeverNg)
{
    const TTolerance aroundZero{true, 0.0, 0.5, -0.5};
    const TListRowText rangeOver{"RangeOver", TValueFace::Fallback, false};
    // The other axis holds 0.7 or -0.7, which would be NG by itself, so the expected false shows
    // that the range text wins over the tolerance check.
    for (const auto &[x, y] : {std::pair<QString, QString>{"RangeOver", "0.7"}, {"-0.7", "RangeOver"}}) {
        const TListRowXYTexts shown = TListRowValue::TwoAxis(x, y, aroundZero);
        EXPECT_EQ(shown.X, rangeOver) << x.toStdString();
        EXPECT_EQ(shown.Y, rangeOver) << y.toStdString();
    }
}

} // namespace
} // namespace davro
