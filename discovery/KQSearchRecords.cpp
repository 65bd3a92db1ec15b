/*
 * Maps a search type to its operation, its words and its list inside a search result.
 * searchRecords flattens one of the typed lists into variants and, on the way, rewrites league
 * dates and team names in the found models themselves, not in copies.
 */
#include "discovery/KQSearchRecords.h"

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQSearchResultModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"

namespace discovery {

namespace {
// searchKind uses the search type as the index, so the order must follow the values of SearchType.
const SearchKind kKinds[] = {
    {&kqop::searchGames, "比赛", "比赛"}, {&kqop::searchLeagues, "联赛", "联赛"}, {&kqop::searchVideos, "视频", "视频"},
    {&kqop::searchTeams, "球队", "球队"}, {&kqop::searchStadium, "场馆", "场馆"},
};
}  // namespace

const SearchKind& searchKind(int searchType) { return kKinds[searchType >= 0 && searchType <= 4 ? searchType : 0]; }

std::string footerPullText(int searchType) { return std::string("上拉可以加载更多") + searchKind(searchType).word; }

std::string footerNoMoreText(int searchType) { return std::string("没有更多") + searchKind(searchType).word + "了"; }

// For example "2024-03-05 19:30:00" becomes "2024年3月5日", with no leading zeros.
std::string chineseDate(const std::string& value) {
    return KQUtility::getDateStringWithOldDate(value, "yyyy-MM-dd HH:mm:ss", "yyyy年M月d日").value_or("");
}

size_t foundCount(int searchType, const KQSearchResultModel& found) {
    switch (searchType) {
        case kLeagues: return found.leagueList().size();
        case kVideos: return found.videoList().size();
        case kTeams: return found.teamList().size();
        case kStadiums: return found.stadiumList().size();
        default: return found.gameList().size();
    }
}

SearchRecords searchRecords(int searchType, const KQSearchResultModel& found,
                            std::string (*rewriteDate)(const std::string&)) {
    SearchRecords out;
    switch (searchType) {
        case kLeagues:
            for (const auto& league : found.leagueList()) {
                // The new text replaces the old in the shared model. A second pass over the same
                // result would hand the rewritten date to rewriteDate, so take the records of a
                // result once.
                league->setStartDate(rewriteDate(league->startDate()));
                league->setEndDate(rewriteDate(league->endDate()));
                out.emplace_back(league);
            }
            return out;
        case kTeams:
            for (const auto& team : found.teamList()) out.emplace_back(team);
            return out;
        case kVideos:
        case kStadiums:
            // Videos and venues are both plain Model records; the variant cannot tell them apart,
            // only the search type can.
            for (const auto& record : searchType == kVideos ? found.videoList() : found.stadiumList())
                out.emplace_back(record);
            return out;
        default:
            for (const auto& game : found.gameList()) {
                // A game may lack either team; that side is then left as it is.
                if (auto home = game->homeTeam())
                    home->setTeamName(KQUtility::getHomeTeamName(home->teamName(), home->teamNameBrief()));
                if (auto guest = game->guestTeam())
                    guest->setTeamName(KQUtility::getGuestTeamName(guest->teamName(), guest->teamNameBrief()));
                out.emplace_back(game);
            }
            return out;
    }
}

}  // namespace discovery
