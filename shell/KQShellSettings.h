#pragma once
// The keys, identifiers and addresses the shell needs, read from the
// settings (never logged). Defaults: the values the shell was specified with,
// or values of the project's own where only their form was given.

#include <string>

struct KQShellSettings {
    static std::string pushAppKey();
    static std::string pushChannel();
    static bool pushProduction();
    static std::string mapAccessKey();
    static std::string shareAppKey();
    static std::string wechatAppId();
    static std::string wechatAppSecret();
    static std::string qqAppId();
    static std::string qqAppKey();
    static std::string shareUrl();
    static std::string sinaRedirectUrl();
    // The store: its host, the product's identifier, the lookup address
    // (HTTPS) and the probe host of the network watch.
    static std::string storeHost();
    static std::string storeAppId();
    static std::string storeLookupUrl();
};
