#pragma once

// One grid page of the settings dialog: the header panel, the grid over the
// working copy and the bottom panel with "Set to defaults", "Import",
// "Export" and the page's own buttons. The page remembers the cell last
// clicked or typed into (its TStringGridInfo), highlights that row's name
// and enables its defaults button once a data row of a grid with devices
// was clicked. What the buttons do is the owner's: it fills the callbacks.

#include "dialogs/SettingsGridColumn.h"
#include "dialogs/SettingsGridModel.h"
#include "dialogs/StringGridInfo.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractItemDelegate;
class QHBoxLayout;
class QPushButton;

namespace davro {

class TAppSettings;
class TSettingsGridDelegate;
class TSettingsGridView;
class TSettingsPageHeader;

class TSettingsGridPage : public QWidget {
    Q_OBJECT

public:
    TSettingsGridPage(TGridPageDefinition definition, std::shared_ptr<TAppSettings> settings,
                      const TSettingsValueLists &lists, QWidget *parent = nullptr);
    ~TSettingsGridPage() override;

    int GridId() const { return m_definition.GridId; }
    int SectionKind() const { return m_definition.SectionKind; }

    TStringGridInfo &GridInfo() { return m_gridInfo; }
    const TStringGridInfo &GridInfo() const { return m_gridInfo; }
    TSettingsGridModel &Model() { return *m_model; }
    const TSettingsGridModel &Model() const { return *m_model; }
    TSettingsGridView &Grid() { return *m_grid; }
    TSettingsPageHeader &Header() { return *m_header; }
    QPushButton &DefaultButton() { return *m_defaultButton; }
    QPushButton &ImportButton() { return *m_importButton; }
    QPushButton &ExportButton() { return *m_exportButton; }
    // One of the page's own buttons by its object name; nullptr when none.
    QPushButton *Button(const QString &name) const;

    // The device of the remembered row; nullptr when no data row is
    // remembered.
    TDeviceInfoPtr RememberedDevice() const;

    // Rebuilds the rows from the working copy. A remembered row that no
    // longer shows the device it was remembered with is forgotten, and the
    // defaults button is disabled with it.
    void Refill();
    // Forgets the remembered cell and disables the defaults button.
    void ForgetRememberedCell();
    // Builds the page again from a new table of the same page (texts of another
    // language): header, headings, column widths and button captions. The
    // remembered cell stays.
    void Rebuild(TGridPageDefinition definition);

    // An open editor is committed (the pending edit) or closed unchanged.
    void CommitPendingEdit();
    void CloseEditor();
    // No cell is selected or current.
    void RemoveSelection();

    // Enabled when the grid shows devices and row is a data row.
    void EnableDefaultButton(int row);

    // The editor of a custom column comes from this delegate (the page keeps
    // its own delegate for every other column). The delegate stays the
    // caller's.
    void SetColumnDelegate(int gridCol, QAbstractItemDelegate *delegate);
    // A panel of the page's own beside the grid, at its right; the page
    // takes it as its child.
    void SetSidePanel(QWidget *panel);

    // Filled by the owner.
    std::function<void(TSettingsGridPage &)> DefaultsClicked;
    std::function<void(TSettingsGridPage &)> ImportClicked;
    std::function<void(TSettingsGridPage &)> ExportClicked;
    // After the page handled a left click on a cell (row from 1, column 0
    // for the name column).
    std::function<void(TSettingsGridPage &, int row, int col)> CellClicked;

private:
    void CellPressed(int row, int col);
    void Remember(int row, int col);
    void SizeColumns();
    void ApplyTexts();

    // The page's names, texts and buttons; its column table is the model's.
    TGridPageDefinition m_definition;
    TStringGridInfo m_gridInfo;
    TSettingsPageHeader *m_header;
    TSettingsGridView *m_grid;
    TSettingsGridModel *m_model;
    TSettingsGridDelegate *m_delegate;
    QPushButton *m_defaultButton;
    QPushButton *m_importButton;
    QPushButton *m_exportButton;
    std::vector<QPushButton *> m_ownButtons;
    QHBoxLayout *m_body; // the grid and a side panel
};

} // namespace davro
