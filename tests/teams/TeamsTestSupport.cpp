#include "tests/teams/TeamsTestSupport.h"

#include <cstdio>

#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtilityState.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/KQShellScreens.h"
#include "teams/KQTeamsScreens.h"

using namespace platform;

void TeamsTest::SetUp() {
    kqtest::ScreenTest::SetUp();
    kqstate::resetAllMemory();
    teams::registerScreens();
    KQShellScreens::teamForm() = [this](int type, const KQTeamProfileModel&, KQShellScreens::TeamCreated handler) {
        // The type becomes part of the note, so a request for type 1 is recorded as "form1".
        opened.push_back("form" + std::to_string(type));
        createdHandler = handler;
        return KQShellScreens::plainScreen("form");
    };
    KQShellScreens::registration() = [this](std::function<void(bool)> handler) {
        opened.push_back("login");
        loginHandler = handler;
        return KQShellScreens::plainScreen("login");
    };
    root = std::make_shared<ViewController>();
    navigation = std::make_shared<NavigationController>(root);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    settle();
}

void TeamsTest::TearDown() {
    navigation.reset();
    root.reset();
    kqtest::ScreenTest::TearDown();
    kqstate::resetAllMemory();
}

void TeamsTest::settle(double seconds) {
    // Time moves before the layout, so the layout takes in what timers and answers changed.
    advance(seconds);
    window->layoutIfNeeded();
}

std::vector<Json> TeamsTest::bodies(const std::string& path) const {
    std::vector<Json> out;
    for (const auto& r : requestsTo(path)) out.push_back(body(r));
    return out;
}

void TeamsTest::push(const std::shared_ptr<ViewController>& screen) {
    navigation->pushViewController(screen, false);
    settle();
}

Json teamJson(const std::string& id, const std::string& name, Json isManager) {
    return Json{{"teamId", id},        {"teamName", name},     {"logoUrl", ""},          {"playerCount", 8},
                {"proName", "浙江省"}, {"cityName", "杭州市"}, {"countyName", "西湖区"}, {"isManager", isManager}};
}

Json okAnswer(const Json& data) { return Json{{"code", "0"}, {"message", "成功"}, {"data", data}}; }

Json gamesJson(int count, int firstId) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k) {
        char when[32];
        // Counts back through 28 days a month, a length every month has: k = 0 gives 11-28, k = 27
        // gives 11-01 and k = 28 gives 10-28. The month repeats after ten, so the dates are
        // distinct up to 280 games.
        std::snprintf(when, sizeof when, "2026-%02d-%02d 19:00:00", 11 - (k / 28) % 10, 28 - k % 28);
        list.push_back(Json{{"gameId", std::to_string(firstId + k)},
                            {"startTime", when},
                            {"homeTeam", {{"teamId", "1"}, {"teamName", "甲队"}}},
                            {"guestTeam", {{"teamId", "2"}, {"teamName", "乙队"}}},
                            {"gameMixStatus", "21"}});
    }
    return list;
}
