#pragma once
// The team and squad screens' fixture: the shared screen fixture with the
// sample answers these screens ask for, a small province tree and a
// navigation stack host.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "platform/core/Json.h"
#include "tests/support/screens/ScreenTest.h"

namespace platform {
class Button;
class NavigationController;
}  // namespace platform
class KQProvinceModel;

namespace kqtest {

class TeamManagementTest : public ScreenTest {
protected:
    void SetUp() override;

public:
    static platform::Json ok(const platform::Json& data = platform::Json::object());
    // A team record read from a team object of an answer.
    static KQTeamProfileModel team(const platform::Json& object);
    static std::vector<std::shared_ptr<KQTeamProfileModel>> teams(const platform::Json& list);
    static platform::Json member(const std::string& id, const std::string& name, const std::string& number,
                                 const std::string& isManager = "0", bool isMe = false);
    static platform::Json application(const std::string& userId, const std::string& name, const std::string& phone,
                                      const platform::Json& state, const std::string& time = "2015-12-31 23:59:00");
    // 上海 (city 上海 with 黄浦区, 徐汇区, 浦东新区), 广东 (广州, 深圳), 浙江 (杭州).
    static std::vector<std::shared_ptr<KQProvinceModel>> provinces();
    // Stores provinces() under "allPro_key".
    static void storeProvinces();

    // Pushes `screen` on a navigation stack that is the window's root.
    std::shared_ptr<platform::NavigationController> host(const std::shared_ptr<platform::ViewController>& screen);
    // The first visible button under `view` whose title is `title`.
    static std::shared_ptr<platform::Button> button(const std::shared_ptr<platform::View>& view,
                                                    const std::string& title);
    // The service's answers by path ("Service/method") and failures (error
    // codes); serve() installs them afresh (each path answers the same).
    std::map<std::string, platform::Json> answers;
    std::map<std::string, long> failures;
    void serve();
    // A touch-up-inside on the button.
    static void tapButton(const std::shared_ptr<platform::Button>& button);
    // Picks the choice titled `title` in the action sheet on screen, as a
    // tap on it does (the sheet closes).
    static void chooseInSheet(const std::string& title);
};

}  // namespace kqtest
