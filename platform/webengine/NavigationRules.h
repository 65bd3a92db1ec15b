#pragma once
// The rules the web engine's module holds a page's navigations to, each
// stated once, apart from the engine (no engine header here: the engine's
// glue asks, these rules answer, and the tests ask them directly).
//
// A navigation is what the engine asks about before it starts one: a
// page's (a link, a script, a form, a frame, a redirect) or the program's
// own load (WebEnginePage::loadURL, loadHTML, reload) and its redirects;
// a page's window (target=_blank, window.open) opens in the page's own
// view, asked as a link. The engine does not say which frame navigates.
//
// - The address bound: a page's address longer than the bound is refused
//   before anything is made of it (not copied, not asked of the web view).
//   The program's own loads are not held to it.
// - The flood budget: the engine's part of the program copies and parses
//   every address a page asks for before the web view hears of it, more
//   slowly than a page can send long ones, and keeps what waits. So the
//   long addresses a page asked for (a sixteenth of the bound and longer)
//   are counted, in bytes, from the program's last own load of the page
//   (one over the bound, which no ordinary page asks for, four times):
//   past 64 times the bound the page floods the program, its web process
//   is ended and what it still asks for is refused until the program loads
//   the page again. A count, not a rate: it holds whatever the machine's
//   speed and the page's pace. An ordinary page of embedded documents (20
//   frames of 60,000-byte data: documents) stays well within it.
// - The program's own load: the navigation to the address the program
//   asked for, the first the engine asks about after the program's call,
//   and the redirects of that load until it commits (or fails). After
//   that, a navigation to the same address is the page's. A window's
//   address, decided once as a link, is the page's too: it is not asked
//   again, and it never makes a later navigation the program's own.
// - The process bound: a navigation to another site (neither within the
//   site of the page or of the address a redirect leaves, nor the page's
//   own content: the blank page, a frame's text, data: and blob:) may make
//   the engine start a web process for it, after the answer. It is refused
//   while the web processes running, counted as it is decided, and those
//   the engine may still be starting make the bound; the program's own
//   load never is. One let through counts as starting until the page's
//   next load event, at most 3 s. A page's navigation to another site
//   waits while its last one is starting (refused: the engine kept for good
//   the process of a navigation replaced while that process started), but
//   the engine does not say which frame navigates, and a frame starts no
//   process: what a page asks for while its document loads (committed,
//   not finished: its frames) neither waits nor counts as starting, and a
//   redirect continues its navigation (it replaces what that counted and
//   never waits). So frames, redirect chains and a page's next link go.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The site of an address: its host's registrable domain (the host itself
// for an address or a name without one); "" for an address without a host.
using SiteOf = std::function<std::string(const std::string& url)>;

// Whether an address is a page's own content: the blank page, a frame's own
// text, a data: address or a blob a page made (no request goes out).
bool isPagesOwnAddress(const std::string& url);

// Whether a navigation to `url` from a page (or a redirect) at `from` stays
// in the page's web process: the page's own content, or the same site.
bool staysInProcess(const std::string& url, const std::string& from, const SiteOf& siteOf);

// The bound on the engine's web processes, for every page together.
class WebProcessBound {
public:
    // A navigation to another site: the program's own load, a redirect,
    // one a page asks for while its document loads (its frames), or
    // another of the page's.
    enum class Kind { Own, Redirect, WhileLoading, Navigation };
    // Whether a navigation of `page` that may start a web process may start
    // now: `running` web processes counted now, `most` the bound (below 1:
    // none), `now` in seconds. One let through counts as starting until the
    // page's next load event (moved), at most kStartingSeconds.
    bool mayStart(const void* page, size_t running, double most, Kind kind, double now);
    // The page's navigation started in its process, or failed.
    void moved(const void* page);
    size_t starting() const { return starting_.size(); }
    // Whether the last refusal came with the bound reached (it is said once
    // each time).
    bool full() const { return full_; }
    static constexpr double kStartingSeconds = 3;

private:
    struct Starting {
        const void* page;
        double at;
    };
    std::vector<Starting> starting_;
    bool full_ = false;
};

// One page's navigations: its own load, its flood budget, where it stands.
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
        Go,        // ask the web view (and, for another site, the process bound)
        Decided,   // a window's address, already decided: let it through
        TooLong,   // over the address bound: refused
        Flooding,  // the page floods the program: refused
        FloodEnds  // the page just went past its budget: refused, and its process ends
    };
    struct Screened {
        Screen screen = Screen::Go;
        // The program's own load (or one of its redirects).
        bool own = false;
        bool ownRedirect = false;
    };

    explicit PageNavigationRules(SiteOf siteOf) : siteOf_(std::move(siteOf)) {}

    // The bound on a page's address, in bytes (0: none); the budget follows.
    void setMaxAddressLength(size_t most) { maxAddressLength_ = most; }
    size_t maxAddressLength() const { return maxAddressLength_; }
    // What a page may ask for in long addresses between two own loads.
    size_t floodBudget() const { return maxAddressLength_ * 64; }
    // The shortest address the budget counts.
    size_t longAddress() const { return maxAddressLength_ / 16; }

    // The program loads `address` itself (a page's text at its base address:
    // "about:blank" without one), or reloads the page: the page starts with
    // a clean slate.
    void ownLoad(const std::string& address);
    void ownReload();

    // The first look at a navigation, before anything is made of it.
    Screened screen(const Ask& ask);
    // Where a navigation the web view agreed to leads from: the address of
    // the page, or the one a redirect leaves.
    std::string from(const Screened& screened, bool redirect) const;
    // A navigation let through: a redirect's next step leaves from it.
    void letThrough(const std::string& url);
    // A window's address the web view agreed to (as a link): the engine
    // loads it in the page, and that load is not asked again.
    void windowDecided(const std::string& url);

    // The main frame's load started (provisional), committed `url` (the
    // own load is over, the document loads), finished, or failed.
    void started() { documentLoading_ = false; }
    void committed(const std::string& url);
    void finished() { documentLoading_ = false; }
    // The main frame's load failed: the own load (if any) is over.
    void failed();

    // What the process bound makes of a navigation the web view agreed to.
    WebProcessBound::Kind kindOf(const Screened& screened, bool redirect) const;

    bool flooded() const { return floodEnded_; }
    size_t floodTaken() const { return floodTaken_; }
    const std::string& committedAddress() const { return committed_; }

private:
    SiteOf siteOf_;
    size_t maxAddressLength_ = 0;
    // The own load: asked for, not yet asked about; then its redirects
    // until it commits.
    std::string ownAddress_;
    bool ownAwaited_ = false, ownChain_ = false;
    // A window's address decided already, for its load's one question.
    std::string decided_;
    std::string committed_, last_;
    size_t floodTaken_ = 0;
    bool floodEnded_ = false;
    bool documentLoading_ = false;
};

}  // namespace platform
