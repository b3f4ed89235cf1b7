#pragma once

// The instrument page of the settings dialog: one row per registered
// instrument with its model, COM port and how the port is chosen, displayed
// digits, where it records, the wireless receiver's group and channel,
// measuring direction, multiplier, reference, mode, ANT device number and
// channel, and Bluetooth LE address. Which cells a row may edit follows the
// product's settings in the catalogue: a setting the product lacks is a grey
// cell without text. The chooser sets of digits, references and modes are
// the product's own. The port list is asked for when the port chooser opens
// (listing ports has effects of its own), never while cells are painted.
//
// The page's own buttons add and delete instruments and search for a
// Bluetooth LE address; what they do is the dialog's.

#include "dialogs/SettingsGridColumn.h"
#include "dialogs/SettingsPageServices.h"
#include "dialogs/SettingsValueLists.h"

#include <QCoreApplication>

#include <cstdint>
#include <optional>
#include <vector>

namespace davro {

class TAppSettings;
class TDeviceInfo;
struct TSettingInfo;

class TInstrumentSettingsPage {
    Q_DECLARE_TR_FUNCTIONS(davro::TSettingFrm)

public:
    // Grid columns, from 1.
    enum TColumn {
        ColModel = 1,
        ColComNumber,
        ColComSelect,
        ColDigits,
        ColRecordForm,
        ColGroupId,
        ColChannelId,
        ColDirection,
        ColFactor,
        ColReference,
        ColMode,
        ColAntDevNo,
        ColAntCh,
        ColBleAddress,
    };

    // Limits of the typed columns.
    static constexpr int kMaxGroupId = 99;
    static constexpr int kMaxChannelId = 99;
    static constexpr int kMaxAntDevNo = 99999;
    static constexpr double kMaxFactor = 99.0;

    // Object names of the page's own buttons.
    static inline const char *const kAddButton = "DeviceAddBtn";
    static inline const char *const kDeleteButton = "DeviceDeleteBtn";
    static inline const char *const kBleButton = "BLEBtn";

    // The page; its port chooser lists what services.GetEnableComPort gives.
    static TGridPageDefinition Definition(const TGridPageServices &services = {});
    static std::vector<TGridColumn> Columns();

    // Whether a product with these settings has the setting of a grid
    // column; the model, digits and record form columns always apply.
    static bool IsCellEnabled(int gridCol, const TSettingInfo &setting);

    // The chooser sets built from a product's bit sets, in the order they
    // are offered: references REF1..REF4 and then an empty entry; modes MIN,
    // MAX, DEL, NOR, BUTTON; resolutions from the coarsest, 0.1, to the
    // finest, 0.0001, in the lists' texts. An empty bit set gives no entry.
    static std::vector<TValueList::TEntry> ReferenceChoices(std::uint8_t references,
                                                            const TSettingsValueLists &lists);
    static std::vector<TValueList::TEntry> ModeChoices(std::uint8_t modes, const TSettingsValueLists &lists);
    static std::vector<TValueList::TEntry> ResolutionChoices(std::uint8_t resolutions,
                                                             const TSettingsValueLists &lists);

    // What a device's port list is asked for: the port choice method
    // (TComSelectTypeEnum) and the product's connection method
    // (TCommMethodEnum). Nothing when the product has no COM port.
    struct TPortQuery {
        int ConnectMethod;
        int CommType;
    };
    static std::optional<TPortQuery> PortQuery(const TAppSettings &settings, const TDeviceInfo &device);
};

} // namespace davro
