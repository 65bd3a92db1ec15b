#pragma once
// "用户反馈": a message of at most 120 characters with an optional QQ number
// and mobile number, sent to "CustomerService" "addFeedback" with the
// device's client id. The form is also the way into the two hidden modes: a
// message that is exactly a mode's current access code is stored under the
// mode's key ("dunefrog" venue-live, "orcapilot" test) and nothing is sent.
// Lengths are counted in UTF-16 code units.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/TextView.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
class RyPlaceHolderTextView;

class KQFeedbackViewController : public KQRootViewController, public platform::TextViewDelegate {
public:
    static constexpr size_t kMaxLength = 120;
    static constexpr double kFormTop = 74;
    static constexpr double kFormHeight = 394;
    static constexpr const char* kThanks = "提交成功，谢谢您的反馈";
    static constexpr const char* kVIPKey = "dunefrog";
    static constexpr const char* kTestKey = "orcapilot";

    static std::shared_ptr<KQFeedbackViewController> init();
    ~KQFeedbackViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void creatTextField();
    void registerForKeyboardNotifications();
    void keyboardWillShown(const platform::Notification& notice);
    void keyboardWillHidden(const platform::Notification& notice);
    void tap();
    void backSetView();
    void backHome();
    void submitContent();
    void postFankui();

    // The first check a QQ number and a phone number fail, as its toast; none
    // when both pass (an empty field passes).
    static std::optional<std::string> contactProblem(const std::string& qq, const std::string& phone);
    // The "addFeedback" parameters; "qq" and "mobile" only when not empty.
    static platform::Json feedbackParameters(const std::string& clientId_, const std::string& content,
                                             const std::string& qq, const std::string& phone);
    // "还可输入%ld字" for a message.
    static std::string remainingText(const std::string& message);

    bool shouldChangeTextInRange(platform::TextView* tv, size_t location, size_t length,
                                 const std::string& text) override;
    void textViewDidChange(platform::TextView* tv) override;

    const std::shared_ptr<RyPlaceHolderTextView>& contField() const { return contField_; }
    const std::shared_ptr<RyPlaceHolderTextView>& qqField() const { return qqField_; }
    const std::shared_ptr<RyPlaceHolderTextView>& phoneField() const { return phoneField_; }
    std::shared_ptr<const platform::Label> textNumLabel() const { return textNumLabel_; }
    std::shared_ptr<const platform::Button> commitButton() const { return commitButton_; }
    std::shared_ptr<const platform::View> bgView() const { return bgView_; }

private:
    void setCommitEnabled(bool enabled);
    // The thanks, the button off and the form closing 3 s later.
    void finishAccepted();
    std::shared_ptr<RyPlaceHolderTextView> contactRow(const std::shared_ptr<platform::View>& section, double y,
                                                      const std::string& title);
    platform::ObserverToken showObserver_, hideObserver_;

    std::shared_ptr<RyPlaceHolderTextView> contField_;
    std::shared_ptr<RyPlaceHolderTextView> qqField_;
    std::shared_ptr<RyPlaceHolderTextView> phoneField_;
    std::shared_ptr<platform::Label> textNumLabel_;
    std::shared_ptr<platform::Button> commitButton_;
    std::shared_ptr<platform::View> bgView_;
    std::string clientId_;
};
