/*
 * Fills three shell slots with closures, so the shell can make these screens, or change the tab's
 * page, through the slots alone.
 */
#include "discovery/KQDiscoveryScreens.h"

#include "discovery/KQAllSearchViewController.h"
#include "discovery/KQFindViewController.h"
#include "shell/KQShellScreens.h"

namespace discovery {

void registerScreens() {
    KQShellScreens::find() = []() -> KQShellScreens::Screen { return KQFindViewController::init(); };
    KQShellScreens::findSwitchToPage() = [](const KQShellScreens::Screen& screen, int page) {
        // A screen of another type gives a null cast and is left as it is.
        if (auto tab = std::dynamic_pointer_cast<KQFindViewController>(screen)) tab->switchToPage(page);
    };
    KQShellScreens::allSearch() = [](int searchType) -> KQShellScreens::Screen {
        return KQAllSearchViewController::initWithSearchType(searchType);
    };
}

}  // namespace discovery
