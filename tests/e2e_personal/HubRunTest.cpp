// The program kelvo, headless, against the local service: the personal tab
// of a guest, "登录/注册" and a login by phone and password, then the
// logged-in header and record rows of each sport through the sport
// drop-down (each choice saved in the user's record), the user's own videos
// from the videos row, the local videos, the favourites and the messages
// from their entries.

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

class HubRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = kqtest::startService();
        ASSERT_TRUE(service);
        art = kqtest::artifactsDir("personal");
        dir = kqtest::makeTempDir("personal-hub-run");
        settings = platform::joinPath(dir, "settings.json");
        ASSERT_TRUE(service->writeProgramSettings(settings));
        ASSERT_TRUE(platform::makeDirectories(dir + "/data"));
        // Past the first-start guidance, with basketball chosen, no session.
        Json defaults = {{"launchedApp", "launchedApp"}, {"FAVORITESPORT", "basketball"}};
        ASSERT_TRUE(platform::writeFileAtomic(dir + "/data/defaults.json", defaults.dump()));
    }
    kqtest::ProgramRun run(const std::string& script) {
        return kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script, {"--settings", settings});
    }
    std::vector<Json> bodies(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& r : service->requestsTo(path)) {
            auto e = platform::jsonParse(r.body);
            out.push_back(e && e->contains("body") ? (*e)["body"] : Json());
        }
        return out;
    }
    Json stored(const std::string& file) const {
        auto text = platform::readFile(dir + "/data/" + file);
        auto parsed = text ? platform::jsonParse(*text) : std::nullopt;
        return parsed ? *parsed : Json::object();
    }
    std::string shot(const std::string& name) const { return "shot " + art + "/" + name + ".png\n"; }
    static std::string typeDigits(const std::string& digits) {
        std::string script;
        for (char digit : digits) script += std::string("type \"") + digit + "\"\n";
        return script;
    }

    std::unique_ptr<kqservice::LocalService> service;
    std::string art, dir, settings;
};

// The sport button of the tab's title bar.
constexpr const char* kSportButton = "tap 37,45\n";

TEST_F(HubRunTest, GuestLoginThenTheRecordOfEachSport) {
    const std::string script =
        "expect \"赛事\" WITHIN 10\n"
        "tap \"我的\"\n"
        "expect \"登录/注册\" WITHIN 10\n"
        "expect \"我的收藏\"\n"
        "expect \"我的比赛\"\n"
        "wait 0.6\n" +
        shot("hub-guest") +
        // A guest opens the favourites without a login.
        "tap \"我的收藏\"\n"
        // A new guest's device has no favourites yet.
        "expect \"您还没有收藏任何比赛\" WITHIN 10\n"
        "expect-not \"登录/注册\" WITHIN 10\n" +
        shot("hub-favourites") +
        "key ESCAPE\n"
        "expect \"登录/注册\" WITHIN 10\n"
        // The login from the guest header.
        "tap \"登录/注册\"\n"
        "expect \"账号登录\" WITHIN 10\n"
        // The account login's icon above its caption.
        "tap 79,525\n"
        "expect \"忘记密码?\" WITHIN 10\n"
        "tap \"手机号码\"\n" +
        typeDigits("13800138000") +
        "tap \"密码\"\n"
        "type \"abc123\"\n"
        "tap \"登 录\"\n"
        // Back on the tab, logged in: the basketball record.
        "expect \"球迷小王\" WITHIN 10\n"
        "expect-not \"登录/注册\" WITHIN 10\n"
        "expect \"我的战绩\" WITHIN 10\n"
        "expect \"41场\" WITHIN 10\n"
        "expect \"14.0\"\n"
        "expect \"15/8\"\n"
        "expect \"更多\"\n"
        "wait 1.5\n" +
        shot("hub-basketball") +
        // The drop-down, then football.
        kSportButton + "expect \"其它\" WITHIN 10\n" + shot("hub-sport-menu") +
        "tap \"足球\"\n"
        "expect \"02h10min\" WITHIN 10\n"
        "expect \"8场\"\n"
        "expect \"首发/上场\"\n"
        "expect \"2/2\"\n"
        "wait 1\n" +
        shot("hub-football") +
        // Then "other": the games row's empty state and no videos.
        kSportButton +
        "expect \"其它\" WITHIN 10\n"
        "tap \"其它\"\n"
        "expect \"您还没参加过青岚运动馆的比赛\" WITHIN 10\n"
        "expect \"还没有发现您的比赛视频\"\n"
        "expect-not \"我的战绩\"\n"
        "expect-not \"我的球队\"\n"
        "wait 1\n" +
        shot("hub-other") +
        // Back to basketball: its videos row opens the user's own videos.
        kSportButton +
        "wait 0.6\n"
        "tap \"篮球\"\n"
        "wait 0.8\n"
        "drag 187,560 187,260 0.4\n"
        "wait 0.8\n"
        "expect \"精彩集锦 1\" WITHIN 10\n" +
        shot("hub-videos-row") +
        "tap \"我的视频\"\n"
        "expect \"我的视频\" WITHIN 10\n"
        "expect-not \"球迷小王\" WITHIN 10\n"
        "wait 1\n" +
        shot("hub-own-videos") +
        "key ESCAPE\n"
        "expect \"球迷小王\" WITHIN 10\n"
        "wait 1\n"
        // The local videos.
        "tap \"本地视频\"\n"
        "expect \"占用空间\" WITHIN 10\n" +
        shot("hub-local-videos") +
        "key ESCAPE\n"
        "expect \"球迷小王\" WITHIN 10\n"
        "wait 1\n"
        // The messages: a row shows the message's body (its title is not shown).
        "tap \"消息\"\n"
        "expect-not \"球迷小王\" WITHIN 10\n"
        "expect \"雷霆 vs 猛龙 正在直播\" WITHIN 10\n"
        "expect-not \"比赛开始\"\n" +
        shot("hub-messages") +
        "key ESCAPE\n"
        "expect \"球迷小王\" WITHIN 10\n"
        "quit\n";
    auto result = run(script);
    ASSERT_EQ(result.status, 0) << result.output;

    // The guest's record request had no user; the logged-in ones had.
    auto record = bodies("/api/my/getPlayerRecordIndex");
    ASSERT_GE(record.size(), 2u);
    EXPECT_EQ(record[0], (Json{{"userId", ""}, {"sportType", "basketball"}}));
    bool loggedInAsk = false;
    for (const auto& r : record) loggedInAsk = loggedInAsk || r["userId"] == "90001";
    EXPECT_TRUE(loggedInAsk);
    // No unread count without a user; the user's is asked for.
    auto unread = bodies("/api/Push/getMyUnreadMsgCount");
    ASSERT_GE(unread.size(), 1u);
    for (const auto& u : unread) EXPECT_EQ(u["userId"], "90001");
    auto favourite = bodies("/api/Favourite/checkIsFavorite");
    ASSERT_GE(favourite.size(), 2u);
    EXPECT_EQ(favourite[0]["userId"], "");
    EXPECT_EQ(favourite[0]["bizType"], "-1");

    // Every choice went to the user's record, the whole record each time.
    auto updates = bodies("/api/my/updateUserInfo");
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(updates[0]["user"]["favoriteSportType"], "football");
    EXPECT_EQ(updates[1]["user"]["favoriteSportType"], "other");
    EXPECT_EQ(updates[2]["user"]["favoriteSportType"], "basketball");
    EXPECT_EQ(updates[2]["user"]["alias"], "球迷小王");
    EXPECT_EQ(updates[2]["user"]["birthday"], "1995-06-18");
    // The stored record follows the accepted choice; so does the sport.
    EXPECT_EQ(stored("secure.json")["USERINFO"]["favoriteSportType"], "basketball");
    EXPECT_EQ(stored("defaults.json")["FAVORITESPORT"], "basketball");
    EXPECT_EQ(stored("defaults.json")["VISITTIME"].get<std::string>().size(), 19u);

    // The messages were asked for from the tab.
    EXPECT_EQ(service->requestsTo("/api/Push/getMyMsgList").size(), 1u);

    // The own videos list asked the service for the user's videos.
    EXPECT_GE(service->requestsTo("/api/my/getMyVideoClips").size(), 1u);
}

}  // namespace
