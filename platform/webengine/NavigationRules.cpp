#include "platform/webengine/NavigationRules.h"

#include <cctype>
#include <cstring>

#include "platform/ui/WebEngine.h"

namespace platform {

std::string transportRules(const std::vector<std::string>& plainHosts) {
    std::vector<std::string> allowed = {"^https://", "^wss://", "^data:", "^blob:", "^about:"};
    for (const char* scheme : {"http", "ws"}) {
        const std::string s = scheme;
        allowed.push_back("^" + s + "://127\\.[0-9]+\\.[0-9]+\\.[0-9]+[:/]");
        allowed.push_back("^" + s + "://\\[::1\\][:/]");
        allowed.push_back("^" + s + "://localhost[:/]");
        for (const auto& host : plainHosts) {
            // A host name (letters, digits, dots and hyphens), its dots
            // escaped; anything else names no host the rule could allow.
            std::string pattern;
            bool plain = !host.empty();
            for (char c : host) {
                const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-');
                pattern += c == '.' ? std::string("\\.") : std::string(1, l);
            }
            if (plain) allowed.push_back("^" + s + "://" + pattern + "[:/]");
        }
    }
    auto rule = [](const std::string& filter, const char* action) {
        // The filters hold no quote or control character.
        return "{\"trigger\":{\"url-filter\":\"" + std::string(filter) + "\"},\"action\":{\"type\":\"" + action +
               "\"}}";
    };
    auto jsonFilter = [](const std::string& filter) {
        std::string out;
        for (char c : filter) {
            if (c == '\\') out += '\\';
            out += c;
        }
        return out;
    };
    std::string json = "[" + rule(".*", "block");
    for (const auto& a : allowed) json += "," + rule(jsonFilter(a), "ignore-previous-rules");
    for (const char* scheme : {"http", "ws"})
        json += "," + rule(jsonFilter("^" + std::string(scheme) + "://[^/?#]*@"), "block");
    return json + "]";
}

bool sameDocument(std::string_view url, std::string_view current) {
    const size_t hash = url.find('#');
    if (hash == std::string_view::npos) return false;
    return url.substr(0, hash) == current.substr(0, current.find('#'));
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
