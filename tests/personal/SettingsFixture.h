#pragma once
// The settings, feedback, about, help and message screens' fixture: the shared
// screen fixture with a navigation stack whose bottom screen stands where the
// personal tab is, and the sample user's session.

#include <memory>
#include <string>

#include "platform/ui/NavigationController.h"
#include "tests/support/screens/ScreenTest.h"

namespace personaltest {

class PersonalScreenTest : public kqtest::ScreenTest {
protected:
    void TearDown() override;

    // Shows a stack with a plain bottom screen and pushes `screen` on it.
    template <typename Screen>
    std::shared_ptr<Screen> open(const std::shared_ptr<Screen>& screen) {
        openScreen(screen);
        return screen;
    }
    void openScreen(const std::shared_ptr<platform::ViewController>& screen);
    std::shared_ptr<platform::ViewController> top() const;
    // Forgets the queued answers and the requests made so far.
    void forget() {
        loader->clear();
        loader->clearRequests();
    }
    // Stores the sample user's session (token, id, the logged-in mark).
    static void logIn();

    std::shared_ptr<platform::NavigationController> stack;
};

}  // namespace personaltest
