/*
 * Puts up a window whose navigation stack starts at a small host screen, and can store a signed-in
 * session for it. A button builds its view controller when tapped and pushes it on the stack the
 * host stands in. The host keeps no copy of the login state: it reads KQUtility at each
 * appearance, so a session stored before the window shows, or while another screen covers the
 * host, is in the label when the host next appears.
 */
#include "tests/e2e_personal/SettingsHost.h"

#include "foundation/KQUtility.h"
#include "personal/KQMyMessageViewController.h"
#include "personal/KQSetViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace personaltest {

namespace {

class TestHost : public platform::ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(platform::Color::white());
        state_ = std::make_shared<platform::Label>(platform::Rect(100, 200, 175, 30));
        state_->setTextAlignment(platform::TextAlignment::Center);
        view()->addSubview(state_);
        button("设置", 300, [] { return KQSetViewController::init(); });
        button("消息", 360, [] { return KQMyMessageViewController::init(); });
    }
    void viewWillAppear(bool animated) override {
        ViewController::viewWillAppear(animated);
        // Only the stored value "1" counts as signed in; a missing value or other text gives "游客".
        state_->setText(KQUtility::isLogined().value_or("") == "1" ? "已登录" : "游客");
    }

private:
    // A template, since the two lambdas return different controller types.
    template <typename Make>
    void button(const char* title, double y, Make make) {
        auto open = std::make_shared<platform::Button>(platform::Rect(100, y, 175, 44));
        open->setTitle(title);
        open->setTitleColor(platform::Color::black());
        open->addTarget(this, [this, make](platform::Control*, unsigned) {
            // Outside a navigation stack the tap does nothing, and no controller is built.
            if (auto* stack = navigationController()) stack->pushViewController(make(), true);
        }, platform::ControlEventTouchUpInside);
        view()->addSubview(open);
    }
    std::shared_ptr<platform::Label> state_;
};

}  // namespace

std::shared_ptr<platform::Window> showHost() {
    auto window = std::make_shared<platform::Window>();
    auto navigation = std::make_shared<platform::NavigationController>(std::make_shared<TestHost>());
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    return window;
}

// The flag "1" is the exact value the host's label compares with.
void logInSampleUser() {
    KQUtility::setToken("SAMPLETOKEN90001");
    KQUtility::setUseId("90001");
    KQUtility::setLogined("1");
    KQUtility::setUserInfo({{"userId", "90001"}, {"alias", "球迷小王"}});
}

}  // namespace personaltest
