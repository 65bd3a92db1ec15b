#pragma once
// The usage-statistics kit: started with a key, a report policy and a
// channel; page views begin and end; events. The stand-in keeps what it is
// told (calls()) and the pages being viewed; nothing leaves the machine.

#include <map>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/kits/KitCallLog.h"

namespace platform {

class UsageStatistics {
public:
    virtual ~UsageStatistics() = default;
    static UsageStatistics& shared();
    static void setShared(std::shared_ptr<UsageStatistics> kit);

    virtual void startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channelId) = 0;
    virtual void setLogEnabled(bool on) = 0;
    virtual void beginLogPageView(const std::string& pageName) = 0;
    virtual void endLogPageView(const std::string& pageName) = 0;
    virtual void event(const std::string& eventId, const Json& attributes = nullptr) = 0;
};

class LocalUsageStatistics : public UsageStatistics {
public:
    void startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channelId) override;
    void setLogEnabled(bool on) override;
    void beginLogPageView(const std::string& pageName) override;
    void endLogPageView(const std::string& pageName) override;
    void event(const std::string& eventId, const Json& attributes = nullptr) override;

    bool isStarted() const { return started_; }
    // How many views of a page have begun and not ended.
    int openViews(const std::string& pageName) const;
    KitCallLog& log() { return log_; }

private:
    KitCallLog log_;
    bool started_ = false;
    std::map<std::string, int> open_;
};

}  // namespace platform
