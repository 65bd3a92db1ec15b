/*
 * Serves the sample interface, its media and a live stream over HTTP from within a process, and
 * lets a test watch and steer the traffic. start() binds the port, prepares the sample world and
 * runs the listener on its own thread. Requests other than the service's own /__ routes pass
 * through common(), which records them and may give a test's fixed answer before the usual handler
 * reads a data file or builds an answer. Worker threads share requests, fixed answers, comments
 * and tokens under mutex_. stop() wakes delayed answers through stopCv_ before it joins the
 * listener.
 */
#include "tests/service/LocalService.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cctype>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <strings.h>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "tests/service/SampleSearch.h"
#include "tests/service/SampleVenues.h"
#include "tests/service/SampleWorld.h"

// POSIX leaves this declaration to the program; runProgram passes it on, so a started program sees
// the same environment.
extern char** environ;

namespace kqservice {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Bump when the generated media change, so old caches are made again.
constexpr const char* kMediaVersion = "media-v1";
// Six segments of 2.0 seconds make a source of 12 seconds, which the live stream repeats.
// makeMedia also writes the 2 seconds as "-hls_time" and as a key frame distance, so a new segment
// length has to be changed there as well.
constexpr int kLiveSegments = 6;
constexpr double kLiveSegmentSeconds = 2.0;
// The playlist lists three segments at a time, 6 seconds of stream.
constexpr int kLiveWindow = 3;

// Seconds since the epoch with their fraction; callers that need whole seconds cut it themselves.
double realWallNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string defaultDataDir() {
#ifdef KQ_SERVICE_DATA_DIR
    return KQ_SERVICE_DATA_DIR;
#else
    return "tests/service/data";
#endif
}

std::string defaultMediaDir() {
    // The environment variable wins over the folder set at build time; a variable that is set but
    // empty counts as unset.
    if (const char* env = std::getenv("KQ_MEDIA_DIR"); env && *env) return env;
#ifdef KQ_SERVICE_MEDIA_DIR
    return KQ_SERVICE_MEDIA_DIR;
#else
    return (fs::temp_directory_path() / "kq-service-media").string();
#endif
}

// An empty file gives an empty string; nullopt means that the file could not be opened.
std::optional<std::string> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A data file parsed, kept for the next request while it stays the same
// (its size and time): the large per-id tables are read once, not on every
// request. Null when it cannot be read; a value that is no JSON is discarded.
std::shared_ptr<const Json> parsedFile(const fs::path& path) {
    static std::mutex mutex;
    static std::map<std::string, std::pair<std::string, std::shared_ptr<const Json>>> kept;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return nullptr;
    const auto time = fs::last_write_time(path, ec).time_since_epoch().count();
    // Size and time together mark the state of the file, for example "2048/77". A data file edited
    // while the service runs gets another stamp and is parsed again on the next request.
    const std::string stamp = std::to_string(size) + "/" + std::to_string(time);
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = kept.find(path.string());
        if (it != kept.end() && it->second.first == stamp) return it->second.second;
    }
    // Reading and parsing happen outside the lock, so a large file does not hold up requests for
    // others. Two threads may then parse the same file at once; the later one replaces an equal
    // value.
    auto text = readWhole(path);
    if (!text) return nullptr;
    // Without exceptions, text that is no JSON becomes a discarded value and is kept like a good
    // one, so callers have to check the type before they look inside.
    auto value = std::make_shared<const Json>(Json::parse(*text, nullptr, false));
    std::lock_guard<std::mutex> lock(mutex);
    // Replacing the entry does not disturb a request still using the old value, since its shared
    // pointer keeps that alive.
    kept[path.string()] = {stamp, value};
    return value;
}

// One path segment of a service or method name: letters, digits, "_", "-", ".".
bool safeSegment(const std::string& s) {
    // "." and ".." consist of permitted characters, so the loop below would let them through; as
    // path segments they would name another folder.
    if (s.empty() || s == "." || s == "..") return false;
    for (char c : s) {
        // The cast matters: isalnum is undefined for a negative char, which a UTF-8 byte can be.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    }
    return true;
}

// A relative path below a folder, with no way out of it.
std::optional<fs::path> safeRelative(const std::string& rel) {
    // "live/seg3.ts" passes. An absolute path, an empty one, one with ".." among its parts, and
    // one ending in a slash, whose last part is empty, give nullopt.
    fs::path p(rel);
    if (p.is_absolute() || rel.empty()) return std::nullopt;
    for (const auto& part : p) {
        std::string s = part.string();
        if (s == ".." || s.empty()) return std::nullopt;
    }
    return p;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, because an empty text is found at each position.
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size()) {
        text.replace(pos, from.size(), to);
    }
}

std::string localText(std::time_t t, const char* format) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

// Local midnight of the day `days` after the day of `t`.
std::time_t localMidnight(std::time_t t, int days) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // The day may leave its month here: the 31st plus one becomes the 32nd, which mktime turns
    // into the first of the next month.
    tm.tm_mday += days;
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    // A value of -1 lets mktime work out whether summer time holds on the target day, which may
    // differ from the day of `t`.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// One date mark's text, or nullopt when `mark` (the text between the braces)
// is not one.
std::optional<std::string> dateMark(const std::string& mark, std::time_t now) {
    std::string name;
    size_t i = 0;
    while (i < mark.size() && std::isupper(static_cast<unsigned char>(mark[i]))) name += mark[i++];
    // There must be a sign with at least one digit after it. Seven characters from the sign on is
    // the limit, so at most six digits reach stol and it cannot overflow.
    if (i >= mark.size() || (mark[i] != '+' && mark[i] != '-') || i + 1 >= mark.size() || mark.size() - i > 7)
        return std::nullopt;
    for (size_t k = i + 1; k < mark.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(mark[k]))) return std::nullopt;
    }
    long n = std::stol(mark.substr(i));
    // Twelve hours are added to midnight, so the time lies well inside the day even when the
    // clocks change. "DAY+1" gives tomorrow's date.
    if (name == "DAY") return localText(localMidnight(now, static_cast<int>(n)) + 12 * 3600, "%Y-%m-%d");
    // The number counts minutes for NOW and seconds for SEC: "NOW-90" is an hour and a half ago,
    // "SEC-90" a minute and a half.
    if (name == "NOW") return localText(now + n * 60, "%Y-%m-%d %H:%M");
    if (name == "SEC") return localText(now + n, "%Y-%m-%d %H:%M:%S");
    if (name == "TODAY") {
        std::time_t t = now + n * 60;
        std::time_t first = localMidnight(now, 0);
        std::time_t last = localMidnight(now, 1) - 60;
        // The shifted time is held within the current day, from 00:00 to 23:59. At 23:30,
        // "TODAY+60" therefore gives 23:59 and does not slip into tomorrow.
        return localText(std::clamp(t, first, last), "%Y-%m-%d %H:%M");
    }
    return std::nullopt;
}

std::string isoTime(double seconds) {
    // Floor is used for both parts, so the milliseconds cannot be negative: 10.25 gives second 10
    // and 250 milliseconds.
    std::time_t t = static_cast<std::time_t>(std::floor(seconds));
    int millis = static_cast<int>((seconds - std::floor(seconds)) * 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buf;
}

std::string httpDate(std::time_t t) {
    std::tm tm{};
    // HTTP dates are given in GMT, so this does not use the local time that localText does.
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return buf;
}

std::string contentTypeFor(const fs::path& p) {
    std::string ext = p.extension().string();
    if (ext == ".mp4") return "video/mp4";
    if (ext == ".ts") return "video/mp2t";
    if (ext == ".m3u8") return "application/vnd.apple.mpegurl";
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".js") return "text/javascript; charset=utf-8";
    return "application/octet-stream";
}

// Runs a program with its arguments (no shell); true when it exits with 0.
bool runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must stay unchanged until the program
    // has been started. The list ends with a null pointer, as exec expects.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The "p" form searches PATH, so a bare name such as "ffmpeg" is enough. A program that cannot
    // be started gives false like one that fails.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // A signal can interrupt the wait without the program having ended, so the call is repeated on
    // EINTR; otherwise the child would stay uncollected.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The shape of a refusal: the code as text, a message and an empty data object, so a reader that
// expects an object in "data" still finds one.
std::string envelope(const std::string& code, const std::string& message) {
    return Json{{"code", code}, {"message", message}, {"data", Json::object()}}.dump();
}

std::optional<int> pageIndexOf(const Json& request) {
    const Json* holder = nullptr;
    // A page index inside "body" wins. When it is there but has an unusable type, the outer one is
    // not tried and the result is nullopt.
    if (request.is_object() && request.contains("body") && request["body"].is_object() &&
        request["body"].contains("pageIndex")) {
        holder = &request["body"]["pageIndex"];
    } else if (request.is_object() && request.contains("pageIndex")) {
        holder = &request["pageIndex"];
    }
    if (!holder) return std::nullopt;
    if (holder->is_number_integer()) return holder->get<int>();
    if (holder->is_number()) return static_cast<int>(holder->get<double>());
    if (holder->is_string()) {
        // Clients may send the index as text. stoi throws for text without a leading number or out
        // of range, and both count as no index at all.
        try {
            return std::stoi(holder->get<std::string>());
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string defaultPrivateKeyFile() {
#ifdef KQ_SERVICE_KEYS_DIR
    return std::string(KQ_SERVICE_KEYS_DIR) + "/test_private.pem";
#else
    return "tests/service/keys/test_private.pem";
#endif
}

std::string defaultPublicKeyFile() {
#ifdef KQ_SERVICE_KEYS_DIR
    return std::string(KQ_SERVICE_KEYS_DIR) + "/test_public.pem";
#else
    return "tests/service/keys/test_public.pem";
#endif
}

// One RSA PKCS #1 v1.5 block in Base64 decrypted with the PEM private key.
std::optional<std::string> rsaDecrypt(const std::string& privatePem, const std::string& base64) {
    if (privatePem.empty()) return std::nullopt;
    auto decoded = decodeBase64(base64);
    if (!decoded) return std::nullopt;
    const std::string& raw = *decoded;
    // The buffer is only read through, not copied, so `privatePem` must outlive it; it can be
    // freed as soon as the key has been parsed.
    BIO* bio = BIO_new_mem_buf(privatePem.data(), static_cast<int>(privatePem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    if (bio) BIO_free(bio);
    if (!key) return std::nullopt;
    std::optional<std::string> out;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    if (ctx && EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0) {
        size_t len = 0;
        const auto* in = reinterpret_cast<const unsigned char*>(raw.data());
        // The first call, with no output buffer, asks for the largest size the result can have.
        // The second writes the text and sets `len` to its real size, so the string has to be cut
        // to it afterwards.
        if (EVP_PKEY_decrypt(ctx, nullptr, &len, in, raw.size()) > 0) {
            std::string plain(len, '\0');
            if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len, in, raw.size()) > 0) {
                plain.resize(len);
                out = plain;
            }
        }
    }
    if (ctx) EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    return out;
}

std::string textAt(const Json& j, const char* a, const char* b) {
    // Each step is checked before it is taken, so a request of another shape gives "" instead of
    // an exception. Callers treat "" as absent.
    if (!j.is_object() || !j.contains(a) || !j[a].is_object() || !j[a].contains(b) || !j[a][b].is_string()) return "";
    return j[a][b].get<std::string>();
}

// One page of the league list: the leagues of the request's sport type after
// the cursor league, at most 20.
std::string leagueListAnswer(const Json& all, const Json& request) {
    auto text = [](const Json& o, const char* key) {
        return o.is_object() && o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : std::string();
    };
    const Json* leagues = nullptr;
    if (all.is_object() && all.contains("data") && all["data"].is_object() && all["data"].contains("leagues"))
        leagues = &all["data"]["leagues"];
    const std::string sport = parameterText(request, "sportType");
    const std::string cursor = parameterText(request, "leagueId");
    Json page = Json::array();
    // An absent cursor means the same as "0": the page starts at the first league.
    bool after = cursor.empty() || cursor == "0";
    if (leagues && leagues->is_array()) {
        for (const auto& league : *leagues) {
            // Leagues are skipped up to and including the cursor. This comes before the sport
            // check, so a cursor is found even if its league has another sport. A cursor that no
            // league has leaves `after` false and the page empty.
            if (!after) {
                after = text(league, "leagueId") == cursor;
                continue;
            }
            if (text(league, "sportType") != sport) continue;
            if (page.size() == 20) break;
            page.push_back(league);
        }
    }
    return Json{{"code", "0"}, {"message", "成功"}, {"data", {{"leagues", page}}}}.dump();
}

// One page of the user's messages: those after the message whose id is the
// cursor "id" ("0": from the newest), at most "pageSize" (20 when absent).
std::string messageListAnswer(const Json& all, const Json& request) {
    const Json* messages = nullptr;
    if (all.is_object() && all.contains("data") && all["data"].is_object() && all["data"].contains("messages"))
        messages = &all["data"]["messages"];
    const std::string cursor = parameterText(request, "id");
    long long size = 20;
    // A size that cannot be read as a number leaves the 20 in place; zero and negative sizes are
    // brought back to 20 below.
    try {
        const std::string sizeText = parameterText(request, "pageSize");
        if (!sizeText.empty()) size = std::stoll(sizeText);
    } catch (...) {
    }
    if (size <= 0) size = 20;
    Json page = Json::array();
    bool after = cursor.empty() || cursor == "0";
    if (messages && messages->is_array()) {
        for (const auto& message : *messages) {
            if (!after) {
                const Json* id = message.is_object() && message.contains("id") ? &message["id"] : nullptr;
                // Ids in the data may be numbers or strings, while the cursor arrives as text, so
                // both forms are compared as text.
                after = id && ((id->is_number_integer() && std::to_string(id->get<long long>()) == cursor) ||
                               (id->is_string() && id->get<std::string>() == cursor));
                continue;
            }
            if (static_cast<long long>(page.size()) == size) break;
            page.push_back(message);
        }
    }
    return Json{{"code", "0"}, {"message", "成功"}, {"data", {{"messages", page}}}}.dump();
}

// Letters and digits only: safe inside a file name.
// The answer to a game's event descriptions. The table holds, per game id,
// "gameMixStatus" and the events oldest first ("eventDescrips"); a live
// game's come out over time and its state with them (eventsOut, stateAt in
// SampleWorld.h). The request chooses the order ("orderBy" "asc": oldest
// first, anything else newest first), a page of "pageSize" events ("pageIndex"
// N; a cursor "autoId" of 0 or below asks for a page too, so a live page's
// first answer is its newest events), or the events after the cursor
// "autoId" (the oldest of them first, so a cursor never skips one). The
// events a test added during the run ("added") follow, out at once.
std::string eventsAnswer(const Json& table, const Json& request, double sinceStart) {
    const std::string gameId = parameterText(request, "gameId");
    Json data = {{"eventDescrips", Json::array()}};
    // A game the table does not hold is answered with success and an empty list, without
    // "gameMixStatus".
    if (!table.is_object() || !table.contains(gameId) || !table[gameId].is_object()) {
        return Json{{"code", "0"}, {"message", "成功"}, {"data", data}}.dump();
    }
    const Json& game = table[gameId];
    if (game.contains("gameMixStatus")) data["gameMixStatus"] = stateAt(game, sinceStart);
    std::vector<Json> visible;
    // Events that have come out by now go first and the added ones behind them. The paging below
    // relies on this list running from oldest to newest.
    for (const auto& e : eventsOut(game, sinceStart)) visible.push_back(e);
    if (game.contains("added") && game["added"].is_array()) {
        for (const auto& e : game["added"]) visible.push_back(e);
    }
    const size_t out = visible.size();
    // atoll gives 0 for absent or non-numeric text, which then becomes the default of 20.
    long long size = std::atoll(parameterText(request, "pageSize").c_str());
    if (size <= 0) size = 20;
    const long long cursor = std::atoll(parameterText(request, "autoId").c_str());
    std::vector<Json> picked;
    if (cursor > 0) {
        // The walk starts at the oldest event and stops at `size`, so a reader far behind gets the
        // next ones in line. With events 1 to 50, cursor 10 and size 20, the answer holds 11 to 30
        // and the next cursor is 30.
        for (size_t i = 0; i < out && static_cast<long long>(picked.size()) < size; ++i) {
            if (visible[i].value("autoId", 0LL) > cursor) picked.push_back(visible[i]);
        }
        // A game played out that has newer events than this answer holds is
        // not over for its reader yet: the answer gives the state of its own
        // newest event (a poller that stops once the game is over then reads
        // on to the last event first).
        if (game.value("releasing", false) && !picked.empty() &&
            picked.back().value("autoId", 0LL) != visible[out - 1].value("autoId", 0LL) &&
            game.contains("gameMixStatus"))
            data["gameMixStatus"] = game["gameMixStatus"];
    } else {
        long long page = std::atoll(parameterText(request, "pageIndex").c_str());
        if (page < 1) page = 1;
        const bool ascending = parameterText(request, "orderBy") == "asc";
        // Pages count from the oldest event in ascending order, from the
        // newest otherwise.
        for (long long k = (page - 1) * size; k < page * size && k < static_cast<long long>(out); ++k) {
            const size_t i = ascending ? static_cast<size_t>(k) : out - 1 - static_cast<size_t>(k);
            picked.push_back(visible[i]);
        }
        // Brings the page to oldest first, the order the cursor branch also leaves, so that the
        // one line after both branches can apply the requested order.
        if (!ascending) std::reverse(picked.begin(), picked.end());
    }
    if (parameterText(request, "orderBy") != "asc") std::reverse(picked.begin(), picked.end());
    for (auto& e : picked) data["eventDescrips"].push_back(e);
    return Json{{"code", "0"}, {"message", "成功"}, {"data", data}}.dump();
}

bool plainWord(const std::string& s) {
    // Length 1 to 32, letters and digits. Such a word holds no dot or slash, so it cannot add a
    // part of its own to names like {method}.{sport}.{status}.json.
    if (s.empty() || s.size() > 32) return false;
    for (char c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

// Puts a comment into the discussion as if another user had written it: a fixed user and device,
// with the author's name and text from the caller. The entry is kept as JSON text, the form in
// which getComments reads it back.
long long LocalService::addComment(const std::string& bizId, const std::string& alias, const std::string& content) {
    std::lock_guard<std::mutex> lock(mutex_);
    const long long id = nextCommentId_++;
    Json c = {{"commentId", id},
              {"content", content},
              {"createTime", localText(static_cast<std::time_t>(realWallNow()), "%Y-%m-%d %H:%M:%S")},
              {"alias", alias},
              {"userId", "90030"},
              {"deviceId", "SAMPLE-DEVICE"},
              {"commentType", "3"},
              {"bizId", bizId},
              {"bizName", ""},
              {"photoUrl", nullptr}};
    comments_.push_back({id, bizId, c.dump()});
    return id;
}

std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        // HTTP header names do not depend on case. The first match is returned, and "" both for a
        // missing header and for an empty one.
        if (::strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    }
    return "";
}

LocalService::LocalService() : LocalService(Options{}) {}

// Gives the plain text of a password the program encrypted with the key from publicKeyPem, or
// nullopt when the private key could not be read or the text does not decrypt.
std::optional<std::string> LocalService::decryptPassword(const std::string& cipher) const {
    return rsaDecrypt(privateKeyPem_, cipher);
}

std::string LocalService::publicKeyPem() const {
    // Looks beside the private key in use first, so that the two belong together when a test
    // brings its own key folder. After that the default file is tried, and "" is the last resort.
    fs::path file = fs::path(options_.privateKeyFile).parent_path() / "test_public.pem";
    return readWhole(file).value_or(readWhole(defaultPublicKeyFile()).value_or(""));
}

bool LocalService::writeProgramSettings(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << Json{{"rsa.publicKey", publicKeyPem()}}.dump(2) << "\n";
    // The stream keeps an earlier write error, so this is false also when opening worked and
    // writing failed.
    return static_cast<bool>(out);
}

LocalService::LocalService(Options options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) options_.dataDir = defaultDataDir();
    if (options_.mediaDir.empty()) options_.mediaDir = defaultMediaDir();
    hugeAnswerBytes_ = options_.hugeAnswerBytes;
    ignoreRanges_ = options_.ignoreRanges;
    if (options_.privateKeyFile.empty()) options_.privateKeyFile = defaultPrivateKeyFile();
    // A missing key file does not stop the service; the text stays empty and decryptPassword then
    // gives nullopt.
    privateKeyPem_ = readWhole(options_.privateKeyFile).value_or("");
    // The callback reads host() and worldNow_ each time it runs, not now: the port and the time
    // are set in start().
    world_ = std::make_unique<SampleWorld>(
        options_.dataDir, [this](std::string text) { return fillIn(std::move(text), host(), worldNow_); });
}

LocalService::~LocalService() { stop(); }

// Correct only after start(), which sets port_. baseUrl and logBaseUrl build on it and share this
// condition.
std::string LocalService::host() const { return "http://" + options_.host + ":" + std::to_string(port_); }
std::string LocalService::baseUrl() const { return host() + "/api/"; }
std::string LocalService::logBaseUrl() const { return host() + "/logapi/"; }

bool LocalService::makeMedia(const std::string& mediaDir) {
    fs::path dir(mediaDir);
    // The marker is written after the media have been made, so its presence means a complete
    // folder. A changed kMediaVersion is not found here, and the media are made again.
    if (fs::exists(dir / kMediaVersion)) return true;
    std::cerr << "kq_service: making the sample video with the ffmpeg program in " << dir.string()
              << " (first run only; a few seconds)" << std::endl;
    std::error_code ec;
    fs::create_directories(dir.parent_path(), ec);
    // The work happens in a folder next to the target, with the process id in its name, so two
    // processes do not write into each other's files and the later rename stays within one file
    // system.
    fs::path work = dir.string() + ".making-" + std::to_string(::getpid());
    fs::remove_all(work, ec);
    fs::create_directories(work / "live", ec);
    const std::string creation = "creation_time=2026-06-13T08:00:00.000000Z";
    // Both inputs are generated by ffmpeg itself, a test picture and a 440 Hz tone. At 25 frames a
    // second, "-g 50" sets a key frame every 2 seconds, and a scene threshold of 0 keeps others
    // out, so the live source can be cut into even segments of 2 seconds.
    auto video = [](const std::string& source, double seconds, const fs::path& out,
                    const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"ffmpeg",
                                         "-nostdin",
                                         "-hide_banner",
                                         "-loglevel",
                                         "error",
                                         "-y",
                                         "-f",
                                         "lavfi",
                                         "-i",
                                         source + "=size=1280x720:rate=25",
                                         "-f",
                                         "lavfi",
                                         "-i",
                                         "sine=frequency=440:sample_rate=44100",
                                         "-t",
                                         std::to_string(seconds),
                                         "-c:v",
                                         "libx264",
                                         "-preset",
                                         "veryfast",
                                         "-crf",
                                         "30",
                                         "-pix_fmt",
                                         "yuv420p",
                                         "-g",
                                         "50",
                                         "-keyint_min",
                                         "50",
                                         "-sc_threshold",
                                         "0",
                                         "-c:a",
                                         "aac",
                                         "-b:a",
                                         "96k",
                                         "-ac",
                                         "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(out.string());
        return runProgram(args);
    };
    // The calls run in order and the first failure ends the chain. The live source lasts 6 * 2.0 =
    // 12 seconds, which gives the files seg0.ts to seg5.ts.
    bool ok = video("testsrc2", 6, work / "sample.mp4", {"-movflags", "+faststart", "-metadata", creation}) &&
              video("smptehdbars", 3, work / "clip.mp4", {"-movflags", "+faststart", "-metadata", creation}) &&
              video("testsrc2", kLiveSegments * kLiveSegmentSeconds, work / "live" / "source.m3u8",
                    {"-f", "hls", "-hls_time", "2", "-hls_list_size", "0", "-hls_segment_filename",
                     (work / "live" / "seg%d.ts").string()});
    if (!ok) {
        std::cerr << "kq_service: the ffmpeg program could not make the sample media\n";
        fs::remove_all(work, ec);
        return false;
    }
    std::ofstream(work / kMediaVersion) << "made by kq_service\n";
    // The folder appears under its final name in one step, so a reader does not see half of it.
    // The rename fails when the target already exists with files in it.
    fs::rename(work, dir, ec);
    if (ec) {
        // Another process made them first (or an old version is in the way).
        if (fs::exists(dir / kMediaVersion)) {
            fs::remove_all(work, ec);
            return true;
        }
        // The target has no current marker, so it is old; it is removed and the rename tried once
        // more. If another process gets in between, its marker decides the result.
        fs::remove_all(dir, ec);
        fs::rename(work, dir, ec);
        if (ec) {
            fs::remove_all(work, ec);
            return fs::exists(dir / kMediaVersion);
        }
    }
    return true;
}

bool LocalService::start() {
    // A second call on a running service changes nothing, so the port stays as it is.
    if (running_) return true;
    // The server library writes without MSG_NOSIGNAL: a client that goes
    // away mid-answer must not end the process hosting the service.
    std::signal(SIGPIPE, SIG_IGN);
    // Missing media are not fatal: the interface still works, and requests for the videos get 404.
    if (options_.makeMedia && !makeMedia(options_.mediaDir)) {
        std::cerr << "kq_service: serving without the sample media\n";
    }
    server_ = std::make_unique<httplib::Server>();
    // A worker stays with its connection while this is kept open or while an answer is being
    // slowed down. With 32 of them, other requests are still served meanwhile.
    server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    server_->set_keep_alive_max_count(100000);
    server_->set_keep_alive_timeout(5);
    // TCP_NODELAY sends small answers at once instead of collecting them. SO_REUSEADDR lets a
    // restarted service take a fixed port again while old connections linger.
    server_->set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    routes();
    if (options_.port > 0) {
        if (!server_->bind_to_port(options_.host, options_.port)) {
            std::cerr << "kq_service: cannot bind " << options_.host << ":" << options_.port << "\n";
            return false;
        }
        port_ = options_.port;
    } else {
        // Without a fixed port the system chooses a free one, so several test processes can run
        // side by side.
        port_ = server_->bind_to_any_port(options_.host);
        if (port_ <= 0) {
            std::cerr << "kq_service: cannot bind a port on " << options_.host << "\n";
            return false;
        }
    }
    // Cut to a whole second, so the segments of the live stream start on whole seconds.
    liveStart_ = std::floor(realWallNow());
    worldNow_ = options_.now > 0 ? options_.now : realWallNow();
    // Comes after the port and the time are set, since the texts that the world fills in contain
    // both.
    world_->prepare();
    // Set before the listener runs: waitOrStop gives up at once while running_ is false, so an
    // early request with a delay would otherwise be cut short.
    running_ = true;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return true;
}

void LocalService::stop() {
    // The exchange lets one caller through; a second call, or the destructor after stop(), returns
    // here.
    if (!running_.exchange(false)) return;
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        // Notifying under the lock closes a gap: a thread that has just checked running_ but does
        // not sleep yet still holds the lock, so the wake-up cannot pass it by.
        stopCv_.notify_all();
    }
    server_->stop();
    // The server's workers wait on idle kept-alive connections until their
    // time-out; end those connections now, so stopping takes no time.
    std::error_code ec;
    // Goes through the open descriptors of the process, as Linux lists them. Entries that are no
    // sockets fail in getsockname and are skipped.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_storage local{};
        socklen_t len = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0) continue;
        int localPort = local.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port)
                        : local.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port)
                                                      : 0;
        sockaddr_storage peer{};
        socklen_t peerLen = sizeof peer;
        // The local port singles out the server's ends of the connections; a client in the same
        // process has this port as its peer. The listening socket has no peer and is left out. The
        // sockets are shut down but not closed, because the library still owns the descriptors.
        if (localPort == port_ && ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) == 0) {
            ::shutdown(fd, SHUT_RDWR);
        }
    }
    // The listener thread uses server_, so it has to end before the server is destroyed.
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

bool LocalService::waitOrStop(double seconds) {
    std::unique_lock<std::mutex> lock(stopMutex_);
    // True when the whole time has passed, false as soon as the service stops. The condition is
    // checked first, so a wait begun after stop() returns at once.
    return !stopCv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !running_.load(); });
}

void LocalService::record(const RecordedRequest& r) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(r);
}

std::vector<RecordedRequest> LocalService::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so the caller can go through it while new requests are being recorded.
    return requests_;
}

std::vector<RecordedRequest> LocalService::requestsTo(const std::string& pathPart) const {
    std::vector<RecordedRequest> out;
    for (auto& r : requests()) {
        // Any part of the path matches: "getGame" also finds methods whose names merely begin with
        // it. A test that means one method passes "/getGame" only if no longer name follows the
        // same way.
        if (r.path.find(pathPart) != std::string::npos) out.push_back(r);
    }
    return out;
}

void LocalService::clearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

void LocalService::setAnswer(const std::string& path, Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The key is the exact path without the query, as common() looks it up. A second answer for
    // the same path replaces the first, and it stays until clearAnswers().
    answers_[path] = std::move(answer);
}

void LocalService::clearAnswers() {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.clear();
}

bool LocalService::addGameEvent(const std::string& gameId, const std::string& eventJson) {
    Json event = Json::parse(eventJson, nullptr, false);
    // Text that is no JSON or no object is refused here, so the later Json::parse of the stored
    // text, which would throw, gets valid input.
    if (!event.is_object()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    addedEvents_[gameId].push_back(event.dump());
    return true;
}

double LocalService::sinceStart() const {
    // With a held clock, time moves by passTime alone: two calls with 30 give 60. Otherwise those
    // 60 are added to the real seconds since the start.
    return (options_.heldClock ? 0 : realWallNow() - liveStart_) + passed_.load();
}

void LocalService::passTime(double seconds) { passed_ = passed_.load() + seconds; }

void LocalService::setGameMixStatus(const std::string& gameId, const std::string& gameMixStatus) {
    std::lock_guard<std::mutex> lock(mutex_);
    gameStatuses_[gameId] = gameMixStatus;
}

void LocalService::setNoGames(const std::string& sportType, const std::string& gameStatus, bool none) {
    // The world and the file lists each keep their own note of this, so both are told; a change to
    // one alone would let the two answer differently.
    world_->setNoGames(sportType, gameStatus, none);
    std::lock_guard<std::mutex> lock(mutex_);
    if (none) {
        noGames_.insert(sportType + "/" + gameStatus);
    } else {
        noGames_.erase(sportType + "/" + gameStatus);
    }
}

// The library tries the routes in the order they are added and takes the first match. The live
// playlist therefore stands before the general static route, and the catch-all routes come last.
void LocalService::routes() {
    auto& s = *server_;

    // Every request is recorded first (the service's own /__ routes aside),
    // and a fixed answer set by a test takes the place of the usual one.
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    // Wraps a handler so that common() runs first; when that has already made the answer, the
    // handler is not called.
    auto serve = [this](Handler handler) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            if (!common(req, res)) handler(req, res);
        };
    };

    s.Get("/__requests", [this](const httplib::Request&, httplib::Response& res) {
        Json list = Json::array();
        for (const auto& r : requests()) {
            Json headers = Json::object();
            // An object holds one value per name, so of a header sent twice the later one is
            // listed; the recorded request itself keeps both.
            for (const auto& [k, v] : r.headers) headers[k] = v;
            list.push_back({{"method", r.method},
                            {"path", r.path},
                            {"query", r.query},
                            {"headers", headers},
                            {"body", r.body},
                            {"remotePort", r.remotePort}});
        }
        // The replace handler stands in for bytes that are not valid UTF-8, as a recorded binary
        // body may have; by default dump would throw on them.
        res.set_content(list.dump(2, ' ', false, Json::error_handler_t::replace), "application/json");
    });
    s.Post("/__reset", [this](const httplib::Request&, httplib::Response& res) {
        // Clears the recorded requests alone. Fixed answers, comments and issued tokens stay.
        clearRequests();
        res.set_content("{\"code\":\"0\"}", "application/json");
    });
    // {"sportType": S, "gameStatus": G, "none": true or false}
    s.Post("/__noGames", [this](const httplib::Request& req, httplib::Response& res) {
        Json body = Json::parse(req.body, nullptr, false);
        std::string sport = parameterText(body, "sportType"), status = parameterText(body, "gameStatus");
        if (!plainWord(sport) || !plainWord(status)) {
            res.status = 400;
            res.set_content(envelope("400", "sportType and gameStatus are needed"), "application/json");
            return;
        }
        // Without a boolean "none" the call means true, so the list is emptied unless the request
        // says false outright.
        bool none = !(body.contains("none") && body["none"].is_boolean()) || body["none"].get<bool>();
        setNoGames(sport, status, none);
        res.set_content("{\"code\":\"0\"}", "application/json");
    });

    // The interface: POST {base}{Service}/{method}. What the user did
    // through the service (SampleWorld) answers the requests that write and
    // is laid over the data files' answers of the others.
    auto api = [this](const httplib::Request& req, httplib::Response& res) {
        std::string service = req.matches[1];
        std::string method = req.matches[2];
        auto fail = [&](int status, const std::string& message) {
            res.status = status;
            res.set_content(envelope(std::to_string(status), message), "application/json");
        };
        // Both names become parts of a path, so a segment such as ".." is refused before a path is
        // built from it.
        if (!safeSegment(service) || !safeSegment(method)) return fail(404, "unknown method");
        fs::path folder = fs::path(options_.dataDir) / service;
        Json request = Json::parse(req.body, nullptr, false);

        // A list of one sport type and state group ("sportType" and
        // "gameStatus" among the parameters) has files of its own,
        // {method}.{sportType}.{gameStatus}..., when the data has them; a
        // test may make such a list answer no games.
        std::string stem = method;
        bool noGames = false;
        const std::string sport = parameterText(request, "sportType");
        const std::string status = parameterText(request, "gameStatus");
        // Sport "1" and status "2" look for {method}.1.2.json. That base file has to exist, even
        // if the answer then comes from one of its pages or its empty file.
        if (plainWord(sport) && plainWord(status) &&
            fs::exists(folder / (method + "." + sport + "." + status + ".json"))) {
            stem = method + "." + sport + "." + status;
            std::lock_guard<std::mutex> lock(mutex_);
            noGames = noGames_.count(sport + "/" + status) > 0;
        }

        // One game's list ("gameId" among the parameters) has files of its
        // own, {method}.game{G}..., when the data has them.
        const std::string listGame = parameterText(request, "gameId");
        // Tried only when no sport and status list was found, so with all three parameters the
        // sport list wins.
        if (stem == method && plainWord(listGame) && fs::exists(folder / (method + ".game" + listGame + ".json")))
            stem = method + ".game" + listGame;

        fs::path file = folder / (stem + ".json");
        // A game in progress asks for the clips newer than the one it lists
        // on top ("videoId"): {stem}.after{V}.json, or the empty answer when
        // none came after V.
        const std::string newest = parameterText(request, "videoId");
        // A "videoId" counts only for a list with files of its own; "0" means that the reader has
        // no clip yet and gets the usual first answer.
        const bool newer = stem != method && plainWord(newest) && newest != "0";
        if (newer) {
            fs::path after = folder / (stem + ".after" + newest + ".json");
            file = fs::exists(after) ? after : folder / (stem + ".empty.json");
        } else if (noGames) {
            file = folder / (stem + ".empty.json");
        } else if (auto page = pageIndexOf(request)) {
            // Page files are looked for first; a list without one for this index keeps {stem}.json
            // unless the index lies past the last page.
            fs::path pageFile = folder / (stem + ".page" + std::to_string(*page) + ".json");
            if (fs::exists(pageFile)) {
                file = pageFile;
            } else {
                // Beyond the last page: the empty answer, when there is one.
                int last = -1;
                std::error_code ec;
                std::string prefix = stem + ".page";
                for (const auto& entry : fs::directory_iterator(folder, ec)) {
                    std::string name = entry.path().filename().string();
                    if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".json") continue;
                    // Cuts out what stands between the prefix and ".json", whose length is the 5.
                    // "list.page12.json" gives "12"; names with other characters there are passed
                    // over.
                    std::string number = name.substr(prefix.size(), name.size() - prefix.size() - 5);
                    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
                        last = std::max(last, std::atoi(number.c_str()));
                }
                fs::path empty = folder / (stem + ".empty.json");
                if (last >= 0 && *page > last && fs::exists(empty)) file = empty;
            }
        }

        if (service == "Auth" && method == "validateToken") {
            // The token may come in the head or in the body; one known token of the two is enough.
            std::string token = textAt(request, "head", "accessToken");
            std::string bodyToken = textAt(request, "body", "token");
            bool known = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                known = (!token.empty() && issuedTokens_.count(token)) ||
                        (!bodyToken.empty() && issuedTokens_.count(bodyToken));
            }
            if (!known) {
                // The sample token of the login answer is always known.
                auto login = readWhole(folder / "loginUser.json");
                Json answer = login ? Json::parse(*login, nullptr, false) : Json();
                std::string sample = textAt(answer, "data", "token");
                known = !sample.empty() && (sample == token || sample == bodyToken);
            }
            // The refusal has HTTP status 200 and says no through its code. A known token goes on
            // to the ordinary file answer below.
            if (!known) {
                res.set_content(envelope("1", "token invalid"), "application/json");
                return;
            }
        }

        // The venue list and a city's counties are made per request.
        if (service == "BaseData" && (method == "getCityStadiumList" || method == "getCityCountys")) {
            // Both methods build their answer from a larger file: the counties have none of their
            // own and are picked from the file of all provinces and cities.
            const bool list = method == "getCityStadiumList";
            auto source = readWhole(folder / (list ? "getCityStadiumList.json" : "getAllProCtiyCountys.json"));
            if (!source) return fail(404, "no sample answer for " + service + "/" + method);
            Json data = Json::parse(*source, nullptr, false);
            std::string answer = list ? venueListAnswer(data, request) : cityCountysAnswer(data, request);
            res.set_content(fillIn(answer, host(), worldNow_), "application/json");
            return;
        }

        // A search is answered per request from everything it can find.
        if (service == "Search") {
            auto all = parsedFile(folder / "searchIndex.json");
            if (!all) return fail(404, "no sample answer for " + service + "/" + method);
            // A method the search does not handle gives no value and falls through to the ordinary
            // files.
            if (auto answer = searchAnswer(*all, method, request)) {
                res.set_content(fillIn(*answer, host(), worldNow_), "application/json");
                return;
            }
        }

        // The league list is paged per request by its cursor: the leagues of
        // the "sportType" after the one whose id is "leagueId" ("0": from the
        // first), 20 at a time.
        if (service == "QueryLeagueData" && method == "getLeagueList") {
            auto source = readWhole(folder / "getLeagueList.json");
            if (!source) return fail(404, "no sample answer for " + service + "/" + method);
            Json all = Json::parse(*source, nullptr, false);
            res.set_content(fillIn(leagueListAnswer(all, request), host(), worldNow_), "application/json");
            return;
        }

        // The messages are paged per request by their "id" cursor.
        if (service == "Push" && method == "getMyMsgList") {
            auto source = readWhole(folder / "getMyMsgList.json");
            if (!source) return fail(404, "no sample answer for " + service + "/" + method);
            Json all = Json::parse(*source, nullptr, false);
            res.set_content(fillIn(messageListAnswer(all, request), host(), worldNow_), "application/json");
            return;
        }

        // The event types of one module ("moduleType" and "sportType"):
        // {method}.{moduleType}.{sportType}.json when the data has it.
        const std::string moduleType = parameterText(request, "moduleType");
        // This replaces whatever file was chosen above, also a page or an empty one. The module
        // type may hold "_", "-" and ".", so it is checked as a path segment and not as a plain
        // word.
        if (safeSegment(moduleType) && plainWord(sport) &&
            fs::exists(folder / (method + "." + moduleType + "." + sport + ".json"))) {
            file = folder / (method + "." + moduleType + "." + sport + ".json");
        }

        // A game's discussion is kept here, sample comments first.
        if (service == "Comment" && (method == "getComments" || method == "addComments")) {
            // Held to the end of the branch, because the list, the next id and the loaded flag
            // belong together and several workers may serve comments at once.
            std::lock_guard<std::mutex> lock(mutex_);
            if (!commentsLoaded_) {
                // Set before the file is read, so the samples are loaded once, and a missing or
                // unreadable file is not tried again.
                commentsLoaded_ = true;
                auto sample = readWhole(folder / "getComments.json");
                Json answer = sample ? Json::parse(fillIn(*sample, host(), worldNow_), nullptr, false) : Json();
                if (answer.is_object() && answer.contains("data") && answer["data"].is_array()) {
                    for (const Json& c : answer["data"]) {
                        if (!c.is_object()) continue;
                        const long long id = c.value("commentId", 0LL);
                        comments_.push_back({id, parameterText(c, "bizId"), c.dump()});
                        // Keeps the next id above the sample ids, so a new comment cannot share an
                        // id with them.
                        nextCommentId_ = std::max(nextCommentId_, id + 1);
                    }
                }
                // Readers page by ascending id. After this sort, new comments have higher ids than
                // those before them, so adding at the end keeps the order.
                std::sort(comments_.begin(), comments_.end(),
                          [](const Comment& a, const Comment& b) { return a.id < b.id; });
            }
            const std::string bizId = parameterText(request, "bizId");
            if (method == "addComments") {
                const std::string content = parameterText(request, "content");
                // A comment with the refused word gets code 700 and is not stored, and no id is
                // used up.
                if (content.find(kRefusedWord) != std::string::npos) {
                    res.set_content(Json{{"code", 700}, {"message", "敏感词"}}.dump(), "application/json");
                    return;
                }
                const long long id = nextCommentId_++;
                std::string alias = parameterText(request, "alias");
                Json c = {{"commentId", id},
                          {"content", content},
                          {"createTime", localText(static_cast<std::time_t>(realWallNow()), "%Y-%m-%d %H:%M:%S")},
                          {"alias", alias.empty() ? "游客" : alias},
                          {"userId", parameterText(request, "userId")},
                          {"deviceId", parameterText(request, "deviceId")},
                          {"commentType", "3"},
                          {"bizId", bizId},
                          {"bizName", parameterText(request, "bizName")},
                          {"photoUrl", world_->userPhoto(parameterText(request, "userId"))}};
                comments_.push_back({id, bizId, c.dump()});
                res.set_content(Json{{"code", 0}, {"message", "评论成功"}, {"data", {{"commentId", id}}}}.dump(),
                                "application/json");
                return;
            }
            // An absent cursor becomes 0. Comments come oldest first with ids above the cursor, so
            // a reader passes the last id it has and gets the next ones: after 12 and with size 2,
            // for instance, 13 and 14.
            const long long cursor = std::atoll(parameterText(request, "commentId").c_str());
            long long size = std::atoll(parameterText(request, "pageSize").c_str());
            if (size <= 0) size = 20;
            Json data = Json::array();
            for (const Comment& c : comments_) {
                // The discussions of all games share one list, so the id order has gaps within one
                // game; comparing with > instead of counting positions allows for that.
                if (c.bizId != bizId || c.id <= cursor) continue;
                if (static_cast<long long>(data.size()) >= size) break;
                data.push_back(Json::parse(c.json, nullptr, false));
            }
            res.set_content(Json{{"code", "0"}, {"message", "成功"}, {"data", data}}.dump(), "application/json");
            return;
        }

        // A game's events are made per request from the game's whole list.
        if (service == "QueryGameData" &&
            (method == "getAppGameEventDescrips" || method == "getFootballEventDescrips")) {
            const std::string gameId = parameterText(request, "gameId");
            // The game's own entry (the answer looks at no other).
            Json table = Json::object();
            if (Json entry = world_->gameEvents(method == "getFootballEventDescrips", gameId, sinceStart());
                !entry.is_null())
                table[gameId] = std::move(entry);
            // What a test added during the run follows the game's own events.
            {
                std::lock_guard<std::mutex> lock(mutex_);
                auto added = addedEvents_.find(gameId);
                auto status = gameStatuses_.find(gameId);
                // The entry is made when a test added an event or set a status, even if the game
                // has no events of its own; such a game then no longer gets the plain file.
                if (table.is_object() && (added != addedEvents_.end() || status != gameStatuses_.end())) {
                    Json& game = table[gameId];
                    if (!game.is_object()) game = Json::object();
                    if (!game.contains("eventDescrips") || !game["eventDescrips"].is_array())
                        game["eventDescrips"] = Json::array();
                    if (added != addedEvents_.end()) {
                        // Kept apart in "added" because eventsAnswer shows these at once, while
                        // the game's own events may come out over time.
                        for (const auto& e : added->second) game["added"].push_back(Json::parse(e));
                    }
                    if (status != gameStatuses_.end()) game["gameMixStatus"] = status->second;
                }
            }
            // A game without events of its own gets {method}.json.
            auto plain = readWhole(folder / (method + ".json"));
            // With neither an entry nor a plain file, eventsAnswer below still gives a successful
            // answer with no events.
            if (plain && !(table.is_object() && table.contains(gameId))) {
                res.set_content(fillIn(*plain, host(), worldNow_), "application/json");
                return;
            }
            std::string answer = eventsAnswer(table, request, sinceStart());
            res.set_content(fillIn(answer, host(), worldNow_), "application/json");
            return;
        }

        // One game's or one venue's answer ("gameId" or "stadiumId" among the
        // parameters; likewise "teamId", "leagueId" and "sportType") comes
        // from {method}.byGameId.json or {method}.byStadiumId.json, an object
        // from id to answer, when the data has it; an id it does not hold is
        // refused. An answer that is
        // a list holds pages: "pageIndex" N picks the N-th, and a page past
        // them the last (the answer past the last page).
        for (const auto& [key, refusal] : {std::pair<std::string, std::string>{"gameId", "比赛不存在"},
                                           std::pair<std::string, std::string>{"stadiumId", "场馆不存在"},
                                           std::pair<std::string, std::string>{"teamId", "球队不存在"},
                                           std::pair<std::string, std::string>{"leagueId", "联赛不存在"},
                                           std::pair<std::string, std::string>{"sportType", "运动类型不存在"}}) {
            std::string id = parameterText(request, key.c_str());
            // "gameId" gives {method}.byGameId.json. The first key in the list that has both a
            // parameter and such a file decides, so a request with a game and a stadium is
            // answered by game when both files exist.
            fs::path byId = folder / (method + ".by" + char(std::toupper(key[0])) + key.substr(1) + ".json");
            if (id.empty() || !fs::exists(byId)) continue;
            static const Json none = Json::object();
            // `kept` has to live as long as `table` refers to it: another request may replace the
            // shared value in the meantime.
            auto kept = parsedFile(byId);
            const Json& table = kept ? *kept : none;
            // A team's list of one state group ("gameStatus") is held under
            // "{teamId}.{gameStatus}".
            if (table.is_object() && plainWord(status) && table.contains(id + "." + status)) id += "." + status;
            // A game of the chain's later rounds: its game's of the data, made its own.
            std::optional<std::string> repeats;
            // An id missing from the table is not refused yet: the world may know the game as a
            // repeat of one in the data. If that one is missing as well, the refusal below
            // applies.
            if (key == "gameId" && table.is_object() && !table.contains(id)) {
                repeats = world_->repeatsGame(id, sinceStart());
                if (repeats && !table.contains(*repeats)) repeats.reset();
            }
            if (!table.is_object() || (!table.contains(id) && !repeats)) {
                res.set_content(envelope("1", refusal), "application/json");
                return;
            }
            // A copy, because the status and the page choice below change it, while the parsed
            // table is shared by other requests.
            Json answer = table[repeats ? *repeats : id];
            if (key == "gameId" && method == "getGame") {
                std::lock_guard<std::mutex> lock(mutex_);
                auto status = gameStatuses_.find(id);
                if (status != gameStatuses_.end() && answer.contains("data") && answer["data"].is_object() &&
                    answer["data"].contains("game") && answer["data"]["game"].is_object()) {
                    // A status set by a test goes over the one in the data, so the game itself and
                    // its event list report the same state.
                    answer["data"]["game"]["gameMixStatus"] = status->second;
                }
            }
            if (answer.is_array()) {
                if (answer.empty()) return fail(404, "no sample answer for " + service + "/" + method);
                long long page = 1;
                const std::string pageText = parameterText(request, "pageIndex");
                if (!pageText.empty()) page = std::max(1LL, std::atoll(pageText.c_str()));
                // Of three pages, index 1 picks the first and index 5 gives min(4, 2) = 2, the
                // last. Absent, zero and negative indexes have been raised to page 1, so the
                // subtraction cannot fall below zero.
                const size_t index = std::min(static_cast<size_t>(page - 1), answer.size() - 1);
                answer = answer[index];
            }
            if (repeats) {
                // The marks are filled in first, so that asRepeat works on real dates and
                // addresses when it turns the answer into that of the requested game.
                Json sent = Json::parse(fillIn(answer.dump(), host(), worldNow_), nullptr, false);
                world_->asRepeat(sent, id, sinceStart());
                res.set_content(sent.dump(), "application/json");
                return;
            }
            res.set_content(fillIn(answer.dump(), host(), worldNow_), "application/json");
            return;
        }

        // Reached by requests that no case above has answered. A missing file is a 404 that names
        // the method, which shows which sample is lacking.
        auto text = readWhole(file);
        if (!text) return fail(404, "no sample answer for " + service + "/" + method);
        *text = fillIn(std::move(*text), host(), worldNow_);
        if ((service == "Auth" && method == "loginUser") || (service == "Account" && method == "registerUser")) {
            Json answer = Json::parse(*text, nullptr, false);
            std::string token = textAt(answer, "data", "token");
            if (!token.empty()) {
                std::lock_guard<std::mutex> lock(mutex_);
                // Remembered, so that a later validateToken accepts the token that this answer
                // handed out.
                issuedTokens_.insert(token);
            }
        }
        res.set_content(*text, "application/json");
    };
    // Requests that the world handles as writes are answered by it at once. The others get the
    // data file's answer with the user's changes laid over it. The "+" after the slash accepts
    // doubled slashes, as arise when a path is joined to a base that ends in one.
    s.Post(R"(/api/+([^/]+)/([^/]+))", serve([this, api](const httplib::Request& req, httplib::Response& res) {
               const std::string service = req.matches[1], method = req.matches[2];
               Json request = Json::parse(req.body, nullptr, false);
               if (safeSegment(service) && safeSegment(method)) {
                   if (auto answer = world_->write(service, method, request)) {
                       // A registration's or a login's token counts as issued.
                       if (const std::string token = textAt(*answer, "data", "token"); !token.empty()) {
                           std::lock_guard<std::mutex> lock(mutex_);
                           issuedTokens_.insert(token);
                       }
                       // Texts sent by the client may hold invalid UTF-8; the replace handler
                       // keeps dump from throwing on it.
                       res.set_content(answer->dump(-1, ' ', false, Json::error_handler_t::replace),
                                       "application/json");
                       return;
                   }
               }
               api(req, res);
               // The library leaves -1 until a status is set, so -1 and 200 both mean success
               // here. A failure keeps its envelope unchanged.
               if (res.status != 200 && res.status != -1) return;
               Json answer = Json::parse(res.body, nullptr, false);
               // A body that is no JSON is sent on as it stands, since nothing can be laid over
               // it.
               if (answer.is_discarded()) return;
               world_->read(service, method, request, answer, sinceStart());
               res.set_content(answer.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
           }));

    // The log upload.
    s.Post(R"(/logapi/.*)", serve([](const httplib::Request&, httplib::Response& res) {
               res.set_content("{\"code\":\"0\"}", "application/json");
           }));

    // The in-house monitoring collector: takes any packet with status 200
    // (a fixed answer for "/_rilo.app" gives another status).
    s.Post("/_rilo.app", serve([](const httplib::Request&, httplib::Response& res) {
               res.status = 200;
               res.set_content("", "text/plain");
           }));

    // The live stream: a sliding window over the generated segments, at
    // its own address and at the lower quality's ("_550" after it), which
    // is the same stream here.
    s.Get(R"(/static/live/index\.m3u8(_550)?)", serve([this](const httplib::Request&, httplib::Response& res) {
              // The number of the first listed segment follows from the clock alone, so no state
              // is kept between requests: 7 seconds after the start it is floor(7 / 2) = 3, and 3,
              // 4 and 5 are listed.
              long long seq = static_cast<long long>(std::floor((realWallNow() - liveStart_) / kLiveSegmentSeconds));
              if (seq < 0) seq = 0;
              std::ostringstream m;
              m << "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" << static_cast<int>(kLiveSegmentSeconds) << "\n"
                << "#EXT-X-MEDIA-SEQUENCE:" << seq << "\n"
                << "#EXT-X-DISCONTINUITY-SEQUENCE:" << seq / kLiveSegments << "\n";
              for (long long k = seq; k < seq + kLiveWindow; ++k) {
                  // The time stamps inside the media jump back where the source repeats, and
                  // players need a mark there. A first segment on the boundary gets none, because
                  // the count above already includes it.
                  if (k != seq && k % kLiveSegments == 0) m << "#EXT-X-DISCONTINUITY\n";
                  // Gives each segment its wall-clock time: segment 3 starts 6 seconds after
                  // liveStart_.
                  m << "#EXT-X-PROGRAM-DATE-TIME:" << isoTime(liveStart_ + k * kLiveSegmentSeconds) << "\n"
                    << "#EXTINF:" << kLiveSegmentSeconds << ",\n"
                    << "seg" << k << ".ts\n";
              }
              // The playlist changes every 2 seconds; a stored copy would hold the player at old
              // segments.
              res.set_header("Cache-Control", "no-cache");
              res.set_content(m.str(), "application/vnd.apple.mpegurl");
          }));

    // Static files: the data folder's static/, then the generated media.
    s.Get(R"(/static/(.+))", serve([this](const httplib::Request& req, httplib::Response& res) {
              std::string rel = req.matches[1];
              auto relPath = safeRelative(rel);
              if (!relPath) {
                  res.status = 404;
                  return;
              }
              // A picture the program sent.
              if (rel.rfind("upload/", 0) == 0) {
                  // The 7 is the length of "upload/". Uploaded pictures are held by the world, so
                  // this path returns without looking at the folders.
                  if (auto bytes = world_->upload(rel.substr(7))) {
                      res.set_content(std::move(*bytes), "image/png");
                  } else {
                      res.status = 404;
                      res.set_content("not found", "text/plain");
                  }
                  return;
              }
              fs::path file;
              fs::path candidates[] = {fs::path(options_.dataDir) / "static" / *relPath,
                                       fs::path(options_.mediaDir) / *relPath};
              // Live segment N is the generated segment N modulo their count.
              if (relPath->parent_path() == "live" && rel.rfind("live/seg", 0) == 0 && relPath->extension() == ".ts") {
                  // Drops "seg" from the name: "seg14" gives "14", and 14 % 6 = 2 leads to the
                  // file seg2.ts. The playlist counts on without end, while six files exist.
                  std::string number = relPath->stem().string().substr(3);
                  if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
                      long long k = std::atoll(number.c_str());
                      candidates[1] = fs::path(options_.mediaDir) / "live" /
                                      ("seg" + std::to_string(k % kLiveSegments) + ".ts");
                  }
              }
              // The data folder comes first, so a file placed there hides a generated one of the
              // same name.
              for (const auto& c : candidates) {
                  std::error_code ec;
                  if (fs::is_regular_file(c, ec)) {
                      file = c;
                      break;
                  }
              }
              if (file.empty()) {
                  res.status = 404;
                  res.set_content("not found", "text/plain");
                  return;
              }
              auto data = readWhole(file);
              if (!data) {
                  res.status = 500;
                  return;
              }
              std::error_code ec;
              auto mtime = fs::last_write_time(file, ec);
              auto sys = std::chrono::file_clock::to_sys(mtime);
              std::time_t t = std::chrono::system_clock::to_time_t(
                  std::chrono::time_point_cast<std::chrono::seconds>(sys));
              // Made of size and time, so the tag changes when the file does: 500 bytes written at
              // second 1000 give "500-1000" in quotes. A client can use it to see whether a
              // partial download still fits.
              std::string etag = "\"" + std::to_string(data->size()) + "-" + std::to_string(t) + "\"";
              res.set_header("ETag", etag);
              res.set_header("Last-Modified", httpDate(t));
              std::string type = contentTypeFor(file);
              // A page without an extension (the forum's, the mobile site's): HTML.
              if (file.extension().empty() && !data->empty() && (*data)[0] == '<') type = "text/html; charset=utf-8";
              if (ignoreRanges_) {
                  // The whole file, whatever the request's range: the server
                  // library would cut the answer to the range it parsed.
                  const_cast<httplib::Request&>(req).ranges.clear();
                  res.status = 200;
                  res.set_content(std::move(*data), type.c_str());
                  return;
              }
              res.set_header("Accept-Ranges", "bytes");

              // Test knobs: "rate" (bytes a second) slows the answer down,
              // "failAfter" (bytes) drops the connection after that many.
              double rate = req.has_param("rate") ? std::atof(req.get_param_value("rate").c_str()) : 0;
              long long failAfter = req.has_param("failAfter") ? std::atoll(req.get_param_value("failAfter").c_str())
                                                               : -1;
              // Without a test knob the data goes out in one piece, and the library cuts out a
              // requested range itself.
              if (rate <= 0 && failAfter < 0) {
                  res.set_content(std::move(*data), type.c_str());
                  return;
              }
              // The provider runs after this handler has returned, so the bytes and the counter
              // `sent` are held by shared pointers.
              auto shared = std::make_shared<std::string>(std::move(*data));
              size_t total = shared->size();
              res.set_content_provider(total, type.c_str(),
                                       [this, shared, rate, failAfter, sent = std::make_shared<long long>(0)](
                                           size_t offset, size_t length, httplib::DataSink& sink) {
                                           // At most 16384 bytes go out at a time. With rate 8192
                                           // each full piece is preceded by a wait of 2 seconds,
                                           // which stop() can cut short.
                                           size_t chunk = std::min<size_t>(length, 16384);
                                           // `sent` counts the bytes of this answer, while
                                           // `offset` is a place in the file and starts higher for
                                           // a range. With failAfter 20000 the pieces are 16384
                                           // and 3616 bytes; the next call returns false, which
                                           // drops the connection.
                                           if (failAfter >= 0 && *sent >= failAfter) return false;
                                           if (failAfter >= 0)
                                               chunk = std::min<size_t>(chunk, static_cast<size_t>(failAfter - *sent));
                                           if (rate > 0 && !waitOrStop(chunk / rate)) return false;
                                           if (!sink.write(shared->data() + offset, chunk)) return false;
                                           *sent += static_cast<long long>(chunk);
                                           return true;
                                       });
          }));

    // Anything else: recorded, then "not found" (or the fixed answer).
    auto notFound = serve([](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content(envelope("404", "not found"), "application/json");
    });
    // Added after the other routes, since ".*" matches each path and would otherwise take requests
    // meant for them.
    s.Get(".*", notFound);
    s.Post(".*", notFound);
    s.Put(".*", notFound);
    s.Delete(".*", notFound);
    s.Patch(".*", notFound);
    s.Options(".*", notFound);
}

// Runs before each wrapped handler: records the request, then gives the oversized or the fixed
// answer if one is set. Returns true when `res` is complete and the handler must not run.
bool LocalService::common(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    // The query is taken from the raw target, so a test sees it as it was sent.
    auto q = req.target.find('?');
    if (q != std::string::npos) r.query = req.target.substr(q + 1);
    for (const auto& [k, v] : req.headers) {
        // The server library's own notes about the connection.
        if (k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" || k == "LOCAL_PORT") continue;
        r.headers.emplace_back(k, v);
    }
    r.body = req.body;
    r.remotePort = req.remote_port;
    // Recorded before an answer is chosen, so requests that get a delayed, fixed or cut-off answer
    // are listed too.
    record(r);

    // Goes before the fixed answers, so while a size is set the wrapped routes all give the
    // oversized answer.
    if (size_t huge = hugeAnswerBytes_.load(); huge > 0) {
        res.status = 200;
        struct Shape {
            std::string head, unit, tail;
        };
        // Static, because the provider below keeps a reference and runs after this function has
        // returned.
        static const Shape text{"{\"code\":\"0\",\"pad\":\"", "x", "\"}"};
        static const Shape objects{"{\"code\":\"0\",\"data\":[{}", ",{}", "]}"};
        const Shape& shape = hugeEmptyObjects_.load() ? objects : text;
        res.set_chunked_content_provider("application/json", [huge, &shape](size_t offset, httplib::DataSink& sink) {
            // Whole units of filler, blanks for what is left before the tail.
            static const size_t kChunk = 64 * 1024;
            // The offset is the number of bytes written so far, so the calls follow one another
            // without extra state: the head at 0, then filler, then the tail, and done() once
            // `huge` is reached.
            if (offset == 0) return sink.write(shape.head.data(), shape.head.size());
            if (offset >= huge) {
                sink.done();
                return true;
            }
            size_t left = huge - offset;
            if (left <= shape.tail.size()) return sink.write(shape.tail.data(), left);
            // Room for the tail is kept back, so the closing characters land exactly at the end
            // and the JSON stays valid.
            size_t room = std::min(kChunk, left - shape.tail.size());
            size_t units = room / shape.unit.size();
            std::string chunk;
            chunk.reserve(room);
            for (size_t i = 0; i < units; ++i) chunk += shape.unit;
            // The unit ",{}" has 3 bytes. With 4 bytes left and a tail of 2, the room of 2 holds
            // no unit, and two blanks fill it; an empty chunk would make no progress.
            if (chunk.empty()) chunk.assign(room, ' ');
            return sink.write(chunk.data(), chunk.size());
        });
        return true;
    }

    // Copied out under the lock, so the delay below does not block other requests, and a test may
    // change the answers meanwhile.
    std::optional<Answer> fixed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = answers_.find(req.path); it != answers_.end()) fixed = it->second;
    }
    if (!fixed) return false;
    // A wait cut short by stop() ends with 503 instead of the fixed answer.
    if (fixed->delaySeconds > 0 && !waitOrStop(fixed->delaySeconds)) {
        res.status = 503;
        return true;
    }
    res.status = fixed->status;
    for (const auto& [name, value] : fixed->headers) res.set_header(name, value);
    std::string body = fixed->body;
    // Fixed bodies may hold the same marks as the data files. They are filled in before the length
    // is compared, since a mark and its text differ in size.
    body = fillIn(std::move(body), host(), worldNow_);
    // The server library cuts the part a Range asks for out of the body and
    // names it in Content-Range.
    if (fixed->ranges && !req.ranges.empty()) res.status = 206;
    // Announces more bytes than the body has. An empty body is left out, because the repetition
    // below takes the offset modulo its size.
    if (fixed->announcedLength > static_cast<long long>(body.size()) && !body.empty()) {
        auto shared = std::make_shared<std::string>(std::move(body));
        // Sends the real body, keeps the connection open for the given time and then drops it, so
        // the client sees an answer that stalls and breaks off before the announced length.
        if (fixed->dropAfterSeconds >= 0) {
            const double hold = fixed->dropAfterSeconds;
            res.set_content_provider(static_cast<size_t>(fixed->announcedLength), fixed->contentType.c_str(),
                                     [this, shared, hold](size_t offset, size_t length, httplib::DataSink& sink) {
                                         if (offset < shared->size())
                                             return sink.write(shared->data() + offset,
                                                               std::min(length, shared->size() - offset));
                                         waitOrStop(hold);
                                         return false;
                                     });
            return true;
        }
        res.set_content_provider(static_cast<size_t>(fixed->announcedLength), fixed->contentType.c_str(),
                                 [shared](size_t offset, size_t length, httplib::DataSink& sink) {
                                     // Without a drop time the body is repeated up to the
                                     // announced length or this limit, whichever comes first; the
                                     // data is made on the way, so a large announced size needs no
                                     // memory.
                                     if (offset >= static_cast<size_t>(kMostAnnouncedBytes)) return false;
                                     // A body of 10 bytes at offset 25 goes on at its byte 5 and
                                     // sends at most the 5 bytes up to its end; the next call
                                     // starts it over.
                                     size_t at = offset % shared->size();
                                     size_t n = std::min({length, shared->size() - at, size_t{64} * 1024});
                                     return sink.write(shared->data() + at, n);
                                 });
        return true;
    }
    res.set_content(body, fixed->contentType.c_str());
    return true;
}

std::string LocalService::fillIn(std::string text, const std::string& host, double now) {
    // The host is put in first, by plain replacement, because dateMark does not know the name; the
    // loop below then has date marks left to deal with.
    replaceAll(text, "{{HOST}}", host);
    std::time_t t = static_cast<std::time_t>(std::floor(now));
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (;;) {
        size_t open = text.find("{{", pos);
        if (open == std::string::npos) break;
        size_t close = text.find("}}", open + 2);
        // Without a closing pair there can be no further mark, so the rest of the text is copied
        // unchanged after the loop.
        if (close == std::string::npos) break;
        out.append(text, pos, open - pos);
        if (auto filled = dateMark(text.substr(open + 2, close - open - 2), t)) {
            out += *filled;
            pos = close + 2;
        } else {
            out += '{';  // not a mark; a mark may start at the next brace
            // Moving on by one brace finds marks that follow an extra one: in "{{{DAY+0}}" the
            // first try reads "{DAY+0" and fails, the second reads "DAY+0". Nested JSON braces
            // pass through unchanged in the same way.
            pos = open + 1;
        }
    }
    out.append(text, pos, std::string::npos);
    return out;
}

LocalService& startForProcess(const LocalService::Options& options) {
    // Not deleted here, so the returned reference stays valid until the process ends, whatever the
    // order in which static objects are destroyed.
    auto* service = new LocalService(options);
    // Nothing useful can run without the service, so a failed start ends the process instead of
    // handing back a service with no port.
    if (!service->start()) std::abort();
    return *service;
}

// Makes a bare socket on the loopback interface for tests that need a peer with special behaviour.
// The caller owns the returned descriptor and gets the chosen port through `port`.
int bindLoopback(int backlog, int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // The port field stays 0, which lets the system choose a free port; getsockname below reads
    // back which one it was.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // With a backlog of 0 the socket is bound but does not listen, so the port is taken while
    // connections to it are refused.
    if (backlog > 0) ::listen(fd, backlog);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    // The address holds the port in network byte order; callers get it as an ordinary number.
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace kqservice
