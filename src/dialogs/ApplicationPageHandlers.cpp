// The settings dialog's handlers of the application page, the language
// switch, and the import and export that every page's buttons share.

#include "dialogs/ApplicationSettingsPage.h"
#include "dialogs/NetworkFrm.h"
#include "dialogs/SettingFrm.h"
#include "dialogs/SettingsFileTransfer.h"
#include "dialogs/SettingsGridPage.h"
#include "dialogs/UpdateFrm.h"
#include "manager/SoftwareUpdateClass.h"
#include "model/AppSettings.h"
#include "model/MsgBox.h"
#include "platform/DataFolder.h"
#include "platform/DebugOutput.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>

#include <exception>

namespace davro {

namespace {

// Spells a flag for the debug lines of the two check box handlers. The words bypass tr, so they
// read the same in any interface language.
QString BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// Fills the callbacks with lambdas that hold this dialog's pointer, so none of them may run once
// the dialog is gone. m_applicationPage and StrGridList must be filled before the call: a grid
// page added to the list later gets no import or export handler here.
void TSettingFrm::ConnectApplicationPage()
{
    TApplicationSettingsPage &page = *m_applicationPage;
    // The application page moves the whole settings, and ImportBtnClick applies an imported style
    // and language for this kind alone.
    page.ImportClicked = [this] { ImportBtnClick(SettingFileAll); };
    page.ExportClicked = [this] { ExportBtnClick(SettingFileAll); };
    page.StyleChosen = [this] { AppStyleComboBoxChange(); };
    page.LanguageChosen = [this] { AppLangComboBoxChange(); };
    page.AutoUpdateClicked = [this] { AppAutoUpdateCheckBoxClick(); };
    page.ConnectHelpClicked = [this] { AppConnectHelpCheckBoxClick(); };
    page.UpdateClicked = [this] { AppUpdateExcuteBtnClick(); };
    page.InitClicked = [this] { AppInitExcuteBtnClick(); };
    page.NetworkClicked = [this] { AppNetworkExcuteBtnClick(); };
    for (TSettingsGridPage *grid : StrGridList) {
        // The clicked page hands itself over, so one handler serves all grids and the section kind
        // is read at the moment of the click.
        grid->ImportClicked = [this](TSettingsGridPage &clicked) { ImportBtnClick(clicked.SectionKind()); };
        grid->ExportClicked = [this](TSettingsGridPage &clicked) { ExportBtnClick(clicked.SectionKind()); };
    }
}

// Shows the working copy, not the live settings. The style is passed separately because the one in
// force can differ from the copy's Style.
void TSettingFrm::RefreshApplicationPage()
{
    m_applicationPage->Refresh(*AppSettingsCopy, ActiveStyleName());
}

QString TSettingFrm::ActiveStyleName() const
{
    // Without a style manager the style of the copy is the one in force.
    return GetActiveStyleName ? GetActiveStyleName() : AppSettingsCopy->Style;
}

// ---------------------------------------------------------------------------
// Style and language

void TSettingFrm::AppStyleComboBoxChange()
{
    const QString style = m_applicationPage->ChosenStyle();
    if (style.isEmpty())
        return;
    // Read before the style is applied and put back afterwards, so the user's language choice
    // survives whatever restyling does to the chooser. A value of -1 means no item was chosen, and
    // then neither the chooser nor the copy is touched.
    const int language = m_applicationPage->ChosenLanguage();
    if (ApplyStyle)
        ApplyStyle(style);
    else
        DebugOutput(QStringLiteral("[DBG] AppStyleComboBoxChange : no style manager"));
    StyleChageFlg = true;
    DebugOutput(QStringLiteral("[DBG] Style Changed >>> ") + style);
    if (language >= 0) {
        m_applicationPage->ShowLanguage(language);
        AppSettingsCopy->Language = language;
    }
    // The grids are refreshed once style and language are settled, and lose focus and selection
    // last.
    UpdateAllStringGrid();
    RemoveFocusOnAllStrGrid();
    RemoveSelectionOnAllStrGrid();
}

void TSettingFrm::AppLangComboBoxChange()
{
    const int chosen = m_applicationPage->ChosenLanguage();
    // The chooser also reports when the user picks the item already shown. With 1 in the copy,
    // picking item 1 again ends here without reinstalling translators, and so does -1, no choice.
    if (chosen >= 0 && chosen != AppSettingsCopy->Language)
        UpdateAppLanguage(chosen);
}

// Reached from the language chooser and from an import of the whole settings. The switched flag
// decides the rest: with false, this method writes no language to the copy, leaves the product and
// device lists alone and sends no notice, but the grids are still refreshed.
void TSettingFrm::UpdateAppLanguage(int language)
{
    // Building the pages again closes their editors: what was typed is kept.
    CommitAllPageEdits();

    bool switched = false;
    // With the languages numbered 0 to 2, a value such as -1 or 3 from a settings file stops here
    // and does not reach the translators.
    if (language < LanguageJP || language > LanguageCH) {
        DebugOutput(QStringLiteral("[DBG] UpdateAppLanguage : unknown language ")
                    + QString::number(language));
    } else if (!InstallAppLanguage) {
        DebugOutput(QStringLiteral("[DBG] UpdateAppLanguage : no translators to install"));
    } else {
        // A throwing installer counts as a failed switch: the assignment does not happen, so
        // switched stays false. The exception must end here, because Qt does not support
        // exceptions passing through its event loop.
        try {
            switched = InstallAppLanguage(language);
        } catch (const std::exception &error) {
            DebugOutput(QStringLiteral("[DBG] UpdateAppLanguage : ") + QString::fromLocal8Bit(error.what()));
        } catch (...) {
            DebugOutput(QStringLiteral("[DBG] UpdateAppLanguage : unknown exception"));
        }
    }

    if (switched) {
        // The application posts the language change to every window; taking
        // it now puts every visible text, this dialog's included, in the new
        // language at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // Comes after the language events have been delivered, so the page is made active with its
        // texts already changed.
        SetActivePage(kApplicationPage);
        AppSettingsCopy->Language = language;
        DebugOutput(QStringLiteral("[DBG] Language Changed >>> ")
                    + TApplicationSettingsPage::LanguageText(language));
        // Product and model names follow the language.
        AppSettingsCopy->UpdateProductInfoList();
        AppSettingsCopy->UpdateDeviceInfoList();
    } else {
        DebugOutput(QStringLiteral("[DBG] Language Change Failed."));
    }

    UpdateAllStringGrid();
    RemoveFocusOnAllStrGrid();
    // The main window stores only a language that is in force.
    if (switched && NoticeUpdateAppLang)
        NoticeUpdateAppLang(language);
}

// ---------------------------------------------------------------------------
// Options

void TSettingFrm::AppAutoUpdateCheckBoxClick()
{
    // The box has already changed its state when the click arrives, so this reads the new value.
    // Comparing it with the copy limits the write and the debug line to real changes.
    const bool checked = m_applicationPage->AutoUpdateCheckBox().isChecked();
    if (checked == AppSettingsCopy->AutoUpDate)
        return;
    AppSettingsCopy->AutoUpDate = checked;
    DebugOutput(QStringLiteral("[DBG] AppAutoUpdateCheckBox Changed >>> ") + BoolText(checked));
}

void TSettingFrm::AppConnectHelpCheckBoxClick()
{
    // Works like the automatic update handler: the new state goes to the working copy, and the
    // help setting in force stays as it is until OK.
    const bool checked = m_applicationPage->ConnectHelpCheckBox().isChecked();
    if (checked == AppSettingsCopy->ConnectHelp)
        return;
    AppSettingsCopy->ConnectHelp = checked;
    DebugOutput(QStringLiteral("[DBG] AppConnectHelpCheckBox Changed >>> ") + BoolText(checked));
}

// ---------------------------------------------------------------------------
// Update, initialisation, proxy

void TSettingFrm::AppUpdateExcuteBtnClick()
{
    // Without a check function the click leaves a debug line and shows the user nothing.
    if (!CheckVersion) {
        DebugOutput(QStringLiteral("[DBG] AppUpdateExcuteBtnClick : no update check"));
        return;
    }
    const auto report = [this](const QString &text) {
        m_msgBox.Show(text, tr("Software Update"), DlgInformation, BtnOK, BtnOK);
    };
    try {
        // The result selects one of three paths: UpdateNewer leads to the notice and the download,
        // UpdateNoNewerVersion to the up-to-date message, and any other value to an access error.
        const int checked = CheckVersion(this);
        if (checked == UpdateNewer) {
            // The owner's notice takes precedence over the built-in dialog. Declining ends the
            // handler without a message.
            const bool accepted = ShowUpdateNotice ? ShowUpdateNotice() : TUpdateFrm(this).Ask() == ResultOK;
            if (!accepted)
                return;
            if (!StartUpdate) {
                DebugOutput(QStringLiteral("[DBG] AppUpdateExcuteBtnClick : no update start"));
                return;
            }
            const int updated = StartUpdate(this);
            // UpdateNewer is the success value here too and gets no message. UpdateCancelled
            // reports a stopped download, and any other value a failed one.
            if (updated == UpdateCancelled)
                report(tr("Download stopped."));
            else if (updated != UpdateNewer)
                report(tr("Download failed."));
        } else if (checked == UpdateNoNewerVersion) {
            report(tr("The application is up to date."));
        } else if (SoftWare_Get_Proxyflag && SoftWare_Get_Proxyflag() != 0) {
            // The proxy flag is asked after a failed check alone; a non-zero value selects the
            // wording that points to the proxy settings.
            report(tr("The server could not be accessed because of Proxy setting failed."));
        } else {
            report(tr("The server could not be accessed or the file could not be found."));
        }
    } catch (const std::exception &error) {
        // Covers the check, the notice and the start of the update together. An exception from any
        // of them is logged and shows no message box.
        DebugOutput(QStringLiteral("[DBG] AppUpdateExcuteBtnClick : ")
                    + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        DebugOutput(QStringLiteral("[DBG] AppUpdateExcuteBtnClick : unknown exception"));
    }
}

void TSettingFrm::AppInitExcuteBtnClick()
{
    // Any answer but Yes leaves the working copy as it was.
    if (m_msgBox.ShowDlgYesNo(tr("Initialize application settings?"),
                              tr("Confirm Application Initialization"))
        != ResultYes)
        return;
    // Every option back to its default and no device; the live settings
    // change only with OK.
    AppSettingsCopy->Assign(TAppSettings());
    DebugOutput(QStringLiteral("[DBG] AppInitExcuteBtnClick : application settings initialized"));
    // The device list is empty now, so the views that depend on it must follow. An import ends
    // with the same call.
    UpdateAfterDeviceListChange();
}

void TSettingFrm::AppNetworkExcuteBtnClick()
{
    // A copy by value, so editing cannot reach the record in the working copy. A missing record is
    // replaced by the defaults, which keeps the null pointer from being dereferenced.
    const TProxyAppSettings current =
        AppSettingsCopy->ProxyAppSetting ? *AppSettingsCopy->ProxyAppSetting : TProxyAppSettings();
    ProxyAppSettingsPtr edited;
    if (ShowNetworkFrm) {
        edited = ShowNetworkFrm(current);
    } else {
        // The dialog lives in this block alone, so its record is fetched before the block ends. On
        // Cancel edited stays null and the copy keeps its old record.
        TNetworkFrm dialog(m_msgBox, this);
        dialog.SetProxySetting(current);
        if (dialog.exec() == QDialog::Accepted)
            edited = dialog.GetProxySetting();
    }
    // The dialog hands back a record of its own: Cancel of this dialog
    // drops it with the rest of the working copy.
    if (edited)
        AppSettingsCopy->ProxyAppSetting = edited;
}

// ---------------------------------------------------------------------------
// Settings files

void TSettingFrm::ImportBtnClick(int kind)
{
    const QString path = SelectImportFile ? SelectImportFile() : QFileDialog::getOpenFileName(this);
    if (path.isEmpty())
        return;
    DebugOutput(QStringLiteral("[DBG] FILE OPEN >>> ") + path);
    // A path that does not exist is dropped without a message, before any open edit is committed.
    if (!QFileInfo::exists(path))
        return;

    // Must come before the import: an editor committed afterwards could write its old text over
    // the imported values.
    CommitAllPageEdits();
    const bool imported = AppSettingsCopy->fileImport(path, kind);
    if (imported && kind == SettingFileAll) {
        // Case is ignored, so a file that spells the active style's name with other capitals does
        // not trigger a restyle.
        if (AppSettingsCopy->Style.compare(ActiveStyleName(), Qt::CaseInsensitive) != 0) {
            if (ApplyStyle)
                ApplyStyle(AppSettingsCopy->Style);
            StyleChageFlg = true;
        }
        // The chooser still shows the language from before the import, while the copy already
        // holds the imported one. With 0 in the chooser and 2 in the file, UpdateAppLanguage(2)
        // runs; with equal values nothing is installed.
        if (m_applicationPage->ChosenLanguage() != AppSettingsCopy->Language)
            UpdateAppLanguage(AppSettingsCopy->Language);
    }
    if (!imported)
        m_msgBox.Show(tr("File import failed"), tr("File Import Error"), DlgInformation, BtnOK, BtnOK);
    // Runs after a failed import as well, when the edits committed above may already have changed
    // the copy.
    UpdateAfterDeviceListChange();
}

void TSettingFrm::ExportBtnClick(int kind)
{
    // The export writes the working copy, with what is being typed.
    CommitAllPageEdits();
    // A folder set by the owner wins over the default setting folder.
    const QString folder = ExportFolder.isEmpty() ? SettingFolder() : ExportFolder;
    // The clock is read once and handed over, so the export works from a single moment. LocalNow
    // lets the owner supply that moment.
    const QDateTime now = LocalNow ? LocalNow() : QDateTime::currentDateTime();
    const TSettingsExport exported = ExportSettingsFile(*AppSettingsCopy, kind, folder, now);
    // Each outcome has its own message, and an empty device list is reported as information rather
    // than as an error. The path is read for a failed write alone.
    switch (exported.Result) {
    case TFileExportResult::Written:
        m_msgBox.ShowDlgOK(tr("File export is complete.Stored in [/DAVRO.data/setting] folder"),
                           tr("File export is complete"));
        break;
    case TFileExportResult::NothingToExport:
        m_msgBox.Show(tr("No instrument is registered, so there is nothing to export."), tr("File Export"),
                      DlgInformation, BtnOK, BtnOK);
        break;
    case TFileExportResult::Failed:
        m_msgBox.Show(
            tr("The settings file could not be written:\n%1").arg(QDir::toNativeSeparators(exported.Path)),
            tr("File Export Error"), DlgError, BtnOK, BtnOK);
        break;
    }
}

} // namespace davro
