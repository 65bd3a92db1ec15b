// The team page's join button, reason bar and application.

#include "teams/KQTeamJoinBar.h"

#include "api/KQHttpHelper.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Text.h"
#include "shell/KQRootViewController.h"
#include "teams/KQTeamsLook.h"
#include "widgets/ToastInfo.h"

using namespace platform;
using kqteams::grey;

namespace {
double joinScreenW() { return Device::screenSize().width; }
double joinScreenH() { return Device::screenSize().height; }
}  // namespace

void KQTeamJoinBar::attach(const std::shared_ptr<KQRootViewController>& page, const std::string& teamId) {
    page_ = page;
    teamId_ = teamId;
}

void KQTeamJoinBar::setWaitingLook(Button& button) {
    button.setBackgroundColor(grey(141));
    button.setTitle("等待确认");
    button.setTitleColor(grey(204));
    button.setTitleEdgeInsets(EdgeInsets(0, 10, 0, 0));
    button.setImage(Image::named("ico_等待确认.png"));
}

void KQTeamJoinBar::showButton(bool waiting) {
    auto page = page_.lock();
    if (!page) return;
    if (applyforJoinButton_) applyforJoinButton_->removeFromSuperview();
    const double w = joinScreenW(), h = joinScreenH();
    applyforJoinButton_ = std::make_shared<Button>(Rect(0, h - 50, w, 50));
    applyforJoinButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
    if (waiting) {
        setWaitingLook(*applyforJoinButton_);
    } else {
        applyforJoinButton_->setBackgroundColor(Color(110 / 255.0, 174 / 255.0, 45 / 255.0, 1));
        applyforJoinButton_->setTitle("加入球队");
        applyforJoinButton_->setTitleEdgeInsets(EdgeInsets(0, 10, 0, 0));
        applyforJoinButton_->setImage(Image::named("ico_加入球队.png"));
        std::weak_ptr<KQTeamJoinBar> weak = weak_from_this();
        applyforJoinButton_->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto bar = weak.lock()) bar->open();
            },
            ControlEventTouchUpInside);
    }
    page->view()->addSubview(applyforJoinButton_);
}

void KQTeamJoinBar::open() {
    auto page = page_.lock();
    if (!page) return;
    const double w = joinScreenW(), h = joinScreenH();
    accessoryView_ = std::make_shared<View>(Rect(0, h + 50, w, 50));
    accessoryView_->setBackgroundColor(grey(51));
    textField_ = std::make_shared<TextField>(Rect(10, 10, w - 20, 30));
    textField_->setBackgroundColor(Color::white());
    textField_->setLeftView(std::make_shared<View>(Rect(0, 0, 15, 30)));
    textField_->leftViewMode = TextFieldViewMode::Always;
    textField_->setRightView(std::make_shared<View>(Rect(0, 0, 15, 30)));
    textField_->rightViewMode = TextFieldViewMode::Always;
    KQUtility::setPlaceholder(*textField_, "请输入不超过20字的申请理由", Font::systemFont(14), grey(187), -1.5);
    textField_->layer()->setCornerRadius(15);
    textField_->setClipsToBounds(true);
    textField_->returnKeyType = ReturnKeyType::Send;
    textField_->delegate = std::static_pointer_cast<TextFieldDelegate>(shared_from_this());
    accessoryView_->addSubview(textField_);
    page->view()->addSubview(accessoryView_);
    textField_->becomeFirstResponder();
}

void KQTeamJoinBar::keyboardShown(double k, double duration) {
    auto page = page_.lock();
    if (!accessoryView_ || !page) return;
    const double w = joinScreenW(), h = joinScreenH();
    auto bar = accessoryView_;
    View::animate(duration, [bar, w, h, k] { bar->setFrame(Rect(0, h - k - 50, w, 50)); });
    if (!coverView_) {
        // Touches above the bar end the editing.
        auto cover = std::make_shared<Button>(Rect(0, 0, w, h - k - 50));
        cover->setBackgroundColor(Color::clear());
        std::weak_ptr<KQRootViewController> weakPage = page_;
        cover->addTarget(
            this,
            [weakPage](Control*, unsigned) {
                if (auto p = weakPage.lock()) p->view()->endEditing(true);
            },
            ControlEventTouchDown);
        coverView_ = cover;
        page->view()->addSubview(coverView_);
    }
}

void KQTeamJoinBar::keyboardHidden() {
    if (accessoryView_) accessoryView_->removeFromSuperview();
    if (coverView_) coverView_->removeFromSuperview();
    coverView_.reset();
}

bool KQTeamJoinBar::shouldChangeCharactersInRange(TextField* field, size_t, size_t, const std::string& replacement) {
    if (replacement.empty() || !field) return true;
    return utf16Length(field->text() + replacement) <= kReasonLimit;
}

void KQTeamJoinBar::reasonChanged(TextField* field) {
    if (!field) return;
    // A Chinese composition runs on until it is committed.
    if (field->textInputModePrimaryLanguage() == "zh-Hans" && field->hasMarkedText()) return;
    if (utf16Length(field->text()) > kReasonLimit) field->setText(utf16Prefix(field->text(), kReasonLimit));
}

bool KQTeamJoinBar::textFieldShouldReturn(TextField* field) {
    if (field) field->resignFirstResponder();
    send();
    return true;
}

void KQTeamJoinBar::send() {
    auto page = page_.lock();
    if (!page) return;
    page->addActivityOnSuperView(page->view(), page->view()->bounds());
    const std::string memo = KQUtility::disable_emoji(textField_ ? textField_->text() : "");
    Json params = {{"userId", KQUtility::userId()}, {"teamId", teamId_}, {"memo", memo}};
    auto helper = KQHttpHelper::create();
    std::weak_ptr<KQRootViewController> weakPage = page;
    std::weak_ptr<KQTeamJoinBar> weak = weak_from_this();
    helper->send(
        kqop::applyForAddTeam, params,
        [weakPage, weak](std::string&) {
            auto page = weakPage.lock();
            auto bar = weak.lock();
            if (!page || !bar) return;
            page->removeActivityView();
            if (const auto& button = bar->applyforJoinButton_) {
                setWaitingLook(*button);
                button->removeTarget(nullptr);
                button->setEnabled(false);
                button->setUserInteractionEnabled(false);
            }
            ToastInfo::showJoinTeam(page->view(), "发送成功");
        },
        [weakPage](const KQApiError&) {
            auto page = weakPage.lock();
            if (!page) return;
            page->removeActivityView();
            ToastInfo::showJoinTeam(page->view(), "发送失败");
        });
}
