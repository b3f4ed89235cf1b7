/*
 * Turns a style name into a look for the application. One table ties each name to a sheet
 * resource, a palette kind and a font size, and the public lookups build the part asked for from
 * the matching row. Apply compares the present look with a record kept under the application
 * object; when they differ it sets base style, palette, font and sheet in that order and records
 * the outcome.
 */
#include "display/StyleSheets.h"

#include "platform/DebugOutput.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFontDatabase>
#include <QPointer>
#include <QStyle>

#include <array>

namespace davro {

namespace {

// Apply sets this for Classic too, which differs from the other styles by its palette, font size
// and missing sheet.
constexpr auto kBaseStyle = "Fusion";

// The colours a palette is made of; the sheets use the same values.
struct TPaletteColors {
    QColor Window, WindowText, Base, AlternateBase, Text, Button, ButtonText;
    QColor Highlight, HighlightedText, Link, Placeholder, ToolTipBase, ToolTipText;
    QColor Light, Midlight, Mid, Dark, Shadow;
    QColor DisabledText, DisabledButton;
};

enum class TPaletteKind { Platform, Light, Dark, HighContrast };

// One row of the style table. Name is a reference, so a row may only be built from a string that
// outlives the table, as the static names of TStyleSheets do.
struct TStyleDescription {
    const QString &Name;
    const char *SheetFile; // under :/styles; nullptr: no sheet
    TPaletteKind Palette;
    int FontPixels; // 0: the platform's font size
};

// The row order matters twice: Names lists the styles in it, and DescriptionOf falls back to the
// first row, which therefore has to stay the style that DefaultName returns.
const std::array<TStyleDescription, 4> &Descriptions()
{
    static const std::array<TStyleDescription, 4> styles{{
        {TStyleSheets::TabletLight, ":/styles/tablet_light.qss", TPaletteKind::Light, 14},
        {TStyleSheets::TabletDark, ":/styles/tablet_dark.qss", TPaletteKind::Dark, 14},
        {TStyleSheets::Classic, nullptr, TPaletteKind::Platform, 0},
        {TStyleSheets::HighContrast, ":/styles/high_contrast.qss", TPaletteKind::HighContrast, 16},
    }};
    return styles;
}

// Gives nullptr for an unknown name. Only case is forgiven: "tablet DARK" finds the second row,
// while "Classic" with a trailing space finds none.
const TStyleDescription *Find(const QString &name)
{
    for (const TStyleDescription &style : Descriptions()) {
        if (style.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &style;
    }
    return nullptr;
}

// The description a name stands for; the default one for an unknown name.
const TStyleDescription &DescriptionOf(const QString &name)
{
    if (const TStyleDescription *style = Find(name))
        return *style;
    DebugOutput(
        QStringLiteral("[DBG] Unknown style >>> %1, using %2").arg(name, TStyleSheets::DefaultName()));
    return Descriptions().front();
}

// Each number is 0xRRGGBB, taken as a QRgb whose alpha byte this QColor constructor ignores, so
// the colours are opaque. 0x1f6feb is red 31, green 111, blue 235. The stored colours of
// StoredColor.h have the opposite byte order, so numbers cannot be copied between the two.
const TPaletteColors kLightColors{
    .Window = QColor(0xf3f4f6u),
    .WindowText = QColor(0x1c1e21u),
    .Base = QColor(0xffffffu),
    .AlternateBase = QColor(0xf0f2f5u),
    .Text = QColor(0x1c1e21u),
    .Button = QColor(0xe4e7ebu),
    .ButtonText = QColor(0x1c1e21u),
    .Highlight = QColor(0x1f6febu),
    .HighlightedText = QColor(0xffffffu),
    .Link = QColor(0x1f6febu),
    .Placeholder = QColor(0x8a9099u),
    .ToolTipBase = QColor(0x2b2f36u),
    .ToolTipText = QColor(0xffffffu),
    .Light = QColor(0xffffffu),
    .Midlight = QColor(0xeceef1u),
    .Mid = QColor(0xb8bdc4u),
    .Dark = QColor(0x8d939bu),
    .Shadow = QColor(0x5a5f66u),
    .DisabledText = QColor(0x9aa0a6u),
    .DisabledButton = QColor(0xeceef1u),
};

// The shades keep the same order around Button as in the light set: Light and Midlight are
// brighter than it, and Mid, Dark and Shadow get darker step by step.
const TPaletteColors kDarkColors{
    .Window = QColor(0x1e2227u),
    .WindowText = QColor(0xe6e8ebu),
    .Base = QColor(0x262b31u),
    .AlternateBase = QColor(0x2d333au),
    .Text = QColor(0xe6e8ebu),
    .Button = QColor(0x343a42u),
    .ButtonText = QColor(0xe6e8ebu),
    .Highlight = QColor(0x2b6cd4u),
    .HighlightedText = QColor(0xffffffu),
    .Link = QColor(0x6cb0ffu),
    .Placeholder = QColor(0x8a929cu),
    .ToolTipBase = QColor(0x0f1114u),
    .ToolTipText = QColor(0xf2f3f5u),
    .Light = QColor(0x4a515au),
    .Midlight = QColor(0x3c434bu),
    .Mid = QColor(0x2a2f35u),
    .Dark = QColor(0x16191du),
    .Shadow = QColor(0x0b0d0fu),
    .DisabledText = QColor(0x6c737cu),
    .DisabledButton = QColor(0x2a2f35u),
};

// Button and Window are both white here, so within the palette a button is set off by its black
// text and the black Mid, Dark and Shadow.
const TPaletteColors kHighContrastColors{
    .Window = QColor(0xffffffu),
    .WindowText = QColor(0x000000u),
    .Base = QColor(0xffffffu),
    .AlternateBase = QColor(0xebebebu),
    .Text = QColor(0x000000u),
    .Button = QColor(0xffffffu),
    .ButtonText = QColor(0x000000u),
    .Highlight = QColor(0x000000u),
    .HighlightedText = QColor(0xffffffu),
    .Link = QColor(0x0000ccu),
    .Placeholder = QColor(0x505050u),
    .ToolTipBase = QColor(0x000000u),
    .ToolTipText = QColor(0xffffffu),
    .Light = QColor(0xffffffu),
    .Midlight = QColor(0xffffffu),
    .Mid = QColor(0x000000u),
    .Dark = QColor(0x000000u),
    .Shadow = QColor(0x000000u),
    .DisabledText = QColor(0x6e6e6eu),
    .DisabledButton = QColor(0xffffffu),
};

// Platform shares the light colours only to give the switch a result; PaletteOf answers that kind
// before calling this. A new kind without a case of its own would also come out light.
const TPaletteColors &ColorsOf(TPaletteKind kind)
{
    switch (kind) {
    case TPaletteKind::Dark: return kDarkColors;
    case TPaletteKind::HighContrast: return kHighContrastColors;
    case TPaletteKind::Light:
    case TPaletteKind::Platform: break;
    }
    return kLightColors;
}

// Sets the roles alike in all three colour groups, then overrides some in the Disabled group. The
// overrides have to follow the calls of all, which would otherwise overwrite them. With the light
// colours a button is 0xe4e7eb, but 0xeceef1 when disabled.
QPalette PaletteFrom(const TPaletteColors &c)
{
    QPalette palette;
    const auto all = [&palette](QPalette::ColorRole role, const QColor &color) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
        palette.setColor(QPalette::Disabled, role, color);
    };
    all(QPalette::Window, c.Window);
    all(QPalette::WindowText, c.WindowText);
    all(QPalette::Base, c.Base);
    all(QPalette::AlternateBase, c.AlternateBase);
    all(QPalette::Text, c.Text);
    all(QPalette::Button, c.Button);
    all(QPalette::ButtonText, c.ButtonText);
    // BrightText has no field of its own and borrows the colour meant for text on Highlight.
    all(QPalette::BrightText, c.HighlightedText);
    all(QPalette::Highlight, c.Highlight);
    all(QPalette::HighlightedText, c.HighlightedText);
    all(QPalette::Link, c.Link);
    all(QPalette::LinkVisited, c.Link);
    all(QPalette::PlaceholderText, c.Placeholder);
    all(QPalette::ToolTipBase, c.ToolTipBase);
    all(QPalette::ToolTipText, c.ToolTipText);
    all(QPalette::Light, c.Light);
    all(QPalette::Midlight, c.Midlight);
    all(QPalette::Mid, c.Mid);
    all(QPalette::Dark, c.Dark);
    all(QPalette::Shadow, c.Shadow);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, c.DisabledText);
    palette.setColor(QPalette::Disabled, QPalette::Button, c.DisabledButton);
    // A selection in a disabled control loses its accent colour, but its text keeps
    // HighlightedText, which is not among the roles overridden above.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, c.DisabledText);
    return palette;
}

// The result is empty both for a style without a sheet and for a sheet that cannot be opened. In
// the second case Apply still goes on with the palette and font.
QString SheetOf(const TStyleDescription &style)
{
    if (!style.SheetFile)
        return {};
    QFile file(QString::fromLatin1(style.SheetFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        DebugOutput(QStringLiteral("[DBG] Style sheet missing >>> %1").arg(file.fileName()));
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// For the Platform kind the answer depends on the style object in place at the time of the call,
// not on the description alone.
QPalette PaletteOf(const TStyleDescription &style)
{
    if (style.Palette == TPaletteKind::Platform) {
        // The palette the base style brings of its own.
        if (const QStyle *base = QApplication::style())
            return base->standardPalette();
        return {};
    }
    return PaletteFrom(ColorsOf(style.Palette));
}

// Starts from the system font instead of the application's current one, so that no size carries
// over from an earlier style: going from High Contrast to Classic drops the 16 pixels again.
QFont FontOf(const TStyleDescription &style)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (style.FontPixels > 0)
        font.setPixelSize(style.FontPixels);
    return font;
}

// What Apply last made the look of an application: a child of the
// application object, so that each application keeps its own record.
class TAppliedStyle final : public QObject {
public:
    static constexpr auto kObjectName = "davro.appliedStyle";

    explicit TAppliedStyle(QApplication &app) : QObject(&app)
    {
        setObjectName(QString::fromLatin1(kObjectName));
    }

    static TAppliedStyle *Of(const QApplication &app)
    {
        // The class has no Q_OBJECT, so findChild cannot search for this type. It searches the
        // direct children by name, and the cast then checks the type; the result is null until
        // something has been recorded.
        return dynamic_cast<TAppliedStyle *>(
            app.findChild<QObject *>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly));
    }

    QString Name;
    // As the application reads them back, which is what the next call compares.
    QPointer<QStyle> Style; // the style object in force, sheet included
    QPalette Palette;
    QFont Font;
};

// Reads the style object, palette and font back from the application instead of keeping what Apply
// passed in. It therefore has to run after setStyleSheet, which can put another style object in
// place.
void RecordApplied(QApplication &app, const TStyleDescription &style)
{
    TAppliedStyle *record = TAppliedStyle::Of(app);
    if (!record)
        record = new TAppliedStyle(app); // owned by the application
    record->Name = style.Name;
    record->Style = QApplication::style();
    record->Palette = QApplication::palette();
    record->Font = QApplication::font();
}

// Whether the style is the one Apply last made the look of the application
// and nothing has replaced the style object, palette, font or sheet since.
bool IsInForce(const QApplication &app, const TStyleDescription &style, const QString &sheet)
{
    const TAppliedStyle *record = TAppliedStyle::Of(app);
    // Style becomes null once the recorded object is deleted, so a new object at the same address
    // cannot pass for it. The sheet is not recorded; the application's text is compared with the
    // one just read.
    return record && record->Name == style.Name && record->Style && record->Style == QApplication::style()
           && app.styleSheet() == sheet && record->Palette == QApplication::palette()
           && record->Font == QApplication::font();
}

} // namespace

QStringList TStyleSheets::Names()
{
    QStringList names;
    for (const TStyleDescription &style : Descriptions())
        names << style.Name;
    return names;
}

QString TStyleSheets::DefaultName()
{
    return TabletLight;
}

bool TStyleSheets::Has(const QString &name)
{
    return Find(name) != nullptr;
}

// "classic" gives "Classic". Unlike the lookups through DescriptionOf, an unknown name is replaced
// here without a trace.
QString TStyleSheets::Resolve(const QString &name)
{
    const TStyleDescription *style = Find(name);
    return style ? style->Name : DefaultName();
}

QString TStyleSheets::Sheet(const QString &name)
{
    return SheetOf(DescriptionOf(name));
}

QPalette TStyleSheets::Palette(const QString &name)
{
    return PaletteOf(DescriptionOf(name));
}

QFont TStyleSheets::Font(const QString &name)
{
    return FontOf(DescriptionOf(name));
}

QString TStyleSheets::Apply(QApplication &app, const QString &name)
{
    const TStyleDescription &style = DescriptionOf(name);
    const QString sheet = SheetOf(style);
    // Applying again re-polishes every widget; the style in force stays as it is.
    if (IsInForce(app, style, sheet))
        return style.Name;
    // The base style first: changing it puts the palette back to the style's own.
    QApplication::setStyle(QString::fromLatin1(kBaseStyle));
    // Has to be worked out after setStyle, because for Classic PaletteOf asks the style object now
    // in place.
    QApplication::setPalette(PaletteOf(style));
    QApplication::setFont(FontOf(style));
    // Classic passes an empty sheet, which removes the one an earlier style left.
    app.setStyleSheet(sheet);
    RecordApplied(app, style);
    return style.Name;
}

} // namespace davro
