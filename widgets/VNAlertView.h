#pragma once
// VNAlertView: the system's own alert. A white rounded panel 270 points wide
// with a bold title, an optional content view, a scrolling message and one or
// more buttons, over a clear backdrop that covers a host view (or, without a
// host view, in an alert-level window of its own). Alerts are shown through
// the process-wide queue WZAlertViewStack: only the newest queued alert is on
// screen, and closing it brings back the one shown before it.
//
// The completion tells whether the alert was cancelled (the cancel button at
// index 0, or the backdrop tap) and the index of the button that closed it
// (-1 for the backdrop tap).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
class ScrollView;
class TapGestureRecognizer;
class Window;
}  // namespace platform

class VNAlertView : public platform::View {
public:
    using Completion = std::function<void(bool cancelled, long long buttonIndex)>;
    using ViewPtr = std::shared_ptr<platform::View>;

    // The designated initialiser; the alert is built, not shown. A null
    // cancel title gives the button "知道了".
    static std::shared_ptr<VNAlertView> initWithTitle(const std::string& title, const std::string& message,
                                                      const std::optional<std::string>& cancelTitle,
                                                      const std::vector<std::string>& otherTitles,
                                                      bool buttonsShouldStack, ViewPtr contentView, ViewPtr superView,
                                                      Completion completion);

    // Class shortcuts: build, show and return the alert.
    static std::shared_ptr<VNAlertView> showAlertWithTitle(const std::string& title, ViewPtr superView);
    static std::shared_ptr<VNAlertView> showAlertWithTitle(const std::string& title, const std::string& message,
                                                           ViewPtr supView);
    static std::shared_ptr<VNAlertView> showAlertWithTitle(const std::string& title, const std::string& message,
                                                           ViewPtr superView, Completion completion);
    static std::shared_ptr<VNAlertView> showAlertWithTitle(const std::string& title, const std::string& message,
                                                           const std::optional<std::string>& cancelTitle,
                                                           ViewPtr superView, Completion completion);
    static std::shared_ptr<VNAlertView> showAlertWithTitle(const std::string& title, const std::string& message,
                                                           const std::optional<std::string>& cancelTitle,
                                                           const std::optional<std::string>& otherTitle,
                                                           ViewPtr superView, Completion completion);
    static std::shared_ptr<VNAlertView> showAlertWithTitle(const std::string& title, const std::string& message,
                                                           const std::optional<std::string>& cancelTitle,
                                                           const std::optional<std::string>& otherTitle,
                                                           bool buttonsShouldStack, ViewPtr superView,
                                                           Completion completion);
    static std::shared_ptr<VNAlertView> showAlertWithTitle(const std::string& title, const std::string& message,
                                                           const std::optional<std::string>& cancelTitle,
                                                           const std::vector<std::string>& otherTitles,
                                                           ViewPtr superView, Completion completion);
    static std::shared_ptr<VNAlertView> showAlertWithTitle(const std::string& title, const std::string& message,
                                                           const std::optional<std::string>& cancelTitle,
                                                           const std::optional<std::string>& otherTitle,
                                                           ViewPtr contentView, ViewPtr superView,
                                                           Completion completion);
    static std::shared_ptr<VNAlertView> showAlertWithTitle(const std::string& title, const std::string& message,
                                                           const std::optional<std::string>& cancelTitle,
                                                           const std::optional<std::string>& otherTitle,
                                                           bool buttonsShouldStack, ViewPtr contentView,
                                                           ViewPtr superView, Completion completion);
    static std::shared_ptr<VNAlertView> showAlertWithTitle(const std::string& title, const std::string& message,
                                                           const std::optional<std::string>& cancelTitle,
                                                           const std::vector<std::string>& otherTitles,
                                                           ViewPtr contentView, ViewPtr superView,
                                                           Completion completion);

    VNAlertView();
    ~VNAlertView() override;

    // Adds a button and returns its index.
    long long addButtonWithTitle(const std::string& title);
    // Enters the alert in the queue and shows it (again: nothing).
    void show();
    // Closes the alert with animation; the action of every button and of the
    // backdrop tap (sender: the button, or null for the tap).
    void dismiss(const platform::View* sender);
    void dismiss(const platform::View* sender, bool animated);
    // Closes the alert as if button `index` had been pressed; an index
    // outside the buttons is ignored.
    void dismissWithClickedButtonIndex(long long index, bool animated);
    // Takes the alert off its host at once: no animation, no completion, no
    // queue change.
    void hide();
    void setTapToDismissEnabled(bool enabled);
    // The keyboard notices, forwarded by an owner whose content view holds a
    // text input: the panel moves out of the keyboard's way and back.
    void keyboardWillShown(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    // The same with the keyboard's begin frame.
    void keyboardWillShown(const platform::Rect& keyboardBeginFrame);

    // Properties.
    bool isVisible() const { return visible_; }
    bool buttonsShouldStack() const { return buttonsShouldStack_; }
    std::shared_ptr<const platform::Window> alertWindow() const { return alertWindow_; }
    const ViewPtr& backgroundView() const { return backgroundView_; }
    const ViewPtr& alertView() const { return alertView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const ViewPtr& contentView() const { return contentView_; }
    std::shared_ptr<const platform::ScrollView> messageScrollView() const { return messageScrollView_; }
    std::shared_ptr<const platform::Label> messageLabel() const { return messageLabel_; }
    std::shared_ptr<const platform::Button> cancelButton() const { return cancelButton_; }
    std::shared_ptr<const platform::Button> otherButton() const { return otherButton_; }
    const std::vector<std::shared_ptr<platform::Button>>& buttons() const { return buttons_; }
    double buttonsY() const { return buttonsY_; }
    const std::shared_ptr<platform::Layer>& verticalLine() const { return verticalLine_; }
    const std::shared_ptr<platform::TapGestureRecognizer>& tap() const { return tap_; }
    const Completion& completion() const { return completion_; }
    ViewPtr superView() const { return superView_.lock(); }

    // Internal steps, named so because the queue and the layout call them.
    void showInternal();
    void showBackgroundView();
    void showAlertAnimation();
    void dismissAlertAnimation();
    void resizeViews();
    platform::Rect adjustLabelFrameHeight(const platform::Label& label) const;
    std::shared_ptr<platform::Button> genericButton();
    std::shared_ptr<platform::Layer> lineLayer();
    void setupGestures();
    static platform::Rect frameForOrientation();
    static platform::Point centerWithFrame(const platform::Rect& frame);
    static double statusBarOffset();
    static platform::Window* windowWithLevel(double level);
    static void setBackgroundColorForButton(platform::Button& button);
    static void clearBackgroundColorForButton(platform::Button& button);
    // The foundation version number the alert compares with 993 (system 6
    // and earlier at or below it).
    static double foundationVersionNumber();

private:
    void build(const std::string& title, const std::string& message, const std::optional<std::string>& cancelTitle,
               const std::vector<std::string>& otherTitles, bool buttonsShouldStack, ViewPtr contentView,
               ViewPtr superView, Completion completion);

    bool visible_ = false;
    bool buttonsShouldStack_ = false;
    platform::Window* mainWindow_ = nullptr;
    std::shared_ptr<platform::Window> alertWindow_;
    ViewPtr backgroundView_;
    ViewPtr alertView_;
    std::shared_ptr<platform::Label> titleLabel_;
    ViewPtr contentView_;
    std::shared_ptr<platform::ScrollView> messageScrollView_;
    std::shared_ptr<platform::Label> messageLabel_;
    std::shared_ptr<platform::Button> cancelButton_;
    std::shared_ptr<platform::Button> otherButton_;
    std::vector<std::shared_ptr<platform::Button>> buttons_;
    double buttonsY_ = 0;
    std::shared_ptr<platform::Layer> verticalLine_;
    std::shared_ptr<platform::TapGestureRecognizer> tap_;
    Completion completion_;
    std::weak_ptr<platform::View> superView_;
    // Separators added below the buttons, kept for tests and for removal.
    std::vector<std::shared_ptr<platform::Layer>> separators_;

public:
    const std::vector<std::shared_ptr<platform::Layer>>& separators() const { return separators_; }
};
