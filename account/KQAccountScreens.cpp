/*
 * Fills the shell's screen slots with functions that build the account screens, so code that knows
 * only KQShellScreens can open them without including their classes. registerScreens has to run
 * before a slot is used; KQBindCheck, for one, shows the shell's missing screen while the bind
 * slot is empty. Nothing is built at registration: each maker creates a new screen when it is
 * called, and the caller presents it.
 */
#include "account/KQAccountScreens.h"

#include "account/KQAliasViewController.h"
#include "account/KQFindBackPswNextViewController.h"
#include "account/KQLoginViewController.h"
#include "account/KQModifyPswViewController.h"
#include "account/KQMyInfoViewController.h"
#include "account/KQBindViewController.h"
#include "account/KQRegisterViewController.h"
#include "account/KQSetFavoriteSportViewController.h"
#include "shell/KQShellScreens.h"

namespace account {

// The functions capture nothing, so they depend on no object's lifetime, and a second call merely
// assigns equal ones again.
void registerScreens() {
    KQShellScreens::registration() = [](std::function<void(bool)> handler) -> KQShellScreens::Screen {
        return KQRegisterViewController::initWithDismissHandler(std::move(handler));
    };
    KQShellScreens::landscapeRegistration() = [](std::function<void(bool)> handler) -> KQShellScreens::Screen {
        return KQRegisterViewController::initWithLandscapeDismissHandler(std::move(handler));
    };
    KQShellScreens::modifyPassword() = []() -> KQShellScreens::Screen {
        return std::make_shared<KQModifyPswViewController>();
    };
    // The number is set before the screen is handed out, so it is there by the time the caller
    // shows it.
    KQShellScreens::findBackPswNext() = [](const std::string& phoneNumber) -> KQShellScreens::Screen {
        auto screen = std::make_shared<KQFindBackPswNextViewController>();
        screen->phoneNumber = phoneNumber;
        return screen;
    };
    KQShellScreens::login() = [](std::function<void(bool)> handler, bool isFromGuidance) -> KQShellScreens::Screen {
        return KQLoginViewController::initWithDismissHandler(std::move(handler), isFromGuidance);
    };
    // Unlike the other slots this one builds nothing but tests a screen that exists. The cast also
    // accepts a class derived from the login screen.
    KQShellScreens::isLoginScreen() = [](const platform::ViewController& screen) {
        return dynamic_cast<const KQLoginViewController*>(&screen) != nullptr;
    };
    KQShellScreens::favoriteSport() = [](std::function<void(const std::string&)> handler) -> KQShellScreens::Screen {
        return KQSetFavoriteSportViewController::initWithSelectedSportTypeHandler(std::move(handler));
    };
    // The arguments go into public fields after construction and before the caller gets the
    // screen. KQBindCheck passes its icon address as `userPhoneUrl`, the account type as
    // `plateform` and the account as `plateAccount`.
    KQShellScreens::bind() = [](std::function<void(bool)> handler, const std::string& userPhoneUrl, int64_t plateform,
                                const std::string& plateAccount, const std::string& unionId) -> KQShellScreens::Screen {
        auto screen = KQBindViewController::initWithDismissHandler(std::move(handler));
        screen->userPhoneUrl = userPhoneUrl;
        screen->plateform = plateform;
        screen->plateAccount = plateAccount;
        screen->unionId = unionId;
        return screen;
    };
    KQShellScreens::myInfo() = []() -> KQShellScreens::Screen { return std::make_shared<KQMyInfoViewController>(); };
    // `type` selects the title, the placeholder and the length cap of the input, and is handed
    // back to `saveClicked` with the text.
    KQShellScreens::aliasInput() = [](const std::string& content, int type,
                                      KQShellScreens::AliasSaved saveClicked) -> KQShellScreens::Screen {
        return KQAliasViewController::initWithInputContent(content, type, std::move(saveClicked));
    };
}

}  // namespace account
