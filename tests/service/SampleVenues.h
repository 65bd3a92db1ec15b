#pragma once
// The local service's venue answers, made per request from the sample data:
// the venue list ("BaseData/getCityStadiumList") filtered by city, county,
// sport type, live broadcasting and the test mode's "showAll", ordered by
// distance from the position sent and paged by 20; and a city's counties
// ("BaseData/getCityCountys") from the provinces of "getAllProCtiyCountys".

#include <string>

#include <nlohmann/json.hpp>

namespace kqservice {

// `world`: the answer file holding every venue under "data" "stadiumList".
// `request`: the request envelope (or a body without envelope).
std::string venueListAnswer(const nlohmann::json& world, const nlohmann::json& request);

// `provinces`: the answer file of "getAllProCtiyCountys" ("data" "pros").
std::string cityCountysAnswer(const nlohmann::json& provinces, const nlohmann::json& request);

}  // namespace kqservice
