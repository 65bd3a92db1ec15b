/*
 * Keeps a strip below the scrolled content and turns a drag past it into a request for more rows.
 * Size changes reposition the strip, while offset changes run the state decisions, both measured
 * against the original insets the base class holds. Entering the refreshing state widens the
 * bottom inset so the strip stays in view, and returning to idle puts the inset back.
 */
#include "widgets/QPRefreshFooterView.h"

#include <algorithm>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "widgets/QPExtension.h"

using namespace platform;
using namespace QPExtension;

std::shared_ptr<QPRefreshFooterView> QPRefreshFooterView::footer() {
    auto f = std::make_shared<QPRefreshFooterView>();
    f->initWithFrame(Rect());
    return f;
}

void QPRefreshFooterView::initWithFrame(const Rect& frame) {
    QPRefreshBaseView::initWithFrame(frame);
    setPullToRefreshText(QPRefreshFooterPullToRefresh);
    setReleaseToRefreshText(QPRefreshFooterReleaseToRefresh);
    setRefreshingText(QPRefreshFooterRefreshing);
    arrowImage()->setHidden(true);
    activityView()->setHidden(true);
    setIsCustom(true);
}

void QPRefreshFooterView::layoutSubviews() {
    QPRefreshBaseView::layoutSubviews();
    statusLabel()->setFrame(bounds());
}

void QPRefreshFooterView::willMoveToSuperview(View* newSuperview) {
    QPRefreshBaseView::willMoveToSuperview(newSuperview);
    // superviewPtr() is still the old parent here, so its watch ends before the new one starts.
    // The base call comes first because adjustFrameWithContentSize() needs the scroll view that
    // only the base class can set.
    stopObserving(dynamic_cast<ScrollView*>(superviewPtr()), QPRefreshContentSize);
    if (auto* sv = dynamic_cast<ScrollView*>(newSuperview)) {
        observe(sv, QPRefreshContentSize);
        adjustFrameWithContentSize();
    }
}

void QPRefreshFooterView::adjustFrameWithContentSize() {
    auto sv = scrollView();
    if (!sv) return;
    const EdgeInsets& o = scrollViewOriginalInset();
    // Short content must not pull the strip into the visible area. With height 600 and a top inset
    // of 64, content of 1000 gives y = 1000, but content of 300 gives y = 536.
    setQp_y(*this, std::max(qp_contentSizeHeight(*sv), qp_height(*sv) - o.top - o.bottom));
}

void QPRefreshFooterView::observeValueForKeyPath(const std::string& keyPath) {
    if (!isUserInteractionEnabled() || alpha() <= 0.01 || isHidden()) return;
    if (keyPath == QPRefreshContentSize) {
        adjustFrameWithContentSize();
    } else if (keyPath == QPRefreshContentOffset) {
        // Offset changes while loading must not start a second refresh. Size changes are still
        // handled above, so the strip moves down as rows arrive.
        if (state() == QPRefreshStateRefreshing) return;
        adjustStateWithContentOffset();
    }
}

double QPRefreshFooterView::heightForContentBreakView() const {
    auto sv = scrollView();
    if (!sv) return 0;
    const EdgeInsets& o = scrollViewOriginalInset();
    return qp_contentSizeHeight(*sv) - (qp_height(*sv) - o.bottom - o.top);
}

// With content 1000, height 600 and top inset 64, the overflow is 464 and the result is 400. When
// the content fits, the result is the resting offset, -64.
double QPRefreshFooterView::happenOffsetY() const {
    double d = heightForContentBreakView();
    double top = scrollViewOriginalInset().top;
    return d > 0 ? d - top : -top;
}

void QPRefreshFooterView::adjustStateWithContentOffset() {
    auto sv = scrollView();
    if (!sv) return;
    double y = qp_contentOffsetY(*sv);
    double a = happenOffsetY();
    if (y <= a) return;
    if (sv->isDragging()) {
        // The whole strip must be dragged into view: with a start offset of 400 and a strip height
        // of 64, only offsets above 464 arm it. Dragging back to 464 or less disarms it.
        double trigger = a + qp_height(*this);
        if (state() == QPRefreshStateNormal && y > trigger) {
            setState(QPRefreshStatePulling);
        } else if (state() == QPRefreshStatePulling && y <= trigger) {
            setState(QPRefreshStateNormal);
        }
    } else if (state() == QPRefreshStatePulling) {
        setState(QPRefreshStateRefreshing);
    }
}

int QPRefreshFooterView::totalDataCountInScrollView() const {
    auto sv = scrollView();
    int total = 0;
    if (auto table = std::dynamic_pointer_cast<TableView>(sv)) {
        for (int s = 0; s < table->numberOfSections(); ++s) total += table->numberOfRowsInSection(s);
    } else if (auto collection = std::dynamic_pointer_cast<CollectionView>(sv)) {
        for (int s = 0; s < collection->numberOfSections(); ++s) total += collection->numberOfItemsInSection(s);
    }
    return total;
}

void QPRefreshFooterView::setState(int s) {
    if (s == state()) return;
    int old = state();
    QPRefreshBaseView::setState(s);
    auto sv = scrollView();
    // The initialiser's change to idle arrives before there is a scroll view, so there is no inset
    // to adjust yet.
    if (!sv) return;
    const EdgeInsets o = scrollViewOriginalInset();
    if (s == QPRefreshStateNormal && old == QPRefreshStateRefreshing) {
        View::animate(QPRefreshSlowAnimationDuration, [sv, o] { setQp_contentInsetBottom(*sv, o.bottom); });
        double d = heightForContentBreakView();
        if (d > 0 && totalDataCountInScrollView() != lastRefreshCount_)
            setQp_contentOffsetY(*sv, qp_contentOffsetY(*sv));
    } else if (s == QPRefreshStateRefreshing) {
        // This count is compared when refreshing ends, to tell whether the number of rows changed.
        // A scroll view that is neither a table nor a collection counts as 0.
        lastRefreshCount_ = totalDataCountInScrollView();
        double d = heightForContentBreakView();
        double h = qp_height(*this);
        View::animate(QPRefreshFastAnimationDuration,
                      [sv, o, d, h] { setQp_contentInsetBottom(*sv, h + o.bottom + (d < 0 ? -d : 0)); });
    }
}
