/*
 * Shows one court's cameras as pages of a scroll view and rebuilds the players when the court, the
 * network or the app's state calls for it. viewDidLoad picks the entry court and builds the bars;
 * presentFinished then builds the pages, the engine and the picker. From there courtArray_ is what
 * the engine plays: switchCamera replaces it, and a reload releases the old engine before making
 * the next. mediaHide_ records whether the bars and the panel are hidden, and netAlertShown_ keeps
 * paging from restarting paused cameras.
 */
#include "viewer/VNMovieViewController.h"

#include <algorithm>
#include <any>
#include <cstdio>

#include "api/models/KQCourtListModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/VNPagesTipView.h"
#include "widgets/ToastInfo.h"
#include "widgets/VNAlertView.h"
#include "widgets/VNScrollView.h"

using platform::Color;
using platform::Json;
using platform::Rect;

namespace {

constexpr const char* kPickerShownImage = "icon_直播_1";
constexpr const char* kPickerClosedImage = "icon_直播_0";
constexpr double kPanelHeight = 101.25;

using Cameras = VNLiveStreamingEngine::Cameras;

// False for a court without a list as well as for one with an empty list; switchCamera treats the
// two differently.
bool hasCameras(const std::optional<Cameras>& cameraList) { return cameraList && !cameraList->empty(); }

// The flag may arrive as a number or as text: 1, 1.0 and "1" mark the main court, while "01", null
// or a value of another type does not.
bool isMainCourt(const Json& isMain) {
    if (isMain.is_number()) return isMain.get<double>() == 1;
    if (isMain.is_string()) return isMain.get<std::string>() == "1";
    return false;
}

}  // namespace

std::shared_ptr<VNMovieViewController> VNMovieViewController::initWithCourtArray(
    const Courts& courts, const std::string& mediaTitle, const std::string& mainUrl,
    const KQCourtStadiumModel& stadiumDic) {
    auto viewer = initWithCourtArray(courts, mediaTitle, mainUrl);
    // The viewer keeps its own copy of the record, so the caller's may go away. It is set before
    // the panel that reads it is built, which happens after presentation.
    viewer->stadiumDic_ = std::make_shared<const KQCourtStadiumModel>(stadiumDic);
    return viewer;
}

std::shared_ptr<VNMovieViewController> VNMovieViewController::initWithCourtArray(const Courts& courts,
                                                                                 const std::string& mediaTitle,
                                                                                 const std::string&) {
    // This switch belongs to the app, not to the viewer: it goes on here and again in viewDidLoad,
    // and doBack turns it off once the dismissal has completed.
    KQUtility::setShouldOrientationAll(true);
    auto viewer = std::make_shared<VNMovieViewController>();
    viewer->stadiumArray_ = courts;
    viewer->mediaTitle_ = mediaTitle;
    return viewer;
}

// Repeats part of releaseResource for a viewer that is destroyed without having disappeared.
// Nothing here may call self(), because shared_from_this throws once the last owner is gone.
VNMovieViewController::~VNMovieViewController() {
    if (liveStreamingEngine_) liveStreamingEngine_->releaseResource();
    for (auto* t : {&timer_, &hidePageTipTimer_, &returnTimer_})
        if (*t) (*t)->invalidate();
}

// Works only while a shared_ptr owns the viewer, so it must not be called from a constructor.
// Callbacks keep the result as a weak_ptr, so that a pending timer or an observer does not keep a
// closed viewer alive.
std::shared_ptr<VNMovieViewController> VNMovieViewController::self() {
    return std::static_pointer_cast<VNMovieViewController>(shared_from_this());
}

unsigned VNMovieViewController::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMaskLandscapeLeft;
}

// Gives the size that pages, panel and picker are laid out in. Where isSystemBiggerThenEight() is
// true the frame is taken as already turned; otherwise its sides are swapped, so a 375 by 667
// frame yields 667 by 375.
platform::Size VNMovieViewController::landscapeSize() {
    Rect f = view()->frame();
    if (KQUtility::isSystemBiggerThenEight()) return {f.width(), f.height()};
    return {f.height(), f.width()};
}

// ------------------------------------------------------------------ loading

void VNMovieViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    KQUtility::setShouldOrientationAll(true);
    mediaHide_ = false;
    selectedCourtIndex_ = 0;
    majorCameraIndex_ = 0;
    view()->setBackgroundColor(Color(0, 0, 0, 1));
    platform::Application::shared().setDeviceOrientation(static_cast<platform::DeviceOrientation>(4));
    // Replaces the zero indexes set above with those of the entry court. The cameras are chosen
    // here, but no engine exists until presentFinished.
    initCourtArrayWith(stadiumArray_);
    initDisplay();
    std::weak_ptr<VNMovieViewController> weak = self();
    auto& center = platform::NotificationCenter::defaultCenter();
    becomeActiveObserver_ = platform::ObserverToken(
        center.addObserver("VN_APP_BECOMEACTIVE", nullptr, [weak](const platform::Notification&) {
            if (auto s = weak.lock()) s->appEnterForeGround();
        }));
    resignActiveObserver_ = platform::ObserverToken(
        center.addObserver("VN_APP_RESIGNACTIVE", nullptr, [weak](const platform::Notification&) {
            if (auto s = weak.lock()) s->appEnterBackGround();
        }));
}

// Picks the last court flagged as main that has cameras: for a plain court, a main one with 2
// cameras and a main one with 3, it returns index 2 and the 3 cameras. Without a flagged court it
// takes the cameras of court 0. A flagged court without cameras still counts as flagged, so if it
// is the only one the result is index 0 and an empty list.
std::pair<long, Cameras> VNMovieViewController::courtAtEntry(const Courts& courts) {
    long selected = 0;
    Cameras cameras;
    if (courts.empty()) return {selected, cameras};
    bool hasMain = false;
    for (size_t i = 0; i < courts.size(); ++i) {
        if (!courts[i] || !isMainCourt(courts[i]->isMain())) continue;
        hasMain = true;
        if (hasCameras(courts[i]->cameraList())) {
            cameras = *courts[i]->cameraList();
            selected = static_cast<long>(i);
        }
    }
    if (!hasMain && courts[0] && hasCameras(courts[0]->cameraList())) cameras = *courts[0]->cameraList();
    return {selected, cameras};
}

void VNMovieViewController::initCourtArrayWith(const Courts& courts) {
    auto [selected, cameras] = courtAtEntry(courts);
    selectedCourtIndex_ = selected;
    courtArray_ = cameras;
    majorCameraIndex_ = majorCameraIndex(courtArray_);
}

long VNMovieViewController::majorCameraIndex(const VNLiveStreamingEngine::Cameras&) { return 0; }

void VNMovieViewController::initDisplay() {
    Rect f = view()->frame();
    // The longer side is the landscape width whichever way the view is turned: 375 by 667 and 667
    // by 375 both give a bar 667 wide.
    double viewWidth = std::max(f.width(), f.height());
    std::weak_ptr<VNMovieViewController> weak = self();

    topViewBG_ = std::make_shared<platform::View>(Rect{0, 0, viewWidth, 50});
    auto fill = std::make_shared<platform::View>(Rect{0, 0, viewWidth, 50});
    fill->setBackgroundColor(Color(0, 0, 0, 1));
    topViewBG_->addSubview(fill);
    auto title = std::make_shared<platform::Label>(Rect{50, 15, viewWidth - 100, 20});
    title->setTag(kTitleTag);
    title->setFont(platform::Font::systemFont(19));
    title->setTextColor(Color(1, 1, 1, 1));
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setBackgroundColor(Color(0, 0, 0, 0));
    title->setText(mediaTitle_);
    topViewBG_->addSubview(title);
    auto back = std::make_shared<platform::Button>(Rect{0, 0, 100, 50});
    back->setImage(platform::Image::named("icon_back.png"));
    back->setImageEdgeInsets({0, 0, 0, 55});
    back->showsTouchWhenHighlighted = true;
    back->accessibilityLabel = "返回";
    back->addTarget(
        this,
        [weak](platform::Control*, unsigned) {
            if (auto s = weak.lock()) s->doBack();
        },
        platform::ControlEventTouchUpInside);
    topViewBG_->addSubview(back);
    view()->addSubview(topViewBG_);

    auto screen = platform::Device::screenSize();
    // The screen is read as upright, so its width is the height of the landscape view. With 375 by
    // 667 the bar lies at y 325 and is 667 wide, and the 40 point button starts at x 313.5, in the
    // middle.
    double sw = screen.width, sh = screen.height;
    bottomViewBG_ = std::make_shared<platform::View>(Rect{0, sw - 50, sh, 50});
    bottomViewBG_->setBackgroundColor(Color(0, 0, 0, 0));
    bottomViewBG_->setUserInteractionEnabled(true);
    button_ = std::make_shared<platform::Button>(Rect{sh / 2 - 20, 0, 40, 40});
    button_->accessibilityLabel = "切换场地";
    button_->addTarget(
        this,
        [weak](platform::Control*, unsigned) {
            if (auto s = weak.lock()) s->clickSwitchPlace();
        },
        platform::ControlEventTouchUpInside);
    bottomViewBG_->addSubview(button_);
    view()->addSubview(bottomViewBG_);
    // Shown as open from the start, since the picker comes up together with the pages.
    setSwitchButtonImage(true);
    // The 2 seconds count from loading, not from the end of the presentation. When they run out,
    // hide also closes a picker that is up by then and has not been touched.
    startHideTimer(kFirstHideDelay);
}

void VNMovieViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    KelvoMediaPlayer::preloadMediaLibraries();
    observeCheckNet();
}

// Called on each appearance and again on a return from the background, because releaseResource and
// appEnterBackGround both drop the token.
void VNMovieViewController::observeCheckNet() {
    std::weak_ptr<VNMovieViewController> weak = self();
    checkNetObserver_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
        "checkNet", nullptr, [weak](const platform::Notification& n) {
            if (auto s = weak.lock()) s->checkNetWork(n);
        }));
}

void VNMovieViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    releaseResource();
}

void VNMovieViewController::viewDidLayoutSubviews() {
    KQRootViewController::viewDidLayoutSubviews();
    // The picker follows each change of the view's size; the scroll view and its pages are not
    // resized here.
    layoutPicker();
}

void VNMovieViewController::layoutPicker() {
    // Setting the picker's frame places its strip 40 points above its middle.
    if (swithCamer_) {
        auto size = landscapeSize();
        swithCamer_->setFrame({0, 0, size.width, size.height});
    }
}

// ------------------------------------------------------------------- pages

void VNMovieViewController::presentFinished() {
    // The turn to landscape may come after the presentation sized the view.
    if (auto parent = view()->superview()) view()->setFrame(parent->bounds());
    // Comes after the frame is set, because pages, panel and picker take their sizes from it.
    instructLiveStreamingContainer();
}

// Can run again: the previous scroll view, panel, control, engine and picker are each taken down
// before their successors go in.
void VNMovieViewController::instructLiveStreamingContainer() {
    auto size = landscapeSize();
    double w = size.width, h = size.height;
    double n = static_cast<double>(courtArray_.size());
    if (scrollView_) scrollView_->removeFromSuperview();
    std::weak_ptr<VNMovieViewController> weak = self();
    // A lone camera has no other page to move to, so a move of more than 60 is answered with the
    // page tip instead.
    scrollView_ = VNScrollView::initWithFrame(Rect{0, 0, w, h}, VNScrollView::MoveHandler([weak](double distance) {
                                                  auto s = weak.lock();
                                                  if (s && distance > 60 && s->courtArray_.size() == 1)
                                                      s->showTipPageView(0);
                                              }));
    scrollView_->setContentSize({w * n, h});
    scrollView_->pagingEnabled = true;
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->bounces = false;
    view()->addSubview(scrollView_);

    setupNetworkInfoTextView(view());

    if (mediaControl_) mediaControl_->removeFromSuperview();
    // One control spans all pages, so a tap on any of them toggles the bars: 3 cameras on a 667
    // wide view make it 2001 wide. With no camera it keeps the width of one page, as a control of
    // width 0 could take no tap.
    mediaControl_ = std::make_shared<platform::Control>(Rect{0, 0, n > 0 ? w * n : w, h});
    mediaControl_->setBackgroundColor(Color(0, 0, 0, 0));
    mediaControl_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    mediaControl_->addTarget(
        this,
        [weak](platform::Control*, unsigned) {
            if (auto s = weak.lock()) s->showOrHide();
        },
        platform::ControlEventTouchUpInside);
    scrollView_->setDelegate(std::weak_ptr<platform::ScrollViewDelegate>(self()));

    moveToMajorCamera(majorCameraIndex_, scrollView_);

    if (liveStreamingEngine_) liveStreamingEngine_->releaseResource();
    liveStreamingEngine_.reset();
    liveStreamingEngine_ = VNLiveStreamingEngine::initWithLiveStreamingData(
        courtArray_, scrollView_, majorCameraIndex_, false, std::weak_ptr<VNLiveStreamingEngineDelegate>(self()));

    // Added once the engine has been given the scroll view, so it lies above camera views put
    // there during the engine's setup and receives the taps.
    scrollView_->addSubview(mediaControl_);
    creatCameraSwitchView();
    if (courtArray_.size() == 1) attachSwipe();
}

// Replaces the panel and places it 20 points from the right edge, centred vertically: on 667 by
// 375 it sits at x 467 and y 136.875. It takes no touches, so taps reach the control beneath, and
// it starts hidden when the bars are hidden.
void VNMovieViewController::setupNetworkInfoTextView(const std::shared_ptr<platform::View>& host) {
    auto size = landscapeSize();
    if (networkInfoTextView_) networkInfoTextView_->removeFromSuperview();
    networkInfoTextView_ = std::make_shared<platform::TextView>();
    networkInfoTextView_->setFrame({size.width - 200, (size.height - kPanelHeight) / 2, 180, kPanelHeight});
    networkInfoTextView_->setBackgroundColor(Color(0, 0, 0, 0.7));
    networkInfoTextView_->setTextColor(Color(1, 1, 1, 1));
    networkInfoTextView_->setFont(platform::Font::systemFont(14));
    networkInfoTextView_->setTextAlignment(platform::TextAlignment::Left);
    networkInfoTextView_->textContainerInset = {10, 20, 0, 0};
    networkInfoTextView_->editable = false;
    networkInfoTextView_->setUserInteractionEnabled(false);
    networkInfoTextView_->setText(networkInfoText(stadiumDic_ ? *stadiumDic_ : KQCourtStadiumModel()));
    networkInfoTextView_->setHidden(mediaHide_);
    host->addSubview(networkInfoTextView_);
}

// The text opens with a line break, and each empty field reads 未知. A record with network type WIFI
// and no bandwidths gives WIFI, 未知 and 未知 on its three lines.
std::string VNMovieViewController::networkInfoText(const KQCourtStadiumModel& stadiumDic) {
    auto value = [](const std::string& text) { return text.empty() ? std::string("未知") : text; };
    return "\r\n网络类型: " + value(stadiumDic.networkType()) + "\r\n上行带宽: " + value(stadiumDic.realityUplink()) +
           "\r\n下行带宽: " + value(stadiumDic.realityDownlink());
}

void VNMovieViewController::moveToMajorCamera(long index, const std::shared_ptr<platform::ScrollView>& bgScrollView) {
    if (!bgScrollView) return;
    // Page 2 of a 667 wide view would start at x 1334. The scroll view sits at y 0, so the
    // vertical offset is 0 as well.
    bgScrollView->setContentOffset(
        {static_cast<double>(index) * bgScrollView->frame().width(), bgScrollView->frame().y()});
}

// Rebuilds the players from the current courtArray_ and goes back to the major camera's page, so a
// user on page 2 is on page 0 after a network change. A caller that changes the court must update
// courtArray_ and the content size first.
void VNMovieViewController::reloadMediaPlayersAndAdjustAccessoryView(
    bool, const std::shared_ptr<platform::ScrollView>& superView) {
    moveToMajorCamera(majorCameraIndex_, superView);
    // The release comes before the new engine is built, so that two sets of players do not compete
    // for the same scroll view.
    if (liveStreamingEngine_) liveStreamingEngine_->releaseResource();
    liveStreamingEngine_.reset();
    liveStreamingEngine_ = VNLiveStreamingEngine::initWithLiveStreamingData(
        courtArray_, superView, majorCameraIndex_, false, std::weak_ptr<VNLiveStreamingEngineDelegate>(self()));
    // Views of the new engine may cover the control that takes the taps, so the stacking is
    // restored last.
    bringControlsToFront();
}

// What is raised later ends up higher, so the bars lie over the panel. The control is a child of
// the scroll view and can only be raised among the pages there.
void VNMovieViewController::bringControlsToFront() {
    if (networkInfoTextView_) view()->bringSubviewToFront(networkInfoTextView_.get());
    if (scrollView_ && mediaControl_) scrollView_->bringSubviewToFront(mediaControl_.get());
    if (topViewBG_) view()->bringSubviewToFront(topViewBG_.get());
    if (bottomViewBG_) view()->bringSubviewToFront(bottomViewBG_.get());
}

void VNMovieViewController::reLayoutInterface(VNLiveStreamingEngine*) { bringControlsToFront(); }

void VNMovieViewController::attachSwipe() {
    if (!mediaControl_) return;
    // Two recognizers on one control would each answer the same swipe, so the earlier one is
    // removed first.
    if (swipe_) mediaControl_->removeGestureRecognizer(swipe_.get());
    std::weak_ptr<VNMovieViewController> weak = self();
    swipe_ = std::make_shared<platform::SwipeGestureRecognizer>([weak](platform::GestureRecognizer& r) {
        auto s = weak.lock();
        if (s && r.state() == platform::GestureStateRecognized) s->swipMediaController();
    });
    swipe_->direction = platform::SwipeDirectionLeft | platform::SwipeDirectionRight;
    mediaControl_->addGestureRecognizer(swipe_);
}

// ------------------------------------------------------------------ picker

bool VNMovieViewController::isPickerShown() const { return swithCamer_ && swithCamer_->superview() != nullptr; }

void VNMovieViewController::setSwitchButtonImage(bool pickerShown) {
    if (button_)
        button_->setBackgroundImage(platform::Image::named(pickerShown ? kPickerShownImage : kPickerClosedImage));
}

void VNMovieViewController::creatCameraSwitchView() {
    if (swithCamer_) {
        // Cleared before the old picker goes, so that its closing cannot set the button's image to
        // closed while its successor opens.
        swithCamer_->closedHandler = nullptr;
        swithCamer_->removeFromSuperview();
    }
    auto size = landscapeSize();
    std::weak_ptr<VNMovieViewController> weak = self();
    swithCamer_ = VNSwithCameraView::initWithFrame(
        {0, 0, size.width, size.height}, stadiumArray_,
        [weak](long index) {
            // The picker's choice arrives on the main thread already.
            if (auto s = weak.lock()) {
                // selectedCourtIndex_ is stored for the next picker, which is built with it;
                // switchCamera works from the index it is given.
                s->switchCamera(index);
                s->selectedCourtIndex_ = index;
            }
        },
        selectedCourtIndex_);
    swithCamer_->delegate = std::weak_ptr<VNSwithCameraViewDelegate>(self());
    swithCamer_->closedHandler = [weak] {
        if (auto s = weak.lock()) s->setSwitchButtonImage(false);
    };
    view()->addSubview(swithCamer_);
    layoutPicker();  // as the next layout pass would
    if (networkInfoTextView_) view()->bringSubviewToFront(networkInfoTextView_.get());
    // The bars are used without a null check, so viewDidLoad must have run. The picker is raised
    // last and ends on top.
    view()->bringSubviewToFront(topViewBG_.get());
    view()->bringSubviewToFront(bottomViewBG_.get());
    view()->bringSubviewToFront(swithCamer_.get());
    setSwitchButtonImage(true);
}

// May be called with no picker up; then only the button's image is set again. The picker object is
// kept after closing, which is why isPickerShown looks at its superview and not just at the
// pointer.
void VNMovieViewController::closePicker() {
    if (swithCamer_ && swithCamer_->superview()) swithCamer_->closeSwitchView();
    setSwitchButtonImage(false);
}

// The pending hide would close the picker while the user is still choosing. The countdown starts
// again with the next press of the switch button or when the bars are next shown by a tap.
void VNMovieViewController::touchScreen(VNSwithCameraView*) { cancelHideTimer(); }

// Puts the cameras of the court at index on screen. An index out of range, a null court or a court
// without a list keeps the current cameras and still reloads them; an empty list is taken over and
// leaves no pages.
void VNMovieViewController::switchCamera(long index) {
    majorCameraIndex_ = 0;
    if (index >= 0 && index < static_cast<long>(stadiumArray_.size()) && stadiumArray_[static_cast<size_t>(index)]) {
        const auto& list = stadiumArray_[static_cast<size_t>(index)]->cameraList();
        if (list) courtArray_ = *list;
    }
    setSwitchButtonImage(false);
    auto size = landscapeSize();
    double n = static_cast<double>(courtArray_.size());
    // The sizes change before the reload, which scrolls within them. Going from 3 cameras to 1 on
    // a 667 wide view shrinks the content from 2001 to 667.
    if (scrollView_) scrollView_->setContentSize({size.width * n, size.height});
    if (mediaControl_) mediaControl_->setFrame({0, 0, n > 0 ? size.width * n : size.width, size.height});
    reloadMediaPlayersAndAdjustAccessoryView(true, scrollView_);
    if (courtArray_.size() == 1) {
        attachSwipe();
    } else if (swipe_ && mediaControl_) {
        // Pages of several cameras page by dragging; the swipe is for a lone camera.
        mediaControl_->removeGestureRecognizer(swipe_.get());
        swipe_.reset();
    }
}

void VNMovieViewController::clickSwitchPlace() {
    // Each press gives the bars 5 more seconds. A picker opened here closes with them unless a
    // touch on it cancels the countdown.
    startHideTimer(kHideDelay);
    if (isPickerShown()) {
        closePicker();
        return;
    }
    if (stadiumArray_.empty()) {
        ToastInfo::showInfo(view(), "暂无切换数据", true);
        return;
    }
    creatCameraSwitchView();
}

// ---------------------------------------------------------------- controls

void VNMovieViewController::startHideTimer(double seconds) {
    // At most one countdown is pending; an earlier one left running could hide the bars before the
    // new delay has passed.
    cancelHideTimer();
    std::weak_ptr<VNMovieViewController> weak = self();
    timer_ = platform::Timer::scheduled(seconds, false, [weak](platform::Timer&) {
        if (auto s = weak.lock()) s->hide();
    });
}

void VNMovieViewController::cancelHideTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void VNMovieViewController::cancelPageTipTimer() {
    if (hidePageTipTimer_) hidePageTipTimer_->invalidate();
    hidePageTipTimer_.reset();
}

// mediaHide_ holds the state before the tap and is flipped at the end. Showing starts the 5 second
// countdown; hiding stops it, so it does not fire for bars that are already gone.
void VNMovieViewController::showOrHide() {
    if (mediaHide_) {
        topViewBG_->setHidden(false);
        bottomViewBG_->setHidden(false);
        if (networkInfoTextView_) networkInfoTextView_->setHidden(false);
        startHideTimer(kHideDelay);
    } else {
        topViewBG_->setHidden(true);
        bottomViewBG_->setHidden(true);
        if (networkInfoTextView_) networkInfoTextView_->setHidden(true);
        cancelHideTimer();
        if (isPickerShown()) closePicker();
    }
    mediaHide_ = !mediaHide_;
}

// The one-shot timer that leads here has fired, so dropping it is enough. Unlike showOrHide, this
// also removes the page tip; the tip's own timer may still be running and then finds nothing to
// remove.
void VNMovieViewController::hide() {
    timer_.reset();
    closePicker();
    topViewBG_->setHidden(true);
    bottomViewBG_->setHidden(true);
    if (networkInfoTextView_) networkInfoTextView_->setHidden(true);
    if (pagesTipView_) pagesTipView_->removeFromSuperview();
    pagesTipView_.reset();
    mediaHide_ = true;
}

void VNMovieViewController::showTipPageView(long index) {
    if (pagesTipView_) pagesTipView_->removeFromSuperview();
    auto size = landscapeSize();
    // Centred across the view and 100 points above its lower edge: on 667 by 375 the tip starts at
    // x 96 and y 275.
    pagesTipView_ = VNPagesTipView::initWithFrame({(size.width - 475) / 2, size.height - 100, 475, 41}, courtArray_,
                                                  index);
    pagesTipView_->reLoadViewWithIndex(index);
    view()->addSubview(pagesTipView_);
    // A timer left from the previous tip would take this one away before its 3 seconds are over.
    cancelPageTipTimer();
    std::weak_ptr<VNMovieViewController> weak = self();
    hidePageTipTimer_ = platform::Timer::scheduled(kPageTipLife, false, [weak](platform::Timer& timer) {
        if (auto s = weak.lock()) s->hidimage(timer);
    });
}

void VNMovieViewController::hidimage(platform::Timer&) {
    hidePageTipTimer_.reset();
    if (pagesTipView_) pagesTipView_->removeFromSuperview();
    pagesTipView_.reset();
}

void VNMovieViewController::swipMediaController() { showTipPageView(0); }

// ------------------------------------------------------------------ paging

void VNMovieViewController::scrollViewWillBeginDragging(platform::ScrollView*) { cancelPageTipTimer(); }

void VNMovieViewController::scrollViewDidEndDragging(platform::ScrollView* scrollView, bool) {
    // The alert has paused the cameras, and a drag must not start them before the user has
    // answered.
    if (netAlertShown_) return;
    // The test uses the scroll position, not the length of this drag: a view 667 wide that rests
    // on page 1 passes it with 667.
    if (scrollView->contentOffset().x > 60 && liveStreamingEngine_) liveStreamingEngine_->playAllLiveVideo();
}

void VNMovieViewController::scrollViewDidEndDecelerating(platform::ScrollView* scrollView) {
    double w = landscapeSize().width;
    // The fraction is cut off: on a 667 wide page an offset of 1334 is page 2, while 1300 is still
    // page 1. A width of 0 gives page 0 instead of a division by zero.
    long page = w > 0 ? static_cast<long>(scrollView->contentOffset().x / w) : 0;
    if (!netAlertShown_ && liveStreamingEngine_) liveStreamingEngine_->playCurrentVisualViewLiveVideo(page);
    showTipPageView(page);
}

// ----------------------------------------------------------------- network

void VNMovieViewController::checkNetWork(const platform::Notification& notification) {
    // any_cast matches the exact type only, so int and long are tried in turn. An object of
    // another type leaves the status at 2, which is handled as wifi.
    int status = 2;
    if (auto p = std::any_cast<int>(&notification.object)) status = *p;
    else if (auto q = std::any_cast<long>(&notification.object)) status = static_cast<int>(*q);
    if (status == 0) notReacharility();
    else if (status == 1) wwmaNetwork();
    else wifiNetwork();
}

// Pauses the players but keeps the engine. Answering the alert only clears the flag; the cameras
// stay paused until a later page move or network change starts them.
void VNMovieViewController::notReacharility() {
    if (liveStreamingEngine_) liveStreamingEngine_->pauseAllLiveVideo();
    netAlertShown_ = true;
    std::weak_ptr<VNMovieViewController> weak = self();
    VNAlertView::showAlertWithTitle("提示", "未连接到互联网请检查网络", view(), [weak](bool, long long) {
        if (auto s = weak.lock()) s->netAlertShown_ = false;
    });
}

// Applies the stored rule for mobile data. An empty rule counts as wifi only: the cameras pause,
// and answering the alert closes the viewer. Under KQ_Allow_WWAN_PlayVideo they pause as well, but
// the user may choose to go on.
void VNMovieViewController::wwmaNetwork() {
    std::string rule = platform::UserDefaults::standard().string("user_netState_key");
    std::weak_ptr<VNMovieViewController> weak = self();
    if (rule.empty() || rule == "KQ_Allow_Wifi_PlayVideo") {
        netAlertShown_ = true;
        VNAlertView::showAlertWithTitle("提示", "已设置非WIFI网络，不允许播放视频！如需更改请进入我的的设置中进修改！",
                                        mediaControl_ ? mediaControl_ : view(), [weak](bool, long long) {
                                            if (auto s = weak.lock()) {
                                                s->netAlertShown_ = false;
                                                s->doBack();
                                            }
                                        });
        if (liveStreamingEngine_) liveStreamingEngine_->pauseAllLiveVideo();
    } else if (rule == "KQ_Allow_WWAN_PlayVideo") {
        if (liveStreamingEngine_) liveStreamingEngine_->pauseAllLiveVideo();
        netAlertShown_ = true;
        VNAlertView::showAlertWithTitle("提示", "当前网络无wifi，继续观看可能会被运营商收取流量费用",
                                        std::optional<std::string>("取消"), std::optional<std::string>("继续"),
                                        mediaControl_ ? mediaControl_ : view(), [weak](bool, long long index) {
                                            auto s = weak.lock();
                                            if (!s) return;
                                            s->netAlertShown_ = false;
                                            // Index 1 stands for 继续 and rebuilds the players just
                                            // as wifi does; any other answer leaves the viewer.
                                            if (index == 1) s->wifiNetwork();
                                            else s->doBack();
                                        });
    }
}

// Also serves when mobile data has been accepted and when the app returns on an unchanged network,
// each time with a new engine.
void VNMovieViewController::wifiNetwork() {
    if (!scrollView_) return;  // the pages are not built yet
    reloadMediaPlayersAndAdjustAccessoryView(true, scrollView_);
}

// The engine is given up rather than paused, so the return has to build a new one. The network
// status is kept for comparison, and changes go unobserved until dealWithAppEnterForeGround
// subscribes again.
void VNMovieViewController::appEnterBackGround() {
    if (liveStreamingEngine_) liveStreamingEngine_->releaseResource();
    liveStreamingEngine_.reset();
    lastNetState_ = platform::Reachability::localWiFi().currentStatus();
    checkNetObserver_.reset();
}

void VNMovieViewController::appEnterForeGround() {
    // Another activation within the 1 second wait starts the wait afresh, so a quick series leads
    // to one rebuild.
    if (returnTimer_) returnTimer_->invalidate();
    std::weak_ptr<VNMovieViewController> weak = self();
    returnTimer_ = platform::Timer::scheduled(kReturnDelay, false, [weak](platform::Timer&) {
        if (auto s = weak.lock()) {
            s->returnTimer_.reset();
            s->dealWithAppEnterForeGround();
        }
    });
}

// An unchanged status resumes without applying the mobile data rule again: leaving on 1 and
// returning on 1 asks nothing, while leaving on 2 and returning on 1 goes through wwmaNetwork.
void VNMovieViewController::dealWithAppEnterForeGround() {
    observeCheckNet();
    int status = platform::Reachability::localWiFi().currentStatus();
    if (status == lastNetState_) wifiNetwork();
    else if (status == 1) wwmaNetwork();
    else if (status == 2) wifiNetwork();
    else notReacharility();
}

// ----------------------------------------------------------------- leaving

void VNMovieViewController::doBack() {
    platform::Application::shared().setStatusBarHidden(false);
    // The orientation switch goes off only when the dismissal has completed, so it stays on while
    // the viewer is still on screen.
    dismissViewControllerAnimated(true, [] { KQUtility::setShouldOrientationAll(false); });
}

bool VNMovieViewController::answerBackGesture() {
    doBack();
    return true;
}

// Runs when the view disappears and may be repeated, since each step accepts a member that is
// already empty. The engine pointer is cleared after the release, so callbacks that arrive later
// find no engine to start.
void VNMovieViewController::releaseResource() {
    cancelHideTimer();
    becomeActiveObserver_.reset();
    resignActiveObserver_.reset();
    if (liveStreamingEngine_) liveStreamingEngine_->releaseResource();
    liveStreamingEngine_.reset();
    if (pagesTipView_) pagesTipView_->removeFromSuperview();
    pagesTipView_.reset();
    cancelPageTipTimer();
    checkNetObserver_.reset();
    // A return from the background still waiting must not start players.
    if (returnTimer_) returnTimer_->invalidate();
    returnTimer_.reset();
}
