/*
 * Computes the code that follows the current one, wrapping to a first code at the end. NextHold,
 * NextMode, NextDirection and NextResolution, and NextReference for all product types but one,
 * pass their limits to NextOf, so the wrapping rule lives in one place. Nothing is stored between
 * calls.
 */
#include "window/NextValueTables.h"

#include "model/AppCommon.h"

namespace davro {
namespace {

// The product type whose reference switches between absolute and relative.
constexpr int kAbsRelProductType = 22;

// The first code and the number of codes of a product type's resolutions.
struct TResolutionRange {
    int First;
    // Used by NextOf as the bound the next code must stay below: {1, 4} steps 1, 2, 3 and back to
    // 1.
    int Count;
};

TResolutionRange resolutionRange(int productType)
{
    switch (productType) {
    case 0:
    case 20: return {1, 4};
    case 1:
    case 3:
    case 5:
    case 7:
    case 29:
    case 33:
    case 34: return {1, 3};
    case 2: return {2, 3};
    case 4: return {0, 3};
    case 6:
    case 10:
    case 19: return {2, 4};
    case 37:
    case 38: return {1, 2};
    default: return {0, 4};
    }
}

} // namespace

int TNextValueTables::NextOf(int current, int count, int first)
{
    // Only the upper end is checked. With count 4 and first 1, 2 gives 3, while 3 or a stray 9
    // gives 1.
    const int next = current + 1;
    return next < count ? next : first;
}

int TNextValueTables::NextHold(int holdType)
{
    return NextOf(holdType, 2, HoldOn);
}

int TNextValueTables::NextMode(int modeType)
{
    return NextOf(modeType, 4, ModeMin);
}

int TNextValueTables::NextDirection(int chaType)
{
    return NextOf(chaType, 2, ChaPlus);
}

TNextReference TNextValueTables::NextReference(int productType, int refType)
{
    switch (productType) {
    case 2:
    case 3:
    case 4: return {NextOf(refType, 2, Ref1), true};
    case 5: return {NextOf(refType, 3, Ref1), true};
    case kAbsRelProductType: return {refType == RefRel ? RefAbs : RefRel, false};
    default: return {NextOf(refType, 4, Ref1), true};
    }
}

int TNextValueTables::NextResolution(int productType, int resoType)
{
    const TResolutionRange range = resolutionRange(productType);
    return NextOf(resoType, range.Count, range.First);
}

} // namespace davro
