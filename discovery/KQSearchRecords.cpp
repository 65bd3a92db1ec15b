#include "discovery/KQSearchRecords.h"

#include "api/KQOperations.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"

using platform::Json;

namespace discovery {

namespace {
const SearchKind kKinds[] = {
    {&kqop::searchGames, "gameList", "比赛", "比赛"},      {&kqop::searchLeagues, "leagueList", "联赛", "联赛"},
    {&kqop::searchVideos, "videoList", "视频", "视频"},    {&kqop::searchTeams, "teamList", "球队", "球队"},
    {&kqop::searchStadium, "stadiumList", "场馆", "场馆"},
};

}  // namespace

const SearchKind& searchKind(int searchType) { return kKinds[searchType >= 0 && searchType <= 4 ? searchType : 0]; }

std::string footerPullText(int searchType) { return std::string("上拉可以加载更多") + searchKind(searchType).word; }

std::string footerNoMoreText(int searchType) { return std::string("没有更多") + searchKind(searchType).word + "了"; }

std::string chineseDate(const std::string& value) {
    return KQUtility::getDateStringWithOldDate(value, "yyyy-MM-dd HH:mm:ss", "yyyy年M月d日").value_or("");
}

SearchRecords searchRecords(int searchType, const Json* list, bool teamNames) {
    SearchRecords out;
    if (!list || !list->is_array()) return out;
    out.reserve(list->size());
    for (const auto& entry : *list) {
        if (!entry.is_object()) continue;
        switch (searchType) {
            case kGames: {
                auto game = KQCompetitionModel::initWithDictionary(entry);
                if (!game) break;
                if (auto home = game->homeTeam())
                    home->setTeamName(KQUtility::getHomeTeamName(home->teamName(), home->teamNameBrief()));
                if (auto guest = game->guestTeam())
                    guest->setTeamName(KQUtility::getGuestTeamName(guest->teamName(), guest->teamNameBrief()));
                out.emplace_back(game);
                break;
            }
            case kLeagues: {
                auto league = KQLeagueModel::initWithDictionary(entry);
                if (!league) break;
                league->setStartDate(chineseDate(league->startDate()));
                league->setEndDate(chineseDate(league->endDate()));
                out.emplace_back(league);
                break;
            }
            case kTeams: {
                if (auto team = KQTeamProfileModel::initWithDictionary(entry)) out.emplace_back(team);
                break;
            }
            default: {
                auto record = Model::initWithDictionary(entry);
                if (!record) break;
                if (teamNames) {
                    record->setHomeTeamName(KQUtility::getHomeTeamName(record->homeTeamName(), std::string()));
                    record->setGuestTeamName(KQUtility::getGuestTeamName(record->guestTeamName(), std::string()));
                }
                out.emplace_back(record);
                break;
            }
        }
    }
    return out;
}

}  // namespace discovery
