/*
 * Fills the shell's screen slots with makers for the league screens, so callers can open them
 * through KQShellScreens without knowing their concrete types.
 */
#include "leagues/KQLeaguesScreens.h"

#include "leagues/KQLeagueMatchDetailViewController.h"
#include "leagues/KQLeagueMatchViewController.h"
#include "shell/KQShellScreens.h"

namespace leagues {

void registerScreens() {
    KQShellScreens::leagueList() = []() -> KQShellScreens::Screen {
        return std::make_shared<KQLeagueMatchViewController>();
    };
    KQShellScreens::leagueListReload() = [](const KQShellScreens::Screen& list) {
        // A null screen or one of another type fails the cast and is left alone.
        if (auto leagues = std::dynamic_pointer_cast<KQLeagueMatchViewController>(list)) leagues->reloadAllData();
    };
    KQShellScreens::leagueDetail() = [](const std::shared_ptr<KQLeagueModel>& league) -> KQShellScreens::Screen {
        return KQLeagueMatchDetailViewController::initWithLeagueModel(league);
    };
}

}  // namespace leagues
