#pragma once
// Phone registration: the phone number in groups of 3-4-4, an SMS code with
// its 60 s resend countdown, a password, a favourite sport and the user
// agreement, then "注册". On success the session and the user's record are
// stored, the push alias is bound, and after the success alert the screen
// closes and calls its dismiss handler with YES. Below the form: the login
// screen and sign-in through QQ and WeChat (bound accounts log in at once,
// unknown ones go to the binding screen).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/KQSportSelectView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class ImageView;
class Timer;
}  // namespace platform
class KQHttpHelper;
class KQCodeCountdown;

class KQRegisterViewController : public KQRootViewController,
                                 public platform::TextFieldDelegate,
                                 public platform::AlertViewDelegate,
                                 public sportSelectViewDelegate {
public:
    using DismissHandler = std::function<void(bool)>;

    static std::shared_ptr<KQRegisterViewController> initWithDismissHandler(DismissHandler handler);
    // The same screen for an opener that was in landscape (the replay player).
    static std::shared_ptr<KQRegisterViewController> initWithLandscapeDismissHandler(DismissHandler handler);

    KQRegisterViewController();
    ~KQRegisterViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The form.
    void textFieldDidBeginEditing(platform::TextField* field) override;
    bool shouldChangeCharactersInRange(platform::TextField* field, size_t location, size_t length,
                                       const std::string& replacement) override;
    void getIndenCode();
    // One second of the code's countdown (the countdown's timer runs it).
    void countDown();
    void registerButtonPressed();
    void myPreference();
    void selectSport(const std::string& sport) override;
    void resumeSuperView() override;
    void protocalButtonPressed();
    void protocolLinkPressed();
    void tapView();
    void rightItemPressed();
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;

    // After a session is opened: the user's record, photo and sport, and the
    // record indexes.
    void getUserData();

    // Social login.
    void thirdpartyLogin(int tag);
    void QQLogin();
    void WXLogin();
    void checkUserBindAccount(const std::string& account, int type, const std::string& iconUrl,
                              const std::string& unionId);
    // A bound account's session: the screen closes and its handler gets YES.
    void backLogin();

    // The ready check of the register button, for the given texts.
    void updateRegisterLook(const std::string& phone, const std::string& code, const std::string& password);
    // Rows: every highlight off, then row `index` (0-3) highlighted.
    void highlightRow(int index);

    const std::shared_ptr<platform::TextField>& numberTextField() const { return numberTextField_; }
    const std::shared_ptr<platform::TextField>& identycodeTextField() const { return identycodeTextField_; }
    const std::shared_ptr<platform::TextField>& passwordTextField() const { return passwordTextField_; }
    std::shared_ptr<const platform::TextField> favoriteTextField() const { return favoriteTextField_; }
    std::shared_ptr<const platform::Button> getCodeButton() const { return getCodeButton_; }
    std::shared_ptr<const platform::Button> getCodeBGButton() const { return getCodeBGButton_; }
    std::shared_ptr<const platform::Button> registerButton() const { return registerButton_; }
    std::shared_ptr<const platform::Button> pswLeftButton() const { return pswLeftButton_; }
    std::shared_ptr<const platform::View> bgView() const { return bgView_; }
    std::shared_ptr<const KQSportSelectView> sportSelectView() const { return sportSelectView_; }
    const std::string& currentSportType() const { return currentSportType_; }
    // The seconds left of the resend countdown, one for every registration screen.
    static int second;

private:
    std::shared_ptr<KQRegisterViewController> self();
    void buildForm();
    void buildLoginEntries();
    std::shared_ptr<KQHttpHelper> keptHelper();
    // The typed password encrypted; nothing (with a toast) when it cannot be.
    std::optional<std::string> encryptedPassword();
    void showToast(const std::string& text, double seconds = 0);
    void maskPassword();
    std::shared_ptr<platform::AlertView> successAlert_;
    DismissHandler dismissHandler_;
    bool isLandscape_ = false;
    double viewWidth_ = 0;
    double viewHeight_ = 0;
    std::shared_ptr<platform::TextField> numberTextField_;
    std::shared_ptr<platform::TextField> identycodeTextField_;
    std::shared_ptr<platform::TextField> passwordTextField_;
    std::shared_ptr<platform::TextField> favoriteTextField_;
    std::shared_ptr<platform::Button> getCodeButton_;
    std::shared_ptr<platform::Button> getCodeBGButton_;
    std::shared_ptr<platform::Button> registerButton_;
    std::shared_ptr<platform::Button> protocalButton_;
    std::shared_ptr<platform::Button> pswLeftButton_;
    std::shared_ptr<platform::Button> rightItem_;
    std::shared_ptr<platform::View> bgView_;
    std::vector<std::string> leftSelectImage_;
    std::shared_ptr<KQSportSelectView> sportSelectView_;
    std::unique_ptr<KQCodeCountdown> timer_;
    std::string validationCode_;
    std::string currentSportType_;
    std::shared_ptr<KQHttpHelper> helper_;
};
