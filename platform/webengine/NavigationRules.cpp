#include "platform/webengine/NavigationRules.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/WebEngine.h"

namespace platform {

bool staysInProcess(const std::string& url, const std::string& from, const SiteOf& siteOf) {
    if (isPagesOwnContent(url)) return true;
    const std::string site = siteOf(url);
    return !site.empty() && site == siteOf(from);
}

bool sameDocument(std::string_view url, std::string_view current) {
    const size_t hash = url.find('#');
    if (hash == std::string_view::npos) return false;
    return url.substr(0, hash) == current.substr(0, current.find('#'));
}

ProcessEnding endPastTheBound(std::vector<WebProcessState> running, double most, bool oneStarting) {
    ProcessEnding out;
    if (most < 1) return out;
    const double count = static_cast<double>(running.size() + (oneStarting ? 1 : 0));
    if (count <= most) return out;
    size_t excess = static_cast<size_t>(count - most);
    // The one holding the most first; of two alike, the older.
    std::stable_sort(running.begin(), running.end(), [](const WebProcessState& a, const WebProcessState& b) {
        return a.memory != b.memory ? a.memory > b.memory : a.age > b.age;
    });
    for (const auto& p : running) {
        if (!excess) break;
        if (p.servesPageInView) continue;
        out.processes.push_back(p.id);
        --excess;
    }
    out.offendingPage = excess > 0;
    return out;
}

std::vector<int> processesServingNothing(std::vector<WebProcessState> running) {
    std::vector<int> out;
    running.erase(std::remove_if(running.begin(), running.end(), [](const WebProcessState& p) { return p.servesPage; }),
                  running.end());
    if (running.empty()) return out;
    const auto newest = std::min_element(
        running.begin(), running.end(),
        [](const WebProcessState& a, const WebProcessState& b) { return a.age < b.age; });
    for (auto it = running.begin(); it != running.end(); ++it)
        if (it != newest) out.push_back(it->id);
    return out;
}

void PageNavigationRules::ownLoad(const std::string& address) {
    ownAddress_ = address;
    ownAwaited_ = true;
    decided_.clear();
}

PageNavigationRules::Screened PageNavigationRules::screen(const Ask& ask, const std::string& current) {
    Screened out;
    const char* address = ask.address ? ask.address : "";
    const std::string_view asked(address, ask.length);
    if (!ask.redirect && !ask.window && ownAwaited_ && ownAddress_ == asked) {
        // The program's own load: not held to the bounds (a page past its
        // budget is loaded again so).
        ownAwaited_ = false;
        out.own = true;
        return out;
    }
    if (ended_) {
        out.screen = Screen::Ended;
        return out;
    }
    // What the engine keeps of it, whatever its length: nothing of the
    // page's own content or of a move within its document.
    const size_t budget = addressBudget();
    if (budget && !isPagesOwnContent(asked) && !sameDocument(asked, current)) {
        kept_ += ask.length;
        if (kept_ > budget) {
            ended_ = true;
            out.screen = Screen::BudgetEnds;
            return out;
        }
    }
    if (!ask.redirect && !ask.window && !decided_.empty() && decided_ == asked) {
        // The window's load, screened and decided as the window.
        decided_.clear();
        out.screen = Screen::Decided;
        return out;
    }
    if (maxAddressLength_ && ask.length > maxAddressLength_) out.screen = Screen::TooLong;
    return out;
}

void PageNavigationRules::windowDecided(const std::string& url) { decided_ = url; }

void PageNavigationRules::loadEnded() { ownAwaited_ = false; }

void PageNavigationRules::processEnded() {
    kept_ = 0;
    ended_ = false;
}

}  // namespace platform
