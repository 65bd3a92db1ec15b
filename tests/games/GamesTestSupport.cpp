/*
 * Builds game dictionaries and wraps them in a successful answer for the screen tests. game()
 * makes one record, gamesOn() repeats it with numbered ids, and answerGames() queues the result
 * under a path.
 */
#include "tests/games/GamesTestSupport.h"

using namespace platform;

namespace gamestest {

void GamesTest::answerGames(const std::string& path, const Json& games) {
    answer(path, Json{{"code", "0"}, {"message", ""}, {"data", games}});
}

Json game(const std::string& id, const std::string& day, const std::string& time, const std::string& status,
          const std::string& league) {
    Json g = {{"gameId", id},
              {"startTime", day + " " + time},
              {"gameMixStatus", status},
              {"teamAScore", "1"},
              {"teamBScore", "2"},
              {"homeTeam", {{"teamName", "主队" + id}, {"teamNameBrief", ""}}},
              {"guestTeam", {{"teamName", "客队" + id}}}};
    // Without a league name the key is missing altogether, not empty.
    if (!league.empty()) g["league"] = {{"leagueName", league}};
    return g;
}

Json gamesOn(const std::string& prefix, int count, const std::string& day, const std::string& status) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(game(prefix + std::to_string(i), day, "19:30:00", status));
    return list;
}

// The first list comes by value, so the caller's own list stays unchanged.
Json concat(Json a, const Json& b) {
    for (const auto& x : b) a.push_back(x);
    return a;
}

}  // namespace gamestest
