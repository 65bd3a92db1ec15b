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

KQLocalVideoViewControllerManager::Ptr KQLocalVideoViewControllerManager::self() {
    return std::static_pointer_cast<KQLocalVideoViewControllerManager>(shared_from_this());
}

std::string KQLocalVideoViewControllerManager::memoryText(double megabytes) {
    if (megabytes < 1024) return kqcache::sizeText(megabytes);
    char text[64];
    std::snprintf(text, sizeof text, "%.1fG", megabytes / 1024);
    return text;
}

double KQLocalVideoViewControllerManager::usedBarWidth(double screenWidth, double used, double free) {
    if (used <= 0) return 0;
    double total = used + std::max(free, 0.0);
    return std::clamp(screenWidth * used / total, 0.0, screenWidth);
}

void KQLocalVideoViewControllerManager::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    isEditing = false;
    currentPageIndex = 0;
    const double W = screenW();
    view()->setBackgroundColor(Color(0.94, 0.94, 0.94));

    titleBgView = std::make_shared<platform::View>(Rect(0, 0, W, 64));
    titleBgView->setBackgroundColor(KQUtility::navigationBarColor());
    view()->addSubview(titleBgView);
    titleLabel = std::make_shared<platform::Label>(Rect(0, 20, W, 44));
    titleLabel->setText("本地视频");
    titleLabel->setTextColor(Color::white());
    titleLabel->setTextAlignment(platform::TextAlignment::Center);
    titleLabel->setFont(KQUtility::NavigationBarTitleFont());
    titleBgView->addSubview(titleLabel);

    std::weak_ptr<KQLocalVideoViewControllerManager> weak = self();
    leftItem = std::make_shared<platform::Button>(Rect(5, 10, 44, 64));
    leftItem->setImage(platform::Image::named("icon_back.png"));
    leftItem->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    leftItem->setTitleColor(kButtonTitle);
    leftItem->addTarget(
        this,
        [weak](platform::Control*, unsigned) {
            if (auto me = weak.lock()) me->leftButtonPressed();
        },
        platform::ControlEventTouchUpInside);
    titleBgView->addSubview(leftItem);

    rightItem = std::make_shared<platform::Button>(Rect(W - 110, 10, 100, 64));
    rightItem->setTitle("编辑");
    rightItem->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    rightItem->setTitleColor(kButtonTitle);
    rightItem->contentHorizontalAlignment = platform::ContentHorizontalAlignment::Right;
    rightItem->setHidden(true);
    rightItem->addTarget(
        this,
        [weak](platform::Control*, unsigned) {
            if (auto me = weak.lock()) me->rightItemPressed();
        },
        platform::ControlEventTouchUpInside);
    titleBgView->addSubview(rightItem);

    auto band = std::make_shared<platform::View>(Rect(0, 64, W, 48));
    band->setBackgroundColor(Color::clear());
    headerMenu = JHeaderMenu::initWithFrame(Rect(0, 0, W, 45), {"已下载", "下载中"}, 0, 1, false);
    headerMenu->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(self()));
    band->addSubview(headerMenu);
    auto shadow = std::make_shared<platform::ImageView>(Rect(0, 45, W, 3));
    shadow->setImage(platform::Image::named("bg_主导航阴影"));
    band->addSubview(shadow);

    bgScrollView = std::make_shared<platform::ScrollView>(Rect(0, 109, W, screenH() - 109 - 20));
    bgScrollView->setContentSize(platform::Size(2 * W, bgScrollView->frame().height()));
    bgScrollView->pagingEnabled = true;
    bgScrollView->showsHorizontalScrollIndicator = false;
    bgScrollView->bounces = false;
    bgScrollView->setScrollEnabled(false);
    view()->addSubview(bgScrollView);
    view()->addSubview(band);
    setupListOfTab(0);
    buildMemoryBar();
}

void KQLocalVideoViewControllerManager::viewWillLayoutSubviews() {
    const double W = view()->frame().width();
    titleBgView->setFrame(Rect(0, 0, W, 64));
    titleLabel->setFrame(Rect(0, 20, W, 44));
    leftItem->setFrame(Rect(5, 10, 44, 64));
    rightItem->setFrame(Rect(W - 110, 10, 100, 64));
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
    memoryBar = std::make_shared<platform::View>(Rect(0, screenH() - 20, W, 20));
    memoryBar->setBackgroundColor(Color::rgb(221, 221, 221));
    const double used = KQUtility::usedMemory();
    const double free = KQUtility::appTotalAvaiableMemory();
    usedMemoryBar = std::make_shared<platform::View>(Rect(0, 0, usedBarWidth(W, used, free), 20));
    usedMemoryBar->setBackgroundColor(Color::rgb(196, 196, 196));
    memoryBar->addSubview(usedMemoryBar);
    auto font = KQUtility::fontWithName("PingFangSC-Light", 12);
    usedMemoryLabel = std::make_shared<platform::Label>(Rect(15, 0, W / 2 - 15, 20));
    usedMemoryLabel->setFont(font);
    usedMemoryLabel->setTextColor(Color::rgb(136, 136, 136));
    memoryBar->addSubview(usedMemoryLabel);
    canUsedMemoryLabel = std::make_shared<platform::Label>(Rect(W / 2, 0, W / 2 - 15, 20));
    canUsedMemoryLabel->setFont(font);
    canUsedMemoryLabel->setTextColor(Color::rgb(136, 136, 136));
    canUsedMemoryLabel->setTextAlignment(platform::TextAlignment::Right);
    memoryBar->addSubview(canUsedMemoryLabel);
    view()->addSubview(memoryBar);
    updateMemoryLabelTip();
}

void KQLocalVideoViewControllerManager::updateMemoryLabelTip() {
    if (!usedMemoryLabel) return;
    usedMemoryLabel->setText("占用空间" + memoryText(KQUtility::usedMemory()));
    canUsedMemoryLabel->setText("可用空间" + memoryText(KQUtility::appTotalAvaiableMemory()));
}

void KQLocalVideoViewControllerManager::changeHeaderButtonsState() {
    if (isEditing) {
        leftItem->setImage(nullptr);
        leftItem->setTitle("取消");
        rightItem->setTitle("删除");
        rightItem->setHidden(true);
    } else {
        leftItem->setImage(platform::Image::named("icon_back.png"));
        leftItem->setTitle("");
        rightItem->setTitle("编辑");
        rightItem->setHidden(false);
    }
}

void KQLocalVideoViewControllerManager::changeEditState(bool editing) {
    isEditing = editing;
    changeHeaderButtonsState();
}

KQMyVideoViewController::Ptr KQLocalVideoViewControllerManager::visibleList() const {
    return currentPageIndex == 0 ? cachedVideoViewController : cachingVideoViewController;
}

void KQLocalVideoViewControllerManager::leftButtonPressed() {
    if (isEditing) {
        isEditing = false;
        changeHeaderButtonsState();
        if (auto list = visibleList()) list->reloadData(false);
        return;
    }
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void KQLocalVideoViewControllerManager::rightItemPressed() {
    if (isEditing) {
        if (auto list = visibleList()) list->deleteCacheArrayCommand();
        return;
    }
    isEditing = true;
    changeHeaderButtonsState();
    if (auto list = visibleList()) list->reloadData(true);
}

void KQLocalVideoViewControllerManager::deleteCount(KQMyVideoViewController&, long count) {
    if (count >= 1) {
        rightItem->setTitle("删除(" + std::to_string(count) + ")");
        rightItem->setHidden(false);
    } else {
        rightItem->setTitle("删除");
        rightItem->setHidden(true);
    }
}

void KQLocalVideoViewControllerManager::hiddenEditButton(bool hide) {
    rightItem->setHidden(hide);
    if (hide && isEditing) {
        isEditing = false;
        leftItem->setImage(platform::Image::named("icon_back.png"));
        leftItem->setTitle("");
    }
}

void KQLocalVideoViewControllerManager::JHeaderMenuSelectedAtIndex(long long index) {
    if (index != 1) KQUtility::pageStatisticsEndLogPageView("cache_video");
    isEditing = false;
    changeHeaderButtonsState();
    if (auto list = visibleList()) list->reloadData(false);
    currentPageIndex = static_cast<long>(index);
    bgScrollView->setContentOffset(platform::Point(static_cast<double>(index) * screenW(), 0), false);
    setupListOfTab(currentPageIndex);
}

void KQLocalVideoViewControllerManager::setupListOfTab(long index) {
    if (index != 0 && index != 1) return;
    auto& list = index == 0 ? cachedVideoViewController : cachingVideoViewController;
    const unsigned long status = index == 0 ? 1 : 2;
    if (list) {
        hiddenEditButton(list->videoDataArray.empty());
    } else {
        list = KQMyVideoViewController::initWithVideoType(1, bgScrollView);
        list->superViewController = self();
        list->delegate = std::static_pointer_cast<KQMyVideoViewControllerDelegate>(self());
        list->cacheStatus = status;
        list->currentCacheStatus = status;
        list->view()->setFrame(
            Rect(static_cast<double>(index) * screenW(), 0, screenW(), bgScrollView->frame().height()));
        bgScrollView->addSubview(list->view());
    }
    if (cachedVideoViewController) cachedVideoViewController->setCurrentCacheStatus(status);
    if (cachingVideoViewController) cachingVideoViewController->setCurrentCacheStatus(status);
}
