// The colour page: each colour cell is painted in the device's colour of its
// column, over any selection and without text; a click opens the colour
// chooser with that colour preselected and stores a confirmed choice as a
// 0x00BBGGRR value; a cancelled choice and a click on the name change
// nothing.

#include "dialogs/ColorSettingsPage.h"
#include "display/StoredColor.h"
#include "model/DeviceInfo.h"

#include "CaseName.h"
#include "OnePageFixture.h"
#include "QtPrinters.h"

#include <QHeaderView>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <vector>

namespace davro {
namespace {

using TP = TColorSettingsPage;

constexpr int kCaliper = 5;

// A colour chooser that notes the colours it was opened with and answers as
// scripted (nothing: cancelled).
struct ScriptedColorDialog {
    // Read only when the chooser is called, so a test can set it after the page has been built,
    // and change it between two clicks.
    std::optional<QColor> Answer;
    std::vector<QColor> OpenedWith;

    // The returned function keeps a pointer to this object and no copy of it, so the object must
    // stay where it is for as long as the page may call the function.
    TFunc_PickColor Function()
    {
        return [this](const QColor &initial) {
            OpenedWith.push_back(initial);
            return Answer;
        };
    }
};

class ColorPageTest : public test::OnePageFixture {
protected:
    ColorPageTest()
    {
        // Three devices of one product: the middle row has a neighbour on either side, so a write
        // that lands in the wrong row shows up on Device(1) or Device(3).
        AddDevices({kCaliper, kCaliper, kCaliper});
        // Members are initialised before this constructor body runs, so m_dialog already exists
        // when its function goes into the page definition.
        MakePage(TP::Definition(m_dialog.Function()));
    }

    ScriptedColorDialog m_dialog;
};

using TColorField = int TColorSettings::*;

struct ColumnCase {
    const char *Name;
    // Grid column as the page counts it. The sections of model and header are one lower, hence the
    // Col - 1 wherever Qt is asked directly.
    int Col;
    const char *Heading;
    // A pointer to member lets one test body write the field under test and skip exactly that one
    // when it compares the others.
    TColorField Field;
};

class ColorColumnTest : public ColorPageTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColorColumnTest, AConfirmedColourIsStoredAsBgrInThatCellsDeviceAndFieldOnly)
{
    const ColumnCase &c = GetParam();
    EXPECT_EQ(m_page->Model().headerData(c.Col - 1, Qt::Horizontal, Qt::DisplayRole).toString(), c.Heading);
    TColorSettings &colours = *Device(2).Display->Color;
    // Three different bytes, so swapped channels can't go unnoticed: the lowest byte 0x11 is red,
    // 0x22 green and 0x33 blue, which makes QColor(0x11, 0x22, 0x33).
    colours.*c.Field = 0x00332211;
    // "colours" refers to the device's own settings and changes with the click; only a separate
    // copy still holds the old values of the other fields afterwards.
    const std::shared_ptr<const TColorSettings> before = colours.Clone();
    const int firstBefore = (*Device(1).Display->Color).*c.Field;
    const int thirdBefore = (*Device(3).Display->Color).*c.Field;
    m_dialog.Answer = QColor(0x12, 0x34, 0x56);

    Click(2, c.Col);

    // An assertion that ends the test, because front() on an empty vector is undefined.
    ASSERT_EQ(m_dialog.OpenedWith.size(), 1u);
    EXPECT_EQ(m_dialog.OpenedWith.front(), QColor(0x11, 0x22, 0x33)); // the stored colour preselected
    // Red 0x12 goes into the lowest byte, green 0x34 into the middle one and blue 0x56 above it:
    // 0x00563412.
    EXPECT_EQ(colours.*c.Field, 0x00563412);
    for (const TColorField other :
         {&TColorSettings::Icon, &TColorSettings::MeasBackground, &TColorSettings::MeasText,
          &TColorSettings::MeasOk, &TColorSettings::MeasNg}) {
        if (other != c.Field) {
            EXPECT_EQ(colours.*other, (*before).*other);
        }
    }
    EXPECT_EQ((*Device(1).Display->Color).*c.Field, firstBefore);
    EXPECT_EQ((*Device(3).Display->Color).*c.Field, thirdBefore);

    // The cell is painted in the new colour, although it is the selected one.
    const QImage image = m_page->Grid().grab().toImage();
    const QRect cell = CellRect(2, c.Col);
    EXPECT_EQ(image.pixelColor(cell.center()), QColor(0x12, 0x34, 0x56));
    // A second point two pixels inside the corner shows that the colour fills the cell and is not
    // just a patch in its middle.
    EXPECT_EQ(image.pixelColor(cell.left() + 2, cell.top() + 2), QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(m_page->DefaultButton().isEnabled());
}

// The same five fields are listed in the loop of the test above; a further colour needs an entry
// in both places.
INSTANTIATE_TEST_SUITE_P(
    Columns, ColorColumnTest,
    ::testing::Values(ColumnCase{"Icon", TP::ColIcon, "Icon", &TColorSettings::Icon},
                      ColumnCase{"MeasBackground", TP::ColMeasBackground, "Measured background color",
                                 &TColorSettings::MeasBackground},
                      ColumnCase{"MeasText", TP::ColMeasText, "Measured font color",
                                 &TColorSettings::MeasText},
                      ColumnCase{"MeasOk", TP::ColMeasOk, "OK Color", &TColorSettings::MeasOk},
                      ColumnCase{"MeasNg", TP::ColMeasNg, "NG Color", &TColorSettings::MeasNg}),
    test::CaseName());

TEST_F(ColorPageTest, ACancelledChoiceChangesNothing)
{
    const int before = Device(1).Display->Color->MeasNg;
    m_dialog.Answer = std::nullopt;
    Click(1, TP::ColMeasNg);
    // The chooser must have been opened, or the unchanged value would only prove that the click
    // missed the cell.
    ASSERT_EQ(m_dialog.OpenedWith.size(), 1u);
    EXPECT_EQ(Device(1).Display->Color->MeasNg, before);
    EXPECT_EQ(m_page->Grid().grab().toImage().pixelColor(CellRect(1, TP::ColMeasNg).center()),
              ColorFromStored(before));

    // An invalid colour counts as cancelled.
    m_dialog.Answer = QColor();
    // This time the optional does hold a value, a default-built QColor whose isValid() is false,
    // so checking the optional alone is not enough to detect the cancellation.
    Click(1, TP::ColMeasNg);
    EXPECT_EQ(Device(1).Display->Color->MeasNg, before);
}

TEST_F(ColorPageTest, AClickOnTheNameOpensNoColourDialog)
{
    QHeaderView *names = m_page->Grid().verticalHeader();
    // Sections count from 0, so this is the second device's name. The section position is relative
    // to the viewport, which is therefore the widget that gets the click.
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                      QPoint(20, names->sectionViewportPosition(1) + 15));
    QApplication::processEvents();
    EXPECT_TRUE(m_dialog.OpenedWith.empty());
    EXPECT_TRUE(m_page->DefaultButton().isEnabled());
}

TEST_F(ColorPageTest, EveryCellShowsItsDevicesColourAndNoText)
{
    Device(1).Display->Color->MeasBackground = 0x00FF0000; // blue
    Device(3).Display->Color->MeasOk = 0x000080FF;         // orange
    // The two values were written straight into the settings, past the page, so it is refilled and
    // its events are handled before the picture is taken.
    m_page->Refill();
    QApplication::processEvents();
    const QImage image = m_page->Grid().grab().toImage();
    for (int row = 1; row <= 3; ++row) {
        const TColorSettings &colours = *Device(row).Display->Color;
        const std::vector<std::pair<int, int>> expected = {
            {TP::ColIcon, colours.Icon},         {TP::ColMeasBackground, colours.MeasBackground},
            {TP::ColMeasText, colours.MeasText}, {TP::ColMeasOk, colours.MeasOk},
            {TP::ColMeasNg, colours.MeasNg},
        };
        for (const auto &[col, stored] : expected) {
            EXPECT_EQ(CellText(row, col), QString());
            const QRect cell = CellRect(row, col);
            EXPECT_EQ(image.pixelColor(cell.center()), ColorFromStored(stored))
                << "row " << row << " col " << col;
        }
    }
    // The loop takes its expected colours from ColorFromStored(); these two literals check the
    // byte order independently of it. 0x000080FF has red 0xFF, green 0x80 and blue 0, thus (255,
    // 128, 0).
    EXPECT_EQ(image.pixelColor(CellRect(1, TP::ColMeasBackground).center()), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(CellRect(3, TP::ColMeasOk).center()), QColor(255, 128, 0));
}

TEST_F(ColorPageTest, ColumnsAreAsWideAsTheirHeadingPlusTwentyOrWhatTheHeaderNeeds)
{
    const QHeaderView &header = *m_page->Grid().horizontalHeader();
    const QFontMetrics metrics = header.fontMetrics();
    for (int col = TP::ColIcon; col <= TP::ColMeasNg; ++col) {
        const QString heading = m_page->Model().Column(col).Heading;
        // The larger of two widths counts: a heading 100 pixels wide asks for 120, but if the
        // header's own hint is 130, the column gets 130.
        EXPECT_EQ(m_page->Grid().columnWidth(col - 1),
                  std::max(metrics.horizontalAdvance(heading) + 20, header.sectionSizeHint(col - 1)))
            << heading.toStdString();
    }
}

} // namespace
} // namespace davro
