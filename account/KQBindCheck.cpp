/*
 * Asks the service whether a social account is already bound and carries the user on from the
 * answer. A bound account gets its session opened through KQAccountUserData and then `bound` runs;
 * otherwise the bind screen is pushed and takes over `bindHandler`. At most one of these two ways
 * is taken, and a failed request takes neither.
 */
#include "account/KQBindCheck.h"

#include "account/KQAccountUserData.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQBindCheckModel.h"
#include "platform/core/Device.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQRootViewController.h"
#include "shell/KQShellScreens.h"

using platform::Json;

// `bound` is called without a test, so it must not be empty.
void KQBindCheck::send(const std::shared_ptr<KQRootViewController>& screen, KQHttpHelper& helper,
                       const std::string& account, int type, const std::string& iconUrl, const std::string& unionId,
                       std::function<void(bool)> bindHandler, std::function<void()> bound) {
    auto size = platform::Device::screenSize();
    screen->addActivityOnSuperView(screen->view(), platform::Rect(0, 0, size.width, size.height));
    Json params = {{"account", account}, {"accountType", type}};
    std::weak_ptr<KQRootViewController> weak = screen;
    helper.send(
        kqop::checkUserBindAccount, params,
        [weak, account, type, iconUrl, unionId, bindHandler, bound](std::shared_ptr<KQBindCheckModel>& answer) {
            auto shown = weak.lock();
            // If the screen is gone the answer is dropped as a whole: no session is opened and
            // neither handler is used.
            if (!shown) return;
            shown->removeActivityView();
            // An answer without data is judged like a default-built model.
            const auto check = KQAccountUserData::takeBindAnswer(answer ? *answer : KQBindCheckModel());
            if (check == KQAccountUserData::BindCheck::NotBound) {
                // The slot is empty until account::registerScreens has run.
                auto& maker = KQShellScreens::bind();
                auto bind = maker ? maker(bindHandler, iconUrl, type, account, unionId)
                                  : KQShellScreens::missingScreen();
                if (auto* stack = shown->navigationController()) stack->pushViewController(bind, true);
                return;
            }
            bound();
        },
        [weak](const KQApiError&) {
            // On failure only the activity view goes, and the user can try again from the same
            // screen.
            if (auto shown = weak.lock()) shown->removeActivityView();
        });
}
