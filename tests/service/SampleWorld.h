#pragma once
// What the user does through the local service, kept for as long as it runs:
// an in-memory state over the committed data files. A request that writes
// (a team created or edited, a favourite added or removed, a join request or
// its answer, a profile change, a photo) changes the state; the answers of
// the requests that read the lists it changed are then made from that state,
// as a real service's are. `kWrites` in SampleWorld.cpp is the one place that
// says which write changes which lists.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kqservice {

using Json = nlohmann::json;

// A request parameter of the envelope's body (or of a body without
// envelope) written as text: a text as it is, a whole number in decimal;
// "" when absent.
std::string parameterText(const Json& request, const char* name);

// Base64 text (line breaks and blanks allowed) as bytes; nothing when it is
// not Base64.
std::optional<std::string> decodeBase64(std::string text);

// A game of the events tables (getAppGameEventDescrips.byGameId.json): the
// events out `sinceStart` seconds after the service started. A game whose
// events come out over time ("releasing") has those whose "releaseAt" (the
// second after the start) has come, without that key; another game all.
Json eventsOut(const Json& game, double sinceStart);
// Its state code then: for a game whose events come out over time,
// "beforeState" (when it has one) before its first event is out, "endState"
// once its last is, its "gameMixStatus" otherwise.
std::string stateAt(const Json& game, double sinceStart);

class SampleWorld {
public:
    // `fillIn` turns a data file's text into the text as sent (the service's
    // address and the date marks).
    SampleWorld(std::string dataDir, std::function<std::string(std::string)> fillIn);

    // A request that changes the world: changes it and gives the answer;
    // nothing for a request that does not write.
    std::optional<Json> write(const std::string& service, const std::string& method, const Json& request);
    // An answer of the data files made to agree with what the user did (it
    // may be replaced whole, e.g. a team the user created). `sinceStart` is
    // the seconds since the service started (a live game's events come out
    // over time, and its score with them).
    void read(const std::string& service, const std::string& method, const Json& request, Json& answer,
              double sinceStart);

    // Reads the games played out while the service runs (the events
    // tables, the largest files) once, before the first request: otherwise
    // the first answers, whatever they are, wait for them behind the
    // world's lock.
    void prepare();

    // A game's entry of the events tables (basketball's, then football's; or
    // football's only): its state and events as the data hold them (a game
    // of the chain's later rounds `sinceStart` seconds after the start as its
    // own); null for a game without one.
    Json gameEvents(bool football, const std::string& gameId, double sinceStart);

    // The chain of games played out one after the other begins again as its
    // last ends, its games under new ids, for as long as the service runs.
    // The game of the data an id of a later round repeats (once it is
    // listed); nothing for another id.
    std::optional<std::string> repeatsGame(const std::string& gameId, double sinceStart);
    // An answer about that game of the data (as sent) made the later
    // round's: its ids and its moments.
    void asRepeat(Json& answer, const std::string& gameId, double sinceStart);

    // The games of one sport and state group answer none (a test's), or
    // again the games as they stand.
    void setNoGames(const std::string& sportType, const std::string& gameStatus, bool none);

    // The photo of a user as the service knows it now (the sample user's
    // changes with setUserPhoto); null for another user.
    Json userPhoto(const std::string& userId);
    // A picture sent by the program (a photo, a team logo), served under
    // /static/upload/NAME; nothing when there is none of that name.
    std::optional<std::string> upload(const std::string& name);

    // The lists each write changes, "Service/method" to "Service/method"s.
    static const std::map<std::string, std::vector<std::string>>& changes();

    struct State;

private:
    std::string dataDir_;
    std::function<std::string(std::string)> fillIn_;
    std::mutex mutex_;
    std::shared_ptr<State> state_;
};

}  // namespace kqservice
