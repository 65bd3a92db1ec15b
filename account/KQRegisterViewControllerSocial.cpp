// The registration screen's other ways in: the login screen, and sign-in
// through QQ and WeChat with the service's bind check.

#include "account/KQRegisterViewController.h"

#include "account/KQAccountUserData.h"
#include "account/KQSocialKit.h"
#include "api/KQHttpHelper.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "shell/KQShellUI.h"
#include "widgets/ToastInfo.h"
#include "platform/core/Device.h"

using platform::Json;

void KQRegisterViewController::thirdpartyLogin(int tag) {
    if (tag == 100) {
        std::weak_ptr<KQRegisterViewController> weak = self();
        auto handler = [weak](bool flag) {
            auto screen = weak.lock();
            if (!screen || !screen->dismissHandler) return;
            screen->dismissHandler(flag);
            if (flag) screen->dismissViewControllerAnimated(false);
        };
        auto& maker = KQShellScreens::login();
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

void signInToRegister(const std::shared_ptr<KQRegisterViewController>& screen, int type) {
    std::weak_ptr<KQRegisterViewController> weak = screen;
    KQSocialKit::signIn(type, screen, [weak, type](const KQSocialKit::SignIn& result) {
        auto self = weak.lock();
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
    addActivityOnSuperView(
        view(), platform::Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
    Json params = {{"account", account}, {"accountType", type}};
    std::weak_ptr<KQRegisterViewController> weak = self();
    keptHelper()->send(
        kqop::checkUserBindAccount, params,
        [weak, account, type, iconUrl, unionId](int, Json& answer) {
            auto screen = weak.lock();
            if (!screen) return;
            screen->removeActivityView();
            const auto check = KQAccountUserData::takeBindAnswer(answer);
            if (check == KQAccountUserData::BindCheck::Refused) return;
            if (check == KQAccountUserData::BindCheck::NotBound) {
                std::weak_ptr<KQRegisterViewController> inner = screen;
                auto handler = [inner](bool flag) {
                    auto self = inner.lock();
                    if (!self || !self->dismissHandler) return;
                    if (flag) self->dismissViewControllerAnimated(false);
                    self->dismissHandler(flag);
                };
                auto& maker = KQShellScreens::bind();
                auto bind = maker ? maker(handler, iconUrl, type, account, unionId) : KQShellScreens::missingScreen();
                if (auto* stack = screen->navigationController()) stack->pushViewController(bind, true);
                return;
            }
            screen->getUserData();
            ToastInfo::showInfo(screen->view(), "登录成功", true);
            platform::RunLoop::main().postAfter(1.0, [weak] {
                if (auto self = weak.lock()) self->backLogin();
            });
        },
        [weak](int, const platform::URLError&) {
            if (auto screen = weak.lock()) screen->removeActivityView();
        });
}

void KQRegisterViewController::backLogin() {
    std::weak_ptr<KQRegisterViewController> weak = self();
    dismissViewControllerAnimated(true, [weak] {
        auto screen = weak.lock();
        if (screen && screen->dismissHandler) screen->dismissHandler(true);
    });
}
