#pragma once

// The modal settings dialog. It never edits the live settings: every show
// fills its working copy (AppSettingsCopy) with a fresh clone of them, with
// its own proxy record and spreadsheet block lists, and every page edits
// that copy. OK warns about incomplete devices and closes with Accepted;
// the owner then takes the copy. Cancel closes with Rejected and undoes a
// style tried in the dialog; the live settings stay as they were.
//
// Left, the category column; right, the pages (the application page and
// the nine grid pages, one per grid id), switched only by the categories;
// below, OK and Cancel. Every prompt goes through the TMsgBox it is given.

#include "dialogs/InstrumentRegistration.h"
#include "dialogs/KeyboardPageActions.h"
#include "dialogs/ApplicationPageCallbacks.h"
#include "dialogs/SettingsCallbacks.h"
#include "dialogs/SettingsPageTable.h"
#include "dialogs/SettingsValueLists.h"

#include <QDialog>

#include <array>
#include <memory>

class QPushButton;
class QStackedWidget;

namespace davro {

class TAppSettings;
class TApplicationSettingsPage;
class TExcelPageActions;
class TMsgBox;
class TSettingFormCategoryButtons;
class TSettingsGridPage;
class TSettingsPageHeader;

class TSettingFrm : public QDialog {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 1020;
    static constexpr int kClientHeight = 605;
    static constexpr int kMinClientHeight = 599;
    static constexpr int kButtonPanelHeight = 38;

    // Positions of the pages: the application page, then the grid pages in
    // grid-id order (grid id + 1).
    static constexpr int kApplicationPage = 0;
    static constexpr int PageOfGrid(int gridId) { return gridId + 1; }

    // FormCreate: the empty working copy, the value lists, the pages.
    explicit TSettingFrm(TMsgBox &msgBox, QWidget *parent = nullptr);
    ~TSettingFrm() override;

    // Installed by the toolbar before each show.
    TFunc_GetAppSettingsFromMain GetAppSettingsFromMain;
    TFunc_GetEnableComPort GetEnableComPort;
    TFunc_GetScanBLEDevice GetScanBLEDevice;
    TFunc_ScanStopBLEDevice ScanStopBLEDevice;
    TFunc_ApplicationUpdate CheckVersion;
    TFunc_ApplicationUpdate StartUpdate;
    TFunc_GetProxy SoftWare_Get_Proxyflag;
    TFunc_NoticeUpdateAppLanguage NoticeUpdateAppLang;

    // Filled by the owner: the style manager, the Bluetooth LE search (with
    // whether it can run; an adapter that is present and powered unless
    // replaced) and the multi-range dialog.
    TFunc_ApplyStyle ApplyStyle;
    TFunc_GetActiveStyleName GetActiveStyleName;
    TFunc_IsBleAvailable IsBleAvailable;
    TFunc_ShowBLESelectFrm ShowBLESelectFrm;
    TFunc_ShowMultipleFrm ShowMultipleFrm;
    // The target-window selection of the keystroke page.
    TFunc_ShowAppSelectFrm ShowAppSelectFrm;
    // The colour dialog of the colour page; the standard one unless replaced.
    TFunc_PickColor PickColor;
    // The application page's: the translators of a language (no switch
    // without them), the new-version notice, the proxy dialog and the file
    // chooser of imports (the program's own unless replaced), the clock
    // that names exports and their folder (DAVRO.data/setting beside the
    // executable unless set).
    TFunc_InstallAppLanguage InstallAppLanguage;
    TFunc_ShowUpdateNotice ShowUpdateNotice;
    TFunc_ShowNetworkFrm ShowNetworkFrm;
    TFunc_SelectImportFile SelectImportFile;
    TFunc_LocalNow LocalNow;
    QString ExportFolder;
    // Registering an instrument: the product selection and the connection
    // help (ProductSelectionWith and ConnectHelpWith make them).
    TFunc_ShowProductSelectFrm ShowProductSelectFrm;
    TFunc_ShowConnectHelp ShowConnectHelp;

    // The working copy every page edits.
    const std::shared_ptr<TAppSettings> &WorkingCopy() const { return AppSettingsCopy; }
    const TSettingsValueLists &ValueLists() const { return m_valueLists; }
    bool StyleChangeFlag() const { return StyleChageFlg; }
    bool IsClosing() const { return IsFormClosing; }

    TSettingFormCategoryButtons &CategoryButtons() { return *m_categoryButtons; }
    TSettingsGridPage &GridPage(int gridId) const;
    TApplicationSettingsPage &ApplicationPage() const { return *m_applicationPage; }
    QPushButton &OkButton() { return *m_okButton; }
    QPushButton &CancelButton() { return *m_cancelButton; }
    // The spreadsheet and keystroke pages' own actions.
    TExcelPageActions &ExcelActions() const { return *m_excelActions; }
    TKeyboardPageActions &KeyboardActions() const { return *m_keyboardActions; }

    int ActivePage() const;
    void SetActivePage(int page);
    // The grid id of the active page; -1 for the application page.
    int GetActiveGridIndex() const;

    // Builds the value lists and every page again in the language now
    // loaded; the working copy, the rows and the remembered cells stay.
    void RebuildPages();

    // Refills every grid from the working copy.
    void UpdateAllStringGrid();
    // After a change of the whole device list (import, initialisation,
    // adding or deleting a device): every grid refilled and every page's
    // remembered cell forgotten, so no button acts on a device that is gone.
    void UpdateAfterDeviceListChange();
    // Every page's remembered cell forgotten and its defaults button disabled.
    void ResetRememberedCells();

    void HideCellComponents();
    void RemoveFocusOnAllStrGrid();
    void RemoveSelectionOnAllStrGrid();
    // Commits the pending edit of the active page.
    void CommitActivePageEdit();

    // The handlers of the buttons.
    void SetDefaultBtnClick(TSettingsGridPage &page);
    void SettingOkButtonClick();
    void SettingCancelButtonClick();
    void MultipleBtnClick();
    void MultipleBtnExcelClick();
    void BLEBtnClick();
    void AddDeviceButtonClick();
    void DeviceDeleteBtnClick();

    // The handlers of the application page, and the import and export of
    // every page by its section kind (TSettingFileTypeEnum).
    void AppStyleComboBoxChange();
    void AppLangComboBoxChange();
    void AppAutoUpdateCheckBoxClick();
    void AppConnectHelpCheckBoxClick();
    void AppUpdateExcuteBtnClick();
    void AppInitExcuteBtnClick();
    void AppNetworkExcuteBtnClick();
    void ImportBtnClick(int kind);
    void ExportBtnClick(int kind);
    // Switches the interface language (TLanguageEnum) of every window at
    // once; only when the switch happened do the working copy and the main
    // window follow.
    void UpdateAppLanguage(int language);

    // A change of the application's visual style while the dialog shows.
    void OnStyleChanged();

    // For the multi-range dialog.
    void GetAppSettingsFromSettingForm(TAppSettings &AppSettingObj) const;
    void GetDeviceIDAndName(QString &deviceID, QString &devicename) const;
    QString RequestSeriesIcon(int deviceID) const;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void done(int result) override;
    // Escape and the window's close box act as Cancel.
    void reject() override;

private:
    void InitComboDictionaries();
    void BuildCategories();
    void BuildPages();
    // What the pages use of the dialog: its prompts and PickColor.
    TGridPageServices PageServices();
    void ApplyTexts();
    void FormShow();
    void DisableBLEButton();
    void FormClose();
    void ShowWarning(const QString &text, const QString &caption);
    void ShowInformation(const QString &text, const QString &caption);
    // The page's remembered row when it shows a device; -1 otherwise.
    int RememberedRow(int gridId) const;
    // The application page's callbacks and every page's import and export.
    void ConnectApplicationPage();
    void RefreshApplicationPage();
    QString ActiveStyleName() const;
    // Commits the pending edit of every grid page.
    void CommitAllPageEdits();
    // Shows the multi-range dialog; on OK its block lists are taken over.
    void ShowMultipleRanges();

    TMsgBox &m_msgBox;
    std::shared_ptr<TAppSettings> AppSettingsCopy;
    TSettingsValueLists m_valueLists;
    bool StyleChageFlg = false;
    bool IsFormClosing = false;

    TSettingFormCategoryButtons *m_categoryButtons;
    QStackedWidget *m_pageControl;
    TApplicationSettingsPage *m_applicationPage = nullptr;
    std::array<TSettingsGridPage *, kSettingsGridCount> StrGridList{}; // index = grid id
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    TExcelPageActions *m_excelActions = nullptr;
    TKeyboardPageActions *m_keyboardActions = nullptr;
};

} // namespace davro
