// The settings dialog, page by page, over live settings of one instrument
// and of the most the program registers (99, of every product in turn).

#include "Scene.h"
#include "SceneDialogs.h"

#include "dialogs/SettingFrm.h"
#include "dialogs/SettingsGridPage.h"
#include "dialogs/SettingsGridView.h"
#include "dialogs/SettingsPageTable.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"

#include <QLocale>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace davro::gallery {

namespace {

const QSize kDialogSize(TSettingFrm::kClientWidth, TSettingFrm::kClientHeight);

constexpr int kMostDevices = 99;

// Icon colours as the settings store them (0x00BBGGRR), given in turn.
constexpr std::array<std::int32_t, 6> kIconColours = {0x000080FF, 0x00C08000, 0x000035C1,
                                                      0x00808000, 0x00008000, 0x00800080};

struct SettingsPage {
    const char *name; // in file names
    int page;         // position in the dialog
    bool showsDevices = true;
};

const SettingsPage kPages[] = {
    {"application", TSettingFrm::kApplicationPage, false},
    {"excel", TSettingFrm::PageOfGrid(GridExcel)},
    {"csv", TSettingFrm::PageOfGrid(GridCsv)},
    {"keyboard", TSettingFrm::PageOfGrid(GridOther)},
    {"screen", TSettingFrm::PageOfGrid(GridDisplay)},
    {"color", TSettingFrm::PageOfGrid(GridColor)},
    {"shortcut-key", TSettingFrm::PageOfGrid(GridShortcut)},
    {"sound", TSettingFrm::PageOfGrid(GridSound)},
    {"tolerance", TSettingFrm::PageOfGrid(GridTolerance)},
    {"instrument", TSettingFrm::PageOfGrid(GridDevice)},
};

const SettingsPage kInstrumentPage{"instrument", TSettingFrm::PageOfGrid(GridDevice)};

// The interface language of the settings: the one the gallery renders in.
int renderedLanguage()
{
    switch (QLocale().language()) {
    case QLocale::Japanese: return LanguageJP;
    case QLocale::Chinese: return LanguageCH;
    default: return LanguageEN;
    }
}

// Live settings with count devices, the products of the catalogue in turn,
// each connected as far as the OK checks ask (a port or an address).
std::shared_ptr<TAppSettings> liveSettings(int count)
{
    auto settings = std::make_shared<TAppSettings>();
    settings->Style = renderedStyleName();
    settings->Language = renderedLanguage();
    const std::vector<ProductInfoPtr> &products = settings->ProductInfoList->ComList;
    for (int i = 0; i < count && !products.empty(); ++i) {
        const ProductInfoPtr &product = products[static_cast<std::size_t>(i) % products.size()];
        const TDeviceInfoPtr device = settings->CreateDeviceInfo(*product);
        if (!device)
            break;
        device->Display->Color->Icon = kIconColours[static_cast<std::size_t>(i) % kIconColours.size()];
        device->Measurement->Device->ComNumber = i % 8 + 1;
        device->Measurement->Device->BLEDev = QStringLiteral("C0:1E:%1:00:00:%2")
                                                  .arg(QString::number(i / 100).rightJustified(2, u'0'),
                                                       QString::number(i % 100).rightJustified(2, u'0'));
    }
    return settings;
}

using SettingsDialog = WithParts<SilentMsgBox, TSettingFrm>;

// Where the grid of a page is scrolled to.
enum class GridPlace { Top, LastRows };

std::unique_ptr<QWidget> settingsDialog(const QSize &size, const SettingsPage &page, int deviceCount,
                                        GridPlace place = GridPlace::Top)
{
    auto dialog = std::make_unique<SettingsDialog>([](SilentMsgBox &msgBox) -> TMsgBox & { return msgBox; });
    const std::shared_ptr<TAppSettings> live = liveSettings(deviceCount);
    dialog->GetAppSettingsFromMain = [live](TAppSettings &target) { target.Assign(*live->Clone()); };
    dialog->GetActiveStyleName = [] { return renderedStyleName(); };
    showDialog(*dialog, size);
    dialog->SetActivePage(page.page);
    const int gridId = page.page - TSettingFrm::PageOfGrid(0);
    if (place == GridPlace::LastRows && gridId >= 0 && gridId < kSettingsGridCount)
        dialog->GridPage(gridId).Grid().scrollToBottom();
    return dialog;
}

} // namespace

SceneTable settingsScenes()
{
    SceneTable scenes;
    for (const SettingsPage &page : kPages) {
        const QString name = QStringLiteral("settings-%1").arg(QString::fromLatin1(page.name));
        scenes.push_back({name, QStringLiteral("1-device"), kDialogSize,
                          [&page](const QSize &size) { return settingsDialog(size, page, 1); }});
        // The application page shows no device: one state is all it has.
        if (page.showsDevices) {
            scenes.push_back({name, QStringLiteral("99-devices"), kDialogSize, [&page](const QSize &size) {
                                  return settingsDialog(size, page, kMostDevices);
                              }});
        }
    }
    // The two-digit ids of the last devices in the name column.
    scenes.push_back({QStringLiteral("settings-instrument"), QStringLiteral("99-devices-last-rows"),
                      kDialogSize, [](const QSize &size) {
                          return settingsDialog(size, kInstrumentPage, kMostDevices, GridPlace::LastRows);
                      }});
    return scenes;
}

} // namespace davro::gallery
