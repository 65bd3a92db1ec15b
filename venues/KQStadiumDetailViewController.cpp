#include "venues/KQStadiumDetailViewController.h"

#include <algorithm>

#include "api/KQHttpHelper.h"
#include "api/models/KQCourtListModel.h"
#include "api/models/KQResultModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/kits/UsageStatistics.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQShellScreens.h"
#include "widgets/ToastInfo.h"

using namespace platform;

namespace {

double pictureHeight() { return platform::Device::screenSize().width * 9 / 16; }
Color detailGrey(double level) { return Color(level / 255.0, level / 255.0, level / 255.0, 1); }

Size nameSize(const std::string& name) {
    if (name.empty()) return Size(0, 0);
    return KQUtility::getStringSizeWithTextFont(KQUtility::NavigationBarTitleFont(), 100000, name);
}

bool isReadyEntry(const std::shared_ptr<KQBusinessModel>& entry) { return entry && entry->isReadyLive(); }

}  // namespace

// ---- Rules ------------------------------------------------------------------------------

bool KQStadiumDetailViewController::stadiumSupportLive(const std::shared_ptr<Model>& venue) {
    if (!venue) return false;
    const auto& list = venue->businessList();
    return std::any_of(list.begin(), list.end(), isReadyEntry);
}

KQStadiumDetailViewController::HeaderLayout KQStadiumDetailViewController::headerLayoutFor(double W, double R, double M,
                                                                                           Size name, Point offset) {
    const double I = W * 9 / 16;
    const float T = static_cast<float>(-R - M);
    const float U = static_cast<float>(-64 - M);
    float y = static_cast<float>(offset.y);
    if (y < T) y = T;
    if (y > U) y = U;
    const float range = U - T;
    const float p = y - T;
    const double share = range > 0 ? static_cast<double>(p) / static_cast<double>(range) : 0;
    HeaderLayout out;
    out.range = range;
    out.progress = p;
    out.pictureTop = -I - static_cast<double>(y) - M;
    out.menuTop = out.pictureTop + I;
    const double y0 = I - name.height - 15;
    const double x1 = 15 + share * 30;
    const double stripWidth = W - 2 * x1;
    out.strip = Rect(x1, y0 + share * (27 - y0), stripWidth, 30);
    const double c = stripWidth > name.width ? share * ((stripWidth - name.width) / 2) : 0;
    out.label = Rect(c, 0, name.width, 30);
    return out;
}

// ---- Life -------------------------------------------------------------------------------

std::shared_ptr<KQStadiumDetailViewController> KQStadiumDetailViewController::initWithStadiumModel(
    const std::shared_ptr<Model>& venue, const std::string& stadiumId, const std::string& stadiumName) {
    auto screen = std::make_shared<KQStadiumDetailViewController>();
    screen->stadiumModel = venue;
    screen->stadiumId = stadiumId;
    screen->stadiumName = stadiumName;
    screen->canShowNoNetAlert = true;
    return screen;
}

std::shared_ptr<KQStadiumDetailViewController> KQStadiumDetailViewController::self() {
    return std::static_pointer_cast<KQStadiumDetailViewController>(shared_from_this());
}

void KQStadiumDetailViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    checkStadiumIsFavorited();
    view()->setBackgroundColor(detailGrey(238));
    statisticsBlowseCount();
    HeaderMenuHeight = 0;
    HeaderMenuShadowHeight = 0;
    stadiumArray.clear();
    clientId = KQUtility::clientId();
    initScrollView();
    initHeaderView();
    startRequestLive();
}

void KQStadiumDetailViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView(kPageName);
}

void KQStadiumDetailViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView(kPageName);
}

void KQStadiumDetailViewController::initScrollView() {
    const double W = platform::Device::screenSize().width, H = platform::Device::screenSize().height;
    myScrollView = std::make_shared<ScrollView>();
    myScrollView->setFrame(Rect(0, 0, W, H));
    myScrollView->showsHorizontalScrollIndicator = false;
    myScrollView->showsVerticalScrollIndicator = false;
    myScrollView->setScrollEnabled(false);
    myScrollView->setContentSize(Size(stadiumSupportLive(stadiumModel) ? 3 * W : W, H));
    view()->addSubview(myScrollView);
}

void KQStadiumDetailViewController::createSubView(const std::shared_ptr<View>& page, long long index) {
    const double W = platform::Device::screenSize().width;
    auto container = std::make_shared<View>(Rect(static_cast<double>(index) * W, 0, W, myScrollView->frame().height()));
    container->setBackgroundColor(detailGrey(238));
    myScrollView->addSubview(container);
    pageContainers.push_back(container);
    page->setFrame(Rect(0, 0, W, container->frame().height()));
    container->addSubview(page);
}

void KQStadiumDetailViewController::initHeaderView() {
    const double W = platform::Device::screenSize().width;
    const double I = pictureHeight();
    auto screen = self();

    // Picture with its gradient.
    icon = std::make_shared<ImageView>(Rect(0, 0, W, I));
    view()->setBackgroundColor(Color::white());
    if (stadiumModel && !stadiumModel->images().empty()) {
        icon->setContentMode(ContentMode::ScaleAspectFill);
        icon->setClipsToBounds(true);
        KQUtility::setImageForImageView(icon, stadiumModel->images(), "加载中", "加载失败");
    }
    auto gradient = GradientLayer::make();
    gradient->setFrame(Rect(0, I - 80, W, 80));
    gradient->setColors({Color(23 / 255.0, 23 / 255.0, 23 / 255.0, 0), detailGrey(23)});
    icon->layer()->insertSublayer(gradient, 0);
    icon->setUserInteractionEnabled(true);
    view()->addSubview(icon);

    // Navigation row.
    navigationBarView = std::make_shared<View>(Rect(0, 20, W, 44));
    navigationBarView->setBackgroundColor(Color::clear());
    backBtn = std::make_shared<Button>(Rect(0, 0, 100, 44));
    backBtn->setImage(Image::named("返回.png"));
    backBtn->setImageEdgeInsets(EdgeInsets(7, 15, 7, 55));
    std::weak_ptr<KQStadiumDetailViewController> weak = screen;
    backBtn->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->backHome();
        },
        ControlEventTouchUpInside);
    // A shadow around the white picture keeps it readable on a light photo.
    backBtn->layer()->setShadowOpacity(1);
    backBtn->layer()->setShadowOffset(Size(0, 0));
    navigationBarView->addSubview(backBtn);
    collectBtn = std::make_shared<Button>(Rect(W - 100, 0, 100, 44));
    collectBtn->setImage(Image::named(isCollectStadium ? "收藏_on.png" : "收藏_off.png"));
    collectBtn->setImageEdgeInsets(EdgeInsets(7, 55, 7, 15));
    collectBtn->showsTouchWhenHighlighted = true;
    collectBtn->layer()->setShadowOpacity(1);
    collectBtn->layer()->setShadowOffset(Size(0, 0));
    collectBtn->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->clickCollect();
        },
        ControlEventTouchUpInside);
    navigationBarView->addSubview(collectBtn);
    view()->addSubview(navigationBarView);

    // Name strip.
    const Size name = nameSize(stadiumName);
    stadiumNameScrollview = std::make_shared<ScrollView>();
    stadiumNameScrollview->setFrame(Rect(15, I - name.height - 15, W - 30, 30));
    stadiumNameScrollview->setContentSize(Size(name.width, 30));
    stadiumNameScrollview->showsHorizontalScrollIndicator = false;
    titleLabels = std::make_shared<Label>(Rect(0, 0, name.width, 30));
    titleLabels->setText(stadiumName);
    titleLabels->setFont(KQUtility::NavigationBarTitleFont());
    titleLabels->setTextColor(Color::white());
    titleLabels->setTextAlignment(TextAlignment::Left);
    stadiumNameScrollview->addSubview(titleLabels);
    view()->addSubview(stadiumNameScrollview);

    // Tabs.
    if (stadiumSupportLive(stadiumModel)) {
        titles = {"场馆介绍", "场馆视频", "场馆比赛"};
        HeaderMenuHeight = 44;
        HeaderMenuShadowHeight = 3;
    } else {
        titles = {"场馆介绍"};
    }
    const double M = HeaderMenuHeight, S = HeaderMenuShadowHeight;
    menuBgView = std::make_shared<View>(Rect(0, I, W, M + S));
    menuBgView->setClipsToBounds(true);
    auto menuHolder = std::make_shared<View>(Rect(0, 0, W, M));
    headerMenu = JHeaderMenu::initWithFrame(Rect(0, 0, W, M), titles, 0, 1, false);
    headerMenu->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(screen));
    menuHolder->addSubview(headerMenu);
    menuBgView->addSubview(menuHolder);
    if (S > 0) {
        auto shadow = std::make_shared<ImageView>(Rect(0, M, W, S));
        shadow->setImage(Image::named("bg_主导航阴影"));
        shadow->setBackgroundColor(Color::clear());
        menuBgView->addSubview(shadow);
    }
    view()->addSubview(menuBgView);

    JHeaderMenuSelectedAtIndex(0);
}

// ---- Tabs -------------------------------------------------------------------------------

void KQStadiumDetailViewController::createVCWithIndex(long long index) {
    const double headerHeight = pictureHeight() + HeaderMenuHeight;
    auto screen = self();
    if (index == 0 && !stadiumIntroduceViewController) {
        stadiumIntroduceViewController = KQStadiumIntroduceViewController::initWithStadiumId(stadiumId, headerHeight);
        stadiumIntroduceViewController->i_delegate = std::static_pointer_cast<IntroduceDelegate>(screen);
        createSubView(stadiumIntroduceViewController->view(), 0);
    } else if (index == 1 && !stadiumVideosViewController) {
        stadiumVideosViewController = KQStadiumVideosViewController::initWithStadiumId(stadiumId, headerHeight);
        stadiumVideosViewController->v_delegate = std::static_pointer_cast<StadiumVideosDelegate>(screen);
        createSubView(stadiumVideosViewController->view(), 1);
    } else if (index == 2 && !stadiumCompetitionViewController) {
        auto& maker = KQShellScreens::stadiumGames();
        stadiumCompetitionViewController = maker ? maker(screen, stadiumId) : KQShellScreens::plainScreen("");
        if (auto page = std::dynamic_pointer_cast<KQStadiumGamesPage>(stadiumCompetitionViewController))
            page->setC_delegate(std::static_pointer_cast<stadiumComeptitionDelegate>(screen));
        createSubView(stadiumCompetitionViewController->view(), 2);
    }
}

std::shared_ptr<ScrollView> KQStadiumDetailViewController::scrollViewOfPage(long long index) const {
    if (index == 0 && stadiumIntroduceViewController) return stadiumIntroduceViewController->mainScrollView;
    if (index == 1 && stadiumVideosViewController) return stadiumVideosViewController->myTableView;
    auto games = std::dynamic_pointer_cast<KQStadiumGamesPage>(stadiumCompetitionViewController);
    if (index == 2 && games) return games->gamesTableView();
    return nullptr;
}

void KQStadiumDetailViewController::JHeaderMenuSelectedAtIndex(long long index) {
    if (index < 0 || index >= static_cast<long long>(titles.size())) return;
    currentPage = index;
    createVCWithIndex(index);
    auto scroll = scrollViewOfPage(index);
    if (lastScrollView) lastScrollView->setContentOffset(Point(0, lastScrollView->contentOffset().y), false);
    lastScrollView = scroll;
    auto screen = self();
    const Point offset = scroll ? scroll->contentOffset() : Point(0, 0);
    View::animate(0.25, [screen, offset] { screen->headerAnimationWithContentOfSet(offset); });
    const double x = static_cast<double>(index) * platform::Device::screenSize().width;
    View::animate(0.25, [screen, x] { screen->myScrollView->setContentOffset(Point(x, 0)); });
}

void KQStadiumDetailViewController::introduceScrollViewScrollWithContentOffSet(Point offset) {
    headerAnimationWithContentOfSet(offset);
}
void KQStadiumDetailViewController::stadiumVideosScrollViewScrollWithContentOffSet(Point offset) {
    headerAnimationWithContentOfSet(offset);
}
void KQStadiumDetailViewController::stadiumCompetitionScrollWithContentOffSet(Point offset) {
    headerAnimationWithContentOfSet(offset);
}

void KQStadiumDetailViewController::headerAnimationWithContentOfSet(Point offset) {
    if (!icon) return;
    const double W = platform::Device::screenSize().width;
    const Size name = nameSize(stadiumName);
    const auto layout = headerLayoutFor(W, KQUtility::bgTopWHRatio(), HeaderMenuHeight, name, offset);
    Rect picture = icon->frame();
    picture.origin.y = layout.pictureTop;
    icon->setFrame(picture);
    Rect menu = menuBgView->frame();
    menu.origin.y = layout.menuTop;
    menuBgView->setFrame(menu);
    titleLabels->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
    titleLabels->setTextAlignment(TextAlignment::Center);
    stadiumNameScrollview->setFrame(layout.strip);
    stadiumNameScrollview->setContentSize(Size(name.width, 30));
    titleLabels->setFrame(layout.label);
}

// ---- Favourite --------------------------------------------------------------------------

Json KQStadiumDetailViewController::favouriteParameters(const std::string& clientIdText) const {
    Json params = {{"bizId", stadiumId}, {"bizType", "0"}, {"clientId", clientIdText}};
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    return params;
}

void KQStadiumDetailViewController::showCollectState() {
    if (collectBtn) collectBtn->setImage(Image::named(isCollectStadium ? "收藏_on.png" : "收藏_off.png"));
}

void KQStadiumDetailViewController::checkStadiumIsFavorited() {
    if (stadiumId.empty()) return;
    auto screen = self();
    KQHttpHelper::create()->send(
        kqop::checkIsFavorite, favouriteParameters(KQUtility::clientId()),
        [screen](std::shared_ptr<KQResultModel>& check) {
            screen->isCollectStadium = check->hasFavorite() == "1";
            screen->showCollectState();
        },
        [screen](const KQApiError& error) {
            if (error.answered()) screen->showCollectState();
        });
}

void KQStadiumDetailViewController::clickCollect() {
    if (isCollectStadium) clickquxiao();
    else clickcoll();
}

void KQStadiumDetailViewController::clickcoll() {
    const Json params = stadiumId.empty() ? Json::object() : favouriteParameters(clientId);
    if (!collectHelper) collectHelper = KQHttpHelper::create();
    auto screen = self();
    collectHelper->send(
        kqop::addBizFavorite, params,
        // Adding and removing a favourite count only when the service confirms them.
        [screen](bool& confirmed) {
            if (confirmed) {
                screen->isCollectStadium = true;
                screen->showCollectState();
                ToastInfo::showInfo(screen->view(), "收藏成功", true);
            } else {
                ToastInfo::showInfo(screen->view(), "未收藏成功", true);
            }
        },
        [screen](const KQApiError&) { ToastInfo::showInfo(screen->view(), "未收藏成功", true); });
}

void KQStadiumDetailViewController::clickquxiao() {
    const Json params = stadiumId.empty() ? Json::object() : favouriteParameters(clientId);
    if (!collectHelper) collectHelper = KQHttpHelper::create();
    auto screen = self();
    collectHelper->send(
        kqop::removeBizFavorite, params,
        [screen](bool& confirmed) {
            if (confirmed) {
                ToastInfo::showInfo(screen->view(), "取消收藏", true);
                screen->isCollectStadium = false;
                screen->showCollectState();
            } else {
                ToastInfo::showInfo(screen->view(), "取消收藏失败", true);
            }
        },
        [screen](const KQApiError&) { ToastInfo::showInfo(screen->view(), "取消收藏失败", true); });
}

// ---- Courts and the camera viewer -------------------------------------------------------

void KQStadiumDetailViewController::startRequestLive() {
    if (courtListRequested_) return;
    courtListRequested_ = true;
    if (!helper) helper = KQHttpHelper::create();
    auto screen = self();
    helper->send(
        kqop::getCourtList, Json{{"stadiumId", stadiumId}},
        [screen](std::shared_ptr<KQCourtListModel>& courts) {
            if (!courts) return;
            screen->stadiumDic = courts->stadium();
            for (const auto& court : courts->courtList()) {
                const auto& cameras = court->cameraList();
                if (cameras && !cameras->empty()) screen->stadiumArray.push_back(court);
            }
        },
        [](const KQApiError&) {});
}

void KQStadiumDetailViewController::requestFinishedWithResult(const std::shared_ptr<Model>& result) {
    if (KQUtility::kelvoVIP()) addhardwareStatusForVIP(result ? result : Model::initWithDictionary(Json::object()));
    addPlayButtonFor(result ? result : stadiumModel);
}

void KQStadiumDetailViewController::addhardwareStatusForVIP(const std::shared_ptr<Model>& record) {
    const Rect strip = stadiumNameScrollview->frame();
    if (operationImageView) operationImageView->removeFromSuperview();
    if (enableHardwareImageView) enableHardwareImageView->removeFromSuperview();
    operationImageView.reset();
    enableHardwareImageView.reset();
    if (record && record->operation() == "1") {
        operationImageView = std::make_shared<ImageView>(Rect(strip.x(), strip.y() - 30, 60, 20));
        operationImageView->setImage(Image::named("ico_秘籍_启用运营.png"));
        icon->addSubview(operationImageView);
    }
    if (!stadiumModel) return;
    for (const auto& entry : stadiumModel->businessList()) {
        if (!entry || !entry->isLive()) continue;
        const Rect frame = operationImageView
                               ? Rect(operationImageView->frame().maxX() + 10, operationImageView->frame().y(), 60, 20)
                               : Rect(strip.x(), strip.y() - 30, 60, 20);
        if (enableHardwareImageView) enableHardwareImageView->removeFromSuperview();
        enableHardwareImageView = std::make_shared<ImageView>(frame);
        enableHardwareImageView->setImage(Image::named("ico_秘籍.png"));
        icon->addSubview(enableHardwareImageView);
    }
}

void KQStadiumDetailViewController::addPlayButtonFor(const std::shared_ptr<Model>& record) {
    if (!KQUtility::kelvoVIP() || !record) return;
    const auto& list = record->businessList();
    if (std::none_of(list.begin(), list.end(), isReadyEntry)) return;
    const double W = platform::Device::screenSize().width, I = pictureHeight();
    if (playButton) playButton->removeFromSuperview();
    playButton = std::make_shared<Button>(Rect(W / 2 - 50, I / 2 - 35, 100, 70));
    playButton->setImage(Image::named("icon_videotop_play.png"));
    playButton->setImageEdgeInsets(EdgeInsets(5, 20, 5, 20));
    playButton->showsTouchWhenHighlighted = true;
    std::weak_ptr<KQStadiumDetailViewController> weak = self();
    playButton->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->playMovie();
        },
        ControlEventTouchUpInside);
    icon->addSubview(playButton);
}

void KQStadiumDetailViewController::playMovie() {
    auto& maker = KQShellScreens::cameraViewer();
    auto viewer = maker ? maker(stadiumArray, stadiumName, stadiumModel ? stadiumModel->mainLivePath() : std::string(),
                                stadiumDic ? *stadiumDic : KQCourtStadiumModel())
                        : KQShellScreens::missingScreen();
    if (!viewer) return;
    presentViewController(viewer, true, [viewer] {
        Application::shared().setStatusBarHidden(true);
        if (auto& presented = KQShellScreens::cameraViewerPresented()) presented(viewer);
    });
}

void KQStadiumDetailViewController::backHome() {
    UsageStatistics::shared().beginLogPageView(pageName.value_or(std::string()));
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}
