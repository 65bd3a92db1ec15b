#pragma once
// "比赛日程": one team's games in two tabs, "未结束" and "已结束". The list
// is the team's games page (shell/KQTeamGamesPage.h, made through the
// teamGames slot): pages of 20, one section per day, pull down to reload
// the tab, pull up for the next page; an empty tab shows the contact panel
// (opened from the teams tab) or the no-data view. The screen keeps the
// title bar and the tabs over it.

#include <memory>
#include <string>
#include <vector>

#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class TableView;
}  // namespace platform
class KQTitleBar;

class KQTeamCompetitionsViewController : public KQRootViewController {
public:
    static std::shared_ptr<KQTeamCompetitionsViewController> init();
    static std::shared_ptr<KQTeamCompetitionsViewController> initWithHasContactInfo(bool hasContactInfo);

    void setBarIndex(long index) { barIndex_ = index; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // A tab's button (tag 100 or 101): its games from page 1.
    void changeState(int tag);
    // The list of games (null before the view loads or while the slot is empty).
    std::shared_ptr<const platform::TableView> matchTableView() const;

    // The team whose games are shown; the opener sets it.
    std::string teamId;
    // The list page (a KQTeamGamesPage).
    const std::shared_ptr<platform::ViewController>& gamesPage() const { return gamesPage_; }

private:
    long barIndex_ = 0;
    bool hasContactInfo_ = false;
    long gameStatus_ = 1;
    std::shared_ptr<platform::ViewController> gamesPage_;
    std::shared_ptr<platform::View> menuBgView_, lineLabel_;
    void createHeadView();
    void createGamesPage();
    std::vector<std::shared_ptr<platform::Button>> tabButtons;
    std::shared_ptr<KQTitleBar> titleBar;
};
