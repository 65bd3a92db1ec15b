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
#include "platform/ui/TableView.h"
#include "shell/KQRootViewController.h"
#include "widgets/ULMRefreshTableHeaderView.h"

namespace platform {
class Button;
class Label;
struct URLError;
}  // namespace platform
class KQCompetitionModel;
class KQHttpHelper;
class QPRefreshBaseView;

class KQTeamCompetitionsViewController : public KQRootViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate,
                                         public ULMRefreshTableHeaderDelegate {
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
    void refreshData();
    void loadMoreData();
    void getTeamCompetitions();
    void distributeDataArrayIntoNewDictionary(const Games& games);
    void pushCompetitionDetail();
    void addFailView(const std::string& text);
    void removeFailView();
    void leftButtonPressed();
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
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool willDecelerate) override;
    void ulmRefreshTableHeaderDidTriggerRefresh(ULMRefreshTableHeaderView& view) override;

    std::string teamId;
    long barIndex = 0;
    bool hasContactInfo = false;
    long gameStatus = 1;
    long currentPage = 1;
    // The page the pending request asks for.
    long requestedPage = 1;
    bool isNoMoreData = false;
    bool isRefresh = false;
    bool isLoadMore = false;
    bool isNeedActivityView = false;
    bool isCellCanTouch = false;
    Games unFinishedArray, finishedArray;
    std::map<std::string, Games> rowsDictionary;
    std::vector<std::string> keysArray;
    std::shared_ptr<KQCompetitionModel> chooseModel;
    double LeagueNameHeight = 0;
    std::shared_ptr<KQHttpHelper> helper;
    std::shared_ptr<platform::View> titleBgView, menuBgView, lineLabel;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Button> leftItem;
    std::vector<std::shared_ptr<platform::Button>> tabButtons;
    std::shared_ptr<platform::TableView> matchTableView;
    std::shared_ptr<ULMRefreshTableHeaderView> refreshHeaderView;

private:
    void constructTitleInterface();
    void createHeadView();
    void createTableView();
    void addULMRefreshView();
    void handleAnswer(platform::Json& answer, long page, bool refresh);
    void handleFailure(const platform::URLError& error);
    void showEmptyView();
    void onFooter(QPRefreshBaseView& footer);
};
