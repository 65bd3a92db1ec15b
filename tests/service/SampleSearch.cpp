/*
 * Answers keyword searches by filtering a kind's full list in the loaded data and cutting one page
 * out of what matches. searchAnswer reads keyword, sport and page from the request and picks the
 * list by method name. searchPage then tests records with ofSport and searchMatches, which looks
 * into the names that namesOf collects. Nothing is kept between calls, so an answer depends only
 * on the arguments.
 */
#include "tests/service/SampleSearch.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace kqservice {

using Json = nlohmann::json;

namespace {

constexpr size_t kSearchPageSize = 20;

// The listKey is also the `kind` that namesOf and ofSport branch on. A kind added to the table
// without a branch in namesOf has no names, so only an empty keyword would find its records.
struct SearchKind {
    const char* method;
    const char* listKey;
};
constexpr SearchKind kSearchKinds[] = {{"searchGames", "gameList"},
                                       {"searchLeagues", "leagueList"},
                                       {"searchVideos", "videoList"},
                                       {"searchTeams", "teamList"},
                                       {"searchStadium", "stadiumList"}};

const Json& searchParameters(const Json& request) {
    // Static because the function returns a reference: the fallback must outlive the call. The
    // other returns point into `request`, which must stay alive while the result is used.
    static const Json none = Json::object();
    if (request.is_object() && request.contains("body") && request["body"].is_object()) return request["body"];
    return request.is_object() ? request : none;
}

std::string searchText(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return "";
    const Json& v = object[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return "";
}

std::string lowerAscii(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // the bytes of UTF-8 text can be where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The names of a record a search looks into.
std::vector<std::string> namesOf(const std::string& kind, const Json& record) {
    std::vector<std::string> names;
    // A missing key adds an empty name. That is harmless, as searchMatches looks for a non-empty
    // text by then.
    auto add = [&](const Json& object, std::initializer_list<const char*> keys) {
        for (const char* key : keys) names.push_back(searchText(object, key));
    };
    if (kind == "gameList") {
        add(record, {"gameName"});
        for (const char* side : {"homeTeam", "guestTeam"})
            if (record.contains(side)) add(record[side], {"teamName", "teamNameBrief"});
        if (record.contains("stadiumInfo")) add(record["stadiumInfo"], {"name"});
        if (record.contains("league")) add(record["league"], {"leagueName"});
    } else if (kind == "leagueList") {
        add(record, {"leagueName"});
    } else if (kind == "videoList") {
        add(record, {"title", "stadiumName"});
    } else if (kind == "teamList") {
        add(record, {"teamName", "teamNameBrief"});
    } else if (kind == "stadiumList") {
        add(record, {"name", "stadiumName"});
    }
    return names;
}

// Whether a record belongs to the sport asked for ("other": any sport but
// basketball and football); every sport when none is asked for.
bool ofSport(const std::string& kind, const Json& record, const std::string& sport) {
    if (sport.empty()) return true;
    const std::string types = kind == "stadiumList" ? searchText(record, "types") : searchText(record, "sportType");
    std::stringstream list(types);
    std::string type;
    while (std::getline(list, type, ',')) {
        // One fitting type is enough: "football,tennis" belongs to "football" and also to "other",
        // through tennis. A record without types never enters the loop and so belongs to no sport
        // asked for.
        if (sport == "other" ? (type != "basketball" && type != "football") : type == sport) return true;
    }
    return false;
}

// The page "pageIndex" (from 1) of the kind's records that match.
Json searchPage(const Json& world, const char* listKey, const std::string& keyword, const std::string& sport,
                long long page) {
    Json out = Json::array();
    const Json* all = nullptr;
    if (world.is_object() && world.contains("data") && world["data"].is_object() && world["data"].contains(listKey) &&
        world["data"][listKey].is_array())
        all = &world["data"][listKey];
    if (!all) return out;
    // Pages below 1 count as page 1, which keeps the subtraction from going negative before the
    // cast. Page 3 gives first = 40.
    const size_t first = static_cast<size_t>(std::max(1LL, page) - 1) * kSearchPageSize;
    size_t found = 0;
    for (const auto& record : *all) {
        if (!ofSport(listKey, record, sport) || !searchMatches(listKey, record, keyword)) continue;
        // Counts matches, not records: with first = 20 the matches numbered 0 to 19 are passed
        // over and the 21st is the first one kept.
        if (found++ < first) continue;
        out.push_back(record);
        if (out.size() == kSearchPageSize) break;
    }
    return out;
}

}  // namespace

bool searchMatches(const std::string& kind, const Json& record, const std::string& keyword) {
    // Trimming comes before the empty test, so a keyword of blanks alone matches everything, as an
    // empty one does.
    const std::string wanted = lowerAscii(trimmed(keyword));
    if (wanted.empty()) return true;
    for (const auto& name : namesOf(kind, record))
        if (lowerAscii(name).find(wanted) != std::string::npos) return true;
    return false;
}

std::optional<std::string> searchAnswer(const Json& world, const std::string& method, const Json& request) {
    const Json& p = searchParameters(request);
    const std::string keyword = searchText(p, "keyword");
    const std::string sport = searchText(p, "sportType");
    // A missing or non-numeric page becomes 0 here, which searchPage raises to 1.
    const long long page = std::atoll(searchText(p, "pageIndex").c_str());
    Json data = Json::object();
    if (method == "searchIndex") {
        // The combined answer holds the first page of each kind, whatever pageIndex the request
        // carries.
        for (const auto& kind : kSearchKinds) data[kind.listKey] = searchPage(world, kind.listKey, keyword, sport, 1);
    } else {
        const SearchKind* kind = nullptr;
        for (const auto& k : kSearchKinds)
            if (method == k.method) kind = &k;
        if (!kind) return std::nullopt;
        data[kind->listKey] = searchPage(world, kind->listKey, keyword, sport, page);
    }
    return Json{{"code", "0"}, {"message", "成功"}, {"data", data}}.dump();
}

}  // namespace kqservice
