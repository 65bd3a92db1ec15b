/*
 * Hosts two video lists side by side in a paged scroll view, under a title bar with a tab menu and
 * above a storage bar. A tab choice ends editing in the list being left, scrolls to the other page
 * and builds that page's list on its first visit. The editing flag and the page index are shared
 * by nearly all handlers: the title bar buttons read them to decide what a press means and which
 * list receives it. The lists report back through the delegate methods, which adjust the same
 * buttons.
 */
#include "cache/KQLocalVideoViewControllerManager.h"

#include <algorithm>
#include <cstdio>

#include "api/models/KQCachedFileModel.h"
#include "cache/KQCacheSizeText.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

using platform::Color;
using platform::Rect;

namespace {

const Color kButtonTitle = Color::rgb(151, 151, 151);
double screenW() { return platform::Device::screenSize().width; }
double screenH() { return platform::Device::screenSize().height; }

}  // namespace

KQLocalVideoViewControllerManager::Ptr KQLocalVideoViewControllerManager::init() {
    return std::make_shared<KQLocalVideoViewControllerManager>();
}

// Works only while a shared_ptr owns the screen, which init provides; it cannot be used in the
// constructor.
KQLocalVideoViewControllerManager::Ptr KQLocalVideoViewControllerManager::self() {
    return std::static_pointer_cast<KQLocalVideoViewControllerManager>(shared_from_this());
}

// From 1024 megabytes on the text switches to gigabytes, so 1536 reads "1.5G"; smaller values go
// through sizeText.
std::string KQLocalVideoViewControllerManager::memoryText(double megabytes) {
    if (megabytes < 1024) return kqcache::sizeText(megabytes);
    char text[64];
    std::snprintf(text, sizeof text, "%.1fG", megabytes / 1024);
    return text;
}

// Width of the used share of the bar: 100 used and 300 free on a 400 point screen give 100.
// Nothing used returns early, which also keeps the total above zero for the division. Negative
// free space counts as none, so the bar is then full.
double KQLocalVideoViewControllerManager::usedBarWidth(double screenWidth, double used, double free) {
    if (used <= 0) return 0;
    double total = used + std::max(free, 0.0);
    return std::clamp(screenWidth * used / total, 0.0, screenWidth);
}

void KQLocalVideoViewControllerManager::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    isEditing_ = false;
    currentPageIndex_ = 0;
    const double W = screenW();
    view()->setBackgroundColor(Color(0.94, 0.94, 0.94));

    titleBgView_ = std::make_shared<platform::View>(Rect(0, 0, W, 64));
    titleBgView_->setBackgroundColor(KQUtility::navigationBarColor());
    view()->addSubview(titleBgView_);
    titleLabel_ = std::make_shared<platform::Label>(Rect(0, 20, W, 44));
    titleLabel_->setText("本地视频");
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setFont(KQUtility::NavigationBarTitleFont());
    titleBgView_->addSubview(titleLabel_);

    // The buttons belong to the screen, so their handlers hold it weakly; a strong pointer would
    // form an ownership circle.
    std::weak_ptr<KQLocalVideoViewControllerManager> weak = self();
    leftItem_ = std::make_shared<platform::Button>(Rect(5, 10, 44, 64));
    leftItem_->setImage(platform::Image::named("icon_back.png"));
    leftItem_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    leftItem_->setTitleColor(kButtonTitle);
    leftItem_->addTarget(
        this,
        [weak](platform::Control*, unsigned) {
            if (auto me = weak.lock()) me->leftButtonPressed();
        },
        platform::ControlEventTouchUpInside);
    titleBgView_->addSubview(leftItem_);

    rightItem_ = std::make_shared<platform::Button>(Rect(W - 110, 10, 100, 64));
    rightItem_->setTitle("编辑");
    rightItem_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    rightItem_->setTitleColor(kButtonTitle);
    rightItem_->contentHorizontalAlignment = platform::ContentHorizontalAlignment::Right;
    // Hidden at first, as there is no list to edit yet; hiddenEditButton(false) brings it out.
    rightItem_->setHidden(true);
    rightItem_->addTarget(
        this,
        [weak](platform::Control*, unsigned) {
            if (auto me = weak.lock()) me->rightItemPressed();
        },
        platform::ControlEventTouchUpInside);
    titleBgView_->addSubview(rightItem_);

    auto band = std::make_shared<platform::View>(Rect(0, 64, W, 48));
    band->setBackgroundColor(Color::clear());
    headerMenu_ = JHeaderMenu::initWithFrame(Rect(0, 0, W, 45), {"已下载", "下载中"}, 0, 1, false);
    headerMenu_->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(self()));
    band->addSubview(headerMenu_);
    auto shadow = std::make_shared<platform::ImageView>(Rect(0, 45, W, 3));
    shadow->setImage(platform::Image::named("bg_主导航阴影"));
    band->addSubview(shadow);

    // Starts at 109, where the 45 point menu below the 64 point title bar ends, and leaves 20
    // points at the bottom for the storage bar.
    bgScrollView_ = std::make_shared<platform::ScrollView>(Rect(0, 109, W, screenH() - 109 - 20));
    bgScrollView_->setContentSize(platform::Size(2 * W, bgScrollView_->frame().height()));
    bgScrollView_->pagingEnabled = true;
    bgScrollView_->showsHorizontalScrollIndicator = false;
    bgScrollView_->bounces = false;
    // Swiping is off, so the page changes only through the menu and currentPageIndex_ stays in
    // step with the visible page.
    bgScrollView_->setScrollEnabled(false);
    view()->addSubview(bgScrollView_);
    // Added after the scroll view so that the shadow, at 109 to 112, is drawn over the top of the
    // lists.
    view()->addSubview(band);
    // Comes after the title bar buttons and the scroll view are built: the list is placed in that
    // scroll view, and the delegate methods it is given touch the buttons.
    setupListOfTab(0);
    buildMemoryBar();
}

// Refits the title bar to the view's current width. The frames repeat those of viewDidLoad, so a
// changed size has to be entered in both places.
void KQLocalVideoViewControllerManager::viewWillLayoutSubviews() {
    const double W = view()->frame().width();
    titleBgView_->setFrame(Rect(0, 0, W, 64));
    titleLabel_->setFrame(Rect(0, 20, W, 44));
    leftItem_->setFrame(Rect(5, 10, 44, 64));
    rightItem_->setFrame(Rect(W - 110, 10, 100, 64));
}

void KQLocalVideoViewControllerManager::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("cache_video");
}

void KQLocalVideoViewControllerManager::viewDidDisappear(bool animated) {
    platform::ViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("cache_video");
}

void KQLocalVideoViewControllerManager::buildMemoryBar() {
    const double W = screenW();
    memoryBar_ = std::make_shared<platform::View>(Rect(0, screenH() - 20, W, 20));
    memoryBar_->setBackgroundColor(Color::rgb(221, 221, 221));
    const double used = KQUtility::usedMemory();
    const double free = KQUtility::appTotalAvaiableMemory();
    usedMemoryBar_ = std::make_shared<platform::View>(Rect(0, 0, usedBarWidth(W, used, free), 20));
    usedMemoryBar_->setBackgroundColor(Color::rgb(196, 196, 196));
    memoryBar_->addSubview(usedMemoryBar_);
    auto font = KQUtility::fontWithName("PingFangSC-Light", 12);
    // The two labels share the bar half and half, each with a 15 point outer margin; on a 375
    // point screen each is 172.5 wide.
    usedMemoryLabel_ = std::make_shared<platform::Label>(Rect(15, 0, W / 2 - 15, 20));
    usedMemoryLabel_->setFont(font);
    usedMemoryLabel_->setTextColor(Color::rgb(136, 136, 136));
    memoryBar_->addSubview(usedMemoryLabel_);
    canUsedMemoryLabel_ = std::make_shared<platform::Label>(Rect(W / 2, 0, W / 2 - 15, 20));
    canUsedMemoryLabel_->setFont(font);
    canUsedMemoryLabel_->setTextColor(Color::rgb(136, 136, 136));
    canUsedMemoryLabel_->setTextAlignment(platform::TextAlignment::Right);
    memoryBar_->addSubview(canUsedMemoryLabel_);
    view()->addSubview(memoryBar_);
    updateMemoryLabelTip();
}

void KQLocalVideoViewControllerManager::updateMemoryLabelTip() {
    // Lets the method be called before buildMemoryBar has run. One test covers both labels, since
    // they are made together there.
    if (!usedMemoryLabel_) return;
    usedMemoryLabel_->setText("占用空间" + memoryText(KQUtility::usedMemory()));
    canUsedMemoryLabel_->setText("可用空间" + memoryText(KQUtility::appTotalAvaiableMemory()));
}

// Sets both title bar buttons from isEditing_, so the flag must be changed first. On entering
// editing the delete button is hidden because nothing is selected; deleteCount shows it again.
void KQLocalVideoViewControllerManager::changeHeaderButtonsState() {
    if (isEditing_) {
        leftItem_->setImage(nullptr);
        leftItem_->setTitle("取消");
        rightItem_->setTitle("删除");
        rightItem_->setHidden(true);
    } else {
        leftItem_->setImage(platform::Image::named("icon_back.png"));
        leftItem_->setTitle("");
        rightItem_->setTitle("编辑");
        rightItem_->setHidden(false);
    }
}

// Changes the flag and the buttons only; unlike the button handlers it does not reload the visible
// list.
void KQLocalVideoViewControllerManager::changeEditState(bool editing) {
    isEditing_ = editing;
    changeHeaderButtonsState();
}

// Null until setupListOfTab has built the page's list, hence the test at each call.
KQMyVideoViewController::Ptr KQLocalVideoViewControllerManager::visibleList() const {
    return currentPageIndex_ == 0 ? cachedVideoViewController_ : cachingVideoViewController_;
}

// In editing mode the press cancels editing and redraws the list without marks; only otherwise
// does it leave the screen.
void KQLocalVideoViewControllerManager::leftButtonPressed() {
    if (isEditing_) {
        isEditing_ = false;
        changeHeaderButtonsState();
        if (auto list = visibleList()) list->reloadData(false);
        return;
    }
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void KQLocalVideoViewControllerManager::rightItemPressed() {
    // While editing, the same button stands for delete. The list does the deleting, and editing is
    // not ended here.
    if (isEditing_) {
        if (auto list = visibleList()) list->deleteCacheArrayCommand();
        return;
    }
    isEditing_ = true;
    changeHeaderButtonsState();
    if (auto list = visibleList()) list->reloadData(true);
}

// Shows the number of selected videos on the delete button, for example "删除(3)". A count below one
// hides the button, so a delete cannot be started with nothing selected.
void KQLocalVideoViewControllerManager::deleteCount(KQMyVideoViewController&, long count) {
    if (count >= 1) {
        rightItem_->setTitle("删除(" + std::to_string(count) + ")");
        rightItem_->setHidden(false);
    } else {
        rightItem_->setTitle("删除");
        rightItem_->setHidden(true);
    }
}

void KQLocalVideoViewControllerManager::hiddenEditButton(bool hide) {
    rightItem_->setHidden(hide);
    // Hiding the button while editing also ends editing and restores the back arrow, so the left
    // button leaves the screen again instead of cancelling.
    if (hide && isEditing_) {
        isEditing_ = false;
        leftItem_->setImage(platform::Image::named("icon_back.png"));
        leftItem_->setTitle("");
    }
}

void KQLocalVideoViewControllerManager::JHeaderMenuSelectedAtIndex(long long index) {
    if (index != 1) KQUtility::pageStatisticsEndLogPageView("cache_video");
    isEditing_ = false;
    changeHeaderButtonsState();
    // Must run before currentPageIndex_ changes: visibleList still returns the list being left,
    // and that is the one to take out of editing.
    if (auto list = visibleList()) list->reloadData(false);
    currentPageIndex_ = static_cast<long>(index);
    // Page 1 on a 375 point screen lies at offset 375; the jump is not animated.
    bgScrollView_->setContentOffset(platform::Point(static_cast<double>(index) * screenW(), 0), false);
    setupListOfTab(currentPageIndex_);
}

// Prepares the list of a tab, 0 for finished and 1 for running downloads; other indexes are
// ignored. A list is built on the first visit and kept, so later visits only refresh the edit
// button, hiding it when the list is empty.
void KQLocalVideoViewControllerManager::setupListOfTab(long index) {
    if (index != 0 && index != 1) return;
    // A reference to the member, so the assignment below stores the new list in the screen itself.
    auto& list = index == 0 ? cachedVideoViewController_ : cachingVideoViewController_;
    const unsigned long status = index == 0 ? 1 : 2;
    if (list) {
        hiddenEditButton(list->videoDataArray().empty());
    } else {
        list = KQMyVideoViewController::initWithVideoType(1, bgScrollView_);
        list->superViewController = self();
        list->delegate = std::static_pointer_cast<KQMyVideoViewControllerDelegate>(self());
        list->cacheStatus = status;
        list->setCurrentCacheStatus(status);
        list->view()->setFrame(
            Rect(static_cast<double>(index) * screenW(), 0, screenW(), bgScrollView_->frame().height()));
        bgScrollView_->addSubview(list->view());
    }
    // Both lists learn the status of the visible tab, while cacheStatus keeps each one's own.
    // After a switch to tab 1 both are told 2, and the first list still has 1 as its cacheStatus.
    if (cachedVideoViewController_) cachedVideoViewController_->setCurrentCacheStatus(status);
    if (cachingVideoViewController_) cachingVideoViewController_->setCurrentCacheStatus(status);
}
