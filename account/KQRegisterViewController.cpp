/*
 * Builds the registration form in code and takes it from typing to an opened session. Each edit
 * passes through shouldChangeCharactersInRange, which works out the coming texts and refreshes the
 * code button, the password tick and the register button's look. registerButtonPressed repeats the
 * checks, encrypts the password and sends the request; a good answer opens the session, loads the
 * user's record and shows an alert whose button closes the screen and runs dismissHandler_. The
 * rows are found by tag, so the tag constants and the icon lists must keep the same order. timer_
 * and the fields exist only after viewDidLoad.
 */
#include "account/KQRegisterViewController.h"

#include <algorithm>

#include "account/KQAccountForm.h"
#include "account/KQAccountUserData.h"
#include "account/KQCodeCountdown.h"
#include "account/KQPasswordCipher.h"
#include "account/KQPasswordTextField.h"
#include "account/KQPhoneGrouping.h"
#include "account/KQProtocolViewController.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQRegistrationModel.h"
#include "api/models/KQSessionModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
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

int KQRegisterViewController::second = KQCodeCountdown::kSeconds;

namespace {

// Row i has tag 200 + i, its icon 300 + i and its field 400 + i. highlightRow looks views up by
// these tags, and textFieldDidBeginEditing turns a field's tag back into a row: 401 - 400 = 1, the
// code row. The ranges must not overlap, as all three kinds sit under bgView_.
constexpr int kRowTag = 200;
constexpr int kIconTag = 300;
constexpr int kFieldTag = 400;
// Indexed by row, in step with leftSelectImage_, which holds the highlighted form of the same four
// icons.
const char* const kPlainIcons[4] = {"登录-手机号.png", "登录-验证码.png", "登录-密码.png", "登录-喜好.png"};
const Color kRegisterRed = Color::rgb(255, 60, 60);
const Color kGrey136 = Color::rgb(136, 136, 136);
const Color kRegisterIdleBackground = Color::black().withAlpha(0.5);

// An unknown or empty id also gets a name, so the favourite field is never left empty after a
// choice, and the ready checks can take a filled field to mean a sport was chosen.
std::string sportName(const std::string& sport) {
    if (sport == "basketball") return "篮球";
    if (sport == "football") return "足球";
    return "其它";
}

}  // namespace

KQRegisterViewController::KQRegisterViewController() = default;
KQRegisterViewController::~KQRegisterViewController() = default;

std::shared_ptr<KQRegisterViewController> KQRegisterViewController::initWithDismissHandler(DismissHandler handler) {
    // The screen has to be owned by a shared_ptr from the start, because self() is built on
    // shared_from_this().
    auto screen = std::make_shared<KQRegisterViewController>();
    screen->dismissHandler_ = std::move(handler);
    screen->isLandscape_ = false;
    return screen;
}

std::shared_ptr<KQRegisterViewController> KQRegisterViewController::initWithLandscapeDismissHandler(
    DismissHandler handler) {
    // The flag is set after the call, since initWithDismissHandler sets it to false.
    auto screen = initWithDismissHandler(std::move(handler));
    screen->isLandscape_ = true;
    return screen;
}

std::shared_ptr<KQRegisterViewController> KQRegisterViewController::self() {
    // Works only while a shared_ptr owns the screen, so neither the constructor nor the destructor
    // may use it.
    return std::static_pointer_cast<KQRegisterViewController>(shared_from_this());
}

std::shared_ptr<KQHttpHelper> KQRegisterViewController::keptHelper() {
    // Made at the first request and used again by later ones, until getUserData puts a new helper
    // in its place.
    if (!helper_) helper_ = std::make_shared<KQHttpHelper>();
    return helper_;
}

void KQRegisterViewController::showToast(const std::string& text, double seconds) {
    if (seconds > 0) {
        // The cast drops the fraction, so 2.9 would show for 2 seconds. With 0 the call leaves the
        // duration to showInfo's own default.
        ToastInfo::showInfo(view(), text, true, static_cast<unsigned>(seconds));
    } else {
        ToastInfo::showInfo(view(), text, true);
    }
}

// ------------------------------------------------------------------ layout

void KQRegisterViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    // The form is laid out upright whatever the view's shape.
    Rect bounds = view()->bounds();
    // A view of 667 by 375 gives a width of 375 and a height of 667, so all later frames are
    // worked out for portrait.
    viewWidth_ = std::min(bounds.width(), bounds.height());
    viewHeight_ = std::max(bounds.width(), bounds.height());
    double W = viewWidth_, H = viewHeight_;
    view()->setFrame(Rect(0, 0, W, H));
    // Must be filled before highlightRow(0) below, which indexes it. buildForm has to run before
    // that call too, because it makes bgView_ and the tagged rows.
    leftSelectImage_ = {"登录-手机号-选中.png", "登录-验证码-选中.png", "登录-密码-选中.png", "登录-喜好-选中.png"};

    auto background = std::make_shared<platform::ImageView>(Rect(0, 0, W, H + 50));
    background->setImage(platform::Image::named("bg.png"));
    view()->addSubview(background);

    // The screen keeps the view and the view keeps its handlers, so a strong pointer in a handler
    // would close a cycle and the screen would never be freed. The handlers built in the other
    // methods follow the same rule.
    std::weak_ptr<KQRegisterViewController> weak = self();
    KQAccountForm::onBackgroundTap(*view(), [weak] {
        if (auto screen = weak.lock()) screen->tapView();
    });

    buildForm();
    buildLoginEntries();

    rightItem_ = platform::Button::withType(platform::ButtonType::Custom);
    rightItem_->setFrame(Rect(W - 44, 20, 44, 44));
    rightItem_->setImage(platform::Image::named("icon_close.png"), platform::ControlStateNormal);
    kqshell::onEvent(*rightItem_, platform::ControlEventTouchUpInside, [weak] {
        if (auto screen = weak.lock()) screen->rightItemPressed();
    });
    view()->addSubview(rightItem_);

    highlightRow(0);
}

void KQRegisterViewController::buildForm() {
    double W = viewWidth_, H = viewHeight_;
    std::weak_ptr<KQRegisterViewController> weak = self();
    auto delegate = std::static_pointer_cast<platform::TextFieldDelegate>(self());

    // Splits the space left above the line at 0.72 H in the ratio 60 to 40. For H = 667 the line
    // is at 480.24, 176.24 points are spare, and the form starts at about 105.7. The height of 304
    // is the agreement line's top at 260 plus its 44 points.
    bgView_ = std::make_shared<platform::View>(Rect(0, (0.72 * H - 304) * 0.6, W, 304));
    bgView_->setBackgroundColor(Color::clear());
    view()->addSubview(bgView_);

    const char* placeholders[4] = {"手机号码", "验证码", "密码 至少6位,包括字母和数字", "运动喜好"};
    const double fieldWidths[4] = {160, 190, 170, 190};
    // Pointers to the members, so that the loop can fill each one by its row index. Code after the
    // loop relies on all four being set.
    std::shared_ptr<platform::TextField>* fields[4] = {&numberTextField_, &identycodeTextField_, &passwordTextField_,
                                                       &favoriteTextField_};
    // Rows are 44 high and 54 apart: the fifth starts at 216 and ends at 260, where the agreement
    // line begins.
    for (int i = 0; i < 5; ++i) {
        auto row = std::make_shared<platform::View>(Rect((W - 250) / 2, 54 * i, 250, 44));
        row->setTag(kRowTag + i);
        row->setBackgroundColor(Color::black().withAlpha(0.1));
        row->layer()->setBorderColor(kRegisterRed);
        row->layer()->setCornerRadius(22);
        bgView_->addSubview(row);
        // The fifth row has neither icon nor field; it only carries the register button added
        // further down.
        if (i == 4) break;

        auto icon = std::make_shared<platform::ImageView>(Rect(25, 13, 18, 18));
        icon->setTag(kIconTag + i);
        icon->setImage(platform::Image::named(kPlainIcons[i]));
        row->addSubview(icon);

        // The password shows while it is edited, yet is never copied or cut.
        auto field = i == 2 ? std::make_shared<KQPasswordTextField>(Rect(53, 0, fieldWidths[i], 44))
                            : std::make_shared<platform::TextField>(Rect(53, 0, fieldWidths[i], 44));
        field->setTag(kFieldTag + i);
        field->setTextColor(Color::rgb(221, 221, 221));
        field->setFont(platform::Font::systemFont(14));
        // Grey 85 in the system font of 14, one point low; the password's hint
        // has its rule after the head word smaller, and is lifted.
        KQUtility::setPlaceholder(*field, placeholders[i], platform::Font::systemFont(14), Color::rgb(85, 85, 85),
                                  i == 2 ? 5 : -1,
                                  i == 2 ? std::optional(platform::Font::systemFont(12)) : std::nullopt);
        field->delegate = delegate;
        if (i == 0) field->keyboardType = platform::KeyboardType::PhonePad;
        row->addSubview(field);
        *fields[i] = field;
    }
    // The password starts out readable. It is masked once another field is edited, the background
    // is tapped or the sport chooser opens.
    passwordTextField_->secureTextEntry = false;

    // The favourite field is never edited: a clear button over it opens the chooser.
    auto sportCover = platform::Button::withType(platform::ButtonType::Custom);
    // Same size as the favourite field, so that a touch anywhere on the field lands on the button
    // and no keyboard comes up.
    sportCover->setFrame(Rect(0, 0, 190, 44));
    kqshell::onEvent(*sportCover, platform::ControlEventTouchUpInside, [weak] {
        if (auto screen = weak.lock()) screen->myPreference();
    });
    favoriteTextField_->addSubview(sportCover);

    // Has to come after the loop, as it needs row 0 in bgView_ and a filled numberTextField_. The
    // two handlers lead back to getIndenCode for a tap and to countDown for each second.
    timer_ = KQCodeCountdown::onPhoneRow(
        *bgView_->viewWithTag(kRowTag), second, numberTextField_,
        [weak] {
            if (auto screen = weak.lock()) screen->getIndenCode();
        },
        [weak] {
            if (auto screen = weak.lock()) screen->countDown();
        });
    getCodeButton_ = timer_->codeButton();
    getCodeBGButton_ = timer_->tapArea();

    pswLeftButton_ = platform::Button::withType(platform::ButtonType::Custom);
    pswLeftButton_->setFrame(Rect(219, 12.5, 19, 19));
    pswLeftButton_->setImage(platform::Image::named("登录-密码格式正确1.png"), platform::ControlStateNormal);
    pswLeftButton_->setImage(platform::Image::named("登录-密码格式正确2.png"), platform::ControlStateSelected);
    // Only an indicator: shouldChangeCharactersInRange selects it from six characters on. Touches
    // must not reach it as a button.
    pswLeftButton_->setUserInteractionEnabled(false);
    bgView_->viewWithTag(kRowTag + 2)->addSubview(pswLeftButton_);

    registerButton_ = platform::Button::withType(platform::ButtonType::Custom);
    registerButton_->setFrame(Rect(0, 0, 250, 44));
    registerButton_->setTitle("注册", platform::ControlStateNormal);
    registerButton_->titleLabel()->setFont(platform::Font::systemFont(16));
    registerButton_->layer()->setCornerRadius(22);
    kqshell::onEvent(*registerButton_, platform::ControlEventTouchUpInside, [weak] {
        if (auto screen = weak.lock()) screen->registerButtonPressed();
    });
    bgView_->viewWithTag(kRowTag + 4)->addSubview(registerButton_);
    // Gives the button its idle look. protocalButton_ is still null at this point, which is one
    // reason the ready check tests the pointer before asking for its state.
    updateRegisterLook("", "", "");

    protocalButton_ = platform::Button::withType(platform::ButtonType::Custom);
    protocalButton_->setFrame(Rect((W - 250) / 2 + 10, 260, 44, 44));
    protocalButton_->setImage(platform::Image::named("服务协议-未选中.png"), platform::ControlStateNormal);
    protocalButton_->setImage(platform::Image::named("服务协议-选中.png"), platform::ControlStateSelected);
    // The agreement starts out ticked, so a user who leaves it alone meets this condition of the
    // ready check.
    protocalButton_->setSelected(true);
    kqshell::onEvent(*protocalButton_, platform::ControlEventTouchUpInside, [weak] {
        if (auto screen = weak.lock()) screen->protocalButtonPressed();
    });
    bgView_->addSubview(protocalButton_);

    auto link = platform::Button::withType(platform::ButtonType::Custom);
    // Starts where the tick button ends: 10 + 44 = 54 points from the rows' left edge.
    link->setFrame(Rect((W - 250) / 2 + 54, 260, 180, 44));
    link->setTitle("青岚运动馆APP用户服务协议", platform::ControlStateNormal);
    link->setTitleColor(kGrey136, platform::ControlStateNormal);
    link->titleLabel()->setFont(platform::Font::systemFont(12));
    link->contentHorizontalAlignment = platform::ContentHorizontalAlignment::Left;
    kqshell::onEvent(*link, platform::ControlEventTouchUpInside, [weak] {
        if (auto screen = weak.lock()) screen->protocolLinkPressed();
    });
    bgView_->addSubview(link);
}

void KQRegisterViewController::buildLoginEntries() {
    double W = viewWidth_, H = viewHeight_;
    double lineY = 0.72 * H;
    // The gap between entries: 278 is two margins of 49 plus three slots of 60, and the rest is
    // halved. For W = 375, g is 48.5 and the entries start at 49, 157.5 and 266. Their tags 100 to
    // 102 are what thirdpartyLogin chooses by.
    double g = (W - 278) / 2;
    std::weak_ptr<KQRegisterViewController> weak = self();
    // The captions: the 10-point line 60 points below the button's top, with
    // room for the glyphs of their 12-point font.
    KQAccountForm::addSignInEntries(*view(), W, lineY, Rect(0.4 * W, lineY - 10, 0.2 * W, 20),
                                    {{"登录-账号.png", "账号登录", 100, 49},
                                     {"登录-qq.png", "QQ登录", 101, 109 + g},
                                     {"登录-微信.png", "微信登录", 102, 169 + 2 * g}},
                                    60 - 3, [weak](int tag) {
                                        if (auto screen = weak.lock()) screen->thirdpartyLogin(tag);
                                    });
}

// --------------------------------------------------------------- lifecycle

void KQRegisterViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(true);
    timer_->reset();
    // Follows the reset and goes by the number still in the field, so the code button fits that
    // number again when the user comes back from a pushed screen.
    timer_->showPhoneState(KQPhoneGrouping::isComplete(numberTextField_->text()));
}

void KQRegisterViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("register");
}

void KQRegisterViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    // This runs when the agreement or the login screen is pushed on top as well as on closing, so
    // the countdown object is reset in both cases.
    timer_->reset();
    view()->endEditing(true);
}

void KQRegisterViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    // The page name must stay the same as in viewDidAppear, so that the begin and end entries pair
    // up.
    KQUtility::pageStatisticsEndLogPageView("register");
}

// -------------------------------------------------------------------- form

void KQRegisterViewController::maskPassword() {
    passwordTextField_->secureTextEntry = true;
    // The flag is set by plain assignment, so the redraw is asked for separately.
    passwordTextField_->setNeedsDisplay();
}

void KQRegisterViewController::highlightRow(int index) {
    // Goes over all four rows, so the previous highlight is cleared without being remembered. An
    // index outside 0 to 3 would switch every highlight off.
    for (int i = 0; i < 4; ++i) {
        auto row = bgView_->viewWithTag(kRowTag + i);
        auto icon = std::dynamic_pointer_cast<platform::ImageView>(bgView_->viewWithTag(kIconTag + i));
        bool on = i == index;
        if (row) row->layer()->setBorderWidth(on ? 1 : 0);
        if (icon) icon->setImage(platform::Image::named(on ? leftSelectImage_[i] : kPlainIcons[i]));
    }
}

void KQRegisterViewController::textFieldDidBeginEditing(platform::TextField* field) {
    // Readable only while the password field itself is being edited; beginning in any other field
    // masks it.
    passwordTextField_->secureTextEntry = field != passwordTextField_.get();
    passwordTextField_->setNeedsDisplay();
    highlightRow(field->tag() - kFieldTag);
}

void KQRegisterViewController::tapView() {
    view()->endEditing(true);
    // Ending the edit does not mask the password, since only the start of editing is handled in
    // this class.
    maskPassword();
}

void KQRegisterViewController::updateRegisterLook(const std::string& phone, const std::string& code,
                                                  const std::string& password) {
    // The texts are parameters because during an edit the fields still hold the old ones; the
    // sport and the tick are read from their views. The result changes colours only: the button
    // can still be pressed, so registerButtonPressed has to make its own checks.
    bool ready = KQPhoneGrouping::length(phone) == KQPhoneGrouping::kGroupedLength &&
                 KQPhoneGrouping::length(password) >= 6 && KQPhoneGrouping::length(code) >= 1 && favoriteTextField_ &&
                 !favoriteTextField_->text().empty() && protocalButton_ && protocalButton_->isSelected();
    registerButton_->setTitleColor(ready ? Color::white() : kGrey136, platform::ControlStateNormal);
    registerButton_->setBackgroundColor(ready ? kRegisterRed : kRegisterIdleBackground);
}

bool KQRegisterViewController::shouldChangeCharactersInRange(platform::TextField* field, size_t, size_t,
                                                             const std::string& replacement) {
    // Only an edit of the phone field groups it, and it empties the code and
    // the password.
    if (field == numberTextField_.get()) {
        // When groupPhone gives false, the code, the password and the button looks all stay as
        // they are.
        if (!KQAccountForm::groupPhone(*numberTextField_, field, replacement)) return false;
        // The two fields are emptied before the expected texts are worked out below. An accepted
        // phone edit therefore leaves the register button idle and the password tick off until
        // both are typed again.
        identycodeTextField_->setText("");
        passwordTextField_->setText("");
    }
    // This callback runs before the field takes the edit. With five characters in the password
    // field and a sixth being typed, text() still gives five, while the tick and the button must
    // already answer to six.
    std::string phoneText = KQAccountForm::expected(*numberTextField_, field, replacement);
    std::string code = KQAccountForm::expected(*identycodeTextField_, field, replacement);
    std::string password = KQAccountForm::expected(*passwordTextField_, field, replacement);

    timer_->showPhoneState(KQPhoneGrouping::isComplete(phoneText));
    updateRegisterLook(phoneText, code, password);
    pswLeftButton_->setSelected(KQPhoneGrouping::length(password) >= 6);
    return true;
}

void KQRegisterViewController::getIndenCode() {
    auto number = KQCodeCountdown::numberToAsk(numberTextField_->text(), view(), 3);
    // Without a number nothing is requested and the countdown does not start.
    if (!number) return;
    // The answer is not looked at: the countdown runs whatever it says.
    timer_->ask(*keptHelper(), *number, "register", KQCodeCountdown::Refusal::Ignored);
    timer_->start();
}

void KQRegisterViewController::countDown() {
    // This method is public and could be called before viewDidLoad has made timer_.
    if (timer_) timer_->tick();
}

void KQRegisterViewController::protocalButtonPressed() {
    // Flipped first, because updateRegisterLook reads the new state from the button.
    protocalButton_->setSelected(!protocalButton_->isSelected());
    updateRegisterLook(numberTextField_->text(), identycodeTextField_->text(), passwordTextField_->text());
}

void KQRegisterViewController::protocolLinkPressed() {
    // Outside a navigation stack the link does nothing.
    if (auto* stack = navigationController())
        stack->pushViewController(std::make_shared<KQProtocolViewController>(), true);
}

// Closing with the cross does not run dismissHandler_.
void KQRegisterViewController::rightItemPressed() { dismissViewControllerAnimated(true); }

// ------------------------------------------------------------------- sport

void KQRegisterViewController::myPreference() {
    view()->endEditing(true);
    // The cover button keeps the favourite field from being edited, so textFieldDidBeginEditing
    // never runs for it. Masking the password and highlighting row 3 are therefore done by hand.
    maskPassword();
    highlightRow(3);
    // A new chooser is made at each opening, starting from the stored sport. It reports back
    // through selectSport and resumeSuperView.
    sportSelectView_ = KQSportSelectView::initWithFrame(Rect(0, 0, viewWidth_, viewHeight_),
                                                        KQUtility::getCurrentSportType());
    sportSelectView_->delegate = std::static_pointer_cast<sportSelectViewDelegate>(self());
    view()->addSubview(sportSelectView_);
}

void KQRegisterViewController::selectSport(const std::string& sport) {
    // Set before updateRegisterLook, which reads this field. The field holds the display name
    // while currentSportType_ keeps the id for the request: "football" shows as "足球" and is sent
    // as "football".
    favoriteTextField_->setText(sportName(sport));
    KQUtility::setCurrentSportType(sport);
    currentSportType_ = sport;
    highlightRow(0);
    updateRegisterLook(numberTextField_->text(), identycodeTextField_->text(), passwordTextField_->text());
}

void KQRegisterViewController::resumeSuperView() {
    highlightRow(0);
    sportSelectView_.reset();
}

// ---------------------------------------------------------------- register

std::optional<std::string> KQRegisterViewController::encryptedPassword() {
    auto cipher = KQPasswordCipher::encrypt(passwordTextField_->text());
    if (!cipher.text) showToast(cipher.problem);
    return cipher.text;
}

void KQRegisterViewController::registerButtonPressed() {
    // The checks go down the form, and the first field that falls short gets the focus, so the
    // user is led to one gap at a time.
    if (KQPhoneGrouping::length(numberTextField_->text()) < KQPhoneGrouping::kGroupedLength) {
        numberTextField_->becomeFirstResponder();
        return;
    }
    if (identycodeTextField_->text().empty()) {
        identycodeTextField_->becomeFirstResponder();
        return;
    }
    if (KQPhoneGrouping::length(passwordTextField_->text()) < 6) {
        passwordTextField_->becomeFirstResponder();
        return;
    }
    // A missing sport or tick ends the attempt without a message, as neither has a text field to
    // focus.
    if (favoriteTextField_->text().empty() || !protocalButton_->isSelected()) return;

    validationCode_ = identycodeTextField_->text();
    // Encrypted before the activity view is shown, so that a failure can return with only its
    // toast and no activity view to take down.
    auto password = encryptedPassword();
    if (!password) return;

    // From here on, both answer handlers have to call removeActivityView.
    addActivityOnSuperView(
        view(), platform::Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
    // The phone goes out as bare digits without its grouping, and needToRegister is the string
    // "true", not a JSON boolean.
    Json params = {{"phone", KQPhoneGrouping::digits(numberTextField_->text())},
                   {"validationCode", validationCode_},
                   {"password", *password},
                   {"needToRegister", "true"},
                   {"favoriteSportType", currentSportType_},
                   {"clientId", KQUtility::clientId()}};
    std::weak_ptr<KQRegisterViewController> weak = self();
    keptHelper()->send(
        kqop::registerUser, params,
        [weak](std::shared_ptr<KQRegistrationModel>& registered) {
            auto screen = weak.lock();
            // An answer that arrives after the screen has gone is dropped here, since every later
            // step works on the screen.
            if (!screen) return;
            screen->removeActivityView();
            // Comes before getUserData, which asks for the record of the session just opened. The
            // pointer is null when the answer carried no registration or no session.
            KQAccountUserData::openSession(registered ? registered->session().get() : nullptr);
            KQUtility::setFavoriteSport(screen->currentSportType_);
            screen->getUserData();
            if (auto app = AppDelegate::shared()) app->setAlias();
            std::string message = registered && registered->isPlayer()
                                      ? "注册成功！您已是青岚运动馆的球员，快去看自己的赛事吧"
                                      : "注册成功！恭喜您成为青岚运动馆一员";
            // Kept in a member so that alertViewClickedButtonAtIndex can tell this alert from
            // others.
            screen->successAlert_ = platform::AlertView::make(
                "", message, std::static_pointer_cast<platform::AlertViewDelegate>(screen), "进入用户中心");
            screen->successAlert_->show();
        },
        [weak](const KQApiError& error) {
            auto screen = weak.lock();
            if (!screen) return;
            screen->removeActivityView();
            if (!error.answered()) {
                screen->showToast("未连接网络", 3);
                return;
            }
            // Service codes count only for a refusal. Other kinds of error leave the code empty
            // and fall through to the general message. A refusal with "402", for example, shows
            // the toast about the code and puts the focus in the code field.
            const std::string code = error.kind == KQErrorKind::Refused ? error.serviceCode : std::string();
            if (code == "401" || code == "402") {
                screen->showToast("验证码不正确");
                screen->identycodeTextField_->becomeFirstResponder();
            } else if (code == "403" || code == "404") {
                screen->showToast("手机号码不正确");
                screen->numberTextField_->becomeFirstResponder();
            } else if (code == "405") {
                screen->showToast("密码不正确");
                screen->passwordTextField_->becomeFirstResponder();
            } else {
                screen->showToast("网络错误");
            }
        });
}

void KQRegisterViewController::alertViewClickedButtonAtIndex(platform::AlertView* alert, int) {
    if (!successAlert_ || alert != successAlert_.get()) return;
    // Cleared at the first click, so a second report from the same alert is ignored and the screen
    // closes only once.
    successAlert_.reset();
    std::weak_ptr<KQRegisterViewController> weak = self();
    platform::RunLoop::main().postAfter(0.5, [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        // The completion holds the screen strongly, so it lives until the closing is done and its
        // handler can still be called.
        screen->dismissViewControllerAnimated(true, [screen] {
            if (screen->dismissHandler_) screen->dismissHandler_(true);
        });
    });
}

void KQRegisterViewController::getUserData() {
    // The user's record goes through a new helper, which becomes the kept one.
    helper_ = std::make_shared<KQHttpHelper>();
    KQAccountUserData::getUserInfo(helper_);
    KQAccountUserData::requestRecordIndexes();
}
