#pragma once
// Which tabs the game detail shows for a game in a state, and on which it
// opens: Introduce first; the events and statistics unless the game is a
// simple one (its gameModel "1"); the clips when there are some; the
// discussion while live, and after the game when it holds comments.

#include <memory>
#include <string>
#include <vector>

class KQCompetitionModel;

struct KQGameDetailTabPlan {
    std::vector<std::string> titles;
    long long currentPage = 0;

    // The plan for `game` in the screen's `status` (0 to 5; any other gives
    // Introduce alone).
    static KQGameDetailTabPlan forGame(const std::shared_ptr<KQCompetitionModel>& game, unsigned long status);

    // Whether the game has clips (its hasVideo set and not "0").
    static bool hasClips(const std::shared_ptr<KQCompetitionModel>& game);

    // The localized tab titles.
    static std::string introduceTitle();
    static std::string eventTitle();
    static std::string statisticsTitle();
    static std::string videoTitle();
    static std::string hotLineTitle();
};
