// The product selection dialog as the instrument page uses it: a category
// shows its products in catalogue order, a product click closes the dialog
// with that product, which is read exactly once, OK alone gives no product,
// pictures are found without regard to case (a missing one leaves the
// button blank and says so), and every show follows the interface language.

#include "dialogs/ProductSelectFrm.h"
#include "display/DisplayFonts.h"
#include "display/Pictures.h"
#include "display/StyleSheets.h"
#include "model/AppCommon.h"

#include "CaseName.h"
#include "FakeTranslator.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace davro {
namespace {

using test::InstalledTranslator;
using test::TraceCapture;

// Reduces the products to their ids, so that one comparison checks both content and order and a
// failure prints plain numbers. Every pointer is dereferenced, so the list must hold no null
// entry.
std::vector<int> IdsOf(const std::vector<ProductInfoPtr> &products)
{
    std::vector<int> ids;
    for (const ProductInfoPtr &product : products)
        ids.push_back(product->ProductId);
    return ids;
}

// Keeps the order of the buttons, so comparing the result with a list of texts also checks where
// each button stands.
QStringList CaptionsOf(const QList<QAbstractButton *> &buttons)
{
    QStringList captions;
    for (const QAbstractButton *button : buttons)
        captions.append(button->text());
    return captions;
}

// Whether the picture area of a product button holds anything but the
// button's own colours.
bool ShowsPicture(QAbstractButton &button)
{
    // grab() renders the button as it would be painted, so the check sees the real drawing. The
    // coordinates below are widget coordinates used as image pixels, which agree at a device pixel
    // ratio of 1.
    const QImage image = button.grab().toImage();
    // The picture area is centred across the button and starts 8 pixels below its top. For
    // example, a picture 60 wide on a button 120 wide would begin at x = (120 - 60) / 2 = 30.
    const QRect pictureArea((button.width() - TProductSelectFrm::kPictureSize.width()) / 2, 8,
                            TProductSelectFrm::kPictureSize.width(),
                            TProductSelectFrm::kPictureSize.height());
    // The reference colour is taken from the button itself, just inside its corner, so the check
    // does not depend on a fixed background colour.
    const QRgb background = image.pixel(1, 1);
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops.
    for (int y = pictureArea.top(); y <= pictureArea.bottom(); ++y)
        for (int x = pictureArea.left(); x <= pictureArea.right(); ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

// Gives each test its own dialog, driven by real mouse clicks. The usual order is Show,
// ClickCategory, then ClickProduct, because the product buttons depend on the category chosen
// before.
class ProductSelectFrmTest : public ::testing::Test {
protected:
    // Runs before the first fixture object exists, and so before any m_form is built. The fonts
    // are therefore in place when the dialogs measure and draw their captions.
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    // Some tests end with the dialog still open. The body of the destructor runs before the
    // members are destroyed, so the form is hidden while it is still whole.
    ~ProductSelectFrmTest() override { m_form.hide(); }

    // Uses show() rather than exec(), which would block in its own event loop. Processing the
    // events lets showing and layout finish before a test clicks or grabs a button.
    void Show()
    {
        m_form.show();
        QApplication::processEvents();
    }

    // The series number serves directly as index into the category buttons, which relies on the
    // order checked by CategoriesStandInSeriesOrder.
    void ClickCategory(int series)
    {
        QTest::mouseClick(m_form.CategoryButtons().at(series), Qt::LeftButton);
        QApplication::processEvents();
    }

    // The position counts from 0 among the products now shown and is not a product id. The buttons
    // are fetched anew at each call, since a category click or a show may have changed them.
    void ClickProduct(int position)
    {
        QTest::mouseClick(m_form.ProductButtons().at(position), Qt::LeftButton);
        QApplication::processEvents();
    }

    TProductSelectFrm m_form;
};

TEST_F(ProductSelectFrmTest, CategoriesStandInSeriesOrder)
{
    Show();
    // No translator is installed here, so the captions are the English source texts.
    EXPECT_EQ(CaptionsOf(m_form.CategoryButtons()),
              (QStringList{"Vernier Caliper", "Micrometer", "Three Points Micrometer", "Digital Indicator",
                           "Test Indicator", "Digital Level", "Digital Angle Meter"}));
    EXPECT_EQ(m_form.size(), QSize(TProductSelectFrm::kClientWidth, TProductSelectFrm::kClientHeight));
}

TEST_F(ProductSelectFrmTest, AngleMeterCategoryShowsItsSevenProductsInCatalogueOrder)
{
    Show();
    ClickCategory(SeriesAngleMeter);

    // The ids are not in ascending order, so a list sorted by id would fail here.
    EXPECT_EQ(IdsOf(m_form.Selection().ShownProducts()), (std::vector<int>{33, 40, 9, 27, 45, 46, 28}));
    // A separate catalogue supplies the expected names, so the captions are not compared with the
    // dialog's own data.
    const TProductInfoList catalogue;
    QStringList names;
    for (const int id : {33, 40, 9, 27, 45, 46, 28})
        names.append(catalogue.GetProductInfo(id)->Name);
    EXPECT_EQ(CaptionsOf(m_form.ProductButtons()), names);
    // ProductName() holds the caption of the chosen category, not the name of a product.
    EXPECT_EQ(m_form.Selection().ProductName(), QStringLiteral("Digital Angle Meter"));
}

TEST_F(ProductSelectFrmTest, EveryCategoryShowsExactlyItsSeriesInCatalogueOrder)
{
    Show();
    const TProductInfoList catalogue;
    std::size_t shownInAll = 0;
    for (int series = 0; series < TProductSelection::kSeriesCount; ++series) {
        ClickCategory(series);
        QStringList expected;
        // Filtering the catalogue in its own order gives the expected captions, order included.
        for (const ProductInfoPtr &product : catalogue.ComList)
            if (product->Series == series)
                expected.append(product->Name);
        EXPECT_EQ(CaptionsOf(m_form.ProductButtons()), expected) << "series " << series;
        EXPECT_TRUE(m_form.CategoryButtons().at(series)->isChecked());
        shownInAll += static_cast<std::size_t>(expected.size());
    }
    // A product whose series lies outside 0..kSeriesCount - 1 would be counted in no pass and make
    // the sum smaller than the catalogue.
    EXPECT_EQ(shownInAll, catalogue.ComList.size()) << "every product stands in one category";
}

TEST_F(ProductSelectFrmTest, ProductClickClosesWithOkAndTheProductIsReadOnce)
{
    Show();
    ClickCategory(SeriesAngleMeter);
    // Position 4 in the angle meter list 33, 40, 9, 27, 45, 46, 28 is product 45.
    ClickProduct(4);

    EXPECT_FALSE(m_form.isVisible());
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    ProductInfoPtr chosen;
    ASSERT_TRUE(m_form.TryGetSelectProductInfo(chosen));
    EXPECT_EQ(chosen->ProductId, 45);
    // This runs after the read: reading gives up the product but leaves the clicked position as it
    // was.
    EXPECT_EQ(m_form.Selection().SelectedItemIdx(), 4);

    // A fresh pointer shows that the refused read hands out no product; reusing chosen would still
    // hold the first one.
    ProductInfoPtr again;
    EXPECT_FALSE(m_form.TryGetSelectProductInfo(again));
    EXPECT_EQ(again, nullptr);
}

TEST_F(ProductSelectFrmTest, OkWithoutAProductClosesWithOkAndGivesNoProduct)
{
    Show();
    QTest::mouseClick(&m_form.OkButton(), Qt::LeftButton);

    EXPECT_FALSE(m_form.isVisible());
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    ProductInfoPtr chosen;
    // The dialog result is Accepted all the same, so a caller has to go by the return value here
    // to know whether there is a product.
    EXPECT_FALSE(m_form.TryGetSelectProductInfo(chosen));
}

TEST_F(ProductSelectFrmTest, SelectionAndCategorySurviveTheNextShowUntilRead)
{
    Show();
    ClickCategory(SeriesMicrometer);
    ClickProduct(1);
    // SelectedProductId() only looks at the selection, unlike TryGetSelectProductInfo(), so the
    // product is still there to be read at the end.
    const int clicked = m_form.Selection().SelectedProductId();

    Show(); // rebuilds the catalogue
    EXPECT_TRUE(m_form.CategoryButtons().at(SeriesMicrometer)->isChecked());
    // The products are compared by id with those of a newly built selection, because separately
    // built catalogues need not share product objects.
    EXPECT_EQ(IdsOf(m_form.Selection().ShownProducts()),
              IdsOf(TProductSelection().SeriesProducts(SeriesMicrometer)));
    // Cancel does not drop a product clicked earlier: the read below still returns it.
    QTest::mouseClick(&m_form.CancelButton(), Qt::LeftButton);

    ProductInfoPtr chosen;
    ASSERT_TRUE(m_form.TryGetSelectProductInfo(chosen));
    EXPECT_EQ(chosen->ProductId, clicked);
}

TEST_F(ProductSelectFrmTest, EveryCataloguePictureIsFoundWithoutRegardToCase)
{
    // The capture has to start before the form is built, so that messages from its construction
    // are caught too. That is why this test uses a local form instead of m_form, which already
    // exists by now.
    const TraceCapture trace;
    TProductSelectFrm form;
    form.show();
    QApplication::processEvents();

    const QString traced = trace.Lines().join(u'\n');
    EXPECT_FALSE(traced.contains(QStringLiteral("Image set error"))) << traced.toStdString();
    form.ButtonClick(SeriesThreePointMicrometer);
    const ProductInfoPtr threePoint = form.Selection().ShownProducts().front();
    // These two conditions make the case meaningful: the catalogue spells the name in lower case
    // and the picture store has no entry spelled that way. Without them the picture check below
    // would say nothing about case.
    ASSERT_EQ(threePoint->ProductImgName, QStringLiteral("verlothreemicro"));
    ASSERT_FALSE(TPictures::Names().contains(threePoint->ProductImgName)) << "stored as Verlothreemicro";
    EXPECT_TRUE(ShowsPicture(*form.ProductButtons().front()));
    form.hide();
}

TEST_F(ProductSelectFrmTest, MissingPictureLeavesTheButtonBlankAndIsTraced)
{
    const TraceCapture trace;
    // Replaces the picture lookup before the first show. Only SB-270R yields a null pixmap; every
    // other name still goes through TPictures.
    m_form.ProductPicture = [](const QString &name, const QSize &size, qreal ratio) {
        return name.compare(QStringLiteral("SB-270R"), Qt::CaseInsensitive) == 0
                   ? QPixmap()
                   : TPictures::Pixmap(name, size, ratio);
    };
    Show();
    ClickCategory(SeriesAngleMeter);

    EXPECT_TRUE(trace.Contains(
        QStringLiteral("[DBG] TProductSelectFrm Image set error. product image name : SB-270R")));
    const QList<QAbstractButton *> buttons = m_form.ProductButtons();
    ASSERT_EQ(buttons.size(), 7);
    EXPECT_FALSE(ShowsPicture(*buttons.at(6))) << "product 28 uses SB-270R";
    // The neighbour is the control: it shows that ShowsPicture can find a picture here and that
    // one missing picture does not blank the others.
    EXPECT_TRUE(ShowsPicture(*buttons.at(5)));
    EXPECT_FALSE(buttons.at(6)->text().isEmpty());
}

TEST_F(ProductSelectFrmTest, NamesAndCaptionsFollowALanguageSwitchAtTheNextShow)
{
    Show();
    ClickCategory(SeriesAngleMeter);
    // The displayed English name is also the source text under which the translator below is asked
    // for it.
    const QString english = m_form.ProductButtons().at(6)->text();
    m_form.hide();

    // Each key pairs a translation context with a source text. Product names are looked up under
    // TProductInfoList, category captions under the dialog's class name with its namespace.
    const InstalledTranslator japanese({
        {{QStringLiteral("TProductInfoList"), english}, QStringLiteral("傾斜ブロック SB-270R")},
        {{QStringLiteral("davro::TProductSelectFrm"), QStringLiteral("Digital Angle Meter")},
         QStringLiteral("デジタル角度計")},
    });
    QApplication::processEvents(); // the language change reaches the widgets
    // The category caption changes with the language event itself, while the dialog is still
    // hidden. The product names are checked only after the next show.
    EXPECT_EQ(m_form.CategoryButtons().at(SeriesAngleMeter)->text(), QStringLiteral("デジタル角度計"));

    Show();
    EXPECT_EQ(m_form.ProductButtons().at(6)->text(), QStringLiteral("傾斜ブロック SB-270R"));
    ProductInfoPtr none;
    EXPECT_FALSE(m_form.TryGetSelectProductInfo(none));
}

// Product captions: the buttons keep their white in every style, so the
// caption must stay dark on it, and a long name must stay inside its button.

// The caption rows of a product button: below the picture, inside the side margins.
constexpr int kCaptionTop = 8 + 60 + 4;
constexpr int kCaptionMargin = 4;

// qGray gives a weighted brightness from 0 (black) to 255 (white). A grey of 80 counts as dark and
// one of 96 does not, so the pale edge pixels of smoothed letters are not taken for a dark
// caption.
bool IsDark(QRgb pixel)
{
    return qGray(pixel) < 96;
}

TEST_F(ProductSelectFrmTest, CaptionsAreDarkAndInsideTheirButtonInTheDarkStyle)
{
    // Set before the show, so the buttons are painted with the dark style's palette in force.
    m_form.setPalette(TStyleSheets::Palette(TStyleSheets::TabletDark));
    Show();
    for (int series = 0; series < TProductSelection::kSeriesCount; ++series) {
        ClickCategory(series);
        for (QAbstractButton *button : m_form.ProductButtons()) {
            const QImage image = button->grab().toImage();
            const QRgb background = image.pixel(1, 1);
            bool dark = false;
            bool outside = false;
            for (int y = kCaptionTop; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    // One dark pixel in the caption rows is enough, whereas a single differing
                    // pixel in a side margin is already too many.
                    dark = dark || IsDark(pixel);
                    // On a button 120 wide the margins are columns 0 to 3 and 116 to 119.
                    const bool inMargin = x < kCaptionMargin || x >= image.width() - kCaptionMargin;
                    outside = outside || (inMargin && pixel != background);
                }
            }
            EXPECT_TRUE(dark) << button->text().toStdString() << ": no dark caption on the white button";
            EXPECT_FALSE(outside) << button->text().toStdString() << ": caption runs past the button's sides";
        }
    }
}

struct CaptionCase {
    const char *Name;
    QString Caption;
    int Lines;     // lines expected
    bool Elided;   // the last line ends with an ellipsis
};

class ProductCaptionLinesTest : public ::testing::TestWithParam<CaptionCase> {
protected:
    static void SetUpTestSuite() { TDisplayFonts::Install(); }
};

TEST_P(ProductCaptionLinesTest, WrapsIntoTwoLinesOfTheButtonWidthAtMost)
{
    const CaptionCase &given = GetParam();
    // The same font and width go to CaptionLines and to the metrics below; otherwise the measured
    // widths would say nothing about its wrapping.
    QFont font(TDisplayFonts::UiFace);
    font.setPointSize(8);
    constexpr int kWidth = 112;
    const QFontMetrics metrics(font);

    const QStringList lines = TProductSelectFrm::CaptionLines(given.Caption, font, kWidth);

    // Has to be an ASSERT, because lines.last() below needs a list that is not empty.
    ASSERT_EQ(lines.size(), given.Lines) << lines.join(u'|').toStdString();
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), kWidth) << line.toStdString();
    // The single ellipsis character, so three separate dots would not count.
    const QChar ellipsis(0x2026);
    EXPECT_EQ(lines.last().endsWith(ellipsis), given.Elided) << lines.last().toStdString();
    if (!given.Elided) {
        // Nothing lost: the lines joined give the caption, blanks aside.
        QString joined = lines.join(QString());
        // remove() changes the string it is called on, so the constant test case is copied first.
        // Both sides lose their blanks because wrapping may drop the one at the break.
        QString caption = given.Caption;
        EXPECT_EQ(joined.remove(u' '), caption.remove(u' '));
    }
}

// The third caption has no blank at all, so it can fit only by breaking inside the word; as it is
// not elided, the test also checks that no character is lost there.
INSTANTIATE_TEST_SUITE_P(
    Captions, ProductCaptionLinesTest,
    ::testing::Values(
        CaptionCase{"ShortNameOneLine", QStringLiteral("Caliper"), 1, false},
        CaptionCase{"TwoWordsWrapAtTheBlank", QStringLiteral("Digital Caliper Height Gauge"), 2, false},
        CaptionCase{"WordWiderThanTheLineBreaksAnywhere",
                    QStringLiteral("Caliper(LinkPod)forWireless"), 2, false},
        CaptionCase{"TooLongForTwoLinesIsElided",
                    QStringLiteral("Digital Caliper with Wireless Link and Data Output for the Inspection Bench"),
                    2, true}),
    test::CaseName());

// ---------------------------------------------------------------------------
// The selection without a screen

TEST(ProductSelectionTest, ReadingNeedsAClickAndForgetsIt)
{
    TProductSelection selection;
    ProductInfoPtr product;
    EXPECT_FALSE(selection.TryGetSelectProductInfo(product));

    selection.ButtonClick(SeriesLevel, QStringLiteral("Digital Level"));
    // The number of shown products is the first position past the end. Such a click is refused and
    // leaves the selected id at -1, which means nothing is selected.
    EXPECT_FALSE(selection.ProductClick(static_cast<int>(selection.ShownProducts().size())));
    EXPECT_EQ(selection.SelectedProductId(), -1);
    ASSERT_TRUE(selection.ProductClick(0));
    // Rebuilding between click and read shows that the selection outlives the product list it was
    // made from.
    selection.RebuildProductList();

    ASSERT_TRUE(selection.TryGetSelectProductInfo(product));
    EXPECT_EQ(product->ProductId, selection.SeriesProducts(SeriesLevel).front()->ProductId);
    EXPECT_EQ(product->Series, SeriesLevel);
    EXPECT_FALSE(selection.TryGetSelectProductInfo(product));
}

TEST(ProductSelectionTest, CategoryOutsideTheSeriesIsIgnored)
{
    TProductSelection selection;
    selection.ButtonClick(SeriesIndicator, QStringLiteral("Digital Indicator"));
    // kSeriesCount and -1 are the nearest values outside the valid range on either side. Both
    // clicks must leave the earlier category in place.
    selection.ButtonClick(TProductSelection::kSeriesCount, QStringLiteral("none"));
    selection.ButtonClick(-1, QStringLiteral("none"));

    EXPECT_EQ(selection.ImageIndex(), SeriesIndicator);
    // Asking for the products of a series that does not exist gives an empty list, not an error.
    EXPECT_TRUE(selection.SeriesProducts(TProductSelection::kSeriesCount).empty());
}

} // namespace
} // namespace davro
