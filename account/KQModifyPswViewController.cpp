/*
 * Builds a form of three secure fields once, checks the entries locally, and sends one request
 * whose answer decides what the user sees. A success leaves the form up under an alert, and the
 * click on that alert is what dismisses the screen. A failure shows its reason and keeps the form
 * as typed for another try. The title bar and button handlers hold the screen weakly, while the
 * request's callbacks hold it strongly.
 */
#include "account/KQModifyPswViewController.h"

#include "account/KQAccountForm.h"
#include "account/KQPasswordCipher.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQUserInfoModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "shell/KQShellTexts.h"
#include "shell/KQShellUI.h"
#include "widgets/ToastInfo.h"

using platform::Color;
using platform::Json;
using platform::Rect;

KQModifyPswViewController::KQModifyPswViewController() = default;
KQModifyPswViewController::~KQModifyPswViewController() = default;

void KQModifyPswViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    constructTitleInterface();
    createUI();
}

void KQModifyPswViewController::constructTitleInterface() {
    // The bar is a member of this screen, so a strong pointer kept in its handler would make the
    // screen own itself and never be released.
    std::weak_ptr<KQModifyPswViewController> weak = std::static_pointer_cast<KQModifyPswViewController>(
        shared_from_this());
    titleBar_ = KQAccountTitleBar::make(view(), KQShellTexts::localized("KQ_ModifyPsw"), "", "取消",
                                        KQUtility::navigationBarColor(), [weak] {
                                            if (auto self = weak.lock()) self->leftButtonPressed();
                                        });
}

void KQModifyPswViewController::createUI() {
    double W = platform::Device::screenSize().width;
    bgView_ = std::make_shared<platform::View>(Rect(0, 84, W, 150));
    bgView_->setBackgroundColor(Color::black().withAlpha(0.01));
    view()->addSubview(bgView_);
    // The first line sits just above the box, the second ends flush with its bottom edge: 149.5 +
    // 0.5 = 150.
    for (double y : {-0.5, 149.5}) {
        auto line = std::make_shared<platform::View>(Rect(0, y, W, 0.5));
        line->setBackgroundColor(Color::rgb(224, 224, 224));
        bgView_->addSubview(line);
    }
    const char* names[3] = {"原密码", "新密码", "确认新密码"};
    // Names and fields pair by index, and nextStep depends on the order: the first is sent as the
    // old password, the second as the new one, the third is only compared.
    std::shared_ptr<platform::TextField>* fields[3] = {&firstTextField_, &secondTextField_, &thirdTextField_};
    for (int i = 0; i < 3; ++i) {
        auto label = std::make_shared<platform::Label>(Rect(30, 50 * i, 75, 50));
        label->setText(names[i]);
        label->setTextColor(Color::rgb(136, 136, 136));
        label->setFont(platform::Font::systemFont(15));
        bgView_->addSubview(label);

        // On a 375-wide screen the field runs from 115 to 365, leaving 10 at the right. The third
        // row starts at 100 and ends at 150, the height of the box.
        auto field = std::make_shared<platform::TextField>(Rect(115, 50 * i, W - 125, 50));
        field->secureTextEntry = true;
        field->setTextColor(Color::rgb(85, 85, 85));
        field->setFont(platform::Font::systemFont(15));
        KQUtility::setPlaceholder(*field, names[i], platform::Font::systemFont(15), field->placeholderColor);
        bgView_->addSubview(field);
        *fields[i] = field;
    }
    for (int k = 0; k < 2; ++k) {
        auto separator = std::make_shared<platform::View>(Rect(15, 50 * (k + 1), W - 15, 0.5));
        separator->setBackgroundColor(Color::black().withAlpha(0.1));
        bgView_->addSubview(separator);
    }

    nextButton_ = platform::Button::withType(platform::ButtonType::Custom);
    // The box ends at 84 + 150 = 234, so the button stands 30 below it.
    nextButton_->setFrame(Rect(15, 264, W - 30, 44));
    nextButton_->setBackgroundColor(Color::rgb(110, 174, 45));
    nextButton_->setTitle("完成", platform::ControlStateNormal);
    nextButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
    nextButton_->layer()->setCornerRadius(8);
    nextButton_->layer()->setMasksToBounds(true);
    std::weak_ptr<KQModifyPswViewController> weak = std::static_pointer_cast<KQModifyPswViewController>(
        shared_from_this());
    kqshell::onEvent(*nextButton_, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->nextStep();
    });
    view()->addSubview(nextButton_);

    // Has to follow the loop above, which creates the field; before it the pointer is null.
    firstTextField_->becomeFirstResponder();
}

void KQModifyPswViewController::viewWillLayoutSubviews() {
    KQRootViewController::viewWillLayoutSubviews();
    titleBar_.layout(view()->bounds().width());
}

// Every early return comes before the activity view is put up, so a rejected entry leaves nothing
// to take down and the typed text stays.
void KQModifyPswViewController::nextStep() {
    if (firstTextField_->text().empty()) {
        ToastInfo::showInfo(view(), "输入原密码", true);
        return;
    }
    // Two empty fields are equal and would pass the comparison, so emptiness is tested as well.
    // Testing one field is enough, since the other is known to match it by then.
    if (secondTextField_->text() != thirdTextField_->text() || secondTextField_->text().empty()) {
        ToastInfo::showInfo(view(), "确认新密码", true);
        return;
    }
    std::string phone = KQUtility::user().phone();
    if (phone.empty()) {
        // No phone in the stored record: the service could not tell whose password this is.
        ToastInfo::showInfo(view(), "未找到手机号码，请重新登录", true);
        return;
    }
    helper_ = std::make_shared<KQHttpHelper>();
    auto newPwd = KQPasswordCipher::encrypt(secondTextField_->text());
    auto oldPwd = KQPasswordCipher::encrypt(firstTextField_->text());
    // Each result carries either the text or a problem to show. If both fail, only the new
    // password's problem appears.
    if (!newPwd.text || !oldPwd.text) {
        ToastInfo::showInfo(view(), !newPwd.text ? newPwd.problem : oldPwd.problem, true);
        return;
    }
    Json params = {{"phone", phone}, {"newPwd", *newPwd.text}, {"oldPwd", *oldPwd.text}, {"pwdType", "2"}};
    // Covers the whole screen while the request runs; both callbacks take it off before showing
    // their outcome.
    addActivityOnSuperView(
        view(), platform::Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
    // The callbacks hold the screen until they have run: a change the user
    // left before its answer still says how it went.
    auto self = std::static_pointer_cast<KQModifyPswViewController>(shared_from_this());
    helper_->send(
        kqop::resetPassword, params,
        [self](std::string&) {
            self->removeActivityView();
            // Kept in a member because the delegate method recognises this alert by its address.
            self->successAlert_ = platform::AlertView::make(
                "", "修改成功", std::static_pointer_cast<platform::AlertViewDelegate>(self), "确定");
            self->successAlert_->show();
        },
        [self](const KQApiError& error) {
            self->removeActivityView();
            // An answered error is the service's refusal and shows its own alert; anything else
            // counts as a network failure and gets the short toast.
            if (error.answered()) KQAccountForm::refusalAlert(error, false);
            else ToastInfo::showInfo(self->view(), "网络出错", true, 3u);
        });
}

void KQModifyPswViewController::alertViewClickedButtonAtIndex(platform::AlertView* alert, int) {
    // Only the success alert may close the screen. The reset below makes a repeated call for the
    // same alert stop here, so the dismissal runs once.
    if (!successAlert_ || alert != successAlert_.get()) return;
    successAlert_.reset();
    view()->endEditing(true);
    dismissViewControllerAnimated(true);
}

void KQModifyPswViewController::leftButtonPressed() {
    view()->endEditing(true);
    dismissViewControllerAnimated(true);
}

void KQModifyPswViewController::touchesBegan(const platform::TouchSet&, const platform::Event*) {
    view()->endEditing(true);
}
