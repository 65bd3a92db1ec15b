#pragma once
// Password change: the old password, the new one and the new one again, then
// "完成". Both passwords go encrypted, with the phone of the stored user
// record, to "my" "resetPassword". Presented modally by the profile screen;
// it dismisses itself.

#include <memory>

#include "account/KQAccountTitleBar.h"
#include "platform/ui/AlertView.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform
class KQHttpHelper;

class KQModifyPswViewController : public KQRootViewController, public platform::AlertViewDelegate {
public:
    KQModifyPswViewController();
    ~KQModifyPswViewController() override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void constructTitleInterface();
    void createUI();
    void nextStep();
    void leftButtonPressed();
    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;

    KQAccountTitleBar titleBar;
    std::shared_ptr<platform::View> bgView;
    std::shared_ptr<platform::TextField> firstTextField, secondTextField, thirdTextField;
    std::shared_ptr<platform::Button> nextButton;
    std::shared_ptr<KQHttpHelper> helper;

private:
    std::shared_ptr<platform::AlertView> successAlert_;
};
