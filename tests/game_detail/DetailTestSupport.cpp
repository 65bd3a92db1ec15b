#include "tests/game_detail/DetailTestSupport.h"

#include "api/models/KQCompetitionModel.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "shell/KQShellScreens.h"
#include "shell/KQRootViewController.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace detailtest {

void DetailTest::SetUp() {
    kqtest::resetState();
    Settings::shared().set("api.base", kApiBase);
    Settings::shared().set("log.base", kLogBase);
    loader = std::make_shared<TableURLLoader>();
    URLLoader::setShared(loader);
    Reachability::forceStatus(2);
    KQShellScreens::reset();
    Application::shared().reset();
    window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    nav = NavigationController::withRoot(std::make_shared<KQRootViewController>());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    logAnswer.body = "{\"code\":\"0\"}";
    setLogAnswer(logAnswer);
    settle();
}

void DetailTest::TearDown() {
    AnimationClock::finishAll();
    nav.reset();
    window.reset();
    Application::shared().reset();
    RunLoop::main().reset();
    Reachability::forceStatus(std::nullopt);
    KQShellScreens::reset();
    URLLoader::setShared(nullptr);
    Settings::shared().set("screen.width", 375);
    kqtest::resetState();
}

void DetailTest::advance(double seconds) {
    RunLoop::main().advance(seconds);
    AnimationClock::finishAll();
    RunLoop::main().advance(0);
}

void DetailTest::setLogAnswer(const TableURLLoader::Answer& a) {
    logAnswer = a;
    loader->answer(std::string(kLogBase) + "log/uploadAppLog", a);
}

void DetailTest::answer(const std::string& path, const Json& envelope, double delay) {
    loader->clear();
    loader->answer(std::string(kLogBase) + "log/uploadAppLog", logAnswer);
    TableURLLoader::Answer a;
    a.body = envelope.dump();
    a.delay = delay;
    loader->answer(std::string(kApiBase) + path, a);
}

void DetailTest::answerGame(const Json& g, double delay) {
    answer("QueryGameData/getGame", Json{{"code", "0"}, {"message", ""}, {"data", {{"game", g}}}}, delay);
}

void DetailTest::fail(const std::string& path, long code) {
    loader->clear();
    loader->answer(std::string(kLogBase) + "log/uploadAppLog", logAnswer);
    loader->fail(std::string(kApiBase) + path, code);
}

std::vector<URLRequest> DetailTest::requestsTo(const std::string& path) const {
    return loader->requestsTo(std::string(kApiBase) + path);
}

std::vector<URLRequest> DetailTest::logUploads() const { return loader->requestsTo(std::string(kLogBase)); }

Json DetailTest::body(const URLRequest& request) {
    auto parsed = jsonParse(std::string(request.body.begin(), request.body.end()));
    if (!parsed) return Json();
    return parsed->contains("body") ? (*parsed)["body"] : *parsed;
}

std::shared_ptr<KQCompetitionDetailViewController> DetailTest::open(const Json& g, bool fromPush) {
    auto record = KQCompetitionModel::initWithDictionary(g);
    auto screen = KQCompetitionDetailViewController::initWithCompetitionModel(record, fromPush);
    nav->pushViewController(screen, false);
    advance(0.5);
    return screen;
}

Json game(const std::string& id, const std::string& status, const std::string& sport) {
    return Json{{"gameId", id},
                {"gameMixStatus", status},
                {"sportType", sport},
                {"startTime", "2016-04-07 19:30:00"},
                {"teamAScore", "12"},
                {"teamBScore", "10"},
                {"gameModel", "0"},
                {"hasVideo", "1"},
                {"commentCount", "3"},
                {"livePullUrlHi", "http://127.0.0.1:9/static/live/index.m3u8"},
                {"homeTeam", {{"teamId", "201"}, {"teamName", "星光雷霆篮球队"}, {"teamNameBrief", "雷霆"}}},
                {"guestTeam", {{"teamId", "202"}, {"teamName", "西湖飓风篮球队"}, {"teamNameBrief", "飓风"}}}};
}

namespace {
void collect(const View& view, std::vector<std::string>& out) {
    if (view.isHidden()) return;
    std::string text = view.visibleText();
    if (!text.empty()) out.push_back(text);
    for (const auto& sub : view.subviews()) collect(*sub, out);
}
}  // namespace

std::vector<std::string> texts(const std::shared_ptr<View>& view) {
    std::vector<std::string> out;
    if (view) collect(*view, out);
    return out;
}

bool containsText(const std::shared_ptr<View>& view, const std::string& text) {
    for (const auto& t : texts(view))
        if (t == text) return true;
    return false;
}

}  // namespace detailtest
