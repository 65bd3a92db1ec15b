// Sharing a game: the panel with the texts KQGameShareTexts writes for the
// game's state.

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQGameShareTexts.h"
#include "platform/net/Reachability.h"
#include "widgets/KQShareView.h"
#include "widgets/VNAlertView.h"

using namespace platform;

void KQCompetitionDetailViewController::share() {
    // Connected (Wi-Fi or mobile data), the link is made anew; without a
    // network the user is told, the link stays the last one made, and the
    // panel still opens.
    if (Reachability::internet().currentStatus() == Reachability::NotReachable) {
        VNAlertView::showAlertWithTitle("提示", "未连接到互联网，请检查网络配置", nullptr);
    } else {
        shortUrl_ = KQGameShareTexts::gameUrl(model->gameId());
    }
    showSharePanel();
}

void KQCompetitionDetailViewController::showSharePanel() {
    KQUtility::pageStatisticsBeginLogPageView("share");
    KQUtility::pageStatisticsEndLogPageView("share");
    auto panel = KQShareView::initWithFrame(view()->bounds(), weak_from_this(), KQShareView::Game);
    view()->addSubview(panel);
    sharePanel_ = panel;
    // Before any link was made (the first share without a network) the
    // panel carries the game's page all the same.
    const std::string link = shortUrl_.empty() ? KQGameShareTexts::gameUrl(model->gameId()) : shortUrl_;
    KQGameShareTexts t = KQGameShareTexts::forGame(model, competitionStatus, link, tabs_.firstClipTitle());
    panel->setShareImageUrl("icon57.png");
    panel->linkUrl = link;
    panel->wechatTitle = t.wechatTitle;
    panel->wechatTimeLineContext = t.wechatTimeLineContext;
    panel->wechatSessionContext = t.wechatSessionContext;
    panel->qqTitle = t.qqTitle;
    panel->qqContext = t.qqContext;
    panel->qqZoneContext = t.qqZoneContext;
    panel->sinaContext = t.sinaContext;
}
