/*
 * Runs the settings dialog around one working copy of the settings, which all grid pages share.
 * The constructor builds the pages first and then the category column that switches them; each
 * show that the program starts refills the copy and the grids. Button handlers first commit an
 * edit still open where they depend on it, then change the copy and refill every grid, since a
 * change on one page can show on others. The device a button acts on is the one in its page's
 * remembered cell, so changes to the device list must clear those cells. Closing by OK or Cancel
 * passes through done().
 */
#include "dialogs/SettingFrm.h"

#include "dialogs/ApplicationSettingsPage.h"
#include "dialogs/BleAvailability.h"
#include "dialogs/ColorSettingsPage.h"
#include "dialogs/ExcelPageActions.h"
#include "dialogs/InstrumentSettingsPage.h"
#include "dialogs/SettingFormCategoryButtons.h"
#include "dialogs/SettingsColors.h"
#include "dialogs/SettingsGridPage.h"
#include "dialogs/SettingsPageHeader.h"
#include "dialogs/SettingsPageTable.h"
#include "dialogs/SettingsWorkingCopy.h"
#include "display/DisplayFonts.h"
#include "model/AppSettings.h"
#include "model/MsgBox.h"
#include "platform/DebugOutput.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace davro {

// The order of the steps matters: the value lists exist before the grid pages that receive them,
// the pages before the actions and handlers attached to their buttons, and the category items
// before ApplyTexts gives them captions and SetActivePage selects one.
TSettingFrm::TSettingFrm(TMsgBox &msgBox, QWidget *parent)
    : QDialog(parent), m_msgBox(msgBox), AppSettingsCopy(std::make_shared<TAppSettings>()),
      m_categoryButtons(new TSettingFormCategoryButtons(this)), m_pageControl(new QStackedWidget(this)),
      m_okButton(new QPushButton(this)), m_cancelButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("TSettingFrm"));
    QFont dialogFont = font();
    dialogFont.setFamily(TDisplayFonts::UiFace);
    setFont(dialogFont);
    setMinimumSize(kClientWidth, kMinClientHeight);
    resize(kClientWidth, kClientHeight);

    InitComboDictionaries();
    m_pageControl->setObjectName(QStringLiteral("SettingFormPageControl"));
    BuildPages();
    ConnectApplicationPage();
    BuildCategories();

    m_okButton->setObjectName(QStringLiteral("SettingOkBtn"));
    m_okButton->setDefault(true);
    m_cancelButton->setObjectName(QStringLiteral("SettingCancelBtn"));
    connect(m_okButton, &QPushButton::clicked, this, [this] { SettingOkButtonClick(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { SettingCancelButtonClick(); });

    auto *buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("SettingButtonPanel"));
    buttonPanel->setFixedHeight(kButtonPanelHeight);
    auto *buttons = new QHBoxLayout(buttonPanel);
    buttons->setContentsMargins(6, 4, 6, 4);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_categoryButtons);
    body->addWidget(m_pageControl, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(buttonPanel);

    ApplyTexts();
    SetActivePage(PageOfGrid(GridDevice));
}

TSettingFrm::~TSettingFrm() = default;

void TSettingFrm::InitComboDictionaries()
{
    m_valueLists = TSettingsValueLists::Create(TFloatSetting::GetDecJudge());
}

// The application page is added first and so gets index 0, kApplicationPage. The grid pages follow
// in the order of their definitions, which must be grid-id order, because PageOfGrid computes the
// index as id + 1 without looking it up.
void TSettingFrm::BuildPages()
{
    m_applicationPage = new TApplicationSettingsPage(m_pageControl);
    m_pageControl->addWidget(m_applicationPage);

    for (TGridPageDefinition &definition : TSettingsPageTable::GridPages(PageServices())) {
        // Read before the definition is moved into the page; afterwards its contents can no longer
        // be relied on.
        const int gridId = definition.GridId;
        auto *page = new TSettingsGridPage(std::move(definition), AppSettingsCopy, m_valueLists, m_pageControl);
        page->DefaultsClicked = [this](TSettingsGridPage &clicked) { SetDefaultBtnClick(clicked); };
        StrGridList[static_cast<std::size_t>(gridId)] = page;
        m_pageControl->addWidget(page);
    }
    // Buttons are found by name, and a page without the named button simply gets no handler.
    if (QPushButton *multiple = GridPage(GridTolerance).Button(QStringLiteral("MultipleBtn")))
        connect(multiple, &QPushButton::clicked, this, [this] { MultipleBtnClick(); });
    using TInstruments = TInstrumentSettingsPage;
    if (QPushButton *add = GridPage(GridDevice).Button(QString::fromLatin1(TInstruments::kAddButton)))
        connect(add, &QPushButton::clicked, this, [this] { AddDeviceButtonClick(); });
    if (QPushButton *remove = GridPage(GridDevice).Button(QString::fromLatin1(TInstruments::kDeleteButton)))
        connect(remove, &QPushButton::clicked, this, [this] { DeviceDeleteBtnClick(); });
    if (QPushButton *ble = GridPage(GridDevice).Button(QString::fromLatin1(TInstruments::kBleButton)))
        connect(ble, &QPushButton::clicked, this, [this] { BLEBtnClick(); });
    m_excelActions = new TExcelPageActions(GridPage(GridExcel), m_msgBox);
    connect(&m_excelActions->MultipleButton(), &QPushButton::clicked, this,
            [this] { MultipleBtnExcelClick(); });
    m_keyboardActions = new TKeyboardPageActions(GridPage(GridOther));
    // The member ShowAppSelectFrm is looked up when the button is used, not here, because the
    // owner fills it after construction. Without it the result is nullopt, the same type of answer
    // the selection itself gives.
    m_keyboardActions->ShowAppSelectFrm = [this]() -> std::optional<QString> {
        if (!ShowAppSelectFrm) {
            DebugOutput(QStringLiteral("[DBG] OtherFileSelectBtnClick : no target-window selection"));
            return std::nullopt;
        }
        return ShowAppSelectFrm();
    };
}

// The services capture the dialog and read its callbacks at each call, so callbacks installed or
// replaced after the pages were built still take effect. Without PickColor the standard colour
// dialog is used; without GetEnableComPort the list of ports is empty.
TGridPageServices TSettingFrm::PageServices()
{
    TGridPageServices services;
    services.MsgBox = &m_msgBox;
    services.PickColor = [this](const QColor &initial) {
        return PickColor ? PickColor(initial) : PickColorWithDialog(initial, this);
    };
    services.GetEnableComPort = [this](int connectMethod, int commType) {
        return GetEnableComPort ? GetEnableComPort(connectMethod, commType) : QStringList();
    };
    return services;
}

namespace {

// The category column: each category's header (Page -1) and its items with
// the page each shows.
struct TCategoryCaption {
    int Category;
    // The source text and key of the translation, not the text shown: ApplyTexts passes it to
    // tr(), so a changed string here also needs its translations changed.
    const char *Text;
    int Page;
};

// AddCategory numbers the headers in the order of these rows, so the headers must come in the
// order 0, 1, 2, 3, and each before its items. "Display Settings" is the third header and gets
// index 2, which the Category of its three items repeats.
constexpr TCategoryCaption kCategoryCaptions[] = {
    {0, QT_TRANSLATE_NOOP("davro::TSettingFrm", "General Settings"), -1},
    {0, QT_TRANSLATE_NOOP("davro::TSettingFrm", "Application"), TSettingFrm::kApplicationPage},
    {1, QT_TRANSLATE_NOOP("davro::TSettingFrm", "Output Settings"), -1},
    {1, QT_TRANSLATE_NOOP("davro::TSettingFrm", "Excel"), TSettingFrm::PageOfGrid(GridExcel)},
    {1, QT_TRANSLATE_NOOP("davro::TSettingFrm", "CSV"), TSettingFrm::PageOfGrid(GridCsv)},
    {1, QT_TRANSLATE_NOOP("davro::TSettingFrm", "Keyborad"), TSettingFrm::PageOfGrid(GridOther)},
    {2, QT_TRANSLATE_NOOP("davro::TSettingFrm", "Display Settings"), -1},
    {2, QT_TRANSLATE_NOOP("davro::TSettingFrm", "Screen"), TSettingFrm::PageOfGrid(GridDisplay)},
    {2, QT_TRANSLATE_NOOP("davro::TSettingFrm", "Color"), TSettingFrm::PageOfGrid(GridColor)},
    {2, QT_TRANSLATE_NOOP("davro::TSettingFrm", "Shortcut Key"), TSettingFrm::PageOfGrid(GridShortcut)},
    {3, QT_TRANSLATE_NOOP("davro::TSettingFrm", "Measurement Settings"), -1},
    {3, QT_TRANSLATE_NOOP("davro::TSettingFrm", "Sound"), TSettingFrm::PageOfGrid(GridSound)},
    {3, QT_TRANSLATE_NOOP("davro::TSettingFrm", "Tolerance"), TSettingFrm::PageOfGrid(GridTolerance)},
    {3, QT_TRANSLATE_NOOP("davro::TSettingFrm", "Instrument"), TSettingFrm::PageOfGrid(GridDevice)},
};

} // namespace

void TSettingFrm::BuildCategories()
{
    // Captions follow with the texts; the first header takes the active
    // caption colour.
    TSettingFormCategoryButtons &categories = *m_categoryButtons;
    for (const TCategoryCaption &caption : kCategoryCaptions) {
        if (caption.Page == -1) {
            categories.AddCategory(QString(), caption.Category == 0 ? TSettingsColors::ActiveHeader()
                                                                    : TSettingsColors::InactiveHeader());
        } else {
            categories.AddItem(caption.Category, QString(), caption.Page);
        }
    }
    // SetActivePage selects the item in the column again, but that emits no click, so the two do
    // not call each other endlessly.
    categories.ItemClicked = [this](int page) { SetActivePage(page); };
}

// Works on widgets that already exist and adds none, so it can run again after each change of
// language.
void TSettingFrm::ApplyTexts()
{
    setWindowTitle(tr("Setting Form"));
    m_okButton->setText(tr("OK"));
    m_cancelButton->setText(tr("Cancel"));
    for (const TCategoryCaption &caption : kCategoryCaptions) {
        if (caption.Page == -1)
            m_categoryButtons->SetCategoryCaption(caption.Category, tr(caption.Text));
        else
            m_categoryButtons->SetItemCaption(caption.Page, tr(caption.Text));
    }
}

// The grids are refilled last, when both the page definitions and the value lists are in the new
// language. The pages are rebuilt in place, so StrGridList and the page indexes stay valid.
void TSettingFrm::RebuildPages()
{
    for (TGridPageDefinition &definition : TSettingsPageTable::GridPages(PageServices()))
        GridPage(definition.GridId).Rebuild(std::move(definition));
    InitComboDictionaries();
    ApplyTexts();
    UpdateAllStringGrid();
}

// Usable only once BuildPages has filled the list: before that the entries are null. An id outside
// the list makes at() throw std::out_of_range.
TSettingsGridPage &TSettingFrm::GridPage(int gridId) const
{
    return *StrGridList.at(static_cast<std::size_t>(gridId));
}

int TSettingFrm::ActivePage() const
{
    return m_pageControl->currentIndex();
}

// An index outside the stack is ignored, so page and selected item stay as they were. Otherwise
// both are set together, whether the call comes from a click or from code.
void TSettingFrm::SetActivePage(int page)
{
    if (page < 0 || page >= m_pageControl->count())
        return;
    m_pageControl->setCurrentIndex(page);
    m_categoryButtons->SelectItem(page);
}

int TSettingFrm::GetActiveGridIndex() const
{
    const int page = ActivePage();
    // The reverse of PageOfGrid: page 5 gives grid id 4, and the application page gives -1.
    return page == kApplicationPage ? -1 : page - 1;
}

// ---------------------------------------------------------------------------
// Show and close

void TSettingFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow for them would overwrite the edits made so far.
    if (!event->spontaneous())
        FormShow();
}

void TSettingFrm::FormShow()
{
    // The flag is set when the style changes in the open dialog. A show that follows keeps the
    // working copy with its edits, and the flag is used up by it.
    if (StyleChageFlg) {
        StyleChageFlg = false;
    } else if (GetAppSettingsFromMain) {
        // The object is filled in place and not replaced, because the pages were given this
        // pointer when they were built.
        GetAppSettingsFromMain(*AppSettingsCopy);
        DetachFromLive(*AppSettingsCopy);
    } else {
        DebugOutput(QStringLiteral("[DBG] TSettingFrm FormShow : no live settings to copy"));
    }
    IsFormClosing = false;
    for (TSettingsGridPage *page : StrGridList)
        page->DefaultButton().setEnabled(false);
    m_excelActions->FormShow();
    DisableBLEButton();
    SetActivePage(PageOfGrid(GridDevice));
    UpdateAllStringGrid();
    RemoveFocusOnAllStrGrid();
    RemoveSelectionOnAllStrGrid();
    // With no instrument, adding one starts at once, over the dialog shown.
    if (AppSettingsCopy->Devices().empty()) {
        // The zero timer lets the show event finish before a prompt can open. By then the dialog
        // may be closed or a device may exist, so both are tested again; with this as context the
        // call is dropped if the dialog is destroyed.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && AppSettingsCopy->Devices().empty())
                AddDeviceButtonClick();
        });
    }
}

// accept() and QDialog::reject() both end here, so FormClose runs for either result and before the
// dialog is hidden.
void TSettingFrm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// Clears a flag that Cancel itself may have raised: restoring the live style while the dialog is
// visible can set StyleChageFlg, and if it stayed set, the next show would keep the cancelled
// copy. With IsFormClosing set, later style changes no longer raise it.
void TSettingFrm::FormClose()
{
    StyleChageFlg = false;
    IsFormClosing = true;
}

void TSettingFrm::reject()
{
    SettingCancelButtonClick();
}

void TSettingFrm::changeEvent(QEvent *event)
{
    // Qt delivers these events for a new style and for an installed or removed translator, so the
    // dialog follows both without being told by the owner.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        OnStyleChanged();
    else if (event->type() == QEvent::LanguageChange)
        RebuildPages();
}

void TSettingFrm::OnStyleChanged()
{
    // Only a change that reaches the open dialog keeps its working copy.
    if (isVisible() && !IsFormClosing)
        StyleChageFlg = true;
}

// ---------------------------------------------------------------------------
// Grids

void TSettingFrm::UpdateAllStringGrid()
{
    RefreshApplicationPage();
    for (TSettingsGridPage *page : StrGridList)
        page->Refill();
}

void TSettingFrm::UpdateAfterDeviceListChange()
{
    // Rows shift when the list changes: after the device in row 3 is deleted, a remembered row 3
    // could mean the device that moved up. The cells are therefore forgotten as well as the grids
    // refilled.
    UpdateAllStringGrid();
    ResetRememberedCells();
    RemoveFocusOnAllStrGrid();
}

void TSettingFrm::ResetRememberedCells()
{
    for (TSettingsGridPage *page : StrGridList)
        page->ForgetRememberedCell();
}

void TSettingFrm::HideCellComponents()
{
    for (TSettingsGridPage *page : StrGridList)
        page->CloseEditor();
}

void TSettingFrm::RemoveFocusOnAllStrGrid()
{
    HideCellComponents();
}

void TSettingFrm::RemoveSelectionOnAllStrGrid()
{
    for (TSettingsGridPage *page : StrGridList)
        page->RemoveSelection();
}

void TSettingFrm::CommitAllPageEdits()
{
    for (TSettingsGridPage *page : StrGridList)
        page->CommitPendingEdit();
}

// On the application page the index is -1 and there is no grid edit to commit.
void TSettingFrm::CommitActivePageEdit()
{
    const int gridId = GetActiveGridIndex();
    if (gridId >= 0)
        GridPage(gridId).CommitPendingEdit();
}

// A row counts only if the page still finds a device for it, so a remembered row that has lost its
// device also gives -1.
int TSettingFrm::RememberedRow(int gridId) const
{
    const TSettingsGridPage &page = GridPage(gridId);
    return page.RememberedDevice() ? page.GridInfo().OldSelectCell.Row : -1;
}

// ---------------------------------------------------------------------------
// Buttons

void TSettingFrm::SetDefaultBtnClick(TSettingsGridPage &page)
{
    // Committed before the defaults are set; an edit still open could otherwise be written over
    // them afterwards.
    page.CommitPendingEdit();
    if (page.GridInfo().OldSelectCell.Row != -1) {
        // Only the section this page shows is reset, and only for the remembered device; its other
        // sections and the other devices keep their values.
        if (const TDeviceInfoPtr device = page.RememberedDevice())
            AppSettingsCopy->TrySetDefaultDeviceValue(device->DeviceId, page.SectionKind());
        else
            DebugOutput(QStringLiteral("[DBG] SetDefaultBtnClick : no device in the remembered row"));
    }
    UpdateAllStringGrid();
    RemoveFocusOnAllStrGrid();
}

void TSettingFrm::ShowWarning(const QString &text, const QString &caption)
{
    m_msgBox.Show(text, caption, DlgWarning, BtnOK, BtnOK);
}

void TSettingFrm::ShowInformation(const QString &text, const QString &caption)
{
    m_msgBox.Show(text, caption, DlgInformation, BtnOK, BtnOK);
}

// The warnings inform but do not stop: every device is checked, one device can cause more than one
// message, and the dialog is accepted in the end whatever was found.
void TSettingFrm::SettingOkButtonClick()
{
    // Comes first so that the checks below, and the owner who takes the copy, see the value typed
    // last.
    CommitAllPageEdits();

    for (const TDeviceInfoPtr &device : AppSettingsCopy->Devices()) {
        const QString number = tr("No") + QString::number(device->DeviceId) + u' ';
        const TDeviceSettings &instrument = *device->Measurement->Device;
        // A device without product information skips the connection checks, but its keystroke
        // target is still checked below.
        if (const ProductInfoPtr product = AppSettingsCopy->GetProductInfo(device->DeviceId)) {
            const int method = product->ComSetting.Method;
            // These three methods connect through a COM number, where 0 means none selected.
            // Bluetooth LE needs a device name instead, so a serial device with ComNumber 0 gets
            // the first warning and a BLE device with an empty BLEDev the second.
            const bool usesComNumber =
                method == CommSerial || method == CommSerialLevelAdapter || method == CommUsbHid;
            if (usesComNumber && instrument.ComNumber == 0)
                ShowWarning(number + tr("COM number is not selected."), tr("Insufficient settings error"));
            if (method == CommBle && instrument.BLEDev.isEmpty())
                ShowWarning(
                    number
                        + tr("BLE device number is not set. Please search with the BLE dev search button."),
                    tr("Insufficient settings error"));
        }
        // An application is required only when the device records to keystrokes and OutputAddress
        // is 1; with another value an empty AppName passes without a message.
        const TOtherSettings &keystrokes = *device->OutPut->Other;
        if (instrument.RecordFileType == RecordToKeystrokes && keystrokes.OutputAddress == 1
            && keystrokes.AppName.isEmpty())
            ShowWarning(tr("Please set the application to record."), tr("Application Not Set"));
    }

    // Takes the style now active into the copy, so that a style tried in the dialog is part of
    // what the owner receives.
    if (GetActiveStyleName)
        AppSettingsCopy->Style = GetActiveStyleName();
    accept();
}

void TSettingFrm::SettingCancelButtonClick()
{
    CommitAllPageEdits();
    if (GetAppSettingsFromMain) {
        // The style is read from the live settings into a temporary object, since the working copy
        // may already hold the style tried in the dialog.
        TAppSettings live;
        GetAppSettingsFromMain(live);
        if (ApplyStyle)
            ApplyStyle(live.Style);
    }
    // The base class must be named: plain reject() is overridden to call this handler, and the two
    // would call each other without end.
    QDialog::reject();
}

// The requirements are tested in the order the user can meet them, and the first one that fails
// gives its message and ends the click: a device, recording to a spreadsheet, then a destination
// file.
void TSettingFrm::MultipleBtnClick()
{
    const QString caption = tr("No set");
    const TSettingsGridPage &tolerance = GridPage(GridTolerance);
    const TDeviceInfoPtr device = tolerance.RememberedDevice();
    if (!device) {
        ShowInformation(tr("Select the target instrument"), caption);
        return;
    }
    if (device->Measurement->Device->RecordFileType != RecordToSpreadsheet) {
        ShowInformation(tr("Set the recording method to EXCEL in the instrument settings."), caption);
        return;
    }
    // Only the part after the last slash counts: "C:/data/book.xlsx" gives "book.xlsx" and passes,
    // while "C:/data/" gives an empty name and is treated as not set.
    if (QFileInfo(device->OutPut->Excel->OutputFilePath).fileName().isEmpty()) {
        ShowInformation(tr("Set the destination file for the Excel record."), caption);
        return;
    }
    ShowMultipleRanges();
}

// Unlike MultipleBtnClick this does not look at the recording method. A remembered cell without a
// device gets the same message as a missing file.
void TSettingFrm::MultipleBtnExcelClick()
{
    const QString caption = tr("No set");
    const TSettingsGridPage &excel = GridPage(GridExcel);
    if (!excel.GridInfo().OldSelectCell.IsSet()) {
        ShowInformation(tr("Select the target instrument"), caption);
        return;
    }
    const TDeviceInfoPtr device = excel.RememberedDevice();
    if (!device || QFileInfo(device->OutPut->Excel->OutputFilePath).fileName().isEmpty()) {
        ShowInformation(tr("Set the destination file for the Excel record."), caption);
        return;
    }
    ShowMultipleRanges();
}

void TSettingFrm::ShowMultipleRanges()
{
    if (!ShowMultipleFrm) {
        DebugOutput(QStringLiteral("[DBG] MultipleBtnClick : no multi-range dialog"));
        return;
    }
    // The multi-range dialog reaches this one only through these callbacks, which read the working
    // copy and so include edits that OK has not yet handed over.
    TMultipleFrmCallbacks callbacks;
    callbacks.GetAppSettingsFromSettingForm = [this](TAppSettings &target) {
        GetAppSettingsFromSettingForm(target);
    };
    callbacks.GetDeviceIDAndName = [this](QString &id, QString &name) { GetDeviceIDAndName(id, name); };
    callbacks.RequestSeriesIcon = [this](int deviceID) { return RequestSeriesIcon(deviceID); };
    const std::shared_ptr<TAppSettings> edited = ShowMultipleFrm(callbacks);
    if (!edited)
        return;
    // Devices are paired by position, not by id, so both lists must be in the same order. With 5
    // targets and 4 sources the first 4 are updated and the fifth stays as it is. Only
    // MultipleInfo is taken over; other changes in the returned settings are dropped.
    const std::vector<TDeviceInfoPtr> targets = AppSettingsCopy->Devices();
    const std::vector<TDeviceInfoPtr> sources = edited->Devices();
    for (std::size_t i = 0; i < std::min(targets.size(), sources.size()); ++i)
        targets[i]->OutPut->Excel->MultipleInfo = sources[i]->OutPut->Excel->MultipleInfo;
    UpdateAllStringGrid();
}

void TSettingFrm::BLEBtnClick()
{
    const TSettingsGridPage &instruments = GridPage(GridDevice);
    const TStringGridCell cell = instruments.GridInfo().OldSelectCell;
    // Without a complete remembered cell the click does nothing and shows no message.
    if (cell.Row == -1 || cell.Col == -1)
        return;
    const TDeviceInfoPtr device = instruments.RememberedDevice();
    const ProductInfoPtr product = device ? AppSettingsCopy->GetProductInfo(device->DeviceId) : nullptr;
    if (!product) {
        DebugOutput(QStringLiteral("[DBG] BLEDevSelectBtnClick : no select Device"));
        return;
    }
    // The owner's check replaces the built-in one completely; the adapter is asked only if no
    // check is installed.
    const bool available = IsBleAvailable ? IsBleAvailable() : IsBleAdapterPowered();
    if (!available) {
        m_msgBox.Show(tr("Bluetooth LE is not available. Please connect a Bluetooth adapter and switch it on."),
                      tr("Bluetooth LE not available"), DlgInformation, BtnOK, BtnOK);
        return;
    }
    if (!ShowBLESelectFrm) {
        DebugOutput(QStringLiteral("[DBG] BLEDevSelectBtnClick : no search dialog"));
        return;
    }
    // The search is given the product type of the remembered device. An empty result leaves the
    // device's BLEDev unchanged.
    const std::optional<QString> selected = ShowBLESelectFrm(product->ProductType);
    if (!selected)
        return;
    // The device may have gone while the search ran.
    if (const TDeviceInfoPtr still = instruments.RememberedDevice()) {
        still->Measurement->Device->BLEDev = *selected;
        UpdateAllStringGrid();
    } else {
        DebugOutput(QStringLiteral("[DBG] BLEDevSelectBtnClick : no select Device"));
    }
}

void TSettingFrm::AddDeviceButtonClick()
{
    // An open edit belongs to the old device list, so it is stored before a new device can shift
    // or refill the rows.
    CommitActivePageEdit();
    const TAddDeviceResult result = TInstrumentRegistration::AddDevice(*AppSettingsCopy, m_msgBox,
                                                                       ShowProductSelectFrm, ShowConnectHelp);
    // These two results leave the list as it was, so the remembered cells are kept. After the
    // others the grids are refilled and the cells forgotten.
    if (result == TAddDeviceResult::ListFull || result == TAddDeviceResult::Cancelled)
        return;
    UpdateAfterDeviceListChange();
    // The remembered cell is gone, so the search button has no device to act on.
    DisableBLEButton();
}

void TSettingFrm::DeviceDeleteBtnClick()
{
    TSettingsGridPage &instruments = GridPage(GridDevice);
    instruments.CommitPendingEdit();
    // The cell is read after the commit and kept as a copy, because it is needed for both the
    // deletion and the name passed along with it.
    const TStringGridCell cell = instruments.GridInfo().OldSelectCell;
    // False means nothing was deleted; grids, remembered cells and the search button then stay as
    // they are.
    if (!TInstrumentRegistration::DeleteDevice(*AppSettingsCopy, m_msgBox, cell,
                                               instruments.Model().rowCount() + 1,
                                               instruments.Model().NameText(cell.Row)))
        return;
    UpdateAfterDeviceListChange();
    DisableBLEButton();
}

void TSettingFrm::DisableBLEButton()
{
    if (QPushButton *ble =
            GridPage(GridDevice).Button(QString::fromLatin1(TInstrumentSettingsPage::kBleButton)))
        ble->setEnabled(false);
}

// ---------------------------------------------------------------------------
// For the multi-range dialog

void TSettingFrm::GetAppSettingsFromSettingForm(TAppSettings &AppSettingObj) const
{
    AppSettingObj.Assign(*AppSettingsCopy);
}

// The Excel page uses its own remembered row; any other page starts with that of the tolerance
// page and falls back to Excel's. If tolerance gives -1 and Excel 2, the device in row 2 is
// reported. The row is looked up in the instrument grid, so all three grids must list the devices
// in the same rows. With no device found both strings keep what the caller put in them.
void TSettingFrm::GetDeviceIDAndName(QString &deviceID, QString &devicename) const
{
    int row = GetActiveGridIndex() == GridExcel ? RememberedRow(GridExcel) : RememberedRow(GridTolerance);
    if (row < 1)
        row = RememberedRow(GridExcel);
    const TDeviceInfoPtr device = row < 1 ? nullptr : GridPage(GridDevice).Model().DeviceAt(row);
    if (!device)
        return;
    deviceID = QString::number(device->DeviceId);
    devicename = device->Name;
}

QString TSettingFrm::RequestSeriesIcon(int deviceID) const
{
    // Asked of the working copy, so a device added since the dialog opened is looked up too.
    return AppSettingsCopy->GetSeriesIconName(deviceID);
}

} // namespace davro
