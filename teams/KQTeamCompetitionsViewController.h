#pragma once
// "比赛日程": one team's games in two tabs, "未结束" and "已结束", in pages
// of 20, one section per day in the order each day first appears. Pulling
// down reloads the tab from page 1, pulling up appends the next page; a
// page number advances only when its page arrives. An empty tab shows the
// contact panel (opened from the teams tab) or the no-data view.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "shell/KQListViewController.h"

namespace platform {
class Button;
}  // namespace platform
class KQCompetitionModel;
class KQHttpHelper;

class KQTeamCompetitionsViewController : public KQListViewController {
public:
    using Games = std::vector<std::shared_ptr<KQCompetitionModel>>;
    static constexpr int kFailViewTag = 300;

    static std::shared_ptr<KQTeamCompetitionsViewController> init();
    static std::shared_ptr<KQTeamCompetitionsViewController> initWithHasContactInfo(bool hasContactInfo);

    void setBarIndex(long index) { barIndex = index; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void ReStartRequest() override;

    void changeState(int tag);
    void initLoadDate();
    void firstPage() override;
    void nextPage() override;
    void requestPage() override { getTeamCompetitions(); }
    void getTeamCompetitions();
    void distributeDataArrayIntoNewDictionary(const Games& games);
    void pushCompetitionDetail();
    void addFailView(const std::string& text);
    void removeFailView();
    Games& gameList() { return gameStatus == 1 ? unFinishedArray : finishedArray; }
    std::shared_ptr<KQCompetitionModel> gameAt(const platform::IndexPath& indexPath) const;

    int numberOfSectionsInTableView(platform::TableView*) override;
    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView*, int section) override;
    std::optional<double> heightForFooterInSection(platform::TableView*, int) override { return 0.1; }
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView*, int section) override;
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;

    std::string teamId;
    long barIndex = 0;
    bool hasContactInfo = false;
    long gameStatus = 1;
    // The last page that arrived is `currentPage`; the page the pending
    // request asks for.
    long requestedPage = 1;
    bool isLoadMore = false;
    bool isNeedActivityView = false;
    bool isCellCanTouch = false;
    Games unFinishedArray, finishedArray;
    std::map<std::string, Games> rowsDictionary;
    std::vector<std::string> keysArray;
    std::shared_ptr<KQCompetitionModel> chooseModel;
    double LeagueNameHeight = 0;
    std::shared_ptr<KQHttpHelper> helper;
    std::shared_ptr<platform::View> menuBgView, lineLabel;
    std::vector<std::shared_ptr<platform::Button>> tabButtons;
    std::shared_ptr<platform::TableView> matchTableView;

private:
    void createHeadView();
    void createTableView();
    void handleAnswer(Games& arrived, long page, bool refresh);
    void pageLoaded(const Games& page, long asked, bool refresh);
    void pageRefused();
    void endTabLoading();
    void handleFailure(const KQApiError& error);
    void showEmptyView();
    // The next first page shows the loading view (a tab opened, not pulled).
    bool loadingAnew_ = false;
};
