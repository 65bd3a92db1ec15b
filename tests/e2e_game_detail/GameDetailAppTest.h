#pragma once
// The application of the game detail's end-to-end tests in the test's
// process: started on the games tab of a sport with the screens a test
// names, the game detail shown, and the point of a game's row in a list.

#include <functional>
#include <memory>
#include <string>

#include "game_detail/KQCompetitionDetailViewController.h"
#include "games/KQAllCompetitonViewController.h"
#include "games/KQBothCompetitionViewController.h"
#include "games/KQCommonCompetitionViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/KQNavigationViewController.h"
#include "tests/support/EndToEnd.h"

class GameDetailAppTest : public kqtest::HostedAppTest {
protected:
    using HostedAppTest::HostedAppTest;

    // Starts the application on the games tab of `sport` after `registerScreens`.
    void launch(const std::string& sport, const std::function<void()>& registerScreens);
    void TearDown() override;

    std::shared_ptr<KQCompetitionDetailViewController> shownDetail() const;
    // Brings game `gameId`'s row (in the finished or the unfinished list,
    // loading further pages when needed) to the top and gives its point,
    // once the list has its first page and no screen moves (up to 10 s).
    std::string rowOf(bool finished, const std::string& gameId);
};

// The games tab's finished or unfinished list of the sport shown, once it
// has its first page (the finished list is made when its tab has slid in)
// and no screen moves, so that a row's point is where a tap lands (up to
// 10 s); null when the tab has no such list.
std::shared_ptr<KQCommonCompetitionViewController> settledGamesList(bool finished);
