// The operations the main window's views need of the operation header and
// the tolerance input strip, and the toolbar's pictures.

#include "app/ToolBarFrame.h"
#include "display/ClickableLabel.h"
#include "display/DisplayFonts.h"
#include "display/MeasureOperationFrme.h"
#include "display/Pictures.h"
#include "display/ToleranceSettingFrme.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace davro {
namespace {

// Builds each frame on its own, changes it through its public setters and reads the effect back
// from child widgets looked up by object name or from the toolbar's icon accessors. Callbacks are
// bound to counters, which separates a change made by the program from a click made by the user.
// The display fonts are installed once for the whole suite, before a test builds its first widget.
// Where visibility is tested, the frame is shown first, because Qt reports a child as visible only
// while its parents are shown.
class FrameOperationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TDisplayFonts::Install(); }
};

TEST_F(FrameOperationsTest, TheRealTimeSwitchIsSetWithoutCallingTheOwner)
{
    TMeasureOperationFrme header;
    int calls = 0;
    header.Model().StartRealTimeDisp = [&calls] { ++calls; };
    header.Model().StopRealTimeDisp = [&calls] { ++calls; };
    const auto *panel = header.findChild<QFrame *>(QStringLiteral("RealTimePanel"));
    const auto *caption = header.findChild<QLabel *>(QStringLiteral("RealTime_On_Off_Label"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(caption, nullptr);

    // The callbacks are bound before this first call, so a setter that went through the click path
    // would be counted.
    header.SetRealTimeBtnStyle(true);
    EXPECT_TRUE(header.Model().RealTimeOn());
    EXPECT_EQ(caption->text(), QStringLiteral("On"));
    EXPECT_EQ(panel->frameShape(), QFrame::Box);
    header.SetRealTimeBtnStyle(false);
    EXPECT_EQ(caption->text(), QStringLiteral("Off"));
    EXPECT_EQ(panel->frameShape(), QFrame::NoFrame);
    // Two changes were made, on and off, and neither may come back as a request, or the owner's
    // own update would start or stop the display again.
    EXPECT_EQ(calls, 0);
}

TEST_F(FrameOperationsTest, TheRealTimeSwitchHidesWithItsCaptionAndTheSwitchesCanBeDisabled)
{
    TMeasureOperationFrme header;
    // Without this the two checks for hidden parts would pass for nothing and the check after them
    // would fail.
    header.show();
    const auto *caption = header.findChild<QLabel *>(QStringLiteral("RealTime_On_Off_Label"));
    header.SetRealTimePanelVisible(false);
    EXPECT_FALSE(header.findChild<QFrame *>(QStringLiteral("RealTimePanel"))->isVisible());
    EXPECT_FALSE(caption->isVisible());
    header.SetRealTimePanelVisible(true);
    EXPECT_TRUE(caption->isVisible());

    int listClicks = 0;
    header.Model().ChangeListDisp = [&listClicks] { ++listClicks; };
    auto *listIcon = header.findChild<TClickableLabel *>(QStringLiteral("ListChangeIcon"));
    ASSERT_NE(listIcon, nullptr);
    header.SetSwitchPanelsEnabled(false);
    // The same click is sent while disabled and again while enabled; the second one proves that
    // the 0 comes from the disabling and not from a click that never arrives.
    QTest::mouseClick(listIcon, Qt::LeftButton);
    EXPECT_EQ(listClicks, 0);
    header.SetSwitchPanelsEnabled(true);
    QTest::mouseClick(listIcon, Qt::LeftButton);
    EXPECT_EQ(listClicks, 1);
}

TEST_F(FrameOperationsTest, TheToleranceGroupHidesWhileTheRecordFileTypeStays)
{
    TToleranceSettingFrme input;
    input.show();
    input.SetToleranceGroupVisible(false);
    EXPECT_FALSE(input.findChild<QWidget *>(QStringLiteral("ToleranceSettingGroup"))->isVisible());
    EXPECT_TRUE(input.findChild<QComboBox *>(QStringLiteral("FileTypeComboBox"))->isVisible());

    input.SetEditorsEnabled(false);
    // Takes in whatever line edits the strip holds, so an editor added later is covered too; the
    // object name in the message tells which one failed.
    for (const QLineEdit *edit : input.findChildren<QLineEdit *>())
        EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();
    EXPECT_FALSE(input.findChild<QComboBox *>(QStringLiteral("FileTypeComboBox"))->isEnabled());
    input.SetEditorsEnabled(true);
    EXPECT_TRUE(input.findChild<QLineEdit *>(QStringLiteral("UpperLimitEdit"))->isEnabled());
}

TEST_F(FrameOperationsTest, TheToolbarHasItsPicturesAndItsHeight)
{
    // Asked by name first, so that a failure names the picture instead of only showing an empty
    // pixmap further down.
    for (const QString &name :
         {TToolBarFrme::LogoPicture, TToolBarFrme::HelpPicture, TToolBarFrme::SettingPicture})
        EXPECT_TRUE(TPictures::Has(name)) << name.toStdString();
    TToolBarFrme toolBar;
    toolBar.resize(1016, 41);
    toolBar.show();
    // Read after the show, when a layout or a fixed size of the bar's own could have replaced the
    // 41 asked for.
    EXPECT_EQ(toolBar.height(), 41);
    EXPECT_FALSE(toolBar.HelpIcon().pixmap().isNull());
    EXPECT_FALSE(toolBar.SettingIcon().pixmap().isNull());
    EXPECT_FALSE(toolBar.LogoIcon().pixmap().isNull());

    int helps = 0;
    toolBar.ShowHelpFile = [&helps] { ++helps; };
    QTest::mouseClick(&toolBar.HelpIcon(), Qt::LeftButton);
    EXPECT_EQ(helps, 1);
}

} // namespace
} // namespace davro
