// The instrument page of the settings dialog: which cells a row may edit
// for its product, the chooser sets built from the product's bit sets, the
// typed numbers with their limits and formats, the choosers, the port list
// asked for when the port chooser opens and never while the grid paints,
// and the page's own buttons. Numbers are typed in the locale the test runs
// in (the cases are written with "." and localised).

#include "dialogs/InstrumentSettingsPage.h"
#include "dialogs/SettingsColors.h"
#include "dialogs/SettingsGridModel.h"
#include "model/AppCommon.h"
#include "model/ProductInfo.h"

#include "CaseName.h"
#include "GridModelFixture.h"
#include "OnePageFixture.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

namespace davro {
namespace {

using TP = TInstrumentSettingsPage;
using test::TraceCapture;

// These ids go to GetProductInfo, so the expected columns below rest on the catalogue entries of
// these products. Changing such an entry means revisiting ProductCellsTest and the page tests.
constexpr int kSerialCaliper = 5;      // COM port only
constexpr int kWirelessCaliper = 11;   // COM port, receiver group and channel, one mode
constexpr int kReferenceIndicator = 3; // COM port, references, multiplier, direction, modes
constexpr int kAntCaliper = 25;        // ANT
constexpr int kBleCaliper = 34;        // Bluetooth LE
constexpr int kLevelAdapter = 8;       // Bluetooth serial adapter box
constexpr int kHidCaliper = 7;         // USB HID adapter

using test::Localised;

// Keeps the order of the entries, so comparing the result checks the order of a chooser as well as
// its contents.
QStringList TextsOf(const std::vector<TValueList::TEntry> &entries)
{
    QStringList texts;
    for (const TValueList::TEntry &entry : entries)
        texts.append(entry.Text);
    return texts;
}

QList<int> KeysOf(const std::vector<TValueList::TEntry> &entries)
{
    QList<int> keys;
    for (const TValueList::TEntry &entry : entries)
        keys.append(entry.Key);
    return keys;
}

// Reads the open widget itself, whereas TextsOf reads the entries the model offers.
QStringList ComboItems(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    return items;
}

// ---------------------------------------------------------------------------
// Which setting enables which columns: one case per setting of the product.

struct FlagCase {
    const char *name;
    std::function<void(TSettingInfo &)> set;
    std::set<int> enables; // besides model, digits and record form
};

// Needs no grid and no device: IsCellEnabled is static and decides from the column and the setting
// alone.
class CellEnabledTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(CellEnabledTest, TheSettingEnablesExactlyItsColumns)
{
    // Each case starts from a default setting and changes only what its function touches. The
    // "None" case therefore also proves that the defaults enable nothing beyond the three common
    // columns.
    TSettingInfo setting;
    GetParam().set(setting);
    std::set<int> expected = GetParam().enables;
    // The model column counts as enabled here although no product lets it be edited, as
    // ProductCellsTest shows. Enabled and editable are two separate questions.
    expected.insert({TP::ColModel, TP::ColDigits, TP::ColRecordForm});
    // Compares in both directions: a listed column must be enabled, and a column that is not
    // listed must be disabled. The loop relies on the column constants running without a gap from
    // ColModel to ColBleAddress.
    for (int col = TP::ColModel; col <= TP::ColBleAddress; ++col)
        EXPECT_EQ(TP::IsCellEnabled(col, setting), expected.count(col) == 1) << "column " << col;
}

// One bit is enough for the reference and mode columns: 0x8 stands for a single reference and 0x10
// for a single mode, and each still enables its column.
INSTANTIATE_TEST_SUITE_P(
    Settings, CellEnabledTest,
    ::testing::Values(
        FlagCase{"None", [](TSettingInfo &) {}, {}},
        FlagCase{
            "ComPort", [](TSettingInfo &s) { s.EnableCOMPort = true; }, {TP::ColComNumber, TP::ColComSelect}},
        FlagCase{"GroupId", [](TSettingInfo &s) { s.EnableGroupId = true; }, {TP::ColGroupId}},
        FlagCase{"ChannelId", [](TSettingInfo &s) { s.EnableChannelId = true; }, {TP::ColChannelId}},
        FlagCase{"Direction", [](TSettingInfo &s) { s.EnableDirection = true; }, {TP::ColDirection}},
        FlagCase{"Coefficient", [](TSettingInfo &s) { s.EnableCoefficient = true; }, {TP::ColFactor}},
        FlagCase{"OneReference", [](TSettingInfo &s) { s.References = 0x8; }, {TP::ColReference}},
        FlagCase{"OneMode", [](TSettingInfo &s) { s.Modes = 0x10; }, {TP::ColMode}},
        FlagCase{"Ant", [](TSettingInfo &s) { s.EnableANT = true; }, {TP::ColAntDevNo, TP::ColAntCh}},
        FlagCase{"Ble", [](TSettingInfo &s) { s.EnableBLE = true; }, {TP::ColBleAddress}},
        // Resolutions and units enable no column of their own.
        FlagCase{"ResolutionsAndUnits",
                 [](TSettingInfo &s) {
                     // Digits is enabled for every product, so these bits only narrow what its
                     // chooser offers and must not change the enabled columns.
                     s.Resolutions = 0xF;
                     s.Units = 0x7;
                 },
                 {}}),
    test::CaseName());

// ---------------------------------------------------------------------------
// Chooser sets from the bit sets

TEST(InstrumentChoices, ReferencesInCodeOrderThenAnEmptyEntry)
{
    const TSettingsValueLists lists = TSettingsValueLists::Create(TFloatSetting::GetDecJudge());
    // The key is the bit position plus one: 0x2 gives key 2 and "REF2", 0x8 gives key 4 and
    // "REF4". Key 0 is left free for the empty entry, which comes last.
    const auto references = TP::ReferenceChoices(0x2 | 0x8, lists);
    EXPECT_EQ(TextsOf(references), (QStringList{"REF2", "REF4", ""}));
    EXPECT_EQ(KeysOf(references), (QList<int>{2, 4, 0}));
    // Without any reference the empty entry is dropped too, so the list is really empty and not a
    // chooser with one blank line.
    EXPECT_TRUE(TP::ReferenceChoices(0, lists).empty());
}

TEST(InstrumentChoices, ModesByTheirCodeBits)
{
    const TSettingsValueLists lists = TSettingsValueLists::Create(TFloatSetting::GetDecJudge());
    // 0x1, 0x4 and 0x10 pick the first, third and fifth mode. Unlike the references, modes get no
    // empty entry, so a chosen mode can be replaced but not cleared.
    const auto modes = TP::ModeChoices(0x1 | 0x4 | 0x10, lists);
    EXPECT_EQ(TextsOf(modes), (QStringList{"MIN", "DEL", "BUTTON"}));
    EXPECT_EQ(KeysOf(modes), (QList<int>{ModeMin, ModeDel, ModeButtonDriven}));
    EXPECT_EQ(TextsOf(TP::ModeChoices(0x2 | 0x8, lists)), (QStringList{"MAX", "NOR"}));
    EXPECT_TRUE(TP::ModeChoices(0, lists).empty());
}

TEST(InstrumentChoices, ResolutionsFromTheCoarsestInTheUsersSeparator)
{
    const TSettingsValueLists lists = TSettingsValueLists::Create(TFloatSetting::GetDecJudge());
    // The bits do not run from the coarsest value: 0x1 | 0x4 gives 0.01 and 0.0001 below, not 0.1
    // and 0.001. The order of the list has to be made on purpose and would not come from walking
    // the bits upwards.
    const auto all = TP::ResolutionChoices(0xF, lists);
    EXPECT_EQ(TextsOf(all),
              (QStringList{Localised("0.1"), Localised("0.01"), Localised("0.001"), Localised("0.0001")}));
    EXPECT_EQ(KeysOf(all), (QList<int>{Reso0_1, Reso0_01, Reso0_001, Reso0_0001}));
    EXPECT_EQ(TextsOf(TP::ResolutionChoices(0x1 | 0x4, lists)),
              (QStringList{Localised("0.01"), Localised("0.0001")}));
    // A literal check that does not go through Localised, so a mistake shared by that helper and
    // the lists would still show. It runs only where the decimal separator is a comma.
    if (TFloatSetting::GetDecJudge() == u',') {
        EXPECT_EQ(all.front().Text, "0,1");
    }
}

// ---------------------------------------------------------------------------
// The grid over devices of catalogue products

class InstrumentGridTest : public ::testing::Test {
protected:
    InstrumentGridTest() : m_lists(TSettingsValueLists::Create(TFloatSetting::GetDecJudge())) {}

    // Creates a device from the catalogue product and refills the model so that the grid has a row
    // for it. Rows count from 1 in the order of the calls. The id must exist in the catalogue,
    // because the result is dereferenced at once. Tests that change settings through the returned
    // reference and then read their text call Refill again.
    TDeviceInfo &Add(int productId)
    {
        TDeviceInfo &device =
            *m_settings->CreateDeviceInfo(*m_settings->ProductInfoList->GetProductInfo(productId));
        m_model->Refill();
        return device;
    }

    // Takes the grid's own coordinates, where the first device is row 1, and leaves it to IndexOf
    // to turn them into a model index.
    QModelIndex Cell(int row, int col) const { return m_model->IndexOf(row, col); }
    QString CellText(int row, int col) const { return Cell(row, col).data().toString(); }
    bool IsEditable(int row, int col) const { return m_model->flags(Cell(row, col)) & Qt::ItemIsEditable; }
    // Asks for the style the model reports and not for painted pixels, so no widget is needed.
    bool IsBlank(int row, int col) const
    {
        return Cell(row, col).data(TSettingsGridModel::CellStyleRole).toInt()
               == static_cast<int>(TGridCellStyle::GreyBlank);
    }

    // The declaration order matters: members are initialised from top to bottom, and the
    // initialiser of m_model uses both m_settings and m_lists.
    std::shared_ptr<TAppSettings> m_settings = std::make_shared<TAppSettings>();
    TSettingsValueLists m_lists;
    std::unique_ptr<TSettingsGridModel> m_model = std::make_unique<TSettingsGridModel>(
        m_settings, TP::Columns(), m_lists, TFloatSetting::GetUserFormat(), QString());
};

// A column in neither set shows its value but cannot be edited. That holds for the model column in
// every case and for the address of the Bluetooth product.
struct ProductCase {
    const char *name;
    int productId;
    std::set<int> editable;
    std::set<int> blank; // grey without text
};

// GoogleTest finds this by argument lookup and prints the case name in a failure message, where it
// would otherwise dump the raw bytes of the struct.
void PrintTo(const ProductCase &c, std::ostream *os)
{
    *os << c.name;
}

// WithParamInterface only adds the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one InstrumentGridTest already has.
class ProductCellsTest : public InstrumentGridTest, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(ProductCellsTest, OnlyTheProductsSettingsCanBeEdited)
{
    TDeviceInfo &device = Add(GetParam().productId);
    // Both values are stored for every product, also for those that lack the setting. A serial
    // caliper with group 4 must still show a blank group cell, so blankness has to come from the
    // product and not from an empty value.
    device.Measurement->Device->BLEDev = QStringLiteral("AA:BB:CC:DD:EE:FF");
    device.Measurement->Device->GroupId = 4;
    for (int col = TP::ColModel; col <= TP::ColBleAddress; ++col) {
        EXPECT_EQ(IsEditable(1, col), GetParam().editable.count(col) == 1) << "column " << col;
        const bool blank = GetParam().blank.count(col) == 1;
        // Checked for every column, so a cell that turns grey without being listed fails just like
        // a listed one that does not.
        EXPECT_EQ(IsBlank(1, col), blank) << "column " << col;
        if (blank) {
            EXPECT_EQ(CellText(1, col), "") << "column " << col;
        }
    }
}

// Short names that keep the product table below readable; they are also used in the table of typed
// numbers.
constexpr int kM = TP::ColModel, kC = TP::ColComNumber, kS = TP::ColComSelect, kD = TP::ColDigits,
              kR = TP::ColRecordForm, kG = TP::ColGroupId, kH = TP::ColChannelId, kDir = TP::ColDirection,
              kF = TP::ColFactor, kRef = TP::ColReference, kMode = TP::ColMode, kA = TP::ColAntDevNo,
              kAc = TP::ColAntCh, kB = TP::ColBleAddress;

INSTANTIATE_TEST_SUITE_P(
    Catalogue, ProductCellsTest,
    ::testing::Values(
        ProductCase{
            "SerialCaliper", kSerialCaliper, {kC, kS, kD, kR}, {kG, kH, kDir, kF, kRef, kMode, kA, kAc, kB}},
        ProductCase{"WirelessCaliper",
                    kWirelessCaliper,
                    {kC, kS, kD, kR, kG, kH, kMode},
                    {kDir, kF, kRef, kA, kAc, kB}},
        ProductCase{"ReferenceIndicator",
                    kReferenceIndicator,
                    {kC, kS, kD, kR, kDir, kF, kRef, kMode},
                    {kG, kH, kA, kAc, kB}},
        ProductCase{
            "AntCaliper", kAntCaliper, {kD, kR, kA, kAc}, {kC, kS, kG, kH, kDir, kF, kRef, kMode, kB}},
        // The address is shown, never typed: only the search fills it.
        ProductCase{"BleCaliper", kBleCaliper, {kD, kR}, {kC, kS, kG, kH, kDir, kF, kRef, kMode, kA, kAc}}),
    test::CaseName());

TEST_F(InstrumentGridTest, CellsShowTheStoredSettings)
{
    // The rows follow the order of these calls: HID is row 1, the indicator row 2, Bluetooth row
    // 3. The references are used after later devices were added, so adding one must not move the
    // earlier ones.
    TDeviceInfo &hid = Add(kHidCaliper);
    TDeviceInfo &indicator = Add(kReferenceIndicator);
    TDeviceInfo &ble = Add(kBleCaliper);
    TDeviceSettings &settings = *indicator.Measurement->Device;
    // Only the number is stored; the prefix comes from the product. The same field gives "HID2"
    // for 2 here and "COM12" for 12 on the indicator.
    hid.Measurement->Device->ComNumber = 2;
    settings.ComNumber = 12;
    settings.ConnectionMethod = ComSelectManual;
    settings.Digits = Reso0_01;
    settings.RecordFileType = RecordToKeystrokes;
    settings.MeasuringDirection = 1;
    // The factor always shows three decimals, so -1.5 reads "-1.500" in the user's separator.
    settings.Coefficient = -1.5;
    // The reference is stored as its text, while mode, digits and direction are stored as codes
    // that the model turns into text.
    settings.Reference = QStringLiteral("REF2");
    settings.Mode = ModeNor;
    ble.Measurement->Device->BLEDev = QStringLiteral("AA:BB:CC:DD:EE:FF");
    ble.Measurement->Device->AntDevNo = 7; // not an ANT product: not shown
    // The settings were written behind the model's back, so it has to be refilled before the cells
    // are read.
    m_model->Refill();

    EXPECT_EQ(CellText(1, TP::ColComNumber), "HID2");
    // Compared with the name stored in the device, so renaming the product in the catalogue does
    // not break the test.
    EXPECT_EQ(CellText(2, TP::ColModel), indicator.Measurement->Device->ModelName);
    EXPECT_EQ(CellText(2, TP::ColComNumber), "COM12");
    EXPECT_EQ(CellText(2, TP::ColComSelect), "Manual");
    EXPECT_EQ(CellText(2, TP::ColDigits), Localised("0.01"));
    EXPECT_EQ(CellText(2, TP::ColRecordForm), "Keyboard");
    EXPECT_EQ(CellText(2, TP::ColDirection), "Minus");
    EXPECT_EQ(CellText(2, TP::ColFactor), Localised("-1.500"));
    EXPECT_EQ(CellText(2, TP::ColReference), "REF2");
    EXPECT_EQ(CellText(2, TP::ColMode), "NOR");
    EXPECT_EQ(CellText(3, TP::ColBleAddress), "AA:BB:CC:DD:EE:FF");
    EXPECT_EQ(CellText(3, TP::ColAntDevNo), "");
}

TEST_F(InstrumentGridTest, ChoosersOfferTheProductsSetsInTheUsersFormat)
{
    Add(kReferenceIndicator); // references 1, 2; modes MIN..NOR; resolution 0.01
    // A second product beside the indicator shows that the digits chooser is built per row: one
    // entry in row 1, four in row 2.
    Add(17);                  // every resolution
    EXPECT_EQ(TextsOf(m_model->Choices(Cell(1, TP::ColReference))), (QStringList{"REF1", "REF2", ""}));
    EXPECT_EQ(TextsOf(m_model->Choices(Cell(1, TP::ColMode))), (QStringList{"MIN", "MAX", "DEL", "NOR"}));
    EXPECT_EQ(TextsOf(m_model->Choices(Cell(1, TP::ColDigits))), QStringList{Localised("0.01")});
    EXPECT_EQ(TextsOf(m_model->Choices(Cell(2, TP::ColDigits))),
              (QStringList{Localised("0.1"), Localised("0.01"), Localised("0.001"), Localised("0.0001")}));
    // Row 1 has no ANT setting and still gets the three channels. This list is fixed; what keeps
    // the user out is that the cell cannot be edited.
    EXPECT_EQ(TextsOf(m_model->Choices(Cell(1, TP::ColAntCh))), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(TextsOf(m_model->Choices(Cell(1, TP::ColComSelect))), (QStringList{"Auto", "Manual"}));
    EXPECT_EQ(TextsOf(m_model->Choices(Cell(1, TP::ColRecordForm))),
              (QStringList{"Excel", "CSV", "Keyboard"}));
    EXPECT_EQ(TextsOf(m_model->Choices(Cell(1, TP::ColDirection))), (QStringList{"Plus", "Minus"}));
}

TEST_F(InstrumentGridTest, AChooserStoresOnlyWhatTheProductOffers)
{
    TDeviceInfo &indicator = Add(kReferenceIndicator);
    TDeviceInfo &ant = Add(kAntCaliper);
    TDeviceSettings &settings = *indicator.Measurement->Device;
    // Starts from a value the product offers, so the refused change below can be seen to leave it
    // alone.
    settings.Digits = Reso0_01;
    // Created before the first setData, so that the trace lines of the refusals fall within its
    // lifetime.
    const TraceCapture traces;

    // Reso0_1 is a valid resolution with code 3, as the trace line shows, but the indicator offers
    // only 0.01. The check is against the row's own choices, not against all known codes.
    EXPECT_FALSE(m_model->setData(Cell(1, TP::ColDigits), Reso0_1, Qt::EditRole));
    EXPECT_EQ(settings.Digits, Reso0_01);
    EXPECT_TRUE(traces.Contains("[DBG] DeviceDigitComboBoxChange setting error. unknown value : 3"));

    // setData takes the key of the entry, not its text: key 2 ends up as the stored text "REF2".
    EXPECT_TRUE(m_model->setData(Cell(1, TP::ColReference), 2, Qt::EditRole));
    EXPECT_EQ(settings.Reference, "REF2");
    EXPECT_EQ(CellText(1, TP::ColReference), "REF2");
    EXPECT_FALSE(m_model->setData(Cell(1, TP::ColReference), 3, Qt::EditRole)); // REF3 is not offered
    EXPECT_EQ(settings.Reference, "REF2");
    // Key 0 is a valid choice here and clears the reference. It must not be mistaken for a missing
    // or failed value.
    EXPECT_TRUE(m_model->setData(Cell(1, TP::ColReference), 0, Qt::EditRole)); // the empty entry
    EXPECT_EQ(settings.Reference, "");

    // Button mode has code 4 and belongs to bit 0x10, which the indicator's set from MIN to NOR
    // does not contain.
    EXPECT_FALSE(m_model->setData(Cell(1, TP::ColMode), ModeButtonDriven, Qt::EditRole));
    EXPECT_TRUE(traces.Contains("[DBG] DeviceModeComboBoxChange setting error. unknown value : 4"));
    EXPECT_TRUE(m_model->setData(Cell(1, TP::ColMode), ModeNor, Qt::EditRole));
    EXPECT_EQ(settings.Mode, ModeNor);

    EXPECT_TRUE(m_model->setData(Cell(1, TP::ColDirection), 1, Qt::EditRole));
    EXPECT_EQ(settings.MeasuringDirection, 1);
    EXPECT_TRUE(m_model->setData(Cell(1, TP::ColComSelect), ComSelectManual, Qt::EditRole));
    EXPECT_EQ(settings.ConnectionMethod, ComSelectManual);
    EXPECT_TRUE(m_model->setData(Cell(1, TP::ColRecordForm), RecordToSpreadsheet, Qt::EditRole));
    EXPECT_EQ(settings.RecordFileType, RecordToSpreadsheet);

    // The highest channel is taken and the next one refused, with the stored 3 left in place.
    EXPECT_TRUE(m_model->setData(Cell(2, TP::ColAntCh), 3, Qt::EditRole));
    EXPECT_EQ(ant.Measurement->Device->AntCh, 3);
    EXPECT_FALSE(m_model->setData(Cell(2, TP::ColAntCh), 4, Qt::EditRole));
    EXPECT_EQ(ant.Measurement->Device->AntCh, 3);
    // A setting the product lacks takes nothing.
    EXPECT_FALSE(m_model->setData(Cell(2, TP::ColDirection), 1, Qt::EditRole));
    // Row 1 accepted the same value 1, so the refusal comes from the product and not from the
    // number. The setting keeps its initial 0.
    EXPECT_EQ(ant.Measurement->Device->MeasuringDirection, 0);
}

// ---------------------------------------------------------------------------
// Typed numbers

struct TypedCase {
    const char *name;
    int productId;
    int col;
    const char *typed;   // "." localised, "#" the other separator
    const char *shown;   // the cell afterwards, "." localised
    double stored;       // the setting afterwards
    const char *refusal; // the trace line's reason when refused, else nullptr
};

void PrintTo(const TypedCase &c, std::ostream *os)
{
    *os << c.name;
}

// Brings whole numbers and the factor to one type, so that a single table can hold the expected
// value of any typed column. Whole numbers up to 99999 fit a double exactly.
double StoredOf(const TDeviceSettings &settings, int col)
{
    switch (col) {
    case TP::ColGroupId: return settings.GroupId;
    case TP::ColChannelId: return settings.ChannelId;
    case TP::ColAntDevNo: return settings.AntDevNo;
    case TP::ColFactor: return settings.Coefficient;
    default: break;
    }
    // Reached only for a column without a typed number. No case expects -1 to be stored, so a
    // wrong column in the table fails instead of passing by chance.
    return -1;
}

// One table covers whole numbers and decimals; the column of the case decides which setting is
// typed into and read back.
class TypedNumberTest : public InstrumentGridTest, public ::testing::WithParamInterface<TypedCase> {};

// Before each case: group 5, channel 6, ANT number 42, multiplier 2.5.
TEST_P(TypedNumberTest, StoresAValidNumberFormattedAndRestoresTheRest)
{
    const TypedCase &c = GetParam();
    // The four settings get different values, so a number written to the wrong field leaves the
    // expected one unchanged and the case fails.
    TDeviceSettings &settings = *Add(c.productId).Measurement->Device;
    settings.GroupId = 5;
    settings.ChannelId = 6;
    settings.AntDevNo = 42;
    settings.Coefficient = 2.5;
    m_model->Refill();
    const TraceCapture traces;

    // The text goes to the model as an editor would hand it over, without the editor's own limit
    // on the number of digits. Only this way can "100" reach the range check of the group.
    const bool stored = m_model->setData(Cell(1, c.col), Localised(c.typed), Qt::EditRole);

    // A case without a refusal text must be stored and one with a text must be refused, so the
    // result needs no field of its own.
    EXPECT_EQ(stored, c.refusal == nullptr);
    // The cell is checked after a refusal too: "100" typed over group 5 must leave "05" and not
    // the rejected text.
    EXPECT_EQ(CellText(1, c.col), Localised(c.shown));
    EXPECT_DOUBLE_EQ(StoredOf(settings, c.col), c.stored);
    if (c.refusal) {
        // The trace line ends with the text as typed. Group "100" gives "SetDeviceSettingEdit
        // setting error. Value is out of range : 100", and an empty input leaves nothing after the
        // colon and blank.
        EXPECT_TRUE(traces.Contains(QStringLiteral("[DBG] SetDeviceSettingEdit setting error. %1%2")
                                        .arg(QString::fromUtf8(c.refusal), Localised(c.typed))))
            << traces.Lines().join(u'\n').toStdString();
    }
}

// The blank at the end belongs to the text, because the typed input follows directly. Whole-number
// columns give the first reason, also for "1.5", which is refused and not rounded; the factor
// gives the second.
constexpr const char *kNoNumber = "TryStrToInt = false. value : ";
constexpr const char *kNoDecimal = "TryStrToFloat = false. value : ";
constexpr const char *kOutOfRange = "Value is out of range : ";

INSTANTIATE_TEST_SUITE_P(
    Cells, TypedNumberTest,
    ::testing::Values(
        TypedCase{"GroupSevenShowsTwoDigits", kWirelessCaliper, kG, "7", "07", 7, nullptr},
        TypedCase{"GroupZero", kWirelessCaliper, kG, "0", "00", 0, nullptr},
        TypedCase{"GroupUpperEnd", kWirelessCaliper, kG, "99", "99", 99, nullptr},
        TypedCase{"GroupHundredRefused", kWirelessCaliper, kG, "100", "05", 5, kOutOfRange},
        TypedCase{"GroupBelowZeroRefused", kWirelessCaliper, kG, "-1", "05", 5, kOutOfRange},
        TypedCase{"GroupNotANumberRefused", kWirelessCaliper, kG, "1a", "05", 5, kNoNumber},
        TypedCase{"GroupDecimalRefused", kWirelessCaliper, kG, "1.5", "05", 5, kNoNumber},
        TypedCase{"GroupEmptyRefused", kWirelessCaliper, kG, "", "05", 5, kNoNumber},
        TypedCase{"ChannelThree", kWirelessCaliper, kH, "3", "03", 3, nullptr},
        TypedCase{"ChannelHundredRefused", kWirelessCaliper, kH, "100", "06", 6, kOutOfRange},
        TypedCase{"AntNumberShowsFiveDigits", kAntCaliper, kA, "123", "00123", 123, nullptr},
        TypedCase{"AntNumberUpperEnd", kAntCaliper, kA, "99999", "99999", 99999, nullptr},
        TypedCase{"AntNumberOverRefused", kAntCaliper, kA, "100000", "00042", 42, kOutOfRange},
        TypedCase{"AntNumberEmptyRefused", kAntCaliper, kA, "", "00042", 42, kNoNumber},
        TypedCase{"FactorRoundedToTheShownValue", kReferenceIndicator, kF, "1.23456", "1.235", 1.235,
                  nullptr},
        TypedCase{"FactorRoundedDown", kReferenceIndicator, kF, "-0.0004", "0.000", 0, nullptr},
        TypedCase{"FactorLowerEnd", kReferenceIndicator, kF, "-99", "-99.000", -99, nullptr},
        TypedCase{"FactorUpperEnd", kReferenceIndicator, kF, "99", "99.000", 99, nullptr},
        TypedCase{"FactorOverRefused", kReferenceIndicator, kF, "99.001", "2.500", 2.5, kOutOfRange},
        TypedCase{"FactorOtherSeparatorRefused", kReferenceIndicator, kF, "1#5", "2.500", 2.5, kNoDecimal},
        TypedCase{"FactorEmptyRefused", kReferenceIndicator, kF, "", "2.500", 2.5, kNoDecimal}),
    test::CaseName());

// ---------------------------------------------------------------------------
// The page on the screen

class InstrumentPageTest : public test::OnePageFixture {
protected:
    InstrumentPageTest()
    {
        // Takes the place of the real port search and notes every request, so the tests do not
        // depend on the ports of the machine. It must be set before MakeInstrumentPage hands the
        // services to the page definition.
        m_services.GetEnableComPort = [this](int connectMethod, int commType) {
            m_portCalls.append({connectMethod, commType});
            // Each combination that the tests tell apart gets its own list: HID names for the USB
            // adapter, COM9 only for the level adapter, COM1 only with the manual method. The
            // entries in a chooser thus reveal which request filled it.
            if (commType == CommUsbHid)
                return QStringList{"HID1", "HID2"};
            if (commType == CommSerialLevelAdapter)
                return connectMethod == ComSelectAutomatic ? QStringList{"COM9"}
                                                           : QStringList{"COM1", "COM9"};
            return connectMethod == ComSelectAutomatic ? QStringList{"COM3", "COM7"}
                                                       : QStringList{"COM1", "COM3", "COM7"};
        };
    }

    TSettingsGridPage &MakeInstrumentPage() { return MakePage(TP::Definition(m_services), QSize(1800, 400)); }

    // Returns null when the click opens no chooser, as in a blank cell, so callers check the
    // result before they use it.
    QComboBox *OpenChooser(int row, int col)
    {
        Click(row, col);
        return EditorOn<QComboBox>(row, col);
    }

    // Qt does not emit activated when the index is set from code, only when the user picks an
    // entry, so the signal is sent by hand. Events are processed afterwards so that queued work is
    // done before the caller looks at the settings.
    void Choose(QComboBox &combo, const QString &text)
    {
        const int index = combo.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo.setCurrentIndex(index);
        emit combo.activated(index);
        QApplication::processEvents();
    }

    TGridPageServices m_services;
    // Connection method and port type of each request, in the order they came.
    QList<QPair<int, int>> m_portCalls;
};

TEST_F(InstrumentPageTest, HeadingsAndWidths)
{
    TSettingsGridPage &page = MakeInstrumentPage();
    const QStringList headings{
        "Model",  "COM Num", "COM Select Method", "Digits", "Record Form", "GroupID", "ChannelID",
        "Direct", "Factor",  "Reference",         "Mode",   "ANT Dev No",  "ANT Ch",  "BLE Device Address"};
    // Extra pixels per column, in the order of the headings. A column is as wide as its heading
    // plus this margin, but never narrower than the header's own size hint.
    const int margins[] = {120, 10, 10, 15, 20, 15, 15, 10, 10, 15, 50, 20, 15, 70};
    // Taken from the header itself, because the text widths depend on the font of the machine that
    // runs the test.
    const QFontMetrics metrics = page.Grid().horizontalHeader()->fontMetrics();
    // The grid counts a column 0 that the view does not have. Grid columns 1 to 14 are therefore
    // view columns 0 to 13, which explains the col - 1 below.
    ASSERT_EQ(page.Model().GridColumnCount(), 15);
    for (int col = 1; col <= 14; ++col) {
        const QString heading = page.Model().headerData(col - 1, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(heading, headings[col - 1]);
        EXPECT_EQ(page.Grid().columnWidth(col - 1),
                  std::max(metrics.horizontalAdvance(heading) + margins[col - 1],
                           page.Grid().horizontalHeader()->sectionSizeHint(col - 1)))
            << heading.toStdString();
    }
    EXPECT_EQ(page.objectName(), "TabSheetDevice");
    EXPECT_EQ(page.Grid().objectName(), "DeviceStringGrid");
    EXPECT_EQ(page.SectionKind(), SettingFileInstrument);
}

TEST_F(InstrumentPageTest, PortsAreListedWhenTheChooserOpensNeverWhileTheGridPaints)
{
    AddDevices({kSerialCaliper, kLevelAdapter, kHidCaliper, kAntCaliper});
    TSettingsGridPage &page = MakeInstrumentPage();
    // Grabbing renders the whole grid and so runs the paint code for every visible cell. The image
    // is kept for the colour check of row 4.
    const QImage painted = page.Grid().grab().toImage();
    page.Grid().grab();
    EXPECT_TRUE(m_portCalls.isEmpty()) << "ports listed while painting";
    // The ANT product has no port: grey without text.
    EXPECT_EQ(painted.pixelColor(CellRect(4, TP::ColComNumber).center()), TSettingsColors::GreyCell());

    QComboBox *ports = OpenChooser(1, TP::ColComNumber);
    ASSERT_NE(ports, nullptr);
    // The whole list is compared, so opening the chooser must ask exactly once. It also shows that
    // a new device starts with the automatic method.
    EXPECT_EQ(m_portCalls, (QList<QPair<int, int>>{{ComSelectAutomatic, CommSerial}}));
    EXPECT_EQ(ComboItems(*ports), (QStringList{"COM3", "COM7"}));
    Choose(*ports, QStringLiteral("COM7"));
    // The number is taken out of the chosen text: "COM7" is stored as 7, and "HID2" further down
    // as 2.
    EXPECT_EQ(Device(1).Measurement->Device->ComNumber, 7);
    EXPECT_EQ(CellText(1, TP::ColComNumber), "COM7");
    EXPECT_EQ(EditorOn<QComboBox>(1, TP::ColComNumber), nullptr); // hid itself

    ports = OpenChooser(2, TP::ColComNumber); // paired adapter boxes only
    ASSERT_NE(ports, nullptr);
    EXPECT_EQ(m_portCalls.last(), (QPair<int, int>{ComSelectAutomatic, CommSerialLevelAdapter}));
    EXPECT_EQ(ComboItems(*ports), QStringList{"COM9"});

    ports = OpenChooser(3, TP::ColComNumber);
    ASSERT_NE(ports, nullptr);
    EXPECT_EQ(m_portCalls.last(), (QPair<int, int>{ComSelectAutomatic, CommUsbHid}));
    Choose(*ports, QStringLiteral("HID2"));
    EXPECT_EQ(Device(3).Measurement->Device->ComNumber, 2);
    EXPECT_EQ(CellText(3, TP::ColComNumber), "HID2");

    // Remembered so that the next click can be shown to add no request, whatever number was made
    // before.
    const qsizetype calls = m_portCalls.size();
    EXPECT_EQ(OpenChooser(4, TP::ColComNumber), nullptr);
    EXPECT_EQ(m_portCalls.size(), calls) << "a product without COM port lists no ports";

    // "Manual" lists every COM port; the stored port is the one selected.
    QComboBox *method = OpenChooser(1, TP::ColComSelect);
    ASSERT_NE(method, nullptr);
    Choose(*method, QStringLiteral("Manual"));
    EXPECT_EQ(Device(1).Measurement->Device->ConnectionMethod, ComSelectManual);
    ports = OpenChooser(1, TP::ColComNumber);
    ASSERT_NE(ports, nullptr);
    // The method stored in the row is used the next time its port chooser opens; the port itself
    // was not touched by the change.
    EXPECT_EQ(m_portCalls.last(), (QPair<int, int>{ComSelectManual, CommSerial}));
    EXPECT_EQ(ComboItems(*ports), (QStringList{"COM1", "COM3", "COM7"}));
    // COM7 was the second entry of the automatic list and is the third one here, so the selection
    // must follow the stored port and not the old position.
    EXPECT_EQ(ports->currentText(), "COM7");

    // With the editor closed, the grid paints the port cell itself again, which is the moment a
    // hidden port search would show.
    page.CloseEditor();
    const qsizetype listed = m_portCalls.size();
    page.Grid().grab();
    page.Grid().viewport()->repaint();
    EXPECT_EQ(m_portCalls.size(), listed) << "ports listed while painting";
}

TEST_F(InstrumentPageTest, TypingKeepsTwoDigitsOfAnIdAndFiveOfTheAntNumber)
{
    AddDevices({kWirelessCaliper, kAntCaliper});
    MakeInstrumentPage();
    // Types into the cell's editor and returns what the editor held just before Return, which
    // shows the limit on the digits apart from the stored result. EXPECT with an early return is
    // used because ASSERT needs a function that returns nothing.
    const auto type = [this](int row, int col, const char *keys) {
        Click(row, col);
        auto *editor = EditorOn<QLineEdit>(row, col);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return QString();
        // The stored number is selected first, so the keys replace it and are not added to it.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(keys));
        // Read before Return, since committing may close the editor.
        const QString typed = editor->text();
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        return typed;
    };

    // The third digit is dropped while typing, so 12 is stored. The same cell refuses "100" when
    // the text reaches the model directly, as the typed cases show.
    EXPECT_EQ(type(1, TP::ColChannelId, "123"), "12");
    EXPECT_EQ(Device(1).Measurement->Device->ChannelId, 12);
    EXPECT_EQ(type(1, TP::ColGroupId, "7"), "7");
    // The editor holds "7" as typed; the leading zero appears only in the cell after the commit.
    EXPECT_EQ(CellText(1, TP::ColGroupId), "07");
    EXPECT_EQ(type(2, TP::ColAntDevNo, "1234567"), "12345");
    EXPECT_EQ(Device(2).Measurement->Device->AntDevNo, 12345);
}

TEST_F(InstrumentPageTest, OwnButtonsAndTheBleButtonEnabledByADataRow)
{
    AddDevices({kBleCaliper});
    TSettingsGridPage &page = MakeInstrumentPage();
    QPushButton *add = page.Button(QString::fromLatin1(TP::kAddButton));
    QPushButton *remove = page.Button(QString::fromLatin1(TP::kDeleteButton));
    QPushButton *ble = page.Button(QString::fromLatin1(TP::kBleButton));
    // All three are checked together before any is used, since a missing button would be a null
    // pointer.
    ASSERT_TRUE(add && remove && ble);
    EXPECT_EQ(add->text(), "Add");
    EXPECT_EQ(remove->text(), "Delete");
    EXPECT_EQ(ble->text(), "BLE search");
    // No cell has been clicked yet, so there is no device for a search to work on.
    EXPECT_FALSE(ble->isEnabled());
    // The model column cannot be edited, so it is the selected row that enables the button and not
    // an open editor.
    Click(1, TP::ColModel);
    EXPECT_TRUE(ble->isEnabled());
}

} // namespace
} // namespace davro
