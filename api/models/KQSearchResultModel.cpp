/*
 * Sorts a search answer into one list of records per kind, through a table with a reader for each
 * list. Two flags keep what the finished lists can't show, namely whether the answer was bare and
 * whether the leagues came as a real list.
 */
#include "api/models/KQSearchResultModel.h"

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"

using namespace kqmodel;

namespace {
// Runs just when "leagueList" is present and not null. An empty list sets the flag and gives no
// leagues, while a text or an object gives no leagues and clears the flag.
void readLeagues(KQSearchResultModel& r, const Json& value) {
    r.setHasLeagueList(value.is_array());
    r.setLeagueList(recordsFrom<KQLeagueModel>(value));
}
}  // namespace

std::shared_ptr<KQSearchResultModel> KQSearchResultModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQSearchResultModel>();
    static const FieldTable<KQSearchResultModel> table = {
        {"gameList", [](KQSearchResultModel& s, const Json& v) { s.gameList_ = recordsFrom<KQCompetitionModel>(v); }},
        {"leagueList", readLeagues},
        {"stadiumList", [](KQSearchResultModel& s, const Json& v) { s.stadiumList_ = recordsFrom<Model>(v); }},
        {"teamList", [](KQSearchResultModel& s, const Json& v) { s.teamList_ = recordsFrom<KQTeamProfileModel>(v); }},
        {"videoList", [](KQSearchResultModel& s, const Json& v) { s.videoList_ = recordsFrom<Model>(v); }},
    };
    // Tested on the raw object, so {"gameList": null} is not empty although it yields no records;
    // a value that is not an object counts as empty.
    r->isEmpty_ = !dict.is_object() || dict.empty();
    table.fill(*r, dict);
    return r;
}
