#pragma once
// What a script drives: the program's window or its headless stand-in.
// Coordinates are window points.

#include <optional>
#include <string>

#include "platform/host/Script.h"

namespace platform {

enum class AutomationTouch { Began, Moved, Ended };

class AutomationTarget {
public:
    virtual ~AutomationTarget() = default;

    // Lets `seconds` pass: input events, the run loop, drawing.
    virtual void runFor(double seconds) = 0;
    // The window's size in points.
    virtual ScriptPoint screenSize() = 0;
    virtual void touch(AutomationTouch phase, ScriptPoint at) = 0;
    // The centre of the first visible, hit-testable view showing `text`,
    // views on top first.
    virtual std::optional<ScriptPoint> locateText(const std::string& text) = 0;
    // Whether a visible view shows `text`.
    virtual bool showsText(const std::string& text) = 0;
    // Whether a screen is moving: a push, a pop, the back gesture, a modal
    // screen coming up or going.
    virtual bool screensMoving() { return false; }
    // Whether something moves that ends by itself: an animation that does not
    // repeat for ever (a view sliding, fading or growing), a scroll to an
    // offset given in code. A spinner's turn and a flick's deceleration do
    // not count.
    virtual bool animationsMoving() { return false; }
    // Each false with `error` saying why.
    virtual bool typeText(const std::string& text, std::string& error) = 0;
    // Whether the focused field hides what is typed (a password).
    virtual bool focusedFieldIsSecure() { return false; }
    // RETURN, BACKSPACE, ESCAPE, CTRL+C, CTRL+X, CTRL+V
    virtual bool pressKey(const std::string& key, std::string& error) = 0;
    // The desktop's clipboard, as another program sees it: what it copied
    // there, and what is there now.
    virtual void setClipboard(const std::string& text) {}
    virtual std::string clipboard() { return {}; }
    // An input method's composition in the focused field: `text` marked in
    // place of the previous one (an empty text drops it).
    virtual bool composeText(const std::string& text, std::string& error) = 0;
    // The composition becomes the field's text; false when there is none.
    virtual bool commitText(std::string& error) = 0;
    // The phone held another way: "left", "right" (a quarter turn that way
    // from upright) or "portrait".
    virtual bool turnDevice(const std::string& way, std::string& error) = 0;
    // Another application opens the program with an address (`from` names
    // it when known), whether or not the program takes it; false with
    // `error` where no program runs to take it.
    virtual bool openAddress(const std::string& address, const std::optional<std::string>& from, std::string& error) {
        error = "nothing here takes an address";
        return false;
    }
    virtual bool snapshot(const std::string& file, std::string& error) = 0;
    virtual bool dump(const std::string& file, std::string& error) = 0;
    // True once the program is ending (its window closed, a stop signal): the
    // script ends before its next step.
    virtual bool stopRequested() { return false; }
};

}  // namespace platform
