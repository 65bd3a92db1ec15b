#include "live/KQLiveScreens.h"

#include "live/KQHotLineViewController.h"
#include "live/KQMovieViewController.h"
#include "shell/KQShellScreens.h"

namespace live {

void registerScreens() {
    KQShellScreens::hotLinePage() = [](const std::shared_ptr<KQCompetitionModel>& game) -> KQShellScreens::Screen {
        return KQHotLineViewController::initWithCompetitionModel(game);
    };
    // The host sets the dismiss handler through KQLivePlayer.
    KQShellScreens::livePlayer() = [](const std::shared_ptr<Model>& record) -> KQShellScreens::Screen {
        return KQMovieViewController::initCompetitionVideoWithModel(record, nullptr, [] {});
    };
    KQShellScreens::eventShouldDisplay() = [](const std::shared_ptr<KQGameEventDescripsModel>& event,
                                              const KQShellScreens::Screen& mediaPlayer) {
        return KQMovieViewController::doesEventShouldDisplay(event, mediaPlayer);
    };
}

}  // namespace live
