// The network settings dialog: filled from a record, fields turned on and
// off by the clicks, OK handing out an edited copy, Cancel and refused
// fields leaving the record alone, and the password kept out of sight.

#include "dialogs/NetworkFrm.h"
#include "model/AppCommon.h"

#include "CaseName.h"
#include "QtPrinters.h"
#include "RecordingMsgBox.h"
#include "TraceCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using namespace davro;

namespace {

// Works the network settings dialog through its real widgets, found by object name: Open fills it
// from a record and shows it, a test clicks and types, OK or Cancel closes it, and GetProxySetting
// returns what it then holds. This record is the usual starting point and sets each field that
// ExpectSameRecord compares, so a lost value is noticed. Message boxes go to a recorder, which
// lets a refused OK return at once and be checked.
TProxyAppSettings SystemProxyRecord()
{
    TProxyAppSettings record;
    record.Method = ProxySystem;
    record.IpAddr = QStringLiteral("proxy1");
    record.PortNum = 8080;
    record.AuthEnable = true;
    record.AuthUser = QStringLiteral("operator");
    record.AuthPass = QStringLiteral("Pa55word");
    record.ProxyRet = ProxyFound;
    return record;
}

// Compares field by field, so a failure names the field that differs and the remaining ones are
// still checked. A field added to the record has to be added here, or its loss goes unnoticed.
void ExpectSameRecord(const TProxyAppSettings &actual, const TProxyAppSettings &expected)
{
    EXPECT_EQ(actual.Method, expected.Method);
    EXPECT_EQ(actual.IpAddr, expected.IpAddr);
    EXPECT_EQ(actual.PortNum, expected.PortNum);
    EXPECT_EQ(actual.AuthEnable, expected.AuthEnable);
    EXPECT_EQ(actual.AuthUser, expected.AuthUser);
    EXPECT_EQ(actual.AuthPass, expected.AuthPass);
    EXPECT_EQ(actual.ProxyRet, expected.ProxyRet);
}

class NetworkFrmTest : public ::testing::Test {
protected:
    // Filled from record and shown, as the settings dialog opens it.
    void Open(const TProxyAppSettings &record)
    {
        // The record goes in before the dialog is shown, and no click takes place in between. The
        // state tested right after Open therefore comes from filling alone.
        dialog.SetProxySetting(record);
        dialog.show();
    }

    // Widget may be a base class of the real control: QAbstractButton finds radio buttons and
    // check boxes alike. The name is the object name given in the dialog, so renaming a control
    // there breaks the tests here.
    template <typename Widget>
    Widget &Control(const char *name)
    {
        auto *widget = dialog.findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    QLineEdit &Edit(const char *name) { return Control<QLineEdit>(name); }
    QRadioButton &Choice(const char *name) { return Control<QRadioButton>(name); }
    QCheckBox &Credentials() { return Control<QCheckBox>("ProxyAuthCheckBox"); }
    void PressOk() { Control<QPushButton>("NetworkOKButton").click(); }

    // Which of the four fields take input: address, port, account, password.
    std::string Enabled()
    {
        // One digit per field in the order of the list: "0011" means that address and port are off
        // while account and password are on.
        std::string enabled;
        for (const char *name : {"EditAddr", "EditPort", "EditAuthAccount", "EditAuthPass"})
            enabled += Edit(name).isEnabled() ? '1' : '0';
        return enabled;
    }

    // The dialog is constructed with this recorder, so it has to be declared first.
    test::RecordingMsgBox msgBox;
    TNetworkFrm dialog{msgBox};
};

TEST_F(NetworkFrmTest, SystemProxyRecordShowsItsFieldsFilledButOff)
{
    Open(SystemProxyRecord());

    EXPECT_TRUE(Choice("ProxyIERadioButton").isChecked());
    EXPECT_EQ(Edit("EditAddr").text(), "proxy1");
    EXPECT_EQ(Edit("EditPort").text(), "8080");
    EXPECT_TRUE(Credentials().isChecked());
    EXPECT_EQ(Edit("EditAuthAccount").text(), "operator");
    // Address and port are off although they are filled. The account and password are on because
    // the record has AuthEnable set.
    EXPECT_EQ(Enabled(), "0011");
}

TEST_F(NetworkFrmTest, UnknownMethodKeepsTheDesignedChoice)
{
    TProxyAppSettings record = SystemProxyRecord();
    // A number that matches no choice, so the "no proxy" button stays checked.
    record.Method = 9;
    Open(record);

    EXPECT_TRUE(Choice("ProxyNonRadioButton").isChecked());
    // Filling does not act like a click on the "no proxy" choice: such a click turns the
    // credential fields off and would give "0000".
    EXPECT_EQ(Enabled(), "0011");
}

// The clicks as the user makes them, and the fields on after each.
TEST_F(NetworkFrmTest, ClicksTurnTheirFieldsOnAndOff)
{
    Open(SystemProxyRecord());
    struct Step {
        const char *Click;
        const char *Enabled;
    };
    // The check box keeps its tick while "no proxy" switches its fields off. That explains the
    // last three steps: the explicit proxy gives "1100" although the box is ticked, the next click
    // on the box unticks it and leaves "1100", and the one after ticks it again and gives "1111".
    for (const Step step : {Step{"ProxyUseRadioButton", "1111"}, Step{"ProxyAuthCheckBox", "1100"},
                            Step{"ProxyAuthCheckBox", "1111"}, Step{"ProxyIERadioButton", "0011"},
                            Step{"ProxyNonRadioButton", "0000"}, Step{"ProxyUseRadioButton", "1100"},
                            Step{"ProxyAuthCheckBox", "1100"}, Step{"ProxyAuthCheckBox", "1111"}}) {
        // A click toggles the button and emits clicked(), as the mouse would; setChecked() emits
        // no clicked().
        Control<QAbstractButton>(step.Click).click();
        EXPECT_EQ(Enabled(), step.Enabled) << "after " << step.Click;
    }
}

TEST_F(NetworkFrmTest, NoProxyKeepsTheCredentialsBoxAndStoresIt)
{
    TProxyAppSettings record = SystemProxyRecord();
    record.Method = ProxyExplicit;
    Open(record);
    Choice("ProxyNonRadioButton").click();

    // The tick stays although both credential fields are now off, and OK stores it as AuthEnable.
    EXPECT_TRUE(Credentials().isChecked());
    PressOk();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const ProxyAppSettingsPtr stored = dialog.GetProxySetting();
    EXPECT_EQ(stored->Method, ProxyNone);
    EXPECT_TRUE(stored->AuthEnable);
    EXPECT_EQ(stored->IpAddr, "proxy1"); // kept for a later switch back
    EXPECT_EQ(stored->PortNum, 8080);
}

TEST_F(NetworkFrmTest, OkHandsOutAnEditedCopy)
{
    const TProxyAppSettings original = SystemProxyRecord();
    Open(original);
    Choice("ProxyUseRadioButton").click();
    Edit("EditAddr").setText(QStringLiteral("10.0.0.1"));
    Edit("EditPort").setText(QStringLiteral("3128"));
    Edit("EditAuthAccount").setText(QStringLiteral("inspector"));
    Edit("EditAuthPass").setText(QStringLiteral("n3w"));
    PressOk();

    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(msgBox.Calls.empty());
    const ProxyAppSettingsPtr edited = dialog.GetProxySetting();
    EXPECT_EQ(edited->Method, ProxyExplicit);
    EXPECT_EQ(edited->IpAddr, "10.0.0.1");
    EXPECT_EQ(edited->PortNum, 3128);
    EXPECT_EQ(edited->AuthUser, "inspector");
    EXPECT_EQ(edited->AuthPass, "n3w");
    // None of the edited fields feeds this value; it is carried over from the record.
    EXPECT_EQ(edited->ProxyRet, ProxyFound);

    // Each hand-out is an object of its own, which the caller may keep or drop.
    edited->IpAddr = QStringLiteral("changed by the caller");
    EXPECT_EQ(dialog.GetProxySetting()->IpAddr, "10.0.0.1");
    // Both results are alive during the comparison, so equal pointers could only mean one shared
    // object.
    EXPECT_NE(dialog.GetProxySetting(), dialog.GetProxySetting());
}

TEST_F(NetworkFrmTest, CancelLeavesTheRecordAsItWasSet)
{
    const TProxyAppSettings original = SystemProxyRecord();
    Open(original);
    Choice("ProxyUseRadioButton").click();
    Edit("EditAddr").setText(QStringLiteral("proxy.example.com"));
    Edit("EditPort").setText(QStringLiteral("3128"));
    // The box was ticked, so this click clears it and gives Cancel a changed flag to drop too.
    Credentials().click();
    Control<QPushButton>("NetworkCancelButton").click();

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // After Cancel the dialog returns the record it was filled from, not the texts still standing
    // in its fields.
    ExpectSameRecord(*dialog.GetProxySetting(), original);
}

struct RefusedCase {
    const char *Name;
    QString Address;
    QString Port;
    QString Message;
    // Object name of the field that must have the focus after the refusal.
    const char *FocusedField;
};

// Keeps test output readable: GoogleTest would otherwise print the bytes of the struct.
void PrintTo(const RefusedCase &tested, std::ostream *os)
{
    *os << tested.Name;
}

class NetworkFrmRefusalTest : public NetworkFrmTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(NetworkFrmRefusalTest, ExplicitProxyNeedsAHostAndAPort)
{
    TProxyAppSettings original = SystemProxyRecord();
    // An explicit proxy turns address and port on. A disabled field could not take the focus that
    // is checked below.
    original.Method = ProxyExplicit;
    Open(original);
    Edit("EditAddr").setText(GetParam().Address);
    Edit("EditPort").setText(GetParam().Port);
    PressOk();

    // Guards the access to Calls[0], and shows that one refusal gives one message.
    ASSERT_EQ(msgBox.Calls.size(), 1u);
    EXPECT_EQ(msgBox.Calls[0].Text, GetParam().Message);
    EXPECT_EQ(msgBox.Calls[0].Caption, "Setting error");
    EXPECT_EQ(msgBox.Calls[0].Type, DlgWarning);
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open for a correction";
    // Asks the dialog for its own focus child, which works even when the window is not the active
    // one.
    EXPECT_EQ(dialog.focusWidget(), &Edit(GetParam().FocusedField));
    ExpectSameRecord(*dialog.GetProxySetting(), original);
}

// Each case spoils one field and leaves the other valid, so the message can only come from that
// field. 65536 is the first number above the valid range.
INSTANTIATE_TEST_SUITE_P(
    Fields, NetworkFrmRefusalTest,
    ::testing::Values(RefusedCase{"AddressWithPath", QStringLiteral("x.example.com/evil"),
                                  QStringLiteral("8080"),
                                  QStringLiteral("'Please enter the host name or IP address'"), "EditAddr"},
                      RefusedCase{"PortOutOfRange", QStringLiteral("proxy.example.com"),
                                  QStringLiteral("65536"),
                                  QStringLiteral("Please enter a port number from 1 to 65535."), "EditPort"}),
    test::CaseName());

TEST_F(NetworkFrmTest, PasswordIsMaskedAndCannotBeCopied)
{
    Open(SystemProxyRecord());
    QLineEdit &password = Edit("EditAuthPass");

    EXPECT_EQ(password.echoMode(), QLineEdit::Password);
    // "Pa55word" has eight characters, and one mask character stands for each.
    EXPECT_EQ(password.displayText(), QString(8, u'*'));
    // A known text is put on the clipboard first, so that a copy which does nothing can be told
    // from one that empties it.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    password.selectAll();
    password.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

TEST_F(NetworkFrmTest, TracesNeverHoldThePassword)
{
    // Starts before Open, so that lines written while the dialog is being filled count too.
    const test::TraceCapture traces;
    TProxyAppSettings record = SystemProxyRecord();
    record.Method = ProxyExplicit;
    Open(record);
    // Zero lies just below the valid range, so the first OK is refused and leaves its line as
    // well.
    Edit("EditPort").setText(QStringLiteral("0"));
    PressOk(); // refused
    Edit("EditPort").setText(QStringLiteral("8080"));
    PressOk();

    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Without this check the loop would pass on an empty list of lines.
    ASSERT_GE(traces.Lines().size(), 2) << "the refusal and the choice are traced";
    for (const QString &line : traces.Lines())
        EXPECT_FALSE(line.contains(QStringLiteral("Pa55word"))) << line.toStdString();
}

} // namespace
