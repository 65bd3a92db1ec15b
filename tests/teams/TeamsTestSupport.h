#pragma once
// The teams tests' fixture, on the shared screen fixture: a navigation stack
// in the window, the teams screens in the shell's slots and stand-ins for
// the screens of later work (the team form and the login screen), which
// record that they were asked for.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "tests/support/screens/ScreenTest.h"

namespace platform {
class NavigationController;
}  // namespace platform

class TeamsTest : public kqtest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void settle(double seconds = 0.6);
    // The parameters of every request to a service path.
    std::vector<platform::Json> bodies(const std::string& path) const;
    void push(const std::shared_ptr<platform::ViewController>& screen);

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
