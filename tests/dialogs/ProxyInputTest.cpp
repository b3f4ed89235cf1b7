// The proxy dialog's rules without a screen: which texts pass as address and
// port, which fields a choice turns on and off, and what OK makes of the
// fields.

#include "dialogs/ProxyInput.h"
#include "dialogs/ProxyFieldEnabling.h"
#include "model/AppCommon.h"

#include "CaseName.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace davro {
// Found by argument-dependent lookup for failure messages.
inline void PrintTo(const TProxyFieldEnabling &enabling, std::ostream *os)
{
    *os << "{Address " << enabling.Address << ", Account " << enabling.Account << "}";
}
} // namespace davro

using namespace davro;

namespace {

// ---------------------------------------------------------------------------
// Address

struct AddressCase {
    const char *Name;
    QString Text;
    bool Accepted;
};

// GoogleTest finds this overload through the namespace of AddressCase and prints the case name,
// instead of falling back to a dump of the object's bytes.
void PrintTo(const AddressCase &tested, std::ostream *os)
{
    *os << tested.Name;
}

// Adds nothing to the base class; it only ties the address table to the test body.
class ProxyAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ProxyAddressTest, WholeTextMustBeAHostNameOrAnIpv4Address)
{
    // The text goes into the failure message because the comparison itself would show only true or
    // false.
    EXPECT_EQ(IsProxyHostOrAddress(GetParam().Text), GetParam().Accepted) << GetParam().Text.toStdString();
}

// The long names sit on the limits of DNS: a label has at most 63 characters, a name at most 253.
// Three labels of 63 with their dots make 192, so a last label of 61 gives 253 and passes, while
// 62 gives 254 and fails. Digits and dots alone pass only as a full IPv4 address, hence the
// refusals of 8080, 10.0.1 and 256.1.1.1. The cases with a trailing line break matter because $ in
// many regular expressions also matches just before a final line break.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProxyAddressTest,
    ::testing::Values(
        AddressCase{"HostName", QStringLiteral("proxy.example.com"), true},
        AddressCase{"OneLetterLabels", QStringLiteral("x.example.com"), true},
        AddressCase{"IntranetName", QStringLiteral("proxy1"), true},
        AddressCase{"DigitsOnlyName", QStringLiteral("8080"), false},
        AddressCase{"HyphenInside", QStringLiteral("web-proxy.corp-1.example"), true},
        AddressCase{"Ipv4", QStringLiteral("10.0.0.1"), true},
        AddressCase{"Ipv4Limits", QStringLiteral("255.255.255.0"), true},
        AddressCase{"EmptyLabel", QStringLiteral("a..b"), false},
        AddressCase{"Blanks", QStringLiteral("host name with blanks"), false},
        AddressCase{"PathAfterHost", QStringLiteral("x.example.com/evil"), false},
        AddressCase{"TextBeforeHost", QStringLiteral("evil proxy.example.com"), false},
        AddressCase{"TrailingLineBreak", QStringLiteral("proxy.example.com\n"), false},
        AddressCase{"LeadingHyphen", QStringLiteral("-proxy.example.com"), false},
        AddressCase{"TrailingHyphen", QStringLiteral("proxy-.example.com"), false},
        AddressCase{"TrailingDot", QStringLiteral("proxy.example.com."), false},
        AddressCase{"LabelOf63", QString(63, u'a') + QStringLiteral(".example"), true},
        AddressCase{"LabelOf64", QString(64, u'a') + QStringLiteral(".example"), false},
        AddressCase{"NameOf253", (QString(63, u'a') + u'.').repeated(3) + QString(61, u'a'), true},
        AddressCase{"NameOf254", (QString(63, u'a') + u'.').repeated(3) + QString(62, u'a'), false},
        AddressCase{"WithPort", QStringLiteral("proxy.example.com:8080"), false},
        AddressCase{"NonAsciiLetter", QStringLiteral("pr\u00F6xy.example.com"), false},
        AddressCase{"Ipv4Over255", QStringLiteral("256.1.1.1"), false},
        AddressCase{"Ipv4WithJunk", QStringLiteral("10.0.0.1 junk"), false},
        AddressCase{"Ipv4ThreeParts", QStringLiteral("10.0.1"), false},
        AddressCase{"Ipv4LeadingZero", QStringLiteral("10.0.0.01"), false},
        AddressCase{"Ipv4TrailingLineBreak", QStringLiteral("10.0.0.1\n"), false},
        AddressCase{"Empty", QString(), false}),
    test::CaseName());

// ---------------------------------------------------------------------------
// Port

struct PortCase {
    const char *Name;
    QString Text;
    // An empty optional means that the text is refused as a port.
    std::optional<int> Port;
};

void PrintTo(const PortCase &tested, std::ostream *os)
{
    *os << tested.Name;
}

class ProxyPortTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(ProxyPortTest, DigitsOnlyFromOneTo65535)
{
    // Comparing optionals checks acceptance and value together: a refused text must give no number
    // at all, not 0.
    EXPECT_EQ(ProxyPortNumber(GetParam().Text), GetParam().Port) << GetParam().Text.toStdString();
}

// 65535 is the highest number a 16-bit port can hold. 99999999999 does not fit into a 32-bit int,
// so it checks that an overflow is refused rather than wrapped into range. The two Arabic-Indic
// characters are digits by Unicode and would pass QChar::isDigit, yet only 0 to 9 are accepted.
// Sign and blank are separate cases because general number parsers often tolerate them.
INSTANTIATE_TEST_SUITE_P(Texts, ProxyPortTest,
                         ::testing::Values(PortCase{"Zero", QStringLiteral("0"), std::nullopt},
                                           PortCase{"One", QStringLiteral("1"), 1},
                                           PortCase{"Usual", QStringLiteral("8080"), 8080},
                                           PortCase{"Highest", QStringLiteral("65535"), 65535},
                                           PortCase{"OneTooHigh", QStringLiteral("65536"), std::nullopt},
                                           PortCase{"BeyondInt", QStringLiteral("99999999999"), std::nullopt},
                                           PortCase{"LetterInside", QStringLiteral("8o80"), std::nullopt},
                                           PortCase{"Sign", QStringLiteral("+80"), std::nullopt},
                                           PortCase{"Negative", QStringLiteral("-80"), std::nullopt},
                                           PortCase{"Blank", QStringLiteral(" 80"), std::nullopt},
                                           PortCase{"ArabicIndicDigits", QStringLiteral("\u0668\u0660"),
                                                    std::nullopt},
                                           PortCase{"Empty", QString(), std::nullopt}),
                         test::CaseName());

// ---------------------------------------------------------------------------
// Which fields take input

// A start state and clicks; the clicks are choices (1..3) and, for 0 and
// -1, the credentials box now checked or unchecked.
constexpr int kCheck = 0;
// The two box codes are not positive while the method codes are, so the sign alone tells the two
// kinds of click apart.
constexpr int kUncheck = -1;

struct EnablingCase {
    const char *Name;
    // The two flags are the state in which the dialog opens; they go to OnShow before any click is
    // applied.
    bool ShownExplicit;
    bool ShownCredentials;
    // Applied from left to right. An empty list checks the state on opening alone.
    std::vector<int> Clicks;
    // Written as {Address, Account}.
    TProxyFieldEnabling Expected;
};

void PrintTo(const EnablingCase &tested, std::ostream *os)
{
    *os << tested.Name;
}

class ProxyFieldEnablingTest : public ::testing::TestWithParam<EnablingCase> {};

// Replays a whole click sequence and compares only the final state. Each step starts from the
// result of the one before, so the effect of the order is tested too.
TEST_P(ProxyFieldEnablingTest, EachClickChangesItsOwnFields)
{
    const EnablingCase &tested = GetParam();
    TProxyFieldEnabling enabling = TProxyFieldEnabling::OnShow(tested.ShownExplicit, tested.ShownCredentials);
    for (const int click : tested.Clicks) {
        // The After... methods return the new state, so the result has to be assigned back. Any
        // positive number goes to AfterMethodClick, including 7, which is no known method and must
        // change nothing.
        enabling =
            click > 0 ? enabling.AfterMethodClick(click) : enabling.AfterCredentialsClick(click == kCheck);
    }
    EXPECT_EQ(enabling, tested.Expected);
}

// CredentialsOnAfterNoProxy starts from {true, true}: no proxy gives {false, false}, unchecking
// the box leaves that, and checking it gives {false, true}. The address field stays off because
// the box governs only the account.
INSTANTIATE_TEST_SUITE_P(
    Paths, ProxyFieldEnablingTest,
    ::testing::Values(
        EnablingCase{"ShownNoProxyNoCredentials", false, false, {}, {false, false}},
        EnablingCase{"ShownNoProxyWithCredentials", false, true, {}, {false, true}},
        EnablingCase{"ShownExplicitWithCredentials", true, true, {}, {true, true}},
        EnablingCase{"NoProxyTurnsAllFieldsOff", true, true, {ProxyNone}, {false, false}},
        EnablingCase{"SystemTurnsOnlyAddressOff", true, true, {ProxySystem}, {false, true}},
        EnablingCase{"ExplicitTurnsOnlyAddressOn", false, false, {ProxyExplicit}, {true, false}},
        // After "no proxy" the account stays off until the box is clicked.
        EnablingCase{
            "ExplicitAfterNoProxyLeavesAccountOff", true, true, {ProxyNone, ProxyExplicit}, {true, false}},
        EnablingCase{"CredentialsOnAfterNoProxy", true, true, {ProxyNone, kUncheck, kCheck}, {false, true}},
        EnablingCase{"CredentialsOff", true, true, {kUncheck}, {true, false}},
        EnablingCase{"CredentialsOn", false, false, {kCheck}, {false, true}},
        EnablingCase{"OtherMethodChangesNothing", true, true, {7}, {true, true}}),
    test::CaseName());

// ---------------------------------------------------------------------------
// OK

TProxyAppSettings StoredRecord()
{
    // For the explicit proxy tests, each value the form can change differs from the input they
    // use, so a field that was not stored, or was stored despite a refusal, shows up.
    TProxyAppSettings record;
    record.Method = ProxySystem;
    record.IpAddr = QStringLiteral("proxy1");
    record.PortNum = 8080;
    record.AuthEnable = false;
    record.AuthUser = QStringLiteral("old user");
    record.AuthPass = QStringLiteral("old secret");
    // The form input carries no such value, so it must come through every call unchanged.
    record.ProxyRet = ProxyFound;
    return record;
}

// Compares the seven fields that StoredRecord sets. A field added to the settings has to be added
// here as well, or the refusal tests will not notice when it changes.
bool SameRecord(const TProxyAppSettings &a, const TProxyAppSettings &b)
{
    return a.Method == b.Method && a.IpAddr == b.IpAddr && a.PortNum == b.PortNum
           && a.AuthEnable == b.AuthEnable && a.AuthUser == b.AuthUser && a.AuthPass == b.AuthPass
           && a.ProxyRet == b.ProxyRet;
}

TEST(ProxyApplyInputTest, ExplicitProxyStoresEveryField)
{
    TProxyAppSettings record = StoredRecord();
    // The values stand in the order method, address, port, credentials box, user, password. The
    // port is still text here and becomes a number only when it is applied.
    const TProxyFormInput input{ProxyExplicit, QStringLiteral("10.0.0.1"), QStringLiteral("3128"),
                                true,          QStringLiteral("operator"), QStringLiteral("s3cret")};

    ASSERT_EQ(ApplyProxyInput(input, record), TProxyInputResult::Applied);
    EXPECT_EQ(record.Method, ProxyExplicit);
    EXPECT_EQ(record.IpAddr, "10.0.0.1");
    EXPECT_EQ(record.PortNum, 3128);
    EXPECT_TRUE(record.AuthEnable);
    EXPECT_EQ(record.AuthUser, "operator");
    EXPECT_EQ(record.AuthPass, "s3cret");
    EXPECT_EQ(record.ProxyRet, ProxyFound); // not the dialog's field
}

struct RefusalCase {
    const char *Name;
    QString Address;
    QString Port;
    // Tells which of the two fields was refused.
    TProxyInputResult Result;
};

void PrintTo(const RefusalCase &tested, std::ostream *os)
{
    *os << tested.Name;
}

class ProxyApplyRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ProxyApplyRefusalTest, ExplicitProxyRefusedLeavesTheRecord)
{
    // The credentials in the input differ from the stored ones. If they were written before
    // address and port had been checked, the comparison at the end would fail.
    TProxyAppSettings record = StoredRecord();
    const TProxyFormInput input{ProxyExplicit, GetParam().Address,  GetParam().Port,
                                true,          QStringLiteral("u"), QStringLiteral("p")};

    EXPECT_EQ(ApplyProxyInput(input, record), GetParam().Result);
    EXPECT_TRUE(SameRecord(record, StoredRecord()));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ProxyApplyRefusalTest,
    ::testing::Values(RefusalCase{"AddressWithPath", QStringLiteral("x.example.com/evil"),
                                  QStringLiteral("80"), TProxyInputResult::AddressRefused},
                      RefusalCase{"EmptyAddress", QString(), QStringLiteral("80"),
                                  TProxyInputResult::AddressRefused},
                      RefusalCase{"BothWrongAddressFirst", QStringLiteral("a..b"), QStringLiteral("0"),
                                  TProxyInputResult::AddressRefused},
                      RefusalCase{"PortZero", QStringLiteral("proxy.example.com"), QStringLiteral("0"),
                                  TProxyInputResult::PortRefused},
                      RefusalCase{"EmptyPort", QStringLiteral("proxy.example.com"), QString(),
                                  TProxyInputResult::PortRefused},
                      RefusalCase{"PortTooHigh", QStringLiteral("proxy.example.com"), QStringLiteral("65536"),
                                  TProxyInputResult::PortRefused}),
    test::CaseName());

// Without an explicit proxy the fields are kept for later, unchecked.
TEST(ProxyApplyInputTest, OtherMethodsStoreTheFieldsUnchecked)
{
    for (const int method : {ProxyNone, ProxySystem}) {
        TProxyAppSettings record = StoredRecord();
        // Address and port would both be refused with an explicit proxy, so an Applied result
        // proves that these methods skip the check.
        const TProxyFormInput input{method, QStringLiteral("not a host"), QStringLiteral("65536"),
                                    true,   QStringLiteral("operator"),   QStringLiteral("s3cret")};

        // The method is added to the message because both loop passes share this line.
        ASSERT_EQ(ApplyProxyInput(input, record), TProxyInputResult::Applied) << method;
        EXPECT_EQ(record.Method, method);
        EXPECT_EQ(record.IpAddr, "not a host");
        // The port is the one field not kept as typed: the record holds a number, and 65536 is
        // stored as 0.
        EXPECT_EQ(record.PortNum, 0) << "a port that is not 1..65535 means none";
        EXPECT_TRUE(record.AuthEnable);
        EXPECT_EQ(record.AuthUser, "operator");
        EXPECT_EQ(record.AuthPass, "s3cret");
    }
}

} // namespace
