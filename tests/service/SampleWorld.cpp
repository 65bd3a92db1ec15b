#include "tests/service/SampleWorld.h"

#include <algorithm>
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
    const size_t out = eventsOut(game, sinceStart).size();
    const size_t all = game.contains("eventDescrips") && game["eventDescrips"].is_array() ? game["eventDescrips"].size()
                                                                                          : 0;
    if (out == 0 && !text("beforeState").empty()) return text("beforeState");
    if (out == all && all > 0 && !text("endState").empty()) return text("endState");
    return text("gameMixStatus");
}

namespace {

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

// The fields of a team that an edit changes.
constexpr const char* kTeamFields[] = {"teamName", "teamNameBrief", "teamBrief", "logoUrl",  "proId",
                                       "proName",  "cityId",        "cityName",  "countyId", "countyName"};

}  // namespace

struct SampleWorld::State {
    std::map<std::string, Json> files;  // data files as sent, by path below the data folder
    Json user;                          // the sample user's profile as it is now
    bool userLoaded = false;
    // The user's teams by sport, in the teams tab's order.
    std::map<std::string, Json> myTeams;
    bool teamsLoaded = false;
    std::map<std::string, Json> created;       // teams the user created: id to record
    std::map<std::string, Json> edits;         // team id: the fields changed
    std::map<std::string, Json> players;       // team id: its players now
    std::map<std::string, Json> applications;  // team id: its join requests now
    std::set<std::string> applied;             // teams the user asked to join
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
    long long nextTeamId = 210;
    int createdCount = 0;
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

    Json userAsPlayer(bool creator) {
        const Json& u = user();
        return {{"playerId", userId()},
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

    void loadTeams() {
        if (s.teamsLoaded) return;
        s.teamsLoaded = true;
        const Json& world = bySport();
        if (!world.is_object() || !world.contains("sports") || !world["sports"].is_object()) return;
        for (const auto& [sport, mine] : world["sports"].items()) {
            if (mine.is_object() && mine.contains("teams")) s.myTeams[sport] = mine["teams"];
        }
    }

    Json& teamsOf(const std::string& sport) {
        loadTeams();
        Json& list = s.myTeams[sport];
        if (!list.is_array()) list = Json::array();
        return list;
    }

    bool mine(const std::string& teamId) {
        loadTeams();
        for (const auto& [sport, list] : s.myTeams)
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
        const Json& data = dataOf("QueryGameData/getApplyListByTeamId.json");
        Json list = data.is_object() && data.contains("applyList") ? data["applyList"] : Json::array();
        if (s.created.count(teamId)) list = Json::array();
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
        }
        index["team"] = team(teamId);
        index["players"] = players(teamId);
        index["team"]["playerCount"] = index["players"].size();
        const bool in = mine(teamId);
        index["isTeamIncludeMe"] = in ? 1 : 0;
        if (in) index["applyState"] = "";
        else if (s.applied.count(teamId)) index["applyState"] = "1";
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
        s.players[id] = Json::array({userAsPlayer(true)});
        teamsOf(sport).push_back(t);
        ++s.createdCount;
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
        if (playerId != userId()) return;
        loadTeams();
        for (auto& [sport, teams] : s.myTeams) {
            Json left = Json::array();
            for (const auto& t : teams)
                if (textOf(t, "teamId") != teamId) left.push_back(t);
            teams = left;
        }
    }

    Json quitTeam(const Json& request) {
        const std::string id = parameterText(request, "teamId");
        if (!knownTeam(id)) return refused("球队不存在");
        leave(id, userId());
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
        s.applied.insert(id);
        Json& list = applications(id);
        const Json& u = user();
        Json application = {{"id", 8000 + static_cast<long long>(s.applied.size())},
                            {"applyUserId", userId()},
                            {"userName", textOf(u, "alias")},
                            {"phone", textOf(u, "phone")},
                            {"photoUrl", u.value("photoUrl", Json())},
                            {"memo", parameterText(request, "memo")},
                            {"applyTime", nowText()},
                            {"applyState", 0}};
        Json kept = Json::array({application});
        for (const auto& a : list)
            if (textOf(a, "applyUserId") != userId()) kept.push_back(a);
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
                           {"isMe", applicant == userId() ? 1 : 0},
                           {"phoneNumber", textOf(*application, "phone")}};
            bool already = false;
            for (const auto& p : players(id)) already = already || textOf(p, "playerId") == applicant;
            if (!already) players(id).push_back(player);
            if (applicant == userId() && !mine(id)) {
                Json t = team(id);
                std::string sport = textOf(t, "sportType");
                if (!sport.empty()) teamsOf(sport).push_back(t);
                s.applied.erase(id);
            }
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
        const Json& data = dataOf("QueryGameData/getGame.byGameId.json", gameId);
        long long base = data.is_object() && data.contains("game") ? number(data["game"].value("praiseNum", Json(0)))
                                                                   : 0;
        auto it = s.praised.find(gameId);
        return base + (it == s.praised.end() ? 0 : static_cast<long long>(it->second.size()));
    }

    Json praise(const Json& request, bool add) {
        const std::string gameId = parameterText(request, "bizId");
        const std::string client = parameterText(request, "clientId");
        if (gameId.empty() || !dataOf("QueryGameData/getGame.byGameId.json", gameId).is_object())
            return refused("比赛不存在");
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
            const Json& data = dataOf("QueryGameData/getGame.byGameId.json", id);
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

    // ---- a live game's score as its events come out

    // The released events of a game whose events come out over time, or
    // nothing for another game.
    const Json& releasingTable() { return file("QueryGameData/getAppGameEventDescrips.byGameId.json"); }

    std::vector<std::string> releasingGames() {
        std::vector<std::string> out;
        const Json& table = releasingTable();
        if (!table.is_object()) return out;
        for (const auto& [id, game] : table.items())
            if (game.is_object() && game.value("releasing", false)) out.push_back(id);
        return out;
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

    struct LiveGame {
        std::optional<std::pair<long long, long long>> score;  // none before its first event
        std::string state;
    };

    // A live game's record as its events stand: its score and state.
    void liveRecords(Json& j, const std::map<std::string, LiveGame>& games) {
        if (j.is_object()) {
            const std::string id = textOf(j, "gameId");
            if (!id.empty() && j.contains("teamAScore") && j.contains("homeTeam")) {
                if (auto it = games.find(id); it != games.end()) {
                    if (it->second.score) {
                        setScore(j, "teamAScore", it->second.score->first);
                        setScore(j, "teamBScore", it->second.score->second);
                    }
                    if (!it->second.state.empty() && j.contains("gameMixStatus")) {
                        if (j["gameMixStatus"].is_number()) j["gameMixStatus"] = std::atoll(it->second.state.c_str());
                        else j["gameMixStatus"] = it->second.state;
                    }
                }
            }
            for (auto& [k, v] : j.items())
                if (v.is_structured()) liveRecords(v, games);
        } else if (j.is_array()) {
            for (auto& v : j) liveRecords(v, games);
        }
    }

    // A box score made again from the events out so far: the periods', the
    // totals and each player's made shots.
    static void boxScore(Json& data, const Json& events) {
        long long a = 0, b = 0;
        std::map<std::string, std::map<long long, long long>> made;
        std::map<std::string, std::pair<long long, long long>> nodes;
        for (const auto& e : events) {
            const long long na = number(e.value("teamAScore", Json(0))), nb = number(e.value("teamBScore", Json(0)));
            const long long points = (na - a) + (nb - b);
            const std::string player = textOf(e, "playerAId");
            if (points > 0 && !player.empty()) ++made[player][points];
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
        for (auto& row : data["statisticsList"]) {
            auto& m = made[textOf(row, "playerId")];
            long long score = 0;
            for (const auto& [points, key] :
                 {std::pair<long long, const char*>{1, "onePointShot"}, {2, "twoPointShot"}, {3, "threePointShot"}}) {
                // "made/attempted": the misses stay as the whole game has them.
                const std::string shot = textOf(row, key);
                const auto slash = shot.find('/');
                long long missed = 0;
                if (slash != std::string::npos)
                    missed = std::atoll(shot.c_str() + slash + 1) - std::atoll(shot.c_str());
                row[key] = std::to_string(m[points]) + "/" + std::to_string(m[points] + std::max(0LL, missed));
                score += points * m[points];
            }
            row["freeThrow"] = m[1];
            setScore(row, "score", score);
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
      "QueryGameData/getTeamPlayers", "my/getPlayerRecordIndex"}},
    {"GameCommand/deleteTeamPlayer", {"QueryGameData/getTeamPlayers", "QueryGameData/getTeamsRecordIndex"}},
    {"GameCommand/applyForAddTeam",
     {"QueryGameData/getTeamsRecordIndex", "QueryGameData/getApplyListByTeamId",
      "QueryGameData/getApplyRedDotByTeamId"}},
    {"GameCommand/agreeOrRefuseApply",
     {"QueryGameData/getApplyListByTeamId", "QueryGameData/getApplyRedDotByTeamId", "QueryGameData/getTeamPlayers",
      "QueryGameData/getTeamsRecordIndex", "my/getPlayerTeams", "QueryGameData/getPlayerTeamsAndTeamRecordIndex"}},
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
        state_->readMessages.insert(parameterText(request, "userId"));
        return w.file("Push/setMsgReadable.json");
    }
    return std::nullopt;
}

void SampleWorld::read(const std::string& service, const std::string& method, const Json& request, Json& answer,
                       double sinceStart) {
    const std::string name = service + "/" + method;
    std::lock_guard<std::mutex> lock(mutex_);
    World w{*state_, dataDir_, fillIn_};
    State& s = *state_;
    const std::string sport = parameterText(request, "sportType");
    const std::string teamId = parameterText(request, "teamId");
    auto data = [&]() -> Json& {
        if (!answer.is_object()) answer = Json::object();
        if (!answer.contains("data") || !answer["data"].is_object()) answer["data"] = Json::object();
        return answer["data"];
    };

    const std::string asker = parameterText(request, "userId");
    const bool otherUser = !asker.empty() && asker != w.userId();
    if (name == "my/getUserInfo") {
        const std::string account = parameterText(request, "accountId");
        if (account.empty()) answer = ok(w.user());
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
    } else if (name == "Praise/checkIsPraise") {
        const std::string game = parameterText(request, "bizId");
        const auto it = s.praised.find(game);
        if (it != s.praised.end()) {
            data()["hasPraise"] = it->second.count(parameterText(request, "clientId")) ? "1" : "0";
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
        answer = ok({{"teamsCount", 0},
                     {"videoCount", 0},
                     {"gamesCountUnEnd", 0},
                     {"gamesCountEnd", 0},
                     {"videoList", Json::array()}});
    } else if (name == "my/getPlayerTeams") {
        // The sample user's teams; another user has none.
        Json all = Json::array();
        w.loadTeams();
        const std::string asker = parameterText(request, "userId");
        for (const auto& [kind, list] : s.myTeams)
            if ((sport.empty() || kind == sport) && (asker.empty() || asker == w.userId()))
                for (const auto& t : list) all.push_back(t);
        data()["teams"] = pageOf(all, request);
    } else if (name == "QueryGameData/getPlayerTeamsAndTeamRecordIndex" && w.bySport().is_object()) {
        const Json& world = w.bySport();
        Json out = Json::object();
        const bool known = textOf(world, "userId") == parameterText(request, "userId");
        const Json teams = known ? w.teamsOf(sport) : Json::array();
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
                name == "QueryGameData/getTeamFootballData") &&
               s.created.count(teamId)) {
        // A new team has played no games yet.
        const char* key = method == "getTeamGames"            ? "games"
                          : method == "getTeamBasketballData" ? "basketballStatisticsList"
                                                              : "footballStatisticsList";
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
        Json& d = data();
        d["count"] = World::number(d.value("count", Json(0))) + s.createdCount;
        d["remaindCreateTeamsCount"] = std::max(
            0LL, World::number(d.value("remaindCreateTeamsCount", Json(0))) - s.createdCount);
    } else if (name == "my/getPlayerRecordIndex" && (sport == "basketball" || sport == "football")) {
        if (textOf(answer, "code") == "0") data()["teamsCount"] = w.teamsOf(sport).size();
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

    w.applyEdits(answer);
    // The names users go by now.
    w.currentNames(answer, w.userId(), textOf(w.user(), "alias"));
    w.praiseCounts(answer);
    std::map<std::string, World::LiveGame> live;
    for (const auto& id : w.releasingGames()) {
        const Json& game = w.releasingTable()[id];
        const Json events = eventsOut(game, sinceStart);
        World::LiveGame& g = live[id];
        g.state = stateAt(game, sinceStart);
        if (!events.empty()) {
            const Json& last = events.back();
            g.score = std::pair{World::number(last.value("teamAScore", Json(0))),
                                World::number(last.value("teamBScore", Json(0)))};
        }
        if (name == "QueryGameData/getBasketballStatistics" && parameterText(request, "gameId") == id &&
            answer.is_object() && answer.contains("data") && answer["data"].is_object()) {
            // A game not begun has no box score yet.
            if (events.empty()) answer = refused("比赛还没有开始");
            else World::boxScore(answer["data"], events);
        }
    }
    if (!live.empty()) w.liveRecords(answer, live);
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
