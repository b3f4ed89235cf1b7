// The operation header widget, drawn offscreen: editing the name in place,
// the switches' frames and callbacks, and the fixed grey-brown of the name
// and the real-time caption under a style sheet that colours labels.

#include "display/MeasureOperationFrme.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include "display/DisplayFonts.h"
#include "display/Pictures.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

namespace davro {
namespace {

// Drives one header with mouse, key and focus events and by direct calls, while the model's
// callbacks write a line each into m_calls. A test then compares the widgets with what the user
// should see, and the log with what the owner should have been told. Comparing the whole log also
// catches calls that are doubled, extra or out of order.
class MeasureOperationFrmeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(TDisplayFonts::Install(&error)) << error.toStdString();
    }

    // All callbacks are set before the header is shown, so a call made at any later point is
    // logged.
    void SetUp() override
    {
        TMeasureOperation &model = m_header.Model();
        model.StartRealTimeDisp = [this] { m_calls << QStringLiteral("Start"); };
        model.StopRealTimeDisp = [this] { m_calls << QStringLiteral("Stop"); };
        model.ChangeListDisp = [this] { m_calls << QStringLiteral("List"); };
        model.ShowOutSideForm = [this](bool show) {
            m_calls << QStringLiteral("OutSide %1").arg(show ? u"true" : u"false");
        };
        model.ChangeDeviceName = [this](const QString &name) {
            // The quotes make an empty name visible in the log, as "Name ''".
            m_calls << QStringLiteral("Name '%1'").arg(name);
        };
        m_header.resize(800, 70);
        m_header.show();
        // Lets posted layout and show events run, so that geometry is settled before a test reads
        // it.
        QCoreApplication::processEvents();
    }

    template <typename Widget>
    Widget *Child(const char *name)
    {
        // A missing child is reported by name, but the test goes on and gets the null pointer: the
        // ASSERT macros need a function returning void.
        auto *child = m_header.findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Whether the switch's panel shows its one-pixel frame: the panel's
    // corner differs from the free space just inside it.
    bool Framed(const char *panelName)
    {
        // The grab includes the panel's children, so the comparison holds only while nothing is
        // drawn at (2, 2) and the frame stays one pixel wide.
        const QImage image = Child<QFrame>(panelName)->grab().toImage();
        return image.pixelColor(0, 0) != image.pixelColor(2, 2);
    }

    static void FocusOut(QWidget *widget, Qt::FocusReason reason)
    {
        // Sent directly and handled before the call returns, so the test picks the reason itself
        // and needs no active window. The application's real focus does not move.
        QFocusEvent event(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(widget, &event);
    }

    TMeasureOperationFrme m_header;
    // Callback lines in the order in which they arrived.
    QStringList m_calls;
};

// ---------------------------------------------------------------------------
// Name editing

TEST_F(MeasureOperationFrmeTest, ClickingTheNameDoesNothingWhileEditingIsForbidden)
{
    // EnableEditName is not called here: editing is forbidden until the owner allows it.
    m_header.SetMeasureName(QStringLiteral("Caliper 1"));
    QTest::mouseClick(Child<QLabel>("MeasureName"), Qt::LeftButton);
    // isHidden() tells the edit's own state, whereas isVisible() would also be false because of a
    // hidden parent.
    EXPECT_TRUE(Child<QLineEdit>("EditMesureName")->isHidden());
    EXPECT_TRUE(m_calls.isEmpty());
}

TEST_F(MeasureOperationFrmeTest, AClickOpensTheEditOverTheNameAndEnterConfirmsOnce)
{
    auto *name = Child<QLabel>("MeasureName");
    auto *edit = Child<QLineEdit>("EditMesureName");
    m_header.EnableEditName();
    m_header.SetMeasureName(QStringLiteral("Caliper 1"));

    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("Caliper 1"));
    // The edit must cover the label exactly, or parts of the old name would show around it.
    EXPECT_EQ(edit->geometry(), name->geometry());

    // Typing replaces a selection; without one the new characters could be added to "Caliper 1".
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Bore A"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(edit->isHidden());
    EXPECT_EQ(name->text(), QStringLiteral("Bore A"));

    FocusOut(edit, Qt::TabFocusReason); // leaving afterwards confirms nothing more
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("Name 'Bore A'")});
}

TEST_F(MeasureOperationFrmeTest, LeavingTheEditConfirmsAnEmptyNameToo)
{
    auto *edit = Child<QLineEdit>("EditMesureName");
    m_header.EnableEditName();
    m_header.SetMeasureName(QStringLiteral("Caliper 1"));
    // Opens the edit through the click handler itself, without a mouse event.
    m_header.MeasureNameClick();
    edit->clear();
    FocusOut(edit, Qt::MouseFocusReason);
    EXPECT_TRUE(edit->isHidden());
    EXPECT_EQ(Child<QLabel>("MeasureName")->text(), QString());
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("Name ''")});
}

// Focus lost to a popup or to another window is temporary, so the edit stays open and reports
// nothing. Tab and mouse reasons, used in the tests above, do count as leaving.
TEST_F(MeasureOperationFrmeTest, AContextMenuOrAnotherWindowDoesNotLeaveTheEdit)
{
    auto *edit = Child<QLineEdit>("EditMesureName");
    m_header.EnableEditName();
    m_header.MeasureNameClick();
    FocusOut(edit, Qt::PopupFocusReason);
    FocusOut(edit, Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(m_calls.isEmpty());
}

TEST_F(MeasureOperationFrmeTest, TheOwnerConfirmsAnOpenEditBeforeASwitch)
{
    auto *edit = Child<QLineEdit>("EditMesureName");
    m_header.EnableEditName();
    m_header.MeasureNameClick();
    edit->setText(QStringLiteral("Gauge 2"));
    m_header.ConfirmMesureName();
    // The second call finds no open edit and must do nothing, so the owner may call this before
    // any switch without checking first.
    m_header.ConfirmMesureName();
    EXPECT_TRUE(edit->isHidden());
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("Name 'Gauge 2'")});
}

TEST_F(MeasureOperationFrmeTest, NameAndEditAreAsWideAsTheMiddlePanelLessTen)
{
    // The second width shows that both widgets follow a resize and do not just fit the initial
    // 800. A panel 500 wide would give 490.
    for (const int width : {800, 620}) {
        m_header.resize(width, 70);
        QCoreApplication::processEvents();
        const int panel = Child<QWidget>("Panel5")->width();
        EXPECT_EQ(Child<QLabel>("MeasureName")->width(), panel - 10) << width;
        EXPECT_EQ(Child<QLineEdit>("EditMesureName")->width(), panel - 10) << width;
    }
    // Read after the header shrank to 620: the height, the outer panel and the tile keep their
    // fixed sizes.
    EXPECT_EQ(m_header.height(), 70);
    EXPECT_EQ(Child<QWidget>("Panel1")->width(), 116);
    EXPECT_EQ(Child<QWidget>("MeasurePanel")->size(), QSize(44, 44));
}

// ---------------------------------------------------------------------------
// Switches

TEST_F(MeasureOperationFrmeTest, TheRealTimeSwitchStartsThenStopsAndShowsItsState)
{
    auto *icon = Child<QLabel>("RealTimeIcon");
    auto *caption = Child<QLabel>("RealTime_On_Off_Label");
    EXPECT_EQ(caption->text(), QStringLiteral("Off"));
    EXPECT_FALSE(Framed("RealTimePanel"));
    // Captures from here on, and the comparison below is exact, so one more trace line during the
    // two clicks would fail the test.
    test::TraceCapture trace;

    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(caption->text(), QStringLiteral("On"));
    EXPECT_TRUE(Framed("RealTimePanel"));

    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(caption->text(), QStringLiteral("Off"));
    EXPECT_FALSE(Framed("RealTimePanel"));

    // The outer parentheses keep the preprocessor from splitting the braced list at its comma.
    EXPECT_EQ(m_calls, (QStringList{QStringLiteral("Start"), QStringLiteral("Stop")}));
    EXPECT_EQ(trace.Lines(), (QStringList{QStringLiteral("[DBG] RealTimeIconClick RealTime ON"),
                                          QStringLiteral("[DBG] RealTimeIconClick RealTime OFF")}));
}

TEST_F(MeasureOperationFrmeTest, ClickingTheOnOffCaptionDoesNothing)
{
    // Only the icon is the switch; the caption just reports its state.
    QTest::mouseClick(Child<QLabel>("RealTime_On_Off_Label"), Qt::LeftButton);
    EXPECT_TRUE(m_calls.isEmpty());
    EXPECT_EQ(Child<QLabel>("RealTime_On_Off_Label")->text(), QStringLiteral("Off"));
}

TEST_F(MeasureOperationFrmeTest, TheFloatingSwitchOpensAgainAfterTheOwnerResetIt)
{
    auto *icon = Child<QLabel>("OutSideIcon");
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_TRUE(Framed("OutSidePanel"));

    // The reset clears the switch's state and not only its frame, which is why the next click asks
    // to show the window again. It makes no callback itself, as the log holds just the two clicks.
    m_header.SetOutSideFrmBtnStyle(false); // the floating window was closed
    EXPECT_FALSE(Framed("OutSidePanel"));
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_TRUE(Framed("OutSidePanel"));

    EXPECT_EQ(m_calls, (QStringList{QStringLiteral("OutSide true"), QStringLiteral("OutSide true")}));
}

// This switch has no on state: a click only asks for the list, so no frame appears.
TEST_F(MeasureOperationFrmeTest, TheListSwitchAsksForTheListAndStaysUnframed)
{
    QTest::mouseClick(Child<QLabel>("ListChangeIcon"), Qt::LeftButton);
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("List")});
    EXPECT_FALSE(Framed("ListChangePanel"));
}

// ---------------------------------------------------------------------------
// Look

// Whether the widget's drawing holds the colour exactly (the inside of the
// bold strokes), and no pixel of the colour an application sheet asks for.
void ExpectDrawnIn(QWidget *widget, const QColor &color, const QColor &refused)
{
    const QImage image = widget->grab().toImage();
    bool found = false;
    bool foundRefused = false;
    // The scan does not stop at the first match, because the refused colour has to be absent from
    // the whole image.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            found = found || pixel == color;
            foundRefused = foundRefused || pixel == refused;
        }
    }
    EXPECT_TRUE(found) << widget->objectName().toStdString();
    EXPECT_FALSE(foundRefused) << widget->objectName().toStdString();
}

TEST_F(MeasureOperationFrmeTest, NameEditAndCaptionKeepTheirGreyBrownUnderAStyleSheet)
{
    // The style sheet belongs to the application, so the old one is kept and put back at the end.
    const QString previous = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QLabel, QLineEdit { color: rgb(255, 0, 0); }"));
    m_header.EnableEditName();
    // The label needs some text, since an empty one has no ink to compare.
    m_header.SetMeasureName(QStringLiteral("HWMH 1"));
    QCoreApplication::processEvents();

    ExpectDrawnIn(Child<QLabel>("MeasureName"), QColor(92, 92, 94), QColor(255, 0, 0));
    ExpectDrawnIn(Child<QLabel>("RealTime_On_Off_Label"), QColor(92, 92, 94), QColor(255, 0, 0));
    m_header.MeasureNameClick();
    ExpectDrawnIn(Child<QLineEdit>("EditMesureName"), QColor(92, 92, 94), QColor(255, 0, 0));

    // Otherwise later tests in this process would run with red labels. ExpectDrawnIn uses only
    // EXPECT, so a colour mismatch does not skip this line.
    qApp->setStyleSheet(previous);
}

TEST_F(MeasureOperationFrmeTest, TheOwnerWritesTileNumberAndItsColour)
{
    m_header.SetMeasurePanelColor(QColor(0, 128, 255));
    m_header.SetMeasureNum(QStringLiteral("3"));
    m_header.SetMeasureNumColor(QColor(200, 0, 0));
    QCoreApplication::processEvents();

    const QImage tile = Child<QWidget>("MeasurePanel")->grab().toImage();
    // A pixel next to the corner shows the tile's own colour, provided that the number does not
    // reach that far.
    EXPECT_EQ(tile.pixelColor(1, 1), QColor(0, 128, 255));
    EXPECT_EQ(Child<QLabel>("MeasureNum")->text(), QStringLiteral("3"));
    // The grey-brown is the refused colour here: the number must take the owner's colour
    // completely.
    ExpectDrawnIn(Child<QLabel>("MeasureNum"), QColor(200, 0, 0), QColor(92, 92, 94));
}

TEST_F(MeasureOperationFrmeTest, AnEmptyOrUnknownSeriesLeavesTheTileWithoutAPicture)
{
    auto *icon = Child<QLabel>("MeasureIcon");
    // Has to exist before the call whose message it should catch.
    test::TraceCapture trace;
    m_header.SetDevicePingImage(QStringLiteral("no such series picture"));
    EXPECT_TRUE(icon->pixmap().isNull());
    EXPECT_TRUE(
        trace.Contains(QStringLiteral("[DBG] SetDevicePingImage : no picture named no such series picture")));
    // No picture was shown before this, so it only proves that an empty name is accepted. Clearing
    // a shown picture is checked in the next test.
    m_header.SetDevicePingImage(QString());
    EXPECT_TRUE(icon->pixmap().isNull());
}

TEST_F(MeasureOperationFrmeTest, ASeriesPictureFitsTheTileKeepingItsProportions)
{
    const QStringList names = TPictures::Names();
    if (names.isEmpty())
        GTEST_SKIP() << "no pictures embedded yet";
    auto *icon = Child<QLabel>("MeasureIcon");
    m_header.SetDevicePingImage(names.front());
    const QPixmap shown = icon->pixmap();
    ASSERT_FALSE(shown.isNull());
    // Converts to layout units, so a screen scale does not matter: at a ratio of 2, a pixmap of 88
    // x 44 pixels counts as 44 x 22.
    const QSize size = shown.deviceIndependentSize().toSize();
    // One side must fill the tile and neither may exceed it: 44 x 30 passes, 40 x 30 is too small
    // and 60 x 44 too wide.
    EXPECT_TRUE(size.width() == 44 || size.height() == 44) << size.width() << "x" << size.height();
    EXPECT_LE(size.width(), 44);
    EXPECT_LE(size.height(), 44);

    m_header.SetDevicePingImage(QString());
    EXPECT_TRUE(icon->pixmap().isNull());
}

// Translates the header's captions into test texts.
class CaptionTranslator : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Wrapping in QByteArray compares the characters; comparing the bare pointers would not.
        if (QByteArray(context) == "TMeasureOperationFrme")
            return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
        // A null string means "no translation", so texts of other contexts keep their source
        // wording.
        return {};
    }
    // A QTranslator without a loaded file counts as empty, and installTranslator then sends no
    // LanguageChange event, so the caption would never be updated.
    bool isEmpty() const override { return false; }
};

TEST_F(MeasureOperationFrmeTest, TheCaptionFollowsALanguageChange)
{
    CaptionTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // QApplication posts the language change to its top-level windows, so the caption changes only
    // once posted events are delivered.
    QCoreApplication::sendPostedEvents();
    // The text is copied and checked after the translator is removed, so a failed expectation
    // leaves no translator installed.
    const QString translated = Child<QLabel>("RealTime_On_Off_Label")->text();
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(translated, QStringLiteral("<Off>"));
    EXPECT_EQ(Child<QLabel>("RealTime_On_Off_Label")->text(), QStringLiteral("Off"));
}

} // namespace
} // namespace davro
