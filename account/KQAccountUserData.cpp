/*
 * Opens a session from a service answer and then loads what belongs to the user. openSession must
 * come before getUserInfo, which reads the user id from KQUtility when it sends. The results go
 * into the app-wide store of KQUtility, and the callbacks only tell the caller when to go on.
 */
#include "account/KQAccountUserData.h"

#include <string>

#include "api/KQHttpHelper.h"
#include "api/models/KQBindCheckModel.h"
#include "api/models/KQSessionModel.h"
#include "api/models/KQUserInfoModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "platform/net/URLLoader.h"

namespace {

// rfind with position 0 can match only at the start, so this is a prefix test. It is
// case-sensitive.
bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// The favourite sport of the stored record becomes the current sport.
void takeSport(const KQUserInfoModel& record) {
    // A record without a sport leaves the current one in place.
    if (!record.favoriteSportType().empty()) KQUtility::setCurrentSportType(record.favoriteSportType());
}

}  // namespace

void KQAccountUserData::getUserInfo(const std::shared_ptr<KQHttpHelper>& helper,
                                    std::function<void(const KQUserInfoModel& record)> stored,
                                    std::function<void()> failed) {
    platform::Json params = {{"accountId", KQUtility::userId()}, {"accountType", "1"}};
    helper->send(
        kqop::getUserInfo, params,
        [stored](std::shared_ptr<KQUserInfoModel>& record) {
            // An answer without data stores an empty record.
            if (!record) record = KQUserInfoModel::initWithDictionary(platform::Json::object());
            // The record is stored before the photo is asked for, so a failed photo does not lose
            // it.
            KQUtility::setUserInfo(record->profile());
            const std::string& photoUrl = record->photoUrl();
            if (photoUrl.empty() || !isWebAddress(photoUrl)) {
                takeSport(*record);
                if (stored) stored(*record);
                return;
            }
            // The sport and the caller wait for the photo.
            platform::URLRequest request;
            request.url = photoUrl;
            request.timeout = KQHttpHelper::kTimeout;
            // `record` is a reference that belongs to the answer's callback. The copied pointer
            // keeps the model alive until the photo loader answers.
            std::shared_ptr<const KQUserInfoModel> kept = record;
            platform::URLLoader::shared()->start(request, [kept, stored](const platform::URLResponse& response) {
                // A photo that fails or is empty is skipped without an error: the sport is still
                // set and `stored` still runs.
                if (response.ok() && !response.body.empty()) {
                    KQUtility::savePhoto(platform::Bytes(response.body.begin(), response.body.end()));
                }
                takeSport(*kept);
                if (stored) stored(*kept);
            });
        },
        [failed](const KQApiError& error) {
            // A refusal changes nothing, as does a cancelled request.
            if (failed && !error.answered() && !error.cancelled()) failed();
        });
}

// The session is opened only for a bound account; for one that is not bound, the stored token,
// user id and login mark stay untouched.
KQAccountUserData::BindCheck KQAccountUserData::takeBindAnswer(const KQBindCheckModel& check) {
    if (!check.isBound()) return BindCheck::NotBound;
    openSession(check.token().get());
    return BindCheck::Bound;
}

// A null session still marks the user as logged in, and clears the token and id of an earlier one.
void KQAccountUserData::openSession(const KQSessionModel* session) {
    KQUtility::setToken(session ? session->token() : std::string());
    KQUtility::setUseId(session ? session->userId() : std::string());
    KQUtility::setLogined("1");
}

void KQAccountUserData::requestRecordIndexes() {
    for (const char* sport : {"basketball", "football"}) KQUtility::getPlayerRecordIndexRequest(sport, [] {});
}
