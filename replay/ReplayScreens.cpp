#include "replay/ReplayScreens.h"

#include "api/models/KQGameClipsModel.h"
#include "replay/KQRecoderViewController.h"
#include "shell/KQShellScreens.h"

namespace replay {

void registerScreens() {
    KQShellScreens::replayPlayer() = [](const std::shared_ptr<KQGameClipsModel>& replay,
                                        const std::string& gameId) -> KQShellScreens::Screen {
        return KQRecoderViewController::initWithPlaybackModel(replay, gameId, nullptr);
    };
}

}  // namespace replay
