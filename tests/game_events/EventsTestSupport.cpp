#include "tests/game_events/EventsTestSupport.h"

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace eventstest {

void EventsTest::SetUp() {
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

void EventsTest::TearDown() {
    AnimationClock::finishAll();
    window.reset();
    Application::shared().reset();
    RunLoop::main().reset();
    Reachability::forceStatus(std::nullopt);
    KQShellScreens::reset();
    URLLoader::setShared(nullptr);
    Settings::shared().set("screen.width", 375);
    kqtest::resetState();
}

void EventsTest::advance(double seconds) {
    RunLoop::main().advance(seconds);
    AnimationClock::finishAll();
    RunLoop::main().advance(0);
}

void EventsTest::answer(const std::string& path, const Json& envelope, double delay) {
    TableURLLoader::Answer a;
    a.body = envelope.dump();
    a.delay = delay;
    loader->answer(std::string(kApiBase) + path, a);
}

void EventsTest::fail(const std::string& path, long code, double delay) {
    loader->fail(std::string(kApiBase) + path, code, delay);
}

std::vector<URLRequest> EventsTest::requestsTo(const std::string& path) const {
    return loader->requestsTo(std::string(kApiBase) + path);
}

Json EventsTest::body(const URLRequest& request) {
    auto parsed = jsonParse(std::string(request.body.begin(), request.body.end()));
    if (!parsed) return Json();
    return parsed->contains("body") ? (*parsed)["body"] : *parsed;
}

void EventsTest::show(const std::shared_ptr<ViewController>& page) {
    window->setRootViewController(page);
    page->view()->setFrame(Rect(0, 0, 375, 667));
    page->view()->layoutIfNeeded();
    settle();
    page->view()->layoutIfNeeded();
}

Json game(const std::string& id, const std::string& status, const std::string& sport) {
    return Json{{"gameId", id},
                {"gameMixStatus", status},
                {"sportType", sport},
                {"teamAScore", "52"},
                {"teamBScore", "48"},
                {"homeTeam", {{"teamId", "201"}, {"teamName", "星光雷霆篮球队"}}},
                {"guestTeam", {{"teamId", "202"}, {"teamName", "西湖飓风篮球队"}}}};
}

std::shared_ptr<KQCompetitionModel> gameModel(const std::string& status, const std::string& sport) {
    return KQCompetitionModel::initWithDictionary(game("5013", status, sport));
}

Json event(int64_t autoId, const std::string& eventId, const std::string& team, const std::string& text,
           const std::string& group) {
    return Json{{"autoId", autoId},
                {"eventId", eventId},
                {"playerATeamId", team},
                {"description", text.empty() ? "事件 " + std::to_string(autoId) : text},
                {"templateNameApp", "两分命中"},
                {"competitionNode", "B2"},
                {"eventTime", 125.0},
                {"teamAScore", "21"},
                {"teamBScore", "18"},
                {"groupSequenceNo", group}};
}

std::shared_ptr<KQGameEventDescripsModel> eventModel(int64_t autoId, const std::string& eventId,
                                                     const std::string& team, const std::string& text,
                                                     const std::string& group) {
    return KQGameEventDescripsModel::initWithDictionary(event(autoId, eventId, team, text, group));
}

Json eventsAnswer(const std::vector<Json>& events, const std::string& state) {
    Json list = Json::array();
    for (const auto& e : events) list.push_back(e);
    return Json{{"code", "0"}, {"data", {{"gameMixStatus", state}, {"eventDescrips", list}}}};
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
    if (!view) return out;
    // What is on screen once laid out (rows and columns come with layout).
    view->layoutIfNeeded();
    view->layoutIfNeeded();
    collect(*view, out);
    return out;
}

bool containsText(const std::shared_ptr<View>& view, const std::string& text) {
    for (const auto& t : texts(view))
        if (t == text) return true;
    return false;
}

std::shared_ptr<View> findView(const std::shared_ptr<View>& view, const std::string& typeName) {
    if (!view || view->isHidden()) return nullptr;
    if (view->typeName() == typeName) return view;
    for (const auto& sub : view->subviews())
        if (auto found = findView(sub, typeName)) return found;
    return nullptr;
}

}  // namespace eventstest
