#pragma once

// The callbacks through which the settings dialog and the dialogs it opens
// reach the main window, the manager and each other. Each is filled by the
// owner of the dialog that holds it.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace davro {

class TAppSettings;

// Fills the given object with a fresh clone of the live settings.
using TFunc_GetAppSettingsFromMain = std::function<void(TAppSettings &AppSettingObj)>;
// The usable COM ports for a port choice method and a connection method.
using TFunc_GetEnableComPort = std::function<QStringList(int connectMethod, int commType)>;
// Starts and stops a Bluetooth LE scan for a product type.
using TFunc_GetScanBLEDevice = std::function<QString(int protype)>;
using TFunc_ScanStopBLEDevice = std::function<void()>;
// Update check and update start; the result codes of the update part.
using TFunc_ApplicationUpdate = std::function<int(QObject *component)>;
// The system proxy detection result.
using TFunc_GetProxy = std::function<int()>;
// The interface language chosen in the dialog (TLanguageEnum).
using TFunc_NoticeUpdateAppLanguage = std::function<void(int language)>;

// The visual style: applies one by name to the whole application, and the
// name of the one now active.
using TFunc_ApplyStyle = std::function<void(const QString &styleName)>;
using TFunc_GetActiveStyleName = std::function<QString()>;

// Whether Bluetooth LE instruments can be searched for now.
using TFunc_IsBleAvailable = std::function<bool()>;
// Shows the Bluetooth LE search for a product type modally; the address
// chosen, or nothing when the search was cancelled.
using TFunc_ShowBLESelectFrm = std::function<std::optional<QString>(int productType)>;

// What the multi-range dialog asks of the settings dialog.
using TFunc_GetAppSettingsFromSettingForm = std::function<void(TAppSettings &AppSettingObj)>;
using TFunc_GetDeviceIDAndName = std::function<void(QString &deviceID, QString &devicename)>;
using TFunc_RequestSeriesIcon = std::function<QString(int deviceID)>;

struct TMultipleFrmCallbacks {
    TFunc_GetAppSettingsFromSettingForm GetAppSettingsFromSettingForm;
    TFunc_GetDeviceIDAndName GetDeviceIDAndName;
    TFunc_RequestSeriesIcon RequestSeriesIcon;
};

// Shows the multi-range dialog modally with those callbacks; its settings
// object on OK, nullptr on Cancel.
using TFunc_ShowMultipleFrm = std::function<std::shared_ptr<TAppSettings>(const TMultipleFrmCallbacks &)>;

} // namespace davro
