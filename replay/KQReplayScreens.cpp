/*
 * Connects the shell to the replay screens: each slot of KQShellScreens receives a lambda that
 * either builds a player, clip list or chart, or acts on a screen built earlier. Callers go
 * through the slots and get back a KQShellScreens::Screen, so they do not have to include the
 * replay classes. The lambdas capture nothing, so no state is kept here between calls. The slots
 * hold these makers only after registerScreens has run.
 */
#include "replay/KQReplayScreens.h"

#include "api/models/KQCachedFileModel.h"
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
    KQShellScreens::clipPlayer() = [](const std::shared_ptr<KQGameClipsModel>& clip,
                                      const std::string& gameId) -> KQShellScreens::Screen {
        return KQRecoderViewController::initWithClipModelForCompetition(clip, gameId, nullptr);
    };
    KQShellScreens::videoPlayer() = [](const std::shared_ptr<Model>& video, KQShellScreens::VideoPlayerMode mode,
                                       KQShellScreens::VideoFavorite handler) -> KQShellScreens::Screen {
        using Mode = KQShellScreens::VideoPlayerMode;
        // A found video's player has no one to tell of a favourite.
        if (mode == Mode::Search) handler = [](const std::string&, bool) {};
        // The handler is moved into the player here, so the replacement for Search has to be made
        // before this line.
        auto player = KQRecoderViewController::initWithModel(video, std::move(handler));
        // The flags below are written through the pointer, so a null player is handed back before
        // they are reached.
        if (!player) return player;
        if (mode == Mode::Favourite) player->collectRecoderFlag = 1;
        if (mode == Mode::Search) player->fromSearch = true;
        return player;
    };
    KQShellScreens::cachedVideoPlayer() = [](const std::shared_ptr<KQCachedFileModel>& entry,
                                             KQShellScreens::VideoFavorite handler) -> KQShellScreens::Screen {
        auto player = KQRecoderViewController::initWithLocalFileInfo(entry, std::move(handler));
        if (player) player->collectRecoderFlag = 1;
        return player;
    };
    KQShellScreens::replayPresented() = [](const KQShellScreens::Screen& screen) {
        // A null screen, or one that is not a KQRecoderViewController, gives a null cast and the
        // call does nothing.
        if (auto player = std::dynamic_pointer_cast<KQRecoderViewController>(screen)) player->presentFinished();
    };
    KQShellScreens::commonVideoPage() = [](int type, const std::string& id) -> KQShellScreens::Screen {
        return KQCommonVideoViewController::initWithVideoType(static_cast<unsigned long>(type), id);
    };
    KQShellScreens::videoChart() = [](int chartType, const KQShellScreens::Screen& host) -> KQShellScreens::Screen {
        return KQCommonVideoChartViewController::initWithChartType(static_cast<unsigned long>(chartType), host);
    };
    KQShellScreens::videoChartReload() = [](const KQShellScreens::Screen& screen) {
        auto chart = std::dynamic_pointer_cast<KQCommonVideoChartViewController>(screen);
        const std::string sport = KQUtility::getCurrentSportType();
        // The null test stands first so that sportType is not read through a failed cast. A chart
        // already showing the current sport is left alone, which spares a reload.
        if (!chart || chart->sportType == sport) return;
        // Stored before the reload, so the chart already carries the new sport when
        // reloadVideoData starts.
        chart->sportType = sport;
        chart->reloadVideoData();
    };
}

}  // namespace replay
