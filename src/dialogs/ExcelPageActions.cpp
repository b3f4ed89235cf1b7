/*
 * Links the spreadsheet page's cells and buttons to workbook files and writes the results into the
 * device's Excel settings. Choosing a workbook goes from the cell click through a queued call to
 * the file dialog, then to a fresh read of the sheet names. Picking a range takes two button
 * presses, and the enabled state of the second button carries the progress between them: it is
 * enabled at the end of a successful start and disabled again when the pick ends. Both presses
 * work on the cell the page remembers, and stored changes show after Refill.
 */
#include "dialogs/ExcelPageActions.h"

#include "dialogs/ExcelSettingsPage.h"
#include "dialogs/SettingsGridDelegate.h"
#include "dialogs/SettingsGridPage.h"
#include "model/MsgBox.h"
#include "platform/DebugOutput.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include <memory>

namespace davro {

namespace {

// The sheet choosers: a list of the workbook's sheet names laid over the
// cell while it is current; a choice stores the name at once and the
// chooser stays until the selection moves. No names, no chooser.
class TSheetChooserDelegate : public TSettingsGridDelegate {
public:
    using TNames = std::function<QStringList(int gridRow)>;

    TSheetChooserDelegate(TNames names, QObject *parent)
        : TSettingsGridDelegate(parent), m_names(std::move(names))
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        // This can read the workbook file, and a failed read reports itself through ReadFailed
        // before the empty list comes back.
        const QStringList names = m_names(TSettingsGridModel::GridRowOf(index));
        // A null editor tells Qt to open none, so the cell just keeps its painted text.
        if (names.isEmpty())
            return nullptr;
        QComboBox *combo = NewChooser(parent, false);
        combo->addItems(names);
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // A stored sheet name that the workbook lacks gives -1 and leaves the chooser without a
        // selection; setModelData then writes nothing, so the name survives until the user chooses
        // another.
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *combo = qobject_cast<QComboBox *>(editor);
        if (combo && combo->currentIndex() >= 0)
            model->setData(index, combo->currentText(), Qt::EditRole);
    }

private:
    TNames m_names;
};

// The page must already have a button of this name when the actions are built, because the
// pointers are dereferenced later without a check.
QPushButton *PageButton(const TSettingsGridPage &page, const char *name)
{
    QPushButton *button = page.Button(QString::fromLatin1(name));
    Q_ASSERT(button);
    return button;
}

} // namespace

TExcelPageActions::TExcelPageActions(TSettingsGridPage &page, TMsgBox &msgBox)
    : QObject(&page), m_page(page), m_msgBox(msgBox),
      m_startButton(PageButton(page, TExcelSettingsPage::kStartCellRangeButton)),
      m_getButton(PageButton(page, TExcelSettingsPage::kGetCellRangeButton)),
      m_multipleButton(PageButton(page, TExcelSettingsPage::kMultipleButton))
{
    ChooseWorkbook = [this](const QString &current) {
        return QFileDialog::getOpenFileName(&m_page, QString(), QFileInfo(current).absolutePath(),
                                            TExcelSettingsPage::tr("Excel workbook (*.xlsx *.xlsm)"));
    };
    m_sheetNames.ReadFailed = [this](const QString &path, const XlsxStatus &status) {
        DebugOutput(QStringLiteral("[DBG] GetExcelSheetNames : %1 %2").arg(path, status.TraceText()));
        // A chooser may be opening: the message waits until it is open.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_msgBox.Show(TExcelSettingsPage::tr("Failed to get the sheet name."),
                              TExcelSettingsPage::tr("Excel sheet name acquisition error"), DlgError, BtnOK,
                              BtnOK);
            },
            Qt::QueuedConnection);
    };

    // One delegate serves both sheet columns, since the names depend on the row's device alone and
    // not on the column.
    auto *sheets = new TSheetChooserDelegate([this](int gridRow) { return SheetNamesOfRow(gridRow); }, &page);
    page.SetColumnDelegate(TExcelSettingsPage::ColStartSheet, sheets);
    page.SetColumnDelegate(TExcelSettingsPage::ColEndSheet, sheets);

    // The call is queued with the row number, not the device, so ChooseWorkbookFor looks the
    // device up again when it runs.
    page.CellClicked = [this](TSettingsGridPage &, int row, int col) {
        if (col != TExcelSettingsPage::ColFileName || !m_page.Model().DeviceAt(row))
            return;
        // The file dialog runs once the click is over.
        QMetaObject::invokeMethod(
            this, [this, row] { ChooseWorkbookFor(row); }, Qt::QueuedConnection);
    };
    connect(m_startButton, &QPushButton::clicked, this, [this] { ExcelStartCellRangeBtnClick(); });
    connect(m_getButton, &QPushButton::clicked, this, [this] { ExcelGetCellRangeBtnClick(); });
    m_getButton->setEnabled(false);
}

QStringList TExcelPageActions::SheetNamesOfRow(int gridRow)
{
    const TDeviceInfoPtr device = m_page.Model().DeviceAt(gridRow);
    // A row without a device gives an empty list, and so no chooser.
    return device ? m_sheetNames.Names(device->OutPut->Excel->OutputFilePath) : QStringList();
}

void TExcelPageActions::FormShow()
{
    m_getButton->setEnabled(false);
}

void TExcelPageActions::ChooseWorkbookFor(int gridRow)
{
    const TDeviceInfoPtr device = m_page.Model().DeviceAt(gridRow);
    if (!device || !ChooseWorkbook)
        return;
    TExcelSettings &excel = *device->OutPut->Excel;
    const QString path = ChooseWorkbook(excel.OutputFilePath);
    if (path.isEmpty())
        return;
    // The device may have gone while the file dialog showed.
    if (m_page.Model().DeviceAt(gridRow) != device)
        return;
    excel.OutputFilePath = path;
    // Reload is needed instead of Names: a workbook chosen again after its sheets changed would
    // otherwise bring back the names kept from the earlier read.
    const QStringList names = m_sheetNames.Reload(path);
    // Without any names, both sheet settings stay as they were.
    if (!names.isEmpty()) {
        excel.OutputSheet = names.front();
        excel.OutputEndSheet = names.front();
    }
    m_page.Refill();
}

void TExcelPageActions::ShowRangeMessage(const QString &text)
{
    m_msgBox.Show(text, TExcelSettingsPage::tr("Range selection error"), DlgInformation, BtnOK, BtnOK);
}

TDeviceInfoPtr TExcelPageActions::DeviceToPick()
{
    // A negative column means that no cell is remembered. The device must be found and its
    // remembered name must be filled too; otherwise the user is told to select one and the caller
    // gets nullptr.
    const TStringGridCell cell = m_page.GridInfo().OldSelectCell;
    const TDeviceInfoPtr device = cell.Col >= 0 ? m_page.RememberedDevice() : nullptr;
    if (!device || m_page.GridInfo().SelectedOldDevName.isEmpty()) {
        ShowRangeMessage(
            TExcelSettingsPage::tr("No measurement device has been selected. Select the target to set"));
        return nullptr;
    }
    return device;
}

void TExcelPageActions::ExcelStartCellRangeBtnClick()
{
    m_page.CommitPendingEdit();
    // Disabling comes first, so each early return below leaves the second step unavailable; only
    // the last line enables it.
    m_getButton->setEnabled(false);
    const TDeviceInfoPtr device = DeviceToPick();
    if (!device)
        return;
    const QString path = device->OutPut->Excel->OutputFilePath;
    // An empty path, a missing file and a folder all fail this test.
    if (!QFileInfo(path).isFile()) {
        ShowRangeMessage(TExcelSettingsPage::tr(
            "The output file has not been set for the selected measuring instrument."));
        return;
    }
    // The function can be replaced from outside, and calling an empty std::function would throw,
    // so an empty one counts as a failed opening.
    if (!OpenInSpreadsheetProgram || !OpenInSpreadsheetProgram(path)) {
        DebugOutput(
            QStringLiteral("[DBG] OpenExcelFileForCellRange : no spreadsheet program opened %1").arg(path));
        m_msgBox.Show(TExcelSettingsPage::tr("Excel file open failed."),
                      TExcelSettingsPage::tr("Error opening file"), DlgError, BtnOK, BtnOK);
        return;
    }
    m_msgBox.Show(
        TExcelSettingsPage::tr("Select the cell range in the spreadsheet program, save the workbook "
                               "and close it. Then press \"Get cell range\"."),
        TExcelSettingsPage::tr("Start select cell range"), DlgInformation, BtnOK, BtnOK);
    // Events that piled up while the message showed are handled while the button is still
    // disabled, so an early click on it has no effect.
    QApplication::processEvents();
    m_getButton->setEnabled(true);
}

void TExcelPageActions::ExcelGetCellRangeBtnClick()
{
    // An edit still open in the grid is committed first, so it does not land on top of the range
    // stored below.
    m_page.CommitPendingEdit();
    const TDeviceInfoPtr device = DeviceToPick();
    if (!device) {
        m_getButton->setEnabled(false);
        return;
    }
    TExcelSettings &excel = *device->OutPut->Excel;
    if (!QFileInfo(excel.OutputFilePath).isFile()) {
        ShowRangeMessage(TExcelSettingsPage::tr(
            "The output file has not been set for the selected measuring instrument."));
        m_getButton->setEnabled(false);
        return;
    }
    // The selection comes from the saved file, not from the running program, so a selection that
    // was not saved is not seen.
    const TSavedSelection selection = ReadSavedSelection(excel.OutputFilePath);
    if (selection.OpenElsewhere) {
        // Picking goes on once the workbook is closed.
        ShowRangeMessage(TExcelSettingsPage::tr(
            "The workbook is still open in another program. Save it and close it there, then press \"Get "
            "cell range\" again: records cannot be written into a workbook that another program holds "
            "open."));
        // This return skips the disabling at the end, so the user can close the workbook and press
        // the button again without starting over.
        return;
    }
    if (selection.Areas.empty()) {
        DebugOutput(QStringLiteral("[DBG] ExcelGetCellRangeBtnClick : ") + selection.Status.TraceText());
        m_msgBox.Show(TExcelSettingsPage::tr("Failed to get cell range."),
                      TExcelSettingsPage::tr("Error get cell range."), DlgError, BtnOK, BtnOK);
    } else {
        // Only the first area counts: with B2:D5 selected first and F1 added, the range becomes B2
        // to D5 and F1 is ignored.
        const TXlsxArea &area = selection.Areas.front();
        excel.CellRangeStart = std::make_shared<TVector>(area.First.Row, area.First.Column);
        excel.CellRangeEnd = std::make_shared<TVector>(area.Last.Row, area.Last.Column);
        m_page.Refill();
    }
    // Success and a failed read both end the pick here; another attempt begins with the start
    // button.
    m_getButton->setEnabled(false);
}

} // namespace davro
