// The registration screen's other ways in: the login screen, and sign-in
// through QQ and WeChat with the service's bind check.

#include "account/KQRegisterViewController.h"

#include "account/KQBindCheck.h"
#include "account/KQSocialKit.h"
#include "api/KQHttpHelper.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "widgets/ToastInfo.h"

void KQRegisterViewController::thirdpartyLogin(int tag) {
    // Only 100 and 101 are tested; any other tag goes to WeChat.
    if (tag == 100) {
        std::weak_ptr<KQRegisterViewController> weak = self();
        auto handler = [weak](bool flag) {
            auto screen = weak.lock();
            if (!screen || !screen->dismissHandler_) return;
            // The opener is told first, then the screen closes. With false it is told but the
            // screen stays, and without a handler neither step happens.
            screen->dismissHandler_(flag);
            if (flag) screen->dismissViewControllerAnimated(false);
        };
        auto& maker = KQShellScreens::login();
        // An empty maker is not called; a substitute screen is shown instead.
        auto login = maker ? maker(handler, false) : KQShellScreens::missingScreen();
        if (auto* stack = navigationController()) {
            stack->pushViewController(login, true);
        } else {
            presentViewController(login, true);
        }
        return;
    }
    if (tag == 101) {
        QQLogin();
    } else {
        WXLogin();
    }
}

namespace {

// Shared by both services, which differ only in type. The weak pointer lets the screen close while
// the sign-in is still running.
void signInToRegister(const std::shared_ptr<KQRegisterViewController>& screen, int type) {
    std::weak_ptr<KQRegisterViewController> weak = screen;
    KQSocialKit::signIn(type, screen, [weak, type](const KQSocialKit::SignIn& result) {
        auto self = weak.lock();
        // A sign-in that did not succeed ends without a message; only a success without an account
        // id gets the toast below.
        if (!self || result.responseCode != KQSocialKit::kResponseSuccess) return;
        if (result.openid.empty()) {
            // Without the account id there is nothing to check with the service.
            ToastInfo::showInfo(self->view(), "登录失败", true);
            return;
        }
        self->checkUserBindAccount(result.openid, type, result.profileImageUrl, result.unionId);
    });
}

}  // namespace

void KQRegisterViewController::QQLogin() { signInToRegister(self(), KQSocialKit::kAccountTypeQQ); }

void KQRegisterViewController::WXLogin() { signInToRegister(self(), KQSocialKit::kAccountTypeWechat); }

void KQRegisterViewController::checkUserBindAccount(const std::string& account, int type, const std::string& iconUrl,
                                                    const std::string& unionId) {
    std::weak_ptr<KQRegisterViewController> weak = self();
    // The binding screen's report: this screen closes on YES, then the flag
    // goes on to its handler.
    auto bindHandler = [weak](bool flag) {
        auto screen = weak.lock();
        // Without a handler the screen does not close here either, even on YES.
        if (!screen || !screen->dismissHandler_) return;
        if (flag) screen->dismissViewControllerAnimated(false);
        screen->dismissHandler_(flag);
    };
    KQBindCheck::send(self(), *keptHelper(), account, type, iconUrl, unionId, bindHandler, [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        // Runs for an account that is already bound, with no binding screen in between.
        screen->getUserData();
        ToastInfo::showInfo(screen->view(), "登录成功", true);
        // The toast lies in this screen's view and would go away with it, so closing waits one
        // second.
        platform::RunLoop::main().postAfter(1.0, [weak] {
            if (auto self = weak.lock()) self->backLogin();
        });
    });
}

void KQRegisterViewController::backLogin() {
    std::weak_ptr<KQRegisterViewController> weak = self();
    // The handler runs only after the closing has finished, and only if something still holds the
    // screen by then.
    dismissViewControllerAnimated(true, [weak] {
        auto screen = weak.lock();
        if (screen && screen->dismissHandler_) screen->dismissHandler_(true);
    });
}
