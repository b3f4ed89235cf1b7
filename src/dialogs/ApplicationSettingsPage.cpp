/*
 * Builds a scrollable page of option controls, shows a settings record in them and passes the
 * user's actions to the owner's callbacks. Construction follows a fixed order: BuildContent
 * creates the controls without texts, the choosers get their items, RetranslateUi writes the
 * captions, and Connect wires the signals last. Afterwards values come in through Refresh and the
 * Show methods and are read back through the Chosen methods, with -1 or an empty text for no item.
 * In the language chooser the item's position is the language number, so items must not be sorted,
 * inserted or removed. A language change runs RetranslateUi again, which rewrites texts and leaves
 * the choices alone.
 */
#include "dialogs/ApplicationSettingsPage.h"

#include "dialogs/SettingsColors.h"
#include "dialogs/SettingsPageHeader.h"
#include "display/StyleSheets.h"
#include "manager/SoftwareUpdateClass.h"
#include "model/AppCommon.h"
#include "model/AppSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <initializer_list>

namespace davro {

namespace {

// A further language needs a higher count here and a case in LanguageText; without the case its
// item would be blank. UpdateAppLanguage checks the range by its own limits.
constexpr int kLanguageCount = 3; // TLanguageEnum 0..2, the chooser's items in that order

// A band over one section of the page, in the colour of the active
// category header.
QLabel *NewBand(QWidget *parent, const char *name)
{
    auto *band = new QLabel(parent);
    band->setObjectName(QString::fromLatin1(name));
    // A label does not paint its background by default, so without this the header colour set
    // below would not show.
    band->setAutoFillBackground(true);
    // Palette and font are changed on copies and set back, because the widget's own are handed out
    // read-only.
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, TSettingsColors::ActiveHeader());
    // The text colour is fixed together with the background, so the band does not take its text
    // colour from the active style.
    palette.setColor(QPalette::WindowText, QColor(Qt::black));
    band->setPalette(palette);
    band->setContentsMargins(6, 4, 6, 4);
    QFont bold = band->font();
    bold.setBold(true);
    band->setFont(bold);
    return band;
}

// A line of a section: its caption at the left, its controls at the right.
QHBoxLayout *NewLine(QLabel *caption, std::initializer_list<QWidget *> controls)
{
    // The layout starts without a parent; the layout it is added to takes ownership of it.
    auto *line = new QHBoxLayout;
    line->setContentsMargins(12, 2, 12, 2);
    line->addWidget(caption);
    // The stretch between caption and controls takes up the spare width and pushes the controls to
    // the right edge.
    line->addStretch(1);
    for (QWidget *control : controls)
        line->addWidget(control);
    return line;
}

// A group of the version band holding one line.
QGroupBox *NewGroup(QWidget *parent, QHBoxLayout *line)
{
    auto *group = new QGroupBox(parent);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    // The line's controls were created as children of the outer version group. Adding the line to
    // this layout makes them children of the new inner group, so they are placed and shown inside
    // it.
    layout->addLayout(line);
    return group;
}

} // namespace

// The header and the scroll box are made here; the other control pointers are null until
// BuildContent has run, so nothing may use them before that.
TApplicationSettingsPage::TApplicationSettingsPage(QWidget *parent)
    : QWidget(parent), m_header(new TSettingsPageHeader(this)), m_scrollBox(new QScrollArea(this))
{
    setObjectName(QStringLiteral("TabSheetAll"));
    m_header->SetIcon(QStringLiteral("TabSheetAll"));

    m_scrollBox->setObjectName(QStringLiteral("AppScrollBox"));
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the scroll box; otherwise the controls at the right of
    // each line would not move with the page's edge.
    m_scrollBox->setWidgetResizable(true);
    m_scrollBox->setBackgroundRole(QPalette::Window);
    // The scroll box takes ownership of the content, which is therefore created without a parent.
    // The content must already have its layout when it is handed over, or it would not be shown
    // properly.
    m_scrollBox->setWidget(BuildContent());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    // The factor 1 gives the scroll box all the height the header leaves.
    layout->addWidget(m_scrollBox, 1);

    // The style names go in untranslated and stay that way, since ChosenStyle returns the item's
    // text as the name to apply.
    AppStyleComboBox->addItems(TStyleSheets::Names());
    // Adds blank items for languages 0, 1 and 2. They must exist before RetranslateUi runs,
    // because setting the text of a missing item has no effect.
    for (int language = 0; language < kLanguageCount; ++language)
        AppLangComboBox->addItem(QString());
    AppVersionLabel->setText(ProgramVersion());
    RetranslateUi();
    // Comes last, so filling the choosers above cannot call back into an owner.
    Connect();
}

QWidget *TApplicationSettingsPage::BuildContent()
{
    // No parent here: the scroll box becomes the owner when the constructor passes the content on.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("AppScrollContent"));
    content->setBackgroundRole(QPalette::Window);
    content->setAutoFillBackground(true);

    m_importBand = NewBand(content, "AppImportBand");
    m_importLabel = new QLabel(content);
    AppSettingsImportBtn = new QPushButton(content);
    AppSettingsImportBtn->setObjectName(QStringLiteral("AppSettingsImportBtn"));
    AppSettingExportBtn = new QPushButton(content);
    AppSettingExportBtn->setObjectName(QStringLiteral("AppSettingExportBtn"));

    m_styleBand = NewBand(content, "AppStyleBand");
    m_styleLabel = new QLabel(content);
    AppStyleComboBox = new QComboBox(content);
    AppStyleComboBox->setObjectName(QStringLiteral("AppStyleComboBox"));
    // The chooser's width follows its longest item.
    AppStyleComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    m_languageBand = NewBand(content, "AppLanguageBand");
    m_languageLabel = new QLabel(content);
    AppLangComboBox = new QComboBox(content);
    AppLangComboBox->setObjectName(QStringLiteral("AppLangComboBox"));
    // Qt's default policy settles the width at the first show. This one measures again when the
    // items change, which matters here because a language change rewrites them.
    AppLangComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    m_helpBand = NewBand(content, "AppHelpBand");
    m_helpLabel = new QLabel(content);
    AppConnectHelpCheckBox = new QCheckBox(content);
    AppConnectHelpCheckBox->setObjectName(QStringLiteral("AppConnectHelpCheckBox"));

    m_versionBand = NewBand(content, "AppVersionBand");
    m_versionGroup = new QGroupBox(content);
    m_versionGroup->setObjectName(QStringLiteral("AppVersionGroup"));

    AppAutoUpdateCheckBox = new QCheckBox(m_versionGroup);
    AppAutoUpdateCheckBox->setObjectName(QStringLiteral("AppAutoUpdateCheckBox"));
    // The check box carries its own caption, so the line is built by hand with the stretch behind
    // it. NewLine would push the box to the right edge.
    auto *autoUpdateLine = new QHBoxLayout;
    autoUpdateLine->setContentsMargins(12, 2, 12, 2);
    autoUpdateLine->addWidget(AppAutoUpdateCheckBox);
    autoUpdateLine->addStretch(1);
    m_autoUpdateGroup = NewGroup(m_versionGroup, autoUpdateLine);

    m_versionCaption = new QLabel(m_versionGroup);
    AppVersionLabel = new QLabel(m_versionGroup);
    AppVersionLabel->setObjectName(QStringLiteral("AppVersionLabel"));
    // Built by hand as well, to keep the version number directly behind its caption at the left.
    auto *versionLine = new QHBoxLayout;
    versionLine->setContentsMargins(12, 2, 12, 2);
    versionLine->addWidget(m_versionCaption);
    versionLine->addWidget(AppVersionLabel);
    versionLine->addStretch(1);
    m_versionInfoGroup = NewGroup(m_versionGroup, versionLine);

    m_updateLabel = new QLabel(m_versionGroup);
    AppUpdateExcuteBtn = new QPushButton(m_versionGroup);
    AppUpdateExcuteBtn->setObjectName(QStringLiteral("AppUpdateExcuteBtn"));
    m_updateGroup = NewGroup(m_versionGroup, NewLine(m_updateLabel, {AppUpdateExcuteBtn}));

    m_initLabel = new QLabel(m_versionGroup);
    AppInitExcuteBtn = new QPushButton(m_versionGroup);
    AppInitExcuteBtn->setObjectName(QStringLiteral("AppInitExcuteBtn"));
    m_initGroup = NewGroup(m_versionGroup, NewLine(m_initLabel, {AppInitExcuteBtn}));

    m_networkLabel = new QLabel(m_versionGroup);
    AppNetworkExcuteBtn = new QPushButton(m_versionGroup);
    AppNetworkExcuteBtn->setObjectName(QStringLiteral("AppNetworkExcuteBtn"));
    m_networkGroup = NewGroup(m_versionGroup, NewLine(m_networkLabel, {AppNetworkExcuteBtn}));

    // The order of this list is the order on screen. The loop needs all five groups, so it follows
    // their creation.
    auto *versionGroups = new QVBoxLayout(m_versionGroup);
    for (QGroupBox *group :
         {m_autoUpdateGroup, m_versionInfoGroup, m_updateGroup, m_initGroup, m_networkGroup})
        versionGroups->addWidget(group);

    // Each band is added directly before the line or group it heads; the order of these calls is
    // the order of the sections on the page.
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addWidget(m_importBand);
    layout->addLayout(NewLine(m_importLabel, {AppSettingsImportBtn, AppSettingExportBtn}));
    layout->addWidget(m_styleBand);
    layout->addLayout(NewLine(m_styleLabel, {AppStyleComboBox}));
    layout->addWidget(m_languageBand);
    layout->addLayout(NewLine(m_languageLabel, {AppLangComboBox}));
    layout->addWidget(m_helpBand);
    layout->addLayout(NewLine(m_helpLabel, {AppConnectHelpCheckBox}));
    layout->addWidget(m_versionBand);
    layout->addWidget(m_versionGroup);
    // Takes the spare height of a tall window, so the sections stay together at the top.
    layout->addStretch(1);
    return content;
}

void TApplicationSettingsPage::Connect()
{
    // Calling an empty std::function throws, so an action without an owner's callback is dropped
    // here. The helper is local to this method, which is why each connection keeps its own copy of
    // it.
    const auto forward = [](const std::function<void()> &callback) {
        if (callback)
            callback();
    };
    // The lambda holds the page and looks at the member when the click comes. The owner can
    // therefore fill or replace the callbacks after construction without connecting again.
    connect(AppSettingsImportBtn, &QPushButton::clicked, this, [this, forward] { forward(ImportClicked); });
    connect(AppSettingExportBtn, &QPushButton::clicked, this, [this, forward] { forward(ExportClicked); });
    // Only the user's choices count; a refresh that sets the index does not.
    connect(AppStyleComboBox, &QComboBox::activated, this, [this, forward] { forward(StyleChosen); });
    // The signal is also sent when the user picks the item already shown, so the receiver has to
    // compare the choice with its stored value, as AppLangComboBoxChange does.
    connect(AppLangComboBox, &QComboBox::activated, this, [this, forward] { forward(LanguageChosen); });
    // The box has its new state before this signal is sent, so the owner can read isChecked in the
    // callback. Setting the box from Refresh does not send it.
    connect(AppConnectHelpCheckBox, &QCheckBox::clicked, this,
            [this, forward] { forward(ConnectHelpClicked); });
    connect(AppAutoUpdateCheckBox, &QCheckBox::clicked, this,
            [this, forward] { forward(AutoUpdateClicked); });
    connect(AppUpdateExcuteBtn, &QPushButton::clicked, this, [this, forward] { forward(UpdateClicked); });
    connect(AppInitExcuteBtn, &QPushButton::clicked, this, [this, forward] { forward(InitClicked); });
    connect(AppNetworkExcuteBtn, &QPushButton::clicked, this, [this, forward] { forward(NetworkClicked); });
}

QString TApplicationSettingsPage::LanguageText(int language)
{
    // The names pass through tr, so a translator may change them with the interface language. A
    // number outside the three gives an empty text.
    switch (language) {
    case LanguageJP: return tr("日本語");
    case LanguageEN: return tr("ENGLISH");
    case LanguageCH: return tr("中文");
    default: return QString();
    }
}

// Writes all captions anew, at construction and after each language change, so it may run any
// number of times. The style names and the version number are not touched. A control added to the
// page needs its text here; set elsewhere, it would stay in the old language.
void TApplicationSettingsPage::RetranslateUi()
{
    m_header->SetTexts(tr("Application"), tr("Configure basic application settings"), QString());

    m_importBand->setText(tr("Configuration Import"));
    m_importLabel->setText(tr("Import application configuration file"));
    AppSettingsImportBtn->setText(tr("Import"));
    AppSettingExportBtn->setText(tr("Export"));

    m_styleBand->setText(tr("Style Change"));
    m_styleLabel->setText(tr("Set application style"));

    m_languageBand->setText(tr("Language"));
    m_languageLabel->setText(tr("Set language"));
    // The texts change in place, so the chosen item stays chosen.
    for (int language = 0; language < kLanguageCount; ++language)
        AppLangComboBox->setItemText(language, LanguageText(language));

    m_helpBand->setText(tr("Help Setting"));
    m_helpLabel->setText(tr("Set whether to display the help screen"));
    AppConnectHelpCheckBox->setText(tr("Displays the connection procedure."));

    m_versionBand->setText(tr("Version"));
    m_versionGroup->setTitle(tr("Set application version"));
    m_autoUpdateGroup->setTitle(tr("Automatic Update"));
    AppAutoUpdateCheckBox->setText(tr("Update automatically"));
    m_versionInfoGroup->setTitle(tr("Version Information"));
    m_versionCaption->setText(tr("Version："));
    m_updateGroup->setTitle(tr("Version Update"));
    m_updateLabel->setText(tr("Update application version"));
    AppUpdateExcuteBtn->setText(tr("Update"));
    m_initGroup->setTitle(tr("Initialization"));
    m_initLabel->setText(tr("Initialize application settings"));
    AppInitExcuteBtn->setText(tr("Initialization"));
    m_networkGroup->setTitle(tr("Network settings"));
    m_networkLabel->setText(tr("Set up the proxy server"));
    AppNetworkExcuteBtn->setText(tr("Setting"));
}

void TApplicationSettingsPage::changeEvent(QEvent *event)
{
    // The base class handles the event first, then the captions are replaced. UpdateAppLanguage
    // delivers this event at once, so the page is translated before that method goes on.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

// The setters used here do not send the signals Connect listens to, so a refresh is not reported
// to the owner as a user's action. The version is read from the program and not from the settings.
void TApplicationSettingsPage::Refresh(const TAppSettings &settings, const QString &activeStyle)
{
    ShowActiveStyle(activeStyle);
    ShowLanguage(settings.Language);
    AppAutoUpdateCheckBox->setChecked(settings.AutoUpDate);
    AppVersionLabel->setText(ProgramVersion());
    AppConnectHelpCheckBox->setChecked(settings.ConnectHelp);
}

// A name that is not listed makes the search return -1, which clears the chooser just as an empty
// name does.
void TApplicationSettingsPage::ShowActiveStyle(const QString &styleName)
{
    // Style names are matched without regard to case, as the style manager does.
    AppStyleComboBox->setCurrentIndex(
        styleName.isEmpty() ? -1 : AppStyleComboBox->findText(styleName, Qt::MatchFixedString));
}

void TApplicationSettingsPage::ShowLanguage(int language)
{
    // Language 2 selects the third item, while -1 or 3 clears the choice instead of leaving the
    // previous one standing.
    AppLangComboBox->setCurrentIndex(language >= 0 && language < kLanguageCount ? language : -1);
}

QString TApplicationSettingsPage::ChosenStyle() const
{
    // Gives an empty text for no item, which AppStyleComboBoxChange takes as nothing to do.
    return AppStyleComboBox->currentIndex() < 0 ? QString() : AppStyleComboBox->currentText();
}

int TApplicationSettingsPage::ChosenLanguage() const
{
    // The position needs no conversion because the items stand in the order of the language
    // numbers. Callers must expect -1 when no item is chosen.
    return AppLangComboBox->currentIndex();
}

} // namespace davro
