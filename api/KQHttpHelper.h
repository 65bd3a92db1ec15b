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
// `send` checks the answer's envelope once ({"code", "message", "data"}; the
// code "0" as a text or the whole number 0 is success, another text or whole
// number a refusal, a code of another kind or none a malformed answer) and
// the data the row reads (api/KQAnswer.h: missing or of the wrong kind, the
// answer is malformed), and hands the caller the record or the
// list of records that the operation's row of the catalogue names
// (api/KQAnswer.h), or one error (api/KQApiError.h): no network, timed out,
// refused by the service with its message, malformed, cancelled, or another
// failure of the transfer. The answers the program applies whatever their
// code (the usable and full city lists, the start-up's configuration, token
// check and event tables, a venue's courts) go through `sendWhateverTheCode`,
// which hands over what the row names from any answer that arrives; the log
// upload uses the unchecked form, which hands the whole answer over.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/KQApiError.h"
#include "api/KQOperations.h"
#include "platform/core/Json.h"
#include "platform/net/URLLoader.h"

class KQRequestOperation;
class Model;

class KQHttpHelper : public std::enable_shared_from_this<KQHttpHelper> {
public:
    // The parsed answer has mutable containers; it is null when the body is
    // not JSON.
    using Success = std::function<void(int status, platform::Json& answer)>;
    using Failure = std::function<void(int status, const platform::URLError& error)>;

    // Error domain and code of a request whose body cannot be written as JSON:
    // it is not sent, and `failure` runs with status 0 and this error.
    static constexpr const char* kEncodingErrorDomain = "KQHttpHelperErrorDomain";
    static constexpr long kBodyNotEncodable = 3851;
    // The manager variant's failure for an answer of another content type
    // than "text/html".
    static constexpr long kUnacceptableContentType = 3852;
    static constexpr double kTimeout = 20;

    static std::shared_ptr<KQHttpHelper> create() { return std::make_shared<KQHttpHelper>(); }

    template <typename Answer>
    using Delivered = std::function<void(typename Answer::Value& record)>;
    using Failed = std::function<void(const KQApiError& error)>;

    // Sends the operation with `params` (see api/KQOperations.h): in the
    // envelope to its address, under its kind. `delivered` gets what the
    // operation's row names (a record, a list of records, the service's
    // message); `failed` gets the error.
    template <typename Answer>
    void send(const KQOp<Answer>& operation, const platform::Json& params, Delivered<Answer> delivered, Failed failed) {
        sendChecked(
            operation, params,
            [delivered = std::move(delivered)](const platform::Json& answer) {
                typename Answer::Value value = Answer::from(answer);
                if (delivered) delivered(value);
            },
            std::move(failed), &Answer::fits);
    }

    // Sends the operation and hands `delivered` what its row names, read
    // from any answer of status 200 to 299 whatever its code; `failed` runs
    // on a failed transfer.
    template <typename Answer>
    void sendWhateverTheCode(const KQOp<Answer>& operation, const platform::Json& params, Delivered<Answer> delivered,
                             std::function<void()> failed = nullptr) {
        const KQOperation& untyped = operation;
        send(
            untyped, params,
            [delivered = std::move(delivered)](int, platform::Json& answer) {
                typename Answer::Value record = Answer::from(answer);
                if (delivered) delivered(record);
            },
            [failed = std::move(failed)](int, const platform::URLError&) {
                if (failed) failed();
            });
    }

    // The unchecked form: the whole answer, for the plain operations and the
    // answers applied whatever their code.
    void send(const KQOperation& operation, const platform::Json& params, Success success, Failure failure);

    // Sends `params` in the envelope to `requestUrl`, which the caller builds
    // from the API base, the service word and the method, under `kind`,
    // cancelling this helper's older request of that kind.
    void doHttp(const platform::Json& params, const std::string& requestUrl, const std::string& kind, Success success,
                Failure failure);
    // Posts `params` as they are, without the envelope (the log service
    // takes them so), to `requestUrl` under `kind`, cancelling this helper's
    // older request of that kind. The log upload's row ends here.
    void doHttpForLog(const platform::Json& params, const std::string& requestUrl, const std::string& kind,
                      Success success, Failure failure);
    // The manager variant: the same envelope, but an older request of the
    // kind is replaced, not cancelled; an answer of another content type than
    // "text/html" fails, and `success` runs only for an answer that is a JSON
    // object (nothing runs for another one).
    void httpWithOperationManager(const platform::Json& params, const std::string& requestUrl, const std::string& kind,
                                  Success success, Failure failure);

    // The operations whose address the caller gives, each under a kind of
    // its own. Nothing in the program sends them yet.
    void getGamesForHomeRequest(const std::string& url, const platform::Json& para, Success success, Failure failure);
    void uploadVisitStatistics(const std::string& url, const platform::Json& dict, Success success, Failure failure);
    void getCompetitionLive(const std::string& url, const platform::Json& para, Success success, Failure failure);
    void addCommentRequest(const std::string& url, const platform::Json& para, Success success, Failure failure);
    void getGameNodeScoreRequest(const std::string& url, const platform::Json& para, Success success, Failure failure);
    void getLeagueVideosRequest(const std::string& url, const platform::Json& para, Success success, Failure failure);
    void getTeamsByIdsRequest(const std::string& url, const platform::Json& para, Success success, Failure failure);
    void getDataDictionaryRequest(const std::string& url, const platform::Json& para, Success success, Failure failure);
    // Through the manager variant.
    void collectRequest(const std::string& url, const platform::Json& para, Success success, Failure failure);

    // Cancels and forgets this helper's request of the operation's kind;
    // nothing when none.
    void cancelHttp(const KQOperation& operation);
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

    // The requests still held, by kind: a request stays until a newer one of
    // its kind, cancelHttp or cancelAllHttp takes it out.
    using OperationDic = std::map<std::string, std::shared_ptr<KQRequestOperation>>;
    const OperationDic& operationDic() const { return operationDic_; }
    // Replaces the requests held: those it drops are forgotten, not
    // cancelled, and a newer request of their kind no longer cancels them.
    void setOperationDic(OperationDic operationDic) { operationDic_ = std::move(operationDic); }

    // Sample data nothing sends: {"data": two identical records of one
    // basketball game of an evening in 2015, with its teams, logos, stream
    // addresses, scores 4 and 8 and status "2"}.
    struct HomeGames {
        std::vector<std::shared_ptr<Model>> data;
    };
    static HomeGames dummyForGetGamesForHome();
    // Kept with the sample above; they make nothing.
    static void dummyForGetGameCitys() {}
    static void dummyForGetGameSportTypes() {}

    // Sends the operation and hands `checked` an answer whose envelope says
    // success (and, when `fits` is given, whose data it accepts), or `failed`
    // the error.
    void sendChecked(const KQOperation& operation, const platform::Json& params,
                     std::function<void(const platform::Json& answer)> checked, Failed failed,
                     bool (*fits)(const platform::Json& answer) = nullptr);

    // The error of an answer of status 200 to 299 whose envelope does not
    // say success; nothing when it does.
    static std::optional<KQApiError> envelopeError(int status, const platform::Json& answer);

private:
    void send(const platform::Json* body, const std::string& requestUrl, const std::string& kind, Success success,
              Failure failure, bool managerVariant = false);
    static platform::Json storedVersion(const std::string& key);
    // Cancels and forgets this helper's request of `kind`; a new request of
    // that kind calls it before it starts.
    void cancelHttp(const std::string& kind);

    OperationDic operationDic_;
};
