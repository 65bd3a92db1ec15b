/*
 * Builds a two-page chart screen and keeps currentPage_, the tab menu and the paged scroll view in
 * step. viewDidLoad lays out the title bar, the menu and the scroll area, and the last of these
 * makes the first page's list. A tab tap slides the scroll view and stores the page in a callback,
 * while a swipe stores the page once the movement has come to rest and then tells the menu. Both
 * ways end in createViewWithPageIndex, which makes a page's list on the first visit and keeps it
 * for later ones.
 */
#include "replay/KQVisualChartViewController.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "replay/KQCommonVideoChartViewController.h"
#include "widgets/PagedSlide.h"

using platform::Color;
using platform::Rect;

KQVisualChartViewController::KQVisualChartViewController() = default;
KQVisualChartViewController::~KQVisualChartViewController() = default;

KQVisualChartViewController::Ptr KQVisualChartViewController::initWithChartType(long chartType) {
    auto screen = std::make_shared<KQVisualChartViewController>();
    screen->chartType_ = chartType;
    return screen;
}

// Needs an object owned by a shared_ptr, as initWithChartType makes it, so it cannot be used in
// the constructor.
KQVisualChartViewController::Ptr KQVisualChartViewController::self() {
    return std::static_pointer_cast<KQVisualChartViewController>(shared_from_this());
}

void KQVisualChartViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const double W = platform::Device::screenSize().width;
    view()->setBackgroundColor(Color::white());
    auto bar = std::make_shared<platform::View>(Rect(0, 0, W, 64));
    bar->setBackgroundColor(Color(34 / 255.0, 34 / 255.0, 34 / 255.0, 1));
    auto back = std::make_shared<platform::Button>(Rect(0, 0, 100, 64));
    back->setImage(platform::Image::named("icon_back.png"));
    back->setImageEdgeInsets(platform::EdgeInsets(20, -54, 0, 0));
    // The view tree holds the button and its action, so a strong pointer captured there would let
    // the screen keep itself alive.
    std::weak_ptr<KQVisualChartViewController> weak = self();
    back->addTarget(
        this,
        [weak](platform::Control*, unsigned) {
            if (auto me = weak.lock()) me->backSetView();
        },
        platform::ControlEventTouchUpInside);
    bar->addSubview(back);
    auto title = std::make_shared<platform::Label>(Rect(100, 20, W - 200, 44));
    title->setText("视频排行");
    title->setFont(KQUtility::NavigationBarTitleFont());
    title->setTextColor(Color::white());
    title->setTextAlignment(platform::TextAlignment::Center);
    bar->addSubview(title);
    view()->addSubview(bar);
    // The menu has to come first: it fills titleArray_, and initScrollView takes the content width
    // from the number of titles.
    initTabBarView();
    initScrollView();
}

void KQVisualChartViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView(kPageName);
}

void KQVisualChartViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView(kPageName);
}

void KQVisualChartViewController::backSetView() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void KQVisualChartViewController::initTabBarView() {
    // The order is the page numbering: index 0 goes with ThreeDaysChartVC_ and index 1 with
    // SevenDaysChartVC_.
    titleArray_ = {"三日排行榜", "周排行榜"};
    headerMenu_ = JHeaderMenu::initWithFrame(Rect(0, 64, platform::Device::screenSize().width, 44), titleArray_,
                                             currentPage_, 1, true);
    headerMenu_->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(self()));
    view()->addSubview(headerMenu_);
}

void KQVisualChartViewController::initScrollView() {
    const double W = platform::Device::screenSize().width, H = platform::Device::screenSize().height;
    scrollView_ = std::make_shared<platform::ScrollView>(Rect(0, 108, W, H - 108));
    // One screen width per title: with W at 375 the two titles give a content width of 750. The
    // top of 108 is the 64 of the bar plus the 44 of the menu.
    scrollView_->setContentSize(platform::Size(W * static_cast<double>(titleArray_.size()), H - 108));
    scrollView_->setBackgroundColor(Color::clear());
    scrollView_->setDelegate(std::static_pointer_cast<platform::ScrollViewDelegate>(self()));
    scrollView_->pagingEnabled = true;
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->bounces = false;
    view()->addSubview(scrollView_);
    createViewWithPageIndex();
}

void KQVisualChartViewController::createViewWithPageIndex() {
    if (currentPage_ != 0 && currentPage_ != 1) return;
    // A reference, so the assignment below fills the member itself and the next visit to this page
    // returns early.
    auto& list = currentPage_ == 0 ? ThreeDaysChartVC_ : SevenDaysChartVC_;
    if (list) return;
    // With another chart type the page stays empty and its member stays null.
    if (chartType_ != 0 && chartType_ != 1) return;
    list = KQCommonVideoChartViewController::initWithSprotType(static_cast<unsigned long>(chartType_),
                                                               static_cast<unsigned long>(currentPage_), self());
    createView(list);
}

void KQVisualChartViewController::createView(const std::shared_ptr<KQCommonVideoChartViewController>& list) {
    const double W = platform::Device::screenSize().width;
    // The holder is placed by currentPage_, so that must still be the page `list` was made for.
    // With W at 375, page 1 starts at x 375.
    auto holder = std::make_shared<platform::View>(
        Rect(W * static_cast<double>(currentPage_), 0, W, scrollView_->frame().height()));
    holder->addSubview(list->view());
    scrollView_->addSubview(holder);
}

void KQVisualChartViewController::JHeaderMenuSelectedAtIndex(long long index) {
    // The page is stored in the callback, so currentPage_ names the old page until slideToPage
    // runs it. It has to be set before createViewWithPageIndex, which reads it.
    widgets::slideToPage(scrollView_, index, weak_from_this(), [this, index] {
        currentPage_ = static_cast<long>(index);
        createViewWithPageIndex();
    });
}

void KQVisualChartViewController::scrollViewDidScroll(platform::ScrollView* scroll) {
    // The menu gets the raw x offset in points, not a page number.
    if (headerMenu_ && scroll) headerMenu_->JheaderChangeTipViewWith(scroll->contentOffset().x);
}

void KQVisualChartViewController::scrollViewDidEndDecelerating(platform::ScrollView* scroll) {
    if (scroll != scrollView_.get()) return;
    // The cast drops the fraction: at width 375 an offset of 375 gives page 1, while 374 still
    // gives page 0.
    currentPage_ = static_cast<long>(scroll->contentOffset().x / platform::Device::screenSize().width);
    if (headerMenu_) headerMenu_->changeSelectedItemWithIndex(currentPage_);
    createViewWithPageIndex();
}
