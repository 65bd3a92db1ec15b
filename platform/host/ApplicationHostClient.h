#pragma once
// The desktop host's client for the running program: the application's
// windows, drawn by the renderer; touches to the topmost window that takes
// them; the wheel to the scroll view under the pointer; typed and composed
// text and keys to the first responder when it takes text; Escape pops the
// top screen's navigation stack (the back gesture); turns of the phone to
// the device's orientation; the lifecycle to the application.

#include <memory>
#include <vector>

#include "platform/host/HostClient.h"
#include "platform/ui/Layer.h"

namespace platform {

class Window;

class ApplicationHostClient : public HostClient {
public:
    void touch(AutomationTouch phase, ScriptPoint at) override;
    void scroll(ScriptPoint at, double dx, double dy) override;
    bool insertText(const std::string& text, std::string& error) override;
    bool focusedInputIsSecure() override;
    bool key(HostKey key, std::string& error) override;
    // A composition marks text in the focused field; the keyboard then
    // reports the Chinese (pinyin) input mode, "zh-Hans", which the desktop's
    // composing input method stands for.
    bool setMarkedText(const std::string& text, std::string& error) override;
    bool commitMarkedText(std::string& error) override;
    // The device reports its new orientation (nothing when it is already
    // held so); the screens turn with it as they allow.
    void turnDevice(DeviceTurn turn) override;
    bool openIncomingAddress(const std::string& address, const std::optional<std::string>& from) override;
    void lifecycle(AppLifecycle event) override;
    // Open, the phone is held upright and the keyboard's stand-in is drawn
    // while a field has the focus.
    void hostOpened() override;
    void hostClosed() override;
    bool needsDisplay() override;
    Rect changedArea() override;
    std::vector<Rect> changedParts() override;
    bool settleChangesShownNowhere() override;
    Rect moveScrolledPixels(cairo_surface_t* surface, double scale) override;
    void draw(cairo_t* cr, double width, double height) override;
    bool wantsTextInput() override;
    std::optional<Rect> textInputRect() override;
    bool wantsLandscape() override;
    std::optional<ScriptPoint> locateText(const std::string& text) override;
    bool showsText(const std::string& text) override;
    bool screensMoving() override;
    bool animationsMoving() override;
    Json dumpTree() override;

    // The back gesture: a modal screen that answers it goes back by itself
    // (platform::BackGestureTarget), else the top screen's navigation stack
    // pops; false when there is nothing to go back to.
    static bool goBack();

    void setDrawScale(double scale) { scale_ = scale; }
    double layoutSeconds() const override { return layoutSeconds_; }

private:
    // Gets the screens of a window shown since the last frame ready before
    // the window's first frame (the program's first tab).
    void prepareNewWindows();
    std::weak_ptr<Window> touchWindow_;
    // The windows whose screens were got ready before their first frame.
    std::vector<std::weak_ptr<Window>> readied_;
    RedrawTracker drawn_;
    double scale_ = 2;
    double layoutSeconds_ = 0;
};

}  // namespace platform
