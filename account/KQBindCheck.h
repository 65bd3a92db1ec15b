#pragma once
// The service's bind check after a QQ or WeChat sign-in, as the login and
// registration screens send it: "checkUserBindAccount" with the account id
// and its type (1 QQ, 2 WeChat, a number), the screen's loading indicator
// over the whole screen until the answer. An account the service does not
// know goes to the binding screen, pushed on the screen's navigation stack
// with the avatar address and the union id; a known one's session is opened
// (KQAccountUserData::takeBindAnswer). A refusal or a failed request only
// removes the indicator.

#include <functional>
#include <memory>
#include <string>

class KQHttpHelper;
class KQRootViewController;

class KQBindCheck {
public:
    // `bindHandler` becomes the binding screen's dismiss handler; `bound`
    // runs once a known account's session is open.
    static void send(const std::shared_ptr<KQRootViewController>& screen, KQHttpHelper& helper,
                     const std::string& account, int type, const std::string& iconUrl, const std::string& unionId,
                     std::function<void(bool)> bindHandler, std::function<void()> bound);
};
