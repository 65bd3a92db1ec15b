/*
 * Sets up a navigation stack with an empty root and replaces the screens the personal tab can open
 * with plain ones that note their name in opened. A test first sets the login, the sport and the
 * answers, then calls showTab(), which pushes a new tab and runs the clock so that its requests
 * are sent and answered. The JSON builders at the end make those answers. State kept in memory is
 * reset before and after each test, so nothing passes from one to the next.
 */
#include "tests/personal/HubTestSupport.h"

#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"
#include "personal/KQMyViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/KQShellScreens.h"

using namespace platform;

void HubTest::SetUp() {
    kqtest::ScreenTest::SetUp();
    kqstate::resetAllMemory();
    // Each factory keeps a copy of this lambda and with it the current fixture, so SetUp() has to
    // install them anew for every test.
    auto stand = [this](const std::string& name) {
        opened.push_back(name);
        return KQShellScreens::plainScreen(name);
    };
    KQShellScreens::registration() = [stand](std::function<void(bool)>) { return stand("login"); };
    KQShellScreens::myInfo() = [stand] { return stand("profile"); };
    KQShellScreens::playerData() = [stand] { return stand("record"); };
    KQShellScreens::myTeams() = [stand] { return stand("teams"); };
    KQShellScreens::myVideos() = [stand] { return stand("videos"); };
    KQShellScreens::localVideos() = [stand] { return stand("local"); };
    // The page asked for becomes part of the name, so page 2 is recorded as "games2".
    KQShellScreens::myCompetitions() = [stand](int barIndex) { return stand("games" + std::to_string(barIndex)); };
    KQShellScreens::videoPlayer() = [stand](const std::shared_ptr<Model>&, KQShellScreens::VideoPlayerMode mode,
                                            KQShellScreens::VideoFavorite) {
        return stand(mode == KQShellScreens::VideoPlayerMode::Listed ? "player" : "player in another mode");
    };
    root = std::make_shared<ViewController>();
    navigation = std::make_shared<NavigationController>(root);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    settle();
}

// The screens are released before the base class tears down, and the memory is reset last.
void HubTest::TearDown() {
    tab.reset();
    navigation.reset();
    root.reset();
    kqtest::ScreenTest::TearDown();
    kqstate::resetAllMemory();
}

// Moving the clock lets requests and animations finish; the layout after it brings the frames up
// to date.
void HubTest::settle(double seconds) {
    advance(seconds);
    window->layoutIfNeeded();
}

std::vector<Json> HubTest::bodies(const std::string& path) const {
    std::vector<Json> out;
    for (const auto& r : requestsTo(path)) out.push_back(body(r));
    return out;
}

// Writes the login state directly and sends no request. It has to come before showTab().
void HubTest::login(const Json& profile) {
    KQUtility::setUseId("90001");
    KQUtility::setToken("SAMPLETOKEN90001");
    KQUtility::setLogined("1");
    KQUtility::setUserInfo(profile);
}

void HubTest::answerRecord(const Json& data) { answer("my/getPlayerRecordIndex", hubAnswer(data)); }

std::shared_ptr<KQMyViewController> HubTest::showTab() {
    tab = KQMyViewController::init();
    navigation->pushViewController(tab, false);
    settle();
    return tab;
}

std::shared_ptr<ViewController> HubTest::top() const { return navigation->topViewController(); }

Json hubAnswer(const Json& data) { return Json{{"code", "0"}, {"message", "成功"}, {"data", data}}; }

// The video count and the length of the list are separate, so a test can make them disagree. With
// videos = 2 the ids are 500 and 501 and the view counts 10 and 11.
Json recordJson(Json unfinished, Json finished, Json teams, Json videoCount, int videos) {
    Json list = Json::array();
    for (int i = 0; i < videos; ++i)
        list.push_back(Json{{"id", 500 + i},
                            {"videoId", 500 + i},
                            {"title", "集锦 " + std::to_string(i + 1)},
                            {"snapshot", ""},
                            {"viewCount", 10 + i},
                            {"makeType", "2"},
                            {"cutVideoType", "三分"},
                            {"manualVideoType", "精选"}});
    return Json{{"gamesCountUnEnd", unfinished},
                {"gamesCountEnd", finished},
                {"teamsCount", teams},
                {"videoCount", videoCount},
                {"videoList", list}};
}
