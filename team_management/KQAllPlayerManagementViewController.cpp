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

std::shared_ptr<KQAllPlayerManagementViewController> KQAllPlayerManagementViewController::initWithTeamDict(
    const KQTeamProfileModel& teamDict, bool isFromPush) {
    auto screen = std::make_shared<KQAllPlayerManagementViewController>();
    screen->teamDict = teamDict;
    screen->isFromPush = isFromPush;
    screen->currentPage = isFromPush ? 1 : 0;
    return screen;
}

void KQAllPlayerManagementViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color(238 / 255.0, 238 / 255.0, 238 / 255.0, 1));
    titleArray = {"球员管理", "申请处理"};
    constructTitleInterface();
    initHeadMenu();
    initScrollView();
    if (!isFromPush) requestApplyRedDot();
}

void KQAllPlayerManagementViewController::constructTitleInterface() {
    const double width = Device::screenSize().width;
    titleBgView = std::make_shared<View>(Rect(0, 0, width, 64));
    titleBgView->setBackgroundColor(KQUtility::navigationBarColor());
    view()->addSubview(titleBgView);
    titleLabel = std::make_shared<Label>(Rect(0, 20, width, 44));
    titleLabel->setBackgroundColor(Color::clear());
    titleLabel->setTextAlignment(TextAlignment::Center);
    titleLabel->setTextColor(Color::white());
    titleLabel->setFont(KQUtility::NavigationBarTitleFont());
    titleLabel->setText("管理球队");
    titleBgView->addSubview(titleLabel);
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
    titleBgView->addSubview(back);
}

void KQAllPlayerManagementViewController::initHeadMenu() {
    const double width = Device::screenSize().width;
    headView = std::make_shared<View>(Rect(0, 64, width, 47));
    view()->addSubview(headView);
    auto menuHolder = std::make_shared<View>(Rect(0, 0, width, 44));
    headView->addSubview(menuHolder);
    headMenu = JHeaderMenu::initWithFrame(Rect(0, 0, width, 44), titleArray, currentPage, 1, false);
    headMenu->setJ_delegate(std::static_pointer_cast<KQAllPlayerManagementViewController>(shared_from_this()));
    menuHolder->addSubview(headMenu);
    auto shadow = std::make_shared<ImageView>(Rect(0, 44, width, 3));
    shadow->setBackgroundColor(Color::clear());
    shadow->setImage(Image::named("bg_主导航阴影"));
    headView->addSubview(shadow);
    redDotView = std::make_shared<View>(Rect(width * 3 / 4 + 30 - 1, 10, 8, 8));
    redDotView->layer()->setCornerRadius(4);
    redDotView->setClipsToBounds(true);
    redDotView->setBackgroundColor(Color(255 / 255.0, 60 / 255.0, 60 / 255.0, 1));
    redDotView->setHidden(true);
    headMenu->addSubview(redDotView);
}

void KQAllPlayerManagementViewController::initScrollView() {
    const auto screen = Device::screenSize();
    const double pageHeight = screen.height - 64 - 44;
    scrollView = std::make_shared<ScrollView>(Rect(0, 108, screen.width, pageHeight));
    scrollView->setContentSize(Size(screen.width * titleArray.size(), pageHeight));
    scrollView->setContentOffset(Point(screen.width * currentPage, 0));
    scrollView->pagingEnabled = true;
    scrollView->showsHorizontalScrollIndicator = false;
    scrollView->setScrollEnabled(false);
    scrollView->bounces = false;
    scrollView->setBackgroundColor(Color::clear());
    view()->insertSubviewBelow(scrollView, headView.get());
    createViewWithPageIndex();
}

void KQAllPlayerManagementViewController::createViewWithPageIndex() {
    const auto screen = Device::screenSize();
    const double pageHeight = screen.height - 64 - 44;
    std::weak_ptr<ViewController> self = shared_from_this();
    if (currentPage == 0 && !playersViewController) {
        playersViewController = KQPlayerManagementViewController::initWithTeamDict(teamDict, 0, isFromPush, self);
        playersViewController->view()->setFrame(Rect(0, 0, screen.width, pageHeight));
        scrollView->addSubview(playersViewController->view());
    } else if (currentPage == 1 && !applyViewController) {
        applyViewController = KQPlayerManagementViewController::initWithTeamDict(teamDict, 1, isFromPush, self);
        applyViewController->view()->setFrame(Rect(screen.width, 0, screen.width, pageHeight));
        scrollView->addSubview(applyViewController->view());
    }
}

void KQAllPlayerManagementViewController::JHeaderMenuSelectedAtIndex(long long index) {
    if (index == 1 && redDotView) redDotView->setHidden(true);
    const double width = Device::screenSize().width;
    std::weak_ptr<KQAllPlayerManagementViewController> weak =
        std::static_pointer_cast<KQAllPlayerManagementViewController>(shared_from_this());
    View::animate(
        0.25,
        [weak, index, width] {
            if (auto self = weak.lock()) self->scrollView->setContentOffset(Point(width * index, 0));
        },
        [weak, index](bool) {
            auto self = weak.lock();
            if (!self) return;
            self->currentPage = index;
            self->createViewWithPageIndex();
        });
}

void KQAllPlayerManagementViewController::requestApplyRedDot() {
    if (!helper_) helper_ = KQHttpHelper::create();
    std::weak_ptr<KQAllPlayerManagementViewController> weak =
        std::static_pointer_cast<KQAllPlayerManagementViewController>(shared_from_this());
    helper_->send(
        kqop::getApplyRedDotByTeamId, Json{{"userId", KQUtility::userId()}, {"teamId", teamDict.teamId()}},
        [weak](std::shared_ptr<KQResultModel>& dot) {
            auto self = weak.lock();
            if (self && dot && dot->result() == "1" && self->redDotView) self->redDotView->setHidden(false);
        },
        [](const KQApiError&) {});
}

void KQAllPlayerManagementViewController::backButtonPressed() {
    // Presented as the root of its own stack (over the full-screen player),
    // the back button closes the presentation.
    if (auto* stack = navigationController(); stack && stack->popViewControllerAnimated(true)) return;
    dismissViewControllerAnimated(true);
}
