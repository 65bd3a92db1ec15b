// The teams tab's title bar and its menu: adding a team (with the count the
// user may still create) and managing the team's players.

#include "teams/KQHomeTeamsViewController.h"

#include <algorithm>
#include <cmath>

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQPlayerTeamsAndRecordModel.h"
#include "api/models/KQResultModel.h"
#include "api/models/KQTeamRecordIndexModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/Pasteboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Text.h"
#include "rows/games/KQCompetitionScheduleTableViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/KQNavigationViewController.h"
#include "shell/KQShellScreens.h"
#include "teams/KQNoHomeTeamCompetitionCountLabel.h"
#include "teams/KQTeamCompetitionsViewController.h"
#include "teams/KQTeamCompsDetailViewController.h"
#include "teams/KQTeamRecordCell.h"
#include "teams/KQTeamVideosCell.h"
#include "teams/KQTeamsLook.h"
#include "widgets/KQFailView.h"
#include "widgets/ToastInfo.h"

using namespace platform;
using kqteams::grey;

namespace {
// The 10 is text alone. Whether the user may create a team is decided by the remaining count in
// the server's answer, so a changed limit needs this sentence changed as well.
const char* kLimitToast = "抱歉，无法继续创建，您最多可创建10个球队。";
}  // namespace

// Builds the bar for the team page and the no-team page. The title starts hidden because on the
// team page the team's name slides into its place; the no-team callers show it afterwards. An old
// bar isn't removed here, so removeSubViews comes first.
void KQHomeTeamsViewController::constructTitleInterface() {
    const double w = screenW();
    titleBgView_ = std::make_shared<View>(Rect(0, 0, w, 64));
    titleBgView_->setBackgroundColor(Color::clear());
    // Without the blur the bar carries its own piece of the background: the picture is laid out at
    // full screen size, as in viewDidLoad, and clipped to the top 64 points, so it lines up with
    // the page behind while hiding what scrolls under it.
    if (!KQUtility::isSystemBiggerThenEight()) {
        auto image = std::make_shared<ImageView>(Rect(0, 0, w, screenH()));
        image->setImage(Image::named("bg.png"));
        titleBgView_->addSubview(image);
        auto dim = std::make_shared<View>(Rect(0, 0, w, 64));
        dim->setBackgroundColor(Color(0, 0, 0, 0.2));
        titleBgView_->addSubview(dim);
        titleBgView_->setClipsToBounds(true);
    }
    view()->addSubview(titleBgView_);
    titleLabel_ = std::make_shared<Label>(Rect(50, 20, w - 100, 44));
    titleLabel_->setText("球队");
    titleLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setHidden(true);
    titleBgView_->addSubview(titleLabel_);
    manageTeamButton_ = std::make_shared<Button>(Rect(w - 44, 20, 44, 44));
    manageTeamButton_->setImage(Image::named("icon_add.png"));
    manageTeamButton_->setImageEdgeInsets(EdgeInsets(13, 11, 13, 15));
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    manageTeamButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto tab = weak.lock()) tab->createTeamManagerPopView();
        },
        ControlEventTouchUpInside);
    titleBgView_->addSubview(manageTeamButton_);
    isPopImageViewShow_ = false;
}

// The bar for a sport without team pages. It has no add button, and its title is visible from the
// start. The 3 points beyond 64 hold the shadow.
void KQHomeTeamsViewController::createTitleBgView() {
    const double w = screenW();
    titleBgView_ = std::make_shared<View>(Rect(0, 0, w, 67));
    titleBgView_->setBackgroundColor(Color::clear());
    view()->addSubview(titleBgView_);
    if (KQUtility::isSystemBiggerThenEight()) {
        titleBgView_->addSubview(KQUtility::creatBlurEffectWithFrame(Rect(0, 0, w, 64), 1));
        auto dim = std::make_shared<View>(Rect(0, 0, w, 64));
        dim->setBackgroundColor(Color(0, 0, 0, 0.6));
        titleBgView_->addSubview(dim);
    } else {
        auto image = std::make_shared<ImageView>(Rect(0, 0, w, screenH()));
        image->setImage(Image::named("bg.png"));
        titleBgView_->addSubview(image);
        auto dim = std::make_shared<View>(Rect(0, 0, w, 64));
        dim->setBackgroundColor(Color(0, 0, 0, 0.2));
        titleBgView_->addSubview(dim);
    }
    auto shadow = std::make_shared<ImageView>(Rect(0, 64, w, 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    titleBgView_->addSubview(shadow);
    titleLabel_ = std::make_shared<Label>(Rect(50, 20, w - 100, 44));
    titleLabel_->setText("球队");
    titleLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleBgView_->addSubview(titleLabel_);
}

// Opens the menu, or closes it if one is up. Opening runs in two steps: an empty menu grows from
// height 0, and its items are added when the animation ends. The flag and both views are set
// before the animation starts, so a call made meanwhile finds the menu open and closes it.
void KQHomeTeamsViewController::createTeamManagerPopView() {
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    // Blocks the button for as long as the animation lasts, so a quick second tap can't start the
    // opposite movement halfway. The timer holds the tab weakly and does nothing if it's gone.
    if (manageTeamButton_) manageTeamButton_->setUserInteractionEnabled(false);
    dispatchMainAfter(kMenuDebounce, [weak] {
        if (auto tab = weak.lock()) tab->enableMangeTeamUserInterface();
    });
    if (isPopImageViewShow_ || popFullScreenBgView || popBgImageView) {
        removePopImageView();
        return;
    }
    const double w = screenW();
    // A transparent button over the whole view: a tap beside the menu lands on it and closes the
    // menu. It's also the menu's parent, so removing it takes the menu away.
    auto cover = std::make_shared<Button>(view()->bounds());
    cover->setBackgroundColor(Color::clear());
    cover->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto tab = weak.lock(); tab && tab->isPopImageViewShow_) tab->removePopImageView();
        },
        ControlEventTouchUpInside);
    popFullScreenBgView = cover;
    view()->addSubview(popFullScreenBgView);
    popBgImageView = std::make_shared<ImageView>(Rect(w - 88, 69, 88, 0));
    // Image views ignore touches by default, and without this the items inside would not react.
    popBgImageView->setUserInteractionEnabled(true);
    popBgImageView->setClipsToBounds(true);
    popFullScreenBgView->addSubview(popBgImageView);
    // "管理球队" only for the team the tab holds (not one of another sport
    // kept after a sport change).
    const bool two = isManager_ && !teamId_.empty() && teamDict_.teamId() == teamId_;
    popBgImageView->setImage(Image::named(two ? "pop.png" : "pop2.png"));
    // With both items the height is 50.5 for creating plus 47 for managing, 97.5 in all; the
    // half-point line at 50 closes the first part. Creating alone takes 55.
    const double height = two ? 97.5 : 55;
    isPopImageViewShow_ = true;
    auto menu = popBgImageView;
    auto addItems = [weak, menu, two] {
        auto tab = weak.lock();
        // The menu may have been closed, or replaced by a newer one, while it was growing; its
        // items are then not added.
        if (!tab || tab->popBgImageView != menu) return;
        auto item = [&](const std::string& title, const Rect& frame, double top, const std::string& pressed) {
            auto button = std::make_shared<Button>(frame);
            button->setTitle(title);
            button->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
            button->setTitleColor(grey(85));
            button->setTitleEdgeInsets(EdgeInsets(top, 0, 0, 0));
            button->setBackgroundImage(Image::named(pressed), ControlStateHighlighted);
            menu->addSubview(button);
            return button;
        };
        auto create = item("创建球队", Rect(0, 0, 88, two ? 50.5 : 55), two ? 2.5 : 2,
                           two ? "pop_up_on.png" : "pop2_on.png");
        create->addTarget(
            tab.get(),
            [weak](Control*, unsigned) {
                if (auto t = weak.lock()) t->addTeamButtonClicked();
            },
            ControlEventTouchUpInside);
        if (two) {
            auto line = std::make_shared<View>(Rect(10, 50, 68, 0.5));
            line->setBackgroundColor(Color(0, 0, 0, 0.06));
            menu->addSubview(line);
            auto manage = item("管理球队", Rect(0, 50.5, 88, 47), 0, "pop_down_on.png");
            manage->addTarget(
                tab.get(),
                [weak](Control*, unsigned) {
                    if (auto t = weak.lock()) t->manageTeamButtonClicked();
                },
                ControlEventTouchUpInside);
        }
    };
    auto button = manageTeamButton_;
    View::animate(
        kMenuDebounce,
        [menu, height, w, button] {
            menu->setFrame(Rect(w - 88, 69, 88, height));
            if (button) button->setTransform(AffineTransform::makeRotation(M_PI / 4));
        },
        [addItems](bool) { addItems(); });
}

// The members are cleared before the fade starts and the views live on in the closures. A second
// call therefore finds nothing to close, and a new menu can open while the old one fades. Calling
// it with no menu up is harmless, which viewWillDisappear relies on.
void KQHomeTeamsViewController::removePopImageView() {
    if (!popFullScreenBgView && !popBgImageView) {
        isPopImageViewShow_ = false;
        return;
    }
    auto cover = popFullScreenBgView;
    auto menu = popBgImageView;
    auto button = manageTeamButton_;
    popFullScreenBgView.reset();
    popBgImageView.reset();
    isPopImageViewShow_ = false;
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    View::animate(
        kMenuDebounce,
        [cover, menu, button] {
            if (cover) cover->setAlpha(0);
            if (menu) menu->setAlpha(0);
            if (button) button->setTransform(AffineTransform::identity());
        },
        [cover, menu, button, weak](bool) {
            if (menu) {
                // Loops over a separate list, since removing an item changes the menu's own
                // subviews.
                auto items = menu->subviews();
                for (const auto& sub : items) sub->removeFromSuperview();
            }
            if (cover) cover->removeFromSuperview();
            auto tab = weak.lock();
            // The button may have lost its parent by now if the page was rebuilt during the fade,
            // hence the superview test.
            if (tab && button && button->superview()) button->superview()->bringSubviewToFront(button.get());
        });
}

// Acts on the button that exists when the timer fires; after a rebuild that is a new one, and
// after removeSubViews there may be none.
void KQHomeTeamsViewController::enableMangeTeamUserInterface() {
    if (manageTeamButton_) manageTeamButton_->setUserInteractionEnabled(true);
}

void KQHomeTeamsViewController::addTeamButtonClicked() {
    removePopImageView();
    navigateToTeamCreate();
}

// The menu goes first, since its cover would otherwise lie over the page on return. A user who
// isn't logged in reaches the players' screen only through a successful login.
void KQHomeTeamsViewController::manageTeamButtonClicked() {
    removePopImageView();
    if (KQUtility::isLogined()) {
        pushToPlayerManageViewController();
        return;
    }
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    presentLogin([weak] {
        if (auto tab = weak.lock()) tab->pushToPlayerManageViewController();
    });
}

// Runs the continuation only when the login reports success; a cancelled login drops it. The
// continuation may be empty. Callers pass one that holds the tab weakly, as the login screen keeps
// it for as long as it is shown.
void KQHomeTeamsViewController::presentLogin(std::function<void()> then) {
    auto& maker = KQShellScreens::registration();
    auto login = maker ? maker([then](bool loggedIn) {
        if (loggedIn && then) then();
    })
                       : KQShellScreens::missingScreen();
    auto stack = std::make_shared<KQNavigationViewController>(login);
    presentViewController(stack, true);
}

void KQHomeTeamsViewController::navigateToTeamCreate() {
    if (KQUtility::isLogined()) {
        getUserCanCreateTeamsCount();
        return;
    }
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    presentLogin([weak] {
        if (auto tab = weak.lock()) tab->getUserCanCreateTeamsCount();
    });
}

// Asks the server how many teams the user may still create, and opens the form only at 1 or more;
// at 0 the limit toast appears. The helper is reused so that a repeated tap cancels the earlier
// request and can't open two forms. An answer without a model is dropped silently.
void KQHomeTeamsViewController::getUserCanCreateTeamsCount() {
    Json params = {{"userId", KQUtility::userId()}};
    if (!countHelper) countHelper = KQHttpHelper::create();
    else countHelper->cancelHttp(kqop::getPlayerCreateTeamsCount);
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    countHelper->send(
        kqop::getPlayerCreateTeamsCount, params,
        [weak](std::shared_ptr<KQResultModel>& count) {
            auto tab = weak.lock();
            if (!tab || !count) return;
            if (count->remaindCreateTeamsCount() < 1) ToastInfo::showInfo(tab->view(), kLimitToast, true, 2);
            else tab->creatTeam();
        },
        [weak](const KQApiError& error) {
            auto tab = weak.lock();
            // A refusal says nothing; a failed request is a network fault,
            // not the limit.
            if (!tab || error.cancelled() || error.answered()) return;
            ToastInfo::showInfo(tab->view(), "网络出错", true, 2);
        });
}

// Mode 0 with an empty profile asks for a new team; headerPressed uses 1 and 2 for an existing
// one. The new id becomes the tab's team and is stored for the current sport, but nothing is
// loaded here: the next appearance requests it.
void KQHomeTeamsViewController::creatTeam() {
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    auto& maker = KQShellScreens::teamForm();
    auto form = maker ? maker(0, KQTeamProfileModel(),
                              [weak](const std::string& newTeamId) {
                                  auto tab = weak.lock();
                                  if (!tab) return;
                                  tab->teamId_ = newTeamId;
                                  tab->saveLastSelectedTeam(newTeamId);
                              })
                      : KQShellScreens::missingScreen();
    if (auto* stack = navigationController()) stack->pushViewController(form, true);
}

// Reads teamDict_ at the moment of the push, so after a login it passes the team held then, not
// the one held at the tap.
void KQHomeTeamsViewController::pushToPlayerManageViewController() {
    auto& maker = KQShellScreens::playerManagement();
    auto screen = maker ? maker(teamDict_, false) : KQShellScreens::missingScreen();
    if (auto* stack = navigationController()) stack->pushViewController(screen, true);
}
