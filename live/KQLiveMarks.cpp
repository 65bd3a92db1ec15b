// The live player's praise and favourite requests.

#include "live/KQLiveMarks.h"

#include "api/KQHttpHelper.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"

using namespace platform;

namespace {

Json liveFavouriteParams(const std::string& gameId) {
    Json params = {{"bizId", gameId}, {"bizType", "3"}, {"clientId", KQUtility::clientId()}};
    // Without a login the key is left out altogether, so the request then carries only the game,
    // the type and the client id.
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    return params;
}

}  // namespace

void KQLiveMarks::praise(const std::string& gameId, bool add, Done done) {
    // Made at the first praise and kept, so later praises and withdrawals go through the same
    // helper.
    if (!praiseHelper_) praiseHelper_ = KQHttpHelper::create();
    const Json params = {{"bizId", gameId}, {"clientId", KQUtility::clientId()}, {"bizType", "2"}};
    praiseHelper_->send(
        add ? kqop::addBizPraise : kqop::removeBizPraise, params, [done](std::string&) { done(true); },
        [done](const KQApiError& error) {
            // A failure without an answer leaves `done` uncalled, so a caller cannot count on
            // hearing back from each praise.
            if (error.answered()) done(false);
        });
}

void KQLiveMarks::favourite(const std::string& gameId, bool add, Done done) {
    if (!collectHelper_) collectHelper_ = KQHttpHelper::create();
    collectHelper_->send(
        add ? kqop::addBizFavorite : kqop::removeBizFavorite, liveFavouriteParams(gameId),
        [done](bool& confirmed) { done(confirmed); },
        [done](const KQApiError& error) {
            // Here a transfer that got no answer does report false, so the caller can undo its
            // mark.
            if (!error.cancelled()) done(false);
        });
}
