// The local service keeps what the user does through it while it runs: a
// created or edited team, favourites, join requests and their answers, the
// profile and photo; the lists that change answer from that. And its sample
// games agree with themselves: the score of a game is the same in the lists,
// its record, its events and its box score, and the periods add up.

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/service/LocalService.h"
#include "tests/support/TestSupport.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kUser = "90001";

class SampleWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqservice::LocalService::Options options;
        options.makeMedia = false;
        service = std::make_unique<kqservice::LocalService>(options);
        ASSERT_TRUE(service->start());
        client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
        // The first request reads the whole world (seconds on a busy machine).
        client->set_read_timeout(120, 0);
    }

    // One request as the program sends it (the parameters in the envelope's
    // body); the answer.
    Json ask(const std::string& method, const Json& params) {
        Json envelope = {{"head", {{"accessToken", ""}}}, {"body", params}};
        auto res = client->Post("/api/" + method, envelope.dump(), "application/json");
        EXPECT_TRUE(res) << method;
        if (!res) return Json();
        EXPECT_EQ(res->status, 200) << method;
        Json answer = Json::parse(res->body, nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << method << ": " << res->body;
        return answer;
    }
    static std::string code(const Json& answer) {
        const Json& c = answer.value("code", Json());
        return c.is_string() ? c.get<std::string>() : c.is_number() ? std::to_string(c.get<long long>()) : "";
    }
    static std::string text(const Json& v) {
        return v.is_string() ? v.get<std::string>() : v.is_number() ? std::to_string(v.get<long long>()) : "";
    }
    static std::vector<std::string> ids(const Json& list, const char* key) {
        std::vector<std::string> out;
        if (list.is_array())
            for (const auto& r : list) out.push_back(text(r.value(key, Json())));
        return out;
    }
    std::vector<std::string> myTeams(const std::string& sport) {
        return ids(
            ask("my/getPlayerTeams", {{"userId", kUser}, {"sportType", sport}, {"pageIndex", "1"}})["data"]["teams"],
            "teamId");
    }
    std::vector<std::string> switcherTeams(const std::string& sport) {
        Json a = ask("QueryGameData/getPlayerTeamsAndTeamRecordIndex", {{"userId", kUser}, {"sportType", sport}});
        return ids(a["data"]["playerTeams"]["teams"], "teamId");
    }

    std::unique_ptr<kqservice::LocalService> service;
    std::unique_ptr<httplib::Client> client;
};

// 我的球队 and the teams tab's switcher list the same teams of a sport,
// before and after the user creates one; the new team opens with its own
// record (its place names, the user as its only player, no games) and the
// count of teams made goes up.
TEST_F(SampleWorldTest, ACreatedTeamIsInTheUsersTeamsEverywhere) {
    for (const char* sport : {"basketball", "football"}) {
        SCOPED_TRACE(sport);
        EXPECT_EQ(myTeams(sport), switcherTeams(sport));
        EXPECT_FALSE(myTeams(sport).empty());
    }
    const auto before = myTeams("basketball");
    const Json made = ask("QueryGameData/getPlayerCreateTeamsCount", {{"userId", kUser}})["data"];

    Json created = ask("GameCommand/addTeam", {{"teamName", "北岸晨光篮球队"},
                                               {"teamNameBrief", "晨光"},
                                               {"teamBrief", "每周六早上打球"},
                                               {"sportType", "basketball"},
                                               {"proId", "33"},
                                               {"cityId", "330100"},
                                               {"countyId", "330108"},
                                               {"logoUrl", service->host() + "/static/img/logo3.png"}});
    ASSERT_EQ(code(created), "0");
    const std::string id = text(created["data"]["teamId"]);
    ASSERT_FALSE(id.empty());
    for (const auto& other : before) EXPECT_NE(id, other);

    auto after = before;
    after.push_back(id);
    EXPECT_EQ(myTeams("basketball"), after);
    EXPECT_EQ(switcherTeams("basketball"), after);
    const auto football = myTeams("football");
    EXPECT_EQ(std::count(football.begin(), football.end(), id), 0) << "a basketball team";

    Json tab = ask("QueryGameData/getPlayerTeamsAndTeamRecordIndex",
                   {{"userId", kUser}, {"sportType", "basketball"}, {"teamId", id}})["data"];
    const Json& index = tab["teamRecordIndex"];
    EXPECT_EQ(text(index["team"]["teamId"]), id) << "the tab shows the new team when asked for it";
    EXPECT_EQ(index["team"]["teamName"], "北岸晨光篮球队");
    EXPECT_EQ(index["team"]["teamNameBrief"], "晨光");
    EXPECT_EQ(index["team"]["cityName"], "杭州市");
    EXPECT_EQ(index["team"]["countyName"], "滨江区");
    EXPECT_EQ(index["team"]["logoUrl"], service->host() + "/static/img/logo3.png");
    EXPECT_EQ(ids(index["players"], "playerId"), std::vector<std::string>{kUser});
    EXPECT_EQ(index["isTeamIncludeMe"], 1);
    EXPECT_TRUE(index["games"].empty());

    Json record = ask("QueryGameData/getTeamsRecordIndex", {{"teamId", id}, {"userId", kUser}});
    EXPECT_EQ(code(record), "0");
    EXPECT_EQ(record["data"]["team"]["teamName"], "北岸晨光篮球队");
    for (const char* status : {"1", "2"}) {
        Json games = ask("QueryGameData/getTeamGames", {{"teamId", id}, {"gameStatus", status}, {"pageIndex", "1"}});
        EXPECT_EQ(code(games), "0");
        EXPECT_TRUE(games["data"]["games"].empty());
    }
    EXPECT_EQ(ids(ask("QueryGameData/getTeamPlayers", {{"teamId", id}})["data"]["players"], "playerId"),
              std::vector<std::string>{kUser});
    Json count = ask("QueryGameData/getPlayerCreateTeamsCount", {{"userId", kUser}})["data"];
    EXPECT_EQ(count["count"].get<long long>(), made["count"].get<long long>() + 1);
    EXPECT_EQ(count["remaindCreateTeamsCount"].get<long long>(), made["remaindCreateTeamsCount"].get<long long>() - 1);
    EXPECT_EQ(ask("my/getPlayerRecordIndex", {{"userId", kUser}, {"sportType", "basketball"}})["data"]["teamsCount"],
              after.size());

    // A team without a name is not made.
    Json nameless = ask("GameCommand/addTeam", {{"teamName", ""}, {"sportType", "basketball"}});
    EXPECT_NE(code(nameless), "0");
    EXPECT_EQ(myTeams("basketball"), after);
}

// A team's edit shows wherever the team does: the user's lists, its record,
// the games it plays, the favourites; an unknown team is refused. Leaving a
// team takes it off the user's lists.
TEST_F(SampleWorldTest, ATeamsEditShowsWhereverTheTeamIsAndLeavingTakesItOff) {
    Json saved = ask(
        "GameCommand/updateTeamInfo",
        {{"teamId", "201"}, {"teamName", "星光闪电篮球队"}, {"teamNameBrief", "闪电"}, {"teamBrief", "新的简介"}});
    ASSERT_EQ(code(saved), "0");
    auto nameOf = [](const Json& teams, const std::string& id) {
        for (const auto& t : teams)
            if (text(t["teamId"]) == id) return t.value("teamName", std::string());
        return std::string();
    };
    EXPECT_EQ(
        nameOf(ask("my/getPlayerTeams", {{"userId", kUser}, {"sportType", "basketball"}})["data"]["teams"], "201"),
        "星光闪电篮球队");
    Json record = ask("QueryGameData/getTeamsRecordIndex", {{"teamId", "201"}})["data"]["team"];
    EXPECT_EQ(record["teamName"], "星光闪电篮球队");
    EXPECT_EQ(record["teamNameBrief"], "闪电");
    EXPECT_EQ(record["teamBrief"], "新的简介");
    EXPECT_EQ(ask("QueryGameData/getGame", {{"gameId", "5001"}})["data"]["game"]["homeTeam"]["teamName"],
              "星光闪电篮球队");
    EXPECT_EQ(
        nameOf(ask("Favourite/getFavouriteTeams", {{"pageIndex", "1"}, {"userId", kUser}})["data"]["teams"], "201"),
        "星光闪电篮球队");

    EXPECT_NE(code(ask("GameCommand/updateTeamInfo", {{"teamId", "999999"}, {"teamName", "x"}})), "0");

    ASSERT_EQ(code(ask("GameCommand/quitTeam", {{"userId", kUser}, {"teamId", "204"}})), "0");
    EXPECT_EQ(myTeams("basketball"), std::vector<std::string>{"201"});
    EXPECT_EQ(switcherTeams("basketball"), std::vector<std::string>{"201"});
    const auto players = ids(ask("QueryGameData/getTeamPlayers", {{"teamId", "204"}})["data"]["players"], "playerId");
    EXPECT_EQ(std::count(players.begin(), players.end(), kUser), 0);
    EXPECT_EQ(ask("QueryGameData/getTeamsRecordIndex", {{"teamId", "204"}})["data"]["isTeamIncludeMe"], 0);
}

// Favourites of every kind: added first in their list and checked as such,
// removed again; an id the world does not hold is refused and changes
// nothing; "bizType" may be a number.
TEST_F(SampleWorldTest, FavouritesOfEveryKindComeAndGo) {
    struct Case {
        Json bizType;
        const char* id;
        const char* list;
        const char* key;
        const char* idKey;
    };
    const Case cases[] = {
        {"3", "5004", "getFavouriteGames", "games", "gameId"},
        {"0", "104", "getFavouriteStadiums", "stadiums", "stadiumId"},
        {"4", "202", "getFavouriteTeams", "teams", "teamId"},
        {5, "302", "getFavouriteLeagues", "leagues", "leagueId"},
        {"2", "50072", "getFavouriteClips", "videos", "videoId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const std::string list = std::string("Favourite/") + c.list;
        auto listed = [&] { return ids(ask(list, {{"pageIndex", "1"}, {"userId", kUser}})["data"][c.key], c.idKey); };
        auto checked = [&] {
            return ask("Favourite/checkIsFavorite",
                       {{"bizId", c.id}, {"bizType", c.bizType}, {"userId", kUser}})["data"]["hasFavorite"];
        };
        const auto before = listed();
        ASSERT_EQ(std::count(before.begin(), before.end(), c.id), 0);
        EXPECT_EQ(checked(), "0");

        ASSERT_EQ(code(ask("Favourite/addBizFavorite", {{"bizId", c.id}, {"bizType", c.bizType}, {"userId", kUser}})),
                  "0");
        auto added = listed();
        ASSERT_FALSE(added.empty());
        EXPECT_EQ(added.front(), c.id) << "newest first";
        EXPECT_EQ(added.size(), before.size() + 1);
        EXPECT_EQ(checked(), "1");
        // Twice is still once.
        ask("Favourite/addBizFavorite", {{"bizId", c.id}, {"bizType", c.bizType}, {"userId", kUser}});
        EXPECT_EQ(listed().size(), before.size() + 1);

        ASSERT_EQ(
            code(ask("Favourite/removeBizFavorite", {{"bizId", c.id}, {"bizType", c.bizType}, {"userId", kUser}})),
            "0");
        EXPECT_EQ(listed(), before);
        EXPECT_EQ(checked(), "0");

        EXPECT_NE(
            code(ask("Favourite/addBizFavorite", {{"bizId", "987654"}, {"bizType", c.bizType}, {"userId", kUser}})),
            "0");
        EXPECT_EQ(listed(), before);
    }
    // Whether the user has any favourite at all ("bizType" -1).
    for (const Case& c : cases) {
        for (const auto& id :
             ids(ask(std::string("Favourite/") + c.list, {{"pageIndex", "1"}, {"userId", kUser}})["data"][c.key],
                 c.idKey))
            ask("Favourite/removeBizFavorite", {{"bizId", id}, {"bizType", c.bizType}, {"userId", kUser}});
    }
    EXPECT_EQ(
        ask("Favourite/checkIsFavorite", {{"bizId", "0"}, {"bizType", "-1"}, {"userId", kUser}})["data"]["hasFavorite"],
        "0");
    ask("Favourite/addBizFavorite", {{"bizId", "5001"}, {"bizType", "3"}, {"userId", kUser}});
    EXPECT_EQ(
        ask("Favourite/checkIsFavorite", {{"bizId", "0"}, {"bizType", "-1"}, {"userId", kUser}})["data"]["hasFavorite"],
        "1");
}

// The user asks to join a team: the team shows the request waiting, its
// manager sees it in the team's requests (with the red dot), and once it is
// agreed to the user is one of its players and the team one of the user's.
// A manager's answers to others: agreed joins, refused does not.
TEST_F(SampleWorldTest, AJoinRequestIsSeenAnsweredAndJoins) {
    ASSERT_EQ(code(ask("GameCommand/applyForAddTeam", {{"userId", kUser}, {"teamId", "202"}, {"memo", "打前锋"}})),
              "0");
    EXPECT_EQ(ask("QueryGameData/getTeamsRecordIndex", {{"teamId", "202"}})["data"]["applyState"], "1");
    Json requests = ask("QueryGameData/getApplyListByTeamId", {{"teamId", "202"}})["data"]["applyList"];
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0]["applyUserId"], kUser);
    EXPECT_EQ(requests[0]["memo"], "打前锋");
    EXPECT_EQ(text(requests[0]["applyState"]), "0");
    EXPECT_EQ(ask("QueryGameData/getApplyRedDotByTeamId", {{"teamId", "202"}})["data"]["result"], "1");

    ASSERT_EQ(code(ask("GameCommand/agreeOrRefuseApply", {{"userId", kUser}, {"teamId", "202"}, {"applyState", 1}})),
              "0");
    auto players = ids(ask("QueryGameData/getTeamPlayers", {{"teamId", "202"}})["data"]["players"], "playerId");
    EXPECT_EQ(std::count(players.begin(), players.end(), kUser), 1);
    EXPECT_EQ(myTeams("basketball"), (std::vector<std::string>{"201", "204", "202"}));
    EXPECT_EQ(switcherTeams("basketball"), myTeams("basketball"));
    EXPECT_EQ(ask("QueryGameData/getTeamsRecordIndex", {{"teamId", "202"}})["data"]["isTeamIncludeMe"], 1);

    // Team 201's waiting request: 90011 agreed; the user's request to 203
    // refused keeps the user out.
    ASSERT_EQ(code(ask("GameCommand/agreeOrRefuseApply", {{"userId", "90011"}, {"teamId", "201"}, {"applyState", 1}})),
              "0");
    players = ids(ask("QueryGameData/getTeamPlayers", {{"teamId", "201"}})["data"]["players"], "playerId");
    EXPECT_EQ(std::count(players.begin(), players.end(), "90011"), 1);
    EXPECT_EQ(ask("QueryGameData/getApplyRedDotByTeamId", {{"teamId", "201"}})["data"]["result"], "0");
    ASSERT_EQ(code(ask("GameCommand/applyForAddTeam", {{"userId", kUser}, {"teamId", "203"}})), "0");
    ASSERT_EQ(code(ask("GameCommand/agreeOrRefuseApply", {{"userId", kUser}, {"teamId", "203"}, {"applyState", 2}})),
              "0");
    players = ids(ask("QueryGameData/getTeamPlayers", {{"teamId", "203"}})["data"]["players"], "playerId");
    EXPECT_EQ(std::count(players.begin(), players.end(), kUser), 0);
    EXPECT_EQ(myTeams("basketball"), (std::vector<std::string>{"201", "204", "202"}));
    EXPECT_NE(code(ask("GameCommand/agreeOrRefuseApply", {{"userId", "1"}, {"teamId", "201"}, {"applyState", 1}})),
              "0");
}

// The profile and the sport chosen are kept; a new photo is served and is
// the one beside the user's comments, old and new.
TEST_F(SampleWorldTest, TheProfilePhotoAndSportAreKept) {
    ASSERT_EQ(code(ask("my/updateUserInfo",
                       {{"user", {{"userId", kUser}, {"alias", "晨跑的小王"}, {"favoriteSportType", "football"}}}})),
              "0");
    Json user = ask("my/getUserInfo", {{"accountId", kUser}, {"accountType", "1"}})["data"];
    EXPECT_EQ(user["alias"], "晨跑的小王");
    EXPECT_EQ(user["favoriteSportType"], "football");
    EXPECT_EQ(user["phone"], "13800000000") << "the rest stays";

    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "not really a picture";
    // Base64 of the bytes above, in lines as the program sends it.
    const std::string base64 = "iVBORw0KGgpub3QgcmVhbGx5IGEgcGljdHVyZQ==";
    Json photo = ask("my/setUserPhoto", {{"userId", kUser}, {"photoData", base64}, {"fileExtension", "png"}});
    ASSERT_EQ(code(photo), "0");
    const std::string url = photo["data"]["photoUrl"];
    EXPECT_EQ(ask("my/getUserInfo", {{"accountId", kUser}})["data"]["photoUrl"], url);
    ASSERT_EQ(url.rfind(service->host(), 0), 0u) << url;
    auto served = client->Get(url.substr(service->host().size()));
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(served->body, png);
    EXPECT_NE(code(ask("my/setUserPhoto", {{"userId", kUser}, {"photoData", "@@@"}})), "0");

    ASSERT_EQ(code(ask("Comment/addComments",
                       {{"bizId", "5013"}, {"content", "好球"}, {"userId", kUser}, {"alias", "晨跑的小王"}})),
              "0");
    Json comments = ask("Comment/getComments", {{"bizId", "5013"}, {"commentId", "0"}, {"pageSize", "50"}})["data"];
    int mine = 0;
    for (const auto& c : comments) {
        if (text(c["userId"]) != kUser) continue;
        ++mine;
        EXPECT_EQ(c["photoUrl"], url) << c.dump();
    }
    EXPECT_EQ(mine, 2) << "the sample comment and the new one";
}

// Every game's score is one: the lists, its record, its last event, its
// box score's totals and the sum of its periods and of its players' points.
TEST_F(SampleWorldTest, AGamesScoreIsTheSameEverywhereAndThePeriodsAddUp) {
    std::map<std::string, std::pair<std::string, std::string>> listed;
    for (const char* sport : {"basketball", "football"}) {
        for (const char* status : {"1", "2"}) {
            for (int page = 1; page <= 3; ++page) {
                Json games = ask(
                    "QueryGameData/getGames",
                    {{"sportType", sport}, {"gameStatus", status}, {"pageIndex", std::to_string(page)}})["data"];
                for (const auto& g : games) listed[text(g["gameId"])] = {text(g["teamAScore"]), text(g["teamBScore"])};
            }
        }
    }
    int checked = 0;
    for (const auto& listedGame : listed) {
        const std::string& id = listedGame.first;  // a name the lambdas below can capture
        SCOPED_TRACE(id);
        // The live game's events come out over time: ask until two event
        // answers around the others agree.
        for (int attempt = 0; attempt < 5; ++attempt) {
            auto lastEvent = [&] {
                Json events = ask("QueryGameData/getAppGameEventDescrips",
                                  {{"gameId", id}, {"autoId", "0"}, {"pageSize", "500"}, {"orderBy", "desc"}});
                Json list = events["data"]["eventDescrips"];
                if (list.empty()) {
                    events = ask("QueryGameData/getFootballEventDescrips",
                                 {{"gameId", id}, {"pageIndex", "1"}, {"pageSize", "500"}, {"orderBy", "asc"}});
                    list = events["data"]["eventDescrips"];
                    if (list.empty()) return std::pair<std::string, std::string>();
                    return std::pair{text(list.back()["teamAScore"]), text(list.back()["teamBScore"])};
                }
                return std::pair{text(list.front()["teamAScore"]), text(list.front()["teamBScore"])};
            };
            const auto first = lastEvent();
            Json game = ask("QueryGameData/getGame", {{"gameId", id}})["data"]["game"];
            const std::string state = text(game["gameMixStatus"]);
            const bool finished = state.size() == 2 && state[0] == '2';
            Json list = ask(
                "QueryGameData/getGames",
                {{"sportType", game["sportType"]}, {"gameStatus", finished ? "2" : "1"}, {"pageIndex", "1"}})["data"];
            Json box = ask("QueryGameData/getBasketballStatistics", {{"gameId", id}});
            const auto second = lastEvent();
            if (first != second) continue;
            const std::pair<std::string, std::string> record{text(game["teamAScore"]), text(game["teamBScore"])};
            for (const auto& g : list)
                if (text(g["gameId"]) == id)
                    EXPECT_EQ((std::pair{text(g["teamAScore"]), text(g["teamBScore"])}), record) << "the list";
            if (!first.first.empty()) EXPECT_EQ(first, record) << "the last event";
            if (code(box) == "0" && game["sportType"] == "basketball") {
                const Json& d = box["data"];
                EXPECT_EQ((std::pair{text(d["teamAScore"]), text(d["teamBScore"])}), record) << "the box score";
                long long a = 0, b = 0, players = 0;
                for (const auto& n : d["nodesScore"]) {
                    a += n["teamAScore"].get<long long>();
                    b += n["teamBScore"].get<long long>();
                }
                for (const auto& row : d["statisticsList"]) players += row["score"].get<long long>();
                EXPECT_EQ(std::to_string(a), record.first) << "the periods";
                EXPECT_EQ(std::to_string(b), record.second) << "the periods";
                EXPECT_EQ(players, a + b) << "the players' points";
            }
            ++checked;
            break;
        }
    }
    EXPECT_GT(checked, 10);
}

// The statistics asked at an event (the newest one the picture has reached)
// are the game as it stood after that event: the totals are that event's
// score, the periods and the players' points add up to it. Asked at "0",
// they are the whole game so far.
TEST_F(SampleWorldTest, ABoxScoreAskedAtAnEventIsTheGameAfterThatEvent) {
    int checked = 0;
    for (const char* status : {"1", "2"}) {
        Json games = ask("QueryGameData/getGames",
                         {{"sportType", "basketball"}, {"gameStatus", status}, {"pageIndex", "1"}})["data"];
        for (const auto& g : games) {
            const std::string id = text(g["gameId"]);
            SCOPED_TRACE(id);
            Json list = ask(
                "QueryGameData/getAppGameEventDescrips",
                {{"gameId", id}, {"autoId", "0"}, {"pageSize", "500"}, {"orderBy", "desc"}})["data"]["eventDescrips"];
            if (list.size() < 4) continue;
            // Newest first: one event of the middle, and the newest.
            for (const Json& event : {list[list.size() / 2], list[0]}) {
                Json box = ask("QueryGameData/getBasketballStatistics",
                               {{"gameId", id}, {"gameEventSequenceNo", text(event["autoId"])}});
                ASSERT_EQ(code(box), "0");
                const Json& d = box["data"];
                const std::pair<std::string, std::string> score{text(event["teamAScore"]), text(event["teamBScore"])};
                EXPECT_EQ((std::pair{text(d["teamAScore"]), text(d["teamBScore"])}), score) << event["description"];
                long long a = 0, b = 0, players = 0;
                for (const auto& n : d["nodesScore"]) {
                    a += n["teamAScore"].get<long long>();
                    b += n["teamBScore"].get<long long>();
                }
                for (const auto& row : d["statisticsList"]) players += row["score"].get<long long>();
                EXPECT_EQ((std::pair{std::to_string(a), std::to_string(b)}), score) << "the periods";
                EXPECT_EQ(players, a + b) << "the players' points";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 3);
}

// A game's events run in time order, as its timeline shows them: no event
// comes before the one ahead of it.
TEST_F(SampleWorldTest, AGamesEventsRunInTimeOrder) {
    int checked = 0;
    for (const char* sport : {"basketball", "football"}) {
        Json games = ask("QueryGameData/getGames",
                         {{"sportType", sport}, {"gameStatus", "2"}, {"pageIndex", "1"}})["data"];
        for (const auto& g : games) {
            const std::string id = text(g["gameId"]);
            SCOPED_TRACE(id);
            Json list = ask(
                "QueryGameData/getAppGameEventDescrips",
                {{"gameId", id}, {"autoId", "0"}, {"pageSize", "500"}, {"orderBy", "desc"}})["data"]["eventDescrips"];
            if (list.empty()) {
                list = ask("QueryGameData/getFootballEventDescrips", {{"gameId", id},
                                                                      {"pageIndex", "1"},
                                                                      {"pageSize", "500"},
                                                                      {"orderBy", "desc"}})["data"]["eventDescrips"];
            }
            for (size_t k = 1; k < list.size(); ++k)
                EXPECT_LE(list[k]["eventTime"].get<double>(), list[k - 1]["eventTime"].get<double>())
                    << list[k]["description"] << " after " << list[k - 1]["description"];
            checked += !list.empty();
        }
    }
    EXPECT_GT(checked, 5);
}

}  // namespace

// The service reads the games played out while it runs (the events tables,
// its largest files) as it starts, not on the first request: otherwise every
// first answer, the usable cities' as much as the games', waited for them.
// Taken from its data folder once it has started, they still make its games.
TEST(SampleWorldStartTest, TheGamesPlayedOutAreReadAsTheServiceStarts) {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(kqtest::makeTempDir("world-start")) / "data";
    fs::copy(KQ_SERVICE_DATA_DIR, data, fs::copy_options::recursive);
    kqservice::LocalService::Options options;
    options.makeMedia = false;
    options.dataDir = data.string();
    options.heldClock = true;
    kqservice::LocalService service(options);
    ASSERT_TRUE(service.start());
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(data / "QueryGameData")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("getAppGameEventDescrips.") || name.starts_with("getFootballEventDescrips.")) {
            fs::remove(entry.path());
            ++removed;
        }
    }
    ASSERT_GT(removed, 2);
    // An hour on, the games live at the start have ended as their events say.
    service.passTime(3600);
    httplib::Client client("127.0.0.1", service.port());
    client.set_read_timeout(120, 0);
    for (const char* id : {"5012", "5013", "5014"}) {
        Json envelope = {{"head", {{"accessToken", ""}}}, {"body", {{"gameId", id}}}};
        auto res = client.Post("/api/QueryGameData/getGame", envelope.dump(), "application/json");
        ASSERT_TRUE(res) << id;
        Json answer = Json::parse(res->body, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << id;
        const Json& state = answer["data"]["game"]["gameMixStatus"];
        EXPECT_EQ(state.is_string() ? state.get<std::string>() : std::to_string(state.get<long long>()), "22") << id;
    }
}
