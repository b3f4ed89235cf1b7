// The device list panel's geometry and row texts: the panel a series goes
// to, the panel heights for mixes of devices, the row tops, the device
// number and the status picture of each connection state.

#include "window/DeviceListLayout.h"
#include "window/DeviceRowState.h"

#include "CaseName.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace davro {
namespace {

using Counts = TDeviceListLayout::TRowCounts;
using Heights = TDeviceListLayout::TPanelHeights;

TEST(DeviceListLayout, EachOfTheSevenSeriesHasItsPanelAndNoOtherHasOne)
{
    // The series code doubles as the panel index, from 0 to 6. The values -1 and 7 lie just
    // outside that range and give no panel instead of being clamped to the nearest one.
    for (int series = 0; series < 7; ++series)
        EXPECT_EQ(TDeviceListLayout::CategoryOfSeries(series), series);
    EXPECT_EQ(TDeviceListLayout::CategoryOfSeries(-1), std::nullopt);
    EXPECT_EQ(TDeviceListLayout::CategoryOfSeries(7), std::nullopt);
    EXPECT_EQ(TDeviceListLayout::CategoryOfSeries(999), std::nullopt);
}

TEST(DeviceListLayout, RowsFollowEachOtherEveryFiftyPixelsAndOnlyEmptyPanelsClose)
{
    // A row's top is its index times 50, so the seventh row, index 6, starts at 300.
    EXPECT_EQ(TDeviceListLayout::RowTop(0), 0);
    EXPECT_EQ(TDeviceListLayout::RowTop(1), 50);
    EXPECT_EQ(TDeviceListLayout::RowTop(6), 300);
    EXPECT_FALSE(TDeviceListLayout::IsExpanded(0));
    EXPECT_TRUE(TDeviceListLayout::IsExpanded(1));
}

// Both arrays hold one entry for each panel in series order. No heights means that the panels keep
// the ones they have.
struct HeightCase {
    const char *name;
    Counts rows;
    std::optional<Heights> heights;
};

void PrintTo(const HeightCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class PanelHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(PanelHeightTest, FollowsTheLargeCategoryRule)
{
    const HeightCase &c = GetParam();
    EXPECT_EQ(TDeviceListLayout::PanelHeights(c.rows), c.heights);
}

// A category is large from five rows on. With one or two large ones, each takes 60 pixels a row: 5
// rows give 300 and 9 give 540. With three or more, the large ones fall back to 200. Beside them,
// one row gives 100, two give 160, and three or none give 200. Without a large category there is
// no result at all.
INSTANTIATE_TEST_SUITE_P(
    Mixes, PanelHeightTest,
    ::testing::Values(
        HeightCase{"no devices", {0, 0, 0, 0, 0, 0, 0}, std::nullopt},
        HeightCase{"four rows at most keep their heights", {4, 3, 1, 4, 0, 2, 4}, std::nullopt},
        HeightCase{"five calipers two micrometers",
                   {5, 2, 0, 0, 0, 0, 0},
                   Heights{300, 160, 200, 200, 200, 200, 200}},
        HeightCase{"two large categories", {0, 9, 1, 5, 2, 3, 0}, Heights{200, 540, 100, 300, 160, 200, 200}},
        HeightCase{
            "three large categories", {5, 1, 6, 2, 0, 12, 3}, Heights{200, 100, 200, 160, 200, 200, 200}},
        HeightCase{
            "every category large", {5, 5, 5, 5, 5, 5, 5}, Heights{200, 200, 200, 200, 200, 200, 200}}),
    test::CaseName());

TEST(DeviceRowState, NumbersBelowTenGetALeadingZero)
{
    // The ids 9 and 10 sit on either side of the padding limit. Ids of three digits are not
    // covered.
    const struct {
        int id;
        const char *text;
    } cases[] = {{1, "01"}, {7, "07"}, {9, "09"}, {10, "10"}, {12, "12"}, {99, "99"}};
    for (const auto &c : cases)
        EXPECT_EQ(TDeviceRowState::NumberText(c.id), QString::fromLatin1(c.text)) << c.id;
}

TEST(DeviceRowState, TheComponentNameCarriesTheDeviceId)
{
    // Unlike the number text, the name carries the id without padding: 7 gives CommPanel7, not
    // CommPanel07. ContainFrameName looks rows up by this form.
    EXPECT_EQ(TDeviceRowState::FrameName(7), QStringLiteral("CommPanel7"));
    EXPECT_EQ(TDeviceRowState::FrameName(12), QStringLiteral("CommPanel12"));
}

TEST(DeviceRowState, EachConnectionStateHasItsPictureAndOtherCodesNone)
{
    EXPECT_EQ(TDeviceRowState::StatusPicture(ConnectAbsent), QStringLiteral("Png_16_help"));
    EXPECT_EQ(TDeviceRowState::StatusPicture(ConnectPresent), QStringLiteral("Png_18_stop"));
    EXPECT_EQ(TDeviceRowState::StatusPicture(ConnectOpen), QStringLiteral("Png_17_connection"));
    EXPECT_EQ(TDeviceRowState::StatusPicture(ConnectError), QStringLiteral("Png_19_error"));
    // A code that is no connection state yields an empty name, so the caller has to cope with
    // having no picture.
    EXPECT_EQ(TDeviceRowState::StatusPicture(4), QString());
    EXPECT_EQ(TDeviceRowState::StatusPicture(-1), QString());
}

} // namespace
} // namespace davro
