/*
 * Fills the shell's screen slots with factories for the player pages and for the rows of the team
 * record page, so a caller needs just the slot and not the concrete class. The factories capture
 * nothing and keep no state between calls; what a screen needs comes in as arguments.
 * registerScreens must run before one of its slots is used.
 */
#include "players/KQPlayersScreens.h"

#include "api/models/KQGameFiguresModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "players/KQMyDataTableViewCell.h"
#include "players/KQPlayerDataViewController.h"
#include "players/KQPlayerDetailViewController.h"
#include "players/KQPlayersViewController.h"
#include "shell/KQShellScreens.h"

namespace players {

// Assigning replaces what a slot held, so a second call leaves the same set of factories in place.
void registerScreens() {
    // No callbacks are passed, so both keep their null defaults and this opener hears of neither a
    // number change nor a removal.
    KQShellScreens::playerDetail() = [](const std::shared_ptr<KQPlayerModel>& player,
                                        const KQTeamProfileModel& teamDict, int ownerType) -> KQShellScreens::Screen {
        return KQPlayerDetailViewController::initWithModel(player, teamDict, ownerType);
    };
    KQShellScreens::playerDetailWithIds() = [](const std::string& teamId,
                                               const std::string& playerId) -> KQShellScreens::Screen {
        return KQPlayerDetailViewController::initWithTeamId(teamId, playerId);
    };
    KQShellScreens::teamPlayersList() = [](const std::string& teamId,
                                           const std::string& teamName) -> KQShellScreens::Screen {
        return KQPlayersViewController::initWithTeamId(teamId, teamName);
    };
    KQShellScreens::teamPlayersPage() = [](const KQTeamProfileModel& teamDict,
                                           std::weak_ptr<platform::ViewController> host,
                                           KQShellScreens::SquadListener listener) -> std::shared_ptr<KQSquadPage> {
        // The host stays a weak pointer, so the list cannot keep the page it stands in alive.
        return KQPlayersViewController::initAsManagementPage(teamDict, std::move(host), std::move(listener));
    };
    KQShellScreens::playerDetailWithCallbacks() =
        [](const std::shared_ptr<KQPlayerModel>& player, const KQTeamProfileModel& teamDict, int ownerType,
           const std::vector<std::string>& playerIds, KQShellScreens::PlayerChanged updated,
           KQShellScreens::PlayerChanged removed) -> KQShellScreens::Screen {
        // Both callbacks have one type, so swapping them would still compile: the number change
        // goes first, the removal second.
        auto page = KQPlayerDetailViewController::initWithModel(player, teamDict, ownerType, std::move(updated),
                                                                std::move(removed));
        page->setPlayerIdsArray(playerIds);
        return page;
    };
    // A squad given by its opener: the user's right to manage as the opener
    // says, or, when it says nothing, from the squad itself (his own entry).
    KQShellScreens::playersList() = [](int playerType, const std::vector<std::shared_ptr<KQPlayerModel>>& squad,
                                       const KQTeamProfileModel& teamDict,
                                       std::optional<bool> isManager) -> KQShellScreens::Screen {
        // This factory takes just the type; the squad must follow before the view loads, because
        // viewDidLoad may build the table from it at once.
        auto list = KQPlayersViewController::initWithPlayerType(playerType);
        list->setSquad(squad, teamDict, isManager);
        return list;
    };
    KQShellScreens::playerData() = []() -> KQShellScreens::Screen { return KQPlayerDataViewController::init(); };
    // The team record page's rows: the column titles (no game) or one game's
    // team statistics.
    KQShellScreens::teamDataRow() = [](bool basketball, const KQGameFiguresModel* game,
                                       const std::string& teamName) -> std::shared_ptr<platform::TableViewCell> {
        // A null game with basketball true gives the basketball titles and leaves teamName unused;
        // the pointer is dereferenced behind the null test alone.
        auto row = std::make_shared<KQMyDataTableViewCell>();
        if (!game) basketball ? row->createTeamTopBasketCell() : row->createTeamTopFootCell();
        else if (basketball) row->createTeamBasketBallcell(*game, teamName);
        else row->createTeamFootballCell(*game, teamName);
        return row;
    };
}

}  // namespace players
