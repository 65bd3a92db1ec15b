#pragma once
// A window: the root of a view tree, with a root screen and a level. Windows
// are drawn from the lowest level up; the key window takes keyboard input.
// Touches enter here (from the desktop host or a test) and go to the view hit,
// its gesture recognisers first.

#include <memory>

#include "platform/ui/Damage.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace platform {

class ViewController;

constexpr double WindowLevelNormal = 0;
constexpr double WindowLevelStatusBar = 1000;
constexpr double WindowLevelAlert = 2000;

enum class TintAdjustmentMode { Automatic, Normal, Dimmed };

class Window : public View {
public:
    // A window the size of the screen (hidden until made visible).
    Window();
    explicit Window(const Rect& frame);
    ~Window() override;

    const std::shared_ptr<ViewController>& rootViewController() const { return rootViewController_; }
    // Puts the screen's view in the window, sized to it.
    void setRootViewController(std::shared_ptr<ViewController> vc);

    double windowLevel() const { return level_; }
    // A shown window's new level changes what it covers: it is drawn again
    // where it shows. One not shown (being made, hidden) draws nothing.
    void setWindowLevel(double level);

    // Shows the window and makes it the key window.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    void setHidden(bool hidden) override;

    TintAdjustmentMode tintAdjustmentMode() const { return tintMode_; }
    void setTintAdjustmentMode(TintAdjustmentMode m) {
        tintMode_ = m;
        noteVisualChange();
    }

    // One-finger input in window coordinates.
    void sendTouch(TouchPhase phase, Point windowPoint);
    // A touch down and up at a point; the view the touch went to (the one
    // hit, found as a finger's touch is), null when none took it.
    std::shared_ptr<View> simulateTap(Point windowPoint);
    // A finger moved from one point to another over `duration` seconds in
    // `steps` moves, letting the run loop's time pass between moves.
    void simulateDrag(Point from, Point to, double duration = 0.3, int steps = 10, bool lift = true);

    Responder* nextResponder() const override;

    // What changed in the window since each drawer last drew it: its
    // layers mark it, the drawers read it.
    Damage& damage() { return *damage_; }
    const std::shared_ptr<Damage>& sharedDamage() const { return damage_; }

private:
    void afterRecognizers();
    void finishTouch();
    std::shared_ptr<ViewController> rootViewController_;
    std::shared_ptr<Damage> damage_ = std::make_shared<Damage>(*this);
    double level_ = WindowLevelNormal;
    TintAdjustmentMode tintMode_ = TintAdjustmentMode::Automatic;

    std::shared_ptr<Touch> touch_;
    std::weak_ptr<View> touchView_;
    std::vector<std::shared_ptr<GestureRecognizer>> touchRecognizers_;
    std::vector<GestureRecognizer*> winners_;
    bool viewCancelled_ = false;
    double lastTapTime_ = -1;
    Point lastTapPoint_;
    int lastTapCount_ = 0;
};

}  // namespace platform
