#pragma once
// The object through which a screen sends the requests of the service's
// programming interface. Each owner keeps its own helper; for every request
// the helper wraps the parameters in the request envelope ({"head": eleven
// fields, "body": the parameters}), posts it as JSON with a 20 s time-out,
// keeps the request under its request kind and cancels the older request of
// the same kind that this helper still holds. Answers come back on the main
// thread: `success` for statuses 200 to 299 with the parsed answer (null when
// the body is not JSON), `failure` otherwise with the status (0 when no answer
// arrived) and the error (-1009 not connected, -999 cancelled, -1001 timed
// out). A request that has started runs to its end and calls back also when
// its helper is gone. A large answer is read into JSON on a global worker,
// never on the main thread; cancelling while it is read gives the
// cancellation.
//
// The helper does not look inside answers: callers read "code", "message"
// and "data" themselves (a "code" whose text is "0" is success).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/core/Json.h"
#include "platform/net/URLLoader.h"

class KQRequestOperation;
class KQOperationManager;

// The request kinds of the operations: a new request of a kind supersedes the
// older one of that kind on the same helper. Two pairs share a kind (76, 85).
enum KQRequestKind : uint32_t {
    getFootBallEventsStatisticsRequest = 0,
    getGameCitysRequest = 2,
    getUsefullCityListRequest = 3,
    getCityListRequest = 4,
    getAllProCityCountysRequest = 5,
    searchStadiumRequst = 6,
    getGamesForHomeRequest = 7,
    getCityCountysRequest = 10,
    getStadiumGamesRequest = 11,
    uploadVisitStatistics = 12,
    getBacketballShowRulesRequest = 13,
    getGamesByIdsRequest = 14,
    getCollectDataRequest = 15,
    getVisualChartRequest = 16,
    getCompetitionState = 17,
    getCompetitionLive = 18,
    getCourtList = 19,
    getStadiumInfo = 20,
    getStadiumVideo = 21,
    getCompetitionList = 22,
    getStadiumList = 23,
    getLeagueMatchList = 24,
    getLeagueCompetitionList = 25,
    getSingleLeagueInfoRequest = 26,
    getLeagueTeamStatisticsRequest = 27,
    getLeaguePlayerStatisticsRequest = 28,
    getGameClipsRequest = 29,
    getVideoClipsByTeamIdRequest = 30,
    getCommentsRequest = 31,
    addCommentRequest = 32,
    getGameNodeScoreRequest = 33,
    getGameEventDescripsRequest = 34,
    getValideCodeRequest = 35,
    validToken = 36,
    registerUser = 37,
    resetPassword = 38,
    validateCode = 39,
    loginUser = 40,
    loginoutUser = 41,
    getUserInfo = 42,
    updateUserInfo = 43,
    setUserPhoto = 44,
    getPlayerBasketballData = 45,
    getPlayerFootballData = 46,
    getMyLatesVideo = 47,
    getMyVideoClips = 48,
    getPlayerGamesCount = 49,
    getPlayerGamesReddot = 50,
    getPlayerGamesDataReddot = 51,
    getPlayerGames = 53,
    getSportType = 55,
    checkUserBindAccount = 56,
    associateUserWithAccount = 57,
    getLeagueTeamsRequest = 58,
    getLeagueVideosRequest = 59,
    getTeamsByIdsRequest = 60,
    getConfigRequest = 61,
    getDataDictionaryRequest = 62,
    checkIsFavoriteRequest = 63,
    collectRequest = 64,
    addFeedbackRequest = 65,
    getPlayerRecordIndexRequest = 66,
    getTeamsRequest = 67,
    searchTeamsRequest = 68,
    getSearchDataRequest = 69,
    getPlayerTeamsRequest = 70,
    deleteTeamPlayerRequest = 71,
    quitTeamRequest = 72,
    getTeamsRecordIndexRequest = 73,
    getPlayerTeamsAndTeamRecordIndexRequest = 74,
    getTeamGamesRequest = 75,
    getTeamBasketballDataRequest = 76,
    getTeamFootballDataRequest = 76,
    addBizFavouriteRequest = 79,
    removeBizFavouriteRequest = 80,
    findbackPwd = 81,
    getGameEventTypesRequest = 82,
    getAppGameEventDescrips = 83,
    getBasketballStatisticsRequest = 84,
    getGameTeamsRequest = 85,
    getFootBallStatisticsRequest = 85,
    setAliasAndGroupRequest = 87,
    uploadAppLogRequest = 88,
    getTeamDefaultLogoListRequest = 89,
    addTeamRequest = 90,
    getPlayerCreateTeamsCountRequest = 91,
    updateTeamInfoRequest = 92,
    getMyMsgListRequest = 93,
    getMyUnreadMsgCountRequest = 94,
    setMsgReadableRequest = 95,
    getTeamPlayerInfoRequest = 96,
    getTeamPlayersRequest = 97,
    updatePlayerInfoRequest = 98,
    getApplyForAddTeamRequest = 99,
    addBizPraiseRequest = 100,
    removeBizPraiseRequest = 101,
    checkIsPraiseRequest = 102,
    agreeOrRefuseApplyRequest = 103,
    getApplyRedDotByTeamIdRequest = 104,
    getApplyListByTeamIdRequest = 105,
};

class KQHttpHelper : public std::enable_shared_from_this<KQHttpHelper> {
public:
    // The parsed answer has mutable containers; it is null when the body is
    // not JSON.
    using Success = std::function<void(int status, platform::Json& answer)>;
    using Failure = std::function<void(int status, const platform::URLError& error)>;
    using Entry = std::variant<std::shared_ptr<KQRequestOperation>, std::shared_ptr<KQOperationManager>>;

    // Error domain and code of a request whose body cannot be written as JSON:
    // it is not sent, and `failure` runs with status 0 and this error.
    static constexpr const char* kEncodingErrorDomain = "KQHttpHelperErrorDomain";
    static constexpr long kBodyNotEncodable = 3851;
    static constexpr double kTimeout = 20;

    static std::shared_ptr<KQHttpHelper> create() { return std::make_shared<KQHttpHelper>(); }

    // Sends `params` in the envelope to `requestUrl` under `requestType`.
    void doHttp(const platform::Json& params, const std::string& requestUrl, uint32_t requestType, Success success,
                Failure failure);
    // Sends `params` itself, without the envelope (the log upload).
    void doHttpForLog(const platform::Json& params, const std::string& requestUrl, uint32_t requestType,
                      Success success, Failure failure);
    // The manager variant: does not cancel the older request of the kind (it
    // only replaces its entry), accepts only "text/html" answers, and hands
    // `success` only answers that are JSON objects. Every other ending,
    // including a JSON answer that is not an object, reaches `failure`.
    void httpWithOperationManager(const platform::Json& params, const std::string& requestUrl,
                                  uint32_t requestType, Success success, Failure failure);

    // Cancels and forgets this helper's request of a kind; nothing when none.
    void cancelHttp(uint32_t requestType);
    void cancelAllHttp();

    // The request envelope of `bodyDic` with `serviceID`, reading the client
    // id, token and user id now.
    static platform::Json addHeadInRequestParameterWithBodyDic(const platform::Json& bodyDic,
                                                              const std::string& serviceID);
    // 32 random capital letters "A" to "Z".
    static std::string ret32bitString();
    // The pretty-printed JSON bytes of `dict`, or nothing when it is missing
    // or cannot be written as JSON (a text that is not UTF-8, a real that is
    // not finite).
    static std::optional<std::string> dataWithDict(const platform::Json* dict);
    // The service id for an address: the table's entry for its last path
    // component, "" when there is none.
    static std::string serviceIdForUrl(const std::string& url);

    std::map<uint32_t, Entry>& operationDic() { return operationDic_; }
    void setOperationDic(std::map<uint32_t, Entry> dic) { operationDic_ = std::move(dic); }

    // ---- Operations of the service interface ----
    // Operations with parameters build their address (API base address,
    // service word, "/", method); those that take a `url` first are sent to
    // the caller's address; the city-list ones build their parameters from
    // the stored version numbers.
    void getFootBallEventsStatisticsRequest(const platform::Json& params, Success success, Failure failure);
    void getGameCitysRequest(Success success, Failure failure);
    void getUsefullCityListRequest(Success success, Failure failure);
    void getCityListRequest(Success success, Failure failure);
    void getAllProCityCountysRequest(Success success, Failure failure);
    void searchStadiumRequst(const platform::Json& params, Success success, Failure failure);
    void getGamesForHomeRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getCityCountysRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getStadiumGamesRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void uploadVisitStatistics(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getBacketballShowRulesRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getGamesByIdsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getCollectDataRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getVisualChartRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getCompetitionState(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getCompetitionLive(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getCourtList(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getStadiumInfo(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getStadiumVideo(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getCompetitionList(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getStadiumList(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getLeagueMatchList(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getLeagueCompetitionList(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getSingleLeagueInfoRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getLeagueTeamStatisticsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getLeaguePlayerStatisticsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getGameClipsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getVideoClipsByTeamIdRequest(const platform::Json& params, Success success, Failure failure);
    void getCommentsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void addCommentRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getGameNodeScoreRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getGameEventDescripsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getValideCodeRequest(const platform::Json& params, Success success, Failure failure);
    void validToken(const platform::Json& params, Success success, Failure failure);
    void registerUser(const platform::Json& params, Success success, Failure failure);
    void resetPassword(const platform::Json& params, Success success, Failure failure);
    void validateCode(const platform::Json& params, Success success, Failure failure);
    void loginUser(const platform::Json& params, Success success, Failure failure);
    void loginoutUser(const platform::Json& params, Success success, Failure failure);
    void getUserInfo(const platform::Json& params, Success success, Failure failure);
    void updateUserInfo(const platform::Json& params, Success success, Failure failure);
    void setUserPhoto(const platform::Json& params, Success success, Failure failure);
    void getPlayerBasketballData(const platform::Json& params, Success success, Failure failure);
    void getPlayerFootballData(const platform::Json& params, Success success, Failure failure);
    void getMyLatesVideo(const platform::Json& params, Success success, Failure failure);
    void getMyVideoClips(const platform::Json& params, Success success, Failure failure);
    void getPlayerGamesCount(const platform::Json& params, Success success, Failure failure);
    void getPlayerGamesReddot(const platform::Json& params, Success success, Failure failure);
    void getPlayerGamesDataReddot(const platform::Json& params, Success success, Failure failure);
    void getPlayerGames(const platform::Json& params, Success success, Failure failure);
    void getSportType(const platform::Json& params, Success success, Failure failure);
    void checkUserBindAccount(const platform::Json& params, Success success, Failure failure);
    void associateUserWithAccount(const platform::Json& params, Success success, Failure failure);
    void getLeagueTeamsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getLeagueVideosRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getTeamsByIdsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getConfigRequest(const platform::Json& params, Success success, Failure failure);
    void getDataDictionaryRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void checkIsFavoriteRequest(const platform::Json& params, Success success, Failure failure);
    void collectRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void addFeedbackRequest(const platform::Json& params, Success success, Failure failure);
    void getPlayerRecordIndexRequest(const platform::Json& params, Success success, Failure failure);
    void getTeamsRequest(const platform::Json& params, Success success, Failure failure);
    void searchTeamsRequest(const platform::Json& params, Success success, Failure failure);
    void getSearchDataRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getPlayerTeamsRequest(const platform::Json& params, Success success, Failure failure);
    void deleteTeamPlayerRequest(const platform::Json& params, Success success, Failure failure);
    void quitTeamRequest(const platform::Json& params, Success success, Failure failure);
    void getTeamsRecordIndexRequest(const platform::Json& params, Success success, Failure failure);
    void getPlayerTeamsAndTeamRecordIndexRequest(const platform::Json& params, Success success, Failure failure);
    void getTeamGamesRequest(const platform::Json& params, Success success, Failure failure);
    void getTeamBasketballDataRequest(const platform::Json& params, Success success, Failure failure);
    void getTeamFootballDataRequest(const platform::Json& params, Success success, Failure failure);
    void addBizFavouriteRequest(const platform::Json& params, Success success, Failure failure);
    void removeBizFavouriteRequest(const platform::Json& params, Success success, Failure failure);
    void findbackPwd(const platform::Json& params, Success success, Failure failure);
    void getGameEventTypesRequest(const platform::Json& params, Success success, Failure failure);
    void getAppGameEventDescrips(const platform::Json& params, Success success, Failure failure);
    void getBasketballStatisticsRequest(const platform::Json& params, Success success, Failure failure);
    void getGameTeamsRequest(const platform::Json& params, Success success, Failure failure);
    void getFootBallStatisticsRequest(const platform::Json& params, Success success, Failure failure);
    void setAliasAndGroupRequest(const platform::Json& params, Success success, Failure failure);
    void uploadAppLogRequest(const platform::Json& params, Success success, Failure failure);
    void getTeamDefaultLogoListRequest(const platform::Json& params, Success success, Failure failure);
    void addTeamRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getPlayerCreateTeamsCountRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void updateTeamInfoRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getMyMsgListRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getMyUnreadMsgCountRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void setMsgReadableRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getTeamPlayerInfoRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void getTeamPlayersRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void updatePlayerInfoRequest(const platform::Json& params, Success success, Failure failure);
    void getApplyForAddTeamRequest(const platform::Json& params, Success success, Failure failure);
    void addBizPraiseRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void removeBizPraiseRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void checkIsPraiseRequest(const std::string& url, const platform::Json& params, Success success, Failure failure);
    void agreeOrRefuseApplyRequest(const platform::Json& params, Success success, Failure failure);
    void getApplyRedDotByTeamIdRequest(const platform::Json& params, Success success, Failure failure);
    void getApplyListByTeamIdRequest(const platform::Json& params, Success success, Failure failure);

    // Sample data and placeholders; nothing sends them.
    static platform::Json dummyForGetGamesForHome();
    static platform::Json dummyForGetGameCitys();
    static platform::Json dummyForGetGameSportTypes();

private:
    void send(const platform::Json* body, const std::string& requestUrl, uint32_t requestType, Success success,
              Failure failure);
    static platform::Json storedVersion(const std::string& key);
    static void cancelEntry(Entry& entry);

    std::map<uint32_t, Entry> operationDic_;
};
