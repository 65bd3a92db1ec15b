#include "tests/games/GamesTestSupport.h"

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "shell/KQShellScreens.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace gamestest {

void GamesTest::SetUp() {
    kqtest::resetState();
    Settings::shared().set("api.base", kApiBase);
    loader = std::make_shared<TableURLLoader>();
    URLLoader::setShared(loader);
    Reachability::forceStatus(2);
    KQShellScreens::reset();
    Application::shared().reset();
    window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    settle();
}

void GamesTest::TearDown() {
    AnimationClock::finishAll();
    window.reset();
    Application::shared().reset();
    RunLoop::main().reset();
    Reachability::forceStatus(std::nullopt);
    KQShellScreens::reset();
    URLLoader::setShared(nullptr);
    kqtest::resetState();
}

void GamesTest::advance(double seconds) { RunLoop::main().advance(seconds); }

void GamesTest::answer(const std::string& path, const Json& envelope) {
    TableURLLoader::Answer a;
    a.body = envelope.dump();
    loader->answer(std::string(kApiBase) + path, a);
}

void GamesTest::answerGames(const std::string& path, const Json& games) {
    answer(path, Json{{"code", "0"}, {"message", ""}, {"data", games}});
}

void GamesTest::fail(const std::string& path, long code) { loader->fail(std::string(kApiBase) + path, code); }

std::vector<URLRequest> GamesTest::requestsTo(const std::string& path) const {
    return loader->requestsTo(std::string(kApiBase) + path);
}

Json GamesTest::body(const URLRequest& request) {
    auto parsed = jsonParse(std::string(request.body.begin(), request.body.end()));
    if (!parsed || !parsed->contains("body")) return Json();
    return (*parsed)["body"];
}

Json game(const std::string& id, const std::string& day, const std::string& time, const std::string& status,
          const std::string& league) {
    Json g = {{"gameId", id},
              {"startTime", day + " " + time},
              {"gameMixStatus", status},
              {"teamAScore", "1"},
              {"teamBScore", "2"},
              {"homeTeam", {{"teamName", "主队" + id}, {"teamNameBrief", ""}}},
              {"guestTeam", {{"teamName", "客队" + id}}}};
    if (!league.empty()) g["league"] = {{"leagueName", league}};
    return g;
}

Json gamesOn(const std::string& prefix, int count, const std::string& day, const std::string& status) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(game(prefix + std::to_string(i), day, "19:30:00", status));
    return list;
}

Json concat(Json a, const Json& b) {
    for (const auto& x : b) a.push_back(x);
    return a;
}

static void collect(const std::shared_ptr<View>& view, std::vector<std::string>& out) {
    if (!view || view->isHidden()) return;
    if (auto label = std::dynamic_pointer_cast<Label>(view)) out.push_back(label->text());
    for (const auto& sub : view->subviews()) collect(sub, out);
}

std::vector<std::string> texts(const std::shared_ptr<View>& view) {
    std::vector<std::string> out;
    collect(view, out);
    return out;
}

bool containsText(const std::shared_ptr<View>& view, const std::string& text) {
    for (const auto& t : texts(view))
        if (t.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace gamestest
