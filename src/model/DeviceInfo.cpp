/*
 * Builds, copies and renumbers the settings tree of one device and derives a few of its values.
 * TDeviceInfo holds three groups, each group holds its sections through shared pointers, and the
 * constructors fill these so that later calls can dereference them. Assign shares the pointed-to
 * objects with the source, while Clone rebuilds the groups and sections, so the choice between
 * them decides whether a later change is seen by both holders. SetDeviceId passes an id from the
 * device down to each section. The remaining code turns a device number into a hot-key word,
 * selects a spreadsheet block, applies product defaults and finds the output type in force.
 */
#include "model/DeviceInfo.h"

#include "model/ProductInfo.h"
#include "model/ProductTypes.h"
#include "platform/DebugOutput.h"

#include <QLatin1String>
#include <QStringView>

#include <array>
#include <cstdint>

namespace davro {

// ---------------------------------------------------------------------------
// TMultipleSettings

TMultipleSettings::TMultipleSettings()
    : CellRangeStart(std::make_shared<TVector>(1, 1)), CellRangeEnd(std::make_shared<TVector>(1, 1))
{
}

bool TMultipleSettings::Assign(const TPersistentRecord &source)
{
    // The cast yields null for a source of another type; the base class then handles the call and
    // gives the result, and none of the fields below is touched. The other Assign methods follow
    // the same pattern.
    const auto *other = dynamic_cast<const TMultipleSettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    DeviceId = other->DeviceId;
    // Only the pointers are copied, so this block lets go of its former positions and a later
    // in-place change to either one shows in both blocks.
    CellRangeStart = other->CellRangeStart;
    CellRangeEnd = other->CellRangeEnd;
    UpperLimit = other->UpperLimit;
    PresetValue = other->PresetValue;
    LowerLimit = other->LowerLimit;
    BaselineValue = other->BaselineValue;
    return true;
}

std::shared_ptr<TMultipleSettings> TMultipleSettings::Clone() const
{
    auto copy = std::make_shared<TMultipleSettings>();
    // Assign replaces the positions that the constructor has just made with this block's own,
    // which is why the copy is not independent of the original.
    copy->Assign(*this);
    return copy;
}

// ---------------------------------------------------------------------------
// TExcelSettings

namespace {

// The value fields of a spreadsheet section: everything except the cell
// positions and the block list, whose sharing differs between Assign and Clone.
void copyExcelValues(TExcelSettings &target, const TExcelSettings &source)
{
    // Assign and Clone both come through here, so a new value field needs its line only in this
    // function. A new pointer field belongs in the two callers instead, because each treats
    // ownership differently.
    target.DeviceId = source.DeviceId;
    target.OutputType = source.OutputType;
    target.Interval = source.Interval;
    target.PrevRecExistFlg = source.PrevRecExistFlg;
    target.NextMatrix = source.NextMatrix;
    target.RepeatDirection = source.RepeatDirection;
    target.CellInterval = source.CellInterval;
    target.OutputFilePath = source.OutputFilePath;
    target.OutputSheet = source.OutputSheet;
    target.OutputEndSheet = source.OutputEndSheet;
    // The writing progress travels with the settings: a copy starts at the same sheet and the same
    // block as its source.
    target.WritingSheetIndex = source.WritingSheetIndex;
    target.MultipleIndex = source.MultipleIndex;
    target.Memo = source.Memo;
}

} // namespace

// Each position and the list must exist from the start, because Clone and the notice methods write
// through these pointers without testing them.
TExcelSettings::TExcelSettings()
    : CellRangeStart(std::make_shared<TVector>(1, 1)),
      CellRangeEnd(std::make_shared<TVector>(1, 1)),
      CellWriteNext(std::make_shared<TVector>(-1, -1)),
      XyOutput(std::make_shared<TVector>(0, 0)),
      MultipleInfo(std::make_shared<TMultipleSettingsList>())
{
}

bool TExcelSettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TExcelSettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    copyExcelValues(*this, *other);
    // From here on the pointers are shared: a NoticeCellWriteNext on either section moves the next
    // write position of both, while the plain values copied above go their own way.
    CellRangeStart = other->CellRangeStart;
    CellRangeEnd = other->CellRangeEnd;
    CellWriteNext = other->CellWriteNext;
    XyOutput = other->XyOutput;
    MultipleInfo = other->MultipleInfo;
    return true;
}

std::shared_ptr<TExcelSettings> TExcelSettings::Clone() const
{
    // The constructor supplies fresh position objects, and the assignments below fill them by
    // value. Copying the pointers instead would tie the copy's write position to the original's.
    auto copy = std::make_shared<TExcelSettings>();
    copyExcelValues(*copy, *this);
    *copy->CellRangeStart = *CellRangeStart;
    *copy->CellRangeEnd = *CellRangeEnd;
    *copy->CellWriteNext = *CellWriteNext;
    *copy->XyOutput = *XyOutput;
    // The list itself is shared, not just its blocks, so a block added or edited through one
    // section appears in the other. The copied MultipleIndex therefore refers to the same block in
    // both.
    copy->MultipleInfo = MultipleInfo;
    return copy;
}

void TExcelSettings::NoticeCellWriteNext(int nextrow, int nextcolumn)
{
    *CellWriteNext = TVector(nextrow, nextcolumn);
}

void TExcelSettings::NoticeSheetNoWrite(int sheetno)
{
    // A plain int, so unlike the position written by NoticeCellWriteNext it changes in this
    // section alone, even when another section shares the positions after Assign.
    WritingSheetIndex = sheetno;
}

void TExcelSettings::NoticePrevRecExistFlg(bool PosFlg)
{
    PrevRecExistFlg = PosFlg;
}

void TExcelSettings::SetMultipleWriteIndex(int indexno)
{
    // An empty list is the ordinary single-range layout, so it returns without a trace line and
    // leaves the section's own cell range in force.
    if (MultipleInfo->empty())
        return;
    const auto count = static_cast<qsizetype>(MultipleInfo->size());
    // The tests run from left to right, so the list is read only once the index is known to be
    // inside it. An empty pointer at a valid index is treated like an index out of range. With 3
    // blocks, 0 to 2 can pass and 3 is refused.
    if (indexno < 0 || indexno >= count || !(*MultipleInfo)[static_cast<std::size_t>(indexno)]) {
        DebugOutput(QStringLiteral("[DBG] SetMultipleWriteIndex index out of range: %1 (blocks: %2)")
                        .arg(QString::number(indexno), QString::number(count)));
        return;
    }
    // The block's coordinates are copied into the section's existing position objects rather than
    // sharing the block's pointers. Later writes to the section's range therefore leave the block
    // alone, and a block edited afterwards takes effect only when it is selected again.
    const TMultipleSettings &block = *(*MultipleInfo)[static_cast<std::size_t>(indexno)];
    MultipleIndex = indexno;
    *CellRangeStart = *block.CellRangeStart;
    *CellRangeEnd = *block.CellRangeEnd;
}

// ---------------------------------------------------------------------------
// TCsvSettings, TOtherSettings

bool TCsvSettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TCsvSettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    // This section has no pointer members, so copying field by field leaves the two records
    // independent of each other.
    DeviceId = other->DeviceId;
    OutputFilePath = other->OutputFilePath;
    OutputAllFilePath = other->OutputAllFilePath;
    OutputType = other->OutputType;
    IntervalUnits = other->IntervalUnits;
    Interval = other->Interval;
    Date = other->Date;
    Units = other->Units;
    return true;
}

std::shared_ptr<TCsvSettings> TCsvSettings::Clone() const
{
    auto copy = std::make_shared<TCsvSettings>();
    // The copy begins with default values and gets the rest from Assign, so a field left out of
    // Assign would silently return to its default in each clone.
    copy->Assign(*this);
    return copy;
}

bool TOtherSettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TOtherSettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    DeviceId = other->DeviceId;
    OutputAddress = other->OutputAddress;
    AppName = other->AppName;
    // A flag of this section, unrelated to the Excel pointer in TOutputSettings.
    Excel = other->Excel;
    OutputType = other->OutputType;
    Direction = other->Direction;
    Interval = other->Interval;
    Date = other->Date;
    Units = other->Units;
    return true;
}

std::shared_ptr<TOtherSettings> TOtherSettings::Clone() const
{
    auto copy = std::make_shared<TOtherSettings>();
    copy->Assign(*this);
    return copy;
}

// ---------------------------------------------------------------------------
// TOutputSettings

TOutputSettings::TOutputSettings()
    : Excel(std::make_shared<TExcelSettings>()),
      Csv(std::make_shared<TCsvSettings>()),
      Other(std::make_shared<TOtherSettings>())
{
}

bool TOutputSettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TOutputSettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    // The sections that this group held before are released; they live on only if someone else
    // still holds them.
    Excel = other->Excel;
    Csv = other->Csv;
    Other = other->Other;
    return true;
}

void TOutputSettings::SetDeviceId(int deviceId)
{
    // The group's own id is set first, then those of the sections. After an Assign the sections
    // belong to two groups, so renumbering one group also renumbers the sections seen through the
    // other, but not the other group's own id.
    TDeviceCommon::SetDeviceId(deviceId);
    Excel->SetDeviceId(deviceId);
    Csv->SetDeviceId(deviceId);
    Other->SetDeviceId(deviceId);
}

std::shared_ptr<TOutputSettings> TOutputSettings::Clone() const
{
    auto copy = std::make_shared<TOutputSettings>();
    copy->DeviceId = DeviceId;
    // Each section's own Clone decides how deep the copy goes. All three pointers must be set,
    // since they are dereferenced without a test.
    copy->Excel = Excel->Clone();
    copy->Csv = Csv->Clone();
    copy->Other = Other->Clone();
    return copy;
}

// ---------------------------------------------------------------------------
// TScreenSettings, TColorSettings

bool TScreenSettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TScreenSettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    // Only values are held here, so Assign gives an independent record and Clone can rely on it.
    // The same is true of TColorSettings below.
    DeviceId = other->DeviceId;
    Units = other->Units;
    Digits = other->Digits;
    Preset = other->Preset;
    Calculation = other->Calculation;
    return true;
}

std::shared_ptr<TScreenSettings> TScreenSettings::Clone() const
{
    auto copy = std::make_shared<TScreenSettings>();
    copy->Assign(*this);
    return copy;
}

bool TColorSettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TColorSettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    DeviceId = other->DeviceId;
    Icon = other->Icon;
    MeasBackground = other->MeasBackground;
    MeasText = other->MeasText;
    MeasOk = other->MeasOk;
    MeasNg = other->MeasNg;
    return true;
}

std::shared_ptr<TColorSettings> TColorSettings::Clone() const
{
    auto copy = std::make_shared<TColorSettings>();
    copy->Assign(*this);
    return copy;
}

// ---------------------------------------------------------------------------
// TShortcutSettings

namespace {

constexpr int shiftBit = 1;
constexpr int ctrlBit = 2;
constexpr int altBit = 4;

// The key rows of the generated device keys, indexed by the units digit.
constexpr std::array<QStringView, 5> keyRows = {
    u"0123456789", // A
    u"0QWERTYUIO", // B
    u"PASDFGHJKL", // C
    u";ZXCVBNM,.", // D
    u"/---------", // E
};
// The values serve as indexes into keyRows, so both must keep the same order. RowE is used only
// with units digit 0, which is why only its first character matters; the dashes merely fill the
// row.
enum KeyRow { RowA, RowB, RowC, RowD, RowE };

constexpr QStringView ctrlPrefix = u"CTRL+";
constexpr QStringView ctrlShiftPrefix = u"CTRL+Shift+";
constexpr QStringView ctrlAltPrefix = u"CTRL+ALT+";

// Prefix and row for one tens digit: the first pair applies to units digit
// 0, the second to units digits 1..9.
struct KeyChoice {
    QStringView prefixAtZero;
    KeyRow rowAtZero;
    QStringView prefix;
    KeyRow row;
};

// Indexed by the tens digit. Units digit 0 closes the run begun by the previous ten: 1 to 9 give
// the digits 1 to 9, 10 gives 0, 11 to 19 give Q to O and 20 gives P. Number 40 ends the plain
// Ctrl run with "CTRL+/", and 41 starts again with "CTRL+Shift+1". In the same way 80 gives
// "CTRL+Shift+/" and 81 gives "CTRL+ALT+1", so rows 4 and 8 need two different prefixes.
constexpr std::array<KeyChoice, 10> keyChoices = {{
    {ctrlPrefix, RowA, ctrlPrefix, RowA},
    {ctrlPrefix, RowB, ctrlPrefix, RowB},
    {ctrlPrefix, RowC, ctrlPrefix, RowC},
    {ctrlPrefix, RowD, ctrlPrefix, RowD},
    {ctrlPrefix, RowE, ctrlShiftPrefix, RowA},
    {ctrlShiftPrefix, RowB, ctrlShiftPrefix, RowB},
    {ctrlShiftPrefix, RowC, ctrlShiftPrefix, RowC},
    {ctrlShiftPrefix, RowD, ctrlShiftPrefix, RowD},
    {ctrlShiftPrefix, RowE, ctrlAltPrefix, RowA},
    {ctrlAltPrefix, RowB, ctrlAltPrefix, RowB},
}};

// The virtual-key code of one key character, or 0 for a character that
// names no key. The punctuation keys take their US-layout virtual-key codes,
// so that a device's generated key does not depend on the keyboard in use.
int virtualKeyOf(QChar key)
{
    const char16_t c = key.toUpper().unicode();
    // For digits and capital letters the Windows virtual-key code equals the character code, so Q
    // gives 0x51. Upper-casing first lets a small letter name the same key.
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
        return c;
    switch (c) {
    case u';':
        return 0xBA;
    case u',':
        return 0xBC;
    case u'.':
        return 0xBE;
    case u'/':
        return 0xBF;
    default:
        return 0;
    }
}

// Reads a shortcut text such as "Ctrl+Shift+Q": modifier names (any letter
// case), each followed by "+", then exactly one key character. The result
// is the key word, or 0 when the text does not have that form.
int shortcutWordFromText(QStringView text)
{
    struct Modifier {
        QLatin1String name;
        int bit;
    };
    static constexpr std::array<Modifier, 3> modifiers = {{
        {QLatin1String("Ctrl+"), ctrlBit},
        {QLatin1String("Shift+"), shiftBit},
        {QLatin1String("Alt+"), altBit},
    }};

    int modifierBits = 0;
    // Starts as true only to enter the loop; after that it records whether the last pass removed a
    // modifier.
    bool strippedOne = true;
    // Each pass removes one modifier and then tries the whole table again, so the names may come
    // in any order and a repeated one sets its bit only once. The loop ends when no name matches
    // or at most one character is left.
    while (strippedOne && text.size() > 1) {
        strippedOne = false;
        for (const Modifier &modifier : modifiers) {
            if (text.startsWith(modifier.name, Qt::CaseInsensitive)) {
                modifierBits |= modifier.bit;
                // The view is moved past the name, so the caller's text is neither copied nor
                // changed.
                text = text.mid(modifier.name.size());
                strippedOne = true;
                break;
            }
        }
    }
    // Refuses a text that ends after a modifier, such as "Ctrl+", and a key name of several
    // characters, such as the "F1" left from "Ctrl+F1".
    if (text.size() != 1)
        return 0;
    const int virtualKey = virtualKeyOf(text.front());
    if (virtualKey == 0)
        return 0;
    // "CTRL+Shift+Q" collects 2 and 1, giving 3; 3 shifted left by 8 is 0x300, and with 0x51 for Q
    // the word is 0x351. A key without modifiers is accepted and gives its bare code.
    return (modifierBits << 8) | virtualKey;
}

} // namespace

bool TShortcutSettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TShortcutSettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    DeviceId = other->DeviceId;
    // The key words are plain ints and are copied as they are; ChangeW is not derived again from
    // the copied DeviceId.
    Records = other->Records;
    Delete = other->Delete;
    Preset = other->Preset;
    BatchRecord = other->BatchRecord;
    ChangeW = other->ChangeW;
    return true;
}

std::shared_ptr<TShortcutSettings> TShortcutSettings::Clone() const
{
    auto copy = std::make_shared<TShortcutSettings>();
    copy->Assign(*this);
    return copy;
}

int TShortcutSettings::GetDigits(int value, int n)
{
    // An int has at most ten decimal digits.
    if (n < 0 || n > 9)
        return 0;
    // Needs 64 bits because power * 10 reaches 10,000,000,000 for n = 9, beyond a 32-bit int.
    std::int64_t power = 1;
    for (int i = 0; i < n; ++i)
        power *= 10;
    // The remainder drops the digits above position n and the division drops those below it: for
    // 347 and n = 1, 347 % 100 is 47 and 47 / 10 is 4. The remainder takes the sign of value, so a
    // digit of a negative number can be negative.
    return static_cast<int>((value % (power * 10)) / power);
}

QString TShortcutSettings::GetModifierKey(int value)
{
    const int tens = GetDigits(value, 1);
    const int units = GetDigits(value, 0);
    // Keeps a negative digit from being used as an index below. GetDigits never goes beyond 9, so
    // the upper end of both tables needs no test.
    if (tens < 0 || units < 0)
        return {};
    // Only the last two digits count, so 112 yields the same text as 12: row B at position 2 is W,
    // giving "CTRL+W".
    const KeyChoice &choice = keyChoices[static_cast<std::size_t>(tens)];
    const QStringView prefix = units == 0 ? choice.prefixAtZero : choice.prefix;
    const KeyRow row = units == 0 ? choice.rowAtZero : choice.row;
    return prefix.toString() + keyRows[static_cast<std::size_t>(row)][units];
}

void TShortcutSettings::DefaultSetDeviceShortCutKey(int deviceID)
{
    // The temporary string lives until the end of this statement, which keeps the view taken of it
    // valid during the call. Device 12 gives "CTRL+W" and so 0x257. TDisplaySettings::SetDeviceId
    // does not call this, so a caller that wants the key to match a new id has to ask for it.
    ChangeW = shortcutWordFromText(GetModifierKey(deviceID));
}

// ---------------------------------------------------------------------------
// TDisplaySettings

TDisplaySettings::TDisplaySettings()
    : Screen(std::make_shared<TScreenSettings>()),
      Color(std::make_shared<TColorSettings>()),
      Shortcut(std::make_shared<TShortcutSettings>())
{
}

bool TDisplaySettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TDisplaySettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    // The group's own DeviceId stays as it was, although the sections now shared carry the ids of
    // the source.
    Screen = other->Screen;
    Color = other->Color;
    Shortcut = other->Shortcut;
    return true;
}

void TDisplaySettings::SetDeviceId(int deviceId)
{
    TDeviceCommon::SetDeviceId(deviceId);
    // The sections are changed in place, so any other holder of them sees the new id as well.
    Screen->SetDeviceId(deviceId);
    Color->SetDeviceId(deviceId);
    Shortcut->SetDeviceId(deviceId);
}

std::shared_ptr<TDisplaySettings> TDisplaySettings::Clone() const
{
    auto copy = std::make_shared<TDisplaySettings>();
    // The id is copied directly instead of through SetDeviceId, so each cloned section keeps the
    // id it had in the original.
    copy->DeviceId = DeviceId;
    copy->Screen = Screen->Clone();
    copy->Color = Color->Clone();
    copy->Shortcut = Shortcut->Clone();
    return copy;
}

// ---------------------------------------------------------------------------
// TSoundSettings, TToleranceSettings, TDeviceSettings

bool TSoundSettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TSoundSettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    DeviceId = other->DeviceId;
    Tolerance = other->Tolerance;
    Receive = other->Receive;
    RecordOK = other->RecordOK;
    Voice = other->Voice;
    VoiceInterval = other->VoiceInterval;
    return true;
}

std::shared_ptr<TSoundSettings> TSoundSettings::Clone() const
{
    auto copy = std::make_shared<TSoundSettings>();
    copy->Assign(*this);
    return copy;
}

bool TToleranceSettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TToleranceSettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    DeviceId = other->DeviceId;
    Enable = other->Enable;
    UpperLimit = other->UpperLimit;
    PresetValue = other->PresetValue;
    LowerLimit = other->LowerLimit;
    BaselineValue = other->BaselineValue;
    return true;
}

std::shared_ptr<TToleranceSettings> TToleranceSettings::Clone() const
{
    auto copy = std::make_shared<TToleranceSettings>();
    copy->Assign(*this);
    return copy;
}

bool TDeviceSettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TDeviceSettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    DeviceId = other->DeviceId;
    ModelName = other->ModelName;
    ComNumber = other->ComNumber;
    GroupId = other->GroupId;
    ChannelId = other->ChannelId;
    ConnectionMethod = other->ConnectionMethod;
    MeasuringDirection = other->MeasuringDirection;
    PresetValue = other->PresetValue;
    Coefficient = other->Coefficient;
    Reference = other->Reference;
    Mode = other->Mode;
    Digits = other->Digits;
    RecordFileType = other->RecordFileType;
    // Copied together with DeviceId, so the two keep whatever relation they had in the source.
    AntDevNo = other->AntDevNo;
    AntCh = other->AntCh;
    BLEDev = other->BLEDev;
    RealTimeMode = other->RealTimeMode;
    return true;
}

std::shared_ptr<TDeviceSettings> TDeviceSettings::Clone() const
{
    auto copy = std::make_shared<TDeviceSettings>();
    copy->Assign(*this);
    return copy;
}

// ---------------------------------------------------------------------------
// TMeasurementSettings

TMeasurementSettings::TMeasurementSettings()
    : Sound(std::make_shared<TSoundSettings>()),
      Tol(std::make_shared<TToleranceSettings>()),
      Device(std::make_shared<TDeviceSettings>())
{
}

bool TMeasurementSettings::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TMeasurementSettings *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    Sound = other->Sound;
    Tol = other->Tol;
    Device = other->Device;
    return true;
}

void TMeasurementSettings::SetDeviceId(int deviceId)
{
    TDeviceCommon::SetDeviceId(deviceId);
    Sound->SetDeviceId(deviceId);
    Tol->SetDeviceId(deviceId);
    Device->SetDeviceId(deviceId);
    // The group does this because TDeviceSettings has no SetDeviceId of its own: an id set on the
    // Device section alone would leave AntDevNo at its old value.
    Device->AntDevNo = deviceId;
}

std::shared_ptr<TMeasurementSettings> TMeasurementSettings::Clone() const
{
    auto copy = std::make_shared<TMeasurementSettings>();
    copy->DeviceId = DeviceId;
    copy->Sound = Sound->Clone();
    copy->Tol = Tol->Clone();
    // Clone carries AntDevNo over with the other fields, so it is not recalculated from the id.
    copy->Device = Device->Clone();
    return copy;
}

// ---------------------------------------------------------------------------
// TDeviceInfo

TDeviceInfo::TDeviceInfo()
    : OutPut(std::make_shared<TOutputSettings>()),
      Display(std::make_shared<TDisplaySettings>()),
      Measurement(std::make_shared<TMeasurementSettings>())
{
}

bool TDeviceInfo::Assign(const TPersistentRecord &source)
{
    const auto *other = dynamic_cast<const TDeviceInfo *>(&source);
    if (!other)
        return TDeviceCommon::Assign(source);
    ProductId = other->ProductId;
    Name = other->Name;
    // From here both devices refer to the same three groups, and a setting changed through one is
    // changed for the other. Use Clone where the devices must be edited separately.
    OutPut = other->OutPut;
    Display = other->Display;
    Measurement = other->Measurement;
    // A plain assignment rather than SetDeviceId: the groups are the source's own objects, and
    // nothing is written into them here.
    DeviceId = other->DeviceId;
    return true;
}

void TDeviceInfo::SetDeviceId(int deviceId)
{
    TDeviceCommon::SetDeviceId(deviceId);
    // Each group passes the id on to its sections, so one call on the device reaches the whole
    // tree, except the blocks in the spreadsheet section's list.
    OutPut->SetDeviceId(deviceId);
    Display->SetDeviceId(deviceId);
    Measurement->SetDeviceId(deviceId);
}

std::shared_ptr<TDeviceInfo> TDeviceInfo::Clone() const
{
    auto copy = std::make_shared<TDeviceInfo>();
    copy->DeviceId = DeviceId;
    copy->ProductId = ProductId;
    copy->Name = Name;
    // The groups made by the constructor are replaced by deep copies, so the clone can be
    // renumbered or given other settings without affecting this device.
    copy->OutPut = OutPut->Clone();
    copy->Display = Display->Clone();
    copy->Measurement = Measurement->Clone();
    return copy;
}

void TDeviceInfo::SetProductDefault(const TProductInfo &Product)
{
    // The defaults are written into the existing sections, so they also reach any device that
    // shares them through Assign. ProductId and Name are left for the caller to set.
    TDeviceSettings &device = *Measurement->Device;
    TScreenSettings &screen = *Display->Screen;

    device.ModelName = Product.Name;
    device.Digits = Product.ProductSetting.InitDigit;
    OutPut->Csv->Interval.Millisecond = Product.MesvalInterval;
    // Millimetres win whenever the product lists them; UnitMmPerM is the fallback, used without
    // checking that the product lists it.
    screen.Units = TSettingInfo::contains(Product.ProductSetting.Units, UnitMm) ? UnitMm : UnitMmPerM;

    // Some instruments need a mode set; the angle displays show degrees.
    const TProductTypeInfo &type = GetProductTypeInfo(Product.ProductType);
    // Without a default mode, Mode keeps its present value, which is ModeNotSet in a newly
    // constructed device.
    if (type.DefaultMode)
        device.Mode = *type.DefaultMode;
    // Has to come after the choice made from the product's unit list, because the unit of the
    // product type takes precedence over it.
    if (type.DefaultScreenUnits)
        screen.Units = *type.DefaultScreenUnits;
}

int TDeviceInfo::GetOutPutType() const
{
    // Nothing comes back for an unknown code or a missing section, and the CSV section then
    // answers instead. That fallback reads OutPut->Csv directly, so both must exist here, although
    // OutputTypeOf itself accepts their absence.
    const std::optional<int> outputType = OutputTypeOf(Measurement->Device->RecordFileType);
    return outputType ? *outputType : OutPut->Csv->OutputType;
}

std::optional<int> TDeviceInfo::OutputTypeOf(int recordFileType) const
{
    if (!OutPut)
        return std::nullopt;
    // Generic because the three sections are unrelated pointer types that each have their own
    // OutputType. The explicit optional gives both branches of the conditional a common type,
    // which a bare int and nullopt do not have.
    const auto typeOf = [](const auto &section) -> std::optional<int> {
        return section ? std::optional<int>(section->OutputType) : std::nullopt;
    };
    switch (recordFileType) {
    case RecordToSpreadsheet: return typeOf(OutPut->Excel);
    case RecordToCsv: return typeOf(OutPut->Csv);
    case RecordToKeystrokes: return typeOf(OutPut->Other);
    default: return std::nullopt;
    }
}

} // namespace davro
