// The device list panel drawn offscreen: rows in the panels of their
// series with their numbers and colours, clicks on a row's name and button,
// the button's caption following the open's result and the row's state in
// any language, the selection colour by pixels, closing and opening the
// categories, the wheel, and the batch-record method by position.

#include "display/CommunicationListFrame.h"

#include "display/CategoryAccordion.h"
#include "display/MeasureNameDispPanel.h"
#include "display/Pictures.h"
#include "display/StoredColor.h"

#include "CaseName.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>

namespace davro {
namespace {

// Translates the panel's captions into Japanese, as a language module would.
class JapaneseCaptions final : public QTranslator {
public:
    // Needed because nothing was loaded from a file: Qt announces no language change for a
    // translator that calls itself empty.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Keyed by context and source text together, since the row captions and the list captions
        // are looked up under different contexts.
        static const std::map<std::pair<QString, QString>, QString> texts{
            {{"TMeasureNameDispFrme", "Connect"}, QStringLiteral("接続")},
            {{"TMeasureNameDispFrme", "Disconn"}, QStringLiteral("切断")},
            {{"TCommunicationListFrme", "Micrometer"}, QStringLiteral("マイクロメータ")},
            {{"TCommunicationListFrme", "Batch Rec"}, QStringLiteral("一括記録")},
        };
        const auto it = texts.find({QString::fromLatin1(context), QString::fromLatin1(sourceText)});
        // A null string for an unknown pair makes Qt fall back to the source text, so captions not
        // listed here stay English.
        return it == texts.end() ? QString() : it->second;
    }
};

// The widget drawn into an image of 8 bits a channel.
QImage Rendered(QWidget &widget)
{
    // A fixed pixel format lets the tests compare colours exactly. The magenta fill makes an area
    // the widget leaves unpainted stand out instead of passing for a background.
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// The fixture plays the part of the panel's owner. The requests are answered from SeriesOf,
// SeriesPicture and Opening, which a test sets beforehand, and the notifications are collected in
// Shown, Closed, BatchCodes and TimerResets for checking afterwards.
class CommunicationListFrameTest : public ::testing::Test {
protected:
    CommunicationListFrameTest()
    {
        Frame.RequestProductInfo = [this](int id) -> ProductInfoPtr {
            auto product = std::make_shared<TProductInfo>();
            // at() throws for a device whose series was not entered, so a wrong id shows up at
            // once instead of landing in a default panel.
            product->Series = SeriesOf.at(id);
            return product;
        };
        Frame.RequestSeriesIcon = [this](int) { return SeriesPicture; };
        Frame.SetSingleDisplay = [this](int id) { Shown.push_back(id); };
        // Devices listed in Opening open with result 1; others answer 0, which counts as a failed
        // open.
        Frame.RequestConnectDevice = [this](int id) { return Opening.contains(id) ? 1 : 0; };
        Frame.RequestDisconnectDevice = [this](int id) { Closed.push_back(id); };
        Frame.RequestAllDeviceRecord = [this](int type) { BatchCodes.push_back(type); };
        Frame.RecordTimerReset = [this] { ++TimerResets; };
        Frame.resize(360, 900);
        Frame.show();
    }
    ~CommunicationListFrameTest() override
    {
        // Runs before the members are destroyed, so rows waiting for deletion go while the panel
        // and the maps still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Add(int id, int series, int iconColor = 0x000035C1)
    {
        // The series must be known before the device is added, because the product callback looks
        // it up by id.
        SeriesOf[id] = series;
        TDeviceInfo device;
        device.DeviceId = id;
        device.Name = QStringLiteral("Device %1").arg(id);
        device.Display->Color->Icon = iconColor;
        Frame.AddCommList(device);
        // Lets the layout place the new row, so that geometry checks and clicks meet its final
        // position.
        QApplication::processEvents();
    }

    TMeasureNameDispFrme &Row(int id)
    {
        TMeasureNameDispFrme *row = Frame.Row(id);
        // Names the missing id in the failure message. An ASSERT cannot be used here, as it needs
        // a function that returns void.
        EXPECT_TRUE(row) << "no row for " << id;
        return *row;
    }

    QString Caption(int id) { return Row(id).ConnectDisConnectButton()->text(); }
    void ClickButton(int id) { QTest::mouseClick(Row(id).ConnectDisConnectButton(), Qt::LeftButton); }

    TCommunicationListFrme Frame;
    std::map<int, int> SeriesOf;
    QString SeriesPicture;
    std::set<int> Opening;
    std::vector<int> Shown;
    std::vector<int> Closed;
    std::vector<int> BatchCodes;
    int TimerResets = 0;
};

TEST_F(CommunicationListFrameTest, RowsSitInThePanelOfTheirSeriesOneBelowTheOther)
{
    Add(7, SeriesMicrometer);
    Add(12, SeriesMicrometer);
    // Added last but with the smallest number and into another panel, so the checks below depend
    // on the series and not on the order of adding.
    Add(3, SeriesLevel);
    TCategoryAccordion &group = *Frame.MeasureCategoryGroup();

    // Ancestry is tested rather than the direct parent, because a scroll area holds its rows
    // inside an inner widget.
    EXPECT_TRUE(group.ScrollBox(SeriesMicrometer)->isAncestorOf(&Row(7)));
    EXPECT_TRUE(group.ScrollBox(SeriesMicrometer)->isAncestorOf(&Row(12)));
    EXPECT_TRUE(group.ScrollBox(SeriesLevel)->isAncestorOf(&Row(3)));
    EXPECT_EQ(group.ScrollBox(SeriesMicrometer)->objectName(), QStringLiteral("MicrometerScrollBox"));
    // Object names are compared literally, with the spelling the panel uses.
    EXPECT_EQ(group.Panel(SeriesLevel)->objectName(), QStringLiteral("DegitalLevelGroup"));

    // The number is padded to two digits, 7 becoming "07", while the row's object name keeps the
    // plain id.
    EXPECT_EQ(Row(7).MeasureNumber()->text(), QStringLiteral("07"));
    EXPECT_EQ(Row(12).MeasureNumber()->text(), QStringLiteral("12"));
    EXPECT_EQ(Row(12).MeasureNameLabel()->text(), QStringLiteral("Device 12"));
    EXPECT_EQ(Row(7).objectName(), QStringLiteral("CommPanel7"));
    EXPECT_EQ(Caption(7), QStringLiteral("Connect"));

    const int boxWidth = group.ScrollBox(SeriesMicrometer)->viewport()->width();
    EXPECT_EQ(Row(7).geometry(), QRect(0, 0, boxWidth, 51));
    // Rows are 51 high but start every 50 pixels, so each overlaps the one above by a single pixel
    // line. The second row of the panel therefore begins at 50.
    EXPECT_EQ(Row(12).geometry(), QRect(0, 50, boxWidth, 51));
}

TEST_F(CommunicationListFrameTest, TheNumberAndTheIconTileTakeTheIconColourAndTheNameItsGrey)
{
    // Unlike the fixture's default colour, so a row that ignored the device's own setting would
    // fail. The expected value goes through the same conversion from the stored form.
    Add(4, SeriesCaliper, 0x00336699);
    const QColor icon = ColorFromStored(0x00336699);

    EXPECT_EQ(Row(4).MeasureNumber()->palette().color(QPalette::WindowText), icon);
    // The name has a fixed grey and must not follow the icon colour.
    EXPECT_EQ(Row(4).MeasureNameLabel()->palette().color(QPalette::WindowText), QColor(0x5C, 0x5C, 0x5E));
    const QImage tile = Rendered(*Row(4).findChild<QWidget *>(QStringLiteral("dummyLabel")));
    EXPECT_EQ(tile.pixelColor(1, 1), icon);
}

TEST_F(CommunicationListFrameTest, PicturesThatExistAreShownAndMissingOnesShowNone)
{
    // The pictures must be available at all, or the checks below would fail for a reason that has
    // nothing to do with the rows.
    ASSERT_TRUE(TPictures::Has(QStringLiteral("Png_16_help")));
    // The callback reads this member when it is asked, so it has to be set before each Add.
    SeriesPicture = QStringLiteral("Png_18_stop");
    Add(1, SeriesCaliper);
    SeriesPicture = QStringLiteral("NoSuchPicture");
    Add(2, SeriesCaliper);

    EXPECT_FALSE(Row(1).MeasureIconImg()->pixmap().isNull());
    // An unknown picture name leaves that one label empty; the row is still built and its status
    // icon still shown.
    EXPECT_TRUE(Row(2).MeasureIconImg()->pixmap().isNull());
    EXPECT_FALSE(Row(2).ConnectStatusIconImg()->pixmap().isNull()) << "the unknown state's icon";

    Frame.ChangeConnectImage(2, ConnectOpen);
    EXPECT_EQ(Row(2).Row().StatusPicture(), QStringLiteral("Png_17_connection"));
    EXPECT_FALSE(Row(2).ConnectStatusIconImg()->pixmap().isNull());
}

TEST_F(CommunicationListFrameTest, AClickOnTheNameShowsTheDevice)
{
    Add(5, SeriesIndicator);
    QTest::mouseClick(Row(5).MeasureNameLabel(), Qt::LeftButton);
    EXPECT_EQ(Shown, std::vector<int>({5}));
    // Showing a device must not open it, so the caption stays as it was.
    EXPECT_EQ(Caption(5), QStringLiteral("Connect"));
}

TEST_F(CommunicationListFrameTest, TheCaptionFollowsTheOpensResult)
{
    Add(1, SeriesCaliper);
    Add(2, SeriesCaliper);
    // Device 1 will open and device 2 will fail, so two clicks cover both outcomes.
    Opening = {1};

    ClickButton(1);
    ClickButton(2);

    // The button shows the device as well as opening it, also when the open fails.
    EXPECT_EQ(Shown, std::vector<int>({1, 2}));
    EXPECT_EQ(Caption(1), QStringLiteral("Disconn"));
    // The caption follows the result of the open and not the click: after a 0 it must still offer
    // Connect.
    EXPECT_EQ(Caption(2), QStringLiteral("Connect"));

    ClickButton(1);
    EXPECT_EQ(Caption(1), QStringLiteral("Connect"));
    // Only the second click on device 1 asks for a disconnect; device 2 never got that far.
    EXPECT_EQ(Closed, std::vector<int>({1}));

    // A silent reconnect whose open fails keeps Connect as well.
    Frame.ConnectDeviceByID(2);
    // Opening by id takes a different way in than the click, yet must leave the same caption after
    // a failure.
    EXPECT_EQ(Caption(2), QStringLiteral("Connect"));
}

TEST_F(CommunicationListFrameTest, AfterALanguageSwitchTheButtonStillDisconnects)
{
    Add(1, SeriesCaliper);
    Add(2, SeriesMicrometer);
    Opening = {1};
    // Connected before the switch, so the row carries its state across the change of language.
    ClickButton(1);

    JapaneseCaptions japanese;
    QCoreApplication::installTranslator(&japanese);
    QApplication::processEvents();
    EXPECT_EQ(Caption(1), QStringLiteral("切断"));
    EXPECT_EQ(Caption(2), QStringLiteral("接続"));
    EXPECT_EQ(Frame.MeasureCategoryGroup()->Caption(SeriesMicrometer), QStringLiteral("マイクロメータ"));
    EXPECT_EQ(Frame.BatchRecordButton()->text(), QStringLiteral("一括記録"));

    // The button now reads 切断, not Disconn. The click must still disconnect, which works only if
    // the row decides by its state and not by comparing caption text.
    ClickButton(1);
    EXPECT_EQ(Closed, std::vector<int>({1}));
    EXPECT_EQ(Caption(1), QStringLiteral("接続"));
    Frame.ConnectDeviceAll();
    // Opening them all reaches device 1 again, and its caption is the translated one.
    EXPECT_EQ(Caption(1), QStringLiteral("切断"));
    Frame.DisconnectDeviceAll();
    // One entry from the click and one from the call for all devices. Device 2 never opened, so it
    // is not asked to close.
    EXPECT_EQ(Closed, std::vector<int>({1, 1}));

    // The translator is a local object, so it is taken out before it goes; the captions must then
    // return to English.
    QCoreApplication::removeTranslator(&japanese);
    QApplication::processEvents();
    EXPECT_EQ(Caption(1), QStringLiteral("Connect"));
}

TEST_F(CommunicationListFrameTest, TheSelectedRowIsPaintedInTheSelectionColour)
{
    Add(1, SeriesCaliper);
    Add(2, SeriesCaliper);
    const QColor window = Row(1).palette().color(QPalette::Window);
    // If the normal background already had the selection colour, the checks below could not tell a
    // selected row from another.
    ASSERT_NE(window, QColor(0xA6, 0xCB, 0xF0));
    EXPECT_EQ(ColorFromStored(TDeviceRowState::kSelectedColor), QColor(0xA6, 0xCB, 0xF0));

    Frame.SetActivePanel(2);
    QApplication::processEvents();

    // A pixel of the row's own background, left of its status icon.
    const auto background = [this](int id) { return Rendered(Row(id)).pixelColor(1, 25); };
    EXPECT_EQ(background(2), QColor(0xA6, 0xCB, 0xF0));
    EXPECT_EQ(background(1), window);

    Frame.SetActivePanel(1);
    QApplication::processEvents();
    EXPECT_EQ(background(1), QColor(0xA6, 0xCB, 0xF0));
    // Selecting row 1 must also restore row 2, so that one row at a time is marked.
    EXPECT_EQ(background(2), window);
}

TEST_F(CommunicationListFrameTest, EmptyCategoriesCloseAndTheHeaderOpensAndClosesAPanel)
{
    // Five devices in one series and two in another give two different panel heights, and the
    // other five series stay empty.
    for (int id = 1; id <= 5; ++id)
        Add(id, SeriesCaliper);
    Add(6, SeriesMicrometer);
    Add(7, SeriesMicrometer);
    TCategoryAccordion &group = *Frame.MeasureCategoryGroup();

    Frame.CollapsedNoDevice();

    EXPECT_TRUE(group.IsExpanded(SeriesCaliper));
    EXPECT_TRUE(group.IsExpanded(SeriesMicrometer));
    // Enough for its rows: the fifth starts at 200 and ends at 251.
    EXPECT_EQ(group.Panel(SeriesCaliper)->height(), 300);
    EXPECT_EQ(group.Panel(SeriesMicrometer)->height(), 160);
    for (const int empty :
         {SeriesThreePointMicrometer, SeriesIndicator, SeriesTestIndicator, SeriesLevel, SeriesAngleMeter}) {
        EXPECT_FALSE(group.IsExpanded(empty)) << empty;
        // A closed category keeps its header visible, so that it can be opened again by a click.
        EXPECT_EQ(group.Panel(empty)->height(), TCategoryAccordion::kHeaderHeight) << empty;
    }

    QTest::mouseClick(group.Header(SeriesMicrometer), Qt::LeftButton);
    EXPECT_FALSE(group.IsExpanded(SeriesMicrometer));
    EXPECT_EQ(group.Panel(SeriesMicrometer)->height(), TCategoryAccordion::kHeaderHeight);
    QTest::mouseClick(group.Header(SeriesMicrometer), Qt::LeftButton);
    EXPECT_TRUE(group.IsExpanded(SeriesMicrometer));
    // Opening again must bring back the former height, not a default one.
    EXPECT_EQ(group.Panel(SeriesMicrometer)->height(), 160);
}

TEST_F(CommunicationListFrameTest, TheWheelScrollsTheGroupByAFifthOfItsDelta)
{
    Frame.resize(360, 300);
    // The remainder spreads the ids 1 to 15 over three series, five in each.
    for (int id = 1; id <= 15; ++id)
        Add(id, id % 3); // three large categories
    Frame.CollapsedNoDevice();
    QApplication::processEvents();
    TCategoryAccordion &group = *Frame.MeasureCategoryGroup();
    QScrollBar &bar = *group.verticalScrollBar();
    // The range must exceed one step, or the bar would stop at its end and the value 24 would
    // prove nothing.
    ASSERT_GT(bar.maximum(), 24);

    const QPoint inside(10, 10);
    // One notch down: an angle of -120 with no pixel delta. A fifth of it is 24, and a turn down
    // raises the bar's value.
    QWheelEvent down(inside, group.viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(group.viewport(), &down);
    EXPECT_EQ(bar.value(), 24);

    Frame.ResetScrollBarPos();
    EXPECT_EQ(bar.value(), 0);
}

TEST_F(CommunicationListFrameTest, TheWheelReachesTheLastRowOfAPanelTooSmallForItsRows)
{
    for (int id = 1; id <= 15; ++id)
        Add(id, id % 3); // three large categories: each 200 high, five rows
    Frame.CollapsedNoDevice();
    QApplication::processEvents();
    TCategoryAccordion &group = *Frame.MeasureCategoryGroup();
    QScrollArea &box = *group.ScrollBox(SeriesCaliper);
    QScrollBar &boxBar = *box.verticalScrollBar();
    // Without an overflow the bar could not move and the test would pass without testing anything.
    ASSERT_GT(boxBar.maximum(), 0) << "five rows overflow the panel";

    const QPoint inside(10, 10);
    // Twenty notches are more than the way to the end needs, so the bar must also stop at its
    // maximum.
    for (int notch = 0; notch < 20; ++notch) {
        QWheelEvent down(inside, box.viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box.viewport(), &down);
    }
    EXPECT_EQ(boxBar.value(), boxBar.maximum());
    // A row is 51 high, so (0, 51) is the first line below it. When that line falls on the
    // viewport's height, row 15 is fully visible and flush with the bottom edge.
    EXPECT_EQ(box.viewport()->mapFromGlobal(Row(15).mapToGlobal(QPoint(0, 51))).y(),
              box.viewport()->height());
}

TEST_F(CommunicationListFrameTest, ClearingTheListWhileADeviceIsShownRemovesEveryRow)
{
    Add(1, SeriesCaliper);
    Add(2, SeriesLevel);
    Opening = {1};
    // The list is cleared from inside the click on one of its own rows. The row's handler is still
    // running then, so the row must live until the click has returned.
    Frame.SetSingleDisplay = [this](int) { Frame.ClearCommList(); };

    ClickButton(1);
    // The click is over, so postponed deletions can now run before the search for leftovers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Asks the panel directly, since the fixture's Row() would report the expected absence as a
    // failure.
    EXPECT_FALSE(Frame.Row(1));
    EXPECT_FALSE(Frame.Row(2));
    EXPECT_FALSE(Frame.ContainFrameName(QStringLiteral("CommPanel1")));
    EXPECT_TRUE(Frame.MeasureCategoryGroup()
                    ->ScrollBox(SeriesCaliper)
                    ->findChildren<TMeasureNameDispFrme *>()
                    .isEmpty());
}

// The batch-record methods in each language, filled by position.
struct MethodCase {
    const char *name;
    // Texts in the order of the positions; the position, not the wording, chooses the method.
    QStringList texts;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const MethodCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class BatchRecordMethodTest : public CommunicationListFrameTest,
                              public ::testing::WithParamInterface<MethodCase> {};

TEST_P(BatchRecordMethodTest, TheButtonRecordsInTheMethodOfTheSelectedPosition)
{
    Frame.SetBatchRecordMethods(GetParam().texts);
    // Each position is selected and recorded once, which gives the first three codes of the final
    // list.
    for (const int position : {0, 1, 2}) {
        Frame.SetBatchRecordMethod(position);
        QTest::mouseClick(Frame.BatchRecordButton(), Qt::LeftButton);
    }
    // A refill in another language keeps the position.
    Frame.SetBatchRecordMethods({QStringLiteral("Excel"), QStringLiteral("CSV"), QStringLiteral("Keyboard")});
    // Two refills in a row, one of them in other words, must leave position 2 selected.
    Frame.SetBatchRecordMethods(GetParam().texts);
    EXPECT_EQ(Frame.BatchRecordMethod(), 2);
    // Runs the same batch record without the button, so the last code appears twice in the
    // expected list.
    Frame.Execution_BatchRecord();
    QTest::mouseClick(Frame.TimerResetButton(), Qt::LeftButton);

    EXPECT_EQ(BatchCodes,
              std::vector<int>({RecordToSpreadsheet, RecordToCsv, RecordToKeystrokes, RecordToKeystrokes}));
    EXPECT_EQ(TimerResets, 1);
}

// The languages differ in the third text only. A method found by comparing it with "Keyboard"
// would fail in the Japanese and Chinese cases.
INSTANTIATE_TEST_SUITE_P(Languages, BatchRecordMethodTest,
                         ::testing::Values(MethodCase{"English", {"Excel", "CSV", "Keyboard"}},
                                           MethodCase{"Japanese",
                                                      {"Excel", "CSV", QStringLiteral("キーボード")}},
                                           MethodCase{"Chinese", {"Excel", "CSV", QStringLiteral("键盘")}}),
                         test::CaseName());

} // namespace
} // namespace davro
