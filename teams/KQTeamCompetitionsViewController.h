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

#include "platform/ui/TableView.h"
#include "shell/KQListViewController.h"
#include "shell/KQRootViewController.h"
#include "shell/KQTeamGamesPage.h"

namespace platform {
class Button;
}  // namespace platform
class KQCompetitionModel;
class KQTitleBar;

class KQTeamCompetitionsViewController : public KQRootViewController, public platform::TableViewDelegate {
public:
    static std::shared_ptr<KQTeamCompetitionsViewController> init();
    static std::shared_ptr<KQTeamCompetitionsViewController> initWithHasContactInfo(bool hasContactInfo);

    void setBarIndex(long index) { barIndex_ = index; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The title bar "比赛日程" and its back button (leftButtonPressed).
    void constructTitleInterface();
    // Back: the screen leaves its navigation stack.
    void leftButtonPressed();
    // A tab's button (tag 100 or 101): its games from page 1.
    void changeState(int tag);
    // The list of games: the games page (made through the teamGames slot)
    // over the screen, its table under the tabs, its first load started,
    // and the tabs brought in front of it.
    void createTableView();

    // The list's work, which the games page does: its pull-down header, the
    // first load, the pull-down and pull-up, the request of the page to ask,
    // the grouping by day, the contact panel and the detail of a game.
    void addULMRefreshView();
    void initLoadDate();
    // The list screen's own pull-down and pull-up.
    void refreshData() {
        if (gamesPage_) gamesPage_->gamesList().refreshData();
    }
    void loadMoreData() {
        if (gamesPage_) gamesPage_->gamesList().loadMoreData();
    }
    void getTeamCompetitions();
    void distributeDataArrayIntoNewDictionary(const std::vector<std::shared_ptr<KQCompetitionModel>>& games);
    void addFailView(const std::string& text);
    void removeFailView();
    void pushCompetitionDetail();

    // The table's callbacks, handed to the games page that keeps the table
    // and listens to its pull-down header; the header's pull refreshes the
    // list (the header itself is the list screen's).
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool willDecelerate) override;
    void ulmRefreshTableHeaderDidTriggerRefresh() { refreshData(); }
    // A tap on the games' load-failed or poor-network view: the view goes and
    // the tab loads again from page 1 (the games page shows the view and
    // takes the tap).
    void ReStartRequest() override;

    // The list of games (null before the view loads or while the slot is empty).
    std::shared_ptr<const platform::TableView> matchTableView() const;

    // The team whose games are shown; the opener sets it.
    std::string teamId;
    // The games page (null while the teamGames slot is empty: a blank page
    // lies there instead).
    const std::shared_ptr<KQTeamGamesPage>& gamesPage() const { return gamesPage_; }

private:
    long barIndex_ = 0;
    bool hasContactInfo_ = false;
    long gameStatus_ = 1;
    std::shared_ptr<KQTeamGamesPage> gamesPage_;
    std::shared_ptr<platform::View> menuBgView_, lineLabel_;
    void createHeadView();
    std::vector<std::shared_ptr<platform::Button>> tabButtons;
    std::shared_ptr<KQTitleBar> titleBar;
};
