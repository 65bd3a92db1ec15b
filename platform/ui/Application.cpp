#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/DeviceHold.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Text.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

const char* const ApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
const char* const ApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
const char* const ApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
const char* const ApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
const char* const ApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
const char* const ApplicationDidChangeStatusBarOrientationNotification =
    "UIApplicationDidChangeStatusBarOrientationNotification";
const char* const DeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

namespace {
constexpr double kBackgroundTime = 180;
}

bool isLandscape(InterfaceOrientation o) {
    return o == InterfaceOrientationLandscapeLeft || o == InterfaceOrientationLandscapeRight;
}

Application& Application::shared() {
    static Application* app = new Application();
    return *app;
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> out;
    for (auto& w : windows_)
        if (auto s = w.lock()) out.push_back(s);
    return out;
}

std::shared_ptr<Window> Application::keyWindow() const {
    for (auto& w : windows_)
        if (auto s = w.lock())
            if (s.get() == keyWindow_) return s;
    return nullptr;
}

std::vector<std::shared_ptr<Window>> Application::windowsByLevel() const {
    auto list = windows();
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a->windowLevel() < b->windowLevel(); });
    return list;
}

Rect Application::screenBounds() const {
    Size2 s = Device::screenSize();
    if (isLandscape(orientation_)) return {0, 0, s.height, s.width};
    return {0, 0, s.width, s.height};
}

double Application::screenScale() const { return Device::screenScale(); }

void Application::addWindow(const std::shared_ptr<Window>& w) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(), [](auto& x) { return x.expired(); }),
                   windows_.end());
    for (auto& x : windows_)
        if (x.lock() == w) return;
    windows_.push_back(w);
    w->damage().setTakenAway(false);
    // Drawn where it shows (a clear window's views alone); the pictures of
    // the screens beneath are kept.
    noteLayerChange(*w->layer());
}

void Application::removeWindow(const Window* w) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](auto& x) {
                                      auto s = x.lock();
                                      return !s || s.get() == w;
                                  }),
                   windows_.end());
    if (keyWindow_ == w) keyWindow_ = nullptr;
    // What it showed is drawn again (a clear window's views alone), once.
    if (w) {
        w->sharedDamage()->setTakenAway(true);
        const auto& layer = w->layer();
        if (!layer->drawnScreenArea().isEmpty()) noteAreaChange(layer->drawnScreenArea());
        layer->setDrawnScreenArea(Rect());
    }
}

void Application::sendTouch(int phase, Point p) {
    auto ph = static_cast<TouchPhase>(phase);
    if (ph == TouchPhase::Began) {
        touchWindow_.reset();
        auto list = windowsByLevel();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            auto& w = *it;
            if (w->isHidden() || !w->isUserInteractionEnabled()) continue;
            Point local = w->convertFromSuperview(p);
            if (!w->pointInside(local, nullptr)) continue;
            touchWindow_ = w;
            w->sendTouch(ph, local);
            return;
        }
        return;
    }
    if (auto w = touchWindow_.lock()) {
        w->sendTouch(ph, w->convertFromSuperview(p));
        if (ph == TouchPhase::Ended || ph == TouchPhase::Cancelled) touchWindow_.reset();
    }
}

TextInput* Application::focusedTextInput() { return dynamic_cast<TextInput*>(Responder::currentFirstResponder()); }

void Application::post(const char* name) { NotificationCenter::defaultCenter().post(name, this); }

void Application::willResignActive() {
    state_ = ApplicationState::Inactive;
    if (delegate_) delegate_->applicationWillResignActive(this);
    post(ApplicationWillResignActiveNotification);
}

void Application::didEnterBackground() {
    state_ = ApplicationState::Background;
    backgroundSince_ = monotonicNow();
    if (delegate_) delegate_->applicationDidEnterBackground(this);
    post(ApplicationDidEnterBackgroundNotification);
    scheduleExpiry();
}

void Application::willEnterForeground() {
    state_ = ApplicationState::Inactive;
    backgroundSince_ = -1;
    if (expiryTimer_) expiryTimer_->invalidate();
    if (delegate_) delegate_->applicationWillEnterForeground(this);
    post(ApplicationWillEnterForegroundNotification);
}

void Application::didBecomeActive() {
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(this);
    post(ApplicationDidBecomeActiveNotification);
}

void Application::willTerminate() {
    if (delegate_) delegate_->applicationWillTerminate(this);
    post(ApplicationWillTerminateNotification);
}

void Application::setStatusBarHidden(bool hidden, bool) { statusBarHidden_ = hidden; }

namespace {
// What the record of opened addresses keeps: the newest addresses, each its
// first characters (then "…"). A page can hand over an address of
// megabytes each second; the handler still gets each whole.
constexpr size_t kOpenedURLsKept = 100;
constexpr size_t kOpenedURLCharacters = 2048;
}  // namespace

bool Application::openURL(const std::string& url) {
    if (opened_.size() >= kOpenedURLsKept)
        opened_.erase(opened_.begin(), opened_.begin() + static_cast<long>(opened_.size() - kOpenedURLsKept + 1));
    opened_.push_back(utf8Shortened(url, kOpenedURLCharacters));
    return openHandler_ ? openHandler_(url) : false;
}

bool Application::openIncomingURL(const std::string& url, const std::optional<std::string>& sourceApplication,
                                  const std::string& annotation) {
    if (!delegate_) return false;
    if (sourceApplication) return delegate_->openURL(this, url, *sourceApplication, annotation);
    return delegate_->handleOpenURL(this, url);
}

bool Application::canOpenURL(const std::string& url) const {
    return !url.empty() && url.find(':') != std::string::npos;
}

Application::BackgroundTaskIdentifier Application::beginBackgroundTask(std::function<void()> handler) {
    auto id = nextTask_++;
    tasks_[id] = std::move(handler);
    if (state_ == ApplicationState::Background) scheduleExpiry();
    return id;
}

void Application::endBackgroundTask(BackgroundTaskIdentifier id) { tasks_.erase(id); }

double Application::backgroundTimeRemaining() const {
    if (backgroundSince_ < 0) return 1e9;
    return std::max(0.0, kBackgroundTime - (monotonicNow() - backgroundSince_));
}

void Application::scheduleExpiry() {
    if (expiryTimer_) expiryTimer_->invalidate();
    if (tasks_.empty() || backgroundSince_ < 0) return;
    expiryTimer_ = Timer::scheduled(backgroundTimeRemaining(), false, [this](Timer&) {
        auto tasks = tasks_;
        for (auto& [id, handler] : tasks)
            if (handler && tasks_.count(id)) handler();
    });
}

std::shared_ptr<ViewController> Application::topViewController() const {
    auto w = keyWindow();
    if (!w) return nullptr;
    auto vc = w->rootViewController();
    while (vc && vc->presentedViewController()) vc = vc->presentedViewController();
    return vc;
}

InterfaceOrientation interfaceOrientationFor(DeviceOrientation d) {
    switch (d) {
        case DeviceOrientationPortrait: return InterfaceOrientationPortrait;
        case DeviceOrientationPortraitUpsideDown: return InterfaceOrientationPortraitUpsideDown;
        case DeviceOrientationLandscapeLeft: return InterfaceOrientationLandscapeRight;
        case DeviceOrientationLandscapeRight: return InterfaceOrientationLandscapeLeft;
        default: return InterfaceOrientationUnknown;
    }
}

namespace {
unsigned maskOf(InterfaceOrientation o) { return o == InterfaceOrientationUnknown ? 0 : 1u << o; }
}  // namespace

namespace {
// A turn whose screens are to be got ready again before the next frame.
bool gTurnedScreensWaiting = false;

void prepareTurnedScreens(const std::vector<std::shared_ptr<Window>>& windows) {
    // The turned screen is drawn anew on a surface of the new size: each
    // window's screens are got ready now, so that the first turned frame
    // puts the pictures down and draws only what changed since (a player's
    // new picture, into its screen's picture).
    for (auto& w : windows)
        if (!w->isHidden()) prepareWindowScreens(*w);
}
}  // namespace

void prepareWindowScreens(Window& window) {
    window.layoutIfNeeded();
    const Rect all = window.bounds();
    const auto shown = window.subviews();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        View& screen = **it;
        if (screen.isHidden() || screen.frame() != all) continue;
        if (auto held = layerPicture(*screen.layer()); held && held->atRest) {
            // Kept at rest (since the turn): what changed in it is drawn into
            // its picture; a picture of another size is drawn anew.
            prepareToShow(screen);
        } else if (holdsMovingPictures(screen)) {
            // A video's next picture would drop a picture of it: laid out and
            // its pictures decoded only.
            prepareToShow(screen);
        } else {
            beginMovingAsPicture(screen);
            prepareToShow(screen);
            endMovingAsPicture(screen, true);
        }
        if (screen.backgroundColor().a >= 1 && screen.alpha() >= 1) break;
    }
}

void Application::rotateTo(InterfaceOrientation o) {
    if (o == orientation_ || o == InterfaceOrientationUnknown) return;
    bool wasLandscape = isLandscape(orientation_);
    orientation_ = o;
    if (o == InterfaceOrientationPortrait) DeviceHold::windowTurnedUpright();
    if (wasLandscape != isLandscape(o)) {
        Rect b = screenBounds();
        for (auto& w : windows()) {
            w->setFrame(b);
            w->setNeedsLayout();
        }
        for (auto& w : windows()) w->layoutIfNeeded();
    }
    post(ApplicationDidChangeStatusBarOrientationNotification);
    if (wasLandscape != isLandscape(o)) {
        prepareTurnedScreens(windows());
        gTurnedScreensWaiting = true;
    }
}

bool prepareTurnedScreensBeforeFrame() {
    if (!gTurnedScreensWaiting) return false;
    gTurnedScreensWaiting = false;
    // A screen that kept its picture since the turn draws into it only what
    // changed; one shown since (presented on the turn) is drawn whole.
    prepareTurnedScreens(Application::shared().windowsByLevel());
    return true;
}

void Application::setDeviceOrientation(DeviceOrientation d) {
    deviceOrientation_ = d;
    post(DeviceOrientationDidChangeNotification);
    InterfaceOrientation want = interfaceOrientationFor(d);
    if (want == InterfaceOrientationUnknown) return;
    auto top = topViewController();
    unsigned allowed = top ? top->supportedInterfaceOrientations() : InterfaceOrientationMaskAllButUpsideDown;
    if (delegate_) {
        if (auto m = delegate_->supportedInterfaceOrientationsForWindow(this, keyWindowPtr())) allowed &= *m;
    }
    if (top && !top->shouldAutorotate() && want != orientation_) {
        // A screen that does not rotate by itself still turns when it does
        // not allow the current orientation at all.
        if (allowed & maskOf(orientation_)) return;
    }
    if (allowed & maskOf(want)) rotateTo(want);
}

void Application::attemptRotationToDeviceOrientation() {
    std::shared_ptr<ViewController> top;
    unsigned allowed = 0;
    auto look = [&] {
        top = topViewController();
        allowed = top ? top->supportedInterfaceOrientations() : InterfaceOrientationMaskAllButUpsideDown;
        if (delegate_) {
            if (auto m = delegate_->supportedInterfaceOrientationsForWindow(this, keyWindowPtr())) allowed &= *m;
        }
    };
    look();
    const DeviceOrientation held = DeviceHold::orientation();
    if (DeviceHold::isKnown() && held != deviceOrientation_ && (allowed & maskOf(interfaceOrientationFor(held)))) {
        // A screen forced another value before; this one allows the way the
        // phone is held (a player that appears), and the device reports it
        // again, as its sensors do.
        deviceOrientation_ = held;
        post(DeviceOrientationDidChangeNotification);
        look();
    }
    InterfaceOrientation dev = interfaceOrientationFor(deviceOrientation_);
    if (allowed == 0 || (allowed & maskOf(orientation_))) {
        if (dev != orientation_ && (allowed & maskOf(dev)) && top && top->shouldAutorotate()) rotateTo(dev);
        return;
    }
    // The top screen does not allow the current orientation: the way the
    // phone is held when the screen allows that, else the screen's choice.
    if (allowed & maskOf(dev)) return rotateTo(dev);
    InterfaceOrientation pref = top ? top->preferredInterfaceOrientationForPresentation()
                                    : InterfaceOrientationPortrait;
    if (!(allowed & maskOf(pref))) {
        for (InterfaceOrientation o : {InterfaceOrientationPortrait, InterfaceOrientationLandscapeLeft,
                                       InterfaceOrientationLandscapeRight, InterfaceOrientationPortraitUpsideDown})
            if (allowed & maskOf(o)) {
                pref = o;
                break;
            }
    }
    rotateTo(pref);
}

void Application::reset() {
    gTurnedScreensWaiting = false;
    delegate_.reset();
    windows_.clear();
    noteVisualChange();
    keyWindow_ = nullptr;
    state_ = ApplicationState::Active;
    orientation_ = InterfaceOrientationPortrait;
    deviceOrientation_ = DeviceOrientationPortrait;
    DeviceHold::reset();
    statusBarHidden_ = false;
    opened_.clear();
    openHandler_ = nullptr;
    badge_ = 0;
    tasks_.clear();
    backgroundSince_ = -1;
    if (expiryTimer_) expiryTimer_->invalidate();
    expiryTimer_.reset();
}

}  // namespace platform
