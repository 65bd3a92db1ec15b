/*
 * Keeps a content view filling the bounds, on a layer marked as reading what lies behind it, and
 * drops the kept blur at every window change.
 */
#include "platform/ui/VisualEffectView.h"

namespace platform {

VisualEffectView::VisualEffectView(BlurEffectStyle style) : style_(style) {
    setLayerReadsBehind(*layer(), true);
    contentView_ = std::make_shared<View>();
    addSubview(contentView_);
}

// layoutSubviews uses contentView_ unchecked, so the delegated constructor creates it before the
// frame is set.
VisualEffectView::VisualEffectView(BlurEffectStyle style, const Rect& frame) : VisualEffectView(style) {
    setFrame(frame);
}

Color VisualEffectView::tintColor() const {
    switch (style_) {
        case BlurEffectStyle::ExtraLight: return Color::white(0.97, 0.82);
        case BlurEffectStyle::Light: return Color::white(0.97, 0.6);
        case BlurEffectStyle::Dark: return Color::white(0.11, 0.73);
    }
    // Reached only by a value outside the three enumerators.
    return Color::clear();
}

void VisualEffectView::layoutSubviews() { contentView_->setFrame(bounds()); }

// What was kept of the blur was drawn for the window it leaves.
void VisualEffectView::willMoveToWindow(Window* newWindow) { blurBuffers_.reset(); }

}  // namespace platform
