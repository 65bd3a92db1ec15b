/*
 * Runs the life of a refresh view as a state machine around setState, which swaps arrow and
 * spinner, tells the owner and picks the label text. Moving into a scroll view starts an
 * observation of its offset, remembers it weakly and saves its inset. beginRefreshing enters the
 * refreshing state at once when there is a window, and otherwise leaves it to the first drawing;
 * endRefreshing returns to idle in delayed steps. The delayed steps need the view to be owned by a
 * shared_ptr, as they use shared_from_this.
 */
#include "widgets/QPRefreshBaseView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "widgets/QPExtension.h"

using namespace platform;
using namespace QPExtension;

QPRefreshBaseView::QPRefreshBaseView() = default;

QPRefreshBaseView::~QPRefreshBaseView() {
    // A view being destroyed has left its superview: its observations have
    // ended with the move. Any left belong to a scroll view still alive.
    if (auto sv = scrollView_.lock()) {
        // An entry for another scroll view is passed over, as only the locked one is known to be
        // alive.
        for (auto& [key, entry] : observers_) {
            if (entry.first == sv.get()) sv->removeObserver(entry.second);
        }
    }
}

// The height in the given frame is overridden by QPRefreshViewHeight; only its position and width
// count.
void QPRefreshBaseView::initWithFrame(const Rect& frame) {
    setFrame(frame);
    setQp_height(*this, QPRefreshViewHeight);
    setAutoresizingMask(AutoresizingFlexibleWidth);
    setBackgroundColor(Color::clear());
    setState(QPRefreshStateNormal);
}

// Created on first use and held weakly, with the superview as owner. If the label is ever taken
// out and dies, the next call makes a new one.
std::shared_ptr<Label> QPRefreshBaseView::statusLabel() {
    auto label = statusLabel_.lock();
    if (!label) {
        label = std::make_shared<Label>();
        label->setAutoresizingMask(AutoresizingFlexibleWidth);
        label->setFont(Font::boldSystemFont(13));
        label->setTextColor(Color::rgb(150, 150, 150, 1));
        label->setBackgroundColor(Color::clear());
        label->setTextAlignment(TextAlignment::Center);
        addSubview(label);
        statusLabel_ = label;
    }
    return label;
}

std::shared_ptr<ImageView> QPRefreshBaseView::arrowImage() {
    auto arrow = arrowImage_.lock();
    if (!arrow) {
        arrow = std::make_shared<ImageView>(Image::named(std::string(QPRefreshBundleName) + "/arrow.png"));
        arrow->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin);
        addSubview(arrow);
        arrowImage_ = arrow;
    }
    return arrow;
}

std::shared_ptr<ActivityIndicatorView> QPRefreshBaseView::activityView() {
    auto spinner = activityView_.lock();
    if (!spinner) {
        spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
        // Asking for the arrow creates it if need be, so the spinner can copy its bounds and
        // resizing mask.
        auto arrow = arrowImage();
        spinner->setBounds(arrow->bounds());
        spinner->setAutoresizingMask(arrow->autoresizingMask());
        addSubview(spinner);
        activityView_ = spinner;
    }
    return spinner;
}

void QPRefreshBaseView::layoutSubviews() {
    auto arrow = arrowImage();
    // Places the arrow 100 points left of the middle: in a view 320 wide its centre is at x = 320
    // * 0.5 - 100 = 60. The spinner shares that centre because the two take turns.
    arrow->setCenter(Point(qp_width(*this) * 0.5 - 100, qp_height(*this) * 0.5));
    activityView()->setCenter(arrow->center());
}

// Ends an earlier observation of the same scroll view and key first, so moving there again does
// not report each change twice. The observer holds the view weakly and so does not keep it alive.
void QPRefreshBaseView::observe(ScrollView* sv, const std::string& keyPath) {
    stopObserving(sv, keyPath);
    std::weak_ptr<View> weakSelf = shared_from_this();
    int id = sv->addObserver(keyPath, [weakSelf, keyPath](ScrollView&) {
        if (auto self = std::static_pointer_cast<QPRefreshBaseView>(weakSelf.lock())) {
            self->observeValueForKeyPath(keyPath);
        }
    });
    observers_[keyPath] = {sv, id};
}

// Does nothing unless the recorded scroll view is this very one, so a null or unrelated superview
// is harmless.
void QPRefreshBaseView::stopObserving(ScrollView* sv, const std::string& keyPath) {
    auto it = observers_.find(keyPath);
    if (it == observers_.end() || !sv || it->second.first != sv) return;
    sv->removeObserver(it->second.second);
    observers_.erase(it);
}

void QPRefreshBaseView::willMoveToSuperview(View* newSuperview) {
    // The old superview is still in place at this point, so its observation can be ended before
    // one on the new superview begins.
    stopObserving(dynamic_cast<ScrollView*>(superviewPtr()), QPRefreshContentOffset);
    if (!newSuperview) return;
    auto* sv = dynamic_cast<ScrollView*>(newSuperview);
    if (!sv) return;
    observe(sv, QPRefreshContentOffset);
    setQp_width(*this, qp_width(*newSuperview));
    setQp_x(*this, 0);
    scrollView_ = std::static_pointer_cast<ScrollView>(sv->shared_from_this());
    scrollViewOriginalInset_ = sv->contentInset();
}

void QPRefreshBaseView::drawRect(GraphicsContext&, const Rect&) {
    if (state_ == QPRefreshStateWillRefreshing) {
        // The change moves the scroll view; it runs after this drawing pass.
        auto self = std::static_pointer_cast<QPRefreshBaseView>(shared_from_this());
        RunLoop::main().post([self] {
            // The state is checked again because it may have changed since the post, and several
            // drawings may each have posted; only the first still finds it waiting.
            if (self->state_ == QPRefreshStateWillRefreshing) self->setState(QPRefreshStateRefreshing);
        });
    }
}

// Target with action and plain callback are independent: when both are set both run, the action
// first. Locking the target keeps it alive during the action.
void QPRefreshBaseView::tellOwner() {
    if (auto target = beginRefreshingTaget_.lock()) {
        if (beginRefreshingAction_) beginRefreshingAction_(*this);
    }
    if (beginRefreshingCallback_) beginRefreshingCallback_();
}

void QPRefreshBaseView::beginRefreshing() {
    if (state_ == QPRefreshStateRefreshing) {
        // Asking again during a refresh notifies the owner once more without changing state or
        // visuals.
        tellOwner();
        return;
    }
    if (window()) {
        setState(QPRefreshStateRefreshing);
    } else {
        // Assigned directly rather than through setState, so the owner is not told yet; drawRect
        // makes the real change once the view is drawn.
        state_ = QPRefreshStateWillRefreshing;
        setNeedsDisplay();
    }
}

// The change comes 0.3 s later, and the captured pointer keeps the view alive until then.
void QPRefreshBaseView::endRefreshing() {
    auto self = std::static_pointer_cast<QPRefreshBaseView>(shared_from_this());
    RunLoop::main().postAfter(0.3, [self] { self->setState(QPRefreshStateNormal); });
}

void QPRefreshBaseView::setPullToRefreshText(const std::string& text) {
    pullToRefreshText_ = text;
    settingLabelText();
}

void QPRefreshBaseView::setReleaseToRefreshText(const std::string& text) {
    releaseToRefreshText_ = text;
    settingLabelText();
}

void QPRefreshBaseView::setRefreshingText(const std::string& text) {
    refreshingText_ = text;
    settingLabelText();
}

void QPRefreshBaseView::settingLabelText() {
    switch (state_) {
        case QPRefreshStatePulling: statusLabel()->setText(releaseToRefreshText_); break;
        case QPRefreshStateNormal: statusLabel()->setText(pullToRefreshText_); break;
        case QPRefreshStateRefreshing: statusLabel()->setText(refreshingText_); break;
        // While waiting for the first drawing the label keeps the text it had.
        default: break;
    }
}

void QPRefreshBaseView::setState(int s) {
    auto sv = scrollView_.lock();
    // Runs even when the state stays the same, so the saved inset is kept current. During
    // refreshing it is skipped, so an inset in force then is not taken for the original.
    if (state_ != QPRefreshStateRefreshing && sv) scrollViewOriginalInset_ = sv->contentInset();
    if (s == state_) return;

    if (s == QPRefreshStateNormal && state_ == QPRefreshStateRefreshing) {
        // Refreshing ends: the spinner fades, and the real return to idle
        // follows 0.4 s later as an ordinary 1 -> 2 change.
        if (!isCustom_) {
            auto spinner = activityView();
            // The fade lasts 0.4 * 0.6 = 0.24 s, shorter than the wait before idle. Alpha then
            // goes back to 1, or the next refresh would show an invisible spinner.
            View::animate(
                QPRefreshSlowAnimationDuration * 0.6, [spinner] { spinner->setAlpha(0); },
                [spinner](bool) {
                    spinner->stopAnimating();
                    spinner->setAlpha(1);
                });
        }
        auto self = std::static_pointer_cast<QPRefreshBaseView>(shared_from_this());
        RunLoop::main().postAfter(QPRefreshSlowAnimationDuration, [self] {
            // Leaving the state at refreshing would send the next call into this same branch,
            // posting itself again every 0.4 s without reaching idle.
            self->state_ = QPRefreshStatePulling;
            self->setState(QPRefreshStateNormal);
        });
        return;
    }
    if (s == QPRefreshStateNormal) {
        if (!isCustom_) {
            arrowImage()->setHidden(false);
            activityView()->stopAnimating();
        }
    } else if (s == QPRefreshStateRefreshing) {
        if (!isCustom_) {
            activityView()->startAnimating();
            arrowImage()->setHidden(true);
        }
        // The owner is told before state_ changes, so a state query made inside its callback still
        // gets the old state. An endRefreshing called there works, since its delayed change runs
        // after state_ is set.
        tellOwner();
    }
    state_ = s;
    // Comes after the assignment because the text is chosen by the new state.
    settingLabelText();
}
