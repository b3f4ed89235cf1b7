// The shortcut key filter in a shown window: a key typed into a focused
// control reaches the window's logic once, with its modifiers and its
// auto-repeat flag; a press the logic takes never reaches the control; keys
// of another window are not handed over.

#include "display/ShortcutKeyFilter.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace davro {
namespace {

class ShortcutKeyFilterTest : public ::testing::Test {
protected:
    ShortcutKeyFilterTest()
    {
        auto *layout = new QVBoxLayout(&Window);
        Edit = new QLineEdit(&Window);
        layout->addWidget(Edit);
        Filter = std::make_unique<TShortcutKeyFilter>(
            Window,
            [this](int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
                Calls << QStringLiteral("press %1 %2 %3")
                             .arg(QString::number(key, 16), QString::number(modifiers.toInt(), 16),
                                  autoRepeat ? QStringLiteral("repeat") : QStringLiteral("new"));
                return Take;
            },
            [this](int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
                Calls << QStringLiteral("release %1 %2 %3")
                             .arg(QString::number(key, 16), QString::number(modifiers.toInt(), 16),
                                  autoRepeat ? QStringLiteral("repeat") : QStringLiteral("new"));
            });
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Edit->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), Edit);
    }

    // A key event as the window system delivers it, to the focused control.
    void Send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat,
              const QString &text = QString())
    {
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        QApplication::sendEvent(Edit, &event);
    }

    QWidget Window;
    QLineEdit *Edit = nullptr;
    std::unique_ptr<TShortcutKeyFilter> Filter;
    QStringList Calls;
    bool Take = false;
};

TEST_F(ShortcutKeyFilterTest, EachKeyEventReachesTheLogicOnceWithItsModifiersAndRepeat)
{
    // The line edit leaves F9 to its parents: the event visits the window too.
    Send(QEvent::KeyPress, Qt::Key_F9, Qt::ControlModifier, false);
    Send(QEvent::KeyPress, Qt::Key_F9, Qt::ControlModifier, true);
    Send(QEvent::KeyRelease, Qt::Key_F9, Qt::NoModifier, false);

    EXPECT_EQ(
        Calls.join(QLatin1String(" | ")),
        QStringLiteral("press 1000038 4000000 new | press 1000038 4000000 repeat | release 1000038 0 new"));
}

TEST_F(ShortcutKeyFilterTest, APressTheLogicTakesNeverReachesTheControl)
{
    Send(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, false, QStringLiteral("a"));
    Take = true;
    Send(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, true, QStringLiteral("b"));

    EXPECT_EQ(Edit->text(), QStringLiteral("a"));
    EXPECT_EQ(Calls.size(), 2);
}

TEST_F(ShortcutKeyFilterTest, KeysOfAnotherWindowAreLeftAlone)
{
    QWidget dialog;
    auto *other = new QLineEdit(&dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    other->setFocus();

    QTest::keyClick(other, Qt::Key_F9);
    EXPECT_TRUE(Calls.isEmpty());
}

TEST_F(ShortcutKeyFilterTest, TheFilterEndsWithItsWindow)
{
    Filter.reset();
    QTest::keyClick(Edit, Qt::Key_F9);
    EXPECT_TRUE(Calls.isEmpty());
}

} // namespace
} // namespace davro
