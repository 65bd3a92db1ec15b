/*
 * Collects a phone number and an SMS code, has the service check them, and pushes the new-password
 * screen on success. viewDidLoad creates timer_, which supplies the code button, is consulted on
 * edits and runs the resend countdown; the appearance callbacks use it without a null test, so the
 * view must load first. nextStep tests the fields locally and validateCode then asks the service
 * under a spinner. Code requests and code checks have separate helpers, so cancelling one kind
 * leaves the other running.
 */
#include "account/KQFindbackPswViewController.h"

#include "account/KQAccountForm.h"
#include "account/KQCodeCountdown.h"
#include "account/KQFindBackPswNextViewController.h"
#include "account/KQPhoneGrouping.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQPhoneTokenModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellUI.h"
#include "widgets/ToastInfo.h"

using platform::Color;
using platform::Json;
using platform::Rect;

// Static, so the value belongs to no single screen and outlasts one that is popped.
int KQFindbackPswViewController::second = KQCodeCountdown::kSeconds;

namespace {
// Each pair is the plain icon, then the selected one. The index is the row's: 0 for the phone, 1
// for the code, as passed to addRow and highlight.
const std::vector<KQAccountForm::Icons> kRecoveryIcons = {{"登录-手机号.png", "登录-手机号-选中.png"},
                                                          {"登录-验证码.png", "登录-验证码-选中.png"}};
}  // namespace

KQFindbackPswViewController::KQFindbackPswViewController() = default;
// Defined here because timer_ is a unique_ptr to a class the header merely declares; destroying it
// needs the full type, which this file includes.
KQFindbackPswViewController::~KQFindbackPswViewController() = default;

// Not usable in the constructor, when no shared_ptr owns the screen yet.
std::shared_ptr<KQFindbackPswViewController> KQFindbackPswViewController::self() {
    return std::static_pointer_cast<KQFindbackPswViewController>(shared_from_this());
}

// Static, so getIndenCode can pass it on as a plain function.
bool KQFindbackPswViewController::isValidateMobile(const std::string& text) {
    return KQPhoneGrouping::isValidateMobile(text);
}

// Reached from the callback that timer_ was given in viewDidLoad. The null test covers a call made
// before the view has loaded.
void KQFindbackPswViewController::countDown() {
    if (timer_) timer_->tick();
}

void KQFindbackPswViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    double W = platform::Device::screenSize().width, H = platform::Device::screenSize().height;
    auto background = std::make_shared<platform::ImageView>(Rect(0, 0, W, H));
    background->setImage(platform::Image::named("bg.png"));
    view()->addSubview(background);

    // One weak pointer serves the handlers below. The screen owns the views and the timer that
    // receive them, so strong captures would form a cycle.
    std::weak_ptr<KQFindbackPswViewController> weak = self();
    leftItem_ = platform::Button::withType(platform::ButtonType::Custom);
    leftItem_->setFrame(Rect(5, 20, 44, 44));
    leftItem_->setImage(platform::Image::named("icon_back.png"), platform::ControlStateNormal);
    kqshell::onEvent(*leftItem_, platform::ControlEventTouchUpInside, [weak] {
        if (auto s = weak.lock()) s->leftButtonPressed();
    });
    view()->addSubview(leftItem_);

    bgView_ = std::make_shared<platform::View>(Rect(0, H / 4, W, 200));
    bgView_->setBackgroundColor(Color::clear());
    view()->addSubview(bgView_);
    auto delegate = std::static_pointer_cast<platform::TextFieldDelegate>(self());
    firstTextField_ = KQAccountForm::addRow(bgView_, Rect((W - 250) / 2, 0, 250, 44), 0, kRecoveryIcons[0], 130,
                                            "手机号码", delegate);
    firstTextField_->keyboardType = platform::KeyboardType::NumberPad;
    firstTextField_->setTextColor(Color::white());
    secondTextField_ = KQAccountForm::addRow(bgView_, Rect((W - 250) / 2, 54, 250, 44), 1, kRecoveryIcons[1], 190,
                                             "验证码", delegate);
    secondTextField_->setTextColor(Color::white());
    KQAccountForm::highlight(*bgView_, kRecoveryIcons, 0);

    // Needs the phone row already in bgView_, where it is found by tag. The first callback asks
    // for a code, the second advances the countdown by one step.
    timer_ = KQCodeCountdown::onPhoneRow(
        *bgView_->viewWithTag(KQAccountForm::kRowTag), second, firstTextField_,
        [weak] {
            if (auto s = weak.lock()) s->getIndenCode();
        },
        [weak] {
            if (auto s = weak.lock()) s->countDown();
        });
    timer_->countingTitleColor = Color::rgb(136, 136, 136);
    // The countdown makes both buttons; the members keep them for the public getters.
    getCodeButton_ = timer_->codeButton();
    getCodeBGButton_ = timer_->tapArea();

    // The code row ends at 54 + 44 = 98, and 50 more puts the button at 148, so it ends at 192
    // within the 200 of bgView_.
    nextButton_ = KQAccountForm::mainButton(Rect((W - 250) / 2, 54 + 44 + 50, 250, 44), "下一步");
    kqshell::onEvent(*nextButton_, platform::ControlEventTouchUpInside, [weak] {
        if (auto s = weak.lock()) s->nextStep();
    });
    bgView_->addSubview(nextButton_);

    KQAccountForm::onBackgroundTap(*view(), [weak] {
        if (auto s = weak.lock()) s->tapView();
    });

    // Comes after the rows are built, since gaining focus can call textFieldDidBeginEditing and so
    // highlight.
    firstTextField_->becomeFirstResponder();
}

void KQFindbackPswViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Repeated on each appearance, because another screen in the stack may have shown the bar.
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(true);
    timer_->reset();
}

void KQFindbackPswViewController::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    // A running countdown is not carried on while the screen is away: it is reset here, and
    // viewWillAppear resets it again on return.
    if (timer_->running()) timer_->reset();
    view()->endEditing(true);
}

void KQFindbackPswViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void KQFindbackPswViewController::tapView() { view()->endEditing(true); }

void KQFindbackPswViewController::textFieldDidBeginEditing(platform::TextField* field) {
    KQAccountForm::highlight(*bgView_, kRecoveryIcons, field == secondTextField_.get() ? 1 : 0);
}

bool KQFindbackPswViewController::shouldChangeCharactersInRange(platform::TextField* field, size_t, size_t,
                                                                const std::string& replacement) {
    // The countdown judges the edit first. On false the field must not apply the change, and the
    // button keeps its look.
    if (!timer_->edit(field, replacement)) return false;
    // The look follows the texts as they will be after this edit. With a phone number present and
    // an empty code field, typing "1" is enough to make the button ready; nextStep asks for more.
    KQAccountForm::setReady(*nextButton_, !KQAccountForm::expected(*firstTextField_, field, replacement).empty() &&
                                              !KQAccountForm::expected(*secondTextField_, field, replacement).empty());
    return true;
}

// Without a usable number neither the request nor the countdown starts. Otherwise the countdown
// begins as soon as the request is sent, without waiting for the answer.
void KQFindbackPswViewController::getIndenCode() {
    auto number = KQCodeCountdown::numberToAsk(firstTextField_->text(), view(), 2, isValidateMobile);
    if (!number) return;
    requestCode(*number);
    timer_->start();
}

void KQFindbackPswViewController::requestCode(const std::string& number) {
    // An earlier code request is dropped first, so that two do not run side by side.
    if (getValideCodeHelper_) getValideCodeHelper_->cancelAllHttp();
    getValideCodeHelper_ = std::make_shared<KQHttpHelper>();
    // The scenario word is the same one validateCode sends as businessScenario, so change the two
    // together.
    timer_->ask(*getValideCodeHelper_, number, "resetPassword", KQCodeCountdown::Refusal::Alerts);
}

void KQFindbackPswViewController::nextStep() {
    // Measured on the text as the field shows it; the grouping is stripped later, by digits() in
    // validateCode. A short number or an empty code gets the focus and stops here.
    if (KQPhoneGrouping::length(firstTextField_->text()) < KQPhoneGrouping::kGroupedLength) {
        firstTextField_->becomeFirstResponder();
        return;
    }
    if (secondTextField_->text().empty()) {
        secondTextField_->becomeFirstResponder();
        return;
    }
    validateCode();
}

// The spinner exists only after a first check, hence the null test. It leaves the view but stays
// in the member for the next check.
void KQFindbackPswViewController::stopSpinner() {
    if (!indicatorView_) return;
    indicatorView_->stopAnimating();
    indicatorView_->removeFromSuperview();
}

void KQFindbackPswViewController::validateCode() {
    // Fixed before sending, so the next screen gets the number that was checked even if the field
    // is edited meanwhile.
    phoneNumber = KQPhoneGrouping::digits(firstTextField_->text());
    double W = platform::Device::screenSize().width, H = platform::Device::screenSize().height;
    if (!indicatorView_)
        indicatorView_ = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorViewStyle::Gray);
    // On a screen of 320 by 480 this gives x = 130 and y = 144.
    indicatorView_->setFrame(Rect((W - 60) / 2, 0.3 * H, 60, 60));
    view()->addSubview(indicatorView_);
    indicatorView_->startAnimating();

    if (validateCodeHelper_) validateCodeHelper_->cancelAllHttp();
    validateCodeHelper_ = std::make_shared<KQHttpHelper>();
    Json params = {{"businessScenario", "resetPassword"}, {"phone", phoneNumber}, {"code", secondTextField_->text()}};
    // The callbacks hold the screen until they have run: a check the user
    // left before its answer still stores the phone token.
    auto s = self();
    validateCodeHelper_->send(
        kqop::validateCode, params,
        [s](std::shared_ptr<KQPhoneTokenModel>& checked) {
            s->stopSpinner();
            // Stored before the push, because the next screen reads it back through KQUtility when
            // its confirm button is tapped.
            if (checked && checked->holdsAnything()) KQUtility::setValidatePhonetoken(checked->validatePhonetoken());
            auto next = std::make_shared<KQFindBackPswNextViewController>();
            next->phoneNumber = s->phoneNumber;
            // Without a navigation controller nothing is pushed, and the new screen is released at
            // the end of the callback.
            if (auto* stack = s->navigationController()) stack->pushViewController(next, true);
        },
        [s](const KQApiError& error) {
            s->stopSpinner();
            // Failures other than a refusal end here, as the codes below come from the service's
            // answer. A cancelled check shows no message.
            if (error.kind != KQErrorKind::Refused) {
                // A failed transfer, or an answer without a code.
                if (!error.cancelled()) ToastInfo::showInfo(s->view(), "网络出错", true);
                return;
            }
            const std::string& code = error.serviceCode;
            // Codes are compared as text. "401" or "402" returns the user to the phone field,
            // "403" or "404" to the code field, and others are shown in an alert.
            if (code == "401" || code == "402") {
                s->firstTextField_->becomeFirstResponder();
            } else if (code == "403" || code == "404") {
                s->secondTextField_->becomeFirstResponder();
            } else {
                KQAccountForm::refusalAlert(error, false);
            }
        });
}
