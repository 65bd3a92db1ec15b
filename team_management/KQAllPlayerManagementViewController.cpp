/*
 * Hosts two pages of one team, its players and its join applications, side by side in a scroll
 * view under a two-part header menu. Choosing a menu entry slides the scroll view, and when the
 * slide ends currentPage changes and createViewWithPageIndex makes the page if it is new. A red
 * dot on the second entry, asked for from the service, marks waiting applications until that entry
 * is chosen. The steps of viewDidLoad depend on one another and must keep their order.
 */
#include "team_management/KQAllPlayerManagementViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQResultModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "team_management/KQPlayerManagementViewController.h"

using namespace platform;

// Opened from a push, the screen starts on page 1, the applications; otherwise it starts on page
// 0, the players. currentPage has to be set before the view loads, as the menu and the scroll
// offset start from it.
std::shared_ptr<KQAllPlayerManagementViewController> KQAllPlayerManagementViewController::initWithTeamDict(
    const KQTeamProfileModel& teamDict, bool isFromPush) {
    auto screen = std::make_shared<KQAllPlayerManagementViewController>();
    screen->teamDict_ = teamDict;
    screen->isFromPush_ = isFromPush;
    screen->currentPage = isFromPush ? 1 : 0;
    return screen;
}

void KQAllPlayerManagementViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color(238 / 255.0, 238 / 255.0, 238 / 255.0, 1));
    // Set before the menu and the scroll view are built: the menu takes its entries from it and
    // the scroll view its width in pages.
    titleArray_ = {"球员管理", "申请处理"};
    constructTitleInterface();
    initHeadMenu();
    initScrollView();
    // From a push the screen already opens on the page the dot points to, so no request is made.
    // It comes after initHeadMenu, which makes the dot.
    if (!isFromPush_) requestApplyRedDot();
}

void KQAllPlayerManagementViewController::constructTitleInterface() {
    const double width = Device::screenSize().width;
    titleBgView_ = std::make_shared<View>(Rect(0, 0, width, 64));
    titleBgView_->setBackgroundColor(KQUtility::navigationBarColor());
    view()->addSubview(titleBgView_);
    titleLabel_ = std::make_shared<Label>(Rect(0, 20, width, 44));
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setFont(KQUtility::NavigationBarTitleFont());
    titleLabel_->setText("管理球队");
    titleBgView_->addSubview(titleLabel_);
    auto back = std::make_shared<Button>(Rect(10, 10, 44, 64));
    back->setImage(Image::named("icon_back.png"));
    std::weak_ptr<KQAllPlayerManagementViewController> weak =
        std::static_pointer_cast<KQAllPlayerManagementViewController>(shared_from_this());
    back->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->backButtonPressed();
        },
        ControlEventTouchUpInside);
    titleBgView_->addSubview(back);
}

void KQAllPlayerManagementViewController::initHeadMenu() {
    const double width = Device::screenSize().width;
    headView_ = std::make_shared<View>(Rect(0, 64, width, 47));
    view()->addSubview(headView_);
    auto menuHolder = std::make_shared<View>(Rect(0, 0, width, 44));
    headView_->addSubview(menuHolder);
    headMenu_ = JHeaderMenu::initWithFrame(Rect(0, 0, width, 44), titleArray_, currentPage, 1, false);
    headMenu_->setJ_delegate(std::static_pointer_cast<KQAllPlayerManagementViewController>(shared_from_this()));
    menuHolder->addSubview(headMenu_);
    auto shadow = std::make_shared<ImageView>(Rect(0, 44, width, 3));
    shadow->setBackgroundColor(Color::clear());
    shadow->setImage(Image::named("bg_主导航阴影"));
    headView_->addSubview(shadow);
    // Three quarters of the width is the middle of the second entry, and the dot sits 29 points to
    // its right: at a width of 320, x = 240 + 29 = 269. A side of 8 with a corner radius of 4
    // makes it a circle.
    redDotView_ = std::make_shared<View>(Rect(width * 3 / 4 + 30 - 1, 10, 8, 8));
    redDotView_->layer()->setCornerRadius(4);
    redDotView_->setClipsToBounds(true);
    redDotView_->setBackgroundColor(Color(255 / 255.0, 60 / 255.0, 60 / 255.0, 1));
    // Hidden until the service's reply asks for it.
    redDotView_->setHidden(true);
    headMenu_->addSubview(redDotView_);
}

void KQAllPlayerManagementViewController::initScrollView() {
    const auto screen = Device::screenSize();
    // The 64-point title bar and the 44-point menu are taken off, which is also why the scroll
    // view starts at 108.
    const double pageHeight = screen.height - 64 - 44;
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 108, screen.width, pageHeight));
    scrollView_->setContentSize(Size(screen.width * titleArray_.size(), pageHeight));
    // Puts the starting page in sight without a slide: page 1 on a screen 320 wide gives an offset
    // of 320.
    scrollView_->setContentOffset(Point(screen.width * currentPage, 0));
    scrollView_->pagingEnabled = true;
    scrollView_->showsHorizontalScrollIndicator = false;
    // Swiping is off, so the menu's selection and the visible page cannot drift apart.
    scrollView_->setScrollEnabled(false);
    scrollView_->bounces = false;
    scrollView_->setBackgroundColor(Color::clear());
    // The head view is 47 high and ends at 111, so its 3-point shadow overlaps the scroll view's
    // top. Inserting the scroll view beneath keeps the shadow visible, and it needs headView_ to
    // exist already.
    view()->insertSubviewBelow(scrollView_, headView_.get());
    createViewWithPageIndex();
}

// Makes the page for currentPage on its first visit and keeps it, so coming back shows the same
// controller with its state. Needs scrollView_ to be in place.
void KQAllPlayerManagementViewController::createViewWithPageIndex() {
    const auto screen = Device::screenSize();
    const double pageHeight = screen.height - 64 - 44;
    // The pages are owned by this screen, so they are handed a weak pointer to it and not a strong
    // one that would close a cycle.
    std::weak_ptr<ViewController> self = shared_from_this();
    if (currentPage == 0 && !playersViewController_) {
        playersViewController_ = KQPlayerManagementViewController::initWithTeamDict(teamDict_, 0, isFromPush_, self);
        playersViewController_->view()->setFrame(Rect(0, 0, screen.width, pageHeight));
        scrollView_->addSubview(playersViewController_->view());
    } else if (currentPage == 1 && !applyViewController_) {
        applyViewController_ = KQPlayerManagementViewController::initWithTeamDict(teamDict_, 1, isFromPush_, self);
        // The second page lies one screen width to the right, where the offset for index 1 leads.
        applyViewController_->view()->setFrame(Rect(screen.width, 0, screen.width, pageHeight));
        scrollView_->addSubview(applyViewController_->view());
    }
}

// Slides to the chosen page and makes it afterwards: currentPage keeps its old value during the
// quarter-second slide, and a page seen for the first time is added once the slide has ended.
void KQAllPlayerManagementViewController::JHeaderMenuSelectedAtIndex(long long index) {
    if (index == 1 && redDotView_) redDotView_->setHidden(true);
    const double width = Device::screenSize().width;
    std::weak_ptr<KQAllPlayerManagementViewController> weak =
        std::static_pointer_cast<KQAllPlayerManagementViewController>(shared_from_this());
    View::animate(
        0.25,
        [weak, index, width] {
            // The screen may be closed before the animation's blocks run, so they hold it weakly
            // and do nothing once it is gone.
            if (auto self = weak.lock()) self->scrollView_->setContentOffset(Point(width * index, 0));
        },
        [weak, index](bool) {
            auto self = weak.lock();
            if (!self) return;
            self->currentPage = index;
            self->createViewWithPageIndex();
        });
}

// Shows the dot when the reply's result is "1". Any other result, or a failed request, leaves it
// hidden without a message, since the dot is just a hint.
void KQAllPlayerManagementViewController::requestApplyRedDot() {
    if (!helper_) helper_ = KQHttpHelper::create();
    std::weak_ptr<KQAllPlayerManagementViewController> weak =
        std::static_pointer_cast<KQAllPlayerManagementViewController>(shared_from_this());
    helper_->send(
        kqop::getApplyRedDotByTeamId, Json{{"userId", KQUtility::userId()}, {"teamId", teamDict_.teamId()}},
        [weak](std::shared_ptr<KQResultModel>& dot) {
            auto self = weak.lock();
            if (self && dot && dot->result() == "1" && self->redDotView_) self->redDotView_->setHidden(false);
        },
        [](const KQApiError&) {});
}

void KQAllPlayerManagementViewController::backButtonPressed() {
    // Presented as the root of its own stack (over the full-screen player),
    // the back button closes the presentation.
    if (auto* stack = navigationController(); stack && stack->popViewControllerAnimated(true)) return;
    // Reached as well when the screen is in no navigation stack at all.
    dismissViewControllerAnimated(true);
}
