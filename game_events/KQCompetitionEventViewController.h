#pragma once
// The events page of the game detail: a timeline of the game's events, one
// row per event or per group of consecutive events of one
// "groupSequenceNo", drawn by the basketball or the football event row.
//
// Live mode (the game was not finished when the page was made): no request
// of its own; the rows come from the live event poller through the game
// detail, newest first. Finished mode (state "21", "22" or "23"): the page
// asks the service itself, 20 events at a time, oldest first, and pages on
// by the last event's "autoId" when the user pulls up at the end; it stands
// on the list screen's model (shell/KQListViewController.h) for its footer
// and paging. The paging never ends: an answer with no new event, however
// many in a row, leaves the rows as they are (each event shown once), and
// the next pull asks again after the last event held; the service decides
// what comes after it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/KQGameDetailPage.h"
#include "shell/KQListViewController.h"

class KQCompetitionModel;
class KQGameEventDescripsModel;
class KQHttpHelper;
struct KQApiError;

class KQCompetitionEventViewController : public KQListViewController, public KQGameDetailPage {
public:
    using Events = std::vector<std::shared_ptr<KQGameEventDescripsModel>>;

    static std::shared_ptr<KQCompetitionEventViewController> initWithGameModel(std::shared_ptr<KQCompetitionModel> game,
                                                                               const Events& andDataArray);

    void viewDidLoad() override;

    // The live feed: every available event, newest first.
    void reloadTableViewWithDataSource(const Events& events) override;
    void ReStartRequest() override;
    // The rows of `events`: consecutive events of one group merged.
    Events& getDataArrayWithArray(const Events& events);
    // A finished game's events: the request of `reply`'s page (a pull-up
    // asks for those after the last event held).
    void requestGameEventData(const PageReply& reply);

    // KQGameDetailPage
    void setPageListener(std::weak_ptr<KQGameDetailPageListener> listener) override { e_delegate_ = listener; }
    std::shared_ptr<platform::ScrollView> pageScrollView() override;

    // Table
    int numberOfRowsInSection(platform::TableView*, int) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    // The rows of each sport; tests set them.
    Events footballDataArray;
    Events basketballDataArray;

    const Events& gameDescriptionArray() const { return gameDescriptionArray_; }
    bool isCompleted() const { return isCompleted_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    // 1 basketball, 0 football.
    unsigned long sportType() const { return sportType_; }

private:
    bool keptInFinished(const KQGameEventDescripsModel& event) const;
    bool keptLive(const KQGameEventDescripsModel& event) const;
    void setRows(const Events& events);
    const Events& rows() const { return sportType_ == 1 ? basketballDataArray : footballDataArray; }
    void showNoEventsTip();
    void askPage(const PageReply& reply) override;
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;

    bool isCompleted_ = false;
    std::shared_ptr<platform::TableView> tableView_;
    std::weak_ptr<KQGameDetailPageListener> e_delegate_;
    std::shared_ptr<KQCompetitionModel> model_;
    unsigned long sportType_ = 0;  // 1 basketball, 0 football
    // The last event held, which a pull-up asks the events after (-1: none
    // held, the page is asked by its number).
    int64_t autoId_ = -1;
    std::shared_ptr<KQHttpHelper> gameEventsHttp_;
    Events gameDescriptionArray_;
    Events firstLoadArray_;
    std::vector<std::string> siftArray_;
    std::vector<std::string> siftArray_football_;
    Events myMutableArray_;
    platform::Rect tipViewFrame_;
};
