#pragma once
// The teams tests' fixture: the virtual clock, the table loader answering
// the service's addresses, a window with a navigation stack, the teams
// screens in the shell's slots and stand-ins for the screens of later work.

#include <gtest/gtest.h>

#include <functional>
#include <map>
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

class TeamsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void settle(double seconds = 0.6);
    // Queues answers for a service path ("QueryGameData/getTeams"); each
    // request takes the next, the last repeating.
    void answer(const std::string& path, const platform::Json& envelope);
    void fail(const std::string& path, long code);
    std::vector<platform::Json> bodies(const std::string& path) const;
    void push(const std::shared_ptr<platform::ViewController>& screen);
    std::shared_ptr<platform::ViewController> top() const;

    std::shared_ptr<platform::TableURLLoader> loader;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> root;
    std::shared_ptr<platform::NavigationController> navigation;
    // What the screens of later work were asked for.
    std::vector<std::string> opened;
    std::function<void(const std::string&)> createdHandler;
    std::function<void(bool)> loginHandler;
};

// A team as the service lists it.
platform::Json teamJson(const std::string& id, const std::string& name, platform::Json isManager = "0");
// An answer envelope with code "0" and `data`.
platform::Json okAnswer(const platform::Json& data);
// `count` games on distinct days, newest first.
platform::Json gamesJson(int count, int firstId = 1);
