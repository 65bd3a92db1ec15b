#pragma once
// The user's own record page, "我的战绩", for the current sport: the career
// milestones, the career record block and a table of per-game statistics,
// 20 games a page, loaded as the user pulls up. The title bar shares the
// page's web counterpart.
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
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class Label;
struct URLError;
class View;
}  // namespace platform
class KQHttpHelper;
class KQPlayerCareerModel;
class KQShareView;
class QPRefreshBaseView;

class KQPlayerDataViewController : public KQRootViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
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
    void loadMoreData(QPRefreshBaseView& footer);
    void leftButtonPressed();
    void rightButtonPressed();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

    // The sport the current sport type names: basketball for "basketball",
    // football for anything else.
    static Sport sportFromCurrentType();
    const std::vector<platform::Json>& matchData(int64_t sport) const;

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
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Button> leftItem;
    std::shared_ptr<platform::Button> rightItem;
    std::shared_ptr<KQShareView> shareView;

private:
    void constructTitleView();
    void request(Sport sport);
    void handleAnswer(Sport sport, int64_t page, platform::Json& answer);
    void handleFailure(Sport sport, const platform::URLError& error);
    void showError(int type, const std::string& tip);
    // Appends the games not shown yet.
    void appendGames(Sport sport, const platform::Json& list);
    void startOver(Sport sport);

    // Per sport: a request on its way, and the round of requests since the
    // last retry (answers of an earlier round are dropped).
    bool busy_[2] = {false, false};
    int round_[2] = {0, 0};
};
