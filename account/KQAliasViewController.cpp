#include "account/KQAliasViewController.h"

#include "account/KQAccountForm.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQUserInfoModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "shell/KQShellUI.h"
#include "widgets/ToastInfo.h"

using platform::Color;
using platform::Json;
using platform::Rect;

namespace {

struct InputKind {
    const char* title;
    const char* placeholder;
};

InputKind kindOf(int type) {
    switch (type) {
        case 1: return {"队名", "请输入不超过20字"};
        case 2: return {"球队简称", "请输入不超过6字"};
        case 3: return {"球员姓名", "请输入球员姓名"};
        case 4: return {"球员号码", "请输入不超过2位数"};
        default: return {"昵称", "请输入昵称"};
    }
}

}  // namespace

KQAliasViewController::KQAliasViewController() = default;
KQAliasViewController::~KQAliasViewController() = default;

std::shared_ptr<KQAliasViewController> KQAliasViewController::initWithInputContent(const std::string& content, int type,
                                                                                   SaveClicked saveClicked) {
    auto screen = std::make_shared<KQAliasViewController>();
    screen->content = content;
    screen->inputType = type;
    screen->saveButtonClicked = std::move(saveClicked);
    return screen;
}

std::shared_ptr<KQAliasViewController> KQAliasViewController::initWithInputType(int type) {
    auto screen = std::make_shared<KQAliasViewController>();
    screen->inputType = type;
    return screen;
}

size_t KQAliasViewController::capOfType(int type) {
    switch (type) {
        case 1: return 20;
        case 2: return 6;
        case 4: return 2;
        default: return 100;
    }
}

void KQAliasViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    std::weak_ptr<KQAliasViewController> weak = std::static_pointer_cast<KQAliasViewController>(shared_from_this());
    textChanges_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
        platform::TextFieldTextDidChangeNotification, nullptr, [weak](const platform::Notification& notice) {
            auto self = weak.lock();
            if (self && self->aliasTextField && notice.sender == self->aliasTextField.get()) {
                self->textFiledEditChanged(*self->aliasTextField);
            }
        }));
    constructTitleInterface();
    createUI();
}

void KQAliasViewController::constructTitleInterface() {
    std::weak_ptr<KQAliasViewController> weak = std::static_pointer_cast<KQAliasViewController>(shared_from_this());
    titleBar = KQAccountTitleBar::make(view(), kindOf(inputType).title, "icon_back.png", "",
                                       KQUtility::navigationBarColor(), [weak] {
                                           if (auto self = weak.lock()) self->leftButtonPressed();
                                       });
    rightItem = platform::Button::withType(platform::ButtonType::Custom);
    rightItem->setTitle("完成", platform::ControlStateNormal);
    rightItem->setTitleColor(Color::white(), platform::ControlStateNormal);
    rightItem->titleLabel()->setFont(platform::Font::systemFont(16));
    rightItem->setBackgroundColor(Color::rgb(110, 174, 45));
    rightItem->layer()->setCornerRadius(4);
    kqshell::onEvent(*rightItem, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->save();
    });
    view()->addSubview(rightItem);
    viewWillLayoutSubviews();
}

void KQAliasViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    // The screen draws its own title bar.
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(true);
}

void KQAliasViewController::viewWillLayoutSubviews() {
    KQRootViewController::viewWillLayoutSubviews();
    double W = platform::Device::screenSize().width;
    if (titleBar.titleBgView) titleBar.layout(W);
    if (rightItem) rightItem->setFrame(Rect(0.85 * W, 15, 50, 50));
}

void KQAliasViewController::createUI() {
    double W = platform::Device::screenSize().width;
    auto strip = std::make_shared<platform::View>(Rect(0, 64 + 10, W, 50));
    strip->setBackgroundColor(Color::clear());
    view()->addSubview(strip);
    strip->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    strip->addSubview(KQUtility::getLineWithFrame(Rect(0, 49.5, W, 0.5)));

    aliasTextField = std::make_shared<platform::TextField>(Rect(15, 0, W - 15, 50));
    aliasTextField->setBackgroundColor(Color::clear());
    aliasTextField->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
    aliasTextField->setPlaceholder(kindOf(inputType).placeholder);
    if (inputType == 0) {
        aliasTextField->setText(KQUtility::user().alias());
    } else {
        aliasTextField->setText(content);
    }
    if (inputType == 4) aliasTextField->keyboardType = platform::KeyboardType::NumberPad;
    strip->addSubview(aliasTextField);
    aliasTextField->becomeFirstResponder();
}

void KQAliasViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    textChanges_.reset();
}

void KQAliasViewController::textFiledEditChanged(platform::TextField& field) {
    size_t cap = capOfType(inputType);
    // A Chinese composition runs on until it is committed.
    if (field.textInputModePrimaryLanguage() == "zh-Hans" && field.hasMarkedText()) return;
    if (platform::utf16Length(field.text()) > cap) field.setText(platform::utf16Prefix(field.text(), cap));
}

void KQAliasViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void KQAliasViewController::save() {
    aliasTextField->resignFirstResponder();
    switch (inputType) {
        case 0: saveAlias(); return;
        case 3:
            // A player's name is not saved from here: the keyboard closes, nothing more.
            return;
        default:
            if (saveButtonClicked) saveButtonClicked(inputType, aliasTextField->text());
            leftButtonPressed();
    }
}

void KQAliasViewController::saveAlias() {
    std::string alias = aliasTextField->text();
    Json user = KQUtility::userInfo();
    if (!user.is_object()) user = Json::object();
    user["alias"] = alias;
    helper = std::make_shared<KQHttpHelper>();
    auto screen = platform::Device::screenSize();
    addActivityOnSuperView(view(), Rect(0, 0, screen.width, screen.height));
    // An answer for a screen that is gone does nothing.
    std::weak_ptr<KQAliasViewController> weak = std::static_pointer_cast<KQAliasViewController>(shared_from_this());
    helper->send(
        kqop::updateUserInfo, {{"user", user}},
        [weak, user, alias](std::string&) mutable {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            platform::NotificationCenter::defaultCenter().post(kAliasNotification, self.get(), alias);
            user["alias"] = alias;
            KQUtility::setUserInfo(user);
            self->leftButtonPressed();
        },
        [weak](const KQApiError& error) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            if (error.answered()) KQAccountForm::refusalAlert(error, false);
            else ToastInfo::showInfo(self->view(), "网络出错", true, 3);
        });
}
