/*
 * Builds the colour page's grid from one ColorColumn per setting, each bound to an int field of
 * TColorSettings through a member pointer. Fill reads a cell's colour from that field; Click turns
 * the stored int into a QColor, asks for a new one and writes it back. Columns() collects the
 * columns, and Definition() adds the page's names and texts to them.
 */
#include "dialogs/ColorSettingsPage.h"

#include "dialogs/SettingsPageTable.h"
#include "display/StoredColor.h"
#include "model/AppCommon.h"
#include "model/DeviceInfo.h"

#include <QApplication>
#include <QColorDialog>

namespace davro {

namespace {

constexpr int kMargin = 20; // added to each heading's text width

using TColorField = int TColorSettings::*;

// device.Display and its Color must be set before Fill or Click runs, as both are dereferenced
// directly.
TGridColumn ColorColumn(const QString &heading, TColorField field, TFunc_PickColor pickColor)
{
    TGridColumn column;
    column.Heading = heading;
    column.WidthMargin = kMargin;
    column.Kind = TGridColumnKind::Dialog;
    column.Show = [](const TDeviceInfo &, const TGridContext &) { return QString(); };
    column.Fill = [field](const TDeviceInfo &device) { return (*device.Display->Color).*field; };
    column.Click = [field, pickColor = std::move(pickColor)](TDeviceInfo &device, const TGridContext &) {
        int &stored = (*device.Display->Color).*field;
        const QColor initial = ColorFromStored(stored);
        // A supplied chooser replaces the standard dialog, which otherwise opens over the window
        // active at the time of the click.
        const std::optional<QColor> chosen =
            pickColor ? pickColor(initial) : PickColorWithDialog(initial, QApplication::activeWindow());
        // A supplied chooser may return an invalid colour instead of nothing; both leave the
        // setting untouched and give false.
        if (!chosen || !chosen->isValid())
            return false;
        stored = StoredFromColor(*chosen);
        return true;
    };
    return column;
}

} // namespace

std::optional<QColor> PickColorWithDialog(const QColor &initial, QWidget *parent)
{
    // getColor() returns an invalid colour when the user cancels.
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::vector<TGridColumn> TColorSettingsPage::Columns(TFunc_PickColor pickColor)
{
    // The order has to follow TColumn, which counts from 1: the first entry is ColIcon, the fifth
    // ColMeasNg. Each column gets its own copy of pickColor.
    std::vector<TGridColumn> columns;
    columns.push_back(ColorColumn(tr("Icon"), &TColorSettings::Icon, pickColor));
    columns.push_back(
        ColorColumn(tr("Measured background color"), &TColorSettings::MeasBackground, pickColor));
    columns.push_back(ColorColumn(tr("Measured font color"), &TColorSettings::MeasText, pickColor));
    columns.push_back(ColorColumn(tr("OK Color"), &TColorSettings::MeasOk, pickColor));
    columns.push_back(ColorColumn(tr("NG Color"), &TColorSettings::MeasNg, pickColor));
    return columns;
}

TGridPageDefinition TColorSettingsPage::Definition(TFunc_PickColor pickColor)
{
    TGridPageDefinition definition;
    definition.GridId = GridColor;
    definition.SectionKind = SettingFileColour;
    definition.PageName = QStringLiteral("TabSheetColor");
    definition.GridName = QStringLiteral("ColorStringGrid");
    definition.ScrollBarHName = QStringLiteral("ScrollBarColorH");
    definition.ScrollBarVName = QStringLiteral("ScrollBarColorV");
    definition.DefaultButtonName = QStringLiteral("SetColorDefaultButton");
    definition.ImportButtonName = QStringLiteral("ColorImportButton");
    definition.ExportButtonName = QStringLiteral("ColorExportButton");
    definition.Title = tr("Color");
    definition.Description = tr("Set colors");
    definition.Band = tr("List of Instrument Settings");
    definition.IconName = QStringLiteral("TabSheetColor");
    definition.NoDeviceTrace = QStringLiteral("[DBG] ColorStringGridDrawCell : device no entry. ");
    definition.Columns = Columns(std::move(pickColor));
    return definition;
}

} // namespace davro
