#pragma once
// The first step of password recovery: the phone number in groups of
// 3-4-4, an SMS code for "resetPassword" with its resend countdown, then
// "下一步": the service checks the code, its phone token is stored and the
// second step is pushed with the phone digits.

#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ActivityIndicatorView;
class Button;
}  // namespace platform
class KQCodeCountdown;
class KQHttpHelper;

class KQFindbackPswViewController : public platform::ViewController, public platform::TextFieldDelegate {
public:
    KQFindbackPswViewController();
    ~KQFindbackPswViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotate() const override { return false; }

    void textFieldDidBeginEditing(platform::TextField* field) override;
    bool shouldChangeCharactersInRange(platform::TextField* field, size_t location, size_t length,
                                       const std::string& replacement) override;

    void getIndenCode();
    // Sends the code request for `number` through a new helper (the tap's
    // getIndenCode then starts the countdown).
    void requestCode(const std::string& number);
    void nextStep();
    void validateCode();
    // One second of the code button's countdown (the first at once).
    void countDown();
    void leftButtonPressed();
    void tapView();
    static bool isValidateMobile(const std::string& text);

    std::shared_ptr<const platform::Button> getCodeButton() const { return getCodeButton_; }
    std::shared_ptr<const platform::Button> getCodeBGButton() const { return getCodeBGButton_; }
    std::shared_ptr<const platform::ActivityIndicatorView> indicatorView() const { return indicatorView_; }
    // The seconds left of the resend countdown, one for every recovery screen.
    static int second;
    const std::shared_ptr<platform::TextField>& firstTextField() const { return firstTextField_; }
    std::shared_ptr<const platform::Button> nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::TextField>& secondTextField() const { return secondTextField_; }
    // The phone digits of the code check (set when it starts), handed to the
    // second step; read and written by callers, though none sets it.
    std::string phoneNumber;

private:
    std::shared_ptr<KQFindbackPswViewController> self();
    void stopSpinner();
    std::shared_ptr<platform::TextField> firstTextField_;
    std::shared_ptr<platform::TextField> secondTextField_;
    std::shared_ptr<platform::Button> getCodeButton_;
    std::shared_ptr<platform::Button> getCodeBGButton_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<platform::Button> leftItem_;
    std::shared_ptr<platform::View> bgView_;
    std::unique_ptr<KQCodeCountdown> timer_;
    std::shared_ptr<platform::ActivityIndicatorView> indicatorView_;
    std::shared_ptr<KQHttpHelper> getValideCodeHelper_;
    std::shared_ptr<KQHttpHelper> validateCodeHelper_;
};
