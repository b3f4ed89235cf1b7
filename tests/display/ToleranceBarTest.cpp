// The tolerance bars as drawn: where each gauge's fill ends and in which
// colour, the dotted limit lines and the limit texts, read from the grabbed
// frame's pixels.

#include "display/GaugeBar.h"
#include "display/ToleranceAG45XYFrme.h"
#include "display/ToleranceFrme.h"
#include "CaseName.h"
#include "QtPrinters.h"

#include "model/FloatSetting.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <utility>

namespace davro {
namespace {

const QColor kOk(0, 128, 255);
const QColor kNg(255, 128, 0);
const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);

// A text written with "." shown in the user's decimal separator.
QString InUserFormat(const char *text)
{
    return QString::fromLatin1(text).replace(u'.', TFloatSetting::GetDecJudge());
}

// The columns of one row of a grabbed frame within a gauge. The gauge's
// first and last columns hold its outline, so the fill is read between them.
class GaugeRow {
public:
    GaugeRow(const QImage &image, const QRect &gauge) : m_image(image), m_gauge(gauge) {}

    // How far the colour reaches into the gauge from its left or its right
    // end, counted from that end: 0 when the row holds none of it, at most
    // the gauge's width less the outline at the far end.
    int ReachFromLeft(const QColor &color) const
    {
        for (int x = m_gauge.right() - 1; x > m_gauge.left(); --x) {
            if (At(x) == color)
                return x - m_gauge.left() + 1;
        }
        return 0;
    }
    int ReachFromRight(const QColor &color) const
    {
        for (int x = m_gauge.left() + 1; x < m_gauge.right(); ++x) {
            if (At(x) == color)
                return m_gauge.right() - x + 1;
        }
        return 0;
    }
    bool Holds(const QColor &color) const { return ReachFromLeft(color) > 0; }

private:
    QColor At(int x) const { return m_image.pixelColor(x, m_gauge.center().y()); }

    const QImage &m_image;
    QRect m_gauge;
};

// What one column of the frame holds over the height of a gauge.
struct ColumnInk {
    int black = 0;
    int other = 0;
};

ColumnInk InkOfColumn(const QImage &image, int x, const QRect &gauge)
{
    ColumnInk ink;
    for (int y = gauge.top(); y <= gauge.bottom(); ++y)
        ++(image.pixelColor(x, y) == kBlack ? ink.black : ink.other);
    return ink;
}

// A one-axis bar 400 x 75 with nominal 0 and limits +0.05 / -0.05: both
// halves run to 625 steps, so a limit fills 80 % of its half.
class ToleranceFrmeTest : public ::testing::Test {
protected:
    ToleranceFrmeTest()
    {
        frame.resize(400, 75);
        frame.SetColor(kOk, kNg);
        frame.SetToleranceBar(0.0, 0.05, -0.05);
    }

    QRect GaugeRect(const char *name) const
    {
        return frame.findChild<TGaugeBar *>(QString::fromLatin1(name))->geometry();
    }
    QRect Positive() const { return GaugeRect("PositiveGauge"); }
    QRect Negative() const { return GaugeRect("NegativeGauge"); }
    QImage Grab() { return frame.grab().toImage(); }

    TToleranceFrme frame;
};

TEST_F(ToleranceFrmeTest, GaugesFollowTheLayoutOfTheFrame)
{
    // w / 40, h / 15, w / 2 and h / 5 + h / 2 of the 400 x 75 frame.
    EXPECT_EQ(Negative(), QRect(10, 5, 190, 52));
    EXPECT_EQ(Positive(), QRect(200, 5, 190, 52));
}

struct FillCase {
    const char *name;
    const char *value;
    bool positiveSide; // which half holds the fill; the other stays white
    double reach;      // the filled part of that half
    bool ok;
};

void PrintTo(const FillCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class ToleranceFrmeFillTest : public ToleranceFrmeTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ToleranceFrmeFillTest, FillsItsSideInTheVerdictColour)
{
    const FillCase &tested = GetParam();
    frame.UpdateToleranceBar(QString::fromLatin1(tested.value));
    const QImage image = Grab();
    const QColor fill = tested.ok ? kOk : kNg;
    const QColor other = tested.ok ? kNg : kOk;
    const QRect filledGauge = tested.positiveSide ? Positive() : Negative();
    const QRect emptyGauge = tested.positiveSide ? Negative() : Positive();
    const GaugeRow filled(image, filledGauge);
    const int reach = tested.positiveSide ? filled.ReachFromLeft(fill) : filled.ReachFromRight(fill);
    // A full half reaches the outline at its far end.
    EXPECT_EQ(reach, std::min(static_cast<int>(filledGauge.width() * tested.reach), filledGauge.width() - 1));
    EXPECT_FALSE(filled.Holds(other));
    const GaugeRow empty(image, emptyGauge);
    EXPECT_FALSE(empty.Holds(fill));
    EXPECT_FALSE(empty.Holds(other));
    EXPECT_TRUE(empty.Holds(kWhite));
}

INSTANTIATE_TEST_SUITE_P(PlusMinus005, ToleranceFrmeFillTest, ::testing::Values(
    FillCase{"UpperLimit", "0.05", true, 0.8, true},
    // One step beyond the limit: the fill hardly moves, the colour does.
    FillCase{"JustAboveUpper", "0.0501", true, 0.8, false},
    FillCase{"PinnedAbove", "0.07", true, 1.0, false},
    FillCase{"LowerLimitFromTheCentre", "-0.05", false, 0.8, true},
    FillCase{"HalfwayDown", "-0.025", false, 0.4, true},
    FillCase{"PinnedBelow", "-1", false, 1.0, false}),
    test::CaseName());

TEST_F(ToleranceFrmeTest, ColoursApplyFromTheNextValueOn)
{
    frame.UpdateToleranceBar(QStringLiteral("0.02"));
    const QColor newOk(10, 20, 30);
    frame.SetColor(newOk, kNg);
    EXPECT_TRUE(GaugeRow(Grab(), Positive()).Holds(kOk));
    frame.UpdateToleranceBar(QStringLiteral("0.02"));
    EXPECT_TRUE(GaugeRow(Grab(), Positive()).Holds(newOk));
}

TEST_F(ToleranceFrmeTest, ANewToleranceEmptiesTheGaugesAndANonNumberKeepsTheBar)
{
    frame.UpdateToleranceBar(QStringLiteral("0.03"));
    frame.UpdateToleranceBar(QStringLiteral("ERR"));
    // 300 of 625 steps.
    EXPECT_EQ(GaugeRow(Grab(), Positive()).ReachFromLeft(kOk), static_cast<int>(Positive().width() * 0.48));

    frame.SetToleranceBar(0.0, 0.1, -0.1);
    const QImage image = Grab();
    EXPECT_FALSE(GaugeRow(image, Positive()).Holds(kOk));
    EXPECT_FALSE(GaugeRow(image, Negative()).Holds(kOk));
}

TEST_F(ToleranceFrmeTest, UpperLimitZeroLeavesThePositiveHalfEmpty)
{
    frame.SetToleranceBar(0.0, 0.0, -0.05);
    frame.UpdateToleranceBar(QStringLiteral("0.02"));
    QImage image = Grab();
    const GaugeRow positive(image, Positive());
    EXPECT_FALSE(positive.Holds(kNg));
    EXPECT_FALSE(positive.Holds(kOk));
    // No upper limit line either: the whole positive gauge is white.
    for (int x = Positive().left(); x <= Positive().right(); ++x)
        EXPECT_EQ(InkOfColumn(image, x, Positive()).black, 0) << "column " << x;

    // The negative half still fills from the centre outwards.
    frame.UpdateToleranceBar(QStringLiteral("-0.05"));
    image = Grab();
    const GaugeRow negative(image, Negative());
    EXPECT_EQ(negative.ReachFromRight(kOk), static_cast<int>(Negative().width() * 0.8));
    EXPECT_EQ(image.pixelColor(Negative().right() - 1, Negative().center().y()), kOk);
    EXPECT_EQ(image.pixelColor(Negative().left() + 1, Negative().center().y()), kWhite);
}

// On a white window an empty bar is seen by its outline alone: one grey
// pixel inside each half's rectangle, on all four sides, over the fill too.
TEST_F(ToleranceFrmeTest, EachHalfIsOutlinedInsideItsRectangle)
{
    const QColor outline = TGaugeBar::OutlineColor();
    EXPECT_NE(outline, kWhite);
    EXPECT_NE(outline, kBlack);
    frame.UpdateToleranceBar(QStringLiteral("0.07")); // the positive half filled to its end
    const QImage image = Grab();
    for (const auto &[name, gauge] :
         {std::pair{"NegativeGauge", Negative()}, std::pair{"PositiveGauge", Positive()}}) {
        const int middleX = gauge.center().x();
        const int middleY = gauge.center().y();
        EXPECT_EQ(image.pixelColor(gauge.left(), middleY), outline) << name;
        EXPECT_EQ(image.pixelColor(gauge.right(), middleY), outline) << name;
        EXPECT_EQ(image.pixelColor(middleX, gauge.top()), outline) << name;
        EXPECT_EQ(image.pixelColor(middleX, gauge.bottom()), outline) << name;
        // One pixel wide: the next pixel in is the gauge's own colour.
        EXPECT_NE(image.pixelColor(gauge.left() + 1, middleY), outline) << name;
        EXPECT_NE(image.pixelColor(middleX, gauge.top() + 1), outline) << name;
    }
    // Nothing outside the halves: the frame's pixel left of the negative half.
    EXPECT_NE(image.pixelColor(Negative().left() - 1, Negative().center().y()), outline);
}

TEST_F(ToleranceFrmeTest, DottedLimitLinesStandAtEightyPercentUnlessInTheList)
{
    const int highColumn = TGaugeScale::HighLimitLineLeft(Positive().left(), Positive().width());
    const int lowColumn = TGaugeScale::LowLimitLineLeft(Negative().left(), Negative().width());
    EXPECT_EQ(highColumn, 352);
    EXPECT_EQ(lowColumn, 48);

    QImage image = Grab();
    for (const auto &[column, gauge] : {std::pair{highColumn, Positive()}, std::pair{lowColumn, Negative()}}) {
        const ColumnInk ink = InkOfColumn(image, column, gauge);
        // Dotted: black and gaps along the whole gauge height.
        EXPECT_GT(ink.black, gauge.height() / 4) << "column " << column;
        EXPECT_GT(ink.other, gauge.height() / 4) << "column " << column;
        EXPECT_EQ(InkOfColumn(image, column + 1, gauge).black, 0) << "one pixel wide at " << column;
    }

    frame.SetParentListDisplay(true);
    image = Grab();
    EXPECT_EQ(InkOfColumn(image, highColumn, Positive()).black, 0);
    EXPECT_EQ(InkOfColumn(image, lowColumn, Negative()).black, 0);
}

TEST_F(ToleranceFrmeTest, LabelsShowTheLimitsInTheUserFormatBeneathTheGauges)
{
    frame.SetToleranceBar(1.5, 0.25, -0.125);
    const auto *low = frame.findChild<QLabel *>(QStringLiteral("LowLimitValue"));
    const auto *preset = frame.findChild<QLabel *>(QStringLiteral("PresetValue"));
    const auto *high = frame.findChild<QLabel *>(QStringLiteral("HighLimitValue"));
    EXPECT_EQ(low->text(), InUserFormat("-0.125"));
    EXPECT_EQ(preset->text(), InUserFormat("1.5"));
    EXPECT_EQ(high->text(), InUserFormat("0.25"));

    const int top = 75 / 10 + Positive().height();
    EXPECT_EQ(low->pos(), QPoint(Negative().left(), top));
    EXPECT_EQ(preset->y(), top);
    EXPECT_LE(std::abs(preset->geometry().center().x() - 200), 1);
    EXPECT_EQ(high->y(), top);
    EXPECT_EQ(high->x() + high->width(), Positive().left() + Positive().width());
}

// A two-axis bar 400 x 90 with nominal 10 and limits +0.1 / -0.1.
class ToleranceAG45XYFrmeTest : public ::testing::Test {
protected:
    ToleranceAG45XYFrmeTest()
    {
        frame.resize(400, 90);
        frame.SetColor(kOk, kNg);
        frame.SetToleranceBar(10.0, 0.1, -0.1);
    }

    QRect GaugeRect(const char *name) const
    {
        return frame.findChild<TGaugeBar *>(QString::fromLatin1(name))->geometry();
    }

    TToleranceAG45XYFrme frame;
};

TEST_F(ToleranceAG45XYFrmeTest, XPairAboveYPairAndLabelsBeneath)
{
    EXPECT_EQ(GaugeRect("NegativeXGauge"), QRect(10, 6, 190, 30));
    EXPECT_EQ(GaugeRect("PositiveXGauge"), QRect(200, 6, 190, 30));
    EXPECT_EQ(GaugeRect("NegativeYGauge"), QRect(10, 39, 190, 30));
    EXPECT_EQ(GaugeRect("PositiveYGauge"), QRect(200, 39, 190, 30));
    const auto *high = frame.findChild<QLabel *>(QStringLiteral("HighLimitValue"));
    EXPECT_EQ(high->y(), 90 / 15 + 39 + 30);
    EXPECT_EQ(high->x() + high->width(), 390);
}

TEST_F(ToleranceAG45XYFrmeTest, AxesAreJudgedAgainstTheNominalPlusTheLimits)
{
    frame.UpdateToleranceBar(QStringLiteral("9.95"), QStringLiteral("10.05"));
    QImage image = frame.grab().toImage();
    const QRect negativeX = GaugeRect("NegativeXGauge");
    const QRect positiveY = GaugeRect("PositiveYGauge");
    // -0.05 of 0.125: 40 % of the negative X half, from the centre.
    EXPECT_EQ(GaugeRow(image, negativeX).ReachFromRight(kOk), static_cast<int>(negativeX.width() * 0.4));
    EXPECT_EQ(GaugeRow(image, positiveY).ReachFromLeft(kOk), static_cast<int>(positiveY.width() * 0.4));
    for (const char *name : {"NegativeXGauge", "PositiveXGauge", "NegativeYGauge", "PositiveYGauge"})
        EXPECT_FALSE(GaugeRow(image, GaugeRect(name)).Holds(kNg)) << name;

    // One axis beyond its limit turns all four gauges NG.
    frame.UpdateToleranceBar(QStringLiteral("9.95"), QStringLiteral("10.1001"));
    image = frame.grab().toImage();
    EXPECT_TRUE(GaugeRow(image, negativeX).Holds(kNg));
    EXPECT_FALSE(GaugeRow(image, negativeX).Holds(kOk));
}

TEST_F(ToleranceAG45XYFrmeTest, AllFourLinesAreDrawnUnlessInTheList)
{
    const auto blackIn = [this](const QImage &image, const char *gaugeName, bool high) {
        const QRect gauge = GaugeRect(gaugeName);
        const int column = high ? TGaugeScale::HighLimitLineLeft(gauge.left(), gauge.width())
                                : TGaugeScale::LowLimitLineLeft(gauge.left(), gauge.width());
        return InkOfColumn(image, column, gauge).black;
    };
    QImage image = frame.grab().toImage();
    EXPECT_GT(blackIn(image, "PositiveXGauge", true), 0);
    EXPECT_GT(blackIn(image, "PositiveYGauge", true), 0);
    EXPECT_GT(blackIn(image, "NegativeXGauge", false), 0);
    EXPECT_GT(blackIn(image, "NegativeYGauge", false), 0);

    frame.SetParentListDisplay(true);
    image = frame.grab().toImage();
    EXPECT_EQ(blackIn(image, "PositiveXGauge", true), 0);
    EXPECT_EQ(blackIn(image, "NegativeYGauge", false), 0);
}

// The painted fill of one half, whatever frame it sits in.
struct HalfCase {
    const char *name;
    TGaugeHalf half;
    TGaugeGrowth growth;
    QRect filled; // in a 100 x 10 gauge
};

void PrintTo(const HalfCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class GaugeBarFillTest : public ::testing::TestWithParam<HalfCase> {};

TEST_P(GaugeBarFillTest, FillsThePartOfTheRangeFromItsEnd)
{
    const HalfCase &tested = GetParam();
    EXPECT_EQ(TGaugeBar::FilledRect(tested.half, tested.growth, QSize(100, 10)), tested.filled);
}

INSTANTIATE_TEST_SUITE_P(Halves, GaugeBarFillTest, ::testing::Values(
    HalfCase{"PositiveEmpty", {0, 625, 0}, TGaugeGrowth::FromLeft, QRect(0, 0, 0, 10)},
    HalfCase{"PositiveAtLimit", {0, 625, 500}, TGaugeGrowth::FromLeft, QRect(0, 0, 80, 10)},
    HalfCase{"NegativeAtLimit", {-625, 0, -500}, TGaugeGrowth::FromRight, QRect(20, 0, 80, 10)},
    HalfCase{"NegativeFull", {-625, 0, -625}, TGaugeGrowth::FromRight, QRect(0, 0, 100, 10)},
    // No range at all: nothing to fill, whatever the progress says.
    HalfCase{"NoRange", {0, 0, 0}, TGaugeGrowth::FromLeft, QRect()},
    HalfCase{"WidestRange", {-12500000, 0, -12500000}, TGaugeGrowth::FromRight, QRect(0, 0, 100, 10)}),
    test::CaseName());

} // namespace
} // namespace davro
