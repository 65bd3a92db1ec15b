#pragma once
// The personal tab's end-to-end scripts in the running application: the
// shell's start-up against the local service (headless host, real clock,
// network loader), with the personal folder and the screens its messages
// open registered, started as a guest or as the sample user (90001). The
// scripts begin where a user begins: the fourth tab "我的".

#include <memory>
#include <string>

#include "tests/support/screens/LaunchedAppTest.h"

namespace platform {
class View;
}  // namespace platform
class KQMyViewController;

namespace personaltest {

class PersonalAppTest : public kqtest::LaunchedAppTest {
protected:
    PersonalAppTest() : LaunchedAppTest("personal") {}

    void TearDown() override;

    // The application started on basketball, with the sample user's session
    // stored first when `loggedIn`.
    void start(bool loggedIn);
    // The steps that open the fourth tab from the games tab.
    static std::string openTab();
    // The personal tab (null before the start).
    std::shared_ptr<KQMyViewController> myTab() const;
    // The step that taps the middle of `view` (in the window).
    static std::string tapOn(const platform::View& view);
    // The step that taps the tab's settings button (the tab shown).
    std::string tapSettings() const;
};

}  // namespace personaltest
