#pragma once
// End-to-end tests that run the application's own start-up in their
// process (the shell's launch on the headless host, against the local
// service, driven by automation scripts; see kqtest::HostedAppTest): no
// guidance (the application counts as launched before), the folders'
// screens registered, and the application told that it ends afterwards.

#include <initializer_list>
#include <memory>
#include <string>

#include "tests/support/EndToEnd.h"

namespace platform {
class ViewController;
}

namespace kqtest {

class LaunchedAppTest : public HostedAppTest {
protected:
    using HostedAppTest::HostedAppTest;

    void SetUp() override;
    // Lets the requests finish, tells the application it ends and drops it.
    void TearDown() override;

    // Makes `sport` the current sport, runs each folder's registerScreens
    // and then the shell's start-up.
    void launch(const std::string& sport, std::initializer_list<void (*)()> registerScreens);
    // Runs the loop until every request sent so far has its answer (at most
    // `seconds`): the start-up's answers, which show the red dot, then land
    // before a script's first step rather than in the middle of it.
    void settle(double seconds = 10);

    // The screen on top of the application's navigation stack (null before
    // the launch).
    std::shared_ptr<platform::ViewController> topScreen() const;
    // The games tab's screen (null before the launch).
    std::shared_ptr<platform::ViewController> competitionTab() const;
};

}  // namespace kqtest
