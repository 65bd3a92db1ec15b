#include "account/KQAccountUserData.h"

#include <string>

#include "api/KQHttpHelper.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "platform/net/URLLoader.h"
#include "shell/AppDelegate.h"

using platform::Json;

namespace {

bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// The favourite sport of the stored record becomes the current sport.
void takeSport(const Json& record) {
    std::string sport = platform::jsonText(record, "favoriteSportType");
    if (!sport.empty()) KQUtility::setCurrentSportType(sport);
}

}  // namespace

void KQAccountUserData::getUserInfo(const std::shared_ptr<KQHttpHelper>& helper,
                                    std::function<void(const Json& record)> stored, std::function<void()> failed) {
    Json params = {{"accountId", KQUtility::userId()}, {"accountType", "1"}};
    helper->send(
        kqop::getUserInfo, params,
        [stored](int, Json& answer) {
            if (platform::jsonText(answer, "code") != "0") return;
            const Json* data = platform::jsonFind(answer, "data");
            Json record = AppDelegate::filterDic(data ? *data : Json::object());
            KQUtility::setUserInfo(record);
            std::string photoUrl = platform::jsonText(record, "photoUrl");
            if (photoUrl.empty() || !isWebAddress(photoUrl)) {
                takeSport(record);
                if (stored) stored(record);
                return;
            }
            // The sport and the caller wait for the photo.
            platform::URLRequest request;
            request.url = photoUrl;
            request.timeout = KQHttpHelper::kTimeout;
            platform::URLLoader::shared()->start(request, [record, stored](const platform::URLResponse& response) {
                if (response.ok() && !response.body.empty()) {
                    KQUtility::savePhoto(platform::Bytes(response.body.begin(), response.body.end()));
                }
                takeSport(record);
                if (stored) stored(record);
            });
        },
        [failed](int, const platform::URLError& error) {
            if (failed && error.code != platform::kURLErrorCancelled) failed();
        });
}

KQAccountUserData::BindCheck KQAccountUserData::takeBindAnswer(const Json& answer) {
    const Json* code = platform::jsonFind(answer, "code");
    if (!code || platform::jsonInt(*code, -1) != 0) return BindCheck::Refused;
    const Json* data = platform::jsonFind(answer, "data");
    Json record = data && data->is_object() ? *data : Json::object();
    const Json* bound = platform::jsonFind(record, "isBound");
    if (!bound || platform::jsonInt(*bound, 0) == 0) return BindCheck::NotBound;
    const Json* token = platform::jsonFind(record, "token");
    openSession(token && token->is_object() ? *token : Json::object());
    return BindCheck::Bound;
}

void KQAccountUserData::openSession(const Json& record) {
    KQUtility::setToken(platform::jsonText(record, "token"));
    KQUtility::setUseId(platform::jsonText(record, "userId"));
    KQUtility::setLogined("1");
}

void KQAccountUserData::requestRecordIndexes() {
    for (const char* sport : {"basketball", "football"}) KQUtility::getPlayerRecordIndexRequest(sport, [] {});
}
