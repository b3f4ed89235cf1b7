#pragma once

// Which fields of the network settings dialog take input. Qt Core only.
//
// When the dialog shows, the address and port take input exactly when an
// explicit proxy is chosen, the account and password exactly when
// credentials are to be used. After that each click changes only its own
// fields: choosing no proxy turns address, port, account and password off
// (the credentials box keeps its state), choosing the system's settings
// turns address and port off, choosing an explicit proxy turns them on, and
// the credentials box turns account and password on or off with its state.

namespace davro {

struct TProxyFieldEnabling {
    bool Address = false; // the address and port fields
    bool Account = false; // the account and password fields

    static TProxyFieldEnabling OnShow(bool explicitProxy, bool useCredentials);
    // After a click on the choice of that TProxyMethodEnum.
    TProxyFieldEnabling AfterMethodClick(int method) const;
    // After a click on the credentials box, which is now checked or not.
    TProxyFieldEnabling AfterCredentialsClick(bool checked) const;

    friend bool operator==(const TProxyFieldEnabling &, const TProxyFieldEnabling &) = default;
};

} // namespace davro
