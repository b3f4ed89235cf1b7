// Every picture the program asks for exists under its name, draws at the
// sizes it is shown at with nothing the SVG renderer skips, and is found
// whatever the case of the name; the names the catalogue, the device manager
// and the command strip hand out all resolve.
#include "display/Pictures.h"

#include "model/ProductInfo.h"
#include "window/CommandStrip.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "CaseName.h"

namespace davro {
namespace {

using namespace Qt::StringLiterals;

// The name tables hold UTF-8, and some names contain Japanese. Read as Latin-1, each byte of such
// a character would become a character of its own and the lookup would miss.
QString Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The box a picture is drawn for.
enum class TShape {
    Square, // 64 x 64: icons, series and product pictures
    Button, // 70 x 56: the command buttons, which show the picture alone
    Banner, // wide: the logo across the toolbar
};

struct PictureCase {
    const char *name; // UTF-8, exactly as the program asks for it
    TShape shape;
};

std::string NameOf(const PictureCase &c)
{
    return c.name;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PictureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << '"' << c.name << '"';
}

constexpr TShape Sq = TShape::Square;
constexpr TShape Btn = TShape::Button;

// Every picture name the program uses.
const PictureCase kPictures[] = {
    // Receive and record icons.
    {"PngImage_32_download", Sq}, {"PngImage_5", Sq}, {"PngImage_34_rec", Sq}, {"PngImage_60", Sq},
    // Battery.
    {"Png_bat_low", Sq}, {"Png_bat_normal", Sq}, {"Png_bat_full", Sq},
    {"Png_bat_red", Sq}, {"Png_bat_yellow", Sq}, {"Png_bat_green", Sq},
    // Series, by series code.
    {"PngImage_20", Sq}, {"PngImage_21", Sq}, {"PngImage_22", Sq}, {"PngImage_23", Sq},
    {"PngImage_24", Sq}, {"PngImage_25", Sq}, {"PngImage_26", Sq},
    // Device-list status.
    {"Png_16_help", Sq}, {"Png_17_connection", Sq}, {"Png_18_stop", Sq}, {"Png_19_error", Sq},
    // Command buttons.
    {"3-hold", Btn}, {"4-mode", Btn}, {"5-20-download", Btn}, {"6-eraser", Btn},
    {"7-preset", Btn}, {"8", Btn}, {"9-half", Btn}, {"10-reference", Btn},
    {"11-33-cursor", Btn}, {"12-calculator", Btn}, {"13_unitdeg", Btn}, {"14-unit", Btn},
    {"14_clear", Btn}, {"15_rest", Btn}, {"61_alldel", Btn}, {"62_wposrst", Btn},
    {"63_newfile", Btn},
    // Operation header.
    {"PngImage_28", Sq}, {"PngImage_29", Sq}, {"PngImage_30_window", Sq}, {"PngImage_31s", Sq},
    // Logo.
    {"PngImage_27logo", TShape::Banner},
    // Toolbar.
    {"ToolBarHelp", Sq}, {"ToolBarSetting", Sq},
    // Products.
    {"53_caliper", Sq}, {"LinkPodLPD-C01", Sq}, {"Verlomicro", Sq}, {"54_micrometer", Sq},
    {"Verlothreemicro", Sq}, {"KTI-410A1", Sq}, {"KTI-PRA1", Sq}, {"55_indicator", Sq},
    {"KTT-520A1", Sq}, {"TL-Q2R", Sq}, {"TL-Q3", Sq}, {"TL-Q4R", Sq},
    {"LinkPodLPD-L01", Sq}, {"AG-45XY", Sq}, {"SB-270R", Sq}, {"AG-15XY", Sq},
    {"TL-QXY", Sq}, {"TL-V5", Sq}, {"25_tiltara", Sq}, {"26_protractor", Sq},
    {"wireless_caliper", Sq}, {"wireless_micrometer", Sq}, {"wireless_indicator", Sq},
    {"AG-270 ABS表示赤色", Sq}, {"verlorwmicro", Sq}, {"verlowireless", Sq}, {"verlowired", Sq},
    {"Verlocaliper", Sq}, {"Vexasノギス", Sq}, {"Cハイトゲージ", Sq}, {"KTI121RH", Sq},
    {"KTI-RH", Sq}, {"KTI122RW", Sq}, {"TL-cXY", Sq}, {"TL-c", Sq},
    {"KTT-RF_Wireless", Sq}, {"KTT-RF", Sq}, {"HGT-75C", Sq}, {"AG-270 ABS表示黄色", Sq},
    {"KDM-2080RF_Wireless", Sq}, {"KDM-2080RF_Wired", Sq}, {"AGRXY_Wired", Sq},
    {"AGRXY_Wireless", Sq}, {"KPD-LCD", Sq}, {"TL-nano", Sq},
};

// The alpha of the most opaque pixel.
int MaxAlpha(const QPixmap &pixmap)
{
    // A pixmap without an alpha channel converts to alpha 255 everywhere, so it counts as opaque.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Starting at 0 makes a null pixmap, for which neither loop runs, give the same answer as a
    // fully transparent one.
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = qMax(most, qAlpha(image.pixel(x, y)));
    return most;
}

// What the pictures are drawn with: plain elements and presentation
// attributes that Qt's SVG Tiny renderer draws. It skips others (style
// sheets, masks, filters, gradients it does not know) without a word.
const std::set<QString> kDrawnElements = {
    u"svg"_s, u"g"_s, u"rect"_s, u"circle"_s, u"ellipse"_s, u"line"_s,
    u"polyline"_s, u"polygon"_s, u"path"_s, u"text"_s,
};
// Compared with the qualified name, so a prefixed attribute such as xlink:href does not match.
// Namespace declarations need no entry, because QXmlStreamReader reports them apart from the
// attributes.
const std::set<QString> kDrawnAttributes = {
    u"version"_s, u"baseProfile"_s, u"width"_s, u"height"_s, u"viewBox"_s,
    u"transform"_s, u"x"_s, u"y"_s, u"rx"_s, u"cx"_s, u"cy"_s, u"r"_s, u"ry"_s,
    u"x1"_s, u"y1"_s, u"x2"_s, u"y2"_s, u"points"_s, u"d"_s,
    u"fill"_s, u"stroke"_s, u"stroke-width"_s, u"stroke-linecap"_s, u"stroke-linejoin"_s,
    u"font-family"_s, u"font-weight"_s, u"font-size"_s, u"text-anchor"_s,
};

// The elements and attributes of a picture's source that are not drawn.
QStringList UndrawnParts(const QString &name)
{
    // The name goes into the resource path as it stands. Resource paths are case-sensitive, so the
    // caller must pass the stored spelling, not just one that TPictures::Has accepts.
    QFile file(u":/pictures/"_s + name + u".svg"_s);
    // An unreadable source gives one entry instead of an empty list, because the caller takes an
    // empty list to mean that all of it is drawn.
    if (!file.open(QIODevice::ReadOnly))
        return {u"cannot read the source"_s};
    QStringList undrawn;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // readNext() advances the reader, so each pass consumes one token. Text, comments and end
        // tags are passed over, while nested elements turn up as start tags of their own.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString element = xml.name().toString();
        // An unknown element is noted but not skipped: its attributes and children are still
        // examined, so one run lists all the findings.
        if (!kDrawnElements.count(element))
            undrawn << u"<%1>"_s.arg(element);
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            if (!kDrawnAttributes.count(attribute.qualifiedName().toString()))
                undrawn << u"<%1 %2>"_s.arg(element, attribute.qualifiedName().toString());
            // This looks at the value even when the attribute name is allowed. For example,
            // fill="url(#a)" on a rect passes the name check but is reported as "<rect
            // fill=url(#a)>", since it refers to a gradient or the like.
            if (attribute.value().contains(u"url("))
                undrawn << u"<%1 %2=%3>"_s.arg(element, attribute.qualifiedName().toString(),
                                               attribute.value().toString());
        }
    }
    // Malformed XML also makes atEnd() true and ends the loop early. Without this entry a source
    // broken after a good beginning could return an empty list.
    if (xml.hasError())
        undrawn << xml.errorString();
    return undrawn;
}

// Collects what Qt logs while it lives: the SVG renderer warns about
// elements and attributes it does not draw.
class TLogCapture {
public:
    // The old handler is kept for the destructor, and the shared list is emptied so that messages
    // of an earlier capture do not count against this one.
    TLogCapture() : m_previous(qInstallMessageHandler(&TLogCapture::Handle)) { s_messages.clear(); }
    // Puts back whatever handler was installed before. Captures that overlap would have to end in
    // reverse order, and they would share one list.
    ~TLogCapture() { qInstallMessageHandler(m_previous); }
    // A copy would put the previous handler back a second time, and the first copy destroyed would
    // end the capture for the other.
    TLogCapture(const TLogCapture &) = delete;
    TLogCapture &operator=(const TLogCapture &) = delete;

    // Refers to the live list, which grows with each message and is emptied when the next
    // TLogCapture is made.
    const QStringList &Messages() const { return s_messages; }

private:
    // The message is stored and not passed on to the previous handler, so it shows up in the test
    // output only through the failure text.
    static void Handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        s_messages << message;
    }

    // Static because a Qt message handler is a plain function pointer with no room for an object
    // to report to.
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, ExistsAndDrawsAtTheSizesItIsShownAt)
{
    const PictureCase &c = GetParam();
    const QString name = Text(c.name);
    ASSERT_TRUE(TPictures::Has(name));

    const QPixmap small = TPictures::Pixmap(name, QSize(16, 16));
    ASSERT_FALSE(small.isNull());
    EXPECT_LE(small.width(), 16);
    EXPECT_LE(small.height(), 16);
    // At this size a thin stroke may cover just part of a pixel, so any visible trace is enough;
    // full opacity is asked for at the larger size below.
    EXPECT_GT(MaxAlpha(small), 0) << "nothing drawn at 16 x 16";

    const QPixmap button = TPictures::Pixmap(name, QSize(70, 56));
    ASSERT_FALSE(button.isNull());
    EXPECT_EQ(MaxAlpha(button), 255) << "nothing opaque at 70 x 56";
    // The pictures keep their proportions inside the box. In 70 x 56 a square is limited by the
    // height and comes out 56 x 56, a 5:4 drawing fills the box, and a banner is limited by the
    // width, which leaves its height below 56.
    switch (c.shape) {
    case TShape::Square:
        EXPECT_EQ(small.size(), QSize(16, 16));
        EXPECT_EQ(button.size(), QSize(56, 56));
        break;
    case TShape::Button:
        EXPECT_EQ(button.size(), QSize(70, 56)) << "a command picture fills its button";
        break;
    case TShape::Banner:
        EXPECT_EQ(button.width(), 70);
        EXPECT_LT(button.height(), 56);
        break;
    }
}

// Checks the same rule from two sides: the source is compared with the lists of drawn parts, then
// the picture is rendered and the log must stay empty. The first check does not stop the test, so
// both results are reported.
TEST_P(PictureTest, UsesOnlyWhatTheRendererDraws)
{
    const QString name = Text(GetParam().name);
    const QStringList undrawn = UndrawnParts(name);
    EXPECT_TRUE(undrawn.isEmpty()) << undrawn.join(u", ").toStdString();

    // The capture has to exist before the pixmap is asked for, as messages logged earlier are lost
    // to it.
    const TLogCapture log;
    // A pixmap already in the cache would be handed back without drawing and therefore without a
    // warning. No other test in this file asks for 64 x 64; keep it that way when adding sizes.
    const QPixmap pixmap = TPictures::Pixmap(name, QSize(64, 64));
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_TRUE(log.Messages().isEmpty()) << log.Messages().join(u'\n').toStdString();
}

TEST_P(PictureTest, IsStoredUnderExactlyThatName)
{
    // TPictures::Has ignores case, so a table entry with wrong capitals would pass the other
    // check. Here the spelling must match to the letter, which UndrawnParts relies on too.
    EXPECT_TRUE(TPictures::Names().contains(Text(GetParam().name), Qt::CaseSensitive));
}

INSTANTIATE_TEST_SUITE_P(Names, PictureTest, ::testing::ValuesIn(kPictures), test::CaseName());

// The reverse of IsStoredUnderExactlyThatName: that one finds table names with no picture, this
// one finds pictures with no table entry. Together they hold the table and the stored set equal,
// so a new picture needs a row in kPictures.
TEST(PicturesTest, NoPictureIsLeftOutOfTheTable)
{
    std::set<QString> expected;
    for (const PictureCase &c : kPictures)
        expected.insert(Text(c.name));
    for (const QString &stored : TPictures::Names())
        EXPECT_TRUE(expected.count(stored)) << "a picture no one asks for: " << stored.toStdString();
}

struct CaseOfName {
    const char *name;
    const char *asked;  // UTF-8
    const char *stored; // UTF-8
};

class PictureLookupTest : public ::testing::TestWithParam<CaseOfName> {};

TEST_P(PictureLookupTest, IgnoresTheCaseOfTheName)
{
    const CaseOfName &c = GetParam();
    const QString asked = Text(c.asked);
    ASSERT_TRUE(TPictures::Has(asked));
    const QImage found = TPictures::Pixmap(asked, QSize(32, 32)).toImage();
    ASSERT_FALSE(found.isNull());
    // Compares the pixels, not the cache keys, so the result does not depend on whether the second
    // request was served from the cache.
    EXPECT_EQ(found, TPictures::Pixmap(Text(c.stored), QSize(32, 32)).toImage());
    EXPECT_FALSE(TPictures::Icon(asked).isNull());
}

// Each row differs from its stored name in the case of Latin letters alone. The Japanese
// characters have no case and must come through the lookup unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureLookupTest,
    ::testing::Values(CaseOfName{"CatalogueSpelling", "verlothreemicro", "Verlothreemicro"},
                      CaseOfName{"UpperCase", "PNG_BAT_LOW", "Png_bat_low"},
                      CaseOfName{"LowerCase", "pngimage_27logo", "PngImage_27logo"},
                      CaseOfName{"JapaneseWithLatin", "ag-270 abs表示赤色", "AG-270 ABS表示赤色"},
                      CaseOfName{"JapaneseTail", "VEXASノギス", "Vexasノギス"}),
    test::CaseName());

struct MissingCase {
    const char *name;
    const char *asked;
    QSize size;
};

class MissingPictureTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingPictureTest, GivesANullPixmap)
{
    const MissingCase &c = GetParam();
    EXPECT_TRUE(TPictures::Pixmap(Text(c.asked), c.size).isNull());
}

// Near misses that a loose lookup would accept. "PngImage_2" is the beginning of "PngImage_20" and
// others, so a prefix must not match, and neither blanks nor a file extension are stripped. The
// last row has a valid name, so there the 0 x 0 box alone causes the null pixmap.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingPictureTest,
    ::testing::Values(MissingCase{"Empty", "", QSize(16, 16)},
                      MissingCase{"Unknown", "no such picture", QSize(16, 16)},
                      MissingCase{"SeriesPrefixOnly", "PngImage_2", QSize(16, 16)},
                      MissingCase{"WithFileExtension", "Png_bat_low.svg", QSize(16, 16)},
                      MissingCase{"WithBlankAround", " Png_bat_low", QSize(16, 16)},
                      MissingCase{"KnownNameButNoRoom", "Png_bat_low", QSize(0, 0)}),
    test::CaseName());

TEST(PicturesTest, AnUnknownNameHasNoPictureAndNoIcon)
{
    for (const QString &name : {QString(), QStringLiteral("no such picture"), QStringLiteral("PngImage_2")}) {
        EXPECT_FALSE(TPictures::Has(name)) << name.toStdString();
        EXPECT_TRUE(TPictures::Icon(name).isNull()) << name.toStdString();
    }
}

TEST(PicturesTest, RendersForTheDevicePixelRatio)
{
    // The box is given in logical units: 44 x 2.0 makes 88 device pixels a side, and dividing by
    // the ratio gives 44 again. The exact comparison of the ratio is sound because 2.0 has an
    // exact binary form.
    const QPixmap sharp = TPictures::Pixmap(QStringLiteral("PngImage_20"), QSize(44, 44), 2.0);
    ASSERT_FALSE(sharp.isNull());
    EXPECT_EQ(sharp.size(), QSize(88, 88));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(44, 44));
}

TEST(PicturesTest, AnIconDrawsAtAnySize)
{
    const QIcon icon = TPictures::Icon(QStringLiteral("Png_17_connection"));
    ASSERT_FALSE(icon.isNull());
    // Three sizes from one icon object. An icon holding one fixed pixmap would not be enlarged by
    // QIcon, so matching sizes show that it draws on request.
    for (const int side : {16, 30, 60}) {
        const QPixmap pixmap = icon.pixmap(QSize(side, side));
        ASSERT_FALSE(pixmap.isNull()) << side;
        EXPECT_EQ(pixmap.size(), QSize(side, side));
        EXPECT_EQ(MaxAlpha(pixmap), 255) << side;
    }
}

// ---------------------------------------------------------------------------
// The names the rest of the program hands out

class HandedOutNamesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts from its own freshly
    // constructed catalogue.
    const TProductInfoList m_catalogue;
};

TEST_F(HandedOutNamesTest, EveryProductOfTheCatalogueHasItsPicture)
{
    for (const ProductInfoPtr &product : m_catalogue.ComList)
        EXPECT_TRUE(TPictures::Has(product->ProductImgName))
            << "product " << product->ProductId << ": " << product->ProductImgName.toStdString();
}

TEST_F(HandedOutNamesTest, EverySeriesHasItsPicture)
{
    for (const ProductInfoPtr &product : m_catalogue.ComList) {
        const QString name = m_catalogue.GetSeriesIconName(product->ProductId);
        EXPECT_TRUE(TPictures::Has(name)) << "product " << product->ProductId << ": " << name.toStdString();
    }
}

TEST_F(HandedOutNamesTest, EveryBatteryStateAProductReportsHasItsPicture)
{
    // Counts the names actually looked up. If all states gave an empty name, the loop would skip
    // everything and pass without having checked anything.
    int named = 0;
    for (const ProductInfoPtr &product : m_catalogue.ComList) {
        for (int state = 0; state < 4; ++state) {
            const QString name = m_catalogue.GetBatteryIconName(product->ProductId, state);
            if (name.isEmpty())
                continue; // that state shows no picture
            ++named;
            EXPECT_TRUE(TPictures::Has(name))
                << "product " << product->ProductId << ", state " << state << ": " << name.toStdString();
        }
    }
    EXPECT_GT(named, 0);
    // The lists are also checked directly, which catches a wrong entry that no product reaches
    // with states 0 to 3. Empty entries are allowed, as above.
    for (const QStringList *set : {&m_catalogue.BatteryIconForLinkPod, &m_catalogue.BatteryIconForTiltaraQ2R,
                                   &m_catalogue.BatteryIconForVerlo})
        for (const QString &name : *set)
            EXPECT_TRUE(name.isEmpty() || TPictures::Has(name)) << name.toStdString();
}

TEST(CommandStripPicturesTest, EveryButtonHasAButtonShapedPicture)
{
    for (const TCommandButtonInfo &info : TCommandStrip::Table()) {
        // The button names in kPictures are plain ASCII, which Latin-1 and UTF-8 read alike; a
        // name with other characters would need Text() instead.
        const QString name = QString::fromLatin1(info.PictureName);
        ASSERT_TRUE(TPictures::Has(name)) << info.PictureName;
        EXPECT_EQ(TPictures::Pixmap(name, QSize(70, 56)).size(), QSize(70, 56)) << info.PictureName;
    }
}

} // namespace
} // namespace davro
