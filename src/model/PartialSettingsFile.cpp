/*
 * Exports one settings section of the registered devices to a file and merges such a file back.
 * The table kPartKinds drives both directions: a kind selects a row, and the row's functions
 * reach, load, write and, for some kinds, check the section. An import runs from file to bytes to
 * JSON, loads the sections into temporary devices, and assigns them to the registered devices with
 * the same id only after the last one has loaded. The product checks at the end compare codes with
 * the choices the catalogue holds for a device's product.
 */
#include "model/PartialSettingsFile.h"

#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"
#include "platform/DebugOutput.h"

#include <nlohmann/json.hpp>

#include <QStringView>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <vector>

namespace davro {

namespace {

using Json = TSettingsJson;

// What the import needs beside the section: the product checks of the kinds
// whose values a product may not offer. They judge a code as it stands in
// the file (element), not as the loader kept it: the loader puts a code
// outside its range back to the default, which the product may well offer.
using TProductCheck = bool (*)(const TProductInfoList &products, int productId, const Json &element,
                               const TDeviceInfo &loaded);

// An integer member of a section element; -1, which no product offers, when
// it is no integer within int (the loader has refused such a section).
int FileCode(const Json &element, const char *key)
{
    // nlohmann's find gives end() for a missing key and also for an element that is no object, so
    // both lead to -1.
    const auto found = element.find(key);
    if (found == element.end()) {
        return -1;
    }
    constexpr int largest = std::numeric_limits<int>::max();
    if (const auto *number = found->get_ptr<const Json::number_unsigned_t *>()) {
        // The range is compared before the cast; otherwise 4294967297 could wrap to 1 and pass for
        // a code the file does not hold.
        return *number <= static_cast<Json::number_unsigned_t>(largest) ? static_cast<int>(*number) : -1;
    }
    if (const auto *number = found->get_ptr<const Json::number_integer_t *>()) {
        // Negative numbers all become -1 here, so -5 cannot reach a product check as a code of its
        // own.
        return *number >= 0 && *number <= largest ? static_cast<int>(*number) : -1;
    }
    // Reached for texts, booleans and floating-point numbers; even 2.0 counts as no integer.
    return -1;
}

// One kind: its section name and file prefix, and the section of a device it
// reads and writes.
struct TPartKind {
    int Kind;
    const char *SectionName;
    const char *FilePrefix;
    // Gives a changeable section even from a const device, because the section is reached through
    // the device's pointers. The import uses it both to read the loaded section and to assign to
    // the registered one.
    TDeviceCommon &(*Section)(const TDeviceInfo &device);
    // Fills the section inside the given device and returns false when the loader refuses the
    // object.
    bool (*Load)(const Json &object, const TDeviceInfo &device);
    Json (*Write)(const TDeviceInfo &device);
    // Called only during the merge, once for each loaded section and registered device whose ids
    // match.
    TProductCheck Offered; // nullptr: every product takes the section
};

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Section, Load and Write of one row must name the same section, or an import would
// load one and assign another.
constexpr TPartKind kPartKinds[] = {
    {SettingFileSpreadsheet, "Excel", "ExcelSetting",
     [](const TDeviceInfo &d) -> TDeviceCommon & { return *d.OutPut->Excel; },
     [](const Json &o, const TDeviceInfo &d) { return TryLoadExcelSettings(o, *d.OutPut->Excel); },
     [](const TDeviceInfo &d) { return ExcelSettingsJson(*d.OutPut->Excel); }, nullptr},
    {SettingFileCsv, "Csv", "CsvSetting",
     [](const TDeviceInfo &d) -> TDeviceCommon & { return *d.OutPut->Csv; },
     [](const Json &o, const TDeviceInfo &d) { return TryLoadCsvSettings(o, *d.OutPut->Csv); },
     [](const TDeviceInfo &d) { return CsvSettingsJson(*d.OutPut->Csv); }, nullptr},
    {SettingFileKeystroke, "Other", "OtherSetting",
     [](const TDeviceInfo &d) -> TDeviceCommon & { return *d.OutPut->Other; },
     [](const Json &o, const TDeviceInfo &d) { return TryLoadOtherSettings(o, *d.OutPut->Other); },
     [](const TDeviceInfo &d) { return OtherSettingsJson(*d.OutPut->Other); }, nullptr},
    {SettingFileDisplay, "Screen", "DisplaySetting",
     [](const TDeviceInfo &d) -> TDeviceCommon & { return *d.Display->Screen; },
     [](const Json &o, const TDeviceInfo &d) { return TryLoadScreenSettings(o, *d.Display->Screen); },
     [](const TDeviceInfo &d) { return ScreenSettingsJson(*d.Display->Screen); },
     [](const TProductInfoList &products, int productId, const Json &element, const TDeviceInfo &) {
         return IsSupportedUnits(products, productId, FileCode(element, "Units"));
     }},
    {SettingFileColour, "Color", "ColorSetting",
     [](const TDeviceInfo &d) -> TDeviceCommon & { return *d.Display->Color; },
     [](const Json &o, const TDeviceInfo &d) { return TryLoadColorSettings(o, *d.Display->Color); },
     [](const TDeviceInfo &d) { return ColorSettingsJson(*d.Display->Color); }, nullptr},
    {SettingFileShortcut, "Shortcut", "ShortcutSetting",
     [](const TDeviceInfo &d) -> TDeviceCommon & { return *d.Display->Shortcut; },
     [](const Json &o, const TDeviceInfo &d) { return TryLoadShortcutSettings(o, *d.Display->Shortcut); },
     [](const TDeviceInfo &d) { return ShortcutSettingsJson(*d.Display->Shortcut); }, nullptr},
    {SettingFileSound, "Sound", "SoundSetting",
     [](const TDeviceInfo &d) -> TDeviceCommon & { return *d.Measurement->Sound; },
     [](const Json &o, const TDeviceInfo &d) { return TryLoadSoundSettings(o, *d.Measurement->Sound); },
     [](const TDeviceInfo &d) { return SoundSettingsJson(*d.Measurement->Sound); }, nullptr},
    {SettingFileTolerance, "Tol", "TolSetting",
     [](const TDeviceInfo &d) -> TDeviceCommon & { return *d.Measurement->Tol; },
     [](const Json &o, const TDeviceInfo &d) { return TryLoadTolSettings(o, *d.Measurement->Tol); },
     [](const TDeviceInfo &d) { return TolSettingsJson(*d.Measurement->Tol); }, nullptr},
    {SettingFileInstrument, "Device", "DeviceSetting",
     [](const TDeviceInfo &d) -> TDeviceCommon & { return *d.Measurement->Device; },
     [](const Json &o, const TDeviceInfo &d) { return TryLoadDeviceSettings(o, *d.Measurement->Device); },
     [](const TDeviceInfo &d) { return DeviceSettingsJson(*d.Measurement->Device); },
     [](const TProductInfoList &products, int productId, const Json &element, const TDeviceInfo &loaded) {
         // The reference is a text and is taken from the loaded section; ReferenceCode turns an
         // unknown one into -1. Mode and Digits are codes, so they are read from the file element
         // instead. All three must be offered, or the device keeps its whole old section.
         return IsSupportedReference(products, productId, loaded.Measurement->Device->Reference)
                && IsSupportedMode(products, productId, FileCode(element, "Mode"))
                && IsSupportedResolution(products, productId, FileCode(element, "Digits"));
     }},
};

// Returns a pointer into the static table, so it stays valid; nullptr marks an unknown kind, which
// each caller tests before using the row.
const TPartKind *FindKind(int kind)
{
    const auto found = std::find_if(std::begin(kPartKinds), std::end(kPartKinds),
                                    [kind](const TPartKind &entry) { return entry.Kind == kind; });
    return found == std::end(kPartKinds) ? nullptr : &*found;
}

// The settings choices of a product; nullptr when the catalogue has none.
const TSettingInfo *ChoicesOf(const TProductInfoList &products, int productId)
{
    // The result points into the product's own object, so callers use it at once and do not store
    // it.
    const ProductInfoPtr product = products.GetProductInfo(productId);
    return product ? &product->ProductSetting : nullptr;
}

// The reference texts in the order of their codes (TCmdRefType); the empty
// text stands for "no reference".
constexpr std::array<QStringView, 7> kReferenceTexts = {u"REF1", u"REF2", u"REF3", u"REF4",
                                                       u"",     u"ABS",  u"REL"};

// The code of a reference text (exact, with letter case); -1 when unknown.
int ReferenceCode(const QString &reference)
{
    // The position in the array is the code: "REF3" gives 2 and "REL" gives 6. Reordering the
    // texts would therefore change what the product check compares.
    const auto found = std::find(kReferenceTexts.begin(), kReferenceTexts.end(), QStringView(reference));
    return found == kReferenceTexts.end() ? -1 : static_cast<int>(found - kReferenceTexts.begin());
}

} // namespace

bool IsPartSettingsKind(int kind)
{
    return FindKind(kind) != nullptr;
}

QString PartSettingsSectionName(int kind)
{
    const TPartKind *entry = FindKind(kind);
    return entry ? QString::fromLatin1(entry->SectionName) : QString();
}

QString PartSettingsFileName(int kind, const QDateTime &localTime)
{
    const TPartKind *entry = FindKind(kind);
    if (!entry) {
        return QString();
    }
    return QString::fromLatin1(entry->FilePrefix) + localTime.toString(QStringLiteral("_yyyy-MMdd-HHmmss"))
           + QStringLiteral(".Json");
}

TFileExportResult ExportPartSettings(const TAppSettings &settings, int kind, const QString &filename)
{
    const TPartKind *entry = FindKind(kind);
    if (!entry) {
        DebugOutput(QStringLiteral("[DBG] ExportPartSettings : unknown kind ") + QString::number(kind));
        return TFileExportResult::Failed;
    }
    Json sections = Json::array();
    for (const std::shared_ptr<TDeviceInfo> &device : settings.Devices()) {
        sections.push_back(entry->Write(*device));
    }
    // Tested before anything is written, so a file already standing under this name is left as it
    // is.
    if (sections.empty()) {
        DebugOutput(QStringLiteral("[DBG] ExportPartSettings : no device registered, nothing exported"));
        return TFileExportResult::NothingToExport;
    }
    Json root = Json::object();
    root["DeviceInfoList"] = std::move(sections);
    return WriteSettingsBytes(filename, FormatSettingsJson(root), TFileAccess::Default)
               ? TFileExportResult::Written
               : TFileExportResult::Failed;
}

bool TryImportPartSettings(TAppSettings &settings, const TSettingsJson &root, int kind)
{
    const TPartKind *entry = FindKind(kind);
    const auto *members = root.get_ptr<const Json::object_t *>();
    // This test comes before the one for the kind, so a root that is no object throws even when
    // the kind is unknown.
    if (!members) {
        throw TSettingsFormatError("partial settings root is no object");
    }
    if (!entry) {
        return false;
    }

    // Everything is loaded and checked before anything is applied. Each
    // loaded section keeps its element for the product checks.
    struct TLoadedSection {
        // Owns the temporary device whose one section was filled from the file; its other sections
        // keep their defaults and are not read.
        std::shared_ptr<TDeviceInfo> Holder;
        // Points into root, which must therefore outlive the merge below; the caller's reference
        // ensures that.
        const Json *Element;
    };
    std::vector<TLoadedSection> loaded;
    for (const auto &[key, value] : *members) {
        // Other members are ignored. If the list is missing or empty, nothing is loaded and the
        // import still returns true.
        if (key != "DeviceInfoList") {
            continue;
        }
        const auto *elements = value.get_ptr<const Json::array_t *>();
        if (!elements) {
            throw TSettingsFormatError("DeviceInfoList is no array");
        }
        for (const Json &element : *elements) {
            auto holder = std::make_shared<TDeviceInfo>();
            // One refused section ends the import here, before settings has been touched; the
            // sections loaded so far are dropped with the vector.
            if (!entry->Load(element, *holder)) {
                return false;
            }
            DebugOutput(QStringLiteral(">>>> TryImportPartSettings %1 Success!")
                            .arg(QString::fromLatin1(entry->SectionName)));
            loaded.push_back({std::move(holder), &element});
        }
    }

    const std::vector<std::shared_ptr<TDeviceInfo>> devices = settings.Devices();
    for (const TLoadedSection &kept : loaded) {
        const TDeviceCommon &section = entry->Section(*kept.Holder);
        for (const std::shared_ptr<TDeviceInfo> &device : devices) {
            // A section whose id belongs to no registered device matches nothing and is passed
            // over without an error.
            if (device->DeviceId != section.DeviceId) {
                continue;
            }
            // A refusal skips only this device. For example, a file with two display sections, one
            // with a unit its product lacks, still updates the other device.
            if (entry->Offered
                && !entry->Offered(*settings.ProductInfoList, device->ProductId, *kept.Element, *kept.Holder)) {
                continue;
            }
            // Copies the values into the device's existing section object and leaves the device's
            // pointer to it unchanged.
            entry->Section(*device).Assign(section);
        }
    }
    // True means that the sections loaded, not that a device was changed.
    return true;
}

bool ImportPartSettingsText(TAppSettings &settings, QByteArrayView text, int kind)
{
    const std::optional<Json> root = ParseSettingsText(text);
    if (!root) {
        return false;
    }
    // Structure errors thrown by TryImportPartSettings and errors of the JSON library both end as
    // a trace and false, so callers need to handle only the result. The structure checks throw
    // before the merge begins.
    try {
        return TryImportPartSettings(settings, *root, kind);
    } catch (const TSettingsFormatError &) {
        TraceImportFailed();
    } catch (const nlohmann::json::exception &) {
        TraceImportFailed();
    }
    return false;
}

bool ImportPartSettingsFile(TAppSettings &settings, const QString &path, int kind)
{
    const std::optional<QByteArray> bytes = ReadSettingsBytes(path);
    // When the file gives no bytes, the && stops before parsing and the result is false.
    return bytes && ImportPartSettingsText(settings, *bytes, kind);
}

bool IsSupportedUnits(const TProductInfoList &products, int productId, int units)
{
    const TSettingInfo *choices = ChoicesOf(products, productId);
    return choices && TSettingInfo::contains(choices->Units, units);
}

bool IsSupportedResolution(const TProductInfoList &products, int productId, int digits)
{
    const TSettingInfo *choices = ChoicesOf(products, productId);
    return choices && TSettingInfo::contains(choices->Resolutions, digits);
}

bool IsSupportedMode(const TProductInfoList &products, int productId, int mode)
{
    const TSettingInfo *choices = ChoicesOf(products, productId);
    if (!choices) {
        return false;
    }
    // A product without modes is handled apart: it accepts only ModeNotSet, so an instrument
    // section without a mode can still be taken.
    if (choices->Modes == 0) {
        return mode == ModeNotSet;
    }
    return TSettingInfo::contains(choices->Modes, mode);
}

bool IsSupportedReference(const TProductInfoList &products, int productId, const QString &reference)
{
    const TSettingInfo *choices = ChoicesOf(products, productId);
    if (!choices) {
        return false;
    }
    const int code = ReferenceCode(reference);
    // As with the modes, an empty set of references does not refuse everything: a reference text
    // whose code is RefNoReport is accepted.
    if (choices->References == 0) {
        return code == RefNoReport;
    }
    return TSettingInfo::contains(choices->References, code);
}

} // namespace davro
