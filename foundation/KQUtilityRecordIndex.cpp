// The logged-in user's record index of each sport, kept in memory and
// fetched from the service on request.

#include "api/KQHttpHelper.h"
#include "api/models/KQPlayerRecordIndexModel.h"
#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"
#include "platform/core/Log.h"

using platform::Json;

namespace {

struct RecordIndexes {
    std::shared_ptr<KQPlayerRecordIndexModel> basketball;
    std::shared_ptr<KQPlayerRecordIndexModel> football;
    std::shared_ptr<KQPlayerRecordIndexModel> other;
};

RecordIndexes& indexes() {
    static RecordIndexes r;
    return r;
}

}  // namespace

void kqstate::dropPersonalRecordIndexes() {
    indexes().basketball.reset();
    indexes().football.reset();
}

void kqstate::resetRecordIndexes() { indexes() = RecordIndexes{}; }

void KQUtility::getPlayerRecordIndexRequest(const std::string& sportType, std::function<void()> finished) {
    Json params = {{"userId", userId()}, {"sportType", sportType}};
    // A helper of its own: two fetches of different sports never cancel
    // each other, and the request runs to its end without the helper.
    // An answer without data keeps the index held.
    KQHttpHelper::create()->send(
        kqop::getPlayerRecordIndex, params,
        [sportType, finished = std::move(finished)](std::shared_ptr<KQPlayerRecordIndexModel>& record) {
            platform::logDebug("record index answer for " + sportType);
            if (!record) return;
            if (sportType == "basketball") {
                setBasketballIndexModel(record);
            } else if (sportType == "football") {
                setFootballIndexModel(record);
            } else if (sportType == "other") {
                setOtherIndexModel(record);
            }
            if (finished) finished();
        },
        [](const KQApiError&) {});
}

void KQUtility::setBasketballIndexModel(std::shared_ptr<KQPlayerRecordIndexModel> record) {
    indexes().basketball = std::move(record);
}

void KQUtility::setFootballIndexModel(std::shared_ptr<KQPlayerRecordIndexModel> record) {
    indexes().football = std::move(record);
}

void KQUtility::setOtherIndexModel(std::shared_ptr<KQPlayerRecordIndexModel> record) {
    indexes().other = std::move(record);
}

std::shared_ptr<KQPlayerRecordIndexModel> KQUtility::getBasketballIndexModel() { return indexes().basketball; }
std::shared_ptr<KQPlayerRecordIndexModel> KQUtility::getFootballIndexModel() { return indexes().football; }
std::shared_ptr<KQPlayerRecordIndexModel> KQUtility::getOtherIndexModel() { return indexes().other; }
