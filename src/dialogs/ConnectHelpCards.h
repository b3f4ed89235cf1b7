#pragma once

// The cards of the connection help: per page (ANT, Bluetooth LE) the cards
// in card-index order, each with its step title, its texts, the commands to
// type on Linux and its pictures. Texts and titles are source texts of the
// wizard's own context, "davro::TConnectHelp"; commands are shown as they
// stand.

#include <span>

namespace davro {

enum class TCardItemKind {
    Text,     // a paragraph, translated
    Command,  // one command line, shown as it stands and selectable
    SendMemo, // the sending text of the ANT data-transfer card (Memo9)
};

struct TCardItem {
    TCardItemKind Kind;
    const char *Text; // none for SendMemo
};

struct TCardPicture {
    const char *Name;
    const char *Caption; // nullptr: none
};

struct TConnectHelpCard {
    const char *Name;
    const char *Title;
    std::span<const TCardItem> Items;
    std::span<const TCardPicture> Pictures;
};

// The cards of a page (TConnectHelpSteps::kAntPage or kBlePage), by card
// index; empty for another page.
std::span<const TConnectHelpCard> ConnectHelpCards(int page);

} // namespace davro
