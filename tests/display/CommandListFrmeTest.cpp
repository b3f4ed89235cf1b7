// The command strip widget, drawn offscreen: the product's buttons in order
// with their hints and pictures, clicks that reach the callback of the
// button with the strip's current device, the colours, the flow onto a
// second row and the hints in a new language.

#include "display/CommandListFrme.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include "display/DisplayFonts.h"
#include "display/Pictures.h"
#include "model/ProductInfo.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QStringList>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace davro {
namespace {

// The function-local static is built on the first call and shared by the tests that follow, which
// only read it through the const reference. Products are looked up by number, so the expected
// hints and button counts below depend on which number a test asks for.
const TProductInfoList &Catalogue()
{
    static const TProductInfoList catalogue;
    return catalogue;
}

TProductInfo EveryButtonProduct()
{
    // Seventeen flags, each set, so the strip has no button to leave out. Tests that use this
    // product therefore expect 17 buttons, and button i matches row i of the strip's table.
    TCommandListPainInfo pane(true, true, true, true, true, true, true, true, true, true, true, true, true,
                              true, true, true, true);
    TProductInfo product;
    product.CmdListPain = std::make_shared<const TCommandListPainInfo>(pane);
    return product;
}

// Reads the hints in the order Buttons() returns them, so comparing the list checks both which
// buttons exist and their order.
QStringList ToolTips(const TCommandListFrme &strip)
{
    QStringList tips;
    for (const QAbstractButton *button : strip.Buttons())
        tips << button->toolTip();
    return tips;
}

class CommandListFrmeTest : public ::testing::Test {
protected:
    // Installs the fonts once, before the first strip of the suite is built. The reason for a
    // failed install is printed with the assertion.
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(TDisplayFonts::Install(&error)) << error.toStdString();
    }

    void SetUp() override
    {
        // At 800 pixels the nine 80-pixel buttons of product 6 fit on one row, while all seventeen
        // do not. A test about the flow sets its own width.
        m_strip.resize(800, 100);
        m_strip.show();
    }

    // Lays the strip out at its current width.
    void Settle()
    {
        // activate() applies the new geometry at once instead of with a later event, and
        // processEvents() then delivers the pending resize and paint events. Without this step the
        // buttons could still have old positions when a test clicks them or samples their pixels.
        m_strip.layout()->activate();
        QCoreApplication::processEvents();
    }

    TCommandListFrme m_strip;
};

TEST_F(CommandListFrmeTest, ShowsTheProductsButtonsInOrderWithTheirHints)
{
    // The full list is compared, so an extra, missing or swapped button fails as well as a wrong
    // hint.
    m_strip.UpdateCommandList(2, *Catalogue().GetProductInfo(6)); // micrometer, N series
    EXPECT_EQ(ToolTips(m_strip), (QStringList{"Record", "Delete", "PRESET Button", "Resolution", "Reset",
                                              "Hold", "Delete all cell range",
                                              "Write position initialization", "Create new file button"}));
    for (const QAbstractButton *button : m_strip.Buttons()) {
        EXPECT_EQ(button->size(), QSize(80, 70));
        // The words appear in the hint alone; the face of a button carries a picture and no text.
        EXPECT_TRUE(button->text().isEmpty());
    }
}

TEST_F(CommandListFrmeTest, EachButtonHasItsPictureOrStaysBlankWithoutOne)
{
    m_strip.UpdateCommandList(2, EveryButtonProduct());
    const auto buttons = m_strip.Buttons();
    ASSERT_EQ(buttons.size(), 17);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // The index into the table is valid because the product enables every button. With a
        // product that skips some, button i and row i would drift apart.
        const TCommandButtonInfo &info = TCommandStrip::Table()[static_cast<std::size_t>(i)];
        const bool exists = TPictures::Has(QString::fromLatin1(info.PictureName));
        // Comparing two booleans tests both directions: a picture that exists must give an icon,
        // and a missing one must leave the icon null rather than a broken image.
        EXPECT_EQ(!buttons[i]->icon().isNull(), exists) << info.PictureName;
        EXPECT_EQ(buttons[i]->iconSize(), QSize(70, 56));
    }
}

TEST_F(CommandListFrmeTest, AClickReachesTheButtonsCallbackWithTheLastDevice)
{
    std::vector<int> held;
    std::vector<int> recorded;
    // The callbacks are set on the model before the buttons exist and must survive both updates
    // below.
    m_strip.Model().CommadButton_HOLD = [&held](int deviceId) { held.push_back(deviceId); };
    m_strip.Model().CommadButton_REC = [&recorded](int deviceId) { recorded.push_back(deviceId); };
    // Two updates with different devices and products: the second replaces the first, so the click
    // must report 7 and not 5.
    m_strip.UpdateCommandList(5, *Catalogue().GetProductInfo(19));
    m_strip.UpdateCommandList(7, *Catalogue().GetProductInfo(6));
    Settle();

    test::TraceCapture trace;
    // Counting from zero, Hold is the sixth button of product 6, after Record, Delete, PRESET,
    // Resolution and Reset. The assertion on the hint stops the test if that order changes, before
    // a wrong button is clicked.
    QAbstractButton *hold = m_strip.Buttons().at(5);
    ASSERT_EQ(hold->toolTip(), QStringLiteral("Hold"));
    QTest::mouseClick(hold, Qt::LeftButton);

    EXPECT_EQ(held, std::vector<int>{7});
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(trace.Lines(), QStringList{QStringLiteral("[DBG] OnClickForHoldBtn device id = 7")});
}

TEST_F(CommandListFrmeTest, EveryPlaceOnTheStripRunsItsOwnHandler)
{
    // One handler name for each table row, in table order. The names are compared with the traced
    // text letter by letter, so their spelling here must match the trace exactly.
    const QStringList handlers{"OnClickForModeBtn",    "OnClickForRecBtn",        "OnClickForDelBtn",
                               "OnClickForRresetBtn",  "OnClickForZeroBtn",       "OnClickForHalfBtn",
                               "OnClickForRefBtn",     "OnClickForDirctBtn",      "OnClickForCoffBtn",
                               "OnClickForUnitBtn",    "OnClickForResolutionBtn", "OnClickForModeClearBtn",
                               "OnClickForResetBtn",   "OnClickForHoldBtn",       "OnClickForAllDelBtn",
                               "OnClickForWPosRstBtn", "OnClickFOrNewFileBtn"};
    std::vector<int> calls;
    // Callback is a pointer to a member of the model, so this loop fills the slot named by each
    // row without listing the slots by hand. A new row in the table is covered without a change
    // here.
    for (const TCommandButtonInfo &row : TCommandStrip::Table())
        m_strip.Model().*row.Callback = [&calls](int deviceId) { calls.push_back(deviceId); };
    m_strip.UpdateCommandList(9, EveryButtonProduct());
    Settle();

    test::TraceCapture trace;
    for (QAbstractButton *button : m_strip.Buttons())
        QTest::mouseClick(button, Qt::LeftButton);

    QStringList expected;
    for (const QString &handler : handlers)
        expected << QStringLiteral("[DBG] %1 device id = 9").arg(handler);
    // The clicks go from first to last, so a handler wired to the wrong place shows up as two
    // lines out of order.
    EXPECT_EQ(trace.Lines(), expected);
    // Seventeen nines: each click ran one callback, with the device given to the update.
    EXPECT_EQ(calls, std::vector<int>(17, 9));
}

TEST_F(CommandListFrmeTest, AClickWithoutACallbackDoesNothing)
{
    // No callback is set, so the clicks must neither fail nor trace. The handler's trace line thus
    // depends on a callback being there.
    m_strip.UpdateCommandList(3, *Catalogue().GetProductInfo(19));
    Settle();
    test::TraceCapture trace;
    for (QAbstractButton *button : m_strip.Buttons())
        QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(trace.Lines().isEmpty()) << trace.Lines().join(u'\n').toStdString();
}

TEST_F(CommandListFrmeTest, ClearingRemovesTheButtonsAndKeepsTheDevice)
{
    m_strip.UpdateCommandList(5, *Catalogue().GetProductInfo(29));
    m_strip.ClearCommandButtons();
    // The list is empty right after the call, while the widgets themselves may still be waiting
    // for deletion.
    EXPECT_TRUE(m_strip.Buttons().isEmpty());
    EXPECT_EQ(m_strip.GetDeviceId(), 5);
    // Carries out postponed deletions now, so the search for child widgets sees only what really
    // stays.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_strip.findChildren<QAbstractButton *>().isEmpty());

    m_strip.UpdateCommandList(5, *Catalogue().GetProductInfo(29));
    // Eight and not sixteen: the rebuild starts from an empty strip.
    EXPECT_EQ(m_strip.Buttons().size(), 8);
}

TEST_F(CommandListFrmeTest, ButtonsAreWhiteOnTheCategoryColourAndTheClickedOneTurnsGrey)
{
    m_strip.UpdateCommandList(1, *Catalogue().GetProductInfo(10));
    Settle();
    QAbstractButton *first = m_strip.Buttons().at(0);
    QAbstractButton *second = m_strip.Buttons().at(1);

    // The button corners lie outside the centred picture.
    const auto cornerOf = [this](const QAbstractButton *button) {
        // The whole strip is grabbed, so the pixel is addressed in the strip's coordinates, the
        // ones geometry() uses for a child. One pixel in from the corner is inside the button.
        const QImage image = m_strip.grab().toImage();
        return image.pixelColor(button->geometry().topLeft() + QPoint(1, 1));
    };
    // Pixel (0, 0) lies in the gap before the first button and so shows the strip's own
    // background.
    EXPECT_EQ(m_strip.grab().toImage().pixelColor(0, 0), QColor(255, 255, 234));
    EXPECT_EQ(cornerOf(first), QColor(255, 255, 255));

    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(cornerOf(first), QColor(230, 230, 230));
    QTest::mouseClick(second, Qt::LeftButton);
    // The first button must turn white again when the second is clicked, so grey marks the last
    // click only.
    EXPECT_EQ(cornerOf(first), QColor(255, 255, 255));
    EXPECT_EQ(cornerOf(second), QColor(230, 230, 230));
}

TEST_F(CommandListFrmeTest, ButtonsFlowOntoAnotherRowWhenTheStripIsNarrow)
{
    m_strip.UpdateCommandList(1, EveryButtonProduct());
    // Room for exactly three buttons with a gap before, between and after them. Button 3 must wrap
    // to the start of the next row; seventeen buttons make five full rows and a sixth with two.
    m_strip.resize(3 * 80 + 4 * TCommandListFrme::ButtonGap, 400);
    Settle();
    const auto buttons = m_strip.Buttons();
    EXPECT_EQ(buttons[2]->y(), buttons[0]->y());
    EXPECT_GT(buttons[3]->y(), buttons[0]->y());
    EXPECT_EQ(buttons[3]->x(), buttons[0]->x());
    // Six rows of three: the height the owner's layout leaves for it.
    EXPECT_EQ(m_strip.heightForWidth(m_strip.width()), 6 * 70 + 7 * TCommandListFrme::ButtonGap);
    // Wide enough, one row.
    EXPECT_EQ(m_strip.heightForWidth(17 * 82 + 2), 70 + 2 * TCommandListFrme::ButtonGap);
}

TEST_F(CommandListFrmeTest, AnEmptyStripKeepsTheHeightOfOneRow)
{
    // No update has run, so there are no buttons. The height must still be that of one row, which
    // keeps the owner's layout from jumping when buttons arrive.
    EXPECT_EQ(m_strip.heightForWidth(800), 70 + 2 * TCommandListFrme::ButtonGap);
    EXPECT_EQ(m_strip.sizeHint().height(), 70 + 2 * TCommandListFrme::ButtonGap);
}

// Translates the strip's hints into test texts.
class HintTranslator : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QByteArray(context) == "TCommandListFrme")
            return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
        // A null string tells Qt that this translator has no text, so other contexts keep theirs.
        return {};
    }
    // The base class reports an empty translator when no file was loaded, and Qt sends no language
    // change for an empty one.
    bool isEmpty() const override { return false; }
};

TEST_F(CommandListFrmeTest, HintsFollowALanguageChange)
{
    m_strip.UpdateCommandList(1, *Catalogue().GetProductInfo(10));
    HintTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Widgets get the language change as a posted event, so it has to be delivered before the
    // hints are read, and again after the removal.
    QCoreApplication::sendPostedEvents();
    // The hints are copied first and compared after the removal, when the strip is back in its
    // source language.
    const QStringList translated = ToolTips(m_strip);
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(translated, (QStringList{"<Record>", "<Delete>", "<Resolution>", "<Delete all cell range>",
                                       "<Write position initialization>", "<Create new file button>"}));
    EXPECT_EQ(ToolTips(m_strip).front(), QStringLiteral("Record"));
}

} // namespace
} // namespace davro
