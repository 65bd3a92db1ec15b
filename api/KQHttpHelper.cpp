#include "api/KQHttpHelper.h"

#include <cmath>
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
    std::shared_ptr<KQRequestOperation> op = operation->lock();
    platform::dispatchGlobal([body = response.body, status, op, deliver = std::move(deliver),
                              failure = std::move(failure)]() mutable {
        auto answer = std::make_shared<std::optional<Json>>(KQAnswerParser::parse(body));
        body = std::string();
        platform::dispatchMain([answer, status, op, deliver = std::move(deliver), failure = std::move(failure)] {
            if (op && op->isCancelled()) {
                if (failure) failure(0, platform::URLError{"NSURLErrorDomain", platform::kURLErrorCancelled, "cancelled"});
            } else {
                deliver(status, *answer);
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

void KQHttpHelper::getFootBallEventsStatisticsRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getFootBallStatistics"), 0, std::move(success), std::move(failure));
}

void KQHttpHelper::getGameCitysRequest(Success success, Failure failure) {
    doHttp(platform::Json{{"versionNo", 0}}, KQApiContext::apiUrl("QueryGameData", "getGameCitys"), 2, std::move(success), std::move(failure));
}

void KQHttpHelper::getUsefullCityListRequest(Success success, Failure failure) {
    doHttp(storedVersion("KQ_LastCityVersion"), KQApiContext::apiUrl("BaseData", "getUsefullCityList"), 3, std::move(success), std::move(failure));
}

void KQHttpHelper::getCityListRequest(Success success, Failure failure) {
    doHttp(storedVersion("KQ_LastCityVersion"), KQApiContext::apiUrl("BaseData", "getCityList"), 4, std::move(success), std::move(failure));
}

void KQHttpHelper::getAllProCityCountysRequest(Success success, Failure failure) {
    doHttp(storedVersion("KQ_LastAllProCityCountysVersion"), KQApiContext::apiUrl("BaseData", "getAllProCtiyCountys"), 5, std::move(success), std::move(failure));
}

void KQHttpHelper::searchStadiumRequst(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("BaseData", "searchStadium"), 6, std::move(success), std::move(failure));
}

void KQHttpHelper::getGamesForHomeRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 7, std::move(success), std::move(failure));
}

void KQHttpHelper::getCityCountysRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 10, std::move(success), std::move(failure));
}

void KQHttpHelper::getStadiumGamesRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 11, std::move(success), std::move(failure));
}

void KQHttpHelper::uploadVisitStatistics(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 12, std::move(success), std::move(failure));
}

void KQHttpHelper::getBacketballShowRulesRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 13, std::move(success), std::move(failure));
}

void KQHttpHelper::getGamesByIdsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 14, std::move(success), std::move(failure));
}

void KQHttpHelper::getCollectDataRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 15, std::move(success), std::move(failure));
}

void KQHttpHelper::getVisualChartRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 16, std::move(success), std::move(failure));
}

void KQHttpHelper::getCompetitionState(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 17, std::move(success), std::move(failure));
}

void KQHttpHelper::getCompetitionLive(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 18, std::move(success), std::move(failure));
}

void KQHttpHelper::getCourtList(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 19, std::move(success), std::move(failure));
}

void KQHttpHelper::getStadiumInfo(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 20, std::move(success), std::move(failure));
}

void KQHttpHelper::getStadiumVideo(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 21, std::move(success), std::move(failure));
}

void KQHttpHelper::getCompetitionList(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 22, std::move(success), std::move(failure));
}

void KQHttpHelper::getStadiumList(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 23, std::move(success), std::move(failure));
}

void KQHttpHelper::getLeagueMatchList(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 24, std::move(success), std::move(failure));
}

void KQHttpHelper::getLeagueCompetitionList(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 25, std::move(success), std::move(failure));
}

void KQHttpHelper::getSingleLeagueInfoRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 26, std::move(success), std::move(failure));
}

void KQHttpHelper::getLeagueTeamStatisticsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 27, std::move(success), std::move(failure));
}

void KQHttpHelper::getLeaguePlayerStatisticsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 28, std::move(success), std::move(failure));
}

void KQHttpHelper::getGameClipsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 29, std::move(success), std::move(failure));
}

void KQHttpHelper::getVideoClipsByTeamIdRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("ClipInfo", "getVideoClipsByTeamId"), 30, std::move(success), std::move(failure));
}

void KQHttpHelper::getCommentsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 31, std::move(success), std::move(failure));
}

void KQHttpHelper::addCommentRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 32, std::move(success), std::move(failure));
}

void KQHttpHelper::getGameNodeScoreRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 33, std::move(success), std::move(failure));
}

void KQHttpHelper::getGameEventDescripsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 34, std::move(success), std::move(failure));
}

void KQHttpHelper::getValideCodeRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Auth", "getValidationCode"), 35, std::move(success), std::move(failure));
}

void KQHttpHelper::validToken(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Auth", "validateToken"), 36, std::move(success), std::move(failure));
}

void KQHttpHelper::registerUser(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Account", "registerUser"), 37, std::move(success), std::move(failure));
}

void KQHttpHelper::resetPassword(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "resetPassword"), 38, std::move(success), std::move(failure));
}

void KQHttpHelper::validateCode(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Auth", "validateCode"), 39, std::move(success), std::move(failure));
}

void KQHttpHelper::loginUser(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Auth", "loginUser"), 40, std::move(success), std::move(failure));
}

void KQHttpHelper::loginoutUser(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "logoutUser"), 41, std::move(success), std::move(failure));
}

void KQHttpHelper::getUserInfo(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "getUserInfo"), 42, std::move(success), std::move(failure));
}

void KQHttpHelper::updateUserInfo(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "updateUserInfo"), 43, std::move(success), std::move(failure));
}

void KQHttpHelper::setUserPhoto(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "setUserPhoto"), 44, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerBasketballData(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "getPlayerBasketballData"), 45, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerFootballData(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "getPlayerFootballData"), 46, std::move(success), std::move(failure));
}

void KQHttpHelper::getMyLatesVideo(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "getMyLatestVideo"), 47, std::move(success), std::move(failure));
}

void KQHttpHelper::getMyVideoClips(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "getMyVideoClips"), 48, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerGamesCount(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "getPlayerGamesCount"), 49, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerGamesReddot(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "getPlayerGamesReddot"), 50, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerGamesDataReddot(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "getPlayerGamesDataReddot"), 51, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerGames(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "getPlayerGames"), 53, std::move(success), std::move(failure));
}

void KQHttpHelper::getSportType(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("BaseData", "getSportTypes"), 55, std::move(success), std::move(failure));
}

void KQHttpHelper::checkUserBindAccount(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Auth", "checkUserBindAccount"), 56, std::move(success), std::move(failure));
}

void KQHttpHelper::associateUserWithAccount(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Auth", "associateUserWithAccount"), 57, std::move(success), std::move(failure));
}

void KQHttpHelper::getLeagueTeamsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 58, std::move(success), std::move(failure));
}

void KQHttpHelper::getLeagueVideosRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 59, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamsByIdsRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 60, std::move(success), std::move(failure));
}

void KQHttpHelper::getConfigRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Config", "getConfig"), 61, std::move(success), std::move(failure));
}

void KQHttpHelper::getDataDictionaryRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 62, std::move(success), std::move(failure));
}

void KQHttpHelper::checkIsFavoriteRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Favourite", "checkIsFavorite"), 63, std::move(success), std::move(failure));
}

void KQHttpHelper::collectRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    httpWithOperationManager(params, url, 64, std::move(success), std::move(failure));
}

void KQHttpHelper::addFeedbackRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("CustomerService", "addFeedback"), 65, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerRecordIndexRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "getPlayerRecordIndex"), 66, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamsRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getTeams"), 67, std::move(success), std::move(failure));
}

void KQHttpHelper::searchTeamsRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "searchTeams"), 68, std::move(success), std::move(failure));
}

void KQHttpHelper::getSearchDataRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 69, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerTeamsRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("my", "getPlayerTeams"), 70, std::move(success), std::move(failure));
}

void KQHttpHelper::deleteTeamPlayerRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("GameCommand", "deleteTeamPlayer"), 71, std::move(success), std::move(failure));
}

void KQHttpHelper::quitTeamRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("GameCommand", "quitTeam"), 72, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamsRecordIndexRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getTeamsRecordIndex"), 73, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerTeamsAndTeamRecordIndexRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getPlayerTeamsAndTeamRecordIndex"), 74, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamGamesRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getTeamGames"), 75, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamBasketballDataRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getTeamBasketballData"), 76, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamFootballDataRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getTeamFootballData"), 76, std::move(success), std::move(failure));
}

void KQHttpHelper::addBizFavouriteRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Favourite", "addBizFavorite"), 79, std::move(success), std::move(failure));
}

void KQHttpHelper::removeBizFavouriteRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Favourite", "removeBizFavorite"), 80, std::move(success), std::move(failure));
}

void KQHttpHelper::findbackPwd(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Auth", "findBackPwd"), 81, std::move(success), std::move(failure));
}

void KQHttpHelper::getGameEventTypesRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getGameEventTypes"), 82, std::move(success), std::move(failure));
}

void KQHttpHelper::getAppGameEventDescrips(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getAppGameEventDescrips"), 83, std::move(success), std::move(failure));
}

void KQHttpHelper::getBasketballStatisticsRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getBasketballStatistics"), 84, std::move(success), std::move(failure));
}

void KQHttpHelper::getGameTeamsRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getGameTeams"), 85, std::move(success), std::move(failure));
}

void KQHttpHelper::getFootBallStatisticsRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getFootBallStatistics"), 85, std::move(success), std::move(failure));
}

void KQHttpHelper::setAliasAndGroupRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("Push", "setAliasAndGroup"), 87, std::move(success), std::move(failure));
}

void KQHttpHelper::uploadAppLogRequest(const platform::Json& params, Success success, Failure failure) {
    doHttpForLog(params, KQApiContext::logBase() + "log/uploadAppLog", 88, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamDefaultLogoListRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getTeamDefaultLogoList"), 89, std::move(success), std::move(failure));
}

void KQHttpHelper::addTeamRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 90, std::move(success), std::move(failure));
}

void KQHttpHelper::getPlayerCreateTeamsCountRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 91, std::move(success), std::move(failure));
}

void KQHttpHelper::updateTeamInfoRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 92, std::move(success), std::move(failure));
}

void KQHttpHelper::getMyMsgListRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 93, std::move(success), std::move(failure));
}

void KQHttpHelper::getMyUnreadMsgCountRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 94, std::move(success), std::move(failure));
}

void KQHttpHelper::setMsgReadableRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 95, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamPlayerInfoRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 96, std::move(success), std::move(failure));
}

void KQHttpHelper::getTeamPlayersRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 97, std::move(success), std::move(failure));
}

void KQHttpHelper::updatePlayerInfoRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "updatePlayerInfo"), 98, std::move(success), std::move(failure));
}

void KQHttpHelper::getApplyForAddTeamRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("GameCommand", "applyForAddTeam"), 99, std::move(success), std::move(failure));
}

void KQHttpHelper::addBizPraiseRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 100, std::move(success), std::move(failure));
}

void KQHttpHelper::removeBizPraiseRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 101, std::move(success), std::move(failure));
}

void KQHttpHelper::checkIsPraiseRequest(const std::string& url, const platform::Json& params, Success success, Failure failure) {
    doHttp(params, url, 102, std::move(success), std::move(failure));
}

void KQHttpHelper::agreeOrRefuseApplyRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("GameCommand", "agreeOrRefuseApply"), 103, std::move(success), std::move(failure));
}

void KQHttpHelper::getApplyRedDotByTeamIdRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getApplyRedDotByTeamId"), 104, std::move(success), std::move(failure));
}

void KQHttpHelper::getApplyListByTeamIdRequest(const platform::Json& params, Success success, Failure failure) {
    doHttp(params, KQApiContext::apiUrl("QueryGameData", "getApplyListByTeamId"), 105, std::move(success), std::move(failure));
}
