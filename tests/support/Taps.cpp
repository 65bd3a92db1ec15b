// A finger's tap through a window, checked.

#include "tests/support/Taps.h"

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace kqtest {

namespace {

::testing::AssertionResult wentTo(::testing::AssertionResult failure, const platform::View* took) {
    if (!took) return failure << "no view";
    failure << "a " << took->typeName();
    if (auto text = took->visibleText(); !text.empty()) failure << " showing \"" << text << "\"";
    return failure;
}

}  // namespace

::testing::AssertionResult tapReaches(platform::Window& window, platform::Point p, const platform::View& meant) {
    // Where a finger there lands, read from the views as they stand before
    // the tap (a view may take itself away when it is tapped).
    platform::Event event;
    auto aimed = window.hitTest(p, &event);
    const bool inside = aimed && aimed->isDescendantOfView(&meant);
    auto took = window.simulateTap(p);
    if (took && took == aimed && inside) return ::testing::AssertionSuccess();
    return wentTo(::testing::AssertionFailure()
                      << "the tap at (" << p.x << ", " << p.y << ") meant for a " << meant.typeName() << " went to ",
                  took.get());
}

::testing::AssertionResult tapReaches(platform::Window& window, const platform::View& meant) {
    const platform::Rect r = meant.convertRect(meant.bounds(), nullptr);
    return tapReaches(window, platform::Point(r.midX(), r.midY()), meant);
}

::testing::AssertionResult tapReachesNothing(platform::Window& window, platform::Point p) {
    auto took = window.simulateTap(p);
    if (!took) return ::testing::AssertionSuccess();
    return wentTo(::testing::AssertionFailure() << "the tap at (" << p.x << ", " << p.y << ") went to ", took.get());
}

}  // namespace kqtest
