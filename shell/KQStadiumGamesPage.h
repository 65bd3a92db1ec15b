#pragma once
// A venue's games (KQCommonCompetitionViewController, made through the
// KQShellScreens stadiumGames slot) as the venue screen hosting it sees it,
// and the listener kind the game lists report to.

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform {
class TableView;
}

// The host's listener; both operations are optional.
class stadiumComeptitionDelegate {
public:
    virtual ~stadiumComeptitionDelegate() = default;
    virtual void stadiumCompetitionScrollWithContentOffSet(platform::Point offset) {}
    virtual void switchToFinishedTap() {}
};

class KQStadiumGamesPage {
public:
    virtual ~KQStadiumGamesPage() = default;
    // The listener (not owned).
    virtual void setC_delegate(std::weak_ptr<stadiumComeptitionDelegate> delegate) = 0;
    // The list of games (null before the page's view loads).
    virtual std::shared_ptr<platform::TableView> gamesTableView() const = 0;
};
