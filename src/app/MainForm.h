#pragma once

// The main window: the toolbar on top, the device list in the side panel on
// the left, and the measurement area (the single display of one device, or
// the list display of all of them) on the right. The window owns the
// application manager and the main window's logic, implements the logic's
// views through thin adapters over its frames, and wires every callback
// between the manager, the frames and the logic.
//
// Life: the constructor prepares everything (data folders, the manager and
// its monitoring, the settings file, the interface language and style, the
// UI tick, the voice read-out, the frames' callbacks); the first show fills
// the displays and then, once the window is on the screen, reports a damaged
// settings file, opens the settings dialog when no instrument is registered
// and makes the update offer. Closing the window shuts everything down in
// order (FormClose.h) and writes the settings file.
//
// The window is also the manager's window object: keystroke output restores
// it when it is minimised (TPasteMainWindow), and the manager posts its
// notices to it.

#include "app/ToolBarFrame.h"
#include "engine/timers/TimerThread.h"
#include "manager/AppManager.h"
#include "manager/Paste.h"
#include "model/MsgBox.h"
#include "model/SettingsFile.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QEvent;
class QShowEvent;
class QSplitter;
class QStackedWidget;

namespace davro {

class TCommandListFrme;
class TConnectHelp;
class TShortcutKeyFilter;
class TMultipleFrm;
class TCommunicationListFrme;
class TDeviceConnector;
class TInterfaceTranslators;
class TListMeasureFrme;
class TMainWindowPresenter;
class TMeasureAG45XYValueFrme;
class TMeasureOperationFrme;
class TMeasureValueFrme;
class TOutSideFormList;
class TPlayVoiceFeed;
class TPlayVoiceThread;
class TPrivateFolder;
class TProductSelectFrm;
class TSettingFrm;
class TSoundBoard;
class TToleranceAG45XYFrme;
class TToleranceFrme;
class TToleranceSettingFrme;
class TUpdateOffer;

// What the main window runs with; the defaults are the program's.
struct TMainFormEnvironment {
    // The folder of the executable, holding "DAVRO.data"; empty: the
    // running executable's folder.
    QString ExeFolder;
    // The manager's links, ticks, locale and clock. Its setting and output
    // folders, when empty, are those of ExeFolder's data folder.
    TAppManagerEnvironment Manager;
    // The folder the update part downloads into; empty: PrivateFolder's.
    QString TempFolder;
    // Where the help documents are copied to be opened; none: no help.
    const TPrivateFolder *PrivateFolder = nullptr;
    // Every prompt of the program; empty: the windowed message dialog.
    std::unique_ptr<TMsgBox> MsgBox;
    // The UI tick's source; empty: the program's timer thread.
    TTickSourceFactory UiTickSourceFactory;
    // The voice read-out runs (it needs a sound device to be heard).
    bool VoiceReadOut = true;
    // The interface language (TLanguageEnum); nothing: the desktop's.
    std::optional<int> InterfaceLanguage;
    // Installs the translations of a language change; nullptr: none.
    TInterfaceTranslators *Translators = nullptr;
    // How the settings dialog is run; empty: modally.
    TFunc_ShowSettingFrm ShowSettingFrm;
    // The update notice; empty: the program's dialog, true on "Yes".
    std::function<bool()> AskToUpdate;
    // The settings file is checked for a newer version after the first show.
    bool UpdateOffer = true;
};

class TForm1 : public QWidget, public TPasteMainWindow {
    Q_OBJECT

public:
    // The stored layout: the client area the window opens with, which is
    // also the least it shrinks to (the 1024 x 768 window of the stored
    // layout less its frame), the side panel, the regions of the single
    // display.
    static constexpr int kClientWidth = 1016;
    static constexpr int kClientHeight = 741;
    static constexpr int kSidePanelWidth = 360;
    static constexpr int kOperationRegionHeight = 80;
    static constexpr int kCommandRegionHeight = 96;

    explicit TForm1(TMainFormEnvironment environment = {}, QWidget *parent = nullptr);
    ~TForm1() override;
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    // Shows the window in the stored window state (normal, minimised,
    // maximised).
    void ShowInStoredState();
    // Brings the window to the front: a later start of the program asked.
    void RaiseWindow();

    // The parts, for the program and the tests --------------------------------

    TAppManager &AppMng() const { return *m_manager; }
    TMainWindowPresenter &Presenter() const { return *m_presenter; }
    TMsgBox &MsgBox() const { return *m_msgBox; }
    // The settings dialog, made and wired on first use: most starts never
    // open it.
    TSettingFrm &SettingFrm();
    // The settings file the window loads at start and writes at close.
    QString SettingFilePath() const { return m_manager->SettingFilePath(); }
    // What the start-up load found.
    const TSettingsLoadResult &SettingsLoad() const { return m_settingsLoad; }
    // The update offer after the first show has been handled.
    bool CheckVerFlg() const;

    TToolBarFrme &ToolBar() const { return *m_toolBar; }
    QWidget &SplitView() const { return *m_splitView; }
    QSplitter &Splitter1() const { return *m_splitter; }
    TCommunicationListFrme &CommunicationListFrme() const { return *m_communicationList; }
    QStackedWidget &PageControl1() const { return *m_pageControl1; }
    QStackedWidget &PageControl2() const { return *m_pageControl2; }
    QWidget &MeasureOpeRegion() const { return *m_measureOpeRegion; }
    QWidget &CommandListRegion() const { return *m_commandListRegion; }
    QWidget &ToleranceBarRegion() const { return *m_toleranceBarRegion; }
    QWidget &ToleranceAG45XYRegion() const { return *m_toleranceAG45XYRegion; }
    TMeasureOperationFrme &MeasureOperationFrme() const { return *m_measureOperation; }
    TMeasureValueFrme &MeasureValueFrme1() const { return *m_measureValue; }
    TToleranceFrme &ToleranceFrme1() const { return *m_toleranceBar; }
    TToleranceSettingFrme &ToleranceSettingFrme1() const { return *m_toleranceInput; }
    TMeasureAG45XYValueFrme &MeasureAG45XYValueFrme1() const { return *m_measureXYValue; }
    TToleranceAG45XYFrme &ToleranceAG45XYFrme1() const { return *m_toleranceXYBar; }
    TToleranceSettingFrme &ToleranceAG45XYSettingFrme1() const { return *m_toleranceXYInput; }
    TCommandListFrme &CommandListFrme() const { return *m_commandList; }
    TListMeasureFrme &ListMeasureFrme() const { return *m_listMeasure; }

    // Operations of the window ------------------------------------------------

    // A copy of the live settings, for the settings dialog.
    void GetAppSettingsFromMain(TAppSettings &AppSettingObj) const;
    // Takes edited settings and rebuilds the displays on them.
    void UpdateAppSettings(const std::shared_ptr<TAppSettings> &settingObj);
    // The settings dialog chose another interface language.
    void NoticeUpdateAppLanguage(int language);
    // Opens the help document of the interface language.
    void ShowHelpFile();
    // The side panel with the device list shut when open, opened when shut.
    void SwitchSidePanel();
    // The editing controls usable only while an instrument is registered.
    void EnableEditingControls();
    // The main window's texts that the frames do not fill themselves.
    void UpdateResourceString();

    // TPasteMainWindow
    bool IsMinimized() const override;
    void Restore() override;

signals:
    // The window was closed and everything is shut down.
    void FormClosed();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct TViewSet;

    void BuildLayout();
    QWidget *BuildSingleDisplay(QWidget *parent);
    // A page of the value display: the value frame over the tolerance
    // region of the bar and the input, each made in place.
    template <typename TValueFrame, typename TBar>
    QWidget *BuildValuePage(TValueFrame *&valueFrame, TBar *&bar, TToleranceSettingFrme *&input, QWidget *&region,
                            const QString &pageName, const QString &regionName);
    void SetAppManager(bool voiceReadOut);
    void WireFrames();
    void LoadSettings();
    void ApplyInterfaceLanguage();
    void ApplyStyle(const QString &styleName);
    void FormShow();
    void WMAfterShow();
    void ReportSettingsLoad();
    void SendProxySetting();
    void SettingIconClick();
    void RestoreShortcut();
    void FormClose();

    const QString m_exeFolder;
    QString m_activeStyle;
    TSettingsLoadResult m_settingsLoad;
    bool m_firstShowDone = false;
    bool m_listDisplayPending = false; // its rows are made after the first show
    bool m_closed = false;
    int m_interfaceLanguage = 0;
    const TPrivateFolder *m_privateFolder;
    TInterfaceTranslators *m_translators;

    // Frames: children of the window.
    TToolBarFrme *m_toolBar = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_splitView = nullptr;
    TCommunicationListFrme *m_communicationList = nullptr;
    QStackedWidget *m_pageControl1 = nullptr;
    QStackedWidget *m_pageControl2 = nullptr;
    QWidget *m_measureOpeRegion = nullptr;
    QWidget *m_commandListRegion = nullptr;
    QWidget *m_toleranceBarRegion = nullptr;
    QWidget *m_toleranceAG45XYRegion = nullptr;
    TMeasureOperationFrme *m_measureOperation = nullptr;
    TMeasureValueFrme *m_measureValue = nullptr;
    TToleranceFrme *m_toleranceBar = nullptr;
    TToleranceSettingFrme *m_toleranceInput = nullptr;
    TMeasureAG45XYValueFrme *m_measureXYValue = nullptr;
    TToleranceAG45XYFrme *m_toleranceXYBar = nullptr;
    TToleranceSettingFrme *m_toleranceXYInput = nullptr;
    TCommandListFrme *m_commandList = nullptr;
    TListMeasureFrme *m_listMeasure = nullptr;

    // Owned parts, in the order they are made; they end in reverse, the
    // logic first and the prompt that the manager borrows last.
    std::unique_ptr<TMsgBox> m_msgBox;
    std::unique_ptr<TSettingFrm> m_settingFrm;
    std::unique_ptr<TProductSelectFrm> m_productSelectFrm;
    std::unique_ptr<TConnectHelp> m_connectHelp;
    std::unique_ptr<TMultipleFrm> m_multipleFrm;
    std::unique_ptr<TOutSideFormList> m_outSideFormList;
    std::unique_ptr<TAppManager> m_manager;
    std::unique_ptr<TDeviceConnector> m_connector;
    std::unique_ptr<TSoundBoard> m_sounds;
    std::unique_ptr<TPlayVoiceThread> m_voiceThread;
    std::unique_ptr<TPlayVoiceFeed> m_voiceFeed;
    std::unique_ptr<TViewSet> m_views;
    std::unique_ptr<TMainWindowPresenter> m_presenter;
    std::unique_ptr<TUpdateOffer> m_updateOffer;
    std::unique_ptr<TShortcutKeyFilter> m_shortcutFilter;

    TTickSourceFactory m_uiTickSourceFactory;
    std::function<std::unique_ptr<TDesktopSession>()> m_openDesktopSession;
    TFunc_ShowSettingFrm m_showSettingFrm;
    std::function<bool()> m_askToUpdate;
    bool m_updateOfferOn;
};

} // namespace davro
