/*
 * Keeps the kit the process shares and a local one that logs each call before updating its own
 * state: whether it is started, and how many views of each page are open. Begins and ends pair up
 * by page name, and neither needs a start first.
 */
#include "platform/kits/UsageStatistics.h"

namespace platform {

namespace {
std::shared_ptr<UsageStatistics>& sharedStatistics() {
    static std::shared_ptr<UsageStatistics> kit = std::make_shared<LocalUsageStatistics>();
    return kit;
}
}  // namespace

UsageStatistics& UsageStatistics::shared() { return *sharedStatistics(); }

void UsageStatistics::setShared(std::shared_ptr<UsageStatistics> kit) {
    sharedStatistics() = kit ? std::move(kit) : std::make_shared<LocalUsageStatistics>();
}

void LocalUsageStatistics::startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channelId) {
    log_.record("startWithAppkey", {{"appKey", appKey}, {"reportPolicy", reportPolicy}, {"channelId", channelId}});
    // The latest call decides: starting again with an empty key makes isStarted() false.
    started_ = !appKey.empty();
}

void LocalUsageStatistics::setLogEnabled(bool on) { log_.record("setLogEnabled", {{"on", on}}); }

void LocalUsageStatistics::beginLogPageView(const std::string& pageName) {
    log_.record("beginLogPageView", {{"page", pageName}});
    ++open_[pageName];
}

void LocalUsageStatistics::endLogPageView(const std::string& pageName) {
    // An end without a begin is recorded all the same.
    log_.record("endLogPageView", {{"page", pageName}});
    auto it = open_.find(pageName);
    // Two begins and one end leave 1; the second end reaches 0 and erases the entry, so a further
    // end finds nothing and no count goes negative.
    if (it != open_.end() && --it->second <= 0) open_.erase(it);
}

void LocalUsageStatistics::event(const std::string& eventId, const Json& attributes) {
    log_.record("event", {{"eventId", eventId}, {"attributes", attributes}});
}

int LocalUsageStatistics::openViews(const std::string& pageName) const {
    auto it = open_.find(pageName);
    return it == open_.end() ? 0 : it->second;
}

}  // namespace platform
