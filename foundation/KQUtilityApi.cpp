// Hands the request client the session, the service-id table and the
// device facts kept here.

#include "api/KQApiContext.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"

void KQUtility::installApiContext() {
    KQApiContext::setClientIdProvider([] { return clientId(); });
    KQApiContext::setTokenProvider([] { return token(); });
    KQApiContext::setUserIdProvider([] { return userId(); });
    KQApiContext::setServiceIdProvider([](const std::string& method) { return serviceIdForMethod(method); });
    KQApiContext::setCurrentSportTypeProvider([] { return getCurrentSportType(); });
    KQApiContext::setDeviceModelProvider([] { return currentDeviceModel(); });
    KQApiContext::setNetworkTypeProvider([] { return currentNetWorkType(); });
    KQApiContext::setTimeStampProvider([] { return utcTimeStampFromDate(platform::wallNow()); });
}
