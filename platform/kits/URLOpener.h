#pragma once
// Opening outgoing addresses: the telephone ("tel://"), QQ ("mqq://"), the
// application store ("itms-apps://") and the system settings
// ("prefs:root=WIFI"). The desktop has none of these: the stand-in records
// the address, shows it to the user as a notice (KitNotice) and answers
// false, since nothing opened it.

#include <memory>
#include <string>

#include "platform/kits/KitCallLog.h"

namespace platform {

class URLOpener {
public:
    virtual ~URLOpener() = default;
    static URLOpener& shared();
    static void setShared(std::shared_ptr<URLOpener> opener);

    virtual bool canOpenURL(const std::string& url) = 0;
    virtual bool openURL(const std::string& url) = 0;
};

class LocalURLOpener : public URLOpener {
public:
    bool canOpenURL(const std::string& url) override;
    bool openURL(const std::string& url) override;
    // The notice shown for an address ("拨打电话 10086", ...). A telephone
    // number shows decoded, as a call prompt shows it ("tel:0571-8888101%E8%BD%AC801"
    // gives "拨打电话 0571-8888101转801"). The number or the address is
    // one line (`oneLineText`), cut so that the notice's words after it
    // ("（桌面上无法打开）") stay within a notice's characters.
    static std::string describe(const std::string& url);
    KitCallLog& log() { return log_; }

private:
    KitCallLog log_;
};

}  // namespace platform
