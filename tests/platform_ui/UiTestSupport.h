#pragma once
// A fresh toolkit state per test: the run loop emptied, animations finished,
// windows and application state reset.

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "tests/support/TestSupport.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::AnimationClock::finishAll();
        kqtest::resetState();
        platform::Application::shared().reset();
        platform::View::setAnimationsEnabled(true);
    }
    void TearDown() override {
        platform::AnimationClock::finishAll();
        platform::Application::shared().reset();
        kqtest::resetState();
    }
    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
};

}  // namespace uitest
