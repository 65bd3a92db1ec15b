/*
 * Draws a fixed-size pill with a thumb at one end and flips it when a touch is released inside.
 * setOn only changes the state and asks for a redraw; touchesEnded sends the event after the flip,
 * so an action reads the new state.
 */
#include "platform/ui/Switch.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace platform {

Switch::Switch() : Control(Rect{0, 0, 51, 31}) {}
// Only the origin of the frame is used.
Switch::Switch(const Rect& frame) : Control(Rect{frame.origin, {51, 31}}) {}

void Switch::setOn(bool on, bool) {
    if (on_ == on) return;
    on_ = on;
    setNeedsDisplay();
}

void Switch::drawRect(GraphicsContext& ctx, const Rect&) {
    Rect b = bounds();
    ctx.setFillColor(on_ ? onTintColor : tintColorOff);
    ctx.fillPath(BezierPath::withRoundedRect(b, b.height() / 2));
    double d = b.height() - 4;
    // At height 31 the thumb is 27 wide: x is 22 when on, 2 when off.
    Rect thumb{on_ ? b.maxX() - 2 - d : b.x() + 2, b.y() + 2, d, d};
    ctx.setFillColor(thumbTintColor);
    ctx.fillEllipse(thumb);
    ctx.setStrokeColor(Color::black().withAlpha(0.1));
    ctx.setLineWidth(0.5);
    ctx.strokeEllipse(thumb);
}

void Switch::touchesEnded(const TouchSet& touches, const Event* event) {
    bool inside = !touches.empty() && pointInside(touches.front()->locationInView(this), event);
    Control::touchesEnded(touches, event);
    if (!inside || !isEnabled()) return;
    setOn(!on_, true);
    sendActionsForControlEvents(ControlEventValueChanged);
}

}  // namespace platform
