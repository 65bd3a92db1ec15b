/*
 * Keeps one process-wide, replaceable client; until another is set, error reports and stops go to
 * a local call log.
 */
#include "platform/kits/UsageAnalytics.h"

namespace platform {

namespace {
std::shared_ptr<UsageAnalytics>& sharedAnalytics() {
    // Built on the first call, so it is ready even during static initialisation.
    static std::shared_ptr<UsageAnalytics> client = std::make_shared<LocalUsageAnalytics>();
    return client;
}
}  // namespace

UsageAnalytics& UsageAnalytics::sharedInstance() { return *sharedAnalytics(); }

// Null installs a new local client, so sharedInstance() can dereference unchecked; references it
// returned earlier do not keep a replaced client alive.
void UsageAnalytics::setShared(std::shared_ptr<UsageAnalytics> client) {
    sharedAnalytics() = client ? std::move(client) : std::make_shared<LocalUsageAnalytics>();
}

void LocalUsageAnalytics::reportError(const std::string& screenName, const std::string& eventName, const Json& data,
                                      const std::string& exception) {
    log_.record("reportError",
                {{"screenName", screenName}, {"eventName", eventName}, {"data", data}, {"exception", exception}});
}

void LocalUsageAnalytics::stop() { log_.record("stop"); }

}  // namespace platform
