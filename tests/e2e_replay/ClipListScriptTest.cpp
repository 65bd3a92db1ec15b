// The clip list in the running application (headless window, real clock,
// the network loader) against the local service, driven by automation
// scripts from the games tab: a finished game's video tab lists its clips
// (kind, play count, two-line title, day), a pull-up loads the second page
// and then says there are no more, a tap plays the clip over the game
// detail, which ignores turns of the device until it shows again; a game in
// progress lists the clips made since on top when its video tab is chosen
// again.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameClipsModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQGameDetailScreens.h"
#include "games/KQGamesScreens.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/Launch.h"
#include "platform/host/ViewTreeInspector.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "playback/KelvoMediaPlayer.h"
#include "replay/KQCommonVideoViewController.h"
#include "replay/KQRecoderViewController.h"
#include "replay/KQReplayScreens.h"
#include "shell/AppDelegate.h"
#include "shell/ShellLaunch.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;
using Detail = KQCompetitionDetailViewController;

namespace {

// The labels showing `text` under a view, visible or not.
void labelsWith(const std::shared_ptr<platform::View>& v, const std::string& text,
                std::vector<std::shared_ptr<platform::Label>>& out) {
    if (!v) return;
    if (auto l = std::dynamic_pointer_cast<platform::Label>(v); l && l->text() == text) out.push_back(l);
    for (const auto& s : v->subviews()) labelsWith(s, text, out);
}

class ClipListScriptTest : public kqtest::HostedAppTest {
protected:
    ClipListScriptTest() : HostedAppTest("replay", true) {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        platform::UserDefaults::standard().setString("launchedApp", "launchedApp");
        KelvoMediaPlayer::setCacheType(1);
        KQUtility::setCurrentSportType("basketball");
        games::registerScreens();
        game_detail::registerScreens();
        replay::registerScreens();
        shell::registerLaunch();
        ASSERT_TRUE(platform::Launch::handler()(Json::object()));
    }

    void TearDown() override {
        RunLoop::main().runFor(0.5);
        if (auto app = AppDelegate::shared()) app->applicationWillTerminate();
        AppDelegate::setShared(nullptr);
        platform::Application::shared().setDelegate(nullptr);
        HostedAppTest::TearDown();
        KQUtility::setShouldOrientationAll(false);
        KQUtility::setVideoViewController(nullptr);
    }

    std::shared_ptr<Detail> shownDetail() const {
        auto app = AppDelegate::shared();
        if (!app || !app->navigationController) return nullptr;
        return std::dynamic_pointer_cast<Detail>(app->navigationController->topViewController());
    }
    // The list has come to rest: no finger on it, no fling, no bounce.
    static bool listAtRest(const KQCommonVideoViewController& list) {
        const auto& table = list.videoTableView();
        return table && !table->isDragging() && !table->isDecelerating() && !table->isScrollAnimating();
    }
    std::shared_ptr<KQCommonVideoViewController> clipList() const {
        auto detail = shownDetail();
        return detail ? std::dynamic_pointer_cast<KQCommonVideoViewController>(detail->tabs().competitionVideoVC())
                      : nullptr;
    }

    // The first game of a list of the games tab, as the service lists it.
    Json firstListed(const std::string& list) const {
        auto text = platform::readFile(kqtest::sourceDir() + "/tests/service/data/QueryGameData/" + list + ".json");
        auto filled = text ? kqservice::LocalService::fillIn(*text, service->host(), service->worldNow()) : "";
        auto answer = platform::jsonParse(filled);
        return answer ? (*answer)["data"][0] : Json();
    }
    static std::string brief(const Json& team) {
        std::string b = platform::jsonText(team, "teamNameBrief");
        return b.empty() ? platform::jsonText(team, "teamName") : b;
    }
    std::vector<Json> clipRequests(const std::string& method) const {
        std::vector<Json> out;
        for (const auto& r : service->requestsTo("/api/ClipInfo/" + method)) {
            auto e = platform::jsonParse(r.body);
            if (e) out.push_back((*e)["body"]);
        }
        return out;
    }
};

// Pulls the list up from well below its end, five times (each fling slows
// to a stop before the next).
const char* kPullUp =
    "drag 187,620 187,120 0.15\nwait 0.4\ndrag 187,620 187,120 0.15\nwait 0.4\ndrag 187,620 187,120 0.15\n"
    "wait 0.4\ndrag 187,620 187,120 0.15\nwait 0.4\ndrag 187,620 187,120 0.3\nwait 0.6\n";

TEST_F(ClipListScriptTest, AFinishedGameListsPagesAndPlaysItsClips) {
    const Json game = firstListed("getGames.basketball.2");
    const std::string gameId = platform::jsonText(game, "gameId");
    ASSERT_EQ(gameId, "5011");
    const std::string today = KQUtility::stringFromDate(platform::wallNow(), "M月d日").value_or("?");
    ASSERT_TRUE(run("open",
                    "expect \"未结束\" WITHIN 10\n"
                    "tap \"已结束\"\n"
                    "expect \"" +
                        brief(game["homeTeam"]) +
                        "\" WITHIN 10\n"
                        "tap \"" +
                        brief(game["homeTeam"]) +
                        "\"\n"
                        "expect \"第四节最后两分钟的逆转\" WITHIN 10\n"
                        "expect \"精彩集锦 22\"\n"
                        "expect \"三分\"\n"
                        "expect \"精选\"\n"
                        "expect \"10次\"\n"
                        "expect \"9999次\"\n"
                        "expect \"" +
                        today +
                        "\"\n"
                        "wait 1\n" +  // the clips' pictures load
                        shot("clip-list")));
    auto list = clipList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->videoType(), 0u);
    ASSERT_EQ(list->dataArray.size(), 20u);
    // The long title stands in two lines at most.
    std::vector<std::shared_ptr<platform::Label>> titles;
    labelsWith(list->view(), "第四节最后两分钟的逆转：连续三次快攻得手，替补后卫命中制胜三分", titles);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->numberOfLines(), 2);
    EXPECT_GT(titles[0]->frame().height(), 30);
    EXPECT_LT(titles[0]->frame().height(), 50);
    // Nine plays show no count.
    std::vector<std::shared_ptr<platform::Label>> nine;
    labelsWith(list->view(), "9次", nine);
    EXPECT_TRUE(nine.empty());

    // The pull-up brings page 2 (three clips) and then there is no more.
    ASSERT_TRUE(run("more", std::string(kPullUp) + "expect \"精彩集锦 1\" WITHIN 10\n"));
    EXPECT_EQ(list->dataArray.size(), 23u);
    EXPECT_TRUE(list->atEnd());
    ASSERT_TRUE(run("pulled", kPullUp));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return listAtRest(*list); }, 10));
    ASSERT_TRUE(run("no-more",
                    "drag 187,500 187,200 0.4\n"
                    "expect \"没有更多视频了\" WITHIN 10\n" +
                        shot("clip-list-end")));
    auto pages = clipRequests("getGameOverVideoClips");
    ASSERT_EQ(pages.size(), 2u) << "no request once the last page is in";
    EXPECT_EQ(pages[0], (Json{{"gameId", "5011"}, {"pageIndex", "1"}, {"pageSize", "20"}}));
    EXPECT_EQ(pages[1]["pageIndex"], "2");

    // A tap plays the clip over the game detail, which takes no turns meanwhile.
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->isChanging);
    // A tap on a list that still moves only stops it.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return listAtRest(*list); }, 10));
    ASSERT_TRUE(run("play",
                    "tap \"精彩集锦 1\"\n"
                    "expect \"超清\" WITHIN 10\n"));
    // The full-screen player now shown registers itself.
    auto player = std::dynamic_pointer_cast<KQRecoderViewController>(KQUtility::videoViewController());
    ASSERT_TRUE(player);
    EXPECT_TRUE(detail->isChanging);
    EXPECT_TRUE(player->isCompetitionRecoder());
    EXPECT_EQ(player->gameID(), "5011");
    EXPECT_EQ(platform::jsonText(player->ID()), "501101");
    EXPECT_TRUE(platform::Application::shared().isStatusBarHidden());
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            auto& e = player->recordStreamingEngine();
            return e && e->moviePlayer() && e->currentMediaPlayTime() > 0.2;
        },
        20));
    EXPECT_TRUE(detail->isChanging);
    // Escape, the desktop's back gesture, leaves the turned player as its
    // back button does.
    ASSERT_TRUE(run("back", "key ESCAPE\nexpect-not \"超清\" WITHIN 10\n"));
    // Once the player has gone (its dismissal slides).
    ASSERT_TRUE(RunLoop::main().runUntil([] { return !platform::ViewTreeInspector::screensMoving(); }, 10));
    ASSERT_TRUE(run("list", "expect \"精彩集锦 1\"\n"));
    EXPECT_FALSE(KQUtility::videoViewController());
    EXPECT_FALSE(detail->isChanging) << "the detail turns again once it shows";
}

TEST_F(ClipListScriptTest, AGameInProgressListsItsNewClipsOnTop) {
    const Json game = firstListed("getGames.basketball.1");
    const std::string gameId = platform::jsonText(game, "gameId");
    ASSERT_EQ(gameId, "5013");
    ASSERT_TRUE(run("open",
                    "expect \"未结束\" WITHIN 10\n"
                    "expect \"" +
                        brief(game["homeTeam"]) +
                        "\" WITHIN 10\n"
                        "tap \"" +
                        brief(game["homeTeam"]) +
                        "\"\n"
                        "expect \"热线\" WITHIN 10\n"
                        "tap \"视频\"\n"
                        "expect \"精彩集锦 2\" WITHIN 10\n"
                        "expect-not \"精彩集锦 4\"\n"
                        // (The page's first asking settles: no text tells when; without
                        // these two waits the newer clips at times do not show.)
                        "wait 0.5\n"));
    auto list = clipList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->videoType(), 1u);
    ASSERT_TRUE(run("again",
                    "tap \"热线\"\n"
                    "wait 0.5\n"
                    "tap \"视频\"\n"
                    "expect \"精彩集锦 4\" WITHIN 10\n"
                    "wait 0.5\n" +  // the clips' pictures load
                        shot("clip-list-live")));
    ASSERT_EQ(list->dataArray.size(), 4u);
    std::vector<std::string> titles;
    for (const auto& c : list->dataArray) titles.push_back(c->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"精彩集锦 4", "精彩集锦 3", "精彩集锦 2", "精彩集锦 1"}));
    auto sent = clipRequests("getGameInVideoClips");
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.front(), (Json{{"gameId", "5013"}, {"videoId", "0"}}));
    EXPECT_EQ(sent.back(), (Json{{"gameId", "5013"}, {"videoId", "501302"}}));
}

}  // namespace
