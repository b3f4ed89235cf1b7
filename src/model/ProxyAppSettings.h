#pragma once

#include "model/AppCommon.h"

#include <QString>

#include <memory>

namespace davro {

// How the update part reaches its server, and the account for the proxy.
struct TProxyAppSettings {
    int Method = ProxySystem;    // TProxyMethodEnum
    QString IpAddr;              // proxy host name or address
    int PortNum = 0;
    bool AuthEnable = false;
    QString AuthUser;
    QString AuthPass;            // plain in memory; only its cipher text is stored
    int ProxyRet = ProxyNotEvaluated; // TProxyResultEnum

    std::shared_ptr<TProxyAppSettings> Clone() const
    {
        return std::make_shared<TProxyAppSettings>(*this);
    }
};

using ProxyAppSettingsPtr = std::shared_ptr<TProxyAppSettings>;

} // namespace davro
