#include "replay/ReplayScreens.h"

#include "api/models/KQGameClipsModel.h"
#include "replay/KQCommonVideoViewController.h"
#include "replay/KQRecoderViewController.h"
#include "shell/KQShellScreens.h"

namespace replay {

void registerScreens() {
    KQShellScreens::replayPlayer() = [](const std::shared_ptr<KQGameClipsModel>& replay,
                                        const std::string& gameId) -> KQShellScreens::Screen {
        return KQRecoderViewController::initWithPlaybackModel(replay, gameId, nullptr);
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
