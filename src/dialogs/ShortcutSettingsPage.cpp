/*
 * Defines the shortcut page: its names and texts, the five key columns and the editor laid over
 * their cells. A column reads its key straight from the device through a member pointer, while a
 * new key goes through StoreKey to TShortcutTable, which may refuse it. Definition puts these
 * together and leaves the editor to BuildKeyEditor, which is called through BuildOwnParts with the
 * page it works on.
 */
#include "dialogs/ShortcutSettingsPage.h"

#include "dialogs/SettingsGridPage.h"
#include "dialogs/SettingsGridView.h"
#include "dialogs/SettingsPageTable.h"
#include "dialogs/ShortcutKeyDelegate.h"
#include "model/AppCommon.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/MsgBox.h"
#include "platform/DebugOutput.h"
#include "window/ShortcutTable.h"
#include "window/VirtualKeys.h"

#include <QPushButton>

namespace davro {

namespace {

constexpr int kMargin = 50; // added to each heading's text width

using TKeyField = int TShortcutSettings::*;

// UpdateShortcut: the captured word into the cell, by the rules of the key
// table; a refusal of a key in use is shown.
TGridCommitResult StoreKey(TShortcutColumn column, int word, const TGridContext &context, TMsgBox *msgBox)
{
    DebugOutput(QStringLiteral("[DBG] UpdateShortcut col:%1 row:%2")
                    .arg(QString::number(context.Col), QString::number(context.Row)));
    // The table works on all devices and not just on the edited one, because a batch-record key
    // goes into the other rows as well.
    TShortcutTable table(context.Settings.Devices());
    // The table gets the grid row less one, so row 1 becomes index 0.
    switch (table.SetKey(context.Row - 1, column, word)) {
    case TShortcutSetResult::Stored: return TGridCommitResult::Stored;
    case TShortcutSetResult::Duplicate:
        if (msgBox) {
            msgBox->Show(TShortcutSettingsPage::tr("Failed to register shortcut key"),
                         TShortcutSettingsPage::tr("Shortcut key registration error"), DlgError, BtnOK,
                         BtnOK);
        } else {
            DebugOutput(QStringLiteral("[DBG] UpdateShortcut : Failed to register shortcut key"));
        }
        return TGridCommitResult::Refused;
    // Both cases below end in Refused like a duplicate, but without a message: leaving an editor
    // untouched is no error.
    case TShortcutSetResult::NoKey: // nothing captured: the old key stays
    case TShortcutSetResult::NoCell: break;
    }
    return TGridCommitResult::Refused;
}

// field and column must name the same key: the cell is shown and edited from field but stored by
// column, so a mismatch would change another key than the one displayed. Each device must have a
// Display with a Shortcut record. msgBox is captured as a plain pointer and has to outlive the
// column.
TGridColumn KeyColumn(const QString &heading, TShortcutColumn column, TKeyField field, TMsgBox *msgBox)
{
    TGridColumn key;
    key.Heading = heading;
    key.WidthMargin = kMargin;
    key.Kind = TGridColumnKind::Custom;
    key.Show = [field](const TDeviceInfo &device, const TGridContext &) {
        return HotKeyToText((*device.Display->Shortcut).*field);
    };
    // The raw key word, which is what the key editor works with, not the text that Show makes of
    // it.
    key.Value = [field](const TDeviceInfo &device) { return QVariant((*device.Display->Shortcut).*field); };
    // The device passed in stays unused; StoreKey finds the row through the context.
    key.SetValue = [column, msgBox](TDeviceInfo &, const QVariant &value, const TGridContext &context) {
        bool isNumber = false;
        const int word = value.toInt(&isNumber);
        // A value that is no number is handed on as 0 and not refused here, so the decision stays
        // with the table.
        return StoreKey(column, isNumber ? word : 0, context, msgBox);
    };
    return key;
}

// The editor of every key column, and after "Set to defaults" the editor
// laid over the remembered cell again with the cell's new key.
void BuildKeyEditor(TSettingsGridPage &page)
{
    // One delegate serves all the key columns; as a child of the page it is deleted with it.
    auto *delegate = new TShortcutKeyDelegate(&page);
    for (int col = TShortcutSettingsPage::ColRecords; col <= TShortcutSettingsPage::ColChangeW; ++col)
        page.SetColumnDelegate(col, delegate);
    // With the page as context object the connection ends when the page goes, so the captured
    // reference stays valid. Qt runs directly connected slots in the order of connection, so the
    // editor gets the new key only if the defaults are stored before this slot runs.
    QObject::connect(&page.DefaultButton(), &QPushButton::clicked, &page, [&page] {
        const TStringGridCell cell = page.GridInfo().OldSelectCell;
        // Column 0 is the name column and has no key to edit, so only cells from column 1 on are
        // reopened, and only while the remembered row has a device.
        if (cell.Col < 1 || !page.RememberedDevice())
            return;
        const QModelIndex index = page.Model().IndexOf(cell.Row, cell.Col);
        page.Grid().setCurrentIndex(index);
        // Depending on the view's edit triggers, setCurrentIndex may have opened the editor
        // already; edit is called only if it has not.
        if (!page.Grid().IsEditing())
            page.Grid().edit(index);
    });
}

} // namespace

// The order must follow TColumn: the first column pushed is grid column 1 (ColRecords) and the
// fifth is 5 (ColChangeW), after the name column at 0. BuildKeyEditor assigns the editor by these
// numbers.
std::vector<TGridColumn> TShortcutSettingsPage::Columns(TMsgBox *msgBox)
{
    std::vector<TGridColumn> columns;
    columns.push_back(KeyColumn(tr("Record"), TShortcutColumn::Records, &TShortcutSettings::Records, msgBox));
    columns.push_back(KeyColumn(tr("Deleted"), TShortcutColumn::Delete, &TShortcutSettings::Delete, msgBox));
    columns.push_back(KeyColumn(tr("Preset"), TShortcutColumn::Preset, &TShortcutSettings::Preset, msgBox));
    columns.push_back(KeyColumn(tr("Batch recording"), TShortcutColumn::BatchRecord,
                                &TShortcutSettings::BatchRecord, msgBox));
    columns.push_back(
        KeyColumn(tr("Selection switching"), TShortcutColumn::ChangeW, &TShortcutSettings::ChangeW, msgBox));
    return columns;
}

TGridPageDefinition TShortcutSettingsPage::Definition(TMsgBox *msgBox)
{
    TGridPageDefinition definition;
    // Must agree with the page's place in TSettingsPageTable::GridPages, where it is pushed sixth
    // and so has index 5.
    definition.GridId = GridShortcut;
    definition.SectionKind = SettingFileShortcut;
    definition.PageName = QStringLiteral("TabSheetShortcutkey");
    definition.GridName = QStringLiteral("ShortcutkeyStringGrid");
    definition.ScrollBarHName = QStringLiteral("ScrollBarShkeyH");
    definition.ScrollBarVName = QStringLiteral("ScrollBarShkeyV");
    definition.DefaultButtonName = QStringLiteral("SetDefaultShortCutButton");
    definition.ImportButtonName = QStringLiteral("ShortcutImportButton");
    definition.ExportButtonName = QStringLiteral("ShortcutExportButton");
    definition.Title = tr("Shortcut Key");
    definition.Band = tr("List of instrument settings");
    definition.IconName = QStringLiteral("TabSheetShortcutkey");
    definition.NoDeviceTrace = QStringLiteral("[DBG] ShortcutkeyStringGridDrawCell : device no entry. ");
    // The headings are translated during this call, so another language needs a new definition.
    definition.Columns = Columns(msgBox);
    // The settings argument is ignored, since a store reaches the settings through its grid
    // context.
    definition.BuildOwnParts = [](TSettingsGridPage &page, const std::shared_ptr<TAppSettings> &) {
        BuildKeyEditor(page);
    };
    return definition;
}

} // namespace davro
