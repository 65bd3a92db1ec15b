#pragma once
// What the desktop host drives: the content of its window (the key window's
// view tree, drawn by the renderer). The host turns the desktop's input into
// these calls and draws what the client draws; the automation script reaches
// the same client through the host.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "platform/host/AutomationTarget.h"
#include "platform/ui/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// Copy, Cut and Paste are Ctrl+C, Ctrl+X and Ctrl+V: the focused field's
// edit actions with the desktop's clipboard. Delete takes the character after
// the caret; the arrows, Home and End move the caret, and their Select forms
// (Shift held) select as they move.
enum class HostKey {
    Return,
    Backspace,
    Escape,
    Copy,
    Cut,
    Paste,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    SelectLeft,
    SelectRight,
    SelectUp,
    SelectDown,
    SelectHome,
    SelectEnd
};

// The key a script's `key` step names (RETURN, SHIFT+LEFT, CTRL+V, ...);
// none for another name.
std::optional<HostKey> scriptKey(std::string_view name);

// The person turns the phone: a quarter turn to the left (anticlockwise) or
// to the right from where it is, or to be held turned left, turned right or
// upright.
enum class DeviceTurn { QuarterLeft, QuarterRight, ToLeft, ToRight, ToPortrait };

// The application's lifecycle as the host reports it.
enum class AppLifecycle { WillResignActive, DidEnterBackground, WillEnterForeground, DidBecomeActive, WillTerminate };

class HostClient {
public:
    virtual ~HostClient() = default;

    // --- Input (window points) ---
    virtual void touch(AutomationTouch phase, ScriptPoint at) = 0;
    // The mouse wheel over `at`: points to scroll by (positive: content moves up / left).
    virtual void scroll(ScriptPoint at, double dx, double dy) = 0;
    // Text typed into the focused field; false with `error` when none has the focus.
    virtual bool insertText(const std::string& text, std::string& error) = 0;
    // Whether the focused field hides what is typed (a password).
    virtual bool focusedInputIsSecure() { return false; }
    // RETURN, BACKSPACE, DELETE, the caret's keys and the edit keys go to
    // the focused field (an edit key the field does not take does nothing);
    // ESCAPE is the back gesture.
    virtual bool key(HostKey key, std::string& error) = 0;
    // The desktop input method's composition in the focused field: the text
    // shown marked (an empty text: the composition ends without text, as when
    // the input method drops it or its commit follows as typed text).
    virtual bool setMarkedText(const std::string& text, std::string& error) = 0;
    // The composition as it stands becomes the field's text; false with
    // `error` when no field composes.
    virtual bool commitMarkedText(std::string& error) = 0;
    virtual void turnDevice(DeviceTurn turn) = 0;
    // Another application opens the program with an address (the
    // application named when known); whether the program took it.
    virtual bool openIncomingAddress(const std::string& address, const std::optional<std::string>& from) {
        return false;
    }
    virtual void lifecycle(AppLifecycle event) = 0;
    // The host opened (its window or its headless surface) and closed.
    virtual void hostOpened() {}
    virtual void hostClosed() {}

    // --- Output ---
    // Something changed since the last draw.
    virtual bool needsDisplay() = 0;
    // The part of the screen (points) that changed since the last draw,
    // when nothing else did (a video's new picture); empty when the whole
    // screen is to be drawn.
    virtual Rect changedArea() { return {}; }
    // The same as rectangles apart (a scroll's uncovered strip and a row
    // changed far from it), each drawn alone; by default the one area.
    virtual std::vector<Rect> changedParts() {
        const Rect area = changedArea();
        return area.isEmpty() ? std::vector<Rect>{} : std::vector<Rect>{area};
    }
    // When what changed since the last draw shows nowhere on the screen (a
    // view changed off the screen or in no window, a layout that moved
    // nothing): takes it as drawn and gives true, and the host draws no
    // frame. By default false: an empty changedParts() is the whole screen.
    virtual bool settleChangesShownNowhere() { return false; }
    // Before a frame: moves the pixels that stay when the content scrolled
    // within `surface` (the host's picture of the window, at `scale`) and
    // gives the pixels moved; nothing by default.
    virtual Rect moveScrolledPixels(cairo_surface_t* surface, double scale) { return {}; }
    // Draws the window into `cr`, whose units are points; the area is
    // `width` x `height` points. Only what lies in `cr`'s clip is drawn.
    virtual void draw(cairo_t* cr, double width, double height) = 0;
    // The CPU time (seconds) the screen's layout took so far, counted
    // before each question above; the frame record reads it around a frame.
    virtual double layoutSeconds() const { return 0; }
    // A text field has the focus (the host then takes text input).
    virtual bool wantsTextInput() = 0;
    // Where the focused field lies (window points): the input method puts
    // its candidates there.
    virtual std::optional<Rect> textInputRect() { return std::nullopt; }
    // The content asks for the landscape orientation (a full-screen player).
    virtual bool wantsLandscape() = 0;

    // --- Automation ---
    virtual std::optional<ScriptPoint> locateText(const std::string& text) = 0;
    virtual bool showsText(const std::string& text) = 0;
    // A screen slides or fades in or out (a push, a pop, a modal screen).
    virtual bool screensMoving() { return false; }
    // Something moves that ends by itself: a finite animation, a scroll to
    // an offset (not a spinner, not a flick's deceleration).
    virtual bool animationsMoving() { return false; }
    virtual Json dumpTree() = 0;
};

}  // namespace platform
