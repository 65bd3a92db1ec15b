#pragma once
// The user's own record page, "我的战绩", for the current sport: the career
// milestones, the career record block and a table of per-game statistics,
// 20 games a page, loaded as the user pulls up. The title bar shares the
// page's web counterpart.
//
// A list on the list screen's model (shell/KQListViewController.h): the
// page asks for the games of its sport (the current sport when it loads),
// a page at a time; the list screen keeps the page to ask, the footer, the
// tickets and the end of the list. One pull at a time (a pull while a page
// is on its way asks nothing); a retry starts again from page 1 with the
// rows cleared; a game shows once however often the pages carry it; a short
// page asks for the next, a page that brings no new game is the last.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/KQListViewController.h"

namespace platform {
class Button;
class Label;
class View;
}  // namespace platform
class KQGameFiguresModel;
class KQHttpHelper;
class KQPlayerCareerModel;
class KQStatisticsPageModel;
class KQShareView;

class KQPlayerDataViewController : public KQListViewController {
public:
    enum Sport { Basketball = 0, Football = 1 };
    using Careers = std::vector<std::shared_ptr<KQPlayerCareerModel>>;
    using Games = std::vector<std::shared_ptr<KQGameFiguresModel>>;

    static std::shared_ptr<KQPlayerDataViewController> init();

    void viewDidLoad() override;
    void ReStartRequest() override;

    // The request of `reply`'s page of one sport (the list screen asks for
    // the page of the sport shown: the first load, a pull-up, a retry); a
    // football page shows the loading view.
    void getBasketballData(const PageReply& reply) { askSportPage(Basketball, reply); }
    void getFootballData(const PageReply& reply) { askSportPage(Football, reply); }
    void createView();
    void createViewWithIndex(int64_t index);
    std::shared_ptr<platform::View> createTableHeaderViewWithIndex(int64_t index);
    std::shared_ptr<platform::View> createCareerViewWithIndex(int64_t index);
    std::shared_ptr<platform::View> createPlayerCareerMaxDataViewWithIndex(int64_t index, platform::Point point);
    void rightButtonPressed();

    // The list's model: the page of the sport shown.
    void askPage(const PageReply& reply) override {
        if (sport_ == Basketball) getBasketballData(reply);
        else getFootballData(reply);
    }
    void pageShown(const PageIn& in) override;
    void pageFailed(const KQApiError& error, bool first) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

    // The sport the current sport type names: basketball for "basketball",
    // football for anything else.
    static Sport sportFromCurrentType();
    const Games& matchData(int64_t sport) const;
    // The sport of the built table.
    Sport shownSport() const { return shownSport_; }

    const std::shared_ptr<platform::TableView>& dataTableView() const { return dataTableView_; }
    std::shared_ptr<const platform::Button> rightItem() const { return rightItem_; }
    const std::string& shortUrl() const { return shortUrl_; }
    std::shared_ptr<const platform::View> tableHeaderView() const { return tableHeaderView_; }

    // The share panel while it is shown; tests drop it.
    std::shared_ptr<KQShareView> shareView;

private:
    void constructTitleView();
    // Asks for the first page of `sport` with the rows of that sport cleared.
    void loadSport(Sport sport, bool retry);
    // The milestones and the share button of a page that arrived.
    void careersIn(Sport sport, bool first, const KQStatisticsPageModel& record);
    void showError(ErrorType type, const std::string& tip);
    // Sends the page's request of `sport` (a new helper each time).
    void askSportPage(Sport sport, const PageReply& reply);

    // The sport asked for, and the sport of the built table.
    Sport sport_ = Basketball;
    Sport shownSport_ = Basketball;
    std::string shortUrl_;
    std::shared_ptr<platform::TableView> dataTableView_;
    std::shared_ptr<platform::View> tableHeaderView_;
    // The share button, on the title bar.
    std::shared_ptr<platform::Button> rightItem_;
    Games basketballMatchDataArray_;
    Games footballMatchDataArray_;
    Careers basketballCareersArray_;
    Careers footballCareersArray_;
    bool hasbasketballData_ = false;
    bool hasfootballData_ = false;
    bool isFirstLoad_ = true;
    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<platform::View> titleBgView_;
};
