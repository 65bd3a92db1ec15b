/*
 * Keeps a touch handler on a framed view and runs it when a touch ends; an empty handler is
 * skipped.
 */
#include "widgets/KQMaskView.h"

std::shared_ptr<KQMaskView> KQMaskView::initWithFrame(const platform::Rect& frame, std::function<void()> touchHandler) {
    auto view = std::make_shared<KQMaskView>();
    view->setFrame(frame);
    view->handler = std::move(touchHandler);
    return view;
}

void KQMaskView::touchesEnded(const platform::TouchSet&, const platform::Event*) {
    if (handler) handler();
}
