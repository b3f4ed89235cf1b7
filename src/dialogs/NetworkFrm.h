#pragma once

// The network settings dialog: how the update part reaches its server (no
// proxy, the system's proxy settings, or an explicit proxy with an optional
// account). The choice takes effect at the next start of the program.
//
// The dialog edits a record of its own. SetProxySetting copies the caller's
// record in and fills the fields; OK checks the fields (an explicit proxy
// needs a host name or IPv4 address and a port 1..65535, else a message
// says so and the dialog stays open) and fills the dialog's record;
// GetProxySetting hands out a new copy of that record, which the caller
// stores or drops. Nothing typed reaches the caller's record, so Cancel
// here, or Cancel of the dialog that stores the copy, undoes it all.
//
// The password is masked, cannot be copied out of its field and is never
// written to a trace. Every prompt goes through the TMsgBox it is given.

#include "dialogs/ProxyFieldEnabling.h"
#include "model/ProxyAppSettings.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace davro {

class TMsgBox;

class TNetworkFrm : public QDialog {
    Q_OBJECT

public:
    // FormCreate: the controls, "Do not use a proxy server" chosen.
    explicit TNetworkFrm(TMsgBox &msgBox, QWidget *parent = nullptr);

    // Copies record in: the choice of its Method (1, 2 or 3; another value
    // leaves the choice as it is), the address, the port in decimal, the
    // credentials box, the account and the password.
    void SetProxySetting(const TProxyAppSettings &record);
    // A new copy of the dialog's record: the one set, or after OK the one
    // the fields gave.
    ProxyAppSettingsPtr GetProxySetting() const;

    // The handlers of the controls.
    void ProxyNonRadioButtonClick();
    void ProxyIERadioButtonClick();
    void ProxyUseRadioButtonClick();
    void ProxyAuthCheckBoxClick();
    void NetworkOKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
    void FormShow();
    int SelectedMethod() const;
    void ApplyEnabling(const TProxyFieldEnabling &enabling);
    void ShowSettingError(const QString &text);

    TMsgBox &m_msgBox;
    TProxyAppSettings ProxySetting; // the dialog's own record
    TProxyFieldEnabling m_enabling;

    QGroupBox *GroupBox1;
    QButtonGroup *m_methods;
    QRadioButton *ProxyNonRadioButton;
    QRadioButton *ProxyIERadioButton;
    QRadioButton *ProxyUseRadioButton;
    QLabel *Label1;
    QLineEdit *EditAddr;
    QLabel *Label2;
    QLineEdit *EditPort;
    QCheckBox *ProxyAuthCheckBox;
    QLabel *Label3;
    QLineEdit *EditAuthAccount;
    QLabel *Label4;
    QLineEdit *EditAuthPass;
    QLabel *Label5;
    QPushButton *NetworkOKButton;
    QPushButton *NetworkCancelButton;
};

} // namespace davro
