#pragma once
// The rules the web engine's module holds pages to, each stated once, apart
// from the engine (no engine header here: the engine's glue asks, these rules
// answer, and the tests ask them directly). Every navigation a browser would
// make goes through; what is bounded is what pages cost, where it is spent.
//
// A navigation is what the engine asks about before it starts one: a page's
// (a link, a script, a form, a frame, a redirect) or the program's own load
// (WebEnginePage::loadURL, loadHTML, reload); a page's window (target=_blank,
// window.open) opens in the page's own view, asked as a link. The engine
// does not say which frame navigates.
//
// - The address bound: a page's address longer than the bound is refused
//   before anything is made of it (not copied, not asked of the web view).
//   The program's own loads are not held to it.
// - The address budget: the engine keeps, in the program, what it made of
//   each address its page's main frame asked to go to (a link, a script's
//   navigation, one refused or replaced before it arrived alike), until the
//   page's web process ends; a new load of the program's own or a move to
//   another site lets none of it go. So the bytes of the addresses a page
//   asks for are counted from the moment its web process last ended (or the
//   page was made), whatever their length; the page's own content (the
//   blank page, a frame's text, data: and blob: addresses) and a move
//   within the page's document (its address but for the fragment) are not,
//   the engine keeping nothing of them. Past the budget the page's web
//   process is ended, which lets go of what the engine kept. Frames are
//   counted too (the engine does not say which frame asks), far below it.
// - The program's own load: the navigation to the address the program
//   asked for, the first the engine asks about after the program's call.
//   A window's address, decided once as a link, is the page's: it is not
//   asked again, and never makes a later navigation the program's own.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The transport rule as a content rule list, which the engine applies to
// every load of every frame (sockets, beacons and workers' loads too):
// everything blocked, then the allowed addresses (https, wss, a page's own
// content, this machine, and plain http to `plainHosts`) let through, then
// any address with a user part ("http://127.0.0.1:80@elsewhere/") blocked
// again.
std::string transportRules(const std::vector<std::string>& plainHosts);

// Whether `url` is the document at `current` but for its fragment (a move
// within the page: the engine loads nothing).
bool sameDocument(std::string_view url, std::string_view current);

// One page's navigations: its own load, the address bound and its budget.
class PageNavigationRules {
public:
    // What the engine asks about, before the address is copied.
    struct Ask {
        const char* address = nullptr;
        size_t length = 0;
        bool redirect = false;
        // Asked for another window (a link's target, window.open).
        bool window = false;
    };
    enum class Screen {
        Go,         // ask the web view
        Decided,    // a window's address, already decided: let it through
        TooLong,    // over the address bound: refused
        Ended,      // past the budget, its process ending: refused
        BudgetEnds  // the page just went past its budget: refused, and its process ends
    };
    struct Screened {
        Screen screen = Screen::Go;
        // The program's own load.
        bool own = false;
    };
    // The address budget, in address bounds.
    static constexpr size_t kBudgetBounds = 128;

    // The bound on a page's address, in bytes (0: none, and no budget).
    void setMaxAddressLength(size_t most) { maxAddressLength_ = most; }
    size_t maxAddressLength() const { return maxAddressLength_; }
    size_t addressBudget() const { return maxAddressLength_ * kBudgetBounds; }

    // The program loads `address` itself (a page's text at its base address:
    // "about:blank" without one).
    void ownLoad(const std::string& address);

    // The first look at a navigation, before anything is made of it;
    // `current` is the page's address now.
    Screened screen(const Ask& ask, const std::string& current);
    // A window's address the web view agreed to (as a link): the engine
    // loads it in the page, and that load is not asked again.
    void windowDecided(const std::string& url);
    // The main frame's load committed or failed: the own load (if any) is over.
    void loadEnded();
    // The page's web process is being ended: what it asks is refused until
    // it has ended.
    void end() { ended_ = true; }
    // The page's web process ended: the engine let go of what it kept.
    void processEnded();

    bool ended() const { return ended_; }
    size_t kept() const { return kept_; }

private:
    size_t maxAddressLength_ = 0;
    // The own load, asked for and not yet asked about.
    std::string ownAddress_;
    bool ownAwaited_ = false;
    // A window's address decided already, for its load's one question.
    std::string decided_;
    size_t kept_ = 0;
    bool ended_ = false;
};

}  // namespace platform
