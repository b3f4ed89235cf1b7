// The filter shared by the target search and the target-window selection.
#include "QtPrinters.h"
#include "platform/WindowList.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace davro {
namespace {

TTopLevelWindow Window(TWindowId id, const QString &title, bool visible = true, bool owned = false,
                       bool desktop = false)
{
    return {id, title, visible, owned, desktop};
}

QStringList Titles(const std::vector<TTopLevelWindow> &windows)
{
    QStringList titles;
    for (const TTopLevelWindow &window : windows)
        titles << window.Title;
    return titles;
}

TEST(WindowListFilterTest, ListsVisibleUnownedTitledWindowsInOrder)
{
    const std::vector<TTopLevelWindow> windows{
        Window(1, QStringLiteral("Sheet")),
        Window(2, QStringLiteral("Hidden"), false),
        Window(3, QStringLiteral("Dialog"), true, true),
        Window(4, QString()),
        Window(5, QStringLiteral("Desktop"), true, false, true),
        Window(6, QStringLiteral("Program Manager")),
        Window(7, QStringLiteral("PROGRAM manager")),
        Window(8, QStringLiteral("Sheet")),
        Window(9, QStringLiteral("Program Manager 2")),
    };
    const std::vector<TTopLevelWindow> selectable = SelectableWindows(windows);
    EXPECT_EQ(Titles(selectable), QStringList({"Sheet", "Sheet", "Program Manager 2"}));
    ASSERT_EQ(selectable.size(), 3u);
    EXPECT_EQ(selectable[0].Id, 1u);
    EXPECT_EQ(selectable[1].Id, 8u);
}

TEST(WindowListFilterTest, TitlesAreCutAtNulAndLength)
{
    EXPECT_EQ(ListedWindowTitle(QStringLiteral("Sheet") + QChar(u'\0') + QStringLiteral("rest")),
              QStringLiteral("Sheet"));
    EXPECT_EQ(ListedWindowTitle(QString(300, u'x')), QString(259, u'x'));
    // No half of a character outside the basic plane is left at the end.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(ListedWindowTitle(QString(258, u'x') + emoji), QString(258, u'x'));
    // A title that is only a NUL and the rest is not listed.
    EXPECT_TRUE(SelectableWindows({Window(1, QChar(u'\0') + QStringLiteral("x"))}).empty());
}

TEST(WindowListFilterTest, FindMatchesTheListedTitleExactly)
{
    const QString longTitle = QString(259, u'y') + QStringLiteral("tail");
    const std::vector<TTopLevelWindow> windows{
        Window(1, QStringLiteral("Hidden sheet"), false),
        Window(2, QStringLiteral("Sheet")),
        Window(3, QStringLiteral("Sheet")),
        Window(4, longTitle),
    };
    EXPECT_EQ(FindWindowByTitle(windows, QStringLiteral("Sheet")), 2u);
    EXPECT_EQ(FindWindowByTitle(windows, QStringLiteral("sheet")), kNoWindow);
    EXPECT_EQ(FindWindowByTitle(windows, QStringLiteral("Hidden sheet")), kNoWindow);
    EXPECT_EQ(FindWindowByTitle(windows, QString()), kNoWindow);
    // The title the selection offered (cut) finds the window; the full one does not.
    EXPECT_EQ(FindWindowByTitle(windows, ListedWindowTitle(longTitle)), 4u);
    EXPECT_EQ(FindWindowByTitle(windows, longTitle), kNoWindow);
}

} // namespace
} // namespace davro
