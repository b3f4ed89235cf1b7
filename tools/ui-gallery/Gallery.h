#pragma once

#include "Scene.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

class QApplication;

namespace davro::gallery {

// A language the scenes are rendered in: its tag in file names and the
// compiled translation installed while rendering (none for the source texts).
struct Language {
    QString tag;         // "en", "ja", "zh"
    QString translation; // ":/i18n/davro_ja.qm"; empty for English
    QString locale;      // the default locale while rendering ("ja_JP")
};

const std::vector<Language> &languages();

// One file of the gallery: a scene in a style and a language.
struct Shot {
    const Scene *scene = nullptr;
    QString style;
    const Language *language = nullptr;
    QString fileName; // "<scene>-<state>-<style>-<lang>.png", blanks as "_"
};

QString fileNameOf(const Scene &scene, const QString &style, const Language &language);

// Every shot of the scenes whose file name contains only (all for an empty
// text), style by style and language by language; only the decimal-comma
// scenes when decimalComma is set, only the others otherwise.
std::vector<Shot> planShots(const SceneTable &scenes, const QString &only, bool decimalComma);

// Whether every pixel of the image has the same colour: a scene that drew
// nothing.
bool isBlank(const QImage &image);

struct RenderResult {
    QStringList written;
    QStringList problems; // one line per shot that is blank or could not be written
};

// Renders the shots into folder: applies each style, installs each
// language's translation and default locale, builds, grabs and saves.
RenderResult renderShots(QApplication &app, const std::vector<Shot> &shots, const QDir &folder);

} // namespace davro::gallery
