// The live player's praise and favourite requests.

#include "live/KQLiveMarks.h"

#include "api/KQHttpHelper.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"

using namespace platform;

namespace {

Json liveFavouriteParams(const std::string& gameId) {
    Json params = {{"bizId", gameId}, {"bizType", "3"}, {"clientId", KQUtility::clientId()}};
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    return params;
}

// Success only when "code" is the number 0.
bool liveCodeIsNumberZero(const Json& answer) {
    const Json* code = jsonFind(answer, "code");
    return code && code->is_number() && jsonInt(*code, -1) == 0;
}

}  // namespace

void KQLiveMarks::praise(const std::string& gameId, bool add, Done done) {
    if (!praiseHelper_) praiseHelper_ = KQHttpHelper::create();
    const Json params = {{"bizId", gameId}, {"clientId", KQUtility::clientId()}, {"bizType", "2"}};
    praiseHelper_->send(
        add ? kqop::addBizPraise : kqop::removeBizPraise, params,
        [done](int, Json& answer) { done(jsonText(answer, "code") == "0"); }, [](int, const URLError&) {});
}

void KQLiveMarks::favourite(const std::string& gameId, bool add, Done done) {
    if (!collectHelper_) collectHelper_ = KQHttpHelper::create();
    collectHelper_->send(
        add ? kqop::addBizFavorite : kqop::removeBizFavorite, liveFavouriteParams(gameId),
        [done](int, Json& answer) { done(liveCodeIsNumberZero(answer)); },
        [done](int, const URLError& error) {
            if (error.code != kURLErrorCancelled) done(false);
        });
}
