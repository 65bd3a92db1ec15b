/*
 * Builds and shows a modal alert whose panel is laid out by hand from top to bottom: title,
 * optional content view, scrolling message, buttons. initWithTitle makes the object and build does
 * the layout; show then hands it to WZAlertViewStack, and showInternal attaches it to its host
 * view or to its own alert-level window. Button taps and backdrop taps meet in dismiss, which
 * fades the alert, reports to the completion and pops the stack. The class shortcuts fill in
 * defaults and go through the same path. The keyboard handlers move the panel only while the alert
 * is visible.
 */
#include "widgets/VNAlertView.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/core/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "widgets/WZAlertViewStack.h"

using namespace platform;

namespace {

constexpr double kPanelWidth = 270;
// Half of kPanelWidth; the two must change together, or the button pair and the content view go
// off centre.
constexpr double kHalfWidth = 135;
constexpr double kAlertRowHeight = 44;
// Stands in for a missing cancel title, so an alert has at least one button.
constexpr const char* kDefaultCancelTitle = "知道了";

// The application's windows, in order.
std::vector<Window*> applicationWindows() {
    // The pointers carry no ownership; the windows belong to the application's own list.
    std::vector<Window*> out;
    for (const auto& w : Application::shared().windows()) out.push_back(w.get());
    return out;
}

Window* keyWindow() { return Application::shared().keyWindowPtr(); }

}  // namespace

VNAlertView::VNAlertView() = default;
VNAlertView::~VNAlertView() = default;

// Callers round this down and compare it with 993. 1047.20 becomes 1047 and takes the newer path,
// without a status bar offset and with the main window dimmed; 993.00 takes the older one.
double VNAlertView::foundationVersionNumber() {
    // The foundation library of system 7.0 reports 1047.20; earlier systems
    // 993 or less.
    return Device::systemVersionNumber() >= 7 ? 1047.20 : 993.00;
}

// Two steps, because build wires buttons and gestures through shared_from_this, which needs the
// shared_ptr to exist already.
std::shared_ptr<VNAlertView> VNAlertView::initWithTitle(const std::string& title, const std::string& message,
                                                        const std::optional<std::string>& cancelTitle,
                                                        const std::vector<std::string>& otherTitles,
                                                        bool buttonsShouldStack, ViewPtr contentView, ViewPtr superView,
                                                        Completion completion) {
    auto alert = std::make_shared<VNAlertView>();
    alert->build(title, message, cancelTitle, otherTitles, buttonsShouldStack, std::move(contentView),
                 std::move(superView), std::move(completion));
    return alert;
}

// Each part is placed under the one before it, so the order of the steps is the layout. The label
// heights must be measured before anything below them gets its position.
void VNAlertView::build(const std::string& title, const std::string& message,
                        const std::optional<std::string>& cancelTitle, const std::vector<std::string>& otherTitles,
                        bool buttonsShouldStack, ViewPtr contentView, ViewPtr superView, Completion completion) {
    // 1-3: the windows and the host.
    mainWindow_ = windowWithLevel(WindowLevelNormal);
    // Made even when a host view is given, because its height also limits the message and the
    // panel.
    alertWindow_ = std::make_shared<Window>(Rect(0, 0, Device::screenSize().width, Device::screenSize().height));
    alertWindow_->setWindowLevel(WindowLevelAlert);
    alertWindow_->setBackgroundColor(Color::clear());
    // Read later through lock(): a host that is gone by the time of showInternal sends the alert
    // to its own window.
    superView_ = superView;

    // 4: own frame and the backdrop.
    Rect hostFrame = frameForOrientation();
    setFrame(hostFrame);
    backgroundView_ = std::make_shared<View>(hostFrame);
    // The backdrop has no colour of its own; it is there to catch taps beside the panel.
    backgroundView_->setBackgroundColor(Color::clear());
    backgroundView_->setAlpha(0);
    addSubview(backgroundView_);

    // 5: the panel.
    alertView_ = std::make_shared<View>();
    alertView_->setBackgroundColor(Color::white());
    alertView_->layer()->setCornerRadius(8);
    alertView_->layer()->setOpacity(0.95);
    alertView_->setClipsToBounds(true);
    addSubview(alertView_);

    // 6: the title.
    titleLabel_ = std::make_shared<Label>(Rect(9, 10, 252, 44));
    titleLabel_->setFont(Font::boldSystemFont(17));
    titleLabel_->setTextColor(Color::black());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setText(platform::noticeText(title));
    // Only the height changes. A title 20 high ends at 30 and the next part starts at 40; an empty
    // title has height 0 and the next part starts at 20.
    titleLabel_->setFrame(adjustLabelFrameHeight(*titleLabel_));
    alertView_->addSubview(titleLabel_);
    double y = titleLabel_->frame().maxY() + 10;

    // 7: the caller's content view.
    if (contentView) {
        contentView_ = contentView;
        Rect f = contentView->frame();
        contentView->setFrame(Rect(0, y, f.width(), f.height()));
        Point c = contentView->center();
        // The caller's view keeps its size and is centred across the panel: a width of 200 puts it
        // at x = 35. Its own origin is overwritten.
        contentView->setCenter(Point(kHalfWidth, c.y));
        alertView_->addSubview(contentView);
        y += f.height() + 10;
    }

    // 8: the message in its scroll view.
    messageScrollView_ = std::make_shared<ScrollView>(Rect(9, y, 252, 44));
    messageScrollView_->setScrollEnabled(true);
    messageLabel_ = std::make_shared<Label>(Rect(0, 0, 252, 44));
    messageLabel_->setFont(Font::systemFont(15));
    messageLabel_->setTextColor(Color::black());
    messageLabel_->setTextAlignment(TextAlignment::Center);
    messageLabel_->setBackgroundColor(Color::clear());
    messageLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setText(platform::noticeText(message));
    messageLabel_->setFrame(adjustLabelFrameHeight(*messageLabel_));
    // The content size keeps the full text height while the frame below may be cut, and this
    // difference is what lets a long message scroll.
    messageScrollView_->setContentSize(messageLabel_->frame().size);
    messageScrollView_->addSubview(messageLabel_);
    alertView_->addSubview(messageScrollView_);

    // 9: the room left for the message.
    double reserve = 0.5;
    // Height to keep free for the separator and the buttons. Stacked, with a cancel title and two
    // others, it is 0.5 + 44 + 2 * 44.5 = 133.5.
    if (!buttonsShouldStack) {
        reserve += kAlertRowHeight;
    } else {
        if (cancelTitle) reserve += kAlertRowHeight;
        reserve += 44.5 * static_cast<double>(otherTitles.size());
    }
    Rect messageFrame = messageScrollView_->frame();
    // Leaves a margin of 50 besides the buttons. With a window of 667, a message at y = 60 and a
    // reserve of 44.5, the message may be 512.5 high; a shorter text keeps its own height.
    double maxHeight = alertWindow_->frame().height() - messageFrame.y() - reserve - 50;
    messageScrollView_->setFrame(Rect(messageFrame.x(), messageFrame.y(), messageFrame.width(),
                                      std::min(messageLabel_->frame().height(), maxHeight)));

    // 10: the first separator.
    auto line = lineLayer();
    line->setFrame(Rect(0, messageScrollView_->frame().maxY() + 10, kPanelWidth, 0.5));
    alertView_->layer()->addSublayer(line);
    separators_.push_back(line);
    // The buttons start right under the separator: a message ending at 100 puts the line at 110
    // and the buttons at 110.5. addButtonWithTitle relies on this value.
    buttonsY_ = line->frame().y() + 0.5;

    // 11-13: the buttons.
    buttonsShouldStack_ = buttonsShouldStack;
    // The first button added becomes the cancel button with index 0, so it has to come before the
    // others.
    addButtonWithTitle(cancelTitle ? *cancelTitle : std::string(kDefaultCancelTitle));
    for (const auto& other : otherTitles) addButtonWithTitle(other);

    // 14-16: size, place and the backdrop tap.
    alertView_->setBounds(Rect(0, 0, kPanelWidth, 150));
    if (completion) completion_ = std::move(completion);
    // Must follow the last button, since the number of buttons sets the height, and come before
    // the centring, since it grows the panel from its origin and so moves its centre.
    resizeViews();
    alertView_->setCenter(centerWithFrame(frameForOrientation()));
    setupGestures();
}

// Returns the fitted frame without applying it; the caller sets it. Empty text is not measured and
// gives height 0, so the part takes no room.
Rect VNAlertView::adjustLabelFrameHeight(const Label& label) const {
    Rect f = label.frame();
    const std::string& text = label.text();
    double height = 0;
    if (!text.empty()) {
        // Both the old single-font sizing and the bounding-rectangle
        // measurement wrap words within the width; the toolkit has one
        // measurement for both.
        height = TextMeasure::boundingSize(text, label.font(), Size(f.width(), std::numeric_limits<float>::max()),
                                           LineBreakMode::WordWrapping)
                     .height;
    }
    return Rect(f.x(), f.y(), f.width(), height);
}

// Gives a button its look and its touch handling but no title, frame or parent; addButtonWithTitle
// adds those.
std::shared_ptr<Button> VNAlertView::genericButton() {
    auto button = Button::withType(ButtonType::Custom);
    button->setBackgroundColor(Color::clear());
    button->titleLabel()->setFont(Font::systemFont(17));
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->setTitleEdgeInsets(EdgeInsets(2, 2, 2, 2));
    button->setTitleColor(Color::black(), ControlStateNormal);
    button->setTitleColor(Color::white(0.25, 1), ControlStateHighlighted);
    // The alert owns its buttons, so their handlers hold it weakly; a strong capture would keep
    // the alert alive for good.
    std::weak_ptr<VNAlertView> weakSelf = std::static_pointer_cast<VNAlertView>(shared_from_this());
    // The highlight follows the finger: on when it goes down or comes back over the button, off
    // when it slides out. The cast holds because this handler is attached to a Button only.
    button->addTarget(
        this, [](Control* sender, unsigned) { setBackgroundColorForButton(*static_cast<Button*>(sender)); },
        ControlEventTouchDown | ControlEventTouchDragEnter);
    button->addTarget(
        this, [](Control* sender, unsigned) { clearBackgroundColorForButton(*static_cast<Button*>(sender)); },
        ControlEventTouchDragExit);
    // Only a finger lifted inside the button counts. The button passes itself as sender, and
    // dismiss finds its index from that.
    button->addTarget(
        this,
        [weakSelf](Control* sender, unsigned) {
            if (auto self = weakSelf.lock()) self->dismiss(sender);
        },
        ControlEventTouchUpInside);
    return button;
}

// The line has no frame and no parent yet; the caller sets both.
std::shared_ptr<Layer> VNAlertView::lineLayer() {
    auto line = Layer::make();
    line->setBackgroundColor(Color::darkGray());
    return line;
}

// Places the button by how many are there already, moving earlier ones where the layout changes,
// and returns its index. It does not resize the panel, which resizeViews does afterwards.
long long VNAlertView::addButtonWithTitle(const std::string& title) {
    auto button = genericButton();
    button->setTitle(title, ControlStateNormal);

    if (!cancelButton_) {
        // A lone button is bold and takes the full width; a second button side by side turns it
        // back to the regular font.
        button->titleLabel()->setFont(Font::boldSystemFont(17));
        cancelButton_ = button;
        button->setFrame(Rect(0, buttonsY_, kPanelWidth, kAlertRowHeight));
    } else if (buttonsShouldStack_) {
        button->titleLabel()->setFont(Font::systemFont(17));
        otherButton_ = button;
        // The new button takes the cancel button's row and cancel moves down one, so cancel stays
        // last on screen. Starting at 100, the first other button goes to 100 and cancel to 144;
        // the next goes to 144 and cancel to 188.
        Rect cancelFrame = cancelButton_->frame();
        button->setFrame(cancelFrame);
        double lastY = cancelFrame.y() + kAlertRowHeight;
        cancelButton_->setFrame(Rect(0, lastY, kPanelWidth, kAlertRowHeight));
        auto line = lineLayer();
        line->setFrame(Rect(0, lastY, kPanelWidth, 0.5));
        alertView_->layer()->addSublayer(line);
        separators_.push_back(line);
    } else if (buttons_.size() >= 2) {
        auto lastButton = buttons_.back();
        lastButton->titleLabel()->setFont(Font::systemFont(17));
        // Runs once, for the third button: the halves become full rows with cancel on top.
        // Starting at 100, cancel lies at 100, the second button at 144 and the third, placed
        // below, at 188. A fourth only takes the row under the last.
        if (buttons_.size() == 2) {
            // The pair becomes a list.
            if (verticalLine_) verticalLine_->removeFromSuperlayer();
            auto line = lineLayer();
            line->setFrame(Rect(0, buttonsY_ + kAlertRowHeight, kPanelWidth, 0.5));
            alertView_->layer()->addSublayer(line);
            separators_.push_back(line);
            lastButton->setFrame(Rect(0, buttonsY_ + kAlertRowHeight, kPanelWidth, kAlertRowHeight));
            cancelButton_->setFrame(Rect(0, buttonsY_, kPanelWidth, kAlertRowHeight));
        }
        button->setFrame(Rect(0, lastButton->frame().y() + kAlertRowHeight, kPanelWidth, kAlertRowHeight));
    } else {
        // The second button shares the row with cancel: cancel from 0 to 135, the new one from 135
        // to 270, with the line between them.
        verticalLine_ = lineLayer();
        verticalLine_->setFrame(Rect(kHalfWidth, buttonsY_, 0.5, kAlertRowHeight));
        alertView_->layer()->addSublayer(verticalLine_);
        button->setFrame(Rect(kHalfWidth, buttonsY_, kHalfWidth, kAlertRowHeight));
        otherButton_ = button;
        cancelButton_->setFrame(Rect(0, buttonsY_, kHalfWidth, kAlertRowHeight));
        cancelButton_->titleLabel()->setFont(Font::systemFont(17));
    }

    alertView_->addSubview(button);
    std::vector<std::shared_ptr<Button>> buttons = buttons_;
    buttons.push_back(button);
    buttons_ = std::move(buttons);
    // The index follows the order of adding, not the place on screen. It is the number the
    // completion receives and the one dismissWithClickedButtonIndex takes.
    return static_cast<long long>(buttons_.size()) - 1;
}

// Adds up the parts and sets the panel's height, leaving its origin and width. A title of 20 and a
// message of 40 give 30 + 50 = 80; a side-by-side pair adds 44 and the final margin 10, which
// makes 134.
void VNAlertView::resizeViews() {
    double height = 0;
    for (const auto& sub : alertView_->subviews()) {
        // Buttons are counted by rows below, since a pair shares one. The separators are layers,
        // not subviews, and do not enter the sum.
        if (std::dynamic_pointer_cast<Button>(sub)) continue;
        height += sub->frame().height() + 10;
    }
    size_t n = buttons_.size();
    if (buttonsShouldStack_) {
        height += kAlertRowHeight * static_cast<double>(n);
    } else {
        // One or two buttons take a single row; from the third on each has its own, as
        // addButtonWithTitle lays them out.
        height += kAlertRowHeight * static_cast<double>(n > 2 ? n : 1);
    }
    height += 10;
    Rect f = alertView_->frame();
    // The panel never grows taller than the alert window.
    alertView_->setFrame(Rect(f.x(), f.y(), f.width(), std::min(height, alertWindow_->frame().height())));
}

void VNAlertView::setupGestures() {
    std::weak_ptr<VNAlertView> weakSelf = std::static_pointer_cast<VNAlertView>(shared_from_this());
    // A backdrop tap dismisses without a sender, which the completion sees as cancelled with index
    // -1. The recogniser is owned through the alert, hence the weak capture.
    tap_ = std::make_shared<TapGestureRecognizer>([weakSelf](GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->dismiss(nullptr);
    });
    tap_->numberOfTapsRequired = 1;
    backgroundView_->addGestureRecognizer(tap_);
    backgroundView_->setUserInteractionEnabled(true);
    backgroundView_->setMultipleTouchEnabled(false);
}

// Affects the backdrop tap only; the buttons go on working.
void VNAlertView::setTapToDismissEnabled(bool enabled) {
    if (tap_) tap_->setEnabled(enabled);
}

// Takes the bounds of the first subview in the first window, then those of the normal-level
// window, then the screen size. It is asked anew each time the panel is centred, so the result
// follows the current layout.
Rect VNAlertView::frameForOrientation() {
    auto windows = applicationWindows();
    Window* window = windows.empty() ? keyWindow() : windows.front();
    if (window && !window->subviews().empty()) return window->subviews().front()->bounds();
    if (Window* normal = windowWithLevel(WindowLevelNormal)) return normal->bounds();
    return Rect(0, 0, Device::screenSize().width, Device::screenSize().height);
}

double VNAlertView::statusBarOffset() { return std::floor(foundationVersionNumber()) <= 993 ? 20 : 0; }

// In a frame of 375 x 667 the centre is (187.5, 333.5); with the status bar offset of 20 it moves
// up to 313.5.
Point VNAlertView::centerWithFrame(const Rect& frame) { return Point(frame.midX(), frame.midY() - statusBarOffset()); }

// Returns the first window of exactly this level, or null when there is none, so callers have to
// test the result.
Window* VNAlertView::windowWithLevel(double level) {
    for (Window* w : applicationWindows()) {
        if (w && w->windowLevel() == level) return w;
    }
    return nullptr;
}

void VNAlertView::setBackgroundColorForButton(Button& button) {
    button.setBackgroundColor(Color::rgb(94, 196, 221, 1));
}

void VNAlertView::clearBackgroundColorForButton(Button& button) { button.setBackgroundColor(Color::clear()); }

// Does not attach the view itself but leaves that to the shared stack. The matching pop is the
// last step of dismiss.
void VNAlertView::show() {
    WZAlertViewStack::sharedInstance().push(std::static_pointer_cast<VNAlertView>(shared_from_this()));
}

// With a live host the alert becomes its subview and the alert window is neither filled nor made
// key; otherwise the alert window takes over as key window.
void VNAlertView::showInternal() {
    if (auto host = superView_.lock()) {
        host->addSubview(shared_from_this());
    } else {
        alertWindow_->addSubview(shared_from_this());
        alertWindow_->makeKeyAndVisible();
    }
    // Opens the keyboard handlers, which ignore an alert that is not visible.
    visible_ = true;
    showBackgroundView();
    showAlertAnimation();
}

// The dimming of the main window is undone in dismiss under the same version test; the two tests
// must stay alike.
void VNAlertView::showBackgroundView() {
    if (std::floor(foundationVersionNumber()) > 993 && mainWindow_) {
        mainWindow_->setTintAdjustmentMode(TintAdjustmentMode::Dimmed);
    }
    auto backdrop = backgroundView_;
    View::animate(0.3, [backdrop] { backdrop->setAlpha(1); });
}

// The panel shrinks into place: scale 1.2 at the start, 1.05 after 0.15 s and 1 after 0.3 s. The
// animation is kept at its end, where the scale of 1 matches the panel's normal size.
void VNAlertView::showAlertAnimation() {
    auto animation = KeyframeAnimation::withKeyPath("transform");
    animation->values = {AffineTransform::makeScale(1.2, 1.2), AffineTransform::makeScale(1.05, 1.05),
                         AffineTransform::makeScale(1, 1)};
    animation->keyTimes = {0, 0.5, 1};
    animation->fillMode = FillMode::Forwards;
    animation->removedOnCompletion = false;
    animation->duration = 0.3;
    alertView_->layer()->addAnimation(animation, "showAlert");
}

// Shrinks the panel from 1 to 0.8 within 0.2 s, the same time as the animated fade in dismiss.
// Unlike the opening animation it is removed when done.
void VNAlertView::dismissAlertAnimation() {
    auto animation = KeyframeAnimation::withKeyPath("transform");
    animation->values = {AffineTransform::makeScale(1, 1), AffineTransform::makeScale(0.95, 0.95),
                         AffineTransform::makeScale(0.8, 0.8)};
    animation->keyTimes = {0, 0.5, 1};
    animation->fillMode = FillMode::Removed;
    animation->removedOnCompletion = true;
    animation->duration = 0.2;
    alertView_->layer()->addAnimation(animation, "dismissAlert");
}

void VNAlertView::dismiss(const View* sender) { dismiss(sender, true); }

// Fades the alert out first and does the rest in the animation's completion, so the caller hears
// the result after the fade. Without animation the duration is 0.
void VNAlertView::dismiss(const View* sender, bool animated) {
    // Cleared before the fade, so that a keyboard notice can no longer move a panel that is going
    // away.
    visible_ = false;
    // Stays -1 for a null sender or a view that is not one of the buttons, as with a backdrop tap.
    long long index = -1;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].get() == sender) index = static_cast<long long>(i);
    }
    // With cancel, A and B added in that order, cancel reports (true, 0), B reports (false, 2) and
    // the backdrop (true, -1). The index tells the two kinds of cancelling apart.
    bool cancelled = index == 0 || index == -1;
    double duration = animated ? 0.2 : 0;
    // The completion block holds the alert, so it lives through the callback and the pop even when
    // nobody else keeps it.
    auto self = std::static_pointer_cast<VNAlertView>(shared_from_this());
    auto panel = alertView_;
    auto window = alertWindow_;
    View::animate(
        duration,
        [panel, window] {
            panel->setAlpha(0);
            if (window) window->setAlpha(0);
        },
        [self, cancelled, index, animated, duration](bool) {
            // Called before the pop, while this alert is still on the stack. An alert that the
            // callback pushes can therefore already count in the size test that follows.
            if (self->completion_) self->completion_(cancelled, index);
            auto& stack = WZAlertViewStack::sharedInstance();
            // A size of 1 means that this is the last alert, since its own pop is still to come.
            // Only then does the main window get its tint and its key status back; with others
            // waiting it stays as it is.
            if (stack.alertViews().size() == 1) {
                if (animated) self->dismissAlertAnimation();
                if (std::floor(foundationVersionNumber()) > 993 && self->mainWindow_) {
                    self->mainWindow_->setTintAdjustmentMode(TintAdjustmentMode::Automatic);
                }
                auto backdrop = self->backgroundView_;
                // This copy keeps the window alive for the animation blocks, because the member is
                // reset right after they are set up.
                auto alertWindow = self->alertWindow_;
                View::animate(
                    duration,
                    [backdrop, alertWindow] {
                        backdrop->setAlpha(0);
                        if (alertWindow) {
                            alertWindow->setHidden(true);
                            alertWindow->removeFromSuperview();
                            alertWindow->setRootViewController(nullptr);
                        }
                    },
                    [self](bool) {
                        if (self->mainWindow_) self->mainWindow_->makeKeyAndVisible();
                    });
                // From here on the alert has no window, and resizeViews and the windowed path of
                // showInternal read it without a test. Build a new alert instead of showing this
                // one again.
                self->alertWindow_.reset();
            }
            // Comes last, after the windows have been dealt with, since the size test above counts
            // on this alert still being on the stack.
            stack.pop(self);
        });
}

// Dismisses as if the button had been tapped, so the completion gets the same index. With two
// buttons 0 and 1 are accepted; -1 or 2 is ignored and the alert stays.
void VNAlertView::dismissWithClickedButtonIndex(long long index, bool animated) {
    if (index < 0 || index >= static_cast<long long>(buttons_.size())) return;
    dismiss(buttons_[static_cast<size_t>(index)].get(), animated);
}

// Only takes the view off its parent: the completion is not called, the stack is not popped and
// visible_ keeps its value. To end an alert, go through dismiss.
void VNAlertView::hide() { removeFromSuperview(); }

// Lifts the panel when the keyboard would cover it. Only the size of the keyboard's frame is used,
// so the begin frame serves as well as the end frame as long as their sizes agree.
void VNAlertView::keyboardWillShown(const Rect& keyboardBeginFrame) {
    if (!visible_) return;
    Rect keyboard = keyboardBeginFrame;
    // Before system 8 the keyboard frame did not turn with the device. In landscape a keyboard 480
    // wide and 162 high arrives as 162 x 480, so the axes are swapped to get the real height.
    if (Device::systemVersionNumber() < 8 &&
        (Application::shared().deviceOrientation() == DeviceOrientationLandscapeLeft ||
         Application::shared().deviceOrientation() == DeviceOrientationLandscapeRight)) {
        keyboard = Rect(keyboard.y(), keyboard.x(), keyboard.height(), keyboard.width());
    }
    double available = frameForOrientation().height() - keyboard.height();
    Rect panel = alertView_->frame();
    // Of a height of 667 a keyboard of 216 leaves 451. A panel ending at 408.5 stays where it is;
    // one ending at 500 with height 200 moves up to 451 - 200 - 20 = 231, which leaves a gap of
    // 20.
    if (available > panel.maxY()) return;
    auto view = alertView_;
    Rect target(panel.x(), available - panel.height() - 20, panel.width(), panel.height());
    // Curve 7 is the keyboard's own curve; drawn as ease-in-out here.
    View::animate(0.35, 0, AnimationOptionCurveEaseInOut, [view, target] { view->setFrame(target); });
}

// Reads the frame as an array of x, y, width and height. A missing entry, another type or another
// length is ignored, and the panel stays put.
void VNAlertView::keyboardWillShown(const Notification& notification) {
    const Json* begin = jsonFind(notification.userInfo, "UIKeyboardFrameBeginUserInfoKey");
    if (!begin || !begin->is_array() || begin->size() != 4) return;
    keyboardWillShown(
        Rect(jsonDouble((*begin)[0]), jsonDouble((*begin)[1]), jsonDouble((*begin)[2]), jsonDouble((*begin)[3])));
}

// Works the centre out anew instead of restoring a remembered place, so it is also right when the
// host's bounds have changed or the panel was never moved.
void VNAlertView::keyboardWillHide(const Notification&) {
    if (!visible_) return;
    auto view = alertView_;
    Point center = centerWithFrame(frameForOrientation());
    View::animate(0.35, 0, AnimationOptionCurveEaseInOut, [view, center] { view->setCenter(center); });
}

// ---- Class shortcuts ----------------------------------------------------------

namespace {
// The caller gets the alert back after it has gone to the stack, so it can still dismiss it or
// switch the backdrop tap off.
std::shared_ptr<VNAlertView> showNew(std::shared_ptr<VNAlertView> alert) {
    alert->show();
    return alert;
}
// No title gives no button, while a title that is present but empty still gives one.
std::vector<std::string> oneOrNone(const std::optional<std::string>& title) {
    return title ? std::vector<std::string>{*title} : std::vector<std::string>{};
}
}  // namespace

// The shortest form: an empty message, which takes no height, and one button with the default
// title. Nobody is told when it closes.
std::shared_ptr<VNAlertView> VNAlertView::showAlertWithTitle(const std::string& title, ViewPtr superView) {
    return showNew(initWithTitle(title, "", std::nullopt, {}, false, nullptr, std::move(superView), nullptr));
}

std::shared_ptr<VNAlertView> VNAlertView::showAlertWithTitle(const std::string& title, const std::string& message,
                                                             ViewPtr supView) {
    return showNew(initWithTitle(title, message, std::nullopt, {}, false, nullptr, std::move(supView), nullptr));
}

// With a single button the completion is told cancelled in either case; index 0 means the button
// and -1 the backdrop.
std::shared_ptr<VNAlertView> VNAlertView::showAlertWithTitle(const std::string& title, const std::string& message,
                                                             ViewPtr superView, Completion completion) {
    return showNew(
        initWithTitle(title, message, std::nullopt, {}, false, nullptr, std::move(superView), std::move(completion)));
}

std::shared_ptr<VNAlertView> VNAlertView::showAlertWithTitle(const std::string& title, const std::string& message,
                                                             const std::optional<std::string>& cancelTitle,
                                                             ViewPtr superView, Completion completion) {
    return showNew(
        initWithTitle(title, message, cancelTitle, {}, false, nullptr, std::move(superView), std::move(completion)));
}

// With another title the two buttons share a row and that one reports index 1; without it only the
// cancel button is shown.
std::shared_ptr<VNAlertView> VNAlertView::showAlertWithTitle(const std::string& title, const std::string& message,
                                                             const std::optional<std::string>& cancelTitle,
                                                             const std::optional<std::string>& otherTitle,
                                                             ViewPtr superView, Completion completion) {
    return showNew(initWithTitle(title, message, cancelTitle, oneOrNone(otherTitle), false, nullptr,
                                 std::move(superView), std::move(completion)));
}

// The stack flag puts the other button above cancel instead of beside it. The indexes stay the
// same: 0 for cancel, 1 for the other.
std::shared_ptr<VNAlertView> VNAlertView::showAlertWithTitle(const std::string& title, const std::string& message,
                                                             const std::optional<std::string>& cancelTitle,
                                                             const std::optional<std::string>& otherTitle,
                                                             bool buttonsShouldStack, ViewPtr superView,
                                                             Completion completion) {
    return showNew(initWithTitle(title, message, cancelTitle, oneOrNone(otherTitle), buttonsShouldStack, nullptr,
                                 std::move(superView), std::move(completion)));
}

// Not stacked, yet two or more other titles still end up as a list with cancel on top, because a
// third button breaks up the pair.
std::shared_ptr<VNAlertView> VNAlertView::showAlertWithTitle(const std::string& title, const std::string& message,
                                                             const std::optional<std::string>& cancelTitle,
                                                             const std::vector<std::string>& otherTitles,
                                                             ViewPtr superView, Completion completion) {
    return showNew(initWithTitle(title, message, cancelTitle, otherTitles, false, nullptr, std::move(superView),
                                 std::move(completion)));
}

// The content view goes between title and message and is moved into the panel, so its frame and
// parent change. A null one leaves no gap.
std::shared_ptr<VNAlertView> VNAlertView::showAlertWithTitle(const std::string& title, const std::string& message,
                                                             const std::optional<std::string>& cancelTitle,
                                                             const std::optional<std::string>& otherTitle,
                                                             ViewPtr contentView, ViewPtr superView,
                                                             Completion completion) {
    return showNew(initWithTitle(title, message, cancelTitle, oneOrNone(otherTitle), false, std::move(contentView),
                                 std::move(superView), std::move(completion)));
}

std::shared_ptr<VNAlertView> VNAlertView::showAlertWithTitle(const std::string& title, const std::string& message,
                                                             const std::optional<std::string>& cancelTitle,
                                                             const std::optional<std::string>& otherTitle,
                                                             bool buttonsShouldStack, ViewPtr contentView,
                                                             ViewPtr superView, Completion completion) {
    return showNew(initWithTitle(title, message, cancelTitle, oneOrNone(otherTitle), buttonsShouldStack,
                                 std::move(contentView), std::move(superView), std::move(completion)));
}

// The list form of the content view shortcut; index 1 is the first entry of otherTitles, and an
// empty list leaves the cancel button alone.
std::shared_ptr<VNAlertView> VNAlertView::showAlertWithTitle(const std::string& title, const std::string& message,
                                                             const std::optional<std::string>& cancelTitle,
                                                             const std::vector<std::string>& otherTitles,
                                                             ViewPtr contentView, ViewPtr superView,
                                                             Completion completion) {
    return showNew(initWithTitle(title, message, cancelTitle, otherTitles, false, std::move(contentView),
                                 std::move(superView), std::move(completion)));
}
