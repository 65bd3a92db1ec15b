#include "replay/ReplayScreens.h"

#include "api/models/KQGameClipsModel.h"
#include "api/models/Model.h"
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
    KQShellScreens::videoPlayer() = [](const std::shared_ptr<Model>& video, KQShellScreens::TeamVideoFavorite handler,
                                       int collectRecoderFlag) -> KQShellScreens::Screen {
        auto player = KQRecoderViewController::initWithModel(video, std::move(handler));
        if (player) player->collectRecoderFlag = collectRecoderFlag;
        return player;
    };
    KQShellScreens::clipPlayer() = [](const std::shared_ptr<KQGameClipsModel>& clip,
                                      const std::string& gameId) -> KQShellScreens::Screen {
        return KQRecoderViewController::initWithClipModelForCompetition(clip, gameId, nullptr);
    };
    KQShellScreens::commonVideoPage() = [](int type, const std::string& id) -> KQShellScreens::Screen {
        return KQCommonVideoViewController::initWithVideoType(static_cast<unsigned long>(type), id);
    };
}

}  // namespace replay
