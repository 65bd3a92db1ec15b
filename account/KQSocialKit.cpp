/*
 * Wraps the sharing kit's sign-in as one call with one result. signIn() logs in, takes the union
 * id from the account the kit stored, and on success asks for the user's information before it
 * completes. Both kit callbacks go through onMain(), so the completion runs on the main thread.
 */
#include "account/KQSocialKit.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/ViewController.h"

namespace {

// Runs `task` on the main thread: at once there, else posted to it.
void onMain(std::function<void()> task) {
    if (platform::RunLoop::main().isMainThread()) {
        task();
    } else {
        platform::RunLoop::main().post(std::move(task));
    }
}

}  // namespace

void KQSocialKit::setPortraitOnly() {
    platform::ShareKit::shared().setSupportedInterfaceOrientations(platform::ShareKit::kOrientationPortrait);
}

std::string KQSocialKit::platformName(int accountType) {
    // Any account type other than kAccountTypeQQ maps to WeChat.
    return accountType == kAccountTypeQQ ? platform::ShareKit::kQQ : platform::ShareKit::kWechatSession;
}

void KQSocialKit::signIn(int accountType, const std::shared_ptr<platform::ViewController>& presenter,
                         std::function<void(const SignIn&)> completion) {
    std::string name = platformName(accountType);
    auto& kit = platform::ShareKit::shared();
    kit.login(name, std::any(presenter), true, [name, completion](const platform::ShareResponse& response) {
        // The task may be posted and run after this callback has returned, so it takes copies of
        // the name, completion and response.
        onMain([name, completion, response] {
            SignIn result;
            result.responseCode = response.responseCode;
            auto account = platform::ShareKit::shared().account(name);
            // Without a stored account the union id stays empty.
            if (account) result.unionId = account->unionId;
            if (response.responseCode != kResponseSuccess) {
                completion(result);
                return;
            }
            platform::ShareKit::shared().getUserInfo(name, [result, completion](const platform::ShareResponse& info) {
                // The lambda is mutable because it fills in its own copy of the result;
                // responseCode still holds the login's answer.
                onMain([result, completion, info]() mutable {
                    result.openid = platform::jsonText(info.data, "openid");
                    result.profileImageUrl = platform::jsonText(info.data, "profile_image_url");
                    completion(result);
                });
            });
        });
    });
}
