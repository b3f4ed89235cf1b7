// The target window selection over a desktop of the test's own: what is
// listed, and which choice OK, a double click and Cancel hand back.

#include "dialogs/AppSelectFrm.h"
#include "platform/WindowList.h"

#include "QtPrinters.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace davro;

namespace {

// Feeds TAppSelectFrm a fixed window list through the TDesktopWindows interface, so no window
// system content decides the result. The fixture fills the desktop and stores a name before a test
// shows the dialog; the tests then click with QTest and read result() and SelectedItem(). The
// stored name equals none of the listed titles, so an unchanged SelectedItem() can be told from a
// chosen one.
class ListedDesktop final : public TDesktopWindows {
public:
    std::vector<TTopLevelWindow> TopLevelWindows() const override { return Windows; }
    TWindowId ActiveWindow() const override { return kNoWindow; }
    bool Activate(TWindowId) override { return false; }
    void Restore(TWindowId) override {}

    std::vector<TTopLevelWindow> Windows;
};

// Gives a window that qualifies for the list; SetUp() then changes one field at a time to make one
// that does not.
TTopLevelWindow Shown(TWindowId id, const QString &title)
{
    return {id, title, true, false, false};
}

class AppSelectFrmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TTopLevelWindow hidden = Shown(3, QStringLiteral("Hidden sheet"));
        hidden.Visible = false;
        TTopLevelWindow owned = Shown(4, QStringLiteral("Save as"));
        owned.Owned = true;
        // Of the seven entries 1, 2 and 7 remain. The others each fail for one reason: 3 is
        // hidden, 4 is owned, 5 has no title and 6 is the program manager's title, in mixed case
        // to show that case does not matter.
        desktop.Windows = {Shown(1, QStringLiteral("Inspection sheet")),
                           Shown(2, QStringLiteral("Editor")),
                           hidden,
                           owned,
                           Shown(5, QString()),
                           Shown(6, QStringLiteral("pRoGrAm MaNaGeR")),
                           Shown(7, QStringLiteral("Inspection sheet"))};
        dialog.SetSelectedItem(QStringLiteral("Stored target"));
    }

    QStringList Listed() const
    {
        QStringList titles;
        for (int row = 0; row < List().topLevelItemCount(); ++row)
            titles << List().topLevelItem(row)->text(0);
        return titles;
    }
    // Found by object name, so renaming the widget in the dialog must be followed here.
    QTreeWidget &List() const { return *dialog.findChild<QTreeWidget *>(QStringLiteral("AppListView")); }
    QPushButton &Ok() const { return *dialog.findChild<QPushButton *>(QStringLiteral("OKButton")); }
    // visualItemRect() counts in viewport coordinates, which is why the clicks go to viewport()
    // and not to the list itself.
    QPoint CentreOfRow(int row) const { return List().visualItemRect(List().topLevelItem(row)).center(); }

    // Declared before the dialog, which holds its address, and so destroyed after it.
    ListedDesktop desktop;
    TAppSelectFrm dialog{&desktop};
};

TEST_F(AppSelectFrmTest, ListsTheSelectableWindowsInTheirOrder)
{
    dialog.show();

    EXPECT_EQ(Listed(), QStringList({"Inspection sheet", "Editor", "Inspection sheet"}));
    EXPECT_EQ(List().currentItem(), List().topLevelItem(0)) << "the first item has the focus";
    // Current and selected are separate states in Qt: row 0 has the focus, but OK needs a
    // selection.
    EXPECT_TRUE(List().selectedItems().isEmpty());
    EXPECT_FALSE(Ok().isEnabled());
}

TEST_F(AppSelectFrmTest, EachShowListsTheWindowsAnew)
{
    dialog.show();
    dialog.hide();
    desktop.Windows = {Shown(9, QStringLiteral("Report"))};
    dialog.show();

    EXPECT_EQ(Listed(), QStringList({"Report"}));
}

TEST_F(AppSelectFrmTest, OkWithoutSelectionKeepsTheStoredName)
{
    dialog.show();
    QTest::mouseClick(&Ok(), Qt::LeftButton);
    // The disabled button swallowed the click above, so this direct call is what tests the
    // handler's own check.
    dialog.OKButtonClick(); // also when the handler is reached another way

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.SelectedItem(), "Stored target");
}

TEST_F(AppSelectFrmTest, OkHandsBackTheSelectedTitle)
{
    dialog.show();
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, CentreOfRow(1));
    ASSERT_TRUE(Ok().isEnabled());
    QTest::mouseClick(&Ok(), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SelectedItem(), "Editor");
}

TEST_F(AppSelectFrmTest, DoubleClickOnAnItemTakesItAndCloses)
{
    dialog.show();
    // A double click as the window system delivers it: press, release, then
    // the second press as a double click.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, CentreOfRow(2));
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, CentreOfRow(2));

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // Rows 0 and 2 share this title; the dialog hands back the text, not which window it was.
    EXPECT_EQ(dialog.SelectedItem(), "Inspection sheet");
}

TEST_F(AppSelectFrmTest, DoubleClickBesideTheItemsKeepsTheDialogOpen)
{
    dialog.show();
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, CentreOfRow(1)); // selected before
    // Two pixels above the lower edge of the viewport; the assertion below ensures that the list
    // leaves empty space there.
    const QPoint belowTheItems(CentreOfRow(2).x(), List().viewport()->height() - 2);
    ASSERT_EQ(List().itemAt(belowTheItems), nullptr);
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, belowTheItems);
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, belowTheItems);

    EXPECT_TRUE(dialog.isVisible());
    // Row 1 was current after the first click; clicking empty space moves the current item back to
    // row 0.
    EXPECT_EQ(List().currentItem(), List().topLevelItem(0));
    EXPECT_EQ(dialog.SelectedItem(), "Stored target");
}

TEST_F(AppSelectFrmTest, CancelKeepsTheStoredName)
{
    dialog.show();
    // A selection exists, so Escape has something to discard.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, CentreOfRow(0));
    QTest::keyClick(&dialog, Qt::Key_Escape);

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.SelectedItem(), "Stored target");
}

TEST(AppSelectFrmWithoutDesktopTest, ListsNothing)
{
    TAppSelectFrm dialog(nullptr);
    dialog.show();

    EXPECT_EQ(dialog.findChild<QTreeWidget *>(QStringLiteral("AppListView"))->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.findChild<QPushButton *>(QStringLiteral("OKButton"))->isEnabled());
}

} // namespace
