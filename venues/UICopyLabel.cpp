/*
 * Lets a label offer its text for copying: a long press brings up the edit menu, and the copy
 * command puts text() on the general pasteboard.
 */
#include "venues/UICopyLabel.h"

#include "platform/kits/Pasteboard.h"
#include "platform/ui/GestureRecognizer.h"

using namespace platform;

std::shared_ptr<UICopyLabel> UICopyLabel::initWithFrame(const Rect& frame) {
    auto label = std::make_shared<UICopyLabel>();
    label->setFrame(frame);
    label->attachTapHandler();
    return label;
}

void UICopyLabel::awakeFromNib() { attachTapHandler(); }

void UICopyLabel::attachTapHandler() {
    setUserInteractionEnabled(true);
    auto press = std::make_shared<LongPressGestureRecognizer>();
    press->addTarget(this, [this](GestureRecognizer& recognizer) { handleTap(recognizer); });
    addGestureRecognizer(press);
}

void UICopyLabel::handleTap(GestureRecognizer&) {
    // The label becomes first responder before the menu shows, since the menu takes its commands
    // from that responder.
    becomeFirstResponder();
    auto& menu = MenuController::shared();
    menu.setTargetRect(frame(), superview());
    menu.setMenuVisible(true, true);
}

void UICopyLabel::performAction(const std::string& action) {
    if (action == "copy:") copy();
}

void UICopyLabel::copy() { Pasteboard::general().setString(text()); }
