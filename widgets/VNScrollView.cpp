/*
 * Measures how far a new touch lands from where the last one ended: touchesEnded stores the point
 * and touchesBegan reads it, so the first touch is measured from the default beginPoint.
 */
#include "widgets/VNScrollView.h"

#include <cmath>

#include "platform/ui/Touch.h"

using namespace platform;

std::shared_ptr<VNScrollView> VNScrollView::initWithFrame(const Rect& frame, MoveHandler moveEvent) {
    auto view = std::make_shared<VNScrollView>();
    view->setFrame(frame);
    view->moveHandler = std::move(moveEvent);
    return view;
}

std::shared_ptr<VNScrollView> VNScrollView::initWithFrame(const Rect& frame, TouchHandler touchEvent) {
    auto view = std::make_shared<VNScrollView>();
    view->setFrame(frame);
    view->touchHandler = std::move(touchEvent);
    return view;
}

void VNScrollView::touchesBegan(const TouchSet& touches, const Event*) {
    if (!moveHandler || touches.empty()) return;
    Point p = touches.front()->locationInView(this);
    // The direction is dropped: an end at x 120 and a new touch at 80 give 40.
    moveHandler(std::fabs(p.x - beginPoint.x));
}

void VNScrollView::touchesEnded(const TouchSet& touches, const Event*) {
    // Called before beginPoint is updated, so the handler still sees the previous end.
    if (touchHandler) touchHandler();
    if (!touches.empty()) beginPoint = touches.front()->locationInView(this);
}
