#pragma once
// A team's games by day (made through the KQShellScreens teamGames slot) as
// the team's games screen hosting it sees it: the screen's list operations
// hand their work to it, and its list's own (the pull-down and pull-up, a
// row's tap, the scrolling, the retry) to its list.

#include <memory>
#include <string>
#include <vector>

namespace platform {
class TableView;
}
class KQCompetitionModel;
class KQListViewController;

class KQTeamGamesPage {
public:
    virtual ~KQTeamGamesPage() = default;
    // The page as a list, the screen the host lays over itself.
    virtual KQListViewController& gamesList() = 0;
    // Shows the games of `status` (1 unfinished, 2 finished) from page 1.
    virtual void showGamesOfStatus(long status) = 0;
    // The list of games (null before the page's view loads).
    virtual std::shared_ptr<platform::TableView> gamesTableView() const = 0;
    // The first load of the state shown: page 1 with the loading view.
    virtual void initLoadDate() = 0;
    // The request of the page to ask, the page's earlier one cancelled.
    virtual void getTeamCompetitions() = 0;
    // A new pull-down header of the sport in place of the one before.
    virtual void addULMRefreshView() = 0;
    // Groups `games` into the list's day sections.
    virtual void distributeDataArrayIntoNewDictionary(
        const std::vector<std::shared_ptr<KQCompetitionModel>>& games) = 0;
    // The panel of an empty state with `text` and the service's contacts,
    // under the tabs; and its removal.
    virtual void addFailView(const std::string& text) = 0;
    virtual void removeFailView() = 0;
    // The detail of the game tapped last, on the enclosing screen's stack.
    virtual void pushCompetitionDetail() = 0;
};
