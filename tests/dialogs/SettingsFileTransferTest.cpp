// Export of the working copy to a settings file: the names built from the
// kind and the local time, the folder made when it is missing, and every
// way a file can fail to appear reported as such, never as a success.

#include "dialogs/SettingsFileTransfer.h"
#include "model/AppSettings.h"

#include "CaseName.h"
#include "QtPrinters.h"
#include "SmallTmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace davro {
namespace {

constexpr int kSerialCaliper = 5;

// Month, hour and second have one digit, so the expected 0315 and 093005 also check the padding.
const QDateTime kMarch15 = QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5));

// One row of the name table: a label for the test's name, the kind passed in, and the expected
// file name. An empty file name means that the kind is unknown.
struct NameCase {
    const char *Name;
    int Kind;
    const char *FileName;
};

// Lets the test framework print a failing case by its label and not as raw bytes. It is found
// through the argument's namespace, so it has to stay next to the struct.
void PrintTo(const NameCase &tested, std::ostream *out)
{
    *out << tested.Name;
}

class ExportFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ExportFileNameTest, NamesTheKindAndTheLocalTime)
{
    EXPECT_EQ(SettingsExportFileName(GetParam().Kind, kMarch15), QString::fromUtf8(GetParam().FileName));
}

// Covers the kinds 0 to 9 and the first number beyond each end. Kind 0 is the one whose name
// carries .Json twice, once in the prefix and once as the ending.
INSTANTIATE_TEST_SUITE_P(Kinds, ExportFileNameTest,
                         ::testing::Values(NameCase{"Whole", 0, "Setting.Json_2024-0315-093005.Json"},
                                           NameCase{"Excel", 1, "ExcelSetting_2024-0315-093005.Json"},
                                           NameCase{"Csv", 2, "CsvSetting_2024-0315-093005.Json"},
                                           NameCase{"Keystrokes", 3, "OtherSetting_2024-0315-093005.Json"},
                                           NameCase{"Display", 4, "DisplaySetting_2024-0315-093005.Json"},
                                           NameCase{"Colour", 5, "ColorSetting_2024-0315-093005.Json"},
                                           NameCase{"Shortcut", 6, "ShortcutSetting_2024-0315-093005.Json"},
                                           NameCase{"Sound", 7, "SoundSetting_2024-0315-093005.Json"},
                                           NameCase{"Tolerance", 8, "TolSetting_2024-0315-093005.Json"},
                                           NameCase{"Instrument", 9, "DeviceSetting_2024-0315-093005.Json"},
                                           NameCase{"Unknown", 10, ""}, NameCase{"Negative", -1, ""}),
                         test::CaseName());

TEST(ExportFileNameDigitsTest, SingleDigitsAndMidnightKeepTheirZeros)
{
    EXPECT_EQ(SettingsExportFileName(0, QDateTime(QDate(2025, 1, 2), QTime(0, 0, 0))),
              "Setting.Json_2025-0102-000000.Json");
}

class SettingsExportTest : public ::testing::Test {
protected:
    SettingsExportTest()
    {
        m_settings.CreateDeviceInfo(*m_settings.ProductInfoList->GetProductInfo(kSerialCaliper));
        // Differs from the default limit, so finding it after an import proves that it came from
        // the file. As 0.25 is exact in binary, a plain equality check is enough.
        m_settings.Devices().front()->Measurement->Tol->UpperLimit = 0.25;
    }

    // Only builds a path inside the temporary directory and creates nothing, so the tests can
    // start from a folder that does not exist.
    QString Folder(const QString &relative) const { return QDir(m_temp.path()).filePath(relative); }

    QTemporaryDir m_temp;
    TAppSettings m_settings;
};

TEST_F(SettingsExportTest, AMissingFolderIsCreatedAndTheFileReadsBack)
{
    // Two levels are missing, so creating only the last one would not be enough.
    const QString folder = Folder(QStringLiteral("DAVRO.data/setting"));
    const TSettingsExport exported = ExportSettingsFile(m_settings, SettingFileTolerance, folder, kMarch15);

    EXPECT_EQ(exported.Result, TFileExportResult::Written);
    EXPECT_EQ(exported.Path, QDir(folder).filePath(QStringLiteral("TolSetting_2024-0315-093005.Json")));
    ASSERT_TRUE(QFileInfo::exists(exported.Path));
    TAppSettings other;
    // The receiving settings get a device of the same product, because the imported tolerances
    // need a device to land in.
    other.CreateDeviceInfo(*other.ProductInfoList->GetProductInfo(kSerialCaliper));
    ASSERT_TRUE(other.fileImport(exported.Path, SettingFileTolerance));
    EXPECT_EQ(other.Devices().front()->Measurement->Tol->UpperLimit, 0.25);
}

TEST_F(SettingsExportTest, TheWholeSettingsAreWrittenEvenWithoutADevice)
{
    TAppSettings empty;
    // The language belongs to no device, so it can show that the whole settings were written even
    // with an empty device list.
    empty.Language = LanguageCH;
    const TSettingsExport exported = ExportSettingsFile(empty, SettingFileAll, Folder("setting"), kMarch15);

    EXPECT_EQ(exported.Result, TFileExportResult::Written);
    EXPECT_EQ(QFileInfo(exported.Path).fileName(), "Setting.Json_2024-0315-093005.Json");
    TAppSettings read;
    ASSERT_TRUE(read.fileImport(exported.Path, SettingFileAll));
    EXPECT_EQ(read.Language, LanguageCH);
}

TEST_F(SettingsExportTest, ASectionWithoutADeviceIsNothingToExportAndCreatesNothing)
{
    const TAppSettings empty;
    const QString folder = Folder(QStringLiteral("setting"));
    const TSettingsExport exported = ExportSettingsFile(empty, SettingFileSound, folder, kMarch15);

    EXPECT_EQ(exported.Result, TFileExportResult::NothingToExport);
    // Having nothing to export must be found out before the folder is created, or an empty folder
    // would be left behind.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(SettingsExportTest, AFolderThatCannotBeMadeIsAFailureWithThePath)
{
    // A file stands where the folder should be.
    QFile blocker(Folder(QStringLiteral("DAVRO.data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = Folder(QStringLiteral("DAVRO.data/setting"));

    const TSettingsExport exported = ExportSettingsFile(m_settings, SettingFileAll, folder, kMarch15);

    EXPECT_EQ(exported.Result, TFileExportResult::Failed);
    // The intended path is reported although nothing was written, so the caller can tell the user
    // which file failed.
    EXPECT_EQ(exported.Path, QDir(folder).filePath(QStringLiteral("Setting.Json_2024-0315-093005.Json")));
}

TEST_F(SettingsExportTest, AFullDiskIsAFailureAndLeavesNoFile)
{
    test::TSmallTmpfs disk(64);
    // Where the small file system cannot be mounted the test is skipped with the reason, not
    // failed.
    if (!disk.IsMounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Reason().toStdString();
    // The folder is made before the disk is filled, so the failure comes from writing the file and
    // not from creating the folder.
    ASSERT_TRUE(QDir().mkpath(disk.FilePath(QStringLiteral("setting"))));
    disk.Fill();

    const TSettingsExport exported =
        ExportSettingsFile(m_settings, SettingFileAll, disk.FilePath(QStringLiteral("setting")), kMarch15);

    EXPECT_EQ(exported.Result, TFileExportResult::Failed);
    // A file cut short by the full disk must not remain, since it could be taken for a finished
    // export.
    EXPECT_FALSE(QFileInfo::exists(exported.Path));
}

TEST_F(SettingsExportTest, AnUnknownKindIsAFailureWithoutAPath)
{
    // Kind 12 lies outside 0 to 9, so no file name can be built. This failure therefore has an
    // empty path, unlike the one with the blocked folder, and the folder is not created either.
    const TSettingsExport exported = ExportSettingsFile(m_settings, 12, Folder("setting"), kMarch15);
    EXPECT_EQ(exported.Result, TFileExportResult::Failed);
    EXPECT_TRUE(exported.Path.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Folder("setting")));
}

} // namespace
} // namespace davro
