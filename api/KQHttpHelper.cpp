/*
 * Sends the program's requests as JSON over POST and turns what comes back into a JSON value or an
 * error. An operation passes through send(), which picks its body and address, then doHttp() adds
 * the head (log requests go without one), and the private send() encodes, registers and starts it.
 * The answer is parsed on the main thread or on a worker, depending on its size, and its callbacks
 * get it on the main thread. operationDic_ holds the latest operation of each kind, which is what
 * the cancel functions act on. sendChecked() adds the checks of the service's envelope on top of
 * send().
 */
#include "api/KQHttpHelper.h"

#include <cmath>
#include <memory>
#include <utility>

#include "api/KQAnswerParser.h"
#include "api/KQApiContext.h"
#include "api/KQRequestOperation.h"
#include "api/models/KQModelSupport.h"
#include "api/models/Model.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"

using platform::Json;

namespace {

// Whether JSON can represent every value (a real that is not finite or raw
// bytes cannot be written; texts are checked by the writer itself).
bool representable(const Json& value, int depth = 0) {
    // The outermost value has depth 0, so 512 levels below it pass and the next one fails. This
    // bounds the recursion, and parameters nested deeper are treated like any others that cannot
    // be written.
    if (depth > 512) return false;
    switch (value.type()) {
        case Json::value_t::number_float: return std::isfinite(value.get<double>());
        case Json::value_t::binary:
        case Json::value_t::discarded: return false;
        case Json::value_t::array:
        case Json::value_t::object:
            // Iterating an object yields its values only, so the keys are not looked at here.
            for (const auto& item : value) {
                if (!representable(item, depth + 1)) return false;
            }
            return true;
        default: return true;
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
    // The shared pointer lets the closure be copied without copying the tree. Moving out of
    // *answer leaves a null value behind, which costs the main thread nothing to destroy.
    if (!large || !answer) return;
    auto tree = std::make_shared<Json>(std::move(*answer));
    platform::dispatchGlobal([tree = std::move(tree)]() mutable { tree.reset(); });
}

// What a reading off the main thread hands back to it: the operation and the
// callbacks, which may hold screens. It is made, used and destroyed on the
// main thread only; the worker carries its address and nothing else of it,
// so no screen (nor the operation) can be let go of on the worker.
struct AwaitedAnswer {
    // Null when the operation was already gone as the reading began; such an answer counts as not
    // cancelled and is delivered.
    std::shared_ptr<KQRequestOperation> operation;
    Deliver deliver;
    KQHttpHelper::Failure failure;
};

// Reads the answer's body into JSON and hands the value to `deliver` on the
// main thread. When it was read off the main thread and its operation was
// cancelled meanwhile, `failure` gets the cancellation instead.
void readAnswer(const platform::URLResponse& response,
                const std::shared_ptr<std::weak_ptr<KQRequestOperation>>& operation, Deliver deliver,
                KQHttpHelper::Failure failure) {
    int status = response.status;
    // Exactly 262144 bytes still counts as small. On this path `deliver` runs before readAnswer
    // returns and `failure` is not used.
    if (response.body.size() <= kReadOnMainUpTo) {
        std::optional<Json> answer = KQAnswerParser::parse(response.body);
        deliver(status, answer);
        return;
    }
    // The operation is kept until the answer is handed over: a cancel() in
    // between is seen even when its owner has let go of it.
    auto* awaited = new AwaitedAnswer{operation->lock(), std::move(deliver), std::move(failure)};
    // The worker gets its own copy of the body, because `response` is only a reference and need
    // not outlive this call.
    platform::dispatchGlobal([body = response.body, status, awaited]() mutable {
        auto answer = std::make_shared<std::optional<Json>>(KQAnswerParser::parse(body));
        // Frees the text before the hop to the main thread, so that it does not stay in memory
        // beside the finished value while the main thread is busy.
        body = std::string();
        platform::dispatchMain([answer, status, awaited] {
            // Takes ownership back first, so the callbacks are freed on the main thread whichever
            // branch follows. The address is handed over once and must be deleted only here.
            std::unique_ptr<AwaitedAnswer> held(awaited);
            if (held->operation && held->operation->isCancelled()) {
                if (held->failure)
                    held->failure(0, platform::URLError{"NSURLErrorDomain", platform::kURLErrorCancelled, "cancelled"});
            } else {
                held->deliver(status, *answer);
            }
            // Comes after the delivery, since `deliver` works on this same value by reference.
            // Whatever the callback left in it is freed on a worker.
            release(std::move(*answer), true);
        });
    });
}

}  // namespace

// The result is 32 capital letters, not 32 bits.
std::string KQHttpHelper::ret32bitString() {
    std::string text;
    text.reserve(32);
    for (int i = 0; i < 32; ++i) text.push_back(static_cast<char>('A' + platform::Random::uniform(26)));
    return text;
}

// Nothing is returned for a null pointer, for values JSON cannot express and for a failed write;
// send() then reports an encoding error in place of sending. A null pointer differs from a JSON
// null, which is a value that can be written.
std::optional<std::string> KQHttpHelper::dataWithDict(const Json* dict) {
    if (!dict) return std::nullopt;
    if (!representable(*dict)) return std::nullopt;
    std::string out;
    if (!platform::jsonDump(*dict, out, /*pretty=*/true)) return std::nullopt;
    return out;
}

// For an address ending in "/getGames" the lookup key is "getGames". The result is "" as long as
// no service-id provider is set.
std::string KQHttpHelper::serviceIdForUrl(const std::string& url) {
    return KQApiContext::serviceIdFor(kqmodel::lastPathComponent(url));
}

// Builds {"body": ..., "head": ...} around a copy of the parameters. Both random ids are drawn
// anew on each call, so "sessionId" does not link one request to the next. Token and user id are
// read at this moment, so a request carries the session as it was when built.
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

// Runs the checks in a fixed order: envelope, then `fits`, then `checked`. So `fits` may rely on a
// code of "0", and `checked` on both. A body that is not JSON arrives from send() as null and ends
// as Malformed. `failed` is copied because the success and the failure closure both need it; a
// null `fits` accepts any data.
void KQHttpHelper::sendChecked(const KQOperation& operation, const Json& params,
                               std::function<void(const Json& answer)> checked, Failed failed,
                               bool (*fits)(const Json& answer)) {
    send(
        operation, params,
        [checked = std::move(checked), failed, fits](int status, Json& answer) {
            if (auto error = envelopeError(status, answer)) {
                if (failed) failed(*error);
            } else if (fits && !fits(answer)) {
                if (failed)
                    failed(KQApiError{KQErrorKind::Malformed, "the answer's data is missing or of the wrong kind",
                                      status, ""});
            } else if (checked) {
                checked(answer);
            }
        },
        [failed](int status, const platform::URLError& error) {
            if (failed) failed(KQApiError::fromTransfer(status, error));
        });
}

// Nothing returned means the service accepted the request. Code "0" and code 0 both become the
// text "0" and pass; 700 gives Refused with serviceCode "700" and serviceCodeIsNumber true, while
// "700" gives the same with false. The comparison is of texts, so "00" is a refusal.
std::optional<KQApiError> KQHttpHelper::envelopeError(int status, const Json& answer) {
    const Json* code = answer.is_object() ? platform::jsonFind(answer, "code") : nullptr;
    // The service writes its code as a text or a whole number; anything else
    // (a flag, a real, null, a list) is no code at all.
    if (!code || !(code->is_string() || code->is_number_integer()))
        return KQApiError{KQErrorKind::Malformed, "the answer is not the service's envelope", status, ""};
    std::string text = platform::jsonText(*code);
    if (text == "0") return std::nullopt;
    return KQApiError{KQErrorKind::Refused, platform::jsonText(answer, "message"), status, std::move(text),
                      code->is_number()};
}

// Codes not named here stay Failed. The status is passed on unchanged, so a caller can still tell
// an error status from no answer at all.
KQApiError KQApiError::fromTransfer(int status, const platform::URLError& error) {
    KQErrorKind kind = KQErrorKind::Failed;
    if (error.code == platform::kURLErrorNotConnectedToInternet) kind = KQErrorKind::NoNetwork;
    else if (error.code == platform::kURLErrorTimedOut) kind = KQErrorKind::TimedOut;
    else if (error.code == platform::kURLErrorCancelled) kind = KQErrorKind::Cancelled;
    return KQApiError{kind, error.message, status, ""};
}

// The result refers into `answer` and must not outlive it. Without "data" it refers to a static
// null, so callers can test its type without a null check.
const Json& kqanswer::dataOf(const Json& answer) {
    static const Json none;
    const Json* data = answer.is_object() ? platform::jsonFind(answer, "data") : nullptr;
    return data ? *data : none;
}

// An empty key asks only that "data" is an object. Otherwise a key with no value present passes
// and just a value of the wrong kind fails: with key "list" and is_array, {"list": []} passes and
// {"list": 5} does not.
bool kqanswer::dataHolds(const Json& answer, std::string_view key, bool (Json::*is)() const noexcept) {
    const Json& data = dataOf(answer);
    if (!data.is_object()) return false;
    if (key.empty()) return true;
    const Json* value = kqmodel::present(data, key);
    return !value || (value->*is)();
}

std::string kqanswer::Message::from(const Json& answer) { return platform::jsonText(answer, "message"); }

// Stricter than envelopeError(): only the number 0 confirms, and the text "0" does not.
bool kqanswer::Confirmed::from(const Json& answer) {
    const Json* code = answer.is_object() ? platform::jsonFind(answer, "code") : nullptr;
    return code && code->is_number_integer() && platform::jsonInt(*code, 1) == 0;
}

void KQHttpHelper::send(const KQOperation& operation, const Json& params, Success success, Failure failure) {
    // A version key wins over fixed parameters, and these win over `params`, which is then
    // ignored. Fixed parameters that do not parse become an empty object.
    const Json body = operation.versionKey    ? storedVersion(operation.versionKey)
                      : operation.fixedParams ? platform::jsonParse(operation.fixedParams).value_or(Json::object())
                                              : params;
    if (operation.toLogService) {
        doHttpForLog(body, KQApiContext::logBase() + operation.service + "/" + operation.method, operation.kind,
                     std::move(success), std::move(failure));
        return;
    }
    doHttp(body, KQApiContext::apiUrl(operation.service, operation.method), operation.kind, std::move(success),
           std::move(failure));
}

// The envelope is a local passed by address; that works because the private send() turns it into
// bytes before it returns.
void KQHttpHelper::doHttp(const Json& params, const std::string& requestUrl, const std::string& kind, Success success,
                          Failure failure) {
    Json envelope = addHeadInRequestParameterWithBodyDic(params, serviceIdForUrl(requestUrl));
    send(&envelope, requestUrl, kind, std::move(success), std::move(failure));
}

// The parameters go out as they are, without head or service id.
void KQHttpHelper::doHttpForLog(const Json& params, const std::string& requestUrl, const std::string& kind,
                                Success success, Failure failure) {
    send(&params, requestUrl, kind, std::move(success), std::move(failure));
}

// The final true selects the manager variant: the older request of the kind is not cancelled, and
// the answer must be declared as text/html and hold a JSON object.
void KQHttpHelper::httpWithOperationManager(const Json& params, const std::string& requestUrl, const std::string& kind,
                                            Success success, Failure failure) {
    Json envelope = addHeadInRequestParameterWithBodyDic(params, serviceIdForUrl(requestUrl));
    send(&envelope, requestUrl, kind, std::move(success), std::move(failure), true);
}

// In this group the fixed kind alone is the key in operationDic_. A second call cancels the first
// one even when address or parameters differ.
void KQHttpHelper::getGamesForHomeRequest(const std::string& url, const Json& para, Success success, Failure failure) {
    doHttp(para, url, "getGamesForHome", std::move(success), std::move(failure));
}
void KQHttpHelper::uploadVisitStatistics(const std::string& url, const Json& dict, Success success, Failure failure) {
    doHttp(dict, url, "uploadVisitStatistics", std::move(success), std::move(failure));
}
void KQHttpHelper::getCompetitionLive(const std::string& url, const Json& para, Success success, Failure failure) {
    doHttp(para, url, "getCompetitionLive", std::move(success), std::move(failure));
}
void KQHttpHelper::addCommentRequest(const std::string& url, const Json& para, Success success, Failure failure) {
    doHttp(para, url, "addComment", std::move(success), std::move(failure));
}
void KQHttpHelper::getGameNodeScoreRequest(const std::string& url, const Json& para, Success success, Failure failure) {
    doHttp(para, url, "getGameNodeScore", std::move(success), std::move(failure));
}
void KQHttpHelper::getLeagueVideosRequest(const std::string& url, const Json& para, Success success, Failure failure) {
    doHttp(para, url, "getLeagueVideos", std::move(success), std::move(failure));
}
void KQHttpHelper::getTeamsByIdsRequest(const std::string& url, const Json& para, Success success, Failure failure) {
    doHttp(para, url, "getTeamsByIds", std::move(success), std::move(failure));
}
void KQHttpHelper::getDataDictionaryRequest(const std::string& url, const Json& para, Success success,
                                            Failure failure) {
    doHttp(para, url, "getDataDictionary", std::move(success), std::move(failure));
}
// Uses the manager variant, so a second "collect" leaves the first uncancelled but takes its
// entry; cancelHttp("collect") then reaches only the newer one.
void KQHttpHelper::collectRequest(const std::string& url, const Json& para, Success success, Failure failure) {
    httpWithOperationManager(para, url, "collect", std::move(success), std::move(failure));
}

// Sends nothing: one literal is parsed and made into two records with equal content. Scores and
// status are texts there, not numbers.
KQHttpHelper::HomeGames KQHttpHelper::dummyForGetGamesForHome() {
    static const char* kGame = R"({
        "id": "9527",
        "sportType": "basketball",
        "startTime": "2015-08-20 19:00:00",
        "endTime": "2015-08-20 21:00:00",
        "gameName": "夏季篮球友谊赛",
        "homeTeamName": "城东队",
        "guestTeamName": "城西队",
        "homeTeamLogoId": "24",
        "guestTeamLogoId": "23",
        "cameraPushStream": "rtmp://push.live.kelvo.example/live/9527",
        "livePullUrlHi": "rtmp://pull.live.kelvo.example/live/9527_hi",
        "livePullUrlLow": "rtmp://pull.live.kelvo.example/live/9527_low",
        "teamAScore": "4",
        "teamBScore": "8",
        "status": "2"
    })";
    const Json game = platform::jsonParse(kGame).value_or(Json::object());
    return HomeGames{{Model::initWithDictionary(game), Model::initWithDictionary(game)}};
}

void KQHttpHelper::send(const Json* body, const std::string& requestUrl, const std::string& kind, Success success,
                        Failure failure, bool managerVariant) {
    // Encoding comes first but its result is tested after the cancel, so an older request of the
    // kind is cancelled even when the new one cannot be sent.
    std::optional<std::string> bytes = dataWithDict(body);
    // The manager variant only replaces the older request of its kind.
    if (!managerVariant) cancelHttp(kind);
    if (!bytes) {
        // A request without its parameters could change the wrong thing on
        // the service: it is not sent.
        platform::URLError error{kEncodingErrorDomain, kBodyNotEncodable,
                                 "the request parameters cannot be written as JSON"};
        // Posted rather than called, so the caller has returned from send() before its failure
        // callback runs, as with an error from the network.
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
    // The callbacks are made before the operation exists, so they share this slot, which is filled
    // once it does. It is weak because the operation holds the callbacks: a strong pointer would
    // make a cycle and neither would be freed.
    auto self = std::make_shared<std::weak_ptr<KQRequestOperation>>();
    auto op = KQRequestOperation::operationWithRequest(
        std::move(request),
        [success, failure, self, managerVariant](const platform::URLResponse& response) {
            // A prefix test: "text/html; charset=utf-8" passes and "application/json" fails. It is
            // case-sensitive and comes before any parsing.
            if (managerVariant && response.header("Content-Type").rfind("text/html", 0) != 0) {
                if (failure)
                    failure(response.status, platform::URLError{kEncodingErrorDomain, kUnacceptableContentType,
                                                                "the answer is not of content type text/html"});
                return;
            }
            readAnswer(
                response, self,
                [success, managerVariant](int status, std::optional<Json>& answer) {
                    // In the manager variant an answer that is not an object ends here without a
                    // call to either callback.
                    if (managerVariant && !(answer && answer->is_object())) return;
                    // The success callback takes a Json reference, so there has to be a value to
                    // refer to.
                    if (!answer) answer.emplace();  // not JSON: null
                    if (success) success(status, *answer);
                },
                failure);
        },
        failure);
    *self = op;
    // Registered before start(), so a cancel arriving from then on finds it. The entry is not
    // removed when the operation finishes; it stays until a newer request of the kind or a cancel
    // takes it out.
    operationDic_[kind] = op;
    op->start();
}

void KQHttpHelper::cancelHttp(const KQOperation& operation) { cancelHttp(std::string(operation.kind)); }

void KQHttpHelper::cancelHttp(const std::string& kind) {
    auto it = operationDic_.find(kind);
    if (it == operationDic_.end()) return;
    // The entry is taken out before cancel() runs. Should a callback start a new request of the
    // same kind from inside cancel(), its fresh entry is not erased here.
    auto op = std::move(it->second);
    operationDic_.erase(it);
    if (op) op->cancel();
}

void KQHttpHelper::cancelAllHttp() {
    // The map is emptied first, so the loop does not walk a container that a callback may change.
    // Requests started by such callbacks land in the empty map and are not cancelled.
    auto ops = std::move(operationDic_);
    operationDic_.clear();
    for (auto& [kind, op] : ops)
        if (op) op->cancel();
}

// The body for operations with a version key. With nothing stored the version is "0", giving
// {"versionNo": "0"}. The inner braces matter: with a single pair the result would be the list
// ["versionNo", "0"].
Json KQHttpHelper::storedVersion(const std::string& key) {
    std::string version = platform::jsonText(platform::UserDefaults::standard().object(key));
    if (version.empty()) version = "0";
    return Json{{"versionNo", version}};
}
