/*
 * A spinner of twelve spokes that is drawn once as a still picture and turned by a repeating
 * rotation animation on its layer. The view is hidden except between start and stop, and
 * animating_ records which of the two was asked for last, so repeated calls do nothing.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>

#include "platform/ui/GraphicsContext.h"

namespace platform {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : style_(style) {
    setUserInteractionEnabled(false);
    Size s = sizeThatFits({});
    setFrame({0, 0, s.width, s.height});
    setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return style_ == ActivityIndicatorViewStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

void ActivityIndicatorView::startAnimating() {
    if (animating_) return;
    animating_ = true;
    setHidden(false);
    // Twelve steps a second, turning in jumps of one spoke.
    auto spin = KeyframeAnimation::withKeyPath("transform.rotation.z");
    // Thirteen angles from 0 to 2π make twelve intervals, each with its own timing function; the
    // last angle looks like the first, so the repeat has no visible seam.
    for (int i = 0; i <= 12; ++i) spin->values.push_back(i * M_PI / 6);
    spin->timingFunctions.assign(12, TimingFunction::Linear);
    spin->duration = 1;
    spin->repeatCount = HUGE_VAL;
    layer()->addAnimation(spin, "spin");
}

void ActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    layer()->removeAnimation("spin");
    setHidden(true);
}

void ActivityIndicatorView::didMoveToWindow() {
    // Keeps spinning across moves between windows.
    if (animating_ && !layer()->animation("spin")) {
        // startAnimating returns at once while this flag is set, so it is cleared to let the lost
        // animation be added again.
        animating_ = false;
        startAnimating();
    }
}

void ActivityIndicatorView::drawRect(GraphicsContext& ctx, const Rect&) {
    Rect b = bounds();
    Color c = color.value_or(style_ == ActivityIndicatorViewStyle::Gray ? Color::gray() : Color::white());
    double r = std::min(b.width(), b.height()) / 2;
    ctx.setLineWidth(r * 0.18);
    ctx.setLineCap(LineCap::Round);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        BezierPath p;
        p.moveTo({b.midX() + std::cos(a) * r * 0.5, b.midY() + std::sin(a) * r * 0.5});
        p.lineTo({b.midX() + std::cos(a) * r * 0.9, b.midY() + std::sin(a) * r * 0.9});
        // Opacity climbs from 0.25 at spoke 0 to 1 at spoke 11, scaled by the colour's own alpha.
        // In a 20-point view r is 10: spokes run from 5 to 9, and the round cap adds 0.9, staying
        // inside the bounds.
        ctx.setStrokeColor(c.withAlpha(c.a * (0.25 + 0.75 * i / 11.0)));
        ctx.strokePath(p);
    }
}

}  // namespace platform
