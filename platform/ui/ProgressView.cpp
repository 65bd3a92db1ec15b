/*
 * Paints the full track first and the done part over it, each from its image if set, otherwise as
 * a flat fill.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"

namespace platform {

ProgressView::ProgressView() { setUserInteractionEnabled(false); }
ProgressView::ProgressView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

// The second argument is ignored: the new value shows whole at the next draw.
void ProgressView::setProgress(double p, bool) {
    progress_ = std::clamp(p, 0.0, 1.0);
    setNeedsDisplay();
}

void ProgressView::drawRect(GraphicsContext& ctx, const Rect&) {
    Rect b = bounds();
    // At progress 0.25, a view 200 wide gets a done part 50 wide.
    Rect done{b.x(), b.y(), b.width() * progress_, b.height()};
    if (trackImage) ctx.drawImage(*trackImage, b);
    else {
        ctx.setFillColor(trackTintColor);
        ctx.fillRect(b);
    }
    if (progressImage) ctx.drawImage(*progressImage, done);
    else {
        ctx.setFillColor(progressTintColor);
        ctx.fillRect(done);
    }
}

}  // namespace platform
