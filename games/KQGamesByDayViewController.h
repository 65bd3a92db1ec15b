#pragma once
// A list of games by day in two states, unfinished (1) and finished (2): the
// user's games ("my/getPlayerGames"), in pages of 20, one section per day in the order each day first occurs, the
// games' row, a tap opening the game's detail on the enclosing screen's navigation stack. It stands on the list
// screen's model: the pages, the header, the footer, a page committed only when it arrives (a pull-up that fails asks
// for the same page again; a refresh that fails leaves the page count of the
// rows on screen). Its user (KQMyCompetitionViewController) shows an empty
// list, a refusal and a failure.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/KQListViewController.h"

class KQCompetitionModel;
class KQHttpHelper;
struct KQApiError;

class KQGamesByDayViewController : public KQListViewController {
public:
    using Games = std::vector<std::shared_ptr<KQCompetitionModel>>;
    // The tag of the no-games panel on the list's view.
    static constexpr int kFailViewTag = 300;

    KQGamesByDayViewController();
    ~KQGamesByDayViewController() override;

    void ReStartRequest() override;
    // First load and retry: page 1 with the loading view.
    void initLoadDate();
    // The user's games: the request of `reply`'s page.
    void getPlayerCompitition(const PageReply& reply);
    // Shows the games of `status` (1 or 2) from page 1, with the loading view.
    void showGameStatus(long status);

    // Groups `games` into day sections (a game without a readable start
    // time is in no section).
    void distributeDataArrayIntoNewDictionary(const Games& games);
    void pushCompetitionToDetail();
    // The no-games panel over `frame`.
    void addFailView(const platform::Rect& frame, const std::string& text);
    void removeFailView();

    // The list's games of its state: unfinished or finished.
    Games& gameList() { return gameStatus_ == 1 ? unFinishedArray_ : finishedArray_; }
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

    double LeagueNameHeight() const { return LeagueNameHeight_; }
    const std::shared_ptr<KQCompetitionModel>& chooseModel() const { return chooseModel_; }
    const std::vector<std::string>& keysArray() const { return keysArray_; }
    std::shared_ptr<const platform::TableView> matchTableView() const { return matchTableView_; }
    const std::map<std::string, Games>& rowsDictionary() const { return rowsDictionary_; }
    const Games& unFinishedArray() const { return unFinishedArray_; }

    const Games& finishedArray() const { return finishedArray_; }

protected:
    // The table over `frame` with its header, footer and the list's shape.
    void createTableView(const platform::Rect& frame);
    // The sport's pull-down header, a new one in place of any before.
    void addRefreshHeaderView();
    // What the users show: a page of no games, a refusal, a failure (the
    // rows of the list's state are grouped when these are called).
    virtual void showNoGames() = 0;
    virtual void showRefused() = 0;
    virtual void showFailed(const KQApiError& error) = 0;
    // The request of a page of the user's games of the list's state, the
    // list's earlier one cancelled first.
    void askGames(const PageReply& reply);
    // What a tap on a game opens (chooseModel is that game): its detail.
    virtual void gameChosen() { pushCompetitionToDetail(); }
    // The list's state (1 unfinished, 2 finished), its games and day sections.
    long gameStatus_ = 1;
    Games unFinishedArray_;
    Games finishedArray_;
    std::vector<std::string> keysArray_;
    // The list's table (listTable).
    std::shared_ptr<platform::TableView> matchTableView_;

private:
    void askPage(const PageReply& reply) override;
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;

    // The next first page shows the loading view (a first load or a retry,
    // not a pull).
    bool isNeedActivityView_ = false;
    std::map<std::string, Games> rowsDictionary_;
    double LeagueNameHeight_ = 0;
    std::shared_ptr<KQCompetitionModel> chooseModel_;
    std::shared_ptr<KQHttpHelper> helper_;
};
