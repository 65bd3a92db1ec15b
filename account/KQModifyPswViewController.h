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

    const std::shared_ptr<platform::TextField>& thirdTextField() const { return thirdTextField_; }
    const std::shared_ptr<platform::TextField>& firstTextField() const { return firstTextField_; }
    const std::shared_ptr<platform::TextField>& secondTextField() const { return secondTextField_; }

private:
    std::shared_ptr<platform::AlertView> successAlert_;
    KQAccountTitleBar titleBar_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::TextField> firstTextField_;
    std::shared_ptr<platform::TextField> secondTextField_;
    std::shared_ptr<platform::TextField> thirdTextField_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<KQHttpHelper> helper_;
};
