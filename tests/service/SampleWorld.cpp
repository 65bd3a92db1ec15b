#include "tests/service/SampleWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <openssl/evp.h>

namespace kqservice {

namespace fs = std::filesystem;

std::string parameterText(const Json& request, const char* name) {
    const Json* holder = nullptr;
    if (request.is_object() && request.contains("body") && request["body"].is_object()) {
        if (request["body"].contains(name)) holder = &request["body"][name];
    } else if (request.is_object() && request.contains(name)) {
        holder = &request[name];
    }
    if (!holder) return "";
    if (holder->is_string()) return holder->get<std::string>();
    if (holder->is_number_integer()) return std::to_string(holder->get<long long>());
    return "";
}

std::optional<std::string> decodeBase64(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == ' '; }),
               text.end());
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::string raw(3 * text.size() / 4 + 1, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(raw.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    size_t pad = (text.back() == '=') + (text[text.size() - 2] == '=');
    raw.resize(static_cast<size_t>(n) - pad);
    return raw;
}

Json eventsOut(const Json& game, double sinceStart) {
    Json out = Json::array();
    if (!game.is_object() || !game.contains("eventDescrips") || !game["eventDescrips"].is_array()) return out;
    const bool releasing = game.value("releasing", false);
    for (const auto& e : game["eventDescrips"]) {
        if (!releasing) {
            out.push_back(e);
            continue;
        }
        if (!e.is_object() || !e.contains("releaseAt") || !e["releaseAt"].is_number() ||
            e["releaseAt"].get<double>() > sinceStart)
            continue;
        Json shown = e;
        shown.erase("releaseAt");
        out.push_back(std::move(shown));
    }
    return out;
}

std::string stateAt(const Json& game, double sinceStart) {
    auto text = [&](const char* key) {
        if (!game.is_object() || !game.contains(key)) return std::string();
        const Json& v = game[key];
        return v.is_string() ? v.get<std::string>() : v.is_number_integer() ? std::to_string(v.get<long long>()) : "";
    };
    if (!game.is_object() || !game.value("releasing", false)) return text("gameMixStatus");
    size_t out = 0, all = 0;
    if (game.contains("eventDescrips") && game["eventDescrips"].is_array()) {
        for (const auto& e : game["eventDescrips"]) {
            ++all;
            if (e.is_object() && e.contains("releaseAt") && e["releaseAt"].is_number() &&
                e["releaseAt"].get<double>() <= sinceStart)
                ++out;
        }
    }
    if (out == 0 && !text("beforeState").empty()) return text("beforeState");
    if (out == all && all > 0 && !text("endState").empty()) return text("endState");
    return text("gameMixStatus");
}

namespace {

// A local time text "YYYY-MM-DD HH:MM", with ":SS" and a fraction or not,
// `seconds` later in the same form; nothing for another text.
std::optional<std::string> laterTimeText(const std::string& text, double seconds) {
    if (text.size() < 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') return std::nullopt;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u, 11u, 12u, 14u, 15u})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    const bool withSeconds = text.size() >= 19 && text[16] == ':' &&
                             std::isdigit(static_cast<unsigned char>(text[17])) &&
                             std::isdigit(static_cast<unsigned char>(text[18]));
    const std::string rest = text.substr(withSeconds ? 19 : 16);
    if (!rest.empty() && rest[0] != '.') return std::nullopt;
    std::tm tm{};
    tm.tm_year = std::atoi(text.substr(0, 4).c_str()) - 1900;
    tm.tm_mon = std::atoi(text.substr(5, 2).c_str()) - 1;
    tm.tm_mday = std::atoi(text.substr(8, 2).c_str());
    tm.tm_hour = std::atoi(text.substr(11, 2).c_str());
    tm.tm_min = std::atoi(text.substr(14, 2).c_str());
    tm.tm_sec = withSeconds ? std::atoi(text.substr(17, 2).c_str()) : 0;
    // The text's own clock, moved on as a plain count of seconds.
    const std::time_t t = timegm(&tm) + static_cast<std::time_t>(std::llround(seconds));
    std::tm out{};
    gmtime_r(&t, &out);
    char buf[32];
    std::strftime(buf, sizeof buf, withSeconds ? "%Y-%m-%d %H:%M:%S" : "%Y-%m-%d %H:%M", &out);
    return buf + rest;
}

constexpr size_t kWorldPageSize = 20;

// The request's parameters: the envelope's body, or the body itself.
const Json& parametersOf(const Json& request) {
    static const Json none = Json::object();
    if (request.is_object() && request.contains("body") && request["body"].is_object()) return request["body"];
    return request.is_object() ? request : none;
}

// A value as text: a text as it is, a number in decimal.
std::string textOf(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return "";
    const Json& v = object[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return "";
}

Json ok(Json data, const std::string& message = "成功") {
    Json out = {{"code", "0"}, {"message", message}};
    if (!data.is_null()) out["data"] = std::move(data);
    return out;
}

Json refused(const std::string& message) { return {{"code", "1"}, {"message", message}, {"data", Json::object()}}; }

// The page "pageIndex" (from 1) of a list, 20 to a page.
Json pageOf(const Json& list, const Json& request) {
    long long page = std::atoll(parameterText(request, "pageIndex").c_str());
    if (page < 1) page = 1;
    Json out = Json::array();
    if (!list.is_array()) return out;
    for (size_t i = (page - 1) * kWorldPageSize; i < list.size() && out.size() < kWorldPageSize; ++i)
        out.push_back(list[i]);
    return out;
}

std::string nowText() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// The favourites by "bizType": the list answering them, the key of the list
// in its answer, and the key of a record's id.
struct FavouriteKind {
    const char* bizType;
    const char* method;
    const char* listKey;
    const char* idKey;
    const char* otherIdKey;
};
constexpr FavouriteKind kFavourites[] = {
    {"0", "getFavouriteStadiums", "stadiums", "stadiumId", "id"},
    {"2", "getFavouriteClips", "videos", "videoId", "id"},
    {"3", "getFavouriteGames", "games", "gameId", nullptr},
    {"4", "getFavouriteTeams", "teams", "teamId", nullptr},
    {"5", "getFavouriteLeagues", "leagues", "leagueId", nullptr},
};

const FavouriteKind* favouriteKind(const std::string& bizType) {
    for (const auto& k : kFavourites)
        if (bizType == k.bizType) return &k;
    return nullptr;
}

std::string favouriteId(const FavouriteKind& kind, const Json& record) {
    std::string id = textOf(record, kind.idKey);
    if (id.empty() && kind.otherIdKey) id = textOf(record, kind.otherIdKey);
    return id;
}

// Whether a record (a team, a game, a clip, a league, a venue with its
// "types") is of a sport as the program names them: "basketball",
// "football", or "other" for any other.
bool ofSport(const Json& record, const std::string& sport) {
    auto named = [&](const std::string& code) {
        if (code == "basketball" || code == "football") return code == sport;
        return sport == "other";
    };
    if (!record.is_object()) return true;
    const std::string types = textOf(record, "types");
    if (!types.empty()) {
        std::stringstream list(types);
        for (std::string code; std::getline(list, code, ',');)
            if (named(code)) return true;
        return false;
    }
    const std::string code = textOf(record, "sportType");
    return code.empty() || named(code);
}

Json ofSportOnly(const Json& list, const std::string& sport) {
    if (sport != "basketball" && sport != "football" && sport != "other") return list;
    Json out = Json::array();
    for (const auto& r : list)
        if (ofSport(r, sport)) out.push_back(r);
    return out;
}

// The lists that answer the sport asked for, by the key of the list in
// their data (none: the data is the list); paged ones are made from every
// page.
const std::map<std::string, const char*> kSportLists = {
    {"QueryGameData/getTeams", "teams"},
    {"ClipInfo/getVideoClipsByDay", "clipVideoDTOList"},
    {"my/getMyVideoClips", nullptr},
};

// The fields of a team that an edit changes.
constexpr const char* kTeamFields[] = {"teamName", "teamNameBrief", "teamBrief", "logoUrl",  "proId",
                                       "proName",  "cityId",        "cityName",  "countyId", "countyName"};

// A record of a chain game (a game's record, its events, a line of its
// statistics) as the same game a later round of the chain: its ids and its
// events' ids moved on from `fromId` to `toId`, its moments (the times of
// day it gives, "releaseAt", "showAt") `seconds` later.
void repeatRecord(Json& j, long long fromId, long long toId, double seconds) {
    if (j.is_array()) {
        for (auto& v : j) repeatRecord(v, fromId, toId, seconds);
        return;
    }
    if (!j.is_object()) return;
    const std::string from = std::to_string(fromId);
    for (auto& [key, v] : j.items()) {
        if (key == "gameId" &&
            (v.is_string() ? v.get<std::string>() == from : v.is_number_integer() && v.get<long long>() == fromId)) {
            v = v.is_string() ? Json(std::to_string(toId)) : Json(toId);
        } else if ((key == "id" || key == "autoId") && v.is_number_integer()) {
            // The game's own id, or an event's (the game's id and its number).
            const long long n = v.get<long long>();
            if (n == fromId) v = toId;
            else if (n / 1000 == fromId) v = n + (toId - fromId) * 1000;
        } else if ((key == "releaseAt" || key == "showAt") && v.is_number()) {
            v = v.get<double>() + seconds;
        } else if (v.is_string()) {
            if (auto later = laterTimeText(v.get<std::string>(), seconds)) v = *later;
        } else if (v.is_structured()) {
            repeatRecord(v, fromId, toId, seconds);
        }
    }
}

// The chain of games played out one after the other (the events tables'
// games with "showAt"), in the order they begin: once its last has ended
// it begins again, its games under new ids (each round's ids `idStep` after
// the round before), one `period` later.
struct Chain {
    std::vector<long long> ids;
    std::set<long long> known;
    long long idStep = 0;
    double period = 0;
    double firstShown = 0;  // when its first game is listed
};

}  // namespace

struct SampleWorld::State {
    std::map<std::string, Json> files;  // data files as sent, by path below the data folder
    Json user;                          // the sample user's profile as it is now
    bool userLoaded = false;
    // What depends on the user, by user id: each user's teams by sport (in
    // the teams tab's order; the sample user's start as the data's, every
    // other user's empty), the teams each asked to join, how many each
    // created.
    std::map<std::string, std::map<std::string, Json>> myTeams;
    bool teamsLoaded = false;
    std::map<std::string, std::set<std::string>> applied;
    std::map<std::string, int> createdBy;
    std::map<std::string, Json> created;         // teams created while the service runs: id to record
    std::map<std::string, std::string> creator;  // such a team's id: the user who created it
    std::map<std::string, Json> edits;           // team id: the fields changed
    std::map<std::string, Json> players;         // team id: its players now
    std::map<std::string, Json> applications;    // team id: its join requests now
    long long applicationCount = 0;
    // The favourites of each asker (a user id, or "guest:" and a device's
    // client id), by bizType: records, newest first. The sample user's start
    // as the data files' lists, everyone else's empty.
    std::map<std::string, std::map<std::string, Json>> favourites;
    std::set<std::string> favouritesLoaded;
    std::map<std::string, Json> registered;                // users registered while the service runs, by id
    std::map<std::string, std::string> tokens;             // a registered user's token: the user id
    std::set<std::string> readMessages;                    // users whose messages were all read
    std::map<std::string, std::set<std::string>> praised;  // game id: the client ids that praised it
    long long nextUserId = 90101;
    std::map<std::string, Json> videos;  // every video of the data by id
    bool videosLoaded = false;
    std::map<std::string, std::string> uploads;
    std::set<std::string> noGames;  // "sportType/gameStatus" lists a test emptied
    // The games played out as they stood at one second (World::played).
    long long playedSecond = -1;
    std::shared_ptr<void> playedCache;
    std::optional<Chain> chain;
    // The records of the chain's later rounds as lists send them: by the
    // data's record and the round; their answers of getGame by id.
    std::map<std::pair<const Json*, long long>, Json> repeatedRecords;
    std::map<std::string, Json> repeatedGames;
    long long nextTeamId = 210;
    int uploadCount = 0;
};

SampleWorld::SampleWorld(std::string dataDir, std::function<std::string(std::string)> fillIn)
    : dataDir_(std::move(dataDir)), fillIn_(std::move(fillIn)), state_(std::make_shared<State>()) {}

namespace {

// The world's work, on the state with the lock held.
struct World {
    SampleWorld::State& s;
    const std::string& dataDir;
    const std::function<std::string(std::string)>& fillIn;
    double now = 0;  // seconds since the service started
    // The user the request is of (`askerOf`); the sample user until set.
    std::string asker;

    const Json& file(const std::string& rel) {
        auto it = s.files.find(rel);
        if (it != s.files.end()) return it->second;
        std::ifstream in(fs::path(dataDir) / rel, std::ios::binary);
        Json value;
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            value = Json::parse(fillIn(text.str()), nullptr, false);
            if (value.is_discarded()) value = Json();
        }
        return s.files.emplace(rel, std::move(value)).first->second;
    }

    // The data of a data file's answer (or of one id's answer in a table).
    const Json& dataOf(const std::string& rel, const std::string& id = "") {
        static const Json none;
        const Json* answer = &file(rel);
        if (!id.empty()) {
            if (!answer->is_object() || !answer->contains(id)) return none;
            answer = &(*answer)[id];
        }
        if (!answer->is_object() || !answer->contains("data")) return none;
        return (*answer)["data"];
    }

    // Every page of a paged list, one after the other.
    Json allPages(const std::string& folder, const std::string& method, const char* listKey) {
        Json out = Json::array();
        for (int page = 1;; ++page) {
            const std::string rel = folder + "/" + method + ".page" + std::to_string(page) + ".json";
            if (!fs::exists(fs::path(dataDir) / rel)) break;
            const Json& data = dataOf(rel);
            if (data.is_object() && data.contains(listKey) && data[listKey].is_array())
                for (const auto& r : data[listKey]) out.push_back(r);
        }
        return out;
    }

    // ---- the user

    Json& user() {
        if (!s.userLoaded) {
            s.userLoaded = true;
            const Json& data = dataOf("my/getUserInfo.json");
            s.user = data.is_object() ? data : Json::object();
        }
        return s.user;
    }
    std::string userId() { return textOf(user(), "userId"); }

    // The user a request names: the user of its token (the head's
    // "accessToken" or the parameter "token": one the service issued, or
    // the sample user's), else its "userId" parameter; "" when it names
    // none.
    std::string namedUser(const Json& request) {
        const Json head = request.is_object() && request.contains("head") ? request["head"] : Json::object();
        const std::string sampleToken = textOf(dataOf("Auth/loginUser.json"), "token");
        for (const std::string& token : {textOf(head, "accessToken"), parameterText(request, "token")}) {
            if (token.empty()) continue;
            if (auto it = s.tokens.find(token); it != s.tokens.end()) return it->second;
            if (token == sampleToken) return userId();
        }
        return parameterText(request, "userId");
    }
    // The user a request is of: the one it names, or, when it names none,
    // the sample user (the data files answer as the sample user's).
    std::string askerOf(const Json& request) {
        const std::string named = namedUser(request);
        return named.empty() ? userId() : named;
    }
    std::string who() { return asker.empty() ? userId() : asker; }

    // A user's profile as it is now: the sample user's or one registered
    // while the service runs; null for another id.
    Json* profileOf(const std::string& id) {
        if (id == userId()) return &user();
        auto it = s.registered.find(id);
        return it == s.registered.end() ? nullptr : &it->second;
    }

    // Registration: a new user with the phone number, unless a user has it.
    Json registerUser(const Json& request) {
        const std::string phone = parameterText(request, "phone");
        if (phone.size() != 11 || phone.find_first_not_of("0123456789") != std::string::npos)
            return refused("请输入正确的手机号");
        if (textOf(user(), "phone") == phone) return refused("该手机号已注册");
        for (const auto& [id, u] : s.registered)
            if (textOf(u, "phone") == phone) return refused("该手机号已注册");
        const std::string id = std::to_string(s.nextUserId++);
        std::string sport = parameterText(request, "favoriteSportType");
        if (sport.empty()) sport = "basketball";
        s.registered[id] = {{"userId", id},
                            {"alias", "用户" + phone.substr(7)},
                            {"phone", phone},
                            {"photoUrl", fillIn("{{HOST}}/static/img/avatar4.png")},
                            {"sex", ""},
                            {"birthday", ""},
                            {"height", ""},
                            {"weight", ""},
                            {"favoriteSportType", sport},
                            {"cityId", 0},
                            {"cityName", ""},
                            {"signature", ""},
                            {"email", nullptr}};
        const std::string token = "SAMPLETOKEN" + id;
        s.tokens[token] = id;
        return ok({{"token", token}, {"userId", id}}, "注册成功");
    }

    // A login with a registered user's phone is that user's; any other the
    // sample user's (the data file's answer).
    std::optional<Json> login(const Json& request) {
        const std::string phone = parameterText(request, "phone");
        for (const auto& [token, id] : s.tokens)
            if (textOf(s.registered[id], "phone") == phone) return ok({{"token", token}, {"userId", id}}, "登录成功");
        return std::nullopt;
    }

    // The name a user goes by now, wherever a record names the user: the
    // players of a team, the join requests.
    void currentNames(Json& j, const std::string& id, const std::string& alias) {
        if (j.is_object()) {
            if (textOf(j, "playerId") == id && j.contains("playerName")) j["playerName"] = alias;
            if (textOf(j, "applyUserId") == id && j.contains("userName")) j["userName"] = alias;
            for (auto& [k, v] : j.items())
                if (v.is_structured()) currentNames(v, id, alias);
        } else if (j.is_array()) {
            for (auto& v : j) currentNames(v, id, alias);
        }
    }

    // The asker as a team's player.
    Json userAsPlayer(bool creator) {
        const Json* profile = profileOf(who());
        const Json u = profile ? *profile : Json::object();
        return {{"playerId", who()},
                {"playerName", textOf(u, "alias")},
                {"playerNumber", ""},
                {"logoUrl", u.value("photoUrl", Json())},
                {"isManager", creator ? 1 : 0},
                {"isCreator", creator ? 1 : 0},
                {"isMe", 1},
                {"phoneNumber", textOf(u, "phone")}};
    }

    // ---- teams

    const Json& bySport() { return file("QueryGameData/getPlayerTeamsAndTeamRecordIndex.bySport.json"); }

    // Every user's teams by sport: the sample user's from the data.
    std::map<std::string, std::map<std::string, Json>>& allTeams() {
        if (!s.teamsLoaded) {
            s.teamsLoaded = true;
            const Json& world = bySport();
            if (world.is_object() && world.contains("sports") && world["sports"].is_object())
                for (const auto& [sport, mine] : world["sports"].items())
                    if (mine.is_object() && mine.contains("teams")) s.myTeams[userId()][sport] = mine["teams"];
        }
        return s.myTeams;
    }

    // A user's teams of a sport (the asker's when no user is given).
    Json& teamsOf(const std::string& sport, const std::string& userId = "") {
        Json& list = allTeams()[userId.empty() ? who() : userId][sport];
        if (!list.is_array()) list = Json::array();
        return list;
    }

    // Whether a team is one of a user's (the asker's when no user is given).
    bool mine(const std::string& teamId, const std::string& userId = "") {
        for (const auto& [sport, list] : allTeams()[userId.empty() ? who() : userId])
            for (const auto& t : list)
                if (textOf(t, "teamId") == teamId) return true;
        return false;
    }

    // A team's record index of the data; null for a team it does not hold.
    const Json& dataIndex(const std::string& teamId) {
        return dataOf("QueryGameData/getTeamsRecordIndex.byTeamId.json", teamId);
    }

    bool knownTeam(const std::string& teamId) { return s.created.count(teamId) || dataIndex(teamId).is_object(); }

    // A team's record as it is now.
    Json team(const std::string& teamId) {
        if (auto it = s.created.find(teamId); it != s.created.end()) return it->second;
        const Json& index = dataIndex(teamId);
        Json out = index.is_object() && index.contains("team") ? index["team"] : Json();
        if (out.is_object()) applyEdits(out);
        return out;
    }

    Json& players(const std::string& teamId) {
        auto it = s.players.find(teamId);
        if (it != s.players.end()) return it->second;
        const Json& index = dataIndex(teamId);
        Json list = index.is_object() && index.contains("players") ? index["players"] : Json::array();
        return s.players.emplace(teamId, list).first->second;
    }

    Json& applications(const std::string& teamId) {
        auto it = s.applications.find(teamId);
        if (it != s.applications.end()) return it->second;
        const Json& data = dataOf("QueryGameData/getApplyListByTeamId.byTeamId.json", teamId);
        Json list = data.is_object() && data.contains("applyList") ? data["applyList"] : Json::array();
        return s.applications.emplace(teamId, list).first->second;
    }

    // A team's record index as it is now: its record, players, whether the
    // user is in it or asked to join it.
    Json recordIndex(const std::string& teamId) {
        Json index;
        if (s.created.count(teamId)) {
            index = {{"gamesCountEnd", 0},   {"gamesCountUnEnd", 0},      {"teamRecordSum", Json::object()},
                     {"videoTotalCount", 0}, {"wrappers", Json::array()}, {"games", Json::array()}};
        } else {
            index = dataIndex(teamId);
            if (!index.is_object()) return Json();
            // Its games and record as they stand now.
            const Games unfinished = teamGames(teamId, "1"), finished = teamGames(teamId, "2");
            index["gamesCountUnEnd"] = unfinished.size();
            index["gamesCountEnd"] = finished.size();
            index["games"] = recordsOf(teamGames(teamId, ""), 0, 4);
            index["teamRecordSum"] = recordSum(
                teamId, finished, index.contains("team") && textOf(index["team"], "sportType") == "football");
        }
        index["team"] = team(teamId);
        index["players"] = players(teamId);
        const bool in = mine(teamId);
        index["isTeamIncludeMe"] = in ? 1 : 0;
        if (in) index["applyState"] = "";
        else if (s.applied[who()].count(teamId)) index["applyState"] = "1";
        // Not one of its players: "0" may ask to join (the data's are the
        // sample user's).
        else if (who() != userId() || !index.contains("applyState")) index["applyState"] = "0";
        return index;
    }

    void applyEdits(Json& j) {
        if (s.edits.empty()) return;
        if (j.is_object()) {
            const std::string id = textOf(j, "teamId");
            if (!id.empty() && j.contains("teamName")) {
                if (auto it = s.edits.find(id); it != s.edits.end())
                    for (const auto& [k, v] : it->second.items()) j[k] = v;
            }
            for (auto& [k, v] : j.items())
                if (v.is_structured()) applyEdits(v);
        } else if (j.is_array()) {
            for (auto& v : j) applyEdits(v);
        }
    }

    // The player count of every team record as its squad stands now (the
    // squads read or changed so far; the others' are the data's).
    void squadCounts(Json& j) {
        if (s.players.empty()) return;
        if (j.is_object()) {
            if (j.contains("teamId") && j.contains("playerCount"))
                if (auto it = s.players.find(textOf(j, "teamId")); it != s.players.end() && it->second.is_array())
                    j["playerCount"] = it->second.size();
            for (auto& [k, v] : j.items())
                if (v.is_structured()) squadCounts(v);
        } else if (j.is_array()) {
            for (auto& v : j) squadCounts(v);
        }
    }

    // What a record says of the asker: a team's "isManager" and
    // "isCreator" (of a team created while the service runs: whether the
    // asker created it; of the data's: the sample user's as the data give
    // them, nobody else's), a player's "isMe".
    void seenBy(Json& j) {
        if (j.is_object()) {
            if (j.contains("playerId") && j.contains("isMe")) {
                j["isMe"] = textOf(j, "playerId") == who() ? 1 : 0;
            } else if (j.contains("teamId") && j.contains("teamName") && j.contains("isManager")) {
                const std::string id = textOf(j, "teamId");
                if (auto it = s.creator.find(id); it != s.creator.end()) {
                    j["isManager"] = j["isCreator"] = it->second == who() ? 1 : 0;
                } else if (who() != userId()) {
                    j["isManager"] = 0;
                    if (j.contains("isCreator")) j["isCreator"] = 0;
                }
            }
            for (auto& [k, v] : j.items())
                if (v.is_structured()) seenBy(v);
        } else if (j.is_array()) {
            for (auto& v : j) seenBy(v);
        }
    }

    // The place names of a province, city and county id, from the data's places.
    void namePlaces(Json& team) {
        const Json& data = dataOf("BaseData/getAllProCtiyCountys.json");
        if (!data.is_object() || !data.contains("pros")) return;
        const std::string pro = textOf(team, "proId"), city = textOf(team, "cityId"), county = textOf(team, "countyId");
        for (const auto& p : data["pros"]) {
            if (textOf(p, "proId") == pro) team["proName"] = p.value("proName", "");
            if (!p.contains("citys")) continue;
            for (const auto& c : p["citys"]) {
                if (textOf(c, "cityId") != city) continue;
                team["cityName"] = c.value("cityName", "");
                if (pro.empty()) {
                    team["proId"] = p["proId"];
                    team["proName"] = p.value("proName", "");
                }
                if (!c.contains("countys")) continue;
                for (const auto& k : c["countys"])
                    if (textOf(k, "countyId") == county) team["countyName"] = k.value("countyName", "");
            }
        }
    }

    // A picture the program sent (Base64), kept and served; its address.
    std::optional<std::string> keepPicture(const Json& params, const std::string& stem) {
        const std::string data = parameterText(params, "photoData");
        if (data.empty()) return std::nullopt;
        auto bytes = decodeBase64(data);
        if (!bytes) return std::nullopt;
        const std::string name = stem + "-" + std::to_string(++s.uploadCount) + ".png";
        s.uploads[name] = std::move(*bytes);
        return fillIn("{{HOST}}/static/upload/" + name);
    }

    // The fields of a team the form sent.
    Json teamFields(const Json& params) {
        Json fields = Json::object();
        const Json& p = parametersOf(params);
        for (const char* key : kTeamFields) {
            if (p.contains(key) && (p[key].is_string() || p[key].is_number())) fields[key] = p[key];
        }
        return fields;
    }

    Json addTeam(const Json& request) {
        const std::string name = parameterText(request, "teamName");
        if (name.empty()) return refused("请输入球队名称");
        std::string sport = parameterText(request, "sportType");
        if (sport.empty()) sport = "basketball";
        const std::string id = std::to_string(s.nextTeamId++);
        Json t = {{"teamId", id},       {"teamName", name}, {"teamNameBrief", ""}, {"teamBrief", ""},
                  {"logoUrl", nullptr}, {"logoId", ""},     {"playerCount", 1},    {"teamColor", "#1976D2"},
                  {"sportType", sport}, {"isManager", 1},   {"isCreator", 1},      {"applyState", "1"}};
        const Json fields = teamFields(request);
        for (const auto& [k, v] : fields.items()) t[k] = v;
        if (auto picture = keepPicture(request, "team" + id)) t["logoUrl"] = *picture;
        namePlaces(t);
        s.created[id] = t;
        s.creator[id] = who();
        s.players[id] = Json::array({userAsPlayer(true)});
        teamsOf(sport).push_back(t);
        ++s.createdBy[who()];
        Json answer = file("GameCommand/addTeam.json");
        if (!answer.is_object()) answer = ok(Json::object(), "创建成功");
        answer["data"] = {{"teamId", id}};
        return answer;
    }

    Json updateTeam(const Json& request) {
        const std::string id = parameterText(request, "teamId");
        if (!knownTeam(id)) return refused("球队不存在");
        Json fields = teamFields(request);
        if (auto picture = keepPicture(request, "team" + id)) fields["logoUrl"] = *picture;
        if (fields.contains("cityId") || fields.contains("proId") || fields.contains("countyId")) namePlaces(fields);
        if (auto it = s.created.find(id); it != s.created.end()) {
            for (auto& [k, v] : fields.items()) it->second[k] = v;
        }
        Json& edit = s.edits[id];
        if (!edit.is_object()) edit = Json::object();
        for (auto& [k, v] : fields.items()) edit[k] = v;
        const Json& answer = file("GameCommand/updateTeamInfo.json");
        return answer.is_object() ? answer : ok(Json(), "保存成功");
    }

    void leave(const std::string& teamId, const std::string& playerId) {
        Json& list = players(teamId);
        Json kept = Json::array();
        for (const auto& p : list)
            if (textOf(p, "playerId") != playerId) kept.push_back(p);
        list = kept;
        for (auto& [sport, teams] : allTeams()[playerId]) {
            Json left = Json::array();
            for (const auto& t : teams)
                if (textOf(t, "teamId") != teamId) left.push_back(t);
            teams = left;
        }
    }

    Json quitTeam(const Json& request) {
        const std::string id = parameterText(request, "teamId");
        if (!knownTeam(id)) return refused("球队不存在");
        leave(id, who());
        return file("GameCommand/quitTeam.json");
    }

    Json deleteTeamPlayer(const Json& request) {
        const std::string id = parameterText(request, "teamId");
        if (!knownTeam(id)) return refused("球队不存在");
        const Json& p = parametersOf(request);
        if (p.contains("playerIds") && p["playerIds"].is_array()) {
            for (const auto& pid : p["playerIds"]) {
                if (pid.is_string()) leave(id, pid.get<std::string>());
                else if (pid.is_number_integer()) leave(id, std::to_string(pid.get<long long>()));
            }
        }
        return file("GameCommand/deleteTeamPlayer.json");
    }

    Json applyForTeam(const Json& request) {
        const std::string id = parameterText(request, "teamId");
        if (!knownTeam(id)) return refused("球队不存在");
        if (mine(id)) return refused("你已经是球队成员");
        s.applied[who()].insert(id);
        Json& list = applications(id);
        const Json* profile = profileOf(who());
        const Json u = profile ? *profile : Json::object();
        Json application = {{"id", 8000 + ++s.applicationCount},
                            {"applyUserId", who()},
                            {"userName", textOf(u, "alias")},
                            {"phone", textOf(u, "phone")},
                            {"photoUrl", u.value("photoUrl", Json())},
                            {"memo", parameterText(request, "memo")},
                            {"applyTime", nowText()},
                            {"applyState", 0}};
        Json kept = Json::array({application});
        for (const auto& a : list)
            if (textOf(a, "applyUserId") != who()) kept.push_back(a);
        list = kept;
        return file("GameCommand/applyForAddTeam.json");
    }

    Json answerApplication(const Json& request) {
        const std::string id = parameterText(request, "teamId");
        const std::string applicant = parameterText(request, "userId");
        const std::string answer = parameterText(request, "applyState");
        if (!knownTeam(id)) return refused("球队不存在");
        Json* application = nullptr;
        for (auto& a : applications(id))
            if (textOf(a, "applyUserId") == applicant) application = &a;
        if (!application) return refused("申请不存在");
        (*application)["applyState"] = answer;
        if (answer == "1") {
            Json player = {{"playerId", applicant},
                           {"playerName", textOf(*application, "userName")},
                           {"playerNumber", ""},
                           {"logoUrl", application->value("photoUrl", Json())},
                           {"isManager", 0},
                           {"isCreator", 0},
                           {"isMe", 0},  // (made the asker's at each answer)
                           {"phoneNumber", textOf(*application, "phone")}};
            bool already = false;
            for (const auto& p : players(id)) already = already || textOf(p, "playerId") == applicant;
            if (!already) players(id).push_back(player);
            if (profileOf(applicant) && !mine(id, applicant)) {
                Json t = team(id);
                std::string sport = textOf(t, "sportType");
                if (!sport.empty()) teamsOf(sport, applicant).push_back(t);
            }
            s.applied[applicant].erase(id);
        }
        return file("GameCommand/agreeOrRefuseApply.json");
    }

    // A team's player as the player page asks for it: the player as the
    // team has it now, with the team.
    Json playerInfo(const std::string& teamId, const std::string& playerId) {
        for (const auto& p : players(teamId))
            if (textOf(p, "playerId") == playerId) {
                Json out = p;
                out["team"] = team(teamId);
                return ok({{"player", out}});
            }
        return refused("球员不存在");
    }

    Json updatePlayer(const Json& request) {
        const std::string id = parameterText(request, "teamId");
        if (!knownTeam(id)) return refused("球队不存在");
        const std::string number = parameterText(request, "playerNum");
        if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos)
            return {{"code", "701"}, {"message", "球衣号码为0到99的数字"}};
        for (auto& p : players(id))
            if (textOf(p, "playerId") == parameterText(request, "playerId")) {
                p["playerNumber"] = number;
                const Json& answer = file("QueryGameData/updatePlayerInfo.json");
                return answer.is_object() ? answer : ok(Json(), "修改成功");
            }
        return refused("球员不存在");
    }

    // ---- praise: each device praises a game once

    long long praiseCount(const std::string& gameId) {
        const Json& data = gameData(gameId);
        long long base = data.is_object() && data.contains("game") ? number(data["game"].value("praiseNum", Json(0)))
                                                                   : 0;
        auto it = s.praised.find(gameId);
        return base + (it == s.praised.end() ? 0 : static_cast<long long>(it->second.size()));
    }

    Json praise(const Json& request, bool add) {
        const std::string gameId = parameterText(request, "bizId");
        const std::string client = parameterText(request, "clientId");
        if (gameId.empty() || !gameData(gameId).is_object()) return refused("比赛不存在");
        if (add) s.praised[gameId].insert(client);
        else s.praised[gameId].erase(client);
        return ok({{"praiseNum", praiseCount(gameId)}});
    }

    // Sets the praise counts of the games praised while the service runs.
    void praiseCounts(Json& j) {
        if (j.is_object()) {
            const std::string id = textOf(j, "gameId");
            if (!id.empty() && j.contains("praiseNum") && j.contains("homeTeam") && s.praised.count(id))
                j["praiseNum"] = praiseCount(id);
            for (auto& [k, v] : j.items())
                if (v.is_structured()) praiseCounts(v);
        } else if (j.is_array()) {
            for (auto& v : j) praiseCounts(v);
        }
    }

    // ---- favourites

    // Whose favourites a request names: the user's, or a guest's device's.
    std::string favouriteOwner(const Json& request) {
        const std::string user = parameterText(request, "userId");
        if (!user.empty()) return user;
        return "guest:" + parameterText(request, "clientId");
    }

    std::map<std::string, Json>& favouritesOf(const std::string& owner) {
        auto& lists = s.favourites[owner];
        if (s.favouritesLoaded.insert(owner).second) {
            for (const auto& k : kFavourites)
                lists[k.bizType] = owner == userId() ? allPages("Favourite", k.method, k.listKey) : Json::array();
        }
        return lists;
    }

    void indexVideos(const Json& j) {
        if (j.is_object()) {
            if (j.contains("videoPaths")) {
                for (const char* key : {"videoId", "id"}) {
                    const std::string id = textOf(j, key);
                    if (!id.empty() && !s.videos.count(id)) s.videos[id] = j;
                }
            }
            for (const auto& [k, v] : j.items())
                if (v.is_structured()) indexVideos(v);
        } else if (j.is_array()) {
            for (const auto& v : j) indexVideos(v);
        }
    }

    Json favouriteRecord(const std::string& bizType, const std::string& id) {
        if (bizType == "3") {
            const Json& data = gameData(id);
            return data.is_object() && data.contains("game") ? data["game"] : Json();
        }
        if (bizType == "4") return team(id);
        if (bizType == "5") {
            const Json& data = dataOf("QueryLeagueData/getLeagueInfo.byLeagueId.json", id);
            return data.is_object() && data.contains("league") ? data["league"] : Json();
        }
        if (bizType == "0") {
            const Json& data = dataOf("BaseData/getCityStadiumList.json");
            if (data.is_object() && data.contains("stadiumList"))
                for (const auto& v : data["stadiumList"])
                    if (textOf(v, "stadiumId") == id) return v;
            return Json();
        }
        if (bizType == "2") {
            if (!s.videosLoaded) {
                s.videosLoaded = true;
                for (const char* folder : {"ClipInfo", "my", "Favourite", "QueryGameData"}) {
                    std::error_code ec;
                    std::vector<fs::path> names;
                    for (const auto& e : fs::directory_iterator(fs::path(dataDir) / folder, ec))
                        names.push_back(e.path().filename());
                    std::sort(names.begin(), names.end());
                    for (const auto& n : names) indexVideos(file(std::string(folder) + "/" + n.string()));
                }
            }
            auto it = s.videos.find(id);
            return it == s.videos.end() ? Json() : it->second;
        }
        return Json();
    }

    Json favour(const Json& request, bool add) {
        auto& lists = favouritesOf(favouriteOwner(request));
        const FavouriteKind* kind = favouriteKind(parameterText(request, "bizType"));
        const std::string id = parameterText(request, "bizId");
        if (!kind || id.empty()) return {{"code", 1}, {"message", "收藏对象不存在"}};
        Json& list = lists[kind->bizType];
        Json kept = Json::array();
        for (const auto& r : list)
            if (favouriteId(*kind, r) != id) kept.push_back(r);
        if (add) {
            Json record = favouriteRecord(kind->bizType, id);
            if (!record.is_object()) return {{"code", 1}, {"message", "收藏对象不存在"}};
            kept.insert(kept.begin(), record);
        }
        list = kept;
        return file(add ? "Favourite/addBizFavorite.json" : "Favourite/removeBizFavorite.json");
    }

    // ---- the profile

    Json updateUser(const Json& request) {
        const Json& p = parametersOf(request);
        if (!p.contains("user") || !p["user"].is_object()) return refused("没有资料");
        Json* who = profileOf(textOf(p["user"], "userId"));
        Json& u = who ? *who : user();
        for (const auto& [k, v] : p["user"].items()) {
            if (k == "userId" || k == "photoUrl") continue;  // the photo changes through setUserPhoto
            u[k] = v;
        }
        return file("my/updateUserInfo.json");
    }

    Json setPhoto(const Json& request) {
        Json* who = profileOf(parameterText(request, "userId"));
        Json& u = who ? *who : user();
        auto picture = keepPicture(request, "avatar" + textOf(u, "userId"));
        if (!picture) return refused("图片无法读取");
        u["photoUrl"] = *picture;
        return ok({{"photoUrl", *picture}});
    }

    // ---- the games played out while the service runs

    // The events tables: basketball, football. The basketball games' are
    // the table by game id and the files of more games ("{method}.part{N}.json")
    // as one.
    const Json& eventsTable(bool football) {
        if (football) return file("QueryGameData/getFootballEventDescrips.byGameId.json");
        const std::string whole = "(every basketball game's events)";
        if (auto it = s.files.find(whole); it != s.files.end()) return it->second;
        const std::string byId = "QueryGameData/getAppGameEventDescrips.byGameId.json";
        file(byId);
        Json table = std::move(s.files[byId]);
        s.files.erase(byId);
        if (!table.is_object()) table = Json::object();
        for (int n = 1;; ++n) {
            const std::string rel = "QueryGameData/getAppGameEventDescrips.part" + std::to_string(n) + ".json";
            if (!fs::exists(fs::path(dataDir) / rel)) break;
            Json part = file(rel);
            s.files.erase(rel);
            if (part.is_object())
                for (auto& [id, game] : part.items()) table[id] = std::move(game);
        }
        return s.files.emplace(whole, std::move(table)).first->second;
    }

    static long long number(const Json& v) {
        if (v.is_number()) return v.get<long long>();
        if (v.is_string()) return std::atoll(v.get<std::string>().c_str());
        return 0;
    }

    // Sets a score keeping the type the answer gives it.
    static void setScore(Json& holder, const char* key, long long value) {
        if (holder.contains(key) && holder[key].is_string()) holder[key] = std::to_string(value);
        else holder[key] = value;
    }

    // A game played out while the service runs, as it stands now.
    struct LiveGame {
        std::optional<std::pair<long long, long long>> score;  // none before its first event
        std::string state;
        bool shown = true;  // listed (a game of the chain is listed once the one before it begins)
    };

    static constexpr const char* kOtherPlayedOut = "QueryGameData/getGame.playedOut.json";

    // A game whose events come out over time as it stands `at` seconds
    // after the start.
    static LiveGame liveAt(const Json& game, double at) {
        LiveGame g;
        g.state = stateAt(game, at);
        if (game.contains("showAt") && game["showAt"].is_number()) g.shown = game["showAt"].get<double>() <= at;
        const Json* last = nullptr;
        if (game.contains("eventDescrips") && game["eventDescrips"].is_array())
            for (const auto& e : game["eventDescrips"])
                if (e.is_object() && e.contains("releaseAt") && e["releaseAt"].is_number() &&
                    e["releaseAt"].get<double>() <= at)
                    last = &e;
        if (last)
            g.score = std::pair{number(last->value("teamAScore", Json(0))), number(last->value("teamBScore", Json(0)))};
        return g;
    }

    // Every game whose events come out over time, by id, as it stands now.
    const std::map<std::string, LiveGame>& played() {
        if (played_) return *played_;
        // The games change only as a second passes: kept for the second.
        const long long second = static_cast<long long>(std::floor(now));
        using Table = std::map<std::string, LiveGame>;
        if (s.playedSecond == second && s.playedCache) {
            played_ = *std::static_pointer_cast<Table>(s.playedCache);
            return *played_;
        }
        played_.emplace();
        // The basketball and football games, and the other sports' (their
        // scores as they come, no events to answer).
        for (const Json* tablePtr : {&eventsTable(false), &eventsTable(true), &file(kOtherPlayedOut)}) {
            const Json& table = *tablePtr;
            if (!table.is_object()) continue;
            for (const auto& [id, game] : table.items()) {
                if (!game.is_object() || !game.value("releasing", false)) continue;
                (*played_)[id] = liveAt(game, now);
            }
        }
        // The chain's later rounds: each game as its data's game stood one
        // period a round before.
        const Chain& c = chain();
        for (long long r = 1; r <= roundsNow(); ++r)
            for (long long id : c.ids)
                (*played_)[std::to_string(id + r * c.idStep)] = liveAt(eventsTable(false)[std::to_string(id)],
                                                                       now - r * c.period);
        s.playedSecond = second;
        s.playedCache = std::make_shared<Table>(*played_);
        return *played_;
    }
    std::optional<std::map<std::string, LiveGame>> played_;

    static bool isGameRecord(const Json& j) {
        return j.is_object() && j.contains("gameId") && j.contains("homeTeam") && j.contains("gameMixStatus");
    }

    // A game's records as they stand now: the score and state of a game
    // played out; a game of the chain not listed yet leaves every list.
    void liveRecords(Json& j) {
        const auto& games = played();
        if (j.is_object()) {
            if (isGameRecord(j)) {
                if (auto it = games.find(textOf(j, "gameId")); it != games.end()) {
                    if (it->second.score) {
                        setScore(j, "teamAScore", it->second.score->first);
                        setScore(j, "teamBScore", it->second.score->second);
                    }
                    if (!it->second.state.empty()) {
                        if (j["gameMixStatus"].is_number()) j["gameMixStatus"] = std::atoll(it->second.state.c_str());
                        else j["gameMixStatus"] = it->second.state;
                    }
                }
            }
            for (auto& [k, v] : j.items())
                if (v.is_structured()) liveRecords(v);
        } else if (j.is_array()) {
            bool hidden = false;
            for (auto& v : j) {
                if (!isGameRecord(v)) continue;
                auto it = games.find(textOf(v, "gameId"));
                hidden = hidden || (it != games.end() && !it->second.shown);
            }
            if (hidden) {
                Json kept = Json::array();
                for (auto& v : j) {
                    auto it = isGameRecord(v) ? games.find(textOf(v, "gameId")) : games.end();
                    if (it == games.end() || it->second.shown) kept.push_back(std::move(v));
                }
                j = std::move(kept);
            }
            for (auto& v : j) liveRecords(v);
        }
    }

    static bool finishedState(const std::string& state) { return state == "21" || state == "22" || state == "23"; }
    static std::string startOf(const Json& game) { return textOf(game, "startTime").substr(0, 16); }

    // The records of every page of a list: the pages' answers, each with
    // its list under `key` of its data (or the data itself).
    static void itemsOfPages(const Json& pages, const char* key, Json& out) {
        if (!pages.is_array()) return;
        for (const auto& page : pages) {
            if (!page.is_object() || !page.contains("data")) continue;
            const Json& data = page["data"];
            const Json& list = key ? (data.is_object() && data.contains(key) ? data[key] : Json()) : data;
            if (list.is_array())
                for (const auto& r : list) out.push_back(r);
        }
    }
    // ... of the page files "{stem}.page{N}.json".
    void itemsOfFiles(const std::string& stem, const char* key, Json& out) {
        Json pages = Json::array();
        for (int page = 1;; ++page) {
            const std::string rel = stem + ".page" + std::to_string(page) + ".json";
            if (!fs::exists(fs::path(dataDir) / rel)) break;
            pages.push_back(file(rel));
        }
        itemsOfPages(pages, key, out);
    }

    // ---- games as they stand now, without copying the records: a list is
    // the data's records it holds, in its order.
    using Games = std::vector<const Json*>;

    // The games of one page's answer (its list `key` of its data, or the data).
    static void gamesOfPage(const Json& page, const char* key, Games& out) {
        if (!page.is_object() || !page.contains("data")) return;
        const Json& data = page["data"];
        const Json* list = key ? (data.is_object() && data.contains(key) ? &data[key] : nullptr) : &data;
        if (list && list->is_array())
            for (const auto& g : *list)
                if (isGameRecord(g)) out.push_back(&g);
    }
    static void gamesOfPages(const Json& pages, const char* key, Games& out) {
        if (pages.is_array())
            for (const auto& page : pages) gamesOfPage(page, key, out);
    }
    // ... of the page files "{stem}.page{N}.json".
    void gamesOfFiles(const std::string& stem, const char* key, Games& out) {
        for (int page = 1;; ++page) {
            const std::string rel = stem + ".page" + std::to_string(page) + ".json";
            if (!fs::exists(fs::path(dataDir) / rel)) break;
            gamesOfPage(file(rel), key, out);
        }
    }

    static constexpr const char* kGameById = "QueryGameData/getGame.byGameId.json";

    // ---- the chain, begun again as often as the service runs long enough

    const Chain& chain() {
        if (s.chain) return *s.chain;
        Chain c;
        const Json& table = eventsTable(false);
        std::vector<std::pair<double, long long>> begins;
        double end = 0;
        if (table.is_object()) {
            for (const auto& [id, game] : table.items()) {
                if (!game.is_object() || !game.contains("showAt") || !game["showAt"].is_number()) continue;
                const Json& events = game.value("eventDescrips", Json());
                if (!events.is_array() || events.empty()) continue;
                begins.emplace_back(events.front().value("releaseAt", 0.0), std::atoll(id.c_str()));
                end = std::max(end, events.back().value("releaseAt", 0.0));
            }
        }
        std::sort(begins.begin(), begins.end());
        if (!begins.empty()) {
            for (const auto& [at, id] : begins) c.ids.push_back(id);
            c.known.insert(c.ids.begin(), c.ids.end());
            c.idStep = *c.known.rbegin() - *c.known.begin() + 1;
            c.period = end - begins.front().first;
            c.firstShown = table[std::to_string(c.ids.front())]["showAt"].get<double>();
        }
        return s.chain.emplace(std::move(c));
    }
    // The last round of the chain with a game listed by now (0: the data's).
    long long roundsNow() {
        const Chain& c = chain();
        if (c.ids.empty() || c.period <= 0 || now < c.firstShown) return 0;
        return static_cast<long long>(std::floor((now - c.firstShown) / c.period));
    }
    // The chain game of the data an id of a later round repeats, and the
    // round; nothing for another id (or a round not begun to be listed).
    std::optional<std::pair<long long, long long>> repeatOf(const std::string& id) {
        if (id.empty() || id.size() > 15 || id.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const Chain& c = chain();
        if (c.ids.empty()) return std::nullopt;
        const long long n = std::atoll(id.c_str()), first = *c.known.begin();
        if (n < first) return std::nullopt;
        const long long round = (n - first) / c.idStep;
        if (round < 1 || round > roundsNow() || !c.known.count(n - round * c.idStep)) return std::nullopt;
        return std::pair{n - round * c.idStep, round};
    }
    // A data record of a chain game as in a later round.
    Json repeated(const Json& record, long long templateId, long long round) {
        Json out = record;
        const Chain& c = chain();
        repeatRecord(out, templateId, templateId + round * c.idStep, round * c.period);
        return out;
    }
    // A list's games with those of the chain's later rounds begun to be
    // listed by now, after the data's.
    Games withRounds(const Games& games) {
        const long long rounds = roundsNow();
        if (rounds < 1) return games;
        Games out = games;
        for (const Json* g : games) {
            const long long id = std::atoll(textOf(*g, "gameId").c_str());
            if (!chain().known.count(id)) continue;
            for (long long r = 1; r <= rounds; ++r) {
                auto it = s.repeatedRecords.find({g, r});
                if (it == s.repeatedRecords.end())
                    it = s.repeatedRecords.emplace(std::pair{g, r}, repeated(*g, id, r)).first;
                out.push_back(&it->second);
            }
        }
        return out;
    }
    // A game's answer data of getGame as the data or the chain's rounds
    // give it; null for a game of neither.
    const Json& gameData(const std::string& gameId) {
        const Json& data = dataOf(kGameById, gameId);
        if (!data.is_null()) return data;
        static const Json none;
        const auto repeat = repeatOf(gameId);
        if (!repeat) return none;
        auto it = s.repeatedGames.find(gameId);
        if (it == s.repeatedGames.end()) {
            const Json& own = dataOf(kGameById, std::to_string(repeat->first));
            it = s.repeatedGames.emplace(gameId, repeated(own, repeat->first, repeat->second)).first;
        }
        return it->second;
    }
    // A basketball game's entry of the events tables, a later round's too;
    // null for a game without one.
    Json basketballEvents(const std::string& gameId) {
        const Json& table = eventsTable(false);
        if (!table.is_object()) return Json();
        if (table.contains(gameId)) return table[gameId];
        const auto repeat = repeatOf(gameId);
        if (!repeat) return Json();
        return repeated(table[std::to_string(repeat->first)], repeat->first, repeat->second);
    }

    std::string stateNow(const Json& game) {
        const auto& games = played();
        if (auto it = games.find(textOf(game, "gameId")); it != games.end() && !it->second.state.empty())
            return it->second.state;
        return textOf(game, "gameMixStatus");
    }
    std::pair<long long, long long> scoreNow(const Json& game) {
        const auto& games = played();
        if (auto it = games.find(textOf(game, "gameId")); it != games.end() && it->second.score)
            return *it->second.score;
        return {number(game.value("teamAScore", Json(0))), number(game.value("teamBScore", Json(0)))};
    }
    bool shownNow(const Json& game) {
        const auto& games = played();
        auto it = games.find(textOf(game, "gameId"));
        return it == games.end() || it->second.shown;
    }

    // Games as they stand now, of one state group: "1" those not finished,
    // soonest first; "2" the finished ones, latest first; "" both, in that
    // order. A game of the chain not listed yet is left out.
    Games inGroup(const Games& listed, const std::string& group) {
        Games unfinished, finished;
        for (const Json* g : withRounds(listed))
            if (shownNow(*g)) (finishedState(stateNow(*g)) ? finished : unfinished).push_back(g);
        std::stable_sort(unfinished.begin(), unfinished.end(),
                         [](const Json* a, const Json* b) { return startOf(*a) < startOf(*b); });
        std::stable_sort(finished.begin(), finished.end(),
                         [](const Json* a, const Json* b) { return startOf(*b) < startOf(*a); });
        if (group == "1") return unfinished;
        if (group == "2") return finished;
        unfinished.insert(unfinished.end(), finished.begin(), finished.end());
        return unfinished;
    }

    // The records of `count` games from `first` on, as they stand now.
    Json recordsOf(const Games& games, size_t first, size_t count) {
        Json out = Json::array();
        for (size_t i = first; i < games.size() && out.size() < count; ++i) out.push_back(*games[i]);
        liveRecords(out);
        return out;
    }
    // The page "pageIndex" (from 1) of games, 20 to a page.
    Json pageOfGames(const Games& games, const Json& request) {
        long long page = std::atoll(parameterText(request, "pageIndex").c_str());
        if (page < 1) page = 1;
        return recordsOf(games, static_cast<size_t>(page - 1) * kWorldPageSize, kWorldPageSize);
    }

    // A team's games of a state group as they stand now.
    Games teamGames(const std::string& teamId, const std::string& group) {
        const Json& table = file("QueryGameData/getTeamGames.byTeamId.json");
        Games all;
        for (const char* g : {".1", ".2"})
            if (table.is_object() && table.contains(teamId + g)) gamesOfPages(table[teamId + g], "games", all);
        return inGroup(all, group);
    }

    // A team's record totals counted from its finished games: wins, draws
    // (football), losses and the rate of wins in percent.
    Json recordSum(const std::string& teamId, const Games& finished, bool football) {
        if (finished.empty()) return Json::object();
        long long won = 0, drawn = 0, lost = 0;
        for (const Json* g : finished) {
            const bool home = textOf((*g)["homeTeam"], "teamId") == teamId;
            const auto [a, b] = scoreNow(*g);
            const long long own = home ? a : b, other = home ? b : a;
            (own > other ? won : own < other ? lost : drawn)++;
        }
        const long long total = static_cast<long long>(finished.size());
        return {{"totalRonda", total},
                {"winRonda", won},
                {"fairRonda", football ? Json(drawn) : Json()},
                {"loseRonda", lost},
                {"winRate", std::round(won * 1000.0 / total) / 10}};
    }

    // Whether a game is over now: a game played out once its last event
    // is out, another as its record says.
    bool overNow(const std::string& gameId) {
        const auto& games = played();
        if (auto it = games.find(gameId); it != games.end()) return finishedState(it->second.state);
        const Json& data = gameData(gameId);
        return data.is_object() && data.contains("game") && finishedState(textOf(data["game"], "gameMixStatus"));
    }

    // The statistics lines of a list (one a game, `key` of each page's
    // data) of the games over now.
    Json linesOver(const Json& pages, const char* key) {
        Json all = Json::array(), out = Json::array();
        itemsOfPages(pages, key, all);
        // The lines of the chain's later rounds, after the data's.
        const long long rounds = roundsNow();
        const size_t own = all.size();
        for (size_t i = 0; i < own; ++i) {
            const long long id = std::atoll(textOf(all[i], "gameId").c_str());
            if (chain().known.count(id))
                for (long long r = 1; r <= rounds; ++r) all.push_back(repeated(all[i], id, r));
        }
        for (auto& line : all)
            if (overNow(textOf(line, "gameId"))) out.push_back(std::move(line));
        if (all.size() > own)  // latest first again
            std::stable_sort(out.begin(), out.end(), [](const Json& a, const Json& b) {
                return textOf(b, "gameStartTime") < textOf(a, "gameStartTime");
            });
        return out;
    }

    // A game's record as it stands now; null for a game the data does not hold.
    Json gameNow(const std::string& gameId) {
        const Json& data = gameData(gameId);
        if (!data.is_object() || !data.contains("game")) return Json();
        Json g = data["game"];
        liveRecords(g);
        return g;
    }

    // ---- the user's record as the games stand now

    Games userGames(const std::string& sport, const std::string& group) {
        Games all;
        for (const char* g : {".1", ".2"}) gamesOfFiles("my/getPlayerGames." + sport + g, "games", all);
        return inGroup(all, group);
    }

    // Whether the user's side won (1), lost (-1) or drew (0) a game: the side
    // of the first of the user's teams (as the data has them) that plays.
    int userResult(const std::string& gameId) {
        const Json g = gameNow(gameId);
        if (!g.is_object()) return 0;
        const Json& teams = dataOf("my/getPlayerTeams.json");
        std::string home = textOf(g["homeTeam"], "teamId"), guest = textOf(g["guestTeam"], "teamId"), mine;
        if (teams.is_object() && teams.contains("teams"))
            for (const auto& t : teams["teams"])
                if (mine.empty() && (textOf(t, "teamId") == home || textOf(t, "teamId") == guest))
                    mine = textOf(t, "teamId");
        const long long a = number(g.value("teamAScore", Json(0))), b = number(g.value("teamBScore", Json(0)));
        const long long own = mine == home ? a : b, other = mine == home ? b : a;
        return own > other ? 1 : own < other ? -1 : 0;
    }

    static double tenth(double v) { return std::round(v * 10) / 10; }

    // The user's basketball career from the lines of the games over.
    Json basketballCareer(const Json& lines) {
        Json out = Json::object();
        const double n = static_cast<double>(lines.size());
        long long won = 0, lost = 0;
        std::map<std::string, long long> sum, most;
        for (const auto& line : lines) {
            const int result = userResult(textOf(line, "gameId"));
            won += result > 0;
            lost += result < 0;
            for (const char* key : {"score", "backboard", "assist", "steal", "blocking", "efficiency"}) {
                const long long v = number(line.value(key, Json(0)));
                sum[key] += v;
                most[key] = std::max(most.count(key) ? most[key] : v, v);
            }
        }
        out["goOnSum"] = lines.size();
        for (const char* key : {"score", "backboard", "assist"})
            out[std::string(key) + "Avg"] = n > 0 ? tenth(sum[key] / n) : 0;
        out["winRondaSum"] = won;
        out["loseRondaSum"] = lost;
        for (const auto& [key, v] : most) out[key + "Max"] = v;
        return out;
    }

    // ... and football career, over the totals the data gives.
    Json footballCareer(const Json& lines, Json out) {
        if (!out.is_object()) out = Json::object();
        long long won = 0, lost = 0;
        std::map<std::string, long long> sum;
        for (const auto& line : lines) {
            const int result = userResult(textOf(line, "gameId"));
            won += result > 0;
            lost += result < 0;
            for (const char* key : {"playingTime", "goal", "shootingOn", "shooting", "assist"})
                sum[key] += number(line.value(key, Json(0)));
        }
        for (const char* key : {"playingTime", "goal", "shootingOn", "shooting", "assist"})
            out[std::string(key) + "Sum"] = sum[key];
        out["winRondaSum"] = won;
        out["loseRondaSum"] = lost;
        out["shootingGoalRateSum"] = std::round(sum["goal"] * 100.0 / std::max<long long>(1, sum["shooting"])) / 100;
        out["firstGoOnSum"] = lines.size();
        out["goOnSum"] = lines.size();
        return out;
    }

    Json userLines(bool football) {
        const std::string method = football ? "getPlayerFootballData" : "getPlayerBasketballData";
        Json pages = Json::array();
        for (int page = 1;; ++page) {
            const std::string rel = "my/" + method + ".page" + std::to_string(page) + ".json";
            if (!fs::exists(fs::path(dataDir) / rel)) break;
            pages.push_back(file(rel));
        }
        return linesOver(pages, football ? "footballStatisticsList" : "basketballStatisticsList");
    }

    // ---- a league as its games stand now

    Games leagueGames(const std::string& leagueId) {
        const Json& table = file("QueryLeagueData/getLeagueGames.byLeagueId.json");
        Games all;
        if (table.is_object() && table.contains(leagueId)) gamesOfPages(table[leagueId], "games", all);
        return inGroup(all, "");
    }

    bool footballLeague(const std::string& leagueId) {
        const Json& info = dataOf("QueryLeagueData/getLeagueInfo.byLeagueId.json", leagueId);
        return info.is_object() && info.contains("league") && textOf(info["league"], "sportType") == "football";
    }

    // The names of the teams of a league's standings (its groups).
    static std::set<std::string> teamNames(const Json& groups) {
        std::set<std::string> names;
        if (groups.is_array())
            for (const auto& group : groups)
                if (group.is_object() && group.contains("teamStatistics") && group["teamStatistics"].is_array())
                    for (const auto& line : group["teamStatistics"]) names.insert(textOf(line, "teamName"));
        return names;
    }

    // The league's games over now between two of its teams (`names`): what
    // its standings and rankings count.
    Games leagueGamesOver(const std::string& leagueId, const std::set<std::string>& names) {
        Games out;
        for (const Json* g : leagueGames(leagueId)) {
            const std::string home = textOf((*g)["homeTeam"], "teamName"),
                              guest = textOf((*g)["guestTeam"], "teamName");
            if (finishedState(stateNow(*g)) && home != guest && names.count(home) && names.count(guest))
                out.push_back(g);
        }
        return out;
    }

    // The standings counted from the league's finished games between its
    // teams, the most points first in each group.
    void standings(const std::string& leagueId, Json& groups) {
        if (!groups.is_array()) return;
        const bool football = footballLeague(leagueId);
        const Games games = leagueGamesOver(leagueId, teamNames(groups));
        for (auto& group : groups) {
            if (!group.is_object() || !group.contains("teamStatistics") || !group["teamStatistics"].is_array())
                continue;
            Json& lines = group["teamStatistics"];
            for (auto& line : lines) {
                const std::string name = textOf(line, "teamName");
                long long won = 0, drawn = 0, lost = 0;
                for (const Json* g : games) {
                    const std::string home = textOf((*g)["homeTeam"], "teamName"),
                                      guest = textOf((*g)["guestTeam"], "teamName");
                    if (name != home && name != guest) continue;
                    const auto [a, b] = scoreNow(*g);
                    const long long own = name == home ? a : b, other = name == home ? b : a;
                    (own > other ? won : own < other ? lost : drawn)++;
                }
                const long long total = won + drawn + lost;
                line["totalRonda"] = total;
                line["winRonda"] = won;
                line["fairRonda"] = drawn;
                line["loseRonda"] = lost;
                line["winRate"] = total ? std::round(won * 1000.0 / total) / 1000 : 0;
                line["totalScore"] = football ? won * 3 + drawn : won * 2 + lost;
            }
            std::vector<Json> sorted(lines.begin(), lines.end());
            std::stable_sort(sorted.begin(), sorted.end(), [](const Json& x, const Json& y) {
                const long long px = number(x["totalScore"]), py = number(y["totalScore"]);
                if (px != py) return px > py;
                return x["winRate"].get<double>() > y["winRate"].get<double>();
            });
            lines = Json::array();
            for (size_t k = 0; k < sorted.size(); ++k) {
                sorted[k]["autoOrderId"] = k + 1;
                lines.push_back(sorted[k]);
            }
        }
    }

    // A basketball game's box score as it stands now.
    Json boxScoreNow(const std::string& gameId) {
        Json data = dataOf("QueryGameData/getBasketballStatistics.byGameId.json", gameId);
        if (data.is_object() && played().count(gameId)) boxScore(data, eventsOut(basketballEvents(gameId), now));
        return data;
    }

    // A league's ranking of its players by one figure ("rankingType"),
    // counted over its games over now between its teams, as its standings
    // count them: a basketball game's box score ("101" points, "102"
    // rebounds, "103" assists), a football game's events ("1" goals, "2"
    // assists). The players with some of it, each with the total and its
    // average over the player's games, the most first: by the average a
    // game in basketball (what a ranking's row shows), by the total in
    // football.
    Json ranking(const std::string& leagueId, const std::string& type) {
        struct Line {
            std::string teamId, teamName, playerName;
            long long total = 0, games = 0;
        };
        std::map<std::string, Line> lines;  // by player id
        const bool football = footballLeague(leagueId);
        const char* column = type == "101" ? "score" : type == "102" ? "backboard" : type == "103" ? "assist" : nullptr;
        const std::set<std::string> kinds = type == "1"   ? std::set<std::string>{"53", "66"}
                                            : type == "2" ? std::set<std::string>{"101"}
                                                          : std::set<std::string>{};
        const Games games = leagueGamesOver(
            leagueId, teamNames(dataOf("QueryGameData/getLeagueTeamStatistics.byLeagueId.json", leagueId)));
        std::map<std::string, long long> teamGames;  // a football team's games counted
        for (const Json* g : games) {
            const std::string id = textOf(*g, "gameId");
            if (!football && column) {
                const Json box = boxScoreNow(id);
                if (!box.is_object() || !box.contains("statisticsList") || !box["statisticsList"].is_array()) continue;
                for (const auto& row : box["statisticsList"]) {
                    Line& line = lines[textOf(row, "playerId")];
                    line = {textOf(row, "teamId"), textOf(row, "teamName"), textOf(row, "playerName"),
                            line.total + number(row.value(column, Json(0))), line.games + 1};
                }
            } else if (football && !kinds.empty()) {
                for (const char* side : {"homeTeam", "guestTeam"}) ++teamGames[textOf((*g)[side], "teamId")];
                const Json& table = eventsTable(true);
                if (!table.is_object() || !table.contains(id)) continue;
                for (const auto& e : eventsOut(table[id], now)) {
                    if (!kinds.count(textOf(e, "eventId")) || textOf(e, "playerAId").empty()) continue;
                    Line& line = lines[textOf(e, "playerAId")];
                    line.teamId = textOf(e, "playerATeamId");
                    ++line.total;
                }
            }
        }
        std::vector<std::pair<std::string, Line>> ranked;
        for (auto& [id, line] : lines) {
            if (football) {
                line.games = teamGames[line.teamId];
                line.teamName = textOf(team(line.teamId), "teamName");
                for (const auto& p : players(line.teamId))
                    if (textOf(p, "playerId") == id) line.playerName = textOf(p, "playerName");
            }
            if (line.total > 0) ranked.emplace_back(id, line);
        }
        // Basketball ranks by the average a game (what its rows show),
        // football by the total.
        auto average = [](const Line& line) { return static_cast<double>(line.total) / std::max(1LL, line.games); };
        std::stable_sort(ranked.begin(), ranked.end(), [&](const auto& x, const auto& y) {
            if (!football && average(x.second) != average(y.second)) return average(x.second) > average(y.second);
            return x.second.total > y.second.total;
        });
        Json out = Json::array();
        for (const auto& [id, line] : ranked) {
            Json photo;
            for (const auto& p : players(line.teamId))
                if (textOf(p, "playerId") == id) photo = p.value("logoUrl", Json());
            out.push_back(
                {{"autoOrderId", out.size() + 1},
                 {"playerId", id},
                 {"playerLogoUrl", photo},
                 {"playerName", line.playerName},
                 {"teamId", line.teamId},
                 {"teamName", line.teamName},
                 {"rankingValue", line.total},
                 {"rankingValueAvg", football ? std::round(average(line) * 100) / 100 : tenth(average(line))}});
        }
        return out;
    }

    // The leagues' games going on now, in every league record.
    void leaguesGoing(Json& j) {
        if (j.is_object()) {
            if (j.contains("leagueId") && j.contains("gamesGoingCount")) {
                const std::string id = textOf(j, "leagueId");
                auto it = going_.find(id);
                if (it == going_.end()) {
                    long long n = 0;
                    for (const Json* g : leagueGames(id)) {
                        const std::string state = stateNow(*g);
                        n += state == "11" || state == "12" || state == "13" || state == "14";
                    }
                    it = going_.emplace(id, n).first;
                }
                j["gamesGoingCount"] = it->second;
            }
            for (auto& [k, v] : j.items())
                if (v.is_structured()) leaguesGoing(v);
        } else if (j.is_array()) {
            for (auto& v : j) leaguesGoing(v);
        }
    }
    std::map<std::string, long long> going_;

    // A football game's team figures counted again from the events out so
    // far, as make_data.py counts a whole game's (FOOTBALL_FIGURES): each
    // figure the home and the guest team's events of its kinds; none before
    // any event is out.
    static void footballFigures(Json& data, const Json& events, const std::string& homeId, const std::string& guestId) {
        struct Figure {
            const char* name;  // percent-encoded, as the service sends it
            std::set<std::string> kinds;
        };
        static const std::vector<Figure> kFigures = {
            {"%E5%B0%84%E9%97%A8", {"53", "66", "67"}},  // 射门
            {"%E5%B0%84%E6%AD%A3", {"53", "66"}},        // 射正
            {"%E8%A7%92%E7%90%83", {"54"}},              // 角球
            {"%E9%BB%84%E7%89%8C", {"61"}},              // 黄牌
            {"%E7%BA%A2%E7%89%8C", {"62"}},              // 红牌
            {"%E6%8D%A2%E4%BA%BA", {"70"}},              // 换人
        };
        Json rows = Json::array();
        if (events.is_array() && !events.empty()) {
            for (const auto& f : kFigures) {
                long long home = 0, guest = 0;
                for (const auto& e : events) {
                    if (!f.kinds.count(textOf(e, "eventId"))) continue;
                    const std::string team = textOf(e, "playerATeamId");
                    if (team == homeId) ++home;
                    else if (team == guestId) ++guest;
                }
                rows.push_back({{"eventName", f.name}, {"teamAEventsCount", home}, {"teamBEventsCount", guest}});
            }
        }
        data["footBallEventsStatistics"] = rows;
    }

    // A box score made again from the events out so far: the periods', the
    // totals and each player's every column, counted as make_data.py counts
    // a whole game's (BOX_COUNTS, box_columns).
    static void boxScore(Json& data, const Json& events) {
        struct Count {
            const char* eventId;
            std::vector<std::pair<const char*, long long>> adds;
        };
        static const std::vector<Count> kCounts = {
            {"1", {{"score", 1}, {"onePointMade", 1}, {"onePointShot", 1}}},
            {"5", {{"score", 2}, {"twoPointMade", 1}, {"twoPointShot", 1}}},
            {"6", {{"score", 3}, {"threePointMade", 1}, {"threePointShot", 1}}},
            {"9", {{"twoPointShot", 1}}},
            {"10", {{"threePointShot", 1}}},
            {"20", {{"backboard", 1}}},
            {"3", {{"assist", 1}}},
            {"19", {{"steal", 1}}},
            {"18", {{"foul", 1}}},
            {"17", {{"turnover", 1}}},
            {"150", {{"blocking", 1}}},
        };
        long long a = 0, b = 0;
        std::map<std::string, std::map<std::string, long long>> counts;
        std::map<std::string, std::pair<long long, long long>> nodes;
        for (const auto& e : events) {
            const long long na = number(e.value("teamAScore", Json(0))), nb = number(e.value("teamBScore", Json(0)));
            const std::string player = textOf(e, "playerAId"), id = textOf(e, "eventId");
            if (!player.empty())
                for (const auto& c : kCounts)
                    if (id == c.eventId)
                        for (const auto& [key, n] : c.adds) counts[player][key] += n;
            auto& node = nodes[textOf(e, "competitionNode")];
            node.first += na - a;
            node.second += nb - b;
            a = na;
            b = nb;
        }
        setScore(data, "teamAScore", a);
        setScore(data, "teamBScore", b);
        if (data.contains("nodesScore") && data["nodesScore"].is_array()) {
            Json kept = Json::array();
            for (auto& n : data["nodesScore"]) {
                auto it = nodes.find(textOf(n, "competitionNode"));
                if (it == nodes.end()) continue;  // a period not begun yet
                setScore(n, "teamAScore", it->second.first);
                setScore(n, "teamBScore", it->second.second);
                kept.push_back(n);
            }
            data["nodesScore"] = kept;
        }
        if (!data.contains("statisticsList") || !data["statisticsList"].is_array()) return;
        auto percent = [](long long made, long long attempted) {
            if (attempted == 0) return std::string("0%");
            char text[16];
            std::snprintf(text, sizeof text, "%.1f%%", made * 100.0 / attempted);
            return std::string(text);
        };
        for (auto& row : data["statisticsList"]) {
            auto& c = counts[textOf(row, "playerId")];
            const long long missed = (c["onePointShot"] - c["onePointMade"]) + (c["twoPointShot"] - c["twoPointMade"]) +
                                     (c["threePointShot"] - c["threePointMade"]);
            for (const char* kind : {"onePoint", "twoPoint", "threePoint"})
                row[std::string(kind) + "Shot"] = std::to_string(c[std::string(kind) + "Made"]) + "/" +
                                                  std::to_string(c[std::string(kind) + "Shot"]);
            row["freeThrow"] = c["onePointMade"];
            for (const char* key : {"backboard", "assist", "steal", "turnover", "foul", "blocking"}) row[key] = c[key];
            setScore(row, "score", c["score"]);
            row["efficiency"] = c["score"] + c["backboard"] + c["assist"] + c["steal"] + c["blocking"] - missed -
                                c["turnover"];
            row["freeThrowPercentage"] = percent(c["onePointMade"], c["onePointShot"]);
            row["fieldGoalPercentage"] = percent(c["twoPointMade"] + c["threePointMade"],
                                                 c["twoPointShot"] + c["threePointShot"]);
            row["threePointShotPercentage"] = percent(c["threePointMade"], c["threePointShot"]);
        }
    }
};

// What each write changes: the write, then the lists whose answers are
// made from what it changed.
const std::map<std::string, std::vector<std::string>> kWrites = {
    {"GameCommand/addTeam",
     {"my/getPlayerTeams", "QueryGameData/getPlayerTeamsAndTeamRecordIndex", "QueryGameData/getTeamsRecordIndex",
      "QueryGameData/getTeamPlayers", "QueryGameData/getPlayerCreateTeamsCount", "my/getPlayerRecordIndex"}},
    {"GameCommand/updateTeamInfo",
     {"my/getPlayerTeams", "QueryGameData/getPlayerTeamsAndTeamRecordIndex", "QueryGameData/getTeamsRecordIndex",
      "Favourite/getFavouriteTeams", "(every answer holding the team)"}},
    {"GameCommand/quitTeam",
     {"my/getPlayerTeams", "QueryGameData/getPlayerTeamsAndTeamRecordIndex", "QueryGameData/getTeamsRecordIndex",
      "QueryGameData/getTeamPlayers", "my/getPlayerRecordIndex", "(every record of the team: its player count)"}},
    {"GameCommand/deleteTeamPlayer",
     {"QueryGameData/getTeamPlayers", "QueryGameData/getTeamsRecordIndex",
      "(every record of the team: its player count)"}},
    {"GameCommand/applyForAddTeam",
     {"QueryGameData/getTeamsRecordIndex", "QueryGameData/getApplyListByTeamId",
      "QueryGameData/getApplyRedDotByTeamId"}},
    {"GameCommand/agreeOrRefuseApply",
     {"QueryGameData/getApplyListByTeamId", "QueryGameData/getApplyRedDotByTeamId", "QueryGameData/getTeamPlayers",
      "QueryGameData/getTeamsRecordIndex", "my/getPlayerTeams", "QueryGameData/getPlayerTeamsAndTeamRecordIndex",
      "(every record of the team: its player count)"}},
    {"Favourite/addBizFavorite",
     {"Favourite/getFavouriteGames", "Favourite/getFavouriteTeams", "Favourite/getFavouriteStadiums",
      "Favourite/getFavouriteClips", "Favourite/getFavouriteLeagues", "Favourite/checkIsFavorite"}},
    {"Favourite/removeBizFavorite",
     {"Favourite/getFavouriteGames", "Favourite/getFavouriteTeams", "Favourite/getFavouriteStadiums",
      "Favourite/getFavouriteClips", "Favourite/getFavouriteLeagues", "Favourite/checkIsFavorite"}},
    {"my/updateUserInfo", {"my/getUserInfo", "(every player and join request of the user: the name)"}},
    {"Account/registerUser", {"my/getUserInfo", "Auth/validateToken", "Auth/loginUser"}},
    {"QueryGameData/updatePlayerInfo",
     {"QueryGameData/getTeamPlayers", "QueryGameData/getTeamPlayerInfo", "QueryGameData/getTeamsRecordIndex"}},
    {"Praise/addBizPraise", {"Praise/checkIsPraise", "(every record of the game: its praise count)"}},
    {"Praise/removeBizPraise", {"Praise/checkIsPraise", "(every record of the game: its praise count)"}},
    {"Push/setMsgReadable", {"Push/getMyUnreadMsgCount"}},
    {"my/setUserPhoto", {"my/getUserInfo", "Comment/getComments"}},
    {"Comment/addComments", {"Comment/getComments"}},
};

}  // namespace

const std::map<std::string, std::vector<std::string>>& SampleWorld::changes() { return kWrites; }

std::optional<Json> SampleWorld::write(const std::string& service, const std::string& method, const Json& request) {
    const std::string name = service + "/" + method;
    std::lock_guard<std::mutex> lock(mutex_);
    World w{*state_, dataDir_, fillIn_};
    w.asker = w.askerOf(request);
    if (name == "GameCommand/addTeam") return w.addTeam(request);
    if (name == "GameCommand/updateTeamInfo") return w.updateTeam(request);
    if (name == "GameCommand/quitTeam") return w.quitTeam(request);
    if (name == "GameCommand/deleteTeamPlayer") return w.deleteTeamPlayer(request);
    if (name == "GameCommand/applyForAddTeam") return w.applyForTeam(request);
    if (name == "GameCommand/agreeOrRefuseApply") return w.answerApplication(request);
    if (name == "Favourite/addBizFavorite") return w.favour(request, true);
    if (name == "Favourite/removeBizFavorite") return w.favour(request, false);
    if (name == "my/updateUserInfo") return w.updateUser(request);
    if (name == "my/setUserPhoto") return w.setPhoto(request);
    if (name == "Account/registerUser") return w.registerUser(request);
    if (name == "Auth/loginUser") return w.login(request);
    if (name == "QueryGameData/updatePlayerInfo") return w.updatePlayer(request);
    if (name == "Praise/addBizPraise") return w.praise(request, true);
    if (name == "Praise/removeBizPraise") return w.praise(request, false);
    if (name == "Push/setMsgReadable") {
        state_->readMessages.insert(w.asker);
        return w.file("Push/setMsgReadable.json");
    }
    return std::nullopt;
}

void SampleWorld::read(const std::string& service, const std::string& method, const Json& request, Json& answer,
                       double sinceStart) {
    const std::string name = service + "/" + method;
    std::lock_guard<std::mutex> lock(mutex_);
    World w{*state_, dataDir_, fillIn_, sinceStart};
    State& s = *state_;
    const std::string sport = parameterText(request, "sportType");
    const std::string status = parameterText(request, "gameStatus");
    const std::string teamId = parameterText(request, "teamId");
    auto data = [&]() -> Json& {
        if (!answer.is_object()) answer = Json::object();
        if (!answer.contains("data") || !answer["data"].is_object()) answer["data"] = Json::object();
        return answer["data"];
    };

    w.asker = w.askerOf(request);
    const std::string asker = w.asker;
    const bool otherUser = asker != w.userId();
    if (name == "my/getUserInfo") {
        const std::string account = parameterText(request, "accountId");
        if (account.empty()) answer = ok(w.profileOf(asker) ? *w.profileOf(asker) : w.user());
        else if (Json* profile = w.profileOf(account)) answer = ok(*profile);
    } else if (name == "Auth/validateToken" && textOf(answer, "code") == "0") {
        // A registered user's token names that user.
        const Json head = request.is_object() && request.contains("head") ? request["head"] : Json::object();
        for (const std::string& token : {textOf(head, "accessToken"), parameterText(request, "token")})
            if (auto it = s.tokens.find(token); it != s.tokens.end())
                answer = ok({{"userId", it->second}, {"token", token}});
    } else if (name == "Push/getMyUnreadMsgCount") {
        if (otherUser || s.readMessages.count(asker)) data()["totalCount"] = 0;
    } else if (name == "Push/getMyMsgList" && otherUser) {
        data()["messages"] = Json::array();
    } else if (name == "Praise/checkIsPraise" && !parameterText(request, "bizId").empty()) {
        // Whether this device praised the game, and its count now.
        const std::string game = parameterText(request, "bizId");
        if (!w.gameData(game).is_object()) {
            answer = refused("比赛不存在");
        } else {
            const auto it = s.praised.find(game);
            const bool praised = it != s.praised.end() && it->second.count(parameterText(request, "clientId"));
            data()["hasPraise"] = praised ? "1" : "0";
            data()["praiseNum"] = w.praiseCount(game);
        }
    } else if (name == "QueryGameData/getTeamPlayerInfo" && !teamId.empty() && w.knownTeam(teamId)) {
        answer = w.playerInfo(teamId, parameterText(request, "playerId"));
    } else if (otherUser && (name == "my/getPlayerGames" || name == "my/getMyVideoClips" ||
                             name == "my/getPlayerBasketballData" || name == "my/getPlayerFootballData")) {
        // A user registered here has played no games yet.
        if (answer.is_object() && answer.contains("data") && answer["data"].is_array()) {
            answer["data"] = Json::array();
        } else {
            Json& d = data();
            for (const char* key : {"games", "basketballStatisticsList", "footballStatisticsList"})
                if (d.contains(key)) d[key] = Json::array();
        }
    } else if (otherUser && name == "my/getPlayerRecordIndex") {
        answer = ok({{"teamsCount", sport.empty() ? Json(0) : Json(w.teamsOf(sport).size())},
                     {"videoCount", 0},
                     {"gamesCountUnEnd", 0},
                     {"gamesCountEnd", 0},
                     {"videoList", Json::array()}});
    } else if ((name == "QueryGameData/getGames" || name == "my/getPlayerGames") && (status == "1" || status == "2") &&
               !s.noGames.count(sport + "/" + status) &&
               fs::exists(fs::path(dataDir_) / service / (method + "." + sport + "." + status + ".json"))) {
        // A list of one sport and state group: the games of the sport as
        // they stand now (a game played out moves to the finished list as
        // it ends).
        const char* key = service == "my" ? "games" : nullptr;
        World::Games all;
        for (const char* g : {".1", ".2"}) w.gamesOfFiles(service + "/" + method + "." + sport + g, key, all);
        Json page = w.pageOfGames(w.inGroup(all, status), request);
        if (key) data()[key] = page;
        else answer["data"] = page;
    } else if (name == "QueryGameData/getGamesByIds" && parametersOf(request).contains("gameIds") &&
               parametersOf(request)["gameIds"].is_array()) {
        // The games asked for, as they stand now.
        Json games = Json::array();
        for (const auto& id : parametersOf(request)["gameIds"]) {
            const std::string gameId = id.is_string()           ? id.get<std::string>()
                                       : id.is_number_integer() ? std::to_string(id.get<long long>())
                                                                : "";
            Json g = w.gameNow(gameId);
            if (g.is_object()) games.push_back(std::move(g));
        }
        data()["games"] = games;
    } else if (name == "QueryGameData/getTeamGames" && (status == "1" || status == "2") && w.knownTeam(teamId) &&
               !s.created.count(teamId)) {
        data()["games"] = w.pageOfGames(w.teamGames(teamId, status), request);
    } else if (name == "QueryGameData/getStadiumGames" && !parameterText(request, "stadiumId").empty() &&
               textOf(answer, "code") == "0") {
        // A venue's games as they stand now: those to come soonest first,
        // then the finished ones latest first.
        const Json& table = w.file("QueryGameData/getStadiumGames.byStadiumId.json");
        const std::string venue = parameterText(request, "stadiumId");
        if (table.is_object() && table.contains(venue)) {
            World::Games all;
            World::gamesOfPages(table[venue], nullptr, all);
            answer["data"] = w.pageOfGames(w.inGroup(all, ""), request);
        }
    } else if ((name == "QueryGameData/getTeamBasketballData" || name == "QueryGameData/getTeamFootballData") &&
               w.knownTeam(teamId) && !s.created.count(teamId)) {
        // A team's lines of the games over now.
        const Json& table = w.file("QueryGameData/" + method + ".byTeamId.json");
        const char* key = method == "getTeamFootballData" ? "footballStatisticsList" : "basketballStatisticsList";
        if (table.is_object() && table.contains(teamId)) data()[key] = pageOf(w.linesOver(table[teamId], key), request);
    } else if ((name == "my/getPlayerBasketballData" || name == "my/getPlayerFootballData") &&
               textOf(answer, "code") == "0") {
        // The user's lines of the games over now, and the career they make.
        const bool football = method == "getPlayerFootballData";
        const Json lines = w.userLines(football);
        Json& d = data();
        d[football ? "footballStatisticsList" : "basketballStatisticsList"] = pageOf(lines, request);
        const char* careerKey = football ? "footballCareerSum" : "basketballCareerMax";
        if (d.contains(careerKey) && d[careerKey].is_object()) {
            const Json career = football ? w.footballCareer(lines, d[careerKey]) : w.basketballCareer(lines);
            for (auto& [k, v] : d[careerKey].items())
                if (career.contains(k)) v = career[k];
        }
    } else if (name == "my/getPlayerGamesCount" && !otherUser) {
        long long unfinished = 0, finished = 0;
        for (const char* kind : {"basketball", "football", "other"}) {
            unfinished += w.userGames(kind, "1").size();
            finished += w.userGames(kind, "2").size();
        }
        data()["gamesCountUnEnd"] = unfinished;
        data()["gamesCountEnd"] = finished;
    } else if (name == "QueryGameData/getLeagueTeamStatistics" && textOf(answer, "code") == "0") {
        const std::string league = parameterText(request, "leagueId");
        if (!league.empty()) w.standings(league, answer["data"]);
    } else if (name == "QueryGameData/getLeaguePlayerStatistics" && textOf(answer, "code") == "0") {
        const std::string league = parameterText(request, "leagueId");
        if (!league.empty())
            data()["players"] = pageOf(w.ranking(league, parameterText(request, "rankingType")), request);
    } else if (name == "my/getPlayerTeams") {
        // The asker's teams.
        Json all = Json::array();
        for (const auto& [kind, list] : w.allTeams()[asker])
            if (sport.empty() || kind == sport)
                for (const auto& t : list) all.push_back(t);
        data()["teams"] = pageOf(all, request);
    } else if (name == "QueryGameData/getPlayerTeamsAndTeamRecordIndex" && w.bySport().is_object()) {
        const Json& world = w.bySport();
        Json out = Json::object();
        // The asker's teams; none for a request that names no user.
        const Json teams = w.namedUser(request).empty() ? Json::array() : w.teamsOf(sport);
        out["playerTeams"] = {{"teams", teams}};
        if (teams.empty()) {
            out["gamesCount"] = world.value("gamesCount", Json(0));
        } else {
            std::string shown = textOf(teams[0], "teamId");
            for (const auto& t : teams)
                if (textOf(t, "teamId") == teamId) shown = teamId;
            out["teamRecordIndex"] = w.recordIndex(shown);
        }
        answer = ok(out);
    } else if (name == "QueryGameData/getTeamsRecordIndex" && !teamId.empty() && w.knownTeam(teamId)) {
        answer = ok(w.recordIndex(teamId));
    } else if ((name == "QueryGameData/getTeamGames" || name == "QueryGameData/getTeamBasketballData" ||
                name == "QueryGameData/getTeamFootballData" || name == "ClipInfo/getVideoClipsByTeamId") &&
               s.created.count(teamId)) {
        // A new team has played no games yet, and has no videos.
        const char* key = method == "getTeamGames"            ? "games"
                          : method == "getTeamBasketballData" ? "basketballStatisticsList"
                          : method == "getTeamFootballData"   ? "footballStatisticsList"
                                                              : "wrappers";
        answer = ok({{key, Json::array()}});
    } else if (name == "QueryGameData/getTeamPlayers" && !teamId.empty() && w.knownTeam(teamId)) {
        answer = ok({{"players", w.players(teamId)}});
    } else if (name == "QueryGameData/getApplyListByTeamId" && !teamId.empty() && w.knownTeam(teamId)) {
        answer = ok({{"applyList", w.applications(teamId)}});
    } else if (name == "QueryGameData/getApplyRedDotByTeamId" && !teamId.empty() && w.knownTeam(teamId)) {
        bool waiting = false;
        for (const auto& a : w.applications(teamId)) waiting = waiting || textOf(a, "applyState") == "0";
        answer = ok({{"result", waiting ? "1" : "0"}});
    } else if (name == "QueryGameData/getPlayerCreateTeamsCount") {
        // The data's count is the sample user's; every other user's starts at none.
        Json& d = data();
        const long long made = s.createdBy[asker];
        if (otherUser) {
            d["count"] = 0;
            d["remaindCreateTeamsCount"] = World::number(d.value("maxCount", Json(0)));
        }
        d["count"] = World::number(d.value("count", Json(0))) + made;
        d["remaindCreateTeamsCount"] = std::max(0LL, World::number(d.value("remaindCreateTeamsCount", Json(0))) - made);
    } else if (name == "my/getPlayerRecordIndex" && (sport == "basketball" || sport == "football")) {
        if (textOf(answer, "code") == "0") {
            // The user's teams, games and career as they are now.
            Json& d = data();
            d["teamsCount"] = w.teamsOf(sport).size();
            d["gamesCountUnEnd"] = w.userGames(sport, "1").size();
            d["gamesCountEnd"] = w.userGames(sport, "2").size();
            if (d.contains("basketballCareerMax") && d["basketballCareerMax"].is_object()) {
                const Json career = w.basketballCareer(w.userLines(false));
                for (auto& [k, v] : d["basketballCareerMax"].items())
                    if (career.contains(k)) v = career[k];
            }
            if (d.contains("footballCareerSum") && d["footballCareerSum"].is_object())
                d["footballCareerSum"] = w.footballCareer(w.userLines(true), d["footballCareerSum"]);
        }
    } else if (name == "Comment/getComments" && answer.is_object() && answer.contains("data") &&
               answer["data"].is_array()) {
        // The user's comments show the user's photo as it is now.
        for (auto& c : answer["data"])
            if (c.is_object() && textOf(c, "userId") == w.userId()) c["photoUrl"] = w.user().value("photoUrl", Json());
    } else if (service == "Favourite" && method == "checkIsFavorite") {
        auto& lists = w.favouritesOf(w.favouriteOwner(request));
        const std::string bizType = parameterText(request, "bizType");
        bool found = false;
        if (bizType == "-1") {
            for (const auto& [kind, list] : lists) found = found || !list.empty();
        } else if (const FavouriteKind* kind = favouriteKind(bizType)) {
            for (const auto& r : lists[kind->bizType])
                found = found || favouriteId(*kind, r) == parameterText(request, "bizId");
        }
        data()["hasFavorite"] = found ? "1" : "0";
    } else if (service == "Favourite") {
        for (const auto& k : kFavourites) {
            if (method != k.method) continue;
            data()[k.listKey] = pageOf(w.favouritesOf(w.favouriteOwner(request))[k.bizType], request);
        }
    }

    if (auto it = kSportLists.find(name); it != kSportLists.end() && textOf(answer, "code") == "0") {
        // Only the records of the sport asked for, paged again when the
        // list has pages.
        const char* key = it->second;
        Json all = Json::array();
        const std::string stem = service + "/" + method;
        if (fs::exists(fs::path(dataDir_) / (stem + ".page1.json"))) w.itemsOfFiles(stem, key, all);
        else World::itemsOfPages(Json::array({answer}), key, all);
        Json list = ofSportOnly(all, sport);
        if (fs::exists(fs::path(dataDir_) / (stem + ".page1.json"))) list = pageOf(list, request);
        if (key) data()[key] = list;
        else answer["data"] = list;
    }

    w.applyEdits(answer);
    w.squadCounts(answer);
    w.seenBy(answer);
    // The names users go by now.
    w.currentNames(answer, w.userId(), textOf(w.user(), "alias"));
    for (const auto& [id, profile] : s.registered) w.currentNames(answer, id, textOf(profile, "alias"));
    w.praiseCounts(answer);
    if (name == "QueryGameData/getBasketballStatistics" && answer.is_object() && answer.contains("data") &&
        answer["data"].is_object()) {
        const std::string id = parameterText(request, "gameId");
        // Asked at an event (the one the picture has reached), the box score
        // is the game as it stood after that event, so that it agrees with
        // the score shown over the picture; "0" asks for all of it so far.
        const long long at = World::number(Json(parameterText(request, "gameEventSequenceNo")));
        const bool played = w.played().count(id) > 0;
        if (played || at > 0) {
            // A game played out: its box score as its events out so far give it.
            Json events = eventsOut(w.basketballEvents(id), sinceStart);
            if (at > 0) {
                Json upTo = Json::array();
                for (const auto& e : events)
                    if (World::number(e.value("autoId", Json(0))) <= at) upTo.push_back(e);
                events = std::move(upTo);
            }
            if (!events.empty()) World::boxScore(answer["data"], events);
            else if (played) answer = refused("比赛还没有开始");
        }
    }
    if (name == "QueryGameData/getFootBallStatistics" && answer.is_object() && answer.contains("data") &&
        answer["data"].is_object()) {
        // As a box score: asked at an event, the figures after that event;
        // a game played out, those of its events out so far.
        const std::string id = parameterText(request, "gameId");
        const long long at = World::number(Json(parameterText(request, "gameEventSequenceNo")));
        const Json& entry = w.eventsTable(true);
        if ((w.played().count(id) || at > 0) && entry.is_object() && entry.contains(id)) {
            Json events = Json::array();
            for (const auto& e : eventsOut(entry[id], sinceStart))
                if (at <= 0 || World::number(e.value("autoId", Json(0))) <= at) events.push_back(e);
            const Json& game = w.gameData(id);
            const Json record = game.is_object() ? game.value("game", Json::object()) : Json::object();
            World::footballFigures(answer["data"], events, textOf(record.value("homeTeam", Json()), "teamId"),
                                   textOf(record.value("guestTeam", Json()), "teamId"));
        }
    }
    w.liveRecords(answer);
    w.leaguesGoing(answer);
}

void SampleWorld::prepare() {
    std::lock_guard<std::mutex> lock(mutex_);
    World w{*state_, dataDir_, fillIn_};
    w.played();
}

Json SampleWorld::gameEvents(bool football, const std::string& gameId, double sinceStart) {
    std::lock_guard<std::mutex> lock(mutex_);
    World w{*state_, dataDir_, fillIn_, sinceStart};
    // getAppGameEventDescrips answers a football game's events too: a live
    // page's poller asks it whatever the sport.
    if (!football)
        if (Json events = w.basketballEvents(gameId); !events.is_null()) return events;
    const Json& table = w.eventsTable(true);
    return table.is_object() && table.contains(gameId) ? table[gameId] : Json();
}

std::optional<std::string> SampleWorld::repeatsGame(const std::string& gameId, double sinceStart) {
    std::lock_guard<std::mutex> lock(mutex_);
    World w{*state_, dataDir_, fillIn_, sinceStart};
    const auto repeat = w.repeatOf(gameId);
    if (!repeat) return std::nullopt;
    return std::to_string(repeat->first);
}

void SampleWorld::asRepeat(Json& answer, const std::string& gameId, double sinceStart) {
    std::lock_guard<std::mutex> lock(mutex_);
    World w{*state_, dataDir_, fillIn_, sinceStart};
    if (const auto repeat = w.repeatOf(gameId)) answer = w.repeated(answer, repeat->first, repeat->second);
}

void SampleWorld::setNoGames(const std::string& sportType, const std::string& gameStatus, bool none) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (none) state_->noGames.insert(sportType + "/" + gameStatus);
    else state_->noGames.erase(sportType + "/" + gameStatus);
}

Json SampleWorld::userPhoto(const std::string& userId) {
    std::lock_guard<std::mutex> lock(mutex_);
    World w{*state_, dataDir_, fillIn_};
    if (userId.empty() || userId != w.userId()) return Json();
    return w.user().value("photoUrl", Json());
}

std::optional<std::string> SampleWorld::upload(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = state_->uploads.find(name);
    if (it == state_->uploads.end()) return std::nullopt;
    return it->second;
}

}  // namespace kqservice
