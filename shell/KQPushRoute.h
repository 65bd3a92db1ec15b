#pragma once
// Where a push message leads: what its kind ("bizId") asks the shell to
// fetch and show, and the screen its alert opens when the user accepts it,
// pushed on the stack the message arrived at or presented over the video
// player that plays.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"

namespace platform {
class NavigationController;
class ViewController;
}  // namespace platform
class KQCompetitionModel;
class KQPlayerModel;

namespace KQPushRoute {

enum class Kind {
    Game,          // a game started, was added or changed, or its video is out
    PlayerJoined,  // a player joined a team
    PlayerLeft,    // a player left a team
    Application,   // someone applies to join the user's team
    Agreed,        // the user's application was accepted
    Refused,       // the user's application was refused
    Other,         // nothing to show
};
Kind kindOf(const std::string& bizId);

// A screen an alert opens; `pushWay` 0 when it is pushed on a stack, 1 when
// it is presented over the video player.
using Maker = std::function<std::shared_ptr<platform::ViewController>(int pushWay)>;
Maker gameDetail(std::shared_ptr<KQCompetitionModel> game);
Maker playerDetail(std::shared_ptr<KQPlayerModel> player);
Maker squad(std::vector<std::shared_ptr<KQPlayerModel>> players, KQTeamProfileModel team);
Maker teamDetail(const std::string& teamId, bool isMy);
Maker playerManagement(const std::string& teamId);

// Opens the screen: presented in a stack of its own over the video player
// when one plays (the player's turning stops), else pushed on `stack`.
void open(const Maker& make, const std::shared_ptr<platform::NavigationController>& stack);

}  // namespace KQPushRoute
