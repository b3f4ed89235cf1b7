// The values the state-cycling commands send next: one step past the
// state's current code, back to the product type's first code at the end.

#include "window/NextValueTables.h"

#include "CaseName.h"
#include "model/AppCommon.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace davro {
namespace {

using test::CaseName;

// One row of the table. The call is wrapped in a function without arguments, so that rows for
// functions taking one code and rows taking a product type and a code fit the same type, and so
// that it runs inside the test and not while the table is built.
struct NextCase {
    const char *name;
    std::function<int()> next;
    int expected;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of NextCase. It makes a
// failure show the row's name; without it gtest would fall back to dumping the bytes of the
// struct.
void PrintTo(const NextCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class NextCommandValue : public ::testing::TestWithParam<NextCase> {};

// One body serves the whole table; what is tested lies entirely in the row's call.
TEST_P(NextCommandValue, StepsPastTheCurrentCodeAndWrapsToTheFirst)
{
    EXPECT_EQ(GetParam().next(), GetParam().expected);
}

// Shortens the rows below; the product type comes first, then the current code.
int reso(int productType, int resoType)
{
    return TNextValueTables::NextResolution(productType, resoType);
}

// Drops the history flag that NextReference returns along with the code; NextReferenceHistory
// checks that part.
int ref(int productType, int refType)
{
    return TNextValueTables::NextReference(productType, refType).Value;
}

// Rows come in pairs where possible: one step inside the range and one from its end. A code
// outside the range, such as HoldNoReport or ChaJudgeUpper, also leads to the first code. The
// resolution rows pin down where a type's range begins: type 10 goes from 3 back to 2, type 4 from
// 2 back to 0. A range of one code returns itself: type 2 gives 2 from 2, and from 1 as well. Type
// 22 has its own pair of references, RefRel and RefAbs, and starts at RefRel when nothing was
// reported.
INSTANTIATE_TEST_SUITE_P(
    Tables, NextCommandValue,
    ::testing::Values(
        NextCase{"hold on to off", [] { return TNextValueTables::NextHold(HoldOn); }, HoldOff},
        NextCase{"hold off wraps to on", [] { return TNextValueTables::NextHold(HoldOff); }, HoldOn},
        NextCase{"hold not reported starts on", [] { return TNextValueTables::NextHold(HoldNoReport); },
                 HoldOn},
        NextCase{"mode min to max", [] { return TNextValueTables::NextMode(ModeMin); }, ModeMax},
        NextCase{"mode nor wraps to min", [] { return TNextValueTables::NextMode(ModeNor); }, ModeMin},
        NextCase{"mode not set starts at min", [] { return TNextValueTables::NextMode(ModeNotSet); },
                 ModeMin},
        NextCase{"direction plus to minus", [] { return TNextValueTables::NextDirection(ChaPlus); },
                 ChaMinus},
        NextCase{"direction minus wraps", [] { return TNextValueTables::NextDirection(ChaMinus); }, ChaPlus},
        NextCase{"direction judgement code wraps",
                 [] { return TNextValueTables::NextDirection(ChaJudgeUpper); }, ChaPlus},
        // References: two for types 2 to 4, three for type 5, four for the rest.
        NextCase{"reference type 2 REF1 to REF2", [] { return ref(2, Ref1); }, Ref2},
        NextCase{"reference type 3 REF2 wraps", [] { return ref(3, Ref2); }, Ref1},
        NextCase{"reference type 4 REF2 wraps", [] { return ref(4, Ref2); }, Ref1},
        NextCase{"reference type 5 REF2 to REF3", [] { return ref(5, Ref2); }, Ref3},
        NextCase{"reference type 5 REF3 wraps", [] { return ref(5, Ref3); }, Ref1},
        NextCase{"reference other type REF3 to REF4", [] { return ref(0, Ref3); }, Ref4},
        NextCase{"reference other type REF4 wraps", [] { return ref(19, Ref4); }, Ref1},
        NextCase{"reference other type not reported wraps", [] { return ref(1, RefNoReport); }, Ref1},
        NextCase{"reference type 22 REL to ABS", [] { return ref(22, RefRel); }, RefAbs},
        NextCase{"reference type 22 ABS to REL", [] { return ref(22, RefAbs); }, RefRel},
        NextCase{"reference type 22 not reported to REL", [] { return ref(22, RefNoReport); }, RefRel},
        // Resolutions by the product type's first code and number of codes.
        NextCase{"resolution type 0 wraps to 1", [] { return reso(0, 3); }, 1},
        NextCase{"resolution type 20 steps", [] { return reso(20, 1); }, 2},
        NextCase{"resolution type 1 wraps at 3", [] { return reso(1, 2); }, 1},
        NextCase{"resolution type 34 steps", [] { return reso(34, 1); }, 2},
        NextCase{"resolution type 2 from 2 stays at 2", [] { return reso(2, 2); }, 2},
        NextCase{"resolution type 2 from 1 to 2", [] { return reso(2, 1); }, 2},
        NextCase{"resolution type 4 wraps to 0", [] { return reso(4, 2); }, 0},
        NextCase{"resolution type 10 wraps to 2", [] { return reso(10, 3); }, 2},
        NextCase{"resolution type 19 steps", [] { return reso(19, 2); }, 3},
        NextCase{"resolution type 37 wraps to 1", [] { return reso(37, 1); }, 1},
        NextCase{"resolution type 38 from 0 to 1", [] { return reso(38, 0); }, 1},
        NextCase{"resolution other type steps to 3", [] { return reso(13, 2); }, 3},
        NextCase{"resolution other type wraps to 0", [] { return reso(13, 3); }, 0}),
    CaseName());

// The flag follows the product type and not the current code: type 22 gives false for an
// unreported reference as well as for RefRel. Types 21 and 23 are included to show that the
// exception does not spread to its neighbours.
TEST(NextReferenceHistory, OnlyTheAbsRelTypeWritesNoHistory)
{
    EXPECT_FALSE(TNextValueTables::NextReference(22, RefNoReport).WritesHistory);
    EXPECT_FALSE(TNextValueTables::NextReference(22, RefRel).WritesHistory);
    // The type is streamed into the check because a failure inside the loop would otherwise not
    // tell which one it was.
    for (const int type : {0, 2, 5, 21, 23})
        EXPECT_TRUE(TNextValueTables::NextReference(type, Ref1).WritesHistory) << type;
}

} // namespace
} // namespace davro
