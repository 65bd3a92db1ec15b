/*
 * Lists one team's games for one status, under the tabs of the screen that hosts it. The factory
 * fills in the team, the status and the list options, and viewDidLoad builds the table and starts
 * the first load. The inherited list code calls back into the show methods, which pick the view
 * for an empty, refused or failed load.
 */
#include "games/KQTeamGamesViewController.h"

#include "api/KQApiError.h"
#include "platform/core/Device.h"

using namespace platform;

namespace {
const char* kLoadFailed = "球队比赛加载失败了\n请点击重试";
// The views under the tabs, in the screen's coordinates.
Rect underTheTabs(double top) {
    // Everything from `top` to the bottom edge: on a 375 by 667 screen, 109 gives a frame 558
    // high.
    const auto screen = Device::screenSize();
    return Rect(0, top, screen.width, screen.height - top);
}
}  // namespace

KQTeamGamesViewController::KQTeamGamesViewController() : KQGamesByDayViewController(GamesOf::Team) {}

std::shared_ptr<KQTeamGamesViewController> KQTeamGamesViewController::initWithTeamId(const std::string& teamId,
                                                                                     bool hasContactInfo,
                                                                                     long gameStatus) {
    auto list = std::make_shared<KQTeamGamesViewController>();
    // The id, contact flag and status must be in place before the view loads, since loading it
    // starts the first request.
    list->teamId_ = teamId;
    list->hasContactInfo_ = hasContactInfo;
    list->gameStatus_ = gameStatus;
    list->loadingEndsWithEachRequest_ = true;
    list->sectionFooterHeight_ = 0.1;
    return list;
}

void KQTeamGamesViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::clear());
    createTableView(underTheTabs(109));
    initLoadDate();
}

void KQTeamGamesViewController::getTeamCompetitions(const PageReply& reply) { askGames(reply); }

void KQTeamGamesViewController::pushCompetitionDetail() { pushCompetitionToDetail(); }

void KQTeamGamesViewController::addFailView(const std::string& text) {
    KQGamesByDayViewController::addFailView(underTheTabs(112), text);
}

void KQTeamGamesViewController::showNoGames() {
    // Both branches word the text by status: 1 means unfinished, any other value finished.
    if (hasContactInfo_) {
        addFailView(gameStatus_ == 1
                        ? "您暂时没有未结束的比赛记录。如果需要了解青岚运动馆服务,请阅读《帮助》内容或联系"
                        : "您暂时没有已结束的比赛记录。如果需要了解青岚运动馆服务,请阅读《帮助》内容或联系");
    } else {
        addErrorViewWithType(ErrorType::NoData, view(), underTheTabs(126), 55, false,
                             gameStatus_ == 1 ? "暂无未结束比赛" : "暂无已结束比赛");
    }
}

void KQTeamGamesViewController::showRefused() {
    // keysArray_ is empty when no day of games is listed, so games already on show are not covered
    // by the error view.
    if (keysArray_.empty())
        addErrorViewWithType(ErrorType::LoadFailed, view(), underTheTabs(126), 55, false, kLoadFailed);
}

void KQTeamGamesViewController::showFailed(const KQApiError& error) {
    // Same rule as for a refusal, but the error itself is passed on to the failure view.
    if (keysArray_.empty()) addFailureView(error, view(), underTheTabs(126), 55, false, kLoadFailed);
}
