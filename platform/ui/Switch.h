/*
 * Holds one on/off flag, set silently by setOn or flipped by a touch that also sends ValueChanged.
 */
#pragma once
// An on/off switch; a tap flips it and sends ValueChanged.

#include "platform/ui/Control.h"

namespace platform {

class Switch : public Control {
public:
    Switch();
    explicit Switch(const Rect& frame);
    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    Color onTintColor = Color::rgb(76, 217, 100);
    Color tintColorOff = Color::white(0.9);
    Color thumbTintColor = Color::white();
    // The same size the constructors set, whatever space is offered.
    Size sizeThatFits(Size) const override { return {51, 31}; }
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;

private:
    bool on_ = false;
};

}  // namespace platform
