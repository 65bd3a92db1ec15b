#include "games/KQGamesScreens.h"

#include "games/KQAllCompetitonViewController.h"
<<<<<<< HEAD
#include "games/KQCompetitionAgendaViewController.h"
=======
#include "games/KQBothMyCompetitionsViewController.h"
>>>>>>> 94bd5e90b67d516be1d8be3f07735c6c725e0e49
#include "shell/KQShellScreens.h"

namespace games {

void registerScreens() {
    KQShellScreens::competition() = [](int index) -> KQShellScreens::Screen {
        return KQAllCompetitonViewController::initCompetitionWithIndex(index);
    };
<<<<<<< HEAD
    KQShellScreens::leagueSchedule() = [](const std::shared_ptr<KQLeagueModel>& league) -> KQShellScreens::Screen {
        return KQCompetitionAgendaViewController::initWithLeagueModel(league);
=======
    KQShellScreens::myCompetitions() = [](int barIndex) -> KQShellScreens::Screen {
        auto games = KQBothMyCompetitionsViewController::init();
        games->setBarIndex(barIndex);
        return games;
>>>>>>> 94bd5e90b67d516be1d8be3f07735c6c725e0e49
    };
}

}  // namespace games
