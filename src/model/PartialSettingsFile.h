#pragma once

// Partial settings files: one settings section of every registered device,
// exported to a file of its own and merged into the devices with the same id
// on import.
//
// Kinds (TSettingFileTypeEnum 1..9) and their sections: 1 "Excel", 2 "Csv",
// 3 "Other", 4 "Screen", 5 "Color", 6 "Shortcut", 7 "Sound", 8 "Tol",
// 9 "Device". File: one JSON object whose only member "DeviceInfoList" holds
// one section object per device, exactly as it stands inside a device of the
// whole settings file (its last member "DeviceId").

#include "model/AppSettings.h"
#include "model/SettingsFile.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

namespace davro {

class TProductInfoList;

// True for the kinds 1..9.
bool IsPartSettingsKind(int kind);

// The section name of a kind, such as "Tol"; empty for an unknown kind.
QString PartSettingsSectionName(int kind);

// The export file name: the kind's prefix, the local time as
// "_yyyy-MMdd-HHmmss" and ".Json", e.g. "TolSetting_2025-0303-140509.Json".
// Empty for an unknown kind.
QString PartSettingsFileName(int kind, const QDateTime &localTime);

// Writes the kind's section of every device to filename (atomically).
// NothingToExport, with no file written, when no device is registered.
TFileExportResult ExportPartSettings(const TAppSettings &settings, int kind, const QString &filename);

// Loads every section of the root object's "DeviceInfoList" with the kind's
// loader and only then merges them, by device id, into settings (the later
// of two sections with one id wins). A display section is taken only when the
// device's product offers its unit, an instrument section only when the
// product offers its reference, mode and resolution, each judged as it stands
// in the file. False, with nothing
// merged, when a section fails its checks. Throws TSettingsFormatError for a
// damaged structure.
bool TryImportPartSettings(TAppSettings &settings, const TSettingsJson &root, int kind);

// Parses a partial file and runs TryImportPartSettings; a text that cannot be
// parsed or is damaged gives the trace "[DBG] fileImport failed." and false.
bool ImportPartSettingsText(TAppSettings &settings, QByteArrayView text, int kind);
bool ImportPartSettingsFile(TAppSettings &settings, const QString &path, int kind);

// Whether the catalogue product offers a value in its settings choices.
// False for an unknown product.
bool IsSupportedUnits(const TProductInfoList &products, int productId, int units);
bool IsSupportedReference(const TProductInfoList &products, int productId, const QString &reference);
bool IsSupportedMode(const TProductInfoList &products, int productId, int mode);
bool IsSupportedResolution(const TProductInfoList &products, int productId, int digits);

} // namespace davro
