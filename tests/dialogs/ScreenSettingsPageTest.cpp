// The display page: the unit chooser offers the units of the device's own
// product and stores a code, an unknown stored code shows an empty cell,
// and the side panel's four boxes show and edit the working copy's
// small-window record.

#include "dialogs/ScreenSettingsPage.h"
#include "dialogs/SmallWindowPanel.h"
#include "model/AppCommon.h"

#include "CaseName.h"
#include "OnePageFixture.h"
#include "TraceCapture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include <gtest/gtest.h>

#include <vector>

namespace davro {
namespace {

using TP = TScreenSettingsPage;
using test::TraceCapture;

// Catalogue ids, picked so that the cases cover products with one unit and products with two.
constexpr int kCaliper = 5;
constexpr int kMicrometer = 6;
constexpr int kLevel = 14;       // units mm/M and DEG
constexpr int kLevelMmPerM = 36; // a level that shows only mm/M
constexpr int kAngleMeter = 33;  // units mm/M and DEG
constexpr int kSlantBlock = 28;  // an angle meter that shows only DEG

struct UnitCase {
    const char *Name;
    int ProductId;
    std::vector<int> Offered; // unit codes, in list order
    // The texts shown for the codes in Offered, position by position.
    QStringList Texts;
};

// The page fixture already is a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class ScreenUnitsTest : public test::OnePageFixture, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(ScreenUnitsTest, TheChooserOffersTheUnitsOfTheDevicesOwnProduct)
{
    const UnitCase &c = GetParam();
    // The caliper in row 1 offers only mm. The tested product stands in row 2, so a chooser that
    // took its units from the first device would fail in the cases that offer other units.
    AddDevices({kCaliper, c.ProductId});
    MakePage(TP::Definition());
    Click(2, TP::ColUnits);

    auto *combo = EditorOn<QComboBox>(2, TP::ColUnits);
    ASSERT_NE(combo, nullptr);
    std::vector<int> offered;
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        // The code travels as item data, apart from the visible text. It is the code that gets
        // stored.
        offered.push_back(combo->itemData(i).toInt());
        texts.append(combo->itemText(i));
    }
    EXPECT_EQ(offered, c.Offered);
    EXPECT_EQ(texts, c.Texts);
    // The stored unit is the one preselected.
    EXPECT_EQ(combo->currentData().toInt(), Device(2).Display->Screen->Units);
}

INSTANTIATE_TEST_SUITE_P(
    Products, ScreenUnitsTest,
    ::testing::Values(UnitCase{"Caliper", kCaliper, {UnitMm}, {"mm"}},
                      UnitCase{"Micrometer", kMicrometer, {UnitMm}, {"mm"}},
                      UnitCase{"Level", kLevel, {UnitMmPerM, UnitDeg}, {"mm/M", "DEG"}},
                      UnitCase{"LevelShowingOnlyMmPerM", kLevelMmPerM, {UnitMmPerM}, {"mm/M"}},
                      UnitCase{"AngleMeter", kAngleMeter, {UnitMmPerM, UnitDeg}, {"mm/M", "DEG"}},
                      UnitCase{"AngleMeterShowingOnlyDeg", kSlantBlock, {UnitDeg}, {"DEG"}}),
    test::CaseName());

class ScreenPageTest : public test::OnePageFixture {};

TEST_F(ScreenPageTest, AChosenUnitIsStoredAsItsCodeInThatDeviceOnly)
{
    // Two devices of the same product, so a unit written to the wrong row would be a valid value
    // there and only the check of device 1 reveals it.
    AddDevices({kLevel, kLevel});
    MakePage(TP::Definition());
    ASSERT_EQ(Device(2).Display->Screen->Units, UnitMmPerM);
    EXPECT_EQ(CellText(2, TP::ColUnits), "mm/M");
    Click(2, TP::ColUnits);
    auto *combo = EditorOn<QComboBox>(2, TP::ColUnits);
    ASSERT_NE(combo, nullptr);

    const int deg = combo->findData(UnitDeg);
    combo->setCurrentIndex(deg);
    // Setting the index in code does not emit activated(), which Qt sends only for a choice by the
    // user, so the test emits it to stand in for that choice.
    emit combo->activated(deg);
    // Lets work queued by the choice finish before the record and the cell are checked.
    QApplication::processEvents();

    EXPECT_EQ(Device(2).Display->Screen->Units, UnitDeg);
    EXPECT_EQ(Device(1).Display->Screen->Units, UnitMmPerM);
    EXPECT_EQ(CellText(2, TP::ColUnits), "DEG");
    EXPECT_EQ(EditorOn<QComboBox>(2, TP::ColUnits), nullptr); // the chooser hid itself
}

TEST_F(ScreenPageTest, AUnitCodeOutsideTheListShowsAnEmptyCell)
{
    AddDevices({kCaliper});
    // Set before the page is made, because the cell text is converted while the page fills. The
    // capture below also has to begin before that.
    Device(1).Display->Screen->Units = 7;
    const TraceCapture trace;
    MakePage(TP::Definition());
    EXPECT_EQ(CellText(1, TP::ColUnits), QString());
    EXPECT_TRUE(trace.Contains("[DBG] ConvertIntToStringForDisplay : Convert error. settingData : 7"));
}

TEST_F(ScreenPageTest, ADeviceWithoutCatalogueProductCannotChooseAUnit)
{
    AddDevices({kCaliper});
    // The device is added with a real product first and then given an id that the catalogue does
    // not have.
    Device(1).ProductId = 999;
    MakePage(TP::Definition());
    // Three ways to a new unit are closed: the cell is not editable, a click opens no chooser, and
    // setting the value directly is refused.
    EXPECT_FALSE(m_page->Model().flags(Cell(1, TP::ColUnits)) & Qt::ItemIsEditable);
    Click(1, TP::ColUnits);
    EXPECT_EQ(EditorOn<QComboBox>(1, TP::ColUnits), nullptr);
    // A code offered to no product is not stored either.
    EXPECT_FALSE(m_page->Model().setData(Cell(1, TP::ColUnits), UnitDeg, Qt::EditRole));
    EXPECT_EQ(Device(1).Display->Screen->Units, UnitMm);
}

// The side panel.
class SmallWindowPanelTest : public test::OnePageFixture {
protected:
    TSmallWindowPanel &Panel()
    {
        // Found by its object name, so renaming the panel breaks every test of this class.
        auto *panel = m_page->findChild<TSmallWindowPanel *>(QStringLiteral("PanelSideDisplay"));
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Follows the settings at each call, so after the record has been replaced it returns the new
    // one.
    TLittleWindowSettings &Record() const { return *m_settings->LittleWindow; }
    // A click on the box's indicator.
    static void ClickBox(QCheckBox &box)
    {
        // The indicator sits at the left edge, so the click goes 6 pixels in at half height. The
        // middle of a wide check box can lie beyond its caption, where a click does not toggle it.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    }
};

TEST_F(SmallWindowPanelTest, TheBoxesAreNamedAndCaptionedAndSitRightOfTheGrid)
{
    AddDevices({kCaliper});
    MakePage(TP::Definition());
    TSmallWindowPanel &panel = Panel();
    const std::vector<std::pair<QCheckBox *, const char *>> boxes = {
        {&panel.AnalogBox(), "Tolerance"},
        {&panel.StatusBox(), "Status"},
        {&panel.NameBox(), "Name"},
        {&panel.CommandListBox(), "Command list"},
    };
    const QStringList names = {"DisplayAnalogCheckBox", "DisplayStatusCheckBox", "DIsplayNameCheckBox",
                               "DisplayCommandListCheckBox"};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].first->objectName(), names[static_cast<qsizetype>(i)]);
        EXPECT_EQ(boxes[i].first->text(), boxes[i].second);
        EXPECT_TRUE(boxes[i].first->isVisible());
    }
    EXPECT_EQ(panel.findChild<QGroupBox *>()->title(), "Small window settings");
    EXPECT_GE(panel.geometry().left(), m_page->Grid().geometry().right());
}

TEST_F(SmallWindowPanelTest, AClickStoresTheBoxStateInTheWorkingCopyOnly)
{
    AddDevices({kCaliper});
    MakePage(TP::Definition());
    TSmallWindowPanel &panel = Panel();
    const TraceCapture trace;

    // The boxes start out checked, so the first click turns this one off. The three checks after
    // it show that each box writes only its own field.
    ClickBox(panel.CommandListBox());
    EXPECT_FALSE(Record().ComList);
    EXPECT_TRUE(Record().Analog);
    EXPECT_TRUE(Record().Status);
    EXPECT_TRUE(Record().Name);
    EXPECT_TRUE(trace.Contains("[DBG] DisplayCheckBoxClick : DisplayCommandListCheckBox checked : false"));

    ClickBox(panel.AnalogBox());
    ClickBox(panel.StatusBox());
    ClickBox(panel.NameBox());
    EXPECT_FALSE(Record().Analog);
    EXPECT_FALSE(Record().Status);
    EXPECT_FALSE(Record().Name);
    // A second click on the same box must bring the value back, which rules out a handler that can
    // only switch off.
    ClickBox(panel.NameBox());
    EXPECT_TRUE(Record().Name);
}

TEST_F(SmallWindowPanelTest, EveryFillShowsTheRecordAgainWithOrWithoutDevices)
{
    for (const bool withDevice : {true, false}) {
        SCOPED_TRACE(withDevice ? "with a device" : "no device");
        // New settings for each pass, so the second one really has no device and does not inherit
        // the edits of the first.
        m_settings = std::make_shared<TAppSettings>();
        if (withDevice)
            AddDevices({kCaliper});
        MakePage(TP::Definition());
        TSmallWindowPanel &panel = Panel();
        EXPECT_TRUE(panel.StatusBox().isChecked());

        // The record is changed behind the panel's back, so the boxes can show the new values only
        // through Refill().
        Record().Status = false;
        Record().ComList = false;
        m_page->Refill();
        EXPECT_FALSE(panel.StatusBox().isChecked());
        EXPECT_FALSE(panel.CommandListBox().isChecked());
        EXPECT_TRUE(panel.AnalogBox().isChecked());

        // A record put in place of the old one (a whole copy assigned) is the
        // one shown and edited.
        m_settings->LittleWindow = std::make_shared<TLittleWindowSettings>();
        m_page->Refill();
        // The replaced record had Status off and a new one has it on, so a checked box proves that
        // the panel reads the new record.
        EXPECT_TRUE(panel.StatusBox().isChecked());
        ClickBox(panel.AnalogBox());
        EXPECT_FALSE(m_settings->LittleWindow->Analog);
    }
}

} // namespace
} // namespace davro
