/*
 * Checks the proxy fields as text and copies them into a settings record. ApplyProxyInput parses
 * the port first, refuses bad input for an explicit proxy, and only then writes, so a refusal
 * leaves no half-filled record.
 */
#include "dialogs/ProxyInput.h"

#include <QRegularExpression>

namespace davro {

namespace {

constexpr qsizetype kMaxHostNameLength = 253;
constexpr int kMaxPort = 65535;

// Patterns are compiled once; anchoredPattern() wraps them in \A(?:...)\z,
// so that neither surrounding text nor a trailing line break passes.
const QRegularExpression &HostNamePattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.)*"
                       "[A-Za-z](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?")));
    return pattern;
}

const QRegularExpression &Ipv4Pattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(?:(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){3}"
                       "(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])")));
    return pattern;
}

} // namespace

bool IsProxyHostName(QStringView text)
{
    // The pattern limits single labels but not their number, so the total length is checked
    // separately.
    return text.size() <= kMaxHostNameLength && HostNamePattern().match(text).hasMatch();
}

bool IsIpv4Address(QStringView text)
{
    return Ipv4Pattern().match(text).hasMatch();
}

bool IsProxyHostOrAddress(QStringView text)
{
    return IsIpv4Address(text) || IsProxyHostName(text);
}

std::optional<int> ProxyPortNumber(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // The value is at most 65535 before a digit is added, so the sum never exceeds 655359.
        // Leading zeros pass: "0080" gives 80.
        if (value > kMaxPort)
            return std::nullopt; // also stops before the sum could overflow
    }
    if (value < 1)
        return std::nullopt;
    return value;
}

TProxyInputResult ApplyProxyInput(const TProxyFormInput &input, TProxyAppSettings &record)
{
    const std::optional<int> port = ProxyPortNumber(input.Port);
    if (input.Method == ProxyExplicit) {
        // The address is tested before the port, so when both are bad AddressRefused is reported.
        if (!IsProxyHostOrAddress(input.Address))
            return TProxyInputResult::AddressRefused;
        if (!port)
            return TProxyInputResult::PortRefused;
    }
    record.Method = input.Method;
    record.IpAddr = input.Address;
    record.PortNum = port.value_or(0);
    record.AuthEnable = input.UseCredentials;
    record.AuthUser = input.Account;
    record.AuthPass = input.Password;
    return TProxyInputResult::Applied;
}

} // namespace davro
