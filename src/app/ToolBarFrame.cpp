/*
 * Lays out one row of fixed-size controls around a stretching logo and turns clicks into calls of
 * the std::function members. The hamburger and help clicks only forward to their callback, and do
 * nothing when it is empty. The settings click is a sequence that can stop early, and its order
 * decides what a refusal leaves untouched. The logo alone follows the window's width: each resize
 * draws it anew for the space the row leaves it.
 */
#include "app/ToolBarFrame.h"

#include "dialogs/SettingFrm.h"
#include "display/ClickableLabel.h"
#include "display/Pictures.h"
#include "model/AppSettings.h"
#include "platform/DebugOutput.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace davro {

namespace {

// The label belongs to parent. A picture that is not found is only traced, so the control stays
// blank but can still be clicked.
TClickableLabel *PictureButton(const QString &objectName, const QString &picture, QWidget *parent)
{
    auto *icon = new TClickableLabel(parent);
    icon->setObjectName(objectName);
    icon->setFixedSize(TToolBarFrme::kIconSize, TToolBarFrme::kIconSize);
    icon->setAlignment(Qt::AlignCenter);
    icon->setCursor(Qt::PointingHandCursor);
    const QPixmap pixmap = TPictures::Pixmap(picture, icon->size(), parent->devicePixelRatioF());
    if (pixmap.isNull())
        DebugOutput(QStringLiteral("[DBG] TToolBarFrme : no picture named %1").arg(picture));
    else
        icon->setPixmap(pixmap);
    return icon;
}

QWidget *Spacer(const QString &objectName, int width, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(objectName);
    panel->setFixedWidth(width);
    return panel;
}

} // namespace

TToolBarFrme::TToolBarFrme(QWidget *parent)
    : QWidget(parent), m_hamburgerListButton(new QPushButton(QStringLiteral("\u2261"), this)),
      m_logoIcon(new QLabel(this)), m_helpIcon(PictureButton(QStringLiteral("HelpIcon"), HelpPicture, this)),
      m_settingIcon(PictureButton(QStringLiteral("SettingIcon"), SettingPicture, this))
{
    setObjectName(QStringLiteral("TToolBarFrme1"));
    setFixedHeight(kHeight);

    m_hamburgerListButton->setObjectName(QStringLiteral("HamburgerListButton"));
    m_hamburgerListButton->setFixedSize(kHamburgerWidth, kHeight);
    QFont symbol = m_hamburgerListButton->font();
    symbol.setPixelSize(24);
    m_hamburgerListButton->setFont(symbol);
    m_hamburgerListButton->setFlat(true);

    m_logoIcon->setObjectName(QStringLiteral("LogoIcon"));
    m_logoIcon->setAlignment(Qt::AlignCenter);
    // Without a minimum of its own the label would ask for the width of the pixmap it shows, and
    // the toolbar could not shrink below the last logo drawn. A minimum of 0 would count as not
    // set.
    m_logoIcon->setMinimumWidth(1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(4);
    row->addWidget(m_hamburgerListButton);
    row->addWidget(Spacer(QStringLiteral("Panel1"), 4, this));
    // The logo has the only stretch factor and so takes the remaining width. The other widgets
    // need 123, the five gaps 20 and the right margin 4, so a toolbar 800 wide leaves it 653.
    row->addWidget(m_logoIcon, 1);
    row->addWidget(m_helpIcon, 0, Qt::AlignVCenter);
    row->addWidget(Spacer(QStringLiteral("Panel2"), 4, this));
    row->addWidget(m_settingIcon, 0, Qt::AlignVCenter);

    connect(m_hamburgerListButton, &QPushButton::clicked, this, &TToolBarFrme::HamburgerListButtonClick);
    connect(m_helpIcon, &TClickableLabel::clicked, this, &TToolBarFrme::HelpIconClick);
    connect(m_settingIcon, &TClickableLabel::clicked, this, &TToolBarFrme::SettingIconClick);
}

TToolBarFrme::~TToolBarFrme() = default;

QSize TToolBarFrme::sizeHint() const
{
    return {QWidget::sizeHint().width(), kHeight};
}

void TToolBarFrme::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ShowLogo();
}

void TToolBarFrme::ShowLogo()
{
    // The logo fills the middle with its proportions kept.
    const QSize box = m_logoIcon->contentsRect().size();
    // A label without any area gives no size to scale the logo to.
    if (box.isEmpty())
        return;
    const QPixmap logo = TPictures::Pixmap(LogoPicture, box, devicePixelRatioF());
    if (!logo.isNull())
        m_logoIcon->setPixmap(logo);
}

void TToolBarFrme::HamburgerListButtonClick()
{
    if (SwitchSidePanel)
        SwitchSidePanel();
}

void TToolBarFrme::HelpIconClick()
{
    if (ShowHelpFile)
        ShowHelpFile();
}

void TToolBarFrme::SettingIconClick()
{
    if (!SettingFrm)
        return;
    TSettingFrm &dialog = SettingFrm();
    // Handed over at each click, not just once, so that the dialog uses the callbacks as they are
    // set now; an empty one arrives empty.
    dialog.GetAppSettingsFromMain = GetAppSettingsFromMain;
    dialog.GetEnableComPort = GetEnableComPort;
    dialog.StartUpdate = StartUpdate;
    dialog.SoftWare_Get_Proxyflag = SoftWare_Get_Proxyflag;
    dialog.CheckVersion = CheckVersion;
    dialog.NoticeUpdateAppLang = NoticeUpdateAppLang;
    dialog.GetScanBLEDevice = GetScanBLEDevice;
    dialog.ScanStopBLEDevice = ScanStopBLEDevice;

    // An empty callback counts as consent; only one that returns false keeps the dialog shut. It
    // is asked before the shortcuts are cleared, so after a refusal they are still in force.
    if (DisconnectDeviceAll && !DisconnectDeviceAll())
        return;
    if (UnRegisterShortcut)
        UnRegisterShortcut();

    const int result = ShowSettingFrm ? ShowSettingFrm(dialog) : dialog.exec();
    // Any result but Accepted leads to RestoreShortcut. After OK the edited copy goes to
    // UpdateSettings, and the keys are not restored from here.
    if (result == QDialog::Accepted) {
        const std::shared_ptr<TAppSettings> &edited = dialog.WorkingCopy();
        if (UpdateSettings)
            UpdateSettings(edited);
        DebugOutput(QStringLiteral("[DBG] SettingIconClick ") + edited->Style);
    } else if (RestoreShortcut) {
        RestoreShortcut();
    }
}

} // namespace davro
