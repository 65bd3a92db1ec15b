#pragma once
// One team's games by day (games/KQGamesByDayViewController.h), the list of
// the team's games screen, which hosts it through the teamGames slot and
// keeps its title bar and tabs over it. The page covers the screen; its
// table starts under the tabs. An empty state shows the contact panel (a
// screen opened from the teams tab) or the no-data view; a refusal or a
// failure shows its view only while the state has no games.

#include <memory>
#include <string>

#include "games/KQGamesByDayViewController.h"
#include "shell/KQTeamGamesPage.h"

class KQTeamGamesViewController : public KQGamesByDayViewController, public KQTeamGamesPage {
public:
    static std::shared_ptr<KQTeamGamesViewController> initWithTeamId(const std::string& teamId, bool hasContactInfo,
                                                                     long gameStatus);
    KQTeamGamesViewController();

    void viewDidLoad() override;
    KQListViewController& gamesList() override { return *this; }
    void showGamesOfStatus(long status) override { showGameStatus(status); }
    std::shared_ptr<platform::TableView> gamesTableView() const override { return matchTableView_; }
    void initLoadDate() override { KQGamesByDayViewController::initLoadDate(); }
    void getTeamCompetitions() override { askAgain(); }
    void addULMRefreshView() override { addRefreshHeaderView(); }
    void distributeDataArrayIntoNewDictionary(const Games& games) override {
        KQGamesByDayViewController::distributeDataArrayIntoNewDictionary(games);
    }
    // The contact panel under the tabs.
    void addFailView(const std::string& text) override;
    void removeFailView() override { KQGamesByDayViewController::removeFailView(); }

    // The request of a page of the team's games of the state shown: "teamId",
    // "pageIndex", "pageSize" 20 and "gameStatus".
    void getTeamCompetitions(const PageReply& reply);
    // The detail of the game tapped last (chooseModel), pushed on the
    // enclosing screen's stack.
    void pushCompetitionDetail() override;

private:
    void askPage(const PageReply& reply) override { getTeamCompetitions(reply); }
    void gameChosen() override { pushCompetitionDetail(); }
    void showNoGames() override;
    void showRefused() override;
    void showFailed(const KQApiError& error) override;

    bool hasContactInfo_ = false;
};
