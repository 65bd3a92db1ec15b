// The team page's join button, reason bar and cover.

#include "teams/KQTeamJoinBar.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "teams/KQTeamsLook.h"

using namespace platform;
using kqteams::grey;

namespace {
double joinScreenW() { return Device::screenSize().width; }
double joinScreenH() { return Device::screenSize().height; }
}  // namespace

// Must come before the other calls: showButton, open and keyboardShown return at once without a
// page. Both references are weak, so the bar keeps neither the page view nor the host alive.
void KQTeamJoinBar::attach(const std::shared_ptr<View>& pageView, std::weak_ptr<KQTeamJoinBarHost> host) {
    pageView_ = pageView;
    host_ = std::move(host);
}

// Changes the look only. That a waiting button does nothing is up to the callers: showButton adds
// no target, showApplicationSent takes the target away.
void KQTeamJoinBar::setWaitingLook(Button& button) {
    button.setBackgroundColor(grey(141));
    button.setTitle("等待确认");
    button.setTitleColor(grey(204));
    button.setTitleEdgeInsets(EdgeInsets(0, 10, 0, 0));
    button.setImage(Image::named("ico_等待确认.png"));
}

void KQTeamJoinBar::showButton(bool waiting) {
    auto page = pageView_.lock();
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
        // The closure holds the host weakly and does not hold the bar, so the button keeps neither
        // alive and a tap after the host has gone does nothing.
        std::weak_ptr<KQTeamJoinBarHost> host = host_;
        applyforJoinButton_->addTarget(
            this,
            [host](Control*, unsigned) {
                if (auto page = host.lock()) page->applyforJoin();
            },
            ControlEventTouchUpInside);
    }
    page->addSubview(applyforJoinButton_);
}

void KQTeamJoinBar::showApplicationSent() {
    if (!applyforJoinButton_) return;
    setWaitingLook(*applyforJoinButton_);
    applyforJoinButton_->removeTarget(nullptr);
    applyforJoinButton_->setEnabled(false);
    applyforJoinButton_->setUserInteractionEnabled(false);
}

void KQTeamJoinBar::open(const std::weak_ptr<TextFieldDelegate>& listener) {
    auto page = pageView_.lock();
    if (!page) return;
    const double w = joinScreenW(), h = joinScreenH();
    // Starts 50 points below the screen's foot; keyboardShown brings it into view.
    accessoryView_ = std::make_shared<View>(Rect(0, h + 50, w, 50));
    accessoryView_->setBackgroundColor(grey(51));
    textField_ = std::make_shared<TextField>(Rect(10, 10, w - 20, 30));
    textField_->setBackgroundColor(Color::white());
    // Empty views 15 wide keep the text clear of the ends, which are rounded with radius 15.
    textField_->setLeftView(std::make_shared<View>(Rect(0, 0, 15, 30)));
    textField_->leftViewMode = TextFieldViewMode::Always;
    textField_->setRightView(std::make_shared<View>(Rect(0, 0, 15, 30)));
    textField_->rightViewMode = TextFieldViewMode::Always;
    KQUtility::setPlaceholder(*textField_, "请输入不超过20字的申请理由", Font::systemFont(14), grey(187), -1.5);
    textField_->layer()->setCornerRadius(15);
    textField_->setClipsToBounds(true);
    textField_->returnKeyType = ReturnKeyType::Send;
    textField_->delegate = listener;
    accessoryView_->addSubview(textField_);
    page->addSubview(accessoryView_);
    // Comes last: taking the focus brings up the keyboard, and keyboardShown does nothing until
    // accessoryView_ is set.
    textField_->becomeFirstResponder();
}

void KQTeamJoinBar::keyboardShown(double k, double duration) {
    auto page = pageView_.lock();
    if (!accessoryView_ || !page) return;
    const double w = joinScreenW(), h = joinScreenH();
    auto bar = accessoryView_;
    // The bar's lower edge meets the keyboard's top: with h 667 and k 258 it stands from 359 to
    // 409.
    View::animate(duration, [bar, w, h, k] { bar->setFrame(Rect(0, h - k - 50, w, 50)); });
    // A further call while the keyboard is up places the bar anew but adds no second cover, since
    // keyboardHidden can remove only the one held here.
    if (!coverView_) {
        // Transparent: a touch on it goes on to the page, which ends the
        // typing.
        coverView_ = std::make_shared<View>(Rect(0, 0, w, h - k - 50));
        page->addSubview(coverView_);
    }
}

void KQTeamJoinBar::keyboardHidden() {
    if (accessoryView_) accessoryView_->removeFromSuperview();
    if (coverView_) coverView_->removeFromSuperview();
    // Cleared so that the next keyboardShown makes a new cover. accessoryView_ and textField_ stay
    // set, off the page, until open replaces them.
    coverView_.reset();
}
