/*
 * Steps an image view through a list of named pictures with a repeating timer, fetching each
 * picture when its turn comes and wrapping to the first after the last.
 */
#include "playback/LoadingAnimationView.h"

#include "platform/core/RunLoop.h"

LoadingAnimationView::LoadingAnimationView(const platform::Rect& frame, std::vector<std::string> names, double duration)
    : platform::ImageView(frame), names_(std::move(names)), duration_(duration) {}

LoadingAnimationView::~LoadingAnimationView() {
    if (timer_) timer_->invalidate();
}

void LoadingAnimationView::start() {
    stop();
    if (names_.empty()) return;
    show(0);
    size_t n = names_.size();
    // Without a positive duration each picture gets 1/30 s. With 12 names and a duration of 4, the
    // step is 1/3 s.
    double step = (duration_ > 0 ? duration_ : n / 30.0) / double(n);
    std::weak_ptr<platform::View> weak = weak_from_this();
    // The timer does not keep the view alive; the locked reference holds it while show runs.
    timer_ = platform::Timer::scheduled(step, true, [weak, this, n](platform::Timer& t) {
        auto self = weak.lock();
        if (!self) {
            t.invalidate();
            return;
        }
        show((index_ + 1) % n);
    });
}

void LoadingAnimationView::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void LoadingAnimationView::show(size_t index) {
    index_ = index;
    // A picture that is missing leaves the one before it on screen.
    if (auto picture = platform::Image::named(names_[index])) setImage(std::move(picture));
}
