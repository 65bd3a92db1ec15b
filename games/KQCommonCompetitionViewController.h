#pragma once
// The paged game list: games in pages of 20, one section per day (in the
// order each day first occurs, nothing sorted), with the pull-down header,
// the load-more footer, the up-to-top button and the base screen's loading
// and error views. Two variants: the games-tab list (type 1, the current
// sport's unfinished or finished games) and a venue's games (type 0).
//
// Stands on the list screen's model (shell/KQListViewController.h): its
// pages, header, footer and failure view. A page number is committed only
// when its page arrives: a refresh that fails leaves the rows, their page
// count and the end of the list as they were, and a pull-up that fails asks
// for the same page again next time. A request cancelled by a newer one
// shows no error view.
//
// The unfinished games-tab list also re-fetches today's games that are not
// finished (updateTodayGameStaues) and writes their state, times and scores
// into the rows by game id.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/KQListViewController.h"
#include "shell/KQStadiumGamesPage.h"

namespace platform {
class Button;
class View;
}  // namespace platform
class KQCompetitionModel;
class KQHttpHelper;
struct KQApiError;

class KQCommonCompetitionViewController : public KQListViewController, public KQStadiumGamesPage {
public:
    using Games = std::vector<std::shared_ptr<KQCompetitionModel>>;

    // A games-tab list (type 1; status 0 unfinished, 1 finished).
    static std::shared_ptr<KQCommonCompetitionViewController> initCompetitionWith(
        unsigned long type, const std::shared_ptr<platform::ViewController>& superViewController, unsigned long status);
    // A venue's games (type 0); the type text is not used.
    static std::shared_ptr<KQCommonCompetitionViewController> initStadiumCompetition(
        unsigned long type, const std::shared_ptr<platform::ViewController>& superViewController,
        const std::string& stadiumID, const std::string& typeText);

    KQCommonCompetitionViewController();
    ~KQCommonCompetitionViewController() override;

    void viewDidLoad() override;

    void reloadAllData();
    void ReStartRequest() override;
    // The pull-down header's refresh: page 1 again, the rows kept until it
    // arrives.
    void reloadTableViewDataSource();
    // Sends the page request of `reply`; the answer of a first load of an
    // unfinished games-tab list that is empty turns to the finished games.
    void getGamesRequestWithIsFirstLoad(const PageReply& reply, bool isFirstLoad);
    void upToTopPressed();

    // Today's refresh.
    void updateTodayGameStaues();
    const std::vector<std::string>& getTodayGames();
    void updateGamesByIds(const std::vector<std::string>& ids);
    void changeNewModelWithModel(const std::shared_ptr<KQCompetitionModel>& model);

    // Grouping into day sections, from `dataArray` as a whole.
    void distributeDataArrayIntoNewDictionary(const Games& games);

    // The up-to-top threshold: shown above 1000 points of offset.
    static constexpr double kUpToTopOffset = 1000;

    // Table
    int numberOfSectionsInTableView(platform::TableView*) override;
    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView*, int section) override;
    std::optional<double> heightForFooterInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView*, int section) override;
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    // The game of a row, or null.
    std::shared_ptr<KQCompetitionModel> gameAt(const platform::IndexPath& indexPath) const;

    // KQStadiumGamesPage.
    void setC_delegate(std::weak_ptr<stadiumComeptitionDelegate> delegate) override {
        c_delegate_ = std::move(delegate);
    }
    std::shared_ptr<platform::TableView> gamesTableView() const override { return tableView_; }

    // The games; the benchmarks fill them.
    Games dataArray;

    const std::vector<std::string>& keysArray() const { return keysArray_; }
    const std::map<std::string, Games>& rowsDictionary() const { return rowsDictionary_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    double LeagueNameHeight() const { return LeagueNameHeight_; }
    const std::weak_ptr<stadiumComeptitionDelegate>& c_delegate() const { return c_delegate_; }
    std::shared_ptr<const platform::View> upToTopView() const { return upToTopView_; }

private:
    void createUpToTop();
    void addRefreshHeaderView();
    void headerPulled() override;
    void askPage(const PageReply& reply) override;
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    void addCompetitionErrorTipView(ErrorType type);
    void showCompetitionFailure(const KQApiError& error);
    bool isGamesTab() const { return competitionType_ == 1; }

    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<KQHttpHelper> todayHelper_;
    std::shared_ptr<platform::Button> upToTopButton_;
    // The next request is the list's first load; the pending one is.
    bool firstLoad_ = false, askedFirstLoad_ = false;
    unsigned long competitionType_ = 1;
    unsigned long competitionStatus_ = 0;
    std::string gameStatus_;
    std::string stadiumID_;
    std::weak_ptr<platform::ViewController> superViewController_;
    std::weak_ptr<stadiumComeptitionDelegate> c_delegate_;
    std::vector<std::string> keysArray_;
    std::map<std::string, Games> rowsDictionary_;
    double LeagueNameHeight_ = 0;
    platform::Rect tipOrErrorViewFrame_;
    std::shared_ptr<KQCompetitionModel> chooseModel_;
    // The list's table (listTable).
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::View> upToTopView_;
    std::vector<std::string> todayGamesIdsArray_;
};
