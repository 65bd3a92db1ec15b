#pragma once
// One page of the user's favourites ("Favourite" "getFavourite..."), read
// from the whole answer: the list of its kind under "data", and whether the
// data was there at all, by which the favourites list decides what a page
// without records means.

#include <memory>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQCompetitionModel;
class KQLeagueModel;
class KQTeamProfileModel;
class Model;

class KQFavouritesModel {
public:
    KQFavouritesModel() = default;
    ~KQFavouritesModel();
    // A record from the whole answer: the keys it knows, each only when
    // present and not null; other keys are ignored, and any other value gives
    // an empty record.
    static std::shared_ptr<KQFavouritesModel> initWithDictionary(const platform::Json& dict);

    // "data" is present and not null.
    KQ_FIELD(bool, dataGiven, setDataGiven)
    // "data" is an object with at least one member.
    KQ_FIELD(bool, dataFilled, setDataFilled)
    // The lists of "data", each of its kind: venues, games, videos, leagues
    // and teams. Entries that are not objects are passed over.
    KQ_FIELD(std::vector<std::shared_ptr<Model>>, stadiums, setStadiums)
    KQ_FIELD(std::vector<std::shared_ptr<KQCompetitionModel>>, games, setGames)
    KQ_FIELD(std::vector<std::shared_ptr<Model>>, videos, setVideos)
    KQ_FIELD(std::vector<std::shared_ptr<KQLeagueModel>>, leagues, setLeagues)
    KQ_FIELD(std::vector<std::shared_ptr<KQTeamProfileModel>>, teams, setTeams)
};
