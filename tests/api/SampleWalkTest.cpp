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

#include <cstdlib>
#include <functional>
#include <limits>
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
        options.heldClock = true;  // each moment read whole
        service = std::make_unique<kqservice::LocalService>(options);
        ASSERT_TRUE(service->start());
        client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
        // The first request reads the whole world (seconds on a busy machine).
        client->set_read_timeout(120, 0);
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
        noteViews(answer.value("data", Json()), method);
        return answer.value("data", Json());
    }
    // Notes the view count of every video an answer holds (by its "videoId",
    // else its "id"), with the first answer that gave each count.
    void noteViews(const Json& v, const std::string& method) {
        if (v.is_object()) {
            if (v.contains("viewCount")) {
                const std::string id = text(v.contains("videoId") ? v["videoId"] : v.value("id", Json()));
                viewCounts[id].emplace(number(v["viewCount"]), method);
            }
            for (const auto& [key, value] : v.items()) noteViews(value, method);
        } else if (v.is_array()) {
            for (const auto& value : v) noteViews(value, method);
        }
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

    // Every venue the venue lists hold, of every city and sport.
    std::set<std::string> everyVenue() {
        std::set<std::string> venues;
        const Json cities = data("BaseData/getUsefullCityList", {{"versionNo", "0"}})["allCities"];
        for (const auto& city : cities)
            for (const char* sport : {"basketball", "football", "other"})
                for (const auto& v : allPages(
                         "BaseData/getCityStadiumList",
                         {{"cityId", city["id"]}, {"sportType", sport}, {"lat", "0"}, {"lng", "0"}}, "stadiumList"))
                    venues.insert(text(v["stadiumId"]));
        return venues;
    }

    // Opens every place the lists name and checks what each counts.
    void walkEverything();
    // From `from` seconds after the start to `run`, every `step`: a live
    // basketball game is on, and the games that were live end well.
    void liveAllAlong(double from, double run, double step);

    std::unique_ptr<kqservice::LocalService> service;
    std::unique_ptr<httplib::Client> client;
    // Every video's view counts in the answers read so far.
    std::map<std::string, std::map<long long, std::string>> viewCounts;
};

bool walkedFinished(const std::string& state) { return state == "21" || state == "22" || state == "23"; }
bool walkedLive(const std::string& state) { return state == "11" || state == "12" || state == "13" || state == "14"; }

// Every place the lists name opens, and what each page counts agrees with
// what it lists: at the start and later in a run, once the games live at
// the start have ended and others begun.
TEST_F(SampleWalkTest, EveryListedPlaceOpensAndItsCountsAddUp) {
    for (double later : {0.0, 2700.0, 5 * 3600.0}) {
        service->passTime(later);
        SCOPED_TRACE("at " + std::to_string(static_cast<long long>(service->sinceStart())) + " s");
        walkEverything();
    }
}

void SampleWalkTest::walkEverything() {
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
        const bool football = text(index["team"]["sportType"]) == "football";
        const char* statistics = football ? "QueryGameData/getTeamFootballData" : "QueryGameData/getTeamBasketballData";
        // Every line of a game holds each figure the team's record page
        // shows in its columns.
        static const std::vector<std::string> footballColumns = {
            "goal",        "shoot",    "shootingOn", "cornerKickGoal", "foul",   "offSite",  "foulYellowCard",
            "foulRedCard", "passBall", "ownGoal",    "penaltiesGoal",  "steals", "intercept"};
        static const std::vector<std::string> basketballColumns = {
            "score", "assist", "backboard", "threePointShotHit", "twoPointShotHit", "foul", "turnover"};
        const Json lines = data(
            statistics,
            {{"teamId", id}, {"pageIndex", "1"}})[football ? "footballStatisticsList" : "basketballStatisticsList"];
        for (const auto& line : lines)
            for (const auto& key : football ? footballColumns : basketballColumns)
                EXPECT_TRUE(line.contains(key)) << "game " << text(line["gameId"]) << " has no " << key;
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

// At every moment of a long run a live basketball game is on, its events
// coming out from its own start; no game stays in progress without new
// events; a game that ends moves to the finished lists and counts in its
// teams' records.
TEST_F(SampleWalkTest, ALiveGameIsOnAtEveryMomentOfALongRun) { liveAllAlong(0, 20 * 3600, 300); }

// ... and days later: the chain of live games begins again as its last game
// ends, its games new ones, for as long as the service runs.
TEST_F(SampleWalkTest, ALiveGameIsOnDaysLater) { liveAllAlong(22 * 3600, 4 * 24 * 3600, 900); }

void SampleWalkTest::liveAllAlong(double from, double run, double step) {
    struct Seen {
        size_t events = 0;
        double since = 0;  // the moment its events last grew
    };
    std::map<std::string, Seen> live;        // games seen live: events out
    std::map<std::string, Json> ended;       // games seen live, then over
    std::map<std::string, double> liveFrom;  // every sport's games seen live: when first
    std::string lastStart;                   // the start of the latest basketball game seen live
    service->passTime(from);
    for (double t = from; t <= run; t += step) {
        if (t > from) service->passTime(step);
        SCOPED_TRACE("at " + std::to_string(static_cast<long long>(t)) + " s");
        int basketball = 0;
        for (const char* sport : {"basketball", "football", "other"}) {
            for (const auto& g :
                 allPages("QueryGameData/getGames", {{"sportType", sport}, {"gameStatus", "1"}}, nullptr)) {
                const std::string id = text(g["gameId"]);
                if (!walkedLive(text(g["gameMixStatus"]))) {
                    EXPECT_FALSE(live.count(id) || liveFrom.count(id)) << id << " was live and is listed as not begun";
                    continue;
                }
                // No game of any sport stays in progress: each ends within
                // two hours of being seen live.
                EXPECT_LE(t - liveFrom.emplace(id, t).first->second, 2 * 3600) << id << " stays in progress";
                if (std::string(sport) == "other") continue;  // no events of its own
                const bool isBasketball = std::string(sport) == "basketball";
                const Json events = data(isBasketball ? "QueryGameData/getAppGameEventDescrips"
                                                      : "QueryGameData/getFootballEventDescrips",
                                         {{"gameId", id}, {"autoId", "0"}, {"pageSize", "500"}, {"orderBy", "asc"}})
                                        .value("eventDescrips", Json::array());
                ASSERT_FALSE(events.empty()) << id << " is live without events";
                EXPECT_NE(text(events.back()["eventId"]), "100") << id << " is over and listed as live";
                EXPECT_EQ(number(events.back()["teamAScore"]), number(g["teamAScore"])) << id;
                EXPECT_EQ(number(events.back()["teamBScore"]), number(g["teamBScore"])) << id;
                if (isBasketball) {
                    ++basketball;
                    if (!live.count(id)) {
                        EXPECT_EQ(text(events.front()["eventId"]), "21") << id << " begins with its first period";
                        // Each game that goes live is a new one, begun after those before it.
                        const std::string start = text(g["startTime"]).substr(0, 16);
                        if (t > from) EXPECT_GT(start, lastStart) << id << " begins after the game before it";
                        lastStart = std::max(lastStart, start);
                    }
                }
                Seen& seen = live[id];
                if (events.size() != seen.events) seen = {events.size(), t};
                EXPECT_LE(t - seen.since, 600) << id << " is in progress without new events";
            }
        }
        EXPECT_GE(basketball, 1) << "a live basketball game is on";
        for (const auto& g :
             allPages("QueryGameData/getGames", {{"sportType", "basketball"}, {"gameStatus", "2"}}, nullptr)) {
            const std::string id = text(g["gameId"]);
            if (live.count(id) && !ended.count(id)) ended[id] = g;
        }
    }
    EXPECT_GT(ended.size(), 20u) << "games begin and end all day";
    // The games that ended are in their teams' finished lists and records.
    for (const auto& [id, g] : ended) {
        SCOPED_TRACE("game " + id);
        EXPECT_TRUE(walkedFinished(text(data("QueryGameData/getGame", {{"gameId", id}})["game"]["gameMixStatus"])));
        for (const char* side : {"homeTeam", "guestTeam"}) {
            const std::string team = text(g[side]["teamId"]);
            bool listed = false;
            for (const auto& f : allPages("QueryGameData/getTeamGames", {{"teamId", team}, {"gameStatus", 2}}, "games"))
                listed = listed || text(f["gameId"]) == id;
            EXPECT_TRUE(listed) << "in the finished games of " << team;
            for (const auto& u : allPages("QueryGameData/getTeamGames", {{"teamId", team}, {"gameStatus", 1}}, "games"))
                EXPECT_NE(text(u["gameId"]), id) << "not among the games to come of " << team;
        }
    }
}

// A live page's poller asks for the events after its cursor, newest first,
// a hundred at a time, and stops once the answer says the game is over: an
// answer that leaves newer events for the next poll says the game goes on,
// so the poller reads on to the last event (its score the game's) before
// the game ends for it. Here the page polled once at the game's first event,
// went away and came back once the game was over.
TEST_F(SampleWalkTest, APollerReadsAGamePlayedOutToItsLastEvent) {
    service->passTime(3 * 3600);  // 5013 and 5017 over, each with more than a hundred events
    for (const char* id : {"5013", "5017"}) {
        SCOPED_TRACE(std::string("game ") + id);
        const Json game = data("QueryGameData/getGame", {{"gameId", id}})["game"];
        ASSERT_TRUE(walkedFinished(text(game["gameMixStatus"])));
        const Json first = data("QueryGameData/getAppGameEventDescrips",
                                {{"gameId", id}, {"pageIndex", "1"}, {"pageSize", "1"}, {"orderBy", "asc"}});
        std::string cursor = text(first["eventDescrips"][0]["autoId"]), state;
        Json newest;
        for (int poll = 0; poll < 10 && !walkedFinished(state); ++poll) {
            const Json answer = data(
                "QueryGameData/getAppGameEventDescrips",
                {{"gameId", id}, {"pageSize", "100"}, {"pageIndex", "1"}, {"autoId", cursor}, {"orderBy", "desc"}});
            state = text(answer["gameMixStatus"]);
            const Json& events = answer["eventDescrips"];
            if (poll == 0) EXPECT_EQ(events.size(), 100u) << "more than a hundred events out";
            if (events.empty()) continue;
            newest = events[0];
            cursor = text(events[0]["autoId"]);
        }
        EXPECT_TRUE(walkedFinished(state)) << "over for the poller at last";
        EXPECT_EQ(text(newest["eventId"]), "100") << "the poller read the last event before the game ended for it";
        EXPECT_EQ(number(newest["teamAScore"]), number(game["teamAScore"]));
        EXPECT_EQ(number(newest["teamBScore"]), number(game["teamBScore"]));
    }
}

// What a game's live page and the replay player ask of the service, asked
// as they ask it, a row each over every game of the games tab, at the start
// and later in a run: the poller's first answer (cursor "0", newest first)
// is the newest events, whose score is the one the list shows, and from an
// older cursor it reads every event after it, none skipped; a football
// game's events answer the poller as they answer its events tab; a game's
// clips are the player's related list, each clip its clip lists open a
// whole record there (its address and its date).
TEST_F(SampleWalkTest, EveryGameAnswersItsLivePageAndItsPlayerAsTheyAsk) {
    auto allEvents = [&](const char* method, const std::string& id) {
        return data(method, {{"gameId", id}, {"pageIndex", "1"}, {"pageSize", "1000"}, {"orderBy", "asc"}})
            .value("eventDescrips", Json::array());
    };
    auto poll = [&](const char* method, const std::string& id, const std::string& cursor) {
        return data(method,
                    {{"gameId", id}, {"pageSize", "100"}, {"pageIndex", "1"}, {"autoId", cursor}, {"orderBy", "desc"}})
            .value("eventDescrips", Json::array());
    };
    auto ids = [](const Json& events) {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(text(e["autoId"]));
        return out;
    };
    struct Row {
        const char* what;
        std::function<bool(const Json& game)> applies;
        std::function<void(const std::string& id, const Json& game)> check;
    };
    auto begun = [](const Json& g) {
        const std::string state = text(g["gameMixStatus"]), sport = text(g["sportType"]);
        return state != "1" && state != "2" && (sport == "basketball" || sport == "football");
    };
    int pagesOverAHundred = 0;
    const std::vector<Row> rows = {
        {"the poller opens on the newest events and reads on from a cursor, none skipped", begun,
         [&](const std::string& id, const Json& g) {
             const char* method = text(g["sportType"]) == "football" ? "QueryGameData/getFootballEventDescrips"
                                                                     : "QueryGameData/getAppGameEventDescrips";
             const Json all = allEvents(method, id);
             ASSERT_FALSE(all.empty());
             const size_t n = all.size(), shown = std::min<size_t>(n, 100);
             if (n > 100) ++pagesOverAHundred;
             const Json first = poll(method, id, "0");
             std::vector<std::string> newest;
             for (size_t k = 0; k < shown; ++k) newest.push_back(text(all[n - 1 - k]["autoId"]));
             EXPECT_EQ(ids(first), newest)
                 << "the first answer: the newest " << shown << " of " << n << ", newest first";
             if (walkedLive(text(g["gameMixStatus"])) && !first.empty()) {
                 EXPECT_EQ(number(first[0]["teamAScore"]), number(g["teamAScore"])) << "the list's score";
                 EXPECT_EQ(number(first[0]["teamBScore"]), number(g["teamBScore"])) << "the list's score";
                 // The clock over a football game's picture (the newest
                 // event's time in the game and the time since its moment)
                 // stays within the 90 minutes while the game runs.
                 const std::string eventId = text(first[0]["eventId"]);
                 if (text(g["sportType"]) == "football" && eventId != "24" && eventId != "26") {
                     const auto since = static_cast<long long>(service->sinceStart());
                     const long long latest = since + static_cast<long long>(first[0].value("eventTime", 0.0)) -
                                              90 * 60;
                     const std::string bound = kqservice::LocalService::fillIn(
                         "{{SEC" + std::string(latest < 0 ? "-" : "+") + std::to_string(std::llabs(latest)) + "}}", "",
                         service->worldNow());
                     EXPECT_GE(text(first[0]["eventAbsoluteTime"]).substr(0, 19), bound)
                         << "the clock past 90 minutes at " << first[0].value("eventTime", 0.0) << " s in the game";
                 }
             }
             // From an older cursor (a page that went away and came back),
             // every event after it, oldest pages first.
             const size_t from = n > 250 ? n - 250 : 0;
             std::vector<std::string> read, after;
             for (size_t k = from + 1; k < n; ++k) after.push_back(text(all[k]["autoId"]));
             std::string cursor = text(all[from]["autoId"]);
             for (int polls = 0; polls < 10; ++polls) {
                 const Json events = poll(method, id, cursor);
                 if (events.empty()) break;
                 for (size_t k = events.size(); k-- > 0;) read.push_back(text(events[k]["autoId"]));
                 cursor = text(events[0]["autoId"]);
             }
             EXPECT_EQ(read, after) << "every event after the cursor " << text(all[from]["autoId"]);
         }},
        {"a football game's events answer its poller as they answer its events tab",
         [&](const Json& g) { return begun(g) && text(g["sportType"]) == "football"; },
         [&](const std::string& id, const Json&) {
             const Json tab = allEvents("QueryGameData/getFootballEventDescrips", id);
             EXPECT_FALSE(tab.empty());
             EXPECT_EQ(ids(allEvents("QueryGameData/getAppGameEventDescrips", id)), ids(tab));
             const Json status = data("QueryGameData/getAppGameEventDescrips", {{"gameId", id}, {"autoId", "0"}});
             EXPECT_EQ(text(status["gameMixStatus"]), text(data("QueryGameData/getFootballEventDescrips",
                                                                {{"gameId", id}, {"autoId", "0"}})["gameMixStatus"]));
         }},
        {"every clip a game's clip lists open is a whole record of the player's related list",
         [](const Json&) { return true; },
         [&](const std::string& id, const Json& g) {
             const Json listed =
                 walkedFinished(text(g["gameMixStatus"]))
                     ? allPages("ClipInfo/getGameOverVideoClips", {{"gameId", id}, {"pageSize", "20"}}, "videoList")
                     : data("ClipInfo/getGameInVideoClips", {{"gameId", id}, {"videoId", "0"}})["videoList"];
             if (listed.empty()) return;
             const Json answer = ask("ClipInfo/getGameClips", {{"gameId", id}, {"clientId", "DEVICE-A"}});
             const Json related = answer.value("data", Json::object()).value("videoClipses", Json::array());
             std::map<std::string, Json> byId;
             for (const auto& r : related) byId[text(r.contains("videoId") ? r["videoId"] : r["id"])] = r;
             for (const auto& clip : listed) {
                 const std::string clipId = text(clip["videoId"]);
                 SCOPED_TRACE("clip " + clipId);
                 ASSERT_TRUE(byId.count(clipId)) << "in the related list";
                 const Json& r = byId[clipId];
                 EXPECT_EQ(text(r["title"]), text(clip["title"]));
                 EXPECT_EQ(text(r["date"]), text(clip["date"]));
                 EXPECT_FALSE(text(r["path"]).empty()) << "an address to play";
                 EXPECT_FALSE(r.value("videoPaths", Json::array()).empty());
             }
         }},
    };
    for (double later : {0.0, 2700.0, 3 * 3600.0}) {
        service->passTime(later);
        SCOPED_TRACE("at " + std::to_string(static_cast<long long>(service->sinceStart())) + " s");
        std::map<std::string, Json> games;
        for (const char* sport : {"basketball", "football", "other"})
            for (const char* status : {"1", "2"})
                for (const auto& g :
                     allPages("QueryGameData/getGames", {{"sportType", sport}, {"gameStatus", status}}, nullptr))
                    games[text(g["gameId"])] = g;
        ASSERT_GT(games.size(), 30u);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.what);
            int walked = 0;
            for (const auto& [id, g] : games) {
                if (!row.applies(g)) continue;
                SCOPED_TRACE("game " + id);
                row.check(id, g);
                ++walked;
            }
            EXPECT_GT(walked, 2);
        }
    }
    EXPECT_GT(pagesOverAHundred, 0) << "games with more than a page of events";
}

// Every list asked for one sport answers that sport only.
TEST_F(SampleWalkTest, EveryListOfASportHoldsThatSportOnly) {
    struct List {
        const char* method;
        Json params;
        const char* key;  // the list in the data; none: the data
    };
    auto withUser = [&](Json p) {
        p["userId"] = kWalkUser;
        return p;
    };
    // The sport of a record as the program names them.
    auto sportOf = [](const Json& r) {
        const std::string code = text(r.value("sportType", Json()));
        return code == "basketball" || code == "football" ? code : std::string("other");
    };
    for (const char* sport : {"basketball", "football", "other"}) {
        SCOPED_TRACE(sport);
        const Json s = {{"sportType", sport}};
        const std::vector<List> lists = {
            {"QueryGameData/getTeams", s, "teams"},
            {"ClipInfo/getVideoClipsByDay", s, "clipVideoDTOList"},
            {"my/getMyVideoClips", withUser(s), nullptr},
            {"QueryGameData/getGames", Json{{"sportType", sport}, {"gameStatus", "1"}}, nullptr},
            {"QueryGameData/getGames", Json{{"sportType", sport}, {"gameStatus", "2"}}, nullptr},
            {"my/getPlayerGames", withUser(Json{{"sportType", sport}, {"gameStatus", "1"}}), "games"},
            {"my/getPlayerGames", withUser(Json{{"sportType", sport}, {"gameStatus", "2"}}), "games"},
            {"my/getPlayerTeams", withUser(s), "teams"},
        };
        for (const auto& list : lists) {
            SCOPED_TRACE(std::string(list.method) + " " + list.params.dump());
            for (const auto& r : allPages(list.method, list.params, list.key)) {
                EXPECT_EQ(sportOf(r), sport) << r.dump().substr(0, 160);
            }
        }
        const Json leagues = data("QueryLeagueData/getLeagueList",
                                  {{"sportType", sport}, {"leagueId", "0"}})["leagues"];
        for (const auto& l : leagues) EXPECT_EQ(sportOf(l), sport);
        // Every team that plays a game of the sport is among its teams (a
        // badminton game is between two sides of one club, not two teams).
        if (std::string(sport) == "other") continue;
        std::set<std::string> listed;
        for (const auto& t : allPages("QueryGameData/getTeams", s, "teams")) listed.insert(text(t["teamId"]));
        for (const char* status : {"1", "2"})
            for (const auto& g :
                 allPages("QueryGameData/getGames", {{"sportType", sport}, {"gameStatus", status}}, nullptr))
                for (const char* side : {"homeTeam", "guestTeam"})
                    EXPECT_TRUE(listed.count(text(g[side]["teamId"])))
                        << text(g[side]["teamName"]) << " plays " << text(g["gameId"]) << " but is not listed";
    }
    // The teams of the current sport: a basketball fan's list is of
    // basketball teams and has some.
    EXPECT_FALSE(data("QueryGameData/getTeams", {{"sportType", "basketball"}})["teams"].empty());
}

// A venue's videos are the recordings of its own games: a table of every
// venue's games against its videos. Each video is the replay of one of the
// games it lists (those finished with a recording), and each such game's
// replay is among its videos; no two venues share a video. A venue that
// lists videos lists games; 浦东运动中心 has more than a page of them.
TEST_F(SampleWalkTest, EveryVenuesVideosAreTheRecordingsOfItsGames) {
    const std::set<std::string> venues = everyVenue();
    ASSERT_GT(venues.size(), 30u);
    std::map<std::string, std::string> videoOwner;  // video id: the venue listing it
    std::map<std::string, size_t> recorded;         // venue: its games with a recording
    for (const auto& id : venues) {
        SCOPED_TRACE("venue " + id);
        const Json videos = allPages("ClipInfo/getStadiumOverview", {{"stadiumId", id}}, "videos");
        const Json games = allPages("QueryGameData/getStadiumGames", {{"stadiumId", id}, {"showInApp", 1}}, nullptr);
        std::set<std::string> replays, shown;
        for (const auto& g : games)
            if (text(g["gameMixStatus"]) == "21" && g["playbackVideo"].is_object())
                replays.insert(text(g["playbackVideo"]["id"]));
        for (const auto& v : videos) {
            const std::string vid = text(v["id"]);
            shown.insert(vid);
            EXPECT_TRUE(replays.count(vid))
                << "video " << vid << " (" << text(v["title"]) << ") is the recording of none of its games";
            const auto [it, fresh] = videoOwner.emplace(vid, id);
            EXPECT_TRUE(fresh) << "video " << vid << " is listed by venue " << it->second << " too";
        }
        EXPECT_EQ(shown, replays) << "its games' recordings are its videos";
        if (!videos.empty()) EXPECT_FALSE(games.empty()) << "it lists videos and no games";
        recorded[id] = replays.size();
    }
    EXPECT_GT(recorded["103"], 20u) << "浦东运动中心's videos fill more than a page";
}

// A device that never praised a game reads "0" and may praise it once; the
// count then rises by one for every asker, in every record of the game.
TEST_F(SampleWalkTest, EachDevicePraisesAGameOnce) {
    std::set<std::string> ids;
    for (const char* sport : {"basketball", "football", "other"})
        for (const char* status : {"1", "2"})
            for (const auto& g :
                 allPages("QueryGameData/getGames", {{"sportType", sport}, {"gameStatus", status}}, nullptr))
                ids.insert(text(g["gameId"]));
    ASSERT_GT(ids.size(), 30u);
    auto check = [&](const std::string& id, const char* device) {
        return data("Praise/checkIsPraise", {{"bizId", id}, {"bizType", "2"}, {"clientId", device}});
    };
    for (const auto& id : ids) {
        SCOPED_TRACE("game " + id);
        const Json before = check(id, "NEW-DEVICE");
        EXPECT_EQ(text(before["hasPraise"]), "0") << "a device that never praised it";
        const long long count = number(data("QueryGameData/getGame", {{"gameId", id}})["game"]["praiseNum"]);
        EXPECT_EQ(number(before["praiseNum"]), count);
        data("Praise/addBizPraise", {{"bizId", id}, {"bizType", "2"}, {"clientId", "NEW-DEVICE"}});
        data("Praise/addBizPraise", {{"bizId", id}, {"bizType", "2"}, {"clientId", "NEW-DEVICE"}});
        EXPECT_EQ(text(check(id, "NEW-DEVICE")["hasPraise"]), "1");
        const Json other = check(id, "OTHER-DEVICE");
        EXPECT_EQ(text(other["hasPraise"]), "0") << "another device's";
        EXPECT_EQ(number(other["praiseNum"]), count + 1) << "once, for every asker";
        EXPECT_EQ(number(data("QueryGameData/getGame", {{"gameId", id}})["game"]["praiseNum"]), count + 1);
    }
}

// A player's box-score columns counted from the game's events, as the
// statistics tab should show them: each event of a player adds to its
// columns.
std::map<std::string, std::map<std::string, long long>> countedFromEvents(const Json& events) {
    static const std::map<std::string, std::vector<std::pair<std::string, long long>>> kAdds = {
        {"1", {{"score", 1}, {"onePointMade", 1}, {"onePointTried", 1}}},
        {"5", {{"score", 2}, {"twoPointMade", 1}, {"twoPointTried", 1}}},
        {"6", {{"score", 3}, {"threePointMade", 1}, {"threePointTried", 1}}},
        {"9", {{"twoPointTried", 1}}},
        {"10", {{"threePointTried", 1}}},
        {"20", {{"backboard", 1}}},
        {"3", {{"assist", 1}}},
        {"19", {{"steal", 1}}},
        {"18", {{"foul", 1}}},
        {"17", {{"turnover", 1}}},
        {"150", {{"blocking", 1}}}};
    std::map<std::string, std::map<std::string, long long>> out;
    for (const auto& e : events) {
        const std::string player = e.value("playerAId", std::string());
        auto it = kAdds.find(e.value("eventId", std::string()));
        if (player.empty() || it == kAdds.end()) continue;
        for (const auto& [key, n] : it->second) out[player][key] += n;
    }
    return out;
}

// Every box score agrees with its game's events column by column, at the
// start and later in a run (a live game's as its events come out), and the
// user's per-game record is the user's row of each game's box score.
TEST_F(SampleWalkTest, EveryBoxScoreIsCountedFromItsEvents) {
    for (double later : {0.0, 600.0, 3 * 3600.0}) {
        service->passTime(later);
        SCOPED_TRACE("at " + std::to_string(static_cast<long long>(service->sinceStart())) + " s");
        std::set<std::string> ids;
        for (const char* status : {"1", "2"})
            for (const auto& g :
                 allPages("QueryGameData/getGames", {{"sportType", "basketball"}, {"gameStatus", status}}, nullptr))
                if (text(g["gameMixStatus"]) != "1" && text(g["gameMixStatus"]) != "2") ids.insert(text(g["gameId"]));
        ASSERT_GT(ids.size(), 20u);
        std::map<std::string, Json> userRows;  // the user's row of each game
        for (const auto& id : ids) {
            SCOPED_TRACE("game " + id);
            const Json events = data("QueryGameData/getAppGameEventDescrips",
                                     {{"gameId", id}, {"autoId", "0"}, {"pageSize", "1000"}, {"orderBy", "asc"}})
                                    .value("eventDescrips", Json::array());
            const Json box = data("QueryGameData/getBasketballStatistics", {{"gameId", id}});
            const auto counted = countedFromEvents(events);
            std::set<std::string> columnsSeen;
            for (const auto& row : box["statisticsList"]) {
                const std::string player = text(row["playerId"]);
                SCOPED_TRACE("player " + player + " " + text(row["playerName"]));
                auto c = counted.count(player) ? counted.at(player) : std::map<std::string, long long>();
                for (const char* key : {"score", "backboard", "assist", "steal", "foul", "turnover", "blocking"}) {
                    ASSERT_TRUE(row.contains(key) && !row[key].is_null()) << key << " is given";
                    EXPECT_EQ(number(row[key]), c[key]) << key;
                    if (c[key] > 0) columnsSeen.insert(key);
                }
                for (const char* kind : {"onePoint", "twoPoint", "threePoint"})
                    EXPECT_EQ(text(row[std::string(kind) + "Shot"]), std::to_string(c[std::string(kind) + "Made"]) +
                                                                         "/" +
                                                                         std::to_string(c[std::string(kind) + "Tried"]))
                        << kind;
                EXPECT_EQ(number(row["freeThrow"]), c["onePointMade"]);
                if (player == kWalkUser) userRows[id] = row;
            }
            if (events.size() > 40) {
                for (const char* key : {"backboard", "assist", "steal", "foul"})
                    EXPECT_TRUE(columnsSeen.count(key)) << "the events hold " << key;
            }
        }
        // The user's per-game lines are the user's box-score rows.
        const Json lines = allPages("my/getPlayerBasketballData", {{"userId", kWalkUser}}, "basketballStatisticsList");
        ASSERT_FALSE(lines.empty());
        for (const auto& line : lines) {
            const std::string id = text(line["gameId"]);
            SCOPED_TRACE("the user's line of game " + id);
            ASSERT_TRUE(userRows.count(id)) << "the user plays in the game's box score";
            const Json& row = userRows[id];
            for (const char* key :
                 {"score", "backboard", "assist", "steal", "turnover", "blocking", "foul", "efficiency"})
                EXPECT_EQ(number(line[key]), number(row[key])) << key;
            EXPECT_EQ(text(line["threePointShotHit"]),
                      text(row["threePointShot"]).substr(0, text(row["threePointShot"]).find('/')));
        }
    }
}

// A league's games are between its teams, headed by the group the
// standings give both teams, or as cross-group games ("交叉赛") when the
// standings put them in two groups; each heading counts its own rounds from
// the first on, in the order its games are played. The user plays for one
// team of a league.
TEST_F(SampleWalkTest, EveryLeaguesScheduleIsBetweenItsTeams) {
    std::set<std::string> leagues;
    for (const char* sport : {"basketball", "football", "other"}) {
        const Json listed = data("QueryLeagueData/getLeagueList", {{"sportType", sport}, {"leagueId", "0"}})["leagues"];
        for (const auto& l : listed) leagues.insert(text(l["leagueId"]));
    }
    std::set<std::string> userTeams;
    for (const char* sport : {"basketball", "football"}) {
        const Json teams = data("my/getPlayerTeams",
                                {{"userId", kWalkUser}, {"sportType", sport}, {"pageIndex", "1"}})["teams"];
        for (const auto& t : teams) userTeams.insert(text(t["teamName"]));
    }
    for (const auto& id : leagues) {
        SCOPED_TRACE("league " + id);
        std::map<std::string, std::string> groupOf;  // team name: its group
        for (const auto& group : data("QueryGameData/getLeagueTeamStatistics", {{"leagueId", id}}))
            for (const auto& line : group["teamStatistics"]) groupOf[text(line["teamName"])] = text(group["groupName"]);
        int mine = 0;
        for (const auto& [name, group] : groupOf) mine += userTeams.count(name) > 0;
        EXPECT_LE(mine, 1) << "the user plays for one team of a league";
        std::map<std::string, std::map<std::string, int>> rounds;  // heading: start time: round
        for (const auto& g : allPages("QueryLeagueData/getLeagueGames", {{"leagueId", id}}, "games")) {
            SCOPED_TRACE("game " + text(g["gameId"]));
            const std::string heading = text(g["league"]["leagueScheduleGroupName"]);
            const std::string round = text(g["league"]["leagueScheduleSectionName"]);
            ASSERT_EQ(round.rfind("第", 0), 0u) << round;
            rounds[heading][text(g["startTime"]).substr(0, 16)] = std::atoi(round.substr(3).c_str());
            if (text(g["sportType"]) == "other") continue;  // a club's two sides
            const std::string home = text(g["homeTeam"]["teamName"]), guest = text(g["guestTeam"]["teamName"]);
            EXPECT_TRUE(groupOf.count(home)) << home << " is of the league";
            EXPECT_TRUE(groupOf.count(guest)) << guest << " is of the league";
            EXPECT_EQ(heading, groupOf[home] == groupOf[guest] ? groupOf[home] : "交叉赛") << home << " - " << guest;
        }
        for (const auto& [heading, byStart] : rounds) {
            SCOPED_TRACE("heading " + heading);
            int last = 0;
            for (const auto& [start, round] : byStart) {
                EXPECT_TRUE(round == last || round == last + 1) << start << ": round " << round << " after " << last;
                last = round;
            }
        }
    }
}

// The smaller facts a newcomer meets: a message that names a player names
// one of the squad it speaks of and opens that player; a venue that cannot
// broadcast says nothing of live games; a venue named for a sport is listed
// for it; a local telephone number has eight digits after its area code.
TEST_F(SampleWalkTest, TheSmallerFactsAgree) {
    const Json messages = data("Push/getMyMsgList",
                               {{"userId", kWalkUser}, {"id", "0"}, {"pageSize", "50"}})["messages"];
    for (const auto& m : messages) {
        if (!m.contains("extras") || text(m["extras"].value("playerId", Json())).empty()) continue;
        SCOPED_TRACE(text(m["body"]));
        const std::string team = text(m["extras"]["teamId"]), player = text(m["extras"]["playerId"]);
        const Json info = data("QueryGameData/getTeamPlayerInfo", {{"teamId", team}, {"playerId", player}})["player"];
        const std::string name = text(info["playerName"]);
        ASSERT_FALSE(name.empty()) << "the player is in the squad";
        EXPECT_NE(text(m["body"]).find(name), std::string::npos) << "the message names " << name;
    }
    std::map<std::string, Json> venues;
    const Json cities = data("BaseData/getUsefullCityList", {{"versionNo", "0"}})["allCities"];
    for (const auto& city : cities)
        for (const char* sport : {"basketball", "football", "other"})
            for (const auto& v :
                 allPages("BaseData/getCityStadiumList",
                          {{"cityId", city["id"]}, {"sportType", sport}, {"lat", "0"}, {"lng", "0"}}, "stadiumList")) {
                venues[text(v["stadiumId"])] = v;
                const std::string name = text(v["name"]);
                if (name.find("篮球") != std::string::npos)
                    EXPECT_NE(text(v["types"]).find("basketball"), std::string::npos) << name;
                if (name.find("足球") != std::string::npos)
                    EXPECT_NE(text(v["types"]).find("football"), std::string::npos) << name;
            }
    ASSERT_GT(venues.size(), 30u);
    for (const auto& [id, v] : venues) {
        SCOPED_TRACE("venue " + id + " " + text(v["name"]));
        bool live = false;
        for (const auto& b : v["businessList"]) live = live || text(b["businessType"]) == "直播";
        const Json info = data("BaseData/getStadiumInfo", {{"stadiumId", id}});
        if (!live) {
            EXPECT_EQ(info.dump().find("直播"), std::string::npos) << "a venue that cannot broadcast";
            EXPECT_EQ(v.dump().find("直播"), std::string::npos) << "a venue that cannot broadcast";
            for (const auto& g :
                 allPages("QueryGameData/getStadiumGames", {{"stadiumId", id}, {"showInApp", 1}}, nullptr))
                EXPECT_EQ(text(g["remark"]).find("直播"), std::string::npos) << "game " << text(g["gameId"]);
        }
        // Its introduction promises every court's games only when every
        // court has cameras.
        bool everyCourtFilmed = true;
        const Json courts = data("BaseData/getCourtList", {{"stadiumId", id}}).value("courtList", Json::array());
        ASSERT_FALSE(courts.empty());
        for (const auto& c : courts) everyCourtFilmed = everyCourtFilmed && !c.value("cameraList", Json()).empty();
        const std::string introduction = text(info["description"]);
        if (!everyCourtFilmed)
            for (const char* promise : {"全场覆盖", "每一场", "每块场地"})
                EXPECT_EQ(introduction.find(promise), std::string::npos) << promise << " in " << introduction;
        const std::string phone = text(info["receiverPhone"]);
        const auto dash = phone.find('-');
        ASSERT_NE(dash, std::string::npos) << phone;
        EXPECT_EQ(phone.size() - dash - 1, 8u) << phone;
        EXPECT_EQ(phone.find_first_not_of("0123456789-"), std::string::npos) << phone;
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

// A league's rankings are counted from its games over between its teams,
// the games its standings count, over every team of its standings: a
// basketball league's points, rebounds and assists from the games' box
// scores, a football league's goals and assists from the games' events.
// Each ranked player's "rankingValue" is the total, "rankingValueAvg" the
// total over the games the player played, which are as many as the
// standings give the player's team; the most come first (by the figure a
// row shows: a basketball player's average, a football player's total). At the start and
// once the league games live at the start have ended.
TEST_F(SampleWalkTest, EveryLeaguesRankingsAreCountedFromItsGames) {
    std::set<std::string> leagues;
    for (const char* sport : {"basketball", "football"})
        for (const auto& l : data("QueryLeagueData/getLeagueList", {{"sportType", sport}, {"leagueId", "0"}})
                                 .value("leagues", Json::array()))
            leagues.insert(text(l["leagueId"]));
    for (double later : {0.0, 3 * 3600.0}) {
        service->passTime(later);
        SCOPED_TRACE("at " + std::to_string(static_cast<long long>(service->sinceStart())) + " s");
        int ranked = 0;
        for (const auto& id : leagues) {
            SCOPED_TRACE("league " + id);
            const bool football = text(data("QueryLeagueData/getLeagueInfo",
                                            {{"leagueId", id}})["league"]["sportType"]) == "football";
            std::map<std::string, long long> played;  // team name: its games in the standings
            for (const auto& group : data("QueryGameData/getLeagueTeamStatistics", {{"leagueId", id}}))
                for (const auto& line : group["teamStatistics"])
                    played[text(line["teamName"])] = number(line["totalRonda"]);
            struct Counted {
                std::string team;
                long long games = 0;
                std::map<std::string, long long> totals;  // by ranking type
            };
            std::map<std::string, Counted> players;  // by player id
            for (const auto& g : allPages("QueryLeagueData/getLeagueGames", {{"leagueId", id}}, "games")) {
                const std::string home = text(g["homeTeam"]["teamName"]), guest = text(g["guestTeam"]["teamName"]);
                if (!walkedFinished(text(g["gameMixStatus"])) || home == guest || !played.count(home) ||
                    !played.count(guest))
                    continue;
                const std::string game = text(g["gameId"]);
                if (!football) {
                    for (const auto& row : data("QueryGameData/getBasketballStatistics", {{"gameId", game}})
                                               .value("statisticsList", Json::array())) {
                        Counted& c = players[text(row["playerId"])];
                        c.team = text(row["teamName"]);
                        ++c.games;
                        c.totals["101"] += number(row["score"]);
                        c.totals["102"] += number(row["backboard"]);
                        c.totals["103"] += number(row["assist"]);
                    }
                    continue;
                }
                for (const auto& e : data("QueryGameData/getFootballEventDescrips",
                                          {{"gameId", game}, {"autoId", "0"}, {"pageSize", "1000"}, {"orderBy", "asc"}})
                                         .value("eventDescrips", Json::array())) {
                    const std::string kind = text(e["eventId"]), player = text(e.value("playerAId", Json()));
                    if (player.empty()) continue;
                    if (kind == "53" || kind == "66") ++players[player].totals["1"];
                    if (kind == "101") ++players[player].totals["2"];
                }
            }
            std::vector<std::vector<std::string>> orders;
            for (const char* type :
                 football ? std::vector<const char*>{"1", "2"} : std::vector<const char*>{"101", "102", "103"}) {
                SCOPED_TRACE(std::string("rankingType ") + type);
                const Json list = data(
                    "QueryGameData/getLeaguePlayerStatistics",
                    {{"leagueId", id}, {"rankingType", type}, {"pageIndex", 1}, {"pageSize", 20}})["players"];
                size_t expected = 0;
                for (const auto& [player, c] : players) expected += c.totals.count(type) && c.totals.at(type) > 0;
                EXPECT_EQ(list.size(), std::min<size_t>(expected, 20)) << "every player with some of it";
                std::set<std::string> teams;
                std::vector<std::string> order;
                double above = std::numeric_limits<double>::max();
                for (const auto& r : list) {
                    const std::string player = text(r["playerId"]), team = text(r["teamName"]);
                    SCOPED_TRACE(text(r["playerName"]) + " of " + team);
                    ASSERT_TRUE(players.count(player)) << "a player of the league's games";
                    const Counted& c = players[player];
                    const long long total = number(r["rankingValue"]);
                    EXPECT_EQ(total, c.totals.count(type) ? c.totals.at(type) : 0) << "the player's total";
                    // The most first: a basketball row shows the average a game, a football row the total.
                    const double shown = football ? total : r["rankingValueAvg"].get<double>();
                    EXPECT_LE(shown, above) << "the most first";
                    above = shown;
                    ASSERT_TRUE(played.count(team)) << "a team of the standings";
                    const long long games = football ? played[team] : c.games;
                    EXPECT_EQ(games, played[team]) << "the games the standings count";
                    EXPECT_NEAR(r["rankingValueAvg"].get<double>(), static_cast<double>(total) / games,
                                football ? 0.0051 : 0.051);  // rounded to 0.01 or 0.1
                    teams.insert(team);
                    order.push_back(player + ":" + std::to_string(total));
                }
                if (!list.empty()) {
                    ++ranked;
                    EXPECT_GT(teams.size(), 1u) << "the players of every team";
                }
                orders.push_back(order);
            }
            if (!football && !orders[0].empty())
                EXPECT_TRUE(orders[0] != orders[1] && orders[1] != orders[2]) << "three rankings, not one";
        }
        EXPECT_GE(ranked, 5) << "the basketball and football leagues' rankings";
    }
}

// A team's player count in every answer that names the team is the number
// of its squad, and an accepted application's player is in the squad: at
// the start and after each write that changes a squad.
TEST_F(SampleWalkTest, EveryTeamsPlayerCountFollowsItsSquad) {
    auto squadsAgree = [&]() {
        std::map<std::string, long long> squad;  // team id: its players
        auto teamsOf = [&](const Json& list, std::vector<Json>& out) {
            for (const auto& t : list) out.push_back(t);
        };
        std::vector<Json> records;
        for (const char* sport : {"basketball", "football", "other"}) {
            teamsOf(data("QueryGameData/getTeams", {{"sportType", sport}})["teams"], records);
            teamsOf(allPages("Search/searchTeams", {{"keyword", ""}, {"sportType", sport}}, "teamList"), records);
            teamsOf(data("my/getPlayerTeams", {{"userId", kWalkUser}, {"sportType", sport}})["teams"], records);
            const Json tab = data("QueryGameData/getPlayerTeamsAndTeamRecordIndex",
                                  {{"userId", kWalkUser}, {"sportType", sport}});
            teamsOf(tab["playerTeams"]["teams"], records);
            if (tab.contains("teamRecordIndex")) records.push_back(tab["teamRecordIndex"]["team"]);
            for (const char* status : {"1", "2"})
                for (const auto& g :
                     allPages("QueryGameData/getGames", {{"sportType", sport}, {"gameStatus", status}}, nullptr))
                    if (sport != std::string("other")) records.insert(records.end(), {g["homeTeam"], g["guestTeam"]});
        }
        teamsOf(allPages("Favourite/getFavouriteTeams", {{"userId", kWalkUser}}, "teams"), records);
        for (const char* league : {"301", "302"})
            teamsOf(allPages("QueryGameData/getLeagueTeamsById", {{"leagueId", league}}, nullptr), records);
        for (const auto& t : records) squad[text(t["teamId"])] = 0;
        for (auto& [id, count] : squad) {
            SCOPED_TRACE("team " + id);
            const Json players = data("QueryGameData/getTeamPlayers", {{"teamId", id}})["players"];
            count = static_cast<long long>(players.size());
            records.push_back(data("QueryGameData/getTeamsRecordIndex", {{"teamId", id}})["team"]);
            std::set<std::string> in;
            for (const auto& p : players) in.insert(text(p["playerId"]));
            for (const auto& a :
                 data("QueryGameData/getApplyListByTeamId", {{"teamId", id}}).value("applyList", Json::array()))
                if (text(a["applyState"]) == "1")
                    EXPECT_TRUE(in.count(text(a["applyUserId"]))) << text(a["userName"]) << " was accepted";
        }
        for (const auto& t : records) {
            if (!t.contains("playerCount")) continue;
            EXPECT_EQ(number(t["playerCount"]), squad[text(t["teamId"])])
                << text(t["teamName"]) << "'s count against its squad";
        }
    };
    struct Step {
        const char* what;
        std::function<void()> write;
    };
    const std::vector<Step> steps = {
        {"at the start", [] {}},
        {"201 accepts 新球员阿杰",
         [&] {
             data("GameCommand/agreeOrRefuseApply", {{"teamId", "201"}, {"userId", "90011"}, {"applyState", 1}});
         }},
        {"201 removes a player",
         [&] {
             data("GameCommand/deleteTeamPlayer", {{"teamId", "201"}, {"playerIds", {"20103"}}});
         }},
        {"the user joins 202",
         [&] {
             data("GameCommand/applyForAddTeam", {{"teamId", "202"}, {"userId", kWalkUser}});
             data("GameCommand/agreeOrRefuseApply", {{"teamId", "202"}, {"userId", kWalkUser}, {"applyState", 1}});
         }},
        {"the user leaves 205",
         [&] {
             data("GameCommand/quitTeam", {{"teamId", "205"}, {"userId", kWalkUser}});
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        squadsAgree();
    }
}

// A team's videos are its games' clips: every team with a finished game
// that has clips lists a pack of them on its page and in its videos, each
// pack a game of its own with one of the game's clips; no two different
// clips of the video chart share a title, and a clip reads the same title
// in the chart and in the search.
TEST_F(SampleWalkTest, EveryTeamsVideosAreItsGamesClips) {
    std::set<std::string> teams;
    for (const char* sport : {"basketball", "football", "other"})
        for (const auto& t : data("QueryGameData/getTeams", {{"sportType", sport}}).value("teams", Json::array()))
            teams.insert(text(t["teamId"]));
    ASSERT_GT(teams.size(), 20u);
    int withVideos = 0;
    for (const auto& id : teams) {
        SCOPED_TRACE("team " + id);
        std::map<std::string, std::set<std::string>> clips;  // a finished game with clips: their ids
        for (const auto& g : allPages("QueryGameData/getTeamGames", {{"teamId", id}, {"gameStatus", 2}}, "games"))
            for (const auto& c :
                 data("ClipInfo/getPlayBackVideoClips", {{"gameId", g["gameId"]}}).value("videoClipses", Json::array()))
                clips[text(g["gameId"])].insert(text(c["id"]));
        const Json index = data("QueryGameData/getTeamsRecordIndex", {{"teamId", id}});
        Json listed = Json::array();
        for (int page = 1; page < 10; ++page) {
            const Json wrappers = data("ClipInfo/getVideoClipsByTeamId",
                                       {{"teamId", id}, {"pageIndex", page}, {"pageSize", 10}})["wrappers"];
            for (const auto& w : wrappers) listed.push_back(w);
            if (wrappers.size() < 10) break;
        }
        const Json shown = index.value("wrappers", Json::array());
        for (const Json* list : std::initializer_list<const Json*>{&shown, &listed}) {
            std::set<std::string> packed;
            for (const auto& w : *list) {
                const std::string game = text(w["gameId"]);
                EXPECT_TRUE(clips.count(game)) << "game " << game << " is no finished game of the team with clips";
                if (clips.count(game)) EXPECT_TRUE(clips[game].count(text(w["video"]["id"]))) << "the game's own clip";
                packed.insert(game);
            }
            std::set<std::string> games;
            for (const auto& [game, ids] : clips) games.insert(game);
            if (list == &listed) EXPECT_EQ(packed, games) << "every game's clips";
            else EXPECT_EQ(list->empty(), games.empty()) << "the page shows videos when the team has some";
        }
        EXPECT_EQ(number(index["videoTotalCount"]) > 0, !clips.empty());
        withVideos += !clips.empty();
    }
    EXPECT_GE(withVideos, 5);
    for (const char* sport : {"basketball", "football", "other"}) {
        SCOPED_TRACE(sport);
        std::map<std::string, std::string> titleOf, clipOf;  // id: title, title: id
        for (const auto& c : allPages("ClipInfo/getVideoClipsByDay", {{"sportType", sport}}, "clipVideoDTOList")) {
            const std::string id = text(c["id"]), title = text(c["title"]);
            titleOf[id] = title;
            const auto [it, fresh] = clipOf.emplace(title, id);
            EXPECT_TRUE(fresh || it->second == id) << "clips " << it->second << " and " << id << " are both " << title;
        }
        for (const auto& c : allPages("Search/searchVideos", {{"keyword", ""}, {"sportType", sport}}, "videoList"))
            if (titleOf.count(text(c["id"]))) EXPECT_EQ(text(c["title"]), titleOf[text(c["id"])]);
    }
}

// A football game's team figures are counted from its events, each figure
// from the events of its kinds of each team (射正 among the 射门), at the
// start and later in a run (the live game's as its events come out), and,
// asked at one of its events, from the events up to it.
TEST_F(SampleWalkTest, EveryFootballGamesFiguresAreCountedFromItsEvents) {
    static const std::map<std::string, std::set<std::string>> kKinds = {{"射门", {"53", "66", "67"}},
                                                                        {"射正", {"53", "66"}},
                                                                        {"角球", {"54"}},
                                                                        {"黄牌", {"61"}},
                                                                        {"红牌", {"62"}},
                                                                        {"换人", {"70"}}};
    auto decoded = [](const std::string& name) {
        std::string out;
        for (size_t i = 0; i < name.size(); ++i) {
            if (name[i] == '%' && i + 2 < name.size()) {
                out += static_cast<char>(std::stoi(name.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += name[i];
            }
        }
        return out;
    };
    // The figures as the answer gives them: name to (home, guest).
    auto figures = [&](const Json& answer) {
        std::map<std::string, std::pair<long long, long long>> out;
        for (const auto& row : answer.value("footBallEventsStatistics", Json::array()))
            out[decoded(text(row["eventName"]))] = {number(row["teamAEventsCount"]), number(row["teamBEventsCount"])};
        return out;
    };
    auto counted = [&](const Json& events, const std::string& home, const std::string& guest) {
        std::map<std::string, std::pair<long long, long long>> out;
        if (events.empty()) return out;
        for (const auto& [name, kinds] : kKinds) {
            auto& c = out[name];
            for (const auto& e : events) {
                if (!kinds.count(text(e["eventId"]))) continue;
                if (text(e["playerATeamId"]) == home) ++c.first;
                else if (text(e["playerATeamId"]) == guest) ++c.second;
            }
        }
        return out;
    };
    int withEvents = 0;
    for (double later : {0.0, 600.0, 3 * 3600.0}) {
        service->passTime(later);
        SCOPED_TRACE("at " + std::to_string(static_cast<long long>(service->sinceStart())) + " s");
        std::map<std::string, Json> games;
        for (const char* status : {"1", "2"})
            for (const auto& g :
                 allPages("QueryGameData/getGames", {{"sportType", "football"}, {"gameStatus", status}}, nullptr))
                games[text(g["gameId"])] = g;
        ASSERT_GT(games.size(), 3u);
        for (const auto& [id, g] : games) {
            SCOPED_TRACE("game " + id);
            const std::string home = text(g["homeTeam"]["teamId"]), guest = text(g["guestTeam"]["teamId"]);
            const Json events = data("QueryGameData/getFootballEventDescrips",
                                     {{"gameId", id}, {"autoId", "0"}, {"pageSize", "1000"}, {"orderBy", "asc"}})
                                    .value("eventDescrips", Json::array());
            const auto shown = figures(data("QueryGameData/getFootBallStatistics", {{"gameId", id}}));
            EXPECT_EQ(shown, counted(events, home, guest));
            if (shown.count("射门")) {
                EXPECT_LE(shown.at("射正").first, shown.at("射门").first);
                EXPECT_LE(shown.at("射正").second, shown.at("射门").second);
            }
            if (events.empty()) continue;
            ++withEvents;
            // Asked at an event halfway: the figures up to it.
            const Json& halfway = events[events.size() / 2];
            Json upTo = Json::array();
            for (const auto& e : events)
                if (number(e["autoId"]) <= number(halfway["autoId"])) upTo.push_back(e);
            EXPECT_EQ(figures(data("QueryGameData/getFootBallStatistics",
                                   {{"gameId", id}, {"gameEventSequenceNo", text(halfway["autoId"])}})),
                      counted(upTo, home, guest));
        }
    }
    EXPECT_GT(withEvents, 6);
}

// A football assist comes only with the goal it made: right after a goal
// (not an own goal, not a penalty) of its team, by a teammate, in the
// goal's group, so the events tab shows the two in one row. In both answers
// that give a game's events, at the start and later in a run.
TEST_F(SampleWalkTest, AFootballAssistComesOnlyWithTheGoalItMade) {
    int assists = 0;
    for (double later : {0.0, 3 * 3600.0}) {
        service->passTime(later);
        SCOPED_TRACE("at " + std::to_string(static_cast<long long>(service->sinceStart())) + " s");
        std::set<std::string> games;
        for (const char* status : {"1", "2"})
            for (const auto& g :
                 allPages("QueryGameData/getGames", {{"sportType", "football"}, {"gameStatus", status}}, nullptr))
                games.insert(text(g["gameId"]));
        ASSERT_GT(games.size(), 3u);
        for (const auto& id : games) {
            const Json asked[] = {data("QueryGameData/getFootballEventDescrips",
                                       {{"gameId", id}, {"autoId", "0"}, {"pageSize", "1000"}, {"orderBy", "asc"}}),
                                  data("QueryGameData/getAppGameEventDescrips",
                                       {{"gameId", id}, {"autoId", "0"}, {"pageSize", "1000"}, {"orderBy", "desc"}})};
            for (const Json& answer : asked) {
                std::map<long long, Json> events;  // oldest first
                for (const auto& e : answer.value("eventDescrips", Json::array())) events[number(e["autoId"])] = e;
                const Json* before = nullptr;
                for (const auto& [autoId, e] : events) {
                    SCOPED_TRACE("game " + id + " event " + std::to_string(autoId) + " " + text(e["description"]));
                    if (text(e["eventId"]) == "101") {
                        ++assists;
                        ASSERT_TRUE(before) << "an assist with no event before it";
                        EXPECT_EQ(text((*before)["eventId"]), "53") << "after its goal";
                        EXPECT_EQ(text((*before)["playerATeamId"]), text(e["playerATeamId"])) << "of its team";
                        EXPECT_NE(text((*before)["playerAId"]), text(e["playerAId"])) << "by a teammate";
                        EXPECT_NE(text(e["groupSequenceNo"]), "0");
                        EXPECT_EQ(text((*before)["groupSequenceNo"]), text(e["groupSequenceNo"])) << "in its group";
                    }
                    before = &e;
                }
            }
        }
    }
    EXPECT_GT(assists, 4);
}

// A league's rules ("赛制") are a short name that their label, half the
// schedule's width less its margin (172 points at 15 points a character),
// shows whole after "赛制：", and read the same wherever the league appears:
// its lists, its record, its games, the user's games and the search.
TEST_F(SampleWalkTest, EveryLeaguesRulesFitTheirLabelAndReadTheSameEverywhere) {
    std::map<std::string, std::set<std::string>> rulesOf;  // league id: the rules read
    std::function<void(const Json&)> note = [&](const Json& v) {
        if (v.is_object()) {
            if (v.contains("leagueCompetitionRules") && v.contains("leagueId"))
                rulesOf[text(v["leagueId"])].insert(text(v["leagueCompetitionRules"]));
            for (const auto& [key, value] : v.items()) note(value);
        } else if (v.is_array()) {
            for (const auto& value : v) note(value);
        }
    };
    std::set<std::string> leagues;
    for (const char* sport : {"basketball", "football", "other"}) {
        const Json listed = data("QueryLeagueData/getLeagueList", {{"sportType", sport}, {"leagueId", "0"}});
        note(listed);
        for (const auto& l : listed["leagues"]) leagues.insert(text(l["leagueId"]));
        note(allPages("Search/searchLeagues", {{"keyword", ""}, {"sportType", sport}}, "leagueList"));
        for (const char* status : {"1", "2"}) {
            note(allPages("QueryGameData/getGames", {{"sportType", sport}, {"gameStatus", status}}, nullptr));
            note(allPages("my/getPlayerGames", {{"userId", kWalkUser}, {"sportType", sport}, {"gameStatus", status}},
                          "games"));
        }
    }
    for (const auto& id : leagues) {
        note(data("QueryLeagueData/getLeagueInfo", {{"leagueId", id}}));
        note(allPages("QueryLeagueData/getLeagueGames", {{"leagueId", id}}, "games"));
    }
    ASSERT_GT(rulesOf.size(), 20u);
    for (const auto& [id, rules] : rulesOf) {
        SCOPED_TRACE("league " + id);
        EXPECT_EQ(rules.size(), 1u) << "one rule wherever the league appears";
        for (const auto& rule : rules) {
            // Widths in characters: a wide character a whole one, any other half.
            double width = 3;  // "赛制："
            for (size_t i = 0; i < rule.size();) {
                const auto c = static_cast<unsigned char>(rule[i]);
                const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                width += length >= 3 ? 1 : 0.5;
                i += length;
            }
            EXPECT_LE(width * 15, 172.0) << rule;
        }
    }
}

// What depends on the user is each user's, the user of the request's token:
// a new user's join application, team and membership show to that user
// alone, over every team of the world.
TEST_F(SampleWalkTest, WhatDependsOnTheUserIsEachUsers) {
    const std::string sampleToken = text(data("Auth/loginUser", {{"phone", "13800000000"}})["token"]);
    const Json made = data("Account/registerUser", {{"phone", "13912340000"}, {"favoriteSportType", "basketball"}});
    const std::string newUser = text(made["userId"]), newToken = text(made["token"]);
    ASSERT_FALSE(newToken.empty());
    auto as = [&](const std::string& token, const std::string& method, const Json& params) {
        const Json answer = ask(method, params, token);
        EXPECT_EQ(code(answer), "0") << method << " " << params.dump() << ": " << answer.value("message", Json());
        return answer.value("data", Json());
    };
    auto teamIds = [&](const std::string& token, const std::string& user, const char* sport) {
        std::set<std::string> ids;
        const Json listed = as(token, "my/getPlayerTeams", {{"userId", user}, {"sportType", sport}});
        for (const auto& t : listed.value("teams", Json::array())) ids.insert(text(t["teamId"]));
        return ids;
    };
    std::set<std::string> teams;
    for (const char* sport : {"basketball", "football", "other"})
        for (const auto& t : data("QueryGameData/getTeams", {{"sportType", sport}}).value("teams", Json::array()))
            teams.insert(text(t["teamId"]));
    ASSERT_GT(teams.size(), 20u);
    std::set<std::string> sampleTeams;
    for (const char* sport : {"basketball", "football", "other"})
        for (const auto& id : teamIds(sampleToken, kWalkUser, sport)) sampleTeams.insert(id);
    ASSERT_FALSE(sampleTeams.empty());

    std::map<std::string, std::string> sampleApplyState;
    std::string created;  // the new user's team
    // Every team as each user sees it; the new user in none, applied to
    // none, managing none.
    auto everyTeamAsSeen = [&](const std::set<std::string>& newUsersTeams, const std::set<std::string>& applied) {
        for (const auto& id : teams) {
            SCOPED_TRACE("team " + id);
            const Json mine = as(newToken, "QueryGameData/getTeamsRecordIndex", {{"teamId", id}, {"userId", newUser}});
            EXPECT_EQ(number(mine["isTeamIncludeMe"]), newUsersTeams.count(id) ? 1 : 0);
            EXPECT_EQ(text(mine["applyState"]), newUsersTeams.count(id) ? ""
                                                : applied.count(id)     ? "1"
                                                                        : "0")
                << "the new user's application, or 加入球队";
            EXPECT_EQ(number(mine["team"]["isManager"]), id == created ? 1 : 0) << "the new user manages its own";
            for (const auto& p : mine["players"]) EXPECT_EQ(number(p["isMe"]), text(p["playerId"]) == newUser ? 1 : 0);
            const Json sample = as(sampleToken, "QueryGameData/getTeamsRecordIndex",
                                   {{"teamId", id}, {"userId", kWalkUser}});
            EXPECT_EQ(number(sample["isTeamIncludeMe"]), sampleTeams.count(id) ? 1 : 0);
            if (!sampleApplyState.count(id)) sampleApplyState[id] = text(sample["applyState"]);
            EXPECT_EQ(text(sample["applyState"]), sampleApplyState[id]) << "the sample user's, as it was";
            for (const auto& p : sample["players"])
                EXPECT_EQ(number(p["isMe"]), text(p["playerId"]) == kWalkUser ? 1 : 0);
        }
    };
    everyTeamAsSeen({}, {});

    // The new user applies to a team of the sample user's and creates one.
    const std::string applied = "201";
    ASSERT_TRUE(sampleTeams.count(applied));
    as(newToken, "GameCommand/applyForAddTeam", {{"teamId", applied}, {"userId", newUser}, {"memo", "新人"}});
    created = text(
        as(newToken, "GameCommand/addTeam", {{"teamName", "新人篮球队"}, {"sportType", "basketball"}})["teamId"]);
    teams.insert(created);
    everyTeamAsSeen({created}, {applied});
    EXPECT_EQ(teamIds(newToken, newUser, "basketball"), std::set<std::string>{created});
    EXPECT_FALSE(teamIds(sampleToken, kWalkUser, "basketball").count(created));
    const Json ownIndex = as(newToken, "QueryGameData/getTeamsRecordIndex", {{"teamId", created}, {"userId", newUser}});
    EXPECT_EQ(number(ownIndex["team"]["isManager"]), 1) << "its creator manages it";
    EXPECT_EQ(number(as(newToken, "QueryGameData/getPlayerCreateTeamsCount", {{"userId", newUser}})["count"]), 1);
    const Json tab = as(newToken, "QueryGameData/getPlayerTeamsAndTeamRecordIndex",
                        {{"userId", newUser}, {"sportType", "basketball"}});
    ASSERT_EQ(tab["playerTeams"]["teams"].size(), 1u);
    EXPECT_EQ(text(tab["teamRecordIndex"]["team"]["teamId"]), created);
    // The application names the new user, waiting, to the team's manager.
    bool listed = false;
    const Json applications = as(sampleToken, "QueryGameData/getApplyListByTeamId",
                                 {{"teamId", applied}, {"userId", kWalkUser}});
    for (const auto& a : applications.value("applyList", Json::array()))
        if (text(a["applyUserId"]) == newUser) {
            listed = true;
            EXPECT_EQ(text(a["userName"]), "用户0000");
            EXPECT_EQ(text(a["applyState"]), "0");
        }
    EXPECT_TRUE(listed);

    // Accepted, the team is the new user's too, and the new user leaves it
    // again alone.
    as(sampleToken, "GameCommand/agreeOrRefuseApply", {{"teamId", applied}, {"userId", newUser}, {"applyState", "1"}});
    everyTeamAsSeen({created, applied}, {});
    as(newToken, "GameCommand/quitTeam", {{"teamId", applied}, {"userId", newUser}});
    everyTeamAsSeen({created}, {});
    EXPECT_TRUE(teamIds(sampleToken, kWalkUser, "basketball").count(applied)) << "the sample user stays";
}

// Every venue's introduction promises what its page offers: live
// broadcasts only where it broadcasts, the recordings to watch again where
// its videos hold some, and their clips where they hold clips; a page shows
// a venue's videos only where its live broadcasting is ready, so a venue
// without it promises no recording at all.
TEST_F(SampleWalkTest, EveryVenuesIntroductionMatchesWhatItHas) {
    const std::set<std::string> venues = everyVenue();
    ASSERT_GT(venues.size(), 30u);
    bool sawCityWest = false;
    for (const auto& id : venues) {
        const Json info = data("BaseData/getStadiumInfo", {{"stadiumId", id}});
        const std::string name = text(info["name"]), said = text(info["description"]);
        SCOPED_TRACE("venue " + id + " " + name + ": " + said);
        bool live = false, ready = false;
        for (const auto& b : info.value("businessList", Json::array())) {
            if (text(b["businessType"]) != "直播") continue;
            live = true;
            ready = ready || text(b.value("isReady", Json())) == "1" || text(b.value("hasReady", Json())) == "1";
        }
        const Json videos = allPages("ClipInfo/getStadiumOverview", {{"stadiumId", id}}, "videos");
        bool clips = false;
        for (const auto& v : videos) clips = clips || !v.value("clips", Json::array()).empty();
        EXPECT_EQ(said.find("直播") != std::string::npos, ready);
        EXPECT_EQ(said.find("回看全场录像") != std::string::npos, ready && !videos.empty());
        EXPECT_EQ(said.find("精彩集锦") != std::string::npos, ready && clips);
        if (!ready)
            for (const char* promise : {"录像", "回看"}) EXPECT_EQ(said.find(promise), std::string::npos) << promise;
        if (name == "城西篮球公园") {
            sawCityWest = true;
            EXPECT_FALSE(live);
            EXPECT_EQ(videos.size(), 1u);
        }
    }
    EXPECT_TRUE(sawCityWest);
}

// One video, one view count: every answer that lists a video (the chart,
// the search, a game's clips and recording, a venue's, a team's and a
// league's videos, the user's and the favourites) gives it the same count.
TEST_F(SampleWalkTest, EveryAnswerGivesAVideoOneViewCount) {
    walkEverything();
    std::set<std::string> games;
    for (const char* sport : {"basketball", "football", "other"}) {
        const Json s = {{"sportType", sport}};
        allPages("ClipInfo/getVideoClipsByDay", s, "clipVideoDTOList");
        allPages("Search/searchVideos", {{"keyword", ""}, {"sportType", sport}}, "videoList");
        data("my/getMyVideoClips", {{"userId", kWalkUser}, {"sportType", sport}});
        for (const char* status : {"1", "2"})
            for (const auto& g :
                 allPages("QueryGameData/getGames", {{"sportType", sport}, {"gameStatus", status}}, nullptr))
                games.insert(text(g["gameId"]));
        for (const auto& t : allPages("Search/searchTeams", {{"keyword", ""}, {"sportType", sport}}, "teamList"))
            allPages("ClipInfo/getVideoClipsByTeamId", {{"teamId", t["teamId"]}}, "wrappers");
    }
    allPages("Favourite/getFavouriteClips", {{"userId", kWalkUser}}, "videos");
    for (const auto& id : games) {
        data("ClipInfo/getGameClips", {{"gameId", id}});
        allPages("ClipInfo/getGameOverVideoClips", {{"gameId", id}}, "videoList");
    }
    for (const auto& id : everyVenue()) allPages("ClipInfo/getStadiumOverview", {{"stadiumId", id}}, "videos");
    ASSERT_GT(viewCounts.size(), 100u);
    for (const auto& [id, counts] : viewCounts) {
        if (counts.size() < 2) continue;
        std::string seen;
        for (const auto& [count, method] : counts) seen += " " + std::to_string(count) + " (" + method + ")";
        ADD_FAILURE() << "video " << id << " counts" << seen;
    }
}

// 我的视频: each row its own clip, of a finished game of the user's, titled
// by its game, its picture the clip's.
TEST_F(SampleWalkTest, TheUsersVideosAreEachItsOwnClipOfItsGame) {
    size_t rows = 0;
    for (const char* sport : {"basketball", "football", "other"}) {
        SCOPED_TRACE(sport);
        std::map<std::string, Json> finished;
        for (const auto& g :
             allPages("my/getPlayerGames", {{"userId", kWalkUser}, {"sportType", sport}, {"gameStatus", "2"}}, "games"))
            finished[text(g["gameId"])] = g;
        const Json clips = data("my/getMyVideoClips", {{"userId", kWalkUser}, {"sportType", sport}});
        ASSERT_TRUE(clips.is_array());
        std::set<std::string> ids, titles, pictures;
        for (const auto& c : clips) {
            const std::string game = text(c["gameId"]), title = text(c["title"]);
            SCOPED_TRACE("clip " + text(c["id"]) + " " + title);
            ++rows;
            EXPECT_TRUE(ids.insert(text(c["id"])).second) << "a clip shown twice";
            EXPECT_TRUE(titles.insert(title).second) << "two rows of one title";
            pictures.insert(text(c["snapshot"]));
            ASSERT_TRUE(finished.count(game)) << "a finished game of the user's";
            EXPECT_NE(title.find(text(finished[game]["gameName"])), std::string::npos) << "titled by its game";
            bool ofGame = false;
            for (const auto& v :
                 data("ClipInfo/getPlayBackVideoClips", {{"gameId", game}}).value("videoClipses", Json::array()))
                if (text(v["id"]) == text(c["id"])) {
                    ofGame = true;
                    EXPECT_EQ(text(v["title"]), title);
                    EXPECT_EQ(text(v["snapshot"]), text(c["snapshot"]));
                }
            EXPECT_TRUE(ofGame) << "one of its game's clips";
        }
        if (clips.size() > 1) EXPECT_GT(pictures.size(), 1u) << "each its own picture";
    }
    EXPECT_GE(rows, 4u);
}

}  // namespace
