// window-mapped: the X side of the start-up benchmark (bench/startup-idle).
//
//   window-mapped wait [--class NAME] [--timeout SECONDS]
//       Watches the display, prints "ready" once it does, then waits for a
//       top-level client window to be mapped (MapWatch.h) and prints
//       "<seconds on the monotonic clock> <window id>". Start the program to
//       time after "ready". Exit status 1 when no window came in time.
//   window-mapped geometry <window id>
//       Prints "x y width height": the window's own area in root coordinates.
//   window-mapped click <x> <y>
//       Clicks the left mouse button at root coordinates (XTest).
//
// The display is DISPLAY's. Exit status 2: wrong use or no display.

#include "DisplayConnection.h"
#include "MapWatch.h"
#include "Pointer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace davro::bench;

constexpr int kExitNotFound = 1;
constexpr int kExitWrongUse = 2;
constexpr double kDefaultTimeoutSeconds = 60;
constexpr const char *kUsage = "usage: window-mapped wait [--class NAME] [--timeout SECONDS]\n"
                               "       window-mapped geometry WINDOW\n"
                               "       window-mapped click X Y";

int wrongUse(const std::string &message)
{
    std::fprintf(stderr, "window-mapped: %s\n", message.c_str());
    return kExitWrongUse;
}

std::optional<long> parseInteger(const std::string &text, int base = 10)
{
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, base);
    if (text.empty() || *end != '\0')
        return std::nullopt;
    return value;
}

int runWait(Display &display, const std::vector<std::string> &arguments)
{
    std::string wmClass;
    double timeoutSeconds = kDefaultTimeoutSeconds;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &option = arguments[i];
        if (i + 1 >= arguments.size())
            return wrongUse(option + " needs a value");
        const std::string &value = arguments[++i];
        if (option == "--class") {
            wmClass = value;
        } else if (option == "--timeout") {
            char *end = nullptr;
            timeoutSeconds = std::strtod(value.c_str(), &end);
            if (*end != '\0' || timeoutSeconds <= 0)
                return wrongUse("--timeout needs a number of seconds");
        } else {
            return wrongUse("unknown option " + option);
        }
    }

    MapWatch watch(display, wmClass);
    std::puts("ready");
    std::fflush(stdout);
    const auto timeout = std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000));
    const std::optional<MappedWindow> mapped = watch.waitForMap(timeout);
    if (!mapped) {
        std::fprintf(stderr, "window-mapped: no window mapped within %g s\n", timeoutSeconds);
        return kExitNotFound;
    }
    std::printf("%.6f 0x%lx\n", mapped->mappedAt, mapped->window);
    return 0;
}

int runGeometry(Display &display, const std::vector<std::string> &arguments)
{
    if (arguments.size() != 1)
        return wrongUse("geometry needs one window id");
    const std::optional<long> window = parseInteger(arguments[0], 0);
    if (!window)
        return wrongUse("not a window id: " + arguments[0]);
    const std::optional<WindowGeometry> geometry = windowGeometry(display, static_cast<Window>(*window));
    if (!geometry) {
        std::fprintf(stderr, "window-mapped: no window %s\n", arguments[0].c_str());
        return kExitNotFound;
    }
    std::printf("%d %d %u %u\n", geometry->x, geometry->y, geometry->width, geometry->height);
    return 0;
}

int runClick(Display &display, const std::vector<std::string> &arguments)
{
    if (arguments.size() != 2)
        return wrongUse("click needs x and y");
    const std::optional<long> x = parseInteger(arguments[0]);
    const std::optional<long> y = parseInteger(arguments[1]);
    if (!x || !y)
        return wrongUse("click needs whole numbers");
    if (!clickAt(display, static_cast<int>(*x), static_cast<int>(*y)))
        return wrongUse("the X server has no XTest extension");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return wrongUse(kUsage);
    const std::string command = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    const DisplayConnection display = openDisplay();
    if (!display)
        return wrongUse("cannot open the display (DISPLAY)");
    if (command == "wait")
        return runWait(*display, arguments);
    if (command == "geometry")
        return runGeometry(*display, arguments);
    if (command == "click")
        return runClick(*display, arguments);
    return wrongUse(std::string(kUsage));
}
