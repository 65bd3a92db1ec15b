/*
 * Reveals a frame animation above the list when it is pulled down, and drives a refresh from the
 * drag. Offset changes arm or disarm the header, and letting go while armed moves it to
 * refreshing, which enlarges the top inset to hold it open. Leaving the refreshing state stores
 * the time, shrinks the inset and then stops the animation. The time label and the animation view
 * are built together on demand, so state changes ask for the label before they touch the image.
 */
#include "widgets/QPRefreshHeaderView.h"

#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "widgets/QPExtension.h"
#include "widgets/WidgetSupport.h"

using namespace platform;
using namespace QPExtension;

std::shared_ptr<QPRefreshHeaderView> QPRefreshHeaderView::header() {
    auto h = std::make_shared<QPRefreshHeaderView>();
    h->initWithFrame(Rect());
    return h;
}

void QPRefreshHeaderView::initWithFrame(const Rect& frame) {
    QPRefreshBaseView::initWithFrame(frame);
    setPullToRefreshText(QPRefreshHeaderPullToRefresh);
    setReleaseToRefreshText(QPRefreshHeaderReleaseToRefresh);
    setRefreshingText(QPRefreshHeaderRefreshing);
    setClipsToBounds(true);
}

std::shared_ptr<Label> QPRefreshHeaderView::lastUpdateTimeLabel() {
    auto label = lastUpdateTimeLabel_.lock();
    if (!label) {
        label = std::make_shared<Label>();
        label->setAutoresizingMask(AutoresizingFlexibleWidth);
        label->setFont(Font::boldSystemFont(12));
        label->setTextColor(Color::rgb(150, 150, 150, 1));
        label->setBackgroundColor(Color::clear());
        label->setTextAlignment(TextAlignment::Center);
        addSubview(label);
        // Stored before the saved time is restored, because setLastUpdateTime() reaches
        // updateTimeLabel(), which asks for this label again. Without it, that nested call would
        // build another label.
        lastUpdateTimeLabel_ = label;
        Json stored = UserDefaults::standard().object(QPRefreshHeaderTimeKey);
        // A missing or non-numeric value leaves the time unset.
        if (stored.is_number()) {
            setLastUpdateTime(stored.get<double>());
        }
        // The animation view is held strongly and made once, even if the label has to be built
        // again.
        if (!animationImageView_) {
            animationImageView_ = std::make_shared<ImageView>(Rect(qp_width(*this) / 2 - 120, 12, 40, 40));
            animationImageView_->setImage(Image::named("loading00.png"));
            animationImageView_->setAnimationDuration(4);
            animationImageView_->setAnimationImages(KQUtility::getAnimationImageArray());
            addSubview(animationImageView_);
        }
    }
    arrowImage()->setHidden(true);
    activityView()->setHidden(true);
    setIsCustom(true);
    return label;
}

void QPRefreshHeaderView::layoutSubviews() {
    QPRefreshBaseView::layoutSubviews();
    const double w = qp_width(*this), h = qp_height(*this);
    statusLabel()->setFrame(Rect(0, 12, w, 40));
    lastUpdateTimeLabel()->setFrame(Rect(0, h / 2, w, h / 2));
}

void QPRefreshHeaderView::willMoveToSuperview(View* newSuperview) {
    QPRefreshBaseView::willMoveToSuperview(newSuperview);
    // Sits just above the content's origin, so it is out of sight until the list is pulled down: a
    // height of 64 gives y = -64.
    setQp_y(*this, -qp_height(*this));
}

// Memory and user defaults change together; passing no value removes the stored key instead of
// writing a zero.
void QPRefreshHeaderView::setLastUpdateTime(std::optional<double> time) {
    lastUpdateTime_ = time;
    if (time) {
        UserDefaults::standard().setDouble(QPRefreshHeaderTimeKey, *time);
    } else {
        UserDefaults::standard().remove(QPRefreshHeaderTimeKey);
    }
    UserDefaults::standard().synchronize();
    updateTimeLabel();
}

void QPRefreshHeaderView::updateTimeLabel() {
    if (!lastUpdateTime_) return;
    // The header shows no time.
    lastUpdateTimeLabel()->setText("");
}

void QPRefreshHeaderView::observeValueForKeyPath(const std::string& keyPath) {
    if (!isUserInteractionEnabled() || alpha() <= 0.01 || isHidden()) return;
    if (state() == QPRefreshStateRefreshing) return;
    if (keyPath == QPRefreshContentOffset) adjustStateWithContentOffset();
}

void QPRefreshHeaderView::adjustStateWithContentOffset() {
    auto sv = scrollView();
    if (!sv) return;
    double y = qp_contentOffsetY(*sv);
    double top = scrollViewOriginalInset().top;
    // At or below the resting position no part of the header has been pulled into view, and the
    // state stays as it is.
    if (y >= -top) return;
    // With a top inset of 64 and a height of 64 the trigger is -128. Dragging to -130 arms the
    // header, and going back to -120 disarms it. Releasing while armed starts the refresh.
    double trigger = -top - qp_height(*this);
    if (sv->isDragging()) {
        if (state() == QPRefreshStateNormal && y < trigger) {
            setState(QPRefreshStatePulling);
        } else if (state() == QPRefreshStatePulling && y >= trigger) {
            setState(QPRefreshStateNormal);
        }
    } else if (state() == QPRefreshStatePulling) {
        setState(QPRefreshStateRefreshing);
    }
}

void QPRefreshHeaderView::setState(int s) {
    if (s == state()) return;
    // Read before the base call replaces it, since returning to idle from refreshing needs
    // different work from merely disarming.
    int old = state();
    QPRefreshBaseView::setState(s);
    // Called for its side effect: it makes sure animationImageView_ exists before the branches
    // below use it. The first state change already comes from the initialiser.
    lastUpdateTimeLabel();
    auto imageView = animationImageView_;
    auto sv = scrollView();
    double h = qp_height(*this);
    if (s == QPRefreshStatePulling) {
        imageView->setImage(Image::named("loading_01.png"));
    } else if (s == QPRefreshStateNormal && old == QPRefreshStateRefreshing) {
        setLastUpdateTime(wallNow());
        bool stadium = isStadiumRefreshHeader();
        View::animate(
            QPRefreshSlowAnimationDuration,
            [sv, stadium, h] {
                // Works from the inset at this moment, not the original one: 128 becomes 64 for a
                // height of 64. An inset of zero or less is left alone.
                if (!sv || stadium) return;
                const double top = qp_contentInsetTop(*sv);
                if (top > 0) setQp_contentInsetTop(*sv, top - h);
            },
            [imageView](bool) {
                // The frames run until the closing animation has finished, and only then does the
                // still image return.
                imageView->stopAnimating();
                imageView->setImage(Image::named("loading00.png"));
            });
    } else if (s == QPRefreshStateNormal) {
        imageView->stopAnimating();
        imageView->setImage(Image::named("loading00.png"));
    } else if (s == QPRefreshStateRefreshing) {
        // Without a scroll view there is no inset to enlarge, and the frame animation is not
        // started either.
        if (!sv) return;
        double top = scrollViewOriginalInset().top;
        View::animate(
            QPRefreshFastAnimationDuration,
            [sv, top, h] {
                // Inset and offset move together so that the header rests fully visible: with top
                // 64 and height 64, the inset is 128 and the offset -128.
                setQp_contentInsetTop(*sv, top + h);
                setQp_contentOffsetY(*sv, -(top + h));
            },
            [imageView](bool) { imageView->startAnimating(); });
    }
}
