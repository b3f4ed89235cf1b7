/*
 * Checks that application settings survive the trip through their JSON file, and that a damaged
 * file is refused as a whole or repaired key by key. Most tests start from one golden file: its
 * text is altered, read into a settings object that already holds other values, and the outcome is
 * judged by the return value, the captured trace lines and the text the object writes afterwards.
 * That text serves as the measure of equality, so the comparisons rest on the writer giving the
 * same bytes for the same settings and key. The later groups cover the proxy password under a
 * right, wrong or absent key, writes that are killed or run out of disk space, and start-up, where
 * a refused file is moved aside. The table-driven groups share the helpers at the top, and a new
 * case there is usually just one more table row.
 */
#include "model/AppSettings.h"
#include "CaseName.h"
#include "QtPrinters.h"
#include "SmallTmpfs.h"
#include "TraceCapture.h"
#include "model/DeviceInfo.h"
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

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace davro;
using Json = nlohmann::ordered_json;

namespace {

// The key the golden file's "AuthPass" was made with (openssl enc
// -aes-128-cbc, key and IV texts filled up with zero bytes).
const TCipherKey TestKey{QStringLiteral("settings-file-test-key-not-for-installations"),
                         QStringLiteral("golden")};
// Reading the golden file with this key succeeds but leaves the password empty, which is how the
// tests reach the state of a stored password that did not decipher.
const TCipherKey OtherKey{QStringLiteral("key-of-another-installation"), QStringLiteral("qwerty")};
// The clear text expected from the golden file under TestKey. Its characters outside ASCII make a
// wrong text encoding on either side of the cipher show up.
const QString GoldenPassword = QString::fromUtf8("Größe-Paß €42");
// The "AuthPass" text as it stands in the golden file. Tests look for it to tell a stored cipher
// text that was kept from one that was made anew.
const QByteArray GoldenCipher = "xYH0I28si7Hsq5ublS8gMGfYJIVmLRus1pLQ5XAts8g=";

// The directory comes from a macro that must expand to a string literal, because QStringLiteral
// accepts nothing else. The name is taken as Latin-1.
QString DataPath(const char *name)
{
    return QDir(QStringLiteral(DAVRO_TEST_DATA_DIR)).filePath(QString::fromLatin1(name));
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// non-empty expected bytes fails instead of stopping the test.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The assertions leave only this helper when they fail; the calling test is marked as failed but
// runs on. The file is flushed and closed by the destructor of QFile, so the bytes are on disk
// when the function returns.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Gives the permission bits alone, so that a test can compare them with an octal literal such as
// 0600.
mode_t FileMode(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // All bits set can't equal a value masked with 0777, so a missing file fails a mode
        // comparison.
        return ~mode_t{0};
    }
    // The mask removes the file type bits: a regular file with st_mode 0100600 gives 0600.
    return status.st_mode & 0777;
}

// Reads the file anew on each call, so callers may change the returned bytes freely.
QByteArray GoldenBytes()
{
    return ReadBytes(DataPath("Setting.golden.json"));
}

// A missing golden file yields empty text here, which makes the parser throw. The ordered JSON
// type keeps the members in file order, and the cases that rename or reverse members depend on
// that.
Json GoldenJson()
{
    return Json::parse(GoldenBytes().toStdString());
}

// Four spaces of indentation and no newline at the end. The dump throws on strings that are not
// valid UTF-8, so cases with broken bytes edit the raw text instead of going through this
// function.
QByteArray TextOf(const Json &json)
{
    return QByteArray::fromStdString(json.dump(4));
}

// Every persisted value of the settings in one text.
QByteArray Fingerprint(const TAppSettings &settings)
{
    // The fixed key makes the results comparable between two objects, and for settings read from
    // the golden file the result equals that file's own bytes.
    return SettingsFileText(settings, TestKey);
}

// Uses EXPECT because the ASSERT macros work only in functions that return void. After a failed
// read the caller still gets an object, with the failure already recorded.
std::unique_ptr<TAppSettings> GoldenSettings()
{
    auto settings = std::make_unique<TAppSettings>();
    EXPECT_TRUE(ReadSettingsText(*settings, GoldenBytes(), TestKey));
    return settings;
}

// Live settings that differ from everything the test files hold, so that a
// refused file that leaked through would show.
std::unique_ptr<TAppSettings> DistinctLiveSettings()
{
    auto settings = std::make_unique<TAppSettings>();
    // Neither the golden file's LanguageEN nor LanguageJP, the fallback for a bad value, so a
    // language that changed by mistake is visible.
    settings->Language = LanguageCH;
    settings->Style = QStringLiteral("Live Style");
    // The product entry is dereferenced unchecked here, so the number must exist in the product
    // list.
    settings->CreateDeviceInfo(*settings->ProductInfoList->GetProductInfo(9));
    settings->CreateDeviceInfo(*settings->ProductInfoList->GetProductInfo(11));
    settings->ProxyAppSetting->AuthPass = QStringLiteral("live password");
    return settings;
}

// Joins captured trace lines into one text that is appended to failure messages, so a failed case
// shows what the reader reported.
std::string Describe(const QStringList &lines)
{
    return lines.join(QStringLiteral("\n")).toStdString();
}

// ---------------------------------------------------------------------------
// Damage applied to the golden file

using Damage = std::function<void(Json &)>;

// Captures by value, since the damage is stored in a table and applied long after the arguments
// are gone. Indexing with a JSON pointer creates a member that does not exist, so the same
// function adds keys such as "/Unknown".
Damage Set(std::string pointer, Json value)
{
    return [pointer, value](Json &json) { json[Json::json_pointer(pointer)] = value; };
}

// Looks up the parent object and removes the last part of the pointer from it by name. The pointer
// must therefore name an object member, not an array element. Erasing a name that is absent
// changes nothing and reports nothing, so check the spelling of new cases.
Damage Erase(std::string pointer)
{
    return [pointer](Json &json) {
        const Json::json_pointer member(pointer);
        json[member.parent_pointer()].erase(member.back());
    };
}

// Renames a member in place, keeping the order of the members.
Damage Rename(std::string pointer, std::string newKey)
{
    // The parent is rebuilt because erasing and adding again would put the member at the end. For
    // "PresetValue" renamed to "StandardValue" in a block, the new name has to stay at the old
    // position, as the blocks are read by position.
    return [pointer, newKey](Json &json) {
        const Json::json_pointer member(pointer);
        Json &parent = json[member.parent_pointer()];
        Json renamed = Json::object();
        for (auto &[key, value] : parent.items()) {
            renamed[key == member.back() ? newKey : key] = value;
        }
        // Replaced only after the loop, which still walks through the old object.
        parent = std::move(renamed);
    };
}

// Applies the two in the order given, so the second sees the result of the first.
Damage Both(Damage first, Damage second)
{
    return [first, second](Json &json) {
        first(json);
        second(json);
    };
}

// The sections of the first device.
const std::string Excel = "/DeviceInfoList/0/OutPut/Excel";
const std::string Csv = "/DeviceInfoList/0/OutPut/Csv";
const std::string Other = "/DeviceInfoList/0/OutPut/Other";
const std::string Screen = "/DeviceInfoList/0/Display/Screen";
const std::string Color = "/DeviceInfoList/0/Display/Color";
const std::string Shortcut = "/DeviceInfoList/0/Display/Shortcut";
const std::string Sound = "/DeviceInfoList/0/Measurement/Sound";
const std::string Tol = "/DeviceInfoList/0/Measurement/Tol";
const std::string Device = "/DeviceInfoList/0/Measurement/Device";

using Check = std::function<void(const TAppSettings &)>;

// One row of the table. An empty Trace skips the trace check, and the presence of Loaded decides
// between the two outcomes: with a function the read must succeed and the function inspects the
// settings, without one the read must fail and change nothing.
struct DamageCase {
    std::string Name;
    Damage Apply;
    QString Trace; // a line that must be written
    Check Loaded;  // nullptr: the file must be refused
};

// GoogleTest prints the parameter of a failed case through this operator; without it the message
// would show a dump of raw bytes.
std::ostream &operator<<(std::ostream &out, const DamageCase &damage)
{
    return out << damage.Name;
}

// Looks up the device with number 1, which is the first entry in the golden file. The reference
// outlives the local pointer, so it is good only as long as the settings still hold the device.
const TDeviceInfo &First(const TAppSettings &settings)
{
    // Static, so that the failure path can return a reference that stays valid after the call.
    static const TDeviceInfo none;
    const TDeviceInfoPtr device = settings.GetDeviceInfo(1);
    if (!device) {
        // Marks the test as failed without leaving the function, which has to return a reference
        // in any case.
        ADD_FAILURE() << "device 1 missing";
        return none;
    }
    return *device;
}

const TExcelSettings &ExcelOf(const TAppSettings &settings)
{
    return *First(settings).OutPut->Excel;
}

const TDeviceSettings &DeviceOf(const TAppSettings &settings)
{
    return *First(settings).Measurement->Device;
}

// Builds the trace line for one key: "Excel Setting Import Error " and "Interval" give "Excel
// Setting Import Error Interval". Such a line does not imply a refusal; a language of 7 is traced
// this way and still loads, with the default.
QString Abort(const char *prefix, const char *key)
{
    return QString::fromLatin1(prefix) + QString::fromLatin1(key);
}

// The general trace of a failed read. It is expected for text that does not parse and for
// containers of the wrong kind, where no single key has a line of its own.
const QString ImportFailed = QStringLiteral("[DBG] fileImport failed.");
const QString ListFailed = QStringLiteral("AppSetting Import Error DeviceInfoList");

// Builds the rows, each applied to its own fresh copy of the golden file. The golden devices at
// positions 0, 1 and 2 have the numbers 1, 3 and 5, so a row that damages "/DeviceInfoList/1"
// looks at the result through GetDeviceInfo(3).
std::vector<DamageCase> DamageCases()
{
    // The prefixes end in a space because Abort joins prefix and key directly.
    const char *app = "AppSetting Import Error ";
    const char *excel = "Excel Setting Import Error ";
    const char *csv = "Csv Setting Import Error ";
    const char *other = "Other Setting Import Error ";
    const char *screen = "Screen Setting Import Error ";
    const char *color = "Color Setting Import Error ";
    const char *shortcut = "Shortcut Setting Import Error ";
    const char *sound = "Sound Setting Import Error ";
    const char *tol = "Tol Setting Import Error ";
    const char *device = "Device Setting Import Error ";
    // X is the row and Y the column, as the range traces show. Row 0 is refused for the next cell
    // to write, while -1 in both members is accepted as unset.
    const Json cell05 = Json::parse(R"({"X": 0, "Y": 5})");

    // Limits are tested from both sides. An Interval of 3600 loads, 3600.9 loads as 3600 and 3601
    // is refused, so the fraction is cut before the upper limit applies; 0.5 is refused. The large
    // integers catch silent narrowing: in 32 bits 4294967297 would turn into 1 and 4294967296 into
    // 0, while -2147483649 lies one below the smallest int. Likewise 65536 is the first value
    // beyond 16 bits.
    return {
        // Top level: abort, default, keep.
        {"AutoUpDateNoBoolean", Set("/AutoUpDate", "yes"), Abort(app, "AutoUpDate"), nullptr},
        {"StyleNull", Set("/Style", nullptr), Abort(app, "Style"), nullptr},
        {"LanguageText", Set("/Language", "EN"), Abort(app, "Language"), nullptr},
        {"LanguageBeyondInt", Set("/Language", 4294967297LL), Abort(app, "Language"), nullptr},
        {"LanguageOutOfRangeDefaults", Set("/Language", 7), Abort(app, "Language"),
         [](const TAppSettings &s) { EXPECT_EQ(s.Language, LanguageJP); }},
        {"LittleWindowMemberMissing", Erase("/LittleWindow/Status"), Abort(app, "Status"), nullptr},
        {"LittleWindowNoObject", Set("/LittleWindow", true), Abort(app, "LittleWindow"), nullptr},
        {"ConnectHelpNoBooleanDefaults", Set("/ConnectHelp", 0), Abort(app, "ConnectHelp"),
         [](const TAppSettings &s) { EXPECT_TRUE(s.ConnectHelp); }},
        {"WindowStateOutOfRangeDefaults", Set("/WindowState", 3), Abort(app, "WindowState"),
         [](const TAppSettings &s) { EXPECT_EQ(s.WindowState, WindowNormal); }},
        {"ActivePageTextDefaults", Set("/ActivePage", "1"), Abort(app, "ActivePage"),
         [](const TAppSettings &s) { EXPECT_EQ(s.ActivePage, 0); }},
        {"ProxyPortTextKeepsDefault", Set("/ProxyAppSetting/PortNum", "8080"), Abort(app, "PortNum"),
         [](const TAppSettings &s) {
             // The unreadable port costs only itself: it falls to 0 instead of the golden 8080,
             // while the address next to it is still taken from the file.
             EXPECT_EQ(s.ProxyAppSetting->PortNum, 0);
             EXPECT_EQ(s.ProxyAppSetting->IpAddr, QStringLiteral("proxy.example.invalid"));
         }},
        {"ProxyNoObjectGivesDefaults", Set("/ProxyAppSetting", 1), Abort(app, "ProxyAppSetting"),
         [](const TAppSettings &s) {
             // Here the whole section is unreadable, so none of the golden values may remain, the
             // password included.
             EXPECT_EQ(s.ProxyAppSetting->Method, ProxySystem);
             EXPECT_TRUE(s.ProxyAppSetting->AuthPass.isEmpty());
         }},
        {"UnknownKeysAreSkipped", Set("/Unknown", Json::parse(R"({"DeviceId": 0})")), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(s.DeviceInfoList->size(), 3u); }},
        {"DeviceListNoArray", Set("/DeviceInfoList", Json::object()), ImportFailed, nullptr},

        // Devices.
        {"DeviceIdZero", Set("/DeviceInfoList/0/DeviceId", 0),
         QStringLiteral("[DBG] CheckValidDeviceId : InvalidValue (DeviceId = )0"), nullptr},
        {"DeviceIdHundred", Set("/DeviceInfoList/1/DeviceId", 100),
         QStringLiteral("[DBG] CheckValidDeviceId : InvalidValue (DeviceId = )100"), nullptr},
        {"DeviceIdMissing", Erase("/DeviceInfoList/2/DeviceId"),
         QStringLiteral("[DBG] TryLoadDeviceInfoList : DeviceId Read Error."), nullptr},
        {"DeviceIdTwiceLoadsBothAndLookupsFindTheFirst", Set("/DeviceInfoList/2/DeviceId", 1),
         QStringLiteral("[DBG] TryLoadDeviceInfoList : DuplicateValue (DeviceId = 1), lookups find the first"),
         [](const TAppSettings &s) {
             // All three devices are kept although the third now shares number 1 with the first.
             // The assertion stops the lambda before at(2) could go out of range.
             ASSERT_EQ(s.DeviceInfoList->size(), 3u);
             EXPECT_EQ(s.DeviceInfoList->at(2)->DeviceId, 1);
             // Product 2 belongs to the first entry, so this tells which of the two devices the
             // lookup returned.
             EXPECT_EQ(First(s).ProductId, 2);
             EXPECT_EQ(First(s).Name, QStringLiteral("KTT-520 series"));
         }},
        {"ProductUnknown", Set("/DeviceInfoList/1/ProductId", 999),
         QStringLiteral("[DBG] IsCheckValidProductId : unknown product ID = 999"), nullptr},
        {"ProductMissing", Erase("/DeviceInfoList/1/ProductId"), ListFailed, nullptr},
        {"NameMissingIsEmpty", Erase("/DeviceInfoList/0/Name"), QString(),
         [](const TAppSettings &s) { EXPECT_TRUE(First(s).Name.isEmpty()); }},
        {"SectionNoObject", Set(Csv, 3), ImportFailed, nullptr},
        {"GroupNoObject", Set("/DeviceInfoList/0/Display", "x"), ImportFailed, nullptr},
        {"SectionIdOutOfRange", Set(Sound + "/DeviceId", 100), Abort(sound, "DeviceId"), nullptr},

        // Spreadsheet section.
        {"ExcelOutputTypeMissing", Erase(Excel + "/OutputType"), Abort(excel, "OutputType"), nullptr},
        {"ExcelIntervalFractionCut", Set(Excel + "/Interval", 2.7), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(ExcelOf(s).Interval, 2.0); }},
        {"ExcelIntervalBelowOne", Set(Excel + "/Interval", 0.5), Abort(excel, "Interval"), nullptr},
        {"ExcelIntervalMaximum", Set(Excel + "/Interval", 3600), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(ExcelOf(s).Interval, 3600.0); }},
        {"ExcelIntervalMaximumFraction", Set(Excel + "/Interval", 3600.9), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(ExcelOf(s).Interval, 3600.0); }},
        {"ExcelIntervalAboveMaximum", Set(Excel + "/Interval", 3601), Abort(excel, "Interval"), nullptr},
        {"CellIntervalAboveMaximum", Set(Excel + "/CellInterval", 101), Abort(excel, "CellInterval"), nullptr},
        {"CellIntervalMaximum", Set(Excel + "/CellInterval", 100), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(ExcelOf(s).CellInterval, 100); }},
        {"CellIntervalZero", Set(Excel + "/CellInterval", 0), Abort(excel, "CellInterval"), nullptr},
        {"CellWriteNextUnset", Set(Excel + "/CellWriteNext", Json::parse(R"({"X": -1, "Y": -1})")), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(*ExcelOf(s).CellWriteNext, TVector(-1, -1)); }},
        {"CellWriteNextRowZero", Set(Excel + "/CellWriteNext", cell05), Abort(excel, "CellWriteNext"), nullptr},
        {"CellRangeEndColumnBeyond", Set(Excel + "/CellRangeEnd/Y", 16385),
         QStringLiteral("[DBG] IsCheckValidCellRange : InvalidValue (column = )16385"), nullptr},
        {"CellRangeStartRowBeyond", Set(Excel + "/CellRangeStart/X", 1048577),
         QStringLiteral("[DBG] IsCheckValidCellRange : InvalidValue (row = )1048577"), nullptr},
        {"CellCoordinateAsText", Set(Excel + "/CellRangeStart/X", "9"), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(*ExcelOf(s).CellRangeStart, TVector(9, 4)); }},
        {"CellCoordinateNoInteger", Set(Excel + "/CellRangeStart/X", 2.5), ImportFailed, nullptr},
        {"CellCoordinateMissingKeepsDefault", Erase(Excel + "/XyOutput/Y"), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(*ExcelOf(s).XyOutput, TVector(0, 0)); }},
        {"OutputEndSheetMissingTakesOutputSheet", Erase(Excel + "/OutputEndSheet"), Abort(excel, "OutputEndSheet"),
         [](const TAppSettings &s) { EXPECT_EQ(ExcelOf(s).OutputEndSheet, QStringLiteral("Tabelle1")); }},
        {"WritingSheetIndexMissingDefaults", Erase(Excel + "/WritingSheetIndex"), Abort(excel, "WritingSheetIndex"),
         [](const TAppSettings &s) { EXPECT_EQ(ExcelOf(s).WritingSheetIndex, 0); }},
        {"MultipleIndexBeyondBlocksDefaults", Set(Excel + "/MultipleIndex", 2), Abort(excel, "MultipleIndex"),
         [](const TAppSettings &s) { EXPECT_EQ(ExcelOf(s).MultipleIndex, 0); }},
        {"MultipleIndexWithoutBlocksDefaults", Set("/DeviceInfoList/1/OutPut/Excel/MultipleIndex", 1),
         Abort(excel, "MultipleIndex"),
         [](const TAppSettings &s) { EXPECT_EQ(s.GetDeviceInfo(3)->OutPut->Excel->MultipleIndex, 0); }},
        {"MemoMissing", Erase(Excel + "/Memo"), Abort(excel, "Memo"), nullptr},
        {"BlockWithSixMembers", Erase(Excel + "/MultipleInfo/0/DeviceId"), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(ExcelOf(s).MultipleInfo->size(), 2u); }},
        {"BlockWithTooFewMembers",
         Both(Erase(Excel + "/MultipleInfo/0/DeviceId"), Erase(Excel + "/MultipleInfo/0/UpperLimit")),
         ImportFailed, nullptr},
        {"BlockPresetAsStandardValue", Rename(Excel + "/MultipleInfo/1/PresetValue", "StandardValue"), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(ExcelOf(s).MultipleInfo->at(1)->PresetValue, 25.5); }},
        {"BlockWithoutBaselineIsDropped", Rename(Excel + "/MultipleInfo/1/BaselineValue", "Baseline"),
         Abort(excel, "MultipleIndex"),
         [](const TAppSettings &s) {
             // The second block loses its baseline member and is dropped, leaving one of two. The
             // golden MultipleIndex of 1 then points past the end, which explains both the
             // expected trace for that key and the fall to 0.
             ASSERT_EQ(ExcelOf(s).MultipleInfo->size(), 1u);
             EXPECT_EQ(ExcelOf(s).MultipleIndex, 0);
         }},
        {"BlockNumberNotReadKeepsDefault", Set(Excel + "/MultipleInfo/0/UpperLimit", "high"), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(ExcelOf(s).MultipleInfo->at(0)->UpperLimit, 1.0); }},
        {"BlocksNoArray", Set(Excel + "/MultipleInfo", Json::object()), ImportFailed, nullptr},

        // The other sections.
        {"CsvDateMissing", Erase(Csv + "/Date"), Abort(csv, "Date"), nullptr},
        {"CsvIntervalMemberMissingKeepsDefault", Erase("/DeviceInfoList/1/OutPut/Csv/Interval/Minutes"), QString(),
         [](const TAppSettings &s) {
             // The file holds 2500.0 and 1.5 for this device. With "Minutes" removed, the first
             // number still comes from the file and the second is the default 0.1.
             EXPECT_EQ(s.GetDeviceInfo(3)->OutPut->Csv->Interval, TMeasureIntervel(2500.0, 0.1));
         }},
        {"CsvIntervalText", Set(Csv + "/Interval/Millisecond", "200"), Abort(csv, "Millisecond"), nullptr},
        {"OtherOutputAddressKept", Set(Other + "/OutputAddress", "x"), Abort(other, "OutputAddress"),
         [](const TAppSettings &s) { EXPECT_EQ(First(s).OutPut->Other->OutputAddress, 0); }},
        {"OtherExcelMissingKept", Erase(Other + "/Excel"), Abort(other, "Excel"),
         [](const TAppSettings &s) { EXPECT_TRUE(First(s).OutPut->Other->Excel); }},
        {"OtherAppNameMissing", Erase(Other + "/AppName"), Abort(other, "AppName"), nullptr},
        {"ScreenUnitsOutOfRangeDefaults", Set(Screen + "/Units", 3), Abort(screen, "Units"),
         [](const TAppSettings &s) { EXPECT_EQ(First(s).Display->Screen->Units, UnitMm); }},
        {"ScreenUnitsMissing", Erase(Screen + "/Units"), Abort(screen, "Units"), nullptr},
        {"ColorNoInteger", Set(Color + "/MeasNg", "red"), Abort(color, "MeasNg"), nullptr},
        {"ColorBeyondInt", Set(Color + "/Icon", 4294967296LL), Abort(color, "Icon"), nullptr},
        {"ShortcutRecordsBeyondWord", Set(Shortcut + "/Records", 65536), Abort(shortcut, "Records"), nullptr},
        {"ShortcutChangeWNegativeKept", Set(Shortcut + "/ChangeW", -1), Abort(shortcut, "ChangeW"),
         [](const TAppSettings &s) { EXPECT_EQ(First(s).Display->Shortcut->ChangeW, 17); }},
        {"SoundRecordOkMissingIsFalse", Erase(Sound + "/RecordOK"), Abort(sound, "RecordOK"),
         [](const TAppSettings &s) { EXPECT_FALSE(First(s).Measurement->Sound->RecordOK); }},
        {"SoundVoiceMissing", Erase(Sound + "/Voice"), Abort(sound, "Voice"), nullptr},
        {"TolPresetAsStandardValue",
         Both(Erase(Tol + "/PresetValue"), Set(Tol + "/StandardValue", 0.75)), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(First(s).Measurement->Tol->PresetValue, 0.75); }},
        {"TolPresetMissing", Erase(Tol + "/PresetValue"), Abort(tol, "PresetValue"), nullptr},
        {"TolIdNotRangeChecked", Set(Tol + "/DeviceId", 0), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(First(s).Measurement->Tol->DeviceId, 0); }},
        {"DeviceAntChannelOutOfRangeIsOne", Set(Device + "/AntCh", 7),
         QStringLiteral("[DBG] IsCheckValidAntCh : InvalidValue (AntCh = )7"),
         [](const TAppSettings &s) { EXPECT_EQ(DeviceOf(s).AntCh, 1); }},
        {"DeviceAntNumberBeyond", Set(Device + "/AntDevNo", 100000),
         QStringLiteral("[DBG] IsCheckValidAntDeviceId : InvalidValue (AntDeviceId = )100000"), nullptr},
        {"DeviceModeOutOfRangeDefaults", Set(Device + "/Mode", 6), Abort(device, "Mode"),
         [](const TAppSettings &s) { EXPECT_EQ(DeviceOf(s).Mode, ModeNotSet); }},
        {"DeviceDigitsOutOfRangeDefaults", Set(Device + "/Digits", -1), Abort(device, "Digits"),
         [](const TAppSettings &s) { EXPECT_EQ(DeviceOf(s).Digits, Reso0_01); }},
        {"DeviceRecordFileTypeOutOfRangeIsKept", Set(Device + "/RecordFileType", 3), QString(),
         [](const TAppSettings &s) {
             EXPECT_EQ(DeviceOf(s).RecordFileType, 3);
             // Checks the writer too: the unusual value must go back into the file as it came, not
             // be replaced on the next save.
             EXPECT_TRUE(SettingsFileText(s, TestKey).contains("\"RecordFileType\": 3,"));
         }},
        {"DeviceRecordFileTypeNegativeIsKept", Set(Device + "/RecordFileType", -1), QString(),
         [](const TAppSettings &s) { EXPECT_EQ(DeviceOf(s).RecordFileType, -1); }},
        {"DeviceBleMissingIsEmpty", Set(Device + "/BLEDev", 5), Abort(device, "BLEDev"),
         [](const TAppSettings &s) { EXPECT_TRUE(DeviceOf(s).BLEDev.isEmpty()); }},
        {"DeviceRealTimeModeKept", Erase("/DeviceInfoList/1/Measurement/Device/RealTimeMode"),
         Abort(device, "RealTimeMode"),
         [](const TAppSettings &s) { EXPECT_FALSE(s.GetDeviceInfo(3)->Measurement->Device->RealTimeMode); }},
        {"DeviceComNumberBelowInt", Set(Device + "/ComNumber", -2147483649LL), Abort(device, "ComNumber"), nullptr},
        {"DeviceCoefficientMissing", Erase(Device + "/Coefficient"), Abort(device, "Coefficient"), nullptr},
    };
}

class SettingsFileDamage : public ::testing::TestWithParam<DamageCase> {};

// Reads each damaged file into settings that already have content. A refusal must be all or
// nothing, so the object is compared as a whole with its state before the read.
TEST_P(SettingsFileDamage, IsRefusedOrHandledAsItsKeyRequires)
{
    const DamageCase &damage = GetParam();
    Json json = GoldenJson();
    damage.Apply(json);

    const std::unique_ptr<TAppSettings> live = DistinctLiveSettings();
    const QByteArray before = Fingerprint(*live);
    // Kept for a comparison of the list pointers, which shows that a refused read did not even
    // swap the device list for one with equal contents.
    const auto devicesBefore = live->DeviceInfoList;

    const test::TraceCapture capture;
    const bool loaded = ReadSettingsText(*live, TextOf(json), TestKey);
    // An empty Trace means that no particular line is demanded; it does not demand silence.
    if (!damage.Trace.isEmpty()) {
        EXPECT_TRUE(capture.Contains(damage.Trace)) << Describe(capture.Lines());
    }
    // Returning here also matters for the code below, as calling an empty std::function throws.
    if (!damage.Loaded) {
        EXPECT_FALSE(loaded);
        EXPECT_EQ(Fingerprint(*live), before);
        EXPECT_EQ(live->DeviceInfoList, devicesBefore);
        return;
    }
    // Fatal, because after a failed read the check would inspect the live settings and report
    // misleading differences.
    ASSERT_TRUE(loaded) << Describe(capture.Lines());
    damage.Loaded(*live);
}

// GoogleTest evaluates the table when it registers the parameterized tests, not when a case runs.
// The rows must therefore not depend on anything that a fixture sets up.
INSTANTIATE_TEST_SUITE_P(Keys, SettingsFileDamage, ::testing::ValuesIn(DamageCases()),
                         test::CaseName());

// ---------------------------------------------------------------------------
// Damaged bytes

struct RawCase {
    std::string Name;
    // The complete file text, handed to the reader as it is, without a pass through the JSON
    // library that would repair or reject it first.
    QByteArray Bytes;
    // With false the case also requires the general import trace and unchanged settings.
    bool Loads;
};

std::ostream &operator<<(std::ostream &out, const RawCase &raw)
{
    return out << raw.Name;
}

// Covers text that is cut, empty, of the wrong root type or oddly encoded. Cutting just the last
// byte removes the closing brace, which works because the golden file has no newline after it. A
// byte order mark is skipped before a valid text, but on its own it leaves nothing to parse and is
// refused.
std::vector<RawCase> RawCases()
{
    const QByteArray golden = GoldenBytes();
    QByteArray badUtf8 = golden;
    // The bytes FF and FE cannot occur in UTF-8 at all. The case still loads, because broken text
    // in a string does not make the file unreadable.
    badUtf8.replace("Tablet Dark", "Tablet \xFF\xFE");
    QByteArray hugeNumber = golden;
    // The largest double is about 1.8e308, so 1e400 has no finite value and the parser reports an
    // error. If the searched text were absent, the replacement would do nothing, the file would
    // load and the case would fail.
    hugeNumber.replace("\"Interval\": 5.0", "\"Interval\": 1e400");
    return {
        {"CutInTheMiddle", golden.left(golden.size() / 2), false},
        {"CutAtTheLastBrace", golden.chopped(1), false},
        {"Empty", QByteArray(), false},
        {"RootIsAnArray", "[{}]", false},
        {"RootIsNull", "null", false},
        {"TrailingGarbage", "{} {}", false},
        {"InvalidUtf8", badUtf8, true},
        {"NumberBeyondDouble", hugeNumber, false},
        {"ByteOrderMarkOnly", "\xEF\xBB\xBF", false},
        {"ByteOrderMarkThenGolden", QByteArray("\xEF\xBB\xBF") + golden, true},
        {"ByteOrderMarkThenEmptyObject", "\xEF\xBB\xBF{}", true},
    };
}

class SettingsFileBytes : public ::testing::TestWithParam<RawCase> {};

// For the cases that load, only the success is checked here; the values that result from replaced
// bytes are examined in the UTF-8 test that follows.
TEST_P(SettingsFileBytes, AreParsedOrRefusedWithTheImportTrace)
{
    const RawCase &raw = GetParam();
    const std::unique_ptr<TAppSettings> live = DistinctLiveSettings();
    const QByteArray before = Fingerprint(*live);

    const test::TraceCapture capture;
    EXPECT_EQ(ReadSettingsText(*live, raw.Bytes, TestKey), raw.Loads);
    if (!raw.Loads) {
        EXPECT_TRUE(capture.Contains(ImportFailed)) << Describe(capture.Lines());
        EXPECT_EQ(Fingerprint(*live), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFileBytes, ::testing::ValuesIn(RawCases()),
                         test::CaseName());

// A name damaged by another program (a Latin-1 byte) costs only that name.
TEST(SettingsFileUtf8, BytesThatAreNoUtf8AreReadAsReplacementCharacters)
{
    QByteArray damaged = GoldenBytes();
    // The literal is split before the "d" because that letter is a hexadecimal digit and would be
    // read as part of the escape. The check is needed since a replacement that finds nothing
    // changes nothing, and the test would then run on undamaged text.
    ASSERT_TRUE(damaged.contains("Winkel S\xC3\xBC" "d"));
    damaged.replace("Winkel S\xC3\xBC" "d", "Winkel S\xFC" "d");
    // C3 announces a two-byte character, but the next byte is the closing quote. The repair must
    // replace only the lone byte; if it consumed the quote as well, the string would run on and
    // the file would no longer parse.
    damaged.replace("\"Tablet Dark\"", "\"Tablet \xC3\"");

    TAppSettings settings;
    const test::TraceCapture capture;
    ASSERT_TRUE(ReadSettingsText(settings, damaged, TestKey)) << Describe(capture.Lines());
    EXPECT_TRUE(capture.Contains(QStringLiteral("[DBG] fileImport : bytes that are no UTF-8 were replaced by U+FFFD")));
    EXPECT_EQ(settings.GetDeviceInfo(3)->Name, QStringLiteral("Winkel S\uFFFDd"));
    EXPECT_EQ(settings.Style, QStringLiteral("Tablet \uFFFD"));
    // A name without damage, to show that the repair left the other texts alone.
    EXPECT_EQ(settings.GetDeviceInfo(5)->Name, QStringLiteral("Verlo caliper(RW sereis)"));

    // Written back as valid UTF-8 that loads to the same text.
    const QByteArray written = SettingsFileText(settings, TestKey);
    EXPECT_TRUE(QByteArrayView(written).isValidUtf8());
    TAppSettings again;
    // Reading the repaired text and writing it again must give the same bytes, so the replacement
    // happens once and does not grow with each save.
    ASSERT_TRUE(ReadSettingsText(again, written, TestKey));
    EXPECT_EQ(Fingerprint(again), written);
}

// Texts nested far deeper than a settings file: refused before the JSON
// library spends stack and memory on them.
struct NestingCase {
    std::string Name;
    std::function<QByteArray()> Make; // made when the case runs: some are large
    // With false the refusal must also leave the general import trace and unchanged settings.
    bool Loads;
};

std::ostream &operator<<(std::ostream &out, const NestingCase &nesting)
{
    return out << nesting.Name;
}

// Builds one member whose value is arrays inside arrays: for "Deep" and a depth of 2 the result is
// "Deep": [[]]. Braces and commas are left to the caller, so the member can be placed anywhere in
// an object.
QByteArray NestedMember(const char *key, int depth)
{
    return QByteArray("\"") + key + "\": " + QByteArray(depth, '[') + QByteArray(depth, ']');
}

// The rows pin down the depth limit only loosely: 16 arrays under an unknown key of the root must
// load, and 1000 inside a device must not. A change of the limit between these two passes
// unnoticed.
std::vector<NestingCase> NestingCases()
{
    // The last row protects against counting brackets by characters alone. Its style text holds
    // 1000 opening brackets, then an escaped quote and three braces, so a counter has to know when
    // it is inside a string and that an escaped quote does not end it.
    return {
        // Once crashed the reader on its stack, at every start.
        {"FiftyThousandLevelsThenAnotherMember",
         [] { return "{" + NestedMember("Deep", 50000) + ", \"Style\": \"x\"}"; }, false},
        {"SixtyFourMebibytesOfOpeningBrackets", [] { return QByteArray(64 * 1024 * 1024, '['); }, false},
        {"DeepObjects",
         [] {
             // Opens 10000 objects, puts the number 1 in the innermost and closes them all. The
             // text is valid JSON, so depth is the sole reason for a refusal.
             QByteArray text;
             for (int i = 0; i < 10000; ++i) {
                 text += "{\"a\": ";
             }
             return text + "1" + QByteArray(10000, '}');
         },
         false},
        {"DeepInsideADevice",
         [] {
             // Inserts the nested member behind each empty "Memo", leaving the rest of the file
             // intact, so the limit has to hold inside known sections and not just at the top
             // level. Without a match the golden file would load and the case would fail.
             QByteArray golden = GoldenBytes();
             return golden.replace("\"Memo\": \"\",", "\"Memo\": \"\", " + NestedMember("Extra", 1000) + ",");
         },
         false},
        {"SixteenLevelsUnderAnUnknownKeyLoad", [] { return "{" + NestedMember("Unknown", 16) + "}"; }, true},
        {"BracketsInsideTextsDoNotCount",
         [] { return "{\"Style\": \"" + QByteArray(1000, '[') + "\\\"{{{\", \"Version\": \"1\"}"; }, true},
    };
}

class SettingsFileNesting : public ::testing::TestWithParam<NestingCase> {};

// A reader that recursed through these texts could end the whole test program, not just fail one
// case.
TEST_P(SettingsFileNesting, IsRefusedWhenFarDeeperThanASettingsFile)
{
    const NestingCase &nesting = GetParam();
    const std::unique_ptr<TAppSettings> live = DistinctLiveSettings();
    const QByteArray before = Fingerprint(*live);

    const test::TraceCapture capture;
    // The text is made within the call and freed after it, so the 64 MiB case does not hold its
    // memory while other cases run.
    EXPECT_EQ(ReadSettingsText(*live, nesting.Make(), TestKey), nesting.Loads) << Describe(capture.Lines());
    if (!nesting.Loads) {
        EXPECT_TRUE(capture.Contains(ImportFailed)) << Describe(capture.Lines());
        EXPECT_EQ(Fingerprint(*live), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SettingsFileNesting, ::testing::ValuesIn(NestingCases()),
                         test::CaseName());

// ---------------------------------------------------------------------------
// The golden file and the format

TEST(SettingsFileGolden, ReadingAndWritingGivesTheFileBackByteForByte)
{
    TAppSettings settings;
    ASSERT_TRUE(ReadSettingsFile(settings, DataPath("Setting.golden.json"), TestKey));
    // Equality down to the byte covers the order of members, the indentation, the number format
    // and the escapes. It also includes the password, so enciphering it again with the same key
    // has to give the same cipher text.
    EXPECT_EQ(SettingsFileText(settings, TestKey), GoldenBytes());
}

// Complements the round trip, which would not notice a value that is stored in the wrong field and
// written back from there. The values are checked against what the file is known to contain.
TEST(SettingsFileGolden, LoadsEveryKindOfValue)
{
    const std::unique_ptr<TAppSettings> settings = GoldenSettings();
    EXPECT_FALSE(settings->AutoUpDate);
    EXPECT_EQ(settings->SettingFilePath, QString::fromUtf8("/home/operator/Prüfplatz/Linie 2"));
    EXPECT_EQ(settings->Language, LanguageEN);
    EXPECT_FALSE(settings->LittleWindow->Status);
    EXPECT_EQ(settings->WindowState, WindowMaximized);
    EXPECT_EQ(settings->BatchType, 3);

    const TProxyAppSettings &proxy = *settings->ProxyAppSetting;
    EXPECT_EQ(proxy.Method, ProxyExplicit);
    EXPECT_EQ(proxy.PortNum, 8080);
    EXPECT_EQ(proxy.AuthUser, QString::fromUtf8("prüfplatz"));
    EXPECT_EQ(proxy.AuthPass, GoldenPassword);

    ASSERT_EQ(settings->DeviceInfoList->size(), 3u);
    const TExcelSettings &excel = *settings->GetDeviceInfo(1)->OutPut->Excel;
    EXPECT_EQ(excel.Interval, 5.0);
    EXPECT_EQ(*excel.CellWriteNext, TVector(7, 4));
    // The line break and the quotes are escaped in the file, so this checks that they are resolved
    // on reading.
    EXPECT_EQ(excel.Memo, QStringLiteral("Schicht A\nzweite Zeile \"Nacht\""));
    ASSERT_EQ(excel.MultipleInfo->size(), 2u);
    const TMultipleSettings &block = *excel.MultipleInfo->at(0);
    EXPECT_EQ(*block.CellRangeEnd, TVector(11, 2));
    EXPECT_EQ(block.UpperLimit, 0.05);
    EXPECT_EQ(block.PresetValue, 12.0);
    EXPECT_EQ(block.LowerLimit, -0.05);
    EXPECT_EQ(block.BaselineValue, 12.0);
    // The highest index that two blocks allow; a value of 2 is one of the damage cases and falls
    // back to 0.
    EXPECT_EQ(excel.MultipleIndex, 1);

    const TDeviceInfo &angle = *settings->GetDeviceInfo(3);
    EXPECT_EQ(angle.ProductId, 27);
    EXPECT_EQ(angle.Name, QString::fromUtf8("Winkel Süd"));
    EXPECT_EQ(angle.OutPut->Csv->Interval, TMeasureIntervel(2500.0, 1.5));
    EXPECT_EQ(angle.Measurement->Device->Coefficient, -2.5);
    EXPECT_EQ(angle.Display->Color->MeasBackground, 0x00FFFFFF);

    const TShortcutSettings &keys = *settings->GetDeviceInfo(5)->Display->Shortcut;
    // The two ends of the 16-bit range that shortcut codes may have; 65536 is refused.
    EXPECT_EQ(keys.Records, 0);
    EXPECT_EQ(keys.Delete, 0xFFFF);
    // The largest number accepted here, since 100000 is refused.
    EXPECT_EQ(settings->GetDeviceInfo(5)->Measurement->Device->AntDevNo, 99999);
}

// Reverses the members of every object except the blocks of "MultipleInfo",
// whose members are read by position.
Json Reordered(const Json &json, bool positional = false)
{
    // Works from the inside out: the children are rebuilt first, then their object. Arrays keep
    // the order of their elements and hand the flag on, which is how the blocks inside the
    // "MultipleInfo" array learn that they are positional.
    if (json.is_array()) {
        Json array = Json::array();
        for (const Json &element : json) {
            array.push_back(Reordered(element, positional));
        }
        return array;
    }
    if (!json.is_object()) {
        return json;
    }
    std::vector<std::pair<std::string, Json>> members;
    for (const auto &[key, value] : json.items()) {
        // The flag depends on the name of the member just above, so it is off again for objects
        // within a block. A cell of X and Y inside a block is therefore reversed even though the
        // block itself is not.
        members.emplace_back(key, Reordered(value, key == "MultipleInfo"));
    }
    Json object = Json::object();
    if (positional) {
        for (auto &[key, value] : members) {
            object[key] = std::move(value);
        }
        return object;
    }
    // Filling the new object from back to front reverses it only because the ordered JSON type
    // keeps the order of insertion; a type that sorts its keys would undo this.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        object[it->first] = std::move(it->second);
    }
    return object;
}

TEST(SettingsFileFormat, MembersInAnotherOrderLoadTheSame)
{
    const QByteArray reordered = TextOf(Reordered(GoldenJson()));
    // Makes sure that the text really changed, as the test would otherwise prove nothing.
    ASSERT_NE(reordered, GoldenBytes());
    TAppSettings settings;
    ASSERT_TRUE(ReadSettingsText(settings, reordered, TestKey));
    // Comparing with the golden bytes also shows that the writer uses its own fixed order and does
    // not remember the order it read.
    EXPECT_EQ(Fingerprint(settings), GoldenBytes());
}

// The object starts out with the golden content, so this shows that a read replaces the settings
// and does not merge the file into them. Every key at the top level may thus be absent.
TEST(SettingsFileFormat, AnEmptyObjectLoadsTheDefaults)
{
    const std::unique_ptr<TAppSettings> live = GoldenSettings();
    ASSERT_TRUE(ReadSettingsText(*live, "{}", TestKey));
    EXPECT_TRUE(live->DeviceInfoList->empty());
    EXPECT_EQ(Fingerprint(*live), Fingerprint(TAppSettings()));
}

TEST(SettingsFileFormat, ADeviceWithoutSomeSectionsIsWrittenInAFormThatLoadsAgain)
{
    // Takes away one section from each of two groups and one whole group. These are missing
    // sections, which load with defaults, in contrast to a section of the wrong type, which
    // refuses the file.
    Json json = GoldenJson();
    Json &device = json["DeviceInfoList"][1];
    device["OutPut"].erase("Csv");
    device.erase("Display");
    device["Measurement"].erase("Device");
    TAppSettings settings;
    ASSERT_TRUE(ReadSettingsText(settings, TextOf(json), TestKey));
    const TDeviceInfo &loaded = *settings.GetDeviceInfo(3);
    // The sections that are created in place of the missing ones must carry the number of their
    // device, 3, and not some number of their own.
    EXPECT_EQ(loaded.OutPut->Csv->DeviceId, 3);
    EXPECT_EQ(loaded.Display->Shortcut->DeviceId, 3);
    EXPECT_EQ(loaded.Measurement->Device->DeviceId, 3);
    // The default interval, where the golden file has 2500.0 and 1.5 for this device.
    EXPECT_EQ(loaded.OutPut->Csv->Interval, TMeasureIntervel(200.0, 0.1));

    const QByteArray written = SettingsFileText(settings, TestKey);
    TAppSettings again;
    ASSERT_TRUE(ReadSettingsText(again, written, TestKey));
    // What was read from the file with gaps is written in full, and reading that text gives the
    // same text again.
    EXPECT_EQ(Fingerprint(again), written);
}

// Covers devices that come from the product list instead of a file, so whatever values the program
// gives to a new device have to pass the reader's own range checks.
TEST(SettingsFileFormat, DevicesAddedByTheProgramRoundTrip)
{
    TAppSettings settings;
    for (const int productId : {41, 34, 28, 11}) {
        settings.CreateDeviceInfo(*settings.ProductInfoList->GetProductInfo(productId));
    }
    const QByteArray text = SettingsFileText(settings, TestKey);
    TAppSettings loaded;
    ASSERT_TRUE(ReadSettingsText(loaded, text, TestKey));
    EXPECT_EQ(Fingerprint(loaded), text);
}

// Sets the C library's numbers to a locale for the test's duration.
class ScopedNumericLocale {
public:
    // The name returned by setlocale is copied into a string because a later call may overwrite
    // the library's buffer. An unknown locale gives null and leaves the current one in force,
    // which is recorded in m_active.
    explicit ScopedNumericLocale(const char *name)
        : m_previous(std::setlocale(LC_NUMERIC, nullptr)), m_active(std::setlocale(LC_NUMERIC, name) != nullptr)
    {
    }
    // Restores the old locale even when an assertion leaves the test early. The locale belongs to
    // the whole process, so later tests would otherwise run with the decimal comma.
    ~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    // A copy would restore the locale a second time, possibly in the middle of another scope.
    ScopedNumericLocale(const ScopedNumericLocale &) = delete;
    ScopedNumericLocale &operator=(const ScopedNumericLocale &) = delete;

    // Must be asked before relying on the locale, since the constructor does not report a failure
    // in any other way.
    bool Active() const { return m_active; }

private:
    // Has to be declared before m_active. Members are initialised in the order of their
    // declaration, and the old name must be saved before the new locale is set.
    std::string m_previous;
    bool m_active;
};

TEST(SettingsFileFormat, NumbersRoundTripUnderADecimalCommaLocale)
{
    const ScopedNumericLocale comma("de_DE.UTF-8");
    if (!comma.Active()) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    }
    // Confirms that the locale really uses a comma, without which the test would pass for any
    // number format.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');

    TAppSettings settings;
    const TDeviceInfoPtr device = settings.CreateDeviceInfo(*settings.ProductInfoList->GetProductInfo(2));
    // These values, like 0.125 below, are sums of powers of two and have an exact binary form, so
    // they can be compared with EXPECT_EQ after the trip through text.
    device->OutPut->Csv->Interval = TMeasureIntervel(1234.5, 0.25);
    device->Measurement->Tol->UpperLimit = 0.125;
    const QByteArray text = SettingsFileText(settings, TestKey);
    EXPECT_TRUE(text.contains("\"Millisecond\": 1234.5,")) << text.toStdString();
    // The newline directly after the number means that nothing follows it, neither a comma nor
    // further digits.
    EXPECT_TRUE(text.contains("\"Minutes\": 0.25\n"));

    TAppSettings loaded;
    ASSERT_TRUE(ReadSettingsText(loaded, text, TestKey));
    EXPECT_EQ(loaded.GetDeviceInfo(1)->OutPut->Csv->Interval, TMeasureIntervel(1234.5, 0.25));
    EXPECT_EQ(loaded.GetDeviceInfo(1)->Measurement->Tol->UpperLimit, 0.125);
}

// ---------------------------------------------------------------------------
// The proxy password

class SettingsFilePassword : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each test starts with an empty directory
    // and no file at this path.
    QString Path() const { return m_dir.filePath(QStringLiteral("Setting.json")); }

    // The directory and its content are removed when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(SettingsFilePassword, RoundTripsWhileTheFileHoldsOnlyTheCipherText)
{
    // Covers characters of two and three bytes, a text spanning several cipher blocks, and the
    // empty password.
    const QString passwords[] = {
        QString::fromUtf8("Größe-Paß €42 日本語"),
        QString::fromUtf8("ein sehr langes Kennwort, das mehr als siebenundfünfzig Bytes braucht: ÄÖÜ"),
        QString(),
    };
    for (const QString &password : passwords) {
        TAppSettings settings;
        settings.ProxyAppSetting->AuthPass = password;
        // Created before the write, so the check at the end covers the traces of saving and of
        // loading.
        const test::TraceCapture capture;
        ASSERT_TRUE(WriteSettingsFile(settings, Path(), TestKey));
        const QByteArray bytes = ReadBytes(Path());
        // An empty byte sequence is contained in any other, so the check would fail for the empty
        // password.
        if (!password.isEmpty()) {
            EXPECT_FALSE(bytes.contains(password.toUtf8()));
        }
        const Json json = Json::parse(bytes.toStdString());
        // Holds for the empty password too: with a key it is enciphered like any other, and the
        // file does not reveal that none is set.
        EXPECT_FALSE(json["ProxyAppSetting"]["AuthPass"].get<std::string>().empty());

        TAppSettings loaded;
        ASSERT_TRUE(ReadSettingsFile(loaded, Path(), TestKey));
        EXPECT_EQ(loaded.ProxyAppSetting->AuthPass, password);
        if (!password.isEmpty()) {
            for (const QString &line : capture.Lines()) {
                EXPECT_FALSE(line.contains(password)) << line.toStdString();
            }
        }
    }
}

TEST_F(SettingsFilePassword, ACipherTextThatDoesNotDecipherIsWrittenBackUnchanged)
{
    // The two ways in which the stored text cannot be deciphered: with a different key and with
    // none. Neither may make the read fail.
    for (const std::optional<TCipherKey> &key : {std::optional<TCipherKey>(OtherKey), std::optional<TCipherKey>()}) {
        TAppSettings settings;
        ASSERT_TRUE(ReadSettingsText(settings, GoldenBytes(), key));
        EXPECT_TRUE(settings.ProxyAppSetting->AuthPass.isEmpty());
        // Kept through the copies the settings dialog works on.
        TAppSettings live;
        // A clone followed by an assignment must carry the undeciphered text along with the
        // visible fields; otherwise opening and confirming the dialog would lose the password.
        live.Assign(*settings.Clone());
        // Although the password reads as empty, the output equals the golden file, so the old
        // cipher text was written and not an enciphered empty password.
        EXPECT_EQ(SettingsFileText(live, key), GoldenBytes());
    }
}

// The kept cipher text must give way as soon as a password is set, or the user's entry would be
// lost on the next save.
TEST_F(SettingsFilePassword, ANewPasswordReplacesTheKeptCipherText)
{
    TAppSettings settings;
    ASSERT_TRUE(ReadSettingsText(settings, GoldenBytes(), OtherKey));
    settings.ProxyAppSetting->AuthPass = QStringLiteral("new");
    const QByteArray text = SettingsFileText(settings, OtherKey);
    EXPECT_FALSE(text.contains(GoldenCipher));
    TAppSettings loaded;
    ASSERT_TRUE(ReadSettingsText(loaded, text, OtherKey));
    EXPECT_EQ(loaded.ProxyAppSetting->AuthPass, QStringLiteral("new"));
}

TEST_F(SettingsFilePassword, APasswordThatCannotBeEncipheredIsStoredEmptyAndTheRestIsSaved)
{
    const std::unique_ptr<TAppSettings> settings = GoldenSettings();
    // The test needs a password that is known in clear text. One that failed to decipher would be
    // written back unchanged instead.
    ASSERT_FALSE(settings->ProxyAppSetting->AuthPass.isEmpty());
    settings->Language = LanguageCH;
    // Without a key the write still reports success. The missing password shows only in the file,
    // where clear text must not appear as a substitute.
    ASSERT_TRUE(WriteSettingsFile(*settings, Path(), std::nullopt));
    const Json json = Json::parse(ReadBytes(Path()).toStdString());
    EXPECT_EQ(json["ProxyAppSetting"]["AuthPass"], "");

    TAppSettings loaded;
    ASSERT_TRUE(ReadSettingsFile(loaded, Path(), TestKey));
    EXPECT_TRUE(loaded.ProxyAppSetting->AuthPass.isEmpty());
    EXPECT_EQ(loaded.Language, LanguageCH);
    EXPECT_EQ(loaded.DeviceInfoList->size(), 3u);

    // An empty password without a key is stored empty as well.
    TAppSettings empty;
    ASSERT_TRUE(WriteSettingsFile(empty, Path(), std::nullopt));
    // Uses the object that still holds the values from the first file, and the read has to replace
    // them.
    ASSERT_TRUE(ReadSettingsFile(loaded, Path(), TestKey));
    EXPECT_TRUE(loaded.ProxyAppSetting->AuthPass.isEmpty());
}

// What becomes of a stored password that did not decipher on load (the
// golden file read with another installation's key).
enum class TPasswordEdit {
    None,              // the proxy record is untouched
    ChangedInPlace,    // a new password typed into the record
    RecordReplaced,    // the proxy dialog's OK: its own record, password empty
};

// One combination of an edit and the presence of a key when writing. The read at the start and the
// one at the end use OtherKey in each case.
struct KeptCipherCase {
    std::string Name;
    TPasswordEdit Edit;
    bool WriteWithKey;
    // An empty string and nullopt mean different things here: the first demands that "AuthPass" is
    // written empty, the second that it holds some new cipher text.
    std::optional<QString> Stored; // the "AuthPass" text written; nullopt: a fresh cipher text
    QString ReadsBack;             // the password read with OtherKey
};

std::ostream &operator<<(std::ostream &out, const KeptCipherCase &kept)
{
    return out << kept.Name;
}

class SettingsFileKeptCipher : public ::testing::TestWithParam<KeptCipherCase> {};

// The visible password is empty both before an edit and after the dialog has cleared it, so its
// value alone cannot tell whether the kept cipher text is still wanted. The cases fix what counts
// as untouched.
TEST_P(SettingsFileKeptCipher, IsWrittenBackOnlyWhileThePasswordIsUntouched)
{
    const KeptCipherCase &kept = GetParam();
    TAppSettings live;
    ASSERT_TRUE(ReadSettingsText(live, GoldenBytes(), OtherKey));
    ASSERT_TRUE(live.ProxyAppSetting->AuthPass.isEmpty());

    // Edited on a copy and taken over, as the settings dialog does.
    const std::shared_ptr<TAppSettings> edited = live.Clone();
    switch (kept.Edit) {
    case TPasswordEdit::None:
        break;
    case TPasswordEdit::ChangedInPlace:
        edited->ProxyAppSetting->AuthPass = QStringLiteral("new");
        break;
    case TPasswordEdit::RecordReplaced: {
        // Copies the current record, so everything except the password stays as it was. Clearing a
        // password that is already empty changes no visible value; the difference from the
        // untouched case is the new record itself.
        auto record = std::make_shared<TProxyAppSettings>(*edited->ProxyAppSetting);
        record->AuthPass.clear();
        edited->ProxyAppSetting = std::move(record);
        break;
    }
    }
    live.Assign(*edited);

    const std::optional<TCipherKey> key = kept.WriteWithKey ? std::optional<TCipherKey>(OtherKey) : std::nullopt;
    const QByteArray text = SettingsFileText(live, key);
    const QString stored =
        QString::fromStdString(Json::parse(text.toStdString())["ProxyAppSetting"]["AuthPass"].get<std::string>());
    if (kept.Stored) {
        EXPECT_EQ(stored, *kept.Stored);
    } else {
        EXPECT_FALSE(stored.isEmpty());
        // The exact new text is not fixed, only that it is neither empty nor the old one. What it
        // contains is checked by the read below.
        EXPECT_NE(stored, QString::fromLatin1(GoldenCipher));
    }
    TAppSettings loaded;
    ASSERT_TRUE(ReadSettingsText(loaded, text, OtherKey));
    EXPECT_EQ(loaded.ProxyAppSetting->AuthPass, kept.ReadsBack);
}

// Each edit is written with and without a key. An untouched record keeps the golden cipher text
// either way; an edited one is enciphered with a key and stored empty without one.
INSTANTIATE_TEST_SUITE_P(
    Edits, SettingsFileKeptCipher,
    ::testing::Values(
        KeptCipherCase{"UntouchedKeepsIt", TPasswordEdit::None, true, QString::fromLatin1(GoldenCipher), QString()},
        KeptCipherCase{"UntouchedWithoutKeyKeepsIt", TPasswordEdit::None, false, QString::fromLatin1(GoldenCipher),
                       QString()},
        KeptCipherCase{"ChangedIsEncipheredAnew", TPasswordEdit::ChangedInPlace, true, std::nullopt,
                       QStringLiteral("new")},
        KeptCipherCase{"ChangedWithoutKeyIsStoredEmpty", TPasswordEdit::ChangedInPlace, false, QString(), QString()},
        KeptCipherCase{"ClearedInTheDialogIsEncipheredAnew", TPasswordEdit::RecordReplaced, true, std::nullopt,
                       QString()},
        KeptCipherCase{"ClearedInTheDialogWithoutKeyIsStoredEmpty", TPasswordEdit::RecordReplaced, false, QString(),
                       QString()}),
    test::CaseName());

// ---------------------------------------------------------------------------
// Writing

class SettingsFileWrite : public ::testing::Test {
protected:
    // No test of this group shares the file with another, as the directory belongs to the fixture.
    QString Path() const { return m_dir.filePath(QStringLiteral("Setting.json")); }

    QTemporaryDir m_dir;
};

TEST_F(SettingsFileWrite, TheFileIsForTheOwnerOnly)
{
    const std::unique_ptr<TAppSettings> settings = GoldenSettings();
    ASSERT_TRUE(WriteSettingsFile(*settings, Path(), TestKey));
    // The file holds the proxy password in enciphered form, and neither the group nor others may
    // read it.
    EXPECT_EQ(FileMode(Path()), mode_t{0600});
    EXPECT_EQ(ReadBytes(Path()), GoldenBytes());

    // An existing file readable by others is replaced by an owner-only one.
    ASSERT_TRUE(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The second write must not take over the wider permissions of the file it replaces.
    ASSERT_TRUE(WriteSettingsFile(*settings, Path(), TestKey));
    EXPECT_EQ(FileMode(Path()), mode_t{0600});
}

// Two failures that do not depend on the user's rights: a parent directory that does not exist,
// and a target path that is itself a directory.
TEST_F(SettingsFileWrite, AFailedWriteReportsFalse)
{
    const TAppSettings settings;
    EXPECT_FALSE(WriteSettingsFile(settings, m_dir.filePath(QStringLiteral("missing/Setting.json")), TestKey));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_FALSE(WriteSettingsFile(settings, m_dir.filePath(QStringLiteral("folder")), TestKey));
}

// A writer killed at any moment leaves the old content or the new one.
TEST_F(SettingsFileWrite, AWriterKilledMidWayLeavesTheOldOrTheNewFile)
{
    const std::unique_ptr<TAppSettings> golden = GoldenSettings();
    const TAppSettings defaults;
    // Both texts are made before the first fork, so parent and child agree on the two contents the
    // file may have.
    const QByteArray goldenText = SettingsFileText(*golden, TestKey);
    const QByteArray defaultText = SettingsFileText(defaults, TestKey);
    // Puts a complete file in place first. A kill before the child's first write then finds this
    // content and not a missing file.
    ASSERT_TRUE(WriteSettingsFile(*golden, Path(), TestKey));

    constexpr int rounds = 25;
    // The pauses grow from 1.0 ms in round 0 to 17.8 ms in round 24 (1000 + 24 * 700
    // microseconds), which spreads the kills over different stages of a write.
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        // The child must not return from this block, or it would go on running the tests as a
        // second copy of the program. Alternating between the two settings makes each write a real
        // change of content.
        if (child == 0) {
            for (int i = 0; i < 1000000; ++i) {
                WriteSettingsFile(i % 2 == 0 ? defaults : *golden, Path(), TestKey);
            }
            ::_exit(0);
        }
        // A different moment in each round; the outcome is checked, not the time.
        ::usleep(static_cast<useconds_t>(1000 + round * 700));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure that it has stopped writing before the file is
        // read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // If the child had finished its loop before the signal, the round would not have
        // interrupted anything.
        EXPECT_TRUE(WIFSIGNALED(status));

        const QByteArray found = ReadBytes(Path());
        EXPECT_TRUE(found == goldenText || found == defaultText)
            << "round " << round << ": " << found.size() << " bytes";
        TAppSettings loaded;
        EXPECT_TRUE(ReadSettingsText(loaded, found, TestKey)) << "round " << round;
    }
}

// On a really full disk every writer of a settings file fails and reports
// it, and the file it was to replace keeps every byte.
struct FullDiskCase {
    std::string Name;
    // Hides the different signatures and result types of the writers, so one test body serves them
    // all.
    std::function<bool(const TAppSettings &, const QString &)> Write; // true when it reports success
};

std::ostream &operator<<(std::ostream &out, const FullDiskCase &full)
{
    return out << full.Name;
}

class SettingsFileFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(SettingsFileFullDisk, KeepsTheOldFileAndReportsTheFailure)
{
    // The test needs a file system of its own, because filling the ordinary temporary directory
    // would disturb other programs. Where it cannot be mounted, the test is skipped and not
    // failed.
    test::TSmallTmpfs disk(64);
    if (!disk.IsMounted()) {
        GTEST_SKIP() << "no tmpfs: " << disk.Reason().toStdString();
    }
    const QString path = disk.FilePath(QStringLiteral("Setting.json"));
    const std::unique_ptr<TAppSettings> golden = GoldenSettings();
    // Must come before the disk is filled, as it creates the old file that has to survive.
    ASSERT_TRUE(WriteSettingsFile(*golden, path, TestKey));
    const QByteArray old = ReadBytes(path);
    disk.Fill();

    const std::unique_ptr<TAppSettings> other = DistinctLiveSettings();
    const test::TraceCapture capture;
    EXPECT_FALSE(GetParam().Write(*other, path));
    EXPECT_EQ(ReadBytes(path), old);
    // Hidden files are listed too, so a temporary file that a failed writer leaves behind is
    // found. Only the filler and the old settings file may be there.
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral(".filler"), QStringLiteral("Setting.json")}));
    const QStringList lines = capture.Lines();
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [&path](const QString &line) {
        // Compares just the beginning of the line, since the reason in the brackets depends on the
        // system.
        return line.startsWith(QStringLiteral("[DBG] %1 cannot be written (").arg(path));
    })) << Describe(lines);

    disk.Free();
    // The same write succeeds once there is room, which shows that the earlier failure came from
    // the full disk and not from the case itself.
    EXPECT_TRUE(GetParam().Write(*other, path));
    EXPECT_NE(ReadBytes(path), old);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, SettingsFileFullDisk,
    ::testing::Values(
        FullDiskCase{"WholeFile",
                     [](const TAppSettings &s, const QString &path) { return WriteSettingsFile(s, path, TestKey); }},
        FullDiskCase{"ExportOfTheWholeFile",
                     [](const TAppSettings &s, const QString &path) {
                         // The export reports one of several results, and anything other than
                         // Written counts as a failure here.
                         return s.fileExport(path, SettingFileAll) == TFileExportResult::Written;
                     }},
        FullDiskCase{"ExportOfAPartialFile",
                     [](const TAppSettings &s, const QString &path) {
                         // A partial export takes the same precautions as the whole file, although
                         // it writes only a part of the settings.
                         return s.fileExport(path, SettingFileTolerance) == TFileExportResult::Written;
                     }}),
    test::CaseName());

// ---------------------------------------------------------------------------
// Start-up

class SettingsFileStartUp : public ::testing::Test {
protected:
    QString Path() const { return m_dir.filePath(QStringLiteral("Setting.json")); }

    // Passed in place of the current time, so that the names of moved files can be predicted: this
    // moment gives the ending ".broken-20250303-140509".
    const QDateTime m_now{QDate(2025, 3, 3), QTime(14, 5, 9)};
    QTemporaryDir m_dir;
};

TEST_F(SettingsFileStartUp, AMissingFileLeavesTheDefaults)
{
    TAppSettings live;
    const QByteArray before = Fingerprint(live);
    const TSettingsLoadResult result = LoadSettingsFile(live, Path(), TestKey, m_now);
    // Distinct from the status of a broken file, since a first start without a file is no error.
    EXPECT_EQ(result.Status, TSettingsLoadStatus::NoFile);
    EXPECT_EQ(Fingerprint(live), before);
}

TEST_F(SettingsFileStartUp, AGoodFileIsLoaded)
{
    WriteBytes(Path(), GoldenBytes());
    TAppSettings live;
    EXPECT_EQ(LoadSettingsFile(live, Path(), TestKey, m_now).Status, TSettingsLoadStatus::Loaded);
    EXPECT_EQ(Fingerprint(live), GoldenBytes());
    // A file that loads stays where it is; only a refused one is moved.
    EXPECT_TRUE(QFileInfo::exists(Path()));
}

TEST_F(SettingsFileStartUp, AFileThatFailsIsMovedAsideAndNeverReplaced)
{
    Json damaged = GoldenJson();
    // The text remains valid JSON and fails on a value out of range, so the test covers a refusal
    // that comes after parsing.
    damaged["DeviceInfoList"][0]["DeviceId"] = 100;
    const QByteArray broken = TextOf(damaged);
    const QString firstAside = Path() + QStringLiteral(".broken-20250303-140509");
    // Occupies the name that the fixed time leads to, as if another file had been moved aside
    // within the same second.
    WriteBytes(firstAside, "an earlier broken file");
    WriteBytes(Path(), broken);

    TAppSettings live;
    const QByteArray before = Fingerprint(live);
    const TSettingsLoadResult result = LoadSettingsFile(live, Path(), TestKey, m_now);
    EXPECT_EQ(result.Status, TSettingsLoadStatus::BrokenMovedAside);
    // The taken name is not overwritten; the next free one gets a counter that starts at 2.
    EXPECT_EQ(result.BrokenFilePath, firstAside + QStringLiteral("-2"));
    EXPECT_EQ(ReadBytes(result.BrokenFilePath), broken);
    EXPECT_EQ(ReadBytes(firstAside), QByteArray("an earlier broken file"));
    EXPECT_FALSE(QFileInfo::exists(Path()));
    EXPECT_EQ(Fingerprint(live), before);

    // A save of the defaults afterwards no longer touches the broken file.
    ASSERT_TRUE(WriteSettingsFile(live, Path(), TestKey));
    // The old path was free after the move, so the save creates a new file and the user's damaged
    // one can still be recovered.
    EXPECT_EQ(ReadBytes(result.BrokenFilePath), broken);
}

TEST_F(SettingsFileStartUp, AFileWithARepeatedDeviceIdKeepsEveryDevice)
{
    Json json = GoldenJson();
    // The third device gets the number of the second. The file is loaded and not moved aside,
    // because a repeated number is traced but not treated as damage.
    json["DeviceInfoList"][2]["DeviceId"] = 3;
    WriteBytes(Path(), TextOf(json));
    TAppSettings live;
    EXPECT_EQ(LoadSettingsFile(live, Path(), TestKey, m_now).Status, TSettingsLoadStatus::Loaded);
    EXPECT_EQ(live.DeviceInfoList->size(), 3u);
    // Product 27 is that of the second entry, the first of the two in file order.
    EXPECT_EQ(live.GetDeviceInfo(3)->ProductId, 27);
    EXPECT_TRUE(QFileInfo::exists(Path()));
}

TEST_F(SettingsFileStartUp, ADeeplyNestedFileIsMovedAsideWithoutACrash)
{
    // The nesting is well-formed and followed by a normal member, so the depth alone makes the
    // file broken.
    const QByteArray deep = "{" + NestedMember("Deep", 50000) + ", \"Style\": \"x\"}";
    WriteBytes(Path(), deep);
    TAppSettings live;
    const TSettingsLoadResult result = LoadSettingsFile(live, Path(), TestKey, m_now);
    EXPECT_EQ(result.Status, TSettingsLoadStatus::BrokenMovedAside);
    EXPECT_EQ(ReadBytes(result.BrokenFilePath), deep);
}

TEST_F(SettingsFileStartUp, AnUnparsableFileIsMovedAsideUnderItsTimeStamp)
{
    // The first 100 bytes end in the middle of the root object, so the text cannot be parsed.
    WriteBytes(Path(), GoldenBytes().left(100));
    TAppSettings live;
    const TSettingsLoadResult result = LoadSettingsFile(live, Path(), TestKey, m_now);
    EXPECT_EQ(result.Status, TSettingsLoadStatus::BrokenMovedAside);
    // With no earlier file of that name, the time stamp stands without a counter.
    EXPECT_EQ(result.BrokenFilePath, Path() + QStringLiteral(".broken-20250303-140509"));
    EXPECT_EQ(ReadBytes(result.BrokenFilePath), GoldenBytes().left(100));
}

// ---------------------------------------------------------------------------
// The settings object's operations

TEST(SettingsObjectFile, ExportAndImportGoThroughTheInstallationKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Setting_export.json"));
    const std::unique_ptr<TAppSettings> settings = GoldenSettings();
    // No key is passed, unlike in the functions used above; the object uses the same one for the
    // export and the import, or the password below would come back empty.
    ASSERT_EQ(settings->fileExport(path, SettingFileAll), TFileExportResult::Written);
    EXPECT_EQ(FileMode(path), mode_t{0600});

    TAppSettings loaded;
    ASSERT_TRUE(loaded.fileImport(path, SettingFileAll));
    EXPECT_EQ(loaded.ProxyAppSetting->AuthPass, GoldenPassword);
    // Both sides are written with TestKey, so the comparison does not depend on the key that the
    // exported file was made with.
    EXPECT_EQ(Fingerprint(loaded), Fingerprint(*settings));
}

TEST(SettingsObjectFile, AnUnknownFileTypeWritesAndTakesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Setting.json"));
    const TAppSettings settings;
    // Neither 10 nor the -1 used below is an accepted type. The export must find this out before
    // it creates the file.
    EXPECT_EQ(settings.fileExport(path, 10), TFileExportResult::Failed);
    EXPECT_FALSE(QFileInfo::exists(path));

    WriteBytes(path, GoldenBytes());
    const std::unique_ptr<TAppSettings> live = DistinctLiveSettings();
    const QByteArray before = Fingerprint(*live);
    // The file itself is good, so the type is the only reason for the refusal.
    EXPECT_FALSE(live->fileImport(path, -1));
    EXPECT_EQ(Fingerprint(*live), before);
}

TEST(SettingsObjectFile, AMissingFileIsRefusedWithTheImportTrace)
{
    QTemporaryDir dir;
    TAppSettings live;
    const test::TraceCapture capture;
    // Contrast this with start-up, where a missing file has a status of its own; an import was
    // asked for a certain file, and its absence is a failure.
    EXPECT_FALSE(live.fileImport(dir.filePath(QStringLiteral("none.json")), SettingFileAll));
    EXPECT_TRUE(capture.Contains(ImportFailed));
}

} // namespace
