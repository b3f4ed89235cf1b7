// The product-type table: every rule that singles out some product types
// holds for exactly those types, types outside the table read as generic,
// and the catalogue's links find the rows they need.

#include "model/AppCommon.h"
#include "model/ProductInfo.h"
#include "model/ProductTypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <ostream>
#include <set>
#include <string>

using namespace davro;

namespace {

// True only for a non-null pointer to at least one character, so a row that leaves a text null and
// one that holds "" both count as having none. The null test has to come first, because strlen
// must not be given a null pointer.
bool named(const char *text)
{
    return text != nullptr && std::strlen(text) > 0;
}

// A rule of the table and the types it holds for, written out by hand.
struct TypeSetCase {
    // Becomes the last part of the gtest case name, so it must be unique within the suite and use
    // only letters, digits and underscores.
    std::string name;
    std::function<bool(const TProductTypeInfo &)> holds;
    // The complete set: a type missing here is asserted not to follow the rule. Members must lie
    // in 0 to kProductTypeCount - 1, the range the test walks.
    std::set<int> types;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TypeSetCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const TypeSetCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProductTypeSets : public ::testing::TestWithParam<TypeSetCase> {};

// Comparing the two bools checks both directions: a listed type whose row lacks the property
// fails, and so does an unlisted type whose row has it. For TwoAxis, type 10 must give true and
// type 11 false.
TEST_P(ProductTypeSets, HoldForExactlyTheirTypes)
{
    const TypeSetCase &c = GetParam();
    for (int type = 0; type < kProductTypeCount; ++type)
        EXPECT_EQ(c.holds(GetProductTypeInfo(type)), c.types.contains(type))
            << "product type " << type;
}

using Row = const TProductTypeInfo &;

// A new product type has to be added to each set whose rule it follows. Some cases work in pairs:
// StartsInDegrees and ScreenUnitsOnlyDegrees list the same types, which together shows that a row
// with default screen units has degrees and nothing else. Comparing an empty optional with a value
// gives false, so rows without a default mode or unit drop out by themselves.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProductTypeSets,
    ::testing::Values(
        TypeSetCase{"TwoAxis", [](Row r) { return r.TwoAxis; }, {10, 21, 23, 24, 37, 38}},
        TypeSetCase{"TakesTolerance", [](Row r) { return r.TakesTolerance; }, {2, 3, 4, 5, 29, 33}},
        TypeSetCase{"TakesPreset", [](Row r) { return r.TakesPreset; }, {1, 2, 3, 4, 5, 7, 29, 33}},
        TypeSetCase{"SwitchesUnits", [](Row r) { return r.SwitchesUnits; }, {13, 21, 37, 38}},
        TypeSetCase{"ConvertsToDegrees",
                    [](Row r) { return r.Conversion == TValueConversionKind::Degrees; }, {13}},
        TypeSetCase{"ConvertsPerMill",
                    [](Row r) { return r.Conversion == TValueConversionKind::PerMill; }, {21}},
        TypeSetCase{"RequestedByDtr", [](Row r) { return r.RequestedByDtr; }, {25, 26}},
        TypeSetCase{"StartsInNormalMode", [](Row r) { return r.DefaultMode == ModeNor; },
                    {1, 2, 3, 4, 5, 29, 30, 33, 34}},
        TypeSetCase{"StartsButtonDriven", [](Row r) { return r.DefaultMode == ModeButtonDriven; },
                    {12}},
        TypeSetCase{"StartsInDegrees", [](Row r) { return r.DefaultScreenUnits == UnitDeg; },
                    {21, 22, 37, 38}},
        TypeSetCase{"ScreenUnitsOnlyDegrees",
                    [](Row r) { return r.DefaultScreenUnits.has_value(); }, {21, 22, 37, 38}},
        TypeSetCase{"AnswersFullStateQueries",
                    [](Row r) { return r.StateQueries == TStateQuerySet::Full; },
                    {0, 1, 2, 3, 4, 5, 6, 7}},
        TypeSetCase{"SetsResolutionToDigits",
                    [](Row r) { return r.StateQueries == TStateQuerySet::FullSetsResolution; },
                    {30}},
        TypeSetCase{"AskedOnlyForReceiverInfo",
                    [](Row r) { return r.StateQueries == TStateQuerySet::WirelessReceiverInfo; },
                    {12}},
        TypeSetCase{"NamesReferences", [](Row r) { return r.ReferenceAnswers > 0; }, {2, 3, 4, 5}},
        TypeSetCase{"NamesResolutions", [](Row r) { return r.ResolutionAnswers.Count > 0; },
                    {1, 2, 3, 4, 5}},
        TypeSetCase{"AcceptsUnlistedResolution",
                    [](Row r) {
                        // The count is tested as well because NoReport alone does not single out a
                        // row: the generic row has it too, with no resolution answers at all. Of
                        // types 1 to 5, which have answers, only 2 remains.
                        return r.ResolutionAnswers.Count > 0
                               && r.ResolutionAnswers.Other == TOtherAnswer::NoReport;
                    },
                    {2}},
        TypeSetCase{"AntInstrument", [](Row r) { return r.AntDeviceTypeId != -1; },
                    {16, 17, 18, 19, 20}},
        TypeSetCase{"AdvertisesOverBle", [](Row r) { return named(r.Ble.NameWord); },
                    {22, 28, 29, 33, 37}},
        TypeSetCase{"BleServiceKnown",
                    [](Row r) {
                        // All three identifiers are required together, so a row that lacks just
                        // one of them leaves the set and fails the case.
                        return named(r.Ble.ServiceUuid) && named(r.Ble.ReceiveUuid)
                               && named(r.Ble.SendUuid);
                    },
                    {22, 28, 29, 33, 37}},
        TypeSetCase{"BleFramed", [](Row r) { return r.Ble.Framing != TBleFramingKind::None; },
                    {22, 28, 29, 33, 37}},
        TypeSetCase{"BleCommandsEndWithSemicolon",
                    [](Row r) { return r.Ble.CommandsEndWithSemicolon; }, {22}},
        TypeSetCase{"BleSwitchesRealTimeMode", [](Row r) { return r.Ble.SwitchesRealTimeMode; },
                    {28}},
        TypeSetCase{"LinkPodBatteryPictures",
                    [](Row r) { return r.BatteryIcons == TBatteryIconSet::LinkPod; }, {9}},
        TypeSetCase{"TiltaraQ2RBatteryPictures",
                    [](Row r) { return r.BatteryIcons == TBatteryIconSet::TiltaraQ2R; }, {13}},
        TypeSetCase{"VerloBatteryPictures",
                    [](Row r) { return r.BatteryIcons == TBatteryIconSet::Verlo; },
                    {0, 1, 2, 3, 4, 5, 6, 7}}),
    [](const auto &testCase) { return testCase.param.name; });

TEST(ProductTypeTable, TypesOutsideTheTableReadAsGeneric)
{
    // The values lie just below the table, just past its last row, further out, and at both ends
    // of int, so a lookup that checks only one bound is caught.
    for (const int type : {-1, kProductTypeCount, 99, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(type);
        const TProductTypeInfo &row = GetProductTypeInfo(type);
        // A row found in the table carries its own type number, so -1 identifies the generic row.
        EXPECT_EQ(row.Type, -1);
        EXPECT_EQ(row.Parser, TValueParserKind::Generic);
        EXPECT_EQ(row.AnswerHandler, TAnswerHandlerKind::Generic);
        EXPECT_EQ(row.ReferenceAnswers, 0);
        EXPECT_EQ(row.ResolutionAnswers.Count, 0u);
        EXPECT_EQ(row.ResolutionAnswers.Other, TOtherAnswer::NoReport);
        EXPECT_EQ(row.Terminator, TReceiveTerminatorKind::CR);
        EXPECT_EQ(row.AntDeviceTypeId, -1);
        EXPECT_FALSE(named(row.Ble.NameWord));
        EXPECT_EQ(row.Ble.Framing, TBleFramingKind::None);
        EXPECT_EQ(row.StateQueries, TStateQuerySet::None);
        EXPECT_FALSE(row.TwoAxis || row.RequestedByDtr || row.TakesTolerance || row.TakesPreset
                     || row.SwitchesUnits || row.Ble.CommandsEndWithSemicolon
                     || row.Ble.SwitchesRealTimeMode);
        EXPECT_EQ(row.Conversion, TValueConversionKind::None);
        EXPECT_FALSE(row.DefaultMode.has_value());
        EXPECT_FALSE(row.DefaultScreenUnits.has_value());
        EXPECT_EQ(row.BatteryIcons, TBatteryIconSet::None);
    }
}

TEST(ProductTypeTable, ResolutionAnswersNameCodesByIndex)
{
    // The index is a position in the type's own list, so the same index can mean different codes:
    // 0 gives Reso0_0001 for type 4 but Reso0_001 for type 1. Indexes outside the list, here 3 and
    // -1, give no code.
    const TResolutionAnswers &finest = GetProductTypeInfo(4).ResolutionAnswers;
    EXPECT_EQ(finest.CodeAt(0), Reso0_0001);
    EXPECT_EQ(finest.CodeAt(2), Reso0_01);
    EXPECT_EQ(finest.CodeAt(3), std::nullopt);
    EXPECT_EQ(finest.CodeAt(-1), std::nullopt);
    EXPECT_EQ(finest.Other, TOtherAnswer::Error);
    EXPECT_EQ(GetProductTypeInfo(1).ResolutionAnswers.CodeAt(0), Reso0_001);
    EXPECT_EQ(GetProductTypeInfo(5).ReferenceAnswers, 4);
}

// Every catalogue product finds the row of its type, and the rows agree with
// how the product is reached: a wireless-library product has the library's
// instrument kind, a Bluetooth LE product its profile, and no other product
// has either.
TEST(ProductTypeTable, CatalogueProductsFindTheRowsTheirLinksNeed)
{
    const TProductInfoList catalogue;
    std::set<int> typesInUse;
    for (const ProductInfoPtr &product : catalogue.ComList) {
        SCOPED_TRACE(testing::Message() << "product id " << product->ProductId);
        const TProductTypeInfo &row = GetProductTypeInfo(product->ProductType);
        // A catalogue type without a row would be answered by the generic row, whose Type is -1,
        // and fail here.
        EXPECT_EQ(row.Type, product->ProductType);
        EXPECT_EQ(row.AntDeviceTypeId != -1, product->ComSetting.Method == CommAnt);
        EXPECT_EQ(named(row.Ble.NameWord), product->ComSetting.Method == CommBle);
        typesInUse.insert(product->ProductType);
    }
    // Type 17 has a row but no catalogue product. The comparison fails both when another type
    // loses its last product and when a product starts to use 17.
    for (int type = 0; type < kProductTypeCount; ++type)
        EXPECT_EQ(typesInUse.contains(type), type != 17) << "product type " << type;
}

} // namespace
