// The UI gallery run as a developer runs it: into a fresh folder, where every
// file it lists must be written, at the size of its scene and not blank, in
// every style and (for scenes with texts) every language.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "QtPrinters.h"

namespace davro {
namespace {

// The macro comes from the build and must expand to a string literal, since QStringLiteral takes
// nothing else. It names the program that RunGallery starts.
const QString kGallery = QStringLiteral(DAVRO_UI_GALLERY);
// These are the spellings used in the file names, not titles. They are joined with the scene and
// the language, so a changed spelling makes the expected files go missing.
const QStringList kStyles = {QStringLiteral("tablet_light"), QStringLiteral("tablet_dark"),
                             QStringLiteral("classic"), QStringLiteral("high_contrast")};
const QStringList kLanguages = {QStringLiteral("en"), QStringLiteral("ja"), QStringLiteral("zh")};

// The exit code -1 stays when the gallery did not start, did not end in time or crashed. It
// differs from both 0 and the 1 of a refused run, so a test for failure cannot pass because the
// program is absent.
struct GalleryRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the gallery to its end and collects what it printed. QProcess buffers both streams while it
// waits, so they can be read after the exit.
GalleryRun RunGallery(const QStringList &arguments)
{
    QProcess gallery;
    gallery.start(kGallery, arguments);
    GalleryRun run;
    // The limit is 300,000 ms, five minutes. On a timeout or crash the untouched run is returned,
    // with empty texts, and the caller's check of the exit code fails.
    if (!gallery.waitForFinished(300'000) || gallery.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = gallery.exitCode();
    run.out = QString::fromLocal8Bit(gallery.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(gallery.readAllStandardError());
    return run;
}

// A set, because the order in which a folder lists its files has no meaning here. Files of other
// kinds are left out of the comparison.
QSet<QString> PngFiles(const QString &folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files);
    return QSet<QString>(files.begin(), files.end());
}

// The names in order, one a line, for comparing and for readable failures.
QString Joined(const QSet<QString> &names)
{
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted.join(u'\n');
}

// Asks for the names without rendering them; further arguments such as a filter follow --list.
// Skipping empty parts drops the piece behind the last line break, which would otherwise count as
// a file without a name.
QSet<QString> Listed(const QStringList &arguments)
{
    const GalleryRun run = RunGallery(QStringList{QStringLiteral("--list")} + arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    return QSet<QString>(lines.begin(), lines.end());
}

// Scenes without texts, rendered in English only.
const char *const kSceneStatesWithoutTexts[] = {
    "style-sample-controls",        "tolerance-bar-ok-80-percent", "tolerance-bar-ng-pinned",
    "tolerance-bar-upper-limit-0",  "two-axis-tolerance-bar-ng",   "command-strip-caliper",
    "command-strip-two-axis-level",
};

// Scenes with texts, rendered in every language.
const char *const kSceneStatesWithTexts[] = {
    "one-axis-value-default",
    "one-axis-value-reso0",
    "one-axis-value-reso4",
    "one-axis-value-err",
    "one-axis-value-plus-error",
    "one-axis-value-over",
    "one-axis-value-not-a-number",
    "one-axis-value-ok",
    "one-axis-value-ng",
    "one-axis-value-decimal-comma",
    "two-axis-value-default",
    "two-axis-value-range-over",
    "two-axis-value-ng",
    "two-axis-value-decimal-comma",
    "tolerance-input-caliper",
    "tolerance-input-decimal-comma",
    "operation-header-caliper",
    "device-list-devices",
    "list-display-readings",
    "floating-one-axis-all-regions",
    "floating-two-axis-all-regions",
    "settings-application-1-device",
    "settings-tolerance-99-devices",
    "settings-instrument-1-device",
    "settings-instrument-99-devices",
    "cell-ranges-three-ranges",
    "cell-ranges-decimal-comma",
    "product-select-caliper",
    "connect-help-ant-card1_com_ready",
    "connect-help-ble-card1_qj_ready",
    "ble-search-found",
    "target-window-windows",
    "proxy-explicit-with-account",
    "update-notice-question",
    "update-progress-program-80-percent",
};

// Scenes with texts rendered in the default style only, in every language.
const char *const kSceneStatesInTheDefaultStyle[] = {
    "connect-help-ant-card5_com_data-micrometer",
    "connect-help-ble-card11_ktt_rf_con",
};

// The files a full run must hold whatever else is added: every frame in
// every style, and the frames with texts in every language.
QStringList ExpectedFiles()
{
    QStringList expected = {QStringLiteral("pictures-light-tablet_light-en.png"),
                            QStringLiteral("pictures-dark-tablet_light-en.png")};
    // Builds the names as scene, style and language joined by hyphens. A scene with texts gives 4
    // x 3 = 12 names, one without texts gives 4, all ending in "-en.png".
    for (const QString &style : kStyles) {
        for (const char *scene : kSceneStatesWithoutTexts)
            expected << QStringLiteral("%1-%2-en.png").arg(QString::fromLatin1(scene), style);
        for (const char *scene : kSceneStatesWithTexts) {
            for (const QString &language : kLanguages)
                expected << QStringLiteral("%1-%2-%3.png").arg(QString::fromLatin1(scene), style, language);
        }
    }
    // The style is fixed in the pattern, so such a scene adds three names, one for each language.
    for (const char *scene : kSceneStatesInTheDefaultStyle) {
        for (const QString &language : kLanguages)
            expected << QStringLiteral("%1-tablet_light-%2.png").arg(QString::fromLatin1(scene), language);
    }
    return expected;
}

// The size each kind of scene is rendered at, by the start of its name.
struct SceneSize {
    const char *prefix;
    QSize size;
};

// Matching at the start keeps "tolerance-bar-" from also taking the "two-axis-tolerance-bar-"
// files. Scenes without a row, such as the style sample, are not checked for size.
const SceneSize kSizes[] = {
    {"one-axis-value-", QSize(640, 400)},  {"two-axis-value-", QSize(640, 400)},
    {"tolerance-bar-", QSize(640, 90)},    {"two-axis-tolerance-bar-", QSize(640, 90)},
    {"tolerance-input-", QSize(640, 110)}, {"command-strip-caliper", QSize(640, 80)},
    {"operation-header-", QSize(640, 70)}, {"device-list-", QSize(360, 700)},
    {"list-display-", QSize(656, 700)},    {"settings-", QSize(1020, 605)},
    {"product-select-", QSize(967, 631)},  {"connect-help-", QSize(896, 567)},
};

// Compares every second pixel of every second row with the top left one and stops at the first
// difference. Detail that falls only between the sampled pixels is missed. An image without pixels
// gives false.
bool ShowsMoreThanOneColour(const QImage &image)
{
    // Puts all images into one format without transparency, so that only the colours are compared.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); y += 2) {
        for (int x = 0; x < pixels.width(); x += 2) {
            if (pixels.pixel(x, y) != pixels.pixel(0, 0))
                return true;
        }
    }
    return false;
}

// Compares three sources: the files written, the gallery's own list and the names expected here.
// The first two must be equal; the third only has to be contained, so new scenes do not break the
// test while a lost one does.
TEST(UiGalleryTest, WritesEveryListedFileAtItsSceneSizeAndNoneBlank)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const GalleryRun run = RunGallery({folder.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QSet<QString> written = PngFiles(folder.path());
    EXPECT_EQ(Joined(written), Joined(Listed({})));
    for (const QString &name : ExpectedFiles())
        EXPECT_TRUE(written.contains(name)) << name.toStdString();

    for (const QString &name : written) {
        const QImage image(QDir(folder.path()).filePath(name));
        // Stops the test at once, since size and colours of an unreadable image say nothing.
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        for (const SceneSize &scene : kSizes) {
            if (name.startsWith(QString::fromLatin1(scene.prefix))) {
                EXPECT_EQ(image.size(), scene.size) << name.toStdString();
            }
        }
        // An empty strip is its category colour only.
        if (!name.startsWith(QStringLiteral("command-strip-empty-"))) {
            EXPECT_TRUE(ShowsMoreThanOneColour(image)) << name.toStdString() << " is blank";
        }
    }
}

TEST(UiGalleryTest, KeepsTheValueFramesBlackUnderEveryStyle)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The filter matches anywhere in the name, so "value-ng-" selects both the one-axis and the
    // two-axis scene in a single run.
    const GalleryRun run = RunGallery({folder.path(), QStringLiteral("--only"), QStringLiteral("value-ng-")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const QString &style : kStyles) {
        for (const char *scene : {"one-axis-value-ng", "two-axis-value-ng"}) {
            const QString name = QStringLiteral("%1-%2-en.png").arg(QString::fromLatin1(scene), style);
            const QImage image(QDir(folder.path()).filePath(name));
            ASSERT_FALSE(image.isNull()) << name.toStdString();
            // Below the title strip, at the left and right edges.
            EXPECT_EQ(image.pixelColor(2, 200).name(), QStringLiteral("#000000")) << name.toStdString();
            // The image is 640 wide, so x = 637 is two pixels short of the last column, as x = 2
            // is two past the first. The different heights test the two edges at different places.
            EXPECT_EQ(image.pixelColor(637, 60).name(), QStringLiteral("#000000")) << name.toStdString();
        }
    }
}

// The filter must work alike for rendering and for --list. The expected set has 4 styles x 3
// languages = 12 names and is compared as a whole, so an extra file fails the test as much as a
// missing one.
TEST(UiGalleryTest, RendersOnlyTheFilesWhoseNameContainsTheText)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const GalleryRun run =
        RunGallery({folder.path(), QStringLiteral("--only"), QStringLiteral("one-axis-value-ng-")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QSet<QString> expected;
    for (const QString &style : kStyles) {
        for (const QString &language : kLanguages)
            expected << QStringLiteral("one-axis-value-ng-%1-%2.png").arg(style, language);
    }
    EXPECT_EQ(Joined(PngFiles(folder.path())), Joined(expected));
    EXPECT_EQ(Joined(Listed({QStringLiteral("--only"), QStringLiteral("one-axis-value-ng-")})),
              Joined(expected));
}

// The filter text runs across the parts of the name: the end of the state, the style and the
// language. It therefore picks several scenes in one style and language. The note in the output
// shows that the separate pass took place, which the files alone would not.
TEST(UiGalleryTest, RendersTheDecimalCommaStatesInAPassOfTheirOwn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const GalleryRun run =
        RunGallery({folder.path(), QStringLiteral("--only"), QStringLiteral("decimal-comma-classic-en")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("(decimal comma)"))) << run.out.toStdString();
    const QSet<QString> written = PngFiles(folder.path());
    EXPECT_TRUE(written.contains(QStringLiteral("one-axis-value-decimal-comma-classic-en.png")));
    EXPECT_TRUE(written.contains(QStringLiteral("tolerance-input-decimal-comma-classic-en.png")));
}

// The gallery has to end by itself with code 1 and say what is missing. Checking for exactly 1
// tells this refusal from a program that could not be run, which gives -1.
TEST(UiGalleryTest, RefusesARunWithoutAnOutputFolder)
{
    const GalleryRun run = RunGallery({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("output folder"))) << run.err.toStdString();
}

} // namespace
} // namespace davro
