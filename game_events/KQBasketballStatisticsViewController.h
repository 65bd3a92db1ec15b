#pragma once
// The statistics page of a basketball game: the box score in one list. At
// the top the period table (home and guest: points per period and the game
// score), below it the home team's and the guest team's player tables, one
// column per statistic the service's answer lists as shown, in the
// answer's order. The columns sit in strips that scroll sideways together
// per table. Asked once when loaded and again whenever the game detail
// hands it a newer live event; every answer is applied as it arrives (no
// request is cancelled), so the last to arrive is shown.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game_events/KQPlayerExpressTableViewCell.h"
#include "platform/ui/TableView.h"
#include "shell/KQGameDetailPage.h"
#include "shell/KQRootViewController.h"

class KQBasketballBoxScoreModel;
class KQBasketballStatisticsModel;
class KQCompetitionModel;
class KQGameEventDescripsModel;
class KQGameNodeScoresModel;
class KQRulesModel;

class KQBasketballStatisticsViewController : public KQRootViewController,
                                             public KQGameDetailPage,
                                             public platform::TableViewDataSource,
                                             public platform::TableViewDelegate,
                                             public platform::CollectionViewDataSource,
                                             public platform::CollectionViewDelegate,
                                             public KQStripOffsetListener {
public:
    static std::shared_ptr<KQBasketballStatisticsViewController> initWithCompetition(
        std::shared_ptr<KQCompetitionModel> game);

    void viewDidLoad() override;
    void reloadBasketballEventDataWithModel(const std::shared_ptr<KQGameEventDescripsModel>& event);
    void requestBasketballStatisticsData();
    void reloadStatisticData();
    using Players = std::vector<std::shared_ptr<KQBasketballStatisticsModel>>;
    void findHostTeamAndGuestTeamWith(const Players& groupA, const Players& guestTeam);

    void setAllCollectionContentOfSet();
    void setHeaderCollectionViewContentOfSetWithIndex(int section);
    void setCellCollectionViewContentOfSet();
    void dealWithRightTipImageView(const std::shared_ptr<platform::View>& view) const;
    void dealWithLeftTipImageView(const std::shared_ptr<platform::View>& view) const;
    void dealWithTotalScoreRightTipImageView(const std::shared_ptr<platform::View>& view) const;
    void dealWithTotalScoreLeftTipImageView(const std::shared_ptr<platform::View>& view) const;

    // The title of a period code ("B1" "1" ... "B5" "OT1" ...).
    static std::string periodTitle(const std::string& code);

    // The game page, told of the list's scrolling; not owned.
    void setS_delegate(std::weak_ptr<KQGameDetailPageListener> listener) { s_delegate_ = std::move(listener); }

    // KQGameDetailPage: the game page sets itself as the tab's listener.
    void setPageListener(std::weak_ptr<KQGameDetailPageListener> listener) override {
        setS_delegate(std::move(listener));
    }
    std::shared_ptr<platform::ScrollView> pageScrollView() override;
    void reloadWithLiveEvent(const std::shared_ptr<KQGameEventDescripsModel>& event) override {
        reloadBasketballEventDataWithModel(event);
    }
    void startAtLiveEvent(const std::shared_ptr<KQGameEventDescripsModel>& event) override { firstEvent_ = event; }

    // Tables
    int numberOfSectionsInTableView(platform::TableView* table) override;
    int numberOfRowsInSection(platform::TableView* table, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* table,
                                                                   const platform::IndexPath& ip) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath&) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* table, int) override;
    std::optional<double> heightForFooterInSection(platform::TableView*, int) override { return 10.0; }
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView* table, int section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView* table, int section) override;
    // Header strips
    int numberOfItemsInSection(platform::CollectionView* cv, int) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView* cv,
                                                                         const platform::IndexPath& ip) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void stripOffsetChanged(unsigned long cellType, double x) override;

    double contentOfSetX() const { return contentOfSetX_; }
    const Players& gameGuestTeamPlayerArray() const { return gameGuestTeamPlayerArray_; }
    const Players& gameHostTeamPlayerArray() const { return gameHostTeamPlayerArray_; }

    const std::vector<std::shared_ptr<KQGameNodeScoresModel>>& gameNodesArray() const { return gameNodesArray_; }
    const std::shared_ptr<KQCompetitionModel>& model() const { return model_; }
    const std::vector<std::shared_ptr<KQRulesModel>>& rulesArray() const { return rulesArray_; }
    double scoreLabelWidth() const { return scoreLabelWidth_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    double totalContentOffSetX() const { return totalContentOffSetX_; }
    const std::shared_ptr<platform::CollectionView>& totalScoreHeaderCollectionView() const {
        return totalScoreHeaderCollectionView_;
    }
    std::shared_ptr<const platform::TableView> totalScoreTableView() const { return totalScoreTableView_; }

private:
    void createTableViewAndTotalScoresView();
    void constructTotalScoresInterface();
    void answered(const KQBasketballBoxScoreModel& answer);
    std::shared_ptr<platform::View> periodHeader(double tableWidth);
    std::shared_ptr<platform::View> playerHeader(int section, double tableWidth);
    std::shared_ptr<platform::View> footer() const;
    void syncPeriodStrips();

    std::shared_ptr<platform::TableView> tableView_;
    std::weak_ptr<KQGameDetailPageListener> s_delegate_;
    std::shared_ptr<KQCompetitionModel> model_;
    std::vector<std::shared_ptr<KQGameNodeScoresModel>> gameNodesArray_;
    std::vector<std::shared_ptr<KQRulesModel>> rulesArray_;
    Players gameStatisticsArray_;
    double contentOfSetX_ = 0;
    double totalContentOffSetX_ = 0;
    std::shared_ptr<platform::TableView> totalScoreTableView_;
    Players gameHostTeamPlayerArray_;
    Players gameGuestTeamPlayerArray_;
    std::shared_ptr<platform::CollectionView> totalScoreHeaderCollectionView_;
    std::string gameEventSequenceNo_;
    // The live event the first request asks at (none: "0", all of it).
    std::shared_ptr<KQGameEventDescripsModel> firstEvent_;
    double scoreLabelWidth_ = 0;
    platform::Size maxSize_;
};
