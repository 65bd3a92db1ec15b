#pragma once
// The records of the search answers, shared by the combined search and its
// result lists: the kinds (0 games, 1 leagues, 2 videos, 3 teams, 4 venues),
// their operations and words, and the records of one kind taken from what a
// search found (api/models/KQSearchResultModel.h) with the rules of the
// search (team names of games, league dates in Chinese).

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "api/KQOperations.h"

class KQCompetitionModel;
class KQLeagueModel;
class KQSearchResultModel;
class KQTeamProfileModel;
class Model;

namespace discovery {

enum SearchType { kGames = 0, kLeagues = 1, kVideos = 2, kTeams = 3, kStadiums = 4 };

using SearchRecord = std::variant<std::shared_ptr<KQCompetitionModel>, std::shared_ptr<KQLeagueModel>,
                                  std::shared_ptr<Model>, std::shared_ptr<KQTeamProfileModel>>;
using SearchRecords = std::vector<SearchRecord>;

// The operation of each kind's further pages (of the service "Search").
using SearchOperation = KQOp<kqanswer::DataIfAny<KQSearchResultModel>>;

struct SearchKind {
    const SearchOperation* operation;
    const char* title;  // of the result tab
    const char* word;   // in the footer's texts
};
// The kind of a search type (0 to 4; anything else is games).
const SearchKind& searchKind(int searchType);
std::string footerPullText(int searchType);
std::string footerNoMoreText(int searchType);

// "yyyy-MM-dd HH:mm:ss" written as "yyyy年M月d日"; "" when it does not read.
std::string chineseDate(const std::string& text);

// The records of one kind that a search found; a league's dates rewritten
// by `rewriteDate`.
SearchRecords searchRecords(int searchType, const KQSearchResultModel& found,
                            std::string (*rewriteDate)(const std::string&) = chineseDate);
// The number of records of one kind a search found.
size_t foundCount(int searchType, const KQSearchResultModel& found);

}  // namespace discovery
