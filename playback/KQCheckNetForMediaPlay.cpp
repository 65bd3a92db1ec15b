/*
 * Turns one reading of the network state into one of three outcomes: the handler runs, a notice
 * ends the attempt, or an alert leaves the choice to its button callback.
 */
#include "playback/KQCheckNetForMediaPlay.h"

#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"

std::shared_ptr<KQCheckNetForMediaPlay> KQCheckNetForMediaPlay::initWith(Handler handler) {
    return initWith(std::move(handler), kPlayRefusal);
}

std::shared_ptr<KQCheckNetForMediaPlay> KQCheckNetForMediaPlay::initWith(Handler handler, const std::string& alertMsg) {
    auto gate = std::make_shared<KQCheckNetForMediaPlay>();
    // Stored before the check, which may call it before initWith returns.
    gate->canPlayHandler = std::move(handler);
    gate->doCheckNetWork(alertMsg);
    return gate;
}

void KQCheckNetForMediaPlay::doCheckNetWork(const std::string& alertMsg) {
    std::string rule = platform::UserDefaults::standard().string("user_netState_key");
    int status = platform::Reachability::localWiFi().currentStatus();
    if (status == platform::Reachability::NotReachable) {
        platform::AlertView::make("", "当前没有网络", {}, "知道了")->show();
        return;
    }
    if (status == platform::Reachability::ReachableViaWWAN) {
        if (rule == "KQ_Allow_Wifi_PlayVideo") {
            platform::AlertView::make("", alertMsg, {}, "知道了")->show();
            return;
        }
        std::string title = "继续";
        // The title follows the wording of alertMsg: kCacheRefusal gives "是否缓存", while a text
        // matching neither constant keeps "继续".
        if (alertMsg == kPlayRefusal) title = "是否观看";
        else if (alertMsg == kCacheRefusal) title = "是否缓存";
        // The alert gets only a weak reference to the gate, so showing it does not by itself keep
        // the gate alive.
        alert = platform::AlertView::make(title, "现在没有WIFI，再看要花费流量\n我是土豪，继续播放", weak_from_this(),
                                          "取消", {"确定"});
        alert->show();
        return;
    }
    if (canPlayHandler) canPlayHandler();
}

void KQCheckNetForMediaPlay::alertViewClickedButtonAtIndex(platform::AlertView*, int buttonIndex) {
    // Index 1 is "确定"; any other index leaves the handler uncalled.
    if (buttonIndex == 1 && canPlayHandler) canPlayHandler();
}
