/*
 * Carries out the work on the in-memory settings: copying them, loading and saving them, and
 * keeping the device list. The lookups and recorder notices start from a device id, find the
 * device in the shared DeviceInfoList and then act on its sections or go on through its ProductId
 * to the catalogue. Copies come in two depths, Assign sharing sub-objects and Clone duplicating
 * the devices and the small-window object. File work is passed on by file kind, with the
 * installation's key fetched for whole files. The two static comparisons work on the objects
 * passed to them and ignore the members here.
 */
#include "model/AppSettings.h"

#include "model/CipherKey.h"
#include "model/PartialSettingsFile.h"
#include "model/SettingsFile.h"
#include "platform/DebugOutput.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace davro {

namespace {

// Covers just the options held by value. LittleWindow, ProxyAppSetting and UndecipheredAuthPass
// are left to Assign and Clone, which each handle them after this call. A new plain option has to
// be added here, or both kinds of copy lose it.
void copyOptions(TAppSettings &target, const TAppSettings &source)
{
    target.AutoUpDate = source.AutoUpDate;
    target.SettingFilePath = source.SettingFilePath;
    target.Style = source.Style;
    target.Language = source.Language;
    target.Version = source.Version;
    target.ConnectHelp = source.ConnectHelp;
    target.WindowState = source.WindowState;
    target.ActivePage = source.ActivePage;
    target.BatchType = source.BatchType;
}

// The remainder wraps the index round the 12 colours: index 11 gives the last one, index 12 the
// first again.
int paletteColour(std::size_t index)
{
    return kDeviceIconPalette[index % kDeviceIconPalette.size()];
}

// True when both sections write to the same workbook, sheets and range.
bool sameSpreadsheetTarget(const TExcelSettings &a, const TExcelSettings &b)
{
    // The range ends are dereferenced so that the cell positions are compared; comparing the
    // pointers would report two separate devices with equal ranges as different.
    return a.OutputFilePath == b.OutputFilePath && a.OutputSheet == b.OutputSheet
        && a.OutputEndSheet == b.OutputEndSheet && *a.CellRangeStart == *b.CellRangeStart
        && *a.CellRangeEnd == *b.CellRangeEnd;
}

// Load creates the key file when there is none, so even an import can write to the settings
// folder. The result is empty when no key can be read or created. Nothing is cached: each
// whole-file import or export goes to the file again.
std::optional<TCipherKey> InstallationKey()
{
    return TCipherKeyFile(TCipherKeyFile::DefaultFolder()).Load();
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and copies

TAppSettings::TAppSettings()
    : ProductInfoList(std::make_shared<const TProductInfoList>()),
      LittleWindow(std::make_shared<TLittleWindowSettings>()),
      ProxyAppSetting(std::make_shared<TProxyAppSettings>())
{
    Initialize();
}

void TAppSettings::Initialize()
{
    AutoUpDate = true;
    SettingFilePath.clear();
    Style = QStringLiteral("Tablet Light");
    Language = LanguageJP;
    Version = QStringLiteral("X.X.X");
    ConnectHelp = true;
    WindowState = WindowNormal;
    ActivePage = 0;
    BatchType = 0;
}

bool TAppSettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TAppSettings *>(&source);
    // A source of another type has no options to give, so the base class alone decides whether it
    // is taken or refused.
    if (!other)
        return TSettingsCommon::Assign(source);
    copyOptions(*this, *other);
    LittleWindow = other->LittleWindow;
    ProxyAppSetting = other->ProxyAppSetting;
    // The kept cipher text is tied to its proxy record by pointer. As that record is now shared
    // too, KeepsUndecipheredAuthPass gives the same answer here as in the source.
    UndecipheredAuthPass = other->UndecipheredAuthPass;
    return TSettingsCommon::Assign(source);
}

std::shared_ptr<TAppSettings> TAppSettings::Clone() const
{
    auto copy = std::make_shared<TAppSettings>();
    copyOptions(*copy, *this);
    copy->LittleWindow = LittleWindow->Clone();
    // Must stay shared while UndecipheredAuthPass is copied with it: a duplicated proxy record
    // would no longer be the one that Record points to, and the kept cipher text would stop
    // counting.
    copy->ProxyAppSetting = ProxyAppSetting;
    copy->UndecipheredAuthPass = UndecipheredAuthPass;
    for (const TDeviceInfoPtr &device : Devices())
        copy->DeviceInfoList->push_back(device->Clone());
    return copy;
}

bool TAppSettings::KeepsUndecipheredAuthPass() const
{
    // The null test has to come first. An expired Record locks to null, which would compare equal
    // to a missing ProxyAppSetting.
    return ProxyAppSetting && !UndecipheredAuthPass.CipherText.isEmpty()
        && UndecipheredAuthPass.Record.lock() == ProxyAppSetting && ProxyAppSetting->AuthPass.isEmpty();
}

// ---------------------------------------------------------------------------
// Settings files

bool TAppSettings::fileImport(const QString &path, int fileType)
{
    if (fileType == SettingFileAll)
        return ReadSettingsFile(*this, path, InstallationKey());
    if (IsPartSettingsKind(fileType))
        return ImportPartSettingsFile(*this, path, fileType);
    // An unknown kind: the file is still read and parsed, then refused.
    if (const std::optional<QByteArray> bytes = ReadSettingsBytes(path))
        ParseSettingsText(*bytes);
    return false;
}

TFileExportResult TAppSettings::fileExport(const QString &filename, int fileType) const
{
    if (fileType == SettingFileAll) {
        // The writer reports just success or failure here, so NothingToExport can come from the
        // partial export alone.
        return WriteSettingsFile(*this, filename, InstallationKey()) ? TFileExportResult::Written
                                                                     : TFileExportResult::Failed;
    }
    if (IsPartSettingsKind(fileType))
        return ExportPartSettings(*this, fileType, filename);
    DebugOutput(QStringLiteral("[DBG] fileExport : unknown file type ") + QString::number(fileType));
    return TFileExportResult::Failed;
}

// ---------------------------------------------------------------------------
// Device list upkeep

std::vector<TDeviceInfoPtr> TAppSettings::Devices() const
{
    // The vector is a snapshot of shared pointers: changing a device through it changes the
    // registered one, but adding to or removing from the vector leaves DeviceInfoList as it is.
    std::vector<TDeviceInfoPtr> devices;
    devices.reserve(DeviceInfoList->size());
    for (const TDeviceCommonPtr &element : *DeviceInfoList) {
        if (auto device = std::dynamic_pointer_cast<TDeviceInfo>(element))
            devices.push_back(std::move(device));
    }
    return devices;
}

int TAppSettings::LowestFreeDeviceId() const
{
    // Gaps are filled first: with ids 1, 2 and 4 taken the result is 3. As ids start at 1, 0 is
    // free to mean that none is left.
    for (int id = 1; id <= kMaxDeviceId; ++id) {
        if (!ContainsDeviceId(id))
            return id;
    }
    return 0;
}

TDeviceInfoPtr TAppSettings::CreateDeviceInfo(const TProductInfo &Product)
{
    const int id = LowestFreeDeviceId();
    if (id == 0) {
        DebugOutput(QStringLiteral("[DBG] Product ID is over PRODUCT ID MAX(99)"));
        return nullptr;
    }

    auto device = std::make_shared<TDeviceInfo>();
    device->ProductId = Product.ProductId;
    device->Name = Product.Name;
    device->SetDeviceId(id);
    // The count before the insertion picks the colour, so the first device gets palette entry 0
    // and the thirteenth gets entry 0 again.
    device->Display->Color->Icon = paletteColour(DeviceInfoList->size());
    device->Measurement->Device->ModelName = device->Name;
    device->Display->Shortcut->DefaultSetDeviceShortCutKey(id);
    device->SetProductDefault(Product);

    // Ids 1..id-1 are all taken, so position id-1 keeps the list in id order;
    // the bound only guards a list that holds repeated ids.
    const std::size_t position = std::min(static_cast<std::size_t>(id - 1), DeviceInfoList->size());
    // With ids 1, 2 and 4 in the list, the new id is 3 and the position 2, just before id 4. A
    // position equal to the size appends.
    DeviceInfoList->insert(DeviceInfoList->begin() + static_cast<std::ptrdiff_t>(position), device);
    return device;
}

void TAppSettings::DeleteDeviceInfo(int Id)
{
    // Looks at the raw elements, not at Devices(), so an element of another type with this id is
    // removed as well. The remaining devices keep their ids, and the gap is what
    // LowestFreeDeviceId finds next.
    const auto found = std::find_if(DeviceInfoList->begin(), DeviceInfoList->end(),
                                    [Id](const TDeviceCommonPtr &element) {
                                        return element && element->DeviceId == Id;
                                    });
    if (found != DeviceInfoList->end())
        DeviceInfoList->erase(found);
}

bool TAppSettings::TrySetDefaultDeviceValue(int Id, int setType)
{
    TDeviceInfoPtr device;
    ProductInfoPtr product;
    std::size_t position = 0;
    // Stops at the first device that has both the id and a known product. A match without a
    // product is logged and passed over, so a later element with the same id can still be used.
    for (std::size_t i = 0; i < DeviceInfoList->size() && !device; ++i) {
        auto candidate = std::dynamic_pointer_cast<TDeviceInfo>((*DeviceInfoList)[i]);
        if (!candidate || candidate->DeviceId != Id)
            continue;
        product = ProductInfoList->GetProductInfo(candidate->ProductId);
        if (!product) {
            DebugOutput(QStringLiteral("[DBG] TrySetDefaultDeviceValue productinfo get error. product id: ")
                        + QString::number(candidate->ProductId));
            continue;
        }
        device = std::move(candidate);
        position = i;
    }
    if (!device)
        return false;

    // The defaults of the device's product. The shortcut section gets the
    // record's own defaults, not the generated key a new device gets.
    TDeviceInfo fresh;
    fresh.SetDeviceId(Id);
    fresh.SetProductDefault(*product);

    // Each case assigns into the section object the device already has, so whoever holds a pointer
    // to that section sees the defaults.
    switch (setType) {
    case SettingFileSpreadsheet:
        device->OutPut->Excel->Assign(*fresh.OutPut->Excel);
        break;
    case SettingFileCsv:
        device->OutPut->Csv->Assign(*fresh.OutPut->Csv);
        break;
    case SettingFileKeystroke:
        device->OutPut->Other->Assign(*fresh.OutPut->Other);
        break;
    case SettingFileDisplay:
        device->Display->Screen->Assign(*fresh.Display->Screen);
        break;
    case SettingFileColour:
        device->Display->Color->Assign(*fresh.Display->Color);
        // Goes by list position, while CreateDeviceInfo goes by the device count. A device that
        // filled the gap at id 3 among five others was created with palette entry 5 and gets entry
        // 2 here.
        device->Display->Color->Icon = paletteColour(position);
        break;
    case SettingFileShortcut:
        device->Display->Shortcut->Assign(*fresh.Display->Shortcut);
        break;
    case SettingFileSound:
        device->Measurement->Sound->Assign(*fresh.Measurement->Sound);
        break;
    case SettingFileTolerance:
        device->Measurement->Tol->Assign(*fresh.Measurement->Tol);
        break;
    case SettingFileInstrument:
        device->Measurement->Device->Assign(*fresh.Measurement->Device);
        break;
    default:
        break;
    }
    // True tells that the device and its product were found; a code without a case above changes
    // nothing and ends here too.
    return true;
}

void TAppSettings::UpdateProductInfoList()
{
    // Holders of the old pointer keep the old catalogue. Devices keep their former model names
    // until UpdateDeviceInfoList is called, which therefore belongs after this.
    ProductInfoList = std::make_shared<const TProductInfoList>();
}

void TAppSettings::UpdateDeviceInfoList()
{
    for (const TDeviceInfoPtr &device : Devices()) {
        // A device whose product is not in the catalogue keeps the model name it has. The device's
        // own Name is not touched.
        if (const ProductInfoPtr product = ProductInfoList->GetProductInfo(device->ProductId))
            device->Measurement->Device->ModelName = product->Name;
    }
}

// ---------------------------------------------------------------------------
// Lookups

TDeviceInfoPtr TAppSettings::GetDeviceInfo(int Id) const
{
    for (const TDeviceCommonPtr &element : *DeviceInfoList) {
        if (element && element->DeviceId == Id) {
            // An element with the right id but of another type does not end the search; a later
            // device with that id is still found.
            if (auto device = std::dynamic_pointer_cast<TDeviceInfo>(element))
                return device;
        }
    }
    return nullptr;
}

ProductInfoPtr TAppSettings::GetProductInfo(int Id) const
{
    const TDeviceInfoPtr device = GetDeviceInfo(Id);
    // Null stands for both an unknown device and a product missing from the catalogue, so callers
    // cannot tell the two apart.
    return device ? ProductInfoList->GetProductInfo(device->ProductId) : nullptr;
}

bool TAppSettings::CheckVector2(int Id) const
{
    const TDeviceInfoPtr device = GetDeviceInfo(Id);
    return device && ProductInfoList->CheckVector2(device->ProductId);
}

QString TAppSettings::GetBatteryIconName(int Id, int iconType) const
{
    const TDeviceInfoPtr device = GetDeviceInfo(Id);
    return device ? ProductInfoList->GetBatteryIconName(device->ProductId, iconType) : QString();
}

QString TAppSettings::GetSeriesIconName(int Id) const
{
    const TDeviceInfoPtr device = GetDeviceInfo(Id);
    return device ? ProductInfoList->GetSeriesIconName(device->ProductId) : QString();
}

int TAppSettings::GetDeviceId(const QString &name) const
{
    for (const TDeviceInfoPtr &device : Devices()) {
        if (device->Name == name)
            return device->DeviceId;
    }
    // Cannot be mistaken for a registered device, whose ids start at 1.
    return -1;
}

std::shared_ptr<TLittleWindowSettings> TAppSettings::GetLittleWindowInfo() const
{
    // Hands out the held object itself, so changes made through the pointer are changes to these
    // settings.
    return LittleWindow;
}

ProxyAppSettingsPtr TAppSettings::GetProxyAppSetting() const
{
    return ProxyAppSetting;
}

// ---------------------------------------------------------------------------
// Record positions

void TAppSettings::UpdateCellWriteNext(int deviceId, int nextrow, int nextcolumn)
{
    if (const TDeviceInfoPtr device = GetDeviceInfo(deviceId))
        device->OutPut->Excel->NoticeCellWriteNext(nextrow, nextcolumn);
}

void TAppSettings::UpdateSheetWrite(int deviceId, int sheetno)
{
    if (const TDeviceInfoPtr device = GetDeviceInfo(deviceId))
        device->OutPut->Excel->NoticeSheetNoWrite(sheetno);
}

void TAppSettings::UpdateMultipleWriteIndex(int deviceId, int indexno)
{
    if (const TDeviceInfoPtr device = GetDeviceInfo(deviceId))
        device->OutPut->Excel->SetMultipleWriteIndex(indexno);
}

void TAppSettings::NoticePrevRecExistFlg(int deviceId, bool CellRecFig)
{
    if (const TDeviceInfoPtr device = GetDeviceInfo(deviceId))
        device->OutPut->Excel->NoticePrevRecExistFlg(CellRecFig);
}

// ---------------------------------------------------------------------------
// Comparisons

void TAppSettings::UpdateSettingDeviceInfoList(const TAppSettings &cloneobj, TAppSettings &settingdevice)
{
    const std::vector<TDeviceInfoPtr> edited = settingdevice.Devices();
    // Devices are paired by id, not by list position. One that is present on one side only, such
    // as a newly added device, is left alone.
    for (const TDeviceInfoPtr &live : cloneobj.Devices()) {
        for (const TDeviceInfoPtr &device : edited) {
            if (device->DeviceId != live->DeviceId)
                continue;
            TExcelSettings &excel = *device->OutPut->Excel;
            if (sameSpreadsheetTarget(*live->OutPut->Excel, excel))
                continue;
            // The target changed: recording starts again at the range start.
            *excel.CellWriteNext = *excel.CellRangeStart;
            // The flag and both indexes belong to the old target, so they are cleared along with
            // the position; left standing, they would describe records made elsewhere.
            excel.PrevRecExistFlg = false;
            excel.WritingSheetIndex = 0;
            excel.SetMultipleWriteIndex(0);
        }
    }
}

void TAppSettings::SetPrevRecExistFlg(TAppSettings &settingdevice)
{
    const TVector noPosition(-1, -1);
    for (const TDeviceInfoPtr &device : settingdevice.Devices()) {
        TExcelSettings &excel = *device->OutPut->Excel;
        // Tested first because an unset position also differs from the range start and would
        // otherwise count as progress. With a start of (2, 3), a next cell of (3, 3) sets the
        // flag, and (2, 3) sets it only when MultipleIndex is at least 1.
        if (*excel.CellWriteNext == noPosition)
            excel.PrevRecExistFlg = false;
        else
            excel.PrevRecExistFlg = *excel.CellWriteNext != *excel.CellRangeStart || excel.MultipleIndex >= 1;
    }
}

} // namespace davro
