#include "account/KQAccountScreens.h"

#include "account/KQFindBackPswNextViewController.h"
#include "account/KQModifyPswViewController.h"
#include "account/KQRegisterViewController.h"
#include "shell/KQShellScreens.h"

namespace account {

void registerScreens() {
    KQShellScreens::registration() = [](std::function<void(bool)> handler) -> KQShellScreens::Screen {
        return KQRegisterViewController::initWithDismissHandler(std::move(handler));
    };
    KQShellScreens::modifyPassword() = []() -> KQShellScreens::Screen {
        return std::make_shared<KQModifyPswViewController>();
    };
    KQShellScreens::findBackPswNext() = [](const std::string& phoneNumber) -> KQShellScreens::Screen {
        auto screen = std::make_shared<KQFindBackPswNextViewController>();
        screen->phoneNumber = phoneNumber;
        return screen;
    };
}

}  // namespace account
