#pragma once
// Where the replay player's related list comes from, by the place it was
// opened from: the charts (the last 7 days' clips of the sport), a game's
// clips, a team's videos of a game, a league's videos, a game's full
// playbacks or a venue's videos. It names the request and reads its answer's
// entries as the wide record (Model), whatever record the operation's own
// row names.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

struct KQOperation;
class KQHttpHelper;
class Model;

struct KQRelatedVideoSource {
    using Models = std::vector<std::shared_ptr<Model>>;
    enum class Kind { Charts, Game, Team, League, PlayBack, Venue };

    Kind kind = Kind::Venue;
    std::string gameId, teamId, leagueId, stadiumId, clientId;
    // The signed-in user's id (none when signed out).
    std::optional<std::string> userId;

    // The kind of the player's origin flags, tested in this order: origin 0
    // (the charts), a game's clips, a team's, a league's, a playback, else a
    // venue's.
    static Kind kindOf(unsigned origin, bool isGame, bool isTeam, bool isLeague, bool isPlayBack);

    const KQOperation& operation() const;
    platform::Json params() const;
    // Sends the request on `helper`: `delivered` gets the entries of the
    // answer (none when it holds none, or when the service refused the
    // request); `failed` runs when no answer came or it was not the
    // service's.
    void send(KQHttpHelper& helper, std::function<void(Models&)> delivered, std::function<void()> failed) const;
};
