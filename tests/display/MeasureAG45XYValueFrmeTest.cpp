// The two-axis value display, drawn offscreen: sign and digits of each
// axis, the signed judgement of each row, and the left column's texts.
#include "display/MeasureAG45XYValueFrme.h"
#include "display/DisplayFonts.h"
#include "display/MeasureAG45XYCenterXValueFrme.h"
#include "display/PictureIcon.h"
#include "display/ValueImage.h"
#include "model/FloatSetting.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "CaseName.h"
#include "QtPrinters.h"
#include "ValueImageProbe.h"

namespace davro {
namespace {

// Three distinct colours let a test tell from pixels alone what was drawn: green for OK, red for
// NG, and black as the background that ink is measured against. SetColor takes them in the order
// OK, background, NG.
const QColor kOk(0, 255, 0);
const QColor kNg(255, 0, 0);
const QColor kBackground(0, 0, 0);

// Builds a new frame for each test, feeds it through its public setters and reads the result back
// in two ways. Drawing() of a value image tells the text, face and canvas it was given, while a
// grabbed image tells which colours and ink reached the screen. The tests mostly check both,
// because a right text may still be painted in the wrong colour.
class MeasureAG45XYValueFrmeTest : public ::testing::Test {
protected:
    // The parameterized fixtures below inherit this, so Install runs once for each suite and has
    // to succeed again when several suites share a process.
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(TDisplayFonts::Install(&error)) << error.toStdString();
    }

    // Each test starts from the state that SetDefaultDisplay leaves at 640 x 400. Showing the
    // frame matters to the icon test, because isVisible() is false for a child of a hidden window.
    void SetUp() override
    {
        m_frame = std::make_unique<TMeasureAG45XYValueFrme>();
        m_frame->resize(640, 400);
        m_frame->show();
        m_frame->Initialize();
        m_frame->SetColor(kOk, kBackground, kNg);
        m_frame->SetDefaultDisplay();
    }

    // The name must be that of an existing pane, since the lookup result is dereferenced directly.
    // The same holds for the helpers below.
    TMeasureAG45XYCenterXValueFrme &Row(const char *name)
    {
        return *m_frame->findChild<TMeasureAG45XYCenterXValueFrme *>(QString::fromLatin1(name));
    }
    // Both rows hold a child of this object name, so the search has to start at the row. Started
    // at the frame, it would give the same image for either axis.
    TValueImage &Sign(const char *row)
    {
        return *Row(row).findChild<TValueImage *>(QStringLiteral("AG45XYPlusMinusImage"));
    }
    TValueImage &Digits(const char *row)
    {
        return *Row(row).findChild<TValueImage *>(QStringLiteral("AG45XYValueImage"));
    }
    QLabel &RowLabel(const char *row, const char *name)
    {
        return *Row(row).findChild<QLabel *>(QString::fromLatin1(name));
    }
    // Searches the whole frame and so suits only names that occur once. CoordinateLabel and
    // ValueUnit exist in both rows and go through RowLabel.
    QLabel &Label(const char *name) { return *m_frame->findChild<QLabel *>(QString::fromLatin1(name)); }

    // Owns the whole widget tree; the references returned by the helpers are valid only while it
    // lives.
    std::unique_ptr<TMeasureAG45XYValueFrme> m_frame;
};

TEST_F(MeasureAG45XYValueFrmeTest, TheRowsShareTheCentreAndKeepTheirColumns)
{
    QWidget &x = Row("CenterXValuePane");
    QWidget &y = Row("CenterYValuePane");
    // With an odd height the Y row takes the spare pixel: for 301 the X row is 150 high, and the Y
    // row starts at 150 and is 151 high, so no gap or overlap remains.
    const int centre = x.parentWidget()->height();
    EXPECT_EQ(x.height(), centre / 2);
    EXPECT_EQ(y.y(), centre / 2);
    EXPECT_EQ(y.height(), centre - centre / 2);
    // The column widths are compared as absolute pixels, not as shares of the frame's width.
    EXPECT_EQ(m_frame->findChild<QWidget *>(QStringLiteral("TMeasureAG45XYLeftValueFrme"))->width(), 99);
    EXPECT_EQ(RowLabel("CenterXValuePane", "CoordinateLabel").width(), 73);
    EXPECT_EQ(Sign("CenterXValuePane").width(), 105);
    EXPECT_EQ(RowLabel("CenterXValuePane", "ValueUnit").width(), 147);
    EXPECT_EQ(Digits("CenterYValuePane").Drawing().Canvas, Digits("CenterYValuePane").size());
    EXPECT_EQ(Label("MeasuredDispLabel").text(), QStringLiteral("Measurement Display"));
}

TEST_F(MeasureAG45XYValueFrmeTest, TheEmptyStateShowsHyphensWithoutSign)
{
    for (const char *row : {"CenterXValuePane", "CenterYValuePane"}) {
        // The leading space belongs to the text: one space, then five hyphens.
        EXPECT_EQ(Digits(row).Drawing().Text, QStringLiteral(" -----")) << row;
        EXPECT_EQ(Digits(row).Drawing().Face, TDisplayFonts::SegmentFace) << row;
        EXPECT_GT(test::CountColor(test::Grab(Digits(row)), kOk), 0) << row;
        EXPECT_TRUE(Sign(row).Drawing().Text.isEmpty()) << row;
        // The empty text alone would not prove that the image was repainted blank. Measuring ink
        // against the background catches a leftover sign in any colour.
        EXPECT_TRUE(test::InkBounds(test::Grab(Sign(row)), kBackground).isEmpty()) << row;
        // Unit texts are padded to four characters: four spaces here, the degree sign plus three,
        // or "mm" plus two.
        EXPECT_EQ(RowLabel(row, "ValueUnit").text(), QStringLiteral("    ")) << row;
    }
    EXPECT_EQ(RowLabel("CenterXValuePane", "CoordinateLabel").text(), QStringLiteral("X:"));
    EXPECT_EQ(RowLabel("CenterYValuePane", "CoordinateLabel").text(), QStringLiteral("Y:"));
}

TEST_F(MeasureAG45XYValueFrmeTest, SignAndDigitsAreSplitAndDrawnApart)
{
    // The sign is cut off before formatting, and the third argument 1 gives three decimals here:
    // "-1.2345" becomes "-" and "1.235", "0.5" becomes "+" and "0.500". "DEG" is shown as the
    // degree sign.
    m_frame->SetCenterValue(QStringLiteral("-1.2345"), QStringLiteral("0.5"), 1, QStringLiteral("DEG"));
    EXPECT_EQ(Sign("CenterXValuePane").Drawing().Text, QStringLiteral("-"));
    EXPECT_EQ(Sign("CenterXValuePane").Drawing().Face, TDisplayFonts::UiFace);
    EXPECT_EQ(Sign("CenterYValuePane").Drawing().Text, QStringLiteral("+"));
    // The separator is read at run time, so the expected texts follow the current setting and
    // either branch may be the one that runs.
    const QChar separator = TFloatSetting::GetDecJudge();
    if (separator == u'.') {
        EXPECT_EQ(Digits("CenterXValuePane").Drawing().Text, QStringLiteral("1.235"));
        EXPECT_EQ(Digits("CenterYValuePane").Drawing().Text, QStringLiteral("0.500"));
        EXPECT_EQ(Digits("CenterXValuePane").Drawing().Face, TDisplayFonts::SegmentFace);
    } else {
        // A decimal comma keeps the format's leading zeros and needs the fallback face.
        EXPECT_EQ(Digits("CenterXValuePane").Drawing().Text,
                  QStringLiteral("01") + separator + QStringLiteral("235"));
        EXPECT_EQ(Digits("CenterXValuePane").Drawing().Face, TDisplayFonts::UiFace);
    }
    for (const char *row : {"CenterXValuePane", "CenterYValuePane"}) {
        EXPECT_GT(test::CountColor(test::Grab(Sign(row)), kOk), 0) << row;
        const QImage digits = test::Grab(Digits(row));
        const QRect ink = test::InkBounds(digits, kBackground);
        ASSERT_FALSE(ink.isEmpty()) << row;
        // Checks right alignment. QRect::right() is the last ink column itself, so for an image
        // 200 wide it must be at least 188, which leaves at most 11 blank columns.
        EXPECT_GE(ink.right(), digits.width() - 12) << row;
        EXPECT_EQ(RowLabel(row, "ValueUnit").text(), QStringLiteral("°   ")) << row;
        // The degree sign sits at the top like a superscript; the "mm/M" unit further down is
        // centred vertically instead.
        EXPECT_TRUE(RowLabel(row, "ValueUnit").alignment() & Qt::AlignTop) << row;
    }
    // Every value of a row shares one font height.
    EXPECT_EQ(TValueImage::FontFor(Digits("CenterXValuePane").Drawing()).pixelSize(),
              TValueImage::FontFor(Digits("CenterYValuePane").Drawing()).pixelSize());

    // Three integer digits but for degrees; only the "." form drops the zeros.
    m_frame->SetCenterValue(QStringLiteral("5"), QStringLiteral("5"), 2, QStringLiteral("mm/M"));
    // The third argument 2 gives two decimals: "5" becomes "5.00" with a point and "005,00" with a
    // comma.
    EXPECT_EQ(Digits("CenterXValuePane").Drawing().Text,
              (separator == u'.' ? QStringLiteral("5") : QStringLiteral("005")) + separator
                  + QStringLiteral("00"));
    EXPECT_TRUE(RowLabel("CenterXValuePane", "ValueUnit").alignment() & Qt::AlignVCenter);
}

TEST_F(MeasureAG45XYValueFrmeTest, RangeOverIsDrawnInTheUiFaceWithoutSignAndNeverNg)
{
    // Judging is switched on so that the OK colour below comes from the text being no number, not
    // from the tolerance being off.
    m_frame->SetTolerance(true, 0.0, 0.5, -0.5);
    m_frame->SetCenterValue(QStringLiteral("RangeOver"), QStringLiteral("RangeOver"), 1, QString());
    for (const char *row : {"CenterXValuePane", "CenterYValuePane"}) {
        EXPECT_EQ(Digits(row).Drawing().Text, QStringLiteral("RangeOver")) << row;
        EXPECT_EQ(Digits(row).Drawing().Face, TDisplayFonts::UiFace) << row;
        EXPECT_TRUE(Sign(row).Drawing().Text.isEmpty()) << row;
        // One grab serves both colour counts and the width check: in an image 400 wide the ink
        // must be wider than 300.
        const QImage digits = test::Grab(Digits(row));
        EXPECT_GT(test::CountColor(digits, kOk), 0) << row;
        EXPECT_EQ(test::CountColor(digits, kNg), 0) << row;
        // Sized by its own text: it fills the row's width.
        EXPECT_GT(test::InkBounds(digits, kBackground).width(), digits.width() * 3 / 4) << row;
    }
}

// One judgement case: the text sent to the X row, the tolerance around it and whether the row must
// turn NG.
struct AxisJudgeCase {
    // Labels the case in the test's name. googletest accepts only letters, digits and underscores
    // there, so CaseName() has to convert labels with blanks and points, and they must stay
    // distinct afterwards.
    const char *name;
    double base;
    // A positive distance from base, passed to SetTolerance as both +limit and -limit.
    double limit;
    const char *x;
    bool ng;
};

class MeasureAG45XYJudgeTest : public MeasureAG45XYValueFrmeTest,
                               public ::testing::WithParamInterface<AxisJudgeCase> {};

// Limits +limit and -limit around base; the signed value is judged, both
// limits inclusive. The Y row holds the nominal and stays OK.
TEST_P(MeasureAG45XYJudgeTest, TheRowTakesTheJudgementOfItsSignedValue)
{
    const AxisJudgeCase &c = GetParam();
    m_frame->SetTolerance(true, c.base, c.limit, -c.limit);
    m_frame->SetCenterValue(QString::fromLatin1(c.x), QString::number(c.base), 1, QStringLiteral("mm"));
    // The wanted colour must be present and the other one absent, so a part painted in both
    // colours fails too.
    const QColor expected = c.ng ? kNg : kOk;
    const QColor other = c.ng ? kOk : kNg;
    // The judgement colours the whole row, labels included. The element type is spelled out
    // because the list mixes TValueImage and QLabel pointers.
    for (QWidget *part : std::initializer_list<QWidget *>{
             &Sign("CenterXValuePane"), &Digits("CenterXValuePane"),
             &RowLabel("CenterXValuePane", "CoordinateLabel"), &RowLabel("CenterXValuePane", "ValueUnit")}) {
        const QImage painted = test::Grab(*part);
        EXPECT_GT(test::CountColor(painted, expected), 0) << part->objectName().toStdString();
        EXPECT_EQ(test::CountColor(painted, other), 0) << part->objectName().toStdString();
    }
    // Y has deviation zero in each case, so red here would mean that the judgement of X had spread
    // to the other row.
    EXPECT_EQ(test::CountColor(test::Grab(Digits("CenterYValuePane")), kNg), 0);
}

// "-0.5" lies exactly on the limit and passes. "-9.95" around 10 deviates by -19.95 and fails,
// although its magnitude would lie within 9.9 to 10.1. "10.1001" is over 10.1 by less than the
// three shown decimals can tell, so the judgement must use the received value and not the rounded
// one.
INSTANTIATE_TEST_SUITE_P(Axes, MeasureAG45XYJudgeTest,
                         ::testing::Values(AxisJudgeCase{"minus 0.6 around 0", 0.0, 0.5, "-0.6", true},
                                           AxisJudgeCase{"minus 0.4 around 0", 0.0, 0.5, "-0.4", false},
                                           AxisJudgeCase{"minus 0.5 around 0", 0.0, 0.5, "-0.5", false},
                                           AxisJudgeCase{"plus 0.6 around 0", 0.0, 0.5, "0.6", true},
                                           AxisJudgeCase{"9.95 around 10", 10.0, 0.1, "9.95", false},
                                           AxisJudgeCase{"minus 9.95 around 10", 10.0, 0.1, "-9.95", true},
                                           AxisJudgeCase{"10.1001 around 10", 10.0, 0.1, "10.1001", true}),
                         test::CaseName());

TEST_F(MeasureAG45XYValueFrmeTest, WithToleranceOffNothingIsNg)
{
    m_frame->SetTolerance(false, 0.0, 0.5, -0.5);
    // Both values lie outside the limits of -0.5 and 0.5, so only the switched-off tolerance keeps
    // them from NG.
    m_frame->SetCenterValue(QStringLiteral("-0.6"), QStringLiteral("30"), 1, QStringLiteral("mm"));
    // Grabbing the row also renders its children, so one count covers sign, digits and labels.
    for (const char *row : {"CenterXValuePane", "CenterYValuePane"})
        EXPECT_EQ(test::CountColor(test::Grab(Row(row)), kNg), 0) << row;
}

TEST_F(MeasureAG45XYValueFrmeTest, AnAxisTextThatIsNoNumberIsDrawnAsReceived)
{
    m_frame->SetTolerance(true, 0.0, 0.5, -0.5);
    // Neither text parses as a number, so no decimals are added. A leading minus is still split
    // off: "-." gives the sign "-" and the digits ".".
    m_frame->SetCenterValue(QStringLiteral("1.2.3"), QStringLiteral("-."), 1, QStringLiteral("mm"));
    EXPECT_EQ(Digits("CenterXValuePane").Drawing().Text, QStringLiteral("1.2.3"));
    EXPECT_EQ(Digits("CenterYValuePane").Drawing().Text, QStringLiteral("."));
    EXPECT_EQ(Sign("CenterYValuePane").Drawing().Text, QStringLiteral("-"));
    for (const char *row : {"CenterXValuePane", "CenterYValuePane"}) {
        // "1.2.3" holds only digits and points, just as "1.235" does, yet it is drawn in the other
        // face. The choice therefore cannot rest on the characters alone.
        EXPECT_EQ(Digits(row).Drawing().Face, TDisplayFonts::UiFace) << row;
        EXPECT_GT(test::CountColor(test::Grab(Digits(row)), kOk), 0) << row;
        EXPECT_EQ(RowLabel(row, "ValueUnit").text(), QStringLiteral("mm  ")) << row;
    }
}

// SetCenterValue writes "X:" and "Y:" again on each call, so a caller with its own axis names has
// to call SetAxisDisp after every new value.
TEST_F(MeasureAG45XYValueFrmeTest, AxisLabelsAreTheCallersUntilTheNextValue)
{
    m_frame->SetCenterValue(QStringLiteral("1"), QStringLiteral("2"), 1, QStringLiteral("DEG"));
    m_frame->SetAxisDisp(QStringLiteral("P:"), QStringLiteral("R:"));
    EXPECT_EQ(RowLabel("CenterXValuePane", "CoordinateLabel").text(), QStringLiteral("P:"));
    EXPECT_EQ(RowLabel("CenterYValuePane", "CoordinateLabel").text(), QStringLiteral("R:"));
    m_frame->SetCenterValue(QStringLiteral("1"), QStringLiteral("2"), 1, QStringLiteral("DEG"));
    EXPECT_EQ(RowLabel("CenterXValuePane", "CoordinateLabel").text(), QStringLiteral("X:"));
    EXPECT_EQ(RowLabel("CenterYValuePane", "CoordinateLabel").text(), QStringLiteral("Y:"));
}

// One battery text, given to both units, with the label text expected for each: sensor for
// SbatteryLabel, display for DbatteryLabel.
struct BatteryCase {
    const char *name;
    const char *batval;
    const char *sensor;
    const char *display;
};

class MeasureAG45XYBatteryTest : public MeasureAG45XYValueFrmeTest,
                                 public ::testing::WithParamInterface<BatteryCase> {};

TEST_P(MeasureAG45XYBatteryTest, ShowsTheBatteryTextOfEachUnit)
{
    const BatteryCase &c = GetParam();
    // Fills both labels first, so that the empty case proves that an old text is cleared and not
    // just that nothing was written.
    m_frame->SetSBattery(QStringLiteral("1.1"));
    m_frame->SetDBattery(QStringLiteral("1.1"));
    m_frame->SetSBattery(QString::fromLatin1(c.batval));
    m_frame->SetDBattery(QString::fromLatin1(c.batval));
    EXPECT_EQ(Label("SbatteryLabel").text(), QString::fromLatin1(c.sensor));
    EXPECT_EQ(Label("DbatteryLabel").text(), QString::fromLatin1(c.display));
}

// A voltage gets the prefix and a "V", the words CHK and NG get the prefix alone, and an empty
// text drops even the prefix.
INSTANTIATE_TEST_SUITE_P(Texts, MeasureAG45XYBatteryTest,
                         ::testing::Values(BatteryCase{"Voltage", "3.0", "S:3.0V", "D:3.0V"},
                                           BatteryCase{"Check", "CHK", "S:CHK", "D:CHK"},
                                           BatteryCase{"Ng", "NG", "S:NG", "D:NG"},
                                           BatteryCase{"Empty", "", "", ""}),
                         test::CaseName());

TEST_F(MeasureAG45XYValueFrmeTest, BatteryTextsStayLimeWhateverTheColours)
{
    m_frame->SetSBattery(QStringLiteral("3.0"));
    m_frame->SetCommHist(QStringLiteral("ZERO"));
    const QColor ink(255, 255, 255);
    // Lime equals kOk, the colour given in SetUp, so the battery colour can be told from the OK
    // colour only after the latter becomes white.
    m_frame->SetColor(ink, QColor(0, 0, 128), kNg);
    const QImage battery = test::Grab(Label("SbatteryLabel"));
    EXPECT_GT(test::CountColor(battery, kOk), 0);
    EXPECT_EQ(test::CountColor(battery, ink), 0);
    // These two labels do follow the new colour. Without them the test would also pass if SetColor
    // had no effect.
    EXPECT_GT(test::CountColor(test::Grab(Label("CommHistLabel")), ink), 0);
    EXPECT_GT(test::CountColor(test::Grab(RowLabel("CenterXValuePane", "CoordinateLabel")), ink), 0);
}

TEST_F(MeasureAG45XYValueFrmeTest, AResizeKeepsSignDigitsAndColour)
{
    m_frame->SetTolerance(true, 0.0, 0.5, -0.5);
    m_frame->SetCenterValue(QStringLiteral("-0.6"), QStringLiteral("0.1"), 2, QStringLiteral("mm"));
    // No value is sent after the resize, so text, sign and judgement have to come from what the
    // frame kept.
    m_frame->resize(900, 600);
    for (const char *part : {"sign", "digits"}) {
        TValueImage &image = QString::fromLatin1(part) == QStringLiteral("sign") ? Sign("CenterXValuePane")
                                                                                 : Digits("CenterXValuePane");
        // FontFor works from the Drawing, so a canvas left at the old size would not describe the
        // widget as it is now.
        EXPECT_EQ(image.Drawing().Canvas, image.size()) << part;
        const QImage painted = test::Grab(image);
        EXPECT_GT(test::CountColor(painted, kNg), 0) << part;
        EXPECT_EQ(test::CountColor(painted, kOk), 0) << part;
    }
    EXPECT_EQ(Sign("CenterXValuePane").Drawing().Text, QStringLiteral("-"));
    const QChar separator = TFloatSetting::GetDecJudge();
    // The kept value is formatted as before: "-0.6" with two decimals gives "0.60", or "000,60"
    // with a comma.
    EXPECT_EQ(Digits("CenterXValuePane").Drawing().Text,
              (separator == u'.' ? QStringLiteral("0") : QStringLiteral("000")) + separator
                  + QStringLiteral("60"));
}

TEST_F(MeasureAG45XYValueFrmeTest, IconsShowForTheirCodesAndHideForZero)
{
    auto &record = *m_frame->findChild<TPictureIcon *>(QStringLiteral("RecordIcon"));
    auto &receive = *m_frame->findChild<TPictureIcon *>(QStringLiteral("ReceiveIcon"));
    m_frame->SetRecordIcon(1);
    m_frame->SetReceiveIcon(2);
    EXPECT_TRUE(record.isVisible());
    EXPECT_TRUE(receive.isVisible());
    // Changing from one non-zero code to another must leave the icon showing.
    m_frame->SetReceiveIcon(9);
    EXPECT_TRUE(receive.isVisible());
    m_frame->SetDefaultDisplay();
    EXPECT_FALSE(record.isVisible());
    EXPECT_FALSE(receive.isVisible());
    // Geometry can be read while the icon is hidden. It is compared with the parent of the record
    // icon, so both icons must share that parent. The divisions round down: a parent 99 wide gives
    // x 49 and width 33.
    QWidget &left = *record.parentWidget();
    EXPECT_EQ(receive.geometry(),
              QRect(left.width() / 2, left.height() / 8, left.width() / 3, left.height() / 4));
}

} // namespace
} // namespace davro
