#pragma once

// The toolbar across the top of the main window (41 high): on the left the
// "≡" button that opens and closes the side panel with the device list, the
// logo in the middle, and on the right the help and the settings pictures.
// The toolbar reaches the rest of the program only through the callbacks
// below, which the main window fills.
//
// The settings picture opens the settings dialog the guarded way: the
// dialog gets the toolbar's callbacks, connected instruments are
// disconnected first (the user may refuse, and then the dialog stays shut),
// the shortcut keys are cleared, and on OK the dialog's edited copy is
// handed back. After Cancel the shortcut keys of the displayed device are
// put back. The toolkit keeps the other windows unusable while the modal
// dialog shows and usable again after it, whatever the dialog did to the
// style in between.

#include "dialogs/SettingsCallbacks.h"

#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QResizeEvent;

namespace davro {

class TAppSettings;
class TClickableLabel;
class TSettingFrm;

using TFunc_UpdateAppSettings = std::function<void(const std::shared_ptr<TAppSettings> &settingObj)>;
using TFunc_DisconnectDeviceAll = std::function<bool()>;
using TFunc_CommonProcedure = std::function<void()>;
// Runs the settings dialog modally: the dialog's result (QDialog::Accepted on OK).
using TFunc_ShowSettingFrm = std::function<int(TSettingFrm &settingFrm)>;

class TToolBarFrme : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 41;
    static constexpr int kHamburgerWidth = 49;
    static constexpr int kIconSize = 33;
    static inline const QString LogoPicture = QStringLiteral("PngImage_27logo");
    static inline const QString HelpPicture = QStringLiteral("ToolBarHelp");
    static inline const QString SettingPicture = QStringLiteral("ToolBarSetting");

    explicit TToolBarFrme(QWidget *parent = nullptr);
    ~TToolBarFrme() override;

    // The settings dialog the settings picture opens, made on first use by
    // its owner; not owned here.
    std::function<TSettingFrm &()> SettingFrm;

    // Filled by the main window; each may stay empty.
    TFunc_GetAppSettingsFromMain GetAppSettingsFromMain;
    TFunc_GetEnableComPort GetEnableComPort;
    TFunc_GetScanBLEDevice GetScanBLEDevice;
    TFunc_ScanStopBLEDevice ScanStopBLEDevice;
    TFunc_UpdateAppSettings UpdateSettings;
    TFunc_DisconnectDeviceAll DisconnectDeviceAll;
    TFunc_CommonProcedure ShowHelpFile;
    TFunc_ApplicationUpdate CheckVersion;
    TFunc_ApplicationUpdate StartUpdate;
    TFunc_GetProxy SoftWare_Get_Proxyflag;
    TFunc_NoticeUpdateAppLanguage NoticeUpdateAppLang;
    // The side panel opened when shut, shut when open.
    TFunc_CommonProcedure SwitchSidePanel;
    // Clears the shortcut keys before the dialog, and after Cancel gives
    // the displayed device its keys back.
    TFunc_CommonProcedure UnRegisterShortcut;
    TFunc_CommonProcedure RestoreShortcut;
    // How the dialog is run; empty: modally, with QDialog::exec.
    TFunc_ShowSettingFrm ShowSettingFrm;

    QPushButton &HamburgerListButton() const { return *m_hamburgerListButton; }
    QLabel &LogoIcon() const { return *m_logoIcon; }
    TClickableLabel &HelpIcon() const { return *m_helpIcon; }
    TClickableLabel &SettingIcon() const { return *m_settingIcon; }

    QSize sizeHint() const override;

public slots:
    void HamburgerListButtonClick();
    void HelpIconClick();
    void SettingIconClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowLogo();

    QPushButton *m_hamburgerListButton;
    QLabel *m_logoIcon;
    TClickableLabel *m_helpIcon;
    TClickableLabel *m_settingIcon;
};

} // namespace davro
