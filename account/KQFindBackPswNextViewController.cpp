/*
 * Draws two masked password rows and a confirm button, repaints them as the user types, and sends
 * the new password when confirm is tapped. viewDidLoad builds the views that the text field
 * callbacks later look up by tag in bgView_, so it must run before them. Typing changes only the
 * look of the mark and the button; findbackPwd checks the texts again before it encrypts and
 * sends. phoneNumber goes into the request as it stands, so it has to be set by then. Success
 * walks the navigation stack back, while an answered refusal raises an alert and leaves the form
 * in place.
 */
#include "account/KQFindBackPswNextViewController.h"

#include "account/KQAccountForm.h"
#include "account/KQPasswordCipher.h"
#include "account/KQPhoneGrouping.h"
#include "api/KQHttpHelper.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "shell/KQShellUI.h"
#include "widgets/ToastInfo.h"

using platform::Color;
using platform::Json;
using platform::Rect;

namespace {
// Row i carries tag 200 + i and its icon 300 + i, so an index is enough to find both again through
// bgView_. The two ranges must not meet, or a lookup for an icon could return a row.
constexpr int kResetRowTag = 200;
constexpr int kResetIconTag = 300;
// Shared by the outline of the active row and the confirm button once both texts pass.
const Color kResetRed = Color::rgb(255, 60, 60);
}  // namespace

KQFindBackPswNextViewController::KQFindBackPswNextViewController() = default;
KQFindBackPswNextViewController::~KQFindBackPswNextViewController() = default;

// The background goes in first so that the back button and the form lie above it. Both builders
// call shared_from_this, so a shared_ptr must already own the screen when its view loads.
void KQFindBackPswNextViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    auto screen = platform::Device::screenSize();
    auto background = std::make_shared<platform::ImageView>(Rect(0, 0, screen.width, screen.height));
    background->setImage(platform::Image::named("bg.png"));
    view()->addSubview(background);
    constructTitleInterface();
    createUI();
}

void KQFindBackPswNextViewController::constructTitleInterface() {
    leftItem_ = platform::Button::withType(platform::ButtonType::Custom);
    leftItem_->setFrame(Rect(5, 10, 44, 44));
    leftItem_->setImage(platform::Image::named("icon_back.png"), platform::ControlStateNormal);
    // The screen owns the button, so a handler with a strong pointer would keep the two alive
    // through each other. The weak one lets the screen go, and a late tap then does nothing.
    std::weak_ptr<KQFindBackPswNextViewController> weak = std::static_pointer_cast<KQFindBackPswNextViewController>(
        shared_from_this());
    kqshell::onEvent(*leftItem_, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->leftButtonPressed();
    });
    view()->addSubview(leftItem_);
}

void KQFindBackPswNextViewController::createUI() {
    auto screen = platform::Device::screenSize();
    double W = screen.width, H = screen.height;
    // Positions inside this view count from its top: the rows take 0 to 44 and 54 to 98, the
    // confirm button 128 to 172.
    bgView_ = std::make_shared<platform::View>(Rect(0, H / 4, W, 212));
    bgView_->setBackgroundColor(Color::clear());
    view()->addSubview(bgView_);

    // Two casts are needed: the base pointer is first taken down to this class, and from there up
    // to the delegate interface, which the screen's base class does not know.
    auto delegate = std::static_pointer_cast<platform::TextFieldDelegate>(
        std::static_pointer_cast<KQFindBackPswNextViewController>(shared_from_this()));
    // Addresses of the two members, so that one loop can build both rows and still store each
    // field in its own place.
    std::shared_ptr<platform::TextField>* fields[2] = {&firstTextField_, &secondTextField_};
    for (int i = 0; i < 2; ++i) {
        auto row = std::make_shared<platform::ImageView>(Rect((W - 250) / 2, 54 * i, 250, 44));
        row->setBackgroundColor(Color::black().withAlpha(0.1));
        // Half the row's height of 44, which makes both ends full half circles.
        row->layer()->setCornerRadius(22);
        row->layer()->setMasksToBounds(true);
        row->layer()->setBorderColor(kResetRed);
        row->layer()->setBorderWidth(i == 0 ? 1 : 0);
        row->setUserInteractionEnabled(true);
        row->setTag(kResetRowTag + i);
        bgView_->addSubview(row);

        auto icon = std::make_shared<platform::ImageView>(Rect(25, 13, 18, 18));
        icon->setTag(kResetIconTag + i);
        icon->setImage(platform::Image::named(i == 0 ? "登录-密码-选中.png" : "登录-密码.png"));
        row->addSubview(icon);

        // The first field is 20 narrower to make room for the check mark at the right end of its
        // row.
        auto field = std::make_shared<platform::TextField>(Rect(53, 0, i == 0 ? 170 : 190, 44));
        field->secureTextEntry = true;
        field->keyboardType = platform::KeyboardType::ASCIICapable;
        field->setTextColor(Color::white());
        field->setFont(platform::Font::systemFont(14));
        field->delegate = delegate;
        std::string hintText = i == 0 ? "密码 至少6位,包括字母和数字" : "再次输入密码";
        // The password's hint: its head word large, the rule after it smaller
        // and the whole lifted; the repetition's lowered as the forms' are.
        KQUtility::setPlaceholder(*field, hintText, platform::Font::systemFont(14), Color::rgb(85, 85, 85),
                                  i == 0 ? 5 : -1,
                                  i == 0 ? std::optional(platform::Font::systemFont(12)) : std::nullopt);
        row->addSubview(field);
        *fields[i] = field;
    }

    // The frame is relative to the first row, which the loop above must have added; 12 above and
    // 12 below the 20-high mark centre it in 44.
    checkPasswordView_ = std::make_shared<platform::ImageView>(Rect(218, 12, 20, 20));
    checkPasswordView_->setImage(platform::Image::named("登录-密码格式正确1.png"));
    bgView_->viewWithTag(kResetRowTag)->addSubview(checkPasswordView_);

    nextButton_ = platform::Button::withType(platform::ButtonType::Custom);
    nextButton_->setFrame(Rect((W - 250) / 2, 128, 250, 44));
    nextButton_->setBackgroundColor(Color::black().withAlpha(0.5));
    nextButton_->layer()->setCornerRadius(22);
    nextButton_->layer()->setMasksToBounds(true);
    nextButton_->setTitle("确定", platform::ControlStateNormal);
    nextButton_->setTitleColor(Color::rgb(136, 136, 136), platform::ControlStateNormal);
    std::weak_ptr<KQFindBackPswNextViewController> weak = std::static_pointer_cast<KQFindBackPswNextViewController>(
        shared_from_this());
    kqshell::onEvent(*nextButton_, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->findbackPwd();
    });
    bgView_->addSubview(nextButton_);

    // Kept last because taking focus can call textFieldDidBeginEditing, which looks for the
    // finished rows and icons.
    firstTextField_->becomeFirstResponder();
}

void KQFindBackPswNextViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// Moves the outline and the selected icon to the row being edited. For the second field first is
// false, so i = 0 gives true == false, off, and i = 1 gives false == false, on.
void KQFindBackPswNextViewController::textFieldDidBeginEditing(platform::TextField* field) {
    bool first = field == firstTextField_.get();
    for (int i = 0; i < 2; ++i) {
        bool on = (i == 0) == first;
        if (auto row = bgView_->viewWithTag(kResetRowTag + i)) row->layer()->setBorderWidth(on ? 1 : 0);
        if (auto icon = std::dynamic_pointer_cast<platform::ImageView>(bgView_->viewWithTag(kResetIconTag + i))) {
            icon->setImage(platform::Image::named(on ? "登录-密码-选中.png" : "登录-密码.png"));
        }
    }
}

// Runs before the field takes the change, so its text() is still the old one and the new text has
// to be predicted. With "abc123" in the first field, a repetition predicted as "abc123" turns the
// button red at that keystroke. The result is true in each case: no edit is turned down.
bool KQFindBackPswNextViewController::shouldChangeCharactersInRange(platform::TextField* field, size_t, size_t,
                                                                    const std::string& replacement) {
    std::string first = firstTextField_->text(), second = secondTextField_->text();
    // A reference to one of the two local copies, so the prediction replaces that copy and the
    // fields themselves stay untouched.
    std::string& edited = field == firstTextField_.get() ? first : second;
    edited = KQPhoneGrouping::predicted(edited, replacement);
    if (field == firstTextField_.get()) {
        checkPasswordView_->setImage(platform::Image::named(
            KQPhoneGrouping::length(first) >= 6 ? "登录-密码格式正确2.png" : "登录-密码格式正确1.png"));
    }
    bool ready = KQPhoneGrouping::length(first) >= 6 && first == second;
    // Only colours change here; the button stays enabled, and a tap before the texts match is
    // handled by findbackPwd.
    nextButton_->setBackgroundColor(ready ? kResetRed : Color::black().withAlpha(0.5));
    nextButton_->setTitleColor(ready ? Color::white() : Color::rgb(136, 136, 136), platform::ControlStateNormal);
    return true;
}

// A text that fails a check gets the focus instead of a message: under six characters the first
// field, a differing repetition the second. Nothing is sent in either case.
void KQFindBackPswNextViewController::findbackPwd() {
    std::string password = firstTextField_->text();
    if (KQPhoneGrouping::length(password) < 6) {
        firstTextField_->becomeFirstResponder();
        return;
    }
    if (secondTextField_->text().empty() || secondTextField_->text() != password) {
        secondTextField_->becomeFirstResponder();
        return;
    }
    // Without a cipher text, problem holds the message to show, and the request is not made.
    auto cipher = KQPasswordCipher::encrypt(password);
    if (!cipher.text) {
        ToastInfo::showInfo(view(), cipher.problem, true);
        return;
    }
    // The token is read at the moment of sending, from where the code check stored it.
    Json params = {
        {"phone", phoneNumber}, {"newPwd", *cipher.text}, {"validatePhoneToken", KQUtility::validatePhonetoken()}};
    // The helper is kept between taps, so an earlier reset request is cancelled before the next
    // goes out.
    if (resetPasswordHelper_) {
        resetPasswordHelper_->cancelHttp(kqop::findBackPwd);
    } else {
        resetPasswordHelper_ = std::make_shared<KQHttpHelper>();
    }
    std::weak_ptr<KQFindBackPswNextViewController> weak = std::static_pointer_cast<KQFindBackPswNextViewController>(
        shared_from_this());
    resetPasswordHelper_->send(
        kqop::findBackPwd, params,
        [weak](std::string&) {
            if (auto self = weak.lock()) self->backToLogin();
        },
        [weak](const KQApiError& error) {
            // weak.lock() serves here just as a test that the screen still exists; the alert
            // itself does not use it.
            if (error.answered() && weak.lock()) KQAccountForm::refusalAlert(error, false);
        });
}

void KQFindBackPswNextViewController::backToLogin() {
    auto* stack = navigationController();
    if (!stack) return;
    // A predicate from the shell recognises the login screen, which spares this code its class. It
    // may be unset, and then the loop matches nothing and the stack goes to its root.
    auto& isLogin = KQShellScreens::isLoginScreen();
    for (const auto& screen : stack->viewControllers()) {
        if (isLogin && isLogin(*screen)) {
            // Returns at once, as the pop changes the stack that the loop is walking.
            stack->popToViewController(screen.get(), true);
            return;
        }
    }
    // No login screen below: back to where recovery began.
    stack->popToRootViewControllerAnimated(true);
}
