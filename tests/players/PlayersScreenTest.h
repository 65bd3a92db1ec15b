#pragma once
// What the players tests share: a 375 x 667 window holding a navigation
// stack on the virtual clock, the in-process loader answering at
// kqtest::kApiBase, Wi-Fi, and the players' screens in their slots.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace platform {
class NavigationController;
class TableURLLoader;
class ViewController;
class Window;
}  // namespace platform

class PlayersScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lets `seconds` pass, finishes the animations and lays the window out.
    void settle(double seconds = 0.6);
    void push(const std::shared_ptr<platform::ViewController>& screen);
    std::shared_ptr<platform::ViewController> top() const;
    // The parameters ("body" of the envelope) of every request to `path`
    // (after the API base), in order.
    std::vector<platform::Json> bodies(const std::string& path) const;

    std::shared_ptr<platform::TableURLLoader> loader;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> root;
    std::shared_ptr<platform::NavigationController> navigation;
};
