/*
 * Turns JSON answers into the records behind the boards. Each initWithDictionary makes an empty
 * record, runs a table of key and reader pairs over the JSON, and returns the filled record.
 * Larger records build their parts the same way: the two sides read teams, a team reads its
 * players, and the statistics record reads two lists of rows. The tables are static, built on the
 * first call and shared by later ones, so a reader gets its record as a parameter and captures
 * nothing.
 */
#include "api/models/KQPasterBoardsModel.h"

using namespace kqmodel;

namespace {

// As text; a list or an object as its JSON text.
template <auto Member>
void textOrJson(read::Owner<Member>& record, const Json& value) {
    // A list such as [1,2] is stored as the text "[1,2]"; a string or a number goes through asText
    // instead.
    record.*Member = value.is_structured() ? value.dump() : asText(value);
}

// A value that is not an object, such as 5 or "x", gives a new empty team, so the field it fills
// never becomes null here.
template <typename T>
std::shared_ptr<T> teamOrEmpty(const Json& value) {
    return value.is_object() ? T::initWithDictionary(value) : std::make_shared<T>();
}

}  // namespace

std::shared_ptr<KQBoardPlayerModel> KQBoardPlayerModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQBoardPlayerModel>();
    static const FieldTable<KQBoardPlayerModel> table = {
        {"playerName", read::text<&KQBoardPlayerModel::playerName_>},
        {"playerNumber", read::text<&KQBoardPlayerModel::playerNumber_>},
    };
    table.fill(*r, dict);
    return r;
}

std::shared_ptr<KQBoardTeamModel> KQBoardTeamModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQBoardTeamModel>();
    static const FieldTable<KQBoardTeamModel> table = {
        {"logoUrl", read::text<&KQBoardTeamModel::logoUrl_>},
        {"players", [](KQBoardTeamModel& record,
                       const Json& value) { record.players_ = recordsOfEveryItem<KQBoardPlayerModel>(value); }},
        {"teamName", read::text<&KQBoardTeamModel::teamName_>},
    };
    table.fill(*r, dict);
    return r;
}

// Both teams exist before any key is read: a missing key leaves its field as it was, and without
// this the pointer would stay null.
KQTwoSidesModel::KQTwoSidesModel()
    : homeTeam_(std::make_shared<KQBoardTeamModel>()), guestTeam_(std::make_shared<KQBoardTeamModel>()) {}

std::shared_ptr<KQTwoSidesModel> KQTwoSidesModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQTwoSidesModel>();
    static const FieldTable<KQTwoSidesModel> table = {
        {"guestTeam",
         [](KQTwoSidesModel& record, const Json& value) { record.guestTeam_ = teamOrEmpty<KQBoardTeamModel>(value); }},
        {"homeTeam",
         [](KQTwoSidesModel& record, const Json& value) { record.homeTeam_ = teamOrEmpty<KQBoardTeamModel>(value); }},
    };
    table.fill(*r, dict);
    return r;
}

std::shared_ptr<KQBoardEventRowModel> KQBoardEventRowModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQBoardEventRowModel>();
    static const FieldTable<KQBoardEventRowModel> table = {
        {"eventName", read::text<&KQBoardEventRowModel::eventName_>},
        {"teamAEventsCount", read::text<&KQBoardEventRowModel::teamAEventsCount_>},
        {"teamBEventsCount", read::text<&KQBoardEventRowModel::teamBEventsCount_>},
    };
    table.fill(*r, dict);
    return r;
}

// Uses textOrJson for its fields, where the other text fields in this file go through read::text.
std::shared_ptr<KQBoardPlayerStatsModel> KQBoardPlayerStatsModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQBoardPlayerStatsModel>();
    static const FieldTable<KQBoardPlayerStatsModel> table = {
        {"assist", textOrJson<&KQBoardPlayerStatsModel::assist_>},
        {"backboard", textOrJson<&KQBoardPlayerStatsModel::backboard_>},
        {"playerName", textOrJson<&KQBoardPlayerStatsModel::playerName_>},
        {"playerNumber", textOrJson<&KQBoardPlayerStatsModel::playerNumber_>},
        {"score", textOrJson<&KQBoardPlayerStatsModel::score_>},
        {"teamId", textOrJson<&KQBoardPlayerStatsModel::teamId_>},
    };
    table.fill(*r, dict);
    return r;
}

std::shared_ptr<KQTeamEventsBoardModel> KQTeamEventsBoardModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQTeamEventsBoardModel>();
    static const FieldTable<KQTeamEventsBoardModel> table = {
        {"footBallEventsStatistics",
         [](KQTeamEventsBoardModel& record, const Json& value) {
             record.footBallEventsStatistics_ = recordsOfEveryItem<KQBoardEventRowModel>(value);
         }},
        {"statisticsList",
         [](KQTeamEventsBoardModel& record, const Json& value) {
             // Replaces the whole list at once; without the key it stays empty.
             record.statisticsList_ = recordsOfEveryItem<KQBoardPlayerStatsModel>(value);
         }},
    };
    table.fill(*r, dict);
    return r;
}
