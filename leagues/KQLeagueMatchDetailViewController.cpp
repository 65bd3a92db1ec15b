/*
 * Shows one league as a navigation bar, a picture with a tab menu, and a sideways scroll view with
 * a screen-wide slot per tab. viewDidLoad builds the fixed parts and asks for the league's
 * details; the menu and first tab wait for that request to end, well or badly. Tabs are made when
 * first selected and then kept. Their lists report scrolling back here, and the offset slides the
 * header under the bar. The favourite button and the share panel work from the same league record,
 * model_.
 */
#include "leagues/KQLeagueMatchDetailViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQResultModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Settings.h"
#include "platform/kits/ShareKit.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQShellScreens.h"
#include "widgets/KQShareView.h"
#include "widgets/ToastInfo.h"
#include "widgets/VNAlertView.h"

using namespace platform;

namespace {

double detailScreenWidth() { return Device::screenSize().width; }
double screenHeight() { return Device::screenSize().height; }
// The picture is 4/9 of the width high: 160 points on a 360-point screen.
double detailPictureHeight() { return detailScreenWidth() * 4 / 9; }

// Callers append paths that begin with a slash, so trailing slashes are removed to avoid doubled
// ones.
std::string mobileSite() {
    std::string site = Settings::shared().string("share.mobileSite");
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site;
}

// The text without its first `count` characters.
std::string dropCharacters(const std::string& text, size_t count) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. Skipping them
        // counts characters, not bytes, so "年" counts once although it takes three bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == count) return text.substr(i);
            ++chars;
        }
    }
    // Reached when the text has `count` characters or fewer, so nothing is left.
    return {};
}

// Without a blank, find() returns npos and substr() yields the whole text.
std::string beforeFirstBlank(const std::string& text) { return text.substr(0, text.find(' ')); }

}  // namespace

std::shared_ptr<KQLeagueMatchDetailViewController> KQLeagueMatchDetailViewController::initWithLeagueModel(
    const std::shared_ptr<KQLeagueModel>& model) {
    auto page = std::make_shared<KQLeagueMatchDetailViewController>();
    // A null league becomes an empty record, so the rest of the class can use model_ without
    // checking it.
    page->model_ = model ? model : std::make_shared<KQLeagueModel>();
    page->canShowNoNetAlert = true;
    return page;
}

KQLeagueMatchDetailViewController::KQLeagueMatchDetailViewController() = default;
KQLeagueMatchDetailViewController::~KQLeagueMatchDetailViewController() = default;

std::shared_ptr<KQLeagueMatchDetailViewController> KQLeagueMatchDetailViewController::self() {
    // Needs a shared_ptr to own the page already, so this must not be called from the constructor.
    return std::static_pointer_cast<KQLeagueMatchDetailViewController>(shared_from_this());
}

unsigned KQLeagueMatchDetailViewController::supportedInterfaceOrientations() const {
    return InterfaceOrientationMaskPortrait;
}

void KQLeagueMatchDetailViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    // The order sets the layers: the tab area at the bottom, the header over it, and the bar on
    // top, so the header can slide up beneath the bar. The scroll view and header must also exist
    // before the league request ends, because its completion fills them.
    createScrollView();
    createHeaderLeagueImageViewAndTabBarView();
    createHeaderView();
    const double W = detailScreenWidth(), H = screenHeight(), P = detailPictureHeight();
    // The loading view covers the area below the picture. On a 360 by 640 screen it starts at 204
    // and is 372 high. It goes away when the league request ends.
    addActivityOnSuperView(view(), Rect(0, P + 44, W, H - (P + 44) - 64));
    requestLeagueInfo();
    checkLeaguehasFavorited();
}

void KQLeagueMatchDetailViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    Application::shared().setStatusBarHidden(false);
}

void KQLeagueMatchDetailViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("league_info");
}

void KQLeagueMatchDetailViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("league_info");
}

// ---- Layout -----------------------------------------------------------------

void KQLeagueMatchDetailViewController::createScrollView() {
    const double W = detailScreenWidth(), H = screenHeight();
    // Starts below the 64-point bar. The content size stays unset until createHeaderMenu knows how
    // many tabs there are.
    myScrollView_ = std::make_shared<ScrollView>(Rect(0, 64, W, H - 64));
    myScrollView_->pagingEnabled = true;
    myScrollView_->showsHorizontalScrollIndicator = false;
    myScrollView_->bounces = false;
    // The user can't swipe between tabs; the offset is moved by JHeaderMenuSelectedAtIndex, which
    // keeps the menu and the visible tab together.
    myScrollView_->setScrollEnabled(false);
    view()->addSubview(myScrollView_);
}

void KQLeagueMatchDetailViewController::createHeaderLeagueImageViewAndTabBarView() {
    const double W = detailScreenWidth(), P = detailPictureHeight();
    // The height is the picture plus 44 points of menu and 3 of shadow; createHeaderMenu adds
    // those two later.
    headerView_ = std::make_shared<View>(Rect(0, 64, W, P + 47));
    headerView_->setBackgroundColor(Color::rgb(238, 238, 238));
    leagueImageView_ = std::make_shared<ImageView>(Rect(0, 0, W, P));
    leagueImageView_->setContentMode(ContentMode::ScaleAspectFill);
    // Aspect fill can draw beyond the frame, so the overflow is cut off before it reaches the
    // menu.
    leagueImageView_->setClipsToBounds(true);
    // With no address there is nothing to load, so the failure picture is shown at once.
    if (model_->logoUrl().empty()) {
        leagueImageView_->setImage(Image::named("加载失败"));
    } else {
        KQUtility::setImageForImageView(leagueImageView_, model_->logoUrl(), "加载中", "加载失败");
    }
    headerView_->addSubview(leagueImageView_);
    view()->addSubview(headerView_);
}

void KQLeagueMatchDetailViewController::createHeaderView() {
    const double W = detailScreenWidth();
    auto bar = std::make_shared<View>(Rect(0, 0, W, 64));
    bar->setBackgroundColor(KQUtility::navigationBarColor());
    // The page owns its view and so the buttons. A strong pointer in their handlers would form a
    // cycle and keep the page alive for good.
    std::weak_ptr<KQLeagueMatchDetailViewController> weak = self();
    auto button = [&](const Rect& frame, const std::string& image,
                      std::function<void(KQLeagueMatchDetailViewController&)> act) {
        auto b = std::make_shared<Button>(frame, ButtonType::Custom);
        b->setImage(Image::named(image));
        b->addTarget(
            this,
            [weak, act](Control*, unsigned) {
                if (auto me = weak.lock()) act(*me);
            },
            ControlEventTouchUpInside);
        bar->addSubview(b);
        return b;
    };
    button(Rect(0, 20, 44, 44), "icon_back.png", [](KQLeagueMatchDetailViewController& me) { me.leftButtonClicked(); });
    button(Rect(W - 88, 20, 44, 44), "icon_share.png",
           [](KQLeagueMatchDetailViewController& me) { me.rightButtonClicked(); });
    // Starts from the state known now; the answer to checkLeaguehasFavorited() corrects the icon
    // later.
    collectBtn_ = button(Rect(W - 44, 20, 44, 44), isCollectLeague_ ? "icon_favorite_on.png" : "icon_favorite.png",
                         [](KQLeagueMatchDetailViewController& me) { me.collectBtnClicked(); });

    const Font font = KQUtility::NavigationBarTitleFont();
    const std::string name = model_->leagueName();
    const double width = KQUtility::getStringSizeWithTextFont(font, 10000, name).width;
    auto makeLabel = [&](const Rect& frame) {
        auto label = std::make_shared<Label>(frame);
        label->setText(name);
        label->setFont(font);
        label->setTextColor(Color::white());
        label->setTextAlignment(TextAlignment::Center);
        return label;
    };
    // Leaves 90 points free on either side, enough for the two 44-point buttons on the right. On a
    // 375-point screen a name up to 285 wide is centred; a longer one goes into a strip that can
    // be scrolled sideways.
    if (width <= W - 180) {
        bar->addSubview(makeLabel(Rect(90, 20, W - 180, 44)));
    } else {
        auto strip = std::make_shared<ScrollView>(Rect(90, 20, W - 180, 44));
        strip->showsHorizontalScrollIndicator = false;
        strip->showsVerticalScrollIndicator = false;
        strip->setContentSize(Size(width, 44));
        strip->addSubview(makeLabel(Rect(0, 0, width, 44)));
        bar->addSubview(strip);
    }
    view()->addSubview(bar);
}

std::vector<std::string> KQLeagueMatchDetailViewController::tabTitles(const KQLeagueModel& league) {
    // A title's position is its tab index, and the switches in createItemWithPageIndex and
    // listOfTab rely on this order. Videos come last so that leaving them out shifts no other tab.
    std::vector<std::string> titles = {"赛程", "参赛球队", "统计"};
    if (league.videoIsOnShelf() == "1") titles.push_back("视频");
    return titles;
}

void KQLeagueMatchDetailViewController::createHeaderMenu() {
    const double W = detailScreenWidth(), P = detailPictureHeight();
    // One screen width per title: four tabs at 360 points give 1440. The height of 0 leaves
    // nothing to scroll vertically.
    myScrollView_->setContentSize(Size(W * titleArray_.size(), 0));
    auto shadow = std::make_shared<ImageView>(Rect(0, P + 44, W, 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    shadow->setBackgroundColor(Color::clear());
    headerView_->addSubview(shadow);
    headerMenu_ = JHeaderMenu::initWithFrame(Rect(0, P, W, 44), titleArray_, 0, 1, false);
    headerMenu_->setBackgroundColor(Color::rgb(213, 213, 213));
    headerMenu_->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(self()));
    headerView_->addSubview(headerMenu_);
    // Opens the schedule by the same path as a tap on the menu. Since this runs after the request
    // has ended, the tab is made with the refreshed record if one came.
    JHeaderMenuSelectedAtIndex(0);
}

// ---- Requests ---------------------------------------------------------------

void KQLeagueMatchDetailViewController::requestLeagueInfo() {
    const Json params = {{"leagueId", model_->leagueId()}, {"clientId", KQUtility::clientId()}};
    auto helper = KQHttpHelper::create();
    // The callbacks hold the page strongly, so it stays alive until the request ends even if the
    // user has left it.
    auto me = self();
    // Shared by success and failure, so a failed request still gives a usable page built from the
    // record passed in. The titles must be set before createHeaderMenu reads them.
    auto done = [me] {
        me->removeActivityView();
        me->titleArray_ = tabTitles(*me->model_);
        me->createHeaderMenu();
    };
    helper->send(
        kqop::getLeagueInfo, params,
        [me, done](std::shared_ptr<KQLeagueModel>& fresh) {
            // An answer without the league keeps the one on show.
            if (fresh) {
                const char* from = "yyyy-MM-dd HH:mm:ss";
                // Turns "2024-03-05 10:00:00" into "2024年3月5日", the form shareDateRange later
                // shortens. A date that can't be converted becomes empty.
                fresh->setStartDate(
                    KQUtility::getDateStringWithOldDate(fresh->startDate(), from, "yyyy年M月d日").value_or(""));
                fresh->setEndDate(
                    KQUtility::getDateStringWithOldDate(fresh->endDate(), from, "yyyy年M月d日").value_or(""));
                me->model_ = fresh;
            }
            // Runs after model_ is replaced, because the tab titles depend on the record's video
            // flag.
            done();
        },
        [done](const KQApiError&) { done(); });
}

Json KQLeagueMatchDetailViewController::favouriteParameters(bool bizTypeAsText) const {
    Json params = {{"bizId", model_->leagueId()}, {"clientId", KQUtility::clientId()}};
    // The check sends the type as text, while adding and removing send it as a number.
    params["bizType"] = bizTypeAsText ? Json("5") : Json(5);
    // Without a login the request identifies the user by clientId alone.
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    return params;
}

void KQLeagueMatchDetailViewController::checkLeaguehasFavorited() {
    auto helper = KQHttpHelper::create();
    auto me = self();
    helper->send(
        kqop::checkIsFavorite, favouriteParameters(true),
        [me](std::shared_ptr<KQResultModel>& check) {
            me->isCollectLeague_ = check->hasFavorite() == "1";
            me->changeCollectButtonState(me->isCollectLeague_);
        },
        [](const KQApiError&) {});
}

void KQLeagueMatchDetailViewController::changeCollectButtonState(bool isCollect) {
    if (collectBtn_) collectBtn_->setImage(Image::named(isCollect ? "icon_favorite_on.png" : "icon_favorite.png"));
}

void KQLeagueMatchDetailViewController::collectBtnClicked() {
    // Made on the first tap and kept, so later taps reuse the same helper.
    if (!collectHelper_) collectHelper_ = KQHttpHelper::create();
    auto me = self();
    // The flag picks the request, and it changes, along with the icon, only in a confirmed answer.
    // A refusal or an error leaves both as they were and shows a toast.
    if (isCollectLeague_) {
        collectHelper_->send(
            kqop::removeBizFavorite, favouriteParameters(false),
            [me](bool& confirmed) {
                if (!confirmed) {
                    ToastInfo::showInfo(me->view(), "取消收藏失败", true);
                    return;
                }
                ToastInfo::showInfo(me->view(), "取消收藏", true);
                me->changeCollectButtonState(false);
                me->isCollectLeague_ = false;
            },
            [me](const KQApiError&) { ToastInfo::showInfo(me->view(), "取消收藏失败", true); });
    } else {
        collectHelper_->send(
            kqop::addBizFavorite, favouriteParameters(false),
            [me](bool& confirmed) {
                if (!confirmed) {
                    ToastInfo::showInfo(me->view(), "未收藏成功", true);
                    return;
                }
                me->changeCollectButtonState(true);
                ToastInfo::showInfo(me->view(), "收藏成功", true);
                me->isCollectLeague_ = true;
            },
            [me](const KQApiError&) { ToastInfo::showInfo(me->view(), "未收藏成功", true); });
    }
}

// ---- Tabs and header --------------------------------------------------------

KQLeagueSchedulePage* KQLeagueMatchDetailViewController::schedule() const {
    // The slot's maker returns a general screen, so the schedule interface has to be looked up.
    // The result is null before the tab is opened, or if the screen lacks that interface.
    return dynamic_cast<KQLeagueSchedulePage*>(AgendaViewController_.get());
}

// Gives the list whose offset places the header, or null when the tab isn't made yet or its screen
// offers no such list.
std::shared_ptr<ScrollView> KQLeagueMatchDetailViewController::listOfTab(long index) const {
    switch (index) {
        case 0: {
            auto* page = schedule();
            return page ? page->scheduleTableView() : nullptr;
        }
        case 1: return LeagueTeamsViewController_ ? LeagueTeamsViewController_->teamTableView() : nullptr;
        case 2: return statisticsViewController_ ? statisticsViewController_->tableView() : nullptr;
        case 3: {
            auto* page = dynamic_cast<KQGameDetailPage*>(videoViewController_.get());
            return page ? page->pageScrollView() : nullptr;
        }
        default: return nullptr;
    }
}

void KQLeagueMatchDetailViewController::JHeaderMenuSelectedAtIndex(long long index) {
    // Makes the tab first, so its content is in place when the scroll view slides to it.
    createItemWithPageIndex(static_cast<long>(index));
    auto scroll = myScrollView_;
    const double x = index * detailScreenWidth();
    View::animate(0.25, [scroll, x] { scroll->setContentOffset(Point(x, 0)); });
}

void KQLeagueMatchDetailViewController::createItemWithPageIndex(long index) {
    // Also turns away the video index when the league has no video tab, and any index before the
    // titles are set.
    if (index < 0 || static_cast<size_t>(index) >= titleArray_.size()) return;
    // Stays null when the tab already exists, so its view is not added a second time below.
    std::shared_ptr<ViewController> created;
    auto me = self();
    switch (index) {
        case 0:
            if (!AgendaViewController_) {
                auto& maker = KQShellScreens::leagueSchedule();
                // An empty slot in the shell gives its substitute screen, so the tab still has
                // something to show.
                AgendaViewController_ = maker ? maker(model_) : KQShellScreens::missingScreen();
                if (auto* page = schedule()) page->setA_delegate(std::static_pointer_cast<AgendaTableViewDelegate>(me));
                created = AgendaViewController_;
            }
            break;
        case 1:
            if (!LeagueTeamsViewController_) {
                LeagueTeamsViewController_ = std::make_shared<KQLeagueTeamsViewController>();
                LeagueTeamsViewController_->setL_delegate(std::static_pointer_cast<LeagueTeamsDelegate>(me));
                // The league is handed over before createSubView asks for the tab's view.
                LeagueTeamsViewController_->setLeagueModel(model_);
                created = LeagueTeamsViewController_;
            }
            break;
        case 2:
            if (!statisticsViewController_) {
                // Football is passed as 1, and every other sport type, including an empty one, as
                // 0.
                statisticsViewController_ = KQLeagueMatchStatisticViewController::initWithSportType(
                    model_->sportType() == "football" ? 1 : 0, model_);
                statisticsViewController_->setDelegate(std::static_pointer_cast<statisticsDelegate>(me));
                created = statisticsViewController_;
            }
            break;
        case 3:
            if (!videoViewController_) {
                auto& maker = KQShellScreens::commonVideoPage();
                videoViewController_ = maker ? maker(3, model_->leagueId()) : KQShellScreens::missingScreen();
                if (auto* page = dynamic_cast<KQGameDetailPage*>(videoViewController_.get()))
                    page->setPageListener(std::static_pointer_cast<KQGameDetailPageListener>(me));
                created = videoViewController_;
            }
            break;
    }
    if (created) createSubView(created, index);
    // The list being left keeps its vertical position; just its sideways offset returns to 0,
    // without animation.
    if (lastScrollView_) lastScrollView_->setContentOffset(Point(0, lastScrollView_->contentOffset().y), false);
    lastScrollView_ = listOfTab(index);
    // The header takes the position that suits the new tab's list, since each list keeps its own
    // offset. Without a list it goes to the fully lowered position, -204 at a width of 360.
    const double y = lastScrollView_ ? lastScrollView_->contentOffset().y : -(detailPictureHeight() + 44);
    View::animate(0.25, [me, y] { me->headerAnimationWithContentOfSet(y); });
}

void KQLeagueMatchDetailViewController::createSubView(const std::shared_ptr<ViewController>& tab, long index) {
    const double W = detailScreenWidth();
    // The holder sits at the tab's slot in the scroll view: tab 2 at a width of 360 starts at 720,
    // matching the offset set on selection.
    auto holder = std::make_shared<View>(Rect(index * W, 0, W, myScrollView_->frame().height()));
    myScrollView_->addSubview(holder);
    holder->addSubview(tab->view());
}

void KQLeagueMatchDetailViewController::headerAnimationWithContentOfSet(double y) {
    if (!headerView_) return;
    const float lower = -static_cast<float>(detailPictureHeight()) - 44.0f;
    // Keeps the header between fully lowered and fully raised, however far the list scrolls. At a
    // width of 360 the limits are -204 and -44.
    y = std::min(std::max(y, static_cast<double>(lower)), -44.0);
    Rect frame = headerView_->frame();
    const double h = detailPictureHeight() + 47;
    // At a width of 360, h is 207. An offset of -204 puts the header's top at 61, and -44 puts it
    // at -99, which leaves the picture behind the bar and the menu's top at 61.
    headerView_->setFrame(Rect(frame.x(), 64 - h - y, frame.width(), h));
}

// This and the three callbacks below serve one tab each and share the same movement; the sideways
// part of the offset is ignored.
void KQLeagueMatchDetailViewController::agendaTableViewScrollWithContentOffSet(Point offset) {
    headerAnimationWithContentOfSet(offset.y);
}

void KQLeagueMatchDetailViewController::leagueTeamsTableViewScrollWithContentOffSet(Point offset) {
    headerAnimationWithContentOfSet(offset.y);
}

void KQLeagueMatchDetailViewController::statisticsTableScrollWithContentOffSet(Point offset) {
    headerAnimationWithContentOfSet(offset.y);
}

void KQLeagueMatchDetailViewController::videoScrollViewScrollWithContentOffSet(Point offset) {
    headerAnimationWithContentOfSet(offset.y);
}

// ---- Bar buttons ------------------------------------------------------------

void KQLeagueMatchDetailViewController::leftButtonClicked() {
    // Does nothing when the page isn't on a navigation stack.
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

std::string KQLeagueMatchDetailViewController::leagueShareUrl(const std::string& leagueId) {
    // The link already carries a query, which lets showSharePanel add its channel with "&".
    return mobileSite() + "/league/" + leagueId + "?h_source=2";
}

std::string KQLeagueMatchDetailViewController::shareDateRange(const std::string& startDate, const std::string& endDate,
                                                              const std::string& year) {
    auto part = [&year](const std::string& date) {
        // Cuts off the time, which is still there when the record never went through the
        // conversion in requestLeagueInfo.
        std::string s = beforeFirstBlank(date);
        // Leaves out the given year with the character after it: for "2024", "2024年3月5日" becomes
        // "3月5日" and "2024-03-05" becomes "03-05". Dates of another year stay whole, as do all
        // dates when the year is empty.
        if (!year.empty() && s.find(year) != std::string::npos) s = dropCharacters(s, 5);
        return s;
    };
    return part(startDate) + "-" + part(endDate);
}

void KQLeagueMatchDetailViewController::rightButtonClicked() {
    // Without a connection the user gets an alert and the panel isn't opened.
    if (Reachability::internet().currentStatus() == Reachability::NotReachable) {
        VNAlertView::showAlertWithTitle("提示", "未连接到互联网，请检查网络配置", view());
        return;
    }
    // Must be set before showSharePanel, which copies it into the panel's link and text.
    shortUrl_ = leagueShareUrl(model_->leagueId());
    showSharePanel();
}

void KQLeagueMatchDetailViewController::showSharePanel() {
    // Begin and end are logged together, so the visit is recorded when the panel opens and nothing
    // has to be logged when it closes.
    KQUtility::pageStatisticsBeginLogPageView("share");
    KQUtility::pageStatisticsEndLogPageView("share");
    // The panel sits in this page's view tree, so it gets a weak pointer to the page, not one that
    // would keep it alive.
    auto panel = KQShareView::initWithFrame(view()->bounds(), weak_from_this(), KQShareView::League);
    view()->addSubview(panel);
    sharePanel_ = panel;
    const std::string D = shareDateRange(model_->startDate(), model_->endDate(), KQUtility::currentYear());
    const std::string name = model_->leagueName();
    const std::string title = D + " " + name + "-青岚运动馆";
    ShareKit::shared().setSupportedInterfaceOrientations(ShareKit::kOrientationPortrait);
    // The substitute is written into the record itself, so later readers of logoUrl() get it too.
    if (model_->logoUrl().empty()) model_->setLogoUrl("icon57.png");
    panel->setShareImageUrl(model_->logoUrl());
    panel->linkUrl = shortUrl_;
    panel->wechatTitle = title;
    panel->wechatTimeLineContext = title;
    // The description comes from the schedule's own league record, not from model_. If the
    // schedule isn't open or has no record, this text is left as the panel made it.
    if (auto* page = schedule(); page && page->scheduleLeagueModel())
        panel->wechatSessionContext = page->scheduleLeagueModel()->leagueDesc();
    panel->qqTitle = name;
    panel->qqContext = D + " 青岚运动馆为您播报全程联赛赛况";
    panel->qqZoneContext = panel->qqContext;
    // The text after the link continues its query, so shortUrl_ has to come directly before it.
    panel->sinaContext = D + " " + name + "-青岚运动馆为您播报全程联赛赛况 " + shortUrl_ +
                         "&channel=sina_weibo 下载青岚运动馆，关注更多精彩赛事：" + mobileSite() + "/download";
}
