#include "platform/webengine/NavigationRules.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform {

namespace {

std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

bool isPagesOwnAddress(const std::string& url) {
    const std::string scheme = schemeOf(url);
    return url.rfind("about:blank", 0) == 0 || url.rfind("about:srcdoc", 0) == 0 || scheme == "data" ||
           scheme == "blob";
}

bool staysInProcess(const std::string& url, const std::string& from, const SiteOf& siteOf) {
    if (isPagesOwnAddress(url)) return true;
    const std::string site = siteOf(url);
    return !site.empty() && site == siteOf(from);
}

void PageNavigationRules::ownLoad(const std::string& address) {
    ownAddress_ = address;
    ownAwaited_ = true;
    ownChain_ = false;
    decided_.clear();
    floodTaken_ = 0;
    floodEnded_ = false;
}

void PageNavigationRules::ownReload() {
    floodTaken_ = 0;
    floodEnded_ = false;
}

PageNavigationRules::Screened PageNavigationRules::screen(const Ask& ask) {
    Screened out;
    const char* address = ask.address ? ask.address : "";
    if (!ask.redirect && !ask.window && ownAwaited_ && ownAddress_ == address) {
        // The program's own load: not held to the bounds.
        ownAwaited_ = false;
        ownChain_ = true;
        out.own = true;
        return out;
    }
    out.ownRedirect = ask.redirect && ownChain_;
    if (floodEnded_) {
        out.screen = Screen::Flooding;
        return out;
    }
    if (!ask.redirect && !ask.window && !decided_.empty() && decided_ == address) {
        // The window's load, screened and decided as the window.
        decided_.clear();
        out.screen = Screen::Decided;
        return out;
    }
    const size_t budget = floodBudget();
    const bool tooLong = maxAddressLength_ && ask.length > maxAddressLength_;
    if (budget && ask.length >= longAddress()) {
        // No ordinary page asks for an address over the bound: such a one
        // weighs four times its length.
        floodTaken_ += tooLong ? ask.length * 4 : ask.length;
        if (floodTaken_ > budget) {
            floodEnded_ = true;
            out.screen = Screen::FloodEnds;
            return out;
        }
    }
    if (tooLong) out.screen = Screen::TooLong;
    return out;
}

std::string PageNavigationRules::from(const Screened& screened, bool redirect) const {
    if (redirect && !last_.empty()) return last_;
    return screened.own ? ownAddress_ : committed_;
}

void PageNavigationRules::letThrough(const std::string& url) { last_ = url; }

void PageNavigationRules::windowDecided(const std::string& url) { decided_ = url; }

void PageNavigationRules::committed(const std::string& url) {
    committed_ = url;
    ownAwaited_ = ownChain_ = false;
    documentLoading_ = true;
}

void PageNavigationRules::failed() {
    ownAwaited_ = ownChain_ = false;
    documentLoading_ = false;
}

WebProcessBound::Kind PageNavigationRules::kindOf(const Screened& screened, bool redirect) const {
    if (screened.own) return WebProcessBound::Kind::Own;
    if (redirect) return WebProcessBound::Kind::Redirect;
    return documentLoading_ ? WebProcessBound::Kind::WhileLoading : WebProcessBound::Kind::Navigation;
}

bool WebProcessBound::mayStart(const void* page, size_t running, double most, Kind kind, double now) {
    // What was let through shows as a process within a moment; the page's
    // next load event says it has one (or none).
    starting_.erase(std::remove_if(starting_.begin(), starting_.end(),
                                   [&](const Starting& s) { return now - s.at > kStartingSeconds || now < s.at; }),
                    starting_.end());
    const bool pageStarting = std::any_of(starting_.begin(), starting_.end(),
                                          [&](const Starting& s) { return s.page == page; });
    if (kind == Kind::Navigation && pageStarting) return false;
    // A redirect continues the navigation its page's entry stands for.
    const size_t counted = kind == Kind::Redirect && pageStarting ? starting_.size() - 1 : starting_.size();
    const bool reached = most >= 1 && static_cast<double>(running + counted) + 1 > most;
    full_ = reached;
    if (reached && kind != Kind::Own) return false;
    if (kind == Kind::WhileLoading) return true;
    if (kind == Kind::Redirect) moved(page);
    starting_.push_back({page, now});
    return true;
}

void WebProcessBound::moved(const void* page) {
    starting_.erase(
        std::remove_if(starting_.begin(), starting_.end(), [&](const Starting& s) { return s.page == page; }),
        starting_.end());
}

}  // namespace platform
