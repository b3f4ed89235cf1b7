#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace davro::gallery {

// What the command line asks the gallery to do.
struct GalleryOptions {
    QString outFolder;         // where the PNG files go; empty with --list
    QString only;              // renders only files whose name contains it; empty: all
    bool list = false;         // prints the file names instead of rendering
    bool decimalComma = false; // the pass of the decimal-comma scenes (run in a de_DE process)
};

struct ParsedGalleryCommandLine {
    std::optional<GalleryOptions> options; // set when the gallery should run
    bool helpRequested = false;
    QString helpText;
    QString error; // set when the arguments are wrong
};

// The option that makes a run the decimal-comma pass; main() looks for it
// before the application (and with it the user's locale) starts.
inline constexpr char kDecimalCommaOption[] = "--decimal-comma-pass";

ParsedGalleryCommandLine parseGalleryCommandLine(const QStringList &arguments);

} // namespace davro::gallery
