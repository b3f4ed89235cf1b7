// The value image paints one line of text by its placement rule: the font
// height of the one-axis value, the fitting of the two-axis digits and
// sign, and the seven-segment face's digit-wide blank.
#include "display/ValueImage.h"
#include "display/DisplayFonts.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "QtPrinters.h"
#include "ValueImageProbe.h"

namespace davro {
namespace {

class ValueImageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(TDisplayFonts::Install(&error)) << error.toStdString();
    }

    static TValueDrawing Drawing(const QString &text, const QString &face, TValuePlacement placement,
                                 const QSize &canvas, const QString &fitText = {})
    {
        TValueDrawing drawing;
        drawing.Text = text;
        drawing.Face = face;
        drawing.Placement = placement;
        drawing.Canvas = canvas;
        drawing.FitText = fitText;
        return drawing;
    }

    // The drawing painted on an image of the canvas's size.
    static QImage Painted(const TValueDrawing &drawing)
    {
        TValueImage image;
        image.resize(drawing.Canvas);
        image.SetDrawing(drawing);
        return test::Grab(image);
    }
};

TEST_F(ValueImageTest, TheLoweredValueIsAThirdOfTheCanvasHighTruncated)
{
    // Short texts: the height alone decides.
    const struct {
        QSize canvas;
        int pixelSize;
    } cases[] = {{{455, 285}, 99}, {{455, 101}, 35}, {{200, 2}, 0}, {{0, 300}, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(TValueImage::PixelSizeFor(Drawing(QStringLiteral("1.0"), TDisplayFonts::SegmentFace,
                                                    TValuePlacement::Lowered, c.canvas)),
                  c.pixelSize)
            << c.canvas.width() << "x" << c.canvas.height();
    }
}

// A reading too wide for the canvas at that height is made smaller, so
// that its leading digits and its sign are never cut off.
TEST_F(ValueImageTest, ALoweredValueTooWideForTheCanvasShrinksToFit)
{
    const QSize canvas(455, 285);
    const TValueDrawing drawing =
        Drawing(QStringLiteral("-123.4567"), TDisplayFonts::SegmentFace, TValuePlacement::Lowered, canvas);
    const int size = TValueImage::PixelSizeFor(drawing);
    EXPECT_LT(size, 99);
    EXPECT_GT(size, 40);
    const QRect ink = test::InkBounds(Painted(drawing), Qt::black);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 0);
    QFont font(TDisplayFonts::SegmentFace);
    font.setPixelSize(size + 1);
    EXPECT_GT(QFontMetrics(font).horizontalAdvance(drawing.Text), canvas.width() - 1);
    // The part of the text that would have been lost at full height is drawn.
    EXPECT_GT(ink.width(), canvas.width() * 3 / 4);
}

// Readings follow one another into the same image, which keeps its font
// while the next one fits it: whatever came before, each reading is painted
// as an image made for it alone paints it.
TEST_F(ValueImageTest, AReusedImagePaintsEachReadingAsAFreshOne)
{
    const QSize canvas(455, 285);
    const struct {
        QString text;
        QString face;
    } readings[] = {{QStringLiteral("1.0"), TDisplayFonts::SegmentFace},
                    {QStringLiteral("-123.4567"), TDisplayFonts::SegmentFace},
                    {QStringLiteral("-123.4568"), TDisplayFonts::SegmentFace},
                    {QStringLiteral("12.5"), TDisplayFonts::SegmentFace},
                    {QStringLiteral("-12.345"), TDisplayFonts::SegmentFace},
                    {QStringLiteral("Error"), TDisplayFonts::GothicFace},
                    {QStringLiteral(" 0.25"), TDisplayFonts::SegmentFace}};
    TValueImage reused;
    reused.resize(canvas);
    for (const auto &reading : readings) {
        const TValueDrawing drawing = Drawing(reading.text, reading.face, TValuePlacement::Lowered, canvas);
        reused.SetDrawing(drawing);
        EXPECT_TRUE(test::Grab(reused) == Painted(drawing)) << reading.text.toStdString();
    }
}

struct FitCase {
    const char *name;
    QString face;
    QString fitText;
    QSize canvas;
};

class ValueImageFitTest : public ValueImageTest, public ::testing::WithParamInterface<FitCase> {};

// The largest height up to the canvas height at which the fitting text is
// no wider than the canvas.
TEST_P(ValueImageFitTest, TheFittingTextJustFitsTheCanvasWidth)
{
    const FitCase &c = GetParam();
    const TValueDrawing drawing =
        Drawing(QStringLiteral("1.000"), c.face, TValuePlacement::FittedRight, c.canvas, c.fitText);
    const int size = TValueImage::PixelSizeFor(drawing);
    ASSERT_GT(size, 0);
    ASSERT_LE(size, c.canvas.height());
    QFont font(c.face);
    font.setPixelSize(size);
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(c.fitText), c.canvas.width());
    if (size < c.canvas.height()) {
        font.setPixelSize(size + 1);
        EXPECT_GT(QFontMetrics(font).horizontalAdvance(c.fitText), c.canvas.width());
    }
    EXPECT_EQ(TValueImage::FontFor(drawing).pixelSize(), size);
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, ValueImageFitTest,
    ::testing::Values(
        FitCase{"DigitsWide", TDisplayFonts::SegmentFace, QStringLiteral("-00.000"), {216, 176}},
        FitCase{"DigitsNarrow", TDisplayFonts::SegmentFace, QStringLiteral("-00.000"), {90, 176}},
        FitCase{"DigitsShort", TDisplayFonts::SegmentFace, QStringLiteral("-00.000"), {2000, 40}},
        FitCase{"Sign", TDisplayFonts::UiFace, QStringLiteral("00.000"), {105, 176}},
        FitCase{"RangeOver", TDisplayFonts::UiFace, QStringLiteral("RangeOver"), {216, 176}},
        // A fallback face for the characters, far off the reference's proportions.
        FitCase{"Fallback", TDisplayFonts::GothicFace, QStringLiteral("測定値 mm"), {61, 176}},
        FitCase{"OneDigitTall", TDisplayFonts::SegmentFace, QStringLiteral("8"), {300, 20}}),
    test::CaseName());

TEST_F(ValueImageTest, AFitThatCannotBeMetDrawsNothing)
{
    const TValueDrawing drawing = Drawing(QStringLiteral("-1.000"), TDisplayFonts::SegmentFace,
                                          TValuePlacement::FittedRight, {1, 50}, QStringLiteral("-00.000"));
    EXPECT_EQ(TValueImage::PixelSizeFor(drawing), 0);
    EXPECT_TRUE(test::InkBounds(Painted(drawing), Qt::black).isEmpty());
}

TEST_F(ValueImageTest, NothingButTheBackgroundWithoutText)
{
    TValueDrawing drawing =
        Drawing(QString(), TDisplayFonts::SegmentFace, TValuePlacement::Lowered, {200, 100});
    drawing.Background = QColor(10, 20, 30);
    const QImage painted = Painted(drawing);
    EXPECT_EQ(test::CountColor(painted, drawing.Background), 200 * 100);
}

// " -----" (no value on a two-axis row) keeps a digit's place free before
// the hyphens; a narrow blank would shift them out of line.
TEST_F(ValueImageTest, ASegmentBlankTakesADigitsWidth)
{
    const QSize canvas(400, 120);
    const QString fit = QStringLiteral("-00.000");
    const QRect blankFirst =
        test::InkBounds(Painted(Drawing(QStringLiteral(" -----"), TDisplayFonts::SegmentFace,
                                        TValuePlacement::FittedRight, canvas, fit)),
                        Qt::black);
    const QRect sixHyphens =
        test::InkBounds(Painted(Drawing(QStringLiteral("------"), TDisplayFonts::SegmentFace,
                                        TValuePlacement::FittedRight, canvas, fit)),
                        Qt::black);
    ASSERT_FALSE(blankFirst.isEmpty());
    ASSERT_FALSE(sixHyphens.isEmpty());
    EXPECT_EQ(blankFirst.right(), sixHyphens.right());
    QFont font(TDisplayFonts::SegmentFace);
    font.setPixelSize(TValueImage::PixelSizeFor(
        Drawing(QString(), TDisplayFonts::SegmentFace, TValuePlacement::FittedRight, canvas, fit)));
    const int digit = QFontMetrics(font).horizontalAdvance(QStringLiteral("8"));
    EXPECT_NEAR(blankFirst.left() - sixHyphens.left(), digit, 2);

    EXPECT_EQ(TValueImage::PaintedText(Drawing(QStringLiteral(" -----"), TDisplayFonts::SegmentFace,
                                               TValuePlacement::FittedRight, canvas)),
              QStringLiteral("!-----"));
    EXPECT_EQ(TValueImage::PaintedText(Drawing(QStringLiteral("mm  "), TDisplayFonts::UiFace,
                                               TValuePlacement::FittedRight, canvas)),
              QStringLiteral("mm  "));
}

TEST_F(ValueImageTest, TheSignIsCentred)
{
    TValueDrawing drawing = Drawing(QStringLiteral("-"), TDisplayFonts::UiFace, TValuePlacement::FittedCentre,
                                    {105, 176}, QStringLiteral("00.000"));
    const QRect ink = test::InkBounds(Painted(drawing), Qt::black);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 105 / 2, 2);
    EXPECT_NEAR(ink.center().y(), 176 / 2, 4);
}

} // namespace
} // namespace davro
