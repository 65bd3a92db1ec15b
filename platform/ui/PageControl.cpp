/*
 * Draws a centred row of dots and turns taps into single-page steps. current_ is held within the
 * page range by both setters, which redraw without sending an event; only a tap that changes the
 * page sends ValueChanged.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace platform {

PageControl::PageControl() = default;
PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int n) {
    pages_ = std::max(0, n);
    // Shrinking from 5 pages to 3 while on page 4 moves to page 2; with no pages the index rests
    // at 0.
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    setNeedsDisplay();
}

void PageControl::setCurrentPage(int p) {
    current_ = std::clamp(p, 0, std::max(0, pages_ - 1));
    setNeedsDisplay();
}

void PageControl::drawRect(GraphicsContext& ctx, const Rect&) {
    if (pages_ == 0 || (hidesForSinglePage && pages_ == 1)) return;
    Rect b = bounds();
    // Dots are 7 wide and start 16 apart, so three span 39.
    double total = sizeForNumberOfPages(pages_).width;
    double x = b.midX() - total / 2;
    for (int i = 0; i < pages_; ++i) {
        ctx.setFillColor(i == current_ ? currentPageIndicatorTintColor : pageIndicatorTintColor);
        ctx.fillEllipse({x + i * 16.0, b.midY() - 3.5, 7, 7});
    }
}

void PageControl::touchesEnded(const TouchSet& touches, const Event* event) {
    bool inside = !touches.empty() && pointInside(touches.front()->locationInView(this), event);
    Control::touchesEnded(touches, event);
    if (!inside || !isEnabled() || pages_ == 0) return;
    Point p = touches.front()->locationInView(this);
    double total = sizeForNumberOfPages(pages_).width;
    double dotX = bounds().midX() - total / 2 + current_ * 16.0 + 3.5;
    int next = std::clamp(current_ + (p.x < dotX ? -1 : 1), 0, pages_ - 1);
    // A tap beyond the first or last page sends nothing.
    if (next == current_) return;
    setCurrentPage(next);
    sendActionsForControlEvents(ControlEventValueChanged);
}

}  // namespace platform
