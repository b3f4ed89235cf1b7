#pragma once

// The walk of the connection help: which card each step shows for the
// connection method (ANT or Bluetooth LE) and the series of the product, the
// current step, what the Next button says and does, and the sending text of
// the ANT data-transfer card. A series without a walk changes neither the
// card nor the Next button.

#include <QString>

#include <optional>
#include <span>

namespace davro {

class TConnectHelpSteps {
public:
    // The pages of the wizard, one per connection method.
    static constexpr int kAntPage = 0;
    static constexpr int kBlePage = 1;

    // The series always; the method only when it is ANT or Bluetooth LE,
    // and then the result is true.
    bool SetProductInfo(int productSeries, int comType);

    int GetComType() const { return ComType; }
    int GetCardType() const { return CardType; }
    int GetArrayIndex() const { return ArrayIndex; }

    // The page of the connection method; -1 before a method was set.
    int MethodPage() const;
    // The cards of the walk, in step order; empty when the method and
    // series have none.
    std::span<const int> Cards() const;

    // Shows the current step: the card to activate, or nothing (and the
    // Next button unchanged) when there is no walk. A step beyond the walk
    // becomes its last step.
    std::optional<int> ShowStep();
    // Whether Next closes the wizard: its caption is "Close", else "Next".
    bool NextCloses() const { return m_nextCloses; }
    static QString NextCaption(bool closes);

    // Next: true when the wizard is to close; otherwise the step advances
    // (the caller then shows it).
    bool ButtonNextClick();
    // Prev: one step back, never below the first; false when already there.
    bool ButtonPrevClick();
    bool CanGoBack() const { return ArrayIndex > 0; }

    // The wizard was closed: the next showing starts at the first step.
    void Closed() { ArrayIndex = 0; }

    // The sending text of the ANT data-transfer card for the method and
    // series (three lines joined by CR LF); nothing when the card keeps its
    // text.
    std::optional<QString> SendText() const { return SendTextFor(ComType, CardType); }
    static std::optional<QString> SendTextFor(int comType, int series);

private:
    int ComType = 0;
    int CardType = 0;
    int ArrayIndex = 0;
    bool m_nextCloses = false;
};

} // namespace davro
