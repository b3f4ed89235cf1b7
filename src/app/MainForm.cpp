/*
 * Builds the main window and joins its frames to the manager, which holds devices and settings,
 * and to the presenter, which holds the display logic. The constructor makes the widgets first,
 * then the manager, the view adapters and the presenter, and only then loads the settings and
 * wires the frames. The frames reach the logic through function members set here, and the
 * manager's notices come back as Qt events that event() offers to the presenter. The first show
 * fills the pages and posts an event, so that questions to the user come after the window is up.
 * Shutting down goes through FormClose, and m_closed tells the other paths that it has begun.
 */
#include "app/MainForm.h"

#include "app/FormClose.h"
#include "app/HelpDocuments.h"
#include "app/InterfaceLanguage.h"
#include "app/MainFormViews.h"
#include "app/PrivateFolder.h"
#include "app/StartUp.h"
#include "dialogs/AppSelectFrm.h"
#include "dialogs/BLESelectFrm.h"
#include "dialogs/ConnectHelp.h"
#include "dialogs/InstrumentRegistration.h"
#include "dialogs/MsgBoxDialog.h"
#include "dialogs/MultipleFrm.h"
#include "dialogs/NetworkFrm.h"
#include "dialogs/ProductSelectFrm.h"
#include "dialogs/SettingFrm.h"
#include "dialogs/SoftUpdateFrm.h"
#include "dialogs/UpdateFrm.h"
#include "dialogs/UpdateOffer.h"
#include "display/CommandListFrme.h"
#include "display/CommunicationListFrame.h"
#include "display/ListMeasureFrme.h"
#include "display/ListMeasureOperationFrme.h"
#include "display/MeasureAG45XYValueFrme.h"
#include "display/MeasureOperationFrme.h"
#include "display/MeasureValueFrme.h"
#include "display/OutSideFrmViews.h"
#include "display/ShortcutKeyFilter.h"
#include "display/SoundBoard.h"
#include "display/StyleSheets.h"
#include "display/ToleranceAG45XYFrme.h"
#include "display/ToleranceFrme.h"
#include "display/ToleranceSettingFrme.h"
#include "manager/DeviceConnector.h"
#include "manager/PlayVoiceThread.h"
#include "manager/SoftwareUpdateClass.h"
#include "model/AppSettings.h"
#include "model/MsgBox.h"
#include "model/ProxySettingClass.h"
#include "platform/DebugOutput.h"
#include "window/MainWindowPresenter.h"
#include "window/OutSideFormList.h"
#include "window/VoiceFeed.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace davro {

namespace {

QString ExeFolderOr(const QString &folder)
{
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

// The manager's setting and output folders default to those of the
// executable's data folder.
TAppManagerEnvironment WithDataFolders(TAppManagerEnvironment environment, const QString &exeFolder)
{
    // Only folders left empty are filled in; a folder set by the caller is kept.
    if (environment.SettingFolder.isEmpty())
        environment.SettingFolder = SettingFolderOf(exeFolder);
    if (environment.OutputFolder.isEmpty())
        environment.OutputFolder = OutputFolderOf(exeFolder);
    return environment;
}

// The tolerance bar above the input strip: what the open tolerance region
// has beyond the closed one, which holds the strip alone.
constexpr int kToleranceBarHeight =
    TMainWindowPresenter::kToleranceRegionHeight - TMainWindowPresenter::kToleranceRegionClosedHeight;

// A column layout of widget whose children touch each other and its edges.
QVBoxLayout *ColumnOf(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A region of the window holding one frame that fills it, of a fixed height
// when one is given. The frame is made in the region, since a styled widget
// moved to another parent is styled again.
template <typename TFrame>
TFrame *InRegion(const QString &name, std::optional<int> height, QWidget *parent, QWidget *&madeRegion)
{
    // The region goes back through the reference, for the caller to place in a layout or a page,
    // while the frame is the return value.
    madeRegion = new QWidget(parent);
    madeRegion->setObjectName(name);
    // Without a height the region takes whatever space its parent gives it, as the list page does.
    if (height)
        madeRegion->setFixedHeight(*height);
    QVBoxLayout *layout = ColumnOf(madeRegion);
    auto *frame = new TFrame(madeRegion);
    layout->addWidget(frame);
    return frame;
}

} // namespace

// The adapters the logic drives, over the window's frames.
struct TForm1::TViewSet {
    // SetAppManager fills these fields by position, so a field added or moved here must be added
    // or moved in that list too.
    TMainPagesAdapter Pages;
    TOperationHeaderAdapter Header;
    TOneAxisValueAdapter OneAxisValue;
    TToleranceBarAdapter ToleranceBar;
    TToleranceInputAdapter ToleranceInput;
    TTwoAxisValueAdapter TwoAxisValue;
    TToleranceXYBarAdapter ToleranceXYBar;
    // This has the same type as ToleranceInput above, so exchanging the two in the list would
    // still compile and would join each input strip to the wrong page.
    TToleranceInputAdapter ToleranceXYInput;
    TCommandStripAdapter CommandStrip;
    TDeviceListAdapter DeviceList;
    TListDisplayAdapter ListDisplay;
    TFloatingWindowsAdapter FloatingWindows;

    TMainWindowViews Views(TSoundView &sounds, TVoiceFeed *voice)
    {
        // This list is positional as well. The voice comes last and is null when the window runs
        // without the read-out.
        return {Pages,        Header,          OneAxisValue,     ToleranceBar, ToleranceInput,
                TwoAxisValue, ToleranceXYBar,  ToleranceXYInput, CommandStrip, DeviceList,
                ListDisplay,  FloatingWindows, sounds,           voice};
    }
};

// ---------------------------------------------------------------------------
// Creation (FormCreate)

TForm1::TForm1(TMainFormEnvironment environment, QWidget *parent)
    : QWidget(parent), m_exeFolder(ExeFolderOr(environment.ExeFolder)),
      m_privateFolder(environment.PrivateFolder), m_translators(environment.Translators),
      m_msgBox(environment.MsgBox ? std::move(environment.MsgBox) : std::make_unique<TMsgBoxDialog>()),
      m_uiTickSourceFactory(environment.UiTickSourceFactory ? environment.UiTickSourceFactory
                                                            : TTickSourceFactory(&MakeTimerThread)),
      m_openDesktopSession(environment.Manager.KeystrokeSession),
      m_showSettingFrm(std::move(environment.ShowSettingFrm)),
      m_askToUpdate(std::move(environment.AskToUpdate)), m_updateOfferOn(environment.UpdateOffer)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("DAVRO"));
    resize(kClientWidth, kClientHeight);
    setMinimumSize(kClientWidth, kClientHeight);
    // The widgets must exist before SetAppManager runs, because the adapters made there are built
    // on the frames themselves.
    BuildLayout();

    // The data folders are made before the manager, whose setting and output folders default to
    // ones derived from the same root, and before the settings are read.
    CreateDataFolders(m_exeFolder);
    // The temporary folder is the one given, else the private folder; with neither it stays empty
    // and is passed on like that.
    QString tempFolder = environment.TempFolder;
    if (tempFolder.isEmpty() && m_privateFolder)
        tempFolder = m_privateFolder->Path();
    // The manager's part of the environment is moved away here. The keystroke session that the
    // settings dialog needs later was copied from it in the initializer list, so nothing below may
    // read environment.Manager.
    m_manager = std::make_unique<TAppManager>(this, tempFolder, *m_msgBox,
                                              WithDataFolders(std::move(environment.Manager), m_exeFolder));
    // This makes the presenter, which the rest of the constructor uses without a null check.
    SetAppManager(environment.VoiceReadOut);

    LoadSettings();
    // The language is settled after the settings are loaded, because ApplyInterfaceLanguage
    // overwrites the language code that came with the file. A language given in the environment
    // goes before the system's.
    m_interfaceLanguage = environment.InterfaceLanguage.value_or(SystemInterfaceLanguage());
    ApplyInterfaceLanguage();
    // The style name is taken from the loaded settings, so this too has to follow LoadSettings.
    ApplyStyle(m_manager->AppSettings().Style);
    setAcceptDrops(true);
    m_manager->DeleteUpdater();
    m_presenter->StartUiTick(m_uiTickSourceFactory);

    // Both page stacks start on a known page; FormShow chooses again from the stored settings when
    // the window first appears.
    m_pageControl1->setCurrentIndex(TMainPagesAdapter::IndexOf(TMainPage::Single));
    m_pageControl2->setCurrentIndex(TMainPagesAdapter::IndexOf(TValuePage::OneAxis));
    m_presenter->UnRegisterShortcut();
    WireFrames();
    // The settings are loaded by now, so the device count that decides this is the real one.
    EnableEditingControls();
    m_measureValue->Initialize();
    m_toleranceInput->Initialize();
    m_measureXYValue->Initialize();
    m_toleranceXYInput->Initialize();
    // The single display needs no title above its values.
    for (QWidget *frame :
         {static_cast<QWidget *>(m_measureValue), static_cast<QWidget *>(m_measureXYValue)}) {
        // The title is looked up by its object name; a frame that has none is left as it is.
        if (auto *title = frame->findChild<QLabel *>(QStringLiteral("MeasuredDispLabel")))
            title->hide();
    }
    m_manager->StratRealTimeDisplay();

    // The update offer gets its steps as functions: look for a version, ask the user, start the
    // update. A question function from the environment takes the place of the update dialog, which
    // is otherwise made anew for each question.
    m_updateOffer = std::make_unique<TUpdateOffer>(
        *m_msgBox,
        TUpdateOffer::TActions{
            [this] { return m_manager->CheckVersion(this); },
            [this] { return m_askToUpdate ? m_askToUpdate() : TUpdateFrm(this).Ask() == ResultOK; },
            [this] { return m_manager->StartUpdate(this); },
        });
    // The manager may have no updater; then there is no progress to show.
    if (TSoftwareUpdate *update = m_manager->SoftwareUpdate())
        TSoftUpdateFrm::ShowUpdatesOf(*update, this);

    // Every key of the window passes the shortcut keys first.
    m_shortcutFilter = std::make_unique<TShortcutKeyFilter>(
        *this,
        [this](int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
            // The filter can outlast the logic: once the window is closed or the presenter is
            // gone, a key press gives false and a release is dropped.
            return m_presenter && !m_closed && m_presenter->ShortcutKeyPress(key, modifiers, autoRepeat);
        },
        [this](int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
            if (m_presenter && !m_closed)
                m_presenter->ShortcutKeyRelease(key, modifiers, autoRepeat);
        });
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    // A window destroyed without having been closed still goes through the whole shut-down here,
    // but FormClosed is not emitted on this path.
    if (!m_closed)
        FormClose();
    // The logic first: it drives the views and the manager.
    m_updateOffer.reset();
    m_presenter.reset();
}

void TForm1::BuildLayout()
{
    // Every widget is made with its final parent (see InRegion).
    m_toolBar = new TToolBarFrme(this);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    // Dragging the handle cannot squeeze a side to nothing; the side panel is hidden through
    // SwitchSidePanel instead.
    m_splitter->setChildrenCollapsible(false);

    m_splitView = new QWidget(m_splitter);
    m_splitView->setObjectName(QStringLiteral("SplitView"));
    // With its width fixed, the panel does not follow the splitter's handle, and a resize of the
    // window goes to the pages.
    m_splitView->setFixedWidth(kSidePanelWidth);
    m_communicationList = new TCommunicationListFrme(m_splitView);
    ColumnOf(m_splitView)->addWidget(m_communicationList);

    m_pageControl1 = new QStackedWidget(m_splitter);
    m_pageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages are chosen by index through TMainPagesAdapter::IndexOf, so the order in which they
    // are added counts: the single display first, the list second.
    m_pageControl1->addWidget(BuildSingleDisplay(m_pageControl1));
    QWidget *listPage = nullptr;
    m_listMeasure =
        InRegion<TListMeasureFrme>(QStringLiteral("TabSheet2"), std::nullopt, m_pageControl1, listPage);
    m_pageControl1->addWidget(listPage);

    m_splitter->addWidget(m_splitView);
    m_splitter->addWidget(m_pageControl1);
    // Of extra width the side panel takes none and the pages take all.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);

    QVBoxLayout *layout = ColumnOf(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_splitter, 1);
}

// Stacks the single display: the operation header on top, the value pages in the middle and the
// command strip at the bottom. Header and strip have fixed heights, so the value pages take up
// every change of the window's height.
QWidget *TForm1::BuildSingleDisplay(QWidget *parent)
{
    auto *single = new QWidget(parent);
    single->setObjectName(QStringLiteral("TabSheet1"));

    m_measureOperation = InRegion<TMeasureOperationFrme>(QStringLiteral("MeasureOpeRegion"),
                                                         kOperationRegionHeight, single, m_measureOpeRegion);

    m_pageControl2 = new QStackedWidget(single);
    m_pageControl2->setObjectName(QStringLiteral("PageControl2"));
    // BuildValuePage makes its page a child of m_pageControl2, so the stack must exist before this
    // call. The one-axis page goes in first and the two-axis page second; both are chosen by index
    // later.
    m_pageControl2->addWidget(BuildValuePage(m_measureValue, m_toleranceBar, m_toleranceInput, m_toleranceBarRegion,
                                             QStringLiteral("TabSheet3"), QStringLiteral("ToleranceBarRegion")));
    m_pageControl2->addWidget(BuildValuePage(m_measureXYValue, m_toleranceXYBar, m_toleranceXYInput,
                                             m_toleranceAG45XYRegion, QStringLiteral("TabSheet4"),
                                             QStringLiteral("ToleranceAG45XYRegion")));

    m_commandList = InRegion<TCommandListFrme>(QStringLiteral("CommandListRegion"), kCommandRegionHeight,
                                               single, m_commandListRegion);

    QVBoxLayout *layout = ColumnOf(single);
    layout->addWidget(m_measureOpeRegion);
    layout->addWidget(m_pageControl2, 1);
    layout->addWidget(m_commandListRegion);
    return single;
}

// Builds one value page, the same way for one and two axes: the value frame on top and the
// tolerance region, bar over input strip, below it. The caller's members are set through the
// reference parameters, and only the page itself is returned.
template <typename TValueFrame, typename TBar>
QWidget *TForm1::BuildValuePage(TValueFrame *&valueFrame, TBar *&bar, TToleranceSettingFrme *&input,
                                QWidget *&region, const QString &pageName, const QString &regionName)
{
    auto *page = new QWidget(m_pageControl2);
    page->setObjectName(pageName);
    valueFrame = new TValueFrame(page);
    region = new QWidget(page);
    region->setObjectName(regionName);
    region->setFixedHeight(TMainWindowPresenter::kToleranceRegionHeight);
    bar = new TBar(region);
    // The bar takes the full region height less the closed height, so the input strip below it is
    // left with exactly kToleranceRegionClosedHeight.
    bar->setFixedHeight(kToleranceBarHeight);
    input = new TToleranceSettingFrme(region);
    QVBoxLayout *regionLayout = ColumnOf(region);
    regionLayout->addWidget(bar);
    regionLayout->addWidget(input, 1);

    QVBoxLayout *layout = ColumnOf(page);
    layout->addWidget(valueFrame, 1);
    layout->addWidget(region);
    return page;
}

// Makes the parts around the manager, in the order of their dependence: connector, floating
// windows, sounds and voice, then the adapters over the frames, then the presenter that drives
// them all. The callbacks of the device list, the input strips and the floating windows follow.
void TForm1::SetAppManager(bool voiceReadOut)
{
    m_connector = std::make_unique<TDeviceConnector>(*m_manager, *m_msgBox, OutputFolderOf(m_exeFolder));
    m_outSideFormList = std::make_unique<TOutSideFormList>();
    m_sounds = std::make_unique<TSoundBoard>();
    // Without the read-out both voice members stay null; the presenter is given a null feed, and
    // FormClose checks for it. The feed works on the thread, so the thread is made first.
    if (voiceReadOut) {
        m_voiceThread = std::make_unique<TPlayVoiceThread>();
        m_voiceFeed = std::make_unique<TPlayVoiceFeed>(*m_voiceThread);
    }
    m_views = std::make_unique<TViewSet>(
        TViewSet{TMainPagesAdapter(*m_pageControl1, *m_pageControl2,
                                   {m_toleranceBarRegion, m_toleranceBar, m_toleranceInput},
                                   {m_toleranceAG45XYRegion, m_toleranceXYBar, m_toleranceXYInput}),
                 TOperationHeaderAdapter(*m_measureOperation), TOneAxisValueAdapter(*m_measureValue),
                 TToleranceBarAdapter(*m_toleranceBar), TToleranceInputAdapter(*m_toleranceInput),
                 TTwoAxisValueAdapter(*m_measureXYValue), TToleranceXYBarAdapter(*m_toleranceXYBar),
                 TToleranceInputAdapter(*m_toleranceXYInput), TCommandStripAdapter(*m_commandList),
                 TDeviceListAdapter(*m_communicationList), TListDisplayAdapter(*m_listMeasure),
                 TFloatingWindowsAdapter(*m_outSideFormList)});
    // The record icon, value and state notices, range ends, counts and the
    // lost port go to the logic, which installs them.
    m_presenter = std::make_unique<TMainWindowPresenter>(
        *m_manager, *m_msgBox, m_views->Views(*m_sounds, m_voiceFeed.get()), QLocale::system(),
        TNewCsvFileNaming{OutputFolderOf(m_exeFolder), {}});

    // The device list connects through the connect sequence and asks the
    // settings for products and pictures.
    TCommunicationListFrme &list = *m_communicationList;
    list.SetConnector(*m_connector);
    list.RequestProductInfo = [this](int deviceId) {
        return m_manager->RequestAppSettingsProductInfo(deviceId);
    };
    list.RequestSeriesIcon = [this](int deviceId) { return m_manager->RequestSeriesIconName(deviceId); };
    // Both input strips get the same functions. Each call names its device, so it does not matter
    // which strip it comes from.
    for (TToleranceSettingFrme *input : {m_toleranceInput, m_toleranceXYInput}) {
        input->UpdateRecordFileType = [this](int deviceId, int fileType) {
            m_manager->UpdateRecordFileType(deviceId, fileType);
        };
        input->SendCmdSetTolerance = [this](int deviceId, const QString &low, const QString &high) {
            m_manager->SendCmdSetTolerance(deviceId, low, high);
        };
        input->SendCmdSetTolStandard = [this](int deviceId, const QString &standard) {
            m_manager->SendCmdSetTolStandard(deviceId, standard);
        };
        input->SendCmdSetPreset = [this](int deviceId, const QString &preset) {
            m_manager->SendCmdSetPreset(deviceId, preset);
        };
    }

    TOutSideFormList &floating = *m_outSideFormList;
    floating.CreateOutSideFrm = [](int deviceId, bool vector2) {
        return CreateOutSideFrmView(deviceId, vector2);
    };
    // The presenter is looked up when the floating window shows or closes, not when these
    // functions are set.
    floating.ShowEvent = [this](int deviceId) { m_presenter->NoticeShowOutSideForm(deviceId); };
    floating.CloseEvent = [this](int deviceId) { m_presenter->NoticeCloseOutSideForm(deviceId); };

    // Monitoring starts last, when the presenter and the functions above are in place to take what
    // it reports.
    m_manager->StartDeviceMonitoring();
}

void TForm1::LoadSettings()
{
    // The result is only kept here, since no message should come up before the window is on the
    // screen; ReportSettingsLoad reads it after the first show.
    m_settingsLoad = m_manager->RequestSettingLoad(m_manager->SettingFilePath());
}

void TForm1::ApplyInterfaceLanguage()
{
    // The language the interface shows is the live settings' language, also
    // after the settings file brought its own.
    m_manager->AppSettings().Language = m_interfaceLanguage;
    // The settings dialog may already have installed this language through InstallAppLanguage, and
    // then the translators are not loaded a second time. Without translators only the language
    // code changes.
    if (m_translators && m_translators->Language() != m_interfaceLanguage)
        m_translators->Install(m_interfaceLanguage);
    UpdateResourceString();
}

void TForm1::ApplyStyle(const QString &styleName)
{
    // A name that is no style leaves the current one.
    if (!TStyleSheets::Has(styleName)) {
        DebugOutput(QStringLiteral("[DBG] ApplyStyle : no style named %1").arg(styleName));
        return;
    }
    // The name that Apply returns is kept, and the settings dialog reads it back through
    // GetActiveStyleName.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        m_activeStyle = TStyleSheets::Apply(*app, styleName);
}

// Connects what the user does in the frames to the presenter and the manager. The functions
// capture the window and look up its members when they are called. The presenter is dereferenced
// at once, though, so SetAppManager must have run before.
void TForm1::WireFrames()
{
    TMainWindowPresenter &presenter = *m_presenter;

    TToolBarFrme &toolBar = *m_toolBar;
    // The settings dialog is handed over as a function, so it is not built until the tool bar
    // first asks for it.
    toolBar.SettingFrm = [this]() -> TSettingFrm & { return SettingFrm(); };
    toolBar.ShowSettingFrm = m_showSettingFrm;
    toolBar.UpdateSettings = [this](const std::shared_ptr<TAppSettings> &edited) {
        UpdateAppSettings(edited);
    };
    toolBar.GetAppSettingsFromMain = [this](TAppSettings &target) { GetAppSettingsFromMain(target); };
    toolBar.GetEnableComPort = [this](int connectMethod, int commType) {
        return m_manager->GetEnableComPort(connectMethod, commType);
    };
    toolBar.DisconnectDeviceAll = [this] { return m_presenter->ConfirmDisconnectDeviceAll(); };
    toolBar.ShowHelpFile = [this] { ShowHelpFile(); };
    toolBar.StartUpdate = [this](QObject *component) { return m_manager->StartUpdate(component); };
    toolBar.SoftWare_Get_Proxyflag = [this] { return m_manager->Get_Software_Proxyflag(); };
    toolBar.CheckVersion = [this](QObject *component) { return m_manager->CheckVersion(component); };
    // This ends in ApplyInterfaceLanguage, which renews the texts the window sets itself.
    toolBar.NoticeUpdateAppLang = [this](int language) { NoticeUpdateAppLanguage(language); };
    toolBar.GetScanBLEDevice = [this](int protype) { return m_manager->GetScanBLEDevice(protype); };
    toolBar.ScanStopBLEDevice = [this] { m_manager->ScanStopBLEDevice(); };
    toolBar.SwitchSidePanel = [this] { SwitchSidePanel(); };
    // This and the next function form a pair: the first clears the shortcut keys while a dialog is
    // open, the second registers those of the displayed device again.
    toolBar.UnRegisterShortcut = [this] { m_presenter->UnRegisterShortcut(); };
    toolBar.RestoreShortcut = [this] { RestoreShortcut(); };

    TCommunicationListFrme &list = *m_communicationList;
    list.NoticeOpenPort = [this](int deviceId) { m_presenter->NoticeOpenPort(deviceId); };
    list.NoticeClosePort = [this](int deviceId) { m_presenter->NoticeClosePort(deviceId); };
    list.SetSingleDisplay = [this](int deviceId) { m_presenter->UpdateSingleDisplay(deviceId); };
    list.RequestAllDeviceRecord = [this](int recordType) { m_presenter->RequestAllRecord(recordType); };
    list.RecordTimerReset = [this] { m_presenter->RecordTimerReset(); };

    TMeasureOperation &header = m_measureOperation->Model();
    header.ChangeDeviceName = [this](const QString &name) { m_presenter->ChangeDeviceName(name); };
    header.StartRealTimeDisp = [this] { m_presenter->StartRealTimeDisplay(); };
    header.StopRealTimeDisp = [this] { m_presenter->StopRealTimeDisplay(); };
    header.ChangeListDisp = [this] { m_presenter->ChangeListDisp(); };
    header.ShowOutSideForm = [this](bool show) { m_presenter->ShowOutSideForm(show); };

    // The command strip of the single display and the one of the list display are joined to the
    // same presenter, so a button acts the same on either page.
    presenter.InstallCommandButtons(m_commandList->Model());
    presenter.InstallCommandButtons(m_listMeasure->Commands());
    m_listMeasure->RequestProductInfo = [this](int deviceId) {
        return m_manager->RequestAppSettingsProductInfo(deviceId);
    };
    m_listMeasure->RequestSeriesIcon = [this](int deviceId) {
        return m_manager->RequestSeriesIconName(deviceId);
    };
    m_listMeasure->ListMeasureOperationFrme().ChangeSingleDisp = [this] { m_presenter->ChangeSingleDisp(); };
}

// ---------------------------------------------------------------------------
// Settings, language, help

TSettingFrm &TForm1::SettingFrm()
{
    // The dialog is built once and kept; later calls return the same object with its functions
    // already set.
    if (m_settingFrm)
        return *m_settingFrm;
    m_settingFrm = std::make_unique<TSettingFrm>(*m_msgBox, this);
    TSettingFrm &settings = *m_settingFrm;
    settings.ApplyStyle = [this](const QString &styleName) { ApplyStyle(styleName); };
    settings.GetActiveStyleName = [this] { return m_activeStyle; };
    // With no translators there is nothing that can fail, so the change of language counts as
    // done.
    settings.InstallAppLanguage = [this](int language) {
        return !m_translators || m_translators->Install(language);
    };
    settings.ShowUpdateNotice = [this] { return TUpdateFrm(m_settingFrm.get()).Ask() == ResultOK; };
    settings.ShowNetworkFrm = [this](const TProxyAppSettings &record) -> ProxyAppSettingsPtr {
        TNetworkFrm network(*m_msgBox, m_settingFrm.get());
        network.SetProxySetting(record);
        // Null stands for a dialog that was not accepted, so that cancelling differs from
        // accepting unchanged values.
        return network.exec() == QDialog::Accepted ? network.GetProxySetting() : nullptr;
    };
    settings.ExportFolder = SettingFolderOf(m_exeFolder);
    // The dialogs over the settings dialog are made on their first use too.
    settings.ShowProductSelectFrm = [this] {
        if (!m_productSelectFrm)
            m_productSelectFrm = std::make_unique<TProductSelectFrm>(m_settingFrm.get());
        // The helper wraps the kept dialog in a function, which is called at once and whose result
        // is passed on.
        return ProductSelectionWith(*m_productSelectFrm)();
    };
    settings.ShowConnectHelp = [this](int productSeries, int comType) {
        // This one is a child of the main window, while the other dialogs made here are children
        // of the settings dialog.
        if (!m_connectHelp)
            m_connectHelp = std::make_unique<TConnectHelp>(this);
        ConnectHelpWith(*m_connectHelp)(productSeries, comType);
    };
    settings.ShowMultipleFrm = [this](const TMultipleFrmCallbacks &callbacks) {
        if (!m_multipleFrm)
            m_multipleFrm = std::make_unique<TMultipleFrm>(*m_msgBox, m_settingFrm.get());
        return MultipleFrmShower(*m_multipleFrm)(callbacks);
    };
    settings.ShowAppSelectFrm = [this]() -> std::optional<QString> {
        // The session is opened for this one choice and declared before the dialog. The dialog
        // works on the session's window list, and locals are destroyed in reverse order, so the
        // list outlives it. With no session the dialog gets a null list.
        const std::unique_ptr<TDesktopSession> desktop =
            m_openDesktopSession ? m_openDesktopSession() : nullptr;
        TAppSelectFrm select(desktop ? &desktop->Windows() : nullptr, m_settingFrm.get());
        if (select.exec() != QDialog::Accepted)
            return std::nullopt;
        return select.SelectedItem();
    };
    settings.ShowBLESelectFrm = [this](int productType) -> std::optional<QString> {
        TBLESelectFrm search(m_settingFrm.get());
        search.Search().GetScanBLEDevice = [this](int protype) {
            return m_manager->GetScanBLEDevice(protype);
        };
        search.Search().ScanStopBLEDevice = [this] { m_manager->ScanStopBLEDevice(); };
        // While the search dialog runs, the addresses the manager finds go straight into its list.
        m_manager->NoticeBLEDeviceName = [&search](const QString &address) { search.AddDeviceName(address); };
        const std::optional<QString> address = search.SelectAddress(productType);
        // The function above holds a reference to the local dialog, so it must be cleared before
        // this call returns; a late address would otherwise reach a destroyed object.
        m_manager->NoticeBLEDeviceName = nullptr;
        return address;
    };

    return settings;
}

void TForm1::GetAppSettingsFromMain(TAppSettings &AppSettingObj) const
{
    // The target is filled from a clone of the live settings, so the caller is not given the live
    // object to edit.
    AppSettingObj.Assign(*m_manager->AppSettingsClone());
}

void TForm1::UpdateAppSettings(const std::shared_ptr<TAppSettings> &settingObj)
{
    m_presenter->UpdateAppSettings(settingObj);
    // The edited settings may have brought the first device or taken away the last, so the
    // controls are judged again, after the presenter has applied the change.
    EnableEditingControls();
    m_communicationList->ResetScrollBarPos();
}

void TForm1::NoticeUpdateAppLanguage(int language)
{
    // The member is set first because ApplyInterfaceLanguage takes the language from it.
    m_interfaceLanguage = language;
    ApplyInterfaceLanguage();
}

void TForm1::ShowHelpFile()
{
    // The window can run without a private folder. There is then no place for the copy, and the
    // request ends with a trace line.
    if (!m_privateFolder) {
        DebugOutput(QStringLiteral("[DBG] ShowHelpFile : no folder for the help documents"));
        return;
    }
    // The opener is needed for this one call only. The live settings' language is the one on the
    // screen, as ApplyInterfaceLanguage and dropEvent keep the two equal, so the guide matches the
    // interface.
    THelpOpener(*m_privateFolder).ShowHelpFile(m_manager->AppSettings().Language);
}

void TForm1::UpdateResourceString()
{
    // tr() translates at the moment of the call, so these names have to be set again after each
    // change of language; ApplyInterfaceLanguage sees to that.
    m_communicationList->SetBatchRecordMethods({tr("Excel"), tr("CSV"), tr("Keyboard")});
}

void TForm1::SwitchSidePanel()
{
    m_splitView->setVisible(!m_splitView->isVisible());
}

void TForm1::EnableEditingControls()
{
    // One rule for all controls that act on a device: with no device registered they are off. It
    // has to be applied again wherever the number of devices may have changed, as after edited
    // settings or a dropped file.
    const bool any = m_manager->GetDeviceNum() > 0;
    TMeasureOperationFrme &header = *m_measureOperation;
    if (any)
        header.EnableEditName();
    else
        header.DisableEditName();
    header.SetSwitchPanelsEnabled(any);
    m_communicationList->BatchRecordButton()->setEnabled(any);
    m_communicationList->BatchRecordMethodComboBox()->setEnabled(any);
    m_communicationList->TimerResetButton()->setEnabled(any);
    m_toleranceInput->SetEditorsEnabled(any);
    m_toleranceXYInput->SetEditorsEnabled(any);
}

void TForm1::SettingIconClick()
{
    m_toolBar->SettingIconClick();
}

void TForm1::RestoreShortcut()
{
    // The keys cleared for the dialog belong to the displayed device.
    const int displayed = m_presenter->DisplayedDeviceID;
    // An id of -1 means that no device is displayed, so there are no keys to bring back.
    if (displayed == -1)
        return;
    // The device may have been removed in the dialog; with no entry for it, nothing is registered.
    if (const TDeviceInfoPtr device = m_manager->RequestAppSettingsDeviceInfo(displayed)) {
        // The old keys are cleared first, so a second call does not register the same keys on top
        // of themselves.
        m_presenter->UnRegisterShortcut();
        m_presenter->RegisterShortcut(*device);
    }
}

bool TForm1::CheckVerFlg() const
{
    return m_updateOffer && m_updateOffer->Handled();
}

// ---------------------------------------------------------------------------
// Showing

void TForm1::ShowInStoredState()
{
    // Any value other than minimized or maximized shows the window at its normal size.
    switch (m_manager->AppSettings().WindowState) {
    case WindowMinimized: showMinimized(); break;
    case WindowMaximized: showMaximized(); break;
    default: showNormal(); break;
    }
}

void TForm1::RaiseWindow()
{
    // Only the minimized bit is taken away, so a window that was maximized before comes back
    // maximized.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

bool TForm1::IsMinimized() const
{
    return isMinimized();
}

void TForm1::Restore()
{
    // Unlike RaiseWindow, this neither brings the window to the front nor gives it the focus.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Together with the flag this makes FormShow run once, on the program's own first
    // show.
    if (m_firstShowDone || event->spontaneous())
        return;
    // Set before the call, so that a show event arriving during FormShow does not start it again.
    m_firstShowDone = true;
    FormShow();
}

void TForm1::FormShow()
{
    const TAppSettings &live = m_manager->AppSettings();
    // A stored page of 1 opens the list; any other value opens the single display.
    m_pageControl1->setCurrentIndex(
        TMainPagesAdapter::IndexOf(live.ActivePage == 1 ? TMainPage::List : TMainPage::Single));
    m_pageControl2->setCurrentIndex(TMainPagesAdapter::IndexOf(TValuePage::OneAxis));
    m_presenter->UpdateCommList();
    m_measureValue->SetDefaultDisplay();
    m_measureXYValue->SetDefaultDisplay();
    // With no device registered the value frames keep the default display set just above.
    if (const TDeviceInfoPtr first = m_manager->GetDeviceInfo(0))
        m_presenter->UpdateSingleDisplay(first->DeviceId);
    // The list display's rows take long to make; on its hidden page they are
    // made once the window is on the screen, before anything else happens.
    m_listDisplayPending = live.ActivePage != 1;
    // When the list is the page on view, its rows are made now, so that it does not first appear
    // empty.
    if (!m_listDisplayPending)
        m_presenter->RefreshListDisplayList();
    m_manager->RequestOpenAntLib(m_exeFolder, 1);
    // What may ask the user waits until the window is on the screen.
    QCoreApplication::postEvent(this, new QEvent(WM_AFTER_SHOW));
}

void TForm1::WMAfterShow()
{
    // The event was posted, so the window may have been closed before it arrived.
    if (m_closed)
        return;
    // The flag is read and cleared in one step, so the rows put off by FormShow are made once
    // only.
    if (std::exchange(m_listDisplayPending, false))
        m_presenter->RefreshListDisplayList();
    // Each question runs its own event loop, in which the window may close.
    ReportSettingsLoad();
    // With no device there is nothing to measure, so the settings dialog is opened for the user to
    // register one. The settings message before it may have let the window close, hence the check.
    if (!m_closed && m_manager->GetDeviceNum() == 0)
        SettingIconClick();
    if (m_closed)
        return;
    m_communicationList->ResetScrollBarPos();
    // The proxy is passed on before the update offer starts, since the offer's version check goes
    // through the manager too.
    SendProxySetting();
    if (m_updateOfferOn)
        m_updateOffer->AfterShow(m_manager->AppSettings().AutoUpDate);
}

void TForm1::ReportSettingsLoad()
{
    // A missing file is normal on a first start and is passed over like a good load. The two
    // broken cases differ in what the user must know: where the old file was kept, or that it is
    // still in place and will not be overwritten.
    switch (m_settingsLoad.Status) {
    case TSettingsLoadStatus::Loaded:
    case TSettingsLoadStatus::NoFile: return;
    case TSettingsLoadStatus::BrokenMovedAside:
        m_msgBox->Show(tr("The settings file could not be read. It was kept as %1, and the program starts "
                          "with the default settings.")
                           .arg(QDir::toNativeSeparators(m_settingsLoad.BrokenFilePath)),
                       tr("Settings File Error"), DlgWarning, BtnOK, BtnOK);
        return;
    case TSettingsLoadStatus::BrokenInPlace:
        m_msgBox->Show(
            tr("The settings file could not be read and could not be set aside. The program starts "
               "with the default settings and does not write over %1.")
                .arg(QDir::toNativeSeparators(m_manager->SettingFilePath())),
            tr("Settings File Error"), DlgWarning, BtnOK, BtnOK);
        return;
    }
}

void TForm1::SendProxySetting()
{
    const ProxyAppSettingsPtr stored = m_manager->GetProxyAppSetting();
    if (!stored)
        return;
    // The system's proxy is detected at this moment, not taken from the stored record; an explicit
    // one is sent as stored. With any other method, or when the detection finds nothing, nothing
    // is sent.
    if (stored->Method == ProxySystem) {
        TProxySetting detector;
        if (const std::shared_ptr<TProxyAppSettings> detected = detector.GetIEProxySetting()) {
            // A detected proxy is sent with authentication off, whatever the detector has filled
            // in.
            detected->AuthEnable = false;
            m_manager->SendProxySetting(*detected);
        }
    } else if (stored->Method == ProxyExplicit) {
        m_manager->SendProxySetting(*stored);
    }
}

// ---------------------------------------------------------------------------
// Events

bool TForm1::event(QEvent *event)
{
    // The window's own event is taken first, then the presenter may claim a notice of the manager,
    // and what is left goes to Qt's normal handling.
    if (event->type() == WM_AFTER_SHOW) {
        WMAfterShow();
        return true;
    }
    // Events also reach the window while it is being built and while it is being destroyed, when
    // there is no presenter.
    if (m_presenter && m_presenter->ManagerNotice(*event))
        return true;
    return QWidget::event(event);
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that carry URLs are accepted, so a dragged piece of text cannot be dropped here.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        paths.append(url.toLocalFile());
    event->acceptProposedAction();
    m_presenter->WMDropFiles(paths);
    // An imported file names its own language; the screen keeps its own.
    m_manager->AppSettings().Language = m_interfaceLanguage;
    // An imported file can change the number of devices, so the controls are judged again.
    EnableEditingControls();
}

// ---------------------------------------------------------------------------
// Closing

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing is never refused here; a second close event is accepted as well, but it neither
    // repeats the shut-down nor emits the signal again.
    event->accept();
    if (m_closed)
        return;
    FormClose();
    // Emitted after FormClose, so whoever receives it finds the settings export already requested
    // and the ports told to close.
    emit FormClosed();
}

void TForm1::FormClose()
{
    // Set before any other step, so that key handling and a pending after-show event already see
    // the window as closed while the steps below run.
    m_closed = true;
    // The offer is abandoned first, before the manager that its actions call is shut down.
    if (m_updateOffer)
        m_updateOffer->Abandon();
    TFormCloseHooks hooks;
    hooks.StopThreads = [this] {
        // The hook runs after monitoring and polling have stopped and before the ports are closed,
        // so no tick drives the views during the rest of the shut-down.
        m_presenter->StopUiTick();
        // The voice falls silent; its thread ends with the window.
        if (m_voiceFeed) {
            m_voiceFeed->set_play_voice_enable(false);
            m_voiceFeed->set_play_voice_count(-1);
            m_voiceFeed->set_play_voice_interval(-1);
        }
    };
    hooks.UnRegisterShortcut = [this] { m_presenter->UnRegisterShortcut(); };
    hooks.StoreWindowState = [this] {
        TAppSettings &live = m_manager->AppSettings();
        // Minimized is tested first because a window can be minimized and maximized at once: one
        // that was maximized and then minimized is stored as minimized.
        live.WindowState = isMinimized() ? WindowMinimized : isMaximized() ? WindowMaximized : WindowNormal;
        // The page is stored as 1 for the list and 0 for anything else, which is how FormShow
        // reads it back.
        live.ActivePage =
            m_pageControl1->currentIndex() == TMainPagesAdapter::IndexOf(TMainPage::List) ? 1 : 0;
    };
    // The hooks are called before this returns, while presenter and manager still exist. The
    // window state goes into the live settings before they are exported, so it is part of the
    // written file.
    RunFormClose(*m_manager, m_manager->SettingFilePath(), hooks);
}

} // namespace davro
