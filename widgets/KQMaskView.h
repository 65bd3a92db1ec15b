#pragma once
// KQMaskView: the dark mask under a drop-down list; a touch that ends on it
// calls its handler (which folds the list). The touch is not passed on.

#include <functional>
#include <memory>

#include "platform/ui/View.h"

class KQMaskView : public platform::View {
public:
    static std::shared_ptr<KQMaskView> initWithFrame(const platform::Rect& frame, std::function<void()> touchHandler);
    void touchesEnded(const platform::TouchSet& touches, const platform::Event* event) override;

    std::function<void()> handler;
};
