/*
 * Fills four KQShellScreens slots with lambdas, so code that knows just the shell can open this
 * module's pages and its poller. Registration builds nothing: a page or engine is made when its
 * slot is called, from the arguments of that call. Registering again overwrites the slots with
 * equal lambdas.
 */
#include "game_events/KQGameEventsScreens.h"

#include "game_events/KQBasketballStatisticsViewController.h"
#include "game_events/KQCompetitionEventViewController.h"
#include "game_events/KQFootballStatisticsViewController.h"
#include "game_events/KQGetAppGameEventDescripsEngine.h"
#include "shell/KQShellScreens.h"

namespace game_events {

void registerScreens() {
    KQShellScreens::competitionEventPage() = [](const std::shared_ptr<KQCompetitionModel>& game,
                                                const KQShellScreens::LiveEvents& events) -> KQShellScreens::Screen {
        return KQCompetitionEventViewController::initWithGameModel(game, events);
    };
    KQShellScreens::basketballStatisticsPage() =
        [](const std::shared_ptr<KQCompetitionModel>& game) -> KQShellScreens::Screen {
        return KQBasketballStatisticsViewController::initWithCompetition(game);
    };
    KQShellScreens::footballStatisticsPage() =
        [](const std::shared_ptr<KQCompetitionModel>& game) -> KQShellScreens::Screen {
        return KQFootballStatisticsViewController::initWithCompetiton(game);
    };
    KQShellScreens::liveEventPoller() =
        [](const std::shared_ptr<KQCompetitionModel>& game,
           KQShellScreens::LiveEventHandler handler) -> std::shared_ptr<KQLiveEventPoller> {
        // The engine comes back idle and sends nothing until startAppEventDescripsRefresh is
        // called on it.
        return KQGetAppGameEventDescripsEngine::initWithCompetitionModel(game, std::move(handler));
    };
}

}  // namespace game_events
