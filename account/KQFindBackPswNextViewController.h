#pragma once
// The second step of password recovery: the new password twice, sent
// encrypted with the verified phone number and the stored recovery token to
// "Auth" "findBackPwd"; on success back to the login screen below.

#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class ImageView;
}  // namespace platform
class KQHttpHelper;

class KQFindBackPswNextViewController : public KQRootViewController, public platform::TextFieldDelegate {
public:
    KQFindBackPswNextViewController();
    ~KQFindBackPswNextViewController() override;

    void viewDidLoad() override;
    void constructTitleInterface();
    void createUI();
    void leftButtonPressed();
    void findbackPwd();
    void textFieldDidBeginEditing(platform::TextField* field) override;
    bool shouldChangeCharactersInRange(platform::TextField* field, size_t location, size_t length,
                                       const std::string& replacement) override;

    // Set by the recovery screen before this one loads.
    std::string phoneNumber;

    const std::shared_ptr<platform::TextField>& firstTextField() const { return firstTextField_; }
    const std::shared_ptr<platform::TextField>& secondTextField() const { return secondTextField_; }
    std::shared_ptr<const platform::ImageView> checkPasswordView() const { return checkPasswordView_; }
    std::shared_ptr<const platform::Button> nextButton() const { return nextButton_; }

private:
    void backToLogin();
    std::shared_ptr<platform::Button> leftItem_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::TextField> firstTextField_;
    std::shared_ptr<platform::TextField> secondTextField_;
    std::shared_ptr<platform::ImageView> checkPasswordView_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<KQHttpHelper> resetPasswordHelper_;
};
