/*
 * Describes the instrument page of the settings dialog as data: a list of grid columns, each a set
 * of callbacks that show, check and store one device setting. Definition bundles these columns
 * with the page's names, texts and buttons for the shared grid page, which calls back into them
 * for a device and a context. Most columns pass through ForProduct, which looks up the device's
 * product and greys out what it lacks. The public static functions hold the rules for enabled
 * cells, choices and port queries, and the callbacks here use them too. Edits go straight into the
 * device's settings object, and a refused text leaves it unchanged.
 */
#include "dialogs/InstrumentSettingsPage.h"

#include "dialogs/DevicePortDelegate.h"
#include "dialogs/SettingsColumnFactory.h"
#include "dialogs/SettingsGridModel.h"
#include "dialogs/SettingsGridPage.h"
#include "dialogs/SettingsNumbers.h"
#include "dialogs/SettingsPageTable.h"
#include "model/AppCommon.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"
#include "platform/DebugOutput.h"

#include <QPushButton>

#include <utility>

namespace davro {

namespace {

using TP = TInstrumentSettingsPage;

// Both pointers are followed unchecked, so a device must have its measurement and settings before
// any column callback runs. The result can be written to even through a const device, which the
// choosers' field accessors rely on.
TDeviceSettings &InstrumentOf(const TDeviceInfo &device)
{
    return *device.Measurement->Device;
}

// Looked up anew on each call by the device's id, so the cells follow the settings in the context.
// The result can be null, and each caller tests it before use.
ProductInfoPtr ProductOf(const TDeviceInfo &device, const TGridContext &context)
{
    return context.Settings.GetProductInfo(device.DeviceId);
}

// The number as "%.<digits>d" writes it.
QString ZeroPadded(int value, int digits)
{
    // The precision sets a minimum, not a limit: with 2 digits, 7 gives "07" and 123 stays "123".
    return QString::asprintf("%.*d", digits, value);
}

// A typed text the commit refused, with the reason.
void TraceRefused(const char *reason, const QString &text)
{
    DebugOutput(QStringLiteral("[DBG] SetDeviceSettingEdit setting error. ") + QLatin1String(reason) + text);
}

// The model, digits and record form columns apply to every product.
constexpr bool AppliesToEveryProduct(int gridCol)
{
    return gridCol == TP::ColModel || gridCol == TP::ColDigits || gridCol == TP::ColRecordForm;
}

// The column at grid column col: unless it applies to every product, a
// setting the product lacks is a grey cell without text that cannot be
// edited.
TGridColumn ForProduct(TP::TColumn col, TGridColumn column)
{
    if (AppliesToEveryProduct(col))
        return column;
    // The callback runs long after this function has returned, so it captures the column number by
    // value. A device without a known product cannot be edited here.
    column.Editable = [col](const TDeviceInfo &device, const TGridContext &context) {
        const ProductInfoPtr product = ProductOf(device, context);
        return product && TP::IsCellEnabled(col, product->ProductSetting);
    };
    // The same test as for Editable, so that a cell which cannot be edited also looks that way.
    // Change both together.
    column.Style = [col](const TDeviceInfo &device, const TGridContext &context) {
        const ProductInfoPtr product = ProductOf(device, context);
        return product && TP::IsCellEnabled(col, product->ProductSetting) ? TGridCellStyle::Normal
                                                                          : TGridCellStyle::GreyBlank;
    };
    return column;
}

// Grid column, width margin and heading of one column.
TGridColumn Column(TP::TColumn col, int widthMargin, const QString &heading, TGridColumnKind kind)
{
    TGridColumn column;
    column.Heading = heading;
    column.WidthMargin = widthMargin;
    column.Kind = kind;
    // The product rule is put on last, over a column that has its basic fields. Callers may still
    // replace Editable afterwards, as DigitsColumn does.
    return ForProduct(col, std::move(column));
}

using TIntMember = int TDeviceSettings::*;

// A typed whole number within 0..high, shown with at least `digits` digits.
TGridColumn IntegerColumn(TP::TColumn col, int widthMargin, const QString &heading, TIntMember field,
                          int high, int digits)
{
    TGridColumn column = Column(col, widthMargin, heading, TGridColumnKind::Text);
    // One number serves as both the typing limit and the padding width, so a value shown in full
    // can also be typed in full only while the upper limit has no more than this many digits.
    column.MaxLength = digits;
    column.AcceptsEmpty = true; // an empty text is refused, and the stored value shown again
    // The member pointer is bound to a device only here, which lets one function serve the group,
    // channel and ANT number columns.
    column.Show = [field, digits](const TDeviceInfo &device, const TGridContext &) {
        return ZeroPadded(InstrumentOf(device).*field, digits);
    };
    // Parsing and range check both come before the assignment, so a refused text never reaches the
    // setting. A typed "7" is stored as 7 and shown padded, as "07" with two digits.
    column.Commit = [field, high](TDeviceInfo &device, const QString &text, const TGridContext &) {
        const std::optional<int> value = ParseGridInteger(text);
        if (!value) {
            TraceRefused("TryStrToInt = false. value : ", text);
            return TGridCommitResult::Refused;
        }
        // The upper bound comes before the lower one in this call; swapping them would turn the
        // range around.
        if (!IsCheackValue(*value, high, 0)) {
            TraceRefused("Value is out of range : ", text);
            return TGridCommitResult::Refused;
        }
        InstrumentOf(device).*field = *value;
        return TGridCommitResult::Stored;
    };
    return column;
}

// The multiplier: typed in the user's format within -99..99; the value
// stored is the one shown, rounded to three decimals.
TGridColumn FactorColumn()
{
    TGridColumn column = Column(TP::ColFactor, 10, TInstrumentSettingsPage::tr("Factor"), TGridColumnKind::Text);
    column.AcceptsEmpty = true;
    column.Show = [](const TDeviceInfo &device, const TGridContext &context) {
        return FixedGridText(InstrumentOf(device).Coefficient, 3, context.Format);
    };
    column.Commit = [](TDeviceInfo &device, const QString &text, const TGridContext &context) {
        const std::optional<double> value = ParseGridDecimal(text, context.Format);
        if (!value) {
            TraceRefused("TryStrToFloat = false. value : ", text);
            return TGridCommitResult::Refused;
        }
        // The range is tested on the typed number, before rounding: with a limit of 99, "99.0004"
        // is refused although it would round to 99.
        if (!IsCheackValue(*value, TP::kMaxFactor, -TP::kMaxFactor, context.Format)) {
            TraceRefused("Value is out of range : ", text);
            return TGridCommitResult::Refused;
        }
        // Writing the number as text and reading it back makes the stored value match the cell:
        // 1.23456 is shown as "1.235" and stored as 1.235. Should the text not parse, the typed
        // number is stored unrounded.
        const QString shown = FixedGridText(*value, 3, context.Format);
        InstrumentOf(device).Coefficient = ParseGridDecimal(shown, context.Format).value_or(*value);
        return TGridCommitResult::Stored;
    };
    return column;
}

// A chooser over a value list, storing the code of the chosen text.
TGridColumn ProductChooser(TP::TColumn col, int widthMargin, const QString &heading,
                           TValueList TSettingsValueLists::*list, TIntField field, const char *changeHandler)
{
    // The chooser comes complete from ChooserColumn; only the product rule is added. Columns whose
    // choices depend on the product replace Choices on the result.
    return ForProduct(col, ChooserColumn(heading, widthMargin, list, field, changeHandler));
}

// The port a COM port cell shows: "HID" and the number for a USB HID
// product, else "COM" and the number.
QString PortText(const TDeviceInfo &device, const TGridContext &context)
{
    const ProductInfoPtr product = ProductOf(device, context);
    // An unknown product falls back to the "COM" prefix. The prefix comes from the product, not
    // from the stored port: number 3 reads "HID3" or "COM3".
    const bool hid = product && product->ComSetting.Method == CommUsbHid;
    return (hid ? QStringLiteral("HID") : QStringLiteral("COM"))
           + QString::number(InstrumentOf(device).ComNumber);
}

TGridColumn PortColumn()
{
    // A custom column because its names come from a port list fetched on opening, through the
    // delegate that BuildOwnParts installs, and not from a fixed value list.
    TGridColumn column = Column(TP::ColComNumber, 10, TInstrumentSettingsPage::tr("COM Num"), TGridColumnKind::Custom);
    column.Show = PortText;
    // The chosen name is "COM" or "HID" and the port's number.
    column.SetValue = [](TDeviceInfo &device, const QVariant &value, const TGridContext &) {
        // Only the text after the first three characters counts: "COM12" and "HID12" both store
        // 12. A bare "COM" leaves an empty text, which toInt refuses, and a negative number is
        // refused as well.
        const QString name = value.toString();
        bool isNumber = false;
        const int number = name.mid(3).toInt(&isNumber);
        if (!isNumber || number < 0) {
            DebugOutput(QStringLiteral("[DBG] DeviceComNumcerComboBoxChange setting error. unknown value : ")
                        + name);
            return TGridCommitResult::Refused;
        }
        InstrumentOf(device).ComNumber = number;
        return TGridCommitResult::Stored;
    };
    return column;
}

// Exempt from the product rule in ForProduct, so this column brings its own rule for editing and
// is never greyed out by that function.
TGridColumn DigitsColumn()
{
    TGridColumn column = ProductChooser(
        TP::ColDigits, 15, TInstrumentSettingsPage::tr("Digits"), &TSettingsValueLists::ResolutionTypeDict,
        [](const TDeviceInfo &d) -> int & { return InstrumentOf(d).Digits; }, "DeviceDigitComboBoxChange");
    // Offers the product's own resolutions instead of the whole list. It has to be set before
    // Editable below, which captures a copy of it; changing Choices later would leave Editable
    // asking the old one.
    column.Choices = [](const TDeviceInfo &device, const TGridContext &context) {
        const ProductInfoPtr product = ProductOf(device, context);
        return product ? TP::ResolutionChoices(product->ProductSetting.Resolutions, context.Lists)
                       : std::vector<TValueList::TEntry>();
    };
    // Always shown; without a resolution to choose there is no chooser.
    column.Editable = [choices = column.Choices](const TDeviceInfo &device, const TGridContext &context) {
        return !choices(device, context).empty();
    };
    return column;
}

// Shared by ReferenceText and the key search below. ReferenceChoices loops over Ref1 to Ref4 on
// its own, so a further reference needs a change in both places.
constexpr int kReferenceCount = 4;

// Key 2 gives "REF2". Key 0 and any key out of range give an empty text, so storing key 0 clears
// the reference.
QString ReferenceText(int key)
{
    return key >= 1 && key <= kReferenceCount ? QStringLiteral("REF%1").arg(key) : QString();
}

// The reference is stored as its text; the chooser works on the codes of
// the reference list.
TGridColumn ReferenceColumn()
{
    TGridColumn column = Column(TP::ColReference, 15, TInstrumentSettingsPage::tr("Reference"), TGridColumnKind::Chooser);
    column.List = &TSettingsValueLists::DeviceReferenceDict;
    // Shows the stored text itself, not the list's text for a key, so "ABS" or "REL" stays visible
    // although the chooser has no entry for it.
    column.Show = [](const TDeviceInfo &device, const TGridContext &) {
        return InstrumentOf(device).Reference;
    };
    column.Choices = [](const TDeviceInfo &device, const TGridContext &context) {
        const ProductInfoPtr product = ProductOf(device, context);
        return product ? TP::ReferenceChoices(product->ProductSetting.References, context.Lists)
                       : std::vector<TValueList::TEntry>();
    };
    // The reference list's keys: 0 the empty text, n "REF" and n; any
    // other stored text ("ABS", "REL") has no key.
    column.Key = [](const TDeviceInfo &device) {
        const QString &reference = InstrumentOf(device).Reference;
        // Empty is tested first because it has a key of its own, 0, and must not end up as the
        // unknown -1.
        if (reference.isEmpty())
            return 0;
        // Searches by building each text with ReferenceText, the function SetKey stores with, so
        // reading and writing cannot drift apart: "REF3" matches at key 3.
        for (int key = 1; key <= kReferenceCount; ++key) {
            if (reference == ReferenceText(key))
                return key;
        }
        return -1;
    };
    column.SetKey = [](TDeviceInfo &device, int key) { InstrumentOf(device).Reference = ReferenceText(key); };
    column.UnknownTrace =
        QStringLiteral("[DBG] DeviceReferenceComboBoxChange setting error. unknown value : ");
    return column;
}

// The stored mode is itself the list's key, so unlike the reference it needs no Key or SetKey of
// its own; only the choices are narrowed to the product's modes.
TGridColumn ModeColumn()
{
    TGridColumn column = ProductChooser(
        TP::ColMode, 50, TInstrumentSettingsPage::tr("Mode"), &TSettingsValueLists::DeviceModeDict,
        [](const TDeviceInfo &d) -> int & { return InstrumentOf(d).Mode; }, "DeviceModeComboBoxChange");
    column.Choices = [](const TDeviceInfo &device, const TGridContext &context) {
        const ProductInfoPtr product = ProductOf(device, context);
        return product ? TP::ModeChoices(product->ProductSetting.Modes, context.Lists)
                       : std::vector<TValueList::TEntry>();
    };
    return column;
}

// No value list stands behind this chooser: the channel number is both key and text, and the three
// choices are the same for every product that has ANT.
TGridColumn AntChannelColumn()
{
    TGridColumn column = Column(TP::ColAntCh, 15, TInstrumentSettingsPage::tr("ANT Ch"), TGridColumnKind::Chooser);
    // Shows whatever number is stored, also one outside the choices 1 to 3.
    column.Show = [](const TDeviceInfo &device, const TGridContext &) {
        return QString::number(InstrumentOf(device).AntCh);
    };
    column.Choices = [](const TDeviceInfo &, const TGridContext &) {
        return std::vector<TValueList::TEntry>{
            {1, QStringLiteral("1")}, {2, QStringLiteral("2")}, {3, QStringLiteral("3")}};
    };
    column.Key = [](const TDeviceInfo &device) { return InstrumentOf(device).AntCh; };
    column.SetKey = [](TDeviceInfo &device, int key) { InstrumentOf(device).AntCh = key; };
    column.UnknownTrace = QStringLiteral("[DBG] DeviceAntChComboBoxChange setting error. unknown value : ");
    return column;
}

// The port list of the row's device, asked for when its chooser opens.
QStringList PortNamesOf(const TAppSettings &settings, const TFunc_GetEnableComPort &listPorts,
                        const QModelIndex &index)
{
    // The cast gives null when the index belongs to no model or to one of another type, such as a
    // proxy model. That and a row without a device both end in an empty list.
    const auto *model = qobject_cast<const TSettingsGridModel *>(index.model());
    const TDeviceInfoPtr device = model ? model->DeviceAt(TSettingsGridModel::GridRowOf(index)) : nullptr;
    const std::optional<TP::TPortQuery> query = device ? TP::PortQuery(settings, *device) : std::nullopt;
    // Without a query the port callback is not called at all: the product is unknown or has no COM
    // port setting.
    if (!query)
        return {};
    if (!listPorts) {
        DebugOutput(QStringLiteral("[DBG] DeviceStringGrid : no port list"));
        return {};
    }
    return listPorts(query->ConnectMethod, query->CommType);
}

// The port chooser, and the Bluetooth LE button: enabled once a data row of
// a grid with devices was clicked.
void BuildOwnParts(TSettingsGridPage &page, const std::shared_ptr<TAppSettings> &settings,
                   const TFunc_GetEnableComPort &listPorts)
{
    // The lambda holds a share of the settings and its own copy of the port callback, so both stay
    // valid for as long as the delegate keeps it. The ports are read when a chooser asks, not
    // while the page is built.
    auto *ports = new TDevicePortDelegate(
        [settings, listPorts](const QModelIndex &index) { return PortNamesOf(*settings, listPorts, index); },
        &page);
    page.SetColumnDelegate(TP::ColComNumber, ports);

    QPushButton *ble = page.Button(QString::fromLatin1(TP::kBleButton));
    if (!ble)
        return;
    // Starts disabled, since no row has been clicked yet.
    ble->setEnabled(false);
    // Evaluated again at each click, so a click on the header, row 0, disables the button again.
    // The button is captured as a plain pointer and has to live as long as this callback is in
    // use.
    page.CellClicked = [ble](TSettingsGridPage &clicked, int row, int) {
        ble->setEnabled(clicked.Model().HasDevices() && row >= 1);
    };
}

} // namespace

// Decides for both Editable and Style in ForProduct whether a product has the setting. The port
// number and its selection method share one switch, as do the two ANT columns. A column added
// without a case here counts as disabled unless AppliesToEveryProduct names it.
bool TInstrumentSettingsPage::IsCellEnabled(int gridCol, const TSettingInfo &setting)
{
    switch (gridCol) {
    case ColComNumber:
    case ColComSelect: return setting.EnableCOMPort;
    case ColGroupId: return setting.EnableGroupId;
    case ColChannelId: return setting.EnableChannelId;
    case ColDirection: return setting.EnableDirection;
    case ColFactor: return setting.EnableCoefficient;
    case ColReference: return setting.References != 0;
    case ColMode: return setting.Modes != 0;
    case ColAntDevNo:
    case ColAntCh: return setting.EnableANT;
    case ColBleAddress: return setting.EnableBLE;
    default: break;
    }
    return AppliesToEveryProduct(gridCol);
}

// The empty reference comes last, so the user can clear the cell: a set with the first and third
// reference gives the keys 1, 3, 0. An empty set gives no choices at all, not even the empty one.
std::vector<TValueList::TEntry> TInstrumentSettingsPage::ReferenceChoices(std::uint8_t references,
                                                                          const TSettingsValueLists &lists)
{
    std::vector<TValueList::TEntry> choices;
    if (references == 0)
        return choices;
    // Code n of the set is the reference list's key n + 1 ("REF1" for 0).
    for (int code = Ref1; code <= Ref4; ++code) {
        if (TSettingInfo::contains(references, code))
            choices.push_back({code + 1, lists.DeviceReferenceDict.Text(code + 1)});
    }
    choices.push_back({0, lists.DeviceReferenceDict.Text(0)});
    return choices;
}

// Mode codes serve directly as list keys, without the shift by one that references need. The loop
// runs up to and including ModeButtonDriven, so a mode with a higher code would not be offered
// until this bound is moved.
std::vector<TValueList::TEntry> TInstrumentSettingsPage::ModeChoices(std::uint8_t modes,
                                                                     const TSettingsValueLists &lists)
{
    std::vector<TValueList::TEntry> choices;
    for (int mode = ModeMin; mode <= ModeButtonDriven; ++mode) {
        if (TSettingInfo::contains(modes, mode))
            choices.push_back({mode, lists.DeviceModeDict.Text(mode)});
    }
    return choices;
}

std::vector<TValueList::TEntry> TInstrumentSettingsPage::ResolutionChoices(std::uint8_t resolutions,
                                                                           const TSettingsValueLists &lists)
{
    std::vector<TValueList::TEntry> choices;
    // Counts down, so the choices appear from the highest code to the lowest. This works only
    // while Reso0_1 is the largest code of the range and Reso0_0001 the smallest.
    for (int digits = Reso0_1; digits >= Reso0_0001; --digits) {
        if (TSettingInfo::contains(resolutions, digits))
            choices.push_back({digits, lists.ResolutionTypeDict.Text(digits)});
    }
    return choices;
}

// Gives what the port callback needs for one device, or nothing when its product is unknown or has
// no COM port setting.
std::optional<TInstrumentSettingsPage::TPortQuery>
TInstrumentSettingsPage::PortQuery(const TAppSettings &settings, const TDeviceInfo &device)
{
    const ProductInfoPtr product = settings.GetProductInfo(device.DeviceId);
    if (!product || !product->ProductSetting.EnableCOMPort)
        return std::nullopt;
    // Every stored method other than automatic is asked for as manual, so an unexpected value
    // still gives a valid query.
    const int method =
        InstrumentOf(device).ConnectionMethod == ComSelectAutomatic ? ComSelectAutomatic : ComSelectManual;
    return TPortQuery{method, product->ComSetting.Method};
}

// The order of the entries matters: Column uses its column number only for the product rule and
// does not store it. Keep the sequence in line with the TColumn values, or a cell would follow
// another column's rule and the port delegate would sit on the wrong column.
std::vector<TGridColumn> TInstrumentSettingsPage::Columns()
{
    std::vector<TGridColumn> columns;

    TGridColumn model = Column(ColModel, 120, tr("Model"), TGridColumnKind::Display);
    // Display only: there is no Commit or SetValue, so the grid shows the model name without a way
    // to change it.
    model.Show = [](const TDeviceInfo &device, const TGridContext &) {
        return InstrumentOf(device).ModelName;
    };
    columns.push_back(std::move(model));

    columns.push_back(PortColumn());
    // Each accessor returns a reference to the setting, so the chooser reads and writes through
    // the same function.
    columns.push_back(ProductChooser(
        ColComSelect, 10, tr("COM Select Method"), &TSettingsValueLists::DeviceSelectTypeDict,
        [](const TDeviceInfo &d) -> int & { return InstrumentOf(d).ConnectionMethod; },
        "DeviceComSelectTypeComboBoxChange"));
    columns.push_back(DigitsColumn());
    columns.push_back(ProductChooser(
        ColRecordForm, 20, tr("Record Form"), &TSettingsValueLists::RecordFileTypeDict,
        [](const TDeviceInfo &d) -> int & { return InstrumentOf(d).RecordFileType; },
        "DeviceRecordFileTypeComboBoxChange"));
    columns.push_back(
        IntegerColumn(ColGroupId, 15, tr("GroupID"), &TDeviceSettings::GroupId, kMaxGroupId, 2));
    columns.push_back(
        IntegerColumn(ColChannelId, 15, tr("ChannelID"), &TDeviceSettings::ChannelId, kMaxChannelId, 2));
    columns.push_back(ProductChooser(
        ColDirection, 10, tr("Direct", "measuring direction"), &TSettingsValueLists::DeviceMeasDirectionDict,
        [](const TDeviceInfo &d) -> int & { return InstrumentOf(d).MeasuringDirection; },
        "DeviceMeasureDirectionComboBoxChange"));
    columns.push_back(FactorColumn());
    columns.push_back(ReferenceColumn());
    columns.push_back(ModeColumn());
    // Five digits: a stored 123 is shown as "00123", and at most five characters can be typed.
    columns.push_back(
        IntegerColumn(ColAntDevNo, 20, tr("ANT Dev No"), &TDeviceSettings::AntDevNo, kMaxAntDevNo, 5));
    columns.push_back(AntChannelColumn());

    // Filled only by the Bluetooth LE search.
    TGridColumn ble = Column(ColBleAddress, 70, tr("BLE Device Address"), TGridColumnKind::Display);
    ble.Show = [](const TDeviceInfo &device, const TGridContext &) { return InstrumentOf(device).BLEDev; };
    columns.push_back(std::move(ble));
    return columns;
}

// Builds a fresh description on each call and keeps nothing. The headings and texts are translated
// at this moment, so a description made earlier keeps the language it was made in.
TGridPageDefinition TInstrumentSettingsPage::Definition(const TGridPageServices &services)
{
    TGridPageDefinition definition;
    definition.GridId = GridDevice;
    definition.SectionKind = SettingFileInstrument;
    definition.PageName = QStringLiteral("TabSheetDevice");
    definition.GridName = QStringLiteral("DeviceStringGrid");
    definition.ScrollBarHName = QStringLiteral("ScrollBarDeviceH");
    definition.ScrollBarVName = QStringLiteral("ScrollBarDeviceV");
    definition.DefaultButtonName = QStringLiteral("DeviceDefaultBtn");
    definition.ImportButtonName = QStringLiteral("DeviceImportBtn");
    definition.ExportButtonName = QStringLiteral("DeviceExportBtn");
    definition.Title = tr("Instrument");
    definition.Description = tr("Set instrument");
    definition.Band = tr("List of instrument settings");
    definition.IconName = QStringLiteral("TabSheetDevice");
    definition.NoDeviceTrace = QStringLiteral("[DBG] DeviceStringGridDrawCell : device no entry. ");
    definition.Columns = Columns();
    // BuildOwnParts finds the search button again by the name given here, so both places use the
    // same constant. If the name is not found, the button's enabling is left out without a
    // message.
    definition.Buttons = {
        {QString::fromLatin1(kAddButton), tr("Add")},
        {QString::fromLatin1(kDeleteButton), tr("Delete")},
        {QString::fromLatin1(kBleButton), tr("BLE search")},
    };
    // Copies the port callback out of services, which is only a reference and may be gone when the
    // page calls this. The settings arrive as an argument instead, so the description is not tied
    // to one settings object.
    definition.BuildOwnParts = [listPorts = services.GetEnableComPort](
                             TSettingsGridPage &page, const std::shared_ptr<TAppSettings> &settings) {
        BuildOwnParts(page, settings, listPorts);
    };
    return definition;
}

} // namespace davro
