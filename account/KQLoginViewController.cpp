/*
 * Signs a user in by phone and password or through a QQ or WeChat account, then loads the profile
 * and leaves the screen. The phone login's answer and the binding check both lead to getUserData,
 * and from there getUserInfo and userInfoStored either present the sport chooser or go straight
 * back. dismissHandler_ hears of the outcome once the stack has been popped. helper_ is shared
 * state: login and binding check use the kept one, and the profile load puts a new one in its
 * place. Callbacks for answers hold the screen weakly, so one that arrives after the screen is
 * gone does nothing.
 */
#include "account/KQLoginViewController.h"

#include "account/KQAccountForm.h"
#include "account/KQAccountUserData.h"
#include "account/KQBindCheck.h"
#include "account/KQFindbackPswViewController.h"
#include "account/KQPasswordCipher.h"
#include "account/KQPhoneGrouping.h"
#include "account/KQSetFavoriteSportViewController.h"
#include "account/KQSocialKit.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQSessionModel.h"
#include "api/models/KQUserInfoModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/AppDelegate.h"
#include "shell/KQShellUI.h"
#include "widgets/ToastInfo.h"

using platform::Color;
using platform::Json;
using platform::Rect;

namespace {

// Plain icon first, then the selected one; entry 0 belongs to the phone row and entry 1 to the
// password row.
const std::vector<KQAccountForm::Icons> kIcons = {{"登录-用户.png", "登录-用户-选中.png"},
                                                  {"登录-密码.png", "登录-密码-选中.png"}};

double screenWidth() { return platform::Device::screenSize().width; }
double screenHeight() { return platform::Device::screenSize().height; }

}  // namespace

KQLoginViewController::KQLoginViewController() = default;
KQLoginViewController::~KQLoginViewController() = default;

std::shared_ptr<KQLoginViewController> KQLoginViewController::initWithDismissHandler(DismissHandler handler) {
    // The short form stands for a login not started from guidance, so the screen gets the button
    // on the left instead of the close button.
    return initWithDismissHandler(std::move(handler), false);
}

std::shared_ptr<KQLoginViewController> KQLoginViewController::initWithDismissHandler(DismissHandler handler,
                                                                                     bool isFromGuidance) {
    // make_shared gives the screen an owner before its view loads, which self() depends on. The
    // flag too must be set by then, as constructTitleInterface reads it once to choose its button.
    auto screen = std::make_shared<KQLoginViewController>();
    screen->dismissHandler_ = std::move(handler);
    screen->isFromGuidance_ = isFromGuidance;
    return screen;
}

std::shared_ptr<KQLoginViewController> KQLoginViewController::self() {
    // Needs a shared_ptr that already owns the screen, so it cannot be called from the
    // constructor.
    return std::static_pointer_cast<KQLoginViewController>(shared_from_this());
}

std::shared_ptr<KQHttpHelper> KQLoginViewController::keptHelper() {
    // Made on first use and then handed out again. Once getUserInfo has replaced helper_, this
    // returns the replacement.
    if (!helper_) helper_ = std::make_shared<KQHttpHelper>();
    return helper_;
}

bool KQLoginViewController::isValidateMobile(const std::string& text) {
    return KQPhoneGrouping::isValidateMobile(text);
}

// ------------------------------------------------------------------ layout

void KQLoginViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    double W = screenWidth(), H = screenHeight();
    // First among the subviews, so that the logo, form and buttons lie above it.
    auto background = std::make_shared<platform::ImageView>(Rect(0, 0, W, H));
    background->setImage(platform::Image::named("bg.png"));
    view()->addSubview(background);

    std::weak_ptr<KQLoginViewController> weak = self();
    KQAccountForm::onBackgroundTap(*view(), [weak] {
        if (auto screen = weak.lock()) screen->tapView();
    });

    constructTitleInterface();

    logoImageView_ = std::make_shared<platform::ImageView>(Rect((W - 75) / 2, 0.15 * H, 75, 53));
    logoImageView_->setImage(platform::Image::named("登录-logo.png"));
    view()->addSubview(logoImageView_);

    buildForm();
    buildSocialEntries();
    // Has to follow buildForm, which creates the bgView_ and rows that the highlight works on.
    highlightRow(0);
}

void KQLoginViewController::constructTitleInterface() {
    double W = screenWidth();
    std::weak_ptr<KQLoginViewController> weak = self();
    // One button or the other is built, so rightItem_ or leftItem_ stays unset. The close button
    // ends 10 short of the right edge: W - 54 + 44 = W - 10.
    if (isFromGuidance_) {
        rightItem_ = platform::Button::withType(platform::ButtonType::Custom);
        rightItem_->setFrame(Rect(W - 54, 20, 44, 44));
        rightItem_->setImage(platform::Image::named("icon_close.png"), platform::ControlStateNormal);
        kqshell::onEvent(*rightItem_, platform::ControlEventTouchUpInside, [weak] {
            if (auto screen = weak.lock()) screen->rightButtonPressed();
        });
        view()->addSubview(rightItem_);
        return;
    }
    leftItem_ = platform::Button::withType(platform::ButtonType::Custom);
    leftItem_->setFrame(Rect(15, 20, 44, 44));
    leftItem_->setTitle("注册", platform::ControlStateNormal);
    leftItem_->setTitleColor(Color::rgb(136, 136, 136), platform::ControlStateNormal);
    leftItem_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
    leftItem_->contentHorizontalAlignment = platform::ContentHorizontalAlignment::Left;
    kqshell::onEvent(*leftItem_, platform::ControlEventTouchUpInside, [weak] {
        if (auto screen = weak.lock()) screen->leftButtonPressed();
    });
    view()->addSubview(leftItem_);
}

void KQLoginViewController::buildForm() {
    double W = screenWidth(), H = screenHeight();
    std::weak_ptr<KQLoginViewController> weak = self();
    auto delegate = std::static_pointer_cast<platform::TextFieldDelegate>(self());

    // Starts at 0.35 of the height, the resting place that moveForm(false) returns to; the two
    // must agree, as must the height of 200.
    bgView_ = std::make_shared<platform::View>(Rect(0, 0.35 * H, W, 200));
    bgView_->setBackgroundColor(Color::clear());
    view()->addSubview(bgView_);

    numberTextField_ = KQAccountForm::addRow(bgView_, Rect((W - 250) / 2, 0, 250, 44), 0, kIcons[0], 190, "手机号码",
                                             delegate);
    numberTextField_->keyboardType = platform::KeyboardType::NumberPad;
    passwordTextField_ = KQAccountForm::addRow(bgView_, Rect((W - 250) / 2, 54, 250, 44), 1, kIcons[1], 190, "密码",
                                               delegate);
    passwordTextField_->secureTextEntry = true;
    passwordTextField_->setTextColor(Color::white());

    auto forget = platform::Button::withType(platform::ButtonType::Custom);
    // Fits between the password row, which ends at 98, and the login button at 128: it takes 103
    // to 123.
    forget->setFrame(Rect(0.63 * W, 103, 60, 20));
    forget->setTitle("忘记密码?", platform::ControlStateNormal);
    forget->setTitleColor(Color::rgb(255, 60, 60), platform::ControlStateNormal);
    forget->titleLabel()->setFont(platform::Font::systemFont(12));
    kqshell::onEvent(*forget, platform::ControlEventTouchUpInside, [weak] {
        if (auto screen = weak.lock()) screen->forgetPSW();
    });
    bgView_->addSubview(forget);

    loginButton_ = KQAccountForm::mainButton(Rect((W - 250) / 2, 128, 250, 44), "登 录");
    kqshell::onEvent(*loginButton_, platform::ControlEventTouchUpInside, [weak] {
        if (auto screen = weak.lock()) screen->loginAction();
    });
    bgView_->addSubview(loginButton_);
    // Both fields start empty, so the login button begins disabled and in its unready look.
    updateLoginLook("", "");
}

void KQLoginViewController::buildSocialEntries() {
    double W = screenWidth(), H = screenHeight();
    double lineY = 0.72 * H;
    // The width left over by two entries of 60 is cut into four parts. For W = 320, s is 50: the
    // entries start at 75 and 185, with 50 between them and 75 at each side.
    double s = (W - 120) / 4;
    std::weak_ptr<KQLoginViewController> weak = self();
    KQAccountForm::addSignInEntries(
        *view(), W, lineY, Rect(W / 2 - 20, lineY - 10, 40, 20),
        {{"登录-qq.png", "QQ登录", 101, 1.5 * s}, {"登录-微信.png", "微信登录", 102, 2.5 * s + 60}}, 60,
        [weak](int tag) {
            // The tag given with each entry above comes back here, and thirdpartyLogin picks the
            // service by it.
            if (auto screen = weak.lock()) screen->thirdpartyLogin(tag);
        });
}

// --------------------------------------------------------------- lifecycle

void KQLoginViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    // Done on each appearance, since another screen of the stack may have shown the bar.
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(true);
    // Opens the page record that viewDidDisappear closes; both must use the same name for the pair
    // to match.
    KQUtility::pageStatisticsBeginLogPageView("login");
}

void KQLoginViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    // Closing the keyboard also ends the editing of a focused field, and textFieldDidEndEditing
    // then moves the form back down.
    view()->endEditing(true);
}

void KQLoginViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("login");
}

// -------------------------------------------------------------------- form

void KQLoginViewController::highlightRow(int index) { KQAccountForm::highlight(*bgView_, kIcons, index); }

// Lifts the form while a field is edited. On a screen 480 high it goes from 168 to 120 while the
// logo spans 72 to 125, so the logo is hidden to avoid an overlap. The logo switches at once; the
// form takes half a second.
void KQLoginViewController::moveForm(bool up) {
    double W = screenWidth(), H = screenHeight();
    logoImageView_->setHidden(up);
    // The animation gets its own pointer to the form and plain values, so it does not depend on
    // the screen itself.
    auto form = bgView_;
    platform::View::animate(0.5, [form, W, H, up] { form->setFrame(Rect(0, (up ? 0.25 : 0.35) * H, W, 200)); });
}

void KQLoginViewController::textFieldDidBeginEditing(platform::TextField* field) {
    moveForm(true);
    // A field other than the password counts as the phone row.
    highlightRow(field == passwordTextField_.get() ? 1 : 0);
}

void KQLoginViewController::textFieldDidEndEditing(platform::TextField*) { moveForm(false); }

void KQLoginViewController::tapView() {
    view()->endEditing(true);
    // Restores the look the screen opened with, in which the phone row is highlighted although no
    // field has the focus.
    highlightRow(0);
}

// Takes the texts as arguments because it is called before a field has accepted an edit, when
// text() would still give the old one.
void KQLoginViewController::updateLoginLook(const std::string& phone, const std::string& password) {
    // A phone number of any length will do here. With "138" and "abc12" the button is off, as the
    // password has five characters; a sixth turns it on.
    bool ready = !phone.empty() && KQPhoneGrouping::length(password) >= 6;
    // setEnabled governs whether taps arrive and setReady the look, so both are set from the same
    // value.
    loginButton_->setEnabled(ready);
    KQAccountForm::setReady(*loginButton_, ready);
}

bool KQLoginViewController::shouldChangeCharactersInRange(platform::TextField* field, size_t, size_t,
                                                          const std::string& replacement) {
    // The phone grouping decides first. On false the field must not apply the edit itself, and the
    // button is left as it was.
    if (!KQAccountForm::groupPhone(*numberTextField_, field, replacement)) return false;
    // Both texts are worked out as they will be after the edit; the helper is told which field is
    // changing, so one call serves either.
    updateLoginLook(KQAccountForm::expected(*numberTextField_, field, replacement),
                    KQAccountForm::expected(*passwordTextField_, field, replacement));
    return true;
}

void KQLoginViewController::leftButtonPressed() {
    // The button titled "注册" opens no screen of its own: it goes back one, to whatever lies below
    // this screen.
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void KQLoginViewController::rightButtonPressed() {
    // Closing goes to the root and leaves without calling dismissHandler_.
    if (auto* stack = navigationController()) stack->popToRootViewControllerAnimated(true);
}

void KQLoginViewController::forgetPSW() {
    if (auto* stack = navigationController()) {
        stack->pushViewController(std::make_shared<KQFindbackPswViewController>(), true);
    }
}

// ------------------------------------------------------------- phone login

void KQLoginViewController::loginAction() {
    // The button's state rests on predicted text, while these tests read what the fields hold now.
    // The phone number is tested first, so with both empty just its message appears.
    if (numberTextField_->text().empty()) {
        ToastInfo::showInfo(view(), "手机不能为空");
        return;
    }
    if (passwordTextField_->text().empty()) {
        ToastInfo::showInfo(view(), "密码不能为空");
        return;
    }
    loginActionRequest();
}

void KQLoginViewController::loginActionRequest() {
    // Encrypted before the activity view is put up, so that a failure can return with its message
    // and has nothing to take down.
    auto cipher = KQPasswordCipher::encrypt(passwordTextField_->text());
    if (!cipher.text) {
        ToastInfo::showInfo(view(), cipher.problem);
        return;
    }
    // Covers the whole screen until the answer. Each path of the callbacks below that still finds
    // the screen must remove it, or the form would stay covered.
    addActivityOnSuperView(view(), Rect(0, 0, screenWidth(), screenHeight()));
    // The field shows the number in groups; digits() reduces it to what the service gets.
    Json params = {{"phone", KQPhoneGrouping::digits(numberTextField_->text())},
                   {"password", *cipher.text},
                   {"deviceType", platform::Device::model()}};
    std::weak_ptr<KQLoginViewController> weak = self();
    keptHelper()->send(
        kqop::loginUser, params,
        [weak](std::shared_ptr<KQSessionModel>& session) {
            auto screen = weak.lock();
            if (!screen) return;
            // The session is opened before the profile is requested and the alias set, as both
            // steps concern the user who has just signed in.
            KQAccountUserData::openSession(session.get());
            screen->getUserData();
            if (auto app = AppDelegate::shared()) app->setAlias();
            screen->removeActivityView();
        },
        [weak](const KQApiError& error) {
            auto screen = weak.lock();
            if (!screen) return;
            // An answer from the service is shown as an alert. Without one the toast reports the
            // network, except after a cancelled request, which stays silent.
            if (error.answered()) {
                KQAccountForm::refusalAlert(error, true);
                screen->removeActivityView();
                return;
            }
            screen->removeActivityView();
            if (!error.cancelled()) ToastInfo::showInfo(screen->view(), "网络出错", true, 3);
        });
}

// ------------------------------------------------------------ social login

void KQLoginViewController::thirdpartyLogin(int tag) {
    // The tags are those given in buildSocialEntries; another value is ignored.
    if (tag == 101) {
        QQLogin();
    } else if (tag == 102) {
        WXLogin();
    }
}

namespace {

// Common to both services. The type is captured with the callback because the binding check needs
// it again next to the account.
void signIn(const std::shared_ptr<KQLoginViewController>& screen, int type) {
    std::weak_ptr<KQLoginViewController> weak = screen;
    KQSocialKit::signIn(type, screen, [weak, type](const KQSocialKit::SignIn& result) {
        auto self = weak.lock();
        // A sign-in that did not succeed, or named no account, ends here.
        if (!self || result.responseCode != KQSocialKit::kResponseSuccess || result.openid.empty()) return;
        self->checkUserBindAccount(result.openid, type, result.profileImageUrl, result.unionId);
    });
}

}  // namespace

void KQLoginViewController::QQLogin() { signIn(self(), KQSocialKit::kAccountTypeQQ); }

void KQLoginViewController::WXLogin() { signIn(self(), KQSocialKit::kAccountTypeWechat); }

void KQLoginViewController::checkUserBindAccount(const std::string& account, int type, const std::string& iconUrl,
                                                 const std::string& unionId) {
    std::weak_ptr<KQLoginViewController> weak = self();
    // The binding screen's report: the stack back to its root on YES, then
    // the flag on to this screen's handler.
    auto bindHandler = [weak](bool flag) {
        // Locked for the whole call: the pop below may release the stack's hold on this screen,
        // and dismissHandler_ is still read after it.
        auto screen = weak.lock();
        if (!screen || !screen->dismissHandler_) return;
        if (flag) {
            if (auto* stack = screen->navigationController()) stack->popToRootViewControllerAnimated(true);
        }
        // On false the handler is told as well, but the stack stays where it is.
        screen->dismissHandler_(flag);
    };
    // The last callback takes the same road as a phone login, through getUserData; the binding
    // screen's report goes to bindHandler instead.
    KQBindCheck::send(self(), *keptHelper(), account, type, iconUrl, unionId, bindHandler, [weak] {
        if (auto screen = weak.lock()) screen->getUserData();
    });
}

// ------------------------------------------------------------ after login

void KQLoginViewController::getUserData() {
    // Started without a callback, so the profile load and the way out of this screen do not wait
    // for it.
    KQAccountUserData::requestRecordIndexes();
    getUserInfo();
}

void KQLoginViewController::getUserInfo() {
    // A new helper for each profile load; the member keeps it, and later calls of keptHelper() get
    // this one.
    helper_ = std::make_shared<KQHttpHelper>();
    std::weak_ptr<KQLoginViewController> weak = self();
    KQAccountUserData::getUserInfo(
        helper_,
        [weak](const KQUserInfoModel& record) {
            // Just the favourite sport is passed on, as it alone decides the next step.
            if (auto screen = weak.lock()) screen->userInfoStored(record.favoriteSportType());
        },
        [weak] {
            // After a failed load the screen stays open and dismissHandler_ is not called.
            if (auto screen = weak.lock()) ToastInfo::showInfo(screen->view(), "网络出错");
        });
}

platform::Json KQLoginViewController::filterDic(const platform::Json& dictionary) {
    return kqmodel::nullsAsEmptyText(dictionary);
}

void KQLoginViewController::userInfoStored(const std::string& sport) {
    // The chooser appears only for a signed-in user without a known sport. An empty sport with the
    // flag "1" presents it; "football" goes straight back, and so does an empty sport when no flag
    // is stored, since value_or turns that into "".
    if (sport != "basketball" && sport != "football" && KQUtility::isLogined().value_or("") == "1") {
        std::weak_ptr<KQLoginViewController> weak = self();
        // The chooser's bool is ignored: either value goes on to firstBackLogin.
        auto chooser = KQSetFavoriteSportViewController::initWithSelectSportDimissHandler([weak](bool) {
            if (auto screen = weak.lock()) screen->firstBackLogin();
        });
        presentViewController(chooser, true);
        // Must return here, because backLogin would pop the screen from under the chooser just
        // presented.
        return;
    }
    backLogin();
}

void KQLoginViewController::backLogin() {
    // The stack is popped before the handler runs, so the handler finds the navigation already on
    // its way back. The callback that led here holds a locked pointer, which keeps the screen
    // alive until dismissHandler_ has been read.
    if (auto* stack = navigationController()) stack->popToRootViewControllerAnimated(true);
    if (dismissHandler_) dismissHandler_(true);
}

void KQLoginViewController::firstBackLogin() {
    // Differs from backLogin in popping without animation; it runs from the chooser's handler, and
    // the order of pop and report is the same.
    if (auto* stack = navigationController()) stack->popToRootViewControllerAnimated(false);
    if (dismissHandler_) dismissHandler_(true);
}
