#include "widgets/QPRefreshHeaderView.h"

#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "widgets/WidgetSupport.h"

using namespace platform;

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
        lastUpdateTimeLabel_ = label;
        Json stored = UserDefaults::standard().object(QPRefreshHeaderTimeKey);
        if (stored.is_number()) {
            setLastUpdateTime(stored.get<double>());
        }
        if (!animationImageView_) {
            animationImageView_ = std::make_shared<ImageView>(Rect(frame().width() / 2 - 120, 12, 40, 40));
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
    Rect b = bounds();
    statusLabel()->setFrame(Rect(0, 12, b.width(), 40));
    lastUpdateTimeLabel()->setFrame(Rect(0, b.height() / 2, b.width(), b.height() / 2));
}

void QPRefreshHeaderView::willMoveToSuperview(View* newSuperview) {
    QPRefreshBaseView::willMoveToSuperview(newSuperview);
    Rect f = frame();
    setFrame(Rect(f.x(), -f.height(), f.width(), f.height()));
}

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
    double y = sv->contentOffset().y;
    double top = scrollViewOriginalInset().top;
    if (y >= -top) return;
    double trigger = -top - frame().height();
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
    int old = state();
    QPRefreshBaseView::setState(s);
    lastUpdateTimeLabel();
    auto imageView = animationImageView_;
    auto sv = scrollView();
    double h = frame().height();
    if (s == QPRefreshStatePulling) {
        imageView->setImage(Image::named("loading_01.png"));
    } else if (s == QPRefreshStateNormal && old == QPRefreshStateRefreshing) {
        setLastUpdateTime(wallNow());
        bool stadium = isStadiumRefreshHeader_;
        View::animate(
            QPRefreshSlowAnimationDuration,
            [sv, stadium, h] {
                if (!sv || stadium) return;
                EdgeInsets inset = sv->contentInset();
                if (inset.top > 0) {
                    inset.top -= h;
                    sv->setContentInset(inset);
                }
            },
            [imageView](bool) {
                imageView->stopAnimating();
                imageView->setImage(Image::named("loading00.png"));
            });
    } else if (s == QPRefreshStateNormal) {
        imageView->stopAnimating();
        imageView->setImage(Image::named("loading00.png"));
    } else if (s == QPRefreshStateRefreshing) {
        if (!sv) return;
        double top = scrollViewOriginalInset().top;
        View::animate(
            QPRefreshFastAnimationDuration,
            [sv, top, h] {
                EdgeInsets inset = sv->contentInset();
                inset.top = top + h;
                sv->setContentInset(inset);
                Point offset = sv->contentOffset();
                sv->setContentOffset(Point(offset.x, -(top + h)), false);
            },
            [imageView](bool) { imageView->startAnimating(); });
    }
}
