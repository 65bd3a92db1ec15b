#pragma once
// The picture series of a loading animation, played like an image view's
// frame animation (every picture for duration / count seconds, over and
// over), with each picture read when the animation first reaches it. The
// first picture shows at once; opening a stream no longer waits for the
// whole series to be decoded. Pictures come from the named-picture cache,
// so a later loading view finds them decoded.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"

namespace platform {
class Timer;
}

class LoadingAnimationView : public platform::ImageView {
public:
    // `names`: the series in playing order (KQUtility's frame lists).
    LoadingAnimationView(const platform::Rect& frame, std::vector<std::string> names, double duration);
    ~LoadingAnimationView() override;

    // Shows the first picture and plays the series; nothing without names.
    void start();
    void stop();
    bool isRunning() const { return timer_ != nullptr; }

private:
    void show(size_t index);

    std::vector<std::string> names_;
    double duration_ = 0;
    size_t index_ = 0;
    std::shared_ptr<platform::Timer> timer_;
};
