// The panels both video players lay over their full-screen picture.

#include "widgets/KQPlayerControlPanels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/VolumeView.h"

using platform::Color;
using platform::Rect;

namespace {

// Components are fractions of one, hence the division by 255; the last is the opacity.
const Color kPanelsBarColour(4 / 255.0, 4 / 255.0, 4 / 255.0, 0.75);
const Color kPanelsLockColour(5 / 255.0, 5 / 255.0, 5 / 255.0, 0.75);
const Color kPanelsShade(0, 0, 0, 0.55);

// Sees the touches that begin on its view or under it and takes none of
// them: it never leaves its possible state, so the view, its controls and
// the other recognisers get every touch as before.
class KQControlsTouchWatch : public platform::GestureRecognizer {
public:
    KQControlsTouchWatch(std::function<void()> down, std::function<void()> up)
        : down_(std::move(down)), up_(std::move(up)) {}
    void touchesBegan(const platform::TouchSet&, const platform::Event*) override {
        // Further touches while one is held report nothing, so each down_ is matched by one up_
        // and the finger count of the panels stays balanced.
        if (held_) return;
        held_ = true;
        down_();
    }
    void touchesMoved(const platform::TouchSet&, const platform::Event*) override {}
    void touchesEnded(const platform::TouchSet&, const platform::Event*) override { lift(); }
    void touchesCancelled(const platform::TouchSet&, const platform::Event*) override { lift(); }

private:
    void lift() {
        // Both an end and a cancel arrive here; only the first after a down is reported, or one
        // touch would be counted off twice.
        if (!held_) return;
        held_ = false;
        up_();
    }
    std::function<void()> down_, up_;
    bool held_ = false;
};

// A watch recognises together with any other recogniser, so none fails it.
class KQControlsWatchDelegate : public platform::GestureRecognizerDelegate {
public:
    bool shouldRecognizeSimultaneouslyWith(platform::GestureRecognizer*, platform::GestureRecognizer*) override {
        return true;
    }
};

}  // namespace

KQPlayerControlPanels::KQPlayerControlPanels(Look look, Hooks hooks)
    : look_(look),
      hooks_(std::move(hooks)),
      self_(std::make_shared<KQPlayerControlPanels*>(this)),
      watchDelegate_(std::make_shared<KQControlsWatchDelegate>()) {}

KQPlayerControlPanels::~KQPlayerControlPanels() {
    // The token goes first: as a member it would outlive the views, the slider and the timer
    // declared after it, and a callback fired while those are torn down would still find the
    // panels.
    self_.reset();
    stopHideTimer();
}

double KQPlayerControlPanels::longSide() {
    const auto screen = platform::Device::screenSize();
    // Taking the larger side gives the same span in either orientation: 375 by 667 and 667 by 375
    // both give 667.
    return std::max(screen.width, screen.height);
}

KQPlayerControlPanels::ViewPtr KQPlayerControlPanels::shadedView(const Rect& frame, double shadeWidth,
                                                                 double shadeHeight) {
    auto v = std::make_shared<platform::View>(frame);
    auto shade = std::make_shared<platform::View>(Rect{0, 0, shadeWidth, shadeHeight});
    if (KQUtility::isSystemBiggerThenEight()) {
        // The blur is added before the shade, so the black lies over it and darkens it.
        v->addSubview(KQUtility::creatBlurEffectWithFrame(Rect{0, 0, shadeWidth, shadeHeight}, 1));
        shade->setBackgroundColor(kPanelsShade);
    } else {
        shade->setBackgroundColor(kPanelsBarColour);
    }
    v->addSubview(shade);
    return v;
}

// A bar or panel of the look: framed, clipped to itself.
KQPlayerControlPanels::ViewPtr KQPlayerControlPanels::bar(const Rect& frame, double shadeWidth, double shadeHeight,
                                                          bool barColour) {
    auto v = shadedView(frame, shadeWidth, shadeHeight);
    if (barColour) v->setBackgroundColor(kPanelsBarColour);
    // The clip also cuts off a shade larger than its frame: the framed volume panel is 44 wide but
    // its shade is longSide() wide.
    if (look_ == Look::Framed) v->setClipsToBounds(true);
    return v;
}

const KQPlayerControlPanels::ViewPtr& KQPlayerControlPanels::topBar(const Rect& frame) {
    if (!topBar_) topBar_ = bar(frame, longSide(), frame.height(), look_ == Look::Framed);
    return topBar_;
}

const KQPlayerControlPanels::ViewPtr& KQPlayerControlPanels::bottomBar(const Rect& frame) {
    if (!bottomBar_) bottomBar_ = bar(frame, longSide(), frame.height(), true);
    return bottomBar_;
}

const KQPlayerControlPanels::ViewPtr& KQPlayerControlPanels::lockPanel(double height) {
    if (lockPanel_) return lockPanel_;
    // The panel starts 10 points beyond the left edge, as much as its corner radius, so only its
    // right corners look round and 44 of its 54 points show. At height 320 its top is at (320 -
    // 50) / 2 = 135.
    lockPanel_ = std::make_shared<platform::View>(Rect{-10, (height - 50) / 2, 54, 50});
    lockPanel_->setBackgroundColor(kPanelsLockColour);
    lockPanel_->layer()->setCornerRadius(10);
    lockButton_ = std::make_shared<platform::Button>(Rect{8, 0, 44, 50});
    lockButton_->setImage(platform::Image::named("开启锁屏.png"));
    // The selected state of this button is the lock state itself: setLocked and isLocked write and
    // read it, and the picture follows.
    lockButton_->setImage(platform::Image::named("关闭锁屏.png"), platform::ControlStateSelected);
    lockButton_->accessibilityLabel = "锁屏";
    // Capturing the bare this is sound only because onEvent checks self_ before it runs the
    // action.
    onEvent(*lockButton_, self_, [this] { hooks_.lockTapped(); });
    lockPanel_->addSubview(lockButton_);
    return lockPanel_;
}

const KQPlayerControlPanels::ViewPtr& KQPlayerControlPanels::volumePanel(double width, double height) {
    if (volumePanel_) return volumePanel_;
    const bool framed = look_ == Look::Framed;
    // In a 667 by 375 picture the panel stands at x = 623, y = 102.5.
    volumePanel_ = bar(Rect{width - 44, (height - 170) / 2, 44, 170}, framed ? longSide() : 44, 170, framed);
    if (framed) volumePanel_->layer()->setCornerRadius(10);
    return volumePanel_;
}

// Needs volumePanel(width, height) first and does nothing without it. Call it once per panel, as
// each call adds another holder and picture.
void KQPlayerControlPanels::fillVolumePanel() {
    if (!volumePanel_) return;
    auto holder = std::make_shared<platform::View>(Rect{0, 0, 110, 15});
    holder->setBackgroundColor(Color::clear());
    if (look_ == Look::Framed) holder->layer()->setCornerRadius(10);
    // The turn is about the centre, so the 110 by 15 holder ends up 15 wide and 110 high: x from
    // 14.5 to 29.5 and y from 17 to 127, in the middle of the 44-point panel and above the picture
    // at y = 133.
    holder->setCenter({22, 72});
    // A negative quarter turn points the slider's right end up, so a louder volume is higher.
    holder->setTransform(platform::AffineTransform::makeRotation(-std::numbers::pi / 2));
    volumeView_ = std::make_shared<platform::VolumeView>(holder->bounds());
    volumeView_->setTintColor(kAccent);
    holder->addSubview(volumeView_);
    volumeSlider_.reset();
    // The volume view gives no direct access to its slider here, so it is picked out of the
    // subviews by type name. If none matches, volumeSlider_ stays null: volumeLevel then gives 0
    // and verticalMoved does nothing.
    for (const auto& sub : volumeView_->subviews()) {
        if (sub->typeName() != "MPVolumeSlider") continue;
        volumeSlider_ = std::dynamic_pointer_cast<platform::Slider>(sub);
        break;
    }
    if (volumeSlider_) {
        volumeSlider_->setThumbImage(platform::Image::named("进度圆圈.png"));
        volumeSlider_->minimumTrackTintColor = kAccent;
        onEvent(
            *volumeSlider_, self_, [this] { hooks_.volumeChanged(); }, platform::ControlEventValueChanged);
    }
    volumePanel_->addSubview(holder);
    volumeLogo_ = std::make_shared<platform::ImageView>(Rect{12, 133, 20, 20});
    volumePanel_->addSubview(volumeLogo_);
}

// ---- The machine ----------------------------------------------------------------------------

void KQPlayerControlPanels::onEvent(platform::Control& control, std::weak_ptr<const void> alive,
                                    std::function<void()> action, unsigned events) {
    // The target holds alive weakly, so a button that outlives its owner does nothing when
    // pressed. An empty alive never locks, so its action would never run.
    control.addTarget(
        &control,
        [alive = std::move(alive), action = std::move(action)](platform::Control*, unsigned) {
            if (alive.lock() && action) action();
        },
        events ? events : platform::ControlEventTouchUpInside);
}

const std::shared_ptr<platform::Control>& KQPlayerControlPanels::touchLayer(const Rect& frame) {
    if (touchLayer_) return touchLayer_;
    touchLayer_ = std::make_shared<platform::Control>(frame);
    touchLayer_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    touchLayer_->setBackgroundColor(Color::clear());
    onEvent(*touchLayer_, self_, [this] { hooks_.tapped(); });
    std::weak_ptr<KQPlayerControlPanels*> weak = self_;
    touchLayer_->addGestureRecognizer(
        std::make_shared<platform::PanGestureRecognizer>([weak](platform::GestureRecognizer& r) {
            auto s = weak.lock();
            auto* pan = dynamic_cast<platform::PanGestureRecognizer*>(&r);
            // The token holds a pointer to the panels, hence the double dereference: the first
            // opens the token, the second reaches the object.
            if (s && pan) (**s).hooks_.panned(*pan);
        }));
    watchTouches(touchLayer_);
    return touchLayer_;
}

void KQPlayerControlPanels::registerViews(Views views) {
    views_ = std::move(views);
    // Views held back belong to the previous registration, so they are forgotten with it.
    heldBack_.clear();
    for (const auto& v : views_.shown) watchTouches(v);
    for (const auto& v : views_.lists) watchTouches(v);
    // The panels start out as shown, so the first registration normally starts the clock here.
    // With firstDelay 8 and delay 5 it runs 8 seconds; with firstDelay 0 it runs 5.
    if (shown_) restartHideTimer(views_.firstDelay > 0 ? views_.firstDelay : views_.delay);
}

void KQPlayerControlPanels::watchTouches(const ViewPtr& view) {
    // A view named both in shown and in lists, or registered again, gets one watch; a second would
    // count the same finger twice. The stored addresses are only compared, never dereferenced.
    if (!view || std::find(watched_.begin(), watched_.end(), view.get()) != watched_.end()) return;
    watched_.push_back(view.get());
    std::weak_ptr<KQPlayerControlPanels*> weak = self_;
    auto watch = std::make_shared<KQControlsTouchWatch>(
        [weak] {
            if (auto s = weak.lock()) (**s).fingerDown();
        },
        [weak] {
            if (auto s = weak.lock()) (**s).fingerUp();
        });
    watch->cancelsTouchesInView = false;
    watch->delegate = watchDelegate_;
    view->addGestureRecognizer(watch);
}

void KQPlayerControlPanels::fingerDown() { ++fingers_; }

// The last finger off the controls: shown (not for a tip alone), they have
// their full time from now; or, where a finger's end gives no time, a time
// that ran out under the finger runs out now.
void KQPlayerControlPanels::fingerUp() {
    if (fingers_ > 0) --fingers_;
    if (fingers_ > 0) return;
    // The flag is copied and cleared before anything else runs, because restartHideTimer clears it
    // too and timeUp may call back into the machine.
    const bool ranOut = ranOutHeld_;
    ranOutHeld_ = false;
    // Say the delay is 5 and a finger holds from second 3 to second 7. With touchEndGivesTime the
    // controls last until second 12; without it the timer ran out at 5 and timeUp comes at 7.
    if (views_.touchEndGivesTime) {
        if (shown_ && reason_ != Reason::Tip) restartHideTimer(views_.delay);
    } else if (ranOut) {
        hooks_.timeUp();
    }
}

void KQPlayerControlPanels::show(Reason why) {
    const bool tip = why == Reason::Tip;
    // A tip shows only its own views, so what hideUntilShown put away stays away until a full
    // show.
    if (!tip) heldBack_.clear();
    auto host = touchLayer_ ? touchLayer_->superviewPtr() : nullptr;
    // A tip makes its views visible but hides none of the others.
    for (const auto& v : tip ? views_.tip : views_.shown) {
        if (!v) continue;
        v->setHidden(false);
        v->setUserInteractionEnabled(true);
        // Only siblings of the touch layer can be reordered in its host; a view inside another
        // parent is left alone. As each goes to the front in turn, the last one in the list ends
        // on top.
        if (views_.toFront && !tip && host && v->superviewPtr() == host) host->bringSubviewToFront(v.get());
    }
    if (views_.closeOnShow && views_.close) views_.close();
    // Reason::Asked matches neither this test nor the next, so a running timer keeps its remaining
    // time.
    if (why == Reason::Tap) restartHideTimer(views_.delay);
    if (tip) stopHideTimer();
    shown_ = true;
    reason_ = why;
}

void KQPlayerControlPanels::hide() {
    // The views in lists are not hidden by the loop below; closing them is up to this callback.
    if (views_.close) views_.close();
    for (const auto& v : views_.shown)
        if (v) v->setHidden(true);
    stopHideTimer();
    shown_ = false;
    // Clearing the reason keeps an old Tip from outliving the state it described.
    reason_ = Reason::Asked;
}

void KQPlayerControlPanels::cover(bool covered) {
    for (const auto& v : views_.covered) {
        if (!v) continue;
        const bool withTip = std::find(views_.tip.begin(), views_.tip.end(), v) != views_.tip.end();
        // Uncovering must not reveal more than the last show did. After a tip, a covered view
        // outside the tip list stays hidden; after a tap it returns, unless hideUntilShown holds
        // it back.
        const bool shows = shown_ && (reason_ != Reason::Tip || withTip) && !isHeldBack(v);
        v->setHidden(covered || !shows);
    }
}

void KQPlayerControlPanels::hideUntilShown(const ViewPtr& view) {
    if (!view) return;
    view->setHidden(true);
    if (!isHeldBack(view)) heldBack_.push_back(view.get());
}

bool KQPlayerControlPanels::isHeldBack(const ViewPtr& view) const {
    return std::find(heldBack_.begin(), heldBack_.end(), view.get()) != heldBack_.end();
}

void KQPlayerControlPanels::stop() { stopHideTimer(); }

void KQPlayerControlPanels::restart() { restartHideTimer(views_.delay); }

void KQPlayerControlPanels::restartHideTimer(double seconds) {
    // Stopping the old timer first leaves at most one running and drops an expiry still waiting
    // for a finger to lift.
    stopHideTimer();
    // The callback clears hideTimer_ before it calls timeUp, so hideTimerRuns is already false
    // there and a timer started from within the hook is kept.
    hideTimer_ = platform::Timer::scheduled(seconds, false,
                                            [weak = std::weak_ptr<KQPlayerControlPanels*>(self_)](platform::Timer&) {
                                                auto s = weak.lock();
                                                if (!s) return;
                                                (**s).hideTimer_.reset();
                                                // A finger on the controls holds them: its
                                                // end decides.
                                                if ((**s).fingers_ == 0) (**s).hooks_.timeUp();
                                                else (**s).ranOutHeld_ = true;
                                            });
}

void KQPlayerControlPanels::stopHideTimer() {
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_.reset();
    // Without this, a lift after hide() or stop() could still report a time that ran out earlier.
    ranOutHeld_ = false;
}

// False also while an expired time waits for the finger to lift, since the timer is gone by then.
bool KQPlayerControlPanels::hideTimerRuns() const { return hideTimer_ != nullptr; }

// ---- The lock --------------------------------------------------------------------------------

void KQPlayerControlPanels::setLocked(bool locked) {
    // The state lives in the button, so a call before lockPanel(height) has made it leaves no
    // trace, and isLocked answers false until then.
    if (lockButton_) lockButton_->setSelected(locked);
}

bool KQPlayerControlPanels::isLocked() const { return lockButton_ && lockButton_->isSelected(); }

bool KQPlayerControlPanels::turnLock() {
    const bool locked = !isLocked();
    setLocked(locked);
    return locked;
}

// ---- The volume ----------------------------------------------------------------------------------

double KQPlayerControlPanels::volumeLevel() const { return volumeSlider_ ? volumeSlider_->value() : 0; }

void KQPlayerControlPanels::showSound(bool sound) {
    if (volumeLogo_) volumeLogo_->setImage(platform::Image::named(sound ? "音量.png" : "无音量 .png"));
}

// Anything above 0 counts as sound, so 0.01 shows the sound picture and 0 the silent one.
void KQPlayerControlPanels::followVolume() { showSound(volumeLevel() > 0); }

void KQPlayerControlPanels::verticalMoved(double velocityY) {
    if (!volumeSlider_) return;
    // Upward speed is negative, so subtracting it raises the volume: at -500 points a second a
    // value of 0.40 becomes 0.45. Each change of the pan adds such a step.
    volumeSlider_->setValue(volumeSlider_->value() - velocityY / 10000);
    // As a finger on the slider: the system volume and the picture follow.
    volumeSlider_->sendActionsForControlEvents(platform::ControlEventValueChanged);
}

// ---- A pan over the picture --------------------------------------------------------------------------

void KQPicturePan::follow(platform::GestureState state, const platform::Point& velocity,
                          const std::function<void(double)>& verticalMoved) {
    if (state == platform::GestureState::Began) {
        // Absolute values make up and down count alike: (30, -80) is vertical, while (50, 50) is
        // not. The answer stands until the next Began, even if the finger later turns sideways.
        vertical_ = std::fabs(velocity.x) < std::fabs(velocity.y);
    } else if (state == platform::GestureState::Changed && vertical_) {
        verticalMoved(velocity.y);
    }
}
