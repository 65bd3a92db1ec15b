/*
 * Shows the games tab in one of two layouts, chosen by the current sport type. Ball sports get a
 * header menu over two paged holders, games and leagues, which createViewWithIndex fills on first
 * visit; "other" gets a plain title over a single games page. oldTypeString_ records the sport the
 * layout was built for, and viewWillAppear compares it with the current one to rebuild or reload.
 * Two flags put off reloading the page that is out of view until it is visited.
 */
#include "games/KQAllCompetitonViewController.h"

#include "foundation/KQUtility.h"
#include "games/KQBothCompetitionViewController.h"
#include "rows/games/KQGamesLook.h"
#include "platform/core/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Text.h"
#include "shell/KQShellScreens.h"
#include "widgets/PagedSlide.h"

using namespace platform;

namespace {
// Any sport string but "other" counts as a ball sport.
bool isBall(const std::string& sport) { return sport != "other"; }

// How many times a games tab came into view in this process (counted to 1).
int gAppearances = 0;
}  // namespace

std::shared_ptr<KQAllCompetitonViewController> KQAllCompetitonViewController::initCompetitionWithIndex(long index) {
    auto screen = std::make_shared<KQAllCompetitonViewController>();
    screen->currentPage_ = index;
    screen->canShowNoNetAlert = true;
    return screen;
}

// Made on first use and added to the view at that moment, so the first call fixes its depth:
// viewDidLoad makes it after the background and before the bar, which places it between them.
// Setting the delegate needs the screen to be held by a shared_ptr.
std::shared_ptr<ScrollView> KQAllCompetitonViewController::scrollArea() {
    if (!myScrollView_) {
        myScrollView_ = std::make_shared<ScrollView>();
        myScrollView_->pagingEnabled = true;
        myScrollView_->showsHorizontalScrollIndicator = false;
        myScrollView_->showsVerticalScrollIndicator = false;
        myScrollView_->bounces = false;
        myScrollView_->setBackgroundColor(Color::clear());
        myScrollView_->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(
            std::static_pointer_cast<KQAllCompetitonViewController>(shared_from_this())));
        view()->addSubview(myScrollView_);
    }
    return myScrollView_;
}

void KQAllCompetitonViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    auto background = std::make_shared<ImageView>(
        Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
    background->setImage(Image::named("bg.png"));
    view()->insertSubview(background, 0);

    isCompetitionNeedReloadData_ = false;
    isLeagueNeedReloadData_ = false;
    oldTypeString_ = KQUtility::getCurrentSportType();
    // The order matters: index 0 is the games page and index 1 the league page throughout.
    titleArray_ = {"比赛", "联赛"};

    // With the blurred bar the pages run the full height beneath it. Otherwise they start under
    // the 64-point bar and leave 50 points free at the bottom: a 568-point screen gives a height
    // of 454, from 64 to 518.
    if (KQUtility::isSystemBiggerThenEight())
        scrollArea()->setFrame(Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
    else
        scrollArea()->setFrame(
            Rect(0, 64, platform::Device::screenSize().width, platform::Device::screenSize().height - 114));

    createNavgationBar();
    if (oldTypeString_ == "other") createOtherCompetition();
    else createBallCompetition();

    // Added last because the header menu and the title span the full width and would cover it; the
    // layout methods bring it to the front again when they add theirs later.
    searchButton_ = std::make_shared<Button>(Rect(platform::Device::screenSize().width - 49, 20, 44, 44));
    searchButton_->setImage(Image::named("icon_Search Icon.png"));
    searchButton_->setImageEdgeInsets(EdgeInsets(14, 19, 15, 10));
    // The screen owns the button and the button keeps the action, so a strong capture would make a
    // cycle.
    std::weak_ptr<KQAllCompetitonViewController> weak = std::static_pointer_cast<KQAllCompetitonViewController>(
        shared_from_this());
    searchButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->searchButtonClicked();
        },
        ControlEventTouchUpInside);
    view()->addSubview(searchButton_);
}

// The holder goes in before the 64-point backgrounds and is 3 points taller, so the shadow at 64
// to 67 shows below them. The black layer has an opacity of 0.6 over the blur and 0.2 where there
// is none.
void KQAllCompetitonViewController::createNavgationBar() {
    auto holder = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 67));
    holder->setBackgroundColor(Color::clear());
    view()->addSubview(holder);
    if (KQUtility::isSystemBiggerThenEight()) {
        view()->addSubview(
            KQUtility::creatBlurEffectWithFrame(Rect(0, 0, platform::Device::screenSize().width, 64), 1));
        auto black = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 64));
        black->setBackgroundColor(Color(0, 0, 0, 0.6));
        view()->addSubview(black);
    } else {
        auto black = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 64));
        black->setBackgroundColor(Color(0, 0, 0, 0.2));
        view()->addSubview(black);
    }
    auto shadow = std::make_shared<ImageView>(Rect(0, 64, platform::Device::screenSize().width, 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    holder->addSubview(shadow);
}

// Page 1 on a 375-point screen starts at x = 375. The screen keeps no pointer to a holder;
// clearing the scroll area's subviews is what drops it.
std::shared_ptr<View> KQAllCompetitonViewController::addHolder(long page) {
    auto holder = std::make_shared<View>(Rect(platform::Device::screenSize().width * page, 0,
                                              platform::Device::screenSize().width, scrollArea()->frame().height()));
    holder->setBackgroundColor(Color::clear());
    scrollArea()->addSubview(holder);
    return holder;
}

// bothCompVC_ and leagueVC_ have to be null here, as they are at load and after
// createOtherCompetition. Otherwise createViewWithIndex would refresh pages whose holders were
// just removed instead of adding new ones.
void KQAllCompetitonViewController::createBallCompetition() {
    if (titleLabel_) {
        titleLabel_->removeFromSuperview();
        titleLabel_.reset();
    }
    if (bothOtherCompVC_) {
        bothOtherCompVC_->view()->removeFromSuperview();
        bothOtherCompVC_.reset();
    }
    auto subviews = scrollArea()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
    currentPage_ = 0;

    if (headerMenu_) headerMenu_->removeFromSuperview();
    headerMenu_ = JHeaderMenu::initWithFrame(Rect(0, 20, platform::Device::screenSize().width, 44), titleArray_,
                                             currentPage_, 0, 2, false);
    headerMenu_->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(
        std::static_pointer_cast<KQAllCompetitonViewController>(shared_from_this())));
    view()->addSubview(headerMenu_);
    if (searchButton_) view()->bringSubviewToFront(searchButton_.get());

    scrollArea()->setContentOffset(Point(platform::Device::screenSize().width * currentPage_, 0));
    scrollArea()->setContentSize(Size(platform::Device::screenSize().width * 2, scrollArea()->frame().height()));
    createViewWithIndex();
}

// Drops both ball pages along with their holders, so a return to a ball sport builds them anew.
// The content is one screen wide, which leaves nothing to page sideways.
void KQAllCompetitonViewController::createOtherCompetition() {
    if (headerMenu_) {
        headerMenu_->removeFromSuperview();
        headerMenu_.reset();
    }
    if (bothCompVC_) {
        bothCompVC_->view()->removeFromSuperview();
        bothCompVC_.reset();
    }
    if (leagueVC_) {
        leagueVC_->view()->removeFromSuperview();
        leagueVC_.reset();
    }
    auto subviews = scrollArea()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
    currentPage_ = 0;

    if (titleLabel_) titleLabel_->removeFromSuperview();
    titleLabel_ = std::make_shared<Label>(Rect(0, 20, platform::Device::screenSize().width, 44));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setFont(KQUtility::NavigationBarTitleFont());
    titleLabel_->setText("比赛");
    view()->addSubview(titleLabel_);
    if (searchButton_) view()->bringSubviewToFront(searchButton_.get());

    scrollArea()->setContentOffset(Point(0, 0));
    scrollArea()->setContentSize(Size(platform::Device::screenSize().width, scrollArea()->frame().height()));
    createOtherSportCompetition();
}

void KQAllCompetitonViewController::createOtherSportCompetition() {
    auto holder = addHolder(0);
    bothOtherCompVC_ = KQBothCompetitionViewController::initWithSuperViewController(shared_from_this());
    holder->addSubview(bothOtherCompVC_->view());
}

// Expects currentPage_ to be set already. A missing page is built with its holder, an existing one
// is reloaded if its flag is set; without the flag page 0 still updates today's games, while the
// league page is left as it is.
void KQAllCompetitonViewController::createViewWithIndex() {
    if (currentPage_ == 0) {
        if (bothCompVC_) {
            if (isCompetitionNeedReloadData_) {
                bothCompVC_->reloadAllCompetitionData();
                isCompetitionNeedReloadData_ = false;
            } else {
                changeTodayGameState();
            }
        } else {
            auto holder = addHolder(currentPage_);
            bothCompVC_ = KQBothCompetitionViewController::initWithSuperViewController(shared_from_this());
            holder->addSubview(bothCompVC_->view());
        }
    } else if (currentPage_ == 1) {
        if (!leagueVC_) {
            auto holder = addHolder(currentPage_);
            auto& maker = KQShellScreens::leagueList();
            leagueVC_ = maker ? maker() : KQShellScreens::missingScreen();
            leagueVC_->view()->setFrame(holder->bounds());
            holder->addSubview(leagueVC_->view());
        } else if (isLeagueNeedReloadData_) {
            reloadLeaguePage();
            isLeagueNeedReloadData_ = false;
        }
    }
}

std::shared_ptr<KQBothCompetitionViewController> KQAllCompetitonViewController::activeGamesPage() const {
    return oldTypeString_ == "other" ? bothOtherCompVC_ : bothCompVC_;
}

void KQAllCompetitonViewController::changeTodayGameState() {
    if (auto page = activeGamesPage()) page->updateTodayGamesOrReloadData();
}

// currentPage_ changes in the callback, so until that runs the field still names the page being
// left.
void KQAllCompetitonViewController::JHeaderMenuSelectedAtIndex(long long index) {
    widgets::slideToPage(scrollArea(), index, weak_from_this(), [this, index] {
        currentPage_ = static_cast<long>(index);
        createViewWithIndex();
    });
}

void KQAllCompetitonViewController::scrollViewDidScroll(ScrollView* scroll) {
    if (scroll != myScrollView_.get() || oldTypeString_ == "other") return;
    if (headerMenu_) headerMenu_->JheaderChangeTipViewWith(scroll->contentOffset().x);
}

// A paged scroll comes to rest on a multiple of the width, so an offset of 375 on a 375-point
// screen gives page 1 and 0 gives page 0.
void KQAllCompetitonViewController::scrollViewDidEndDecelerating(ScrollView* scroll) {
    if (scroll != myScrollView_.get() || oldTypeString_ == "other") return;
    currentPage_ = static_cast<long>(scroll->contentOffset().x / platform::Device::screenSize().width);
    if (headerMenu_) headerMenu_->changeSelectedItemWithIndex(currentPage_);
    createViewWithIndex();
}

void KQAllCompetitonViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    Application::shared().setStatusBarHidden(false);
    // The first appearance ends here, since viewDidLoad has just built the layout for the current
    // sport.
    if (gAppearances == 0) {
        gAppearances = 1;
        return;
    }
    const std::string sport = KQUtility::getCurrentSportType();
    if (sport != oldTypeString_) {
        // The old value is kept aside for the choice below. The field is updated before any
        // rebuilding because activeGamesPage and the scroll callbacks read it to tell which layout
        // is up.
        const std::string old = oldTypeString_;
        oldTypeString_ = sport;
        if (isBall(old) && !isBall(sport)) {
            createOtherCompetition();
        } else if (!isBall(old) && isBall(sport)) {
            createBallCompetition();
        } else if (currentPage_ == 0) {
            // From here both sports are ball sports, as two different strings cannot both be
            // "other". The page in view reloads now, and the other one is flagged for its next
            // visit if it exists; one not yet built needs no flag, since its first visit creates
            // it.
            if (headerMenu_) headerMenu_->changeSelectedItemWithIndex(0);
            if (bothCompVC_) bothCompVC_->reloadAllCompetitionData();
            isCompetitionNeedReloadData_ = false;
            if (leagueVC_) isLeagueNeedReloadData_ = true;
        } else if (currentPage_ == 1) {
            if (headerMenu_) {
                headerMenu_->changeSelectedItemWithIndex(1);
                headerMenu_->changeNormalItemWithIndex(0);
            }
            if (leagueVC_) reloadLeaguePage();
            isLeagueNeedReloadData_ = false;
            if (bothCompVC_) isCompetitionNeedReloadData_ = true;
        }
        return;
    }
    auto page = activeGamesPage();
    // This is the games page's own inner page number, not this screen's currentPage_.
    if (page && page->currentPage() == 0) changeTodayGameState();
}

void KQAllCompetitonViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    // Paired by name with the end call in viewDidDisappear; change both together.
    KQUtility::pageStatisticsBeginLogPageView("match_list");
}

void KQAllCompetitonViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("match_list");
}

void KQAllCompetitonViewController::reloadLeaguePage() {
    if (auto& reload = KQShellScreens::leagueListReload(); reload && leagueVC_) reload(leagueVC_);
}

void KQAllCompetitonViewController::searchButtonClicked() {
    // Type 1 (leagues first) while the league page is in view.
    const int searchType = KQUtility::getCurrentSportType() != "other" && currentPage_ == 1 ? 1 : 0;
    // Without a navigation controller there is nothing to push onto, and the tap is ignored.
    auto nav = navigationController();
    if (!nav) return;
    auto& maker = KQShellScreens::allSearch();
    nav->pushViewController(maker ? maker(searchType) : KQShellScreens::missingScreen(), true);
}
