/*
 * Runs the form in which one device's cell ranges are edited. Each time the form is shown,
 * FormShow fetches the settings through the callbacks, looks up the device by its id and fills the
 * grid model from that device's ranges. The handlers then work on the model alone: rows are typed,
 * added, deleted or placed from a selection saved in the workbook. The "Get cell range" button
 * carries the state of the picking: it is enabled by the start handler and disabled again once a
 * reading has ended. Only OK writes the model back to the device, and MultipleFrmShower wraps the
 * whole run into one function.
 */
#include "dialogs/MultipleFrm.h"

#include "dialogs/ExcelWorkbookInfo.h"
#include "dialogs/MultipleGridModel.h"
#include "dialogs/SettingsGridView.h"
#include "display/DisplayFonts.h"
#include "display/Pictures.h"
#include "display/StoredColor.h"
#include "model/AppSettings.h"
#include "model/MsgBox.h"
#include "platform/DebugOutput.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <array>

namespace davro {

namespace {

constexpr int kNarrowColumn = 20;
// Widths in the order of the headings set in RetranslateUi; the array size ties their number to
// the model's columns.
constexpr std::array<int, TMultipleGridModel::kColumnCount> kColumnWidths{60, 60, 90, 75, 90, 75};

} // namespace

// The labels take m_header as their parent, so m_header must stay declared before them in the
// class. AppSettingsCopy starts as an empty object, so Settings() has something to return before
// the first showing.
TMultipleFrm::TMultipleFrm(TMsgBox &msgBox, QWidget *parent)
    : QDialog(parent), m_msgBox(msgBox), AppSettingsCopy(std::make_shared<TAppSettings>()),
      m_header(new QWidget(this)), m_numberLabel(new QLabel(m_header)), m_seriesIcon(new QLabel(m_header)),
      m_nameLabel(new QLabel(m_header)),
      m_model(new TMultipleGridModel(TFloatSetting::GetUserFormat(), this)),
      MultiStringGrid(new TSettingsGridView(this)), ExcelStartCellRangeBtn(new QPushButton(this)),
      ExcelGetCellRangeBtn(new QPushButton(this)), RowAddBtn(new QPushButton(this)),
      RowDelBtn(new QPushButton(this)), SettingOKBtn(new QPushButton(this)),
      SettingCancelBtn(new QPushButton(this))
{
    setObjectName(QStringLiteral("TMultipleFrm"));
    QFont dialogFont = font();
    dialogFont.setFamily(TDisplayFonts::UiFace);
    setFont(dialogFont);

    // Header: the device number and series icon in the device's colour,
    // then its name.
    m_header->setObjectName(QStringLiteral("HeaderPanel"));
    m_header->setFixedHeight(kHeaderHeight);
    m_numberLabel->setObjectName(QStringLiteral("DeviceNumber"));
    QFont numberFont = m_numberLabel->font();
    numberFont.setBold(true);
    numberFont = TDisplayFonts::Scaled(numberFont, 1.6);
    m_numberLabel->setFont(numberFont);
    m_seriesIcon->setObjectName(QStringLiteral("SeriesIcon"));
    // 48 - 8 = 40 pixels, which just fits between the header layout's margins of 4 above and
    // below.
    m_seriesIcon->setFixedSize(kHeaderHeight - 8, kHeaderHeight - 8);
    m_seriesIcon->setAlignment(Qt::AlignCenter);
    // A label does not paint its own background by default; without this the device colour set in
    // ShowHeader would not appear.
    m_seriesIcon->setAutoFillBackground(true);
    m_nameLabel->setObjectName(QStringLiteral("DeviceName"));
    QFont nameFont = m_nameLabel->font();
    nameFont.setBold(true);
    m_nameLabel->setFont(nameFont);
    QPalette namePalette = m_nameLabel->palette();
    namePalette.setColor(QPalette::WindowText, ColorFromStored(kNameColor));
    m_nameLabel->setPalette(namePalette);
    auto *headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(8, 4, 8, 4);
    headerLayout->addWidget(m_numberLabel);
    headerLayout->addWidget(m_seriesIcon);
    headerLayout->addWidget(m_nameLabel, 1);

    MultiStringGrid->setObjectName(QStringLiteral("MultiStringGrid"));
    MultiStringGrid->setModel(m_model);
    MultiStringGrid->verticalHeader()->setFixedWidth(kNarrowColumn);

    ExcelStartCellRangeBtn->setObjectName(QStringLiteral("ExcelStartCellRangeBtn"));
    ExcelGetCellRangeBtn->setObjectName(QStringLiteral("ExcelGetCellRangeBtn"));
    RowAddBtn->setObjectName(QStringLiteral("RowAddBtn"));
    RowDelBtn->setObjectName(QStringLiteral("RowDelBtn"));
    SettingOKBtn->setObjectName(QStringLiteral("SettingOKBtn"));
    SettingCancelBtn->setObjectName(QStringLiteral("SettingCancelBtn"));
    // Push buttons in a dialog are auto-default, so Enter could press one of these four. Only OK
    // and Cancel keep that behaviour.
    for (QPushButton *button : {ExcelStartCellRangeBtn, ExcelGetCellRangeBtn, RowAddBtn, RowDelBtn})
        button->setAutoDefault(false);
    ExcelGetCellRangeBtn->setEnabled(false);
    connect(ExcelStartCellRangeBtn, &QPushButton::clicked, this, [this] { ExcelStartCellRangeBtnClick(); });
    connect(ExcelGetCellRangeBtn, &QPushButton::clicked, this, [this] { ExcelGetCellRangeBtnClick(); });
    connect(RowAddBtn, &QPushButton::clicked, this, [this] { RowAddBtnClick(); });
    connect(RowDelBtn, &QPushButton::clicked, this, [this] { RowDelBtnClick(); });
    connect(SettingOKBtn, &QPushButton::clicked, this, [this] { SettingOKBtnClick(); });
    connect(SettingCancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ExcelStartCellRangeBtn);
    buttons->addWidget(ExcelGetCellRangeBtn);
    buttons->addWidget(RowAddBtn);
    buttons->addWidget(RowDelBtn);
    buttons->addStretch(1);
    buttons->addWidget(SettingOKBtn);
    buttons->addWidget(SettingCancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(MultiStringGrid, 1);
    layout->addLayout(buttons);

    resize(620, 400);
    // Comes last because it sets texts and widths on the model, the grid and the buttons, which
    // must all exist.
    RetranslateUi();
}

TMultipleFrm::~TMultipleFrm() = default;

void TMultipleFrm::RetranslateUi()
{
    setWindowTitle(tr("Cell range settings"));
    m_model->SetHeadings(
        {tr("Start cell"), tr("End cell"), tr("ULS"), tr("Nominal"), tr("LLS"), tr("Preset")});
    // The widths depend on the heading texts, so they are fitted after SetHeadings and again on a
    // language change.
    for (int col = 0; col < TMultipleGridModel::kColumnCount; ++col)
        MultiStringGrid->SetColumnWidthFittingHeading(col, kColumnWidths[static_cast<std::size_t>(col)]);
    ExcelStartCellRangeBtn->setText(tr("Cell range setting start"));
    ExcelGetCellRangeBtn->setText(tr("Get cell range"));
    RowAddBtn->setText(tr("Add line"));
    RowDelBtn->setText(tr("Del line"));
    SettingOKBtn->setText(tr("OK"));
    SettingCancelBtn->setText(tr("Cancel"));
}

void TMultipleFrm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void TMultipleFrm::SetCallbacks(const TMultipleFrmCallbacks &callbacks)
{
    // All three are replaced, so an empty callback clears an earlier one; the places that call
    // them test for that. OpenInSpreadsheetProgram is not touched.
    GetAppSettingsFromSettingForm = callbacks.GetAppSettingsFromSettingForm;
    GetDeviceIDAndName = callbacks.GetDeviceIDAndName;
    RequestSeriesIcon = callbacks.RequestSeriesIcon;
}

void TMultipleFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow then would refill the grid and lose rows not yet confirmed.
    if (!event->spontaneous())
        FormShow();
}

void TMultipleFrm::FormShow()
{
    // A new object for each showing, so a pointer handed out after an earlier OK is not filled
    // again behind its holder's back.
    AppSettingsCopy = std::make_shared<TAppSettings>();
    if (GetAppSettingsFromSettingForm)
        GetAppSettingsFromSettingForm(*AppSettingsCopy);
    QString name;
    // The id of the last showing must not survive: without a callback it stays empty, toInt fails
    // and no device is chosen.
    m_deviceId.clear();
    if (GetDeviceIDAndName)
        GetDeviceIDAndName(m_deviceId, name);
    bool isNumber = false;
    const int id = m_deviceId.toInt(&isNumber);
    m_device = isNumber ? AppSettingsCopy->GetDeviceInfo(id) : nullptr;
    if (!m_device)
        DebugOutput(QStringLiteral("[DBG] TMultipleFrm FormShow : no device with id \"%1\"").arg(m_deviceId));
    ShowHeader();

    const std::vector<TDeviceInfoPtr> devices = AppSettingsCopy->Devices();
    // Null when there is no device or the device has no range list. The raw pointer stays valid
    // during Fill because m_device keeps the device alive.
    const TMultipleSettingsList *blocks = m_device && m_device->OutPut->Excel->MultipleInfo
                                              ? m_device->OutPut->Excel->MultipleInfo.get()
                                              : nullptr;
    m_model->Fill(blocks, static_cast<int>(devices.size()));
    m_model->SetEditable(!devices.empty());
    MultiStringGrid->setCurrentIndex(m_model->index(0, 0));
    // No cell should be left in editing after the current cell has been set.
    MultiStringGrid->CloseOpenEditor();
    // Picking starts anew with each showing, even if the last one was closed halfway.
    ExcelGetCellRangeBtn->setEnabled(false);
}

void TMultipleFrm::ShowHeader()
{
    if (!m_device) {
        m_numberLabel->clear();
        m_seriesIcon->clear();
        // Takes back the colour of the device shown before, which would otherwise remain as an
        // empty coloured square.
        m_seriesIcon->setPalette(palette());
        m_nameLabel->clear();
        return;
    }
    const QColor icon = ColorFromStored(m_device->Display->Color->Icon);
    // At least two digits, padded with zeros: 7 gives "07", 12 gives "12" and 123 stays "123".
    m_numberLabel->setText(QStringLiteral("%1").arg(m_device->DeviceId, 2, 10, QChar(u'0')));
    QPalette numberPalette = m_numberLabel->palette();
    numberPalette.setColor(QPalette::WindowText, icon);
    m_numberLabel->setPalette(numberPalette);

    QPalette iconPalette = m_seriesIcon->palette();
    iconPalette.setColor(QPalette::Window, icon);
    m_seriesIcon->setPalette(iconPalette);
    const QString series = RequestSeriesIcon ? RequestSeriesIcon(m_device->DeviceId) : QString();
    // Without a series picture the label is cleared, so the previous device's picture does not
    // remain; the device colour still fills it.
    if (series.isEmpty())
        m_seriesIcon->clear();
    else
        m_seriesIcon->setPixmap(TPictures::Pixmap(series, m_seriesIcon->size(), devicePixelRatioF()));
    m_nameLabel->setText(m_device->Name);
}

QString TMultipleFrm::WorkbookPath() const
{
    // Without a device the path is empty, which the callers' isFile() test treats like a missing
    // workbook.
    return m_device ? m_device->OutPut->Excel->OutputFilePath : QString();
}

void TMultipleFrm::ShowNoDevice()
{
    m_msgBox.Show(tr("No measurement device has been selected. Select the target to set."),
                  tr("range selection error"), DlgWarning, BtnOK, BtnOK);
}

int TMultipleFrm::SelectedRow() const
{
    const QModelIndex current = MultiStringGrid->currentIndex();
    // Model rows count from 0 while PlaceAreas and DeleteLine are given rows from 1: the first
    // line, model row 0, is returned as 1.
    return current.isValid() ? current.row() + 1 : m_model->DataRowCount();
}

void TMultipleFrm::ExcelStartCellRangeBtnClick()
{
    ExcelGetCellRangeBtn->setEnabled(false);
    if (!m_device) {
        ShowNoDevice();
        return;
    }
    const QString path = WorkbookPath();
    // A path that is no file gives no message here. The other button is enabled all the same, and
    // its handler reports the missing file.
    if (QFileInfo(path).isFile()) {
        // An empty function counts as a failed opening and leads to the same error message.
        if (OpenInSpreadsheetProgram && OpenInSpreadsheetProgram(path)) {
            m_msgBox.Show(tr("Select the cell ranges in the spreadsheet program (several with the Ctrl key), "
                             "save the workbook and close it. Then press \"Get cell range\"."),
                          tr("Cell range setting start"), DlgInformation, BtnOK, BtnOK);
        } else {
            DebugOutput(QStringLiteral("[DBG] OpenExcelFileForCellRange : no spreadsheet program opened %1")
                            .arg(path));
            m_msgBox.Show(tr("Excel file open failed."), tr("Error opening file"), DlgError, BtnOK, BtnOK);
        }
    }
    // Events that queued up while the workbook was being opened are handled while the other button
    // is still disabled, so an early click on it has no effect.
    QApplication::processEvents();
    ExcelGetCellRangeBtn->setEnabled(true);
}

void TMultipleFrm::ExcelGetCellRangeBtnClick()
{
    // Text still in an open editor is stored first, so that it goes to its own cell before areas
    // are placed in the rows.
    MultiStringGrid->CommitOpenEditor();
    if (!m_device) {
        ShowNoDevice();
        ExcelGetCellRangeBtn->setEnabled(false);
        return;
    }
    const QString path = WorkbookPath();
    if (!QFileInfo(path).isFile()) {
        m_msgBox.Show(tr("The output file has not been set for the selected measuring instrument."),
                      tr("range selection error"), DlgInformation, BtnOK, BtnOK);
        ExcelGetCellRangeBtn->setEnabled(false);
        return;
    }
    const TSavedSelection selection = ReadSavedSelection(path);
    if (selection.OpenElsewhere) {
        // Picking goes on once the workbook is closed.
        m_msgBox.Show(tr("The workbook is still open in another program. Save it and close it there, then "
                         "press \"Get cell range\" again: records cannot be written into a workbook that "
                         "another program holds open."),
                      tr("range selection error"), DlgInformation, BtnOK, BtnOK);
        // The button stays enabled on this path alone, so the user can close the workbook and
        // press it again without starting over.
        return;
    }
    // No areas means the reading failed or found nothing. The rows stay as they are, and the
    // status goes to the trace only.
    if (selection.Areas.empty()) {
        DebugOutput(QStringLiteral("[DBG] ExcelGetCellRangeBtnClick : ") + selection.Status.TraceText());
        m_msgBox.Show(tr("Failed to get cell range."), tr("range selection error"), DlgError, BtnOK, BtnOK);
    } else {
        m_model->PlaceAreas(SelectedRow(), selection.Areas);
    }
    ExcelGetCellRangeBtn->setEnabled(false);
}

void TMultipleFrm::SettingOKBtnClick()
{
    // A value still being typed has to reach the model before WriteTo, or OK would leave it out.
    MultiStringGrid->CommitOpenEditor();
    if (m_device)
        m_model->WriteTo(*m_device);
    // The form is accepted without a device too; nothing has been written then, but the caller
    // still receives the settings object.
    accept();
}

void TMultipleFrm::RowAddBtnClick()
{
    MultiStringGrid->CommitOpenEditor();
    m_model->AddLine();
}

void TMultipleFrm::RowDelBtnClick()
{
    // The editor is closed, not committed as in the other handlers, since the line is about to go.
    MultiStringGrid->CloseOpenEditor();
    m_model->DeleteLine(SelectedRow());
}

TFunc_ShowMultipleFrm MultipleFrmShower(TMultipleFrm &form)
{
    return [&form](const TMultipleFrmCallbacks &callbacks) -> std::shared_ptr<TAppSettings> {
        // The callbacks must be in place before exec(), because showing the form runs FormShow,
        // which calls them.
        form.SetCallbacks(callbacks);
        if (form.exec() != QDialog::Accepted)
            return nullptr;
        // The caller shares ownership of the settings, so they outlast the form's next showing.
        return form.Settings();
    };
}

} // namespace davro
