#pragma once
// The application: its windows and key window, its state and lifecycle
// notices, interface orientation, badge number, opening addresses and
// background tasks.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace platform {

class Window;
class ViewController;
class Timer;

// Interface orientations and their masks, with the phone's values.
enum InterfaceOrientation : int {
    InterfaceOrientationUnknown = 0,
    InterfaceOrientationPortrait = 1,
    InterfaceOrientationPortraitUpsideDown = 2,
    InterfaceOrientationLandscapeRight = 3,
    InterfaceOrientationLandscapeLeft = 4,
};
// Device orientations (landscape left/right are the other way round).
enum DeviceOrientation : int {
    DeviceOrientationUnknown = 0,
    DeviceOrientationPortrait = 1,
    DeviceOrientationPortraitUpsideDown = 2,
    DeviceOrientationLandscapeLeft = 3,
    DeviceOrientationLandscapeRight = 4,
    DeviceOrientationFaceUp = 5,
    DeviceOrientationFaceDown = 6,
};
enum InterfaceOrientationMask : unsigned {
    InterfaceOrientationMaskPortrait = 1 << 1,
    InterfaceOrientationMaskPortraitUpsideDown = 1 << 2,
    InterfaceOrientationMaskLandscapeRight = 1 << 3,
    InterfaceOrientationMaskLandscapeLeft = 1 << 4,
    InterfaceOrientationMaskLandscape = (1 << 3) | (1 << 4),
    InterfaceOrientationMaskAll = 30,
    InterfaceOrientationMaskAllButUpsideDown = 26,
};
bool isLandscape(InterfaceOrientation o);

enum class ApplicationState { Active, Inactive, Background };

// Notification names posted through NotificationCenter::defaultCenter().
extern const char* const ApplicationWillResignActiveNotification;
extern const char* const ApplicationDidEnterBackgroundNotification;
extern const char* const ApplicationWillEnterForegroundNotification;
extern const char* const ApplicationDidBecomeActiveNotification;
extern const char* const ApplicationWillTerminateNotification;
extern const char* const ApplicationDidChangeStatusBarOrientationNotification;
extern const char* const DeviceOrientationDidChangeNotification;

class Application;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void applicationWillResignActive(Application* app) {}
    virtual void applicationDidEnterBackground(Application* app) {}
    virtual void applicationWillEnterForeground(Application* app) {}
    virtual void applicationDidBecomeActive(Application* app) {}
    virtual void applicationWillTerminate(Application* app) {}
    // The orientations a window may take; nothing: every one the screens allow.
    virtual std::optional<unsigned> supportedInterfaceOrientationsForWindow(Application* app, Window* window) {
        return std::nullopt;
    }
    // An address another application opened this one with (a kit's answer
    // after a share or a login): the form without its sender, and the form
    // with the sending application and the annotation it passed. True when
    // the address was taken.
    virtual bool handleOpenURL(Application* app, const std::string& url) { return false; }
    virtual bool openURL(Application* app, const std::string& url, const std::string& sourceApplication,
                         const std::string& annotation) {
        return false;
    }
};

class Application : public Responder {
public:
    static Application& shared();

    void setDelegate(std::shared_ptr<ApplicationDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }

    // Visible or key windows, in the order they were first shown.
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const;
    Window* keyWindowPtr() const { return keyWindow_; }
    // Windows from the lowest level up (the order they are drawn in).
    std::vector<std::shared_ptr<Window>> windowsByLevel() const;
    // The screen (375 x 667 points in portrait; swapped in landscape).
    Rect screenBounds() const;
    double screenScale() const;

    // --- Input ---
    // A finger at a screen point: goes to the topmost visible window there
    // (moves and the lift follow the window the touch began in).
    void sendTouch(int phase /* TouchPhase */, Point screenPoint);
    // The text input that has the focus (the host types into it), or null.
    static class TextInput* focusedTextInput();

    // --- State and lifecycle (the host or a test drives these) ---
    ApplicationState applicationState() const { return state_; }
    void willResignActive();
    void didEnterBackground();
    void willEnterForeground();
    void didBecomeActive();
    void willTerminate();

    // --- Orientation ---
    InterfaceOrientation statusBarOrientation() const { return orientation_; }
    DeviceOrientation deviceOrientation() const { return deviceOrientation_; }
    // The device turned (or a screen forced the "orientation" value): the
    // interface follows when the top screen and the delegate allow it.
    void setDeviceOrientation(DeviceOrientation o);
    // Turns the interface to what the top screen allows, if it is not already.
    void attemptRotationToDeviceOrientation();
    // The screen shown on top (the key window's root and what it presents).
    std::shared_ptr<ViewController> topViewController() const;

    // --- Status bar ---
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool animated = false);

    // --- Addresses ---
    // Records the address and hands it to the handler (the kits layer or the
    // host installs one); false when no handler took it.
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    const std::vector<std::string>& openedURLs() const { return opened_; }
    void setOpenURLHandler(std::function<bool(const std::string&)> h) { openHandler_ = std::move(h); }
    // An address another application opens this one with, handed to the
    // delegate: to its openURL form when the sending application is known,
    // else to its handleOpenURL form. False when nothing took it.
    bool openIncomingURL(const std::string& url, const std::optional<std::string>& sourceApplication = std::nullopt,
                         const std::string& annotation = "");

    // --- Badge ---
    long applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(long n) { badge_ = n; }

    // --- Background tasks ---
    using BackgroundTaskIdentifier = unsigned long;
    static constexpr BackgroundTaskIdentifier BackgroundTaskInvalid = 0;
    // While the application is in the background a task may run for 180 s;
    // then its expiration handler runs.
    BackgroundTaskIdentifier beginBackgroundTask(std::function<void()> expirationHandler);
    void endBackgroundTask(BackgroundTaskIdentifier id);
    double backgroundTimeRemaining() const;
    size_t runningBackgroundTasks() const { return tasks_.size(); }

    // Internal: windows register when shown.
    void addWindow(const std::shared_ptr<Window>& w);
    void removeWindow(const Window* w);
    void setKeyWindow(Window* w) { keyWindow_ = w; }
    // Back to the start state (between tests).
    void reset();

private:
    Application() = default;
    void post(const char* name);
    void scheduleExpiry();
    void rotateTo(InterfaceOrientation o);

    std::shared_ptr<ApplicationDelegate> delegate_;
    std::vector<std::weak_ptr<Window>> windows_;
    Window* keyWindow_ = nullptr;
    ApplicationState state_ = ApplicationState::Active;
    InterfaceOrientation orientation_ = InterfaceOrientationPortrait;
    DeviceOrientation deviceOrientation_ = DeviceOrientationPortrait;
    bool statusBarHidden_ = false;
    std::vector<std::string> opened_;
    std::function<bool(const std::string&)> openHandler_;
    long badge_ = 0;
    std::map<BackgroundTaskIdentifier, std::function<void()>> tasks_;
    BackgroundTaskIdentifier nextTask_ = 1;
    double backgroundSince_ = -1;
    std::shared_ptr<Timer> expiryTimer_;
    std::weak_ptr<Window> touchWindow_;
};

}  // namespace platform
