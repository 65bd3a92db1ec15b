#pragma once
// The usage-analytics client: receives error reports (the uncaught-exception
// hook) and stop calls. The program never starts it; the stand-in records
// what it is given and sends nothing.

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/kits/KitCallLog.h"

namespace platform {

class UsageAnalytics {
public:
    virtual ~UsageAnalytics() = default;
    static UsageAnalytics& sharedInstance();
    static void setShared(std::shared_ptr<UsageAnalytics> client);

    virtual void reportError(const std::string& screenName, const std::string& eventName, const Json& data,
                             const std::string& exception) = 0;
    virtual void stop() = 0;
};

class LocalUsageAnalytics : public UsageAnalytics {
public:
    void reportError(const std::string& screenName, const std::string& eventName, const Json& data,
                     const std::string& exception) override;
    void stop() override;
    KitCallLog& log() { return log_; }

private:
    KitCallLog log_;
};

}  // namespace platform
