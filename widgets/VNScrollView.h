#pragma once
// VNScrollView: a scroll view that reports touches to callbacks: a touch
// that ends calls the touch handler and keeps where it ended; a touch that
// begins calls the move handler with the horizontal distance from there.
// Neither passes the touches on.

#include <functional>
#include <memory>

#include "platform/ui/ScrollView.h"

class VNScrollView : public platform::ScrollView {
public:
    using TouchHandler = std::function<void()>;
    using MoveHandler = std::function<void(double distance)>;

    static std::shared_ptr<VNScrollView> initWithFrame(const platform::Rect& frame, MoveHandler moveEvent);
    static std::shared_ptr<VNScrollView> initWithFrame(const platform::Rect& frame, TouchHandler touchEvent);

    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;
    void touchesEnded(const platform::TouchSet& touches, const platform::Event* event) override;

    TouchHandler touchHandler;
    MoveHandler moveHandler;
    platform::Point beginPoint;
};
