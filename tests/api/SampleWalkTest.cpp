// The local service's world walked as the program walks it: every list's
// every entry opens its own pages (a venue's particulars, courts, videos and
// games; a game's record, events, box score, clips and playback; a team's
// record, players, games and statistics; a league's record, standings,
// rankings, teams, schedule and clips), and wherever one fact is answered
// twice the answers agree (a record's counts and the games it lists, a
// league's teams and its standings, a finished game's score and its box
// score). A search finds only what holds its word. Every write the program
// sends is answered from the kept state afterwards.

#include <gtest/gtest.h>

#include <httplib.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/service/LocalService.h"
#include "tests/service/SampleWorld.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kWalkUser = "90001";

class SampleWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqservice::LocalService::Options options;
        options.makeMedia = false;
        service = std::make_unique<kqservice::LocalService>(options);
        ASSERT_TRUE(service->start());
        client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
    }

    // One request as the program sends it; the answer.
    Json ask(const std::string& method, const Json& params, const std::string& token = "") {
        Json envelope = {{"head", {{"accessToken", token}}}, {"body", params}};
        auto res = client->Post("/api/" + method, envelope.dump(), "application/json");
        EXPECT_TRUE(res) << method;
        if (!res) return Json();
        EXPECT_EQ(res->status, 200) << method << " " << params.dump();
        Json answer = Json::parse(res->body, nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << method;
        return answer;
    }
    static std::string text(const Json& v) {
        return v.is_string() ? v.get<std::string>() : v.is_number_integer() ? std::to_string(v.get<long long>()) : "";
    }
    static std::string code(const Json& answer) { return text(answer.value("code", Json())); }
    static long long number(const Json& v) {
        return v.is_number() ? v.get<long long>() : v.is_string() ? std::atoll(v.get<std::string>().c_str()) : 0;
    }
    // The answer's data, expecting success.
    Json data(const std::string& method, const Json& params) {
        Json answer = ask(method, params);
        EXPECT_EQ(code(answer), "0") << method << " " << params.dump() << ": " << answer.value("message", Json());
        return answer.value("data", Json());
    }
    // Every page of a paged list, until a short page.
    Json allPages(const std::string& method, Json params, const char* key) {
        Json out = Json::array();
        for (int page = 1; page < 20; ++page) {
            params["pageIndex"] = std::to_string(page);
            Json d = data(method, params);
            const Json& list = key ? d.value(key, Json::array()) : d;
            for (const auto& r : list) out.push_back(r);
            if (list.size() < 20) break;
        }
        return out;
    }

    std::unique_ptr<kqservice::LocalService> service;
    std::unique_ptr<httplib::Client> client;
};

bool walkedFinished(const std::string& state) { return state == "21" || state == "22" || state == "23"; }

// Every place the lists name opens, and what each page counts agrees with
// what it lists.
TEST_F(SampleWalkTest, EveryListedPlaceOpensAndItsCountsAddUp) {
    std::map<std::string, Json> games;  // every game any list answers, by id
    std::set<std::string> teams, leagues;
    auto listGames = [&](const Json& list) {
        for (const auto& g : list) {
            games[text(g["gameId"])] = g;
            if (text(g["sportType"]) == "other") continue;  // a club's two sides, no teams of their own
            teams.insert(text(g["homeTeam"]["teamId"]));
            teams.insert(text(g["guestTeam"]["teamId"]));
        }
    };

    // The venues of every city and sport, each with its four pages.
    int venues = 0;
    const Json cities = data("BaseData/getUsefullCityList", {{"versionNo", "0"}})["allCities"];
    for (const auto& city : cities) {
        for (const char* sport : {"basketball", "football", "other"}) {
            Json list = allPages("BaseData/getCityStadiumList",
                                 {{"cityId", city["id"]}, {"sportType", sport}, {"lat", "0"}, {"lng", "0"}},
                                 "stadiumList");
            for (const auto& v : list) {
                const std::string id = text(v["stadiumId"]);
                SCOPED_TRACE("venue " + id);
                EXPECT_EQ(text(data("BaseData/getStadiumInfo", {{"stadiumId", id}})["stadiumId"]), id);
                EXPECT_FALSE(data("BaseData/getCourtList", {{"stadiumId", id}})["courtList"].empty());
                data("ClipInfo/getStadiumOverview", {{"stadiumId", id}, {"pageIndex", "1"}});
                Json own = allPages("QueryGameData/getStadiumGames", {{"stadiumId", id}, {"showInApp", 1}}, nullptr);
                for (const auto& g : own) EXPECT_EQ(text(g["stadiumInfo"]["stadiumId"]), id);
                listGames(own);
                ++venues;
            }
        }
    }
    EXPECT_GT(venues, 30);

    // The games tab's lists, the user's games and favourites.
    for (const char* sport : {"basketball", "football", "other"}) {
        for (const char* status : {"1", "2"}) {
            listGames(allPages("QueryGameData/getGames", {{"sportType", sport}, {"gameStatus", status}}, nullptr));
            listGames(allPages("my/getPlayerGames",
                               {{"userId", kWalkUser}, {"sportType", sport}, {"gameStatus", status}}, "games"));
        }
    }
    listGames(allPages("Favourite/getFavouriteGames", {{"userId", kWalkUser}}, "games"));

    // The leagues of every sport: their pages; the teams are the standings'.
    for (const char* sport : {"basketball", "football", "other"}) {
        const Json listed = data("QueryLeagueData/getLeagueList", {{"sportType", sport}, {"leagueId", "0"}})["leagues"];
        for (const auto& l : listed) leagues.insert(text(l["leagueId"]));
    }
    EXPECT_GT(leagues.size(), 20u);
    for (const auto& id : leagues) {
        SCOPED_TRACE("league " + id);
        const Json league = data("QueryLeagueData/getLeagueInfo", {{"leagueId", id}})["league"];
        data("QueryGameData/getLeaguePlayerStatistics", {{"leagueId", id}, {"sortName", "score"}});
        data("ClipInfo/getVideoesByLeagueId", {{"leagueId", id}});
        listGames(allPages("QueryLeagueData/getLeagueGames", {{"leagueId", id}}, "games"));
        std::multiset<std::string> named, standing;
        for (const auto& t : allPages("QueryGameData/getLeagueTeamsById", {{"leagueId", id}}, nullptr)) {
            named.insert(text(t["teamName"]));
            teams.insert(text(t["teamId"]));
        }
        for (const auto& group : data("QueryGameData/getLeagueTeamStatistics", {{"leagueId", id}}))
            for (const auto& line : group["teamStatistics"]) {
                standing.insert(text(line["teamName"]));
                EXPECT_EQ(number(line["totalRonda"]),
                          number(line["winRonda"]) + number(line["fairRonda"]) + number(line["loseRonda"]));
            }
        EXPECT_EQ(named, standing) << "the league's teams are its standings'";
        EXPECT_EQ(number(league["teamCount"]), static_cast<long long>(named.size()));
    }

    // The teams any list names (and those a search finds): their pages, and
    // a record that counts the games it lists.
    const Json listedTeams = data("QueryGameData/getTeams", Json::object())["teams"];
    for (const auto& t : listedTeams) teams.insert(text(t["teamId"]));
    for (const auto& t : allPages("Search/searchTeams", {{"keyword", ""}, {"sportType", "basketball"}}, "teamList"))
        teams.insert(text(t["teamId"]));
    EXPECT_GT(teams.size(), 20u);
    for (const auto& id : teams) {
        SCOPED_TRACE("team " + id);
        const Json index = data("QueryGameData/getTeamsRecordIndex", {{"teamId", id}, {"userId", kWalkUser}});
        const Json unfinished = allPages("QueryGameData/getTeamGames", {{"teamId", id}, {"gameStatus", 1}}, "games");
        const Json finished = allPages("QueryGameData/getTeamGames", {{"teamId", id}, {"gameStatus", 2}}, "games");
        listGames(unfinished);
        listGames(finished);
        EXPECT_EQ(number(index["gamesCountUnEnd"]), static_cast<long long>(unfinished.size()));
        EXPECT_EQ(number(index["gamesCountEnd"]), static_cast<long long>(finished.size()));
        const Json& sum = index["teamRecordSum"];
        EXPECT_EQ(number(sum.value("totalRonda", Json(0))), static_cast<long long>(finished.size()));
        long long won = 0, drawn = 0, lost = 0;
        for (const auto& g : finished) {
            EXPECT_TRUE(walkedFinished(text(g["gameMixStatus"])));
            const bool home = text(g["homeTeam"]["teamId"]) == id;
            const long long own = number(g[home ? "teamAScore" : "teamBScore"]);
            const long long other = number(g[home ? "teamBScore" : "teamAScore"]);
            (own > other ? won : own < other ? lost : drawn)++;
        }
        EXPECT_EQ(number(sum.value("winRonda", Json(0))), won);
        EXPECT_EQ(number(sum.value("loseRonda", Json(0))), lost);
        const char* statistics = text(index["team"]["sportType"]) == "football" ? "QueryGameData/getTeamFootballData"
                                                                                : "QueryGameData/getTeamBasketballData";
        data(statistics, {{"teamId", id}, {"pageIndex", "1"}});
        const Json players = data("QueryGameData/getTeamPlayers", {{"teamId", id}})["players"];
        EXPECT_EQ(number(index["team"]["playerCount"]), static_cast<long long>(players.size()));
        for (const auto& p : players) {
            const std::string phone = text(p["phoneNumber"]);
            EXPECT_EQ(phone.size(), 11u) << phone;
            EXPECT_EQ(phone.find_first_not_of("0123456789"), std::string::npos) << phone;
            EXPECT_EQ(text(data("QueryGameData/getTeamPlayerInfo",
                                {{"teamId", id}, {"playerId", p["playerId"]}})["player"]["playerId"]),
                      text(p["playerId"]));
        }
    }

    // Every game: its record, its events, its box score and clips.
    EXPECT_GT(games.size(), 60u);
    for (const auto& [id, listed] : games) {
        SCOPED_TRACE("game " + id);
        const Json g = data("QueryGameData/getGame", {{"gameId", id}})["game"];
        EXPECT_EQ(text(g["gameId"]), id);
        const std::string state = text(g["gameMixStatus"]), sport = text(g["sportType"]);
        const bool begun = state != "1" && state != "2";
        EXPECT_EQ(begun, !text(g["teamAScore"]).empty()) << "a score once begun, none before";
        data("Comment/getComments", {{"bizId", id}, {"commentId", "0"}, {"pageSize", "20"}});
        if (sport == "basketball" && begun) {
            const Json events = data("QueryGameData/getAppGameEventDescrips",
                                     {{"gameId", id}, {"autoId", "0"}, {"pageSize", "500"}, {"orderBy", "desc"}});
            const Json box = data("QueryGameData/getBasketballStatistics", {{"gameId", id}});
            if (walkedFinished(state)) {
                EXPECT_EQ(text(box["teamAScore"]), text(g["teamAScore"])) << "the box score's score is the game's";
                EXPECT_EQ(text(box["teamBScore"]), text(g["teamBScore"]));
                EXPECT_EQ(text(events["eventDescrips"][0]["eventId"]), "100") << "a finished game's last event";
            }
        } else if (sport == "football" && begun) {
            data("QueryGameData/getFootballEventDescrips",
                 {{"gameId", id}, {"pageIndex", "1"}, {"pageSize", "20"}, {"orderBy", "asc"}});
        }
        if (state == "21") {
            EXPECT_FALSE(
                data("ClipInfo/getGameOverVideoClips", {{"gameId", id}, {"pageIndex", "1"}})["videoList"].empty());
            const Json playback = data("ClipInfo/getPlayBackVideoClips", {{"gameId", id}})["videoList"];
            ASSERT_FALSE(playback.empty());
            EXPECT_EQ(text(playback[0]["type"]), "playback") << "the game's own replay first";
            for (const auto& clip : playback) EXPECT_EQ(text(clip["gameId"]), id) << "the game's own clips";
        }
    }
}

// The user's record counts the user's games, and the teams the user's.
TEST_F(SampleWalkTest, TheUsersRecordCountsTheUsersGames) {
    for (const char* sport : {"basketball", "football"}) {
        SCOPED_TRACE(sport);
        const Json index = data("my/getPlayerRecordIndex", {{"userId", kWalkUser}, {"sportType", sport}});
        const Json finished = allPages("my/getPlayerGames",
                                       {{"userId", kWalkUser}, {"sportType", sport}, {"gameStatus", 2}}, "games");
        const Json unfinished = allPages("my/getPlayerGames",
                                         {{"userId", kWalkUser}, {"sportType", sport}, {"gameStatus", 1}}, "games");
        EXPECT_EQ(number(index["gamesCountEnd"]), static_cast<long long>(finished.size()));
        EXPECT_EQ(number(index["gamesCountUnEnd"]), static_cast<long long>(unfinished.size()));
        const Json& career = std::string(sport) == "basketball" ? index["basketballCareerMax"]
                                                                : index["footballCareerSum"];
        EXPECT_EQ(number(career["goOnSum"]), static_cast<long long>(finished.size()));
        EXPECT_EQ(number(career["winRondaSum"]) + number(career["loseRondaSum"]),
                  static_cast<long long>(finished.size()));
        const char* lines = std::string(sport) == "basketball" ? "basketballStatisticsList" : "footballStatisticsList";
        const std::string method = std::string("my/getPlayer") +
                                   (std::string(sport) == "basketball" ? "Basketball" : "Football") + "Data";
        EXPECT_EQ(allPages(method, {{"userId", kWalkUser}}, lines).size(), finished.size());
        EXPECT_EQ(
            number(index["teamsCount"]),
            static_cast<long long>(
                data("my/getPlayerTeams", {{"userId", kWalkUser}, {"sportType", sport}, {"pageIndex", "1"}})["teams"]
                    .size()));
    }
}

// A search finds only what holds its word, on every tab, and a word that
// names nothing finds nothing.
TEST_F(SampleWalkTest, ASearchFindsOnlyWhatHoldsItsWord) {
    const std::map<std::string, std::vector<std::string>> names = {{"gameList", {"gameName"}},
                                                                   {"leagueList", {"leagueName"}},
                                                                   {"videoList", {"title", "stadiumName"}},
                                                                   {"teamList", {"teamName", "teamNameBrief"}},
                                                                   {"stadiumList", {"name"}}};
    auto holds = [&](const std::string& kind, const Json& r, const std::string& word) {
        std::vector<std::string> texts;
        for (const auto& key : names.at(kind)) texts.push_back(text(r.value(key, Json())));
        if (kind == "gameList") {
            for (const char* side : {"homeTeam", "guestTeam"})
                for (const char* key : {"teamName", "teamNameBrief"}) texts.push_back(text(r[side].value(key, Json())));
            texts.push_back(text(r["stadiumInfo"].value("name", Json())));
            if (r.contains("league")) texts.push_back(text(r["league"].value("leagueName", Json())));
        }
        for (const auto& t : texts)
            if (t.find(word) != std::string::npos) return true;
        return false;
    };
    const std::map<std::string, const char*> methods = {{"gameList", "Search/searchGames"},
                                                        {"leagueList", "Search/searchLeagues"},
                                                        {"videoList", "Search/searchVideos"},
                                                        {"teamList", "Search/searchTeams"},
                                                        {"stadiumList", "Search/searchStadium"}};
    struct Case {
        const char* word;
        const char* sport;
        std::set<std::string> kinds;  // the kinds that find something
    };
    for (const Case& c :
         {Case{"雷霆", "basketball", {"gameList", "videoList", "teamList"}},
          Case{"篮球", "basketball", {"gameList", "leagueList", "videoList", "teamList", "stadiumList"}},
          Case{"西湖", "football", {"gameList", "leagueList", "videoList", "teamList", "stadiumList"}},
          Case{"朝阳", "other", {"gameList", "videoList", "teamList", "stadiumList"}}, Case{"zzz", "basketball", {}}}) {
        SCOPED_TRACE(std::string(c.word) + " " + c.sport);
        const Json index = data("Search/searchIndex", {{"keyword", c.word}, {"sportType", c.sport}, {"pageIndex", 1}});
        for (const auto& [kind, method] : methods) {
            SCOPED_TRACE(kind);
            const Json all = allPages(method, {{"keyword", c.word}, {"sportType", c.sport}}, kind.c_str());
            EXPECT_EQ(!all.empty(), c.kinds.count(kind) > 0);
            EXPECT_EQ(index[kind].size(), std::min<size_t>(all.size(), 20));
            for (const auto& r : all) {
                EXPECT_TRUE(holds(kind, r, c.word)) << r.dump().substr(0, 200);
                if (kind != "stadiumList") EXPECT_EQ(text(r["sportType"]), c.sport);
            }
        }
    }
    // A team found by its word, on its second page.
    const Json teams = allPages("Search/searchTeams", {{"keyword", "篮球"}, {"sportType", "basketball"}}, "teamList");
    EXPECT_GT(teams.size(), 20u);
}

// Every write the program sends, then what answers from it: each write of
// the service's table is here.
TEST_F(SampleWalkTest, EveryWriteIsAnsweredFromTheKeptState) {
    auto players = [&](const std::string& team) {
        return data("QueryGameData/getTeamPlayers", {{"teamId", team}})["players"];
    };
    auto player = [&](const std::string& team, const std::string& id) {
        for (const auto& p : players(team))
            if (text(p["playerId"]) == id) return p;
        return Json();
    };
    auto with = [](Json who, const char* bizType, const std::string& id) {
        who["bizType"] = bizType;
        who["bizId"] = id;
        return who;
    };
    auto favourite = [&](const Json& who, const char* bizType, const std::string& id) {
        return text(data("Favourite/checkIsFavorite", with(who, bizType, id))["hasFavorite"]) == "1";
    };
    const Json sample = {{"userId", kWalkUser}, {"clientId", "DEVICE-A"}};
    const Json guestA = {{"clientId", "DEVICE-A"}}, guestB = {{"clientId", "DEVICE-B"}};
    std::string created;

    const std::map<std::string, std::function<void()>> writes = {
        {"GameCommand/addTeam",
         [&] {
             created = text(
                 data("GameCommand/addTeam",
                      {{"teamName", "晨光篮球队"}, {"sportType", "basketball"}, {"cityId", "330100"}})["teamId"]);
             EXPECT_EQ(text(data("QueryGameData/getTeamsRecordIndex", {{"teamId", created}})["team"]["teamName"]),
                       "晨光篮球队");
         }},
        {"GameCommand/updateTeamInfo",
         [&] {
             data("GameCommand/updateTeamInfo", {{"teamId", "202"}, {"teamName", "西湖旋风篮球队"}});
             EXPECT_EQ(data("QueryGameData/getTeamsRecordIndex", {{"teamId", "202"}})["team"]["teamName"],
                       "西湖旋风篮球队");
         }},
        {"GameCommand/applyForAddTeam",
         [&] {
             data("GameCommand/applyForAddTeam", {{"teamId", "202"}, {"userId", kWalkUser}, {"memo", "周末有空"}});
             EXPECT_EQ(text(data("QueryGameData/getTeamsRecordIndex", {{"teamId", "202"}})["applyState"]), "1");
         }},
        {"GameCommand/agreeOrRefuseApply",
         [&] {
             data("GameCommand/agreeOrRefuseApply", {{"teamId", "202"}, {"userId", kWalkUser}, {"applyState", "1"}});
             EXPECT_FALSE(player("202", kWalkUser).is_null());
         }},
        {"GameCommand/deleteTeamPlayer",
         [&] {
             data("GameCommand/deleteTeamPlayer", {{"teamId", "201"}, {"playerIds", {"20102"}}});
             EXPECT_TRUE(player("201", "20102").is_null());
         }},
        {"GameCommand/quitTeam",
         [&] {
             data("GameCommand/quitTeam", {{"teamId", "202"}, {"userId", kWalkUser}});
             EXPECT_TRUE(player("202", kWalkUser).is_null());
         }},
        {"QueryGameData/updatePlayerInfo",
         [&] {
             data("QueryGameData/updatePlayerInfo",
                  {{"teamId", "201"}, {"playerNum", "7"}, {"userId", kWalkUser}, {"playerId", kWalkUser}});
             EXPECT_EQ(text(player("201", kWalkUser)["playerNumber"]), "7");
             EXPECT_EQ(text(data("QueryGameData/getTeamPlayerInfo",
                                 {{"teamId", "201"}, {"playerId", kWalkUser}})["player"]["playerNumber"]),
                       "7");
             EXPECT_NE(
                 code(ask("QueryGameData/updatePlayerInfo",
                          {{"teamId", "201"}, {"playerNum", "abc"}, {"userId", kWalkUser}, {"playerId", kWalkUser}})),
                 "0");
         }},
        {"Favourite/addBizFavorite",
         [&] {
             EXPECT_FALSE(favourite(guestA, "4", "202")) << "a new guest has no favourites";
             ask("Favourite/addBizFavorite", with(guestA, "4", "202"));
             EXPECT_TRUE(favourite(guestA, "4", "202"));
             EXPECT_FALSE(favourite(guestB, "4", "202")) << "another device's";
             EXPECT_FALSE(favourite(sample, "4", "202")) << "the user's";
         }},
        {"Favourite/removeBizFavorite",
         [&] {
             EXPECT_TRUE(favourite(sample, "4", "201"));
             ask("Favourite/removeBizFavorite", with(sample, "4", "201"));
             EXPECT_FALSE(favourite(sample, "4", "201"));
         }},
        {"my/updateUserInfo",
         [&] {
             Json user = data("my/getUserInfo", {{"accountId", kWalkUser}, {"accountType", "1"}});
             user["alias"] = "晨跑的小王";
             data("my/updateUserInfo", {{"user", user}});
             EXPECT_EQ(data("my/getUserInfo", {{"accountId", kWalkUser}, {"accountType", "1"}})["alias"], "晨跑的小王");
             EXPECT_EQ(player("201", kWalkUser)["playerName"], "晨跑的小王") << "the captain in the squad";
         }},
        {"my/setUserPhoto",
         [&] {
             const std::string photo = text(
                 data("my/setUserPhoto", {{"userId", kWalkUser}, {"photoData", "iVBORw0KGgo="}})["photoUrl"]);
             EXPECT_EQ(data("my/getUserInfo", {{"accountId", kWalkUser}, {"accountType", "1"}})["photoUrl"], photo);
         }},
        {"Comment/addComments",
         [&] {
             EXPECT_EQ(
                 code(ask("Comment/addComments", {{"bizId", "5012"}, {"content", "好球"}, {"userId", kWalkUser}})),
                 "0");
             EXPECT_EQ(data("Comment/getComments", {{"bizId", "5012"}, {"commentId", "0"}})[0]["content"], "好球");
         }},
        {"Account/registerUser",
         [&] {
             const Json made = data("Account/registerUser",
                                    {{"phone", "13912345678"}, {"favoriteSportType", "football"}});
             const std::string id = text(made["userId"]), token = text(made["token"]);
             EXPECT_NE(id, kWalkUser);
             EXPECT_EQ(text(ask("Auth/validateToken", {{"token", token}}, token)["data"]["userId"]), id);
             const Json profile = data("my/getUserInfo", {{"accountId", id}, {"accountType", "1"}});
             EXPECT_EQ(profile["phone"], "13912345678");
             EXPECT_EQ(profile["favoriteSportType"], "football");
             EXPECT_EQ(number(data("my/getPlayerRecordIndex",
                                   {{"userId", id}, {"sportType", "basketball"}})["gamesCountEnd"]),
                       0);
             EXPECT_EQ(text(data("Auth/loginUser", {{"phone", "13912345678"}, {"password", "x"}})["userId"]), id);
             EXPECT_NE(code(ask("Account/registerUser", {{"phone", "13912345678"}})), "0") << "registered already";
         }},
        {"Praise/addBizPraise",
         [&] {
             const long long before = number(data("QueryGameData/getGame", {{"gameId", "5001"}})["game"]["praiseNum"]);
             data("Praise/addBizPraise", {{"bizId", "5001"}, {"clientId", "DEVICE-A"}, {"bizType", "2"}});
             const Json check = data("Praise/checkIsPraise", {{"bizId", "5001"}, {"clientId", "DEVICE-A"}});
             EXPECT_EQ(text(check["hasPraise"]), "1");
             EXPECT_EQ(number(check["praiseNum"]), before + 1);
             EXPECT_EQ(number(data("QueryGameData/getGame", {{"gameId", "5001"}})["game"]["praiseNum"]), before + 1);
         }},
        {"Praise/removeBizPraise",
         [&] {
             data("Praise/removeBizPraise", {{"bizId", "5001"}, {"clientId", "DEVICE-A"}, {"bizType", "2"}});
             EXPECT_EQ(text(data("Praise/checkIsPraise", {{"bizId", "5001"}, {"clientId", "DEVICE-A"}})["hasPraise"]),
                       "0");
         }},
        {"Push/setMsgReadable",
         [&] {
             EXPECT_GT(number(data("Push/getMyUnreadMsgCount", {{"userId", kWalkUser}})["totalCount"]), 0);
             data("Push/setMsgReadable", {{"userId", kWalkUser}, {"readFlag", "1"}});
             EXPECT_EQ(number(data("Push/getMyUnreadMsgCount", {{"userId", kWalkUser}})["totalCount"]), 0);
         }},
    };
    std::set<std::string> table;
    for (const auto& [name, lists] : kqservice::SampleWorld::changes()) table.insert(name);
    std::set<std::string> walked;
    for (const auto& [name, check] : writes) walked.insert(name);
    EXPECT_EQ(walked, table) << "every write of the service's table is walked here";
    for (const char* name :
         {"GameCommand/addTeam", "GameCommand/updateTeamInfo", "GameCommand/applyForAddTeam",
          "GameCommand/agreeOrRefuseApply", "GameCommand/deleteTeamPlayer", "GameCommand/quitTeam",
          "QueryGameData/updatePlayerInfo", "Favourite/addBizFavorite", "Favourite/removeBizFavorite",
          "my/updateUserInfo", "my/setUserPhoto", "Comment/addComments", "Account/registerUser", "Praise/addBizPraise",
          "Praise/removeBizPraise", "Push/setMsgReadable"}) {
        SCOPED_TRACE(name);
        writes.at(name)();
    }
}

}  // namespace
