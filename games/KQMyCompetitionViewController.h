#pragma once
// One page of "我的比赛": the logged-in user's unfinished (bar index 1) or
// finished (bar index 2) games, a games-by-day list
// (games/KQGamesByDayViewController.h) in the enclosing screen's scroll
// view. Its loading view covers the page; a page of no games shows the
// no-games panel (tag 300) over the page, a refusal the load-failed view
// under the top bar (and the panel over it while there are no games), a
// failure the failure view over the page, rows or not.

#include <memory>
#include <string>

#include "games/KQGamesByDayViewController.h"

class KQMyCompetitionViewController : public KQGamesByDayViewController {
public:
    static constexpr const char* kNoGamesText =
        "您还没有参加过青岚运动馆的比赛。如果需要了解青岚运动馆服务,请阅读《帮助》内容或联系";

    // Bar index 1: unfinished games; 2: finished games. `frame` is the page's
    // frame in its host.
    static std::shared_ptr<KQMyCompetitionViewController> initWithBarIndex(long barIndex, const platform::Rect& frame);

    KQMyCompetitionViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void addFailView(const std::string& text);

private:
    void showNoGames() override;
    void showRefused() override;
    void showFailed(const KQApiError& error) override;

    long barIndex_ = 1;
    platform::Rect selfFrame_;
};
