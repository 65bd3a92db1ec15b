/*
 * Turns the desktop host's events into calls on the application's windows, first responder and
 * controllers, and tells the host what to redraw. Input arrives in screen coordinates and is
 * converted for the window or view that takes it. For a frame, needsDisplay() readies new windows
 * and lays out, the change queries read the pending redraw from drawn_, and draw() paints and
 * reports it back as drawn. Each query lays out again first, adding the time to layoutSeconds_.
 */
#include "platform/host/ApplicationHostClient.h"

#include <algorithm>

#include "platform/core/Utf8.h"
#include "platform/host/ViewTreeInspector.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BackGesture.h"
#include "platform/ui/DeviceHold.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
// Null both when nothing has the focus and when what has it does not take text.
TextInput* focusedInput() { return dynamic_cast<TextInput*>(Responder::currentFirstResponder()); }
}  // namespace

void ApplicationHostClient::touch(AutomationTouch phase, ScriptPoint at) {
    Point p{at.x, at.y};
    std::shared_ptr<Window> window;
    if (phase == AutomationTouch::Began) {
        window = ViewTreeInspector::windowAt(p);
        if (!window) window = Application::shared().keyWindow();
        // The window under the first touch keeps the whole gesture, so moves and the end reach it
        // even after the pointer has left it. The reference is weak, so a gesture does not keep a
        // closed window alive.
        touchWindow_ = window;
    } else {
        window = touchWindow_.lock();
    }
    // Drops moves and ends that have no live window from a Began.
    if (!window) return;
    TouchPhase tp = phase == AutomationTouch::Began   ? TouchPhase::Began
                    : phase == AutomationTouch::Moved ? TouchPhase::Moved
                                                      : TouchPhase::Ended;
    // A null source view stands for screen coordinates, here and in the other conversions.
    window->sendTouch(tp, window->convertPointFrom(p, nullptr));
    if (phase == AutomationTouch::Ended) touchWindow_.reset();
}

void ApplicationHostClient::scroll(ScriptPoint at, double dx, double dy) {
    Point p{at.x, at.y};
    auto window = ViewTreeInspector::windowAt(p);
    if (!window) return;
    auto hit = window->hitTest(window->convertPointFrom(p, nullptr), nullptr);
    // Climbs from the deepest view hit towards the window, so the innermost view that can scroll
    // wins.
    for (View* v = hit.get(); v; v = v->superviewPtr()) {
        // A page the web engine shows scrolls itself.
        if (auto* web = dynamic_cast<WebView*>(v); web && web->showsEnginePage()) {
            web->scrollPageBy(v->convertPointFrom(p, nullptr), dx, dy);
            return;
        }
        auto* sv = dynamic_cast<ScrollView*>(v);
        if (!sv || !sv->isScrollEnabled()) continue;
        Size content = sv->contentSize();
        EdgeInsets inset = sv->contentInset();
        Rect b = sv->bounds();
        // The largest offset never falls below the smallest, which std::clamp requires. With
        // content 300 high, bounds 500 and a top inset of 20, maxY is max(-20, -200) = -20 and the
        // content stays put; with content 1000 it is 500.
        double maxX = std::max(-inset.left, content.width + inset.right - b.width());
        double maxY = std::max(-inset.top, content.height + inset.bottom - b.height());
        Point o = sv->contentOffset();
        Point next{std::clamp(o.x + dx, -inset.left, maxX), std::clamp(o.y + dy, -inset.top, maxY)};
        // A scroll view already at its end in this direction is passed over, and the wheel goes on
        // to the one around it.
        if (next != o) {
            sv->setContentOffset(next, false);
            return;
        }
    }
}

bool ApplicationHostClient::insertText(const std::string& text, std::string& error) {
    TextInput* input = focusedInput();
    if (!input) {
        error = "no text field has the focus";
        return false;
    }
    // The input method's commit (or a script's typing), made valid UTF-8
    // where it enters.
    input->insertText(validUtf8(text));
    return true;
}

bool ApplicationHostClient::focusedInputIsSecure() {
    // The cast of a null focus is null as well, so no focus gives false.
    auto* field = dynamic_cast<TextField*>(focusedInput());
    return field && field->secureTextEntry;
}

bool ApplicationHostClient::setMarkedText(const std::string& text, std::string& error) {
    TextInput* input = focusedInput();
    if (!input) {
        error = "no text field has the focus";
        return false;
    }
    // An empty text, which clears the composition, leaves the reported language as it was.
    if (!text.empty()) Keyboard::setPrimaryLanguage("zh-Hans");
    input->setMarkedText(validUtf8(text));
    return true;
}

bool ApplicationHostClient::commitMarkedText(std::string& error) {
    TextInput* input = focusedInput();
    if (!input) {
        error = "no text field has the focus";
        return false;
    }
    // Without a composition this is reported as an error, so a script learns that nothing was
    // committed.
    if (!input->hasMarkedText()) {
        error = "the focused field has no composition to commit";
        return false;
    }
    input->unmarkText();
    return true;
}

namespace {
// The device's orientations in the order an anticlockwise quarter turn goes
// through them; face up, face down and unknown count as upright.
DeviceOrientation quarterTurn(DeviceOrientation from, bool left) {
    static constexpr DeviceOrientation ring[] = {DeviceOrientationPortrait, DeviceOrientationLandscapeLeft,
                                                 DeviceOrientationPortraitUpsideDown, DeviceOrientationLandscapeRight};
    size_t at = 0;
    for (size_t i = 0; i < 4; ++i)
        if (ring[i] == from) at = i;
    // Three steps forward in a ring of four are one step back. From portrait, index 0, left gives
    // 1, landscape left, and right gives 3, landscape right.
    return ring[(at + (left ? 1 : 3)) % 4];
}
}  // namespace

void ApplicationHostClient::turnDevice(DeviceTurn turn) {
    DeviceOrientation to = DeviceOrientationPortrait;
    // A quarter turn goes from where the phone is held, whatever a screen
    // made the device report since.
    switch (turn) {
        case DeviceTurn::QuarterLeft: to = quarterTurn(DeviceHold::orientation(), true); break;
        case DeviceTurn::QuarterRight: to = quarterTurn(DeviceHold::orientation(), false); break;
        case DeviceTurn::ToLeft: to = DeviceOrientationLandscapeLeft; break;
        case DeviceTurn::ToRight: to = DeviceOrientationLandscapeRight; break;
        case DeviceTurn::ToPortrait: to = DeviceOrientationPortrait; break;
    }
    DeviceHold::hold(to);
}

bool ApplicationHostClient::openIncomingAddress(const std::string& address, const std::optional<std::string>& from) {
    return Application::shared().openIncomingURL(address, from);
}

bool ApplicationHostClient::goBack() {
    auto top = Application::shared().topViewController();
    if (!top) return false;
    // A modal screen that answers the gesture itself, once it has come up
    // and until it goes.
    if (auto* modal = dynamic_cast<BackGestureTarget*>(top.get())) {
        // While the modal screen is coming or going the gesture is refused outright, without
        // trying a navigation stack.
        if (top->isBeingPresented() || top->isBeingDismissed()) return false;
        // A modal screen that declines lets the gesture fall through to the navigation stack
        // below.
        if (modal->answerBackGesture()) return true;
    }
    // The top controller may be the navigation controller itself or a screen inside one.
    auto* nav = dynamic_cast<NavigationController*>(top.get());
    if (!nav) nav = top->navigationController();
    // The root screen is never popped, and a second gesture during a running transition is ignored
    // so that two pops do not overlap.
    if (!nav || nav->viewControllers().size() < 2 || nav->isInTransition()) return false;
    nav->popViewControllerAnimated(true);
    return true;
}

bool ApplicationHostClient::key(HostKey key, std::string& error) {
    if (key == HostKey::Escape) {
        goBack();  // nothing to go back to: the gesture does nothing, as on the phone
        return true;
    }
    if (key == HostKey::Copy || key == HostKey::Cut || key == HostKey::Paste) {
        // The focused field's (or copy label's) own edit action; one it does
        // not offer does nothing, as the phone's edit menu leaves it out.
        auto* target = dynamic_cast<EditActionTarget*>(Responder::currentFirstResponder());
        // An error is given only when the focus offers no edit actions at all; an action the
        // target declines still counts as handled.
        if (!target) {
            error = "nothing has the focus to copy from or paste into";
            return false;
        }
        const std::string action = key == HostKey::Copy ? "copy:" : key == HostKey::Cut ? "cut:" : "paste:";
        if (target->canPerformAction(action)) target->performAction(action);
        return true;
    }
    TextInput* input = focusedInput();
    if (!input) {
        error = "no text field has the focus";
        return false;
    }
    // The caret's keys: the move and whether it selects.
    static constexpr struct {
        // Each row maps a host key to a caret move. SelectHome, for instance, moves to the line's
        // start as Home does, but extends the selection.
        HostKey key;
        CaretMove move;
        bool select;
    } caretKeys[] = {{HostKey::Left, CaretMove::Left, false},
                     {HostKey::Right, CaretMove::Right, false},
                     {HostKey::Up, CaretMove::Up, false},
                     {HostKey::Down, CaretMove::Down, false},
                     {HostKey::Home, CaretMove::LineStart, false},
                     {HostKey::End, CaretMove::LineEnd, false},
                     {HostKey::SelectLeft, CaretMove::Left, true},
                     {HostKey::SelectRight, CaretMove::Right, true},
                     {HostKey::SelectUp, CaretMove::Up, true},
                     {HostKey::SelectDown, CaretMove::Down, true},
                     {HostKey::SelectHome, CaretMove::LineStart, true},
                     {HostKey::SelectEnd, CaretMove::LineEnd, true}};
    // The editing keys and the table are checked one after another; a key that matches none of
    // them does nothing and still returns true.
    if (key == HostKey::Return) input->insertNewline();
    if (key == HostKey::Backspace) input->deleteBackward();
    if (key == HostKey::Delete) input->deleteForward();
    for (const auto& c : caretKeys)
        if (c.key == key) input->moveCaret(c.move, c.select);
    return true;
}

void ApplicationHostClient::hostOpened() {
    // Sets a known starting position, from which later quarter turns are counted.
    DeviceHold::hold(DeviceOrientationPortrait);
    Keyboard::setStandInShown(true);
}

void ApplicationHostClient::hostClosed() { Keyboard::setStandInShown(false); }

void ApplicationHostClient::lifecycle(AppLifecycle event) {
    auto& app = Application::shared();
    switch (event) {
        case AppLifecycle::WillResignActive: app.willResignActive(); break;
        case AppLifecycle::DidEnterBackground: app.didEnterBackground(); break;
        case AppLifecycle::WillEnterForeground: app.willEnterForeground(); break;
        case AppLifecycle::DidBecomeActive: app.didBecomeActive(); break;
        case AppLifecycle::WillTerminate: app.willTerminate(); break;
    }
}

void ApplicationHostClient::prepareNewWindows() {
    // Entries of destroyed windows go first, so the list does not grow as windows come and go.
    readied_.erase(std::remove_if(readied_.begin(), readied_.end(), [](const auto& w) { return w.expired(); }),
                   readied_.end());
    for (const auto& w : Application::shared().windowsByLevel()) {
        // Skipped without being recorded, so a hidden window is looked at again on the next frame
        // and readied once it is shown.
        if (w->isHidden() || w->windowLevel() != WindowLevelNormal) continue;
        if (std::any_of(readied_.begin(), readied_.end(), [&](const auto& r) { return r.lock() == w; })) continue;
        // Recorded before the check below, so a window is considered once in its life whether or
        // not it needed preparing.
        readied_.push_back(w);
        // Drawn before (a window shown again): nothing to get ready.
        if (!w->layer()->drawnScreenArea().isEmpty()) continue;
        prepareWindowScreens(*w);
    }
}

// Laid out first, so that what the layout moves is part of the changed
// area told before drawing; a window's first screen is got ready before.
bool ApplicationHostClient::needsDisplay() {
    // The order matters: preparing a window can alter its views, so it comes before the layout,
    // and the pending redraw is read last to include both.
    prepareNewWindows();
    layoutSeconds_ += Renderer::layoutScreen();
    return drawn_.pending().needed;
}

Rect ApplicationHostClient::changedArea() {
    layoutSeconds_ += Renderer::layoutScreen();
    Redraw r = drawn_.pending();
    // An empty area can mean that nothing changed or that the whole screen did; needsDisplay() is
    // what tells the two apart.
    return r.needed && !r.whole ? r.area : Rect();
}

std::vector<Rect> ApplicationHostClient::changedParts() {
    layoutSeconds_ += Renderer::layoutScreen();
    Redraw r = drawn_.pending();
    // An empty list is as ambiguous as the empty area of changedArea().
    if (!r.needed || r.whole) return {};
    std::vector<Rect> parts = r.parts;
    // When the tracker lists no separate parts, its one area stands for them all.
    if (parts.empty() && !r.area.isEmpty()) parts.push_back(r.area);
    return parts;
}

// Marks a pending change as drawn without drawing it when all of it lies off the screen, which
// spares the host a frame. Returns true only if it did so; a redraw of the whole screen is never
// settled here.
bool ApplicationHostClient::settleChangesShownNowhere() {
    layoutSeconds_ += Renderer::layoutScreen();
    Redraw r = drawn_.pending();
    if (!r.needed || r.whole) return false;
    std::vector<Rect> parts = r.parts;
    if (parts.empty()) parts.push_back(r.area);
    const Rect screen = Application::shared().screenBounds();
    for (const Rect& part : parts)
        if (!part.intersection(screen).isEmpty()) return false;
    drawn_.drawn(r);
    return true;
}

Rect ApplicationHostClient::moveScrolledPixels(cairo_surface_t* surface, double scale) {
    // The tracker is handed over with the surface, so the renderer works from the same pending
    // state that the change queries read.
    return Renderer::moveScrolledPixels(surface, scale, drawn_);
}

void ApplicationHostClient::draw(cairo_t* cr, double width, double height) {
    // Taken before drawing, so that drawn() is told about the change this frame set out to show
    // and can tell it from what drawing itself brings about.
    Redraw r = drawn_.pending();
    Renderer::drawScreen(cr, scale_);
    // Drawing may lay views out, which counts as drawn when the whole
    // screen was (and as still to draw when only a part was).
    drawn_.drawn(r);
}

bool ApplicationHostClient::wantsTextInput() { return focusedInput() != nullptr; }

std::optional<Rect> ApplicationHostClient::textInputRect() {
    auto* view = dynamic_cast<View*>(Responder::currentFirstResponder());
    // The focus must be both a view and a text input; the rectangle is the view's whole bounds in
    // screen coordinates, not the caret's.
    if (!view || !focusedInput()) return std::nullopt;
    return view->convertRect(view->bounds(), nullptr);
}

// Follows the status bar's orientation, not how the device is held, so the answer depends on what
// the application shows.
bool ApplicationHostClient::wantsLandscape() { return isLandscape(Application::shared().statusBarOrientation()); }

std::optional<ScriptPoint> ApplicationHostClient::locateText(const std::string& text) {
    auto p = ViewTreeInspector::locateText(text);
    // Nothing found stays distinct from a point at 0, 0.
    if (!p) return std::nullopt;
    return ScriptPoint{p->x, p->y};
}

bool ApplicationHostClient::showsText(const std::string& text) { return ViewTreeInspector::showsText(text); }

bool ApplicationHostClient::screensMoving() { return ViewTreeInspector::screensMoving(); }

bool ApplicationHostClient::animationsMoving() { return ViewTreeInspector::animationsMoving(); }

Json ApplicationHostClient::dumpTree() { return ViewTreeInspector::dump(); }

}  // namespace platform
