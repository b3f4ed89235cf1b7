#pragma once

// The settings file "Setting.json": the writer, the reader with all its
// checks, the start-up load that sets a damaged file aside, and the section
// loaders and writers that the partial settings files share.
//
// Format: one JSON object, UTF-8 without byte order mark, indented by 4
// spaces. Members are written in a fixed order; "DeviceId" is the last member
// of every device and section object. A leading byte order mark is skipped on
// reading. The proxy password is stored only as its cipher text.
//
// Reading never changes the settings it loads into unless the whole file
// passed: a fresh TAppSettings is filled and handed over with one Assign.

#include "model/AppCommon.h"
#include "model/CipherKey.h"
#include "platform/AtomicFile.h"

#include <nlohmann/json_fwd.hpp>

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

namespace davro {

class TAppSettings;
class TProductInfoList;
class TDeviceInfo;
class TExcelSettings;
class TMultipleSettings;
class TCsvSettings;
class TOtherSettings;
class TScreenSettings;
class TColorSettings;
class TShortcutSettings;
class TSoundSettings;
class TToleranceSettings;
class TDeviceSettings;

using TSettingsJson = nlohmann::ordered_json;

// ---------------------------------------------------------------------------
// The whole file

// The text of the whole file. A proxy password that cannot be enciphered
// (no key) is stored as an empty text; the rest of the settings is not lost
// with it.
QByteArray SettingsFileText(const TAppSettings &settings, const std::optional<TCipherKey> &key);

// Writes the whole file: a temporary file in the same folder, renamed over
// path once complete, readable and writable by the owner only. False, with a
// trace line, when path was left as it was.
bool WriteSettingsFile(const TAppSettings &settings, const QString &path,
                       const std::optional<TCipherKey> &key);

// Loads a whole file into target. False, with trace lines, when the file
// cannot be read or parsed or fails a check; target is then unchanged.
bool ReadSettingsFile(TAppSettings &target, const QString &path,
                      const std::optional<TCipherKey> &key);
bool ReadSettingsText(TAppSettings &target, QByteArrayView text,
                      const std::optional<TCipherKey> &key);

// ---------------------------------------------------------------------------
// Start-up

enum class TSettingsLoadStatus {
    Loaded,           // the file was taken over
    NoFile,           // no file: the defaults stay
    BrokenMovedAside, // the file failed to load and was renamed (BrokenFilePath)
    BrokenInPlace,    // the file failed to load and could not be renamed
};

struct TSettingsLoadResult {
    TSettingsLoadStatus Status = TSettingsLoadStatus::NoFile;
    QString BrokenFilePath;
};

// Loads the settings file at start. A file that exists but fails to load is
// renamed to "<name>.broken-<yyyyMMdd-HHmmss>" of now (never replacing an
// existing file), so that a later save of the defaults cannot overwrite it.
// With BrokenInPlace the caller must not write over path.
TSettingsLoadResult LoadSettingsFile(TAppSettings &live, const QString &path,
                                     const std::optional<TCipherKey> &key,
                                     const QDateTime &now = QDateTime::currentDateTime());

// ---------------------------------------------------------------------------
// JSON files, shared with the partial settings files

// Thrown by the loaders for a file whose structure is damaged: a list that is
// no array, a block with fewer members than it needs, a cell coordinate that
// is no integer, a section that is no object. The readers catch it and write
// the trace "[DBG] fileImport failed."; it never leaves them.
class TSettingsFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the trace "[DBG] fileImport failed.".
void TraceImportFailed();

// The root object of a settings text (a leading byte order mark skipped).
// Bytes that are no UTF-8 are read as U+FFFD, with a trace line, so that one
// damaged text does not refuse the file. Nothing, with the trace
// "[DBG] fileImport failed.", when the text is no JSON, its root is no
// object or it nests arrays and objects far deeper than a settings file.
std::optional<TSettingsJson> ParseSettingsText(QByteArrayView text);

// The bytes of a settings file. Nothing, with the trace
// "[DBG] fileImport failed.", when it cannot be read or is far too large to
// be a settings file.
std::optional<QByteArray> ReadSettingsBytes(const QString &path);

// The written form: indented by 4, UTF-8.
QByteArray FormatSettingsJson(const TSettingsJson &json);

// Replaces path with bytes (see WriteFileAtomically); a failure is traced
// with its reason and path keeps its old content.
bool WriteSettingsBytes(const QString &path, QByteArrayView bytes, TFileAccess access);

// ---------------------------------------------------------------------------
// Checks; each writes a trace line when it fails

bool CheckValidDeviceId(int deviceId);                                  // 1..99
bool IsCheckValidProductId(const TProductInfoList &products, int productId);
bool IsCheckValidAntDeviceId(int antDeviceId);                          // 0..99999
bool IsCheckValidAntCh(int antCh);                                      // 1..3
bool IsCheckValidCellRange(const TVector &cell); // column 1..16384, row 1..1048576
bool IsCheckValidCellPosOrUnset(const TVector &cell); // (-1, -1) or a valid cell

// ---------------------------------------------------------------------------
// Loaders. Each fills the given object from a JSON object, writes a trace line
// for every failed member and returns false when a failure aborts the load.
// They throw TSettingsFormatError for a damaged structure.

// Fills fresh (a newly created object) from the root object. A stored proxy
// password that does not decipher with key is kept in
// fresh.UndecipheredAuthPass, tied to fresh's proxy record.
bool TryLoadAppSettings(const TSettingsJson &root, TAppSettings &fresh,
                        const std::optional<TCipherKey> &key);
// Appends the devices of the array to fresh, checking ids and products. A
// repeated id is kept with a trace line; lookups by id find the first.
bool TryLoadDeviceInfoList(const TSettingsJson &list, TAppSettings &fresh);

bool TryLoadExcelSettings(const TSettingsJson &object, TExcelSettings &section);
bool TryLoadCsvSettings(const TSettingsJson &object, TCsvSettings &section);
bool TryLoadOtherSettings(const TSettingsJson &object, TOtherSettings &section);
bool TryLoadScreenSettings(const TSettingsJson &object, TScreenSettings &section);
bool TryLoadColorSettings(const TSettingsJson &object, TColorSettings &section);
bool TryLoadShortcutSettings(const TSettingsJson &object, TShortcutSettings &section);
bool TryLoadSoundSettings(const TSettingsJson &object, TSoundSettings &section);
bool TryLoadTolSettings(const TSettingsJson &object, TToleranceSettings &section);
bool TryLoadDeviceSettings(const TSettingsJson &object, TDeviceSettings &section);

// ---------------------------------------------------------------------------
// Writers: the JSON object of each record, members in written order

// The whole settings with storedAuthPass as the proxy's "AuthPass".
TSettingsJson AppSettingsJson(const TAppSettings &settings, const QString &storedAuthPass);
TSettingsJson DeviceInfoJson(const TDeviceInfo &device);

TSettingsJson ExcelSettingsJson(const TExcelSettings &section);
TSettingsJson MultipleSettingsJson(const TMultipleSettings &block);
TSettingsJson CsvSettingsJson(const TCsvSettings &section);
TSettingsJson OtherSettingsJson(const TOtherSettings &section);
TSettingsJson ScreenSettingsJson(const TScreenSettings &section);
TSettingsJson ColorSettingsJson(const TColorSettings &section);
TSettingsJson ShortcutSettingsJson(const TShortcutSettings &section);
TSettingsJson SoundSettingsJson(const TSoundSettings &section);
TSettingsJson TolSettingsJson(const TToleranceSettings &section);
TSettingsJson DeviceSettingsJson(const TDeviceSettings &section);

// The text stored as the proxy's "AuthPass": the cipher text kept from the
// file while the password is untouched (TAppSettings::KeepsUndecipheredAuthPass),
// otherwise the password's cipher text; an empty text when the password
// cannot be enciphered.
QString StoredAuthPass(const TAppSettings &settings, const std::optional<TCipherKey> &key);

} // namespace davro
