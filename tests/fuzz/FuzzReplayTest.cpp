// Replays a fuzzer's inputs (its seeds, and every crash input it once found,
// kept as a regression) as ordinary tests in every build: one test per file,
// which fails when the fuzzer's own checks abort or the input crashes it.
// The fuzzer's source is linked in; DAVRO_FUZZER is its name, which starts
// every test name, and DAVRO_FUZZ_CORPUS names its folders, separated by "|"
// (see davro_add_fuzzer in CMakeLists.txt).

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
// Optional in a fuzzer, as with libFuzzer.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

QStringList CorpusFolders()
{
    return QString::fromUtf8(DAVRO_FUZZ_CORPUS).split(u'|', Qt::SkipEmptyParts);
}

struct ReplayInput {
    std::string Name; // the file's name, made of letters, digits and "_"
    QString Path;
};

std::ostream &operator<<(std::ostream &out, const ReplayInput &input)
{
    return out << input.Path.toStdString();
}

std::string TestNameOf(const QString &text)
{
    std::string name = text.toStdString();
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')); },
        '_');
    return name;
}

std::vector<ReplayInput> ReplayInputs()
{
    std::vector<ReplayInput> inputs;
    std::set<std::string> names;
    for (const QString &folder : CorpusFolders()) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList paths;
        while (files.hasNext()) {
            paths.append(files.next());
        }
        paths.sort();
        for (const QString &path : paths) {
            const std::string base = TestNameOf(QDir(folder).relativeFilePath(path));
            std::string name = base;
            for (int suffix = 2; names.count(name) > 0; ++suffix) {
                name = base + '_' + std::to_string(suffix);
            }
            names.insert(name);
            inputs.push_back({name, path});
        }
    }
    return inputs;
}

class FuzzReplay : public ::testing::TestWithParam<ReplayInput> {
protected:
    static void SetUpTestSuite()
    {
        if (LLVMFuzzerInitialize) {
            static char program[] = "fuzz_replay";
            char *arguments[] = {program, nullptr};
            int count = 1;
            char **argv = arguments;
            LLVMFuzzerInitialize(&count, &argv);
        }
    }
};

TEST_P(FuzzReplay, RunsWithoutAFinding)
{
    QFile file(GetParam().Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.errorString().toStdString();
    const QByteArray bytes = file.readAll();
    // A buffer of the input's exact size, as libFuzzer passes it, so that a
    // sanitizer build sees a read beyond the end.
    const std::vector<std::uint8_t> input(bytes.cbegin(), bytes.cend());
    EXPECT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
}

// A renamed or empty folder would otherwise replay nothing without a word.
std::vector<std::string> CorpusFolderPaths()
{
    std::vector<std::string> paths;
    for (const QString &folder : CorpusFolders()) {
        paths.push_back(folder.toStdString());
    }
    return paths;
}

class FuzzReplayFolder : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplayFolder, HoldsInputs)
{
    const QDir folder(QString::fromStdString(GetParam()));
    EXPECT_FALSE(folder.isEmpty(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The fuzzer's name starts the test names, so that the replays of several
// fuzzers never share one. (The indirection lets the macro expand.)
#define DAVRO_INSTANTIATE_REPLAY(fuzzer)                                                                   \
    INSTANTIATE_TEST_SUITE_P(fuzzer, FuzzReplay, ::testing::ValuesIn(ReplayInputs()),                     \
                             [](const auto &testCase) { return testCase.param.Name; });                   \
    INSTANTIATE_TEST_SUITE_P(fuzzer, FuzzReplayFolder, ::testing::ValuesIn(CorpusFolderPaths()),          \
                             [](const auto &testCase) {                                                   \
                                 const QFileInfo folder(QString::fromStdString(testCase.param));          \
                                 return TestNameOf(folder.dir().dirName() + u'_' + folder.fileName());    \
                             })
DAVRO_INSTANTIATE_REPLAY(DAVRO_FUZZER);

} // namespace
