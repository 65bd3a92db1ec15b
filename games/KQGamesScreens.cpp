#include "games/KQGamesScreens.h"

#include "games/KQAllCompetitonViewController.h"
#include "shell/KQShellScreens.h"

namespace games {

void registerScreens() {
    KQShellScreens::competition() = [](int index) -> KQShellScreens::Screen {
        return KQAllCompetitonViewController::initCompetitionWithIndex(index);
    };
}

}  // namespace games
