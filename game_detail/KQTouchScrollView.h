#pragma once
// The game detail's page container: a scroll view that also hands its
// touches on to the next responder while it is not dragging, and tells its
// touch listener of a downward stroke of more than 80 points, with the zone
// of its end (2 between x 320 and 640, 3 from 640 on, else 0).

#include <memory>

#include "platform/ui/ScrollView.h"

// The container's touch listener (its t_delegate): the game detail.
class touchDelegate {
public:
    virtual ~touchDelegate() = default;
    virtual void touchEnd(long long zone) = 0;
};

class KQTouchScrollView : public platform::ScrollView {
public:
    explicit KQTouchScrollView(const platform::Rect& frame) : platform::ScrollView(frame) {}

    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;
    void touchesEnded(const platform::TouchSet& touches, const platform::Event* event) override;

    // The zone of a stroke ending at x.
    static long long zoneForX(double x);

    std::weak_ptr<touchDelegate> t_delegate;

private:
    double touchStartY = 0;
};
