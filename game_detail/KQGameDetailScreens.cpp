/*
 * Fills three slots of KQShellScreens with lambdas, so that code which knows only the shell can
 * open a game by its model or its id, or get the page of another sport, without including these
 * controllers. Filling a slot builds nothing; each lambda makes its controller when it is called.
 * registerScreens() has to run before a slot is used: KQGameDetailTabs, for one, puts an empty
 * page in place of otherCompetitionPage() while that slot is empty.
 */
#include "game_detail/KQGameDetailScreens.h"

#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQOtherCompetitionDetailViewController.h"
#include "shell/KQShellScreens.h"

namespace game_detail {

void registerScreens() {
    KQShellScreens::competitionDetail() = [](const std::shared_ptr<KQCompetitionModel>& game, bool isFromPush,
                                             int pushWay) -> KQShellScreens::Screen {
        return KQCompetitionDetailViewController::initWithCompetitionModel(game, isFromPush,
                                                                           static_cast<unsigned long>(pushWay));
    };
    KQShellScreens::competitionDetailWithGameId() = [](const std::string& gameId) -> KQShellScreens::Screen {
        return KQCompetitionDetailViewController::initWithGameId(gameId);
    };
    KQShellScreens::otherCompetitionPage() =
        [](const std::shared_ptr<KQCompetitionModel>& game) -> KQShellScreens::Screen {
        return KQOtherCompetitionDetailViewController::initOtherCompetitionDetailWithCompetitionModel(game);
    };
}

}  // namespace game_detail
