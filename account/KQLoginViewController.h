#pragma once
// Login by phone number and password (the password encrypted with the
// service's key) or through QQ and WeChat. A login stores the token, the
// user id and the logged-in flag, then the user's record, photo and sport;
// a record whose favourite sport is neither basketball nor football brings
// up the favourite-sport chooser first. The screen then pops its stack to
// the root and tells its dismiss handler YES. An unknown QQ or WeChat
// account goes to the binding screen.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class ImageView;
}  // namespace platform
class KQHttpHelper;

class KQLoginViewController : public KQRootViewController, public platform::TextFieldDelegate {
public:
    using DismissHandler = std::function<void(bool)>;

    static std::shared_ptr<KQLoginViewController> initWithDismissHandler(DismissHandler handler);
    // The first-launch guidance's form: a close button in place of "注册".
    static std::shared_ptr<KQLoginViewController> initWithDismissHandler(DismissHandler handler, bool isFromGuidance_);

    KQLoginViewController();
    ~KQLoginViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void textFieldDidBeginEditing(platform::TextField* field) override;
    void textFieldDidEndEditing(platform::TextField* field) override;
    bool shouldChangeCharactersInRange(platform::TextField* field, size_t location, size_t length,
                                       const std::string& replacement) override;

    void leftButtonPressed();
    void rightButtonPressed();
    void forgetPSW();
    void loginAction();
    void thirdpartyLogin(int tag);
    void QQLogin();
    void WXLogin();
    void checkUserBindAccount(const std::string& account, int type, const std::string& iconUrl,
                              const std::string& unionId);
    void getUserData();
    // The user record from the service, stored with every null value the
    // empty text: the record's reading does it (KQUserInfoModel::profile,
    // which is filterDic's rule).
    void getUserInfo();
    // A new dictionary with every null value of `dictionary` the empty text
    // (one level deep), the other values as they are.
    static platform::Json filterDic(const platform::Json& dictionary);
    void backLogin();
    void firstBackLogin();
    void tapView();

    // Exactly 11 characters beginning with "1".
    static bool isValidateMobile(const std::string& text);
    // The login button for the texts the fields will hold.
    void updateLoginLook(const std::string& phone, const std::string& password);

    std::shared_ptr<const platform::Button> leftItem() const { return leftItem_; }
    std::shared_ptr<const platform::Button> rightItem() const { return rightItem_; }
    std::shared_ptr<const platform::Button> loginButton() const { return loginButton_; }
    const std::shared_ptr<platform::TextField>& numberTextField() const { return numberTextField_; }
    const std::shared_ptr<platform::TextField>& passwordTextField() const { return passwordTextField_; }

private:
    std::shared_ptr<KQLoginViewController> self();
    std::shared_ptr<KQHttpHelper> keptHelper();
    void constructTitleInterface();
    void buildForm();
    void buildSocialEntries();
    void highlightRow(int index);
    void moveForm(bool up);
    void loginActionRequest();
    // The user record has been stored with its favourite sport: the chooser
    // or the way back.
    void userInfoStored(const std::string& favoriteSport);
    DismissHandler dismissHandler_;
    bool isFromGuidance_ = false;
    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<platform::ImageView> logoImageView_;
    std::shared_ptr<platform::Button> leftItem_;
    std::shared_ptr<platform::Button> rightItem_;
    std::shared_ptr<platform::Button> loginButton_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::TextField> numberTextField_;
    std::shared_ptr<platform::TextField> passwordTextField_;
};
