/*
 * Builds the games, events and answers that the tests feed to pages and pollers, in the Json shape
 * the service sends. The model makers pass that Json through initWithDictionary, so the models'
 * own parsing is used too. Each call returns new values, so a test may change a field before
 * parsing.
 */
#include "tests/game_events/EventsTestSupport.h"

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"

using namespace platform;

namespace eventstest {

Json game(const std::string& id, const std::string& status, const std::string& sport) {
    return Json{{"gameId", id},
                {"gameMixStatus", status},
                {"sportType", sport},
                {"teamAScore", "52"},
                {"teamBScore", "48"},
                {"homeTeam", {{"teamId", "201"}, {"teamName", "星光雷霆篮球队"}}},
                {"guestTeam", {{"teamId", "202"}, {"teamName", "西湖飓风篮球队"}}}};
}

std::shared_ptr<KQCompetitionModel> gameModel(const std::string& status, const std::string& sport) {
    // The game id is fixed at 5013, which the tests expect in the request bodies.
    return KQCompetitionModel::initWithDictionary(game("5013", status, sport));
}

// An empty text becomes "事件 " and the autoId, as in "事件 7", so events without a given text can be
// told apart.
Json event(int64_t autoId, const std::string& eventId, const std::string& team, const std::string& text,
           const std::string& group) {
    return Json{{"autoId", autoId},
                {"eventId", eventId},
                {"playerATeamId", team},
                {"description", text.empty() ? "事件 " + std::to_string(autoId) : text},
                {"templateNameApp", "两分命中"},
                {"competitionNode", "B2"},
                {"eventTime", 125.0},
                {"teamAScore", "21"},
                {"teamBScore", "18"},
                {"groupSequenceNo", group}};
}

std::shared_ptr<KQGameEventDescripsModel> eventModel(int64_t autoId, const std::string& eventId,
                                                     const std::string& team, const std::string& text,
                                                     const std::string& group) {
    return KQGameEventDescripsModel::initWithDictionary(event(autoId, eventId, team, text, group));
}

Json eventsAnswer(const std::vector<Json>& events, const std::string& state) {
    // Starting from an array keeps the list as [] rather than null when there are no events.
    Json list = Json::array();
    for (const auto& e : events) list.push_back(e);
    return Json{{"code", "0"}, {"data", {{"gameMixStatus", state}, {"eventDescrips", list}}}};
}

}  // namespace eventstest
