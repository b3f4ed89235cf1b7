#pragma once

// The application page of the settings dialog ("TabSheetAll"): the options
// that are not per device, in bands inside a borderless scroll box: import
// and export of the whole settings, the visual style, the interface
// language, the connection help, and the version group (automatic update,
// the version, the update check, initialisation, the proxy settings).
//
// The page only shows and reports: Refresh puts the working copy's values
// into the controls, and every user action reaches the owner through a
// callback; the page keeps no value of its own. Its captions follow the
// interface language; the language chooser keeps its choice through a
// language change.

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace davro {

class TAppSettings;
class TSettingsPageHeader;

class TApplicationSettingsPage : public QWidget {
    Q_OBJECT

public:
    explicit TApplicationSettingsPage(QWidget *parent = nullptr);

    // The controls from the working copy; the style chooser shows the style
    // now active (no item when it is not listed).
    void Refresh(const TAppSettings &settings, const QString &activeStyle);
    void ShowActiveStyle(const QString &styleName);
    // The item of a language (TLanguageEnum); no item for another value.
    void ShowLanguage(int language);

    // The style chosen (empty when none) and the language chosen (-1 when none).
    QString ChosenStyle() const;
    int ChosenLanguage() const;
    // The language chooser's text of a language in the interface language.
    static QString LanguageText(int language);

    TSettingsPageHeader &Header() { return *m_header; }
    QPushButton &ImportButton() { return *AppSettingsImportBtn; }
    QPushButton &ExportButton() { return *AppSettingExportBtn; }
    QComboBox &StyleComboBox() { return *AppStyleComboBox; }
    QComboBox &LanguageComboBox() { return *AppLangComboBox; }
    QCheckBox &ConnectHelpCheckBox() { return *AppConnectHelpCheckBox; }
    QCheckBox &AutoUpdateCheckBox() { return *AppAutoUpdateCheckBox; }
    QLabel &VersionLabel() { return *AppVersionLabel; }
    QPushButton &UpdateButton() { return *AppUpdateExcuteBtn; }
    QPushButton &InitButton() { return *AppInitExcuteBtn; }
    QPushButton &NetworkButton() { return *AppNetworkExcuteBtn; }

    // Filled by the owner: what the user did.
    std::function<void()> ImportClicked;
    std::function<void()> ExportClicked;
    std::function<void()> StyleChosen;
    std::function<void()> LanguageChosen;
    std::function<void()> ConnectHelpClicked;
    std::function<void()> AutoUpdateClicked;
    std::function<void()> UpdateClicked;
    std::function<void()> InitClicked;
    std::function<void()> NetworkClicked;

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *BuildContent();
    void Connect();
    void RetranslateUi();

    TSettingsPageHeader *m_header;
    QScrollArea *m_scrollBox;

    QLabel *m_importBand = nullptr;
    QLabel *m_importLabel = nullptr;
    QPushButton *AppSettingsImportBtn = nullptr;
    QPushButton *AppSettingExportBtn = nullptr;

    QLabel *m_styleBand = nullptr;
    QLabel *m_styleLabel = nullptr;
    QComboBox *AppStyleComboBox = nullptr;

    QLabel *m_languageBand = nullptr;
    QLabel *m_languageLabel = nullptr;
    QComboBox *AppLangComboBox = nullptr;

    QLabel *m_helpBand = nullptr;
    QLabel *m_helpLabel = nullptr;
    QCheckBox *AppConnectHelpCheckBox = nullptr;

    QLabel *m_versionBand = nullptr;
    QGroupBox *m_versionGroup = nullptr;
    QGroupBox *m_autoUpdateGroup = nullptr;
    QCheckBox *AppAutoUpdateCheckBox = nullptr;
    QGroupBox *m_versionInfoGroup = nullptr;
    QLabel *m_versionCaption = nullptr;
    QLabel *AppVersionLabel = nullptr;
    QGroupBox *m_updateGroup = nullptr;
    QLabel *m_updateLabel = nullptr;
    QPushButton *AppUpdateExcuteBtn = nullptr;
    QGroupBox *m_initGroup = nullptr;
    QLabel *m_initLabel = nullptr;
    QPushButton *AppInitExcuteBtn = nullptr;
    QGroupBox *m_networkGroup = nullptr;
    QLabel *m_networkLabel = nullptr;
    QPushButton *AppNetworkExcuteBtn = nullptr;
};

} // namespace davro
