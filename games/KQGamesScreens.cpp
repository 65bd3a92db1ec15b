#include "games/KQGamesScreens.h"

#include "games/KQAllCompetitonViewController.h"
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
}

}  // namespace games
