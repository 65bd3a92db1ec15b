#pragma once
// The operations of the service's programming interface, each written once:
// its service and method (the address, KQApiContext::apiUrl(service,
// method)), its kind, and where its parameters come from. A screen sends one
// with `KQHttpHelper::send(kqop::getUserInfo, params, success, failure)`.
//
// - Kind: on one helper a new request of a kind cancels the older one of
//   that kind still running. Operations that one list sends in turn share a
//   kind (the related videos' lists, the search's kinds, the favourites'
//   kinds), so the newest request replaces the older whatever its address.
// - Parameters: the caller's, in the request envelope; the city lists send
//   instead the version number last stored under their key
//   ({"versionNo": "..."}, "0" when none).
// - The log upload goes to the log service (KQApiContext::logBase()) with its
//   parameters as they are, without the envelope.
//
// test_api checks every operation against the local service's answers.

#include <cstddef>

struct KQOperation {
    const char* service;
    const char* method;
    const char* kind;
    // The key of the stored version number sent as the parameters, or null
    // when the caller gives them.
    const char* versionKey = nullptr;
    bool toLogService = false;
};

// X(service, method, kind): the operations whose parameters the caller gives.
// The method names the operation in code (kqop::getUserInfo).
#define KQ_OPERATIONS(X)                                                                 \
    X(Account, registerUser, registerUser)                                               \
    X(Auth, associateUserWithAccount, associateUserWithAccount)                          \
    X(Auth, checkUserBindAccount, checkUserBindAccount)                                  \
    X(Auth, findBackPwd, findBackPwd)                                                    \
    X(Auth, getValidationCode, getValidationCode)                                        \
    X(Auth, loginUser, loginUser)                                                        \
    X(Auth, validateCode, validateCode)                                                  \
    X(Auth, validateToken, validateToken)                                                \
    X(BaseData, getCityCountys, getCityCountys)                                          \
    X(BaseData, getCityStadiumList, getCityStadiumList)                                  \
    X(BaseData, getCourtList, getCourtList)                                              \
    X(BaseData, getStadiumInfo, getStadiumInfo)                                          \
    X(ClipInfo, getGameClips, clips)                                                     \
    X(ClipInfo, getGameInVideoClips, clips)                                              \
    X(ClipInfo, getGameOverVideoClips, clips)                                            \
    X(ClipInfo, getPlayBackVideoClips, clips)                                            \
    X(ClipInfo, getStadiumOverview, clips)                                               \
    X(ClipInfo, getVideoClipsByDay, clips)                                               \
    X(ClipInfo, getVideoClipsByTeamId, getVideoClipsByTeamId)                            \
    X(ClipInfo, getVideoesByLeagueId, clips)                                             \
    X(Comment, addComments, comments)                                                    \
    X(Comment, getComments, comments)                                                    \
    X(Config, getConfig, getConfig)                                                      \
    X(CustomerService, addFeedback, addFeedback)                                         \
    X(Favourite, addBizFavorite, addBizFavorite)                                         \
    X(Favourite, checkIsFavorite, checkIsFavorite)                                       \
    X(Favourite, getFavouriteClips, favourites)                                          \
    X(Favourite, getFavouriteGames, favourites)                                          \
    X(Favourite, getFavouriteLeagues, favourites)                                        \
    X(Favourite, getFavouriteStadiums, favourites)                                       \
    X(Favourite, getFavouriteTeams, favourites)                                          \
    X(Favourite, removeBizFavorite, removeBizFavorite)                                   \
    X(GameCommand, addTeam, addTeam)                                                     \
    X(GameCommand, agreeOrRefuseApply, agreeOrRefuseApply)                               \
    X(GameCommand, applyForAddTeam, applyForAddTeam)                                     \
    X(GameCommand, deleteTeamPlayer, deleteTeamPlayer)                                   \
    X(GameCommand, quitTeam, quitTeam)                                                   \
    X(GameCommand, updateTeamInfo, updateTeamInfo)                                       \
    X(Praise, addBizPraise, addBizPraise)                                                \
    X(Praise, checkIsPraise, checkIsPraise)                                              \
    X(Praise, removeBizPraise, removeBizPraise)                                          \
    X(Push, getMyMsgList, getMyMsgList)                                                  \
    X(Push, getMyUnreadMsgCount, getMyUnreadMsgCount)                                    \
    X(Push, setAliasAndGroup, setAliasAndGroup)                                          \
    X(Push, setMsgReadable, setMsgReadable)                                              \
    X(QueryGameData, getAppGameEventDescrips, gameEvents)                                \
    X(QueryGameData, getApplyListByTeamId, getApplyListByTeamId)                         \
    X(QueryGameData, getApplyRedDotByTeamId, getApplyRedDotByTeamId)                     \
    X(QueryGameData, getBasketballStatistics, getBasketballStatistics)                   \
    X(QueryGameData, getFootBallStatistics, getFootBallStatistics)                       \
    X(QueryGameData, getFootballEventDescrips, gameEvents)                               \
    X(QueryGameData, getGame, getGame)                                                   \
    X(QueryGameData, getGameEventTypes, getGameEventTypes)                               \
    X(QueryGameData, getGames, gameList)                                                 \
    X(QueryGameData, getGamesByIds, getGamesByIds)                                       \
    X(QueryGameData, getLeagueTeamsById, getLeagueTeamsById)                             \
    X(QueryGameData, getPlayerCreateTeamsCount, getPlayerCreateTeamsCount)               \
    X(QueryGameData, getPlayerTeamsAndTeamRecordIndex, getPlayerTeamsAndTeamRecordIndex) \
    X(QueryGameData, getStadiumGames, gameList)                                          \
    X(QueryGameData, getTeamBasketballData, teamData)                                    \
    X(QueryGameData, getTeamDefaultLogoList, getTeamDefaultLogoList)                     \
    X(QueryGameData, getTeamFootballData, teamData)                                      \
    X(QueryGameData, getTeamGames, getTeamGames)                                         \
    X(QueryGameData, getTeamPlayerInfo, getTeamPlayerInfo)                               \
    X(QueryGameData, getTeamPlayers, getTeamPlayers)                                     \
    X(QueryGameData, getTeams, getTeams)                                                 \
    X(QueryGameData, getTeamsRecordIndex, getTeamsRecordIndex)                           \
    X(QueryGameData, updatePlayerInfo, updatePlayerInfo)                                 \
    X(QueryLeagueData, getLeagueGames, getLeagueGames)                                   \
    X(QueryLeagueData, getLeagueInfo, getLeagueInfo)                                     \
    X(QueryLeagueData, getLeagueList, getLeagueList)                                     \
    X(Search, searchGames, search)                                                       \
    X(Search, searchIndex, search)                                                       \
    X(Search, searchLeagues, search)                                                     \
    X(Search, searchStadium, search)                                                     \
    X(Search, searchTeams, search)                                                       \
    X(Search, searchVideos, search)                                                      \
    X(my, getMyLatestVideo, getMyLatestVideo)                                            \
    X(my, getMyVideoClips, getMyVideoClips)                                              \
    X(my, getPlayerBasketballData, getPlayerBasketballData)                              \
    X(my, getPlayerFootballData, getPlayerFootballData)                                  \
    X(my, getPlayerGames, getPlayerGames)                                                \
    X(my, getPlayerGamesDataReddot, getPlayerGamesDataReddot)                            \
    X(my, getPlayerGamesReddot, getPlayerGamesReddot)                                    \
    X(my, getPlayerRecordIndex, getPlayerRecordIndex)                                    \
    X(my, getPlayerTeams, getPlayerTeams)                                                \
    X(my, getUserInfo, getUserInfo)                                                      \
    X(my, logoutUser, logoutUser)                                                        \
    X(my, resetPassword, resetPassword)                                                  \
    X(my, setUserPhoto, setUserPhoto)                                                    \
    X(my, updateUserInfo, updateUserInfo)

namespace kqop {

#define KQ_OPERATION_DEFINE(service, method, kind) inline constexpr KQOperation method{#service, #method, #kind};
KQ_OPERATIONS(KQ_OPERATION_DEFINE)
#undef KQ_OPERATION_DEFINE

// The city lists: the stored version number is their parameter.
inline constexpr KQOperation getCityList{"BaseData", "getCityList", "getCityList", "KQ_LastCityVersion"};
inline constexpr KQOperation getUsefullCityList{"BaseData", "getUsefullCityList", "getUsefullCityList",
                                                "KQ_LastCityVersion"};
inline constexpr KQOperation getAllProCtiyCountys{"BaseData", "getAllProCtiyCountys", "getAllProCtiyCountys",
                                                  "KQ_LastAllProCityCountysVersion"};
// The league statistics: their addresses carry a second "/" before the
// service word (base address, "/", "QueryGameData", "/", method), as the
// service has always been asked.
inline constexpr KQOperation getLeagueTeamStatistics{"/QueryGameData", "getLeagueTeamStatistics",
                                                     "getLeagueTeamStatistics"};
inline constexpr KQOperation getLeaguePlayerStatistics{"/QueryGameData", "getLeaguePlayerStatistics",
                                                       "getLeaguePlayerStatistics"};
// The log upload.
inline constexpr KQOperation uploadAppLog{"log", "uploadAppLog", "uploadAppLog", nullptr, true};

// Every operation above.
#define KQ_OPERATION_ADDRESS(service, method, kind) &method,
inline constexpr const KQOperation* all[] = {KQ_OPERATIONS(KQ_OPERATION_ADDRESS) & getCityList,
                                             &getUsefullCityList,
                                             &getAllProCtiyCountys,
                                             &getLeagueTeamStatistics,
                                             &getLeaguePlayerStatistics,
                                             &uploadAppLog};
#undef KQ_OPERATION_ADDRESS

}  // namespace kqop
