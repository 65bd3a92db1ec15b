/*
 * Puts a navigation stack into the test window before each test and registers canned network
 * answers by address, so that a detail screen can be pushed and driven by the run loop's clock.
 * SetUp has to run before open, which pushes onto the stack built there. A test registers its game
 * answer first and then opens the screen, since open already lets time pass.
 */
#include "tests/game_detail/DetailTestSupport.h"

#include "api/models/KQCompetitionModel.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "shell/KQRootViewController.h"

using namespace platform;

namespace detailtest {

void DetailTest::SetUp() {
    ScreenTest::SetUp();
    // Set before any answer is given, so that a test can replace the log answer below with its
    // own.
    replaceAnswers = true;
    nav = NavigationController::withRoot(std::make_shared<KQRootViewController>());
    window->setRootViewController(nav);
    TableURLLoader::Answer logAnswer;
    logAnswer.body = "{\"code\":\"0\"}";
    setLogAnswer(logAnswer);
    settle();
}

void DetailTest::TearDown() {
    // The stack goes before the base fixture is torn down, ending this fixture's hold on its
    // screens.
    nav.reset();
    ScreenTest::TearDown();
}

void DetailTest::setLogAnswer(const TableURLLoader::Answer& a) {
    answerUrl(std::string(kLogBase) + "log/uploadAppLog", a);
}

void DetailTest::answerGame(const Json& g, double delay) {
    answer("QueryGameData/getGame", Json{{"code", "0"}, {"message", ""}, {"data", {{"game", g}}}}, delay);
}

std::vector<URLRequest> DetailTest::logUploads() const { return loader->requestsTo(std::string(kLogBase)); }

std::shared_ptr<KQCompetitionDetailViewController> DetailTest::open(const Json& g, bool fromPush) {
    auto record = KQCompetitionModel::initWithDictionary(g);
    auto screen = KQCompetitionDetailViewController::initWithCompetitionModel(record, fromPush);
    nav->pushViewController(screen, false);
    advance(0.5);
    return screen;
}

Json game(const std::string& id, const std::string& status, const std::string& sport) {
    // Tests copy this record and overwrite or erase single keys to reach one case.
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

}  // namespace detailtest
