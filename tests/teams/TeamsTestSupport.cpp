#include "tests/teams/TeamsTestSupport.h"

#include "foundation/KQUtilityState.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/KQShellScreens.h"
#include "teams/KQTeamsScreens.h"
#include "tests/support/TestSupport.h"

using namespace platform;

void TeamsTest::SetUp() {
    kqtest::resetState();
    kqstate::resetAllMemory();
    Settings::shared().set("api.base", kqtest::kApiBase);
    loader = std::make_shared<TableURLLoader>();
    URLLoader::setShared(loader);
    Reachability::forceStatus(2);
    KQShellScreens::reset();
    Application::shared().reset();
    teams::registerScreens();
    KQShellScreens::teamForm() = [this](int type, const Json&, KQShellScreens::TeamCreated handler) {
        opened.push_back("form" + std::to_string(type));
        createdHandler = handler;
        return KQShellScreens::plainScreen("form");
    };
    KQShellScreens::registration() = [this](std::function<void(bool)> handler) {
        opened.push_back("login");
        loginHandler = handler;
        return KQShellScreens::plainScreen("login");
    };
    window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    root = std::make_shared<ViewController>();
    navigation = std::make_shared<NavigationController>(root);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    settle();
}

void TeamsTest::TearDown() {
    for (const auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    AnimationClock::finishAll();
    navigation.reset();
    root.reset();
    window.reset();
    Application::shared().reset();
    RunLoop::main().reset();
    Reachability::forceStatus(std::nullopt);
    KQShellScreens::reset();
    URLLoader::setShared(nullptr);
    kqstate::resetAllMemory();
    kqtest::resetState();
}

void TeamsTest::settle(double seconds) {
    RunLoop::main().advance(seconds);
    AnimationClock::finishAll();
    RunLoop::main().advance(0);
    window->layoutIfNeeded();
}

void TeamsTest::answer(const std::string& path, const Json& envelope) {
    loader->answerJson(std::string(kqtest::kApiBase) + path, envelope.dump());
}

void TeamsTest::fail(const std::string& path, long code) { loader->fail(std::string(kqtest::kApiBase) + path, code); }

std::vector<Json> TeamsTest::bodies(const std::string& path) const {
    std::vector<Json> out;
    for (const auto& r : loader->requestsTo(std::string(kqtest::kApiBase) + path)) {
        auto parsed = jsonParse(std::string(r.body.begin(), r.body.end()));
        out.push_back(parsed && parsed->contains("body") ? (*parsed)["body"] : Json());
    }
    return out;
}

void TeamsTest::push(const std::shared_ptr<ViewController>& screen) {
    navigation->pushViewController(screen, false);
    settle();
}

std::shared_ptr<ViewController> TeamsTest::top() const { return navigation->viewControllers().back(); }

Json teamJson(const std::string& id, const std::string& name, Json isManager) {
    return Json{{"teamId", id},         {"teamName", name},     {"logoUrl", ""},          {"playerCount", 8},
                {"proName", "浙江省"}, {"cityName", "杭州市"}, {"countyName", "西湖区"}, {"isManager", isManager}};
}

Json okAnswer(const Json& data) { return Json{{"code", "0"}, {"message", "成功"}, {"data", data}}; }

Json gamesJson(int count, int firstId) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k) {
        char when[32];
        std::snprintf(when, sizeof when, "2026-%02d-%02d 19:00:00", 11 - (k / 28) % 10, 28 - k % 28);
        list.push_back(Json{{"gameId", std::to_string(firstId + k)},
                            {"startTime", when},
                            {"homeTeam", {{"teamId", "1"}, {"teamName", "甲队"}}},
                            {"guestTeam", {{"teamId", "2"}, {"teamName", "乙队"}}},
                            {"gameMixStatus", "21"}});
    }
    return list;
}
