#pragma once
// The local service's search answers ("Search/searchIndex" and the kinds'
// "searchGames", "searchLeagues", "searchVideos", "searchTeams",
// "searchStadium"), made per request from everything a search can find
// (the data file "Search/searchIndex.json", every kind whole): the records of
// the sport asked for whose names hold the keyword, 20 a page.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kqservice {

// Whether `record` of a search kind ("gameList", "leagueList", "videoList",
// "teamList", "stadiumList") holds `keyword` in one of its names: a game's
// name, its teams' and venue's and league's; a league's name; a video's
// title and venue; a team's name and short name; a venue's name. ASCII
// letters match in either case; an empty keyword matches everything.
bool searchMatches(const std::string& kind, const nlohmann::json& record, const std::string& keyword);

// The answer of a search `method` (one of the six above) to `request` (the
// envelope or a body without one), from `world` (the data file's answer,
// every kind's whole list under "data"); nothing when `method` is not one.
std::optional<std::string> searchAnswer(const nlohmann::json& world, const std::string& method,
                                        const nlohmann::json& request);

}  // namespace kqservice
