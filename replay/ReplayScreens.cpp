/*
 * Fills the shell's slots with lambdas that make the replay player, the clip list and the chart,
 * plus one that reloads a chart after a change of sport. Three of the slots share initWithModel
 * and differ in what they set afterwards: favouriteVideoPlayer sets collectRecoderFlag,
 * searchVideoPlayer sets fromSearch, and videoPlayer sets neither. The lambdas capture nothing, so
 * whatever a screen needs comes in through the slot's arguments.
 */
#include "replay/ReplayScreens.h"

#include "api/models/KQGameClipsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "replay/KQCommonVideoChartViewController.h"
#include "replay/KQCommonVideoViewController.h"
#include "replay/KQRecoderViewController.h"
#include "shell/KQShellScreens.h"

namespace replay {

void registerScreens() {
    KQShellScreens::replayPlayer() = [](const std::shared_ptr<KQGameClipsModel>& replay,
                                        const std::string& gameId) -> KQShellScreens::Screen {
        return KQRecoderViewController::initWithPlaybackModel(replay, gameId, nullptr);
    };
    KQShellScreens::teamVideoPlayer() = [](const std::shared_ptr<KQGameClipsModel>& clip, const std::string& gameId,
                                           const std::string& teamId,
                                           KQShellScreens::TeamVideoFavorite handler) -> KQShellScreens::Screen {
        return KQRecoderViewController::initWitheClipModelForTeamVideo(clip, gameId, teamId, std::move(handler));
    };
    KQShellScreens::favouriteVideoPlayer() = [](const std::shared_ptr<Model>& video,
                                                KQShellScreens::TeamVideoFavorite handler) -> KQShellScreens::Screen {
        auto player = KQRecoderViewController::initWithModel(video, std::move(handler));
        // The flag is set only on a player that was made; a null one is returned as it is.
        if (player) player->collectRecoderFlag = 1;
        return player;
    };
    KQShellScreens::clipPlayer() = [](const std::shared_ptr<KQGameClipsModel>& clip,
                                      const std::string& gameId) -> KQShellScreens::Screen {
        return KQRecoderViewController::initWithClipModelForCompetition(clip, gameId, nullptr);
    };
    KQShellScreens::videoPlayer() = [](const std::shared_ptr<Model>& video,
                                       KQShellScreens::VideoFavorite handler) -> KQShellScreens::Screen {
        return KQRecoderViewController::initWithModel(video, std::move(handler));
    };
    KQShellScreens::commonVideoPage() = [](int type, const std::string& id) -> KQShellScreens::Screen {
        // The slot takes an int and the initialiser is given an unsigned long, so a negative type
        // would arrive as a very large number.
        return KQCommonVideoViewController::initWithVideoType(static_cast<unsigned long>(type), id);
    };
    KQShellScreens::videoChart() = [](int chartType, const KQShellScreens::Screen& host) -> KQShellScreens::Screen {
        return KQCommonVideoChartViewController::initWithChartType(static_cast<unsigned long>(chartType), host);
    };
    KQShellScreens::videoChartReload() = [](const KQShellScreens::Screen& screen) {
        auto chart = std::dynamic_pointer_cast<KQCommonVideoChartViewController>(screen);
        const std::string sport = KQUtility::getCurrentSportType();
        // A screen that is no chart is ruled out before sportType is read. If the chart's sport
        // equals the current one, nothing is reloaded.
        if (!chart || chart->sportType == sport) return;
        chart->sportType = sport;
        chart->reloadVideoData();
    };
    KQShellScreens::searchVideoPlayer() = [](const std::shared_ptr<Model>& video) -> KQShellScreens::Screen {
        // A handler that does nothing, not an empty one, so calling it is harmless and the
        // favourite change goes nowhere.
        auto player = KQRecoderViewController::initWithModel(video, [](const platform::Json&, bool) {});
        if (player) player->fromSearch = true;
        return player;
    };
}

}  // namespace replay
