#pragma once

// The whole settings held in memory: the application options, the list of
// registered devices and the built-in product catalogue that ties the
// devices to their products.

#include "model/DeviceCommon.h"
#include "model/DeviceInfo.h"
#include "model/LittleWindow.h"
#include "model/ProductInfo.h"
#include "model/ProxyAppSettings.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace davro {

// Icon colours (0x00BBGGRR) given to new devices in turn.
inline constexpr std::array<int, 12> kDeviceIconPalette = {
    0x004735C1, 0x00528A00, 0x0000B7D2, 0x00925600, 0x00088BDB, 0x00757B00,
    0x008E484B, 0x006336A0, 0x002C51C7, 0x0000A49A, 0x008B6A00, 0x007A3A75,
};

// Device ids lie in 1..kMaxDeviceId; the list holds at most that many devices.
inline constexpr int kMaxDeviceId = 99;

// Window state codes of the main window.
enum TWindowState : int {
    WindowNormal = 0,
    WindowMinimized = 1,
    WindowMaximized = 2,
};

// Outcome of writing a settings file.
enum class TFileExportResult {
    Written,
    NothingToExport, // a partial file with no registered device: no file written
    Failed,          // the target was left as it was
};

class TAppSettings : public TSettingsCommon {
public:
    // Empty device list, default options, new sub-objects and catalogue.
    TAppSettings();

    // Sets the options to their defaults; the sub-objects stay as they are.
    void Initialize();

    // From another TAppSettings: the options by value, and the device list,
    // the small-window object and the proxy object shared afterwards; each
    // object keeps its own catalogue. From any other settings holder only
    // the device list is taken; other sources are refused.
    bool Assign(const TPersistentRecord &source) override;
    // Options by value, a copy of the small-window object and of every
    // device, with the proxy object and the devices' spreadsheet block lists
    // shared with this object.
    std::shared_ptr<TAppSettings> Clone() const;

    // Settings files ---------------------------------------------------------

    // fileType 0 loads a whole settings file into this object, only when the
    // whole file passed its checks; 1..9 (TSettingFileTypeEnum) merge one
    // section of every device from a partial file. True only when the file
    // was taken over. The proxy password is deciphered with the installation's
    // key.
    bool fileImport(const QString &path, int fileType);
    // fileType 0 writes the whole settings, 1..9 one section of every device.
    TFileExportResult fileExport(const QString &filename, int fileType) const;

    // Devices ----------------------------------------------------------------

    // The devices of the list, in order; elements that are not devices are
    // skipped.
    std::vector<TDeviceInfoPtr> Devices() const;

    // Device list upkeep -----------------------------------------------------

    // Adds a device for the product under the lowest free id, kept in id
    // order. Returns the new device, or nullptr when all ids are taken.
    TDeviceInfoPtr CreateDeviceInfo(const TProductInfo &Product);
    // Removes the first device with that id, if any.
    void DeleteDeviceInfo(int Id);
    // Resets one section (a TSettingFileTypeEnum code 1..9) of device Id to
    // the defaults of its product. False when the device or its product is
    // not found.
    bool TrySetDefaultDeviceValue(int Id, int setType);
    // Builds the catalogue anew, in the interface language now loaded.
    void UpdateProductInfoList();
    // Gives every device the model name of its product in the catalogue.
    void UpdateDeviceInfoList();

    // Lookups by device id: first match in list order ---------------------

    TDeviceInfoPtr GetDeviceInfo(int Id) const;
    ProductInfoPtr GetProductInfo(int Id) const;
    bool CheckVector2(int Id) const;
    QString GetBatteryIconName(int Id, int iconType) const;
    QString GetSeriesIconName(int Id) const;
    // The id of the first device whose Name equals name exactly, or -1.
    int GetDeviceId(const QString &name) const;
    std::shared_ptr<TLittleWindowSettings> GetLittleWindowInfo() const;
    ProxyAppSettingsPtr GetProxyAppSetting() const;

    // Record positions reported by the recorder; unknown ids change nothing.

    void UpdateCellWriteNext(int deviceId, int nextrow, int nextcolumn);
    void UpdateSheetWrite(int deviceId, int sheetno);
    void UpdateMultipleWriteIndex(int deviceId, int indexno);
    void NoticePrevRecExistFlg(int deviceId, bool CellRecFig);

    // Comparisons on the objects passed in ----------------------------------

    // Resets the recording position of every device of settingdevice whose
    // spreadsheet target (file, sheets, range) differs from the device with
    // the same id in cloneobj.
    static void UpdateSettingDeviceInfoList(const TAppSettings &cloneobj, TAppSettings &settingdevice);
    // Marks the spreadsheet sections of settingdevice whose saved position
    // lies behind earlier records.
    static void SetPrevRecExistFlg(TAppSettings &settingdevice);

    // Fields, in stored order --------------------------------------------

    std::shared_ptr<const TProductInfoList> ProductInfoList; // never persisted
    bool AutoUpDate = true;
    QString SettingFilePath;
    QString Style = QStringLiteral("Tablet Light");
    int Language = LanguageJP;      // TLanguageEnum: 0 Japanese, 1 English, 2 Chinese
    QString Version = QStringLiteral("X.X.X");
    std::shared_ptr<TLittleWindowSettings> LittleWindow;
    bool ConnectHelp = true;
    ProxyAppSettingsPtr ProxyAppSetting;
    int WindowState = WindowNormal; // TWindowState
    int ActivePage = 0;             // 1 when the second display page was active
    int BatchType = 0;

    // A stored proxy password that did not decipher on load, and the proxy
    // record it was loaded into. It is written back unchanged while the
    // password is untouched (see KeepsUndecipheredAuthPass), so that a wrong
    // or missing key does not erase it. Copied with the options.
    struct TUndecipheredAuthPass {
        QString CipherText;
        std::weak_ptr<const TProxyAppSettings> Record;
    };
    TUndecipheredAuthPass UndecipheredAuthPass;

    // True while the kept cipher text stands for the password: ProxyAppSetting
    // is still the record it was loaded into (the proxy dialog's OK puts a new
    // record in its place) and that record's password is still empty.
    bool KeepsUndecipheredAuthPass() const;

private:
    // The lowest id in 1..kMaxDeviceId that no element has; 0 when none.
    int LowestFreeDeviceId() const;
};

} // namespace davro
