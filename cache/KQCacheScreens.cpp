/*
 * Start-up wiring: assigns a factory to three shell slots, so a screen is built only when its slot
 * is called; the team variant stores the team's id on the fresh list before handing it over.
 */
#include "cache/KQCacheScreens.h"

#include "cache/KQLocalVideoViewControllerManager.h"
#include "cache/KQMyVideoViewController.h"
#include "shell/KQShellScreens.h"

namespace cache {

void registerScreens() {
    KQShellScreens::myVideos() = []() -> KQShellScreens::Screen {
        return KQMyVideoViewController::initWithVideoType(0, nullptr);
    };
    KQShellScreens::teamVideos() = [](const std::string& teamId) -> KQShellScreens::Screen {
        auto screen = KQMyVideoViewController::initWithVideoType(2, nullptr);
        screen->teamId = teamId;
        return screen;
    };
    KQShellScreens::localVideos() = []() -> KQShellScreens::Screen {
        return KQLocalVideoViewControllerManager::init();
    };
}

}  // namespace cache
