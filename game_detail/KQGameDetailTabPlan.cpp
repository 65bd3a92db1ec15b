// The game detail's tabs for a game and its state.

#include "game_detail/KQGameDetailTabPlan.h"

#include <cstdlib>

#include "api/models/KQCompetitionModel.h"
#include "shell/KQShellTexts.h"

namespace {

// The count arrives as text. Empty or non-numeric text reads as 0, which keeps the discussion tab
// out of a finished game's plan.
long long commentCount(const std::shared_ptr<KQCompetitionModel>& game) {
    return std::atoll(game->commentCount().c_str());
}

}  // namespace

bool KQGameDetailTabPlan::hasClips(const std::shared_ptr<KQCompetitionModel>& game) {
    return !game->hasVideo().empty() && game->hasVideo() != "0";
}

std::string KQGameDetailTabPlan::introduceTitle() {
    return KQShellTexts::localized("KQ_CompetitionDetialMenu_Introduce");
}
std::string KQGameDetailTabPlan::eventTitle() { return KQShellTexts::localized("KQ_CompetitionDetialMenu_Event"); }
std::string KQGameDetailTabPlan::statisticsTitle() {
    return KQShellTexts::localized("KQ_CompetitionDetialMenu_Statistics");
}
std::string KQGameDetailTabPlan::videoTitle() { return KQShellTexts::localized("KQ_CompetitionDetialMenu_Video"); }
std::string KQGameDetailTabPlan::hotLineTitle() { return KQShellTexts::localized("KQ_CompetitionDetialMenu_HotLine"); }

// currentPage is an index into titles, so each case has to set it to match the tabs it pushes; a
// tab inserted in the middle shifts the numbers after it. A status outside the cases keeps
// Introduce alone at page 0.
KQGameDetailTabPlan KQGameDetailTabPlan::forGame(const std::shared_ptr<KQCompetitionModel>& model,
                                                 unsigned long competitionStatus) {
    KQGameDetailTabPlan plan;
    auto& menuTitleArray = plan.titles;
    auto& currentPage = plan.currentPage;
    menuTitleArray.push_back(introduceTitle());
    const bool simple = model->gameModel() == "1";
    switch (competitionStatus) {
        case 0:
        case 1: currentPage = 0; break;
        case 2:
        case 3: {
            if (simple) {
                currentPage = 1;
            } else {
                menuTitleArray.push_back(eventTitle());
                menuTitleArray.push_back(statisticsTitle());
                currentPage = 3;
            }
            // Clips count in status 2 only; status 3 leaves their tab out even when the game has
            // some.
            const bool video = competitionStatus == 2 && hasClips(model);
            if (video) menuTitleArray.push_back(videoTitle());
            menuTitleArray.push_back(hotLineTitle());
            // Opens on the discussion, which stands last. With clips the full list is Introduce 0,
            // events 1, statistics 2, clips 3, discussion 4; a simple game has Introduce 0, clips
            // 1, discussion 2. Without clips the earlier values 3 and 1 already point at it.
            if (video) currentPage = simple ? 2 : 4;
            break;
        }
        case 4:
            if (simple) {
                currentPage = 1;
            } else {
                menuTitleArray.push_back(eventTitle());
                menuTitleArray.push_back(statisticsTitle());
                currentPage = 3;
            }
            // Opens on the clips, index 3 or, for a simple game, 1. The tab is added without
            // asking hasClips, so that index is always filled. The discussion goes after it and
            // moves nothing.
            menuTitleArray.push_back(videoTitle());
            if (commentCount(model) >= 1) menuTitleArray.push_back(hotLineTitle());
            break;
        // Opens on the statistics (index 2), or on Introduce for a simple game, which has no
        // statistics tab.
        case 5:
            if (simple) {
                currentPage = 0;
            } else {
                menuTitleArray.push_back(eventTitle());
                menuTitleArray.push_back(statisticsTitle());
                currentPage = 2;
            }
            if (commentCount(model) >= 1) menuTitleArray.push_back(hotLineTitle());
            break;
        default: break;
    }
    return plan;
}
