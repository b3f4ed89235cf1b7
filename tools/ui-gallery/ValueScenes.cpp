// The one-axis and two-axis value displays: values of each resolution,
// error texts, the empty state, tolerance verdicts and a decimal comma.

#include "Scene.h"

#include "display/MeasureAG45XYValueFrme.h"
#include "display/MeasureValueFrme.h"
#include "display/StoredColor.h"
#include "model/ProductInfo.h"

#include <QColor>

#include <cstddef>
#include <optional>

namespace davro::gallery {

namespace {

const QSize kValueSize(640, 400);

// The tolerance the verdict states are judged against: nominal and limits.
struct Tolerance {
    double nominal = 0.0;
    double upper = 0.0;
    double lower = 0.0;
};

struct OneAxisState {
    const char *state;
    const char *value; // as received, "." as separator
    int resolution;
    const char *unit;
    std::optional<Tolerance> tolerance;
    bool decimalComma = false;
};

const Tolerance kNominalTen{10.0, 0.1, -0.1};

const OneAxisState kOneAxisStates[] = {
    {"reso0", "12.34567", 0, "mm", {}},      {"reso1", "12.34567", 1, "mm", {}},
    {"reso2", "-1.005", 2, "mm", {}},        {"reso3", "-0.5", 3, "mm", {}},
    {"reso4", "12.34567", 4, "Inch", {}},    {"err", "ERR", 3, "mm", {}},
    {"plus-error", "+Error", 3, "mm", {}},   {"over", "OVER", 3, "mm", {}},
    {"not-a-number", "1.2.3", 2, "mm", {}},  {"ok", "10.1", 3, "mm", kNominalTen},
    {"ng", "10.1001", 0, "mm", kNominalTen}, {"decimal-comma", "1.5", 3, "mm", {}, true},
};

// A value display of either kind in its empty state, in the colours the
// main window gives when no colour is stored (lime on black, NG red), and
// judging against tolerance when one is given.
template <typename TFrame>
std::unique_ptr<TFrame> emptyDisplay(const QSize &size, const std::optional<Tolerance> &tolerance = {})
{
    auto frame = std::make_unique<TFrame>();
    showAt(*frame, size);
    frame->Initialize();
    frame->SetColor(LimeColor(), Qt::black, Qt::red);
    frame->SetDefaultDisplay();
    if (tolerance)
        frame->SetTolerance(true, tolerance->nominal, tolerance->upper, tolerance->lower);
    return frame;
}

QString batteryIcon()
{
    return TProductInfoList().BatteryIconForLinkPod.value(0);
}

std::unique_ptr<QWidget> oneAxis(const QSize &size, const OneAxisState &state)
{
    auto frame = emptyDisplay<TMeasureValueFrme>(size, state.tolerance);
    frame->SetReference(QStringLiteral("REF1"));
    frame->SetModeDisp(1);
    frame->SetCoefficientDisp(QStringLiteral("x1.0000"));
    frame->SetReceiveIcon(1);
    frame->SetRecordIcon(1);
    frame->SetBatteryIcon(batteryIcon());
    frame->SetHoldDisp(true);
    frame->SetDirectionDisp(0);
    frame->SetRecordFileValue(3);
    frame->SetRecordCountValue(125);
    frame->SetCommHist(QStringLiteral("HOLD"));
    frame->SetCenterValue(QString::fromLatin1(state.value), state.resolution,
                          QString::fromLatin1(state.unit));
    return frame;
}

struct TwoAxisState {
    const char *state;
    const char *x;
    const char *y;
    int resolution;
    const char *unit;
    std::optional<Tolerance> tolerance;
    bool decimalComma = false;
};

const Tolerance kHalfDegree{0.0, 0.5, -0.5};

const TwoAxisState kTwoAxisStates[] = {
    {"reso0", "-1.23456", "0.5", 0, "DEG", {}},
    {"reso1", "-1.2345", "0.5", 1, "DEG", {}},
    {"reso2", "5", "-0.25", 2, "mm/M", {}},
    {"reso3", "12.34", "-0.05", 3, "mm/M", {}},
    {"reso4", "12.34", "-0.05", 4, "mm/M", {}},
    {"range-over", "RangeOver", "RangeOver", 2, "", {}},
    {"err", "ERR", "ERR", 2, "DEG", {}},
    {"ok", "-0.4", "0.2", 2, "DEG", kHalfDegree},
    {"ng", "-0.6", "0.2", 2, "DEG", kHalfDegree},
    {"decimal-comma", "1.5", "-0.25", 2, "mm/M", {}, true},
};

std::unique_ptr<QWidget> twoAxis(const QSize &size, const TwoAxisState &state)
{
    auto frame = emptyDisplay<TMeasureAG45XYValueFrme>(size, state.tolerance);
    frame->SetReceiveIcon(1);
    frame->SetRecordIcon(1);
    frame->SetSBattery(QStringLiteral("3.0"));
    frame->SetDBattery(QStringLiteral("CHK"));
    frame->SetCommHist(QStringLiteral("ZERO"));
    frame->SetCenterValue(QString::fromLatin1(state.x), QString::fromLatin1(state.y), state.resolution,
                          QString::fromLatin1(state.unit));
    frame->SetAxisDisp(QStringLiteral("X:"), QStringLiteral("Y:"));
    return frame;
}

// The scenes of one kind of display: its empty state as "default", then
// one scene per state of its table, built by fill.
template <typename TFrame, typename TState, std::size_t N>
void addDisplayScenes(SceneTable &scenes, const QString &name, const TState (&states)[N],
                      std::unique_ptr<QWidget> (*fill)(const QSize &, const TState &))
{
    scenes.push_back(
        {name, QStringLiteral("default"), kValueSize,
         [](const QSize &size) -> std::unique_ptr<QWidget> { return emptyDisplay<TFrame>(size); }});
    for (const TState &state : states) {
        Scene scene{name, QString::fromLatin1(state.state), kValueSize,
                    [&state, fill](const QSize &size) { return fill(size, state); }};
        scene.decimalComma = state.decimalComma;
        scenes.push_back(std::move(scene));
    }
}

} // namespace

SceneTable valueScenes()
{
    SceneTable scenes;
    addDisplayScenes<TMeasureValueFrme>(scenes, QStringLiteral("one-axis-value"), kOneAxisStates, oneAxis);
    addDisplayScenes<TMeasureAG45XYValueFrme>(scenes, QStringLiteral("two-axis-value"), kTwoAxisStates,
                                              twoAxis);
    return scenes;
}

} // namespace davro::gallery
