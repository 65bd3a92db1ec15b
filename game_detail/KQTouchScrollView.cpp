/*
 * Compares where a touch starts and ends to detect a downward stroke, and passes touches along the
 * responder chain while no drag is under way. touchesBegan stores the start height that
 * touchesEnded measures against.
 */
#include "game_detail/KQTouchScrollView.h"

#include "game_detail/KQCompetitionDetailViewController.h"
#include "platform/ui/Touch.h"

using namespace platform;

namespace {

// The event's touches take precedence over the set; null when both are empty.
std::shared_ptr<Touch> anyTouch(const TouchSet& touches, const Event* event) {
    if (event && !event->allTouches.empty()) return event->allTouches.front();
    return touches.empty() ? nullptr : touches.front();
}

}  // namespace

long long KQTouchScrollView::zoneForX(double x) {
    if (x > 320 && x < 640) return 2;
    if (x >= 640) return 3;
    return 0;
}

void KQTouchScrollView::touchesBegan(const TouchSet& touches, const Event* event) {
    ScrollView::touchesBegan(touches, event);
    if (!isDragging()) {
        if (auto* next = nextResponder()) next->touchesBegan(touches, event);
    }
    if (auto touch = anyTouch(touches, event)) touchStartY = touch->locationInView(touch->view.lock().get()).y;
}

void KQTouchScrollView::touchesEnded(const TouchSet& touches, const Event* event) {
    ScrollView::touchesEnded(touches, event);
    if (!isDragging()) {
        if (auto* next = nextResponder()) next->touchesEnded(touches, event);
    }
    auto touch = anyTouch(touches, event);
    if (!touch) return;
    Point end = touch->locationInView(touch->view.lock().get());
    // Strictly more than 80: from y 100, an end at 181 reports and 180 does not. Upward strokes
    // give a negative difference.
    if (end.y - touchStartY > 80) {
        if (auto listener = t_delegate.lock()) listener->touchEnd(zoneForX(end.x));
    }
}
