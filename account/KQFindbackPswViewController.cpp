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

int KQFindbackPswViewController::second = KQCodeCountdown::kSeconds;

namespace {
const std::vector<KQAccountForm::Icons> kRecoveryIcons = {{"登录-手机号.png", "登录-手机号-选中.png"},
                                                          {"登录-验证码.png", "登录-验证码-选中.png"}};
}  // namespace

KQFindbackPswViewController::KQFindbackPswViewController() = default;
KQFindbackPswViewController::~KQFindbackPswViewController() = default;

std::shared_ptr<KQFindbackPswViewController> KQFindbackPswViewController::self() {
    return std::static_pointer_cast<KQFindbackPswViewController>(shared_from_this());
}

bool KQFindbackPswViewController::isValidateMobile(const std::string& text) {
    return KQPhoneGrouping::isValidateMobile(text);
}

void KQFindbackPswViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    double W = platform::Device::screenSize().width, H = platform::Device::screenSize().height;
    auto background = std::make_shared<platform::ImageView>(Rect(0, 0, W, H));
    background->setImage(platform::Image::named("bg.png"));
    view()->addSubview(background);

    std::weak_ptr<KQFindbackPswViewController> weak = self();
    leftItem = platform::Button::withType(platform::ButtonType::Custom);
    leftItem->setFrame(Rect(5, 20, 44, 44));
    leftItem->setImage(platform::Image::named("icon_back.png"), platform::ControlStateNormal);
    kqshell::onEvent(*leftItem, platform::ControlEventTouchUpInside, [weak] {
        if (auto s = weak.lock()) s->leftButtonPressed();
    });
    view()->addSubview(leftItem);

    bgView = std::make_shared<platform::View>(Rect(0, H / 4, W, 200));
    bgView->setBackgroundColor(Color::clear());
    view()->addSubview(bgView);
    auto delegate = std::static_pointer_cast<platform::TextFieldDelegate>(self());
    firstTextField = KQAccountForm::addRow(bgView, Rect((W - 250) / 2, 0, 250, 44), 0, kRecoveryIcons[0], 130,
                                           "手机号码", delegate);
    firstTextField->keyboardType = platform::KeyboardType::NumberPad;
    firstTextField->setTextColor(Color::white());
    secondTextField = KQAccountForm::addRow(bgView, Rect((W - 250) / 2, 54, 250, 44), 1, kRecoveryIcons[1], 190,
                                            "验证码", delegate);
    secondTextField->setTextColor(Color::white());
    KQAccountForm::highlight(*bgView, kRecoveryIcons, 0);

    timer = KQCodeCountdown::onPhoneRow(*bgView->viewWithTag(KQAccountForm::kRowTag), second, firstTextField, [weak] {
        if (auto s = weak.lock()) s->getIndenCode();
    });
    getCodeButton = timer->codeButton();
    getCodeBGButton = timer->tapArea();

    nextButton = KQAccountForm::mainButton(Rect((W - 250) / 2, 54 + 44 + 50, 250, 44), "下一步");
    kqshell::onEvent(*nextButton, platform::ControlEventTouchUpInside, [weak] {
        if (auto s = weak.lock()) s->nextStep();
    });
    bgView->addSubview(nextButton);

    KQAccountForm::onBackgroundTap(*view(), [weak] {
        if (auto s = weak.lock()) s->tapView();
    });

    firstTextField->becomeFirstResponder();
}

void KQFindbackPswViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(true);
    timer->reset();
}

void KQFindbackPswViewController::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    if (timer->running()) timer->reset();
    view()->endEditing(true);
}

void KQFindbackPswViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void KQFindbackPswViewController::tapView() { view()->endEditing(true); }

void KQFindbackPswViewController::textFieldDidBeginEditing(platform::TextField* field) {
    KQAccountForm::highlight(*bgView, kRecoveryIcons, field == secondTextField.get() ? 1 : 0);
}

bool KQFindbackPswViewController::shouldChangeCharactersInRange(platform::TextField* field, size_t, size_t,
                                                                const std::string& replacement) {
    if (!timer->edit(field, replacement)) return false;
    KQAccountForm::setReady(*nextButton, !KQAccountForm::expected(*firstTextField, field, replacement).empty() &&
                                             !KQAccountForm::expected(*secondTextField, field, replacement).empty());
    return true;
}

void KQFindbackPswViewController::getIndenCode() {
    if (auto number = KQCodeCountdown::numberToAsk(firstTextField->text(), view(), 2)) requestCode(*number);
}

void KQFindbackPswViewController::requestCode(const std::string& number) {
    if (getValideCodeHelper) getValideCodeHelper->cancelAllHttp();
    getValideCodeHelper = std::make_shared<KQHttpHelper>();
    timer->ask(*getValideCodeHelper, number, "resetPassword", view(), 3);
}

void KQFindbackPswViewController::nextStep() {
    if (KQPhoneGrouping::length(firstTextField->text()) < KQPhoneGrouping::kGroupedLength) {
        firstTextField->becomeFirstResponder();
        return;
    }
    if (secondTextField->text().empty()) {
        secondTextField->becomeFirstResponder();
        return;
    }
    validateCode();
}

void KQFindbackPswViewController::stopSpinner() {
    if (!indicatorView) return;
    indicatorView->stopAnimating();
    indicatorView->removeFromSuperview();
}

void KQFindbackPswViewController::validateCode() {
    phoneNumber = KQPhoneGrouping::digits(firstTextField->text());
    double W = platform::Device::screenSize().width, H = platform::Device::screenSize().height;
    if (!indicatorView)
        indicatorView = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorViewStyle::Gray);
    indicatorView->setFrame(Rect((W - 60) / 2, 0.3 * H, 60, 60));
    view()->addSubview(indicatorView);
    indicatorView->startAnimating();

    if (validateCodeHelper) validateCodeHelper->cancelAllHttp();
    validateCodeHelper = std::make_shared<KQHttpHelper>();
    Json params = {{"businessScenario", "resetPassword"}, {"phone", phoneNumber}, {"code", secondTextField->text()}};
    std::weak_ptr<KQFindbackPswViewController> weak = self();
    validateCodeHelper->send(
        kqop::validateCode, params,
        [weak](std::shared_ptr<KQPhoneTokenModel>& checked) {
            auto s = weak.lock();
            if (!s) return;
            s->stopSpinner();
            if (checked && checked->holdsAnything()) KQUtility::setValidatePhonetoken(checked->validatePhonetoken());
            auto next = std::make_shared<KQFindBackPswNextViewController>();
            next->phoneNumber = s->phoneNumber;
            if (auto* stack = s->navigationController()) stack->pushViewController(next, true);
        },
        [weak](const KQApiError& error) {
            auto s = weak.lock();
            if (!s) return;
            s->stopSpinner();
            if (error.kind != KQErrorKind::Refused) {
                // A failed transfer, or an answer without a code.
                if (!error.cancelled()) ToastInfo::showInfo(s->view(), "网络出错", true);
                return;
            }
            const std::string& code = error.serviceCode;
            if (code == "401" || code == "402") {
                s->firstTextField->becomeFirstResponder();
            } else if (code == "403" || code == "404") {
                s->secondTextField->becomeFirstResponder();
            } else {
                KQAccountForm::refusalAlert(error, false);
            }
        });
}
