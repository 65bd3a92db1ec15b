/*
 * Reads a favourites answer in two steps: the outer table looks only for "data", and its handler
 * records what kind of value came before running the inner table over it for the lists.
 */
#include "api/models/KQFavouritesModel.h"

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"

using namespace kqmodel;

KQFavouritesModel::~KQFavouritesModel() = default;

std::shared_ptr<KQFavouritesModel> KQFavouritesModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQFavouritesModel>();
    // The lists of the data object.
    static const FieldTable<KQFavouritesModel> lists = {
        {"games", [](KQFavouritesModel& m, const Json& v) { m.games_ = recordsFrom<KQCompetitionModel>(v); }},
        {"leagues", [](KQFavouritesModel& m, const Json& v) { m.leagues_ = recordsFrom<KQLeagueModel>(v); }},
        {"stadiums", [](KQFavouritesModel& m, const Json& v) { m.stadiums_ = recordsFrom<Model>(v); }},
        {"teams", [](KQFavouritesModel& m, const Json& v) { m.teams_ = recordsFrom<KQTeamProfileModel>(v); }},
        {"videos", [](KQFavouritesModel& m, const Json& v) { m.videos_ = recordsFrom<Model>(v); }},
    };
    // The handler can use the inner table without capturing it because that table is static.
    static const FieldTable<KQFavouritesModel> table = {
        {"data",
         [](KQFavouritesModel& m, const Json& v) {
             m.dataGiven_ = true;
             // With "data": {} the page counts as given but not filled; without "data", or with
             // null, this handler does not run and neither flag is raised.
             m.dataFilled_ = v.is_object() && !v.empty();
             lists.fill(m, v);
         }},
    };
    table.fill(*r, dict);
    return r;
}
