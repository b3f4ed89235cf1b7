#include "dialogs/ColorSettingsPage.h"

#include "display/StoredColor.h"
#include "model/AppCommon.h"
#include "model/DeviceInfo.h"

#include <QApplication>
#include <QColorDialog>

namespace davro {

namespace {

constexpr int kMargin = 20; // added to each heading's text width

using TColorField = int TColorSettings::*;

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
        const std::optional<QColor> chosen =
            pickColor ? pickColor(initial) : PickColorWithDialog(initial, QApplication::activeWindow());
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
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::vector<TGridColumn> TColorSettingsPage::Columns(TFunc_PickColor pickColor)
{
    std::vector<TGridColumn> columns;
    columns.push_back(ColorColumn(tr("Icon"), &TColorSettings::Icon, pickColor));
    columns.push_back(
        ColorColumn(tr("Measured background color"), &TColorSettings::MeasBackground, pickColor));
    columns.push_back(ColorColumn(tr("Measured font color"), &TColorSettings::MeasText, pickColor));
    columns.push_back(ColorColumn(tr("OK Color"), &TColorSettings::MeasOk, pickColor));
    columns.push_back(ColorColumn(tr("NG Color"), &TColorSettings::MeasNg, pickColor));
    return columns;
}

TGridPageSpec TColorSettingsPage::Spec(TFunc_PickColor pickColor)
{
    TGridPageSpec spec;
    spec.GridId = kGridId;
    spec.SectionKind = SettingFileColour;
    spec.PageName = QStringLiteral("TabSheetColor");
    spec.GridName = QStringLiteral("ColorStringGrid");
    spec.ScrollBarHName = QStringLiteral("ScrollBarColorH");
    spec.ScrollBarVName = QStringLiteral("ScrollBarColorV");
    spec.DefaultButtonName = QStringLiteral("SetColorDefaultButton");
    spec.ImportButtonName = QStringLiteral("ColorImportButton");
    spec.ExportButtonName = QStringLiteral("ColorExportButton");
    spec.Title = tr("Color");
    spec.Description = tr("Set colors");
    spec.Band = tr("List of Instrument Settings");
    spec.IconName = QStringLiteral("TabSheetColor");
    spec.NoDeviceTrace = QStringLiteral("[DBG] ColorStringGridDrawCell : device no entry. ");
    spec.Columns = Columns(std::move(pickColor));
    return spec;
}

} // namespace davro
