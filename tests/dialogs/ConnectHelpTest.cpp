// The connection help: the walk of cards for each connection method and
// series, Next and Prev and the closing "Close", the sending text of the
// ANT data-transfer card, and the wizard taking input while the modal
// settings dialog is open, staying open when that dialog goes.

#include "dialogs/ConnectHelp.h"
#include "dialogs/ConnectHelpCards.h"
#include "dialogs/ConnectHelpSteps.h"
#include "display/DisplayFonts.h"
#include "display/Pictures.h"
#include "model/AppCommon.h"
#include "model/ProductInfo.h"

#include "CaseName.h"
#include "FakeTranslator.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace davro {
namespace {

// ---------------------------------------------------------------------------
// The walks, without a screen

struct WalkCase {
    const char *Name;
    int Method;
    int Series;
    // Indices into the cards of the method's own page, so 0 under ANT and 0 under Bluetooth LE are
    // different cards.
    std::vector<int> Cards;
};

class ConnectHelpWalkTest : public ::testing::TestWithParam<WalkCase> {};

// Steps through with Next until Next closes: the cards shown, in order.
std::vector<int> Walk(TConnectHelpSteps &steps, std::vector<bool> *closes = nullptr)
{
    std::vector<int> shown;
    // Bounds the loop, so that a Next that never closes fails the comparison instead of hanging
    // the run. The longest walk listed below has five cards.
    for (int guard = 0; guard < 20; ++guard) {
        // No value means that the series has no walk; the list then stays as it is.
        const std::optional<int> card = steps.ShowStep();
        if (!card)
            break;
        shown.push_back(*card);
        // Has to be asked before ButtonNextClick(), which moves on to the next step; asked
        // afterwards, the answer would belong to the following card.
        if (closes)
            closes->push_back(steps.NextCloses());
        if (steps.ButtonNextClick())
            break;
    }
    return shown;
}

TEST_P(ConnectHelpWalkTest, NextShowsTheCardsInOrderAndCloseOnlyOnTheLast)
{
    const WalkCase &walk = GetParam();
    TConnectHelpSteps steps;
    // SetProductInfo() takes the series first and the method second, the reverse of the order in
    // WalkCase.
    ASSERT_TRUE(steps.SetProductInfo(walk.Series, walk.Method));

    std::vector<bool> closes;
    EXPECT_EQ(Walk(steps, &closes), walk.Cards);
    // For a walk of four cards this gives false, false, false, true. Setting back() needs at least
    // one card, so a series without a walk can't be a case here and has its own test.
    std::vector<bool> expected(walk.Cards.size(), false);
    expected.back() = true;
    EXPECT_EQ(closes, expected);
    EXPECT_EQ(steps.MethodPage(),
              walk.Method == CommAnt ? TConnectHelpSteps::kAntPage : TConnectHelpSteps::kBlePage);
}

// The ANT walks differ only in their third card: 2, 5 or 6. Under Bluetooth LE the test indicator
// borrows cards 5 and 7 from the angle meter's walk, so card numbers neither rise steadily nor
// belong to a single series.
INSTANTIATE_TEST_SUITE_P(
    Walks, ConnectHelpWalkTest,
    ::testing::Values(WalkCase{"AntCaliper", CommAnt, SeriesCaliper, {0, 1, 2, 3, 4}},
                      WalkCase{"AntMicrometer", CommAnt, SeriesMicrometer, {0, 1, 5, 3, 4}},
                      WalkCase{"AntIndicator", CommAnt, SeriesIndicator, {0, 1, 6, 3, 4}},
                      WalkCase{"BleAdapterBox", CommBle, SeriesCaliper, {0, 1, 2, 3}},
                      WalkCase{"BleAngleMeter", CommBle, SeriesAngleMeter, {4, 5, 6, 7}},
                      WalkCase{"BleTestIndicator", CommBle, SeriesTestIndicator, {8, 9, 5, 10, 7}}),
    test::CaseName());

TEST(ConnectHelpStepsTest, OnlyAntAndBluetoothAreAccepted)
{
    TConnectHelpSteps steps;
    ASSERT_TRUE(steps.SetProductInfo(SeriesMicrometer, CommAnt));

    // A refused call is not without effect: it returns false and keeps the method, yet the new
    // series has already replaced the micrometer.
    EXPECT_FALSE(steps.SetProductInfo(SeriesIndicator, CommSerial));
    EXPECT_EQ(steps.GetComType(), CommAnt) << "the method stays";
    EXPECT_EQ(steps.GetCardType(), SeriesIndicator) << "the series is taken";
    EXPECT_FALSE(steps.SetProductInfo(SeriesCaliper, CommUsbHid));
    EXPECT_TRUE(steps.SetProductInfo(SeriesAngleMeter, CommBle));
    EXPECT_EQ(steps.GetComType(), CommBle);
}

TEST(ConnectHelpStepsTest, SeriesWithoutAWalkChangesNeitherCardNorButton)
{
    TConnectHelpSteps steps;
    // True only says that the method is accepted. The series may still have no cards, which shows
    // in the empty Cards() and in ShowStep() giving no value.
    ASSERT_TRUE(steps.SetProductInfo(SeriesIndicator, CommBle));

    EXPECT_TRUE(steps.Cards().empty());
    EXPECT_EQ(steps.ShowStep(), std::nullopt);
    EXPECT_FALSE(steps.NextCloses());
    EXPECT_EQ(steps.MethodPage(), TConnectHelpSteps::kBlePage);
}

TEST(ConnectHelpStepsTest, PrevStopsAtTheFirstStepAndCloseStartsOver)
{
    TConnectHelpSteps steps;
    ASSERT_TRUE(steps.SetProductInfo(SeriesCaliper, CommBle));
    steps.ShowStep();
    // The two buttons answer in opposite senses: Prev returns true when it moved back, whereas
    // Next returns true when the wizard should close and false when it moved on.
    EXPECT_FALSE(steps.ButtonPrevClick());
    EXPECT_EQ(steps.GetArrayIndex(), 0);

    EXPECT_FALSE(steps.ButtonNextClick());
    EXPECT_FALSE(steps.ButtonNextClick());
    // Two Next clicks lead from index 0 to 2, and the one Prev that follows leads to 1. In this
    // walk card numbers equal step indices.
    EXPECT_EQ(steps.ShowStep(), 2);
    EXPECT_TRUE(steps.ButtonPrevClick());
    EXPECT_EQ(steps.ShowStep(), 1);

    // Closing returns to the first step; without it the next opening would go on from step 1.
    steps.Closed();
    EXPECT_EQ(steps.ShowStep(), 0);
    EXPECT_FALSE(steps.NextCloses());
}

TEST(ConnectHelpStepsTest, ShorterWalkChosenWhileOpenStandsOnItsLastStep)
{
    TConnectHelpSteps steps;
    ASSERT_TRUE(steps.SetProductInfo(SeriesTestIndicator, CommBle));
    // Four clicks return false and move the index from 0 to 4; the fifth returns true and ends the
    // loop. Closed() is not called, so the walk keeps standing at its end.
    while (!steps.ButtonNextClick())
        steps.ShowStep(); // to the fifth step

    ASSERT_TRUE(steps.SetProductInfo(SeriesAngleMeter, CommBle));
    // The angle meter's walk has only the cards 4, 5, 6 and 7, so index 4 would lie behind its
    // end. The step falls back to index 3, which is card 7, and Next closes there.
    EXPECT_EQ(steps.ShowStep(), 7);
    EXPECT_EQ(steps.GetArrayIndex(), 3);
    EXPECT_TRUE(steps.NextCloses());
}

TEST(ConnectHelpStepsTest, SendingTextFollowsTheAntSeries)
{
    // The text carries \r\n line ends at this level; the wizard's memo shows it without the \r, as
    // the wizard test below checks.
    const QString head =
        QStringLiteral("5-1.Send\r\nPress and hold the MENU key on the measuring instrument to return "
                       "to the measured value display screen. ");
    const QString note =
        QStringLiteral("\r\nNote.ANT communication cannot be performed even after waking up from "
                       "sleep when the computer is put to sleep. Please close DAVRO once and start "
                       "over again.");
    EXPECT_EQ(TConnectHelpSteps::SendTextFor(CommAnt, SeriesCaliper),
              head + QStringLiteral("Press the submit button to transfer the data.") + note);
    EXPECT_EQ(TConnectHelpSteps::SendTextFor(CommAnt, SeriesMicrometer),
              head + QStringLiteral("Press the H TOL button to transfer the data.") + note);
    EXPECT_EQ(TConnectHelpSteps::SendTextFor(CommAnt, SeriesIndicator),
              head + QStringLiteral("Press the DATA button to transfer the data.") + note);
    // No value means there is no text for this series or method, not an empty one. The wizard then
    // leaves the text of its memo alone.
    EXPECT_EQ(TConnectHelpSteps::SendTextFor(CommAnt, SeriesThreePointMicrometer), std::nullopt);
    EXPECT_EQ(TConnectHelpSteps::SendTextFor(CommBle, SeriesCaliper), std::nullopt);
}

TEST(ConnectHelpCardsTest, EveryWalkedCardExistsAndEveryPictureIsDrawn)
{
    for (const int page : {TConnectHelpSteps::kAntPage, TConnectHelpSteps::kBlePage}) {
        const std::span<const TConnectHelpCard> cards = ConnectHelpCards(page);
        // The highest card numbers in the walks above are 6 for ANT and 10 for Bluetooth LE, so 7
        // and 11 cards are just enough for every index to exist.
        EXPECT_EQ(cards.size(), page == TConnectHelpSteps::kAntPage ? 7u : 11u);
        for (const TConnectHelpCard &card : cards)
            for (const TCardPicture &picture : card.Pictures)
                EXPECT_TRUE(TPictures::Has(QString::fromUtf8(picture.Name)))
                    << card.Name << ": " << picture.Name;
    }
}

// ---------------------------------------------------------------------------
// The wizard

class ConnectHelpTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the fonts are there before a wizard is
    // built.
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    // The product's method and series, as the instrument page passes them.
    bool SetProduct(int productId)
    {
        // The id must be one that the catalogue holds, since the product is used right away. Going
        // through the catalogue also checks that real products carry the series and method the
        // walks expect.
        const ProductInfoPtr product = m_catalogue.GetProductInfo(productId);
        return m_help->SetProductInfo(product->Series, product->ComSetting.Method);
    }

    // Next pressed through the window system, as a user presses it: a
    // window blocked by a modal dialog does not get the click.
    void PressNextOnScreen()
    {
        // Needs a wizard that has been shown: windowHandle() is null until the native window
        // exists.
        QPushButton &next = m_help->NextButton();
        // The event goes to the window and not to the button, so the button's centre has to be
        // converted into the wizard's coordinates first.
        QTest::mouseClick(m_help->windowHandle(), Qt::LeftButton, {},
                          next.mapTo(m_help.get(), next.rect().center()));
        QApplication::processEvents();
    }

    const TProductInfoList m_catalogue;
    QWidget m_mainWindow;
    // Declared after m_mainWindow and therefore destroyed before it. In the other order the main
    // window would delete its child, and this pointer would delete it a second time.
    std::unique_ptr<TConnectHelp> m_help = std::make_unique<TConnectHelp>(&m_mainWindow);
};

TEST_F(ConnectHelpTest, AntMicrometerWalksItsCardsAndClosesThenStartsOver)
{
    ASSERT_TRUE(SetProduct(26)); // wireless micrometer, ANT
    m_help->Popup();
    ASSERT_TRUE(m_help->isVisible());
    EXPECT_EQ(m_help->ActivePage(), TConnectHelpSteps::kAntPage);
    EXPECT_FALSE(m_help->PrevButton().isEnabled());

    // Popup() already shows the first card, so four clicks complete the list of five.
    QStringList shown{m_help->ActiveCardName()};
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(&m_help->NextButton(), Qt::LeftButton);
        shown.append(m_help->ActiveCardName());
    }
    // Card names count from 1 and walk indices from 0: this is the walk 0, 1, 5, 3, 4.
    EXPECT_EQ(shown, (QStringList{"Card1_Com_Ready", "Card2_Com_Select", "Card6_Mic_Measure", "Card4_Com_Con",
                                  "Card5_Com_Data"}));
    EXPECT_EQ(m_help->NextButton().text(), QStringLiteral("Close"));
    EXPECT_TRUE(
        m_help->SendMemoText().contains(QStringLiteral("Press the H TOL button to transfer the data.")));
    // SendTextFor() supplies \r\n, so the \r must have been removed on the way into the memo.
    EXPECT_FALSE(m_help->SendMemoText().contains(u'\r'));

    QTest::mouseClick(&m_help->NextButton(), Qt::LeftButton);
    EXPECT_FALSE(m_help->isVisible());

    // The fifth click closed the wizard, which also reset the step; a second opening therefore
    // starts with the first card and turns the button back from "Close" to "Next".
    m_help->Popup();
    EXPECT_EQ(m_help->ActiveCardName(), QStringLiteral("Card1_Com_Ready"));
    EXPECT_EQ(m_help->NextButton().text(), QStringLiteral("Next"));
}

TEST_F(ConnectHelpTest, PrevGoesBackAndIsOffOnTheFirstStep)
{
    ASSERT_TRUE(SetProduct(45)); // wireless two-axis angle display, Bluetooth LE
    m_help->Popup();
    EXPECT_EQ(m_help->ActiveCardName(), QStringLiteral("Card5_270_Ready"));
    QTest::mouseClick(&m_help->NextButton(), Qt::LeftButton);
    QTest::mouseClick(&m_help->NextButton(), Qt::LeftButton);
    // Cards 4, 5 and 6 of the walk bear the names Card5, Card6 and Card7, so two clicks end on
    // Card7; the two Prev clicks below lead back to index 0.
    EXPECT_EQ(m_help->ActiveCardName(), QStringLiteral("Card7_270_Con"));

    QTest::mouseClick(&m_help->PrevButton(), Qt::LeftButton);
    EXPECT_EQ(m_help->ActiveCardName(), QStringLiteral("Card6_270_Search"));
    QTest::mouseClick(&m_help->PrevButton(), Qt::LeftButton);
    EXPECT_FALSE(m_help->PrevButton().isEnabled());
    EXPECT_EQ(m_help->Steps().GetArrayIndex(), 0);
}

TEST_F(ConnectHelpTest, BluetoothProductOfAnotherSeriesOpensTheBluetoothPageUnchanged)
{
    ASSERT_TRUE(SetProduct(26));
    m_help->Popup();
    // Closing ends the ANT walk, so the next product does not inherit its step.
    m_help->close();

    ASSERT_TRUE(SetProduct(41)); // Bluetooth LE indicator: no walk of its own
    m_help->Popup();
    EXPECT_EQ(m_help->ActivePage(), TConnectHelpSteps::kBlePage);
    // Without a walk there is no step to show, so the page keeps the card it already had and the
    // button its caption.
    EXPECT_EQ(m_help->ActiveCard(), 0);
    EXPECT_EQ(m_help->NextButton().text(), QStringLiteral("Next"));
    EXPECT_TRUE(m_help->SendMemoText().contains(QStringLiteral("H TOL"))) << "the sending text stays";
}

TEST_F(ConnectHelpTest, OpenWizardShowsTheWalkOfTheNextProductAdded)
{
    ASSERT_TRUE(SetProduct(26)); // ANT micrometer
    m_help->Popup();
    QTest::mouseClick(&m_help->NextButton(), Qt::LeftButton);

    ASSERT_TRUE(SetProduct(45)); // Bluetooth LE angle display, added while the wizard is open
    // The wizard was not closed in between, so it keeps index 1, which in the angle meter's walk
    // 4, 5, 6, 7 is card 5, Card6_270_Search.
    m_help->Popup();
    EXPECT_EQ(m_help->ActivePage(), TConnectHelpSteps::kBlePage);
    EXPECT_EQ(m_help->ActiveCardName(), QStringLiteral("Card6_270_Search")) << "the second step of its walk";
    EXPECT_TRUE(m_help->PrevButton().isEnabled());
}

TEST_F(ConnectHelpTest, CardsFollowTheInterfaceLanguageButNextAndCloseDoNot)
{
    ASSERT_TRUE(SetProduct(25)); // ANT caliper
    m_help->Popup();
    // Installed only after Popup(), so that a visible wizard has to react to the change of
    // language. The named object keeps the translation in force until the test ends. Its context
    // has to be the class name with its namespace, or no text would be found.
    const test::InstalledTranslator japanese({
        {{QStringLiteral("davro::TConnectHelp"), QStringLiteral("1.Ready")}, QStringLiteral("1.準備")},
        {{QStringLiteral("davro::TConnectHelp"), QStringLiteral("5-1.Send")}, QStringLiteral("5-1.送信")},
        {{QStringLiteral("davro::TConnectHelp"), QStringLiteral("Prev")}, QStringLiteral("戻る")},
        {{QStringLiteral("davro::TConnectHelp"), QStringLiteral("Next")}, QStringLiteral("次へ")},
    });
    QApplication::processEvents(); // the language change reaches the widgets

    QStringList titles;
    // findChildren() also returns labels on cards and pages that are not showing, which is why the
    // count covers both methods.
    for (const QLabel *label : m_help->findChildren<QLabel *>())
        titles.append(label->text());
    EXPECT_EQ(titles.count(QStringLiteral("1.準備")), 3) << "one ANT card and two Bluetooth LE cards";
    // The heading is translated on its own: the table has "5-1.Send" without the text that
    // follows, and the rest of the memo may stay in English.
    EXPECT_TRUE(m_help->SendMemoText().startsWith(QStringLiteral("5-1.送信\n")));
    EXPECT_EQ(m_help->PrevButton().text(), QStringLiteral("戻る"));
    // The table does offer a translation for "Next", so an English caption here shows that it is
    // left untranslated on purpose and not for want of an entry.
    EXPECT_EQ(m_help->NextButton().text(), QStringLiteral("Next"));
}

TEST_F(ConnectHelpTest, SerialProductIsRefused)
{
    EXPECT_FALSE(SetProduct(5)); // caliper on a COM port
    EXPECT_FALSE(m_help->isVisible());
}

TEST_F(ConnectHelpTest, TakesInputWhileTheModalSettingsDialogIsOpen)
{
    ASSERT_TRUE(SetProduct(37)); // test indicator, Bluetooth LE
    QDialog settings(&m_mainWindow);
    settings.setWindowModality(Qt::ApplicationModal);
    settings.show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &settings);

    // A window of its own would be blocked: the click does not arrive.
    QWidget other;
    // A control for the checks below: if this click got through, the platform would not be
    // blocking windows, and the wizard's answer to clicks would prove nothing.
    auto *button = new QPushButton(QStringLiteral("other"), &other);
    bool otherClicked = false;
    QObject::connect(button, &QPushButton::clicked, [&otherClicked] { otherClicked = true; });
    other.show();
    QApplication::processEvents();
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    QApplication::processEvents();
    ASSERT_FALSE(otherClicked) << "the modal dialog blocks other windows";

    m_help->Popup();
    // Qt lets input through to the modal dialog and to windows that are its children. Popup()
    // makes the wizard such a child, and this is what keeps it usable.
    EXPECT_EQ(m_help->parentWidget(), &settings);
    EXPECT_EQ(m_help->ActiveCardName(), QStringLiteral("Card9_KTT_RF_ready"));
    // The test indicator's walk is 8, 9, 5, so the third card is one it shares with the angle
    // meter, hence the other style of name.
    PressNextOnScreen();
    EXPECT_EQ(m_help->ActiveCardName(), QStringLiteral("Card10_KTT_RF_ready2"));
    PressNextOnScreen();
    EXPECT_EQ(m_help->ActiveCardName(), QStringLiteral("Card6_270_Search"));
}

TEST_F(ConnectHelpTest, StaysOpenOverItsOwnerWhenTheModalDialogCloses)
{
    ASSERT_TRUE(SetProduct(34)); // caliper adapter box, Bluetooth LE
    // Held by pointer so that the test can delete the dialog further down while the wizard is
    // still its child.
    auto settings = std::make_unique<QDialog>(&m_mainWindow);
    settings->setWindowModality(Qt::ApplicationModal);
    settings->show();
    QApplication::processEvents();
    m_help->Popup();
    QTest::mouseClick(&m_help->NextButton(), Qt::LeftButton);
    // Changing a widget's parent hides it and can move it, so visibility and position are both
    // checked after the dialog has gone.
    const QPoint place = m_help->pos();

    settings->accept();
    QApplication::processEvents();
    EXPECT_TRUE(m_help->isVisible());
    EXPECT_EQ(m_help->parentWidget(), &m_mainWindow);
    EXPECT_EQ(m_help->pos(), place);
    // Going back to the main window must not restart the walk either: the second card is still
    // showing.
    EXPECT_EQ(m_help->ActiveCardName(), QStringLiteral("Card2_QJ_Search"));

    // Shown over a dialog that is then deleted while it shows.
    settings->show();
    QApplication::processEvents();
    m_help->Popup();
    ASSERT_EQ(m_help->parentWidget(), settings.get());
    // Becomes null if the wizard is deleted. A widget deletes its children when it is destroyed,
    // so the wizard must have left the dialog by then; the assertion ends the test before a dead
    // object is used.
    const QPointer<TConnectHelp> alive(m_help.get());
    settings.reset();
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(m_help->parentWidget(), &m_mainWindow);
    EXPECT_TRUE(m_help->isVisible());
}

} // namespace
} // namespace davro
