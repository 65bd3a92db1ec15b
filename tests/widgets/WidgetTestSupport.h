#pragma once
// A window with a host view on the virtual clock, for the widget tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

namespace widgettest {

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lets `seconds` pass on the virtual clock.
    void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    // Runs what is posted for the next pass.
    void settle() { platform::RunLoop::main().advance(0); }
    // A tap at a point of the host view.
    ::testing::AssertionResult tapHost(platform::Point p);

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::View> host;
};

// Writes the view (drawn at scale 2) as PNG under $KQ_BINARY_DIR/artifacts
// and returns the path.
std::string writeSnapshot(const std::shared_ptr<platform::View>& view, const std::string& name);

}  // namespace widgettest
