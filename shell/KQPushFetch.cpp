// The push messages' fetches and alert text.

#include "shell/KQPushFetch.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQPlayerModel.h"
#include "foundation/KQUtility.h"

using platform::Json;

namespace {
// The alert text with its "%XX" escapes decoded.
std::string decodedAlert(const std::string& text) { return kqmodel::unescapedText(text).value_or(text); }
}  // namespace

// The alert may be a plain string or an object whose "body" holds the text; an alert of another
// type, or a payload without "aps", leaves the text empty.
std::string KQPushFetch::alertText(const Json& payload) {
    std::string text;
    if (const Json* aps = platform::jsonFind(payload, "aps")) {
        if (const Json* alert = platform::jsonFind(*aps, "alert")) {
            if (alert->is_string()) text = decodedAlert(alert->get<std::string>());
            else if (alert->is_object()) text = decodedAlert(platform::jsonText(*alert, "body"));
        }
    }
    return text;
}

// The model is adjusted in place before `done` sees it, so callers get names that are ready to
// show and need not convert them again.
void KQPushFetch::game(const std::string& gameId, std::function<void(std::shared_ptr<KQCompetitionModel>)> done) {
    auto request = std::make_shared<KQHttpHelper>();
    request->send(
        kqop::getGame, Json{{"gameId", gameId}, {"clientId", KQUtility::clientId()}},
        [done](std::shared_ptr<KQCompetitionModel>& model) {
            // A null model ends here without calling `done`, so to the caller it looks the same as
            // a failed request.
            if (!model) return;
            // Either team may be absent and is then skipped. The shown name is worked out from the
            // full and the brief name together and replaces the full one.
            if (const auto& home = model->homeTeam())
                home->setTeamName(KQUtility::getHomeTeamName(home->teamName(), home->teamNameBrief()));
            if (const auto& guest = model->guestTeam())
                guest->setTeamName(KQUtility::getGuestTeamName(guest->teamName(), guest->teamNameBrief()));
            // The league's own game type is overwritten with the game's, so code that reads only
            // the league sees the type of this game.
            if (const auto& league = model->league()) league->setGameType(model->gameType());
            done(model);
        },
        [](const KQApiError&) {});
}

// Hands the answer on as it arrives, without the null check that game() makes.
void KQPushFetch::player(const std::string& teamId, const std::string& playerId,
                         std::function<void(std::shared_ptr<KQPlayerModel>)> done) {
    auto request = std::make_shared<KQHttpHelper>();
    // A null or malformed player counts as an absent one: an empty record.
    request->send(
        kqop::getTeamPlayerInfo, Json{{"teamId", teamId}, {"playerId", playerId}},
        [done](std::shared_ptr<KQPlayerModel>& player) { done(player); }, [](const KQApiError&) {});
}

// `done` also runs for a squad with no players, so an empty list means an answer came, while
// silence means the request failed.
void KQPushFetch::squad(const std::string& teamId,
                        std::function<void(std::vector<std::shared_ptr<KQPlayerModel>>)> done) {
    auto request = std::make_shared<KQHttpHelper>();
    request->send(
        kqop::getTeamPlayers, Json{{"teamId", teamId}},
        [done](std::vector<std::shared_ptr<KQPlayerModel>>& players) {
            // Null entries are dropped and the order is kept: A, null, B becomes A, B. Callers can
            // use the entries without checking them.
            std::vector<std::shared_ptr<KQPlayerModel>> squad;
            for (const auto& player : players)
                if (player) squad.push_back(player);
            done(std::move(squad));
        },
        [](const KQApiError&) {});
}
