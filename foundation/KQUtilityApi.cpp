// Hands the request client the session, the service-id table and the
// device facts kept here, and the records the conversion of a game's videos.

#include "api/KQApiContext.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"

void KQUtility::installApiContext() {
    KQApiContext::setClientIdProvider([] { return clientId(); });
    KQApiContext::setTokenProvider([] { return token(); });
    KQApiContext::setUserIdProvider([] { return userId(); });
    KQApiContext::setServiceIdProvider([](const std::string& method) -> std::string {
        const auto& table = serviceIDDic();
        if (!table) return "";
        auto entry = table->find(method);
        return entry == table->end() ? "" : entry->second;
    });
    KQApiContext::setCurrentSportTypeProvider([] { return getCurrentSportType(); });
    KQApiContext::setDeviceModelProvider([] { return currentDeviceModel(); });
    KQApiContext::setNetworkTypeProvider([] { return currentNetWorkType(); });
    KQApiContext::setTimeStampProvider([] { return utcTimeStampFromDate(platform::wallNow()); });
    KQApiContext::setGameClipProvider(
        [](const KQCompetitionVideoModel& video) { return getGameClipsModelWithCompetitionVideoModel(video); });
}
