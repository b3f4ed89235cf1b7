/*
 * Checks how one kind of per-device settings section is exported to a JSON file and merged back
 * into a settings object. A test builds its settings from the golden data file or from freshly
 * created devices, runs an export or import, and often compares the serialized text of the whole
 * object before and after. Equal text means that nothing was taken, so the result of the call and
 * its effect are judged separately. The fixture supplies a temporary directory for tests that need
 * a file on disk; the remaining import tests pass their text in memory. Where a trace is expected,
 * the capture has to exist before the import runs.
 */
#include "model/AppSettings.h"
#include "CaseName.h"
#include "QtPrinters.h"
#include "TraceCapture.h"
#include "model/DeviceInfo.h"
#include "model/PartialSettingsFile.h"
#include "model/SettingsFile.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace davro;
using Json = nlohmann::ordered_json;

namespace {

// Used both to read the golden file and to write the fingerprints. Fingerprints are compared with
// one another, so they have to be made with the same key.
const TCipherKey TestKey{QStringLiteral("settings-file-test-key-not-for-installations"),
                         QStringLiteral("golden")};

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// non-empty expected text fails in both cases.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Serializes the whole settings object rather than the section under test, so an import that also
// touched another section or another device would show up in the comparison.
QByteArray Fingerprint(const TAppSettings &settings)
{
    return SettingsFileText(settings, TestKey);
}

// Devices 1 (product 2: modes 0..3, no references), 3 (product 27) and 5
// (product 25: no modes).
std::unique_ptr<TAppSettings> GoldenSettings()
{
    auto settings = std::make_unique<TAppSettings>();
    // EXPECT rather than ASSERT, because a fatal GoogleTest assertion can only be used in a
    // function returning void. After a failed load the failure is recorded and the caller still
    // gets a settings object to dereference.
    EXPECT_TRUE(ReadSettingsFile(
        *settings, QDir(QStringLiteral(DAVRO_TEST_DATA_DIR)).filePath(QStringLiteral("Setting.golden.json")),
        TestKey));
    return settings;
}

// Settings whose devices have the given ids, all of one product.
std::unique_ptr<TAppSettings> SettingsWithIds(std::initializer_list<int> ids, int productId)
{
    auto settings = std::make_unique<TAppSettings>();
    // The list must not be empty: max_element would then return the end iterator, which is
    // dereferenced here.
    const int last = *std::max_element(ids.begin(), ids.end());
    // Relies on new devices being numbered 1, 2, 3 and so on. For {2, 4} four devices are created
    // and 1 and 3 are deleted again. Deleting waits until all of them exist, so a gap cannot
    // influence the numbering of a later device.
    for (int id = 1; id <= last; ++id) {
        // The product must be in the catalogue, since the lookup result is dereferenced without a
        // check.
        settings->CreateDeviceInfo(*settings->ProductInfoList->GetProductInfo(productId));
    }
    for (int id = 1; id <= last; ++id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            settings->DeleteDeviceInfo(id);
        }
    }
    return settings;
}

// An instrument section of device 1 with the values a product may not offer.
QByteArray DeviceSection(const char *reference, int mode, int digits)
{
    // Fields that are not set below keep the defaults of TDeviceSettings, so cases built from this
    // function differ only in reference, mode and digits.
    TDeviceSettings section;
    section.DeviceId = 1;
    section.Reference = QString::fromLatin1(reference);
    section.Mode = mode;
    section.Digits = digits;
    return QByteArray::fromStdString(DeviceSettingsJson(section).dump());
}

class PartialSettingsFile : public ::testing::Test {
protected:
    // Export and import in one test reach the same file by leaving out the name. The call only
    // builds a path and creates nothing on disk.
    QString Path(const char *name = "Part.Json") const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};

// ---------------------------------------------------------------------------
// Export

TEST_F(PartialSettingsFile, ExportWritesTheSectionOfEveryDeviceInListOrder)
{
    const std::unique_ptr<TAppSettings> settings = GoldenSettings();
    ASSERT_EQ(ExportPartSettings(*settings, SettingFileSound, Path()), TFileExportResult::Written);
    // Compared byte for byte, so the text also pins the key order, the indentation of four spaces,
    // the number format (60.0, not 60) and the absence of a final line break.
    const QByteArray expected = R"({
    "DeviceInfoList": [
        {
            "Tolerance": true,
            "Receive": false,
            "RecordOK": true,
            "Voice": false,
            "VoiceInterval": 0.1,
            "DeviceId": 1
        },
        {
            "Tolerance": true,
            "Receive": true,
            "RecordOK": true,
            "Voice": true,
            "VoiceInterval": 0.5,
            "DeviceId": 3
        },
        {
            "Tolerance": false,
            "Receive": false,
            "RecordOK": false,
            "Voice": false,
            "VoiceInterval": 60.0,
            "DeviceId": 5
        }
    ]
})";
    EXPECT_EQ(ReadBytes(Path()), expected);

    // Importing a file into the settings it was exported from must leave them as they were.
    const QByteArray before = Fingerprint(*settings);
    ASSERT_TRUE(ImportPartSettingsFile(*settings, Path(), SettingFileSound));
    EXPECT_EQ(Fingerprint(*settings), before);
}

TEST_F(PartialSettingsFile, EveryKindRoundTripsIntoDevicesWhoseSectionWasReset)
{
    // Counts through the kinds as consecutive integers. Each round overwrites the file of the
    // round before.
    for (int kind = SettingFileSpreadsheet; kind <= SettingFileInstrument; ++kind) {
        SCOPED_TRACE(kind);
        // The golden screen sections hold their products' defaults; this one
        // does not, so that a reset shows.
        const std::unique_ptr<TAppSettings> source = GoldenSettings();
        source->GetDeviceInfo(3)->Display->Screen->Units = UnitMmPerM;
        ASSERT_EQ(ExportPartSettings(*source, kind, Path()), TFileExportResult::Written);

        const std::unique_ptr<TAppSettings> target = GoldenSettings();
        // The target gets the same unusual unit as the source. Kinds that neither reset nor import
        // the screen section would otherwise leave the two objects different in the final
        // comparison. For the display kind the reset below removes the unit and the import has to
        // bring it back.
        target->GetDeviceInfo(3)->Display->Screen->Units = UnitMmPerM;
        for (const int id : {1, 3, 5}) {
            ASSERT_TRUE(target->TrySetDefaultDeviceValue(id, kind));
        }
        // Proves that the reset changed something. If it had not, the equality after the import
        // would hold even for an import that did nothing.
        ASSERT_NE(Fingerprint(*target), Fingerprint(*source));

        const test::TraceCapture capture;
        ASSERT_TRUE(ImportPartSettingsFile(*target, Path(), kind));
        EXPECT_EQ(Fingerprint(*target), Fingerprint(*source));
        EXPECT_TRUE(capture.Contains(QStringLiteral(">>>> TryImportPartSettings %1 Success!")
                                         .arg(PartSettingsSectionName(kind))));
    }
}

TEST_F(PartialSettingsFile, ExportWithoutDevicesWritesNothingAndSaysSo)
{
    const TAppSettings empty;
    EXPECT_EQ(ExportPartSettings(empty, SettingFileTolerance, Path()), TFileExportResult::NothingToExport);
    // The member function must report the same result as the free function it stands beside.
    EXPECT_EQ(empty.fileExport(Path(), SettingFileTolerance), TFileExportResult::NothingToExport);
    // Not even an empty file may be left behind.
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST_F(PartialSettingsFile, TheSettingsObjectDispatchesTheKinds)
{
    const std::unique_ptr<TAppSettings> source = GoldenSettings();
    source->GetDeviceInfo(3)->Measurement->Tol->UpperLimit = 7.5;
    ASSERT_EQ(source->fileExport(Path(), SettingFileTolerance), TFileExportResult::Written);
    const std::unique_ptr<TAppSettings> target = GoldenSettings();
    ASSERT_TRUE(target->fileImport(Path(), SettingFileTolerance));
    EXPECT_EQ(target->GetDeviceInfo(3)->Measurement->Tol->UpperLimit, 7.5);
}

TEST(PartialSettingsFileName, IsThePrefixOfTheKindWithTheLocalTime)
{
    // Month, day, minute and second have one digit each, so the expected names show the zero
    // padding: 3 March, 14:05:09 becomes 0303-140509.
    const QDateTime time(QDate(2025, 3, 3), QTime(14, 5, 9));
    // Ordered by kind code: the entry for a kind sits at index kind - 1, so the first kind has
    // code 1 and a new kind needs its name at the matching place.
    const char *const expected[] = {
        "ExcelSetting_2025-0303-140509.Json", "CsvSetting_2025-0303-140509.Json",
        "OtherSetting_2025-0303-140509.Json", "DisplaySetting_2025-0303-140509.Json",
        "ColorSetting_2025-0303-140509.Json", "ShortcutSetting_2025-0303-140509.Json",
        "SoundSetting_2025-0303-140509.Json", "TolSetting_2025-0303-140509.Json",
        "DeviceSetting_2025-0303-140509.Json",
    };
    for (int kind = SettingFileSpreadsheet; kind <= SettingFileInstrument; ++kind) {
        EXPECT_EQ(PartSettingsFileName(kind, time), QString::fromLatin1(expected[kind - 1]));
    }
    // Neither the code for all settings nor 10, one past the nine names above, stands for a single
    // section, so both give an empty name.
    EXPECT_TRUE(PartSettingsFileName(SettingFileAll, time).isEmpty());
    EXPECT_TRUE(PartSettingsFileName(10, time).isEmpty());
}

// ---------------------------------------------------------------------------
// Import

TEST(PartialSettingsImport, MergesBySectionIdIntoTheMatchingDeviceOnly)
{
    // Devices 2 and 4 meet sections for 1 and 2: one section has no device, one pair matches and
    // one device has no section.
    const std::unique_ptr<TAppSettings> settings = SettingsWithIds({2, 4}, 2);
    ASSERT_TRUE(ImportPartSettingsText(*settings, QByteArray(R"({"DeviceInfoList": [
        {"Enable": false, "UpperLimit": 9.0, "PresetValue": 1.0, "LowerLimit": -9.0, "BaselineValue": 2.0,
         "DeviceId": 1},
        {"Enable": false, "UpperLimit": 5.0, "StandardValue": 3.0, "LowerLimit": -5.0, "BaselineValue": 4.0,
         "DeviceId": 2}
    ]})"), SettingFileTolerance));
    const TToleranceSettings &tol2 = *settings->GetDeviceInfo(2)->Measurement->Tol;
    EXPECT_FALSE(tol2.Enable);
    EXPECT_EQ(tol2.UpperLimit, 5.0);
    // The second section spells this key StandardValue where the first has PresetValue. The value
    // 3.0 arrives in PresetValue, so the older-looking section layout is not required to use the
    // field's own name.
    EXPECT_EQ(tol2.PresetValue, 3.0);
    const TToleranceSettings &tol4 = *settings->GetDeviceInfo(4)->Measurement->Tol;
    EXPECT_TRUE(tol4.Enable);
    EXPECT_EQ(tol4.UpperLimit, 1.0);
    // The section for device 1 must not create a device.
    EXPECT_EQ(settings->DeviceInfoList->size(), 2u);
}

TEST(PartialSettingsImport, AFailingSectionAppliesNothing)
{
    const std::unique_ptr<TAppSettings> settings = GoldenSettings();
    Json file = Json::object();
    // The good section comes first on purpose of the check: an importer that applied sections
    // while reading them would already have changed device 1 when it reaches the faulty one.
    file["DeviceInfoList"] = Json::array({ExcelSettingsJson(*settings->GetDeviceInfo(1)->OutPut->Excel),
                                          ExcelSettingsJson(*settings->GetDeviceInfo(3)->OutPut->Excel)});
    file["DeviceInfoList"][0]["Memo"] = "changed";
    // Zero is refused for this field, and the refusal has to discard the valid Memo change of
    // device 1 as well.
    file["DeviceInfoList"][1]["CellInterval"] = 0;
    const QByteArray before = Fingerprint(*settings);

    const test::TraceCapture capture;
    EXPECT_FALSE(ImportPartSettingsText(*settings, QByteArray::fromStdString(file.dump(4)), SettingFileSpreadsheet));
    EXPECT_TRUE(capture.Contains(QStringLiteral("Excel Setting Import Error CellInterval")));
    EXPECT_EQ(Fingerprint(*settings), before);
}

TEST(PartialSettingsImport, TheLaterOfTwoSectionsWithOneIdWins)
{
    const std::unique_ptr<TAppSettings> settings = SettingsWithIds({1}, 2);
    ASSERT_TRUE(ImportPartSettingsText(*settings, QByteArray(R"({"DeviceInfoList": [
        {"Icon": 1, "MeasBackground": 2, "MeasText": 3, "MeasOk": 4, "MeasNg": 5, "DeviceId": 1},
        {"Icon": 10, "MeasBackground": 20, "MeasText": 30, "MeasOk": 40, "MeasNg": 50, "DeviceId": 1}
    ]})"), SettingFileColour));
    // Looks at the first and the last colour of the section, so a mixture of the two sections
    // would be noticed.
    EXPECT_EQ(settings->GetDeviceInfo(1)->Display->Color->Icon, 10);
    EXPECT_EQ(settings->GetDeviceInfo(1)->Display->Color->MeasNg, 50);
}

// Taken tells whether the settings change, not whether the import returns true. A value that the
// product does not offer is skipped and the import still succeeds.
struct ProductCheckCase {
    std::string Name;
    int Kind;
    int ProductId;
    QByteArray Section;
    bool Taken;
};

// GoogleTest prints the parameter through this operator; without it the output would show the raw
// bytes of the struct.
std::ostream &operator<<(std::ostream &out, const ProductCheckCase &check)
{
    return out << check.Name;
}

class PartialSettingsProductCheck : public ::testing::TestWithParam<ProductCheckCase> {};

// Product 2 offers units {2}, modes 0..3, resolutions {1, 2} and no
// references; product 4 offers REF1..REF3; product 25 offers no modes.
TEST_P(PartialSettingsProductCheck, TakesOnlyWhatTheProductOffers)
{
    const ProductCheckCase &check = GetParam();
    const std::unique_ptr<TAppSettings> settings = SettingsWithIds({1}, check.ProductId);
    const QByteArray before = Fingerprint(*settings);
    const QByteArray file = QByteArray(R"({"DeviceInfoList": [)") + check.Section + "]}";
    ASSERT_TRUE(ImportPartSettingsText(*settings, file, check.Kind));
    // A taken section is recognised only by its effect, so a case marked true must carry at least
    // one value that differs from those of a newly created device.
    EXPECT_EQ(Fingerprint(*settings) != before, check.Taken);
}

// Neighbouring cases differ in one respect, which then decides the result. Mode 3 and digits 2 are
// both offered by product 4, so its cases depend on the reference alone. Mode 5 means no mode:
// product 25 takes it and product 2 refuses it, while mode 3 is refused by product 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartialSettingsProductCheck,
    ::testing::Values(
        ProductCheckCase{"UnitNotOffered", SettingFileDisplay, 2, R"({"Units": 1, "DeviceId": 1})", false},
        ProductCheckCase{"UnitOffered", SettingFileDisplay, 27, R"({"Units": 0, "DeviceId": 1})", true},
        ProductCheckCase{"EmptyReferenceWhereReferencesAreOffered", SettingFileInstrument, 4,
                         DeviceSection("", 3, 2), false},
        ProductCheckCase{"OfferedReference", SettingFileInstrument, 4, DeviceSection("REF2", 3, 2), true},
        ProductCheckCase{"ReferenceNotOffered", SettingFileInstrument, 4, DeviceSection("REF4", 3, 2), false},
        ProductCheckCase{"ReferenceInOtherCase", SettingFileInstrument, 4, DeviceSection("ref2", 3, 2), false},
        ProductCheckCase{"EmptyReferenceWithoutReferences", SettingFileInstrument, 2, DeviceSection("", 3, 2),
                         true},
        ProductCheckCase{"NoModeForAProductWithoutModes", SettingFileInstrument, 25, DeviceSection("", 5, 2),
                         true},
        ProductCheckCase{"AModeForAProductWithoutModes", SettingFileInstrument, 25, DeviceSection("", 3, 2),
                         false},
        ProductCheckCase{"NoModeForAProductWithModes", SettingFileInstrument, 2, DeviceSection("", 5, 2), false},
        ProductCheckCase{"ResolutionNotOffered", SettingFileInstrument, 2, DeviceSection("", 3, 0), false},
        // A code outside its range is judged as it stands in the file, not as
        // the default the loader puts in its place.
        ProductCheckCase{"ModeOutsideTheCodesForAProductWithoutModes", SettingFileInstrument, 25,
                         DeviceSection("", 9, 2), false},
        ProductCheckCase{"ResolutionOutsideTheCodes", SettingFileInstrument, 2, DeviceSection("", 3, 7), false},
        ProductCheckCase{"UnitOutsideTheCodes", SettingFileDisplay, 2, R"({"Units": 5, "DeviceId": 1})", false},
        ProductCheckCase{"OtherKindsAreNotChecked", SettingFileSound, 2,
                         R"({"Tolerance": false, "Receive": true, "RecordOK": true, "Voice": true,)"
                         R"( "VoiceInterval": 0.1, "DeviceId": 1})",
                         true}),
    test::CaseName());

TEST(PartialSettingsProductChecks, RefuseCodesOutsideTheirSetsAndUnknownProducts)
{
    const TProductInfoList products;
    EXPECT_TRUE(IsSupportedUnits(products, 2, UnitMm));
    // Codes live in a one-byte set with room for 0 to 7. If 10 were wrapped to that range it would
    // become 2, the unit product 2 does offer, so the range has to be checked before the set is
    // consulted.
    EXPECT_FALSE(IsSupportedUnits(products, 2, 10));
    EXPECT_FALSE(IsSupportedUnits(products, 2, -1));
    EXPECT_FALSE(IsSupportedUnits(products, 999, UnitMm));
    EXPECT_TRUE(IsSupportedResolution(products, 2, Reso0_001));
    EXPECT_FALSE(IsSupportedResolution(products, 2, 8));
    // Wrapped to three bits, 13 would become 5 and pass.
    EXPECT_FALSE(IsSupportedMode(products, 25, 13)); // no modes: only 5 passes
    EXPECT_FALSE(IsSupportedMode(products, 999, ModeNotSet));
    EXPECT_TRUE(IsSupportedReference(products, 3, QStringLiteral("REF1")));
    EXPECT_FALSE(IsSupportedReference(products, 3, QStringLiteral("ABS")));
    // An empty reference is what a product without references accepts. Refusing it here shows that
    // an unknown product is not treated as one that merely offers nothing.
    EXPECT_FALSE(IsSupportedReference(products, 999, QString()));
}

TEST(PartialSettingsImport, ARootWithoutTheListImportsNothing)
{
    const std::unique_ptr<TAppSettings> settings = GoldenSettings();
    const QByteArray before = Fingerprint(*settings);
    // A missing list counts as success with nothing to do, whereas a list of the wrong type makes
    // the import fail.
    EXPECT_TRUE(ImportPartSettingsText(*settings, R"({"Other": []})", SettingFileTolerance));
    EXPECT_EQ(Fingerprint(*settings), before);
}

TEST(PartialSettingsImport, ATolSectionIdIsNotRangeCheckedButMatchesNoDevice)
{
    const std::unique_ptr<TAppSettings> settings = GoldenSettings();
    const QByteArray before = Fingerprint(*settings);
    EXPECT_TRUE(ImportPartSettingsText(*settings, R"({"DeviceInfoList": [{"Enable": false, "UpperLimit": 2.0,
        "PresetValue": 0.0, "LowerLimit": -2.0, "BaselineValue": 0.0, "DeviceId": 0}]})",
                                       SettingFileTolerance));
    EXPECT_EQ(Fingerprint(*settings), before);
    // The same id 0 in a sound section fails the whole import, so the id check depends on the
    // kind.
    EXPECT_FALSE(ImportPartSettingsText(*settings, R"({"DeviceInfoList": [{"Tolerance": true, "Receive": true,
        "RecordOK": true, "Voice": true, "VoiceInterval": 0.1, "DeviceId": 0}]})",
                                        SettingFileSound));
}

TEST(PartialSettingsImport, AnInstrumentSectionWithAModeTheProductLacksChangesNothing)
{
    const std::unique_ptr<TAppSettings> settings = SettingsWithIds({1}, 25);
    TDeviceSettings section;
    section.DeviceId = 1;
    section.Mode = 9;
    // Marks the section: if anything besides the mode were still applied, the port number of the
    // device would change from 0 to 7.
    section.ComNumber = 7;
    // Takes over the device's own digits, which leaves the mode as the only reason to skip the
    // section.
    section.Digits = settings->GetDeviceInfo(1)->Measurement->Device->Digits;
    const QByteArray file =
        "{\"DeviceInfoList\": [" + QByteArray::fromStdString(DeviceSettingsJson(section).dump()) + "]}";
    ASSERT_TRUE(ImportPartSettingsText(*settings, file, SettingFileInstrument));
    EXPECT_EQ(settings->GetDeviceInfo(1)->Measurement->Device->ComNumber, 0);
}

TEST(PartialSettingsImport, BytesThatAreNoUtf8AreReadAsReplacementCharacters)
{
    const std::unique_ptr<TAppSettings> settings = GoldenSettings();
    // In UTF-8 this byte announces a sequence of three bytes, but a quotation mark follows.
    // Exactly one replacement character is expected, and the quotation mark must still end the
    // string.
    const QByteArray latin1Umlaut = "\xE4";
    const QByteArray file = R"({"DeviceInfoList": [{"OutputAddress": 1, "AppName": "Editor )" + latin1Umlaut
                            + R"(", "Excel": false, "OutputType": 0, "Direction": 1, "Interval": 0.5,
        "Date": true, "Units": true, "DeviceId": 3}]})";
    ASSERT_TRUE(ImportPartSettingsText(*settings, file, SettingFileKeystroke));
    EXPECT_EQ(settings->GetDeviceInfo(3)->OutPut->Other->AppName, QStringLiteral("Editor \uFFFD"));
}

TEST(PartialSettingsImport, ADeeplyNestedFileIsRefused)
{
    const std::unique_ptr<TAppSettings> settings = GoldenSettings();
    const QByteArray before = Fingerprint(*settings);
    // The brackets are balanced and the device list is valid though empty, so nesting depth is the
    // only ground for refusal.
    const QByteArray file = "{\"DeviceInfoList\": [], \"Deep\": " + QByteArray(50000, '[') + QByteArray(50000, ']')
                            + ", \"Other\": 1}";
    const test::TraceCapture capture;
    EXPECT_FALSE(ImportPartSettingsText(*settings, file, SettingFileTolerance));
    EXPECT_TRUE(capture.Contains(QStringLiteral("[DBG] fileImport failed.")));
    EXPECT_EQ(Fingerprint(*settings), before);
}

TEST(PartialSettingsImport, DamagedFilesAreRefusedWithTheImportTrace)
{
    // In order: a list that is an object, an element that is no object, text that ends before the
    // list is closed, a root that is an array, and no text at all.
    const char *const files[] = {
        R"({"DeviceInfoList": {}})",
        R"({"DeviceInfoList": [5]})",
        R"({"DeviceInfoList": [{"Units": 2, "DeviceId": 1})",
        R"([])",
        "",
    };
    for (const char *file : files) {
        SCOPED_TRACE(file);
        // Settings and capture are made anew for each text, so a trace left by one text cannot
        // satisfy the check for the next.
        const std::unique_ptr<TAppSettings> settings = GoldenSettings();
        const QByteArray before = Fingerprint(*settings);
        const test::TraceCapture capture;
        EXPECT_FALSE(ImportPartSettingsText(*settings, file, SettingFileDisplay));
        EXPECT_TRUE(capture.Contains(QStringLiteral("[DBG] fileImport failed.")));
        EXPECT_EQ(Fingerprint(*settings), before);
    }
}

} // namespace
