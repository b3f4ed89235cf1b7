// The help documents: one PDF per language, made at build time with the
// language's font embedded and carrying the guide's text; the opener copies
// the current language's document into the private folder and hands that
// copy to the desktop.

#include "app/HelpDocuments.h"
#include "app/PrivateFolder.h"

#include "model/AppCommon.h"

#include "CaseName.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

using namespace davro;

namespace {

// Tests the help PDFs in two stages. The parameterised suite reads each language's built-in
// document, first as raw bytes for its fonts and then through pdftotext for its words. The opener
// suite points a private folder at temporary directories and passes in a recording function where
// the desktop would be called, so ShowHelpFile runs from end to end without starting a viewer.
// Both stages read through resourceBytes, which returns an empty array when the path can't be
// opened.
QByteArray resourceBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct DocumentCase {
    const char *name;
    int language;
    const char *fileName;
    const char *fontName; // as the PDF names the embedded font
    const char *title;    // a phrase of the text in its own language
};

class HelpDocumentTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(HelpDocumentTest, IsAPdfWithTheLanguagesFontEmbedded)
{
    EXPECT_EQ(HelpFileName(GetParam().language), QString::fromLatin1(GetParam().fileName));
    const QByteArray pdf = resourceBytes(HelpResource(GetParam().language));
    // Stops here on an empty document, since each check below would then fail for the same reason.
    ASSERT_FALSE(pdf.isEmpty()) << HelpResource(GetParam().language).toStdString() << " is missing";
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // Trimmed because a line end may follow the closing marker.
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // A PDF names a fully embedded font plainly and a subset with a tag in front, as in
    // ABCDEF+DejaVuSans, so either form counts. The search runs over raw bytes and therefore needs
    // the font dictionaries to stand uncompressed in the document.
    EXPECT_TRUE(pdf.contains(QByteArray("/BaseFont /") + GetParam().fontName)
                || pdf.contains(QByteArray("+") + GetParam().fontName))
        << "no embedded " << GetParam().fontName;
    // This key refers to an embedded TrueType program; a font that is merely named would leave it
    // out.
    EXPECT_TRUE(pdf.contains("/FontFile2")) << "the fonts are not embedded";
}

TEST_P(HelpDocumentTest, CarriesTheGuidesTextInItsLanguage)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; the fonts are checked above";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString copy = folder.filePath(QStringLiteral("help.pdf"));
    // Another process can't open a Qt resource, so the tool gets a real file, which goes away with
    // the temporary folder.
    ASSERT_TRUE(QFile::copy(HelpResource(GetParam().language), copy));

    QProcess extract;
    // The encoding matches the fromUtf8 below, and the final dash sends the text to standard
    // output instead of a file.
    extract.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), copy, QStringLiteral("-")});
    ASSERT_TRUE(extract.waitForFinished(30000));
    ASSERT_EQ(extract.exitCode(), 0) << extract.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());
    // The message shows only the first 400 characters, enough to tell a wrong language from
    // garbled text.
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().title))) << text.left(400).toStdString();
    // The Linux notes, in every language.
    for (const char *phrase : {"dialout", "60-davro-hid.rules", "rfcomm bind", "libMWL.so"})
        EXPECT_TRUE(text.contains(QLatin1String(phrase))) << phrase;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HelpDocumentTest,
    ::testing::Values(DocumentCase{"English", LanguageEN, "help_en.pdf", "DejaVuSans", "DAVRO user guide"},
                      DocumentCase{"Japanese", LanguageJP, "help_ja.pdf", "IPAGothic", "取扱説明書"},
                      DocumentCase{"Chinese", LanguageCH, "help_zh.pdf", "WenQuanYiMicroHei", "使用说明"}),
    test::CaseName());

// The fallback is tried with a positive and a negative number, so it can't depend on a check of
// one end only.
TEST(HelpFileNameTest, AnUnknownLanguageGetsTheJapaneseDocument)
{
    EXPECT_EQ(HelpFileName(5), "help_ja.pdf");
    EXPECT_EQ(HelpFileName(-1), "help_ja.pdf");
}

class HelpOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // folder that was not created.
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(cache.isValid());
    }

    THelpOpener::TOpenUrl Recorder(bool answer = true)
    {
        // The function keeps a pointer to the fixture and may be called only while the fixture
        // lives; the answer is what the desktop would report back.
        return [this, answer](const QUrl &url) {
            opened.push_back(url);
            return answer;
        };
    }

    QTemporaryDir runtime;
    QTemporaryDir cache;
    std::vector<QUrl> opened;
};

TEST_F(HelpOpenerTest, CopiesTheDocumentIntoThePrivateFolderAndOpensTheCopy)
{
    const TPrivateFolder folder(runtime.path(), cache.path());
    const THelpOpener opener(folder, Recorder());

    ASSERT_TRUE(opener.ShowHelpFile(LanguageCH));
    // Must be fatal, because the next lines index the first entry.
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(opened[0].isLocalFile());
    const QString copy = opened[0].toLocalFile();
    EXPECT_EQ(copy, folder.FilePath(QStringLiteral("help_zh.pdf")));
    // Equal bytes show that the copy is whole and in the language asked for.
    EXPECT_EQ(resourceBytes(copy), resourceBytes(HelpResource(LanguageCH)));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &status), 0);
    // The mask drops the file type and keeps the permission, set-id and sticky bits: a regular
    // file with mode 0100600 gives 0600, readable and writable by its owner alone.
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    // Asked again, in another language: a copy of that one.
    ASSERT_TRUE(opener.ShowHelpFile(LanguageEN));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].toLocalFile(), folder.FilePath(QStringLiteral("help_en.pdf")));
}

TEST_F(HelpOpenerTest, ADocumentTheDesktopCannotOpenIsReportedWithoutAMessage)
{
    const TPrivateFolder folder(runtime.path(), cache.path());
    const THelpOpener opener(folder, Recorder(false));
    EXPECT_FALSE(opener.ShowHelpFile(LanguageJP));
    // The desktop was asked exactly once, so a refusal is passed on and not tried again.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(HelpOpenerTest, WithoutAPrivateFolderNothingIsOpened)
{
    // Braces are needed: with round brackets this line would declare a function instead of an
    // object.
    const TPrivateFolder folder{QString(), QString()};
    const THelpOpener opener(folder, Recorder());
    EXPECT_FALSE(opener.ShowHelpFile(LanguageEN));
    EXPECT_TRUE(opened.empty());
}

} // namespace
