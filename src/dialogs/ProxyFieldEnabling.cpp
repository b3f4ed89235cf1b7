/*
 * Derives the next enabled state from the current one and a click. The object itself is never
 * changed, so the caller has to keep the returned copy.
 */
#include "dialogs/ProxyFieldEnabling.h"

#include "model/AppCommon.h"

namespace davro {

TProxyFieldEnabling TProxyFieldEnabling::OnShow(bool explicitProxy, bool useCredentials)
{
    return {explicitProxy, useCredentials};
}

TProxyFieldEnabling TProxyFieldEnabling::AfterMethodClick(int method) const
{
    TProxyFieldEnabling next = *this;
    switch (method) {
    case ProxyNone:
        next.Address = false;
        next.Account = false;
        break;
    // Account is left alone: {true, true} becomes {false, true}.
    case ProxySystem: next.Address = false; break;
    case ProxyExplicit: next.Address = true; break;
    default: break;
    }
    return next;
}

TProxyFieldEnabling TProxyFieldEnabling::AfterCredentialsClick(bool checked) const
{
    TProxyFieldEnabling next = *this;
    next.Account = checked;
    return next;
}

} // namespace davro
