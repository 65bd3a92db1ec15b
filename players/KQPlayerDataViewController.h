#pragma once
// The user's own record page, "我的战绩", for the current sport: the career
// milestones, the career record block and a table of per-game statistics,
// 20 games a page, loaded as the user pulls up. The title bar shares the
// page's web counterpart.
//
// A list screen (shell/KQListViewController.h): the footer, the pull-up, the
// tickets, the failure view and the title bar come from there; the page
// keeps its rows, its requests and its words. Its pages are counted per
// sport (`baskPage`, `footPage`); `currentPage` is the sport of the built
// table, not a page number.
//
// One request at a time per sport; a retry starts again from page 1 with
// the rows cleared; a game shows once however often the pages carry it;
// paging stops after a page that brought no games.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/TableView.h"
#include "shell/KQListViewController.h"

namespace platform {
class Button;
class Label;
class View;
}  // namespace platform
class KQHttpHelper;
class KQPlayerCareerModel;
class KQStatisticsPageModel;
class KQShareView;

class KQPlayerDataViewController : public KQListViewController {
public:
    enum Sport { Basketball = 0, Football = 1 };
    using Careers = std::vector<std::shared_ptr<KQPlayerCareerModel>>;

    static std::shared_ptr<KQPlayerDataViewController> init();

    void viewDidLoad() override;
    void ReStartRequest() override;

    // The next page of one sport (nothing while a request of that sport is
    // on its way).
    void getBasketballData();
    void getFootballData();
    void createView();
    void createViewWithIndex(int64_t index);
    std::shared_ptr<platform::View> createTableHeaderViewWithIndex(int64_t index);
    std::shared_ptr<platform::View> createCareerViewWithIndex(int64_t index);
    std::shared_ptr<platform::View> createPlayerCareerMaxDataViewWithIndex(int64_t index, platform::Point point);
    void rightButtonPressed();

    // The list screen's pull-up: the next page of the built table's sport,
    // the footer ended a second later; past the last page the footer's end
    // words, ended at once.
    void requestPage() override;
    void showNoMoreData() override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

    // The sport the current sport type names: basketball for "basketball",
    // football for anything else.
    static Sport sportFromCurrentType();
    const std::vector<platform::Json>& matchData(int64_t sport) const;

    // The sport of the built table (hides the list screen's page number,
    // which this page does not use).
    int64_t currentPage = Basketball;
    int64_t baskPage = 1;
    int64_t footPage = 1;
    std::vector<platform::Json> basketballMatchDataArray;
    std::vector<platform::Json> footballMatchDataArray;
    Careers basketballCareersArray;
    Careers footballCareersArray;
    bool hasbasketballData = false;
    bool hasfootballData = false;
    bool isFirstLoad = true;
    std::vector<platform::Json> notMoreArray;
    std::shared_ptr<KQHttpHelper> helper;
    std::string shortUrl;

    std::shared_ptr<platform::TableView> dataTableView;
    std::shared_ptr<platform::View> tableHeaderView;
    std::shared_ptr<platform::View> titleBgView;
    // The list screen's title bar and its title and back button.
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Button> leftItem;
    // The share button, on the title bar.
    std::shared_ptr<platform::Button> rightItem;
    std::shared_ptr<KQShareView> shareView;

private:
    void constructTitleView();
    void request(Sport sport);
    void pageLoaded(Sport sport, int64_t page, const KQStatisticsPageModel& record);
    // The service refused the page or its answer was not the envelope.
    void pageRefused(Sport sport, int64_t page);
    void failed(Sport sport, const KQApiError& error);
    void showError(ErrorType type, const std::string& tip);
    // Appends the games not shown yet.
    void appendGames(Sport sport, const std::vector<platform::Json>& list);
    void startOver(Sport sport);

    // Per sport: a request on its way (a retry's request replaces it; the
    // answer of a replaced request is dropped by its ticket).
    bool busy_[2] = {false, false};
};
