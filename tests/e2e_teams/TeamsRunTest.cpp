// The program kelvo, headless, against the local service: the teams tab on
// a first launch (no team without a login), then signed in: the home team
// with its sections, the record page with its ring, the games list with its
// tabs and a second page; the switcher storing the chosen home team; a sport
// change and the sport "other"; the tab's favourite and share; creating a
// team from the no-team page (login, count, form, the new home team); a team
// page opened from a push message with its description, a join reason with
// an emoji, the favourite and the share.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

// The steps to the teams tab from the games tab, where the program opens.
#define KQ_OPEN_TEAMS_TAB           \
    "expect \"赛事\" WITHIN 10\n" \
    "tap \"球队\"\n"

// A first launch without a login: past the guidance and the sport chooser,
// on to the teams tab's no-team page.
#define KQ_FIRST_LAUNCH_TO_NO_TEAM_PAGE                  \
    "expect \"暂不注册,马上使用 >\" WITHIN 10\n" \
    "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT KQ_OPEN_TEAMS_TAB "expect \"暂无球队\" WITHIN 10\n"

// `times` pulls up a list from near the bottom of the screen to near its top.
std::string pullsUp(int times) {
    std::string steps;
    for (int i = 0; i < times; ++i) steps += "drag 187,600 187,80 0.3\n";
    return steps;
}

// From the games tab to the home team's details ("球队资料", at the end of
// the teams tab's list) in the form.
std::string toTheDetails() {
    return KQ_OPEN_TEAMS_TAB
           "expect \"星光雷霆篮球队\" WITHIN 10\n"
           "wait 1\n" +
           pullsUp(3) +
           "wait 1\n"
           "tap \"球队资料\"\n"
           "expect \"保存\" WITHIN 10\n";
}

class TeamsRunTest : public kqtest::ProgramTest {
protected:
    TeamsRunTest() : ProgramTest(KQ_KELVO_PROGRAM, "teams") {}

    // The program with a fresh data folder; `signedIn` seeds the sample
    // user's session (and skips the first-start guidance) with `stored`
    // added to the user defaults.
    kqtest::ProgramRun run(const std::string& name, const std::string& script, bool signedIn, const Json& push = Json(),
                           const Json& stored = Json::object()) {
        if (signedIn) {
            prepareSignedIn(name, push, stored);
        } else {
            prepare(name, push);
        }
        return runProgram(script);
    }
    Json defaults() const {
        auto text = platform::readFile(dir + "/data/defaults.json");
        auto parsed = text ? platform::jsonParse(*text) : std::nullopt;
        return parsed ? *parsed : Json::object();
    }
    // The step that writes the view tree as `name`.json, and that tree.
    std::string dumpStep(const std::string& name) const { return "dump " + art + "/" + name + ".json\n"; }
    Json dumped(const std::string& name) const {
        auto text = platform::readFile(art + "/" + name + ".json");
        auto parsed = text ? platform::jsonParse(*text) : std::nullopt;
        return parsed ? *parsed : Json();
    }
    // The frame of the first visible view of a dump of `viewClass` whose
    // `key` ("text", "image") is `value`, or begins with it when `prefix`.
    static std::optional<Json> frameOf(const Json& node, const std::string& viewClass, const std::string& key,
                                       const std::string& value, bool prefix = false) {
        if (!node.is_object() || node.value("hidden", false)) return std::nullopt;
        const std::string shown = node.value(key, "");
        if (node.value("class", "") == viewClass && (prefix ? shown.starts_with(value) : shown == value))
            return node["frame"];
        for (const auto& list : {"windows", "children"}) {
            if (!node.contains(list)) continue;
            for (const auto& child : node[list])
                if (auto hit = frameOf(child, viewClass, key, value, prefix)) return hit;
        }
        return std::nullopt;
    }
    // The frame of the first visible button showing `title` in a dump.
    static std::optional<Json> buttonFrame(const Json& node, const std::string& title) {
        return frameOf(node, "Button", "text", title);
    }
    // The sample user's record with another favourite sport, answered after
    // `delay` seconds.
    void userSport(const std::string& sport, double delay = 0) {
        auto text = platform::readFile(kqtest::sourceDir() + "/tests/service/data/my/getUserInfo.json");
        auto record = text ? platform::jsonParse(*text) : std::nullopt;
        ASSERT_TRUE(record && record->contains("data"));
        (*record)["data"]["favoriteSportType"] = sport;
        (*record)["data"]["photoUrl"] = service->host() + "/static/img/avatar1.png";
        service->setAnswer("/api/my/getUserInfo", {200, record->dump(), "application/json", delay});
    }
};

TEST_F(TeamsRunTest, FirstLaunchWithoutALoginShowsTheNoTeamPage) {
    const std::string script = KQ_FIRST_LAUNCH_TO_NO_TEAM_PAGE
                               "expect \"2316\"\n"
                               "expect \"使用过青岚运动馆服务\"\n" +
                               shot("no-team") +
                               // The create link asks for a login first.
                               "tap 159,289\n"
                               "expect \"账号登录\" WITHIN 10\n" +
                               shot("no-team-login") + "quit\n";
    auto result = run("first-launch", script, false);
    ASSERT_EQ(result.status, 0) << result.output;
    auto sent = bodies("/api/QueryGameData/getPlayerTeamsAndTeamRecordIndex");
    ASSERT_GE(sent.size(), 1u);
    EXPECT_FALSE(sent[0].contains("teamId"));
    EXPECT_EQ(sent[0]["userId"], "");
    EXPECT_TRUE(service->requestsTo("/api/QueryGameData/getPlayerCreateTeamsCount").empty());
    EXPECT_FALSE(defaults().contains("homeTeam_Id_Basketball"));
}

TEST_F(TeamsRunTest, HomeTeamRecordAndGames) {
    const std::string script = KQ_OPEN_TEAMS_TAB
                               "expect \"星光雷霆篮球队\" WITHIN 10\n"
                               "expect \"比赛日程\"\n"
                               "expect \"球队战绩\"\n"
                               "expect \"22场\"\n"
                               "wait 2.6\n" +
                               shot("teams-tab") +
                               // The record page from the record section's header.
                               "tap \"22场\"\n"
                               "expect \"球队战绩 (22场)\" WITHIN 10\n"
                               "expect \"胜率\"\n"
                               "expect \"64%\"\n" +
                               shot("record-page") +
                               "key ESCAPE\n"
                               "expect-not \"球队战绩 (22场)\" WITHIN 10\n"
                               // The games list on its finished tab, then the next page.
                               "tap \"比赛日程\"\n"
                               "expect \"未结束\" WITHIN 10\n"
                               "expect \"已结束\"\n" +
                               shot("games-list") +
                               "tap \"已结束\"\n"
                               "wait 1\n" +
                               pullsUp(7) + "wait 1\n" + pullsUp(3) + "wait 1\n" + shot("games-list-more") + "quit\n";
    auto result = run("home-team", script, true);
    ASSERT_EQ(result.status, 0) << result.output;
    auto tab = bodies("/api/QueryGameData/getPlayerTeamsAndTeamRecordIndex");
    ASSERT_GE(tab.size(), 1u);
    EXPECT_EQ(tab[0]["userId"], "90001");
    EXPECT_EQ(tab[0]["sportType"], "basketball");
    auto record = bodies("/api/QueryGameData/getTeamBasketballData");
    ASSERT_GE(record.size(), 1u);
    EXPECT_EQ(record[0]["teamId"], "201");
    EXPECT_EQ(record[0]["pageIndex"], 1);
    auto games = bodies("/api/QueryGameData/getTeamGames");
    ASSERT_GE(games.size(), 2u);
    EXPECT_EQ(games[0]["gameStatus"], 1);
    bool secondPage = false;
    for (const auto& g : games) secondPage = secondPage || (g["gameStatus"] == 2 && g["pageIndex"] == "2");
    EXPECT_TRUE(secondPage) << "a pull past the end asks for page 2 of the finished games";
}

// The games list's load-failed view retries at a tap anywhere on it, as a
// person taps it: between its picture and its words too.
TEST_F(TeamsRunTest, TheGamesListsLoadFailedViewRetriesWhereverItIsTapped) {
    service->setAnswer("/api/QueryGameData/getTeamGames", {200, R"({"code":"9","message":"busy"})"});
    const std::string script = KQ_OPEN_TEAMS_TAB
                               "expect \"星光雷霆篮球队\" WITHIN 10\n"
                               "tap \"比赛日程\"\n"
                               "expect \"球队比赛加载失败了\\n请点击重试\" WITHIN 10\n"
                               "wait 1\n" +
                               shot("games-list-failed") +
                               // The picture stands 55 points down the view (at y 126), 100
                               // high; the words 20 points below it.
                               "tap 187,291\n"
                               "wait 1\n"
                               "expect \"球队比赛加载失败了\\n请点击重试\" WITHIN 10\n"
                               "tap 187,231\n"
                               "wait 1\n"
                               "expect \"球队比赛加载失败了\\n请点击重试\" WITHIN 10\n"
                               "tap 187,600\n"
                               "wait 1\n"
                               "quit\n";
    auto result = run("games-list-failed", script, true);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(service->requestsTo("/api/QueryGameData/getTeamGames").size(), 4u)
        << "the first load, then one for each tap: between the picture and the words, on the picture, below";
}

TEST_F(TeamsRunTest, TeamPageFromAPushMessage) {
    Json message = {{"bizId", "refuseForAddTeam"}, {"teamId", "202"}, {"aps", {{"alert", "入队申请未通过"}}}};
    const std::string script =
        "expect \"入队申请未通过\" WITHIN 10\n"
        "tap \"打开\"\n"
        "expect \"西湖飓风篮球队\" WITHIN 10\n"
        "expect \"加入球队\"\n"
        "expect \"比赛日程\"\n"
        "wait 2.6\n" +
        shot("team-page") +
        // The description at the end of the page.
        "drag 187,560 187,100 0.4\n"
        "expect \"球队简介\" WITHIN 10\n"
        "wait 0.6\n" +
        shot("team-page-description") +
        "tap \"加入球队\"\n"
        "wait 0.5\n"
        "type \"想加入😀\"\n"
        "key RETURN\n"
        "expect \"发送成功\" WITHIN 10\n"
        "expect \"等待确认\"\n" +
        "quit\n";
    auto result = run("team-page", script, true, message);
    ASSERT_EQ(result.status, 0) << result.output;
    auto apply = bodies("/api/GameCommand/applyForAddTeam");
    ASSERT_EQ(apply.size(), 1u);
    EXPECT_EQ(apply[0]["memo"], "想加入[表情]");
    EXPECT_EQ(apply[0]["teamId"], "202");
    auto index = bodies("/api/QueryGameData/getTeamsRecordIndex");
    ASSERT_GE(index.size(), 1u);
    EXPECT_EQ(index[0]["teamId"], "202");
    EXPECT_GE(service->requestsTo("/api/Favourite/checkIsFavorite").size(), 1u);
}

// A description longer than two lines, written in the team's details: on
// the team page (发现 → 球队 → the team) the arrow opens it whole in a taller
// row that comes into view, the arrow under the text.
TEST_F(TeamsRunTest, TheTeamPageOpensALongDescriptionWhole) {
    const std::string brief =
        "球队每周六下午在滨江体育馆训练，周日上午打友谊赛，常年招收后卫和中锋，有意者请在页面下方申请加入。";
    const std::string script = toTheDetails() +
                               // The 球队简介 box, the brief written after its text.
                               "tap 187,430\n"
                               "expect \"请用电脑键盘输入\" WITHIN 10\n"
                               "key END\n"
                               "type \"" +
                               brief +
                               "\"\n"
                               "tap \"保存\"\n"
                               "expect \"保存成功\" WITHIN 10\n"
                               "expect-not \"保存\" WITHIN 10\n"
                               "tap \"发现\"\n"
                               "expect \"西湖飓风篮球队\" WITHIN 10\n"
                               // The first team of the discovery tab's list.
                               "tap 130,149\n"
                               "expect \"比赛日程\" WITHIN 10\n"
                               "wait 1\n" +
                               pullsUp(3) +
                               "expect \"球队简介\" WITHIN 10\n"
                               "wait 1.5\n" +
                               dumpStep("team-description-folded") +
                               // The arrow, at the foot of the page scrolled to its end.
                               "tap 187,645\n"
                               "wait 1\n" +
                               shot("team-description-open") + dumpStep("team-description-open") + "quit\n";
    auto result = run("description", script, true);
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string start = "星光雷霆篮球队成立于2019年";
    auto folded = frameOf(dumped("team-description-folded"), "Label", "text", start, true);
    auto text = frameOf(dumped("team-description-open"), "Label", "text", start, true);
    auto arrow = frameOf(dumped("team-description-open"), "Button", "image", "icon_downarrow.png");
    ASSERT_TRUE(folded && text && arrow);
    EXPECT_EQ((*folded)[3], 36) << "folded to two lines";
    EXPECT_GT((*text)[3].get<double>(), 80) << "opened whole: four lines";
    EXPECT_DOUBLE_EQ((*arrow)[1].get<double>(), (*text)[1].get<double>() + (*text)[3].get<double>())
        << "the arrow under the text";
    EXPECT_LE((*arrow)[1].get<double>() + (*arrow)[3].get<double>(), 667) << "the row in view";
    EXPECT_GE((*text)[1].get<double>(), 64) << "below the title bar";
    auto saved = bodies("/api/GameCommand/updateTeamInfo");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].value("teamBrief", "").find(brief), std::string::npos);
}

// The team page of a team the user manages: its player strip shows each
// player's number on a jersey, and its player list (display only) offers no
// invitation, whatever the squad says of the user.
TEST_F(TeamsRunTest, TheTeamPagesStripAndItsPlayerList) {
    Json message = {{"bizId", "agreeForAddTeam"}, {"teamId", "201"}, {"aps", {{"alert", "入队申请已通过"}}}};
    const std::string script =
        "expect \"入队申请已通过\" WITHIN 10\n"
        "tap \"打开\"\n"
        "expect \"星光雷霆篮球队\" WITHIN 10\n"
        "wait 1.5\n"
        "drag 187,600 187,150 0.4\n"
        "expect \"球队球员\" WITHIN 10\n"
        "wait 1.5\n" +
        shot("team-page-strip") +
        "tap \"球队球员\"\n"
        "expect \"球员列表\" WITHIN 10\n"
        "expect \"徐伟\" WITHIN 10\n"
        "expect-not \"邀请球员\"\n" +
        shot("team-page-players") + "quit\n";
    auto result = run("team-page-strip", script, true, message);
    ASSERT_EQ(result.status, 0) << result.output;
}

TEST_F(TeamsRunTest, TheSwitcherStoresTheChosenHomeTeam) {
    // Two basketball teams: the name opens the switcher; the second logo
    // (of 2, at the right of the grid's one row) chooses 204.
    const std::string script = KQ_OPEN_TEAMS_TAB
                               "expect \"星光雷霆篮球队\" WITHIN 10\n"
                               "wait 1\n"
                               "tap \"星光雷霆篮球队\"\n"
                               "expect \"钱江火箭篮球队\" WITHIN 10\n"
                               "wait 0.6\n" +
                               shot("team-switcher") +
                               "tap 261,318\n"
                               "expect-not \"星光雷霆篮球队\" WITHIN 10\n"
                               "expect \"钱江火箭篮球队\" WITHIN 10\n"
                               "wait 1\n" +
                               shot("teams-tab-switched") + "quit\n";
    auto result = run("switcher", script, true);
    ASSERT_EQ(result.status, 0) << result.output;
    auto sent = bodies("/api/QueryGameData/getPlayerTeamsAndTeamRecordIndex");
    ASSERT_GE(sent.size(), 2u);
    EXPECT_FALSE(sent.front().contains("teamId")) << "no home team stored yet";
    EXPECT_EQ(sent.back()["teamId"], "204");
    EXPECT_EQ(defaults()["homeTeam_Id_Basketball"], "204");
    EXPECT_FALSE(defaults().contains("homeTeam_Id_Football"));
}

TEST_F(TeamsRunTest, ASportChangeAsksForThatSportsHomeTeamAndKeepsTheOtherOne) {
    // The user's record names football; it arrives while the tab shows the
    // stored basketball home team.
    userSport("football", 5);
    // The list scrolled up first, the name in the title bar: the other
    // sport's team opens at its top, its header whole.
    const std::string script = KQ_OPEN_TEAMS_TAB
                               "expect \"钱江火箭篮球队\" WITHIN 10\n"
                               "wait 1\n" +
                               pullsUp(2) +
                               "wait 4\n"
                               "tap \"赛事\"\n"
                               "wait 0.5\n"
                               "tap \"球队\"\n"
                               "expect \"西湖联足球队\" WITHIN 10\n"
                               "wait 1\n" +
                               shot("teams-tab-football") + dumpStep("teams-tab-football") + "quit\n";
    auto result = run("sport-change", script, true, Json(), Json{{"homeTeam_Id_Basketball", "204"}});
    ASSERT_EQ(result.status, 0) << result.output;
    auto sent = bodies("/api/QueryGameData/getPlayerTeamsAndTeamRecordIndex");
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.front()["sportType"], "basketball");
    EXPECT_EQ(sent.front()["teamId"], "204");
    EXPECT_EQ(sent.back()["sportType"], "football");
    EXPECT_FALSE(sent.back().contains("teamId")) << "no football home team stored";
    EXPECT_EQ(defaults()["homeTeam_Id_Basketball"], "204");
    EXPECT_FALSE(defaults().contains("homeTeam_Id_Football")) << "the answer's team is shown, not stored";
    auto name = buttonFrame(dumped("teams-tab-football"), "西湖联足球队");
    ASSERT_TRUE(name);
    EXPECT_EQ((*name)[1], 145) << "the name under the logo of the whole header";
}

// Back from the team's details ("球队资料", at the end of the list): the
// header stays collapsed with the name in the title bar, not over the ring.
TEST_F(TeamsRunTest, BackFromTheDetailsTheNameStaysInTheTitleBar) {
    const std::string script = toTheDetails() +
                               "key ESCAPE\n"
                               "expect-not \"保存\" WITHIN 10\n"
                               "wait 1.5\n" +
                               shot("teams-tab-after-details") + dumpStep("teams-tab-after-details") + "quit\n";
    auto result = run("after-details", script, true);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_GE(bodies("/api/QueryGameData/getPlayerTeamsAndTeamRecordIndex").size(), 2u) << "asked again on return";
    auto name = buttonFrame(dumped("teams-tab-after-details"), "星光雷霆篮球队");
    ASSERT_TRUE(name);
    EXPECT_EQ((*name)[1], 20);
}

// The plus opens its menu on a white panel hanging from the plus, not
// bare titles on the dark header.
TEST_F(TeamsRunTest, ThePlusOpensItsMenuOnItsPanel) {
    const std::string script = KQ_OPEN_TEAMS_TAB
                               "expect \"星光雷霆篮球队\" WITHIN 10\n"
                               "wait 1\n"
                               "tap 353,42\n"
                               "expect \"创建球队\" WITHIN 5\n"
                               "wait 0.6\n" +
                               shot("teams-tab-menu") + "quit\n";
    auto result = run("plus-menu", script, true);
    ASSERT_EQ(result.status, 0) << result.output;
}

TEST_F(TeamsRunTest, SportOtherShowsItsNoticeWithoutARequest) {
    userSport("other");
    const std::string script =
        "expect \"赛事\" WITHIN 10\n"
        "wait 1\n"
        "tap \"球队\"\n"
        "expect \"抱歉，其它运动类型的球队功能尚未开通\" WITHIN 10\n"
        "wait 0.5\n" +
        shot("teams-tab-other") + "quit\n";
    auto result = run("sport-other", script, true, Json(), Json{{"FAVORITESPORT", "other"}});
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(service->requestsTo("/api/QueryGameData/getPlayerTeamsAndTeamRecordIndex").empty());
}

TEST_F(TeamsRunTest, FavouriteAndShareOfTheHomeTeam) {
    // The check says the team is a favourite: the star takes it off, then
    // puts it back; the share hands the team's link to the Sina stand-in,
    // which says so.
    const std::string script = KQ_OPEN_TEAMS_TAB
                               "expect \"星光雷霆篮球队\" WITHIN 10\n"
                               "wait 1\n"
                               "tap \"收藏\"\n"
                               "expect \"取消收藏\" WITHIN 10\n"
                               "wait 3\n"
                               "tap \"收藏\"\n"
                               "expect \"收藏成功\" WITHIN 10\n"
                               "wait 3\n"
                               "tap \"分享\"\n"
                               "expect \"分享到\" WITHIN 10\n" +
                               shot("teams-tab-share") +
                               // Sina, the one platform the desktop offers; the
                               // stand-in says where the share went.
                               "tap 187,567\n"
                               "expect \"分享到新浪微博（桌面上存为文件）\" WITHIN 5\n" +
                               shot("teams-tab-shared") + "quit\n";
    auto result = run("favourite-share", script, true);
    ASSERT_EQ(result.status, 0) << result.output;
    auto check = bodies("/api/Favourite/checkIsFavorite");
    ASSERT_GE(check.size(), 1u);
    EXPECT_EQ(check[0]["bizId"], "201");
    EXPECT_EQ(check[0]["bizType"], "4");
    EXPECT_EQ(check[0]["userId"], "90001");
    auto removed = bodies("/api/Favourite/removeBizFavorite");
    auto added = bodies("/api/Favourite/addBizFavorite");
    ASSERT_EQ(removed.size(), 1u);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(removed[0]["bizId"], "201");
    EXPECT_EQ(added[0]["bizType"], "4");
    // The share the Sina stand-in was handed: the team page's link.
    auto shared = platform::readFile(dir + "/data/share-outbox/0001-sina.json");
    ASSERT_TRUE(shared);
    auto share = platform::jsonParse(*shared);
    ASSERT_TRUE(share && share->contains("text"));
    const std::string text = (*share)["text"].get<std::string>();
    EXPECT_NE(text.find("星光雷霆篮球队已踏上了青岚运动馆的征程"), std::string::npos) << text;
    EXPECT_NE(text.find("https://m.kelvo.example/team/201?h_source=2&channel=sina_weibo"), std::string::npos) << text;
}

TEST_F(TeamsRunTest, CreatingATeamLogsInCountsAndMakesItTheHomeTeam) {
    const std::string script = KQ_FIRST_LAUNCH_TO_NO_TEAM_PAGE
                               // The create link asks for a login first.
                               "tap 159,289\n"
                               "expect \"账号登录\" WITHIN 10\n"
                               "tap 79,525\n"  // the account login icon above its title
                               "expect \"忘记密码?\" WITHIN 10\n"
                               "tap \"手机号码\"\n"
                               "type \"13800138000\"\n"
                               "tap \"密码\"\n"
                               "type \"samplepw1\"\n"
                               "tap \"登 录\"\n"
                               // Logged in: the count allows it, the form opens.
                               "expect \"立即创建\" WITHIN 10\n"
                               "wait 1\n" +
                               shot("create-team-form") +
                               "tap 187,179\n"
                               "expect \"完成\" WITHIN 10\n"
                               "type \"猛龙\"\n"
                               "tap \"完成\"\n"
                               // Back on the form, where it was: the logo and
                               // the name rows at its top.
                               "expect \"猛龙\" WITHIN 10\n"
                               "expect \"队徽\"\n" +
                               shot("create-team-named") +
                               "tap \"立即创建\"\n"
                               "expect \"创建成功\" WITHIN 10\n"
                               "expect-not \"立即创建\" WITHIN 10\n"
                               "wait 1.5\n" +
                               shot("create-team-done") + "quit\n";
    auto result = run("create-team", script, false);
    ASSERT_EQ(result.status, 0) << result.output;
    auto counts = bodies("/api/QueryGameData/getPlayerCreateTeamsCount");
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0]["userId"], "90001");
    auto created = bodies("/api/GameCommand/addTeam");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["teamName"], "猛龙");
    // The new team (210) is the home team of the sport, and the tab asks for it.
    EXPECT_EQ(defaults()["homeTeam_Id_Basketball"], "210");
    auto sent = bodies("/api/QueryGameData/getPlayerTeamsAndTeamRecordIndex");
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back()["teamId"], "210");
    EXPECT_EQ(sent.back()["userId"], "90001");
}

}  // namespace
