#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/ui/GraphicsContext.h"

namespace platform {

namespace {
Color defaultColor(ActivityIndicatorViewStyle s) {
    return s == ActivityIndicatorViewStyle::Gray ? Color::gray() : Color::white();
}
double side(ActivityIndicatorViewStyle s) { return s == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20; }
}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View(Rect(0, 0, side(style), side(style))), style_(style), color_(defaultColor(style)) {
    setUserInteractionEnabled(false);
    setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView() {
    if (timer_) timer_->invalidate();
}

void ActivityIndicatorView::setStyle(ActivityIndicatorViewStyle style) {
    style_ = style;
    color_ = defaultColor(style);
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool h) {
    hidesWhenStopped_ = h;
    if (!animating_) setHidden(h);
}

void ActivityIndicatorView::setColor(Color c) {
    color_ = c;
    setNeedsDisplay();
}

void ActivityIndicatorView::startAnimating() {
    if (animating_) return;
    animating_ = true;
    setHidden(false);
    std::weak_ptr<View> weak = weak_from_this();
    timer_ = Timer::scheduled(1.0 / 12, true, [weak](Timer& t) {
        auto self = std::static_pointer_cast<ActivityIndicatorView>(weak.lock());
        if (!self) {
            t.invalidate();
            return;
        }
        self->phase_ = (self->phase_ + 1) % 12;
        self->setNeedsDisplay();
    });
}

void ActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    if (timer_) timer_->invalidate();
    timer_.reset();
    if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size) const { return Size(side(style_), side(style_)); }

void ActivityIndicatorView::drawRect(GraphicsContext& ctx, const Rect&) {
    Rect b = bounds();
    double r = std::min(b.width(), b.height()) / 2;
    Point c(b.midX(), b.midY());
    ctx.setLineWidth(r * 0.16);
    ctx.setLineCap(LineCap::Round);
    for (int i = 0; i < 12; ++i) {
        double angle = (i * 30 - 90) * M_PI / 180;
        int age = (phase_ - i + 12) % 12;
        ctx.setStrokeColor(color_.withAlpha(color_.a * (1 - age / 13.0)));
        BezierPath spoke;
        spoke.moveTo(Point(c.x + r * 0.45 * std::cos(angle), c.y + r * 0.45 * std::sin(angle)));
        spoke.lineTo(Point(c.x + r * 0.95 * std::cos(angle), c.y + r * 0.95 * std::sin(angle)));
        ctx.strokePath(spoke);
    }
}

}  // namespace platform
