#pragma once

// The colour page of the settings dialog: per device the five colours of
// its displays (the device-list icon, the value's background and text, the
// value inside and outside the tolerance). A colour cell is painted in its
// colour and shows no text; a click on it opens the colour dialog with that
// colour preselected, and only a confirmed choice changes the setting.

#include "dialogs/SettingsGridColumn.h"
#include "dialogs/SettingsPageServices.h"

#include <QCoreApplication>

#include <vector>

class QWidget;

namespace davro {

class TColorSettingsPage {
    Q_DECLARE_TR_FUNCTIONS(davro::TSettingFrm)

public:
    // Grid columns, from 1.
    enum TColumn { ColIcon = 1, ColMeasBackground, ColMeasText, ColMeasOk, ColMeasNg };

    // With no colour chooser given, the standard colour dialog is used.
    static TGridPageDefinition Definition(TFunc_PickColor pickColor = {});
    static std::vector<TGridColumn> Columns(TFunc_PickColor pickColor = {});
};

// The standard colour dialog, modal over parent.
std::optional<QColor> PickColorWithDialog(const QColor &initial, QWidget *parent);

} // namespace davro
