#pragma once

// The table that configures one settings grid page: per column its heading,
// width rule, kind, the accessors on a device's settings, the commit rule of
// typed text with its limits, the formatter, the row-enable rule and the
// cell style; per page its names, header texts and buttons. A field of the
// settings records is reached only through these accessors, so the grid
// model never knows which page it shows.

#include "dialogs/SettingsValueLists.h"
#include "model/FloatSetting.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace davro {

class TAppSettings;
class TDeviceInfo;
class TSettingsGridPage;

enum class TGridColumnKind {
    Check,   // a flag drawn as a check box; a click on the cell flips it
    Text,    // typed into; the column's commit reads the text
    Chooser, // a code chosen from a list laid over the cell
    Dialog,  // set by a dialog that a click on the cell opens
    Display, // shown only
    Custom,  // edited by the page's own editor (a delegate the page installs)
};

// How a data cell is painted.
enum class TGridCellStyle {
    Normal,    // the grid's background
    Grey,      // grey ($808080) under the text: the value does not apply now
    GreyBlank, // grey without text: the product has no such setting
    White,     // white under the text
};

// What a commit did.
enum class TGridCommitResult {
    Stored,        // stored; the cell shows the stored value in the page's format
    StoredAsTyped, // stored; the cell keeps the text as typed until the next fill
    Refused,       // nothing stored; the cell shows the stored value again
    Skipped,       // nothing stored; the cell keeps the text as typed
};

// What a column's functions see besides the device of the row.
struct TGridContext {
    const TAppSettings &Settings;
    const TSettingsValueLists &Lists;
    const TNumberFormat &Format; // the user's number format
    int Row;                     // grid row of the device, from 1
    int Col;                     // grid column, from 1
};

struct TGridColumn {
    using TShow = std::function<QString(const TDeviceInfo &, const TGridContext &)>;
    using TRule = std::function<bool(const TDeviceInfo &, const TGridContext &)>;
    using TStyle = std::function<TGridCellStyle(const TDeviceInfo &, const TGridContext &)>;
    using TChoices =
        std::function<std::vector<TValueList::TEntry>(const TDeviceInfo &, const TGridContext &)>;
    using TCommitText =
        std::function<TGridCommitResult(TDeviceInfo &, const QString &text, const TGridContext &)>;
    using TCommitValue =
        std::function<TGridCommitResult(TDeviceInfo &, const QVariant &value, const TGridContext &)>;

    QString Heading;
    int WidthMargin = 0; // width = the heading's text width + margin
    int FixedWidth = 0;  // when > 0, this width instead
    TGridColumnKind Kind = TGridColumnKind::Display;

    // The cell's text (every kind but Check). A chooser without one shows
    // the text of its key in its value list.
    TShow Show;

    // Check columns.
    std::function<bool(const TDeviceInfo &)> Checked;
    std::function<void(TDeviceInfo &, bool)> SetChecked;

    // Chooser columns: the value list, the codes offered for a device (all
    // of the list unless given), the stored code and its store. A code that
    // is not offered is not stored; UnknownTrace and the code are traced.
    TValueList TSettingsValueLists::*List = nullptr;
    TChoices Choices;
    std::function<int(const TDeviceInfo &)> Key;
    std::function<void(TDeviceInfo &, int)> SetKey;
    QString UnknownTrace;
    bool CloseAfterChoice = true; // the chooser hides itself after a choice

    // Text columns: the commit of the typed text. Empty text reaches it only
    // when AcceptsEmpty; otherwise it is skipped.
    TCommitText Commit;
    bool AcceptsEmpty = false;
    int MaxLength = 0; // characters an editor takes; 0 = no limit

    // Custom columns: the value the page's editor starts from and its commit.
    std::function<QVariant(const TDeviceInfo &)> Value;
    TCommitValue SetValue;

    // Dialog columns: runs when a data cell is clicked; true when it changed
    // the device.
    std::function<bool(TDeviceInfo &, const TGridContext &)> Click;

    // Colour columns: the stored colour (0x00BBGGRR) a data cell is filled
    // with, whole and over any selection, instead of its text.
    std::function<int(const TDeviceInfo &)> Fill;

    // Whether the cell can be edited now (every editable kind; default yes),
    // and how it is painted (default Normal).
    TRule Editable;
    TStyle Style;
};

// One button of a page's bottom panel besides the three common ones.
struct TGridPageButton {
    QString Name;    // object name, e.g. "MultipleBtn"
    QString Caption; // shown text
};

// One grid page.
struct TGridPageDefinition {
    int GridId = -1;
    int SectionKind = 0;       // TSettingFileTypeEnum of defaults, import, export
    QString PageName;          // "TabSheetTolerance"
    QString GridName;          // "TolStringGrid"
    QString ScrollBarHName;    // "ScrollBarTolH"
    QString ScrollBarVName;    // "ScrollBarTolV"
    QString DefaultButtonName; // "TolDefaultBtn"
    QString ImportButtonName;  // "TolImportBtn"
    QString ExportButtonName;  // "TolExportBtn"
    QString Title;
    QString Description;
    QString Band;                     // caption of the band over the grid
    QString IconName;                 // picture beside the title; none when missing
    QString NoDeviceTrace;            // written when the grid is filled with no device
    std::vector<TGridColumn> Columns; // grid columns 1..n-1; column 0 is the name
    std::vector<TGridPageButton> Buttons;
    // Builds the page's own parts (a side panel, the editor of custom
    // columns) once, when the page is created; they are children of the
    // page. Building the page again in another language does not run it.
    std::function<void(TSettingsGridPage &, const std::shared_ptr<TAppSettings> &)> BuildOwnParts;
};

} // namespace davro
