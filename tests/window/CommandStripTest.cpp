// The command strip's model: which buttons the catalogue's products get and
// in which order, and that every click traces its handler and reaches its
// own callback with the device the strip was last given.

#include "window/CommandStrip.h"
#include "CaseName.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include "model/ProductInfo.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace davro {

// GoogleTest uses this when it prints a button, so a failed comparison of button lists shows
// handler names instead of bare enum values.
void PrintTo(TCommandButton button, std::ostream *os)
{
    *os << TCommandStrip::Info(button).HandlerName;
}

namespace {

using B = TCommandButton;
using Buttons = std::vector<TCommandButton>;

const TProductInfoList &Catalogue()
{
    // Built on first use and shared by all tests in the program, so the catalogue is set up only
    // once.
    static const TProductInfoList catalogue;
    return catalogue;
}

const TProductInfo &Product(int productId)
{
    const ProductInfoPtr product = Catalogue().GetProductInfo(productId);
    if (!product) {
        // A fatal assertion needs a function returning void, so this records a failure and returns
        // an empty product; the test goes on but cannot pass.
        ADD_FAILURE() << "no product " << productId << " in the catalogue";
        static const TProductInfo none;
        return none;
    }
    return *product;
}

// A product of our own whose pane offers exactly the flags set by edit.
template <typename Edit>
TProductInfo ProductWithPane(Edit edit)
{
    TCommandListPainInfo pane(false, false, false, false, false, false, false, false, false, false, false,
                              false, false, false, false, false, false);
    // The product holds its pane as const, so the flags have to be set on this local one before it
    // is copied.
    edit(pane);
    TProductInfo product;
    product.CmdListPain = std::make_shared<const TCommandListPainInfo>(pane);
    return product;
}

// ---------------------------------------------------------------------------
// Buttons per product

struct CatalogueCase {
    const char *name;
    int productId;
    Buttons expected;
};

void PrintTo(const CatalogueCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class CommandStripCatalogueTest : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(CommandStripCatalogueTest, ShowsTheProductsButtonsInStripOrder)
{
    const CatalogueCase &tested = GetParam();
    TCommandStrip strip;
    strip.UpdateCommandList(3, Product(tested.productId));
    // Vector equality compares the order as well as the contents, so a misplaced button fails too.
    EXPECT_EQ(strip.Buttons(), tested.expected);
    EXPECT_EQ(strip.GetDeviceId(), 3);
}

// Together the six products show all seventeen buttons. Rec, Del, AllDel, WPosRst and NewFile
// appear in each list; the others tell the products apart.
INSTANTIATE_TEST_SUITE_P(
    Products, CommandStripCatalogueTest,
    ::testing::Values(
        // The fullest pane: every command but zero, half and unit; Hold after Reset.
        CatalogueCase{"IndicatorKtiPra2",
                      19,
                      {B::Mode, B::Rec, B::Del, B::Pre, B::Ref, B::Drict, B::Coff, B::Reso, B::ModeCl,
                       B::Reset, B::Hold, B::AllDel, B::WPosRst, B::NewFile}},
        CatalogueCase{"CaliperRs232c", 10, {B::Rec, B::Del, B::Reso, B::AllDel, B::WPosRst, B::NewFile}},
        CatalogueCase{"CaliperRwSeries", 25, {B::Rec, B::Del, B::Zero, B::AllDel, B::WPosRst, B::NewFile}},
        CatalogueCase{
            "MicrometerNSeries",
            6,
            {B::Rec, B::Del, B::Pre, B::Reso, B::Reset, B::Hold, B::AllDel, B::WPosRst, B::NewFile}},
        CatalogueCase{"TwoAxisLevelQxy",
                      29,
                      {B::Rec, B::Del, B::Zero, B::Half, B::Reso, B::AllDel, B::WPosRst, B::NewFile}},
        CatalogueCase{
            "AngleMeterWithUnit",
            27,
            {B::Rec, B::Del, B::Zero, B::Half, B::Unit, B::Reso, B::AllDel, B::WPosRst, B::NewFile}}),
    test::CaseName());

TEST(CommandStrip, TheTwoAxisLevelIsATwoAxisProduct)
{
    EXPECT_TRUE(Catalogue().CheckVector2(29));
}

TEST(CommandStrip, APaneWithNothingGivesNoButtons)
{
    TCommandStrip strip;
    // Here the pane exists with every flag off, unlike the product further down that has no pane
    // at all.
    strip.UpdateCommandList(4, ProductWithPane([](TCommandListPainInfo &) {}));
    EXPECT_TRUE(strip.Buttons().empty());
}

TEST(CommandStrip, HoldAndRecordGiveRecordThenHold)
{
    TCommandStrip strip;
    // Hold is set first on purpose: the result must follow the order of the strip, not the order
    // in which flags were set.
    strip.UpdateCommandList(4, ProductWithPane([](TCommandListPainInfo &pane) {
                                pane.HOLD = true;
                                pane.REC = true;
                            }));
    EXPECT_EQ(strip.Buttons(), (Buttons{B::Rec, B::Hold}));
}

TEST(CommandStrip, EveryFlagPlacesItsOwnButton)
{
    // Goes through the strip's own table, so an added row is tested without a change here. Flag is
    // a pointer to member and switches on one flag of the pane; if two rows shared a flag, two
    // buttons would come back and the comparison would fail.
    for (const TCommandButtonInfo &row : TCommandStrip::Table()) {
        const Buttons offered = TCommandStrip::OfferedButtons(
            ProductWithPane([&row](TCommandListPainInfo &pane) { pane.*row.Flag = true; }));
        EXPECT_EQ(offered, Buttons{row.Button}) << row.HandlerName;
    }
}

TEST(CommandStrip, AProductWithoutAPaneGivesNoButtonsAndSaysWhy)
{
    test::TraceCapture trace;
    TProductInfo product;
    product.ProductId = 77;
    TCommandStrip strip;
    // Fills the strip first, so that the empty list below shows that the old buttons were removed
    // and not merely that none were ever there.
    strip.UpdateCommandList(2, Product(19));
    strip.UpdateCommandList(4, product);
    EXPECT_TRUE(strip.Buttons().empty());
    EXPECT_EQ(strip.GetDeviceId(), 4);
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] UpdateCommandList : product 77 has no command pane")))
        << trace.Lines().join(u'\n').toStdString();
}

TEST(CommandStrip, ARebuildReplacesTheButtonsOfThePreviousProduct)
{
    TCommandStrip strip;
    // Product 19 has fourteen buttons and product 10 has six, so a leftover such as Mode would
    // show up in the comparison.
    strip.UpdateCommandList(5, Product(19));
    strip.UpdateCommandList(7, Product(10));
    EXPECT_EQ(strip.Buttons(), (Buttons{B::Rec, B::Del, B::Reso, B::AllDel, B::WPosRst, B::NewFile}));
    EXPECT_EQ(strip.GetDeviceId(), 7);
}

TEST(CommandStrip, ClearingKeepsTheDeviceAndAnUpdateBringsTheButtonsBack)
{
    TCommandStrip strip;
    strip.UpdateCommandList(5, Product(29));
    strip.ClearCommandButtons();
    EXPECT_TRUE(strip.Buttons().empty());
    EXPECT_EQ(strip.GetDeviceId(), 5);
    strip.UpdateCommandList(5, Product(29));
    // Eight is the length of the list expected for product 29 in the catalogue cases above.
    EXPECT_EQ(strip.Buttons().size(), 8u);
}

// ---------------------------------------------------------------------------
// Clicks

struct ClickCase {
    const char *name;
    TCommandButton button;
    const char *handler;
    // Names the callback as a member pointer, so that one case can both look up its index and
    // clear it on any strip.
    TFunc_ExecuteCommadButton TCommandStrip::*callback;
};

void PrintTo(const ClickCase &tested, std::ostream *os)
{
    *os << tested.name;
}

// Every callback of the strip, so that a click can be checked to reach its
// own one and no other.
const std::vector<TFunc_ExecuteCommadButton TCommandStrip::*> kAllCallbacks{
    &TCommandStrip::CommadButton_HOLD,    &TCommandStrip::CommadButton_MODE,
    &TCommandStrip::CommadButton_REC,     &TCommandStrip::CommadButton_DEL,
    &TCommandStrip::CommadButton_PRE,     &TCommandStrip::CommadButton_ZERO,
    &TCommandStrip::CommadButton_HALF,    &TCommandStrip::CommadButton_REF,
    &TCommandStrip::CommadButton_DRICT,   &TCommandStrip::CommadButton_COFF,
    &TCommandStrip::CommadButton_UNIT,    &TCommandStrip::CommadButton_RESO,
    &TCommandStrip::CommadButton_MODECL,  &TCommandStrip::CommadButton_RESET,
    &TCommandStrip::CommadButton_ALLDEL,  &TCommandStrip::CommadButton_WPOSRST,
    &TCommandStrip::CommadButton_NEWFILE,
};

// A strip with every callback installed, each noting its calls by index.
class CommandStripClickTest : public ::testing::TestWithParam<ClickCase> {
protected:
    void SetUp() override
    {
        // The index is captured by value, so each callback notes its own place in kAllCallbacks
        // together with the device it was given.
        for (std::size_t i = 0; i < kAllCallbacks.size(); ++i)
            m_strip.*kAllCallbacks[i] = [this, i](int deviceId) { m_calls.push_back({i, deviceId}); };
    }

    struct Call {
        std::size_t callback;
        int deviceId;
        // Lets whole lists of calls be compared with one EXPECT_EQ.
        friend bool operator==(const Call &, const Call &) = default;
    };

    std::size_t IndexOf(TFunc_ExecuteCommadButton TCommandStrip::*callback) const
    {
        for (std::size_t i = 0; i < kAllCallbacks.size(); ++i) {
            if (kAllCallbacks[i] == callback)
                return i;
        }
        // One past the last index, which no installed callback ever notes, so a callback missing
        // from the list makes the test fail instead of matching another.
        return kAllCallbacks.size();
    }

    TCommandStrip m_strip;
    std::vector<Call> m_calls;
};

TEST_P(CommandStripClickTest, TracesItsHandlerAndCallsItsCallbackWithTheLastDevice)
{
    const ClickCase &tested = GetParam();
    // Every flag is on, so whichever button the case clicks is offered by the product.
    const TProductInfo every = ProductWithPane([](TCommandListPainInfo &pane) {
        for (const TCommandButtonInfo &row : TCommandStrip::Table())
            pane.*row.Flag = true;
    });
    // Two updates with different devices: a click that still used the first one would report 5
    // instead of 7.
    m_strip.UpdateCommandList(5, every);
    m_strip.UpdateCommandList(7, every);

    // Started after the updates, so that only lines traced by the click are compared.
    test::TraceCapture trace;
    m_strip.Click(tested.button);

    // The list must hold exactly this one call, so a second call, another callback or another
    // device fails the test.
    EXPECT_EQ(m_calls, (std::vector<Call>{{IndexOf(tested.callback), 7}}));
    EXPECT_EQ(trace.Lines(),
              QStringList{QStringLiteral("[DBG] %1 device id = 7").arg(QLatin1String(tested.handler))});
}

TEST_P(CommandStripClickTest, DoesNothingWithoutItsCallback)
{
    const ClickCase &tested = GetParam();
    // Only the callback under test is emptied; the others stay installed, so a click that went to
    // one of them would be noted in m_calls.
    m_strip.*tested.callback = nullptr;
    m_strip.UpdateCommandList(3, Product(19));

    test::TraceCapture trace;
    m_strip.Click(tested.button);

    EXPECT_TRUE(m_calls.empty());
    // The handler's trace line must be absent as well, so the callback has to be checked before
    // anything is traced.
    EXPECT_TRUE(trace.Lines().isEmpty()) << trace.Lines().join(u'\n').toStdString();
}

// The handler names are compared letter by letter with the trace, so their spelling has to stay as
// it is: Pre traces "OnClickForRresetBtn", which differs from "OnClickForResetBtn" of Reset by a
// single letter, and NewFile has a capital O in "FOr".
INSTANTIATE_TEST_SUITE_P(
    Buttons, CommandStripClickTest,
    ::testing::Values(
        ClickCase{"Mode", B::Mode, "OnClickForModeBtn", &TCommandStrip::CommadButton_MODE},
        ClickCase{"Rec", B::Rec, "OnClickForRecBtn", &TCommandStrip::CommadButton_REC},
        ClickCase{"Del", B::Del, "OnClickForDelBtn", &TCommandStrip::CommadButton_DEL},
        ClickCase{"Pre", B::Pre, "OnClickForRresetBtn", &TCommandStrip::CommadButton_PRE},
        ClickCase{"Zero", B::Zero, "OnClickForZeroBtn", &TCommandStrip::CommadButton_ZERO},
        ClickCase{"Half", B::Half, "OnClickForHalfBtn", &TCommandStrip::CommadButton_HALF},
        ClickCase{"Ref", B::Ref, "OnClickForRefBtn", &TCommandStrip::CommadButton_REF},
        ClickCase{"Drict", B::Drict, "OnClickForDirctBtn", &TCommandStrip::CommadButton_DRICT},
        ClickCase{"Coff", B::Coff, "OnClickForCoffBtn", &TCommandStrip::CommadButton_COFF},
        ClickCase{"Unit", B::Unit, "OnClickForUnitBtn", &TCommandStrip::CommadButton_UNIT},
        ClickCase{"Reso", B::Reso, "OnClickForResolutionBtn", &TCommandStrip::CommadButton_RESO},
        ClickCase{"ModeCl", B::ModeCl, "OnClickForModeClearBtn", &TCommandStrip::CommadButton_MODECL},
        ClickCase{"Reset", B::Reset, "OnClickForResetBtn", &TCommandStrip::CommadButton_RESET},
        ClickCase{"Hold", B::Hold, "OnClickForHoldBtn", &TCommandStrip::CommadButton_HOLD},
        ClickCase{"AllDel", B::AllDel, "OnClickForAllDelBtn", &TCommandStrip::CommadButton_ALLDEL},
        ClickCase{"WPosRst", B::WPosRst, "OnClickForWPosRstBtn", &TCommandStrip::CommadButton_WPOSRST},
        ClickCase{"NewFile", B::NewFile, "OnClickFOrNewFileBtn", &TCommandStrip::CommadButton_NEWFILE}),
    test::CaseName());

TEST(CommandStrip, APictureAndAHintForEveryButton)
{
    // For each button the picture name comes first and the hint second. The number that starts a
    // picture name does not give the place in the strip: "3-hold" belongs to Hold, which comes
    // after Reset with "15_rest".
    const std::map<TCommandButton, std::pair<const char *, const char *>> expected{
        {B::Mode, {"4-mode", "Mode"}},
        {B::Rec, {"5-20-download", "Record"}},
        {B::Del, {"6-eraser", "Delete"}},
        {B::Pre, {"7-preset", "PRESET Button"}},
        {B::Zero, {"8", "ZERO"}},
        {B::Half, {"9-half", "HALF"}},
        {B::Ref, {"10-reference", "Reference"}},
        {B::Drict, {"11-33-cursor", "Direction"}},
        {B::Coff, {"12-calculator", "Calculation"}},
        {B::Unit, {"13_unitdeg", "Unit"}},
        {B::Reso, {"14-unit", "Resolution"}},
        {B::ModeCl, {"14_clear", "Clear"}},
        {B::Reset, {"15_rest", "Reset"}},
        {B::Hold, {"3-hold", "Hold"}},
        {B::AllDel, {"61_alldel", "Delete all cell range"}},
        {B::WPosRst, {"62_wposrst", "Write position initialization"}},
        {B::NewFile, {"63_newfile", "Create new file button"}},
    };
    for (const auto &[button, texts] : expected) {
        const TCommandButtonInfo &row = TCommandStrip::Info(button);
        // Makes sure that Info returned the row of the button asked for, before its texts are
        // compared.
        EXPECT_EQ(row.Button, button);
        // Compares the characters, not the pointers; the hint is added to the message to tell
        // which button failed.
        EXPECT_STREQ(row.PictureName, texts.first) << texts.second;
        EXPECT_STREQ(row.Hint, texts.second) << texts.second;
    }
}

} // namespace
} // namespace davro
