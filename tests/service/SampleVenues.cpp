/*
 * Builds two answers from JSON already loaded: a page of venues and the counties of one city. Both
 * read the request through bodyOf and whole, so an id sent as a number or as text compares alike,
 * and both wrap their result with envelope. venueListAnswer filters first, sorts next and pages
 * last, so totalCount counts all matches and not just the page returned. The source data stay
 * unchanged, since rows are copied before a distance is written to them.
 */
#include "tests/service/SampleVenues.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

namespace kqservice {

using Json = nlohmann::json;

namespace {

constexpr size_t kPageSize = 20;

const Json& bodyOf(const Json& request) {
    static const Json empty = Json::object();
    if (request.is_object() && request.contains("body") && request["body"].is_object()) return request["body"];
    return request.is_object() ? request : empty;
}

std::string text(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return "";
    const Json& v = object[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    // Fractional numbers are taken too, so coordinates given as JSON numbers reach the atof calls
    // in venueListAnswer.
    if (v.is_number()) {
        std::ostringstream out;
        out << v.get<double>();
        return out.str();
    }
    return "";
}

std::optional<long long> whole(const Json& object, const char* key) {
    std::string t = text(object, key);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    long long n = std::strtoll(t.c_str(), &end, 10);
    // No digits were read, so the value counts as absent and not as 0. Text after leading digits
    // is ignored: "12a" gives 12, "a12" gives nothing.
    if (end == t.c_str()) return std::nullopt;
    return n;
}

bool flagOn(const Json& entry, const char* key) { return text(entry, key) == "1"; }

// With readyOnly, a live entry counts only if one of its two ready flags is "1". A venue without a
// business list does not broadcast.
bool broadcastsLive(const Json& venue, bool readyOnly) {
    if (!venue.contains("businessList") || !venue["businessList"].is_array()) return false;
    for (const auto& entry : venue["businessList"]) {
        if (text(entry, "businessType") != "直播") continue;
        if (!readyOnly || flagOn(entry, "isReady") || flagOn(entry, "hasReady")) return true;
    }
    return false;
}

bool playsSport(const Json& venue, const std::string& sport) {
    if (sport.empty()) return true;
    std::stringstream types(text(venue, "types"));
    std::string type;
    while (std::getline(types, type, ',')) {
        // Any one listed type decides, so "basketball,tennis" fits both "basketball" and "other".
        // A venue with no types fits only an empty sport.
        if (sport == "other" ? (type != "basketball" && type != "football") : type == sport) return true;
    }
    return false;
}

// Great-circle distance by the haversine formula, from degrees to metres on a sphere of radius
// 6371000 m. One degree of latitude apart gives about 111195.
double metresBetween(double lat1, double lng1, double lat2, double lng2) {
    constexpr double kRad = M_PI / 180.0;
    double dLat = (lat2 - lat1) * kRad, dLng = (lng2 - lng1) * kRad;
    double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    return 6371000.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

std::string envelope(const Json& data) { return Json{{"code", "0"}, {"message", "成功"}, {"data", data}}.dump(); }

}  // namespace

std::string venueListAnswer(const Json& world, const Json& request) {
    const Json& body = bodyOf(request);
    const auto city = whole(body, "cityId");
    const auto county = whole(body, "countyId");
    const std::string business = text(body, "businessType");
    const bool readyOnly = text(body, "IsReady") == "Y";
    const std::string sport = text(body, "sportType");
    const bool showAll = text(body, "showAll") == "Y";
    const double lat = std::atof(text(body, "lat").c_str());
    const double lng = std::atof(text(body, "lng").c_str());
    // A missing coordinate reads as 0, so a pair of zeros means no position was sent. One
    // coordinate away from zero is enough to count as a position.
    const bool positioned = std::fabs(lat) > 1e-6 || std::fabs(lng) > 1e-6;
    long long page = whole(body, "pageIndex").value_or(1);
    // Keeps page - 1 from going negative, which would wrap to a huge index once cast to size_t.
    if (page < 1) page = 1;

    std::vector<std::pair<double, Json>> found;
    const Json* all = nullptr;
    if (world.is_object() && world.contains("data") && world["data"].is_object() &&
        world["data"].contains("stadiumList") && world["data"]["stadiumList"].is_array())
        all = &world["data"]["stadiumList"];
    if (all) {
        for (const auto& venue : *all) {
            if (!venue.is_object()) continue;
            // Optionals are compared whole, so a venue without a readable cityId is dropped once a
            // city is asked for.
            if (city && whole(venue, "cityId") != city) continue;
            // Unlike the city, a county of 0 or less means no county filter.
            if (county && *county > 0 && whole(venue, "countyId") != county) continue;
            if (business == "直播" && !broadcastsLive(venue, readyOnly)) continue;
            // Readiness is ignored here: a venue with a live entry that is not ready is still kept
            // out of the non-broadcasting list. Any other business value filters nothing.
            if (business == "不直播" && broadcastsLive(venue, false)) continue;
            if (!playsSport(venue, sport)) continue;
            // Only an explicit "0" hides a venue; one without the field is listed.
            if (!showAll && text(venue, "showInApp") == "0") continue;
            Json row = venue;
            double metres = 0;
            if (positioned) {
                metres = metresBetween(lat, lng, std::atof(text(venue, "latitude").c_str()),
                                       std::atof(text(venue, "longtitude").c_str()));
                // The row carries whole metres as text, while the sort below uses the unrounded
                // value.
                row["distance"] = std::to_string(static_cast<long long>(std::llround(metres)));
            }
            found.emplace_back(metres, std::move(row));
        }
    }
    if (positioned) {
        // Stable, so venues at equal distance keep the data's order. Without a position the whole
        // list keeps it.
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    Json list = Json::array();
    const size_t first = static_cast<size_t>(page - 1) * kPageSize;
    // With 45 matches, page 3 starts at index 40 and returns 5 rows; page 4 starts past the end
    // and returns an empty list, still with totalCount 45.
    for (size_t i = first; i < found.size() && i < first + kPageSize; ++i) list.push_back(found[i].second);
    return envelope({{"stadiumList", list}, {"totalCount", found.size()}});
}

std::string cityCountysAnswer(const Json& provinces, const Json& request) {
    const auto city = whole(bodyOf(request), "cityId");
    Json counties = Json::array();
    const Json* pros = nullptr;
    if (provinces.is_object() && provinces.contains("data") && provinces["data"].is_object() &&
        provinces["data"].contains("pros") && provinces["data"]["pros"].is_array())
        pros = &provinces["data"]["pros"];
    // Without a readable cityId the answer is still a success, with an empty list.
    if (city && pros) {
        for (const auto& province : *pros) {
            if (!province.is_object() || !province.contains("citys") || !province["citys"].is_array()) continue;
            for (const auto& entry : province["citys"]) {
                if (whole(entry, "cityId") != city || !entry.contains("countys") || !entry["countys"].is_array())
                    continue;
                for (const auto& c : entry["countys"]) {
                    // Ids and names keep their JSON type from the data, and a missing one becomes
                    // null. The search goes on after a match, so counties of a city id listed more
                    // than once are all collected.
                    counties.push_back({{"id", c.value("countyId", Json())}, {"name", c.value("countyName", Json())}});
                }
            }
        }
    }
    return envelope(counties);
}

}  // namespace kqservice
