#pragma once
// The responder chain: touches not handled by a view go up to its superview,
// the screen that owns it, the window and the application.

#include <memory>
#include <vector>

namespace platform {

class Touch;
class Event;
using TouchSet = std::vector<std::shared_ptr<Touch>>;

class Responder {
public:
    virtual ~Responder();

    virtual Responder* nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // The responder that has the keyboard focus, if any.
    static Responder* currentFirstResponder();

    // By default each passes the touches to the next responder.
    virtual void touchesBegan(const TouchSet& touches, const Event* event);
    virtual void touchesMoved(const TouchSet& touches, const Event* event);
    virtual void touchesEnded(const TouchSet& touches, const Event* event);
    virtual void touchesCancelled(const TouchSet& touches, const Event* event);

protected:
    // Hooks for subclasses when the focus comes and goes.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
};

}  // namespace platform
