// The auxiliary dialogs: the cell ranges of a device, the product
// selection, every card of the connection help, the Bluetooth LE search,
// the target window list, the proxy settings, the update notice and its
// progress form, and the message box.

#include "Scene.h"
#include "SceneDialogs.h"

#include "dialogs/AppSelectFrm.h"
#include "dialogs/BLESelectFrm.h"
#include "dialogs/ConnectHelp.h"
#include "dialogs/ConnectHelpCards.h"
#include "dialogs/ConnectHelpSteps.h"
#include "dialogs/MsgBoxDialog.h"
#include "dialogs/MultipleFrm.h"
#include "dialogs/NetworkFrm.h"
#include "dialogs/ProductSelectFrm.h"
#include "dialogs/SoftUpdateFrm.h"
#include "dialogs/UpdateFrm.h"
#include "manager/SoftwareUpdateClass.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"
#include "platform/WindowList.h"

#include <QCoreApplication>
#include <QTreeWidget>
#include <QUrl>

#include <chrono>
#include <memory>
#include <set>
#include <vector>

namespace davro::gallery {

namespace {

// Dialogs laid out to a size of their own are shown at it.
const QSize kOwnSize;

// ---------------------------------------------------------------------------
// Cell ranges of a device

struct CellRange {
    // Two corners span the range: {1, 1} to {10, 1} runs down column 1 from row 1 to row 10, while
    // {2, 5} to {2, 8} runs along row 2.
    TVector start, end; // (row, column)
    // The limits are signed deviations and not sizes: a nominal of 10.0 with 0.05 and -0.05 means
    // a band from 9.95 to 10.05.
    double upper, nominal, lower, preset;
};

// The first two ranges are columns with symmetric limits. The third is a row with unequal limits,
// 0.02 and -0.015, and a preset other than zero.
const CellRange kRanges[] = {
    {{1, 1}, {10, 1}, 0.05, 10.0, -0.05, 0.0},
    {{1, 3}, {10, 3}, 0.1, 25.0, -0.1, 0.0},
    {{2, 5}, {2, 8}, 0.02, 5.5, -0.015, 0.005},
};

using RangesDialog = WithParts<SilentMsgBox, TMultipleFrm>;

// Three devices; the second has the ranges, unless withDevice is false and
// the settings dialog names no device.
std::unique_ptr<QWidget> cellRanges(const QSize &size, bool withDevice)
{
    auto settings = std::make_shared<TAppSettings>();
    TDeviceInfoPtr device;
    // Takes the first serial product of the catalogue, creates the three devices from it and
    // stops. Without a serial product device stays null, which the code below tests before using
    // it.
    for (const ProductInfoPtr &product : settings->ProductInfoList->ComList) {
        if (product->ComSetting.Method != CommSerial)
            continue;
        for (int i = 0; i < 3; ++i)
            settings->CreateDeviceInfo(*product);
        device = settings->GetDeviceInfo(2);
        break;
    }
    if (device) {
        device->Display->Color->Icon = 0x000080FF;
        auto blocks = std::make_shared<TMultipleSettingsList>();
        for (const CellRange &range : kRanges) {
            // A new block per range: the list holds pointers, so one reused block would make the
            // three entries show the same range.
            auto block = std::make_shared<TMultipleSettings>();
            *block->CellRangeStart = range.start;
            *block->CellRangeEnd = range.end;
            block->UpperLimit = range.upper;
            block->BaselineValue = range.nominal;
            block->LowerLimit = range.lower;
            block->PresetValue = range.preset;
            blocks->push_back(std::move(block));
        }
        // The list is built completely and then handed over as a whole, replacing whatever the
        // device had before.
        device->OutPut->Excel->MultipleInfo = std::move(blocks);
    }

    // The dialog needs a message box in its constructor. WithParts holds a SilentMsgBox next to
    // the dialog, and this function picks it out as the constructor's argument.
    auto dialog = std::make_unique<RangesDialog>([](SilentMsgBox &msgBox) -> TMsgBox & { return msgBox; });
    // The callbacks capture settings as a shared pointer, which keeps the devices alive for as
    // long as the dialog may ask for them.
    dialog->GetAppSettingsFromSettingForm = [settings](TAppSettings &target) { target.Assign(*settings); };
    // With withDevice false the two strings are left untouched. The devices still exist in the
    // settings then; the dialog is merely not told which one to show.
    dialog->GetDeviceIDAndName = [device, withDevice](QString &id, QString &name) {
        if (device && withDevice) {
            id = QString::number(device->DeviceId);
            name = device->Name;
        }
    };
    dialog->RequestSeriesIcon = [settings](int deviceId) { return settings->GetSeriesIconName(deviceId); };
    // Reports failure without starting anything, so that a click in the gallery does not launch
    // another program.
    dialog->OpenInSpreadsheetProgram = [](const QString &) { return false; };
    // Shown after the callbacks are in place, since the dialog may ask for its data as it opens.
    showDialog(*dialog, size);
    return dialog;
}

// ---------------------------------------------------------------------------
// Product selection

const QSize kProductSelectSize(TProductSelectFrm::kClientWidth, TProductSelectFrm::kClientHeight);

// Serves twice: the name is the state of a product selection scene, and a suffix for the
// connection help cards that have a series' own text.
struct SeriesName {
    int series;
    const char *name;
};

const SeriesName kSeries[] = {
    {SeriesCaliper, "caliper"},
    {SeriesMicrometer, "micrometer"},
    {SeriesThreePointMicrometer, "three-point-micrometer"},
    {SeriesIndicator, "indicator"},
    {SeriesTestIndicator, "test-indicator"},
    {SeriesLevel, "level"},
    {SeriesAngleMeter, "angle-meter"},
};

std::unique_ptr<QWidget> productSelection(const QSize &size, int series)
{
    auto dialog = std::make_unique<TProductSelectFrm>();
    showDialog(*dialog, size);
    // The series is chosen through the button handler after showing, the way a user would get
    // there.
    dialog->ButtonClick(series);
    return dialog;
}

// ---------------------------------------------------------------------------
// Connection help

const QSize kConnectHelpSize(TConnectHelp::kClientWidth, TConnectHelp::kClientHeight);

// One card as a walk of the wizard reaches it: the walk's product series
// and connection method, and the step at which the card shows.
struct HelpCard {
    QString scene; // "connect-help-ant"
    QString state; // the card's name, and the series where it shows a series' own text
    int series;
    int comType;
    // Counted as clicks on Next from the opening card, which is step 0. It is a position in the
    // walk, not the card's index in its page.
    int step;
    // True for the first card collected for each connection method, false for the rest.
    bool styled;
};

// One sending memo among the items is enough. helpCards uses the answer to decide whether a card
// is repeated for further series.
bool showsSendingText(const TConnectHelpCard &card)
{
    for (const TCardItem &item : card.Items) {
        if (item.Kind == TCardItemKind::SendMemo)
            return true;
    }
    return false;
}

// Every card of the wizard, each once, from the first walk that shows it;
// a card with a series' own sending text once per walk. The first card of
// each page is shown in every style.
std::vector<HelpCard> helpCards()
{
    std::vector<HelpCard> cards;
    // The casts give the list a plain int type, which is what SetProductInfo and HelpCard are
    // handed.
    for (const int comType : {int(CommAnt), int(CommBle)}) {
        const QString scene =
            comType == CommAnt ? QStringLiteral("connect-help-ant") : QStringLiteral("connect-help-ble");
        // Holds card indexes within one page, so it starts empty for each connection method: index
        // 3 in one page is a different card from index 3 in the other.
        std::set<int> seen;
        bool firstOfPage = true;
        for (const SeriesName &series : kSeries) {
            TConnectHelpSteps steps;
            // Has to come before MethodPage and Cards, which are asked for the page and the walk
            // of this series and method.
            steps.SetProductInfo(series.series, comType);
            // Page and walk are spans, views that own no data, so they are used within this pass
            // of the loop alone and the texts needed later are copied out.
            const std::span<const TConnectHelpCard> page = ConnectHelpCards(steps.MethodPage());
            const std::span<const int> walk = steps.Cards();
            for (std::size_t step = 0; step < walk.size(); ++step) {
                const int card = walk[step];
                // An index outside the page has no card to show. The step still counts, so the
                // cards after it keep their right number of clicks.
                if (card < 0 || static_cast<std::size_t>(card) >= page.size())
                    continue;
                const bool ownText = showsSendingText(page[static_cast<std::size_t>(card)]);
                // The insert stands first so that a card is recorded whether or not it has its own
                // text. A plain card met in the caliper walk is skipped in the micrometer walk,
                // while a card with sending text is taken again.
                if (!seen.insert(card).second && !ownText)
                    continue;
                QString state = QString::fromLatin1(page[static_cast<std::size_t>(card)].Name);
                // The suffix keeps the state names apart: such a card ends in "-caliper" in one
                // walk and in "-micrometer" in the next.
                if (ownText)
                    state += u'-' + QString::fromLatin1(series.name);
                cards.push_back({scene, state, series.series, comType, static_cast<int>(step), firstOfPage});
                firstOfPage = false;
            }
        }
    }
    return cards;
}

// Replays the walk that helpCards recorded: the same series and method, then one Next click per
// step. A card at step 2 is reached with two clicks, and a card at step 0 with none.
std::unique_ptr<QWidget> connectHelp(const QSize &size, const HelpCard &card)
{
    auto help = std::make_unique<TConnectHelp>();
    help->SetProductInfo(card.series, card.comType);
    showDialog(*help, size);
    for (int step = 0; step < card.step; ++step)
        help->ButtonNextClick();
    return help;
}

// ---------------------------------------------------------------------------
// Bluetooth LE search

// The search is driven tick by tick here, never by its timer.
constexpr std::chrono::hours kNoTick(24);

// Describes how far a search has got. With searched false the builder returns early, and found and
// ticks have no effect.
struct BleSearchState {
    const char *state;
    BleAdapterState adapter;
    bool searched;
    int found; // addresses reported
    int ticks; // of the hundred of a search
};

// Forty of a hundred ticks stop the picture in the middle of a search, a hundred bring it to the
// end. The two states without a usable adapter still press the search button, so that the dialog's
// reaction to it shows.
const BleSearchState kBleSearchStates[] = {
    {"before-search", BleAdapterState::Ready, false, 0, 0},
    {"searching", BleAdapterState::Ready, true, 2, 40},
    {"found", BleAdapterState::Ready, true, 4, 100},
    {"adapter-off", BleAdapterState::PoweredOff, true, 0, 0},
    {"no-adapter", BleAdapterState::Missing, true, 0, 0},
};

std::unique_ptr<QWidget> bleSearch(const QSize &size, const BleSearchState &state)
{
    auto dialog = std::make_unique<TBLESelectFrm>(nullptr, kNoTick);
    // No radio is involved: the adapter state comes from the table, the scan callbacks do no work,
    // and the addresses are handed in below. The callbacks are set before the search button is
    // pressed.
    dialog->Search().GetAdapterState = [adapter = state.adapter] { return adapter; };
    dialog->Search().GetScanBLEDevice = [](int) { return QString(); };
    dialog->Search().ScanStopBLEDevice = [] {};
    showDialog(*dialog, size);
    if (!state.searched)
        return dialog;
    dialog->SearchButtonClick();
    // The last two bytes tell the addresses apart: i = 0 gives 10 and B0, i = 3 gives 13 and C5.
    // Starting at 16 yields two hex digits without padding.
    for (int i = 0; i < state.found; ++i)
        dialog->AddDeviceName(
            QStringLiteral("C0:1E:27:4A:%1:%2")
                .arg(QString::number(16 + i, 16).toUpper(), QString::number(0xB0 + 7 * i, 16).toUpper()));
    // The ticks come after the devices were reported, so the picture shows the list already filled
    // while the search has advanced this far.
    for (int tick = 0; tick < state.ticks; ++tick)
        dialog->ScanTimerTimer();
    return dialog;
}

// ---------------------------------------------------------------------------
// Target window list

// A desktop whose windows are a fixed list.
class FixedDesktop final : public TDesktopWindows {
public:
    // Returns a copy, so a caller may sort or filter its list without changing the desktop's.
    std::vector<TTopLevelWindow> TopLevelWindows() const override { return m_windows; }
    // With no active window, and with Activate and Restore doing nothing, the gallery leaves the
    // real windows of the machine alone.
    TWindowId ActiveWindow() const override { return kNoWindow; }
    bool Activate(TWindowId) override { return false; }
    void Restore(TWindowId) override {}

    // Needed because WithParts creates the desktop together with the dialog, so the windows can be
    // given only afterwards.
    void SetWindows(std::vector<TTopLevelWindow> windows) { m_windows = std::move(windows); }

private:
    std::vector<TTopLevelWindow> m_windows;
};

// The windows of a workstation: some listed, some not (hidden, owned,
// untitled, the desktop), titles long and short in three scripts.
std::vector<TTopLevelWindow> workstationWindows()
{
    // Two hundred extra characters make a title far longer than the others in the list.
    const QString longTitle = QStringLiteral("Inspection record 2024-05 line 3 ") + QString(200, u'x');
    // After the id and the title come three flags: visible, owned by another window, and the
    // desktop itself. Window 6 clears the first, window 2 sets the second and window 9 the third.
    return {
        {1, QStringLiteral("Inspection record.ods - Spreadsheet"), true, false, false},
        {2, QStringLiteral("Print settings"), true, true, false}, // owned: not listed
        {3, QStringLiteral("DAVRO"), true, false, false},
        {4, QStringLiteral("検査記録.txt - テキストエディター"), true, false, false},
        {5, QStringLiteral("测量记录 - 文本编辑器"), true, false, false},
        {6, QStringLiteral("Hidden tool"), false, false, false}, // hidden: not listed
        {7, QString(), true, false, false},                      // untitled: not listed
        {8, longTitle, true, false, false},
        {9, QStringLiteral("Program Manager"), true, false, true},
        {10, QStringLiteral("Terminal"), true, false, false},
    };
}

using TargetWindowDialog = WithParts<FixedDesktop, TAppSelectFrm>;

std::unique_ptr<QWidget> targetWindows(const QSize &size, bool withWindows, int selectedRow)
{
    // The dialog's constructor receives a pointer to the desktop held beside it, so windows set
    // later are seen through the same object.
    auto dialog = std::make_unique<TargetWindowDialog>([](const FixedDesktop &desktop) { return &desktop; });
    // Filled before the dialog is shown; otherwise the desktop keeps its empty list, which is the
    // no-window scene.
    if (withWindows)
        dialog->parts().SetWindows(workstationWindows());
    showDialog(*dialog, size);
    // A negative row means no selection. Rows count from 0 among the listed windows, not among
    // those of the desktop, so row 1 is the second line of the list.
    if (selectedRow >= 0) {
        // The list is found by its object name. If that name changes in the dialog, the scene
        // still builds, but without a selected row.
        if (auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("AppListView")))
            list->setCurrentItem(list->topLevelItem(selectedRow));
    }
    return dialog;
}

// ---------------------------------------------------------------------------
// Proxy settings

struct ProxyState {
    const char *state;
    int method;
    const char *host;
    int port;
    // Decides whether the builder fills in a user name and a password.
    bool account;
};

// Host and port are given for the explicit method alone; the other two rows leave them empty and
// 0. The explicit method appears with a host name and with a numeric address, the latter together
// with an account.
const ProxyState kProxyStates[] = {
    {"no-proxy", ProxyNone, "", 0, false},
    {"system", ProxySystem, "", 0, false},
    {"explicit", ProxyExplicit, "proxy.example.local", 8080, false},
    {"explicit-with-account", ProxyExplicit, "192.168.10.1", 3128, true},
};

using ProxyDialog = WithParts<SilentMsgBox, TNetworkFrm>;

std::unique_ptr<QWidget> proxySettings(const QSize &size, const ProxyState &state)
{
    auto dialog = std::make_unique<ProxyDialog>([](SilentMsgBox &msgBox) -> TMsgBox & { return msgBox; });
    // The record starts from its defaults, so without an account the user and password keep them.
    TProxyAppSettings record;
    record.Method = state.method;
    record.IpAddr = QString::fromLatin1(state.host);
    record.PortNum = state.port;
    record.AuthEnable = state.account;
    if (state.account) {
        record.AuthUser = QStringLiteral("inspector");
        record.AuthPass = QStringLiteral("not shown");
    }
    // Handed over before the dialog is shown, so that the fields are filled when the picture is
    // taken.
    dialog->SetProxySetting(record);
    showDialog(*dialog, size);
    return dialog;
}

// ---------------------------------------------------------------------------
// Update notice and progress

std::unique_ptr<QWidget> updateNotice(const QSize &size)
{
    // Gets an empty URL and an opener that reports success without opening a browser, so pressing
    // the button has no effect outside the gallery.
    auto dialog = std::make_unique<TUpdateFrm>(nullptr, QUrl(), [](const QUrl &) { return true; });
    showDialog(*dialog, size);
    return dialog;
}

// The update form the progress form follows; it never starts a download here.
struct UpdateParts {
    // Must stay declared before form: members are initialised in declaration order, and form is
    // constructed with a reference to msgBox.
    SilentMsgBox msgBox;
    TForm_SoftUpdate form{msgBox, TUpdateSite{}};
};

using ProgressDialog = WithParts<UpdateParts, TSoftUpdateFrm>;

struct ProgressState {
    const char *state;
    // Becomes the count at the start of the first text line, as in "1/2" for the program.
    int file; // 1 the program, 2 the updater
    // Both in bytes; size is the upper end of the progress range.
    qint64 received, size;
};

// 419430 of 524288 bytes is 80 percent; the second row shows the moment before the first byte has
// arrived.
const ProgressState kProgressStates[] = {
    {"program-80-percent", 1, 419430, 524288},
    {"updater-start", 2, 0, 1048576},
};

std::unique_ptr<QWidget> updateProgress(const QSize &size, const ProgressState &state)
{
    auto dialog =
        std::make_unique<ProgressDialog>([](UpdateParts &parts) -> TForm_SoftUpdate & { return parts.form; });
    // The progress form is built on the update form beside it and shown first; the signals emitted
    // below then reach it as they would during a download.
    showDialog(*dialog, size);
    // What the update form reports while it downloads, in its own words.
    TForm_SoftUpdate &form = dialog->parts().form;
    // Looked up in the update form's own translation context, so the scene shows its wording in
    // the current language without needing a translation for the gallery.
    const QString downloading = QCoreApplication::translate("davro::TForm_SoftUpdate", "Downloading ...");
    emit form.Info1Changed(QStringLiteral("%1/2 %2").arg(QString::number(state.file), downloading));
    // The range goes out before the value, because a progress bar does not take a value outside
    // its range: 419430 has to meet 0 to 524288.
    emit form.ProgressRangeChanged(0, state.size);
    emit form.ProgressChanged(state.received);
    // Gives "419430/524288 byte" for the first state.
    emit form.Info2Changed(
        QStringLiteral("%1/%2 byte").arg(QString::number(state.received), QString::number(state.size)));
    return dialog;
}

// ---------------------------------------------------------------------------
// Message box

struct MessageState {
    const char *state;
    // The class whose texts these are. Context and English text together are the key of a
    // translation, so both must match that class's source exactly or the message stays in English.
    const char *context; // the texts' translation context
    const char *text;
    const char *caption;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    // The button that is preselected; it should be one of buttons, as BtnOK is in both rows.
    TMsgDlgBtn byDefault;
};

// One short text and one long one, so that the box is seen at two text lengths as well as with two
// icons.
const MessageState kMessages[] = {
    {"warning", "davro::TSettingFrm", "Please set the application to record.", "Application Not Set",
     DlgWarning, BtnOK, BtnOK},
    {"information-long", "davro::TSettingFrm",
     "BLE device number is not set. Please search with the BLE dev search button.",
     "Insufficient settings error", DlgInformation, BtnOK, BtnOK},
};

std::unique_ptr<QWidget> messageBox(const QSize &size, const MessageState &state)
{
    // Translated here and not in the table, because the table is set up once while the language
    // may differ from one build of a scene to the next.
    std::unique_ptr<QDialog> dialog =
        TMsgBoxDialog::CreateDialog(QCoreApplication::translate(state.context, state.text),
                                    QCoreApplication::translate(state.context, state.caption), state.type,
                                    state.buttons, state.byDefault);
    showDialog(*dialog, size);
    return dialog;
}

} // namespace

SceneTable dialogScenes()
{
    SceneTable scenes;
    scenes.push_back({QStringLiteral("cell-ranges"), QStringLiteral("three-ranges"), kOwnSize,
                      [](const QSize &size) { return cellRanges(size, true); }});
    // The same settings with their devices, but the dialog is not told of one.
    scenes.push_back({QStringLiteral("cell-ranges"), QStringLiteral("no-device"), kOwnSize,
                      [](const QSize &size) { return cellRanges(size, false); }});
    // Same content as three-ranges, so that the two pictures differ in the decimal separator
    // alone. It is a named object because decimalComma is set after construction.
    Scene commaRanges{QStringLiteral("cell-ranges"), QStringLiteral("decimal-comma"), kOwnSize,
                      [](const QSize &size) { return cellRanges(size, true); }};
    commaRanges.decimalComma = true;
    scenes.push_back(std::move(commaRanges));

    // The lambdas capture a reference to the table's element, which has static lifetime and
    // outlasts the returned scenes. The same holds for the loops over the other k tables below.
    for (const SeriesName &series : kSeries) {
        scenes.push_back({QStringLiteral("product-select"), QString::fromLatin1(series.name),
                          kProductSelectSize,
                          [&series](const QSize &size) { return productSelection(size, series.series); }});
    }

    // Copied, unlike the table elements: helpCards returns a temporary list that is gone after the
    // loop, so a captured reference would dangle when the scene is built.
    for (HelpCard card : helpCards()) {
        Scene scene{card.scene, card.state, kConnectHelpSize,
                    [card](const QSize &size) { return connectHelp(size, card); }};
        // Carries over the mark of the first card of each page, which limits the pictures in all
        // styles to one card per page.
        scene.styled = card.styled;
        scenes.push_back(std::move(scene));
    }

    for (const BleSearchState &state : kBleSearchStates) {
        scenes.push_back({QStringLiteral("ble-search"), QString::fromLatin1(state.state), kOwnSize,
                          [&state](const QSize &size) { return bleSearch(size, state); }});
    }

    // The three scenes vary two things: whether the desktop has windows, and the selected row,
    // where -1 leaves the list without a selection.
    scenes.push_back({QStringLiteral("target-window"), QStringLiteral("windows"), kOwnSize,
                      [](const QSize &size) { return targetWindows(size, true, -1); }});
    scenes.push_back({QStringLiteral("target-window"), QStringLiteral("selected"), kOwnSize,
                      [](const QSize &size) { return targetWindows(size, true, 1); }});
    scenes.push_back({QStringLiteral("target-window"), QStringLiteral("no-window"), kOwnSize,
                      [](const QSize &size) { return targetWindows(size, false, -1); }});

    for (const ProxyState &state : kProxyStates) {
        scenes.push_back({QStringLiteral("proxy"), QString::fromLatin1(state.state), kOwnSize,
                          [&state](const QSize &size) { return proxySettings(size, state); }});
    }

    // Fits the table without a lambda, as updateNotice needs nothing beyond the size.
    scenes.push_back({QStringLiteral("update-notice"), QStringLiteral("question"), kOwnSize, updateNotice});
    for (const ProgressState &state : kProgressStates) {
        scenes.push_back({QStringLiteral("update-progress"), QString::fromLatin1(state.state), kOwnSize,
                          [&state](const QSize &size) { return updateProgress(size, state); }});
    }

    for (const MessageState &state : kMessages) {
        scenes.push_back({QStringLiteral("message-box"), QString::fromLatin1(state.state), kOwnSize,
                          [&state](const QSize &size) { return messageBox(size, state); }});
    }
    return scenes;
}

} // namespace davro::gallery
