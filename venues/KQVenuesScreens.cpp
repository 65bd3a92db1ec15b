#include "venues/KQVenuesScreens.h"

#include "shell/KQShellScreens.h"
#include "venues/KQStadiumViewController.h"

namespace venues {

void registerScreens() {
    KQShellScreens::stadiumList() = [](const KQShellScreens::Screen& host) -> KQShellScreens::Screen {
        return KQStadiumViewController::initWithStadiumDataArray({}, host);
    };
}

}  // namespace venues
