#pragma once
// A team's games by day (made through the KQShellScreens teamGames slot) as
// the team's games screen hosting it sees it.

#include <memory>

namespace platform {
class TableView;
}

class KQTeamGamesPage {
public:
    virtual ~KQTeamGamesPage() = default;
    // Shows the games of `status` (1 unfinished, 2 finished) from page 1.
    virtual void showGamesOfStatus(long status) = 0;
    // The list of games (null before the page's view loads).
    virtual std::shared_ptr<platform::TableView> gamesTableView() const = 0;
};
