// The game detail's half-screen live area: its views, timers and volume.

#include "game_detail/KQGameDetailLiveArea.h"

#include <cmath>

#include "foundation/KQUtility.h"
#include "game_detail/KQGameDetailHeader.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/VolumeView.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "shell/KQLivePlayer.h"
#include "shell/KQMovieSuperViewController.h"
#include "shell/KQShellScreens.h"

using namespace platform;

namespace {

// Takes an empty pointer too, so callers can pass views that have not been built yet.
void removeLiveView(const std::shared_ptr<View>& view) {
    if (view) view->removeFromSuperview();
}

void setLiveHidden(const std::shared_ptr<View>& view, bool hidden) {
    if (view) view->setHidden(hidden);
}

void runLiveAction(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

// The rect the mask and the half-screen player share. bgTopWHRatio() is used here as a height in
// points, the same one the header gives its picture, so the live area covers the picture exactly.
Rect KQGameDetailLiveArea::halfScreenRect() {
    return Rect(0, 0, Device::screenSize().width, KQUtility::bgTopWHRatio());
}

// Must run before the build methods: they place views on parent_ and navigationBar_, and copy the
// tap actions out of actions_. The header is kept as a plain pointer, so it has to stay alive for
// as long as this area uses it.
void KQGameDetailLiveArea::attach(const std::shared_ptr<View>& parent, const std::shared_ptr<View>& navigationBar,
                                  KQGameDetailHeader& header, Actions actions) {
    parent_ = parent;
    navigationBar_ = navigationBar;
    header_ = &header;
    actions_ = std::move(actions);
    std::weak_ptr<char> alive = alive_;
    // The header offers no way to take a follower off, so the callback checks the alive token
    // before it touches `this`. The area moves only for a live game whose video is paused; while
    // the video plays it stays where it is.
    header.addFollower(
        [this, alive](const KQGameDetailHeader::Collapsed& moved, const KQGameDetailHeader::CollapseState& screen) {
            if (alive.lock() && screen.state == 2 && screen.videoPaused)
                followHeader(moved.picture, moved.small, moved.nearSmall);
        });
    // The frame lies outside the screen: the view is needed only for its slider, which moveVolume
    // sets.
    volumeView_ = std::make_shared<VolumeView>(Rect(-1000, -1000, 100, 40));
    mpVolumeSlider_ = volumeView_->slider();
}

void KQGameDetailLiveArea::setPictureHidden(bool hidden) {
    if (header_) header_->setPictureHidden(hidden);
}

// Null without a controller and also when the controller is of another type, so callers check this
// result and not just movie_.
KQLivePlayer* KQGameDetailLiveArea::player() const { return dynamic_cast<KQLivePlayer*>(movie_.get()); }

void KQGameDetailLiveArea::buildMask() {
    auto parent = parent_.lock();
    if (!parent) return;
    auto navigationBar = navigationBar_.lock();
    // A rebuild gives a fresh mask without the old one's gestures, so addMaskGesture has to be
    // called again afterwards.
    if (halfVideoMaskView_) halfVideoMaskView_->removeFromSuperview();
    halfVideoMaskView_ = std::make_shared<View>(halfScreenRect());
    halfVideoMaskView_->accessibilityLabel = "直播画面";
    // The bar can serve as a reference for the order only while it is a child of the same parent;
    // otherwise the mask simply goes on top.
    if (navigationBar && navigationBar->superview() == parent) {
        parent->insertSubviewBelow(halfVideoMaskView_, navigationBar.get());
    } else {
        parent->addSubview(halfVideoMaskView_);
    }
    // Clear, so that the video below shows through. moveIntoFullScreen turns the mask black and
    // returnFromFullScreen makes it clear again.
    halfVideoMaskView_->setBackgroundColor(Color::clear());
}

void KQGameDetailLiveArea::buildSmallStart() {
    auto navigationBar = navigationBar_.lock();
    const double W = Device::screenSize().width;
    const Font font = KQUtility::fontWithName("PingFangSC-Light", 16);
    const double w = KQUtility::getStringSizeWithTextFont(font, W, "立即播放").width;
    // Centres the 44-point icon and the text as one group. With W = 375 and w = 64, x is 133.5,
    // the label starts at 177.5 and ends at 241.5, which leaves 133.5 on the right as well.
    const double x = (W - 44 - w) / 2;
    // The button is made once and only framed again on later calls, so its target is not added
    // twice. The action is copied at that moment: a later change of actions_ reaches the button
    // only after clearControls and a new build.
    if (!startButton_small_) {
        startButton_small_ = std::make_shared<Button>();
        auto tapped = actions_.start;
        startButton_small_->addTarget(
            this, [tapped](Control*, unsigned) { runLiveAction(tapped); }, ControlEventTouchUpInside);
    }
    startButton_small_->setFrame(Rect(x, 20, 44, 44));
    startButton_small_->setImage(Image::named("立即播放"));
    // Starts hidden along with its label; followHeader shows both once the header is nearly
    // collapsed.
    startButton_small_->setHidden(true);
    if (navigationBar) navigationBar->addSubview(startButton_small_);
    if (!startLabel_) startLabel_ = std::make_shared<Label>();
    startLabel_->setFrame(Rect(x + 44, 20, w, 44));
    startLabel_->setText("立即播放");
    startLabel_->setTextColor(Color(1, 1, 1, 1));
    startLabel_->setFont(font);
    startLabel_->setHidden(true);
    if (navigationBar) navigationBar->addSubview(startLabel_);
}

void KQGameDetailLiveArea::buildPauseAndMax() {
    auto parent = parent_.lock();
    if (!parent) return;
    const double W = Device::screenSize().width, H = KQUtility::bgTopWHRatio();
    if (!maxButton_) {
        maxButton_ = std::make_shared<Button>();
        maxButton_->accessibilityLabel = "全屏";
        auto maxTapped = actions_.fullScreen;
        maxButton_->addTarget(
            this, [maxTapped](Control*, unsigned) { runLiveAction(maxTapped); }, ControlEventTouchUpInside);
    }
    // Flush with the right edge, with the bottom 2 points above the picture's: the button runs
    // from H - 50 to H - 2.
    maxButton_->setFrame(Rect(W - 48, H - 50, 48, 48));
    parent->addSubview(maxButton_);
    parent->bringSubviewToFront(maxButton_.get());
    maxButton_->setImage(Image::named("大屏.png"));
    if (!pauseButton_) {
        pauseButton_ = std::make_shared<Button>();
        pauseButton_->accessibilityLabel = "暂停";
        // The button owns this callback, so capturing it strongly would make a cycle that keeps
        // the button alive for good.
        std::weak_ptr<Button> button = pauseButton_;
        auto tapped = actions_.pause;
        pauseButton_->addTarget(
            this,
            [tapped, button](Control*, unsigned) {
                if (tapped) tapped(button.lock());
            },
            ControlEventTouchUpInside);
    }
    pauseButton_->setFrame(Rect(10, H - 50, 48, 48));
    parent->addSubview(pauseButton_);
    parent->bringSubviewToFront(pauseButton_.get());
    pauseButton_->setImage(Image::named("暂停播放 "));
}

// True if any of the four controls is absent, as after clearControls; smallStartMissing asks only
// about the two that stand in the navigation bar.
bool KQGameDetailLiveArea::controlsMissing() const {
    return !pauseButton_ || !maxButton_ || !startButton_small_ || !startLabel_;
}

bool KQGameDetailLiveArea::smallStartMissing() const { return !startButton_small_ || !startLabel_; }

void KQGameDetailLiveArea::clearControls() {
    for (auto* v : {&startButton_small_, &maxButton_, &pauseButton_}) {
        removeLiveView(*v);
        v->reset();
    }
    removeLiveView(startLabel_);
    startLabel_.reset();
}

// Releases the player and takes its view off the screen but leaves movie_ set; keepPlayer puts the
// next controller in its place.
void KQGameDetailLiveArea::dropPlayer() {
    if (!movie_) return;
    if (auto* old = player()) old->releaseResource();
    if (movie_->isViewLoaded()) movie_->view()->removeFromSuperview();
}

// Keeps the controller only if it is a KQLivePlayer, so a non-empty movie_ set here also means a
// non-null player(). The result refers to the member itself: it is empty for a rejected controller
// and changes with the next call.
const std::shared_ptr<ViewController>& KQGameDetailLiveArea::keepPlayer(std::shared_ptr<ViewController> movie) {
    movie_ = std::move(movie);
    if (!player()) movie_.reset();
    return movie_;
}

// A finished game only loses its full-time panel. Otherwise the screen is prepared first (black
// background, picture hidden, all orientations allowed), then an empty container is presented, and
// the player's view moves into it when the presentation reports back.
void KQGameDetailLiveArea::goFullScreen(bool finished) {
    hideFullTimePanel(false);
    if (finished) return;
    willFullScreen_ = true;
    if (auto parent = parent_.lock()) parent->setBackgroundColor(Color::black());
    setPictureHidden(true);
    KQUtility::setShouldOrientationAll(true);
    if (!player() || !actions_.presentFullScreen) return;
    auto container = std::make_shared<KQMovieSuperViewController>();
    const auto screen = Device::screenSize();
    // Width and height are swapped for landscape: a 375 x 812 screen gives a container of 812 x
    // 375.
    container->setFrame(Rect(0, 0, screen.height, screen.width));
    std::weak_ptr<char> alive = alive_;
    actions_.presentFullScreen(container, [this, alive, container] {
        if (alive.lock()) moveIntoFullScreen(container);
    });
}

// Tells whether a controller was held on entry, read before the callback can change that. In half
// screen `leftFullScreen` runs before this returns; in full screen it runs from the dismiss
// handler, after willFullScreen_ is reset. The player is not released here; dropPlayer and release
// do that.
bool KQGameDetailLiveArea::tearDown(std::function<void()> leftFullScreen) {
    const bool hadPlayer = movie_ != nullptr;
    auto* live = player();
    if (live && live->isFullScreen()) {
        std::weak_ptr<char> alive = alive_;
        live->doBackWithDismissHandler([this, alive, leftFullScreen](const KQLivePlayer::Event&,
                                                                     const std::optional<std::string>&,
                                                                     const std::optional<KQLivePlayerError>&) {
            if (!alive.lock()) return;
            willFullScreen_ = false;
            if (leftFullScreen) leftFullScreen();
        });
        return hadPlayer;
    }
    if (leftFullScreen) leftFullScreen();
    return hadPlayer;
}

// Needs keepPlayer and buildMask first, since the player's view is placed directly below the mask.
// The controller is not presented but its view inserted by hand, so the appearance calls are made
// by hand too, before the player is told it is in half screen.
void KQGameDetailLiveArea::showPlayer() {
    auto parent = parent_.lock();
    auto* live = player();
    if (!parent || !live) return;
    parent->insertSubviewBelow(movie_->view(), halfVideoMaskView_.get());
    movie_->viewWillAppear(true);
    movie_->viewDidAppear(true);
    live->presentFinished(false);
    live->resizeFrame(halfScreenRect(), false);
}

void KQGameDetailLiveArea::bringButtonsToFront() {
    auto parent = parent_.lock();
    if (!parent) return;
    if (pauseButton_) parent->bringSubviewToFront(pauseButton_.get());
    if (maxButton_) parent->bringSubviewToFront(maxButton_.get());
}

void KQGameDetailLiveArea::addMaskGesture(const std::shared_ptr<GestureRecognizer>& gesture) {
    if (halfVideoMaskView_) halfVideoMaskView_->addGestureRecognizer(gesture);
}

// Runs once the container is presented. The player takes its landscape size first, then its view
// changes parent within the animation.
void KQGameDetailLiveArea::moveIntoFullScreen(const std::shared_ptr<ViewController>& container) {
    if (!movie_) return;
    auto* live = player();
    const auto screen = Device::screenSize();
    if (live) live->resizeFrame(Rect(0, 0, screen.height, screen.width), true);
    auto movieView = movie_->view();
    std::weak_ptr<char> alive = alive_;
    View::animate(
        0.5, [container, movieView] { container->view()->addSubview(movieView); },
        [this, alive](bool) {
            if (!alive.lock()) return;
            Application::shared().setStatusBarHidden(true);
            if (halfVideoMaskView_) halfVideoMaskView_->setBackgroundColor(Color::black());
            // Fetched again rather than captured, because the player may have been replaced or
            // dropped during the half second of animation.
            auto* live = player();
            if (live) live->presentFinished(true);
            // Empty unless both score labels stand in the screen's view; the full-screen player's
            // score is then left as it is.
            const auto scores = header_ ? header_->shownScores() : std::nullopt;
            if (live && scores) live->updateSocreWithTeamAScore(scores->first, scores->second);
            runLiveAction(actions_.fullScreenShown);
        });
}

// Undoes moveIntoFullScreen: half-screen size, view back under the mask, mask clear again. On
// false nothing has been changed.
bool KQGameDetailLiveArea::returnFromFullScreen(const Rect& halfFrame) {
    auto* live = player();
    auto parent = parent_.lock();
    if (!movie_ || !live || !parent) return false;
    live->resizeFrame(halfFrame, false);
    movie_->view()->setHidden(false);
    if (halfVideoMaskView_) {
        parent->insertSubviewBelow(movie_->view(), halfVideoMaskView_.get());
        halfVideoMaskView_->setBackgroundColor(Color::clear());
    } else {
        parent->addSubview(movie_->view());
    }
    return true;
}

void KQGameDetailLiveArea::bringOverlaysToFront(bool fullTimePanel) {
    auto parent = parent_.lock();
    if (!parent) return;
    // Each call puts its view on top of the one before, so the mask ends above the panel.
    if (fullTimePanel && pasterFinishedScoreView_) parent->bringSubviewToFront(pasterFinishedScoreView_.get());
    if (halfVideoMaskView_) parent->bringSubviewToFront(halfVideoMaskView_.get());
}

// The checker is held in a member, so a new call replaces the previous one.
void KQGameDetailLiveArea::playWhenAllowed(std::function<void()> play) {
    checkNetForLivePlayer_ = KQCheckNetForMediaPlay::initWith(std::move(play));
}

// Returns true when the bar has just become visible, false when it was hidden or there is no bar
// or parent.
bool KQGameDetailLiveArea::toggleControls() {
    auto parent = parent_.lock();
    auto navigationBar = navigationBar_.lock();
    // Each view flips its own state, so views that were out of step stay so; setBarHidden brings
    // them to the same state.
    for (const auto& v :
         {navigationBar, std::static_pointer_cast<View>(maxButton_), std::static_pointer_cast<View>(pauseButton_)})
        if (v) v->setHidden(!v->isHidden());
    // After the stream's end the flip above must not bring back the pause and full-screen buttons;
    // only the bar still toggles.
    if (streamEnded_) {
        if (maxButton_) maxButton_->setHidden(true);
        if (pauseButton_) pauseButton_->setHidden(true);
    }
    if (!parent || !navigationBar || navigationBar->isHidden()) return false;
    // The order sets the stacking: video, mask, bar, then the buttons on top, where the mask
    // cannot cover them.
    if (movie_ && movie_->isViewLoaded()) parent->bringSubviewToFront(movie_->view().get());
    for (const auto& v : {halfVideoMaskView_, navigationBar, std::static_pointer_cast<View>(maxButton_),
                          std::static_pointer_cast<View>(pauseButton_)})
        if (v) parent->bringSubviewToFront(v.get());
    return true;
}

void KQGameDetailLiveArea::setBarHidden(bool hidden) {
    for (const auto& v : {navigationBar_.lock(), std::static_pointer_cast<View>(maxButton_),
                          std::static_pointer_cast<View>(pauseButton_)})
        if (v) v->setHidden(hidden);
}

// Remembers the end so that toggleControls keeps the buttons hidden. With the mask off the screen,
// its gestures no longer receive touches.
void KQGameDetailLiveArea::endStream() {
    streamEnded_ = true;
    if (pauseButton_) pauseButton_->setHidden(true);
    if (maxButton_) maxButton_->setHidden(true);
    if (halfVideoMaskView_) halfVideoMaskView_->removeFromSuperview();
}

// Video and mask take the picture's frame so they stay aligned. At full size the pause and
// full-screen buttons show; after a slight collapse (small but not nearSmall) no button shows;
// close to the small size the start button and its label appear in the bar.
void KQGameDetailLiveArea::followHeader(const Rect& picture, bool small, bool nearSmall) {
    if (movie_ && movie_->isViewLoaded()) movie_->view()->setFrame(picture);
    if (halfVideoMaskView_) halfVideoMaskView_->setFrame(picture);
    setLiveHidden(startButton_small_, !nearSmall);
    setLiveHidden(startLabel_, !nearSmall);
    setLiveHidden(pauseButton_, small);
    setLiveHidden(maxButton_, small);
}

void KQGameDetailLiveArea::moveVolume(double speed) {
    if (!mpVolumeSlider_) return;
    // A positive speed lowers the volume and a negative one raises it: at 0.5, a speed of 800
    // takes off 0.1 and gives 0.4.
    mpVolumeSlider_->setValue(static_cast<float>(mpVolumeSlider_->value() - speed / 8000));
}

void KQGameDetailLiveArea::showFullTimePanel(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                             const std::shared_ptr<Model>& record) {
    auto parent = parent_.lock();
    if (pasterFinishedScoreView_) pasterFinishedScoreView_->removeFromSuperview();
    // Cleared before the maker is asked, so without a registered maker no old panel remains to be
    // brought forward.
    pasterFinishedScoreView_.reset();
    if (auto& maker = KQShellScreens::fullTimePanel()) {
        pasterFinishedScoreView_ = maker(event, record, false);
        if (pasterFinishedScoreView_ && parent) parent->addSubview(pasterFinishedScoreView_);
    }
}

// Takes the panel off the screen but keeps the object. When asked, it raises the video first and
// the mask second, so the mask stays above the video.
void KQGameDetailLiveArea::hideFullTimePanel(bool bringPlayerToFront) {
    if (pasterFinishedScoreView_) pasterFinishedScoreView_->removeFromSuperview();
    auto parent = parent_.lock();
    if (!bringPlayerToFront || !movie_ || !parent) return;
    if (movie_->isViewLoaded()) parent->bringSubviewToFront(movie_->view().get());
    if (halfVideoMaskView_) parent->bringSubviewToFront(halfVideoMaskView_.get());
}

void KQGameDetailLiveArea::liveEventsArrived(const Events& all, const Events& fresh, const Events& future) {
    // The player expects the lists in another order than this method receives them: fresh, future,
    // then all. Without a player the events are dropped.
    if (auto* p = player()) p->appEventDescripsAvaiableIncreaseArray(fresh, future, all);
}

void KQGameDetailLiveArea::liveStateArrived(const Events& all) {
    auto* p = player();
    if (!p) return;
    p->refreshNodeDuration(all);
    // The score panel shows the first event of the list; the check is needed because front() of an
    // empty list is undefined.
    if (!all.empty()) p->showLiveScorePanel(all.front());
}

// The player hears that the events have ended before its resources are released. movie_ itself
// stays set; only its view leaves the screen.
void KQGameDetailLiveArea::release() {
    if (auto* p = player()) {
        p->liveStreamingEventDescripsEnd();
        p->releaseResource();
    }
    if (movie_ && movie_->isViewLoaded()) movie_->view()->removeFromSuperview();
}
