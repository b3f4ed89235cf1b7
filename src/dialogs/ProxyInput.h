#pragma once

// What the network settings dialog takes from its fields: the checks of the
// proxy's address and port, and the step that turns the fields into a proxy
// record on OK. Qt Core only, so that the rules are tested without a screen.
//
// Every check matches the whole text: a text that merely contains a host
// name or an address is refused.

#include "model/ProxyAppSettings.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace davro {

// A host name: labels of ASCII letters, digits and inner hyphens (1 to 63
// characters each) joined by dots, the last starting with a letter (so that
// no mistyped address passes as a name); at most 253 characters in all. A
// name of one label ("proxy1") is an intranet host.
bool IsProxyHostName(QStringView text);

// An IPv4 address in dotted decimal: four numbers 0..255 without leading
// zeros.
bool IsIpv4Address(QStringView text);

bool IsProxyHostOrAddress(QStringView text);

// The port of a text of ASCII digits only whose value is 1..65535; nothing
// otherwise (empty, a sign, blanks, other characters, 0 or too large).
std::optional<int> ProxyPortNumber(QStringView text);

// The dialog's fields as they stand when OK is pressed.
struct TProxyFormInput {
    int Method = ProxyNone; // TProxyMethodEnum of the selected choice
    QString Address;
    QString Port;
    bool UseCredentials = false;
    QString Account;
    QString Password;
};

enum class TProxyInputResult {
    Applied,
    AddressRefused, // an explicit proxy needs a host name or an IPv4 address
    PortRefused,    // an explicit proxy needs a port 1..65535
};

// Fills record from the fields when they are acceptable: every field is
// stored whatever the method, so that a later switch back to an explicit
// proxy finds them again. The address and port are checked only for an
// explicit proxy; for the other methods a port that is not 1..65535 is
// stored as 0 (no port). The record is left as it was unless Applied.
TProxyInputResult ApplyProxyInput(const TProxyFormInput &input, TProxyAppSettings &record);

} // namespace davro
