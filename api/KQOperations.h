/*
 * Turns one macro table into typed constants and a list of their addresses, so a row is the single
 * place where an operation's address, kind and answer are fixed. The answer is a template
 * argument: KQHttpHelper::send deduces it from the constant, checks the data with its fits and
 * reads the record with its from. Operations that need a stored version, fixed parameters, the log
 * service or a name other than their method are written out after the table. The constants hold
 * only pointers to literals and a flag, so they need no set-up and are shared by every helper.
 */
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
//   ({"versionNo": "..."}, "0" when none), the cities with games always
//   {"versionNo": 0}.
// - The log upload goes to the log service (KQApiContext::logBase()) with its
//   parameters as they are, without the envelope.
//
// test_api checks every operation against the local service's answers.

#include <cstddef>

#include "api/KQAnswer.h"

// The records the answers hold (api/models/).
class KQApplyListModel;
// A declaration is enough for these records, because they appear here only as template arguments
// and no constant stores one. A record named by a new row must be declared before the table is
// expanded, and at global scope: declared inside kqop it would be another class. Code that uses a
// record's members still needs its full definition.
class KQBasketballBoxScoreModel;
class KQBindCheckModel;
class KQCityListsModel;
class KQCityModel;
class KQCommentModel;
class KQCompetitionModel;
class KQCompetitionVideoModel;
class KQConfigModel;
class KQCountyModel;
class KQCourtListModel;
class KQEventTypeTableModel;
class KQFavouritesModel;
// Held by the answer of getFootBallStatistics. That row's kind is also the kind of getGameTeams,
// so on one helper either request cancels the other, although their records differ.
class KQFootballBoxScoreModel;
class KQGameClipsModel;
// Both rows that name this record, getAppGameEventDescrips and getFootballEventDescrips, have the
// kind "gameEvents", so on one helper asking for one cancels the other.
class KQGameEventListModel;
class KQLeagueModel;
class KQMessageModel;
class KQMyVideoModel;
class KQPhoneTokenModel;
class KQPlayerLeagueDataModel;
class KQPlayerModel;
// Two rows read this record through different wrappers: getPlayerGamesCount through Data and
// getPlayerRecordIndex through DataIfAny. A change to the record touches both, while a change of
// wrapper touches only its own row.
class KQPlayerRecordIndexModel;
class KQPlayerTeamsAndRecordModel;
class KQRegistrationModel;
// Shared by many unrelated rows, among them validateToken, checkIsFavorite, addTeam and
// getMyUnreadMsgCount, so a change made for one of them reaches the others.
class KQResultModel;
class KQSearchResultModel;
class KQSessionModel;
class KQStadiumInfoModel;
// The team rows and the player rows for basketball and football data all use this record. The two
// team rows share the kind "teamData", whereas each player row has a kind of its own, so the
// player requests can run side by side on one helper.
class KQStatisticsPageModel;
class KQTeamLogoModel;
class KQTeamProfileModel;
class KQTeamRecordIndexModel;
class KQTeamStatisticGroupModel;
class KQUserInfoModel;
class KQVideoWrapperModel;
class KQVideosModel;
class Model;

// An aggregate filled by position, which lets the constants be constexpr. The order of the fields
// is therefore part of every row: a new field belongs at the end with a default, or the values
// written after it would land in the wrong place. Three values give a plain operation with the
// caller's parameters; getGameCitys has to spell out nullptr and false to reach fixedParams.
struct KQOperation {
    // Used as written, so a leading "/" here also reaches the address, as in the league
    // statistics.
    const char* service;
    // The last component of the address, by which KQHttpHelper::serviceIdForUrl finds the service
    // id. Two operations with the same method therefore get the same id even when their services
    // differ, as searchTeams does under Search and QueryGameData.
    const char* method;
    // The key under which a helper holds the request. It also decides what cancelHttp takes out:
    // called with getComments, it cancels an addComments request still held, since both have the
    // kind "comments". Requests on different helpers do not meet.
    const char* kind;
    // The key of the stored version number sent as the parameters, or null
    // when the caller gives them.
    const char* versionKey = nullptr;
    // Changes the host and the form of the body together. With false, parameters P travel as
    // {"head": ..., "body": P}; with true, P itself is the whole body, by way of
    // KQHttpHelper::doHttpForLog.
    bool toLogService = false;
    // Parameters the operation always sends (a JSON text) in place of the
    // caller's, or null.
    const char* fixedParams = nullptr;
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
    X(Account, registerUser, registerUser, kqanswer::Whole<KQRegistrationModel>)                                  \
    X(Auth, associateUserWithAccount, associateUserWithAccount, kqanswer::Data<KQSessionModel, "token">)          \
    X(Auth, checkUserBindAccount, checkUserBindAccount, kqanswer::Data<KQBindCheckModel>)                         \
    X(Auth, findBackPwd, findBackPwd, kqanswer::Message)                                                          \
    X(Auth, getValidationCode, getValidationCode, kqanswer::Message)                                              \
    X(Auth, loginUser, loginUser, kqanswer::Data<KQSessionModel>)                                                 \
    X(Auth, validateCode, validateCode, kqanswer::DataIfAny<KQPhoneTokenModel>)                                   \
    X(Auth, validateToken, validateToken, kqanswer::Data<KQResultModel>)                                          \
    X(BaseData, getCityCountys, getCityCountys, kqanswer::List<KQCountyModel>)                                    \
    X(BaseData, getCityStadiumList, getCityStadiumList, kqanswer::PageOrNone<Model, "stadiumList">)               \
    X(BaseData, getCourtList, getCourtList, kqanswer::DataIfAny<KQCourtListModel>)                                \
    X(BaseData, getSportTypes, getSportTypes, kqanswer::Raw)                                                      \
    X(BaseData, getStadiumInfo, getStadiumInfo, kqanswer::DataOrNone<KQStadiumInfoModel>)                         \
    X(ClipInfo, getGameClips, clips, kqanswer::List<Model, "videoClipses">)                                       \
    X(ClipInfo, getGameInVideoClips, clips, kqanswer::List<KQCompetitionVideoModel, "videoList">)                 \
    X(ClipInfo, getGameOverVideoClips, clips, kqanswer::Page<KQCompetitionVideoModel, "videoList">)               \
    X(ClipInfo, getPlayBackVideoClips, clips, kqanswer::List<Model, "videoList">)                                 \
    X(ClipInfo, getStadiumOverview, clips, kqanswer::PageOrNone<KQVideosModel, "videos">)                         \
    X(ClipInfo, getVideoClipsByDay, clips, kqanswer::Page<Model, "clipVideoDTOList">)                             \
    X(ClipInfo, getVideoClipsByTeamId, getVideoClipsByTeamId, kqanswer::Page<KQVideoWrapperModel, "wrappers">)    \
    X(ClipInfo, getVideoesByLeagueId, clips, kqanswer::Page<KQGameClipsModel>)                                    \
    X(Comment, addComments, comments, kqanswer::Confirmed)                                                        \
    X(Comment, getComments, comments, kqanswer::ListOrNone<KQCommentModel>)                                       \
    X(Config, getConfig, getConfig, kqanswer::Data<KQConfigModel>)                                                \
    X(CustomerService, addFeedback, addFeedback, kqanswer::Confirmed)                                             \
    X(Favourite, addBizFavorite, addBizFavorite, kqanswer::Confirmed)                                             \
    X(Favourite, checkIsFavorite, checkIsFavorite, kqanswer::Data<KQResultModel>)                                 \
    X(Favourite, getFavouriteClips, favourites, kqanswer::Whole<KQFavouritesModel>)                               \
    X(Favourite, getFavouriteGames, favourites, kqanswer::Whole<KQFavouritesModel>)                               \
    X(Favourite, getFavouriteLeagues, favourites, kqanswer::Whole<KQFavouritesModel>)                             \
    X(Favourite, getFavouriteStadiums, favourites, kqanswer::Whole<KQFavouritesModel>)                            \
    X(Favourite, getFavouriteTeams, favourites, kqanswer::Whole<KQFavouritesModel>)                               \
    X(Favourite, removeBizFavorite, removeBizFavorite, kqanswer::Confirmed)                                       \
    X(GameCommand, addTeam, addTeam, kqanswer::DataOrNone<KQResultModel>)                                         \
    X(GameCommand, agreeOrRefuseApply, agreeOrRefuseApply, kqanswer::Message)                                     \
    X(GameCommand, applyForAddTeam, applyForAddTeam, kqanswer::Message)                                           \
    X(GameCommand, deleteTeamPlayer, deleteTeamPlayer, kqanswer::Message)                                         \
    X(GameCommand, quitTeam, quitTeam, kqanswer::Message)                                                         \
    X(GameCommand, updateTeamInfo, updateTeamInfo, kqanswer::Message)                                             \
    X(Praise, addBizPraise, addBizPraise, kqanswer::Message)                                                      \
    X(Praise, checkIsPraise, checkIsPraise, kqanswer::Data<KQResultModel>)                                        \
    X(Praise, removeBizPraise, removeBizPraise, kqanswer::Message)                                                \
    X(Push, getMyMsgList, getMyMsgList, kqanswer::List<KQMessageModel, "messages">)                               \
    X(Push, getMyUnreadMsgCount, getMyUnreadMsgCount, kqanswer::Data<KQResultModel>)                              \
    X(Push, setAliasAndGroup, setAliasAndGroup, kqanswer::Message)                                                \
    X(Push, setMsgReadable, setMsgReadable, kqanswer::Message)                                                    \
    X(QueryGameData, getAppGameEventDescrips, gameEvents, kqanswer::Data<KQGameEventListModel>)                   \
    X(QueryGameData, getApplyListByTeamId, getApplyListByTeamId, kqanswer::List<KQApplyListModel, "applyList">)   \
    X(QueryGameData, getApplyRedDotByTeamId, getApplyRedDotByTeamId, kqanswer::Data<KQResultModel>)               \
    X(QueryGameData, getBasketballStatistics, getBasketballStatistics, kqanswer::Data<KQBasketballBoxScoreModel>) \
    X(QueryGameData, getFootBallStatistics, getFootBallStatistics, kqanswer::DataOrNone<KQFootballBoxScoreModel>) \
    X(QueryGameData, getFootballEventDescrips, gameEvents, kqanswer::Data<KQGameEventListModel>)                  \
    X(QueryGameData, getGame, getGame, kqanswer::DataIfAny<KQCompetitionModel, "game">)                           \
    X(QueryGameData, getGameEventTypes, getGameEventTypes, kqanswer::DataIfAny<KQEventTypeTableModel>)            \
    X(QueryGameData, getGameTeams, getFootBallStatistics, kqanswer::Data<KQCompetitionModel>)                     \
    X(QueryGameData, getGames, gameList, kqanswer::PageOrNone<KQCompetitionModel>)                                \
    X(QueryGameData, getGamesByIds, getGamesByIds, kqanswer::List<KQCompetitionModel, "games">)                   \
    X(QueryGameData, getLeagueTeamsById, getLeagueTeamsById, kqanswer::ListOrNone<KQTeamProfileModel>)            \
    X(QueryGameData, getPlayerCreateTeamsCount, getPlayerCreateTeamsCount, kqanswer::DataIfAny<KQResultModel>)    \
    X(QueryGameData, getPlayerTeamsAndTeamRecordIndex, getPlayerTeamsAndTeamRecordIndex,                          \
      kqanswer::DataIfAny<KQPlayerTeamsAndRecordModel>)                                                           \
    X(QueryGameData, getStadiumGames, gameList, kqanswer::PageOrNone<KQCompetitionModel>)                         \
    X(QueryGameData, getTeamBasketballData, teamData, kqanswer::Data<KQStatisticsPageModel>)                      \
    X(QueryGameData, getTeamDefaultLogoList, getTeamDefaultLogoList,                                              \
      kqanswer::ListOrNone<KQTeamLogoModel, "logoList">)                                                          \
    X(QueryGameData, getTeamFootballData, teamData, kqanswer::Data<KQStatisticsPageModel>)                        \
    X(QueryGameData, getTeamGames, getTeamGames, kqanswer::PageOrNone<KQCompetitionModel, "games">)               \
    X(QueryGameData, getTeamPlayerInfo, getTeamPlayerInfo, kqanswer::Data<KQPlayerModel, "player">)               \
    X(QueryGameData, getTeamPlayers, getTeamPlayers, kqanswer::List<KQPlayerModel, "players">)                    \
    X(QueryGameData, getTeams, getTeams, kqanswer::Page<KQTeamProfileModel, "teams">)                             \
    X(QueryGameData, getTeamsRecordIndex, getTeamsRecordIndex, kqanswer::DataIfAny<KQTeamRecordIndexModel>)       \
    X(QueryGameData, updatePlayerInfo, updatePlayerInfo, kqanswer::Message)                                       \
    X(QueryLeagueData, getLeagueGames, getLeagueGames, kqanswer::PageOrNone<KQCompetitionModel, "games">)         \
    X(QueryLeagueData, getLeagueInfo, getLeagueInfo, kqanswer::DataIfAny<KQLeagueModel, "league">)                \
    X(QueryLeagueData, getLeagueList, getLeagueList, kqanswer::PageOrNone<KQLeagueModel, "leagues">)              \
    X(Search, searchGames, search, kqanswer::DataIfAny<KQSearchResultModel>)                                      \
    X(Search, searchIndex, search, kqanswer::DataIfAny<KQSearchResultModel>)                                      \
    X(Search, searchLeagues, search, kqanswer::DataIfAny<KQSearchResultModel>)                                    \
    X(Search, searchStadium, search, kqanswer::DataIfAny<KQSearchResultModel>)                                    \
    X(Search, searchTeams, search, kqanswer::DataIfAny<KQSearchResultModel>)                                      \
    X(Search, searchVideos, search, kqanswer::DataIfAny<KQSearchResultModel>)                                     \
    X(my, getMyLatestVideo, getMyLatestVideo, kqanswer::DataOrNone<KQResultModel>)                                \
    X(my, getMyVideoClips, getMyVideoClips, kqanswer::Page<KQMyVideoModel>)                                       \
    X(my, getPlayerBasketballData, getPlayerBasketballData, kqanswer::DataOrNone<KQStatisticsPageModel>)          \
    X(my, getPlayerFootballData, getPlayerFootballData, kqanswer::DataOrNone<KQStatisticsPageModel>)              \
    X(my, getPlayerGames, getPlayerGames, kqanswer::PageOrNone<KQCompetitionModel, "games">)                      \
    X(my, getPlayerGamesCount, getPlayerGamesCount, kqanswer::Data<KQPlayerRecordIndexModel>)                     \
    X(my, getPlayerGamesDataReddot, getPlayerGamesDataReddot, kqanswer::DataOrNone<KQResultModel>)                \
    X(my, getPlayerGamesReddot, getPlayerGamesReddot, kqanswer::DataOrNone<KQResultModel>)                        \
    X(my, getPlayerRecordIndex, getPlayerRecordIndex, kqanswer::DataIfAny<KQPlayerRecordIndexModel>)              \
    X(my, getPlayerTeams, getPlayerTeams, kqanswer::Page<KQTeamProfileModel, "teams">)                            \
    X(my, getUserInfo, getUserInfo, kqanswer::DataOrNone<KQUserInfoModel>)                                        \
    X(my, logoutUser, logoutUser, kqanswer::Message)                                                              \
    X(my, resetPassword, resetPassword, kqanswer::Message)                                                        \
    X(my, setUserPhoto, setUserPhoto, kqanswer::Message)                                                          \
    X(my, updateUserInfo, updateUserInfo, kqanswer::Message)

namespace kqop {

// The answer is taken as "..." because the preprocessor splits at the comma in a type such as
// kqanswer::List<Model, "videoClipses">; __VA_ARGS__ puts the pieces together again. The row for
// getGameClips becomes a KQOp of that type named getGameClips with {{"ClipInfo", "getGameClips",
// "clips"}}, the outer braces for KQOp and the inner ones for its base. The words are turned into
// text as spelled, so respelling a method in the table changes both the constant's name and the
// address that is asked.
#define KQ_OPERATION_DEFINE(service, method, kind, ...) \
    inline constexpr KQOp<__VA_ARGS__> method{{#service, #method, #kind}};
// Each row brings its own semicolon, so none follows here. Being inline, a constant is one object
// in the whole program, and its address is the same in every source file. Two rows cannot share a
// method, since the method is the constant's name.
KQ_OPERATIONS(KQ_OPERATION_DEFINE)
#undef KQ_OPERATION_DEFINE

// The city lists: the stored version number is their parameter.
inline constexpr KQOp<kqanswer::List<KQCityModel>> getCityList{
    {"BaseData", "getCityList", "getCityList", "KQ_LastCityVersion"}};
// Reads the same stored version as getCityList: with "12" under the key both send {"versionNo":
// "12"}, so storing a new version after one answer changes what the other asks for next. Their
// kinds differ, so neither cancels the other, and their answers have different shapes.
inline constexpr KQOp<kqanswer::Data<KQCityListsModel>> getUsefullCityList{
    {"BaseData", "getUsefullCityList", "getUsefullCityList", "KQ_LastCityVersion"}};
// Has a version key of its own, so its version moves independently of the two lists above, though
// it shares the record with getUsefullCityList. Parameters passed by the caller are not what is
// sent.
inline constexpr KQOp<kqanswer::Data<KQCityListsModel>> getAllProCtiyCountys{
    {"BaseData", "getAllProCtiyCountys", "getAllProCtiyCountys", "KQ_LastAllProCityCountysVersion"}};
// The cities that have games: always asked from version 0 (the number).
inline constexpr KQOp<kqanswer::List<KQCityModel, "citys">> getGameCitys{
    {"QueryGameData", "getGameCitys", "getGameCitys", nullptr, false, R"({"versionNo": 0})"}};
// The venue search of the venue service and the team search of the game
// service; the combined search's methods of the same names are above.
inline constexpr KQOp<kqanswer::List<Model>> searchStadiumRequst{{"BaseData", "searchStadium", "searchStadiumRequst"}};
// Written out because the table would name the constant searchTeams, which the Search row already
// takes. Only the constant and the kind differ from the method; the address still ends in
// "searchTeams". With a kind outside "search", it neither cancels a combined search on the same
// helper nor is cancelled by one.
inline constexpr KQOp<kqanswer::List<KQTeamProfileModel, "teams">> searchTeamsRequest{
    {"QueryGameData", "searchTeams", "searchTeamsRequest"}};
// The league statistics: their addresses carry a second "/" before the
// service word (base address, "/", "QueryGameData", "/", method), as the
// service has always been asked.
inline constexpr KQOp<kqanswer::ListOrNone<KQTeamStatisticGroupModel>> getLeagueTeamStatistics{
    {"/QueryGameData", "getLeagueTeamStatistics", "getLeagueTeamStatistics"}};
// Unlike the team statistics, this answer is read as a page, from "players". The separate kinds
// let a screen load both tables at once through one helper.
inline constexpr KQOp<kqanswer::PageOrNone<KQPlayerLeagueDataModel, "players">> getLeaguePlayerStatistics{
    {"/QueryGameData", "getLeaguePlayerStatistics", "getLeaguePlayerStatistics"}};
// The log upload.
inline constexpr KQOperation uploadAppLog{"log", "uploadAppLog", "uploadAppLog", nullptr, true};

// Every operation above.
#define KQ_OPERATION_ADDRESS(service, method, kind, ...) &method,
// Every constant of the table has its own type, so the list holds pointers to the common base;
// through them only the unchecked send can be used, as the answer type is lost. Each expanded row
// ends in a comma, which makes the "&" before getCityList an address-of and not a bitwise "and". A
// new table row enters by itself, but an operation written out by hand must be added here too, or
// code that walks the list passes it by. Kinds and methods repeat among the entries, so neither
// identifies one; there is no null at the end.
inline constexpr const KQOperation* all[] = {KQ_OPERATIONS(KQ_OPERATION_ADDRESS) & getCityList,
                                             &getUsefullCityList,
                                             &getAllProCtiyCountys,
                                             &getGameCitys,
                                             &searchStadiumRequst,
                                             &searchTeamsRequest,
                                             &getLeagueTeamStatistics,
                                             &getLeaguePlayerStatistics,
                                             &uploadAppLog};
#undef KQ_OPERATION_ADDRESS

}  // namespace kqop
