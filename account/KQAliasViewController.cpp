/*
 * Shows a single text field whose title, hint, length cap and saving all depend on inputType_. The
 * factories set the type and content before the view loads, since viewDidLoad builds the title bar
 * and the field from them. Each text change passes through the cap, and the button on the right
 * leads to save, which either sends the nickname to the service, calls the opener's callback or
 * just closes the keyboard. The callbacks of the bar, the button and the observer hold the screen
 * weakly, but those of the nickname request hold it strongly.
 */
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

// Type 0 and unknown types share the default, the nickname. The limits named in the hints for 1, 2
// and 4 repeat the numbers of capOfType, so change both together.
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
    screen->content_ = content;
    screen->inputType_ = type;
    screen->saveButtonClicked_ = std::move(saveClicked);
    return screen;
}

// Leaves the content and the callback empty. That is enough for type 0, which takes its text from
// the stored user and saves it itself; for types 1, 2 and 4 save would then only close the screen.
std::shared_ptr<KQAliasViewController> KQAliasViewController::initWithInputType(int type) {
    auto screen = std::make_shared<KQAliasViewController>();
    screen->inputType_ = type;
    return screen;
}

// Types 0 and 3 fall under the default of 100, although their hints name no limit.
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
    // The screen owns the observer token, the bar and the button, so a strong reference in their
    // callbacks would keep it alive for good.
    std::weak_ptr<KQAliasViewController> weak = std::static_pointer_cast<KQAliasViewController>(shared_from_this());
    // The null sender subscribes to the changes of every text field, so the callback compares the
    // sender with this screen's own field. That field is null until createUI has run.
    textChanges_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
        platform::TextFieldTextDidChangeNotification, nullptr, [weak](const platform::Notification& notice) {
            auto self = weak.lock();
            if (self && self->aliasTextField_ && notice.sender == self->aliasTextField_.get()) {
                self->textFiledEditChanged(*self->aliasTextField_);
            }
        }));
    constructTitleInterface();
    createUI();
}

void KQAliasViewController::constructTitleInterface() {
    std::weak_ptr<KQAliasViewController> weak = std::static_pointer_cast<KQAliasViewController>(shared_from_this());
    titleBar_ = KQAccountTitleBar::make(view(), kindOf(inputType_).title, "icon_back.png", "",
                                        KQUtility::navigationBarColor(), [weak] {
                                            if (auto self = weak.lock()) self->leftButtonPressed();
                                        });
    rightItem_ = platform::Button::withType(platform::ButtonType::Custom);
    rightItem_->setTitle("完成", platform::ControlStateNormal);
    rightItem_->setTitleColor(Color::white(), platform::ControlStateNormal);
    rightItem_->titleLabel()->setFont(platform::Font::systemFont(16));
    rightItem_->setBackgroundColor(Color::rgb(110, 174, 45));
    rightItem_->layer()->setCornerRadius(4);
    kqshell::onEvent(*rightItem_, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->save();
    });
    view()->addSubview(rightItem_);
    // The new button has no frame yet; this call places it at once instead of waiting for the next
    // layout pass.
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
    titleBar_.layout(W);
    // The button is made after the bar, in constructTitleInterface, and a layout pass may come
    // before that.
    if (rightItem_) rightItem_->setFrame(Rect(0.85 * W, 15, 50, 50));
}

void KQAliasViewController::createUI() {
    double W = platform::Device::screenSize().width;
    // The strip starts 10 points below the title bar, which is 64 high. Its lower line sits at
    // 49.5, so that its half point ends exactly at the strip's height of 50.
    auto strip = std::make_shared<platform::View>(Rect(0, 64 + 10, W, 50));
    strip->setBackgroundColor(Color::clear());
    view()->addSubview(strip);
    strip->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    strip->addSubview(KQUtility::getLineWithFrame(Rect(0, 49.5, W, 0.5)));

    aliasTextField_ = std::make_shared<platform::TextField>(Rect(15, 0, W - 15, 50));
    aliasTextField_->setBackgroundColor(Color::clear());
    aliasTextField_->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
    aliasTextField_->setPlaceholder(kindOf(inputType_).placeholder);
    // A nickname starts from the stored user, and content_ is ignored for it.
    if (inputType_ == 0) {
        aliasTextField_->setText(KQUtility::user().alias());
    } else {
        aliasTextField_->setText(content_);
    }
    if (inputType_ == 4) aliasTextField_->keyboardType = platform::KeyboardType::NumberPad;
    strip->addSubview(aliasTextField_);
    aliasTextField_->becomeFirstResponder();
}

void KQAliasViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    textChanges_.reset();
}

// The text is cut after the change, not refused before it: for type 4 the cap is 2, so "123"
// becomes "12". Lengths are UTF-16 units, in which many emoji count as two.
void KQAliasViewController::textFiledEditChanged(platform::TextField& field) {
    size_t cap = capOfType(inputType_);
    // A Chinese composition runs on until it is committed.
    if (field.textInputModePrimaryLanguage() == "zh-Hans" && field.hasMarkedText()) return;
    // Text within the cap is not written back, so a further notice for text already cut ends here.
    if (platform::utf16Length(field.text()) > cap) field.setText(platform::utf16Prefix(field.text(), cap));
}

void KQAliasViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void KQAliasViewController::save() {
    aliasTextField_->resignFirstResponder();
    switch (inputType_) {
        // The screen stays open for now; saveAlias closes it once the service has accepted the
        // nickname.
        case 0: saveAlias(); return;
        case 3:
            // A player's name is not saved from here: the keyboard closes, nothing more.
            return;
        default:
            // The opener gets the text before the screen closes. Unknown types take this path too,
            // and without a callback the screen just closes.
            if (saveButtonClicked_) saveButtonClicked_(inputType_, aliasTextField_->text());
            leftButtonPressed();
    }
}

void KQAliasViewController::saveAlias() {
    std::string alias = aliasTextField_->text();
    // The request carries the whole stored record with only the alias replaced. If the store holds
    // no object, a new one with just the alias is sent. The changed copy is stored only after
    // success, so a failure leaves the old nickname in place.
    Json user = KQUtility::userInfo();
    if (!user.is_object()) user = Json::object();
    user["alias"] = alias;
    helper_ = std::make_shared<KQHttpHelper>();
    auto screen = platform::Device::screenSize();
    // The activity view covers the whole screen while the request runs, so both callbacks have to
    // remove it.
    addActivityOnSuperView(view(), Rect(0, 0, screen.width, screen.height));
    // The callbacks hold the screen until they have run: a nickname the
    // service took is stored and announced also when the user has left.
    auto self = std::static_pointer_cast<KQAliasViewController>(shared_from_this());
    helper_->send(
        kqop::updateUserInfo, {{"user", user}},
        [self, user, alias](std::string&) mutable {
            self->removeActivityView();
            // The new alias travels with the notification because the stored record is updated
            // only after it; an observer should use the value it is given.
            platform::NotificationCenter::defaultCenter().post(kAliasNotification, self.get(), alias);
            user["alias"] = alias;
            KQUtility::setUserInfo(user);
            self->leftButtonPressed();
        },
        [self](const KQApiError& error) {
            self->removeActivityView();
            // When the service has answered, its own words are shown in an alert. Without an
            // answer there are none, so a toast reports the network error.
            if (error.answered()) KQAccountForm::refusalAlert(error, false);
            else ToastInfo::showInfo(self->view(), "网络出错", true, 3);
        });
}
