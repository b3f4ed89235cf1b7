/*
 * Holds the content of the connection help as constant tables. Paragraphs, commands and pictures
 * are gathered in arrays, a card refers to its arrays through spans, and two page arrays line the
 * cards up in card-index order for the lookup at the end. The walks in ConnectHelpSteps.cpp name
 * cards by that position, so moving, inserting or removing a card here can mean changing the
 * numbers there. Texts are kept as source strings, marked for translation but not translated here.
 */
#include "dialogs/ConnectHelpCards.h"

#include "dialogs/ConnectHelpSteps.h"

#include <QtGlobal>

#include <array>

namespace davro {

namespace {

// Gives the element the type TCardItem, which lets std::array work out its type and length from
// the list; bare braces would not. The QT_TRANSLATE_NOOP mark has to stand around the literal at
// the call, since the translation tools collect literals from the source and this function sees
// only a pointer.
constexpr TCardItem Text(const char *text)
{
    return {TCardItemKind::Text, text};
}

// Takes its text without a translation mark, because a translated command line would no longer run
// as typed.
constexpr TCardItem Command(const char *text)
{
    return {TCardItemKind::Command, text};
}

// Without a caption the pointer stays nullptr, which is how the table says that the picture has
// none.
constexpr TCardPicture Picture(const char *name, const char *caption = nullptr)
{
    return {name, caption};
}

// Texts and pictures more than one card shows.
constexpr TCardItem kBluetoothOn = Text(
    QT_TRANSLATE_NOOP("davro::TConnectHelp", "The PC needs a Bluetooth adapter that supports Bluetooth LE, "
                                             "switched on. Check it and switch it on with:"));
// The text before it ends in a colon, so this command and the next follow it directly in the three
// ready cards that use them.
constexpr TCardItem kBluetoothShow = Command("bluetoothctl show");
constexpr TCardItem kBluetoothPowerOn = Command("bluetoothctl power on");
// Used for the angle meter and the test indicator. The adapter box has its own wording in
// kBoxReady, because there it is the box and not the instrument that stays unpaired.
constexpr TCardItem kNoPairing = Text(QT_TRANSLATE_NOOP(
    "davro::TConnectHelp", "Do not pair the instrument with the PC: DAVRO finds it by its own search."));
// Opens the connect card of all three Bluetooth LE walks. The ANT connect card has its own text,
// since there the click must fall while the radio mark blinks.
constexpr TCardItem kConnectInWindow = Text(QT_TRANSLATE_NOOP(
    "davro::TConnectHelp", "Close the settings with OK and press Connect in the DAVRO window."));
// Shared by the disconnect card of the box and that of the instruments. How to wake the device
// differs, so that part follows in each card.
constexpr TCardItem kDisconnectInWindow = Text(QT_TRANSLATE_NOOP(
    "davro::TConnectHelp",
    "Press Disconnect in the DAVRO window to end the connection. Press Connect to connect again."));

// The same picture name appears in kAntReadyPictures under another caption: a caption belongs to
// the use, not to the picture.
constexpr TCardPicture kConnectedPicture =
    Picture("Png_17_connection", QT_TRANSLATE_NOOP("davro::TConnectHelp", "Connected"));
constexpr TCardPicture kDisconnectedPicture =
    Picture("Png_18_stop", QT_TRANSLATE_NOOP("davro::TConnectHelp", "Disconnected"));

// ---------------------------------------------------------------------------
// ANT

// The step title of the three instrument cards, and the sending step shared
// by the micrometer and the indicator.
constexpr const char *kInstrumentSettingsTitle =
    QT_TRANSLATE_NOOP("davro::TConnectHelp", "3.Measuring instrument settings");
// The caliper card speaks of a send button instead, so this text serves only two of the three
// cards for step 3.
constexpr TCardItem kPressDataButton = Text(QT_TRANSLATE_NOOP(
    "davro::TConnectHelp", "Press the DATA button until the radio mark on the display blinks."));

// The paragraph before lsusb ends in a colon and introduces it, so the two have to stay together.
constexpr std::array kAntReady = {
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Plug the wireless receiver (the ANT USB stick) into a USB port of the PC.")),
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "On Linux the receiver needs no driver installation. DAVRO reaches it through the "
        "wireless access library for Linux (libMWL.so), which must lie beside the DAVRO program "
        "together with the ANT USB stick support it relies on.")),
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "Your user must be allowed to open the USB stick. Check that the stick is listed; if "
        "DAVRO does not find it, ask your administrator for a udev rule that lets the logged-in "
        "user open it (TAG+=\"uaccess\"), then plug the stick in again:")),
    Command("lsusb"),
};
// Two states to compare: the first picture shows what the user should reach, the second what it
// looks like when something in the texts above is still undone.
constexpr std::array kAntReadyPictures = {
    Picture("Png_17_connection",
            QT_TRANSLATE_NOOP("davro::TConnectHelp", "Ready: the library is found and the stick is listed.")),
    Picture("Png_19_error",
            QT_TRANSLATE_NOOP("davro::TConnectHelp",
                              "Not ready: DAVRO reports that the library was not found, or never "
                              "reports an ANT instrument present.")),
};

// Second step of all three ANT walks, so the texts speak of the instrument and name no kind.
constexpr std::array kAntSelect = {
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "Add the instrument on the Instrument page of the settings and choose its product.")),
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "DAVRO gives each new ANT instrument the next ANT device number by itself (1 gives 0001, "
        "2 gives 0002). The same number must never be used by two instruments.")),
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "Check the channel number in the column \"ANT Ch\". It is 1 unless changed, and it must "
        "be the same in DAVRO and on the instrument.")),
};
// Even a single picture sits in a named array. A card holds only a span, so the elements must
// outlive it, which a temporary list would not do.
constexpr std::array kAntSelectPictures = {Picture("wireless_caliper")};

// Step 3 of the caliper walk only; the micrometer and the indicator show card 5 or 6 in its place.
// It ends with the radio mark blinking, which is where the connect card starts.
constexpr std::array kAntCaliper = {
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Open the menu of the caliper and switch data transfer on. The display "
                           "then shows \"----\".")),
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Press the send button until the radio mark on the display blinks.")),
};
constexpr std::array kAntCaliperPictures = {Picture("wireless_caliper")};

// Follows whichever of the three cards was shown for step 3, so it relies only on what they have
// in common, the blinking radio mark.
constexpr std::array kAntConnect = {
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "While the radio mark blinks fast, press Connect in the DAVRO window.")),
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "When the connection is made, the icon of the instrument in the device list turns green.")),
};
constexpr std::array kAntConnectPictures = {kConnectedPicture};

// The first item has no text of its own: Text is nullptr, so Kind must be looked at before Text is
// read. Its words come from TConnectHelpSteps::SendText and begin with the heading 5-1, which is
// why it stands ahead of 5-2 to 5-4. The type is spelled out because no helper builds this kind
// and std::array still has to deduce it.
constexpr std::array kAntData = {
    TCardItem{TCardItemKind::SendMemo, nullptr},
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "5-2.Real-time mode: with real-time mode on, DAVRO shows the values of "
                           "the instrument continuously.")),
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp", "5-3.Disconnect: press Disconnect in the DAVRO window.")),
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "5-4.Reconnect: make the radio mark blink again as in step 3, then press Connect.")),
};
constexpr std::array kAntDataPictures = {Picture("PngImage_32_download")};

// Index 5 on the page, yet the third step of the micrometer walk 0, 1, 5, 3, 4. The title carries
// the step number, so it reads 3 whatever the index is.
constexpr std::array kAntMicrometer = {
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Switch data transfer on with the PRESET button of the micrometer, as its "
                           "manual describes.")),
    kPressDataButton,
};
constexpr std::array kAntMicrometerPictures = {Picture("wireless_micrometer")};

// Index 6, the third step of the indicator walk 0, 1, 6, 3, 4. The first sentence is written out
// again for the indicator because a whole sentence is the unit of translation; only the DATA
// button text is shared.
constexpr std::array kAntIndicator = {
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Switch data transfer on with the PRESET button of the indicator, as its "
                           "manual describes.")),
    kPressDataButton,
};
constexpr std::array kAntIndicatorPictures = {Picture("wireless_indicator")};

// The position in this array is the card index. Cards 0 and 1 open each ANT walk, 2, 5 and 6 are
// the alternatives for step 3, and 3 and 4 end the walk. The number in a card's name counts from
// one, so Card6_Mic_Measure has index 5. A card added at the end leaves the existing walks as they
// are.
constexpr std::array kAntCards = {
    TConnectHelpCard{"Card1_Com_Ready", QT_TRANSLATE_NOOP("davro::TConnectHelp", "1.Ready"), kAntReady,
                     kAntReadyPictures},
    TConnectHelpCard{
        "Card2_Com_Select",
        QT_TRANSLATE_NOOP("davro::TConnectHelp", "2. Product selection / ANT DevNo / CH confirmation"),
        kAntSelect, kAntSelectPictures},
    TConnectHelpCard{"Card3_Cal_Measure", kInstrumentSettingsTitle, kAntCaliper, kAntCaliperPictures},
    TConnectHelpCard{"Card4_Com_Con", QT_TRANSLATE_NOOP("davro::TConnectHelp", "4.Connect"), kAntConnect,
                     kAntConnectPictures},
    TConnectHelpCard{"Card5_Com_Data", QT_TRANSLATE_NOOP("davro::TConnectHelp", "5.Data transfer"), kAntData,
                     kAntDataPictures},
    TConnectHelpCard{"Card6_Mic_Measure", kInstrumentSettingsTitle, kAntMicrometer, kAntMicrometerPictures},
    TConnectHelpCard{"Card7_Ind_Measure", kInstrumentSettingsTitle, kAntIndicator, kAntIndicatorPictures},
};

// ---------------------------------------------------------------------------
// Bluetooth LE

constexpr std::array kBoxReady = {
    kBluetoothOn,
    kBluetoothShow,
    kBluetoothPowerOn,
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Do not pair the adapter box with the PC: DAVRO finds it by its own search.")),
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Connect the caliper to the adapter box and switch the box on. Then press "
                           "\"BLE search\" on the Instrument page of the settings.")),
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "Other connections on Linux: the adapter box on its USB cable needs the udev rule that "
        "comes with DAVRO, installed once as /etc/udev/rules.d/60-davro-hid.rules; plug the box "
        "in again afterwards:")),
    Command("sudo cp 60-davro-hid.rules /etc/udev/rules.d/"),
    Command("sudo udevadm control --reload && sudo udevadm trigger"),
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "An adapter box that connects as a Bluetooth serial port is paired once, and a serial "
        "port is bound to it; /dev/rfcomm0 then gets a COM number like any serial port:")),
    Command("bluetoothctl pair <address>"),
    Command("sudo rfcomm bind 0 <address>"),
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "Serial ports (cables, USB serial adapters and /dev/rfcomm*) belong to the group dialout. "
        "Add your user to it once and log in again:")),
    Command("sudo usermod -a -G dialout $USER"),
};
constexpr std::array kBoxReadyPictures = {Picture("LinkPodLPD-C01")};

// Takes up after the ready card, which has the user press "BLE search". It speaks of the adapter
// box and adds its real-time mode, which is why the other instruments have kInstrumentSearch
// instead.
constexpr std::array kBoxSearch = {
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "In the window \"BLE Device Search\" press \"Search Start\". For 10 seconds DAVRO lists "
        "the address of every adapter box it hears, in the form AA:BB:CC:DD:EE:FF.")),
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Choose the address of your box and press OK, or double-click it. The "
                           "address is entered in the column \"BLE Device Address\".")),
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Real-time mode of the box: with it on, the box sends the value of the "
                           "caliper all the time; with it off, the box sends only when its switch is "
                           "pressed.")),
};
constexpr std::array kBoxSearchPictures = {Picture("LinkPodLPD-C01")};

// The order is that of the events: press Connect, see the LED change, then send with the switch.
constexpr std::array kBoxConnect = {
    kConnectInWindow,
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "The LED of the box changes its colour when the connection is made; the "
                           "manual of the box lists what each colour means.")),
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Press the switch on the box to send the value of the caliper.")),
};
constexpr std::array kBoxConnectPictures = {kConnectedPicture, Picture("LinkPodLPD-C01")};

// Written for a box that goes to sleep and is woken by its switch. Instruments that switch
// themselves off use kInstrumentDisconnect.
constexpr std::array kBoxDisconnect = {
    kDisconnectInWindow,
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "With real-time mode off, the box goes to sleep when it is not used. "
                           "Press its switch to wake it before you connect again.")),
};
constexpr std::array kBoxDisconnectPictures = {kDisconnectedPicture};

// Shares the Bluetooth entries with the box but leaves out the udev rule, the serial port commands
// and the dialout group, which concern the other ways to connect a box.
constexpr std::array kAngleReady = {
    kBluetoothOn,
    kBluetoothShow,
    kBluetoothPowerOn,
    kNoPairing,
    Text(
        QT_TRANSLATE_NOOP("davro::TConnectHelp",
                          "Switch the instrument on. Then press \"BLE search\" on the Instrument page of the "
                          "settings.")),
};
constexpr std::array kAngleReadyPictures = {Picture("SB-270R")};

// Index 5, shown by both the angle meter walk 4, 5, 6, 7 and the test indicator walk 8, 9, 5, 10,
// 7. A change of wording shows in both, so it has to fit both instruments.
constexpr std::array kInstrumentSearch = {
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "In the window \"BLE Device Search\" press \"Search Start\". For 10 "
                           "seconds DAVRO lists the address of every instrument it hears.")),
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Choose the address of your instrument and press OK, or double-click it. "
                           "The address is entered in the column \"BLE Device Address\".")),
};
constexpr std::array kInstrumentSearchPictures = {Picture("PngImage_26"), Picture("PngImage_24")};

// No button or real-time setting is mentioned, unlike on the test indicator's card, because here
// values arrive without either.
constexpr std::array kAngleConnect = {
    kConnectInWindow,
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Once connected, the instrument sends its values all the time.")),
};
constexpr std::array kAngleConnectPictures = {kConnectedPicture, Picture("SB-270R")};

// Index 7, the last step for the angle meter and for the test indicator alike, so the text keeps
// to "the instrument".
constexpr std::array kInstrumentDisconnect = {
    kDisconnectInWindow,
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "The instrument switches itself off after a while without use (auto "
                           "power-off). Switch it on again, then press Connect.")),
};
constexpr std::array kInstrumentDisconnectPictures = {kDisconnectedPicture};

// First half of a ready step split over two cards. The walk counts the halves as separate steps,
// which gives the test indicator five steps where the other Bluetooth LE walks have four.
constexpr std::array kTestIndicatorReady = {
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "In the advanced settings of the test indicator, choose the simple Bluetooth mode.")),
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp", "Switch the test indicator on.")),
    kBluetoothOn,
    kBluetoothShow,
    kBluetoothPowerOn,
};
constexpr std::array kTestIndicatorReadyPictures = {Picture("KTT-RF_Wireless")};

// Second half, ending with "BLE search" so that it leads straight into the shared search card at
// index 5.
constexpr std::array kTestIndicatorReady2 = {
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp", "Switch the Bluetooth of the test indicator on.")),
    kNoPairing,
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Then press \"BLE search\" on the Instrument page of the settings.")),
};
constexpr std::array kTestIndicatorReady2Pictures = {Picture("KTT-RF_Wireless")};

// Stands at index 10 but is shown fourth, between the shared cards 5 and 7.
constexpr std::array kTestIndicatorConnect = {
    kConnectInWindow,
    Text(QT_TRANSLATE_NOOP("davro::TConnectHelp",
                           "Press the record button of the test indicator to send a value.")),
    Text(QT_TRANSLATE_NOOP(
        "davro::TConnectHelp",
        "With real-time mode on, DAVRO shows the values of the test indicator continuously.")),
};
constexpr std::array kTestIndicatorConnectPictures = {kConnectedPicture, Picture("KTT-RF_Wireless")};

// Indexes 0 to 3 belong to the adapter box, 4 to 7 to the angle meter and 8 to 10 to the test
// indicator, which borrows its search and disconnect cards, 5 and 7, from the angle meter's group.
// Titles repeat, for instance "2.Search" at 1 and 5, so a card is told apart by name or index and
// not by title.
constexpr std::array kBleCards = {
    TConnectHelpCard{"Card1_QJ_Ready", QT_TRANSLATE_NOOP("davro::TConnectHelp", "1.Ready"), kBoxReady,
                     kBoxReadyPictures},
    TConnectHelpCard{"Card2_QJ_Search", QT_TRANSLATE_NOOP("davro::TConnectHelp", "2.Search"), kBoxSearch,
                     kBoxSearchPictures},
    TConnectHelpCard{"Card3_QJ_Con", QT_TRANSLATE_NOOP("davro::TConnectHelp", "3.Connect"), kBoxConnect,
                     kBoxConnectPictures},
    TConnectHelpCard{"Card4_QJ_Discon", QT_TRANSLATE_NOOP("davro::TConnectHelp", "4.Disconnect"),
                     kBoxDisconnect, kBoxDisconnectPictures},
    TConnectHelpCard{"Card5_270_Ready", QT_TRANSLATE_NOOP("davro::TConnectHelp", "1.Ready"), kAngleReady,
                     kAngleReadyPictures},
    TConnectHelpCard{"Card6_270_Search", QT_TRANSLATE_NOOP("davro::TConnectHelp", "2.Search"),
                     kInstrumentSearch, kInstrumentSearchPictures},
    TConnectHelpCard{"Card7_270_Con", QT_TRANSLATE_NOOP("davro::TConnectHelp", "3.Connect"), kAngleConnect,
                     kAngleConnectPictures},
    TConnectHelpCard{"Card8_270_Discon", QT_TRANSLATE_NOOP("davro::TConnectHelp", "4.Disconnect"),
                     kInstrumentDisconnect, kInstrumentDisconnectPictures},
    TConnectHelpCard{"Card9_KTT_RF_ready", QT_TRANSLATE_NOOP("davro::TConnectHelp", "1.Ready(1/2)"),
                     kTestIndicatorReady, kTestIndicatorReadyPictures},
    TConnectHelpCard{"Card10_KTT_RF_ready2", QT_TRANSLATE_NOOP("davro::TConnectHelp", "1.Ready(2/2)"),
                     kTestIndicatorReady2, kTestIndicatorReady2Pictures},
    TConnectHelpCard{"Card11_KTT_RF_Con", QT_TRANSLATE_NOOP("davro::TConnectHelp", "3.Connect"),
                     kTestIndicatorConnect, kTestIndicatorConnectPictures},
};

} // namespace

// Returns a view of the static arrays, not a copy, so the result stays valid as long as the
// program runs. Element 5 of the ANT page, for example, is the micrometer card.
std::span<const TConnectHelpCard> ConnectHelpCards(int page)
{
    switch (page) {
    case TConnectHelpSteps::kAntPage: return kAntCards;
    case TConnectHelpSteps::kBlePage: return kBleCards;
    // Also takes in the -1 that MethodPage gives before a method is set. The span is then empty,
    // so a caller must check its size before indexing.
    default: return {};
    }
}

} // namespace davro
