#pragma once
// What a search found: the records of each kind in the answer's lists
// ("gameList", "leagueList", "videoList", "teamList", "stadiumList"; a
// missing, null or broken list gives none), and what the lists' paging
// reads beside them: whether the answer held any member at all and whether
// it held a league list.

#include <memory>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQCompetitionModel;
class KQLeagueModel;
class KQTeamProfileModel;
class Model;

class KQSearchResultModel {
public:
    KQSearchResultModel() = default;
    static std::shared_ptr<KQSearchResultModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::vector<std::shared_ptr<KQCompetitionModel>>, gameList, setGameList)
    KQ_FIELD(std::vector<std::shared_ptr<KQLeagueModel>>, leagueList, setLeagueList)
    KQ_FIELD(std::vector<std::shared_ptr<Model>>, videoList, setVideoList)
    KQ_FIELD(std::vector<std::shared_ptr<KQTeamProfileModel>>, teamList, setTeamList)
    KQ_FIELD(std::vector<std::shared_ptr<Model>>, stadiumList, setStadiumList)
    // The answer object had no member.
    KQ_FIELD(bool, isEmpty, setIsEmpty)
    // "leagueList" was there as a list (an empty one too).
    KQ_FIELD(bool, hasLeagueList, setHasLeagueList)
};
