// bare-window: the yardstick of bench/startup-idle. A Qt Widgets program
// that shows one empty main window of DAVRO's size and does nothing else.

#include <QApplication>
#include <QMainWindow>

namespace {

// DAVRO's main window opens with this client area.
constexpr int kWidth = 1016;
constexpr int kHeight = 741;

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare-window"));
    window.resize(kWidth, kHeight);
    window.show();
    return QApplication::exec();
}
