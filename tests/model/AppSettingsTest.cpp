// The application settings object: defaults, device list upkeep, section
// resets, lookups, record positions, copy semantics and the comparisons.

#include "model/AppSettings.h"
#include "CaseName.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace davro {
namespace {

using test::TraceCapture;

constexpr int caliperProductId = 2;   // type 1, units {2}
constexpr int angleProductId = 27;    // type 21, two-axis
constexpr int unknownProductId = 999; // names no product

// A gtest ASSERT_* macro can return only from a void function, so the null check is an EXPECT_NE
// and the dereference runs whatever it finds. Pass an id the catalogue knows. The reference
// outlives the local pointer, so it counts on the catalogue in settings to keep the product.
const TProductInfo &product(const TAppSettings &settings, int productId)
{
    const ProductInfoPtr found = settings.ProductInfoList->GetProductInfo(productId);
    EXPECT_NE(found, nullptr) << "product " << productId;
    return *found;
}

// Settings with devices of exactly the given ids, added in the usual way.
std::unique_ptr<TAppSettings> settingsWithIds(const std::vector<int> &ids)
{
    auto settings = std::make_unique<TAppSettings>();
    // max_element on an empty vector returns end(), which must not be dereferenced, so an empty
    // list is given a highest id of 0 and both loops are skipped.
    const int highest = ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end());
    // CreateDeviceInfo picks the ids itself, so a gap can't be asked for. The list is filled from
    // 1 up to the highest id and the unwanted ids are taken out afterwards: {1, 2, 4} creates four
    // devices and then deletes 3.
    for (int i = 0; i < highest; ++i)
        settings->CreateDeviceInfo(product(*settings, caliperProductId));
    // Deleting has to wait until everything is created, since a freed id is handed out again by
    // the next CreateDeviceInfo.
    for (int id = 1; id <= highest; ++id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            settings->DeleteDeviceInfo(id);
    }
    return settings;
}

// The ids come back in list order, unsorted, so comparing the result with an ascending vector
// checks the order of the devices as well as their ids. Each element is dereferenced, so the list
// must hold no empty places.
std::vector<int> idsInOrder(const TAppSettings &settings)
{
    std::vector<int> ids;
    for (const TDeviceCommonPtr &element : *settings.DeviceInfoList)
        ids.push_back(element->DeviceId);
    return ids;
}

// Both corners are (row, column) pairs: X is the row and Y the column. The values are written into
// the vectors the new block already owns, so blocks share no corner objects.
std::shared_ptr<TMultipleSettings> makeBlock(TVector start, TVector end)
{
    auto block = std::make_shared<TMultipleSettings>();
    *block->CellRangeStart = start;
    *block->CellRangeEnd = end;
    return block;
}

// ---------------------------------------------------------------------------
// Defaults

TEST(AppSettingsDefaults, NewObjectHasTheDefaultOptionsAndSubObjects)
{
    const TAppSettings settings;
    // An ASSERT, because the next line dereferences the pointer and a null would crash the run
    // instead of failing one test.
    ASSERT_NE(settings.ProductInfoList, nullptr);
    EXPECT_EQ(settings.ProductInfoList->ComList.size(), 45u);
    EXPECT_TRUE(settings.DeviceInfoList->empty());
    EXPECT_TRUE(settings.AutoUpDate);
    EXPECT_TRUE(settings.SettingFilePath.isEmpty());
    EXPECT_EQ(settings.Style, QStringLiteral("Tablet Light"));
    EXPECT_EQ(settings.Language, 0);
    EXPECT_EQ(settings.Version, QStringLiteral("X.X.X"));
    ASSERT_NE(settings.LittleWindow, nullptr);
    EXPECT_TRUE(settings.LittleWindow->Analog);
    EXPECT_TRUE(settings.ConnectHelp);
    ASSERT_NE(settings.ProxyAppSetting, nullptr);
    EXPECT_EQ(settings.ProxyAppSetting->Method, 2);
    EXPECT_EQ(settings.WindowState, 0);
    EXPECT_EQ(settings.ActivePage, 0);
    EXPECT_EQ(settings.BatchType, 0);
    // Both getters are compared by pointer, so they must hand out the very object the settings
    // hold and not an equal copy.
    EXPECT_EQ(settings.GetLittleWindowInfo(), settings.LittleWindow);
    EXPECT_EQ(settings.GetProxyAppSetting(), settings.ProxyAppSetting);
}

TEST(AppSettingsDefaults, InitializeResetsTheOptionsOnly)
{
    // Each option is moved off its default before the call, as a value already at its default
    // would pass even if Initialize ignored it. The device and the window's Name are changed for
    // the opposite reason: they have to survive.
    TAppSettings settings;
    settings.CreateDeviceInfo(product(settings, caliperProductId));
    const auto window = settings.LittleWindow;
    window->Name = false;
    settings.AutoUpDate = false;
    settings.SettingFilePath = QStringLiteral("x");
    settings.Style = QStringLiteral("Windows");
    settings.Language = 2;
    settings.Version = QStringLiteral("1.2.3");
    settings.ConnectHelp = false;
    settings.WindowState = 2;
    settings.ActivePage = 1;
    settings.BatchType = 3;

    settings.Initialize();

    EXPECT_TRUE(settings.AutoUpDate);
    EXPECT_TRUE(settings.SettingFilePath.isEmpty());
    EXPECT_EQ(settings.Style, QStringLiteral("Tablet Light"));
    EXPECT_EQ(settings.Language, 0);
    EXPECT_EQ(settings.Version, QStringLiteral("X.X.X"));
    EXPECT_TRUE(settings.ConnectHelp);
    EXPECT_EQ(settings.WindowState, 0);
    EXPECT_EQ(settings.ActivePage, 0);
    EXPECT_EQ(settings.BatchType, 0);
    // The pointer check shows that the window object wasn't replaced, and the Name check that it
    // wasn't reset in place. Sub-objects and the device list lie outside what Initialize touches.
    EXPECT_EQ(settings.LittleWindow, window);
    EXPECT_FALSE(settings.LittleWindow->Name);
    EXPECT_EQ(settings.DeviceInfoList->size(), 1u);
}

// ---------------------------------------------------------------------------
// Adding and deleting devices

struct AddCase {
    // Must be ascending, because the test compares it directly with the list order before adding
    // the new device.
    std::vector<int> existing;
    int newId;
    // Zero-based index in the list where the new device is expected: id 3 added to {1, 2, 4} lands
    // at index 2, ahead of 4.
    std::size_t position;
    // Follows the number of devices present before the add, not the new id or its position: {1, 3}
    // and {2, 3} both expect 0x0000B7D2, though the new device lands at index 1 in one and 0 in
    // the other.
    int colour;
};

void PrintTo(const AddCase &c, std::ostream *os)
{
    *os << c.existing.size() << " devices, new id " << c.newId;
}

// The ids already taken: "Ids_1_2_4", or "NoIds".
std::string NameOf(const AddCase &c)
{
    // The name is built from the existing ids alone, so two cases with the same list would get the
    // same name even if their other fields differed.
    std::string name = c.existing.empty() ? "NoIds" : "Ids";
    for (const int id : c.existing)
        name += "_" + std::to_string(id);
    return name;
}

class AddDevice : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddDevice, TakesTheLowestFreeIdInIdOrder)
{
    const AddCase &c = GetParam();
    auto settings = settingsWithIds(c.existing);
    // Guards the setup: if settingsWithIds left other ids behind, the expected id and position
    // would mean nothing.
    ASSERT_EQ(idsInOrder(*settings), c.existing);

    const TDeviceInfoPtr device = settings->CreateDeviceInfo(product(*settings, caliperProductId));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->DeviceId, c.newId);
    // Keeps the index below inside the list; an out-of-range operator[] on a vector is undefined
    // behaviour.
    ASSERT_LT(c.position, settings->DeviceInfoList->size());
    // Pointer equality, so the returned device is the list's own element and later edits through
    // it reach the settings.
    EXPECT_EQ((*settings->DeviceInfoList)[c.position], device);
    EXPECT_EQ(device->Display->Color->Icon, c.colour);
}

// The cases cover an empty list, a gap in the middle, a gap at the front and plain appending. The
// last two check that the colours repeat: with 12 devices present the new one gets 0x004735C1, the
// same as the first device in an empty list, and with 13 present it gets 0x00528A00.
INSTANTIATE_TEST_SUITE_P(
    Lists, AddDevice,
    ::testing::Values(AddCase{{}, 1, 0, 0x004735C1},
                      AddCase{{1, 2, 4}, 3, 2, 0x00925600},
                      AddCase{{1, 3}, 2, 1, 0x0000B7D2},
                      AddCase{{2, 3}, 1, 0, 0x0000B7D2},
                      AddCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13, 12, 0x004735C1},
                      AddCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 14, 13, 0x00528A00}),
    test::CaseName());

// Deleting 2 leaves {1, 3}. The next device fills that gap instead of becoming 4, and it goes
// between the two others, not at the end.
TEST(AddDeviceSteps, DeletedIdIsReused)
{
    auto settings = settingsWithIds({1, 2, 3});
    settings->DeleteDeviceInfo(2);
    ASSERT_EQ(idsInOrder(*settings), (std::vector<int>{1, 3}));

    const TDeviceInfoPtr device = settings->CreateDeviceInfo(product(*settings, caliperProductId));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->DeviceId, 2);
    EXPECT_EQ(idsInOrder(*settings), (std::vector<int>{1, 2, 3}));
}

TEST(AddDeviceSteps, NewDeviceTakesProductIdKeyAndDefaults)
{
    // Ten devices are created first so that the new one gets id 11, a number none of the record
    // defaults is likely to match by chance.
    auto settings = settingsWithIds({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const TProductInfo &angle = product(*settings, angleProductId);

    const TDeviceInfoPtr device = settings->CreateDeviceInfo(angle);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->DeviceId, 11);
    EXPECT_EQ(device->ProductId, angleProductId);
    EXPECT_EQ(device->Name, angle.Name);
    EXPECT_EQ(device->Measurement->Device->ModelName, angle.Name);
    // The device id is stored again inside the sections, so each copy is checked. Changing
    // DeviceId on the device alone would leave these copies at the old number.
    EXPECT_EQ(device->OutPut->Excel->DeviceId, 11);
    EXPECT_EQ(device->Display->Shortcut->DeviceId, 11);
    EXPECT_EQ(device->Measurement->Device->AntDevNo, 11);
    // A new device gets a generated key here, unlike the plain 17 that a reset of the shortcut
    // section gives. In the SectionReset tests device 14 gets 0x0252 in the same way.
    EXPECT_EQ(device->Display->Shortcut->ChangeW, 0x0251);
    EXPECT_EQ(device->Display->Screen->Units, 1);
    EXPECT_EQ(device->Measurement->Device->Digits, angle.ProductSetting.InitDigit);
    EXPECT_DOUBLE_EQ(device->OutPut->Csv->Interval.Millisecond, angle.MesvalInterval);
}

// Ids run from 1 to 99, so 99 devices use them all up. The next call returns null, leaves the list
// as it was and writes a trace line; callers have to be ready for the null.
TEST(AddDeviceSteps, HundredthDeviceIsNotAdded)
{
    auto settings = std::make_unique<TAppSettings>();
    for (int i = 0; i < 99; ++i)
        ASSERT_NE(settings->CreateDeviceInfo(product(*settings, caliperProductId)), nullptr);
    ASSERT_EQ(settings->DeviceInfoList->size(), 99u);

    // Created after the 99 successful calls, so the captured lines come from the refused call.
    TraceCapture trace;
    EXPECT_EQ(settings->CreateDeviceInfo(product(*settings, caliperProductId)), nullptr);
    EXPECT_EQ(settings->DeviceInfoList->size(), 99u);
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] Product ID is over PRODUCT ID MAX(99)")));
}

// An id with no device is ignored: the call returns normally and the remaining devices keep their
// ids and order.
TEST(AddDeviceSteps, DeletingAnUnknownIdChangesNothing)
{
    auto settings = settingsWithIds({1, 2});
    settings->DeleteDeviceInfo(5);
    EXPECT_EQ(idsInOrder(*settings), (std::vector<int>{1, 2}));
}

// ---------------------------------------------------------------------------
// Resetting one section

class SectionReset : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fourteen devices put the one under test at position 13, past the point where the colours
        // start to repeat, so the colour test covers the repeat as well.
        settings = settingsWithIds({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
        device = settings->GetDeviceInfo(14);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use device
        // without a null check.
        ASSERT_NE(device, nullptr);
    }

    std::unique_ptr<TAppSettings> settings;
    // Shares ownership with the list in settings: an edit made through this pointer is an edit of
    // the settings, and a reset of device 14 shows up here.
    TDeviceInfoPtr device;
};

TEST_F(SectionReset, ColourTakesThePaletteEntryOfThePosition)
{
    // Both colours are spoiled first. Icon must come back from the palette entry for position 13,
    // MeasNg from a fixed default, and the section has to keep its DeviceId of 14.
    device->Display->Color->Icon = 0;
    device->Display->Color->MeasNg = 0x00123456;
    ASSERT_TRUE(settings->TrySetDefaultDeviceValue(14, SettingFileColour));
    EXPECT_EQ(device->Display->Color->Icon, 0x00528A00); // position 13
    EXPECT_EQ(device->Display->Color->MeasNg, 0x000000FF);
    EXPECT_EQ(device->Display->Color->DeviceId, 14);
}

// The record's own defaults, not the generated key a new device gets.
TEST_F(SectionReset, ShortcutGivesTheRecordDefaultsNotTheGeneratedKey)
{
    // This reference is read again after the reset, so the test relies on the shortcut record
    // being reset in place. Swapping in a new record would leave keys pointing at the old one.
    TShortcutSettings &keys = *device->Display->Shortcut;
    // A precondition: the key must differ from 17 beforehand, or the check after the reset would
    // prove nothing.
    ASSERT_EQ(keys.ChangeW, 0x0252); // CTRL+R, generated when the device was added
    keys.Records = 1;
    ASSERT_TRUE(settings->TrySetDefaultDeviceValue(14, SettingFileShortcut));
    EXPECT_EQ(keys.Records, 120);
    EXPECT_EQ(keys.Delete, 119);
    EXPECT_EQ(keys.Preset, 122);
    EXPECT_EQ(keys.BatchRecord, 121);
    EXPECT_EQ(keys.ChangeW, 17);
    EXPECT_EQ(keys.DeviceId, 14);

    // Device 1 ends at 17 as well, so the value a reset gives doesn't depend on the device id, as
    // a generated key would have to.
    ASSERT_TRUE(settings->TrySetDefaultDeviceValue(1, SettingFileShortcut));
    EXPECT_EQ(settings->GetDeviceInfo(1)->Display->Shortcut->ChangeW, 17);
}

TEST_F(SectionReset, EachSectionReturnsToItsProductDefaults)
{
    // The defaults come from the device's product as it stands now.
    device->ProductId = angleProductId;
    const TProductInfo &angle = product(*settings, angleProductId);

    // Used only to set values before the reset. Afterwards the fields are reached through device
    // again, so the checks hold whether the reset refills the section or replaces it.
    TExcelSettings &excel = *device->OutPut->Excel;
    excel.OutputFilePath = QStringLiteral("book.xlsx");
    excel.NoticeCellWriteNext(5, 5);
    ASSERT_TRUE(settings->TrySetDefaultDeviceValue(14, SettingFileSpreadsheet));
    EXPECT_TRUE(device->OutPut->Excel->OutputFilePath.isEmpty());
    // (-1, -1) means that no write position is saved. The (5, 5) set above would otherwise survive
    // as a position in a file that is no longer chosen.
    EXPECT_EQ(*device->OutPut->Excel->CellWriteNext, TVector(-1, -1));
    EXPECT_EQ(device->OutPut->Excel->DeviceId, 14);

    device->OutPut->Csv->Interval = TMeasureIntervel(5.0, 5.0);
    device->OutPut->Csv->IntervalUnits = 1;
    ASSERT_TRUE(settings->TrySetDefaultDeviceValue(14, SettingFileCsv));
    // The first part comes from the product and the second is a fixed 0.1, so this check also
    // shows that the defaults are taken from the angle product and not from the caliper the device
    // was created as.
    EXPECT_EQ(device->OutPut->Csv->Interval, TMeasureIntervel(angle.MesvalInterval, 0.1));
    EXPECT_EQ(device->OutPut->Csv->IntervalUnits, 0);

    device->OutPut->Other->AppName = QStringLiteral("Editor");
    ASSERT_TRUE(settings->TrySetDefaultDeviceValue(14, SettingFileKeystroke));
    EXPECT_TRUE(device->OutPut->Other->AppName.isEmpty());

    device->Display->Screen->Units = 2;
    device->Display->Screen->Digits = 3;
    ASSERT_TRUE(settings->TrySetDefaultDeviceValue(14, SettingFileDisplay));
    EXPECT_EQ(device->Display->Screen->Units, 1);
    EXPECT_EQ(device->Display->Screen->Digits, 0);

    device->Measurement->Sound->Voice = false;
    ASSERT_TRUE(settings->TrySetDefaultDeviceValue(14, SettingFileSound));
    EXPECT_TRUE(device->Measurement->Sound->Voice);

    device->Measurement->Tol->UpperLimit = 4.0;
    ASSERT_TRUE(settings->TrySetDefaultDeviceValue(14, SettingFileTolerance));
    EXPECT_DOUBLE_EQ(device->Measurement->Tol->UpperLimit, 1.0);

    device->Measurement->Device->Mode = 0;
    device->Measurement->Device->ComNumber = 7;
    // The reset must bring back the device's own id, 14, and not a constant. ComNumber, in
    // contrast, drops to a plain 0.
    device->Measurement->Device->AntDevNo = 1;
    ASSERT_TRUE(settings->TrySetDefaultDeviceValue(14, SettingFileInstrument));
    EXPECT_EQ(device->Measurement->Device->Mode, 5);
    EXPECT_EQ(device->Measurement->Device->Digits, angle.ProductSetting.InitDigit);
    EXPECT_EQ(device->Measurement->Device->ComNumber, 0);
    EXPECT_EQ(device->Measurement->Device->AntDevNo, 14);
    EXPECT_EQ(device->Measurement->Device->ModelName, angle.Name);
}

// A code that matches no section is not an error: the call still returns true as long as the
// device and its product are found. A true result therefore doesn't prove that anything was reset.
TEST_F(SectionReset, OtherSectionCodesChangeNothing)
{
    device->Measurement->Tol->UpperLimit = 4.0;
    device->Display->Color->Icon = 0;
    for (const int setType : {0, 10, -1}) {
        EXPECT_TRUE(settings->TrySetDefaultDeviceValue(14, setType));
        EXPECT_DOUBLE_EQ(device->Measurement->Tol->UpperLimit, 4.0);
        EXPECT_EQ(device->Display->Color->Icon, 0);
    }
}

TEST_F(SectionReset, UnknownDeviceFails)
{
    TraceCapture trace;
    EXPECT_FALSE(settings->TrySetDefaultDeviceValue(50, SettingFileTolerance));
    // An unknown device fails silently, while an unknown product, in the next test, leaves a trace
    // line. Both return false, so the trace is what tells them apart.
    EXPECT_TRUE(trace.Lines().isEmpty());
}

TEST_F(SectionReset, DeviceWithUnknownProductFailsWithATrace)
{
    device->ProductId = unknownProductId;
    device->Measurement->Tol->UpperLimit = 4.0;

    TraceCapture trace;
    EXPECT_FALSE(settings->TrySetDefaultDeviceValue(14, SettingFileTolerance));
    // The product is looked up before the section is touched, so a failed reset leaves the old
    // limit of 4.0 in place and no half-reset section.
    EXPECT_DOUBLE_EQ(device->Measurement->Tol->UpperLimit, 4.0);
    EXPECT_TRUE(trace.Contains(
        QStringLiteral("[DBG] TrySetDefaultDeviceValue productinfo get error. product id: 999")));
}

// ---------------------------------------------------------------------------
// Catalogue upkeep

TEST(CatalogueUpkeep, UpdateProductInfoListBuildsANewCatalogue)
{
    TAppSettings settings;
    // Holding the old catalogue keeps it alive, so the new one can't be allocated at the same
    // address and the pointer comparison below is meaningful.
    const auto before = settings.ProductInfoList;
    settings.UpdateProductInfoList();
    ASSERT_NE(settings.ProductInfoList, nullptr);
    EXPECT_NE(settings.ProductInfoList, before);
    EXPECT_EQ(settings.ProductInfoList->ComList.size(), 45u);
}

// Both model names are changed, but only the device whose product is in the catalogue gets its
// name rewritten. A device with an unknown product keeps the name it has and stays in the list.
TEST(CatalogueUpkeep, UpdateDeviceInfoListRestoresModelNamesOfKnownProducts)
{
    auto settings = settingsWithIds({1, 2});
    const TDeviceInfoPtr known = settings->GetDeviceInfo(1);
    const TDeviceInfoPtr unknown = settings->GetDeviceInfo(2);
    known->Measurement->Device->ModelName = QStringLiteral("old");
    unknown->ProductId = unknownProductId;
    unknown->Measurement->Device->ModelName = QStringLiteral("kept");

    settings->UpdateDeviceInfoList();

    EXPECT_EQ(known->Measurement->Device->ModelName, product(*settings, caliperProductId).Name);
    EXPECT_EQ(unknown->Measurement->Device->ModelName, QStringLiteral("kept"));
}

// ---------------------------------------------------------------------------
// Lookups

class Lookups : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creation order sets the ids the tests below rely on: the caliper is device 1 and the
        // angle device is 2. Both are then renamed, so that lookups by name don't depend on the
        // catalogue's product names.
        caliper = settings.CreateDeviceInfo(product(settings, caliperProductId));
        angle = settings.CreateDeviceInfo(product(settings, angleProductId));
        ASSERT_NE(caliper, nullptr);
        ASSERT_NE(angle, nullptr);
        caliper->Name = QStringLiteral("Left Gauge");
        angle->Name = QStringLiteral("Angle");
    }

    TAppSettings settings;
    TDeviceInfoPtr caliper;
    TDeviceInfoPtr angle;
};

TEST_F(Lookups, FindTheDeviceAndItsProduct)
{
    EXPECT_EQ(settings.GetDeviceInfo(1), caliper);
    EXPECT_EQ(settings.GetDeviceInfo(2), angle);
    EXPECT_EQ(settings.GetDeviceInfo(3), nullptr);

    // This GetProductInfo takes a device id, unlike the catalogue method of the same name. Here 2
    // is also the caliper's product id, so getting product 27 back shows that the number was read
    // as device 2.
    ASSERT_NE(settings.GetProductInfo(2), nullptr);
    EXPECT_EQ(settings.GetProductInfo(2)->ProductId, angleProductId);
    EXPECT_EQ(settings.GetProductInfo(3), nullptr);
    // The device still exists, but its product id is in no catalogue entry, so the lookup gives
    // null just as it does for a missing device.
    caliper->ProductId = unknownProductId;
    EXPECT_EQ(settings.GetProductInfo(1), nullptr);
}

// A list shared with a partial settings holder may hold section records and
// empty places besides devices; the device views see only the devices.
TEST_F(Lookups, SeeOnlyTheDevicesOfTheList)
{
    auto section = std::make_shared<TDeviceCommon>();
    // The same id as the angle device, and placed ahead of it in the list, so a lookup that went
    // by id without checking the type would stop at this record.
    section->DeviceId = 2;
    settings.DeviceInfoList->insert(settings.DeviceInfoList->begin(), section);
    // After both inserts the list reads section, caliper, null, angle. Devices() has to skip the
    // first and third entries and keep the order of the rest.
    settings.DeviceInfoList->insert(settings.DeviceInfoList->begin() + 2, nullptr);

    EXPECT_EQ(settings.Devices(), (std::vector<TDeviceInfoPtr>{caliper, angle}));
    EXPECT_EQ(settings.GetDeviceInfo(2), angle);
    EXPECT_EQ(settings.Clone()->Devices().size(), 2u);
}

TEST_F(Lookups, AskTheCatalogueAboutTheDevicesProduct)
{
    // Of the two devices only the angle one has a two-axis product. An id with no device gives
    // false here and an empty name from the icon lookups, so callers can't tell it from a plain
    // "no".
    EXPECT_FALSE(settings.CheckVector2(1));
    EXPECT_TRUE(settings.CheckVector2(2));
    EXPECT_FALSE(settings.CheckVector2(3));

    EXPECT_EQ(settings.GetSeriesIconName(1), QStringLiteral("PngImage_24"));
    EXPECT_EQ(settings.GetSeriesIconName(2), QStringLiteral("PngImage_26"));
    EXPECT_TRUE(settings.GetSeriesIconName(3).isEmpty());

    EXPECT_EQ(settings.GetBatteryIconName(1, 0), QStringLiteral("Png_bat_low"));
    EXPECT_TRUE(settings.GetBatteryIconName(1, 1).isEmpty());
    EXPECT_TRUE(settings.GetBatteryIconName(3, 0).isEmpty());
}

// The whole name has to match, letter case included: "left gauge" and "Left" both give -1, the
// result for no match.
TEST_F(Lookups, DeviceIdByNameIsCaseSensitive)
{
    EXPECT_EQ(settings.GetDeviceId(QStringLiteral("Left Gauge")), 1);
    EXPECT_EQ(settings.GetDeviceId(QStringLiteral("Angle")), 2);
    EXPECT_EQ(settings.GetDeviceId(QStringLiteral("left gauge")), -1);
    EXPECT_EQ(settings.GetDeviceId(QStringLiteral("Left")), -1);
    EXPECT_EQ(settings.GetDeviceId(QString()), -1);

    // Names need not be unique. With both devices called "Left Gauge" the first in the list wins,
    // so the result is 1 and device 2 can't be found by name.
    angle->Name = QStringLiteral("Left Gauge");
    EXPECT_EQ(settings.GetDeviceId(QStringLiteral("Left Gauge")), 1);
}

// ---------------------------------------------------------------------------
// Record positions

class RecordPositions : public Lookups {};

// The three calls take a device id first and write to that device's spreadsheet section. (7, 3) is
// row 7, column 3. The caliper's position is checked at the end to show that other devices are
// left alone.
TEST_F(RecordPositions, UpdateTheDevicesSpreadsheetSection)
{
    settings.UpdateCellWriteNext(2, 7, 3);
    settings.UpdateSheetWrite(2, 4);
    settings.NoticePrevRecExistFlg(2, true);

    const TExcelSettings &excel = *angle->OutPut->Excel;
    EXPECT_EQ(*excel.CellWriteNext, TVector(7, 3));
    EXPECT_EQ(excel.WritingSheetIndex, 4);
    EXPECT_TRUE(excel.PrevRecExistFlg);
    EXPECT_EQ(*caliper->OutPut->Excel->CellWriteNext, TVector(-1, -1));
}

TEST_F(RecordPositions, UnknownDeviceChangesNothing)
{
    // No device has id 9. The calls report nothing back, so the test looks at both existing
    // devices to see that neither was changed in its place.
    settings.UpdateCellWriteNext(9, 7, 3);
    settings.UpdateSheetWrite(9, 4);
    settings.NoticePrevRecExistFlg(9, true);
    settings.UpdateMultipleWriteIndex(9, 0);
    for (const TDeviceInfoPtr &device : {caliper, angle}) {
        EXPECT_EQ(*device->OutPut->Excel->CellWriteNext, TVector(-1, -1));
        EXPECT_EQ(device->OutPut->Excel->WritingSheetIndex, 0);
        EXPECT_FALSE(device->OutPut->Excel->PrevRecExistFlg);
    }
}

TEST_F(RecordPositions, MultipleWriteIndexFollowsTheBlocks)
{
    TExcelSettings &excel = *angle->OutPut->Excel;
    settings.UpdateMultipleWriteIndex(2, 0); // no blocks: nothing happens
    // The range still has its default start of (1, 1), so an index with no blocks behind it leaves
    // the range alone.
    EXPECT_EQ(*excel.CellRangeStart, TVector(1, 1));

    excel.MultipleInfo->push_back(makeBlock({2, 2}, {9, 2}));
    excel.MultipleInfo->push_back(makeBlock({2, 5}, {9, 5}));
    // The index counts from zero, so 1 picks the second block, and its corners (2, 5) and (9, 5)
    // are copied into the section's current range.
    settings.UpdateMultipleWriteIndex(2, 1);
    EXPECT_EQ(excel.MultipleIndex, 1);
    EXPECT_EQ(*excel.CellRangeStart, TVector(2, 5));
    EXPECT_EQ(*excel.CellRangeEnd, TVector(9, 5));

    // The capture starts after the valid calls, so the two lines counted below belong to the two
    // refused indexes: 2, which is one past the last block, and -1.
    TraceCapture trace;
    settings.UpdateMultipleWriteIndex(2, 2);
    settings.UpdateMultipleWriteIndex(2, -1);
    EXPECT_EQ(excel.MultipleIndex, 1);
    EXPECT_EQ(*excel.CellRangeStart, TVector(2, 5));
    EXPECT_EQ(trace.Lines().size(), 2);
}

// ---------------------------------------------------------------------------
// Assign and Clone

class SettingsCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The options below are set to values that differ from a new object's, so a field that a
        // copy misses shows up as its default.
        source.CreateDeviceInfo(product(source, caliperProductId));
        source.CreateDeviceInfo(product(source, angleProductId));
        source.AutoUpDate = false;
        source.SettingFilePath = QStringLiteral("C:/settings");
        source.Style = QStringLiteral("Windows");
        source.Language = 1;
        source.Version = QStringLiteral("1.0.2");
        source.ConnectHelp = false;
        source.WindowState = 2;
        source.ActivePage = 1;
        source.BatchType = 3;
        source.LittleWindow->Status = false;
        source.ProxyAppSetting->IpAddr = QStringLiteral("proxy.example");
    }

    // The expected values are written out here instead of being read from source, so a change to
    // an option in SetUp has to be repeated here. The proxy is left to the tests, since they
    // compare its pointer.
    static void expectSameOptions(const TAppSettings &copy)
    {
        EXPECT_FALSE(copy.AutoUpDate);
        EXPECT_EQ(copy.SettingFilePath, QStringLiteral("C:/settings"));
        EXPECT_EQ(copy.Style, QStringLiteral("Windows"));
        EXPECT_EQ(copy.Language, 1);
        EXPECT_EQ(copy.Version, QStringLiteral("1.0.2"));
        EXPECT_FALSE(copy.ConnectHelp);
        EXPECT_EQ(copy.WindowState, 2);
        EXPECT_EQ(copy.ActivePage, 1);
        EXPECT_EQ(copy.BatchType, 3);
        EXPECT_FALSE(copy.LittleWindow->Status);
    }

    TAppSettings source;
};

TEST_F(SettingsCopies, AssignSharesDevicesWindowAndProxy)
{
    TAppSettings target;
    // The catalogue is the part Assign doesn't take over: target must still hold the one it was
    // built with.
    const auto ownCatalogue = target.ProductInfoList;
    ASSERT_TRUE(target.Assign(source));

    expectSameOptions(target);
    EXPECT_EQ(target.DeviceInfoList, source.DeviceInfoList);
    EXPECT_EQ(target.LittleWindow, source.LittleWindow);
    EXPECT_EQ(target.ProxyAppSetting, source.ProxyAppSetting);
    EXPECT_EQ(target.ProductInfoList, ownCatalogue);

    // Sharing has consequences in both directions: an edit to a device in source is visible
    // through target, and a device added to source turns up in target as device 3, because both
    // hold the same list object.
    source.GetDeviceInfo(1)->Measurement->Tol->UpperLimit = 0.3;
    EXPECT_DOUBLE_EQ(target.GetDeviceInfo(1)->Measurement->Tol->UpperLimit, 0.3);
    source.CreateDeviceInfo(product(source, caliperProductId));
    EXPECT_NE(target.GetDeviceInfo(3), nullptr);
}

TEST_F(SettingsCopies, CloneIsDeepExceptProxyAndBlockLists)
{
    const std::shared_ptr<TAppSettings> clone = source.Clone();
    ASSERT_NE(clone, nullptr);
    expectSameOptions(*clone);
    ASSERT_EQ(clone->DeviceInfoList->size(), 2u);
    EXPECT_NE(clone->DeviceInfoList, source.DeviceInfoList);
    EXPECT_NE(clone->LittleWindow, source.LittleWindow);
    EXPECT_NE(clone->ProductInfoList, source.ProductInfoList);
    EXPECT_EQ(clone->GetDeviceInfo(2)->ProductId, angleProductId);

    // These edits are made after the copy, so the clone has to keep the values from before: limit
    // 1.0, interval 200 and Analog true.
    source.GetDeviceInfo(1)->Measurement->Tol->UpperLimit = 0.3;
    source.GetDeviceInfo(1)->OutPut->Csv->Interval.Millisecond = 900.0;
    source.LittleWindow->Analog = false;
    EXPECT_DOUBLE_EQ(clone->GetDeviceInfo(1)->Measurement->Tol->UpperLimit, 1.0);
    EXPECT_DOUBLE_EQ(clone->GetDeviceInfo(1)->OutPut->Csv->Interval.Millisecond, 200.0);
    EXPECT_TRUE(clone->LittleWindow->Analog);

    // Shared on purpose: the proxy object and the multi-range blocks.
    EXPECT_EQ(clone->ProxyAppSetting, source.ProxyAppSetting);
    clone->ProxyAppSetting->PortNum = 8080;
    EXPECT_EQ(source.ProxyAppSetting->PortNum, 8080);
    // The copied device has its own Excel section, but the block list inside it is the same
    // object, so a block added through the clone appears in source. Code that edits a clone's
    // blocks is editing the original's too.
    clone->GetDeviceInfo(1)->OutPut->Excel->MultipleInfo->push_back(makeBlock({1, 1}, {5, 1}));
    EXPECT_EQ(source.GetDeviceInfo(1)->OutPut->Excel->MultipleInfo->size(), 1u);
}

// A plain TSettingsCommon has a device list and none of the application options. The call still
// succeeds: the list is shared, and the options of target stay as they were.
TEST_F(SettingsCopies, AssignFromAPlainHolderTakesOnlyTheList)
{
    TSettingsCommon holder;
    TAppSettings target;
    ASSERT_TRUE(target.Assign(holder));
    EXPECT_EQ(target.DeviceInfoList, holder.DeviceInfoList);
    EXPECT_TRUE(target.AutoUpDate);
    EXPECT_EQ(target.Style, QStringLiteral("Tablet Light"));
}

TEST_F(SettingsCopies, AssignFromAnUnrelatedRecordIsRefused)
{
    TAppSettings target;
    // Kept for comparison, to show that the refused call didn't swap the list before finding out
    // that the record was of the wrong type.
    const auto list = target.DeviceInfoList;
    TraceCapture trace;
    EXPECT_FALSE(target.Assign(*source.LittleWindow));
    EXPECT_EQ(target.DeviceInfoList, list);
    EXPECT_EQ(trace.Lines().size(), 1);
}

// ---------------------------------------------------------------------------
// Comparing live and edited settings

class SpreadsheetTargetChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        live.CreateDeviceInfo(product(live, caliperProductId));
        live.CreateDeviceInfo(product(live, caliperProductId));
        for (const int id : {1, 2}) {
            // The saved position, cell (8, 3) on sheet 1 with the flag set, differs in every part
            // from what a reset gives: the range start (2, 2), sheet 0 and a cleared flag. A kept
            // position and a reset one can't be confused.
            TExcelSettings &excel = *live.GetDeviceInfo(id)->OutPut->Excel;
            excel.OutputFilePath = QStringLiteral("C:/book.xlsx");
            excel.OutputSheet = QStringLiteral("First");
            excel.OutputEndSheet = QStringLiteral("Last");
            *excel.CellRangeStart = TVector(2, 2);
            *excel.CellRangeEnd = TVector(20, 4);
            excel.NoticeCellWriteNext(8, 3);
            excel.NoticeSheetNoWrite(1);
            excel.NoticePrevRecExistFlg(true);
        }
        // Cloning comes last, so edited starts out equal to live in every compared field and each
        // test adds its own difference.
        edited = live.Clone();
    }

    // The section is looked up on each call because edited may be replaced by a new clone; a
    // reference kept from before that would belong to the old object.
    TExcelSettings &editedExcel(int id) { return *edited->GetDeviceInfo(id)->OutPut->Excel; }

    void expectPositionKept(int id)
    {
        EXPECT_EQ(*editedExcel(id).CellWriteNext, TVector(8, 3));
        EXPECT_EQ(editedExcel(id).WritingSheetIndex, 1);
        EXPECT_TRUE(editedExcel(id).PrevRecExistFlg);
    }

    TAppSettings live;
    std::shared_ptr<TAppSettings> edited;
};

TEST_F(SpreadsheetTargetChange, UnchangedTargetKeepsThePosition)
{
    // Memo and CellInterval take no part in the comparison, so changing them must not cost the
    // user the saved position.
    editedExcel(1).Memo = QStringLiteral("not compared");
    editedExcel(1).CellInterval = 3;
    TAppSettings::UpdateSettingDeviceInfoList(live, *edited);
    expectPositionKept(1);
    expectPositionKept(2);
}

TEST_F(SpreadsheetTargetChange, EachComparedFieldResetsThePosition)
{
    using Change = void (*)(TExcelSettings &);
    const std::vector<std::pair<const char *, Change>> changes = {
        {"file", [](TExcelSettings &e) { e.OutputFilePath = QStringLiteral("C:/other.xlsx"); }},
        {"file letter case", [](TExcelSettings &e) { e.OutputFilePath = QStringLiteral("C:/Book.xlsx"); }},
        {"first sheet", [](TExcelSettings &e) { e.OutputSheet = QStringLiteral("Second"); }},
        {"end sheet", [](TExcelSettings &e) { e.OutputEndSheet = QStringLiteral("Other"); }},
        {"start row", [](TExcelSettings &e) { e.CellRangeStart->X = 3; }},
        {"start column", [](TExcelSettings &e) { e.CellRangeStart->Y = 3; }},
        {"end row", [](TExcelSettings &e) { e.CellRangeEnd->X = 21; }},
        {"end column", [](TExcelSettings &e) { e.CellRangeEnd->Y = 5; }},
    };
    for (const auto &[name, change] : changes) {
        // A fresh clone for each entry, so exactly one field differs at a time and a failure,
        // labelled with the entry's name, points to that field.
        edited = live.Clone();
        change(editedExcel(1));
        TAppSettings::UpdateSettingDeviceInfoList(live, *edited);

        const TExcelSettings &excel = editedExcel(1);
        // The position goes to the start of the edited range and not to (-1, -1). For "start row"
        // that is (3, 2); for "file" it is the unchanged (2, 2).
        EXPECT_EQ(*excel.CellWriteNext, *excel.CellRangeStart) << name;
        EXPECT_EQ(excel.WritingSheetIndex, 0) << name;
        EXPECT_FALSE(excel.PrevRecExistFlg) << name;
        EXPECT_EQ(excel.MultipleIndex, 0) << name;
        // Devices are judged one by one: device 2 had no change, so it keeps (8, 3) even though
        // device 1 was reset in the same call.
        expectPositionKept(2);
        // The live settings are only read.
        EXPECT_EQ(*live.GetDeviceInfo(1)->OutPut->Excel->CellWriteNext, TVector(8, 3)) << name;
    }
}

TEST_F(SpreadsheetTargetChange, ResetWithBlocksStartsAtBlockZero)
{
    TExcelSettings &excel = editedExcel(1);
    // Clone shares the block list, so these blocks appear in the live device as well. The reset is
    // set off by the changed end sheet below, not by the blocks.
    excel.MultipleInfo->push_back(makeBlock({5, 5}, {9, 5}));
    excel.MultipleInfo->push_back(makeBlock({5, 7}, {9, 7}));
    // Starting from 1 makes the return to block 0 visible.
    excel.MultipleIndex = 1;
    excel.OutputEndSheet = QStringLiteral("Other");

    TAppSettings::UpdateSettingDeviceInfoList(live, *edited);

    // The write position takes the range start as it stood, then block 0
    // becomes the range.
    EXPECT_EQ(*excel.CellWriteNext, TVector(2, 2));
    EXPECT_EQ(excel.MultipleIndex, 0);
    EXPECT_EQ(*excel.CellRangeStart, TVector(5, 5));
    EXPECT_EQ(*excel.CellRangeEnd, TVector(9, 5));
    EXPECT_EQ(excel.WritingSheetIndex, 0);
    EXPECT_FALSE(excel.PrevRecExistFlg);
}

TEST_F(SpreadsheetTargetChange, DevicesInOnlyOneObjectAreLeftAlone)
{
    // Deleting 1 first makes the new device take id 1 and the front of the list. Renumbering it to
    // 3 then leaves edited with devices 3 and 2, while live has 1 and 2.
    edited->DeleteDeviceInfo(1);
    const TDeviceInfoPtr added = edited->CreateDeviceInfo(product(*edited, caliperProductId));
    ASSERT_EQ(added->DeviceId, 1);
    added->DeviceId = 3; // only the edited object has device 3
    added->OutPut->Excel->NoticeCellWriteNext(6, 6);
    // Live device 1 has no partner in edited. If devices were paired by list position, it would be
    // compared with device 3, whose target is different, and the position (6, 6) would be lost.
    live.GetDeviceInfo(1)->OutPut->Excel->OutputSheet = QStringLiteral("Changed");

    TAppSettings::UpdateSettingDeviceInfoList(live, *edited);

    EXPECT_EQ(*added->OutPut->Excel->CellWriteNext, TVector(6, 6));
    expectPositionKept(2);
}

struct PrevRecCase {
    const char *name;
    // Compared with a range start that the test fixes at (2, 3).
    TVector writeNext;
    int multipleIndex;
    bool expected;
};

void PrintTo(const PrevRecCase &c, std::ostream *os)
{
    *os << c.name;
}

class PrevRecExist : public ::testing::TestWithParam<PrevRecCase> {};

TEST_P(PrevRecExist, FollowsTheSavedPosition)
{
    const PrevRecCase &c = GetParam();
    TAppSettings settings;
    // The pointer returned by CreateDeviceInfo is a temporary, but the device list also holds the
    // device, so the reference to its section stays valid while settings exists.
    TExcelSettings &excel = *settings.CreateDeviceInfo(product(settings, caliperProductId))->OutPut->Excel;
    *excel.CellRangeStart = TVector(2, 3);
    *excel.CellWriteNext = c.writeNext;
    excel.MultipleIndex = c.multipleIndex;
    // The flag starts as the opposite of the expected result, so the call has to write it both
    // when setting and when clearing.
    excel.PrevRecExistFlg = !c.expected;

    TAppSettings::SetPrevRecExistFlg(settings);
    EXPECT_EQ(excel.PrevRecExistFlg, c.expected);
}

// The flag is cleared in two situations: when both coordinates are -1, whatever the block index,
// and when the position equals the range start in block 0. Everything else sets it. So (2, 3)
// gives false at index 0 but true at index 1, where an earlier block lies behind, and (-1, 3)
// counts as a saved position because just one coordinate is unset.
INSTANTIATE_TEST_SUITE_P(
    Positions, PrevRecExist,
    ::testing::Values(PrevRecCase{"none saved", {-1, -1}, 0, false},
                      PrevRecCase{"none saved, later block", {-1, -1}, 2, false},
                      PrevRecCase{"at the range start", {2, 3}, 0, false},
                      PrevRecCase{"at the start of a later block", {2, 3}, 1, true},
                      PrevRecCase{"row behind", {5, 3}, 0, true},
                      PrevRecCase{"column behind", {2, 4}, 0, true},
                      PrevRecCase{"only the row unset", {-1, 3}, 0, true}),
    test::CaseName());

} // namespace
} // namespace davro
