#pragma once
// A finger's tap through a window, checked as a person checks it: the touch
// reached the view meant, not merely some view.

#include <gtest/gtest.h>

#include "platform/ui/Geometry.h"

namespace platform {
class View;
class Window;
}  // namespace platform

namespace kqtest {

// Taps `windowPoint` of `window`; true when the touch reached `meant` or a
// view inside it (as they stood when the finger came down), false (saying
// where it went) when another view took it or none did.
::testing::AssertionResult tapReaches(platform::Window& window, platform::Point windowPoint,
                                      const platform::View& meant);
// The same at the middle of `meant`, where it lies in the window.
::testing::AssertionResult tapReaches(platform::Window& window, const platform::View& meant);
// Taps `windowPoint` where nothing takes a touch; false (saying which view
// took it) otherwise.
::testing::AssertionResult tapReachesNothing(platform::Window& window, platform::Point windowPoint);

}  // namespace kqtest
