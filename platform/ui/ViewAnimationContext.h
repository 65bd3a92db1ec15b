#pragma once
// Internal: the view animation being set up (between the start of an
// animations block and its end), which layer setters report their changes to.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Animation.h"

namespace platform {
class Layer;
namespace detail {

struct PendingChange {
    std::weak_ptr<Layer> layer;
    Layer* raw = nullptr;
    std::string keyPath;
    AnimValue from;
};

struct ViewAnimationContext {
    double duration = 0.25;
    double delay = 0;
    TimingFunction curve = TimingFunction::EaseInEaseOut;
    bool repeat = false;
    bool autoreverse = false;
    std::vector<PendingChange> changes;
};

// The innermost context, or null when no animations block runs (or
// animations are switched off).
ViewAnimationContext* currentViewAnimation();
void pushViewAnimation(ViewAnimationContext* ctx);
void popViewAnimation();
bool& viewAnimationsEnabled();

}  // namespace detail
}  // namespace platform
