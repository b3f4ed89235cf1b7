// The per-device settings tree: defaults, id propagation, copy semantics,
// product defaults, the generated device key and the spreadsheet notices.

#include "CaseName.h"
#include "TraceCapture.h"
#include "model/DeviceInfo.h"
#include "model/LittleWindow.h"
#include "model/ProductInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace davro {
namespace {

using test::TraceCapture;

// Writes through the position pointers that a new block already owns, so the block keeps its own
// two position objects and only their values change. The other fields stay at the defaults checked
// in BlockHasItsDefaults, for example an UpperLimit of 1.0 and a LowerLimit of -1.0.
std::shared_ptr<TMultipleSettings> makeBlock(TVector start, TVector end)
{
    auto block = std::make_shared<TMultipleSettings>();
    *block->CellRangeStart = start;
    *block->CellRangeEnd = end;
    return block;
}

// ---------------------------------------------------------------------------
// Generated device key

struct ShortcutCase {
    int deviceId;
    // Rows fill this from string literals, which live as long as the program, so copying a case
    // never leaves the pointer dangling.
    const char *text;
    // The high byte carries the modifiers and the low byte the key. In the table CTRL gives 0x02,
    // CTRL+Shift 0x03 and CTRL+ALT 0x06, so device 65 with CTRL+Shift+G is 0x03 followed by 0x47,
    // the character code of G.
    int word;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShortcutCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ShortcutCase &c, std::ostream *os)
{
    *os << "device " << c.deviceId;
}

// GoogleTest accepts only letters, digits and underscores in the name of a parameterised case, and
// the names within a suite must differ. A new row therefore needs a device number that is not in
// the table yet.
std::string NameOf(const ShortcutCase &c)
{
    return "Device" + test::NameFromNumber(c.deviceId);
}

class GeneratedShortcutKey : public ::testing::TestWithParam<ShortcutCase> {};

// Checks the two results separately: GetModifierKey is static and returns the text, while
// DefaultSetDeviceShortCutKey stores the word in ChangeW of an instance.
TEST_P(GeneratedShortcutKey, TextAndWordFollowTheDeviceNumber)
{
    const ShortcutCase &c = GetParam();
    EXPECT_EQ(TShortcutSettings::GetModifierKey(c.deviceId), QString::fromLatin1(c.text));

    TShortcutSettings shortcut;
    shortcut.DefaultSetDeviceShortCutKey(c.deviceId);
    EXPECT_EQ(shortcut.ChangeW, c.word);
}

// The rows sit on the edges of the pattern. Numbers 1 to 40 use CTRL, 41 to 80 CTRL+Shift and 81
// to 99 CTRL+ALT, and each group walks the keyboard rows from 1 to 0, Q to P, A to ; and Z to /.
// Device 65 is place 25 of the second group, the fifth key of the A row, which is G. Numbers 0 and
// 10 share CTRL+0, so generated keys are not unique.
INSTANTIATE_TEST_SUITE_P(DeviceNumbers, GeneratedShortcutKey,
                         ::testing::Values(ShortcutCase{0, "CTRL+0", 0x0230},
                                           ShortcutCase{1, "CTRL+1", 0x0231},
                                           ShortcutCase{9, "CTRL+9", 0x0239},
                                           ShortcutCase{10, "CTRL+0", 0x0230},
                                           ShortcutCase{11, "CTRL+Q", 0x0251},
                                           ShortcutCase{20, "CTRL+P", 0x0250},
                                           ShortcutCase{29, "CTRL+L", 0x024C},
                                           ShortcutCase{30, "CTRL+;", 0x02BA},
                                           ShortcutCase{38, "CTRL+,", 0x02BC},
                                           ShortcutCase{39, "CTRL+.", 0x02BE},
                                           ShortcutCase{40, "CTRL+/", 0x02BF},
                                           ShortcutCase{41, "CTRL+Shift+1", 0x0331},
                                           ShortcutCase{50, "CTRL+Shift+0", 0x0330},
                                           ShortcutCase{65, "CTRL+Shift+G", 0x0347},
                                           ShortcutCase{79, "CTRL+Shift+.", 0x03BE},
                                           ShortcutCase{80, "CTRL+Shift+/", 0x03BF},
                                           ShortcutCase{81, "CTRL+ALT+1", 0x0631},
                                           ShortcutCase{90, "CTRL+ALT+0", 0x0630},
                                           ShortcutCase{99, "CTRL+ALT+O", 0x064F},
                                           // Only the last two digits count.
                                           ShortcutCase{111, "CTRL+Q", 0x0251}),
                         test::CaseName());

// Covers two negative numbers, because -41 has digits that would be valid without the sign.
// Neither may produce a text.
TEST(GeneratedShortcutKeyEdges, NegativeNumberGivesNoTextAndTheWordZero)
{
    EXPECT_TRUE(TShortcutSettings::GetModifierKey(-1).isEmpty());
    EXPECT_TRUE(TShortcutSettings::GetModifierKey(-41).isEmpty());

    TShortcutSettings shortcut;
    shortcut.DefaultSetDeviceShortCutKey(-41);
    // A new record starts with ChangeW at 17, so zero here proves that the call overwrote the
    // field and did not simply skip the negative number.
    EXPECT_EQ(shortcut.ChangeW, 0);
}

// The generator may touch ChangeW alone. The other keys must still hold their defaults, and the
// device number passed in must not end up in DeviceId, which stays 0.
TEST(GeneratedShortcutKeyEdges, OnlyChangeWIsSet)
{
    TShortcutSettings shortcut;
    shortcut.DefaultSetDeviceShortCutKey(11);
    EXPECT_EQ(shortcut.Records, 120);
    EXPECT_EQ(shortcut.Delete, 119);
    EXPECT_EQ(shortcut.Preset, 122);
    EXPECT_EQ(shortcut.BatchRecord, 121);
    EXPECT_EQ(shortcut.DeviceId, 0);
}

// Positions count from the right, starting at 0, so position 1 of 1234 is the 3. A position beyond
// the number, or a negative one, gives 0.
TEST(GeneratedShortcutKeyEdges, GetDigitsPicksOneDecimalDigit)
{
    EXPECT_EQ(TShortcutSettings::GetDigits(1234, 0), 4);
    EXPECT_EQ(TShortcutSettings::GetDigits(1234, 1), 3);
    EXPECT_EQ(TShortcutSettings::GetDigits(1234, 3), 1);
    EXPECT_EQ(TShortcutSettings::GetDigits(1234, 4), 0);
    EXPECT_EQ(TShortcutSettings::GetDigits(2147483647, 9), 2);
    // The largest 32-bit int has ten digits, so position 9 is its leading 2 and position 10 is
    // already past the end. A power of ten for that position would not fit in an int, which makes
    // this the case to watch when the arithmetic changes.
    EXPECT_EQ(TShortcutSettings::GetDigits(2147483647, 10), 0);
    EXPECT_EQ(TShortcutSettings::GetDigits(1234, -1), 0);
}

// ---------------------------------------------------------------------------
// Defaults and device id

TEST(NewDevice, HasTheDefaultsOfEveryRecord)
{
    const TDeviceInfo device;
    EXPECT_EQ(device.DeviceId, 0);
    EXPECT_EQ(device.ProductId, 999);
    EXPECT_EQ(device.Name, QStringLiteral("Device"));

    // Binding the reference dereferences both pointers, so a new device must already come with its
    // groups and their sections allocated.
    const TExcelSettings &excel = *device.OutPut->Excel;
    EXPECT_EQ(excel.OutputType, 0);
    EXPECT_DOUBLE_EQ(excel.Interval, 1.0);
    EXPECT_EQ(*excel.CellRangeStart, TVector(1, 1));
    EXPECT_EQ(*excel.CellRangeEnd, TVector(1, 1));
    EXPECT_EQ(*excel.CellWriteNext, TVector(-1, -1));
    EXPECT_FALSE(excel.PrevRecExistFlg);
    EXPECT_EQ(excel.NextMatrix, 1);
    EXPECT_EQ(excel.RepeatDirection, 1);
    EXPECT_EQ(*excel.XyOutput, TVector(0, 0));
    EXPECT_EQ(excel.CellInterval, 1);
    EXPECT_TRUE(excel.OutputFilePath.isEmpty());
    EXPECT_TRUE(excel.OutputSheet.isEmpty());
    EXPECT_TRUE(excel.OutputEndSheet.isEmpty());
    EXPECT_EQ(excel.WritingSheetIndex, 0);
    EXPECT_EQ(excel.MultipleIndex, 0);
    EXPECT_TRUE(excel.Memo.isEmpty());
    // Stops the test here if the list is missing, since the next line dereferences it. A new
    // section has an empty list, not a null one.
    ASSERT_NE(excel.MultipleInfo, nullptr);
    EXPECT_TRUE(excel.MultipleInfo->empty());

    const TCsvSettings &csv = *device.OutPut->Csv;
    EXPECT_TRUE(csv.OutputFilePath.isEmpty());
    EXPECT_TRUE(csv.OutputAllFilePath.isEmpty());
    EXPECT_EQ(csv.OutputType, 0);
    EXPECT_EQ(csv.IntervalUnits, 0);
    // The first argument is the milliseconds and the second the minutes, so a new device holds 200
    // ms and 0.1 minutes side by side. IntervalUnits is a separate field and starts at 0.
    EXPECT_EQ(csv.Interval, TMeasureIntervel(200.0, 0.1));
    EXPECT_TRUE(csv.Date);
    EXPECT_TRUE(csv.Units);

    const TOtherSettings &other = *device.OutPut->Other;
    EXPECT_EQ(other.OutputAddress, 0);
    EXPECT_TRUE(other.AppName.isEmpty());
    EXPECT_TRUE(other.Excel);
    EXPECT_EQ(other.OutputType, 0);
    EXPECT_EQ(other.Direction, 0);
    EXPECT_DOUBLE_EQ(other.Interval, 0.1);
    EXPECT_TRUE(other.Date);
    EXPECT_TRUE(other.Units);

    const TScreenSettings &screen = *device.Display->Screen;
    EXPECT_EQ(screen.Units, 2);
    EXPECT_EQ(screen.Digits, 0);
    EXPECT_DOUBLE_EQ(screen.Preset, 0.0);
    EXPECT_DOUBLE_EQ(screen.Calculation, 1.0);

    const TColorSettings &color = *device.Display->Color;
    EXPECT_EQ(color.Icon, 0x000035C1);
    EXPECT_EQ(color.MeasBackground, 0x00000000);
    EXPECT_EQ(color.MeasText, 0x0000FF00);
    EXPECT_EQ(color.MeasOk, 0x0000FF00);
    EXPECT_EQ(color.MeasNg, 0x000000FF);

    const TShortcutSettings &shortcut = *device.Display->Shortcut;
    EXPECT_EQ(shortcut.Records, 120);
    EXPECT_EQ(shortcut.Delete, 119);
    EXPECT_EQ(shortcut.Preset, 122);
    EXPECT_EQ(shortcut.BatchRecord, 121);
    // This is a fixed default and not the generated key: for device 0 the generator would give
    // 0x0230, which is 560. The generated key appears only after a call to
    // DefaultSetDeviceShortCutKey.
    EXPECT_EQ(shortcut.ChangeW, 17);

    const TSoundSettings &sound = *device.Measurement->Sound;
    EXPECT_TRUE(sound.Tolerance);
    EXPECT_TRUE(sound.Receive);
    EXPECT_TRUE(sound.RecordOK);
    EXPECT_TRUE(sound.Voice);
    EXPECT_DOUBLE_EQ(sound.VoiceInterval, 0.1);

    const TToleranceSettings &tol = *device.Measurement->Tol;
    EXPECT_TRUE(tol.Enable);
    EXPECT_DOUBLE_EQ(tol.UpperLimit, 1.0);
    EXPECT_DOUBLE_EQ(tol.PresetValue, 0.0);
    EXPECT_DOUBLE_EQ(tol.LowerLimit, -1.0);
    EXPECT_DOUBLE_EQ(tol.BaselineValue, 0.0);

    const TDeviceSettings &instrument = *device.Measurement->Device;
    EXPECT_TRUE(instrument.ModelName.isEmpty());
    EXPECT_EQ(instrument.ComNumber, 0);
    EXPECT_EQ(instrument.GroupId, 0);
    EXPECT_EQ(instrument.ChannelId, 0);
    EXPECT_EQ(instrument.ConnectionMethod, 0);
    EXPECT_EQ(instrument.MeasuringDirection, 0);
    EXPECT_DOUBLE_EQ(instrument.PresetValue, 0.0);
    EXPECT_DOUBLE_EQ(instrument.Coefficient, 1.0);
    EXPECT_TRUE(instrument.Reference.isEmpty());
    EXPECT_EQ(instrument.Mode, 5);
    EXPECT_EQ(instrument.Digits, 2);
    // With the value 1 a new device selects the CSV section, which is also where GetOutPutType
    // falls back for codes it does not know.
    EXPECT_EQ(instrument.RecordFileType, 1);
    EXPECT_EQ(instrument.AntDevNo, 0);
    EXPECT_EQ(instrument.AntCh, 1);
    EXPECT_TRUE(instrument.BLEDev.isEmpty());
    EXPECT_FALSE(instrument.RealTimeMode);
}

// A block carries its own limits, preset and baseline, and they start at the same values as those
// in the tolerance section of a device.
TEST(NewDevice, BlockHasItsDefaults)
{
    const TMultipleSettings block;
    EXPECT_EQ(block.DeviceId, 0);
    EXPECT_EQ(*block.CellRangeStart, TVector(1, 1));
    EXPECT_EQ(*block.CellRangeEnd, TVector(1, 1));
    EXPECT_DOUBLE_EQ(block.UpperLimit, 1.0);
    EXPECT_DOUBLE_EQ(block.PresetValue, 0.0);
    EXPECT_DOUBLE_EQ(block.LowerLimit, -1.0);
    EXPECT_DOUBLE_EQ(block.BaselineValue, 0.0);
}

// The id has to travel from the device through its three groups to their sections. Blocks in the
// spreadsheet section are left out, so code that needs an id in a block must set it itself.
TEST(NewDevice, SetDeviceIdReachesEveryRecordButNotTheBlocks)
{
    TDeviceInfo device;
    auto block = std::make_shared<TMultipleSettings>();
    // Differs from both the default 0 and the new id 7, so either a reset or a propagated id would
    // be noticed.
    block->DeviceId = 3;
    device.OutPut->Excel->MultipleInfo->push_back(block);

    device.SetDeviceId(7);

    // The pointers to the common base let one loop check records of different types. A record type
    // added to the tree needs an entry here, or its id goes unchecked.
    const std::vector<const TDeviceCommon *> records = {
        &device,
        device.OutPut.get(),
        device.OutPut->Excel.get(),
        device.OutPut->Csv.get(),
        device.OutPut->Other.get(),
        device.Display.get(),
        device.Display->Screen.get(),
        device.Display->Color.get(),
        device.Display->Shortcut.get(),
        device.Measurement.get(),
        device.Measurement->Sound.get(),
        device.Measurement->Tol.get(),
        device.Measurement->Device.get(),
    };
    // The index goes into the message because the check is the same line for each record; index 3,
    // for instance, is the CSV section.
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i]->DeviceId, 7) << "record " << i;
    // The propagation also overwrites AntDevNo of the instrument section, so a number chosen by
    // hand has to be set after SetDeviceId, not before it.
    EXPECT_EQ(device.Measurement->Device->AntDevNo, 7);
    EXPECT_EQ(block->DeviceId, 3);
}

// ---------------------------------------------------------------------------
// Product defaults

struct ProductDefaultCase {
    int productId;
    int screenUnits;
    int mode;
};

void PrintTo(const ProductDefaultCase &c, std::ostream *os)
{
    *os << "product " << c.productId;
}

std::string NameOf(const ProductDefaultCase &c)
{
    return "Product" + test::NameFromNumber(c.productId);
}

// Keeps one catalogue for the whole suite, so it is built once and not again for each product.
class ProductDefaults : public ::testing::TestWithParam<ProductDefaultCase> {
protected:
    static void SetUpTestSuite() { catalogue = std::make_unique<TProductInfoList>(); }
    // Frees the catalogue when the suite ends, instead of leaving it to the destruction of statics
    // at program exit.
    static void TearDownTestSuite() { catalogue.reset(); }
    // Being inline, the static member is defined right here and needs no separate definition
    // outside the class.
    static inline std::unique_ptr<TProductInfoList> catalogue;
};

// Applies a catalogue entry to a fresh device and checks both what follows the product and what
// must survive the call.
TEST_P(ProductDefaults, FollowTheProduct)
{
    const ProductDefaultCase &c = GetParam();
    const ProductInfoPtr product = catalogue->GetProductInfo(c.productId);
    // An id that is not in the catalogue ends the case here, before the pointer is dereferenced
    // below.
    ASSERT_NE(product, nullptr);

    TDeviceInfo device;
    // Minutes and units get values other than their defaults of 0.1 and 0. Only then can the
    // checks below tell that SetProductDefault left them alone and replaced just the millisecond
    // part of the interval.
    device.OutPut->Csv->Interval.Minutes = 7.0;
    device.OutPut->Csv->IntervalUnits = 1;
    device.SetProductDefault(*product);

    EXPECT_EQ(device.Measurement->Device->ModelName, product->Name);
    EXPECT_EQ(device.Measurement->Device->Digits, product->ProductSetting.InitDigit);
    EXPECT_DOUBLE_EQ(device.OutPut->Csv->Interval.Millisecond, product->MesvalInterval);
    EXPECT_DOUBLE_EQ(device.OutPut->Csv->Interval.Minutes, 7.0);
    EXPECT_EQ(device.OutPut->Csv->IntervalUnits, 1);
    EXPECT_EQ(device.Display->Screen->Units, c.screenUnits);
    EXPECT_EQ(device.Measurement->Device->Mode, c.mode);
    // Nothing else of the tree is touched.
    EXPECT_EQ(device.ProductId, 999);
    EXPECT_EQ(device.Name, QStringLiteral("Device"));
}

// A new device has screen units 2 and mode 5, so a row with 2 and 5, such as product 25, expects
// both to stay as they were. Product 2 changes only the mode, to 3, and product 27 only the units,
// to 1. No row changes both.
INSTANTIATE_TEST_SUITE_P(Catalogue, ProductDefaults,
                         ::testing::Values(ProductDefaultCase{27, 1, 5}, // type 21, units {0, 1}
                                           ProductDefaultCase{9, 0, 5},  // type 10, units {0, 1}
                                           ProductDefaultCase{2, 2, 3},  // type 1
                                           ProductDefaultCase{11, 2, 4}, // type 12
                                           ProductDefaultCase{1, 2, 5},  // type 0
                                           ProductDefaultCase{38, 2, 3}, // type 30
                                           ProductDefaultCase{42, 2, 3}, // type 34
                                           ProductDefaultCase{28, 1, 5}, // type 22, units {1}
                                           ProductDefaultCase{46, 1, 5}, // type 38
                                           ProductDefaultCase{29, 0, 5}, // type 23: no extra rule
                                           ProductDefaultCase{25, 2, 5}), // type 19
                         test::CaseName());

// ---------------------------------------------------------------------------
// Output type

struct OutputTypeCase {
    int recordFileType;
    int expected;
};

std::string NameOf(const OutputTypeCase &c)
{
    return "RecordFileType" + test::NameFromNumber(c.recordFileType);
}

// Covers GetOutPutType, which has to return a number for any record file type.
class OutputTypeOfDevice : public ::testing::TestWithParam<OutputTypeCase> {};

TEST_P(OutputTypeOfDevice, ComesFromTheSelectedSection)
{
    TDeviceInfo device;
    // The three values differ, so the result reveals which section was read: 0 for Excel, 1 for
    // Csv and 2 for Other. Code 99 expects 1, which means the CSV section answered.
    device.OutPut->Excel->OutputType = 0;
    device.OutPut->Csv->OutputType = 1;
    device.OutPut->Other->OutputType = 2;
    device.Measurement->Device->RecordFileType = GetParam().recordFileType;
    EXPECT_EQ(device.GetOutPutType(), GetParam().expected);
}

// A record file type outside 0..2 reads as the default, the CSV file.
INSTANTIATE_TEST_SUITE_P(RecordFileTypes, OutputTypeOfDevice,
                         ::testing::Values(OutputTypeCase{0, 0}, OutputTypeCase{1, 1},
                                           OutputTypeCase{2, 2}, OutputTypeCase{3, 1},
                                           OutputTypeCase{-1, 1}, OutputTypeCase{99, 1}),
                         test::CaseName());

struct SectionOutputTypeCase {
    int recordFileType;
    // Empty stands for a code without a section. A plain int could not express that, since 0 is a
    // valid output type.
    std::optional<int> expected;
};

std::string NameOf(const SectionOutputTypeCase &c)
{
    return "RecordFileType" + test::NameFromNumber(c.recordFileType);
}

class OutputTypeOfSection : public ::testing::TestWithParam<SectionOutputTypeCase> {};

// OutputTypeOf takes the code as an argument and must not look at the device's own RecordFileType.
// The device is therefore set to CSV throughout, while the rows also ask for the other sections.
TEST_P(OutputTypeOfSection, ComesFromTheSectionOfTheCode)
{
    TDeviceInfo device;
    device.OutPut->Excel->OutputType = OutputOnInstrumentSend;
    device.OutPut->Csv->OutputType = OutputOnRecordButton;
    device.OutPut->Other->OutputType = OutputOnInterval;
    device.Measurement->Device->RecordFileType = RecordToCsv; // the code passed in decides, not this
    EXPECT_EQ(device.OutputTypeOf(GetParam().recordFileType), GetParam().expected);
}

// Unlike GetOutPutType, a code outside 0..2 gives nothing: each caller
// decides what that means.
INSTANTIATE_TEST_SUITE_P(RecordFileTypes, OutputTypeOfSection,
                         ::testing::Values(SectionOutputTypeCase{RecordToSpreadsheet, OutputOnInstrumentSend},
                                           SectionOutputTypeCase{RecordToCsv, OutputOnRecordButton},
                                           SectionOutputTypeCase{RecordToKeystrokes, OutputOnInterval},
                                           SectionOutputTypeCase{3, std::nullopt},
                                           SectionOutputTypeCase{-1, std::nullopt}),
                         test::CaseName());

// A null section or a null group gives an empty result and no crash. The steps go from the inside
// out: first one section is removed while its neighbours still answer, then the whole group.
TEST(OutputTypeOfMissingSection, GivesNothing)
{
    TDeviceInfo device;
    device.OutPut->Other = nullptr;
    EXPECT_EQ(device.OutputTypeOf(RecordToKeystrokes), std::nullopt);
    // The CSV section is still there and holds its default output type, so the missing Other
    // section must not affect it.
    EXPECT_EQ(device.OutputTypeOf(RecordToCsv), OutputOnRecordButton);
    device.OutPut = nullptr;
    EXPECT_EQ(device.OutputTypeOf(RecordToCsv), std::nullopt);
}

// ---------------------------------------------------------------------------
// Assign

TEST(Assign, DeviceSharesItsGroupsAndCopiesItsOwnFields)
{
    TDeviceInfo source;
    source.SetDeviceId(4);
    source.ProductId = 27;
    source.Name = QStringLiteral("Left");

    TDeviceInfo target;
    ASSERT_TRUE(target.Assign(source));
    EXPECT_EQ(target.DeviceId, 4);
    EXPECT_EQ(target.ProductId, 27);
    EXPECT_EQ(target.Name, QStringLiteral("Left"));
    // Comparing shared pointers compares addresses, so this passes only if both devices hold the
    // very same group object; equal values would not be enough.
    EXPECT_EQ(target.OutPut, source.OutPut);
    EXPECT_EQ(target.Display, source.Display);
    EXPECT_EQ(target.Measurement, source.Measurement);

    // Writes through the source after the assignment and reads through the target, which shows
    // what sharing means in practice: an edit to one device changes the other.
    source.Measurement->Tol->UpperLimit = 0.25;
    EXPECT_DOUBLE_EQ(target.Measurement->Tol->UpperLimit, 0.25);
}

// The groups share their section pointers in the same way, but unlike a device they keep their own
// DeviceId. After such an Assign, the id of a group can differ from the ids in the sections it now
// shares.
TEST(Assign, GroupsShareTheirSectionsButKeepTheirId)
{
    TOutputSettings output;
    output.SetDeviceId(2);
    TOutputSettings outputTarget;
    // The target id of 9 matches none of the source ids, so a copied id would show.
    outputTarget.DeviceId = 9;
    ASSERT_TRUE(outputTarget.Assign(output));
    EXPECT_EQ(outputTarget.DeviceId, 9);
    EXPECT_EQ(outputTarget.Excel, output.Excel);
    EXPECT_EQ(outputTarget.Csv, output.Csv);
    EXPECT_EQ(outputTarget.Other, output.Other);

    TDisplaySettings display;
    TDisplaySettings displayTarget;
    displayTarget.DeviceId = 9;
    ASSERT_TRUE(displayTarget.Assign(display));
    EXPECT_EQ(displayTarget.DeviceId, 9);
    EXPECT_EQ(displayTarget.Screen, display.Screen);
    EXPECT_EQ(displayTarget.Color, display.Color);
    EXPECT_EQ(displayTarget.Shortcut, display.Shortcut);

    TMeasurementSettings measurement;
    TMeasurementSettings measurementTarget;
    measurementTarget.DeviceId = 9;
    ASSERT_TRUE(measurementTarget.Assign(measurement));
    EXPECT_EQ(measurementTarget.DeviceId, 9);
    EXPECT_EQ(measurementTarget.Sound, measurement.Sound);
    EXPECT_EQ(measurementTarget.Tol, measurement.Tol);
    EXPECT_EQ(measurementTarget.Device, measurement.Device);
}

// Mixes both kinds of copying: numbers, flags and texts are copied, while the four positions and
// the block list are shared by pointer. The source values all differ from the defaults, so a
// forgotten field fails.
TEST(Assign, SpreadsheetSharesPositionsAndBlocksAndCopiesValues)
{
    TExcelSettings source;
    source.DeviceId = 5;
    source.OutputType = 2;
    source.Interval = 30.0;
    source.PrevRecExistFlg = true;
    source.NextMatrix = 3;
    source.RepeatDirection = 0;
    source.CellInterval = 4;
    source.OutputFilePath = QStringLiteral("C:/book.xlsx");
    source.OutputSheet = QStringLiteral("A");
    source.OutputEndSheet = QStringLiteral("C");
    source.WritingSheetIndex = 2;
    source.MultipleIndex = 1;
    source.Memo = QStringLiteral("note");

    TExcelSettings target;
    ASSERT_TRUE(target.Assign(source));
    EXPECT_EQ(target.DeviceId, 5);
    EXPECT_EQ(target.OutputType, 2);
    EXPECT_DOUBLE_EQ(target.Interval, 30.0);
    EXPECT_TRUE(target.PrevRecExistFlg);
    EXPECT_EQ(target.NextMatrix, 3);
    EXPECT_EQ(target.RepeatDirection, 0);
    EXPECT_EQ(target.CellInterval, 4);
    EXPECT_EQ(target.OutputFilePath, QStringLiteral("C:/book.xlsx"));
    EXPECT_EQ(target.OutputSheet, QStringLiteral("A"));
    EXPECT_EQ(target.OutputEndSheet, QStringLiteral("C"));
    EXPECT_EQ(target.WritingSheetIndex, 2);
    EXPECT_EQ(target.MultipleIndex, 1);
    EXPECT_EQ(target.Memo, QStringLiteral("note"));
    // From here the checks compare pointers and not coordinates. The target has given up the
    // position objects it was built with and now uses those of the source.
    EXPECT_EQ(target.CellRangeStart, source.CellRangeStart);
    EXPECT_EQ(target.CellRangeEnd, source.CellRangeEnd);
    EXPECT_EQ(target.CellWriteNext, source.CellWriteNext);
    EXPECT_EQ(target.XyOutput, source.XyOutput);
    EXPECT_EQ(target.MultipleInfo, source.MultipleInfo);

    // Value fields are independent afterwards.
    source.Memo = QStringLiteral("changed");
    EXPECT_EQ(target.Memo, QStringLiteral("note"));
}

// The interval is held by value here, unlike the positions of the spreadsheet section, so a later
// change from 500 ms to 900 ms in the source must not reach the target.
TEST(Assign, CsvCopiesTheIntervalValues)
{
    TCsvSettings source;
    source.DeviceId = 3;
    source.OutputFilePath = QStringLiteral("a.csv");
    source.OutputAllFilePath = QStringLiteral("all.csv");
    source.OutputType = 1;
    source.IntervalUnits = 1;
    source.Interval = TMeasureIntervel(500.0, 2.5);
    source.Date = false;
    source.Units = false;

    TCsvSettings target;
    ASSERT_TRUE(target.Assign(source));
    EXPECT_EQ(target.DeviceId, 3);
    EXPECT_EQ(target.OutputFilePath, QStringLiteral("a.csv"));
    EXPECT_EQ(target.OutputAllFilePath, QStringLiteral("all.csv"));
    EXPECT_EQ(target.OutputType, 1);
    EXPECT_EQ(target.IntervalUnits, 1);
    EXPECT_EQ(target.Interval, TMeasureIntervel(500.0, 2.5));
    EXPECT_FALSE(target.Date);
    EXPECT_FALSE(target.Units);

    source.Interval.Millisecond = 900.0;
    EXPECT_DOUBLE_EQ(target.Interval.Millisecond, 500.0);
}

// A block follows the same rule as the spreadsheet section: limits, preset and baseline are
// copied, but both corner positions are shared, so moving one block's range moves the other's too.
TEST(Assign, BlockSharesItsPositions)
{
    auto source = makeBlock({2, 3}, {8, 3});
    source->UpperLimit = 0.5;
    source->LowerLimit = -0.5;
    source->PresetValue = 1.5;
    source->BaselineValue = 10.0;

    TMultipleSettings target;
    ASSERT_TRUE(target.Assign(*source));
    EXPECT_EQ(target.CellRangeStart, source->CellRangeStart);
    EXPECT_EQ(target.CellRangeEnd, source->CellRangeEnd);
    EXPECT_DOUBLE_EQ(target.UpperLimit, 0.5);
    EXPECT_DOUBLE_EQ(target.LowerLimit, -0.5);
    EXPECT_DOUBLE_EQ(target.PresetValue, 1.5);
    EXPECT_DOUBLE_EQ(target.BaselineValue, 10.0);
}

// These sections hold plain values. Each value set here differs from its default, and the numbers
// within a section mostly differ from each other, so a missed field or two swapped ones would
// show. A new field needs a line on both sides.
TEST(Assign, ValueSectionsCopyEveryField)
{
    TDeviceSettings instrument;
    instrument.DeviceId = 6;
    instrument.ModelName = QStringLiteral("Model");
    instrument.ComNumber = 4;
    instrument.GroupId = 12;
    instrument.ChannelId = 13;
    instrument.ConnectionMethod = 1;
    instrument.MeasuringDirection = 1;
    instrument.PresetValue = 2.5;
    instrument.Coefficient = -3.0;
    instrument.Reference = QStringLiteral("REF2");
    instrument.Mode = 1;
    instrument.Digits = 0;
    instrument.RecordFileType = 2;
    // Deliberately unlike the DeviceId of 6: Assign has to copy this number as it stands, whereas
    // SetDeviceId would replace it with the id.
    instrument.AntDevNo = 12345;
    instrument.AntCh = 3;
    instrument.BLEDev = QStringLiteral("00:11:22:33:44:55");
    instrument.RealTimeMode = true;

    TDeviceSettings copy;
    ASSERT_TRUE(copy.Assign(instrument));
    EXPECT_EQ(copy.DeviceId, 6);
    EXPECT_EQ(copy.ModelName, instrument.ModelName);
    EXPECT_EQ(copy.ComNumber, 4);
    EXPECT_EQ(copy.GroupId, 12);
    EXPECT_EQ(copy.ChannelId, 13);
    EXPECT_EQ(copy.ConnectionMethod, 1);
    EXPECT_EQ(copy.MeasuringDirection, 1);
    EXPECT_DOUBLE_EQ(copy.PresetValue, 2.5);
    EXPECT_DOUBLE_EQ(copy.Coefficient, -3.0);
    EXPECT_EQ(copy.Reference, QStringLiteral("REF2"));
    EXPECT_EQ(copy.Mode, 1);
    EXPECT_EQ(copy.Digits, 0);
    EXPECT_EQ(copy.RecordFileType, 2);
    EXPECT_EQ(copy.AntDevNo, 12345);
    EXPECT_EQ(copy.AntCh, 3);
    EXPECT_EQ(copy.BLEDev, instrument.BLEDev);
    EXPECT_TRUE(copy.RealTimeMode);

    TShortcutSettings keys;
    keys.Records = 1;
    keys.Delete = 2;
    keys.Preset = 3;
    keys.BatchRecord = 4;
    keys.ChangeW = 5;
    TShortcutSettings keysCopy;
    ASSERT_TRUE(keysCopy.Assign(keys));
    EXPECT_EQ(keysCopy.Records, 1);
    EXPECT_EQ(keysCopy.Delete, 2);
    EXPECT_EQ(keysCopy.Preset, 3);
    EXPECT_EQ(keysCopy.BatchRecord, 4);
    EXPECT_EQ(keysCopy.ChangeW, 5);

    TColorSettings colours;
    colours.Icon = 1;
    colours.MeasBackground = 2;
    colours.MeasText = 3;
    colours.MeasOk = 4;
    colours.MeasNg = 5;
    TColorSettings coloursCopy;
    ASSERT_TRUE(coloursCopy.Assign(colours));
    EXPECT_EQ(coloursCopy.Icon, 1);
    EXPECT_EQ(coloursCopy.MeasBackground, 2);
    EXPECT_EQ(coloursCopy.MeasText, 3);
    EXPECT_EQ(coloursCopy.MeasOk, 4);
    EXPECT_EQ(coloursCopy.MeasNg, 5);

    TOtherSettings keystrokes;
    keystrokes.OutputAddress = 1;
    keystrokes.AppName = QStringLiteral("Editor");
    keystrokes.Excel = false;
    keystrokes.OutputType = 2;
    keystrokes.Direction = 5;
    keystrokes.Interval = 12.0;
    keystrokes.Date = false;
    keystrokes.Units = false;
    TOtherSettings keystrokesCopy;
    ASSERT_TRUE(keystrokesCopy.Assign(keystrokes));
    EXPECT_EQ(keystrokesCopy.OutputAddress, 1);
    EXPECT_EQ(keystrokesCopy.AppName, QStringLiteral("Editor"));
    EXPECT_FALSE(keystrokesCopy.Excel);
    EXPECT_EQ(keystrokesCopy.OutputType, 2);
    EXPECT_EQ(keystrokesCopy.Direction, 5);
    EXPECT_DOUBLE_EQ(keystrokesCopy.Interval, 12.0);
    EXPECT_FALSE(keystrokesCopy.Date);
    EXPECT_FALSE(keystrokesCopy.Units);

    TScreenSettings screen;
    screen.Units = 1;
    screen.Digits = 3;
    screen.Preset = 4.5;
    screen.Calculation = 2.0;
    TScreenSettings screenCopy;
    ASSERT_TRUE(screenCopy.Assign(screen));
    EXPECT_EQ(screenCopy.Units, 1);
    EXPECT_EQ(screenCopy.Digits, 3);
    EXPECT_DOUBLE_EQ(screenCopy.Preset, 4.5);
    EXPECT_DOUBLE_EQ(screenCopy.Calculation, 2.0);

    TSoundSettings sound;
    sound.Tolerance = false;
    sound.Receive = false;
    sound.RecordOK = false;
    sound.Voice = false;
    sound.VoiceInterval = 3.0;
    TSoundSettings soundCopy;
    ASSERT_TRUE(soundCopy.Assign(sound));
    EXPECT_FALSE(soundCopy.Tolerance);
    EXPECT_FALSE(soundCopy.Receive);
    EXPECT_FALSE(soundCopy.RecordOK);
    EXPECT_FALSE(soundCopy.Voice);
    EXPECT_DOUBLE_EQ(soundCopy.VoiceInterval, 3.0);

    TToleranceSettings tol;
    tol.Enable = false;
    tol.UpperLimit = 0.2;
    tol.PresetValue = 0.3;
    tol.LowerLimit = -0.2;
    tol.BaselineValue = 5.0;
    TToleranceSettings tolCopy;
    ASSERT_TRUE(tolCopy.Assign(tol));
    EXPECT_FALSE(tolCopy.Enable);
    EXPECT_DOUBLE_EQ(tolCopy.UpperLimit, 0.2);
    EXPECT_DOUBLE_EQ(tolCopy.PresetValue, 0.3);
    EXPECT_DOUBLE_EQ(tolCopy.LowerLimit, -0.2);
    EXPECT_DOUBLE_EQ(tolCopy.BaselineValue, 5.0);
}

// Besides the flags, this checks that a successful Assign is silent, since a trace line is the
// sign of a refused source.
TEST(Assign, LittleWindowCopiesItsFlags)
{
    TLittleWindowSettings source;
    source.Analog = false;
    source.Status = true;
    source.Name = false;
    source.ComList = false;

    // Opened before the target is built, so a line traced during construction would be counted as
    // well.
    TraceCapture trace;
    TLittleWindowSettings target;
    ASSERT_TRUE(target.Assign(source));
    EXPECT_FALSE(target.Analog);
    EXPECT_TRUE(target.Status);
    EXPECT_FALSE(target.Name);
    EXPECT_FALSE(target.ComList);
    EXPECT_TRUE(trace.Lines().isEmpty());
}

// A device accepts a section as a source, because both are device records, but the id is all they
// have in common here. The call still reports success, so a true result does not prove that the
// remaining fields were copied.
TEST(Assign, AnotherDeviceRecordGivesOnlyItsId)
{
    TExcelSettings section;
    section.DeviceId = 8;
    TDeviceInfo device;
    device.Name = QStringLiteral("Keep");

    ASSERT_TRUE(device.Assign(section));
    EXPECT_EQ(device.DeviceId, 8);
    EXPECT_EQ(device.Name, QStringLiteral("Keep"));
}

// When the types have no common record, Assign returns false, leaves the target alone and writes a
// trace. Three refusals give three lines in total, covering a section, the window settings and the
// settings holder as targets.
TEST(Assign, UnrelatedSourceIsRefusedWithATrace)
{
    TLittleWindowSettings window;
    TExcelSettings excel;
    excel.DeviceId = 4;
    TSettingsCommon holder;

    TraceCapture trace;
    EXPECT_FALSE(excel.Assign(window));
    EXPECT_EQ(excel.DeviceId, 4);
    EXPECT_FALSE(window.Assign(excel));
    EXPECT_FALSE(holder.Assign(excel));
    EXPECT_EQ(trace.Lines().size(), 3);
}

// ---------------------------------------------------------------------------
// Clone

class DeviceClone : public ::testing::Test {
protected:
    void SetUp() override
    {
        source = std::make_shared<TDeviceInfo>();
        // Also sets AntDevNo to 5, which HasTheSameValues expects to find in the clone.
        source->SetDeviceId(5);
        source->ProductId = 2;
        source->Name = QStringLiteral("Gauge");
        TExcelSettings &excel = *source->OutPut->Excel;
        *excel.CellRangeStart = TVector(2, 3);
        *excel.CellRangeEnd = TVector(20, 3);
        *excel.CellWriteNext = TVector(4, 3);
        *excel.XyOutput = TVector(7, 8);
        excel.OutputSheet = QStringLiteral("Sheet1");
        excel.MultipleInfo->push_back(makeBlock({2, 3}, {10, 3}));
        source->OutPut->Csv->Interval = TMeasureIntervel(300.0, 0.5);
        source->Display->Color->Icon = 0x00112233;
        source->Measurement->Tol->UpperLimit = 0.05;
        source->Measurement->Device->ComNumber = 6;

        // Must come last: values set on the source after this point would be missing from the
        // clone, apart from those in the shared block list.
        clone = source->Clone();
    }

    std::shared_ptr<TDeviceInfo> source;
    std::shared_ptr<TDeviceInfo> clone;
};

// Compares what the positions contain, not their addresses, and looks at the ids of the device,
// its groups and the spreadsheet section, since Assign alone would leave a group's id as it was.
TEST_F(DeviceClone, HasTheSameValues)
{
    EXPECT_EQ(clone->DeviceId, 5);
    EXPECT_EQ(clone->ProductId, 2);
    EXPECT_EQ(clone->Name, QStringLiteral("Gauge"));
    EXPECT_EQ(clone->OutPut->DeviceId, 5);
    EXPECT_EQ(clone->Display->DeviceId, 5);
    EXPECT_EQ(clone->Measurement->DeviceId, 5);
    const TExcelSettings &excel = *clone->OutPut->Excel;
    EXPECT_EQ(excel.DeviceId, 5);
    EXPECT_EQ(*excel.CellRangeStart, TVector(2, 3));
    EXPECT_EQ(*excel.CellRangeEnd, TVector(20, 3));
    EXPECT_EQ(*excel.CellWriteNext, TVector(4, 3));
    EXPECT_EQ(*excel.XyOutput, TVector(7, 8));
    EXPECT_EQ(excel.OutputSheet, QStringLiteral("Sheet1"));
    EXPECT_EQ(clone->OutPut->Csv->Interval, TMeasureIntervel(300.0, 0.5));
    EXPECT_EQ(clone->Display->Color->Icon, 0x00112233);
    EXPECT_DOUBLE_EQ(clone->Measurement->Tol->UpperLimit, 0.05);
    EXPECT_EQ(clone->Measurement->Device->ComNumber, 6);
    EXPECT_EQ(clone->Measurement->Device->AntDevNo, 5);
}

// Changes something in each of the nine sections of the clone and then reads the source. A section
// that was shared instead of copied would show the clone's value there.
TEST_F(DeviceClone, IsIndependentOfTheSource)
{
    clone->Name = QStringLiteral("Other");
    clone->OutPut->Csv->Interval.Millisecond = 1000.0;
    // These lines write into the existing position objects and do not replace the pointers. They
    // catch a clone whose sections are new but whose positions still belong to the source, which
    // is what Assign on its own would produce.
    clone->OutPut->Excel->NoticeCellWriteNext(9, 9);
    clone->OutPut->Excel->CellRangeStart->X = 50;
    clone->OutPut->Excel->XyOutput->Y = 50;
    clone->OutPut->Other->AppName = QStringLiteral("x");
    clone->Display->Screen->Units = 0;
    clone->Display->Color->Icon = 0;
    clone->Display->Shortcut->ChangeW = 0;
    clone->Measurement->Sound->Voice = false;
    clone->Measurement->Tol->UpperLimit = 9.0;
    clone->Measurement->Device->ComNumber = 1;

    EXPECT_EQ(source->Name, QStringLiteral("Gauge"));
    EXPECT_DOUBLE_EQ(source->OutPut->Csv->Interval.Millisecond, 300.0);
    EXPECT_EQ(*source->OutPut->Excel->CellWriteNext, TVector(4, 3));
    EXPECT_EQ(*source->OutPut->Excel->CellRangeStart, TVector(2, 3));
    EXPECT_EQ(*source->OutPut->Excel->XyOutput, TVector(7, 8));
    EXPECT_TRUE(source->OutPut->Other->AppName.isEmpty());
    // The source never set this field, so the expected 2 is the default; the same goes for the
    // empty AppName, the ChangeW of 17 and the Voice flag.
    EXPECT_EQ(source->Display->Screen->Units, 2);
    EXPECT_EQ(source->Display->Color->Icon, 0x00112233);
    EXPECT_EQ(source->Display->Shortcut->ChangeW, 17);
    EXPECT_TRUE(source->Measurement->Sound->Voice);
    EXPECT_DOUBLE_EQ(source->Measurement->Tol->UpperLimit, 0.05);
    EXPECT_EQ(source->Measurement->Device->ComNumber, 6);
}

// The block list is the exception to the independence of a clone. The fixture puts one block in
// the source, and adding another through the clone makes the source report two. Code that edits
// the blocks of a clone therefore edits those of the original.
TEST_F(DeviceClone, SharesTheBlockList)
{
    ASSERT_EQ(clone->OutPut->Excel->MultipleInfo, source->OutPut->Excel->MultipleInfo);
    clone->OutPut->Excel->MultipleInfo->push_back(makeBlock({11, 3}, {20, 3}));
    EXPECT_EQ(source->OutPut->Excel->MultipleInfo->size(), 2u);
}

// Cloning a block gives a new object with its own limits but the same two position objects, so
// changing the coordinates of the copy also changes the original's range.
TEST(BlockClone, SharesItsPositions)
{
    const auto block = makeBlock({2, 3}, {10, 3});
    block->UpperLimit = 0.5;
    const auto copy = block->Clone();
    EXPECT_NE(copy, block);
    EXPECT_DOUBLE_EQ(copy->UpperLimit, 0.5);
    EXPECT_EQ(copy->CellRangeStart, block->CellRangeStart);
    EXPECT_EQ(copy->CellRangeEnd, block->CellRangeEnd);
}

// The flags are plain values, so a clone can be changed freely. One flag is altered before cloning
// to prove the copy, and another afterwards to prove the separation.
TEST(LittleWindowClone, IsIndependent)
{
    TLittleWindowSettings source;
    source.Status = false;
    const auto copy = source.Clone();
    EXPECT_FALSE(copy->Status);
    EXPECT_TRUE(copy->Analog);
    copy->Analog = false;
    EXPECT_TRUE(source.Analog);
}

// ---------------------------------------------------------------------------
// Spreadsheet notices

class SpreadsheetBlocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        *excel.CellRangeStart = TVector(1, 1);
        *excel.CellRangeEnd = TVector(5, 1);
        excel.MultipleInfo->push_back(makeBlock({2, 2}, {6, 2}));
        excel.MultipleInfo->push_back(makeBlock({10, 4}, {30, 4}));
    }

    // Restates the starting point from SetUp: index 0, which is the default, and the section's own
    // range. Both places have to change together.
    void expectUnchanged() const
    {
        EXPECT_EQ(excel.MultipleIndex, 0);
        EXPECT_EQ(*excel.CellRangeStart, TVector(1, 1));
        EXPECT_EQ(*excel.CellRangeEnd, TVector(5, 1));
    }

    TExcelSettings excel;
};

// Block indexes start at 0, so index 1 selects the second block and its range from (10, 4) to (30,
// 4) becomes the range of the section.
TEST_F(SpreadsheetBlocks, WriteIndexTakesTheBlockRange)
{
    // Keeps a second reference to the position object from before the call, so the check below can
    // tell overwriting the values from replacing the object.
    const auto rangeStart = excel.CellRangeStart;
    excel.SetMultipleWriteIndex(1);
    EXPECT_EQ(excel.MultipleIndex, 1);
    EXPECT_EQ(*excel.CellRangeStart, TVector(10, 4));
    EXPECT_EQ(*excel.CellRangeEnd, TVector(30, 4));
    // The values are copied into the section's own positions.
    EXPECT_EQ(excel.CellRangeStart, rangeStart);
    // If the section took over the block's position object, choosing another block later would
    // write that block's coordinates into this one and spoil the list.
    EXPECT_NE(excel.CellRangeStart, (*excel.MultipleInfo)[1]->CellRangeStart);
}

TEST_F(SpreadsheetBlocks, IndexOutsideTheListChangesNothing)
{
    // With two blocks the valid indexes are 0 and 1, so 2 is the first one past the end. Each
    // round opens its own capture, which makes the expected count one line per rejected index.
    for (const int index : {-1, 2, 100}) {
        TraceCapture trace;
        excel.SetMultipleWriteIndex(index);
        expectUnchanged();
        EXPECT_EQ(trace.Lines().size(), 1) << "index " << index;
    }
}

// Without blocks the section works with its own range, so even an index of 2 must leave
// MultipleIndex at 0 and the range where it was.
TEST(SpreadsheetNotices, EmptyBlockListKeepsIndexAndRange)
{
    TExcelSettings excel;
    *excel.CellRangeStart = TVector(3, 3);
    excel.SetMultipleWriteIndex(2);
    EXPECT_EQ(excel.MultipleIndex, 0);
    EXPECT_EQ(*excel.CellRangeStart, TVector(3, 3));
}

// After Assign both sections point to one next-write position. NoticeCellWriteNext has to store
// the coordinates in that object; if it installed a new one, the sharer would stay at the old
// cell.
TEST(SpreadsheetNotices, WritePositionIsSeenByEverySharer)
{
    TExcelSettings live;
    TExcelSettings sharer;
    sharer.Assign(live);

    live.NoticeCellWriteNext(12, 4);
    live.NoticeSheetNoWrite(3);
    live.NoticePrevRecExistFlg(true);

    EXPECT_EQ(*sharer.CellWriteNext, TVector(12, 4));
    // The sheet index and the record flag are copied values and not shared, so they are checked on
    // the live section alone.
    EXPECT_EQ(live.WritingSheetIndex, 3);
    EXPECT_TRUE(live.PrevRecExistFlg);
}

// ---------------------------------------------------------------------------
// Settings holder

TEST(SettingsHolder, FindsIdsAndSharesItsList)
{
    TSettingsCommon holder;
    EXPECT_FALSE(holder.ContainsDeviceId(1));
    auto section = std::make_shared<TCsvSettings>();
    section->DeviceId = 4;
    // Works on a new holder without any preparation, because it starts with an empty list and not
    // a null pointer.
    holder.DeviceInfoList->push_back(section);
    EXPECT_TRUE(holder.ContainsDeviceId(4));
    EXPECT_FALSE(holder.ContainsDeviceId(5));

    TSettingsCommon other;
    ASSERT_TRUE(other.Assign(holder));
    EXPECT_EQ(other.DeviceInfoList, holder.DeviceInfoList);

    auto list = std::make_shared<TDeviceCommonList>();
    holder.SetDevices(list);
    EXPECT_EQ(holder.DeviceInfoList, list);
    // The id was in the previous list, so the lookup must follow the new list at once and keep
    // nothing from the old one.
    EXPECT_FALSE(holder.ContainsDeviceId(4));

    // Null is turned into an empty list, which keeps the rule that the list pointer can be
    // dereferenced without a check.
    holder.SetDevices(nullptr);
    ASSERT_NE(holder.DeviceInfoList, nullptr);
    EXPECT_TRUE(holder.DeviceInfoList->empty());
}

} // namespace
} // namespace davro
