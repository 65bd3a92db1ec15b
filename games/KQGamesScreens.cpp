/*
 * Fills four of the shell's screen slots with functions that build games pages, so callers holding
 * only KQShellScreens can open them without knowing the page classes. Nothing is built here: a
 * page is made when a slot's function is called. registerScreens() therefore has to run before a
 * caller reads a slot.
 */
#include "games/KQGamesScreens.h"

#include "games/KQAllCompetitonViewController.h"
#include "games/KQBothMyCompetitionsViewController.h"
#include "games/KQCommonCompetitionViewController.h"
#include "games/KQCompetitionAgendaViewController.h"
#include "shell/KQShellScreens.h"

namespace games {

void registerScreens() {
    KQShellScreens::competition() = [](int index) -> KQShellScreens::Screen {
        return KQAllCompetitonViewController::initCompetitionWithIndex(index);
    };
    KQShellScreens::leagueSchedule() = [](const std::shared_ptr<KQLeagueModel>& league) -> KQShellScreens::Screen {
        return KQCompetitionAgendaViewController::initWithLeagueModel(league);
    };
    KQShellScreens::myCompetitions() = [](int barIndex) -> KQShellScreens::Screen {
        // init() takes no bar index, so the page gets it here, before the caller receives it.
        auto games = KQBothMyCompetitionsViewController::init();
        games->setBarIndex(barIndex);
        return games;
    };
    KQShellScreens::stadiumGames() = [](const KQShellScreens::Screen& host,
                                        const std::string& stadiumId) -> KQShellScreens::Screen {
        return KQCommonCompetitionViewController::initStadiumCompetition(0, host, stadiumId, "all");
    };
}

}  // namespace games
