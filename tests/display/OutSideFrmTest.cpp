// The floating per-device windows, drawn offscreen: real top-level windows
// of both kinds through the collection, one per device however often asked
// for, their close notices, the sizes the small-window flags give, the
// tolerance bar that really shrinks its window, and the status gate.

#include "display/OutSideFrm.h"
#include "display/OutSideFrmAG45XY.h"
#include "display/OutSideFrmViews.h"

#include "CaseName.h"
#include "QtPrinters.h"

#include "display/CommandListFrme.h"
#include "display/DisplayFonts.h"
#include "display/MeasureOperationFrme.h"
#include "display/MeasureValueFrme.h"
#include "display/PictureIcon.h"
#include "display/ToleranceFrme.h"
#include "display/ValueImage.h"
#include "model/LittleWindow.h"
#include "model/MeasuredValue.h"
#include "model/ProductInfo.h"
#include "window/OutSideFormList.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace davro {
namespace {

// Opens floating windows, some through a TOutSideFormList and some directly, and inspects their
// children by object name. The base fixture installs the fonts once and, after each test, flushes
// pending deletions and checks that no floating window is left visible. The list fixture adds a
// collection whose callbacks record the device numbers shown and closed, and closes its windows
// before that check. The remaining tests build a window of one kind, set its small-window flags or
// leave the defaults, feed it readings and codes, and compare sizes, texts, pictures and colours.
std::shared_ptr<TLittleWindowSettings> Flags(bool analog, bool status, bool name, bool comList)
{
    auto settings = std::make_shared<TLittleWindowSettings>();
    settings->Analog = analog;
    settings->Status = status;
    settings->Name = name;
    settings->ComList = comList;
    return settings;
}

// The floating windows on the screen, of either kind.
std::vector<TOutSideFrmBase *> OpenWindows()
{
    std::vector<TOutSideFrmBase *> open;
    // topLevelWidgets also returns hidden windows and windows of other classes. The cast drops the
    // foreign ones, and isVisible drops those that are closed but still waiting to be deleted.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<TOutSideFrmBase *>(widget); window && window->isVisible())
            open.push_back(window);
    }
    return open;
}

// Qt carries out deleteLater through a posted event that normally waits for the event loop. No
// loop runs in these tests, so the deletions are delivered here, for all receivers, as the null
// pointer says.
void DeleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class OutSideFrmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(TDisplayFonts::Install(&error)) << error.toStdString();
    }

    // Windows local to a test body are destroyed before this runs, so a window found here was left
    // open by something else.
    void TearDown() override
    {
        DeleteClosedWindows();
        EXPECT_TRUE(OpenWindows().empty());
    }
};

// The collection with real windows --------------------------------------------------

class OutSideFormListWindowsTest : public OutSideFrmTest {
protected:
    // The collection gets its windows from this factory function, so the tests work on real
    // widgets. The two notices just append the device number, which lets a test check both how
    // many came and in what order.
    OutSideFormListWindowsTest()
    {
        m_list.CreateOutSideFrm = &CreateOutSideFrmView;
        m_list.ShowEvent = [this](int id) { m_shown.push_back(id); };
        m_list.CloseEvent = [this](int id) { m_closed.push_back(id); };
    }
    void TearDown() override
    {
        // This has to come before the base TearDown, which fails if a floating window is still
        // visible.
        m_list.CloseFormAll();
        OutSideFrmTest::TearDown();
    }

    // Returns null if no visible window carries the number. A closed window is not found even
    // before it has been deleted, because OpenWindows leaves it out.
    static TOutSideFrmBase *WindowOf(int deviceID)
    {
        for (TOutSideFrmBase *window : OpenWindows()) {
            if (window->Tag() == deviceID)
                return window;
        }
        return nullptr;
    }

    const std::shared_ptr<TLittleWindowSettings> m_settings = Flags(true, true, true, true);
    std::vector<int> m_shown;
    std::vector<int> m_closed;
    // Declared last and so destroyed first: a close notice sent while the list goes away still
    // finds m_closed alive.
    TOutSideFormList m_list;
};

TEST_F(OutSideFormListWindowsTest, ShowingADeviceTwiceOpensOneWindowAndOneShowNotice)
{
    m_list.ShowForm(4, false, m_settings);
    m_list.ShowForm(4, false, m_settings);

    const std::vector<TOutSideFrmBase *> open = OpenWindows();
    // An assertion rather than an expectation, because front() on an empty vector is undefined.
    ASSERT_EQ(open.size(), 1u);
    EXPECT_NE(qobject_cast<TOutSideFrm *>(open.front()), nullptr);
    EXPECT_TRUE(open.front()->isWindow());
    EXPECT_EQ(open.front()->Tag(), 4);
    // The second ShowForm for device 4 must add no further notice, so the list holds a single 4.
    EXPECT_EQ(m_shown, std::vector<int>{4});
}

TEST_F(OutSideFormListWindowsTest, CloseAllWithThreeWindowsGivesThreeCloseNotices)
{
    m_list.ShowForm(1, false, m_settings);
    // The second argument picks the kind of window: true gives the two-axis TOutSideFrmAG45XY,
    // false the one-axis TOutSideFrm. Mixing them shows that closing does not depend on the kind.
    m_list.ShowForm(2, true, m_settings);
    m_list.ShowForm(3, false, m_settings);
    ASSERT_EQ(OpenWindows().size(), 3u);
    EXPECT_NE(qobject_cast<TOutSideFrmAG45XY *>(WindowOf(2)), nullptr);
    // QPointer turns null when its object is destroyed, so it can tell a window that is merely
    // closed from one that is gone.
    const QPointer<TOutSideFrmBase> second = WindowOf(2);

    m_list.CloseFormAll();

    EXPECT_EQ(m_closed, (std::vector<int>{1, 2, 3}));
    // The windows disappear at once, but the objects live until the deferred deletions are
    // delivered on the next line.
    EXPECT_TRUE(OpenWindows().empty());
    DeleteClosedWindows();
    EXPECT_TRUE(second.isNull());
}

TEST_F(OutSideFormListWindowsTest, AWindowTheUserClosesIsReportedAndNotReused)
{
    m_list.ShowForm(6, true, m_settings);
    const QPointer<TOutSideFrmBase> first = WindowOf(6);
    ASSERT_FALSE(first.isNull());

    // The window is closed directly and not through the list, which must learn of it by itself,
    // report it and stop counting device 6 as displayed.
    first->close();

    EXPECT_EQ(m_closed, std::vector<int>{6});
    EXPECT_FALSE(m_list.CheckDisplayed(6));
    DeleteClosedWindows();
    EXPECT_TRUE(first.isNull());

    m_list.ShowForm(6, true, m_settings);
    EXPECT_NE(WindowOf(6), nullptr);
    // The second ShowForm has to build a new window, since the first was deleted, and so a second
    // show notice for 6 is due.
    EXPECT_EQ(m_shown, (std::vector<int>{6, 6}));
}

TEST_F(OutSideFormListWindowsTest, AFloatingWindowNeverKeepsTheProgramRunning)
{
    m_list.ShowForm(2, false, m_settings);
    // Qt quits when the last visible window with this attribute closes. Without it a floating
    // window does not count, and closing the main window can end the program.
    EXPECT_FALSE(WindowOf(2)->testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(OutSideFormListWindowsTest, StoredColoursAndCommandCallbacksReachTheWindow)
{
    m_list.ShowForm(3, false, m_settings);
    std::vector<int> held;
    m_list.SetCmdButtonEvent_HOLD(3, [&held](int id) { held.push_back(id); });
    m_list.SetDeviceName(3, 0x0000FF00, 0x000000FF, "53_caliper", "03", "Caliper");
    auto &window = *WindowOf(3);

    window.CommandStrip().UpdateCommandList(3, TProductInfo());
    // Clicking through the strip's model drives the callback without mouse events. The callback
    // was given to the list, not to the window, so this also checks that the list passes it on
    // with the device number.
    window.CommandStrip().Model().Click(TCommandButton::Hold);
    EXPECT_EQ(held, std::vector<int>{3});
    const auto *number = window.Header().findChild<QLabel *>("MeasureNum");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), "03");
    // The colour numbers hold red in the lowest byte, so 0x000000FF becomes QColor(255, 0, 0).
    EXPECT_EQ(number->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(window.Header().Model().MeasureName(), "Caliper");
}

// Sizes -----------------------------------------------------------------------------

struct SizeCase {
    const char *name;
    bool twoAxis;
    // In the order Flags takes them; header is passed as its name flag.
    bool analog, status, header, comList;
    // Expected both as the opening height and as the minimum height.
    int height;
};

// GoogleTest finds this overload by argument lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const SizeCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class OutSideFrmSizeTest : public OutSideFrmTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(OutSideFrmSizeTest, TheWindowOpensWithTheHeightOfTheRegionsItShows)
{
    const SizeCase &c = GetParam();
    const std::unique_ptr<TOutSideFrmBase> window =
        c.twoAxis ? std::unique_ptr<TOutSideFrmBase>(std::make_unique<TOutSideFrmAG45XY>(5))
                  : std::unique_ptr<TOutSideFrmBase>(std::make_unique<TOutSideFrm>(5));
    // The flags are set before show, so the window opens at its final height and needs no later
    // resize.
    window->SetLittleWindowInfo(Flags(c.analog, c.status, c.header, c.comList));
    window->show();

    EXPECT_EQ(window->size(), QSize(660, c.height));
    EXPECT_EQ(window->minimumSize(), QSize(660, c.height));
    EXPECT_EQ(window->ToleranceBarRegion().isVisible(), c.analog);
    EXPECT_EQ(window->HeaderRegion().isVisible(), c.header);
    EXPECT_EQ(window->CommandListRegion().isVisible(), c.comList);
    window->hide();
}

// The heights add up from the regions. For one axis, leaving out the status rows takes 60 + 32
// from 626 and gives 534. For two axes, leaving out the header and strip takes 163 and gives 463,
// and dropping the tolerance bar and status as well takes another 99 and gives 364.
INSTANTIATE_TEST_SUITE_P(
    Flags, OutSideFrmSizeTest,
    ::testing::Values(SizeCase{"one axis everything on", false, true, true, true, true, 626},
                      SizeCase{"one axis value only", false, false, false, false, false, 297},
                      SizeCase{"one axis without status rows", false, true, false, true, true, 534},
                      SizeCase{"two axis everything on", true, true, true, true, true, 626},
                      SizeCase{"two axis without header and strip", true, true, true, false, false, 463},
                      SizeCase{"two axis value only", true, false, false, false, false, 364}),
    test::CaseName());

TEST_F(OutSideFrmTest, HidingTheToleranceBarReallyShrinksTheWindow)
{
    TOutSideFrm window(2);
    window.SetLittleWindowInfo(Flags(true, true, true, true));
    window.show();

    window.EnableToleranceBar(false);
    // The bar accounts for 626 - 552 = 74 pixels. The minimum height has to fall along with it,
    // because Qt does not let a widget be resized below its minimum.
    EXPECT_EQ(window.height(), 552);
    EXPECT_EQ(window.minimumHeight(), 552);
    EXPECT_FALSE(window.ToleranceBarRegion().isVisible());

    window.EnableToleranceBar(true);
    EXPECT_EQ(window.height(), 552); // shown again, the window does not grow
    EXPECT_TRUE(window.ToleranceBarRegion().isVisible());
}

TEST_F(OutSideFrmTest, TheHeaderOfAFloatingWindowHasNoSwitchesAndTheDisplayNoTitle)
{
    TOutSideFrmAG45XY window(1);
    window.show();
    for (const char *panel : {"Panel2", "Panel3", "Panel4"}) {
        const auto *widget = window.Header().findChild<QWidget *>(panel);
        ASSERT_NE(widget, nullptr) << panel;
        // The window itself is shown, so a child that is not visible has been hidden on purpose or
        // sits in a hidden parent.
        EXPECT_FALSE(widget->isVisible()) << panel;
    }
    const auto *title = window.findChild<QLabel *>("MeasuredDispLabel");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isVisible());
    EXPECT_FALSE(window.Header().Model().GetEditNameEnabled());
}

// Values and status -----------------------------------------------------------------

TEST_F(OutSideFrmTest, ATwoAxisReadingOverRangeShowsRangeOverOnBothAxesWithoutUnit)
{
    TOutSideFrmAG45XY window(8);
    window.resize(660, 626);
    window.show();
    TMeasuredValueXY reading;
    reading.Units = "DEG";
    // Just the X value is out of range, yet both axes must show the text, so one bad axis makes
    // the whole reading invalid.
    reading.ValueX = "91.5";
    reading.ValueY = "2.5";

    window.SetMeasureInfo(reading, 1);

    // Both axes use the same object name, which is why findChildren is needed here.
    const auto images = window.findChildren<TValueImage *>("AG45XYValueImage");
    ASSERT_EQ(images.size(), 2);
    for (const TValueImage *image : images)
        EXPECT_EQ(image->Drawing().Text, "RangeOver");
    const auto units = window.findChildren<QLabel *>("ValueUnit");
    for (const QLabel *unit : units)
        EXPECT_EQ(unit->text(), "    ");
}

TEST_F(OutSideFrmTest, AOneAxisWindowTakesOnlyOneAxisReadings)
{
    TOutSideFrm window(8);
    window.show();
    TMeasuredValueNormal reading;
    reading.Value = "1.25";
    reading.Units = "mm";
    window.SetMeasureInfo(reading, 4);
    const auto *image = window.findChild<TValueImage *>("MeasureValueImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Drawing().Text, "1.25");

    TMeasuredValueXY other;
    other.ValueX = "3.5";
    window.SetMeasureInfo(other, 4);
    // A reading of the other type is ignored, so the text of the last accepted reading stays
    // instead of being cleared or replaced by 3.5.
    EXPECT_EQ(image->Drawing().Text, "1.25");
}

TEST_F(OutSideFrmTest, WithStatusOffNoIconsOrStatusTextsAppear)
{
    TOutSideFrm window(3);
    window.SetLittleWindowInfo(Flags(true, false, true, true));
    window.show();

    // The setters are called as usual with the status flag off. The checks below look at picture
    // names and texts, not just visibility, so the values must not even reach the hidden widgets.
    window.SetRecordIcon(1);
    window.SetReceiveIcon(1);
    window.SetReference("REF1");
    window.SetHoldDisp(true);

    for (const char *icon : {"RecordIcon", "ReceiveIcon"}) {
        const auto *picture = window.findChild<TPictureIcon *>(icon);
        ASSERT_NE(picture, nullptr) << icon;
        EXPECT_TRUE(picture->PictureName().isEmpty()) << icon;
    }
    EXPECT_TRUE(window.findChild<QLabel *>("ReferenceVal")->text().isEmpty());
    EXPECT_TRUE(window.findChild<QLabel *>("HoldLabel")->text().isEmpty());
    EXPECT_FALSE(window.findChild<QWidget *>("TMeasureValueTopFrme")->isVisible());
    EXPECT_FALSE(window.findChild<QWidget *>("TMeasureValueBottomFrme")->isVisible());
}

TEST_F(OutSideFrmTest, WithStatusOnTheIconsAndTextsAppear)
{
    TOutSideFrm window(3);
    // No flags are set in this test, so it relies on status being on by default.
    window.show();
    window.SetRecordIcon(1);
    window.SetReference("REF1");
    EXPECT_EQ(window.findChild<TPictureIcon *>("RecordIcon")->PictureName(), "PngImage_34_rec");
    EXPECT_EQ(window.findChild<QLabel *>("ReferenceVal")->text(), "REF1");
}

TEST_F(OutSideFrmTest, TheSameRecordIconCodeTwiceReloadsNothing)
{
    TOutSideFrm window(3);
    window.show();
    auto *icon = window.findChild<TPictureIcon *>("RecordIcon");
    window.SetRecordIcon(1);
    icon->ClearPicture(); // so that a reload would show
    window.SetRecordIcon(1);
    EXPECT_TRUE(icon->PictureName().isEmpty());
    // A different code must get past the check for repeats and load its own picture.
    window.SetRecordIcon(2);
    EXPECT_EQ(icon->PictureName(), "PngImage_60");
}

TEST_F(OutSideFrmTest, TheToleranceBarAndTheValueColourFollowTheTolerance)
{
    TOutSideFrm window(3);
    window.resize(660, 626);
    window.show();
    window.SetTMeasureValueColor(QColor(0, 255, 0), Qt::black, QColor(255, 0, 0));
    // Limits and colours are in place before the reading arrives. With a nominal of 10.0 the upper
    // limit is 10.1, so 10.5 is out of tolerance.
    window.SetToleranceBar(true, 10.0, 0.1, -0.1);
    window.SetToleranceBarColor(QColor(0, 0, 255), QColor(255, 255, 0));

    TMeasuredValueNormal reading;
    reading.Value = "10.5";
    window.SetMeasureInfo(reading, 4);
    // SetMeasureInfo colours the value, while the bar gets the reading through this separate call.
    // Both must reach the same verdict for the same text.
    window.UpdateToleranceBar(reading.Value);

    const auto *image = window.findChild<TValueImage *>("MeasureValueImage");
    EXPECT_EQ(image->Drawing().TextColor, QColor(255, 0, 0));
    EXPECT_EQ(window.ToleranceBar().Gauge().Verdict(), TGaugeVerdict::Ng);
}

} // namespace
} // namespace davro
