/*
 * Supplies the session values, device facts and service addresses that requests are built from. A
 * getter copies its provider out under one mutex and calls the copy after the lock is released;
 * with no provider set it falls back to a stored value, a device fact or a constant. Setters put a
 * provider in under the same mutex, and resetProviders() empties them all together with the held
 * client id. The address functions use no provider: they read the settings on each call.
 */
#include "api/KQApiContext.h"

#include <cmath>
#include <ctime>
#include <mutex>

#include "api/models/KQGameClipsModel.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"

namespace {

std::mutex gMutex;
KQApiContext::TextProvider gClientId;
KQApiContext::TextProvider gToken;
KQApiContext::TextProvider gUserId;
KQApiContext::ServiceIdProvider gServiceId;
KQApiContext::TextProvider gSportType;
KQApiContext::TextProvider gDeviceModel;
KQApiContext::TextProvider gNetworkType;
KQApiContext::TextProvider gTimeStamp;
KQApiContext::GameClipProvider gGameClip;
// Guarded by gMutex. Holds only the device's own identifier, not a provider's answer, and stays
// empty until the default is first needed.
std::string gHeldClientId;

// The copy lets the caller run the provider without holding gMutex. The mutex is not recursive, so
// a provider that itself asks for the client id or sets a provider would deadlock if it ran under
// the lock.
template <typename F>
F copyOf(const F& provider) {
    std::lock_guard<std::mutex> lock(gMutex);
    return provider;
}

// An empty function is a valid value: the getter then finds no provider and uses its default
// again.
template <typename F>
void replace(F& provider, F value) {
    std::lock_guard<std::mutex> lock(gMutex);
    provider = std::move(value);
}

std::string withSlash(std::string base) {
    if (!base.empty() && base.back() != '/') base.push_back('/');
    return base;
}

}  // namespace

std::string KQApiContext::clientId() {
    if (auto p = copyOf(gClientId)) return p();
    // One lock covers the test and the fill, so threads that ask at the same time get the same
    // identifier. An empty identifier is not kept: the next call asks the device again.
    std::lock_guard<std::mutex> lock(gMutex);
    if (gHeldClientId.empty()) gHeldClientId = platform::Device::vendorIdentifier();
    return gHeldClientId;
}

std::string KQApiContext::token() {
    if (auto p = copyOf(gToken)) return p();
    return platform::UserDefaults::secure().string("TOKEN");
}

std::string KQApiContext::userId() {
    if (auto p = copyOf(gUserId)) return p();
    return platform::UserDefaults::standard().string("USERID");
}

std::string KQApiContext::serviceIdFor(const std::string& method) {
    if (auto p = copyOf(gServiceId)) return p(method);
    return "";
}

// Only an empty stored value becomes "basketball"; an empty text from a provider is returned as it
// is.
std::string KQApiContext::currentSportType() {
    if (auto p = copyOf(gSportType)) return p();
    std::string sport = platform::UserDefaults::standard().string("FAVORITESPORT");
    return sport.empty() ? "basketball" : sport;
}

std::string KQApiContext::deviceModel() {
    if (auto p = copyOf(gDeviceModel)) return p();
    return platform::Device::machine();
}

std::string KQApiContext::networkType() {
    if (auto p = copyOf(gNetworkType)) return p();
    return "";
}

std::string KQApiContext::timeStamp() {
    if (auto p = copyOf(gTimeStamp)) return p();
    return localTimeStamp(platform::wallNow());
}

std::shared_ptr<KQGameClipsModel> KQApiContext::gameClip(const KQCompetitionVideoModel& video) {
    if (auto p = copyOf(gGameClip)) return p(video);
    return KQGameClipsModel::fromCompetitionVideoModel(video);
}

void KQApiContext::setClientIdProvider(TextProvider provider) { replace(gClientId, std::move(provider)); }
void KQApiContext::setTokenProvider(TextProvider provider) { replace(gToken, std::move(provider)); }
void KQApiContext::setUserIdProvider(TextProvider provider) { replace(gUserId, std::move(provider)); }
void KQApiContext::setServiceIdProvider(ServiceIdProvider provider) { replace(gServiceId, std::move(provider)); }
void KQApiContext::setCurrentSportTypeProvider(TextProvider provider) { replace(gSportType, std::move(provider)); }
void KQApiContext::setDeviceModelProvider(TextProvider provider) { replace(gDeviceModel, std::move(provider)); }
void KQApiContext::setNetworkTypeProvider(TextProvider provider) { replace(gNetworkType, std::move(provider)); }
void KQApiContext::setTimeStampProvider(TextProvider provider) { replace(gTimeStamp, std::move(provider)); }
void KQApiContext::setGameClipProvider(GameClipProvider provider) { replace(gGameClip, std::move(provider)); }

void KQApiContext::resetProviders() {
    std::lock_guard<std::mutex> lock(gMutex);
    gClientId = nullptr;
    gToken = nullptr;
    gUserId = nullptr;
    gServiceId = nullptr;
    gSportType = nullptr;
    gDeviceModel = nullptr;
    gNetworkType = nullptr;
    gTimeStamp = nullptr;
    gGameClip = nullptr;
    gHeldClientId.clear();
}

std::string KQApiContext::apiBase() { return withSlash(platform::Settings::shared().string("api.base")); }

std::string KQApiContext::logBase() { return withSlash(platform::Settings::shared().string("log.base")); }

// The method has to stay the last path component, because KQHttpHelper::serviceIdForUrl looks the
// service id up by it.
std::string KQApiContext::apiUrl(const std::string& service, const std::string& method) {
    return apiBase() + service + "/" + method;
}

std::string KQApiContext::appVersionHeader() { return "0.1.85004913"; }

std::string KQApiContext::accessTokenHeader() { return platform::Settings::shared().string("api.accessTokenHeader"); }

std::string KQApiContext::appIdHeader() { return "1000000"; }

bool KQApiContext::isServiceAddress(const std::string& url) {
    const std::string api = apiBase();
    const std::string log = logBase();
    // Both are prefix tests. With the closing slash in the base, "x/api/" takes in
    // "x/api/getGames" but not "x/apiary".
    return url.compare(0, api.size(), api) == 0 || url.compare(0, log.size(), log) == 0;
}

std::string KQApiContext::localTimeStamp(double secondsSince1970) {
    // A bare cast rounds towards zero and would put fractional times before 1970 a second late:
    // -0.5 has to become -1, not 0.
    std::time_t t = static_cast<std::time_t>(std::floor(secondsSince1970));
    std::tm local{};
    localtime_r(&t, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S%z", &local);
    return buf;
}
