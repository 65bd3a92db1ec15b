#pragma once
// The local service: a small HTTP server on a loopback port that stands in
// for the real service in tests and in the run command (scripts/run). See README.md beside
// this file for what it answers.

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace kqservice {

class SampleWorld;

struct RecordedRequest {
    std::string method;
    std::string path;                                          // without the query
    std::string query;                                         // "" or the text after "?"
    std::vector<std::pair<std::string, std::string>> headers;  // as received
    std::string body;
    int remotePort = 0;  // the client's port: one per connection

    std::string header(const std::string& name) const;  // case-insensitive; "" when absent
};

class LocalService {
public:
    struct Options {
        std::string dataDir;    // default: the source tree's tests/service/data
        std::string mediaDir;   // generated media; default: $KQ_MEDIA_DIR or the build's service-media
        bool makeMedia = true;  // make the sample videos when missing (ffmpeg program)
        std::string host = "127.0.0.1";
        int port = 0;                // 0: a free port
        size_t hugeAnswerBytes = 0;  // see setHugeAnswers
        bool ignoreRanges = false;   // see setIgnoreRanges
        // The service's private key (PEM) for the passwords the program
        // sends; default: the source tree's tests/service/keys/test_private.pem,
        // whose public half is test_public.pem.
        std::string privateKeyFile;
        // The moment the sample world is dated from (seconds since 1970);
        // 0: the machine's clock when start() runs.
        double now = 0;
        // The service's clock (sinceStart) stands still but for passTime: a
        // test that reads one moment with several requests.
        bool heldClock = false;
    };

    LocalService();
    explicit LocalService(Options options);
    ~LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    // Binds the port and serves on a thread of its own; false (with a message
    // on standard error) when the port cannot be bound.
    bool start();
    void stop();
    bool running() const { return running_; }

    int port() const { return port_; }
    std::string host() const;        // "http://127.0.0.1:PORT"
    std::string baseUrl() const;     // host() + "/api/"
    std::string logBaseUrl() const;  // host() + "/logapi/"
    const Options& options() const { return options_; }

    // Every request received, in order (the service's own /__ routes aside).
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& pathPart) const;
    void clearRequests();

    // A fixed answer for one path, in place of the data files (tests):
    // status, body, and a wait before answering.
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        double delaySeconds = 0;
        std::vector<std::pair<std::string, std::string>> headers;  // extra header fields ("Location", ...)
        // A "Range: bytes=N-" gets that part of the body (206 with its
        // Content-Range), whatever If-Range says, as a server that ignores
        // If-Range answers.
        bool ranges = false;
        // A length announced above the body's (Content-Length): the body is
        // sent over and over, at most kMostAnnouncedBytes in all, and then
        // the connection drops, as a server that lies about a file's size.
        long long announcedLength = 0;
        // With a length announced above the body's: 0 or more, the body is
        // sent once and the connection dropped that many seconds later, as a
        // server that fails in the middle of a page.
        double dropAfterSeconds = -1;
    };
    static constexpr long long kMostAnnouncedBytes = 64ll << 20;
    void setAnswer(const std::string& path, Answer answer);
    void clearAnswers();

    // Every request (the service's own /__ routes aside) is answered with a
    // body of `bytes` bytes, sent in chunks without a length given first, as
    // a hostile or broken service might; 0 turns it off. The body is one long
    // text ({"code":"0","pad":"xxx..."}) or, with `emptyObjects`, a list of
    // empty objects ({"code":"0","data":[{},{},...]}): few bytes, many values.
    void setHugeAnswers(size_t bytes, bool emptyObjects = false) {
        hugeEmptyObjects_ = emptyObjects;
        hugeAnswerBytes_ = bytes;
    }

    // The static files are answered whole (status 200), whatever range a
    // request asks for, and say nothing of ranges, as a server that does
    // not serve them (which HTTP allows); false serves ranges again.
    void setIgnoreRanges(bool ignore) { ignoreRanges_ = ignore; }

    // The list of one sport type and state group (the "sportType" and
    // "gameStatus" a request names, e.g. "football" and "1" for the games not
    // finished) answers no games, on every page, until set back.
    void setNoGames(const std::string& sportType, const std::string& gameStatus, bool none = true);

    // A live game moving on during a run, as a scorer's entries reach the
    // real service. `addGameEvent` adds one event (its JSON object as the
    // service sends it, with an "autoId" above the game's others) after the
    // game's events in both event answers (getAppGameEventDescrips and
    // getFootballEventDescrips); `setGameMixStatus` changes the state code
    // those answers and the game's record (getGame) carry. False when the
    // event is no JSON object.
    bool addGameEvent(const std::string& gameId, const std::string& eventJson);
    void setGameMixStatus(const std::string& gameId, const std::string& gameMixStatus);

    // A password as the program sent it (Base64 of one RSA PKCS #1 v1.5
    // block) decrypted with the service's private key; nothing when it does
    // not decrypt.
    std::optional<std::string> decryptPassword(const std::string& cipher) const;
    // The public key (PEM) that goes with the private key: the program's
    // setting "rsa.publicKey" against this service.
    std::string publicKeyPem() const;
    // A settings file for the program run against this service, written to
    // `path`: {"rsa.publicKey": publicKeyPem()}. False when it cannot be written.
    bool writeProgramSettings(const std::string& path) const;

    // Makes the sample media in `mediaDir` unless it is there already;
    // returns false (with a message) when the ffmpeg program failed.
    static bool makeMedia(const std::string& mediaDir);
    // An answer's text as sent: "{{HOST}}" becomes `host`; the date marks
    // become the local date or minute counted from `now` (seconds since 1970):
    // "{{DAY+N}}" the date N days on ("2026-12-13"), "{{NOW+M}}" the minute M
    // minutes on ("2026-12-13 15:04"), "{{TODAY+M}}" the same kept within
    // today (00:00 to 23:59), "{{SEC+S}}" the second S seconds on
    // ("2026-12-13 15:04:05"). N, M and S carry a sign.
    static std::string fillIn(std::string text, const std::string& host, double now);
    // The moment this service dates its sample world from (set by start()).
    double worldNow() const { return worldNow_; }

    // A game's discussion. "Comment/getComments" answers the comments of its
    // "bizId" whose id is above its "commentId" (oldest first, at most
    // "pageSize"); "Comment/addComments" adds the comment it carries and
    // answers code 0 (a number), or refuses a content holding
    // kRefusedWord with code 700. The discussion starts as the sample
    // comments of Comment/getComments.json.
    static constexpr const char* kRefusedWord = "敏感词";
    // Adds a comment to a game's discussion, as another viewer would; gives
    // its id.
    long long addComment(const std::string& bizId, const std::string& alias, const std::string& content);

    // The wall-clock second the live stream started (its segment 0).
    double liveStart() const { return liveStart_; }

    // The service's clock: the seconds since it started, by which the games
    // played out while it runs let their events out, begin and end.
    // `passTime` moves it on (a test's long run in a moment).
    double sinceStart() const;
    void passTime(double seconds);

private:
    void routes();
    // Records the request; true when a fixed answer was given.
    bool common(const httplib::Request& req, httplib::Response& res);
    void record(const RecordedRequest& r);
    bool waitOrStop(double seconds);

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<size_t> hugeAnswerBytes_{0};
    std::atomic<bool> ignoreRanges_{false};
    std::atomic<bool> hugeEmptyObjects_{false};
    int port_ = 0;
    double liveStart_ = 0;
    double worldNow_ = 0;
    std::atomic<double> passed_{0};

    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    std::map<std::string, Answer> answers_;
    std::set<std::string> issuedTokens_;
    std::set<std::string> noGames_;                                // "sportType/gameStatus"
    std::map<std::string, std::vector<std::string>> addedEvents_;  // game id: events added, oldest first
    std::map<std::string, std::string> gameStatuses_;              // game id: state code set
    struct Comment {
        long long id = 0;
        std::string bizId;
        std::string json;  // the comment as the service sends it
    };
    std::vector<Comment> comments_;  // the discussions, oldest first
    bool commentsLoaded_ = false;
    long long nextCommentId_ = 1;
    std::string privateKeyPem_;
    // What the user did through the service.
    std::unique_ptr<SampleWorld> world_;
    std::mutex stopMutex_;
    std::condition_variable stopCv_;
};

// A service that runs until the process ends, started with `options`; the
// process stops (the reason on standard error) when it cannot start.
LocalService& startForProcess(const LocalService::Options& options = {});

// A TCP socket bound to 127.0.0.1 at a port the system picks, listening
// with `backlog` when it is above 0 (bound only otherwise); its port goes
// to `port`. The caller closes it.
int bindLoopback(int backlog, int& port);

}  // namespace kqservice
