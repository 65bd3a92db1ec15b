#pragma once
// The check every screen passes before it plays or caches a video: on Wi-Fi
// the screen's handler runs at once (inside the initialiser); with no
// network a notice says so; on mobile data the user's rule
// ("user_netState_key") either refuses with the caller's text or asks first,
// and only "确定" runs the handler. The check is made once, when the gate
// is created; the screen keeps the gate until the user has answered.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/AlertView.h"

class KQCheckNetForMediaPlay : public platform::AlertViewDelegate,
                               public std::enable_shared_from_this<KQCheckNetForMediaPlay> {
public:
    using Handler = std::function<void()>;

    static constexpr const char* kPlayRefusal = "已设置非WIFI网络，不允许播放视频！如需更改请进入我的的设置中进修改！";
    static constexpr const char* kCacheRefusal = "已设置非WIFI网络，不允许缓存视频！如需更改请进入我的的设置中进修改！";

    // The gate with the playing refusal text.
    static std::shared_ptr<KQCheckNetForMediaPlay> initWith(Handler handler);
    static std::shared_ptr<KQCheckNetForMediaPlay> initWith(Handler handler, const std::string& alertMsg);

    void doCheckNetWork(const std::string& alertMsg);
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;

    Handler canPlayHandler;
    // The confirmation while it is shown (mobile data only).
    std::shared_ptr<platform::AlertView> alert;
};
