#pragma once

// The help documents: one short user guide per interface language, carried
// by the program under :/help, copied into the private folder when asked
// for and opened with the desktop's viewer for PDF files.

#include <QString>
#include <QUrl>

#include <functional>

namespace davro {

class TPrivateFolder;

// The document's file name for a language (TLanguageEnum): "help_en.pdf"
// for English, "help_zh.pdf" for Chinese, "help_ja.pdf" for any other.
QString HelpFileName(int language);

// The document's resource path (":/help/" and the file name).
QString HelpResource(int language);

class THelpOpener {
public:
    // Hands a local file to the desktop; true when it was accepted.
    using TOpenUrl = std::function<bool(const QUrl &url)>;

    // folder receives the copies and must outlive this; openUrl defaults
    // to the desktop's (QDesktopServices).
    explicit THelpOpener(const TPrivateFolder &folder, TOpenUrl openUrl = DesktopOpenUrl());

    // Copies the document of language into the private folder and opens
    // it. False, with a trace line and no message, when it cannot.
    bool ShowHelpFile(int language) const;

    static TOpenUrl DesktopOpenUrl();

private:
    const TPrivateFolder &m_folder;
    const TOpenUrl m_openUrl;
};

} // namespace davro
