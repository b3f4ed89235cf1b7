/*
 * Joins the header, grid, model, delegate and buttons of one settings page and keeps track of the
 * cell last used. Presses in the grid and its name header meet in CellPressed, which remembers the
 * cell, lets the model act on it and then informs the owner. Typing only updates the remembered
 * cell. That cell is stored together with the row's name text, so Refill can tell whether the row
 * still shows the same device.
 */
#include "dialogs/SettingsGridPage.h"

#include "dialogs/SettingsGridDelegate.h"
#include "dialogs/SettingsGridView.h"
#include "dialogs/SettingsPageHeader.h"
#include "model/AppSettings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace davro {

namespace {

// The same as the dialog's OK/Cancel row.
constexpr int kButtonRowRightMargin = 6;

} // namespace

// m_definition is declared before m_model, so it is already filled when its columns are moved into
// the model; afterwards its own Columns are not to be used. settings is copied, not moved, because
// BuildOwnParts still needs it at the end.
TSettingsGridPage::TSettingsGridPage(TGridPageDefinition definition, std::shared_ptr<TAppSettings> settings,
                                     const TSettingsValueLists &lists, QWidget *parent)
    : QWidget(parent), m_definition(std::move(definition)), m_header(new TSettingsPageHeader(this)),
      m_grid(new TSettingsGridView(this)),
      m_model(new TSettingsGridModel(settings, std::move(m_definition.Columns), lists,
                                     TFloatSetting::GetUserFormat(), m_definition.NoDeviceTrace, this)),
      m_delegate(new TSettingsGridDelegate(this)), m_defaultButton(new QPushButton(this)),
      m_importButton(new QPushButton(this)), m_exportButton(new QPushButton(this)), m_body(new QHBoxLayout)
{
    setObjectName(m_definition.PageName);
    m_header->SetIcon(m_definition.IconName);

    m_grid->setObjectName(m_definition.GridName);
    m_grid->horizontalScrollBar()->setObjectName(m_definition.ScrollBarHName);
    m_grid->verticalScrollBar()->setObjectName(m_definition.ScrollBarVName);
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(m_delegate);

    // Typing moves the remembered cell and the highlight but, unlike a press, neither enables the
    // defaults button nor calls CellClicked.
    m_delegate->Typed = [this](const QModelIndex &index) {
        Remember(TSettingsGridModel::GridRowOf(index), TSettingsGridModel::GridColOf(index));
    };
    m_grid->LeftPressed = [this](const QModelIndex &index) {
        CellPressed(TSettingsGridModel::GridRowOf(index), TSettingsGridModel::GridColOf(index));
    };
    // The name column is a header and has no model index, so its presses are passed on as column 0
    // with the section turned into a row from 1.
    connect(m_grid->verticalHeader(), &QHeaderView::sectionPressed, this,
            [this](int section) { CellPressed(section + 1, 0); });

    m_defaultButton->setObjectName(m_definition.DefaultButtonName);
    m_importButton->setObjectName(m_definition.ImportButtonName);
    m_exportButton->setObjectName(m_definition.ExportButtonName);
    m_defaultButton->setEnabled(false);
    // The callback is looked up at each click, so the owner can fill it after construction; until
    // then the button does nothing.
    connect(m_defaultButton, &QPushButton::clicked, this, [this] {
        if (DefaultsClicked)
            DefaultsClicked(*this);
    });
    connect(m_importButton, &QPushButton::clicked, this, [this] {
        if (ImportClicked)
            ImportClicked(*this);
    });
    connect(m_exportButton, &QPushButton::clicked, this, [this] {
        if (ExportClicked)
            ExportClicked(*this);
    });

    auto *buttons = new QHBoxLayout;
    // The last button keeps its frame off the dialog's edge, as OK and Cancel.
    buttons->setContentsMargins(0, 0, kButtonRowRightMargin, 0);
    // The stretch takes the spare width and pushes the buttons to the right.
    buttons->addStretch(1);
    for (const TGridPageButton &own : m_definition.Buttons) {
        auto *button = new QPushButton(this);
        button->setObjectName(own.Name);
        buttons->addWidget(button);
        // These buttons have no caption yet; ApplyTexts finds them by object name, so names within
        // a page need to be distinct.
        m_ownButtons.push_back(button);
    }
    buttons->addWidget(m_defaultButton);
    buttons->addWidget(m_importButton);
    buttons->addWidget(m_exportButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->addWidget(m_grid, 1);
    // m_body is created without a parent and gets its owner here.
    layout->addLayout(m_body, 1);
    layout->addLayout(buttons);
    // Needs the own buttons and the model in place, since it sets captions and measures the
    // columns.
    ApplyTexts();
    // Runs last so that the page's own parts find a finished page, for instance to add a side
    // panel.
    if (m_definition.BuildOwnParts)
        m_definition.BuildOwnParts(*this, settings);
}

TSettingsGridPage::~TSettingsGridPage() = default;

QPushButton *TSettingsGridPage::Button(const QString &name) const
{
    for (QPushButton *button : m_ownButtons) {
        if (button->objectName() == name)
            return button;
    }
    return nullptr;
}

void TSettingsGridPage::ApplyTexts()
{
    m_header->SetTexts(m_definition.Title, m_definition.Description, m_definition.Band);
    // tr() is evaluated on each call, so running this again after a language change picks up the
    // new texts.
    m_defaultButton->setText(tr("Set to defaults"));
    m_importButton->setText(tr("Import"));
    m_exportButton->setText(tr("Export"));
    for (const TGridPageButton &own : m_definition.Buttons) {
        if (QPushButton *button = Button(own.Name))
            button->setText(own.Caption);
    }
    // New headings can need other widths.
    SizeColumns();
}

// Takes over only texts, button captions and columns; object names, ids and callbacks stay as
// built. No button is created or removed: a caption reaches an existing button of the same name,
// and others are ignored.
void TSettingsGridPage::Rebuild(TGridPageDefinition definition)
{
    // An open editor belongs to a cell of the old table, so it is closed before the model resets,
    // and its pending text is dropped.
    m_grid->CloseOpenEditor();
    m_definition.Title = std::move(definition.Title);
    m_definition.Description = std::move(definition.Description);
    m_definition.Band = std::move(definition.Band);
    m_definition.Buttons = std::move(definition.Buttons);
    m_model->SetColumns(std::move(definition.Columns));
    // SetColumns also reads the devices again, so the highlight is set anew and becomes none if
    // the row is gone.
    m_model->SetHighlightedRow(m_gridInfo.OldSelectCell.Row);
    ApplyTexts();
}

// A positive FixedWidth is used as it is; otherwise the width is measured. A heading of 40 pixels,
// a widest value of 64 and a margin of 10 give 74. Each row's display text is asked for, including
// texts kept as typed.
void TSettingsGridPage::SizeColumns()
{
    const QFontMetrics headings = m_grid->horizontalHeader()->fontMetrics();
    const QFontMetrics cells = m_grid->fontMetrics();
    for (int col = 1; col < m_model->GridColumnCount(); ++col) {
        const TGridColumn &column = m_model->Column(col);
        int width = column.FixedWidth;
        if (width <= 0) {
            // As wide as its heading and its widest value: a short heading
            // (the Japanese one of the digits, say) must not cut values off.
            width = headings.horizontalAdvance(column.Heading);
            for (int row = 0; row < m_model->rowCount(); ++row) {
                const QString text = m_model->data(m_model->index(row, col - 1), Qt::DisplayRole).toString();
                width = std::max(width, cells.horizontalAdvance(text));
            }
            width += column.WidthMargin;
        }
        // The view may widen this further so that the heading fits.
        m_grid->SetColumnWidthFittingHeading(col - 1, width);
    }
}

TDeviceInfoPtr TSettingsGridPage::RememberedDevice() const
{
    return m_model->DeviceAt(m_gridInfo.OldSelectCell.Row);
}

void TSettingsGridPage::Refill()
{
    m_model->Refill();
    SizeColumns();
    const int row = m_gridInfo.OldSelectCell.Row;
    // The model is refilled first, so the name is compared with the new list. If row 3 was
    // remembered as "3 Pump" and now shows "4 Fan", it is forgotten. The device test covers the
    // empty grid, where both names can be empty and would match.
    if (m_gridInfo.OldSelectCell.IsSet()
        && (row < 1 || m_model->NameText(row) != m_gridInfo.SelectedOldDevName || !m_model->DeviceAt(row)))
        ForgetRememberedCell();
    m_model->SetHighlightedRow(m_gridInfo.OldSelectCell.Row);
}

void TSettingsGridPage::ForgetRememberedCell()
{
    m_gridInfo.Reset();
    m_model->SetHighlightedRow(-1);
    m_defaultButton->setEnabled(false);
}

void TSettingsGridPage::CommitPendingEdit()
{
    // Text in an open editor is not in the working copy until this has run.
    m_grid->CommitOpenEditor();
}

void TSettingsGridPage::CloseEditor()
{
    m_grid->CloseOpenEditor();
}

void TSettingsGridPage::RemoveSelection()
{
    // The editor is found through the current index, so it has to be closed before clear() resets
    // that index.
    m_grid->CloseOpenEditor();
    m_grid->selectionModel()->clear();
}

void TSettingsGridPage::EnableDefaultButton(int row)
{
    m_defaultButton->setEnabled(m_model->HasDevices() && row >= 1);
}

void TSettingsGridPage::SetColumnDelegate(int gridCol, QAbstractItemDelegate *delegate)
{
    // Qt prefers a column's delegate to the general one and does not take ownership. The Typed
    // hook is set on the page's own delegate only, so typing in such a column is not remembered
    // through it.
    m_grid->setItemDelegateForColumn(gridCol - 1, delegate);
}

void TSettingsGridPage::SetSidePanel(QWidget *panel)
{
    panel->setParent(this);
    // Added without a stretch factor, so the grid keeps the spare width.
    m_body->addWidget(panel);
}

void TSettingsGridPage::Remember(int row, int col)
{
    // The name is stored with the row because a row number alone would match whatever device moves
    // there later.
    m_gridInfo.SelectDevice(row, col, m_model->NameText(row));
    m_model->SetHighlightedRow(row);
}

// The order matters: the cell is remembered before Click, so a dialog opened from the cell already
// finds the new row, and CellClicked comes last, when the model and the defaults button are up to
// date. On text, chooser and custom columns Click changes nothing.
void TSettingsGridPage::CellPressed(int row, int col)
{
    Remember(row, col);
    if (col >= 1)
        m_model->Click(m_model->IndexOf(row, col));
    EnableDefaultButton(row);
    if (CellClicked)
        CellClicked(*this, row, col);
}

} // namespace davro
