/*
 * Fills three shell slots with functions, so the shell can open the venue list and the venue
 * detail screen without naming their classes; registerScreens must run before those slots are
 * used.
 */
#include "venues/KQVenuesScreens.h"

#include "shell/KQShellScreens.h"
#include "venues/KQStadiumDetailViewController.h"
#include "venues/KQStadiumViewController.h"

namespace venues {

void registerScreens() {
    KQShellScreens::stadiumList() = [](const KQShellScreens::Screen& host) -> KQShellScreens::Screen {
        return KQStadiumViewController::initWithStadiumDataArray({}, host);
    };
    KQShellScreens::stadiumDetail() = [](const std::shared_ptr<Model>& venue, const std::string& stadiumId,
                                         const std::string& stadiumName) -> KQShellScreens::Screen {
        return KQStadiumDetailViewController::initWithStadiumModel(venue, stadiumId, stadiumName);
    };
    KQShellScreens::stadiumDetailPageName() = [](const KQShellScreens::Screen& screen, const std::string& name) {
        // A null screen or one of another class fails the cast and is left as it is.
        if (auto detail = std::dynamic_pointer_cast<KQStadiumDetailViewController>(screen)) detail->pageName = name;
    };
}

}  // namespace venues
