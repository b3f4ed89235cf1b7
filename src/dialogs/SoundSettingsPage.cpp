/*
 * Describes the sound page as data: Columns() builds the editable columns and Definition() adds
 * the names, texts and ids around them. Each column carries an accessor that returns a reference
 * into the device's sound settings, so one function serves for reading and for writing the field.
 * No state is kept here, and every call builds a fresh description.
 */
#include "dialogs/SoundSettingsPage.h"

#include "dialogs/SettingsColumnFactory.h"
#include "dialogs/SettingsPageTable.h"
#include "model/AppCommon.h"
#include "model/DeviceInfo.h"

namespace davro {

namespace {

constexpr int kFlagMargin = 30;  // the first three columns: heading width + 30
constexpr int kVoiceMargin = 20; // the last two

// Gives write access even through a const device, because the settings hang on pointers whose
// targets are not const. Measurement and Sound must both be set; neither is checked here.
TSoundSettings &SoundOf(const TDeviceInfo &device)
{
    return *device.Measurement->Sound;
}

} // namespace

std::vector<TGridColumn> TSoundSettingsPage::Columns()
{
    // Only the limits, the trace name and KeepTyped differ from the rule's defaults. With these
    // limits 0.1 and 60 belong to the allowed range, while 0.05 and 61 lie outside it.
    TDecimalRule interval;
    interval.Low = kMinInterval;
    interval.High = kMaxInterval;
    interval.TraceName = QStringLiteral("SetSoundSettingEdit");
    interval.KeepTyped = true;

    std::vector<TGridColumn> columns;
    // The order of the push_back calls must match TColumn, which counts from 1: the first column
    // added is ColTolerance = 1, the fifth ColVoiceInterval = 5. A column inserted in between
    // needs the same change in the enum.
    columns.push_back(CheckColumn(tr("Tol NG"), kFlagMargin,
                                  [](const TDeviceInfo &d) -> bool & { return SoundOf(d).Tolerance; }));
    columns.push_back(CheckColumn(tr("Receive OK"), kFlagMargin,
                                  [](const TDeviceInfo &d) -> bool & { return SoundOf(d).Receive; }));
    columns.push_back(CheckColumn(tr("Record OK"), kFlagMargin,
                                  [](const TDeviceInfo &d) -> bool & { return SoundOf(d).RecordOK; }));
    columns.push_back(CheckColumn(tr("Measured Voice"), kVoiceMargin,
                                  [](const TDeviceInfo &d) -> bool & { return SoundOf(d).Voice; }));
    columns.push_back(DecimalColumn(
        tr("Read Interval(min)"), kVoiceMargin,
        [](const TDeviceInfo &d) -> double & { return SoundOf(d).VoiceInterval; }, TDecimalShow::General,
        std::move(interval)));
    return columns;
}

TGridPageDefinition TSoundSettingsPage::Definition()
{
    TGridPageDefinition definition;
    definition.GridId = GridSound;
    definition.SectionKind = SettingFileSound;
    definition.PageName = QStringLiteral("TabSheetSound");
    definition.GridName = QStringLiteral("SoundStringGrid");
    definition.ScrollBarHName = QStringLiteral("ScrollBarSoundH");
    definition.ScrollBarVName = QStringLiteral("ScrollBarSoundV");
    definition.DefaultButtonName = QStringLiteral("SoundDefaultBtn");
    definition.ImportButtonName = QStringLiteral("SoundImportBtn");
    definition.ExportButtonName = QStringLiteral("SoundExportBtn");
    definition.Title = tr("Sound");
    definition.Description = tr("Set sound");
    definition.Band = tr("List of instrument settings");
    definition.IconName = QStringLiteral("TabSheetSound");
    definition.NoDeviceTrace = QStringLiteral("[DBG] SoundStringGridDrawCell : device no entry. ");
    definition.Columns = Columns();
    return definition;
}

} // namespace davro
