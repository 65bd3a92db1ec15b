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

#include "api/KQAnswer.h"

// The records the answers hold (api/models/).
class KQApplyListModel;
class KQCompetitionModel;
class KQPlayerModel;
class KQResultModel;
class KQTeamLogoModel;
class KQTeamProfileModel;
class Model;

struct KQOperation {
    const char* service;
    const char* method;
    const char* kind;
    // The key of the stored version number sent as the parameters, or null
    // when the caller gives them.
    const char* versionKey = nullptr;
    bool toLogService = false;
};

// An operation with the record its answer holds (api/KQAnswer.h).
template <typename Answer>
struct KQOp : KQOperation {
    using AnswerType = Answer;
};

// X(service, method, kind, answer): the operations whose parameters the caller
// gives. The method names the operation in code (kqop::getUserInfo); the
// answer names the record the answer holds and where (api/KQAnswer.h).
#define KQ_OPERATIONS(X)                                                                                          \
    X(Account, registerUser, registerUser, kqanswer::Raw)                                                         \
    X(Auth, associateUserWithAccount, associateUserWithAccount, kqanswer::Raw)                                    \
    X(Auth, checkUserBindAccount, checkUserBindAccount, kqanswer::Raw)                                            \
    X(Auth, findBackPwd, findBackPwd, kqanswer::Raw)                                                              \
    X(Auth, getValidationCode, getValidationCode, kqanswer::Raw)                                                  \
    X(Auth, loginUser, loginUser, kqanswer::Raw)                                                                  \
    X(Auth, validateCode, validateCode, kqanswer::Raw)                                                            \
    X(Auth, validateToken, validateToken, kqanswer::Raw)                                                          \
    X(BaseData, getCityCountys, getCityCountys, kqanswer::Raw)                                                    \
    X(BaseData, getCityStadiumList, getCityStadiumList, kqanswer::Page<Model, "stadiumList">)                     \
    X(BaseData, getCourtList, getCourtList, kqanswer::Raw)                                                        \
    X(BaseData, getStadiumInfo, getStadiumInfo, kqanswer::Raw)                                                    \
    X(ClipInfo, getGameClips, clips, kqanswer::Raw)                                                               \
    X(ClipInfo, getGameInVideoClips, clips, kqanswer::Raw)                                                        \
    X(ClipInfo, getGameOverVideoClips, clips, kqanswer::Raw)                                                      \
    X(ClipInfo, getPlayBackVideoClips, clips, kqanswer::Raw)                                                      \
    X(ClipInfo, getStadiumOverview, clips, kqanswer::Raw)                                                         \
    X(ClipInfo, getVideoClipsByDay, clips, kqanswer::Page<Model, "clipVideoDTOList">)                             \
    X(ClipInfo, getVideoClipsByTeamId, getVideoClipsByTeamId, kqanswer::Raw)                                      \
    X(ClipInfo, getVideoesByLeagueId, clips, kqanswer::Raw)                                                       \
    X(Comment, addComments, comments, kqanswer::Raw)                                                              \
    X(Comment, getComments, comments, kqanswer::Raw)                                                              \
    X(Config, getConfig, getConfig, kqanswer::Raw)                                                                \
    X(CustomerService, addFeedback, addFeedback, kqanswer::Raw)                                                   \
    X(Favourite, addBizFavorite, addBizFavorite, kqanswer::Raw)                                                   \
    X(Favourite, checkIsFavorite, checkIsFavorite, kqanswer::Raw)                                                 \
    X(Favourite, getFavouriteClips, favourites, kqanswer::Raw)                                                    \
    X(Favourite, getFavouriteGames, favourites, kqanswer::Raw)                                                    \
    X(Favourite, getFavouriteLeagues, favourites, kqanswer::Raw)                                                  \
    X(Favourite, getFavouriteStadiums, favourites, kqanswer::Raw)                                                 \
    X(Favourite, getFavouriteTeams, favourites, kqanswer::Raw)                                                    \
    X(Favourite, removeBizFavorite, removeBizFavorite, kqanswer::Raw)                                             \
    X(GameCommand, addTeam, addTeam, kqanswer::Data<KQResultModel>)                                               \
    X(GameCommand, agreeOrRefuseApply, agreeOrRefuseApply, kqanswer::Message)                                     \
    X(GameCommand, applyForAddTeam, applyForAddTeam, kqanswer::Message)                                           \
    X(GameCommand, deleteTeamPlayer, deleteTeamPlayer, kqanswer::Message)                                         \
    X(GameCommand, quitTeam, quitTeam, kqanswer::Message)                                                         \
    X(GameCommand, updateTeamInfo, updateTeamInfo, kqanswer::Message)                                             \
    X(Praise, addBizPraise, addBizPraise, kqanswer::Raw)                                                          \
    X(Praise, checkIsPraise, checkIsPraise, kqanswer::Raw)                                                        \
    X(Praise, removeBizPraise, removeBizPraise, kqanswer::Raw)                                                    \
    X(Push, getMyMsgList, getMyMsgList, kqanswer::Raw)                                                            \
    X(Push, getMyUnreadMsgCount, getMyUnreadMsgCount, kqanswer::Raw)                                              \
    X(Push, setAliasAndGroup, setAliasAndGroup, kqanswer::Raw)                                                    \
    X(Push, setMsgReadable, setMsgReadable, kqanswer::Raw)                                                        \
    X(QueryGameData, getAppGameEventDescrips, gameEvents, kqanswer::Raw)                                          \
    X(QueryGameData, getApplyListByTeamId, getApplyListByTeamId, kqanswer::List<KQApplyListModel, "applyList">)   \
    X(QueryGameData, getApplyRedDotByTeamId, getApplyRedDotByTeamId, kqanswer::Data<KQResultModel>)               \
    X(QueryGameData, getBasketballStatistics, getBasketballStatistics, kqanswer::Raw)                             \
    X(QueryGameData, getFootBallStatistics, getFootBallStatistics, kqanswer::Raw)                                 \
    X(QueryGameData, getFootballEventDescrips, gameEvents, kqanswer::Raw)                                         \
    X(QueryGameData, getGame, getGame, kqanswer::DataIfAny<KQCompetitionModel, "game">)                           \
    X(QueryGameData, getGameEventTypes, getGameEventTypes, kqanswer::Raw)                                         \
    X(QueryGameData, getGames, gameList, kqanswer::Raw)                                                           \
    X(QueryGameData, getGamesByIds, getGamesByIds, kqanswer::Raw)                                                 \
    X(QueryGameData, getLeagueTeamsById, getLeagueTeamsById, kqanswer::Raw)                                       \
    X(QueryGameData, getPlayerCreateTeamsCount, getPlayerCreateTeamsCount, kqanswer::Raw)                         \
    X(QueryGameData, getPlayerTeamsAndTeamRecordIndex, getPlayerTeamsAndTeamRecordIndex, kqanswer::Raw)           \
    X(QueryGameData, getStadiumGames, gameList, kqanswer::Raw)                                                    \
    X(QueryGameData, getTeamBasketballData, teamData, kqanswer::Raw)                                              \
    X(QueryGameData, getTeamDefaultLogoList, getTeamDefaultLogoList, kqanswer::List<KQTeamLogoModel, "logoList">) \
    X(QueryGameData, getTeamFootballData, teamData, kqanswer::Raw)                                                \
    X(QueryGameData, getTeamGames, getTeamGames, kqanswer::Raw)                                                   \
    X(QueryGameData, getTeamPlayerInfo, getTeamPlayerInfo, kqanswer::Data<KQPlayerModel, "player">)               \
    X(QueryGameData, getTeamPlayers, getTeamPlayers, kqanswer::List<KQPlayerModel, "players">)                    \
    X(QueryGameData, getTeams, getTeams, kqanswer::Page<KQTeamProfileModel, "teams">)                             \
    X(QueryGameData, getTeamsRecordIndex, getTeamsRecordIndex, kqanswer::Raw)                                     \
    X(QueryGameData, updatePlayerInfo, updatePlayerInfo, kqanswer::Message)                                       \
    X(QueryLeagueData, getLeagueGames, getLeagueGames, kqanswer::Raw)                                             \
    X(QueryLeagueData, getLeagueInfo, getLeagueInfo, kqanswer::Raw)                                               \
    X(QueryLeagueData, getLeagueList, getLeagueList, kqanswer::Raw)                                               \
    X(Search, searchGames, search, kqanswer::Raw)                                                                 \
    X(Search, searchIndex, search, kqanswer::Raw)                                                                 \
    X(Search, searchLeagues, search, kqanswer::Raw)                                                               \
    X(Search, searchStadium, search, kqanswer::Raw)                                                               \
    X(Search, searchTeams, search, kqanswer::Raw)                                                                 \
    X(Search, searchVideos, search, kqanswer::Raw)                                                                \
    X(my, getMyLatestVideo, getMyLatestVideo, kqanswer::Raw)                                                      \
    X(my, getMyVideoClips, getMyVideoClips, kqanswer::Raw)                                                        \
    X(my, getPlayerBasketballData, getPlayerBasketballData, kqanswer::Raw)                                        \
    X(my, getPlayerFootballData, getPlayerFootballData, kqanswer::Raw)                                            \
    X(my, getPlayerGames, getPlayerGames, kqanswer::Raw)                                                          \
    X(my, getPlayerGamesDataReddot, getPlayerGamesDataReddot, kqanswer::Raw)                                      \
    X(my, getPlayerGamesReddot, getPlayerGamesReddot, kqanswer::Raw)                                              \
    X(my, getPlayerRecordIndex, getPlayerRecordIndex, kqanswer::Raw)                                              \
    X(my, getPlayerTeams, getPlayerTeams, kqanswer::Page<KQTeamProfileModel, "teams">)                            \
    X(my, getUserInfo, getUserInfo, kqanswer::Raw)                                                                \
    X(my, logoutUser, logoutUser, kqanswer::Raw)                                                                  \
    X(my, resetPassword, resetPassword, kqanswer::Raw)                                                            \
    X(my, setUserPhoto, setUserPhoto, kqanswer::Raw)                                                              \
    X(my, updateUserInfo, updateUserInfo, kqanswer::Raw)

namespace kqop {

#define KQ_OPERATION_DEFINE(service, method, kind, ...) \
    inline constexpr KQOp<__VA_ARGS__> method{{#service, #method, #kind}};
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
#define KQ_OPERATION_ADDRESS(service, method, kind, ...) &method,
inline constexpr const KQOperation* all[] = {KQ_OPERATIONS(KQ_OPERATION_ADDRESS) & getCityList,
                                             &getUsefullCityList,
                                             &getAllProCtiyCountys,
                                             &getLeagueTeamStatistics,
                                             &getLeaguePlayerStatistics,
                                             &uploadAppLog};
#undef KQ_OPERATION_ADDRESS

}  // namespace kqop
