// CSV output through the recorder, on files in a temporary folder with a
// clock the test sets: the lines of one-axis and two-axis devices with and
// without date and unit, quoting, the locale's decimal separator in numbers
// and the "," / ";" delimiter it chooses, the batch line of several devices,
// the names that follow the last record, a rename onto a name that is taken,
// the deletion of the last line in own and common files, also on a full disk,
// a write that does not fit, and a writing process killed between records.
// The binary runs once more with LC_ALL=de_DE.UTF-8, where numbers carry ","
// and the delimiter is ";".

#include "manager/RecordClass.h"

#include "CaseName.h"
#include "QtPrinters.h"
#include "RecordingMsgBox.h"
#include "SmallTmpfs.h"
#include "TraceCapture.h"
#include "manager/CsvOutput.h"
#include "model/AppSettings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <tuple>
#include <vector>

namespace davro {
namespace {

using test::CaseName;
using test::RecordingMsgBox;
using test::TraceCapture;

// Failure messages and test lists name a case instead of dumping its bytes.
template <typename Case>
    requires requires(const Case &c) { c.name.c_str(); }
// The constraint admits case structs whose name is a std::string. GoogleTest finds this overload
// by argument-dependent lookup, so it has to stay in the namespace of those structs; for a tuple
// parameter it is applied to the elements one by one.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// The text goes in unchanged, so a case can pass error texts, empty strings or trailing zeros as
// well as numbers.
MeasuredValuePtr Reading(const QString &text)
{
    auto value = std::make_shared<TMeasuredValueNormal>();
    value->Value = text;
    return value;
}

MeasuredValuePtr ReadingXY(const QString &x, const QString &y)
{
    auto value = std::make_shared<TMeasuredValueXY>();
    value->ValueX = x;
    value->ValueY = y;
    return value;
}

// A file that can't be opened gives "<missing>" instead of empty bytes, so a comparison with
// QByteArray() proves that the file exists and is empty. It is read without the Text flag, which
// keeps CR LF visible to the comparison.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The ASSERT macros leave only this helper when they fail; the calling test is marked as failed
// but runs on.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

// The expected text with "|" standing for the delimiter of the user's
// locale and "#" for its decimal separator.
QByteArray InUserLocale(const char *pattern)
{
    // Both replacements follow from the decimal separator: with "." the pattern "1#5mm|x" becomes
    // "1.5mm,x", with "," it becomes "1,5mm;x".
    const QString point = QLocale::system().decimalPoint();
    QByteArray bytes(pattern);
    bytes.replace('|', point == QStringLiteral(".") ? ',' : ';');
    bytes.replace("#", point.toUtf8());
    return bytes;
}

// Fixed locales let both number forms be tested whatever environment the binary runs in.
const QLocale kPointLocale(QLocale::English, QLocale::UnitedStates);
const QLocale kCommaLocale(QLocale::German, QLocale::Germany);

// A recorder writing CSV files into a folder, a temporary one unless given,
// at a time the test sets.
class CsvFixture {
public:
    // The callbacks and the clock capture this, so a fixture must stay where it was constructed.
    // The vectors keep the reports in the order they arrive, which lets tests compare whole
    // sequences.
    explicit CsvFixture(const QLocale &locale = QLocale::system(), const QString &folder = {},
                        bool groupSync = false)
        : Dir(folder.isEmpty() ? Folder.path() : folder),
          Recorder(Prompt, nullptr, nullptr, Environment(locale, groupSync))
    {
        Recorder.RequestSetRecordIcon = [this](int, int status) { Icons.push_back(status); };
        Recorder.RequestSetFileCount = [this](int, int count) { FileCounts.push_back(count); };
        Recorder.RequestSetRecordCount = [this](int, int count) { RecordCounts.push_back(count); };
    }

    // Called from the constructor's initializer list, so it may use only members declared before
    // Recorder; it reads Dir and captures this for the clock.
    TRecordEnvironment Environment(const QLocale &locale, bool groupSync)
    {
        TRecordEnvironment environment;
        environment.GroupSync = groupSync;
        environment.OutputFolder = Dir;
        environment.UserLocale = locale;
        // The clock reads Now at each call, so a later At() also changes the time for a recorder
        // that already exists.
        environment.Clock = [this] { return Now; };
        return environment;
    }

    // Changes the settings only; Apply() has to follow before the recorder is used with the
    // device. Tests count on the ids 1, 2, 3 in the order of the calls, since the ids appear in
    // file names and batch lines.
    int AddDevice(int screenUnits = UnitMm, bool date = true, bool units = true)
    {
        const TDeviceInfoPtr device = Settings->CreateDeviceInfo(*Settings->ProductInfoList->ComList.front());
        device->Measurement->Device->RecordFileType = RecordToCsv;
        device->Display->Screen->Units = screenUnits;
        device->OutPut->Csv->Date = date;
        device->OutPut->Csv->Units = units;
        return device->DeviceId;
    }

    void Apply() { Recorder.UpdateSettingInfo(Settings); }

    // The date is fixed, so expected names and lines differ only in the time: At(14, 30, 5) shows
    // up as 2024-0315 and 143005.
    void At(int hour, int minute, int second)
    {
        Now = QDateTime(QDate(2024, 3, 15), QTime(hour, minute, second));
    }

    QString Path(const QString &name) const { return QDir(Dir).filePath(name); }

    // The device's own file as the device list panel sets it on connection.
    void StartOwnFile(int id, int hour, int minute, int second)
    {
        // The clock moves first because the file name is built from Now. Setting the path also
        // restarts the device's record count and reports 0, which is why RecordCounts starts with
        // 0 in the tests that check it.
        At(hour, minute, second);
        Recorder.SetCsvFilePath(id, TCsvFiles(Dir).OwnFilePath(id, Now));
    }

    int Write(int id, MeasuredValuePtr value)
    {
        return Recorder.WriteOnce(id, std::move(value), RecordToCsv, false, false);
    }
    // Adds one device's part to a batch line. The call with last set to true completes the line,
    // so a batch has to end with one.
    int WriteBatch(int id, MeasuredValuePtr value, bool last)
    {
        return Recorder.WriteOnce(id, std::move(value), RecordToCsv, true, last);
    }

    // Hidden files included: a temporary file left behind shows here.
    QStringList Files() const
    {
        // The names come sorted, so an expected list has to be in the same order.
        return QDir(Dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Declared before Dir, whose initializer asks for its path; the folder and its files are
    // removed when the fixture is destroyed. It stays unused when a test passes a folder of its
    // own.
    QTemporaryDir Folder;
    const QString Dir;
    // The time in force until a test calls At() or StartOwnFile(); some tests rely on it to
    // predict a name ending in 143005.
    QDateTime Now = QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5));
    RecordingMsgBox Prompt;
    std::shared_ptr<TAppSettings> Settings = std::make_shared<TAppSettings>();
    std::vector<int> Icons;
    std::vector<int> FileCounts;
    std::vector<int> RecordCounts;
    // Declared last so that it is constructed after Dir, Now and Prompt and destroyed before the
    // members its callbacks write to.
    TRecord Recorder;
};

// ---------------------------------------------------------------------------
// The line of one record, in both kinds of locale

struct LineCase {
    std::string name;
    int screenUnits;
    bool date;
    bool units;
    // The runs in both locales share this object, so a write that altered it would spoil the run
    // that follows.
    MeasuredValuePtr value;
    QString expected; // "|" stands for the delimiter, "#" for the decimal separator
};

// The two characters are spelled out instead of being taken from the locale, so the expectation
// doesn't depend on the derivation under test.
struct LocaleCase {
    std::string name;
    QLocale locale;
    QChar delimiter;
    QChar decimalSeparator;
};

// Pairs each of the 15 lines with both locales, which makes 30 tests.
class CsvLineTest : public ::testing::TestWithParam<std::tuple<LineCase, LocaleCase>> {};

TEST_P(CsvLineTest, OwnFileLine)
{
    const auto &[c, l] = GetParam();
    CsvFixture f(l.locale);
    const int id = f.AddDevice(c.screenUnits, c.date, c.units);
    f.Apply();
    // The file starts five seconds before the record, so the 143005 expected in the line can only
    // be the time of the write, not the start time of the file.
    f.StartOwnFile(id, 14, 30, 0);
    f.At(14, 30, 5);

    ASSERT_EQ(f.Write(id, c.value), RecordWritten);

    // With the comma locale "12#345mm|2024-0315|143005" turns into "12,345mm;2024-0315;143005".
    QString expected = c.expected;
    expected.replace(u'|', l.delimiter);
    expected.replace(u'#', l.decimalSeparator);
    // The path is asked for after the write because the write has renamed the file.
    EXPECT_EQ(Contents(f.Recorder.GetCsvFilePath(id)), Utf8(expected + QStringLiteral("\r\n")));
}

// The decimal separator is exchanged in numbers only: "ERR.2" and "±0.5µ" keep their point in the
// comma locale. The unit is joined to the value before quoting, so a"b gives "a""bmm" with the
// unit inside the quotes. An empty value is written as "" when it is the sole field, but stays
// bare beside a date.
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvLineTest,
    ::testing::Combine(
        ::testing::Values(
            LineCase{"OneAxisDateAndUnit", UnitMm, true, true, Reading("12.345"), "12#345mm|2024-0315|143005"},
            LineCase{"OneAxisBare", UnitMm, false, false, Reading("12.345"), "12#345"},
            LineCase{"OneAxisPerMetre", UnitMmPerM, false, true, Reading("0.25"), "0#25mm/M"},
            LineCase{"OneAxisDegreesDateWithoutUnit", UnitDeg, true, false, Reading("-3.5"),
                     "-3#5|2024-0315|143005"},
            LineCase{"UnknownUnitCodeGivesNoUnit", 5, false, true, Reading("1.0"), "1#0"},
            LineCase{"WholeNumber", UnitMm, false, true, Reading("12"), "12mm"},
            LineCase{"TwoAxisDegreesWithDate", UnitDeg, true, true, ReadingXY("1.5", "-0.2"),
                     "1#5deg|-0#2deg|2024-0315|143005"},
            LineCase{"TwoAxisBare", UnitMmPerM, false, false, ReadingXY("0.010", "----"), "0#010|----"},
            LineCase{"ErrorTextAsItIs", UnitMm, false, true, Reading("----"), "----mm"},
            LineCase{"ErrorTextWithAPointKeepsIt", UnitMm, false, false, Reading("ERR.2"), "ERR.2"},
            LineCase{"SpaceQuoted", UnitMm, true, false, Reading("OVER 1"), "\"OVER 1\"|2024-0315|143005"},
            LineCase{"QuoteDoubled", UnitMm, false, true, Reading("a\"b"), "\"a\"\"bmm\""},
            LineCase{"OnlyFieldEmpty", UnitMm, false, false, Reading(""), "\"\""},
            LineCase{"EmptyValueBesideDate", UnitMm, true, false, Reading(""), "|2024-0315|143005"},
            LineCase{"TextBeyondAscii", UnitMm, false, true, Reading(QStringLiteral("±0.5µ")), "±0.5µmm"}),
        ::testing::Values(LocaleCase{"DecimalPoint", kPointLocale, u',', u'.'},
                          LocaleCase{"DecimalComma", kCommaLocale, u';', u','})),
    CaseName());

// A format quotes its own delimiter and leaves the other one alone: "1,5" needs quotes with the
// point locale and none with the comma locale. In Join an empty field among others stays empty,
// giving two delimiters in a row.
TEST(CsvFormat, TheDelimiterAndControlCharactersAreQuoted)
{
    const TCsvRecordFormat point(kPointLocale);
    const TCsvRecordFormat comma(kCommaLocale);

    EXPECT_EQ(point.Quoted(QStringLiteral("1,5")), QStringLiteral("\"1,5\""));
    EXPECT_EQ(point.Quoted(QStringLiteral("1;5")), QStringLiteral("1;5"));
    EXPECT_EQ(comma.Quoted(QStringLiteral("1,5")), QStringLiteral("1,5"));
    EXPECT_EQ(comma.Quoted(QStringLiteral("1;5")), QStringLiteral("\"1;5\""));
    EXPECT_EQ(point.Quoted(QStringLiteral("a\tb")), QStringLiteral("\"a\tb\""));
    EXPECT_EQ(point.Join({QStringLiteral("1,5"), QString(), QStringLiteral("x")}),
              QStringLiteral("\"1,5\",,x"));
}

// Without a locale given, the user's own decides: under LC_ALL=de_DE.UTF-8
// numbers carry "," and the delimiter is ";".
TEST(CsvFormat, TheDelimiterFollowsTheUserLocale)
{
    // If the German locale isn't installed, the system locale may fall back to a decimal point and
    // the rest of the test would pass without having tried the comma. This check makes such a run
    // fail instead.
    if (qgetenv("LC_ALL").startsWith("de_DE")) {
        ASSERT_EQ(InUserLocale("|#"), QByteArray(";,"));
    }

    // Built without arguments, so the recorder gets QLocale::system(), the same source that
    // InUserLocale reads.
    CsvFixture f;
    const int id = f.AddDevice();
    f.Apply();
    f.StartOwnFile(id, 14, 30, 0);
    f.At(14, 30, 5);
    ASSERT_EQ(f.Write(id, Reading("1.5")), RecordWritten);

    EXPECT_EQ(Contents(f.Recorder.GetCsvFilePath(id)), InUserLocale("1#5mm|2024-0315|143005\r\n"));
}

// ---------------------------------------------------------------------------
// Names, counts and the rename after every write

TEST(CsvFiles, TheOwnFileIsNamedAfterItsLastRecord)
{
    CsvFixture f;
    const int id = f.AddDevice(UnitMm, false, true);
    f.Apply();
    f.StartOwnFile(id, 14, 0, 0);
    const QString start = f.Path(QStringLiteral("1-2024-0315-140000.csv"));
    EXPECT_EQ(f.Recorder.GetCsvFilePath(id), start);
    // Setting the path reports a record count of 0; no file count is reported until something has
    // been written.
    EXPECT_EQ(f.RecordCounts, std::vector<int>{0});

    f.At(14, 30, 5);
    ASSERT_EQ(f.Write(id, Reading("1")), RecordWritten);
    const QString first = f.Path(QStringLiteral("1-2024-0315-143005.csv"));
    EXPECT_EQ(f.Recorder.GetCsvFilePath(id), first);
    // The record moved the file from 140000 to 143005 rather than starting a second one.
    EXPECT_FALSE(QFile::exists(start));

    // Within the same second the name stays.
    ASSERT_EQ(f.Write(id, Reading("2")), RecordWritten);
    EXPECT_EQ(f.Recorder.GetCsvFilePath(id), first);

    f.At(14, 30, 7);
    ASSERT_EQ(f.Write(id, Reading("3")), RecordWritten);
    const QString last = f.Path(QStringLiteral("1-2024-0315-143007.csv"));
    EXPECT_EQ(f.Recorder.GetCsvFilePath(id), last);
    EXPECT_EQ(f.Files(), QStringList{QStringLiteral("1-2024-0315-143007.csv")});
    EXPECT_EQ(Contents(last), QByteArray("1mm\r\n2mm\r\n3mm\r\n"));

    // One file is counted although it has had three names: the count goes up with the first write
    // after a path is set, not with a rename.
    EXPECT_EQ(f.FileCounts, std::vector<int>{1});
    EXPECT_EQ(f.RecordCounts, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(f.Icons, (std::vector<int>{1, 1, 1}));

    // A new file: the next write counts it, the record count starts again.
    f.StartOwnFile(id, 14, 31, 0);
    f.At(14, 31, 2);
    ASSERT_EQ(f.Write(id, Reading("4")), RecordWritten);
    // The file count carries on from 1 to 2, while the record count goes back to 0 with the new
    // path and reaches 1 with this write.
    EXPECT_EQ(f.FileCounts, (std::vector<int>{1, 2}));
    EXPECT_EQ(f.Recorder.GetRecordCnt(id), 1);
    EXPECT_EQ(f.Recorder.GetFileCnt(id), 2);
    EXPECT_EQ(Contents(f.Path(QStringLiteral("1-2024-0315-143102.csv"))), QByteArray("4mm\r\n"));
}

TEST(CsvFiles, AWriteThatFailsCountsNothing)
{
    // Created before the fixture, so it is already capturing when the recorder is built and when
    // the write fails.
    TraceCapture trace;
    CsvFixture f;
    const int id = f.AddDevice();
    f.Apply();
    // The folder "gone" doesn't exist and the write is expected not to create it, so the file
    // can't be opened.
    f.Recorder.SetCsvFilePath(id, f.Path(QStringLiteral("gone/1-2024-0315-140000.csv")));

    EXPECT_EQ(f.Write(id, Reading("1")), RecordFailed);

    EXPECT_EQ(f.Icons, std::vector<int>{RecordIconFailed});
    EXPECT_EQ(f.Recorder.GetRecordCnt(id), 0);
    EXPECT_EQ(f.Recorder.GetFileCnt(id), 0);
    EXPECT_TRUE(f.FileCounts.empty());
    // A failed write leaves the recorded path alone, even though the clock has moved on from the
    // time in the name.
    EXPECT_EQ(f.Recorder.GetCsvFilePath(id), f.Path(QStringLiteral("gone/1-2024-0315-140000.csv")));
    EXPECT_FALSE(trace.Lines().isEmpty());
}

struct RenameCase {
    std::string name;
    bool batch;
};

// Runs the same steps on a device's own file and on the common file, which differ in name prefix,
// path getter and line format.
class CsvRenameTest : public ::testing::TestWithParam<RenameCase> {};

// The name the file should move to is taken: nothing is replaced, nothing is
// lost, and the recorded path stays until a later move succeeds.
TEST_P(CsvRenameTest, ATakenNameIsNeitherReplacedNorLost)
{
    const bool batch = GetParam().batch;
    TraceCapture trace;
    CsvFixture f;
    const int id = f.AddDevice(UnitMm, false, true);
    f.Apply();
    // Set before TryMakeCsvFile, which names the common file after the current time.
    f.At(14, 30, 0);
    QString start;
    if (batch) {
        ASSERT_TRUE(f.Recorder.TryMakeCsvFile(id));
        start = f.Path(QStringLiteral("All-2024-0315-143000.csv"));
    } else {
        f.StartOwnFile(id, 14, 30, 0);
        start = f.Path(QStringLiteral("1-2024-0315-143000.csv"));
    }
    const QString prefix = batch ? QStringLiteral("All") : QStringLiteral("1");
    const QString taken = f.Path(prefix + QStringLiteral("-2024-0315-143005.csv"));
    // Occupies exactly the name that the write at 14:30:05 will want to move to.
    WriteFile(taken, "another program's data\r\n");
    const auto write = [&](const char *value) {
        return batch ? f.WriteBatch(id, Reading(value), true) : f.Write(id, Reading(value));
    };
    const auto recordedPath = [&] {
        return batch ? f.Recorder.GetCsvAllFilePath(id) : f.Recorder.GetCsvFilePath(id);
    };

    f.At(14, 30, 5);
    // The record counts as written although the rename fails, because its line is already in the
    // file under the old name. The failed move shows up in the trace only.
    EXPECT_EQ(write("1"), RecordWritten);
    EXPECT_EQ(Contents(taken), QByteArray("another program's data\r\n"));
    EXPECT_EQ(recordedPath(), start);
    // A batch line opens with the device id, so value 1 of device 1 reads "1,1mm" in the point
    // locale; an own file holds just the value.
    const QByteArray firstLine = batch ? InUserLocale("1|1mm\r\n") : QByteArray("1mm\r\n");
    EXPECT_EQ(Contents(start), firstLine);
    EXPECT_FALSE(trace.Lines().isEmpty());

    // One second later the wanted name is free, so this write moves the file and both lines arrive
    // together under 143006.
    f.At(14, 30, 6);
    EXPECT_EQ(write("2"), RecordWritten);
    const QString later = f.Path(prefix + QStringLiteral("-2024-0315-143006.csv"));
    EXPECT_EQ(recordedPath(), later);
    EXPECT_EQ(Contents(later), firstLine + (batch ? InUserLocale("1|2mm\r\n") : QByteArray("2mm\r\n")));
    EXPECT_EQ(Contents(taken), QByteArray("another program's data\r\n"));
    // Two files remain, the foreign one and the moved one; the start name is gone.
    EXPECT_EQ(f.Files().size(), 2);
    EXPECT_EQ(f.Recorder.GetRecordCnt(id), 2);
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvRenameTest,
                         ::testing::Values(RenameCase{"OwnFile", false}, RenameCase{"CommonFile", true}),
                         CaseName());

// ---------------------------------------------------------------------------
// The batch record: one line of several devices in the common file

TEST(CsvBatch, OneLinePerBatchInTheCommonFile)
{
    // One locale with the two characters expected of it.
    struct Form {
        QLocale locale;
        char delimiter;
        char decimal;
    };
    // A fresh fixture per locale gives a new folder and device ids that start at 1 again.
    for (const auto &[locale, d, decimal] : {Form{kPointLocale, ',', '.'}, Form{kCommaLocale, ';', ','}}) {
        CsvFixture f(locale);
        const int first = f.AddDevice(UnitMm);
        const int twoAxis = f.AddDevice(UnitDeg);
        // Without a date this device adds just its id and value, so the parts of one line differ
        // in length.
        const int last = f.AddDevice(UnitMm, false, true);
        f.Apply();
        f.At(14, 30, 0);
        ASSERT_TRUE(f.Recorder.TryMakeCsvFile(first));
        // Making the common file creates it empty at once; a file that was not there would read as
        // "<missing>".
        EXPECT_EQ(Contents(f.Path(QStringLiteral("All-2024-0315-143000.csv"))), QByteArray());

        f.At(14, 30, 5);
        EXPECT_EQ(f.WriteBatch(first, Reading("12.345"), false), RecordWritten);
        EXPECT_EQ(f.WriteBatch(twoAxis, ReadingXY("1.5", "-0.2"), false), RecordWritten);
        EXPECT_EQ(f.WriteBatch(last, Reading("0.120"), true), RecordWritten);
        f.At(14, 30, 9);
        EXPECT_EQ(f.WriteBatch(first, Reading("12.346"), false), RecordWritten);
        EXPECT_EQ(f.WriteBatch(twoAxis, ReadingXY("1.6", "-0.1"), false), RecordWritten);
        EXPECT_EQ(f.WriteBatch(last, Reading("0.121"), true), RecordWritten);

        const QString common = f.Path(QStringLiteral("All-2024-0315-143009.csv"));
        // The file was made through the first device, yet the other two report the same path.
        for (const int id : {first, twoAxis, last})
            EXPECT_EQ(f.Recorder.GetCsvAllFilePath(id), common);
        // The "," between two devices is literal and not a "|", so it stays a comma in both
        // locales. In the comma locale the first line begins
        // "1;12,345mm;2024-0315;143005,2;1,5deg;-0,2deg".
        QString expected = QStringLiteral(
            "1|12#345mm|2024-0315|143005,2|1#5deg|-0#2deg|2024-0315|143005,3|0#120mm\r\n"
            "1|12#346mm|2024-0315|143009,2|1#6deg|-0#1deg|2024-0315|143009,3|0#121mm\r\n");
        expected.replace(u'|', QChar::fromLatin1(d));
        expected.replace(u'#', QChar::fromLatin1(decimal));
        EXPECT_EQ(Contents(common), Utf8(expected));
        EXPECT_EQ(f.Files(), QStringList{QStringLiteral("All-2024-0315-143009.csv")});
        // A batch counts as one record for each device that took part, so two batches give 2.
        EXPECT_EQ(f.Recorder.GetRecordCnt(twoAxis), 2);
    }
}

TEST(CsvBatch, MakingTheCommonFileKeepsOneThatExists)
{
    CsvFixture f;
    const int id = f.AddDevice();
    f.Apply();
    // This is the name TryMakeCsvFile will choose, as the fixture's clock starts at 14:30:05.
    const QString common = f.Path(QStringLiteral("All-2024-0315-143005.csv"));
    WriteFile(common, "1,1mm\r\n");

    EXPECT_TRUE(f.Recorder.TryMakeCsvFile(id));
    EXPECT_EQ(Contents(common), QByteArray("1,1mm\r\n"));
    EXPECT_EQ(f.Recorder.GetCsvAllFilePath(id), common);
}

TEST(CsvBatch, MakingTheCommonFileInAMissingFolderFails)
{
    CsvFixture f;
    const int id = f.AddDevice();
    f.Apply();
    // The folder goes after the recorder has been set up, so the failure comes from creating the
    // file and not from the settings.
    ASSERT_TRUE(QDir(f.Folder.path()).removeRecursively());

    EXPECT_FALSE(f.Recorder.TryMakeCsvFile(id));
    // A failed attempt records no path, so the device isn't left pointing to a file that doesn't
    // exist.
    EXPECT_TRUE(f.Recorder.GetCsvAllFilePath(id).isEmpty());
}

// ---------------------------------------------------------------------------
// Deleting the last record

TEST(CsvDelete, OwnFileLosesItsLastRecordsOneByOne)
{
    CsvFixture f;
    const int id = f.AddDevice(UnitMm, false, true);
    f.Apply();
    f.StartOwnFile(id, 14, 30, 0);
    f.At(14, 30, 5);
    ASSERT_EQ(f.Write(id, Reading("1")), RecordWritten);
    ASSERT_EQ(f.Write(id, Reading("2")), RecordWritten);
    const QString path = f.Recorder.GetCsvFilePath(id);
    // Drops the 0, 1, 2 reported during the setup, so the later check sees only what the deletions
    // report.
    f.RecordCounts.clear();

    EXPECT_EQ(f.Recorder.DeleteCSVOne(id), 0);
    EXPECT_EQ(Contents(path), QByteArray("1mm\r\n"));
    EXPECT_EQ(f.Recorder.DeleteCSVOne(id), 0);
    // The file stays in place with no content once its last line is deleted.
    EXPECT_EQ(Contents(path), QByteArray());
    EXPECT_EQ(f.Recorder.DeleteCSVOne(id), 0); // nothing left to delete

    // The third deletion returned 0 like the others but reported no count, so the sequence ends
    // with a single 0.
    EXPECT_EQ(f.RecordCounts, (std::vector<int>{1, 0}));
    EXPECT_EQ(f.Recorder.GetCsvFilePath(id), path);
    EXPECT_EQ(f.Files(), QStringList{QFileInfo(path).fileName()}); // nothing left beside it
}

TEST(CsvDelete, CommonFileLosesTheLineOfTheDevicesCount)
{
    // The clock isn't moved here, so the common file keeps one name through the three batches.
    CsvFixture f;
    const int first = f.AddDevice(UnitMm, false, true);
    const int second = f.AddDevice(UnitMm, false, true);
    f.Apply();
    ASSERT_TRUE(f.Recorder.TryMakeCsvFile(first));
    for (const char *batch : {"a", "b", "c"}) {
        ASSERT_EQ(f.WriteBatch(first, Reading(batch), false), RecordWritten);
        ASSERT_EQ(f.WriteBatch(second, Reading(batch), true), RecordWritten);
    }
    const QString common = f.Recorder.GetCsvAllFilePath(first);

    // The line to remove is found from the device's own count: this device counts 3, so the third
    // line goes, with the parts of both devices, and only this device's count falls to 2.
    EXPECT_EQ(f.Recorder.DeleteCSVOneLine(first), 0);
    EXPECT_EQ(Contents(common), InUserLocale("1|amm,2|amm\r\n1|bmm,2|bmm\r\n"));
    EXPECT_EQ(f.Recorder.GetRecordCnt(first), 2);

    // The second device still counts three lines; the third is gone.
    EXPECT_EQ(f.Recorder.DeleteCSVOneLine(second), 1);
    EXPECT_EQ(Contents(common), InUserLocale("1|amm,2|amm\r\n1|bmm,2|bmm\r\n"));
    // A deletion that fails leaves the count alone, so this device still counts 3 while the file
    // has two lines.
    EXPECT_EQ(f.Recorder.GetRecordCnt(second), 3);
    EXPECT_EQ(f.Recorder.GetCsvAllFilePath(second), common);
}

TEST(CsvDelete, AMissingFileFailsAndChangesNothing)
{
    CsvFixture f;
    const int id = f.AddDevice();
    f.Apply();
    f.StartOwnFile(id, 14, 30, 0);
    f.At(14, 30, 5);
    ASSERT_EQ(f.Write(id, Reading("1")), RecordWritten);
    ASSERT_TRUE(QFile::remove(f.Recorder.GetCsvFilePath(id)));

    EXPECT_EQ(f.Recorder.DeleteCSVOne(id), 1);
    EXPECT_EQ(f.Recorder.GetRecordCnt(id), 1);
    // No device has the id 42; an unknown id is answered with 1, as a missing file is.
    EXPECT_EQ(f.Recorder.DeleteCSVOne(42), 1);
}

// The other lines keep their bytes; every line ends with CR LF afterwards.
TEST(CsvDelete, RemovingALineKeepsTheRestByteForByte)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("x.csv"));
    // The four lines end with CR LF, LF, CR and nothing, so the splitting has to recognise each
    // form and a last line without an ending.
    WriteFile(path, Utf8(QStringLiteral("α1\r\nβ2\nγ3\rδ4")));

    // Line numbers start at 0, so 1 removes β2.
    EXPECT_TRUE(TCsvFiles::RemoveLine(path, 1).Ok);
    EXPECT_EQ(Contents(path), Utf8(QStringLiteral("α1\r\nγ3\r\nδ4\r\n")));
    // Three lines are left, numbered 0 to 2, so 3 lies just past the end; the call fails and
    // leaves the file untouched.
    EXPECT_FALSE(TCsvFiles::RemoveLine(path, 3).Ok);
    EXPECT_EQ(Contents(path), Utf8(QStringLiteral("α1\r\nγ3\r\nδ4\r\n")));
}

// ---------------------------------------------------------------------------
// Records of a burst synced together

// The lines of a burst reach the file at once, but no record is reported
// before the sync that follows the burst; the file keeps every line although
// it took a new name between them.
TEST(CsvGroupSync, ABurstIsReportedOnceItsLinesAreSynced)
{
    // The third argument turns on GroupSync, which puts off the report of a record until its file
    // has been synced.
    CsvFixture f(kPointLocale, {}, true);
    const int id = f.AddDevice(UnitMm, false, true);
    f.Apply();
    f.StartOwnFile(id, 9, 0, 0);
    for (int second = 1; second <= 3; ++second) {
        f.At(9, 0, second);
        EXPECT_EQ(f.Write(id, Reading(QString::number(second) + QStringLiteral(".5"))), RecordWritten);
    }
    // The return value and the record count come at once; the icon, which tells the user that the
    // record is written, waits for the sync.
    EXPECT_TRUE(f.Icons.empty());
    EXPECT_EQ(f.RecordCounts, (std::vector<int>{0, 1, 2, 3})) << "a new file counts from 0";
    const QString path = f.Recorder.GetCsvFilePath(id);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("%1-2024-0315-090003.csv").arg(id));
    EXPECT_EQ(Contents(path), QByteArray("1.5mm\r\n2.5mm\r\n3.5mm\r\n"));

    // Delivers the queued calls as an event loop would. The sync is queued this way, so the
    // reports appear here without a running loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(f.Icons, (std::vector<int>(3, RecordIconWritten)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(f.Icons.size(), 3u) << "each record is reported once";
}

// A deletion right after a burst syncs it first and removes its last line.
TEST(CsvGroupSync, ADeletionSyncsTheBurstFirst)
{
    CsvFixture f(kPointLocale, {}, true);
    const int id = f.AddDevice(UnitMm, false, true);
    f.Apply();
    f.StartOwnFile(id, 9, 0, 0);
    f.Write(id, Reading("1.5"));
    f.Write(id, Reading("2.5"));
    EXPECT_EQ(f.Recorder.DeleteCSVOne(id), 0);
    // The two icons arrive without posted events being delivered, so the deletion itself ran the
    // sync.
    EXPECT_EQ(f.Icons, (std::vector<int>(2, RecordIconWritten)));
    EXPECT_EQ(Contents(f.Recorder.GetCsvFilePath(id)), QByteArray("1.5mm\r\n"));
}

// On a full disk a line of a burst fails at once, leaves nothing behind, and
// the lines before it are still reported as written.
TEST(CsvGroupSync, OnAFullDiskALineFailsAtOnceAndLeavesNothing)
{
    test::TSmallTmpfs disk(64);
    if (!disk.IsMounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Reason().toStdString();
    // The recorder writes to the small disk instead of the fixture's temporary folder.
    CsvFixture f(kPointLocale, disk.Path(), true);
    const int id = f.AddDevice(UnitMm, false, true);
    f.Apply();
    f.StartOwnFile(id, 9, 0, 0);
    EXPECT_EQ(f.Write(id, Reading("1.5")), RecordWritten);
    const QString path = f.Recorder.GetCsvFilePath(id);
    // Syncs the first record while there is still room, so its report comes before the failure.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    disk.Fill();

    // Fill the file's last block so that the next line needs a new one.
    QString longValue(5000, u'9');
    // Makes the text a number, "9.999…", of 5001 characters. With "mm" and CR LF the line has 5005
    // bytes, while the 7 bytes already in the file leave 4089 free in a page of 4096.
    longValue.insert(1, u'.');
    EXPECT_EQ(f.Write(id, Reading(longValue)), RecordFailed);
    EXPECT_EQ(Contents(path), QByteArray("1.5mm\r\n"));
    // The failure is reported from within the write, with no posted events delivered in between.
    EXPECT_EQ(f.Icons, (std::vector<int>{RecordIconWritten, RecordIconFailed}));
    EXPECT_EQ(f.Recorder.GetRecordCnt(id), 1);
}

TEST(CsvGroupSync, TheSameFileUnderANewNameIsOneFileOfTheGroup)
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("a.csv"));
    const QString second = folder.filePath(QStringLiteral("b.csv"));
    TCsvSyncGroup group;
    int firstNumber = -1;
    int secondNumber = -1;
    ASSERT_TRUE(group.AppendUnsynced(first, QStringLiteral("1\r\n"), &firstNumber).Ok);
    // Renames the file between the two appends, as the recorder does after a record in a new
    // second. The group has to recognise the file itself, as a comparison of paths would take it
    // for two.
    ASSERT_TRUE(QFile::rename(first, second));
    ASSERT_TRUE(group.AppendUnsynced(second, QStringLiteral("2\r\n"), &secondNumber).Ok);
    EXPECT_EQ(firstNumber, secondNumber);
    EXPECT_TRUE(group.Sync().empty());
    EXPECT_TRUE(group.IsEmpty());
    EXPECT_EQ(Contents(second), QByteArray("1\r\n2\r\n"));
}

// Deleting a record rewrites the file; on a full disk the rewrite fails, the
// file keeps every byte and the record stays counted, in own and common files.
TEST(CsvDelete, OnAFullDiskTheFileStaysAsItWasAndTheDeletionFails)
{
    test::TSmallTmpfs disk(64);
    if (!disk.IsMounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Reason().toStdString();
    CsvFixture f(kPointLocale, disk.Path());
    const int single = f.AddDevice(UnitMm, false, true);
    const int batch = f.AddDevice(UnitMm, false, true);
    f.Apply();
    f.StartOwnFile(single, 14, 30, 0);
    ASSERT_TRUE(f.Recorder.TryMakeCsvFile(batch));
    f.At(14, 30, 5);
    // Both devices write at the same second, so the files take their final names with the first
    // values. The lines of the common file begin with 2, the id of the second device.
    for (const char *value : {"1.5", "2.5", "3.5"}) {
        ASSERT_EQ(f.Write(single, Reading(value)), RecordWritten);
        ASSERT_EQ(f.WriteBatch(batch, Reading(value), true), RecordWritten);
    }
    const QString own = f.Recorder.GetCsvFilePath(single);
    const QString common = f.Recorder.GetCsvAllFilePath(batch);
    ASSERT_EQ(Contents(own), QByteArray("1.5mm\r\n2.5mm\r\n3.5mm\r\n"));
    ASSERT_EQ(Contents(common), QByteArray("2,1.5mm\r\n2,2.5mm\r\n2,3.5mm\r\n"));
    // Listed before the disk is filled, so the filler file is added by hand; the sort restores the
    // order in which Files() returns names.
    QStringList expectedFiles = f.Files() << QStringLiteral(".filler");
    expectedFiles.sort();
    disk.Fill();
    // Cleared so that the check below proves that the failed deletions reported no count.
    f.RecordCounts.clear();

    EXPECT_EQ(f.Recorder.DeleteCSVOne(single), 1);
    EXPECT_EQ(f.Recorder.DeleteCSVOneLine(batch), 1);

    EXPECT_EQ(Contents(own), QByteArray("1.5mm\r\n2.5mm\r\n3.5mm\r\n"));
    EXPECT_EQ(Contents(common), QByteArray("2,1.5mm\r\n2,2.5mm\r\n2,3.5mm\r\n"));
    EXPECT_EQ(f.Recorder.GetRecordCnt(single), 3);
    EXPECT_EQ(f.Recorder.GetRecordCnt(batch), 3);
    EXPECT_TRUE(f.RecordCounts.empty());
    EXPECT_EQ(f.Files(), expectedFiles) << "no temporary file is left";

    disk.Free();
    // With room again the same call succeeds. The count had stayed at 3, so it still points to the
    // third line, 3.5mm.
    EXPECT_EQ(f.Recorder.DeleteCSVOne(single), 0);
    EXPECT_EQ(Contents(own), QByteArray("1.5mm\r\n2.5mm\r\n"));
}

// ---------------------------------------------------------------------------
// A line that does not fit leaves nothing of itself

// Limits the size of the files this process writes while it lives.
class FileSizeLimit {
public:
    // SIGXFSZ ends the process by default when a write passes the limit. It is ignored before the
    // limit is set, so that such a write returns an error instead.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Only the soft limit is lowered; with the hard limit untouched, the destructor may raise
        // it again without privileges.
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order: the limit goes first, so the signal's former handling is back
        // only when writes are no longer restricted.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another object
    // still relies on them.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // False when setrlimit refused the value; a test must check it, or it would run without a
    // limit.
    bool Active() const { return m_active; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_active = false;
};

TEST(CsvAppend, ALineThatDoesNotFitIsCutOffWhole)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("x.csv"));
    WriteFile(path, "1mm\r\n");
    {
        // The file holds 5 bytes, so 3 of the new line's 27 still fit below the limit of 8. Append
        // has to cut off such a partial write. The inner scope lifts the limit before the file is
        // read and extended.
        const FileSizeLimit limit(8);
        ASSERT_TRUE(limit.Active());
        EXPECT_FALSE(TCsvFiles::Append(path, QStringLiteral("12.345mm,2024-0315,143005\r\n")).Ok);
    }
    EXPECT_EQ(Contents(path), QByteArray("1mm\r\n"));
    // This brings the file to 10 bytes, more than the former limit, and shows that the next line
    // starts cleanly after the failed one.
    EXPECT_TRUE(TCsvFiles::Append(path, QStringLiteral("2mm\r\n")).Ok);
    EXPECT_EQ(Contents(path), QByteArray("1mm\r\n2mm\r\n"));
}

// ---------------------------------------------------------------------------
// A writing process killed between records

struct KillCase {
    std::string name;
    QString mode;
    // The kill waits for at least this many lines of output; more operations may be finished by
    // the time it takes effect.
    int confirmationsBeforeKill;
};

// The file's lines after the first count operations of the child's mode.
QList<QByteArray> LinesAfter(const QString &mode, int count)
{
    // Replays the operations in memory. The append mode adds "1mm", "2mm" and so on. The other
    // mode repeats three steps: add a line, add a quoted line, delete the last. Five operations
    // leave 1mm, 2mm and "x 2mm". The deletion always follows an addition, so the list isn't empty
    // there.
    QList<QByteArray> lines;
    for (int op = 0; op < count; ++op) {
        if (mode == QLatin1String("append")) {
            lines.append(QByteArray::number(op + 1) + "mm");
            continue;
        }
        const QByteArray cycle = QByteArray::number(op / 3 + 1);
        switch (op % 3) {
        case 0: lines.append(cycle + "mm"); break;
        case 1: lines.append("\"x " + cycle + "mm\""); break;
        default: lines.removeLast(); break;
        }
    }
    return lines;
}

QByteArray Joined(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

class CsvKillTest : public ::testing::TestWithParam<KillCase> {};

TEST_P(CsvKillTest, EveryRecordWrittenBeforeTheKillIsInTheFile)
{
    const KillCase &c = GetParam();
    QTemporaryDir folder;
    QProcess child;
    // The writer is a program of its own, so the kill ends it without harming the test.
    child.start(QStringLiteral(DAVRO_CSV_WRITER_CHILD), {folder.path(), c.mode});
    ASSERT_TRUE(child.waitForStarted());

    QByteArray output;
    // Also stops when the child ends early; the checks on exit status and confirmations then
    // report it.
    while (output.count('\n') < c.confirmationsBeforeKill && child.state() == QProcess::Running) {
        child.waitForReadyRead(30000);
        output += child.readAllStandardOutput();
    }
    // On Unix this sends SIGKILL, which can't be caught. The child gets no chance to flush, so a
    // record kept in its own buffers would be lost and noticed.
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30000));
    // Confirmations may still have been in the pipe when the child died. Leaving them out would
    // make the count too low, and the file could be more than one operation ahead of it.
    output += child.readAllStandardOutput();
    // A normal exit would mean that the child finished before the kill, and the test would prove
    // nothing.
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

    const int confirmed = static_cast<int>(output.count("ok\n"));
    ASSERT_GE(confirmed, c.confirmationsBeforeKill);
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.csv")}, QDir::Files);
    // However many records renamed the file, a single one may be left.
    ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
    const QByteArray contents = Contents(QDir(folder.path()).filePath(files.front()));

    // The operation under way when the kill came either happened or did not.
    const QByteArray confirmedState = Joined(LinesAfter(c.mode, confirmed));
    // The child may have completed an operation without getting its "ok" out. With 200 confirmed
    // appends, the file may hold 200 or 201 whole lines, but no part of a line.
    const QByteArray nextState = Joined(LinesAfter(c.mode, confirmed + 1));
    EXPECT_TRUE(contents == confirmedState || contents == nextState)
        << "after " << confirmed << " operations the file holds\n"
        << contents.toStdString();
}

// The 600 confirmations of the second case are 200 rounds of add, add and delete, which leave one
// line per round.
INSTANTIATE_TEST_SUITE_P(Csv, CsvKillTest,
                         ::testing::Values(KillCase{"Appending", QStringLiteral("append"), 200},
                                           KillCase{"AppendingAndDeleting",
                                                    QStringLiteral("append-delete"), 600}),
                         CaseName());

} // namespace
} // namespace davro
