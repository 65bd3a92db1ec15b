#pragma once
// Ties a QQ or WeChat account the service does not know yet to a phone
// number: the number in groups of 3-4-4, an SMS code with its resend
// countdown and a favourite sport, then "绑定". The service answers with a
// session, which is stored with the sport; the user's record is fetched and
// the user goes back to the tab interface, on the discovery tab.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/KQAccountTitleBar.h"
#include "account/KQSportSelectView.h"
#include "platform/ui/TextField.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class ImageView;
}  // namespace platform
class KQCodeCountdown;
class KQHttpHelper;

class KQBindViewController : public KQRootViewController,
                             public platform::TextFieldDelegate,
                             public sportSelectViewDelegate {
public:
    using DismissHandler = std::function<void(bool)>;

    static std::shared_ptr<KQBindViewController> initWithDismissHandler(DismissHandler handler);

    KQBindViewController();
    ~KQBindViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void textFieldDidBeginEditing(platform::TextField* field) override;
    void textFieldDidEndEditing(platform::TextField* field) override;
    bool shouldChangeCharactersInRange(platform::TextField* field, size_t location, size_t length,
                                       const std::string& replacement) override;
    void selectSport(const std::string& sport) override;
    void resumeSuperView() override;

    // The title bar: "KQ_BindPhone" on the title-bar colour, the back button.
    void constructTitleInterface();
    // One second of the code button's countdown (the first at once).
    void countDown();
    void leftButtonPressed();
    void tapView();
    void getIndenCode();
    // Sends the code request for `number` through a new helper (the tap's
    // getIndenCode then starts the countdown).
    void requestCode(const std::string& number);
    void myPreference();
    void nextStep();
    void associateUser();
    void getUserData();
    // The user record from the service, stored with every null value the
    // empty text: the record's reading does it (KQUserInfoModel::profile,
    // which is filterDic's rule).
    void getUserInfo();
    // A new dictionary with every null value of `dictionary` the empty text
    // (one level deep), the other values as they are.
    static platform::Json filterDic(const platform::Json& dictionary);
    void backLogin();
    // Every row of the form plain: no red border, its plain icon. The
    // highlight of a row starts with it.
    void changeStateOftextF();

    // Set by the opener before the screen loads.
    std::string userPhoneUrl;
    std::string plateAccount;
    std::optional<std::string> unionId;
    int64_t plateform = 0;

    const std::shared_ptr<platform::TextField>& firstTextField() const { return firstTextField_; }
    const std::shared_ptr<platform::TextField>& secondTextField() const { return secondTextField_; }
    std::shared_ptr<const platform::TextField> thirdTextField() const { return thirdTextField_; }
    std::shared_ptr<const platform::Button> getCodeButton() const { return getCodeButton_; }
    std::shared_ptr<const platform::Button> getCodeBGButton() const { return getCodeBGButton_; }
    std::shared_ptr<const KQSportSelectView> sportSelectView() const { return sportSelectView_; }
    std::shared_ptr<const platform::ImageView> photoImageView() const { return photoImageView_; }
    std::shared_ptr<const platform::View> formView() const { return bgView_; }
    // The seconds left of the resend countdown, one for every binding screen.
    static int second;

private:
    std::shared_ptr<KQBindViewController> self();
    void highlightRow(int index);
    void moveForm(bool up, double duration);
    void updateBindLook(const std::string& phone, const std::string& code);
    void returnAfter(double seconds);
    KQAccountTitleBar titleBar_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::ImageView> photoImageView_;
    // Whether the form was last moved up (the avatar hidden).
    bool formUp_ = false;
    std::shared_ptr<platform::TextField> firstTextField_;
    std::shared_ptr<platform::TextField> secondTextField_;
    std::shared_ptr<platform::TextField> thirdTextField_;
    std::shared_ptr<platform::Button> getCodeButton_;
    std::shared_ptr<platform::Button> getCodeBGButton_;
    std::shared_ptr<platform::Button> nextButton_;
    std::unique_ptr<KQCodeCountdown> timer_;
    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<KQHttpHelper> getValideCodeHelper_;
    DismissHandler dismissHandler_;
    std::optional<std::string> currentSportType_;
    std::shared_ptr<KQSportSelectView> sportSelectView_;
};
