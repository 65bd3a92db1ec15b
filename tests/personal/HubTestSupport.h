#pragma once
// The personal tab's tests: the shared screen fixture with a navigation stack
// in the window, the tab in its slot and stand-ins in the slots of the
// screens it opens, which record what they were asked for.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "tests/support/screens/ScreenTest.h"

namespace platform {
class NavigationController;
class TableView;
}  // namespace platform
class KQMyViewController;

class HubTest : public kqtest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void settle(double seconds = 0.6);
    std::vector<platform::Json> bodies(const std::string& path) const;

    // A stored session of the sample user with `profile` as the user record.
    void login(const platform::Json& profile = platform::Json{{"userId", "90001"}, {"alias", "球迷小王"}});
    // The record index the service answers for every sport.
    void answerRecord(const platform::Json& data);
    // The tab pushed on the stack and laid out, its first answers in.
    std::shared_ptr<KQMyViewController> showTab();
    // The top screen of the stack and what the stand-ins were asked for.
    std::shared_ptr<platform::ViewController> top() const;

    std::shared_ptr<platform::ViewController> root;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<KQMyViewController> tab;
    std::vector<std::string> opened;
};

// An answer envelope with code "0" and `data`.
platform::Json hubAnswer(const platform::Json& data);
// A record index: the four counts and `videos` listed videos.
platform::Json recordJson(platform::Json unfinished, platform::Json finished, platform::Json teams = 0,
                          platform::Json videoCount = 0, int videos = 0);
