// Feeds arbitrary bytes to the settings file reader and to the partial
// settings import. Beyond not crashing, whatever the reader takes over must be
// written in a form that loads again to the same text.

#include "model/AppSettings.h"
#include "model/PartialSettingsFile.h"
#include "model/SettingsFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using namespace davro;

const std::optional<TCipherKey> &FuzzKey()
{
    static const std::optional<TCipherKey> key =
        TCipherKey{QStringLiteral("fuzz-key-text-not-for-installations"), QStringLiteral("fuzziv")};
    return key;
}

void CheckRewriteIsStable(const TAppSettings &loaded)
{
    const std::optional<QByteArray> first = SettingsFileText(loaded, FuzzKey());
    if (!first) {
        std::abort();
    }
    TAppSettings reloaded;
    if (!ReadSettingsText(reloaded, *first, FuzzKey())) {
        std::abort();
    }
    if (SettingsFileText(reloaded, FuzzKey()) != first) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    TAppSettings settings;
    if (ReadSettingsText(settings, text, FuzzKey())) {
        CheckRewriteIsStable(settings);
    }

    // The kind follows the input's length, so every kind sees every shape.
    const int kind = static_cast<int>(size % 9) + SettingFileSpreadsheet;
    if (ImportPartSettingsText(settings, text, kind)) {
        CheckRewriteIsStable(settings);
    }
    return 0;
}
