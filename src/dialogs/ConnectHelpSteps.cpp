/*
 * Turns the series and connection method of a product into a walk, a list of card indexes, and
 * keeps the current place in it. The caller sets the product, asks ShowStep for the card, and asks
 * again after a Next or Prev click. ShowStep also works out whether Next is to close, and
 * ButtonNextClick relies on that answer, so each change of step or product needs a ShowStep before
 * the next click.
 */
#include "dialogs/ConnectHelpSteps.h"

#include "model/AppCommon.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace davro {

namespace {

// Cards is a span so that walks of four and of five steps fit one table; the arrays it views are
// static.
struct TWalk {
    int Method;
    int Series;
    std::span<const int> Cards;
};

// The numbers are positions in the page arrays of ConnectHelpCards.cpp. The ANT walks differ only
// in the third step: 2, 5 or 6.
constexpr std::array<int, 5> kAntCaliper = {0, 1, 2, 3, 4};
constexpr std::array<int, 5> kAntMicrometer = {0, 1, 5, 3, 4};
constexpr std::array<int, 5> kAntIndicator = {0, 1, 6, 3, 4};
constexpr std::array<int, 4> kBleAdapterBox = {0, 1, 2, 3};
constexpr std::array<int, 4> kBleAngleMeter = {4, 5, 6, 7};
constexpr std::array<int, 5> kBleTestIndicator = {8, 9, 5, 10, 7};

constexpr std::array<TWalk, 6> kWalks = {{
    {CommAnt, SeriesCaliper, kAntCaliper},
    {CommAnt, SeriesMicrometer, kAntMicrometer},
    {CommAnt, SeriesIndicator, kAntIndicator},
    {CommBle, SeriesCaliper, kBleAdapterBox},
    {CommBle, SeriesAngleMeter, kBleAngleMeter},
    {CommBle, SeriesTestIndicator, kBleTestIndicator},
}};

const char *const kSendTitle = QT_TRANSLATE_NOOP("davro::TConnectHelp", "5-1.Send");
const char *const kSendNote = QT_TRANSLATE_NOOP(
    "davro::TConnectHelp",
    "Note.ANT communication cannot be performed even after waking up from sleep when the computer "
    "is put to sleep. Please close DAVRO once and start over again.");

// The middle line of the sending text, by series.
const char *SendLineOf(int series)
{
    switch (series) {
    case SeriesCaliper:
        return QT_TRANSLATE_NOOP(
            "davro::TConnectHelp",
            "Press and hold the MENU key on the measuring instrument to return to the measured "
            "value display screen. Press the submit button to transfer the data.");
    case SeriesMicrometer:
        return QT_TRANSLATE_NOOP(
            "davro::TConnectHelp",
            "Press and hold the MENU key on the measuring instrument to return to the measured "
            "value display screen. Press the H TOL button to transfer the data.");
    case SeriesIndicator:
        return QT_TRANSLATE_NOOP(
            "davro::TConnectHelp",
            "Press and hold the MENU key on the measuring instrument to return to the measured "
            "value display screen. Press the DATA button to transfer the data.");
    default: return nullptr;
    }
}

// Looks the text up at each call, so a text fetched earlier keeps its old language until it is
// asked for again.
QString Translated(const char *text)
{
    return QCoreApplication::translate("davro::TConnectHelp", text);
}

} // namespace

bool TConnectHelpSteps::SetProductInfo(int productSeries, int comType)
{
    // Stored before the method is checked: with another method the series still changes, while
    // ComType keeps its earlier value.
    CardType = productSeries;
    if (comType != CommAnt && comType != CommBle)
        return false;
    ComType = comType;
    return true;
}

int TConnectHelpSteps::MethodPage() const
{
    switch (ComType) {
    case CommAnt: return kAntPage;
    case CommBle: return kBlePage;
    default: return -1;
    }
}

std::span<const int> TConnectHelpSteps::Cards() const
{
    const auto walk = std::ranges::find_if(kWalks, [this](const TWalk &candidate) {
        return candidate.Method == ComType && candidate.Series == CardType;
    });
    return walk == kWalks.end() ? std::span<const int>() : walk->Cards;
}

std::optional<int> TConnectHelpSteps::ShowStep()
{
    const std::span<const int> cards = Cards();
    // Has to come before the clamp, which needs last to be at least 0.
    if (cards.empty())
        return std::nullopt;
    // A step beyond the walk (a shorter walk chosen while the wizard was
    // open) stands on its last step.
    const int last = static_cast<int>(cards.size()) - 1;
    // Index 4 of the test indicator walk becomes 3 when the angle meter is chosen, and card 7 is
    // shown.
    ArrayIndex = std::clamp(ArrayIndex, 0, last);
    m_nextCloses = ArrayIndex >= last;
    return cards[static_cast<std::size_t>(ArrayIndex)];
}

QString TConnectHelpSteps::NextCaption(bool closes)
{
    // The same in every interface language.
    return closes ? QStringLiteral("Close") : QStringLiteral("Next");
}

bool TConnectHelpSteps::ButtonNextClick()
{
    // The index stays on the last step here; Closed sets it back to 0.
    if (m_nextCloses)
        return true;
    ++ArrayIndex;
    return false;
}

bool TConnectHelpSteps::ButtonPrevClick()
{
    if (ArrayIndex <= 0)
        return false;
    --ArrayIndex;
    return true;
}

std::optional<QString> TConnectHelpSteps::SendTextFor(int comType, int series)
{
    // The line is null for another method as well as for a series without one, so a single test
    // covers both.
    const char *line = comType == CommAnt ? SendLineOf(series) : nullptr;
    if (!line)
        return std::nullopt;
    const QString lineBreak = QStringLiteral("\r\n");
    return Translated(kSendTitle) + lineBreak + Translated(line) + lineBreak + Translated(kSendNote);
}

} // namespace davro
