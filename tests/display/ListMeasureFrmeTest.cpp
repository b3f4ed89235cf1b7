// The list display, drawn offscreen: rows for few and many devices, their
// numbers, names and colours, one row per device however often it is
// added, the value faces and colours of both kinds of row, over range on
// two-axis rows, the routing by device id, the command strips, the widths,
// the wheel and the switch back to the single display.

#include "display/ListMeasureFrme.h"

#include "CaseName.h"
#include "QtPrinters.h"
#include "TraceCapture.h"
#include "ValueImageProbe.h"

#include "display/ClickableLabel.h"
#include "display/CommandListFrme.h"
#include "display/DisplayFonts.h"
#include "display/FittedLabel.h"
#include "display/ListAG45XYValueFrme.h"
#include "display/ListMeasureOperationFrme.h"
#include "display/ListMeasureValueFrme.h"
#include "display/PictureIcon.h"
#include "display/ToleranceFrme.h"
#include "model/DeviceInfo.h"
#include "model/MeasuredValue.h"
#include "model/ProductInfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace davro {
namespace {

const QColor kText(0, 255, 0);     // MeasText by default
const QColor kNg(255, 0, 0);       // MeasNg by default
const QColor kIcon(0xC1, 0x35, 0); // Icon by default

// Built on the first call and shared by all tests in the file, which only read from it.
const TProductInfoList &Catalogue()
{
    static const TProductInfoList catalogue;
    return catalogue;
}

std::shared_ptr<TDeviceInfo> Device(int id, const QString &name = QStringLiteral("Device"))
{
    auto device = std::make_shared<TDeviceInfo>();
    device->SetDeviceId(id);
    device->Name = name;
    // With the tolerance off, a value keeps the normal text colour. Tests about the NG colour
    // switch it on through the list.
    device->Measurement->Tol->Enable = false;
    return device;
}

TMeasuredValueNormal OneAxisReading(const QString &value)
{
    TMeasuredValueNormal reading;
    reading.Value = value;
    return reading;
}

TMeasuredValueXY TwoAxisReading(const QString &x, const QString &y,
                                const QString &units = QStringLiteral("DEG"))
{
    TMeasuredValueXY reading;
    reading.ValueX = x;
    reading.ValueY = y;
    reading.Units = units;
    return reading;
}

QColor TextColor(const QWidget &label)
{
    // The labels take their text colour from this palette role, so it can be read without looking
    // at pixels.
    return label.palette().color(QPalette::WindowText);
}

class ListMeasureFrmeTest : public ::testing::Test {
protected:
    static constexpr int kRegionHeight = 600;

    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(TDisplayFonts::Install(&error)) << error.toStdString();
    }

    ListMeasureFrmeTest()
    {
        // Every device gets product 6, so the rows differ only in what a test passes in.
        m_list.RequestProductInfo = [](int) { return Catalogue().GetProductInfo(6); };
        m_list.RequestSeriesIcon = [](int) { return QStringLiteral("54_micrometer"); };
        Resize(1000);
        m_list.show();
    }

    // Runs while the list still exists, so removed rows are gone before the next test.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void Resize(int width, int regionHeight = kRegionHeight)
    {
        // The header above the rows takes 59 pixels, so the height is given as the region left for
        // the rows: 600 makes a widget 659 high.
        m_list.resize(width, 59 + regionHeight);
        m_list.layout()->activate();
        QCoreApplication::processEvents();
    }

    // Adds one-axis devices 1..count, as the main window rebuilds the list.
    void AddOneAxis(int count)
    {
        // Each call passes the final number of devices, not the number added so far, since the row
        // height depends on it.
        for (int id = 1; id <= count; ++id)
            m_list.AddList(*Device(id), false, count);
        Settle();
    }

    void Settle()
    {
        // The rows live in the scroll box's inner widget, which has its own layout. Activating the
        // list's layout, as Resize does, would not place them.
        m_list.ListMeasureValueFrmeSC().widget()->layout()->activate();
        QCoreApplication::processEvents();
    }

    TListMeasureFrme m_list;
};

// Rows for few and many devices ---------------------------------------------------------

struct CountCase {
    const char *name;
    int devices;
    // The height expected for each row with a region of 600.
    int rowHeight;
};

// Makes GoogleTest print the case's name instead of its raw bytes.
void PrintTo(const CountCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class ListRowCountTest : public ListMeasureFrmeTest, public ::testing::WithParamInterface<CountCase> {};

// The region is divided by the number of devices, taken as at least 5 and at most 10. Three
// devices give 600 / 5 = 120, ten give 600 / 10 = 60, and twelve stay at 60 and scroll.
TEST_P(ListRowCountTest, RowsStackAtTheRegionDividedByTheDevicesHeldBetweenFiveAndTen)
{
    const CountCase &c = GetParam();
    AddOneAxis(c.devices);

    const auto &rows = m_list.ListDisplayDeviceList();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.devices));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->height(), c.rowHeight) << i;
        // Rows follow each other without gap or overlap: with a height of 60 the third starts at
        // 120.
        EXPECT_EQ(rows[i]->y(), static_cast<int>(i) * c.rowHeight) << i;
        EXPECT_EQ(rows[i]->width(), m_list.ListMeasureValueFrmeSC().viewport()->width()) << i;
    }
    // Strictly greater: ten rows of 60 fill the region exactly and need no scroll bar, while
    // twelve take 720.
    const bool scrolls = c.devices * c.rowHeight > kRegionHeight;
    EXPECT_EQ(m_list.ListMeasureValueFrmeSC().verticalScrollBar()->maximum() > 0, scrolls);
}

INSTANTIATE_TEST_SUITE_P(Devices, ListRowCountTest,
                         ::testing::Values(CountCase{"one device", 1, 120},
                                           CountCase{"three devices", 3, 120},
                                           CountCase{"five devices", 5, 120},
                                           CountCase{"ten devices", 10, 60},
                                           CountCase{"twelve devices", 12, 60}),
                         test::CaseName());

TEST_F(ListMeasureFrmeTest, RowsFollowTheRegionWhenItIsResized)
{
    AddOneAxis(3);
    Resize(1000, 300);
    for (const TListMeasureValueFrme *row : m_list.ListDisplayDeviceList())
        EXPECT_EQ(row->height(), 60);
}

TEST_F(ListMeasureFrmeTest, ARowShowsTheDevicesNumberNameAndColours)
{
    m_list.AddList(*Device(7, "Micrometer A"), false, 2);
    // The second argument picks the kind of row: true makes a two-axis row, kept in a list of its
    // own.
    m_list.AddList(*Device(12, "Level B"), true, 2);
    const TListMeasureValueFrme &first = *m_list.ListDisplayDeviceList().at(0);
    const TListAG45XYValueFrme &second = *m_list.ListDisplayDeviceListAG45XY().at(0);

    // The object name ends in the plain id, while the number shown is padded to two digits.
    EXPECT_EQ(first.objectName(), "MeasureFrmes7");
    EXPECT_EQ(first.MeasureNum().text(), "07");
    EXPECT_EQ(second.MeasureNum().text(), "12");
    EXPECT_EQ(first.MeasureNameLabel().text(), "Micrometer A");
    EXPECT_EQ(TextColor(first.MeasureNum()), kIcon);
    EXPECT_EQ(TextColor(first.MeasureNameLabel()), QColor(92, 92, 94));
    EXPECT_EQ(first.MeasureIcon().PictureName(), "54_micrometer");
    EXPECT_EQ(first.MeasureValueLabel().text(), "-------");
    // Two-axis placeholders start with a blank in the place of the sign, one-axis placeholders do
    // not.
    EXPECT_EQ(second.XValueLabel().Caption(), " -------");
    EXPECT_EQ(second.YValueLabel().Caption(), " -------");
    EXPECT_TRUE(first.RecFileLabel().text().isEmpty());
    EXPECT_TRUE(first.ToleranceBar().IsParentListDisplay());
}

TEST_F(ListMeasureFrmeTest, ADeviceWhoseRowExistsIsNotAddedAgain)
{
    const test::TraceCapture trace;
    AddOneAxis(3);
    // The first repeat has the same kind but another name, the second another kind. Both must be
    // turned away, as an id owns one row across the two lists.
    m_list.AddList(*Device(2, "Other"), false, 3);
    m_list.AddList(*Device(3), true, 3);

    const auto &rows = m_list.ListDisplayDeviceList();
    ASSERT_EQ(rows.size(), 3u);
    // The existing row keeps its name and is not updated from the repeated device.
    EXPECT_EQ(rows[1]->MeasureNameLabel().text(), "Device");
    EXPECT_TRUE(m_list.ListDisplayDeviceListAG45XY().empty());
    // Three first adds and two repeats: five calls are traced on entry, and two of them as already
    // added.
    EXPECT_EQ(trace.Lines().count("[DBG] TCommunicationListFrme AddCommList out (already added.)"), 2);
    EXPECT_EQ(trace.Lines().count("[DBG] TCommunicationListFrme AddCommList in"), 5);
}

TEST_F(ListMeasureFrmeTest, ClearingRemovesEveryRowAndARebuildStartsAfresh)
{
    AddOneAxis(2);
    m_list.AddList(*Device(5), true, 3);
    // A QPointer turns null when its widget is destroyed, so it shows that the row is really
    // deleted and not merely dropped from the list.
    const QPointer<QWidget> old = m_list.ListDisplayDeviceList().front();
    m_list.ClearCommList();
    EXPECT_TRUE(m_list.ListDisplayDeviceList().empty());
    EXPECT_TRUE(m_list.ListDisplayDeviceListAG45XY().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());

    m_list.AddList(*Device(1), false, 1);
    Settle();
    ASSERT_EQ(m_list.ListDisplayDeviceList().size(), 1u);
    // The new row starts at the top, so the removed ones leave no space behind.
    EXPECT_EQ(m_list.ListDisplayDeviceList().front()->y(), 0);
}

// One-axis values -------------------------------------------------------------------------

TEST_F(ListMeasureFrmeTest, AnErrorIsShownInTheGothicFaceAndAValueInSegments)
{
    AddOneAxis(1);
    const TListMeasureValueFrme &row = *m_list.ListDisplayDeviceList().front();

    m_list.SetMeasureInfo(1, OneAxisReading("+Error"), false);
    EXPECT_EQ(row.MeasureValueLabel().text(), "+Error");
    // The segment face has no plus sign, so an error text needs another face.
    EXPECT_EQ(row.MeasureValueLabel().Face(), TDisplayFonts::GothicFace);
    EXPECT_EQ(TextColor(row.MeasureValueLabel()), kText);

    m_list.SetMeasureInfo(1, OneAxisReading("0.1234"), false);
    EXPECT_EQ(row.MeasureValueLabel().text(), "0.1234");
    // The face is chosen anew for each reading, so a number after an error returns to segments.
    EXPECT_EQ(row.MeasureValueLabel().Face(), TDisplayFonts::SegmentFace);
    // An error does not change the text colour, and neither does the number that follows it.
    EXPECT_EQ(TextColor(row.MeasureValueLabel()), kText);
}

TEST_F(ListMeasureFrmeTest, AValueOutsideTheToleranceIsPaintedInTheNgColour)
{
    AddOneAxis(1);
    TListMeasureValueFrme &row = *m_list.ListDisplayDeviceList().front();
    // A nominal value of 10.0 with offsets of +0.1 and -0.1 accepts 9.9 to 10.1.
    m_list.SetToleranceBar(1, true, 10.0, 0.1, -0.1, false);

    m_list.SetMeasureInfo(1, OneAxisReading("10.1"), false);
    // 10.1 lies exactly on the limit and still passes, so no pixel may have the NG colour.
    EXPECT_EQ(test::CountColor(test::Grab(row), kNg), 0);
    m_list.SetMeasureInfo(1, OneAxisReading("10.1001"), false);
    EXPECT_EQ(TextColor(row.MeasureValueLabel()), kNg);
    // The colour is looked for in the drawn row too, since a palette entry alone does not prove
    // that it is painted.
    EXPECT_GT(test::CountColor(test::Grab(row), kNg), 0);
}

TEST_F(ListMeasureFrmeTest, TheValueFontFillsTheLabelAsSevenDigitsFit)
{
    AddOneAxis(1);
    const TFittedLabel &label = m_list.ListDisplayDeviceList().front()->MeasureValueLabel();
    const QFontMetrics metrics(label.font());
    // Seven zeros stand for the widest number the label must hold without clipping.
    EXPECT_LE(metrics.horizontalAdvance("0000000"), label.width());
    EXPECT_LE(metrics.height(), label.height());
    // A lower bound as well, or a tiny font would pass the two checks above.
    EXPECT_GT(label.font().pixelSize(), label.height() / 3);
}

TEST_F(ListMeasureFrmeTest, CountsAreShownAlsoWhenZeroAndOnlyOnOneAxisRows)
{
    AddOneAxis(1);
    m_list.AddList(*Device(2), true, 2);
    const TListMeasureValueFrme &row = *m_list.ListDisplayDeviceList().front();
    m_list.SetRecordFileNum(1, 0, false);
    m_list.SetRecordNum(1, 12345, false);
    // A count for the two-axis device must not end up in the one-axis row, whose count stays at
    // 12345.
    m_list.SetRecordNum(2, 7, true);
    // Zero is a real count and is shown as "0", unlike the empty label of a new row.
    EXPECT_EQ(row.RecFileLabel().text(), "0");
    EXPECT_EQ(row.RecCntLabel().text(), "12345");
    EXPECT_LE(QFontMetrics(row.RecCntLabel().font()).horizontalAdvance("12345"), row.RecCntLabel().width());
}

TEST_F(ListMeasureFrmeTest, ColoursAreStoredAndShownWithTheNextValue)
{
    AddOneAxis(1);
    m_list.AddList(*Device(2), true, 2);
    const TListAG45XYValueFrme &twoAxis = *m_list.ListDisplayDeviceListAG45XY().front();
    m_list.SetColor(2, QColor(0, 0, 255), Qt::black, kNg);
    // Setting the colour alone does not repaint the value already shown; it takes effect with the
    // next reading, on both axes.
    EXPECT_EQ(TextColor(twoAxis.XValueLabel()), kText);
    m_list.SetMeasureInfo(2, TwoAxisReading("1.5", "2.5"), true);
    EXPECT_EQ(TextColor(twoAxis.XValueLabel()), QColor(0, 0, 255));
    EXPECT_EQ(TextColor(twoAxis.YValueLabel()), QColor(0, 0, 255));
}

// Two-axis values -------------------------------------------------------------------------

TEST_F(ListMeasureFrmeTest, AnXBeyondRangeShowsRangeOverOnBothAxesInTheInterfaceFace)
{
    m_list.AddList(*Device(4), true, 1);
    m_list.SetToleranceBar(4, true, 0.0, 0.5, -0.5, true);
    const TListAG45XYValueFrme &row = *m_list.ListDisplayDeviceListAG45XY().front();

    // Only X is out of range, while Y at 0.25 would be valid by itself. Both must change, so that
    // a valid Y is not read next to an X that has no value.
    m_list.SetMeasureInfo(4, TwoAxisReading("95.5", "0.25"), true);

    EXPECT_EQ(row.XValueLabel().text(), "RangeOver");
    EXPECT_EQ(row.YValueLabel().text(), "RangeOver");
    EXPECT_EQ(row.XValueLabel().Face(), TDisplayFonts::UiFace);
    EXPECT_EQ(row.YValueLabel().Face(), TDisplayFonts::UiFace);
    // Equal fonts mean equal size too, so the two texts look alike.
    EXPECT_EQ(row.YValueLabel().font(), row.XValueLabel().font());
    // X is also far outside the tolerance of ±0.5, yet the range text keeps the normal colour and
    // is not painted as NG.
    EXPECT_EQ(TextColor(row.XValueLabel()), kText);
    EXPECT_EQ(TextColor(row.YValueLabel()), kText);
}

TEST_F(ListMeasureFrmeTest, TwoAxisValuesAlignOnTheirSigns)
{
    m_list.AddList(*Device(4), true, 1);
    const TListAG45XYValueFrme &row = *m_list.ListDisplayDeviceListAG45XY().front();
    m_list.SetMeasureInfo(4, TwoAxisReading("0.25", "-0.25"), true);
    // A positive value gets a blank where a negative one has its minus. Caption() gives the text
    // with that blank, while text() gives what is drawn.
    EXPECT_EQ(row.XValueLabel().Caption(), " 0.25");
    EXPECT_EQ(row.YValueLabel().Caption(), "-0.25");
    EXPECT_EQ(row.XValueLabel().Face(), TDisplayFonts::SegmentFace);
    EXPECT_EQ(row.YValueLabel().Face(), TDisplayFonts::SegmentFace);
    // The segment face's blank is as wide as its minus sign.
    EXPECT_EQ(row.XValueLabel().text(), "!0.25");
    // Equal widths for "!0.25" and "-0.25" put the digits and the decimal points of both axes
    // under each other.
    const QFontMetrics metrics(row.XValueLabel().font());
    EXPECT_EQ(metrics.horizontalAdvance(row.XValueLabel().text()),
              metrics.horizontalAdvance(row.YValueLabel().text()));
}

// Routing -------------------------------------------------------------------------------

TEST_F(ListMeasureFrmeTest, RenamingTheThirdTwoAxisRowChangesThatRowOnly)
{
    for (const int id : {3, 5, 9})
        m_list.AddList(*Device(id, QStringLiteral("Level %1").arg(id)), true, 4);
    // A one-axis row among the two-axis ones, to show that the calls below leave the other list
    // alone.
    m_list.AddList(*Device(9 + 1, "Caliper"), false, 4);

    m_list.SetDeviceName(9, "Renamed", true);
    // Device 9 exists only as a two-axis row, so asking for the other kind finds nothing and must
    // change nothing.
    m_list.SetDeviceName(9, "Wrong kind", false);
    m_list.SetDeviceName(42, "Nobody", true);

    const auto &rows = m_list.ListDisplayDeviceListAG45XY();
    EXPECT_EQ(rows[0]->MeasureNameLabel().text(), "Level 3");
    EXPECT_EQ(rows[1]->MeasureNameLabel().text(), "Level 5");
    EXPECT_EQ(rows[2]->MeasureNameLabel().text(), "Renamed");
    EXPECT_EQ(m_list.ListDisplayDeviceList().front()->MeasureNameLabel().text(), "Caliper");
}

TEST_F(ListMeasureFrmeTest, FindingARowIsTraced)
{
    AddOneAxis(1);
    m_list.AddList(*Device(7), true, 2);
    // Capturing starts after the rows are added, so the lines from adding do not mix in.
    const test::TraceCapture trace;
    m_list.SetMeasureInfo(1, OneAxisReading("1.5"), false);
    m_list.SetToleranceBar(1, false, 0, 1, -1, false);
    m_list.SetToleranceBarColor(7, kText, kNg, true);
    m_list.SetMeasureInfo(8, OneAxisReading("1.5"), false);
    // Four calls leave two lines: the two for device 1 give one between them, device 7 gives one,
    // and device 8 has no row and stays silent.
    EXPECT_EQ(trace.Lines(), (QStringList{"[DBG] ContainFrameName ListDisplayDeviceList MeasureFrmes1",
                                          "[DBG] ContainFrameName ListDisplayDeviceList MeasureFrmes7"}));
}

TEST_F(ListMeasureFrmeTest, RecordAndReceiveIconsFollowTheirCodes)
{
    AddOneAxis(1);
    const TListMeasureValueFrme &row = *m_list.ListDisplayDeviceList().front();
    m_list.SetRecordIcon(1, 1, false);
    m_list.SetReceiveIcon(1, 2, false);
    EXPECT_EQ(row.RecordIcon().PictureName(), "PngImage_34_rec");
    EXPECT_EQ(row.ReceiveIcon().PictureName(), "PngImage_5");
    m_list.SetRecordIcon(1, 9, false); // unknown: left as it is
    EXPECT_EQ(row.RecordIcon().PictureName(), "PngImage_34_rec");
    m_list.SetRecordIcon(1, 0, false);
    // Code 0 removes the picture, whereas an unknown code keeps it.
    EXPECT_TRUE(row.RecordIcon().PictureName().isEmpty());
}

// Strips, widths, wheel, header ------------------------------------------------------------

TEST_F(ListMeasureFrmeTest, EveryRowsStripCarriesTheCallbacksAndButtonsAThirdOfTheRowHigh)
{
    std::vector<int> recorded;
    // Set once on the list before any row exists; each row's strip must still reach it.
    m_list.Commands().CommadButton_REC = [&recorded](int id) { recorded.push_back(id); };
    AddOneAxis(3);

    TCommandListFrme &strip = m_list.ListDisplayDeviceList().at(1)->CommandStrip();
    const auto buttons = strip.Buttons();
    ASSERT_FALSE(buttons.isEmpty());
    for (const QAbstractButton *button : buttons) {
        // Three devices give rows of 120, and a third of that is 40.
        EXPECT_EQ(button->size(), QSize(40, 40));
        EXPECT_EQ(button->iconSize(), QSize(33, 33));
    }
    // Clicks through the strip's model, which passes the device of its own row: the second row
    // belongs to device 2.
    strip.Model().Click(TCommandButton::Rec);
    EXPECT_EQ(recorded, std::vector<int>{2});
}

TEST_F(ListMeasureFrmeTest, OneAxisRowsTakeTheWideWidthsFromAThousandAndOnePixels)
{
    AddOneAxis(1);
    m_list.AddList(*Device(2), true, 2);
    const TListMeasureValueFrme &oneAxis = *m_list.ListDisplayDeviceList().front();
    const TListAG45XYValueFrme &twoAxis = *m_list.ListDisplayDeviceListAG45XY().front();

    // Widths on either side of the limit are tried, 1200 and 900. The same rows are kept, so the
    // switch must work in both directions while they are shown.
    Resize(1200);
    Settle();
    EXPECT_EQ(oneAxis.CommandListPanel().width(), 280);
    EXPECT_EQ(oneAxis.MeasureNameLabel().width(), 140);
    EXPECT_EQ(oneAxis.TolPanel().width(), 145);
    // Two-axis rows keep the narrow strip even in a wide window.
    EXPECT_EQ(twoAxis.CommandListPanel().width(), 180);

    Resize(900);
    Settle();
    EXPECT_EQ(oneAxis.CommandListPanel().width(), 180);
    EXPECT_EQ(oneAxis.MeasureNameLabel().width(), 80);
    EXPECT_EQ(oneAxis.TolPanel().width(), 100);
}

// Over a row, a wheel turn the row leaves alone reaches the scroll box's
// client area; the test turns the wheel there.
TEST_F(ListMeasureFrmeTest, TheWheelScrollsTheBoxByAFifthOfItsTurn)
{
    // Twelve rows of 60 need 720 pixels in a region of 600, so the bar can move by up to 120.
    AddOneAxis(12);
    QWidget &area = *m_list.ListMeasureValueFrmeSC().viewport();
    QScrollBar &bar = *m_list.ListMeasureValueFrmeSC().verticalScrollBar();
    const auto turn = [&area](QPoint angle, Qt::KeyboardModifiers modifiers) {
        const QPointF inside(5, 5);
        QWheelEvent wheel(inside, area.mapToGlobal(inside), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&area, &wheel);
    };

    turn(QPoint(0, -120), Qt::NoModifier);
    EXPECT_EQ(bar.value(), 24);
    turn(QPoint(0, 60), Qt::NoModifier);
    // A fifth of 120 is 24 down, then a fifth of 60 is 12 back up, which leaves 12.
    EXPECT_EQ(bar.value(), 12);
    turn(QPoint(0, -120), Qt::ControlModifier); // sideways: the box is as wide as its rows
    // With Control held the turn goes sideways, so the vertical bar must not move.
    EXPECT_EQ(bar.value(), 12);
}

TEST_F(ListMeasureFrmeTest, TheHeaderSwitchesBackToTheSingleDisplay)
{
    int calls = 0;
    m_list.ListMeasureOperationFrme().ChangeSingleDisp = [&calls] { ++calls; };
    // The icon is found by its object name; the assertion stops the test if it was renamed, before
    // the pointer is used.
    auto *icon = m_list.ListMeasureOperationFrme().findChild<TClickableLabel *>("SngChangeIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    // The same 59 pixels that the fixture adds to the region's height; the two must change
    // together.
    EXPECT_EQ(m_list.ListMeasureOperationFrme().height(), 59);
}

} // namespace
} // namespace davro
