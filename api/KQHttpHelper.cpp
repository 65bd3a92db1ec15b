#include "api/KQHttpHelper.h"

#include <cmath>
#include <memory>
#include <utility>

#include "api/KQAnswerParser.h"
#include "api/KQApiContext.h"
#include "api/KQRequestOperation.h"
#include "api/models/KQModelSupport.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"

using platform::Json;

namespace {

// Whether JSON can represent every value (a real that is not finite or raw
// bytes cannot be written; texts are checked by the writer itself).
bool representable(const Json& value, int depth = 0) {
    if (depth > 512) return false;
    switch (value.type()) {
        case Json::value_t::number_float:
            return std::isfinite(value.get<double>());
        case Json::value_t::binary:
        case Json::value_t::discarded:
            return false;
        case Json::value_t::array:
        case Json::value_t::object:
            for (const auto& item : value) {
                if (!representable(item, depth + 1)) return false;
            }
            return true;
        default:
            return true;
    }
}

// Answers up to this size are read on the main thread as they arrive (well
// under a millisecond); larger ones on a global worker, so that a large
// answer never holds up drawing and touches. Their values are freed on a
// worker too: freeing a tree of millions of values takes seconds.
constexpr size_t kReadOnMainUpTo = 256 * 1024;

using Deliver = std::function<void(int status, std::optional<Json>& answer)>;

// Lets go of an answer that was read off the main thread, off it as well.
void release(std::optional<Json>&& answer, bool large) {
    if (!large || !answer) return;
    auto tree = std::make_shared<Json>(std::move(*answer));
    platform::dispatchGlobal([tree = std::move(tree)]() mutable { tree.reset(); });
}

// What a reading off the main thread hands back to it: the operation and the
// callbacks, which may hold screens. It is made, used and destroyed on the
// main thread only; the worker carries its address and nothing else of it,
// so no screen (nor the operation) can be let go of on the worker.
struct AwaitedAnswer {
    std::shared_ptr<KQRequestOperation> operation;
    Deliver deliver;
    KQHttpHelper::Failure failure;
};

// Reads the answer's body into JSON and hands the value to `deliver` on the
// main thread. When it was read off the main thread and its operation was
// cancelled meanwhile, `failure` gets the cancellation instead.
void readAnswer(const platform::URLResponse& response,
                const std::shared_ptr<std::weak_ptr<KQRequestOperation>>& operation, Deliver deliver,
                KQHttpHelper::Failure failure, bool read = true) {
    int status = response.status;
    if (!read || response.body.size() <= kReadOnMainUpTo) {
        std::optional<Json> answer = read ? KQAnswerParser::parse(response.body) : std::nullopt;
        deliver(status, answer);
        return;
    }
    // The operation is kept until the answer is handed over: a cancel() in
    // between is seen even when its owner has let go of it.
    auto* awaited = new AwaitedAnswer{operation->lock(), std::move(deliver), std::move(failure)};
    platform::dispatchGlobal([body = response.body, status, awaited]() mutable {
        auto answer = std::make_shared<std::optional<Json>>(KQAnswerParser::parse(body));
        body = std::string();
        platform::dispatchMain([answer, status, awaited] {
            std::unique_ptr<AwaitedAnswer> held(awaited);
            if (held->operation && held->operation->isCancelled()) {
                if (held->failure)
                    held->failure(0, platform::URLError{"NSURLErrorDomain", platform::kURLErrorCancelled, "cancelled"});
            } else {
                held->deliver(status, *answer);
            }
            release(std::move(*answer), true);
        });
    });
}

std::string mediaType(const platform::URLResponse& response) {
    std::string type = response.header("Content-Type");
    type = type.substr(0, type.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
    size_t start = type.find_first_not_of(" \t");
    type = start == std::string::npos ? std::string() : type.substr(start);
    for (auto& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

}  // namespace

std::string KQHttpHelper::ret32bitString() {
    std::string text;
    text.reserve(32);
    for (int i = 0; i < 32; ++i) text.push_back(static_cast<char>('A' + platform::Random::uniform(26)));
    return text;
}

std::optional<std::string> KQHttpHelper::dataWithDict(const Json* dict) {
    if (!dict) return std::nullopt;
    if (!representable(*dict)) return std::nullopt;
    std::string out;
    if (!platform::jsonDump(*dict, out, /*pretty=*/true)) return std::nullopt;
    return out;
}

std::string KQHttpHelper::serviceIdForUrl(const std::string& url) {
    return KQApiContext::serviceIdFor(kqmodel::lastPathComponent(url));
}

Json KQHttpHelper::addHeadInRequestParameterWithBodyDic(const Json& bodyDic, const std::string& serviceID) {
    Json head = Json::object();
    head["clientId"] = KQApiContext::clientId();
    head["serviceId"] = serviceID;
    head["appid"] = "1000000";
    head["version"] = "2.3.0";
    std::string sessionId = ret32bitString();
    std::string requestId = ret32bitString();
    head["requestId"] = requestId;
    head["sessionId"] = sessionId;
    head["rpcId"] = "0";
    head["platformId"] = "IOS";
    head["sourceId"] = "";
    head["accessToken"] = KQApiContext::token();
    head["uid"] = KQApiContext::userId();
    Json envelope = Json::object();
    envelope["body"] = bodyDic;
    envelope["head"] = std::move(head);
    return envelope;
}

void KQHttpHelper::doHttp(const Json& params, const std::string& requestUrl, uint32_t requestType, Success success,
                          Failure failure) {
    Json envelope = addHeadInRequestParameterWithBodyDic(params, serviceIdForUrl(requestUrl));
    send(&envelope, requestUrl, requestType, std::move(success), std::move(failure));
}

void KQHttpHelper::doHttpForLog(const Json& params, const std::string& requestUrl, uint32_t requestType,
                                Success success, Failure failure) {
    (void)serviceIdForUrl(requestUrl);  // looked up as for every request; not sent
    send(&params, requestUrl, requestType, std::move(success), std::move(failure));
}

void KQHttpHelper::send(const Json* body, const std::string& requestUrl, uint32_t requestType, Success success,
                        Failure failure) {
    std::optional<std::string> bytes = dataWithDict(body);
    cancelHttp(requestType);
    if (!bytes) {
        // A request without its parameters could change the wrong thing on
        // the service: it is not sent.
        platform::URLError error{kEncodingErrorDomain, kBodyNotEncodable,
                                 "the request parameters cannot be written as JSON"};
        platform::RunLoop::main().post([failure, error] {
            if (failure) failure(0, error);
        });
        return;
    }
    platform::URLRequest request;
    request.url = requestUrl;
    request.method = "POST";
    request.body = std::move(*bytes);
    request.timeout = kTimeout;
    auto self = std::make_shared<std::weak_ptr<KQRequestOperation>>();
    auto op = KQRequestOperation::operationWithRequest(
        std::move(request),
        [success, failure, self](const platform::URLResponse& response) {
            readAnswer(response, self, [success](int status, std::optional<Json>& answer) {
                if (!answer) answer.emplace();  // not JSON: null
                if (success) success(status, *answer);
            }, failure);
        },
        failure);
    *self = op;
    operationDic_[requestType] = op;
    op->start();
}

void KQHttpHelper::httpWithOperationManager(const Json& params, const std::string& requestUrl,
                                            uint32_t requestType, Success success, Failure failure) {
    Json envelope = addHeadInRequestParameterWithBodyDic(params, serviceIdForUrl(requestUrl));
    std::optional<std::string> bytes = dataWithDict(&envelope);
    auto manager = std::make_shared<KQOperationManager>();
    operationDic_[requestType] = manager;  // the older entry is replaced, not cancelled
    if (!bytes) {
        platform::URLError error{kEncodingErrorDomain, kBodyNotEncodable,
                                 "the request parameters cannot be written as JSON"};
        platform::RunLoop::main().post([failure, error] {
            if (failure) failure(0, error);
        });
        return;
    }
    manager->setAcceptableContentTypes({"text/html"});
    platform::URLRequest request;
    request.url = requestUrl;
    request.method = "POST";
    request.body = std::move(*bytes);
    request.timeout = kTimeout;
    std::vector<std::string> accepted = manager->acceptableContentTypes();
    auto self = std::make_shared<std::weak_ptr<KQRequestOperation>>();
    auto op = KQRequestOperation::operationWithRequest(
        std::move(request),
        [success, failure, accepted, self](const platform::URLResponse& response) {
            const std::string type = mediaType(response);
            bool acceptable = false;
            for (const auto& a : accepted) acceptable = acceptable || a == type;
            readAnswer(response, self, [success, failure, acceptable, type](int status, std::optional<Json>& answer) {
                if (answer && answer->is_object()) {
                    if (success) success(status, *answer);
                    return;
                }
                platform::URLError error{"NSURLErrorDomain", -1016,
                                         acceptable ? "the answer is not a JSON object"
                                                    : "unacceptable content type: " + type};
                if (failure) failure(status, error);
            }, failure, acceptable);
        },
        failure);
    *self = op;
    manager->operationQueue().push_back(op);
    op->start();
}

void KQHttpHelper::cancelHttp(uint32_t requestType) {
    auto it = operationDic_.find(requestType);
    if (it == operationDic_.end()) return;
    Entry entry = std::move(it->second);
    operationDic_.erase(it);
    cancelEntry(entry);
}

void KQHttpHelper::cancelAllHttp() {
    auto entries = std::move(operationDic_);
    operationDic_.clear();
    for (auto& [kind, entry] : entries) cancelEntry(entry);
}

void KQHttpHelper::cancelEntry(Entry& entry) {
    if (auto* manager = std::get_if<std::shared_ptr<KQOperationManager>>(&entry)) {
        if (*manager) (*manager)->cancelAllOperations();
    } else if (auto* op = std::get_if<std::shared_ptr<KQRequestOperation>>(&entry)) {
        if (*op) (*op)->cancel();
    }
}

Json KQHttpHelper::storedVersion(const std::string& key) {
    std::string version = platform::jsonText(platform::UserDefaults::standard().object(key));
    if (version.empty()) version = "0";
    return Json{{"versionNo", version}};
}

Json KQHttpHelper::dummyForGetGamesForHome() {
    Json game = {
        {"id", 1024},
        {"sportType", "basketball"},
        {"startTime", "2015-11-20 19:00:00"},
        {"endTime", "2015-11-20 21:00:00"},
        {"gameName", "周五晚篮球友谊赛"},
        {"homeTeamName", "雷霆队"},
        {"guestTeamName", "飓风队"},
        {"homeTeamLogoId", "24"},
        {"guestTeamLogoId", "23"},
        {"livePushUrl", "rtmp://push.live.kelvo.example/live/1024"},
        {"livePullUrlHi", "rtmp://pull.live.kelvo.example/live/1024_hi"},
        {"livePullUrlLow", "rtmp://pull.live.kelvo.example/live/1024_low"},
        {"teamAScore", "4"},
        {"teamBScore", "8"},
        {"status", "2"},
    };
    return Json{{"data", Json::array({game, game})}};
}

Json KQHttpHelper::dummyForGetGameCitys() { return Json(); }

Json KQHttpHelper::dummyForGetGameSportTypes() { return Json(); }

// ---- Operations of the service interface ----

namespace {

// An operation: its request kind and, where it builds its own address, the
// service word and method of the address (on the API base address; the log
// upload's on the log base address). The others are sent to the caller's
// address.
struct Operation {
    KQRequestKind kind;
    const char* service = nullptr;
    const char* method = nullptr;
};

using K = KQRequestKind;

// Every operation of the interface, in the order of the request kinds. Two
// pairs of operations share a kind, so a row is named after its operation.
constexpr struct {
    Operation getFootBallEventsStatisticsRequest{K::getFootBallEventsStatisticsRequest, "QueryGameData", "getFootBallStatistics"};
    Operation getGameCitysRequest{K::getGameCitysRequest, "QueryGameData", "getGameCitys"};
    Operation getUsefullCityListRequest{K::getUsefullCityListRequest, "BaseData", "getUsefullCityList"};
    Operation getCityListRequest{K::getCityListRequest, "BaseData", "getCityList"};
    Operation getAllProCityCountysRequest{K::getAllProCityCountysRequest, "BaseData", "getAllProCtiyCountys"};
    Operation searchStadiumRequst{K::searchStadiumRequst, "BaseData", "searchStadium"};
    Operation getGamesForHomeRequest{K::getGamesForHomeRequest};
    Operation getCityCountysRequest{K::getCityCountysRequest};
    Operation getStadiumGamesRequest{K::getStadiumGamesRequest};
    Operation uploadVisitStatistics{K::uploadVisitStatistics};
    Operation getBacketballShowRulesRequest{K::getBacketballShowRulesRequest};
    Operation getGamesByIdsRequest{K::getGamesByIdsRequest};
    Operation getCollectDataRequest{K::getCollectDataRequest};
    Operation getVisualChartRequest{K::getVisualChartRequest};
    Operation getCompetitionState{K::getCompetitionState};
    Operation getCompetitionLive{K::getCompetitionLive};
    Operation getCourtList{K::getCourtList};
    Operation getStadiumInfo{K::getStadiumInfo};
    Operation getStadiumVideo{K::getStadiumVideo};
    Operation getCompetitionList{K::getCompetitionList};
    Operation getStadiumList{K::getStadiumList};
    Operation getLeagueMatchList{K::getLeagueMatchList};
    Operation getLeagueCompetitionList{K::getLeagueCompetitionList};
    Operation getSingleLeagueInfoRequest{K::getSingleLeagueInfoRequest};
    Operation getLeagueTeamStatisticsRequest{K::getLeagueTeamStatisticsRequest};
    Operation getLeaguePlayerStatisticsRequest{K::getLeaguePlayerStatisticsRequest};
    Operation getGameClipsRequest{K::getGameClipsRequest};
    Operation getVideoClipsByTeamIdRequest{K::getVideoClipsByTeamIdRequest, "ClipInfo", "getVideoClipsByTeamId"};
    Operation getCommentsRequest{K::getCommentsRequest};
    Operation addCommentRequest{K::addCommentRequest};
    Operation getGameNodeScoreRequest{K::getGameNodeScoreRequest};
    Operation getGameEventDescripsRequest{K::getGameEventDescripsRequest};
    Operation getValideCodeRequest{K::getValideCodeRequest, "Auth", "getValidationCode"};
    Operation validToken{K::validToken, "Auth", "validateToken"};
    Operation registerUser{K::registerUser, "Account", "registerUser"};
    Operation resetPassword{K::resetPassword, "my", "resetPassword"};
    Operation validateCode{K::validateCode, "Auth", "validateCode"};
    Operation loginUser{K::loginUser, "Auth", "loginUser"};
    Operation loginoutUser{K::loginoutUser, "my", "logoutUser"};
    Operation getUserInfo{K::getUserInfo, "my", "getUserInfo"};
    Operation updateUserInfo{K::updateUserInfo, "my", "updateUserInfo"};
    Operation setUserPhoto{K::setUserPhoto, "my", "setUserPhoto"};
    Operation getPlayerBasketballData{K::getPlayerBasketballData, "my", "getPlayerBasketballData"};
    Operation getPlayerFootballData{K::getPlayerFootballData, "my", "getPlayerFootballData"};
    Operation getMyLatesVideo{K::getMyLatesVideo, "my", "getMyLatestVideo"};
    Operation getMyVideoClips{K::getMyVideoClips, "my", "getMyVideoClips"};
    Operation getPlayerGamesCount{K::getPlayerGamesCount, "my", "getPlayerGamesCount"};
    Operation getPlayerGamesReddot{K::getPlayerGamesReddot, "my", "getPlayerGamesReddot"};
    Operation getPlayerGamesDataReddot{K::getPlayerGamesDataReddot, "my", "getPlayerGamesDataReddot"};
    Operation getPlayerGames{K::getPlayerGames, "my", "getPlayerGames"};
    Operation getSportType{K::getSportType, "BaseData", "getSportTypes"};
    Operation checkUserBindAccount{K::checkUserBindAccount, "Auth", "checkUserBindAccount"};
    Operation associateUserWithAccount{K::associateUserWithAccount, "Auth", "associateUserWithAccount"};
    Operation getLeagueTeamsRequest{K::getLeagueTeamsRequest};
    Operation getLeagueVideosRequest{K::getLeagueVideosRequest};
    Operation getTeamsByIdsRequest{K::getTeamsByIdsRequest};
    Operation getConfigRequest{K::getConfigRequest, "Config", "getConfig"};
    Operation getDataDictionaryRequest{K::getDataDictionaryRequest};
    Operation checkIsFavoriteRequest{K::checkIsFavoriteRequest, "Favourite", "checkIsFavorite"};
    Operation collectRequest{K::collectRequest};
    Operation addFeedbackRequest{K::addFeedbackRequest, "CustomerService", "addFeedback"};
    Operation getPlayerRecordIndexRequest{K::getPlayerRecordIndexRequest, "my", "getPlayerRecordIndex"};
    Operation getTeamsRequest{K::getTeamsRequest, "QueryGameData", "getTeams"};
    Operation searchTeamsRequest{K::searchTeamsRequest, "QueryGameData", "searchTeams"};
    Operation getSearchDataRequest{K::getSearchDataRequest};
    Operation getPlayerTeamsRequest{K::getPlayerTeamsRequest, "my", "getPlayerTeams"};
    Operation deleteTeamPlayerRequest{K::deleteTeamPlayerRequest, "GameCommand", "deleteTeamPlayer"};
    Operation quitTeamRequest{K::quitTeamRequest, "GameCommand", "quitTeam"};
    Operation getTeamsRecordIndexRequest{K::getTeamsRecordIndexRequest, "QueryGameData", "getTeamsRecordIndex"};
    Operation getPlayerTeamsAndTeamRecordIndexRequest{K::getPlayerTeamsAndTeamRecordIndexRequest, "QueryGameData", "getPlayerTeamsAndTeamRecordIndex"};
    Operation getTeamGamesRequest{K::getTeamGamesRequest, "QueryGameData", "getTeamGames"};
    Operation getTeamBasketballDataRequest{K::getTeamBasketballDataRequest, "QueryGameData", "getTeamBasketballData"};
    Operation getTeamFootballDataRequest{K::getTeamFootballDataRequest, "QueryGameData", "getTeamFootballData"};
    Operation addBizFavouriteRequest{K::addBizFavouriteRequest, "Favourite", "addBizFavorite"};
    Operation removeBizFavouriteRequest{K::removeBizFavouriteRequest, "Favourite", "removeBizFavorite"};
    Operation findbackPwd{K::findbackPwd, "Auth", "findBackPwd"};
    Operation getGameEventTypesRequest{K::getGameEventTypesRequest, "QueryGameData", "getGameEventTypes"};
    Operation getAppGameEventDescrips{K::getAppGameEventDescrips, "QueryGameData", "getAppGameEventDescrips"};
    Operation getBasketballStatisticsRequest{K::getBasketballStatisticsRequest, "QueryGameData", "getBasketballStatistics"};
    Operation getGameTeamsRequest{K::getGameTeamsRequest, "QueryGameData", "getGameTeams"};
    Operation getFootBallStatisticsRequest{K::getFootBallStatisticsRequest, "QueryGameData", "getFootBallStatistics"};
    Operation setAliasAndGroupRequest{K::setAliasAndGroupRequest, "Push", "setAliasAndGroup"};
    Operation uploadAppLogRequest{K::uploadAppLogRequest, "log", "uploadAppLog"};
    Operation getTeamDefaultLogoListRequest{K::getTeamDefaultLogoListRequest, "QueryGameData", "getTeamDefaultLogoList"};
    Operation addTeamRequest{K::addTeamRequest};
    Operation getPlayerCreateTeamsCountRequest{K::getPlayerCreateTeamsCountRequest};
    Operation updateTeamInfoRequest{K::updateTeamInfoRequest};
    Operation getMyMsgListRequest{K::getMyMsgListRequest};
    Operation getMyUnreadMsgCountRequest{K::getMyUnreadMsgCountRequest};
    Operation setMsgReadableRequest{K::setMsgReadableRequest};
    Operation getTeamPlayerInfoRequest{K::getTeamPlayerInfoRequest};
    Operation getTeamPlayersRequest{K::getTeamPlayersRequest};
    Operation updatePlayerInfoRequest{K::updatePlayerInfoRequest, "QueryGameData", "updatePlayerInfo"};
    Operation getApplyForAddTeamRequest{K::getApplyForAddTeamRequest, "GameCommand", "applyForAddTeam"};
    Operation addBizPraiseRequest{K::addBizPraiseRequest};
    Operation removeBizPraiseRequest{K::removeBizPraiseRequest};
    Operation checkIsPraiseRequest{K::checkIsPraiseRequest};
    Operation agreeOrRefuseApplyRequest{K::agreeOrRefuseApplyRequest, "GameCommand", "agreeOrRefuseApply"};
    Operation getApplyRedDotByTeamIdRequest{K::getApplyRedDotByTeamIdRequest, "QueryGameData", "getApplyRedDotByTeamId"};
    Operation getApplyListByTeamIdRequest{K::getApplyListByTeamIdRequest, "QueryGameData", "getApplyListByTeamId"};
} kOperations;

// An operation on its own address.
void call(KQHttpHelper& helper, const Operation& operation, const platform::Json& params,
          KQHttpHelper::Success success, KQHttpHelper::Failure failure) {
    helper.doHttp(params, KQApiContext::apiUrl(operation.service, operation.method), operation.kind,
                  std::move(success), std::move(failure));
}

// An operation on the caller's address.
void call(KQHttpHelper& helper, const Operation& operation, const std::string& url, const platform::Json& params,
          KQHttpHelper::Success success, KQHttpHelper::Failure failure) {
    helper.doHttp(params, url, operation.kind, std::move(success), std::move(failure));
}

}  // namespace

void KQHttpHelper::getFootBallEventsStatisticsRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getFootBallEventsStatisticsRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getGameCitysRequest(Success success, Failure failure) {
    call(*this, kOperations.getGameCitysRequest, platform::Json{{"versionNo", 0}}, std::move(success), std::move(failure));
}

void KQHttpHelper::getUsefullCityListRequest(Success success, Failure failure) {
    call(*this, kOperations.getUsefullCityListRequest, storedVersion("KQ_LastCityVersion"), std::move(success), std::move(failure));
}

void KQHttpHelper::getCityListRequest(Success success, Failure failure) {
    call(*this, kOperations.getCityListRequest, storedVersion("KQ_LastCityVersion"), std::move(success), std::move(failure));
}

void KQHttpHelper::getAllProCityCountysRequest(Success success, Failure failure) {
    call(*this, kOperations.getAllProCityCountysRequest, storedVersion("KQ_LastAllProCityCountysVersion"), std::move(success), std::move(failure));
}

void KQHttpHelper::searchStadiumRequst(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.searchStadiumRequst, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getGamesForHomeRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getGamesForHomeRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getCityCountysRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getCityCountysRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getStadiumGamesRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getStadiumGamesRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::uploadVisitStatistics(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.uploadVisitStatistics, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getBacketballShowRulesRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getBacketballShowRulesRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getGamesByIdsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getGamesByIdsRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getCollectDataRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getCollectDataRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getVisualChartRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getVisualChartRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getCompetitionState(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getCompetitionState, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getCompetitionLive(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getCompetitionLive, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getCourtList(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getCourtList, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getStadiumInfo(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getStadiumInfo, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getStadiumVideo(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getStadiumVideo, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getCompetitionList(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getCompetitionList, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getStadiumList(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getStadiumList, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getLeagueMatchList(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getLeagueMatchList, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getLeagueCompetitionList(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getLeagueCompetitionList, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getSingleLeagueInfoRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getSingleLeagueInfoRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getLeagueTeamStatisticsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getLeagueTeamStatisticsRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getLeaguePlayerStatisticsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getLeaguePlayerStatisticsRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getGameClipsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getGameClipsRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getVideoClipsByTeamIdRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getVideoClipsByTeamIdRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getCommentsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getCommentsRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::addCommentRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.addCommentRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getGameNodeScoreRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getGameNodeScoreRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getGameEventDescripsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getGameEventDescripsRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getValideCodeRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getValideCodeRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::validToken(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.validToken, params, std::move(success), std::move(failure));
}

void KQHttpHelper::registerUser(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.registerUser, params, std::move(success), std::move(failure));
}

void KQHttpHelper::resetPassword(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.resetPassword, params, std::move(success), std::move(failure));
}

void KQHttpHelper::validateCode(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.validateCode, params, std::move(success), std::move(failure));
}

void KQHttpHelper::loginUser(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.loginUser, params, std::move(success), std::move(failure));
}

void KQHttpHelper::loginoutUser(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.loginoutUser, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getUserInfo(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getUserInfo, params, std::move(success), std::move(failure));
}

void KQHttpHelper::updateUserInfo(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.updateUserInfo, params, std::move(success), std::move(failure));
}

void KQHttpHelper::setUserPhoto(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.setUserPhoto, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerBasketballData(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getPlayerBasketballData, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerFootballData(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getPlayerFootballData, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getMyLatesVideo(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getMyLatesVideo, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getMyVideoClips(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getMyVideoClips, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerGamesCount(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getPlayerGamesCount, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerGamesReddot(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getPlayerGamesReddot, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerGamesDataReddot(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getPlayerGamesDataReddot, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerGames(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getPlayerGames, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getSportType(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getSportType, params, std::move(success), std::move(failure));
}

void KQHttpHelper::checkUserBindAccount(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.checkUserBindAccount, params, std::move(success), std::move(failure));
}

void KQHttpHelper::associateUserWithAccount(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.associateUserWithAccount, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getLeagueTeamsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getLeagueTeamsRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getLeagueVideosRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getLeagueVideosRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamsByIdsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getTeamsByIdsRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getConfigRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getConfigRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getDataDictionaryRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getDataDictionaryRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::checkIsFavoriteRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.checkIsFavoriteRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::collectRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    httpWithOperationManager(params, url, kOperations.collectRequest.kind, std::move(success), std::move(failure));
}

void KQHttpHelper::addFeedbackRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.addFeedbackRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerRecordIndexRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getPlayerRecordIndexRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamsRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getTeamsRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::searchTeamsRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.searchTeamsRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getSearchDataRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getSearchDataRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerTeamsRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getPlayerTeamsRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::deleteTeamPlayerRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.deleteTeamPlayerRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::quitTeamRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.quitTeamRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamsRecordIndexRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getTeamsRecordIndexRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerTeamsAndTeamRecordIndexRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getPlayerTeamsAndTeamRecordIndexRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamGamesRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getTeamGamesRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamBasketballDataRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getTeamBasketballDataRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamFootballDataRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getTeamFootballDataRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::addBizFavouriteRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.addBizFavouriteRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::removeBizFavouriteRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.removeBizFavouriteRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::findbackPwd(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.findbackPwd, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getGameEventTypesRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getGameEventTypesRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getAppGameEventDescrips(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getAppGameEventDescrips, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getBasketballStatisticsRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getBasketballStatisticsRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getGameTeamsRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getGameTeamsRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getFootBallStatisticsRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getFootBallStatisticsRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::setAliasAndGroupRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.setAliasAndGroupRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::uploadAppLogRequest(const platform::Json& params, Success success, Failure failure) {
    const Operation& log = kOperations.uploadAppLogRequest;
    doHttpForLog(params, KQApiContext::logBase() + log.service + "/" + log.method, log.kind, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamDefaultLogoListRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getTeamDefaultLogoListRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::addTeamRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.addTeamRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerCreateTeamsCountRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getPlayerCreateTeamsCountRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::updateTeamInfoRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.updateTeamInfoRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getMyMsgListRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getMyMsgListRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getMyUnreadMsgCountRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getMyUnreadMsgCountRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::setMsgReadableRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.setMsgReadableRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamPlayerInfoRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getTeamPlayerInfoRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamPlayersRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getTeamPlayersRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::updatePlayerInfoRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.updatePlayerInfoRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getApplyForAddTeamRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getApplyForAddTeamRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::addBizPraiseRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.addBizPraiseRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::removeBizPraiseRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.removeBizPraiseRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::checkIsPraiseRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.checkIsPraiseRequest, url, params, std::move(success), std::move(failure));
}

void KQHttpHelper::agreeOrRefuseApplyRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.agreeOrRefuseApplyRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getApplyRedDotByTeamIdRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getApplyRedDotByTeamIdRequest, params, std::move(success), std::move(failure));
}

void KQHttpHelper::getApplyListByTeamIdRequest(const platform::Json& params, Success success, Failure failure) {
    call(*this, kOperations.getApplyListByTeamIdRequest, params, std::move(success), std::move(failure));
}
