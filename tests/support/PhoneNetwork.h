#pragma once
// The phone's network between the application and the service, for the
// end-to-end tests that run the application in their own process: requests
// go out over the real network loader and are noted in order. While `off`,
// every request fails as the phone reports it without a connection (not
// connected to the internet, -1009) and nothing leaves the device.

#include <memory>
#include <string>
#include <vector>

#include "platform/net/URLLoader.h"

namespace kqtest {

class PhoneNetwork : public platform::URLLoader {
public:
    PhoneNetwork();

    bool off = false;

    std::shared_ptr<platform::URLTask> start(platform::URLRequest request, platform::URLCompletion completion) override;

    // Every request started so far has finished (or failed, or was cancelled).
    bool allFinished() const;
    // The requests started, in order.
    const std::vector<platform::URLRequest>& started() const { return started_; }
    // Their addresses, with `base` cut off where they start with it.
    std::vector<std::string> paths(const std::string& base) const;
    // Forgets the requests started so far.
    void clear();

private:
    struct State;
    class Task;
    std::shared_ptr<platform::URLLoader> inner_;
    std::vector<std::shared_ptr<State>> states_;
    std::vector<platform::URLRequest> started_;
};

}  // namespace kqtest
