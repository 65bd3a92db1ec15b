/*
 * Runs a venue's detail screen: a picture header with the venue name and a tab menu, laid over
 * pages that sit side by side in one horizontal scroll view. Loading the view starts the favourite
 * and court requests and builds the scroll view and then the header, which ends by selecting the
 * first tab. Choosing a tab creates its page on first use, and the scroll offset a page reports is
 * turned by one pure layout function into the positions of the picture, menu and name. The
 * favourite button changes only on a confirmed answer. The courts collected in the background are
 * handed to the camera viewer when the play button is pressed.
 */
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

// The header picture is 16:9 across the full screen width, so a 320 wide screen gives 180.
// headerLayoutFor derives the same height from its W, and the two must stay equal or the menu
// would jump away from the picture's lower edge on the first layout.
double pictureHeight() { return platform::Device::screenSize().width * 9 / 16; }
Color detailGrey(double level) { return Color(level / 255.0, level / 255.0, level / 255.0, 1); }

// An empty name counts as zero size and is not measured. The layout still works with it: the strip
// then starts 15 above the picture's bottom edge.
Size nameSize(const std::string& name) {
    if (name.empty()) return Size(0, 0);
    return KQUtility::getStringSizeWithTextFont(KQUtility::NavigationBarTitleFont(), 100000, name);
}

// Null entries in a business list are tolerated here, so callers can pass the list to the standard
// algorithms unfiltered.
bool isReadyEntry(const std::shared_ptr<KQBusinessModel>& entry) { return entry && entry->isReadyLive(); }

}  // namespace

// ---- Rules ------------------------------------------------------------------------------

bool KQStadiumDetailViewController::stadiumSupportLive(const std::shared_ptr<Model>& venue) {
    // One ready entry is enough, and a missing venue counts as not live. Both the width of the
    // page scroll view and the number of tabs come from this answer, so they agree only while both
    // keep asking this same rule.
    if (!venue) return false;
    const auto& list = venue->businessList();
    return std::any_of(list.begin(), list.end(), isReadyEntry);
}

// Pure arithmetic from a page's scroll offset to the header's frames. With W 320, R 180, M 44, a
// name of 100 by 20 and offset y -166: the limits are -224 and -108, the progress 58 of 116, the
// share 0.5. The picture top becomes -58, the menu top 122, the strip (30, 86, 260, 30), and the
// label starts at 40.
KQStadiumDetailViewController::HeaderLayout KQStadiumDetailViewController::headerLayoutFor(double W, double R, double M,
                                                                                           Size name, Point offset) {
    const double I = W * 9 / 16;
    // T is the offset of the fully open header and U that of the collapsed one. At U the menu top
    // works out as exactly 64, whatever W and M are, so the menu stops there instead of following
    // the page further up.
    const float T = static_cast<float>(-R - M);
    const float U = static_cast<float>(-64 - M);
    float y = static_cast<float>(offset.y);
    // Offsets outside the two limits are pulled back to them, so dragging a page below its top
    // does not move the header past its open position.
    if (y < T) y = T;
    if (y > U) y = U;
    const float range = U - T;
    const float p = y - T;
    // A range of zero or less, which happens when R is 64 or smaller, would divide by zero or turn
    // the share negative. The share then stays 0 and the name keeps its open position.
    const double share = range > 0 ? static_cast<double>(p) / static_cast<double>(range) : 0;
    HeaderLayout out;
    out.range = range;
    out.progress = p;
    // Subtracting M cancels the menu height contained in the offset: at y = T the result is R - I,
    // which is 0 when R equals the picture height.
    out.pictureTop = -I - static_cast<double>(y) - M;
    out.menuTop = out.pictureTop + I;
    // The strip moves in a straight line from just above the picture's bottom edge to y 27, while
    // its side margins grow from 15 to 45.
    const double y0 = I - name.height - 15;
    const double x1 = 15 + share * 30;
    const double stripWidth = W - 2 * x1;
    out.strip = Rect(x1, y0 + share * (27 - y0), stripWidth, 30);
    // The name slides from the left edge towards the middle of the strip as the header closes. A
    // name wider than the strip stays at 0, since centring it would push its beginning out of
    // reach on the left.
    const double c = stripWidth > name.width ? share * ((stripWidth - name.width) / 2) : 0;
    out.label = Rect(c, 0, name.width, 30);
    return out;
}

// ---- Life -------------------------------------------------------------------------------

std::shared_ptr<KQStadiumDetailViewController> KQStadiumDetailViewController::initWithStadiumModel(
    const std::shared_ptr<Model>& venue, const std::string& stadiumId, const std::string& stadiumName) {
    auto screen = std::make_shared<KQStadiumDetailViewController>();
    screen->stadiumModel_ = venue;
    screen->stadiumId_ = stadiumId;
    screen->stadiumName_ = stadiumName;
    screen->canShowNoNetAlert = true;
    return screen;
}

// Needs the screen to be owned by a shared pointer already, as it is once the factory has
// returned. It cannot be used from a constructor.
std::shared_ptr<KQStadiumDetailViewController> KQStadiumDetailViewController::self() {
    return std::static_pointer_cast<KQStadiumDetailViewController>(shared_from_this());
}

// The order matters. The menu heights are zeroed before the header is built, because only a venue
// with live entries sets them again. The scroll view comes before the header, since building the
// header selects the first tab, which puts a page into that scroll view, and since the header has
// to lie on top of it.
void KQStadiumDetailViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    checkStadiumIsFavorited();
    view()->setBackgroundColor(detailGrey(238));
    statisticsBlowseCount();
    HeaderMenuHeight_ = 0;
    HeaderMenuShadowHeight_ = 0;
    stadiumArray.clear();
    // Kept for adding and removing the favourite. The favourite check has been started above,
    // before this is set, and therefore asks for the client id itself.
    clientId_ = KQUtility::clientId();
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

// The scroll view fills the whole screen and the header is laid over its upper part. Scrolling by
// hand is switched off, so pages change only through the menu and the selected tab cannot disagree
// with the visible page.
void KQStadiumDetailViewController::initScrollView() {
    const double W = platform::Device::screenSize().width, H = platform::Device::screenSize().height;
    myScrollView_ = std::make_shared<ScrollView>();
    myScrollView_->setFrame(Rect(0, 0, W, H));
    myScrollView_->showsHorizontalScrollIndicator = false;
    myScrollView_->showsVerticalScrollIndicator = false;
    myScrollView_->setScrollEnabled(false);
    myScrollView_->setContentSize(Size(stadiumSupportLive(stadiumModel_) ? 3 * W : W, H));
    view()->addSubview(myScrollView_);
}

// Places a page in the slot of its tab: on a 320 wide screen index 2 starts at x 640. Slots depend
// only on the index, so pages can be created in whatever order the tabs are first chosen.
void KQStadiumDetailViewController::createSubView(const std::shared_ptr<View>& page, long long index) {
    const double W = platform::Device::screenSize().width;
    auto container = std::make_shared<View>(
        Rect(static_cast<double>(index) * W, 0, W, myScrollView_->frame().height()));
    container->setBackgroundColor(detailGrey(238));
    myScrollView_->addSubview(container);
    pageContainers_.push_back(container);
    page->setFrame(Rect(0, 0, W, container->frame().height()));
    container->addSubview(page);
}

void KQStadiumDetailViewController::initHeaderView() {
    const double W = platform::Device::screenSize().width;
    const double I = pictureHeight();
    auto screen = self();

    // Picture with its gradient.
    icon_ = std::make_shared<ImageView>(Rect(0, 0, W, I));
    view()->setBackgroundColor(Color::white());
    if (stadiumModel_ && !stadiumModel_->images().empty()) {
        icon_->setContentMode(ContentMode::ScaleAspectFill);
        icon_->setClipsToBounds(true);
        KQUtility::setImageForImageView(icon_, stadiumModel_->images(), "加载中", "加载失败");
    }
    // The lowest 80 points of the picture fade from transparent to near black, which gives the
    // white venue name a dark ground on a bright photo.
    auto gradient = GradientLayer::make();
    gradient->setFrame(Rect(0, I - 80, W, 80));
    gradient->setColors({Color(23 / 255.0, 23 / 255.0, 23 / 255.0, 0), detailGrey(23)});
    icon_->layer()->insertSublayer(gradient, 0);
    // The play button is added as a subview of the picture later, so the picture has to take part
    // in touch handling for the button to be pressed.
    icon_->setUserInteractionEnabled(true);
    view()->addSubview(icon_);

    // Navigation row.
    navigationBarView_ = std::make_shared<View>(Rect(0, 20, W, 44));
    navigationBarView_->setBackgroundColor(Color::clear());
    backBtn_ = std::make_shared<Button>(Rect(0, 0, 100, 44));
    backBtn_->setImage(Image::named("返回.png"));
    backBtn_->setImageEdgeInsets(EdgeInsets(7, 15, 7, 55));
    // The buttons belong to the screen, so their handlers hold it weakly. A strong pointer here
    // would form a cycle and the screen would never be released.
    std::weak_ptr<KQStadiumDetailViewController> weak = screen;
    backBtn_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->backHome();
        },
        ControlEventTouchUpInside);
    // A shadow around the white picture keeps it readable on a light photo.
    backBtn_->layer()->setShadowOpacity(1);
    backBtn_->layer()->setShadowOffset(Size(0, 0));
    navigationBarView_->addSubview(backBtn_);
    collectBtn_ = std::make_shared<Button>(Rect(W - 100, 0, 100, 44));
    // The favourite check may answer before or after this button exists. An early answer is picked
    // up here from the flag, a late one redraws the button through showCollectState.
    collectBtn_->setImage(Image::named(isCollectStadium ? "收藏_on.png" : "收藏_off.png"));
    collectBtn_->setImageEdgeInsets(EdgeInsets(7, 55, 7, 15));
    collectBtn_->showsTouchWhenHighlighted = true;
    collectBtn_->layer()->setShadowOpacity(1);
    collectBtn_->layer()->setShadowOffset(Size(0, 0));
    collectBtn_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->clickCollect();
        },
        ControlEventTouchUpInside);
    navigationBarView_->addSubview(collectBtn_);
    view()->addSubview(navigationBarView_);

    // Name strip.
    const Size name = nameSize(stadiumName_);
    stadiumNameScrollview_ = std::make_shared<ScrollView>();
    // This is the strip headerLayoutFor returns for a share of 0. Change the margins in both
    // places, or the name will jump on the first scroll.
    stadiumNameScrollview_->setFrame(Rect(15, I - name.height - 15, W - 30, 30));
    stadiumNameScrollview_->setContentSize(Size(name.width, 30));
    stadiumNameScrollview_->showsHorizontalScrollIndicator = false;
    titleLabels_ = std::make_shared<Label>(Rect(0, 0, name.width, 30));
    titleLabels_->setText(stadiumName_);
    titleLabels_->setFont(KQUtility::NavigationBarTitleFont());
    titleLabels_->setTextColor(Color::white());
    titleLabels_->setTextAlignment(TextAlignment::Left);
    stadiumNameScrollview_->addSubview(titleLabels_);
    view()->addSubview(stadiumNameScrollview_);

    // Tabs.
    if (stadiumSupportLive(stadiumModel_)) {
        titles_ = {"场馆介绍", "场馆视频", "场馆比赛"};
        HeaderMenuHeight_ = 44;
        HeaderMenuShadowHeight_ = 3;
    } else {
        titles_ = {"场馆介绍"};
    }
    const double M = HeaderMenuHeight_, S = HeaderMenuShadowHeight_;
    menuBgView_ = std::make_shared<View>(Rect(0, I, W, M + S));
    // With a single tab the holder has height 0, so clipping is what hides the menu that is still
    // created inside it.
    menuBgView_->setClipsToBounds(true);
    auto menuHolder = std::make_shared<View>(Rect(0, 0, W, M));
    headerMenu_ = JHeaderMenu::initWithFrame(Rect(0, 0, W, M), titles_, 0, 1, false);
    headerMenu_->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(screen));
    menuHolder->addSubview(headerMenu_);
    menuBgView_->addSubview(menuHolder);
    if (S > 0) {
        auto shadow = std::make_shared<ImageView>(Rect(0, M, W, S));
        shadow->setImage(Image::named("bg_主导航阴影"));
        shadow->setBackgroundColor(Color::clear());
        menuBgView_->addSubview(shadow);
    }
    view()->addSubview(menuBgView_);

    // Has to stay last: selecting a tab moves the picture, menu and name strip, and checks the
    // index against the titles set above.
    JHeaderMenuSelectedAtIndex(0);
}

// ---- Tabs -------------------------------------------------------------------------------

void KQStadiumDetailViewController::createVCWithIndex(long long index) {
    // Each page that takes this height gets the picture plus the menu, without the menu's shadow:
    // 180 + 44 = 224 on a 320 wide screen with tabs, 180 without.
    const double headerHeight = pictureHeight() + HeaderMenuHeight_;
    auto screen = self();
    if (index == 0 && !stadiumIntroduceViewController) {
        stadiumIntroduceViewController = KQStadiumIntroduceViewController::initWithStadiumId(stadiumId_, headerHeight);
        stadiumIntroduceViewController->i_delegate = std::static_pointer_cast<IntroduceDelegate>(screen);
        createSubView(stadiumIntroduceViewController->view(), 0);
    } else if (index == 1 && !stadiumVideosViewController) {
        stadiumVideosViewController = KQStadiumVideosViewController::initWithStadiumId(stadiumId_, headerHeight);
        stadiumVideosViewController->v_delegate = std::static_pointer_cast<StadiumVideosDelegate>(screen);
        createSubView(stadiumVideosViewController->view(), 1);
    } else if (index == 2 && !stadiumCompetitionViewController) {
        auto& maker = KQShellScreens::stadiumGames();
        // The games page comes from a registered maker. With none registered a plain screen takes
        // its slot; it fails the cast below, gets no delegate, and scrollViewOfPage answers null
        // for it.
        stadiumCompetitionViewController = maker ? maker(screen, stadiumId_) : KQShellScreens::plainScreen("");
        if (auto page = std::dynamic_pointer_cast<KQStadiumGamesPage>(stadiumCompetitionViewController))
            page->setC_delegate(std::static_pointer_cast<stadiumComeptitionDelegate>(screen));
        createSubView(stadiumCompetitionViewController->view(), 2);
    }
}

// Null means the page is not created yet or has no scroll view known here. The caller has to
// handle that.
std::shared_ptr<ScrollView> KQStadiumDetailViewController::scrollViewOfPage(long long index) const {
    if (index == 0 && stadiumIntroduceViewController) return stadiumIntroduceViewController->mainScrollView;
    if (index == 1 && stadiumVideosViewController) return stadiumVideosViewController->myTableView;
    auto games = std::dynamic_pointer_cast<KQStadiumGamesPage>(stadiumCompetitionViewController);
    if (index == 2 && games) return games->gamesTableView();
    return nullptr;
}

void KQStadiumDetailViewController::JHeaderMenuSelectedAtIndex(long long index) {
    // Also protects venues with a single tab, where indexes 1 and 2 have no slot in the scroll
    // view.
    if (index < 0 || index >= static_cast<long long>(titles_.size())) return;
    currentPage_ = index;
    createVCWithIndex(index);
    auto scroll = scrollViewOfPage(index);
    // The page being left keeps its vertical position, so the header can be restored to match when
    // its tab is chosen again.
    if (lastScrollView_) lastScrollView_->setContentOffset(Point(0, lastScrollView_->contentOffset().y), false);
    lastScrollView_ = scroll;
    auto screen = self();
    // Pages scroll independently, so the header is moved to fit the new page's own offset. A page
    // without a scroll view counts as offset 0, which lies beyond the collapsed limit, so the
    // header closes up with the menu at y 64.
    const Point offset = scroll ? scroll->contentOffset() : Point(0, 0);
    View::animate(0.25, [screen, offset] { screen->headerAnimationWithContentOfSet(offset); });
    const double x = static_cast<double>(index) * platform::Device::screenSize().width;
    View::animate(0.25, [screen, x] { screen->myScrollView_->setContentOffset(Point(x, 0)); });
}

// This callback and the two after it feed the same layout, so the three kinds of page move the
// header in the same way.
void KQStadiumDetailViewController::introduceScrollViewScrollWithContentOffSet(Point offset) {
    headerAnimationWithContentOfSet(offset);
}
void KQStadiumDetailViewController::stadiumVideosScrollViewScrollWithContentOffSet(Point offset) {
    headerAnimationWithContentOfSet(offset);
}
void KQStadiumDetailViewController::stadiumCompetitionScrollWithContentOffSet(Point offset) {
    headerAnimationWithContentOfSet(offset);
}

// The picture stands for the whole header in the null check, because the other header views are
// built together with it. Nothing moves before that.
void KQStadiumDetailViewController::headerAnimationWithContentOfSet(Point offset) {
    if (!icon_) return;
    const double W = platform::Device::screenSize().width;
    const Size name = nameSize(stadiumName_);
    const auto layout = headerLayoutFor(W, KQUtility::bgTopWHRatio(), HeaderMenuHeight_, name, offset);
    // Picture and menu keep their size and change only their y. The gradient and the play button
    // travel with the picture they are attached to, while the name strip is a separate view and
    // gets a frame of its own.
    Rect picture = icon_->frame();
    picture.origin.y = layout.pictureTop;
    icon_->setFrame(picture);
    Rect menu = menuBgView_->frame();
    menu.origin.y = layout.menuTop;
    menuBgView_->setFrame(menu);
    titleLabels_->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
    titleLabels_->setTextAlignment(TextAlignment::Center);
    stadiumNameScrollview_->setFrame(layout.strip);
    stadiumNameScrollview_->setContentSize(Size(name.width, 30));
    titleLabels_->setFrame(layout.label);
}

// ---- Favourite --------------------------------------------------------------------------

Json KQStadiumDetailViewController::favouriteParameters(const std::string& clientIdText) const {
    Json params = {{"bizId", stadiumId_}, {"bizType", "0"}, {"clientId", clientIdText}};
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    return params;
}

void KQStadiumDetailViewController::showCollectState() {
    // An answer can arrive before the header is built. There is no button to redraw then, and
    // initHeaderView reads the flag when it creates one.
    if (collectBtn_) collectBtn_->setImage(Image::named(isCollectStadium ? "收藏_on.png" : "收藏_off.png"));
}

void KQStadiumDetailViewController::checkStadiumIsFavorited() {
    if (stadiumId_.empty()) return;
    // The callbacks hold the screen strongly, so it stays alive until the request has ended even
    // if the user has left it.
    auto screen = self();
    KQHttpHelper::create()->send(
        kqop::checkIsFavorite, favouriteParameters(KQUtility::clientId()),
        [screen](std::shared_ptr<KQResultModel>& check) {
            // Only the text "1" means favourite; other values clear the flag.
            screen->isCollectStadium = check->hasFavorite() == "1";
            screen->showCollectState();
        },
        [screen](const KQApiError& error) {
            if (error.answered()) screen->showCollectState();
        });
}

// The direction follows the last confirmed state. The flag does not flip on the press itself, so a
// failed request leaves the button as it was and the next press tries the same action again.
void KQStadiumDetailViewController::clickCollect() {
    if (isCollectStadium) clickquxiao();
    else clickcoll();
}

void KQStadiumDetailViewController::clickcoll() {
    const Json params = stadiumId_.empty() ? Json::object() : favouriteParameters(clientId_);
    // Adding and removing share one helper, created by whichever is used first.
    if (!collectHelper_) collectHelper_ = KQHttpHelper::create();
    auto screen = self();
    collectHelper_->send(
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
    const Json params = stadiumId_.empty() ? Json::object() : favouriteParameters(clientId_);
    if (!collectHelper_) collectHelper_ = KQHttpHelper::create();
    auto screen = self();
    collectHelper_->send(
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
    // Set before sending, so a second call cannot append the same courts to stadiumArray again
    // while the first answer is still on its way.
    courtListRequested_ = true;
    if (!helper_) helper_ = KQHttpHelper::create();
    auto screen = self();
    // The courts are taken from any answer that holds them, whatever its code.
    helper_->sendWhateverTheCode(kqop::getCourtList, Json{{"stadiumId", stadiumId_}},
                                 [screen](std::shared_ptr<KQCourtListModel>& courts) {
                                     // An empty answer leaves the stadium record unset and the
                                     // court list empty. playMovie copes with both.
                                     if (!courts) return;
                                     screen->stadiumDic_ = courts->stadium();
                                     for (const auto& court : courts->courtList()) {
                                         const auto& cameras = court->cameraList();
                                         // Courts without cameras are dropped here, so the viewer
                                         // receives only courts it has cameras for.
                                         if (cameras && !cameras->empty()) screen->stadiumArray.push_back(court);
                                     }
                                 });
}

// The fallbacks differ when there is no result. The marks get an empty record, so no operation
// mark is drawn, while the play button is decided by the venue the screen was opened with.
void KQStadiumDetailViewController::requestFinishedWithResult(const std::shared_ptr<Model>& result) {
    if (KQUtility::kelvoVIP()) addhardwareStatusForVIP(result ? result : Model::initWithDictionary(Json::object()));
    addPlayButtonFor(result ? result : stadiumModel_);
}

void KQStadiumDetailViewController::addhardwareStatusForVIP(const std::shared_ptr<Model>& record) {
    const Rect strip = stadiumNameScrollview_->frame();
    // Earlier marks are taken down first, so calling this again replaces them instead of stacking
    // new ones on the picture.
    if (operationImageView_) operationImageView_->removeFromSuperview();
    if (enableHardwareImageView_) enableHardwareImageView_->removeFromSuperview();
    operationImageView_.reset();
    enableHardwareImageView_.reset();
    if (record && record->operation() == "1") {
        // The mark is 20 high and starts 30 above the name strip, which leaves a gap of 10 between
        // them.
        operationImageView_ = std::make_shared<ImageView>(Rect(strip.x(), strip.y() - 30, 60, 20));
        operationImageView_->setImage(Image::named("ico_秘籍_启用运营.png"));
        icon_->addSubview(operationImageView_);
    }
    if (!stadiumModel_) return;
    // The live mark depends on the venue the screen was opened with, not on the record passed in.
    for (const auto& entry : stadiumModel_->businessList()) {
        if (!entry || !entry->isLive()) continue;
        // The live mark stands to the right of the operation mark if there is one, otherwise in
        // its place. With the strip at x 15 that means x 85 (15 + 60 + 10) or x 15.
        const Rect frame = operationImageView_ ? Rect(operationImageView_->frame().maxX() + 10,
                                                      operationImageView_->frame().y(), 60, 20)
                                               : Rect(strip.x(), strip.y() - 30, 60, 20);
        // Several live entries still give one mark, since each replaces the one before it.
        if (enableHardwareImageView_) enableHardwareImageView_->removeFromSuperview();
        enableHardwareImageView_ = std::make_shared<ImageView>(frame);
        enableHardwareImageView_->setImage(Image::named("ico_秘籍.png"));
        icon_->addSubview(enableHardwareImageView_);
    }
}

// Needs both the VIP setting and at least one ready entry. If either is lacking it returns before
// touching the picture, so a button from an earlier call stays.
void KQStadiumDetailViewController::addPlayButtonFor(const std::shared_ptr<Model>& record) {
    if (!KQUtility::kelvoVIP() || !record) return;
    const auto& list = record->businessList();
    if (std::none_of(list.begin(), list.end(), isReadyEntry)) return;
    const double W = platform::Device::screenSize().width, I = pictureHeight();
    if (playButton_) playButton_->removeFromSuperview();
    // Centred on the picture: on a 320 by 180 picture the 100 by 70 button starts at (110, 55).
    playButton_ = std::make_shared<Button>(Rect(W / 2 - 50, I / 2 - 35, 100, 70));
    playButton_->setImage(Image::named("icon_videotop_play.png"));
    playButton_->setImageEdgeInsets(EdgeInsets(5, 20, 5, 20));
    playButton_->showsTouchWhenHighlighted = true;
    std::weak_ptr<KQStadiumDetailViewController> weak = self();
    playButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->playMovie();
        },
        ControlEventTouchUpInside);
    icon_->addSubview(playButton_);
}

// The viewer gets whatever the court request has delivered by now. If the answer is still pending,
// the court list is empty and a default stadium record takes the place of the missing one.
void KQStadiumDetailViewController::playMovie() {
    auto& maker = KQShellScreens::cameraViewer();
    auto viewer = maker
                      ? maker(stadiumArray, stadiumName_, stadiumModel_ ? stadiumModel_->mainLivePath() : std::string(),
                              stadiumDic_ ? *stadiumDic_ : KQCourtStadiumModel())
                      : KQShellScreens::missingScreen();
    if (!viewer) return;
    // The status bar is hidden and the registered hook called only in the completion of the
    // presentation. The closure holds the viewer, so it is still there for the hook.
    presentViewController(viewer, true, [viewer] {
        Application::shared().setStatusBarHidden(true);
        if (auto& presented = KQShellScreens::cameraViewerPresented()) presented(viewer);
    });
}

void KQStadiumDetailViewController::backHome() {
    UsageStatistics::shared().beginLogPageView(pageName.value_or(std::string()));
    // Without a navigation controller there is nothing to pop and the screen stays.
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}
