// The displays' face names resolve to installed fonts that hold the glyphs
// the displays draw (the face itself, not a fallback); a missing font package fails here.
#include "display/DisplayFonts.h"

#include <QFont>
#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

#include "CaseName.h"

namespace davro {
namespace {

class DisplayFontsTest : public ::testing::Test {
protected:
    // Installs the fonts once for the suite; the parameterised cases below inherit this step.
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(TDisplayFonts::Install(&error)) << error.toStdString();
    }
};

struct FaceCase {
    const char *name;
    QString face;
    // The family the system must resolve the face to; it may differ from the name asked for.
    QString family;
    QString sample; // glyphs the face must draw itself
};

class DisplayFaceTest : public DisplayFontsTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(DisplayFaceTest, ResolvesToTheInstalledFamilyWithItsGlyphs)
{
    const FaceCase &c = GetParam();
    QFont font(c.face);
    font.setPixelSize(40);
    // QFontInfo reports the font really matched, while the QFont would only repeat the requested
    // name.
    EXPECT_EQ(QFontInfo(font).family(), c.family);
    // A raw font is one physical face without fallback, so a glyph borrowed from another font does
    // not count.
    const QRawFont face = QRawFont::fromFont(font);
    for (const QChar ch : c.sample)
        EXPECT_TRUE(face.supportsCharacter(ch)) << "no glyph for U+" << std::hex << static_cast<unsigned>(ch.unicode());
}

// The Chinese case asks for the family by its own name, so face and family are the same there.
INSTANTIATE_TEST_SUITE_P(
    Faces, DisplayFaceTest,
    ::testing::Values(
        FaceCase{"SevenSegment", TDisplayFonts::SegmentFace, TDisplayFonts::SegmentFamily,
                 QStringLiteral("-0123456789.!")},
        FaceCase{"Gothic", TDisplayFonts::GothicFace, TDisplayFonts::GothicFamily,
                 QStringLiteral("ERR,1.5 キーボード基準値")},
        FaceCase{"Ui", TDisplayFonts::UiFace, TDisplayFonts::UiFamily,
                 QStringLiteral("+-X:°▲▼ RangeOver")},
        FaceCase{"Chinese", TDisplayFonts::ChineseFamily, TDisplayFonts::ChineseFamily,
                 QStringLiteral("测量显示键盘")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DisplayFontsTest, TheSevenSegmentFaceHasNoCommaSoCommaTextsNeedTheFallbackFace)
{
    // This face has digits but neither comma nor plus, so texts with those characters must be
    // drawn in another one.
    const QRawFont face = QRawFont::fromFont(QFont(TDisplayFonts::SegmentFace));
    EXPECT_TRUE(face.supportsCharacter(QChar(u'8')));
    EXPECT_FALSE(face.supportsCharacter(QChar(u',')));
    EXPECT_FALSE(face.supportsCharacter(QChar(u'+')));
}

TEST_F(DisplayFontsTest, InstallingTwiceIsHarmless)
{
    QString error;
    // The suite has already installed the fonts, so this is the second call.
    EXPECT_TRUE(TDisplayFonts::Install(&error)) << error.toStdString();
    EXPECT_EQ(QFontInfo(QFont(TDisplayFonts::SegmentFace)).family(), TDisplayFonts::SegmentFamily);
}

TEST(DisplayFontScale, ScalesPointAndPixelSizedFonts)
{
    QFont points;
    points.setPointSizeF(10.0);
    EXPECT_DOUBLE_EQ(TDisplayFonts::Scaled(points, 1.5).pointSizeF(), 15.0);

    QFont pixels;
    pixels.setPixelSize(14); // as the styles set the application font
    const QFont scaled = TDisplayFonts::Scaled(pixels, 1.5);
    EXPECT_EQ(scaled.pixelSize(), 21);
    // 14 times 0.01 is 0.14 and would round to 0, which Qt does not accept as a pixel size.
    EXPECT_GT(TDisplayFonts::Scaled(pixels, 0.01).pixelSize(), 0);
}

} // namespace
} // namespace davro
