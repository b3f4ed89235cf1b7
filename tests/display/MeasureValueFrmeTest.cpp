// The one-axis value display, drawn offscreen: the value's face, colour
// and place, the unit beside it, and the status indicators around it.
#include "display/MeasureValueFrme.h"
#include "display/DisplayFonts.h"
#include "display/PictureIcon.h"
#include "display/Pictures.h"
#include "display/ValueImage.h"
#include "model/FloatSetting.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

#include "CaseName.h"
#include "QtPrinters.h"
#include "TraceCapture.h"
#include "ValueImageProbe.h"

namespace davro {
namespace {

// Feeds readings, codes and colours to a TMeasureValueFrme and reads the result back from painted
// pixels, label texts and child geometry. The fixture gives each test its own 640 by 400 frame,
// already shown, initialized and coloured green for good and red for out of tolerance on black. A
// test calls the frame's setters, then grabs the value image or a label and counts pixels of one
// colour or measures the bounds of the ink. Expected places come from widget sizes and font
// metrics, not from stored pictures. The parameterized fixtures derive from the same one and run
// one body over a table of cases.
const QColor kOk(0, 255, 0);
const QColor kNg(255, 0, 0);
const QColor kBackground(0, 0, 0);

class MeasureValueFrmeTest : public ::testing::Test {
protected:
    // Runs once per suite, before its first test, because painting and FontFor both depend on the
    // installed faces. The derived suites inherit it and run it again, so Install has to bear
    // repeated calls in one process.
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(TDisplayFonts::Install(&error)) << error.toStdString();
    }

    // The frame is shown first because Qt reports a child as visible only while its ancestors are
    // shown, and the icon tests rely on isVisible. Colours are set before the default display
    // because a changed colour reaches the value image with the next value set, not at once.
    void SetUp() override
    {
        m_frame = std::make_unique<TMeasureValueFrme>();
        m_frame->resize(640, 400);
        m_frame->show();
        m_frame->Initialize();
        m_frame->SetColor(kOk, kBackground, kNg);
        m_frame->SetDefaultDisplay();
    }

    // Looked up by object name on each call, so the name must match the one the frame gives its
    // child. findChild returns null for a name it does not find, and the result is dereferenced
    // here without a check.
    TValueImage &ValueImage()
    {
        return *m_frame->findChild<TValueImage *>(QStringLiteral("MeasureValueImage"));
    }
    // Finds labels at any depth below the frame, since findChild searches recursively by default.
    // The reference stays valid as long as m_frame keeps the label.
    QLabel &Label(const char *name) { return *m_frame->findChild<QLabel *>(QString::fromLatin1(name)); }
    QImage PaintedValue() { return test::Grab(ValueImage()); }

    // The last ink column of a text set against the right edge of the
    // value's rectangle, which ends one pixel short of the image's.
    int RightAlignedInkEnd()
    {
        const TValueDrawing &drawing = ValueImage().Drawing();
        const QString painted = TValueImage::PaintedText(drawing);
        const QFontMetrics metrics(TValueImage::FontFor(drawing));
        // A rectangle one pixel short of an image 455 wide has its last column at 453, hence the
        // 2. A right bearing of 3 in the last glyph would then put the ink's end at 450. The
        // bearing belongs to the painted text, which is why PaintedText is measured and not the
        // text that was set.
        return ValueImage().width() - 2 - metrics.rightBearing(painted.back());
    }

    std::unique_ptr<TMeasureValueFrme> m_frame;
};

TEST_F(MeasureValueFrmeTest, TheDisplayIsLaidOutAsItsPartsSay)
{
    EXPECT_EQ(Label("MeasuredDispLabel").height(), 23);
    EXPECT_EQ(Label("MeasuredDispLabel").text(), QStringLiteral("Measurement Display"));
    EXPECT_EQ(m_frame->findChild<QWidget *>(QStringLiteral("Panel_Right"))->width(), 185);
    EXPECT_EQ(m_frame->findChild<QWidget *>(QStringLiteral("TMeasureValueRightFrme"))->width(), 157);
    EXPECT_EQ(m_frame->findChild<QWidget *>(QStringLiteral("TMeasureValueTopFrme"))->height(), 60);
    EXPECT_EQ(m_frame->findChild<QWidget *>(QStringLiteral("TMeasureValueBottomFrme"))->height(), 32);
    // The right panel leaves 640 - 185 = 455 columns. The title, top row and bottom row leave 400
    // - 23 - 60 - 32 = 285 rows.
    EXPECT_EQ(ValueImage().size(), QSize(640 - 185, 400 - 23 - 60 - 32));
    // The drawing carries its own canvas size, so it has to agree with the widget or the text
    // would be placed against the wrong edges.
    EXPECT_EQ(ValueImage().Drawing().Canvas, ValueImage().size());
}

TEST_F(MeasureValueFrmeTest, TheBackgroundIsBlackWhereNothingIsDrawn)
{
    const QImage whole = test::Grab(*m_frame);
    // Below the title: the top row's right end, the right column's top, the
    // value's upper part.
    for (const QPoint at :
         {QPoint(400, 30), QPoint(600, 30), QPoint(630, 200), QPoint(10, 120), QPoint(300, 90)})
        EXPECT_EQ(QColor(whole.pixel(at)), kBackground) << at.x() << "," << at.y();
    // A value is centred near row 285 / 2 + 48 = 190 in a font 99 pixels high, so the upper third,
    // rows 0 to 94, has to stay clear.
    const QImage value = PaintedValue();
    EXPECT_TRUE(test::InkBounds(value.copy(0, 0, value.width(), value.height() / 3), kBackground).isEmpty());
}

// One reading and whether it must appear in the out-of-tolerance colour. With tolEnable false the
// limits are still passed on but must have no effect.
struct JudgeCase {
    const char *name;
    bool tolEnable;
    const char *value;
    bool ng;
};

class MeasureValueJudgeTest : public MeasureValueFrmeTest, public ::testing::WithParamInterface<JudgeCase> {};

// Nominal 10, limits +0.1 and -0.1, both inclusive; the raw text is judged.
TEST_P(MeasureValueJudgeTest, TheValueAndItsUnitTakeTheJudgementColour)
{
    const JudgeCase &c = GetParam();
    // The tolerance goes in before the reading, so the reading is judged against these limits when
    // it is set. The two deviations are relative to the nominal: 10.0 + 0.1 and 10.0 - 0.1 give a
    // band from 9.9 to 10.1.
    m_frame->SetTolerance(c.tolEnable, 10.0, 0.1, -0.1);
    m_frame->SetCenterValue(QString::fromLatin1(c.value), 2, QStringLiteral("mm"));
    const QImage value = PaintedValue();
    const QImage unit = test::Grab(Label("UnitLabel"));
    ASSERT_FALSE(test::InkBounds(value, kBackground).isEmpty());
    // Each colour is tested for presence and for absence, so a value or unit drawn partly in both
    // colours fails as well.
    EXPECT_EQ(test::CountColor(value, kNg) > 0, c.ng);
    EXPECT_EQ(test::CountColor(value, kOk) > 0, !c.ng);
    EXPECT_EQ(test::CountColor(unit, kNg) > 0, c.ng);
    EXPECT_EQ(test::CountColor(unit, kOk) > 0, !c.ng);
}

// The cases sit on the limits and just past them. 10.1004 is shown with two decimals as 10.10,
// which looks like the upper limit, yet it is out of tolerance because rounding must not come
// before judging. 1.2.3 is no number, so it cannot be out of tolerance and keeps the good colour.
INSTANTIATE_TEST_SUITE_P(Nominal10, MeasureValueJudgeTest,
                         ::testing::Values(JudgeCase{"upper limit", true, "10.1", false},
                                           JudgeCase{"lower limit", true, "9.9", false},
                                           JudgeCase{"above upper", true, "10.1001", true},
                                           JudgeCase{"below lower", true, "9.8999", true},
                                           JudgeCase{"rounds into the band", true, "10.1004", true},
                                           JudgeCase{"tolerance off above", false, "10.1001", false},
                                           JudgeCase{"tolerance off far below", false, "-50", false},
                                           JudgeCase{"no number", true, "1.2.3", false}),
                         test::CaseName());

TEST_F(MeasureValueFrmeTest, TheValueIsRightAlignedAnd48PixelsBelowTheMiddle)
{
    // An 8 lights all seven segments, so the ink bounds span the full height of the digits and
    // their centre can be compared with the intended row.
    m_frame->SetCenterValue(QStringLiteral("88.888"), 4, QStringLiteral("mm"));
    const QImage value = PaintedValue();
    const QRect ink = test::InkBounds(value, kBackground);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.right(), RightAlignedInkEnd(), 2);
    // With a height of 285 the middle is 142 and the expected centre 190, give or take 8. The font
    // is 35 percent of the height in integer arithmetic: 285 * 35 / 100 = 99.
    EXPECT_NEAR(ink.center().y(), value.height() / 2 + 48, 8);
    EXPECT_EQ(TValueImage::FontFor(ValueImage().Drawing()).pixelSize(), value.height() * 35 / 100);
}

TEST_F(MeasureValueFrmeTest, ALongReadingKeepsItsSignAndLeadingDigits)
{
    m_frame->SetCenterValue(QStringLiteral("-123.4567"), 0, QStringLiteral("mm"));
    // Format 0 keeps all four decimals here. The separator is taken from GetDecJudge so that the
    // expectation holds in a locale with a decimal comma too.
    EXPECT_EQ(ValueImage().Drawing().Text,
              QStringLiteral("-123") + TFloatSetting::GetDecJudge() + QStringLiteral("4567"));
    const QImage value = PaintedValue();
    const QRect ink = test::InkBounds(value, kBackground);
    ASSERT_FALSE(ink.isEmpty());
    // Right-aligned text that is too wide would run off the left side and lose its sign first. Ink
    // starting after column 0 shows that the minus was not cut.
    EXPECT_GT(ink.left(), 0);
    EXPECT_NEAR(ink.right(), RightAlignedInkEnd(), 2);
}

TEST_F(MeasureValueFrmeTest, NoValueIsDrawnAsHyphensAndKeepsTheUnit)
{
    m_frame->SetCenterValue(QStringLiteral("----"), 4, QStringLiteral("mm"));
    // Four hyphens come in and six are drawn, so the placeholder has a fixed form and is not the
    // received text. It still counts as a value: it takes the segment face and leaves the unit in
    // place, padded to four characters.
    EXPECT_EQ(ValueImage().Drawing().Text, QStringLiteral("------"));
    EXPECT_EQ(ValueImage().Drawing().Face, TDisplayFonts::SegmentFace);
    EXPECT_GT(test::CountColor(PaintedValue(), kOk), 0);
    EXPECT_EQ(Label("UnitLabel").text(), QStringLiteral("mm  "));
}

// One text with the face and unit label it must produce. The fixed unit "Inch" appears either as
// "INCH" or as four blanks.
struct TextCase {
    const char *name;
    const char *value;
    QString face;
    const char *unit; // shown for "Inch"
};

class MeasureValueTextTest : public MeasureValueFrmeTest, public ::testing::WithParamInterface<TextCase> {};

// Error texts and texts that are no number are drawn as received; error
// texts blank the unit. Nothing blanks the display.
TEST_P(MeasureValueTextTest, IsDrawnAsReceivedInItsFace)
{
    const TextCase &c = GetParam();
    m_frame->SetCenterValue(QString::fromLatin1(c.value), 2, QStringLiteral("Inch"));
    EXPECT_EQ(ValueImage().Drawing().Text, QString::fromLatin1(c.value));
    EXPECT_EQ(ValueImage().Drawing().Face, c.face);
    // Comparing Drawing() alone would not show that anything reached the screen, so painted pixels
    // are counted too.
    EXPECT_GT(test::CountColor(PaintedValue(), kOk), 0);
    EXPECT_EQ(Label("UnitLabel").text(), QString::fromLatin1(c.unit));
}

// Mismatch is the one row here drawn in the segment face, and it keeps its unit although it is no
// number. The last three rows are made of number characters but do not form a number: two points,
// a point without digits, and a sign with a point.
INSTANTIATE_TEST_SUITE_P(Texts, MeasureValueTextTest,
                         ::testing::Values(TextCase{"ERR", "ERR", TDisplayFonts::GothicFace, "    "},
                                           TextCase{"PlusError", "+Error", TDisplayFonts::GothicFace, "    "},
                                           TextCase{"OVER", "OVER", TDisplayFonts::GothicFace, "    "},
                                           TextCase{"Mismatch", "Mismatch", TDisplayFonts::SegmentFace,
                                                    "INCH"},
                                           TextCase{"TwoPoints", "1.2.3", TDisplayFonts::GothicFace, "INCH"},
                                           TextCase{"PointOnly", ".", TDisplayFonts::GothicFace, "INCH"},
                                           TextCase{"MinusPoint", "-.", TDisplayFonts::GothicFace, "INCH"}),
                         test::CaseName());

// Runs in the user's locale: with a decimal comma the formatted value has a
// "," the seven-segment face cannot draw.
TEST_F(MeasureValueFrmeTest, TheLocalesDecimalSeparatorChoosesTheFace)
{
    const QChar separator = TFloatSetting::GetDecJudge();
    m_frame->SetCenterValue(QStringLiteral("1.5"), 3, QStringLiteral("mm"));
    const TValueDrawing &drawing = ValueImage().Drawing();
    EXPECT_EQ(drawing.Text, QStringLiteral("1") + separator + QStringLiteral("5"));
    // With a comma the text is "1,5" in the gothic face, with a point "1.5" in the segment face.
    // The test therefore checks whichever branch the running locale selects.
    EXPECT_EQ(drawing.Face, separator == u',' ? TDisplayFonts::GothicFace : TDisplayFonts::SegmentFace);
    EXPECT_GT(test::CountColor(PaintedValue(), kOk), 0);
    EXPECT_EQ(Label("UnitLabel").text(), QStringLiteral("mm  "));
}

TEST_F(MeasureValueFrmeTest, AResizeKeepsTheValueAndItsColour)
{
    m_frame->SetTolerance(true, 10.0, 0.1, -0.1);
    m_frame->SetCenterValue(QStringLiteral("10.1001"), 2, QStringLiteral("mm"));
    // No value is set after this, so what is painted at the new size must come from what the frame
    // kept. The image becomes 900 - 185 = 715 by 560 - 115 = 445.
    m_frame->resize(900, 560);
    const QImage value = PaintedValue();
    EXPECT_EQ(value.size(), QSize(900 - 185, 560 - 23 - 60 - 32));
    EXPECT_EQ(ValueImage().Drawing().Text,
              QStringLiteral("10") + TFloatSetting::GetDecJudge() + QStringLiteral("10"));
    EXPECT_EQ(ValueImage().Drawing().Canvas, value.size());
    // The text now reads 10.10, but the reading was 10.1001, above the limit of 10.1. It has to
    // stay red, so the redraw must not judge the rounded text.
    EXPECT_GT(test::CountColor(value, kNg), 0);
    EXPECT_EQ(test::CountColor(value, kOk), 0);
    EXPECT_NEAR(test::InkBounds(value, kBackground).right(), RightAlignedInkEnd(), 2);
}

TEST_F(MeasureValueFrmeTest, NewColoursShowWithTheNextValue)
{
    m_frame->SetCenterValue(QStringLiteral("1.5"), 4, QStringLiteral("mm"));
    const QColor paper(0, 0, 128);
    const QColor ink(255, 255, 0);
    m_frame->SetColor(ink, paper, kNg);
    // SetColor leaves the value already drawn as it is. The same value has to be set again before
    // the new ink appears.
    EXPECT_EQ(test::CountColor(PaintedValue(), ink), 0);
    m_frame->SetCenterValue(QStringLiteral("1.5"), 4, QStringLiteral("mm"));
    const QImage value = PaintedValue();
    EXPECT_GT(test::CountColor(value, ink), 0);
    // Pixel (2, 2) lies in the corner, far from the digits, and so shows the background colour.
    EXPECT_EQ(QColor(value.pixel(2, 2)), paper);
    EXPECT_GT(test::CountColor(
                  test::Grab(*m_frame->findChild<QWidget *>(QStringLiteral("TMeasureValueTopFrme"))), paper),
              0);
}

TEST_F(MeasureValueFrmeTest, RecordCountsFillTheirBoxesInLime)
{
    // White replaces green as the value colour, because kOk is the same lime the boxes use. Lime
    // found below can then come from the boxes' own colour and not from SetColor.
    m_frame->SetColor(QColor(255, 255, 255), kBackground, kNg);
    for (const char *name : {"FileNumLabel", "RecCntLabel"}) {
        QLabel &label = Label(name);
        if (QString::fromLatin1(name) == QStringLiteral("FileNumLabel"))
            m_frame->SetRecordFileValue(0);
        else
            m_frame->SetRecordCountValue(0);
        // A count of zero leaves the box empty instead of showing "0".
        EXPECT_TRUE(label.text().isEmpty()) << name;
        EXPECT_EQ(test::CountColor(test::Grab(label), kOk), 0) << name;
    }

    m_frame->SetRecordCountValue(12345);
    QLabel &count = Label("RecCntLabel");
    EXPECT_EQ(count.text(), QStringLiteral("12345"));
    EXPECT_EQ(count.size(), QSize(57, 32));
    // As large as it fits: one pixel more would be too wide or too tall.
    QFont font = count.font();
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(count.text()), 57);
    EXPECT_LE(QFontMetrics(font).height(), 32);
    // Growing the font by one pixel must break at least one of the two limits, 57 wide or 32 high.
    // Together with the two checks above this pins the size to the largest that fits.
    font.setPixelSize(font.pixelSize() + 1);
    EXPECT_TRUE(QFontMetrics(font).horizontalAdvance(count.text()) > 57 || QFontMetrics(font).height() > 32);
    // Drawn whole, in lime.
    const QImage painted = test::Grab(count);
    const QRect ink = test::InkBounds(painted, kBackground);
    EXPECT_GT(test::CountColor(painted, kOk), 0);
    // Ink that touched the first or last column could have been clipped, so both columns must be
    // free.
    EXPECT_GT(ink.left(), 0);
    EXPECT_LT(ink.right(), painted.width() - 1);

    m_frame->SetRecordFileValue(7);
    EXPECT_EQ(Label("FileNumLabel").text(), QStringLiteral("7"));
}

// A code and the label text expected after it, shared by the direction and the mode tests. The
// text is UTF-8 because some captions hold a triangle sign.
struct CodeCase {
    const char *name;
    int code;
    const char *shown;
};

class MeasureValueDirectionTest : public MeasureValueFrmeTest,
                                  public ::testing::WithParamInterface<CodeCase> {};

TEST_P(MeasureValueDirectionTest, ShowsTheCodesTextOrKeepsTheLast)
{
    const CodeCase &c = GetParam();
    // Code 0 puts "Inc+" in the label first, so that a code which is ignored can be told from one
    // that blanks it. Codes 8 and -1 leave "Inc+" standing, while 2 and 7 clear it.
    m_frame->SetDirectionDisp(0);
    m_frame->SetDirectionDisp(c.code);
    EXPECT_EQ(Label("DirectionLabel").text(), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Codes, MeasureValueDirectionTest,
                         ::testing::Values(CodeCase{"Dec", 1, "Dec-"}, CodeCase{"Blank2", 2, ""},
                                           CodeCase{"Blank7", 7, ""}, CodeCase{"Tilt", 5, "▲TiltErr"},
                                           CodeCase{"Unknown8", 8, "Inc+"}, CodeCase{"Negative", -1, "Inc+"}),
                         test::CaseName());

class MeasureValueModeTest : public MeasureValueFrmeTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(MeasureValueModeTest, ShowsTheCodesTextOrKeepsTheLastAndPacksTheRow)
{
    const CodeCase &c = GetParam();
    m_frame->SetReference(QStringLiteral("REF 10.000"));
    // Code 1 shows "MAX", the text that the unknown code 6 must leave in place.
    m_frame->SetModeDisp(1);
    m_frame->SetModeDisp(c.code);
    m_frame->SetCoefficientDisp(QStringLiteral("x2"));
    QLabel &reference = Label("ReferenceVal");
    QLabel &mode = Label("ModeLabel");
    QLabel &coefficient = Label("Coefficient");
    EXPECT_EQ(mode.text(), QString::fromUtf8(c.shown));
    // Each label starts 50 pixels after the end of the one before it. A reference at x 10 and 90
    // wide would put the mode at 150. This holds for an empty mode too, so the positions have to
    // follow the labels' current widths.
    EXPECT_EQ(mode.x(), reference.x() + reference.width() + 50);
    EXPECT_EQ(coefficient.x(), mode.x() + mode.width() + 50);
    EXPECT_GE(reference.width(), QFontMetrics(reference.font()).horizontalAdvance(reference.text()));
}

INSTANTIATE_TEST_SUITE_P(Codes, MeasureValueModeTest,
                         ::testing::Values(CodeCase{"Min", 0, "MIN"}, CodeCase{"Button", 4, "BTN"},
                                           CodeCase{"Blank", 5, ""}, CodeCase{"Unknown", 6, "MAX"}),
                         test::CaseName());

TEST_F(MeasureValueFrmeTest, IconsShowForTheirCodesAndHideForZero)
{
    auto &record = *m_frame->findChild<TPictureIcon *>(QStringLiteral("RecordIcon"));
    auto &receive = *m_frame->findChild<TPictureIcon *>(QStringLiteral("ReceiveIcon"));
    EXPECT_FALSE(record.isVisible());
    EXPECT_FALSE(receive.isVisible());

    m_frame->SetRecordIcon(2);
    m_frame->SetReceiveIcon(1);
    EXPECT_TRUE(record.isVisible());
    EXPECT_TRUE(receive.isVisible());
    // The expected name depends on which pictures the program has. Without the picture the icon is
    // still shown for its code, but with an empty name.
    EXPECT_EQ(record.PictureName(),
              TPictures::Has(QStringLiteral("PngImage_60")) ? QStringLiteral("PngImage_60") : QString());
    EXPECT_EQ(receive.PictureName(), TPictures::Has(QStringLiteral("PngImage_32_download"))
                                         ? QStringLiteral("PngImage_32_download")
                                         : QString());

    m_frame->SetRecordIcon(3);
    EXPECT_TRUE(record.isVisible());
    m_frame->SetRecordIcon(0);
    m_frame->SetReceiveIcon(0);
    EXPECT_FALSE(record.isVisible());
    EXPECT_FALSE(receive.isVisible());
}

TEST_F(MeasureValueFrmeTest, ABatteryNameWithoutPictureKeepsThePreviousPicture)
{
    auto &battery = *m_frame->findChild<TPictureIcon *>(QStringLiteral("BatteryIcon"));
    const QString known = QStringLiteral("PngImage_60");
    if (!TPictures::Has(known))
        GTEST_SKIP() << "no picture " << known.toStdString() << " yet";
    // A known picture has to be in place first, or keeping the previous one could not be told from
    // showing none.
    m_frame->SetBatteryIcon(known);
    EXPECT_EQ(battery.PictureName(), known);
    const QImage shown = test::Grab(battery);
    EXPECT_FALSE(test::InkBounds(shown, kBackground).isEmpty());

    // Created just before the call whose message it must catch, after the successful
    // SetBatteryIcon.
    test::TraceCapture trace;
    m_frame->SetBatteryIcon(QStringLiteral("NoSuchBattery"));
    EXPECT_EQ(battery.PictureName(), known);
    EXPECT_EQ(test::Grab(battery), shown);
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] no picture named NoSuchBattery")));

    // An empty name clears the icon, whereas an unknown one leaves the old picture.
    m_frame->SetBatteryIcon(QString());
    EXPECT_TRUE(battery.PictureName().isEmpty());
    EXPECT_TRUE(test::InkBounds(test::Grab(battery), kBackground).isEmpty());
}

TEST_F(MeasureValueFrmeTest, TheRightColumnSitsAtItsFractions)
{
    m_frame->SetHoldDisp(true);
    m_frame->SetUnitDisp(QStringLiteral("DEG"));
    QWidget &right = *m_frame->findChild<QWidget *>(QStringLiteral("TMeasureValueRightFrme"));
    const int w = right.width();
    const int h = right.height();
    EXPECT_EQ(Label("HoldLabel").text(), QStringLiteral("HOLD"));
    EXPECT_EQ(Label("HoldLabel").pos(), QPoint(w / 2, h / 3));
    EXPECT_EQ(Label("DirectionLabel").pos(), QPoint(w / 2, h / 2));
    EXPECT_EQ(Label("UnitLabel").text(), QStringLiteral("°   "));
    // The column is 157 wide, so integer division gives x = 157 / 20 = 7 here and 157 / 2 = 78 for
    // the labels above. The row is h - h / 3, not 2 * h / 3: for a height of 100 these give 67 and
    // 66.
    EXPECT_EQ(Label("UnitLabel").pos(), QPoint(w / 20, h - h / 3));
    EXPECT_EQ(m_frame->findChild<QWidget *>(QStringLiteral("BatteryIcon"))->geometry(),
              QRect(w / 4, h / 20, w / 2, h / 5));
    m_frame->SetHoldDisp(false);
    EXPECT_TRUE(Label("HoldLabel").text().isEmpty());

    // A long caption is right-justified against the column's edge.
    m_frame->SetDirectionDisp(6);
    EXPECT_EQ(Label("DirectionLabel").text(), QStringLiteral("▼TiltErr"));
    // QRect::right() is the last column inside the rectangle, so the limit is w - 1 = 156. A
    // caption too long for the space from the middle to the edge must start further left, which is
    // why x may fall below w / 2.
    EXPECT_LE(Label("DirectionLabel").geometry().right(), w - 1);
    EXPECT_LE(Label("DirectionLabel").x(), w / 2);
}

} // namespace
} // namespace davro
