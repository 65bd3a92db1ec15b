// The replay player's related list: its request and its answer.

#include "replay/KQRelatedVideoSource.h"

#include "api/KQAnswer.h"
#include "api/KQHttpHelper.h"
#include "api/KQOperations.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"

using platform::Json;

namespace {
// The text after the last blank (the time of a "date time").
std::string sourceAfterLastBlank(const std::string& text) {
    // "2015-03-01 19:30" gives "19:30", while text with no blank, or empty text, comes back whole.
    // A second pass over its own result therefore changes nothing.
    size_t blank = text.rfind(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

using SourceDelivered = std::function<void(KQRelatedVideoSource::Models&)>;
using SourceFailed = std::function<void()>;

// Sends `operation` and reads the entries of its answer where `Entries`
// names them; `adjust` (when given) then changes each entry.
template <typename Entries>
void sendForEntries(KQHttpHelper& helper, const KQOperation& operation, const Json& params, SourceDelivered delivered,
                    SourceFailed failed, void (*adjust)(Model&) = nullptr) {
    // Both callbacks hold copies of `delivered` and `failed`, so they stay valid if the answer
    // comes after this call has returned. Either may be empty, hence the tests before each call.
    helper.sendChecked(
        operation, params,
        [delivered, adjust](const Json& answer) {
            KQRelatedVideoSource::Models list = Entries::from(answer);
            if (adjust)
                for (auto& entry : list) adjust(*entry);
            if (delivered) delivered(list);
        },
        [delivered, failed](const KQApiError& error) {
            // A refusal holds no entries.
            if (error.kind == KQErrorKind::Refused) {
                // A named list is needed because `delivered` takes a non-const reference, to which
                // a temporary would not bind.
                KQRelatedVideoSource::Models none;
                if (delivered) delivered(none);
            } else if (failed) {
                failed();
            }
        });
}

// A league's videos show their times of day.
void sourceLeagueTimes(Model& entry) {
    entry.setStartTime(sourceAfterLastBlank(entry.startTime()));
    entry.setEndTime(sourceAfterLastBlank(entry.endTime()));
}
}  // namespace

// Flags may overlap and the first match wins: origin 0 with isTeam set is still Charts, and origin
// 3 with both isGame and isLeague set is Game.
KQRelatedVideoSource::Kind KQRelatedVideoSource::kindOf(unsigned origin, bool isGame, bool isTeam, bool isLeague,
                                                        bool isPlayBack) {
    if (origin == 0) return Kind::Charts;
    if (isGame) return Kind::Game;
    if (isTeam) return Kind::Team;
    if (isLeague) return Kind::League;
    if (isPlayBack) return Kind::PlayBack;
    return Kind::Venue;
}

const KQOperation& KQRelatedVideoSource::operation() const {
    switch (kind) {
        case Kind::Charts: return kqop::getVideoClipsByDay;
        case Kind::Game: return kqop::getGameClips;
        case Kind::Team: return kqop::getGameOverVideoClips;
        case Kind::League: return kqop::getVideoesByLeagueId;
        case Kind::PlayBack: return kqop::getPlayBackVideoClips;
        case Kind::Venue: break;
    }
    return kqop::getStadiumOverview;
}

// A case that returns leaves the user's id out of the request (Charts, Team, PlayBack). A case
// that breaks goes on to the end, where the id is added if there is one (Game, League, Venue).
Json KQRelatedVideoSource::params() const {
    Json params;
    switch (kind) {
        case Kind::Charts:
            return {
                {"day", "7"}, {"pageSize", "20"}, {"sportType", KQUtility::getCurrentSportType()}, {"pageIndex", "1"}};
        case Kind::Game: params = {{"gameId", gameId}, {"clientId", clientId}}; break;
        case Kind::Team:
            return {
                {"gameId", gameId}, {"teamId", teamId}, {"displayFlag", "0"}, {"pageSize", "50"}, {"pageIndex", "1"}};
        case Kind::League: params = {{"leagueId", leagueId}, {"pageIndex", "1"}, {"pageSize", "50"}}; break;
        case Kind::PlayBack: return {{"gameId", gameId}};
        case Kind::Venue:
            params = {{"stadiumId", stadiumId}, {"pageSize", "50"}, {"pageIndex", "1"}, {"clientId", clientId}};
            break;
    }
    if (userId) params["userId"] = *userId;
    return params;
}

// The request, its parameters and the key its entries are read under all follow from `kind`, in
// three separate switches. A new kind needs a case in each, or it falls through to the venue's
// handling.
void KQRelatedVideoSource::send(KQHttpHelper& helper, std::function<void(Models&)> delivered,
                                std::function<void()> failed) const {
    const KQOperation& op = operation();
    const Json p = params();
    switch (kind) {
        case Kind::Charts:
            return sendForEntries<kqanswer::List<Model, "clipVideoDTOList">>(helper, op, p, delivered, failed);
        case Kind::Game: return sendForEntries<kqanswer::List<Model, "videoClipses">>(helper, op, p, delivered, failed);
        case Kind::Team:
        case Kind::PlayBack:
            return sendForEntries<kqanswer::List<Model, "videoList">>(helper, op, p, delivered, failed);
        case Kind::League:
            // League entries are read without a key name, and this is the one kind whose entries
            // are adjusted before delivery.
            return sendForEntries<kqanswer::List<Model>>(helper, op, p, delivered, failed, sourceLeagueTimes);
        case Kind::Venue: break;
    }
    sendForEntries<kqanswer::List<Model, "videos">>(helper, op, p, delivered, failed);
}
