/*
 * Supplies sample venue records and prepares the venue screen's tests, so that a screen can be
 * opened without a real service. SetUp puts canned answers in place for the screen's requests,
 * registers the screens and shows a host in a navigation stack. A test then calls open, which gets
 * the screen from the shell's slot, pushes it and runs the clock until its loading and animations
 * are done; close pops it again.
 */
#include "tests/venues/DetailTestSupport.h"

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Settings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "venues/KQStadiumDetailViewController.h"
#include "venues/KQVenuesScreens.h"
#include "games/KQGamesScreens.h"
#include "viewer/KQViewerScreens.h"
#include "replay/KQReplayScreens.h"

using namespace platform;

namespace venuestest {

Json detailVenue(bool live) {
    // The two records differ in more than the type: the live one has isReady "0" together with
    // hasReady "1", the other has isReady "1" and no hasReady at all.
    Json business = live ? Json::array({{{"businessType", "直播"}, {"isReady", "0"}, {"hasReady", "1"}}})
                         : Json::array({{{"businessType", "回放"}, {"isReady", "1"}}});
    return {{"stadiumId", "103"},
            {"stadiumName", "浦东运动中心"},
            {"id", "103"},
            {"name", "浦东运动中心"},
            {"images", "http://127.0.0.1:9/static/img/venue103.png"},
            {"businessList", business},
            {"mainLivePath", "http://127.0.0.1:9/static/live/index.m3u8"}};
}

Json venueInfo() {
    // The values vary in form on purpose of coverage: sportType has empty entries around and
    // between its commas, isReady is a number here but text in detailVenue, and the hours come
    // both with seconds (09:00:00) and without (08:30).
    return {
        {"cityName", "上海"},
        {"address", "中山路1号"},
        {"receiverPhone", "021-5555 1234"},
        {"sportType", ",basketball,,football,"},
        {"operation", "1"},
        {"businessList", {{{"businessType", "直播"}, {"isReady", 1}}}},
        {"businessHours",
         {{{"whatDay", "星期一"}, {"startTime", "09:00:00"}, {"endTime", "22:00:00"}},
          {{"whatDay", "周末"}, {"startTime", "08:30"}, {"endTime", "23:00"}}}},
        {"stadiumFeatures",
         {{{"feature", "免费停车位"}}, {{"feature", "器械出租"}}, {{"feature", "月光"}}, {{"feature", "免费洗浴"}}}},
        {"description",
         "浦东运动中心位于上海市浦东新区，是一座设施完善的社区运动场馆。场馆全场覆盖高清摄像机，每一场比赛都可以直播，"
         "赛后可以回看全场录像和精彩集锦。场馆提供免费停车位、洗浴和柜子租用，休息区全天供应茶水。周一到周五晚上是"
         "业余联赛的比赛时间，周末上午开放给青少年训练营，欢迎提前预约场地。"}};
}

// The ids run on from first, so venueVideos(20, 21) gives 21 to 40 and can follow the default 1 to
// 20 without repeating one.
Json venueVideos(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k) {
        const int id = first + k;
        list.push_back({{"id", id},
                        {"title", "录像 " + std::to_string(id)},
                        {"date", "2026-12-01"},
                        {"path", "http://127.0.0.1:9/static/sample.mp4"},
                        {"timeLength", "02:00:00"},
                        {"snapshot", "http://127.0.0.1:9/static/img/clip1.png"},
                        {"videoPaths", {{{"resolution", "480p"}, {"videoPath", "http://127.0.0.1:9/a.mp4"}}}}});
    }
    return list;
}

void DetailTest::SetUp() {
    VenuesTest::SetUp();
    Settings::shared().set("log.base", std::string(kApiBase) + "logapi/");
    // Gives the sport codes their names; basketball and football are the two that venueInfo lists.
    KQUtility::saveAllSportType({{"basketball", "篮球"}, {"football", "足球"}, {"badminton", "羽毛球"}});
    answer(kInfo, Json{{"code", "0"}, {"data", venueInfo()}});
    answer(kCourts,
           Json{{"code", "0"}, {"data", {{"stadium", {{"networkType", "光纤"}}}, {"courtList", Json::array()}}}});
    // The venue starts out as not a favourite.
    answer(kCheckFavourite, Json{{"code", "0"}, {"data", {{"hasFavorite", "0"}}}});
    // These two answers carry the code as the number 0, the others as the text "0".
    answer(kAddFavourite, Json{{"code", 0}});
    answer(kRemoveFavourite, Json{{"code", 0}});
    answer(kVideos, Json{{"code", "0"}, {"data", {{"videos", venueVideos(20)}}}});
    answer(kGames, Json{{"code", "0"}, {"data", Json::array()}});
    answer(kLogUpload, Json{{"code", "0"}});
    // Fills the slot that open reads, so it has to run before a test opens the screen.
    venues::registerScreens();
    // The pages and players the venue screen opens, as in the program.
    games::registerScreens();
    replay::registerScreens();
    viewer::registerScreens();
    host = std::make_shared<ViewController>();
    navigation = std::make_shared<NavigationController>(host);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    settle();
}

void DetailTest::TearDown() {
    detail.reset();
    // The settings are shared by the whole program, so the log base is cleared again for the tests
    // that follow.
    Settings::shared().set("log.base", Json());
    VenuesTest::TearDown();
}

std::shared_ptr<KQStadiumDetailViewController> DetailTest::open(const Json& venue, const std::string& id,
                                                                const std::string& name) {
    auto screen = KQShellScreens::stadiumDetail()(Model::initWithDictionary(venue), id, name);
    // The result is null if the slot made a screen of another class; the screen is pushed either
    // way.
    detail = std::dynamic_pointer_cast<KQStadiumDetailViewController>(screen);
    navigation->pushViewController(screen, false);
    settle();
    finishAnimations();
    return detail;
}

// The detail member still holds the screen after the pop, so a test can look at it once it has
// left the stack.
void DetailTest::close() {
    navigation->popViewControllerAnimated(false);
    finishAnimations();
}

void DetailTest::finishAnimations() {
    // The first settle lets answers arrive and start their animations, finishAll ends those, and
    // the second settle runs what their completion set off.
    settle();
    AnimationClock::finishAll();
    settle();
}

}  // namespace venuestest
