#pragma once
// The statistics page of a football game: one row per team statistic the
// service lists (home count, name, guest count and the two bars). Asked
// once when loaded and again whenever the game detail hands it a newer live
// event ("gameEventSequenceNo" the event's "autoId").

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/KQGameDetailPage.h"
#include "shell/KQRootViewController.h"

class KQCompetitionModel;
class KQFootballBoxScoreModel;
class KQFootballStaticsModel;
class KQGameEventDescripsModel;
class KQHttpHelper;
struct KQApiError;

class KQFootballStatisticsViewController : public KQRootViewController,
                                           public KQGameDetailPage,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate {
public:
    static std::shared_ptr<KQFootballStatisticsViewController> initWithCompetiton(
        std::shared_ptr<KQCompetitionModel> game);

    void viewDidLoad() override;
    void ReStartRequest() override;
    void reloadFootballStatisticsWithModel(const std::shared_ptr<KQGameEventDescripsModel>& event);
    void requestFootballStaticsInfo();

    // The listener told of every scroll of the table (the game detail).
    void setF_delegate(std::weak_ptr<KQGameDetailPageListener> listener) { f_delegate_ = std::move(listener); }
    std::shared_ptr<KQGameDetailPageListener> f_delegate() const { return f_delegate_.lock(); }

    // KQGameDetailPage
    void setPageListener(std::weak_ptr<KQGameDetailPageListener> listener) override {
        setF_delegate(std::move(listener));
    }
    std::shared_ptr<platform::ScrollView> pageScrollView() override;
    void reloadWithLiveEvent(const std::shared_ptr<KQGameEventDescripsModel>& event) override {
        reloadFootballStatisticsWithModel(event);
    }
    void startAtLiveEvent(const std::shared_ptr<KQGameEventDescripsModel>& event) override { firstEvent_ = event; }

    // Table
    int numberOfSectionsInTableView(platform::TableView*) override;
    int numberOfRowsInSection(platform::TableView*, int) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return 39.5;
    }
    std::optional<double> heightForHeaderInSection(platform::TableView*, int) override { return 46.5; }
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView*, int section) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    const std::vector<std::shared_ptr<KQFootballStaticsModel>>& footballStaticsArray() const {
        return footballStaticsArray_;
    }

private:
    platform::Rect contentFrame() const;
    // A successful answer; none when it came without data.
    void answered(const KQFootballBoxScoreModel* answer);
    void refused();
    void failed(const KQApiError& error);

    std::shared_ptr<KQCompetitionModel> model_;
    std::string gameEventSequenceNo_;
    // The live event the first request asks at (none: "0", all of it).
    std::shared_ptr<KQGameEventDescripsModel> firstEvent_;
    std::vector<std::shared_ptr<KQFootballStaticsModel>> footballStaticsArray_;
    std::shared_ptr<KQHttpHelper> footballStaticsHttp_;
    std::shared_ptr<platform::TableView> tableView_;
    std::weak_ptr<KQGameDetailPageListener> f_delegate_;
};
