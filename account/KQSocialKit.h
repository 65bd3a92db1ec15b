#pragma once
// What the account, team and league screens call on the social-sharing kit:
// portrait-only presentation before the share panel, and sign-in with QQ or
// WeChat (the kit's login, the union id of the account it stored, then the
// platform user's "openid" and "profile_image_url"). Completions come on
// the main thread.

#include <functional>
#include <memory>
#include <string>

namespace platform {
class ViewController;
}  // namespace platform

class KQSocialKit {
public:
    // Account types as the service knows them.
    static constexpr int kAccountTypeQQ = 1;
    static constexpr int kAccountTypeWechat = 2;
    static constexpr int kResponseSuccess = 200;

    struct SignIn {
        int responseCode = 0;         // the kit's login answer; 200 when the user authorised us
        std::string unionId;          // of the kit's stored account record
        std::string openid;           // the platform user's account id
        std::string profileImageUrl;  // the platform user's avatar address
    };

    // The kit shows its own screens in portrait only (before the share panel opens).
    static void setPortraitOnly();
    // The kit's platform name of an account type: QQ, or WeChat friends.
    static std::string platformName(int accountType);
    // Signs the user in with the platform of `accountType`, the kit's
    // authorisation presented within `presenter`; on a response code of 200
    // the union id is read from the stored account and the user's
    // information asked for, then `completion` runs. Any other response code
    // reaches `completion` at once, with nothing else filled.
    static void signIn(int accountType, const std::shared_ptr<platform::ViewController>& presenter,
                       std::function<void(const SignIn&)> completion);
};
