// The floating window's own decisions: the sizes the small-window flags give
// both kinds of window, the tolerance bar that really shrinks the window,
// and the status gate with its icon memory.

#include "window/OutSideFrmState.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

namespace davro {

// Found by argument-dependent lookup, hence beside the type.
void PrintTo(const TOutSideFrmGeometry &g, std::ostream *os)
{
    *os << g.Width << " x " << g.Height << " (at least " << g.MinimumWidth << " x " << g.MinimumHeight << ")";
}

namespace {

// The arguments follow the order of the flags in FlagCase, where header stands for the Name
// setting. The result is a shared pointer because some tests keep it and change a flag after the
// window state has received it.
std::shared_ptr<TLittleWindowSettings> Flags(bool analog, bool status, bool name, bool comList)
{
    auto settings = std::make_shared<TLittleWindowSettings>();
    settings->Analog = analog;
    settings->Status = status;
    settings->Name = name;
    settings->ComList = comList;
    return settings;
}

// One row of the size table: the kind of window, its four flags and the two heights expected after
// showing. The name is what PrintTo writes when a case fails.
struct FlagCase {
    const char *name;
    TOutSideFrmKind kind;
    bool analog, status, header, comList;
    int height; // after showing, the window being 626 high before
    // Equal to height in every row here, because the created window starts with its minimum at its
    // own height and both lose the same amount.
    int minimumHeight;
};

void PrintTo(const FlagCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class OutSideFrmFlagTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(OutSideFrmFlagTest, HidesTheRegionsSwitchedOffAndTakesTheirHeightsOff)
{
    const FlagCase &c = GetParam();
    TOutSideFrmState state(c.kind);
    // The flags go in before FormShow, which turns them into the heights and regions checked
    // below.
    state.SetLittleWindowInfo(Flags(c.analog, c.status, c.header, c.comList));

    const TOutSideFrmGeometry shown = state.FormShow(TOutSideFrmState::CreatedGeometry());

    // The braces hold minimum width, minimum height, width and height, in that order. The widths
    // stay at 660 whatever is switched off.
    EXPECT_EQ(shown, (TOutSideFrmGeometry{660, c.minimumHeight, 660, c.height}));
    // The regions are listed as tolerance bar, header, command strip, status, which is not the
    // order of the parameters of Flags.
    EXPECT_EQ(state.Shown(), (TOutSideFrmRegions{c.analog, c.header, c.comList, c.status}));
}

constexpr auto kOne = TOutSideFrmKind::OneAxis;
constexpr auto kTwo = TOutSideFrmKind::TwoAxis;

// Each region takes a fixed height off 626. On one axis these are 74 for the tolerance bar, 92 for
// the status rows, 80 for the header and 83 for the command strip, so the value alone leaves 626 -
// 329 = 297. On two axes the status flag removes only a history line of 25, which leaves 626 - 262
// = 364.
INSTANTIATE_TEST_SUITE_P(
    Flags, OutSideFrmFlagTest,
    ::testing::Values(FlagCase{"one axis everything on", kOne, true, true, true, true, 626, 626},
                      FlagCase{"one axis without tolerance bar", kOne, false, true, true, true, 552, 552},
                      FlagCase{"one axis without status rows", kOne, true, false, true, true, 534, 534},
                      FlagCase{"one axis without header", kOne, true, true, false, true, 546, 546},
                      FlagCase{"one axis without command strip", kOne, true, true, true, false, 543, 543},
                      FlagCase{"one axis value only", kOne, false, false, false, false, 297, 297},
                      FlagCase{"two axis everything on", kTwo, true, true, true, true, 626, 626},
                      FlagCase{"two axis without history line", kTwo, true, false, true, true, 601, 601},
                      FlagCase{"two axis without tolerance bar", kTwo, false, true, true, true, 552, 552},
                      FlagCase{"two axis value only", kTwo, false, false, false, false, 364, 364}),
    test::CaseName());

TEST(OutSideFrmState, AWindowIsCreatedAtItsFullSize)
{
    EXPECT_EQ(TOutSideFrmState::CreatedGeometry(), (TOutSideFrmGeometry{660, 626, 660, 626}));
}

TEST(OutSideFrmState, ATallerWindowKeepsItsExtraHeight)
{
    TOutSideFrmState state(kOne);
    state.SetLittleWindowInfo(Flags(true, true, false, true));
    // Height and minimum both lose the 80 of the header: 800 becomes 720 and 626 becomes 546. The
    // wider 700 is kept too.
    const TOutSideFrmGeometry shown = state.FormShow({660, 626, 700, 800});
    EXPECT_EQ(shown, (TOutSideFrmGeometry{660, 546, 700, 720}));
}

TEST(OutSideFrmState, NoSettingsCountAsEverythingOn)
{
    TOutSideFrmState state(kTwo);
    // Null settings are accepted: the full 626 is kept and the status counts as shown.
    state.SetLittleWindowInfo(nullptr);
    EXPECT_EQ(state.FormShow(TOutSideFrmState::CreatedGeometry()).Height, 626);
    EXPECT_TRUE(state.StatusShown());
}

// Starts every test from a one axis window shown with all regions on, so m_geometry is 660 x 626
// before the first switch.
class OutSideFrmToleranceBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_state.SetLittleWindowInfo(m_settings);
        m_geometry = m_state.FormShow(TOutSideFrmState::CreatedGeometry());
    }

    // Applies the change the way the window does.
    std::optional<TOutSideFrmGeometry> Enable(bool enable)
    {
        // The current geometry goes in with every call, and a value comes back only when the
        // window has to be resized. Without one, m_geometry must stay as it is.
        const std::optional<TOutSideFrmGeometry> changed = m_state.EnableToleranceBar(enable, m_geometry);
        if (changed)
            m_geometry = *changed;
        return changed;
    }

    // Kept beside the state, which holds the same object, so that a test can change a flag after
    // the window was shown.
    std::shared_ptr<TLittleWindowSettings> m_settings = Flags(true, true, true, true);
    TOutSideFrmState m_state{kOne};
    TOutSideFrmGeometry m_geometry;
};

TEST_F(OutSideFrmToleranceBarTest, HidingTheBarLowersTheMinimumWithTheHeight)
{
    // 626 - 74 = 552. If the minimum stayed at 626, it would exceed the new height.
    EXPECT_EQ(Enable(false), (TOutSideFrmGeometry{660, 552, 660, 552}));
    EXPECT_FALSE(m_state.Shown().ToleranceBar);
}

TEST_F(OutSideFrmToleranceBarTest, ShowingTheBarAgainDoesNotGrowTheWindow)
{
    Enable(false);
    EXPECT_EQ(Enable(true), std::nullopt);
    EXPECT_TRUE(m_state.Shown().ToleranceBar);
    // The bar is back while the height is still 552, so the height does not tell whether the bar
    // is shown. Shown() does.
    EXPECT_EQ(m_geometry, (TOutSideFrmGeometry{660, 552, 660, 552}));
}

TEST_F(OutSideFrmToleranceBarTest, RepeatedSwitchingDoesNotShrinkTheWindowFurther)
{
    Enable(false);
    EXPECT_EQ(Enable(false), std::nullopt);
    Enable(true);
    // Hiding the bar a second time after showing it must not take another 74 off, which would give
    // 478.
    Enable(false);
    EXPECT_EQ(m_geometry, (TOutSideFrmGeometry{660, 552, 660, 552}));
}

TEST_F(OutSideFrmToleranceBarTest, ShowingTheBarAlreadyShownChangesNothing)
{
    EXPECT_EQ(Enable(true), std::nullopt);
    EXPECT_EQ(m_geometry.Height, 626);
}

TEST_F(OutSideFrmToleranceBarTest, WithTheBarRegionOffTheToleranceSettingIsIgnored)
{
    // Changes the shared settings only after FormShow has laid the window out, so the switch is
    // refused while the shown regions stay as they were.
    m_settings->Analog = false;
    EXPECT_EQ(Enable(false), std::nullopt);
    EXPECT_TRUE(m_state.Shown().ToleranceBar); // laid out when shown, with the region on
}

TEST(OutSideFrmState, StatusOffShowsNoIconWhateverCodesArrive)
{
    TOutSideFrmState state(kOne);
    state.SetLittleWindowInfo(Flags(true, false, true, true));
    state.FormShow(TOutSideFrmState::CreatedGeometry());
    EXPECT_FALSE(state.StatusShown());
    // The codes include changes and a return to 0, so a gate that let a changed code through would
    // be noticed. A refused code is not remembered either, hence the two zeros below.
    for (const int code : {1, 2, 0, 1}) {
        EXPECT_FALSE(state.TakeRecordIcon(code));
        EXPECT_FALSE(state.TakeReceiveIcon(code));
    }
    EXPECT_EQ(state.PrvRecordIcon(), 0);
    EXPECT_EQ(state.PrvReceiveIcon(), 0);
}

TEST(OutSideFrmState, AnIconCodeIsShownOnlyWhenItChanges)
{
    // No settings are given here, and the status still counts as on, since codes are taken.
    TOutSideFrmState state(kTwo);
    state.FormShow(TOutSideFrmState::CreatedGeometry());
    EXPECT_FALSE(state.TakeRecordIcon(0)); // the display starts without one
    EXPECT_TRUE(state.TakeRecordIcon(1));
    EXPECT_FALSE(state.TakeRecordIcon(1));
    EXPECT_TRUE(state.TakeRecordIcon(2));
    EXPECT_EQ(state.PrvRecordIcon(), 2);
    // Code 2 is new here although the record icon already has it: the two icons are remembered
    // separately.
    EXPECT_TRUE(state.TakeReceiveIcon(2));
    EXPECT_FALSE(state.TakeReceiveIcon(2));
    EXPECT_EQ(state.PrvReceiveIcon(), 2);
}

TEST(OutSideFrmState, TheStatusGateReadsTheSettingsAtEveryCall)
{
    const auto settings = Flags(true, true, true, true);
    TOutSideFrmState state(kOne);
    state.SetLittleWindowInfo(settings);
    state.FormShow(TOutSideFrmState::CreatedGeometry());
    // Changed directly in the shared object, without a new SetLittleWindowInfo or FormShow.
    settings->Status = false;
    EXPECT_FALSE(state.StatusShown());
    EXPECT_FALSE(state.TakeRecordIcon(1));
    settings->Status = true;
    // Code 1 was refused while the status was off and was not remembered, so it still counts as a
    // change now.
    EXPECT_TRUE(state.TakeRecordIcon(1));
}

} // namespace
} // namespace davro
