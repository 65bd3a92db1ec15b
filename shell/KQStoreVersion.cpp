// The store's version check.

#include "shell/KQStoreVersion.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "api/KQAnswerParser.h"
#include "api/models/KQStoreLookupModel.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Paths.h"
#include "platform/net/URLLoader.h"
#include "shell/KQShellSettings.h"

// Each string is cut at its dots and each part is read up to its first non-digit, so "2.3b" gives
// 2 and 3, and an empty part or string gives 0. The parts are compared as numbers, not as text:
// "2.10" is above "2.9" because 10 is above 9.
int KQStoreVersion::compare(const std::string& a, const std::string& b) {
    auto numbers = [](const std::string& text) {
        std::vector<unsigned long long> parts;
        size_t i = 0;
        while (i <= text.size()) {
            size_t dot = text.find('.', i);
            std::string part = text.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
            unsigned long long value = 0;
            for (char c : part) {
                if (!std::isdigit(static_cast<unsigned char>(c))) break;
                value = value * 10 + static_cast<unsigned>(c - '0');
                // Tested after each digit, this ends a long run of digits at about ten billion at
                // most, far below where the 64-bit value would wrap.
                if (value > 1000000000ULL) break;
            }
            parts.push_back(value);
            if (dot == std::string::npos) break;
            i = dot + 1;
        }
        return parts;
    };
    auto x = numbers(a), y = numbers(b);
    size_t n = std::max(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned long long p = i < x.size() ? x[i] : 0, q = i < y.size() ? y[i] : 0;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

// `newer` is copied into both closures, since the caller's own may be gone when the answer comes.
// A failed transfer, an unreadable answer, an empty list or a missing version ends without a call.
void KQStoreVersion::lookUp(std::function<void()> newer) {
    platform::dispatchGlobal([newer] {
        platform::URLRequest request;
        request.url = KQShellSettings::storeLookupUrl();
        request.method = "POST";
        request.timeout = 20;
        // The store is not the service: none of the service's fixed headers.
        platform::URLLoader::shared()->start(request, [newer](const platform::URLResponse& response) {
            if (!response.ok()) return;
            auto answer = KQAnswerParser::parse(response.body);
            if (!answer) return;
            const auto releases = KQStoreLookupModel::initWithDictionary(*answer)->results();
            if (releases.empty()) return;
            const auto& version = releases.back()->version();
            if (!version) return;
            std::string running = platform::Paths::infoValue("CFBundleShortVersionString");
            // Equal versions stop here too: "2.3.0" running against "2.3" in the store compares as
            // 0.
            if (compare(running, *version) >= 0) return;
            newer();
        });
    });
}
