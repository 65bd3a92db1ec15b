/*
 * Drives a pull-down refresh header from the scroll view's offset. Each scroll call sizes the
 * header to the pull, moves the ball and, once the pull reaches the sport's height, enters
 * Loading, which starts the animation and calls the delegate. The end of loading arrives through
 * ulmRefreshScrollViewDataSourceDidFinishedLoading; either that call or the delayed showStateLabel
 * then schedules the return to Idle. isDataLoading and isWaitToBack are the flags by which these
 * paths agree on who closes the header. Timers and animations hold the header strongly, so it
 * outlives them even when its list has let it go.
 */
#include "widgets/ULMRefreshTableHeaderView.h"

#include <algorithm>
#include <cmath>

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "widgets/WidgetSupport.h"

using namespace platform;

namespace {
constexpr const char* kLoadingText = "加载中...";
}  // namespace

// Frames are centred in the given width: for basketball a width of 375 puts the left edge at (375
// - 121) / 2 = 127.
ULMRefreshTableHeaderView::SportLook ULMRefreshTableHeaderView::lookForSport(const std::string& sport, double w) {
    SportLook look;
    if (sport == "basketball") {
        look.height = 112.5;
        look.labelY = 55;
        look.animationFrame = Rect((w - 121) / 2, 0, 121, 112.5);
        look.ballFrame = Rect((w - 121) / 2, -45, 121, 112.5);
        look.ballImage = "投篮加载_00032.png";
        look.stillImage = "投篮加载_00085.png";
        look.goalImage = "投篮加载_00085.png";
        look.ballStartLine = 76;
        look.ballRestY = -45;
    } else if (sport == "football") {
        look.height = 114.5;
        look.labelY = 45;
        look.animationFrame = Rect((w - 104) / 2, 0, 104, 114.5);
        look.ballFrame = Rect((w - 104) / 2, -50, 104, 114.5);
        look.ballImage = "射门加载_00038.png";
        look.stillImage = "射门加载 (0-00-01-13).png";
        look.loadingStillImage = "射门加载_00092.png";
        look.goalImage = "射门加载 (0-00-01-13).png";
        look.ballStartLine = 70;
        look.ballRestY = -50;
    } else if (sport == "other") {
        look.height = 90;
        look.labelY = 50;
        look.animationFrame = Rect((w - 40) / 2, 10, 40, 40);
        look.ballFrame = Rect((w - 40) / 2, 0, 40, 40);
        look.ballImage = "loading00.png";
        look.hasGoalView = false;
        look.animationDuration = 3;
        look.repeatCount = 0;
        // The ball sports keep 2.1 s, just past their single 2 s run, so their text follows the
        // animation. This animation is endless, so its text shows almost at once.
        look.labelDelay = 0.01;
    }
    // Any other value: everything zero or absent, a goal view, and the
    // duration and repeat count of the ball sports.
    return look;
}

std::vector<ImagePtr> ULMRefreshTableHeaderView::animationImages(const std::string& sport) {
    if (sport == "basketball") return KQUtility::getBasketballHeaderAnimationImageArray();
    if (sport == "football") return KQUtility::getFootballHeaderAnimationImageArray();
    if (sport == "other") return KQUtility::getAnimationImageArray();
    return {};
}

ULMRefreshTableHeaderView::ULMRefreshTableHeaderView() = default;
ULMRefreshTableHeaderView::~ULMRefreshTableHeaderView() = default;

std::shared_ptr<ULMRefreshTableHeaderView> ULMRefreshTableHeaderView::initWithFrame(const Rect& frame) {
    auto header = std::make_shared<ULMRefreshTableHeaderView>();
    header->build(frame);
    return header;
}

// The caller's pointer is both input and output: the old header leaves its list before the new one
// is made, so the list does not carry two. The table must not be null.
void ULMRefreshTableHeaderView::replaceOn(std::shared_ptr<ULMRefreshTableHeaderView>& header,
                                          const std::shared_ptr<ScrollView>& table, double width,
                                          const std::weak_ptr<ULMRefreshTableHeaderDelegate>& delegate) {
    if (header) {
        header->removeFromSuperview();
        header.reset();
    }
    header = initWithFrame(Rect(0, 0, width, 0));
    // initWithFrame has already run setState(Idle). As scrollView was still unset then, that first
    // closing animation holds no list and leaves the table's inset alone.
    header->defaultEdgInsets = table->contentInset();
    header->delegate = delegate;
    header->scrollView = table;
    header->setBackgroundColor(Color::clear());
    table->addSubview(header);
    // The pull that reaches the header's height is the finger's.
    table->pullsDownWithFinger = true;
}

// Needs a shared owner, since setState uses shared_from_this. Views added later lie on top, so the
// ball covers the animation view, which covers the goal.
void ULMRefreshTableHeaderView::build(const Rect& frame) {
    setFrame(frame);
    setAutoresizingMask(AutoresizingFlexibleWidth);
    // At rest the header has height 0; without clipping its subviews would still show over the
    // list.
    setClipsToBounds(true);
    oldSportType_ = KQUtility::getCurrentSportType();
    double w = frame.width();
    SportLook look = lookForSport(oldSportType_, w);

    statusLabel_ = std::make_shared<Label>(Rect(0, look.labelY, w, 20));
    statusLabel_->setAutoresizingMask(AutoresizingFlexibleWidth);
    statusLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    statusLabel_->setTextColor(Color::rgb(136, 136, 136, 1));
    statusLabel_->setBackgroundColor(Color::clear());
    statusLabel_->setTextAlignment(TextAlignment::Center);
    statusLabel_->setHidden(true);
    addSubview(statusLabel_);

    if (look.hasGoalView) {
        goalImageView_ = std::make_shared<ImageView>(look.animationFrame);
        if (!look.goalImage.empty()) goalImageView_->setImage(Image::named(look.goalImage));
        addSubview(goalImageView_);
    }

    animationImageView_ = std::make_shared<ImageView>(look.animationFrame);
    if (!look.stillImage.empty()) animationImageView_->setImage(Image::named(look.stillImage));
    animationImageView_->setAnimationImages(animationImages(oldSportType_));
    animationImageView_->setAnimationDuration(look.animationDuration);
    animationImageView_->setAnimationRepeatCount(look.repeatCount);
    addSubview(animationImageView_);

    ballImageView_ = std::make_shared<ImageView>(look.ballFrame);
    if (!look.ballImage.empty()) ballImageView_->setImage(Image::named(look.ballImage));
    addSubview(ballImageView_);

    setState(Idle);
}

// Goes by the sport the header was built with, not the current one, so the still image matches the
// frames loaded in build.
void ULMRefreshTableHeaderView::resetStillImage() {
    SportLook look = lookForSport(oldSportType_, frame().width());
    if (!look.stillImage.empty()) animationImageView_->setImage(Image::named(look.stillImage));
}

// Loading stores its state inside its own branch and returns early. Idle is stored at once, while
// the closing animation still has 0.3 s to run.
void ULMRefreshTableHeaderView::setState(int s) {
    auto self = std::static_pointer_cast<ULMRefreshTableHeaderView>(shared_from_this());
    if (s == Loading) {
        std::string sport = KQUtility::getCurrentSportType();
        // The text delay follows the sport chosen now; the still image below follows the sport the
        // header was built for.
        SportLook look = lookForSport(sport, frame().width());
        ballImageView_->setHidden(true);
        statusLabel_->setText(kLoadingText);
        RunLoop::main().postAfter(look.labelDelay, [self] { self->showStateLabel(); });
        SportLook created = lookForSport(oldSportType_, frame().width());
        if (!created.loadingStillImage.empty()) {
            animationImageView_->setImage(Image::named(created.loadingStillImage));
        }
        animationImageView_->startAnimating();
        // The state is stored before the delegate hears of it, so that a
        // delegate that reports the end of loading at once is not ignored.
        state_ = Loading;
        auto d = delegate.lock();
        if (d) {
            // Set before the call, because a delegate that finishes at once clears it again.
            // Without a delegate it stays false, and showStateLabel later closes the header by
            // itself.
            isDataLoading = true;
            d->ulmRefreshTableHeaderDidTriggerRefresh(*this);
        }
        return;
    }
    if (s == Idle) {
        double sw = platform::Device::screenSize().width;
        Rect closed(0, 0, sw, 0);
        auto sv = scrollView.lock();
        EdgeInsets t = defaultEdgInsets;
        View::animate(
            0.3,
            [self, closed, sv, t] {
                self->setFrame(closed);
                // Gives back the resting inset that the pull had enlarged; when the top already
                // matches, the list is not touched.
                if (sv && sv->contentInset().top != t.top) sv->setContentInset(EdgeInsets(t.top, 0, t.bottom, 0));
            },
            [self](bool) {
                // Runs once the header is closed, so that the ball and the still image are back in
                // place for the next pull without being seen to change.
                self->statusLabel_->setHidden(true);
                self->ballImageView_->setHidden(false);
                self->isWaitToBack = false;
                self->animationImageView_->stopAnimating();
                self->resetStillImage();
            });
    }
    state_ = s;
}

// Closes the header when the data came in during the animation. For a ball sport with data after 1
// s, the finished call finds the animation running and waits; this call comes at 2.1 s and the
// header starts to close at 2.6 s.
void ULMRefreshTableHeaderView::showStateLabel() {
    statusLabel_->setHidden(false);
    if (!isDataLoading) {
        isWaitToBack = true;
        auto self = std::static_pointer_cast<ULMRefreshTableHeaderView>(shared_from_this());
        RunLoop::main().postAfter(0.5, [self] { self->finisheHeaderRefresh(); });
    }
}

void ULMRefreshTableHeaderView::finisheHeaderRefresh() { setState(Idle); }

void ULMRefreshTableHeaderView::ulmRefreshScrollViewDidScroll(ScrollView& sv) {
    double y = sv.contentOffset().y;
    double t = defaultEdgInsets.top;
    // The pull below the resting position: with a top inset of 64 and an offset of -100 it is 36.
    // Scrolling up into the list makes it negative.
    double p = -(y + t);
    double sw = platform::Device::screenSize().width;
    std::string sport = KQUtility::getCurrentSportType();
    SportLook look = lookForSport(sport, sw);
    double h = look.height;

    // 1: the header fills the gap the pull reveals.
    if (y < -t) setFrame(Rect(0, t + y, sw, -(t + y)));

    // 2: the ball follows.
    if (sport == "basketball" || sport == "football" || sport == "other") {
        double ballY;
        if (sport == "other") {
            // The ball creeps at a tenth of the pull: 50 points move it by 5.
            ballY = p > 0 ? p / 10 : 0;
        } else {
            // The ball rests until the pull passes its start line, then moves point for point. For
            // basketball a pull of 112.5 gives -45 + (112.5 - 76) = -8.5.
            ballY = p > look.ballStartLine ? look.ballRestY + (p - look.ballStartLine) : look.ballRestY;
        }
        Size size = look.ballFrame.size;
        ballImageView_->setFrame(Rect((sw - size.width) / 2, ballY, size.width, size.height));
    }

    // 3: the pull never exceeds H.
    if (y + t + h <= 1) {
        Point target(sv.contentOffset().x, -h - t);
        // The test against the target avoids writing an offset that is already in place. The
        // condition above allows one point of slack, so a pull of 111.5 already counts as 112.5.
        if (sv.contentOffset() != target) sv.setContentOffset(target, false);
    }

    if (!sv.isDragging()) pullRefreshed_ = false;
    // While loading, the top inset follows the pull between 0 and the header height: with a
    // resting inset of 64, a pull of 30 gives 94 and one of 112.5 gives 176.5.
    if (state_ == Loading) {
        // 4: hold the header open by the current pull.
        sv.setContentInset(EdgeInsets(t + std::min(std::max(p, 0.0), h), 0, defaultEdgInsets.bottom, 0));
    } else if (sv.isDragging() && !pullRefreshed_ && state_ == Idle && y + t + h <= 1 && !isDataLoading) {
        // 5: loading begins while the finger is still down, when the pull
        // reaches H: once for the pull, however long it is held there.
        pullRefreshed_ = true;
        // The pull is marked as used before this call, because setState runs the delegate before
        // it returns.
        setState(Loading);
    }
}

// Lifting the finger frees the next pull to refresh. In Loading it either holds the header open
// while the animation runs or closes a header that has nothing left to wait for.
void ULMRefreshTableHeaderView::ulmRefreshScrollViewDidEndDragging(ScrollView& sv) {
    pullRefreshed_ = false;
    if (state_ != Loading) return;
    if (animationImageView_->isAnimating()) {
        double t = defaultEdgInsets.top;
        double p = -(sv.contentOffset().y + t);
        double h = lookForSport(KQUtility::getCurrentSportType(), platform::Device::screenSize().width).height;
        sv.setContentInset(EdgeInsets(t + std::min(std::max(p, 0.0), h), 0, defaultEdgInsets.bottom, 0));
    } else if (!isDataLoading && !isWaitToBack) {
        // isWaitToBack means that a close is already on its way in 0.5 s; closing here as well
        // would cut short the time the text is shown.
        setState(Idle);
    }
}

void ULMRefreshTableHeaderView::ulmRefreshScrollViewDataSourceDidFinishedLoading(
    ScrollView&, const std::optional<std::string>& stateTitle) {
    // A report that belongs to no refresh, such as one after an ordinary reload, must not change
    // the text or schedule a close.
    if (state_ == Idle && !isDataLoading) return;
    statusLabel_->setText(stateTitle.value_or(""));
    isDataLoading = false;
    auto self = std::static_pointer_cast<ULMRefreshTableHeaderView>(shared_from_this());
    // The endless animation never stops by itself, so "other" closes without waiting for it. A
    // ball sport still animating is left to showStateLabel, which finds isDataLoading cleared.
    bool closeNow = KQUtility::getCurrentSportType() == "other" || !animationImageView_->isAnimating();
    if (closeNow) {
        isWaitToBack = true;
        RunLoop::main().postAfter(0.5, [self] { self->finisheHeaderRefresh(); });
    }
}
