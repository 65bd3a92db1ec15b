#pragma once
// "比赛日程": one team's games in two tabs, "未结束" and "已结束", pages of
// 20, one section per day in the order each day first comes, the games'
// row; pull down to reload the tab, pull up for the next page; an empty
// tab shows the contact panel (opened from the teams tab) or the no-data
// view; a tap opens the game's detail on the screen's stack. The screen is
// the list (its table's data source and delegate, its header's listener, its
// footer's target): it stands on the list screen's model, a page committed
// only when it arrives (a pull-up that fails asks for the same page again;
// a refresh keeps the page count of the rows on screen until its first page
// arrives).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/KQListViewController.h"

namespace platform {
class Button;
}  // namespace platform
class KQCompetitionModel;
class KQHttpHelper;

class KQTeamCompetitionsViewController : public KQListViewController {
public:
    using Games = std::vector<std::shared_ptr<KQCompetitionModel>>;
    // The tag of the contact panel on the screen's view.
    static constexpr int kFailViewTag = 300;

    static std::shared_ptr<KQTeamCompetitionsViewController> init();
    static std::shared_ptr<KQTeamCompetitionsViewController> initWithHasContactInfo(bool hasContactInfo);

    void setBarIndex(long index) { barIndex_ = index; }
    long barIndex() const { return barIndex_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The title bar "比赛日程" and its back button (leftButtonPressed, the
    // list screen's: the screen leaves its navigation stack).
    void constructTitleInterface();
    // A tab's button (tag 100 or 101): both tabs' games forgotten, the
    // tapped tab's from page 1.
    void changeState(int tag);
    // The table under the tabs, its header and footer, its first load, and
    // the tabs brought in front of it.
    void createTableView();
    // The sport's pull-down header, a new one in place of any before.
    void addULMRefreshView();

    // The first load of the tab (a tab's change, a retry): page 1 with the
    // loading view. The pull-down (the header's release) is the list
    // screen's refreshData, the pull-up (the footer's) its loadMoreData.
    void initLoadDate();
    // The request of `reply`'s page of the tab's games: the loading, error
    // and contact views gone, the loading view for a first load, the earlier
    // request cancelled.
    void getTeamCompetitions(const PageReply& reply);
    void askPage(const PageReply& reply) override { getTeamCompetitions(reply); }
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    // Groups `games` into the day sections (a game without a readable start
    // time is in no section).
    void distributeDataArrayIntoNewDictionary(const Games& games);
    // The contact panel of an empty tab with `text`, under the tabs; and
    // its removal.
    void addFailView(const std::string& text);
    void removeFailView();
    // The detail of the game tapped last (chooseModel) on the screen's stack.
    void pushCompetitionDetail();
    // A tap on the load-failed or poor-network view: the view goes and the
    // tab loads again from page 1.
    void ReStartRequest() override;

    // Table
    int numberOfSectionsInTableView(platform::TableView*) override;
    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView*, int) override { return 30.0; }
    std::optional<double> heightForFooterInSection(platform::TableView*, int) override { return 0.1; }
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView*, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // The tab's games, its day sections and the game tapped last.
    const Games& gameList() const { return gameStatus_ == 1 ? unFinishedArray_ : finishedArray_; }
    const std::vector<std::string>& keysArray() const { return keysArray_; }
    const std::map<std::string, Games>& rowsDictionary() const { return rowsDictionary_; }
    const std::shared_ptr<KQCompetitionModel>& chooseModel() const { return chooseModel_; }
    // The list of games (null before the view loads).
    std::shared_ptr<const platform::TableView> matchTableView() const { return matchTableView_; }

    // The team whose games are shown; the opener sets it.
    std::string teamId;

private:
    void createHeadView();
    std::shared_ptr<KQCompetitionModel> gameAt(const platform::IndexPath& indexPath) const;
    Games& tabGames() { return gameStatus_ == 1 ? unFinishedArray_ : finishedArray_; }

    long barIndex_ = 0;
    bool hasContactInfo_ = false;
    // The tab shown: 1 unfinished, 2 finished.
    long gameStatus_ = 1;
    // The next first page shows the loading view (a first load, a tab's
    // change or a retry; not a pull).
    bool isNeedActivityView_ = false;
    // A row's tap opens its game (not while one is being opened).
    bool isCellCanTouch_ = true;
    double LeagueNameHeight_ = 0;
    Games unFinishedArray_, finishedArray_;
    std::map<std::string, Games> rowsDictionary_;
    std::vector<std::string> keysArray_;
    std::shared_ptr<KQCompetitionModel> chooseModel_;
    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<platform::TableView> matchTableView_;
    std::shared_ptr<platform::View> menuBgView_, lineLabel_;
    std::vector<std::shared_ptr<platform::Button>> tabButtons;
};
