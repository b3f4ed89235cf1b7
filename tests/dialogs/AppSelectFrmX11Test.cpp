// The target window selection on the test's own X server with openbox:
// windows of another client, made here with Xlib, are listed as keystroke
// output finds them, and the dialog hands back the chosen title.

#include "dialogs/AppSelectFrm.h"
#include "platform/WindowList.h"
#include "platform/X11Display.h"

#include "QtPrinters.h"
#include "XTestDesktop.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// Xlib's macros clash with Qt's headers: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace davro {
namespace {

using test::WaitUntil;

struct TDisplayCloser {
    void operator()(Display *display) const { XCloseDisplay(display); }
};

// Top-level windows of a client of the test's own, destroyed with it.
class TOtherClientWindows {
public:
    TOtherClientWindows() : m_display(XOpenDisplay(nullptr)) {}
    ~TOtherClientWindows()
    {
        if (m_display)
            XSync(m_display.get(), False); // closing the connection destroys its windows
    }
    TOtherClientWindows(const TOtherClientWindows &) = delete;
    TOtherClientWindows &operator=(const TOtherClientWindows &) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    // A window with that title (none when empty), owned by owner when one is
    // given, and mapped unless hidden.
    Window Create(const char *title, bool hidden = false, Window owner = None)
    {
        Display *const d = m_display.get();
        const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 160, 90, 0, 0, 0);
        if (*title)
            XStoreName(d, window, title);
        if (owner != None)
            XSetTransientForHint(d, window, owner);
        if (!hidden)
            XMapWindow(d, window);
        XSync(d, False);
        return window;
    }

private:
    std::unique_ptr<Display, TDisplayCloser> m_display;
};

bool IsManaged(const TDesktopWindows &windows, Window id)
{
    const std::vector<TTopLevelWindow> all = windows.TopLevelWindows();
    return std::any_of(all.begin(), all.end(),
                       [id](const TTopLevelWindow &window) { return window.Id == id; });
}

class AppSelectFrmX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::TestXServerRunning())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_windowManager.Start());
        ASSERT_TRUE(m_other.IsOpen());
        m_display = TX11Display::Open();
        ASSERT_NE(m_display, nullptr);
        m_windows = std::make_unique<TX11WindowList>(*m_display);

        // Windows the window manager has taken on, so that leaving one out of
        // the list is the dialog's choice and not a matter of timing.
        const Window titled = m_other.Create("Bench sheet");
        const Window twin = m_other.Create("Bench sheet");
        const Window owned = m_other.Create("Bench sheet options", false, titled);
        const Window untitled = m_other.Create("");
        m_other.Create("Hidden bench sheet", true);
        for (const Window window : {titled, twin, owned, untitled})
            ASSERT_TRUE(WaitUntil([&] { return IsManaged(*m_windows, window); })) << window;

        m_dialog = std::make_unique<TAppSelectFrm>(m_windows.get());
        m_dialog->SetSelectedItem(QStringLiteral("Stored target"));
        m_dialog->show();
    }

    QTreeWidget &List() const { return *m_dialog->findChild<QTreeWidget *>(QStringLiteral("AppListView")); }
    QPushButton &Ok() const { return *m_dialog->findChild<QPushButton *>(QStringLiteral("OKButton")); }
    QStringList Listed() const
    {
        QStringList titles;
        for (int row = 0; row < List().topLevelItemCount(); ++row)
            titles << List().topLevelItem(row)->text(0);
        return titles;
    }

    test::TTestWindowManager m_windowManager;
    TOtherClientWindows m_other;
    std::unique_ptr<TX11Display> m_display;
    std::unique_ptr<TX11WindowList> m_windows;
    std::unique_ptr<TAppSelectFrm> m_dialog;
};

TEST_F(AppSelectFrmX11Test, ListsTitledWindowsOnly)
{
    const QStringList listed = Listed();

    EXPECT_EQ(listed.count(QStringLiteral("Bench sheet")), 2) << "two windows of one title are listed twice";
    EXPECT_FALSE(listed.contains(QStringLiteral("Bench sheet options"))) << "owned";
    EXPECT_FALSE(listed.contains(QStringLiteral("Hidden bench sheet")));
    EXPECT_FALSE(listed.contains(QString())) << "untitled";
}

TEST_F(AppSelectFrmX11Test, OkHandsBackTheSelectionOnly)
{
    QTest::mouseClick(&Ok(), Qt::LeftButton);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->SelectedItem(), "Stored target");

    const QList<QTreeWidgetItem *> sheets = List().findItems(QStringLiteral("Bench sheet"), Qt::MatchExactly);
    ASSERT_FALSE(sheets.isEmpty());
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().visualItemRect(sheets.front()).center());
    QTest::mouseClick(&Ok(), Qt::LeftButton);

    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->SelectedItem(), "Bench sheet");
}

} // namespace
} // namespace davro
