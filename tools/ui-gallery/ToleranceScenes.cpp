// The tolerance bars of both kinds and the tolerance input strip.

#include "Scene.h"

#include "display/StoredColor.h"
#include "display/ToleranceAG45XYFrme.h"
#include "display/ToleranceFrme.h"
#include "display/ToleranceSettingFrme.h"

namespace davro::gallery {

namespace {

const QSize kBarSize(640, 90);
const QSize kTwoAxisBarSize(640, 90);
const QSize kStripSize(640, 110);

// A null x means that no value has arrived. y is read only when x is set, so a two-axis row gives
// both or neither.
struct BarState {
    const char *state;
    double nominal, upper, lower;
    const char *x;
    const char *y; // two-axis bars only
};

// Limits +-0.05 put a value of 0.05 at 80 % of the positive half; 0.07 is
// past 1.25 times the limit and pins the gauge at its end.
const BarState kBarStates[] = {
    {"empty", 0.0, 0.05, -0.05, nullptr, nullptr},
    {"ok-80-percent", 0.0, 0.05, -0.05, "0.05", nullptr},
    {"ok-negative", 0.0, 0.05, -0.05, "-0.02", nullptr},
    {"ng", 0.0, 0.05, -0.05, "0.0501", nullptr},
    {"ng-pinned", 0.0, 0.05, -0.05, "0.07", nullptr},
    {"ng-pinned-negative", 0.0, 0.05, -0.05, "-0.2", nullptr},
    {"upper-limit-0", 0.0, 0.0, -0.05, "0.01", nullptr},
    {"nominal-10", 10.0, 0.1, -0.1, "9.95", nullptr},
};

// The two-axis bar judges the axis values against the limits themselves,
// so X = 9.95 with nominal 10 and limits +-0.1 is NG.
const BarState kTwoAxisBarStates[] = {
    {"empty", 0.0, 0.5, -0.5, nullptr, nullptr},
    {"ok", 0.0, 0.5, -0.5, "0.4", "-0.2"},
    {"ng", 0.0, 0.5, -0.5, "-0.6", "0.2"},
    {"pinned", 0.0, 0.5, -0.5, "1.0", "-1.0"},
    {"upper-limit-0", 0.0, 0.0, -0.5, "0.1", "-0.1"},
    {"nominal-10", 10.0, 0.1, -0.1, "9.95", "10.0"},
};

// The bar is shown at its size first, so that what follows is laid out as in the program, then
// gets its colours, its limits and last its value. Without a value the update is left out
// altogether, and the picture shows the bar as the limits alone leave it.
std::unique_ptr<QWidget> oneAxisBar(const QSize &size, const BarState &state)
{
    auto bar = std::make_unique<TToleranceFrme>();
    showAt(*bar, size);
    bar->SetColor(LimeColor(), Qt::red);
    bar->SetToleranceBar(state.nominal, state.upper, state.lower);
    if (state.x)
        bar->UpdateToleranceBar(QString::fromLatin1(state.x));
    return bar;
}

// Takes the same steps as oneAxisBar, but hands over both axis values in one call; one nominal and
// one pair of limits serve both axes.
std::unique_ptr<QWidget> twoAxisBar(const QSize &size, const BarState &state)
{
    auto bar = std::make_unique<TToleranceAG45XYFrme>();
    showAt(*bar, size);
    bar->SetColor(LimeColor(), Qt::red);
    bar->SetToleranceBar(state.nominal, state.upper, state.lower);
    if (state.x)
        bar->UpdateToleranceBar(QString::fromLatin1(state.x), QString::fromLatin1(state.y));
    return bar;
}

// The texts reach the strip exactly as written here, with no number conversion on the way. A row
// with decimalComma set therefore has to spell its numbers with a comma, as "-0,050", to suit the
// locale it is rendered in.
struct StripState {
    const char *state;
    const char *low, *preset, *high, *nominal; // in the user's number format
    int fileType;
    bool decimalComma = false;
};

const StripState kStripStates[] = {
    {"caliper", "-0.050", "0.000", "0.050", "10.000", 0},
    {"two-axis-level", "-0.50", "0.00", "0.50", "0.00", 1},
    {"keyboard", "-1000", "0", "1000", "0", 2},
    {"decimal-comma", "-0,050", "0,000", "0,050", "10,000", 1, true},
};

// Initialize comes before the device id and the texts, so that the state is set on an initialized
// strip.
std::unique_ptr<QWidget> inputStrip(const QSize &size, const StripState &state)
{
    auto strip = std::make_unique<TToleranceSettingFrme>();
    showAt(*strip, size);
    strip->Initialize();
    strip->SetDeviceId(1);
    strip->SetToleranceTexts(QString::fromLatin1(state.low), QString::fromLatin1(state.preset),
                             QString::fromLatin1(state.high), QString::fromLatin1(state.nominal));
    strip->SetFileType(state.fileType);
    return strip;
}

// Stops after Initialize: with no device id, texts or file type given, this is the strip before a
// device is chosen.
std::unique_ptr<QWidget> emptyInputStrip(const QSize &size)
{
    auto strip = std::make_unique<TToleranceSettingFrme>();
    showAt(*strip, size);
    strip->Initialize();
    return strip;
}

} // namespace

// The build functions run after this function has returned, yet they hold their state by
// reference. That works because the tables are at namespace scope and last until the program ends;
// a state held in a local variable here would be gone by then.
SceneTable toleranceScenes()
{
    SceneTable scenes;
    for (const BarState &state : kBarStates) {
        // The closing false is hasTexts, so the bars are rendered in English only. The input
        // strips below leave it at true and are rendered in every language.
        scenes.push_back({QStringLiteral("tolerance-bar"), QString::fromLatin1(state.state), kBarSize,
                          [&state](const QSize &size) { return oneAxisBar(size, state); }, false});
    }
    for (const BarState &state : kTwoAxisBarStates) {
        scenes.push_back({QStringLiteral("two-axis-tolerance-bar"), QString::fromLatin1(state.state),
                          kTwoAxisBarSize, [&state](const QSize &size) { return twoAxisBar(size, state); },
                          false});
    }
    // This state needs no table row, so emptyInputStrip serves directly as the build function.
    scenes.push_back(
        {QStringLiteral("tolerance-input"), QStringLiteral("no-device"), kStripSize, emptyInputStrip});
    for (const StripState &state : kStripStates) {
        Scene scene{QStringLiteral("tolerance-input"), QString::fromLatin1(state.state), kStripSize,
                    [&state](const QSize &size) { return inputStrip(size, state); }};
        // Set by name, because in the initializer it would come after hasTexts and styled, which
        // keep their defaults here. Only the "decimal-comma" row turns it on.
        scene.decimalComma = state.decimalComma;
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

} // namespace davro::gallery
