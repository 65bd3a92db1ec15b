#pragma once
// The shared edit menu: a small dark bubble of commands ("拷贝") shown over
// a rectangle of a view. Its commands are those the current first responder
// can perform (an EditActionTarget); a tap on one performs it on that
// responder and hides the menu.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {

class View;

// A responder that takes edit commands ("copy:").
class EditActionTarget {
public:
    virtual ~EditActionTarget() = default;
    virtual bool canPerformAction(const std::string& action) const { return false; }
    // Whether the action is one the target offers at all, whatever it holds
    // now (a field offers "copy:" while it is still empty): the keyboard's
    // stand-in names the keys of these.
    virtual bool offersAction(const std::string& action) const { return canPerformAction(action); }
    virtual void performAction(const std::string& action) {}
};

class MenuController {
public:
    static MenuController& shared();

    // The commands the menu knows, in the order it shows them, with their
    // titles.
    static const std::vector<std::pair<std::string, std::string>>& commands();

    void setTargetRect(const Rect& rect, const std::shared_ptr<View>& inView);
    void setMenuVisible(bool visible, bool animated);
    bool isMenuVisible() const;
    // The bubble while it is shown (tests and the view tree).
    std::shared_ptr<View> menuView() const { return menu_; }

private:
    void perform(const std::string& action);

    std::weak_ptr<View> targetView_;
    Rect targetRect_;
    std::shared_ptr<View> menu_;
};

}  // namespace platform
