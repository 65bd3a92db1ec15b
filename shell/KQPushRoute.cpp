// The push messages' kinds and the screens their alerts open.

#include "shell/KQPushRoute.h"

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQPlayerModel.h"
#include "foundation/KQUtility.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQNavigationViewController.h"
#include "shell/KQShellScreens.h"

using platform::Json;

// Matches are exact and case-sensitive. Four names share Game, and a name not listed becomes Other
// rather than an error, so a new kind of message needs its own line here.
KQPushRoute::Kind KQPushRoute::kindOf(const std::string& biz) {
    if (biz == "gameStart" || biz == "gameAdd" || biz == "gameEdit" || biz == "videoOnShelf") return Kind::Game;
    if (biz == "joinTeam") return Kind::PlayerJoined;
    if (biz == "quitTeam") return Kind::PlayerLeft;
    if (biz == "applyForAddTeam") return Kind::Application;
    if (biz == "agreeForAddTeam") return Kind::Agreed;
    if (biz == "refuseForAddTeam") return Kind::Refused;
    return Kind::Other;
}

// Like the other makers, it captures the data now but builds the screen only when open() calls it.
// The slot is looked up at that moment, so a screen registered in between is used, and an empty
// slot gives the missing screen. This is the only maker that passes pushWay on.
KQPushRoute::Maker KQPushRoute::gameDetail(std::shared_ptr<KQCompetitionModel> game) {
    return [game = std::move(game)](int pushWay) {
        auto& maker = KQShellScreens::competitionDetail();
        return maker ? maker(game, true, pushWay) : KQShellScreens::missingScreen();
    };
}

KQPushRoute::Maker KQPushRoute::playerDetail(std::shared_ptr<KQPlayerModel> player) {
    return [player = std::move(player)](int) {
        auto& maker = KQShellScreens::playerDetail();
        // A missing player or a player without a team gives an empty team record, so the screen
        // still gets a team. The last argument is a fixed 2, whatever open() passes in.
        const KQTeamProfileModel team = player && player->team() ? *player->team() : KQTeamProfileModel();
        return maker ? maker(player, team, 2) : KQShellScreens::missingScreen();
    };
}

KQPushRoute::Maker KQPushRoute::squad(std::vector<std::shared_ptr<KQPlayerModel>> players, KQTeamProfileModel team) {
    // The squad list gets the team and the fetched squad, as a manager's
    // list: a player's leaving is told to the team's manager.
    return [players = std::move(players), team = std::move(team)](int) {
        auto& maker = KQShellScreens::playersList();
        return maker ? maker(0, players, team, true) : KQShellScreens::missingScreen();
    };
}

// The id is captured by value, so the Maker can outlive the caller's string.
KQPushRoute::Maker KQPushRoute::teamDetail(const std::string& teamId, bool isMy) {
    return [teamId, isMy](int) {
        auto& maker = KQShellScreens::teamDetail();
        return maker ? maker(teamId, isMy) : KQShellScreens::missingScreen();
    };
}

// The team record carries nothing but its id; its other fields keep their defaults.
KQPushRoute::Maker KQPushRoute::playerManagement(const std::string& teamId) {
    KQTeamProfileModel team;
    team.setTeamId(teamId);
    return [team](int) {
        auto& maker = KQShellScreens::playerManagement();
        return maker ? maker(team, true) : KQShellScreens::missingScreen();
    };
}

// Chooses between two ways to show the screen. Without a video screen it is pushed onto `stack`
// and made with 0; with one it is presented over the video in a navigation stack of its own, made
// with 1, and `stack` is left alone.
void KQPushRoute::open(const Maker& make, const std::shared_ptr<platform::NavigationController>& stack) {
    auto player = KQUtility::videoViewController();
    if (!player) {
        // With no stack either, nothing opens and the maker is not even called.
        if (stack) stack->pushViewController(make(0), true);
        return;
    }
    auto presented = std::make_shared<KQNavigationViewController>(make(1));
    presented->setNavigationBarHidden(true);
    // Switched off before presenting, because KQMovieSuperViewController asks this switch whether
    // it may rotate and the new stack is portrait only. It is not switched back on here.
    KQUtility::setShouldOrientationAll(false);
    player->presentViewController(presented, true, nullptr);
}
