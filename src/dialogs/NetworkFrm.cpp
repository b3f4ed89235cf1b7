/*
 * Shows the proxy settings, lets the user edit them and takes them over only when OK finds them
 * valid. SetProxySetting fills the controls from a record, FormShow works out which fields are
 * enabled, and each click on a choice derives the next enabling from the one kept in m_enabling.
 * OK gathers the controls into one input, has ApplyProxyInput check it against a copy of the
 * record, and stores that copy on success. GetProxySetting is meant to be read after that.
 */
#include "dialogs/NetworkFrm.h"

#include "dialogs/ProxyInput.h"
#include "display/DisplayFonts.h"
#include "model/AppCommon.h"
#include "model/MsgBox.h"
#include "platform/DebugOutput.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

namespace davro {

namespace {

constexpr int kFieldIndent = 20; // fields stand indented under the control that enables them

// A control owned by parent, named as the dialog's controls are known.
template <typename Control>
Control *NewNamed(const char *name, QWidget *parent)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// For fields that take ASCII only: no input method composes into them.
void SwitchInputMethodOff(QLineEdit *edit)
{
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
}

// Lays out two label and edit pairs in one grid, so that both edits start at the same column and
// take the spare width. The buddies let a label's shortcut key move the focus to its edit. The
// caller must add the grid to a layout, which then owns it.
QGridLayout *NewFieldGrid(QLabel *firstLabel, QLineEdit *firstEdit, QLabel *secondLabel,
                          QLineEdit *secondEdit)
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(kFieldIndent, 0, 0, 0);
    grid->addWidget(firstLabel, 0, 0);
    grid->addWidget(firstEdit, 0, 1);
    grid->addWidget(secondLabel, 1, 0);
    grid->addWidget(secondEdit, 1, 1);
    grid->setColumnStretch(1, 1);
    firstLabel->setBuddy(firstEdit);
    secondLabel->setBuddy(secondEdit);
    return grid;
}

} // namespace

// GroupBox1 is the parent of the controls created after it, so it must stay declared before them:
// members are initialised in the order of their declaration, not of this list.
TNetworkFrm::TNetworkFrm(TMsgBox &msgBox, QWidget *parent)
    : QDialog(parent), m_msgBox(msgBox), GroupBox1(NewNamed<QGroupBox>("GroupBox1", this)),
      m_methods(new QButtonGroup(this)),
      ProxyNonRadioButton(NewNamed<QRadioButton>("ProxyNonRadioButton", GroupBox1)),
      ProxyIERadioButton(NewNamed<QRadioButton>("ProxyIERadioButton", GroupBox1)),
      ProxyUseRadioButton(NewNamed<QRadioButton>("ProxyUseRadioButton", GroupBox1)),
      Label1(NewNamed<QLabel>("Label1", GroupBox1)), EditAddr(NewNamed<QLineEdit>("EditAddr", GroupBox1)),
      Label2(NewNamed<QLabel>("Label2", GroupBox1)), EditPort(NewNamed<QLineEdit>("EditPort", GroupBox1)),
      ProxyAuthCheckBox(NewNamed<QCheckBox>("ProxyAuthCheckBox", GroupBox1)),
      Label3(NewNamed<QLabel>("Label3", GroupBox1)),
      EditAuthAccount(NewNamed<QLineEdit>("EditAuthAccount", GroupBox1)),
      Label4(NewNamed<QLabel>("Label4", GroupBox1)),
      EditAuthPass(NewNamed<QLineEdit>("EditAuthPass", GroupBox1)), Label5(NewNamed<QLabel>("Label5", this)),
      NetworkOKButton(NewNamed<QPushButton>("NetworkOKButton", this)),
      NetworkCancelButton(NewNamed<QPushButton>("NetworkCancelButton", this))
{
    setObjectName(QStringLiteral("TNetworkFrm"));
    QFont dialogFont = font();
    dialogFont.setFamily(TDisplayFonts::UiFace);
    setFont(dialogFont);

    // The ids are the values of the record's Method, so SetProxySetting can find a button by
    // Method and SelectedMethod can return the checked id directly.
    m_methods->addButton(ProxyNonRadioButton, ProxyNone);
    m_methods->addButton(ProxyIERadioButton, ProxySystem);
    m_methods->addButton(ProxyUseRadioButton, ProxyExplicit);
    ProxyNonRadioButton->setChecked(true);

    // Keeps anything but digits from being typed. It also lets an empty text or 99999 through, so
    // the range is left to the check on OK.
    EditPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditPort));
    SwitchInputMethodOff(EditPort);
    SwitchInputMethodOff(EditAuthAccount);
    // Masked with "*"; a password field also refuses copy and cut. The echo
    // mode turns the input method on again, so it is switched off after it.
    EditAuthPass->setEchoMode(QLineEdit::Password);
    EditAuthPass->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    SwitchInputMethodOff(EditAuthPass);
    Label5->setWordWrap(true);

    // clicked comes from the user, not from setChecked. Filling the controls in SetProxySetting
    // therefore runs none of these handlers.
    connect(ProxyNonRadioButton, &QRadioButton::clicked, this, [this] { ProxyNonRadioButtonClick(); });
    connect(ProxyIERadioButton, &QRadioButton::clicked, this, [this] { ProxyIERadioButtonClick(); });
    connect(ProxyUseRadioButton, &QRadioButton::clicked, this, [this] { ProxyUseRadioButtonClick(); });
    connect(ProxyAuthCheckBox, &QCheckBox::clicked, this, [this] { ProxyAuthCheckBoxClick(); });
    connect(NetworkOKButton, &QPushButton::clicked, this, [this] { NetworkOKButtonClick(); });
    connect(NetworkCancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *group = new QVBoxLayout(GroupBox1);
    group->addWidget(ProxyNonRadioButton);
    group->addWidget(ProxyIERadioButton);
    group->addWidget(ProxyUseRadioButton);
    group->addLayout(NewFieldGrid(Label1, EditAddr, Label2, EditPort));
    group->addWidget(ProxyAuthCheckBox);
    group->addLayout(NewFieldGrid(Label3, EditAuthAccount, Label4, EditAuthPass));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(NetworkOKButton);
    buttons->addWidget(NetworkCancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(Label5);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Both calls need every control to exist. The enabling here matches the initial choice of no
    // proxy and an unchecked credentials box, and gives m_enabling a defined start for the first
    // click.
    RetranslateUi();
    ApplyEnabling(TProxyFieldEnabling::OnShow(false, false));
}

void TNetworkFrm::RetranslateUi()
{
    setWindowTitle(tr("Network settings"));
    GroupBox1->setTitle(tr("Proxy server"));
    ProxyNonRadioButton->setText(tr("Do not use a proxy server"));
    ProxyIERadioButton->setText(tr("Use the system proxy settings"));
    ProxyUseRadioButton->setText(tr("Use a proxy server"));
    Label1->setText(tr("Address："));
    Label2->setText(tr("Port："));
    ProxyAuthCheckBox->setText(tr("Use credentials"));
    Label3->setText(tr("Account："));
    Label4->setText(tr("Password："));
    Label5->setText(tr("※The settings will be reflected by restarting DAVRO."));
    NetworkOKButton->setText(tr("OK"));
    NetworkCancelButton->setText(tr("Cancel"));
}

// Sets the texts again when the application's language changes, so an open dialog follows at once.
// Only captions are touched; what was typed stays.
void TNetworkFrm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

// Call it before the dialog is shown: it sets the controls but not their enabling, which FormShow
// derives from them.
void TNetworkFrm::SetProxySetting(const TProxyAppSettings &record)
{
    ProxySetting = record;
    // button() gives null for an id that no radio button has, and the present choice then stays.
    if (QAbstractButton *choice = m_methods->button(record.Method))
        choice->setChecked(true);
    EditAddr->setText(record.IpAddr);
    EditPort->setText(QString::number(record.PortNum));
    ProxyAuthCheckBox->setChecked(record.AuthEnable);
    EditAuthAccount->setText(record.AuthUser);
    EditAuthPass->setText(record.AuthPass);
}

ProxyAppSettingsPtr TNetworkFrm::GetProxySetting() const
{
    return ProxySetting.Clone();
}

void TNetworkFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. The enabling is worked out only when the program itself shows the dialog.
    if (!event->spontaneous())
        FormShow();
}

// Starts from the controls as they stand, not from m_enabling, which may still describe the state
// before SetProxySetting.
void TNetworkFrm::FormShow()
{
    ApplyEnabling(
        TProxyFieldEnabling::OnShow(ProxyUseRadioButton->isChecked(), ProxyAuthCheckBox->isChecked()));
}

void TNetworkFrm::ProxyNonRadioButtonClick()
{
    ApplyEnabling(m_enabling.AfterMethodClick(ProxyNone));
}

void TNetworkFrm::ProxyIERadioButtonClick()
{
    ApplyEnabling(m_enabling.AfterMethodClick(ProxySystem));
}

void TNetworkFrm::ProxyUseRadioButtonClick()
{
    ApplyEnabling(m_enabling.AfterMethodClick(ProxyExplicit));
}

// The box has already changed when clicked arrives, so isChecked gives the new state.
void TNetworkFrm::ProxyAuthCheckBoxClick()
{
    ApplyEnabling(m_enabling.AfterCredentialsClick(ProxyAuthCheckBox->isChecked()));
}

// Must be the only place that changes the enabling of these four edits: the click handlers compute
// the next state from m_enabling, which would otherwise no longer match the screen. A disabled
// edit keeps its text, and OK still reads it.
void TNetworkFrm::ApplyEnabling(const TProxyFieldEnabling &enabling)
{
    m_enabling = enabling;
    EditAddr->setEnabled(enabling.Address);
    EditPort->setEnabled(enabling.Address);
    EditAuthAccount->setEnabled(enabling.Account);
    EditAuthPass->setEnabled(enabling.Account);
}

// checkedId gives -1 when no button is checked; that counts as no proxy.
int TNetworkFrm::SelectedMethod() const
{
    const int method = m_methods->checkedId();
    return method == -1 ? ProxyNone : method;
}

void TNetworkFrm::NetworkOKButtonClick()
{
    // The order must follow the members of TProxyFormInput. Address and port, like account and
    // password, are neighbouring strings, so swapping them would still compile.
    const TProxyFormInput input{SelectedMethod(),        EditAddr->text(),
                                EditPort->text(),        ProxyAuthCheckBox->isChecked(),
                                EditAuthAccount->text(), EditAuthPass->text()};
    // The check works on a copy, so a refused input leaves ProxySetting as it was, whatever was
    // written to the copy before the refusal.
    TProxyAppSettings edited = ProxySetting;
    switch (ApplyProxyInput(input, edited)) {
    case TProxyInputResult::AddressRefused:
        DebugOutput(QStringLiteral("[DBG] TNetworkFrm : the proxy address is no host name or IPv4 address"));
        ShowSettingError(tr("'Please enter the host name or IP address'"));
        // The focus goes to the refused field once the message has been dealt with, and the return
        // leaves the dialog open without accept.
        EditAddr->setFocus();
        return;
    case TProxyInputResult::PortRefused:
        DebugOutput(QStringLiteral("[DBG] TNetworkFrm : the proxy port is not a number from 1 to 65535"));
        ShowSettingError(tr("Please enter a port number from 1 to 65535."));
        EditPort->setFocus();
        return;
    case TProxyInputResult::Applied: break;
    }
    // Must come before accept, so that a caller who sees the dialog accepted gets the new values
    // from GetProxySetting.
    ProxySetting = edited;
    // The account and the password stay out of the trace.
    DebugOutput(QStringLiteral("[DBG] TNetworkFrm : proxy method %1, credentials %2")
                    .arg(QString::number(ProxySetting.Method),
                         ProxySetting.AuthEnable ? QStringLiteral("on") : QStringLiteral("off")));
    accept();
}

void TNetworkFrm::ShowSettingError(const QString &text)
{
    m_msgBox.Show(text, tr("Setting error"), DlgWarning, BtnOK, BtnOK);
}

} // namespace davro
