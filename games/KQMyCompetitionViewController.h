#pragma once
// One page of "我的比赛": the logged-in user's unfinished (bar index 1) or
// finished (bar index 2) games from "my/getPlayerGames", in pages of 20, one
// section per day in the order each day first occurs, with the pull-down
// header, the load-more footer, the base screen's loading and error views
// and a no-games panel (tag 300). A tap on a game opens the game detail on
// the navigation stack of the enclosing screen.
//
// Stands on the list screen (shell/KQListViewController.h): its pages,
// header, footer and failure view. A page number is committed only when its
// page arrives: a pull-up that fails or is refused asks for the same page
// again next time, and a refresh that fails leaves the page count of the
// rows on screen. A request cancelled by a newer one is ignored; the newer
// one ends the loading states.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/KQListViewController.h"

class KQCompetitionModel;
class KQHttpHelper;
struct KQApiError;

class KQMyCompetitionViewController : public KQListViewController {
public:
    using Games = std::vector<std::shared_ptr<KQCompetitionModel>>;

    // The tag of the no-games panel on the page's view.
    static constexpr int kFailViewTag = 300;
    static constexpr const char* kNoGamesText =
        "您还没有参加过青岚运动馆的比赛。如果需要了解青岚运动馆服务,请阅读《帮助》内容或联系";

    // Bar index 1: unfinished games; 2: finished games. `frame` is the page's
    // frame in its host.
    static std::shared_ptr<KQMyCompetitionViewController> initWithBarIndex(long barIndex, const platform::Rect& frame);

    KQMyCompetitionViewController();
    ~KQMyCompetitionViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // First load and retry: page 1 with the loading view.
    void initLoadDate();
    void ReStartRequest() override;
    // Pull-down refresh (refreshData): page 1 without the loading view.
    // Pull-up (loadMoreData): the page after `currentPage`, the last that
    // arrived, or the end notice for 1 s.
    void firstPage() override;
    void nextPage() override;
    void requestPage() override { getPlayerCompitition(); }
    void getPlayerCompitition();

    // Groups `games` into day sections (a game without a readable start
    // time is in no section).
    void distributeDataArrayIntoNewDictionary(const Games& games);
    void pushCompetitionToDetail();
    void addFailView(const std::string& text);
    void removeFailView();

    // The page's own game list: unfinished or finished.
    Games& gameList() { return gameStatus == 1 ? unFinishedArray : finishedArray; }
    // The game of a row, or null.
    std::shared_ptr<KQCompetitionModel> gameAt(const platform::IndexPath& indexPath) const;

    // Table
    int numberOfSectionsInTableView(platform::TableView*) override;
    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView*, int section) override;
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;

    long barIndex = 1;
    platform::Rect selfFrame;
    long gameStatus = 1;
    bool isNeedActivityView = false;
    Games unFinishedArray;
    Games finishedArray;
    std::vector<std::string> keysArray;
    std::map<std::string, Games> rowsDictionary;
    double LeagueNameHeight = 0;
    std::shared_ptr<KQCompetitionModel> chooseModel;
    // The list's table (listTable).
    std::shared_ptr<platform::TableView> matchTableView;
    std::shared_ptr<KQHttpHelper> helper;

    // The page the pending request asks for (0: none pending).
    long long requestedPage = 0;

private:
    void createTableView();
    void pageLoaded(const Games& page, long long asked, bool refresh);
    void pageRefused();
    void endPage();
    void handleFailure(const KQApiError& error);
    // The next first page shows the loading view (a first load or a retry,
    // not a pull).
    bool loadingAnew_ = false;
};
