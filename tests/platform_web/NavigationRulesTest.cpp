// The web engine's navigation rules on their own (no engine): what a
// page's frames, main-frame navigations, redirect chains, windows and the
// program's own load and its redirects are let through or refused, the
// process bound, the address bound and the flood budget, whatever the pace.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/webengine/NavigationRules.h"

using namespace platform;

namespace {

// A site per host (the tests' hosts have no registrable domain).
std::string hostOf(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos) return {};
    const size_t end = url.find_first_of(":/?#", start + 3);
    return url.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
}

constexpr const char* kPage = "http://127.0.0.1:8000/page";
constexpr size_t kBound = 65536;

std::string site(int n, const std::string& path = "/") {
    return "http://127.0.0." + std::to_string(n) + ":8000" + path;
}

// A page committed at kPage whose document still loads, as the engine
// holds it, and the engine's process bound (8, one web process running).
struct Engine {
    PageNavigationRules rules{hostOf};
    WebProcessBound processes;
    size_t running = 1;
    double most = 8;
    double now = 100;

    Engine() {
        rules.setMaxAddressLength(kBound);
        rules.ownLoad(kPage);
        ask(kPage);
        rules.committed(kPage);
    }
    // The engine asks about a navigation, the web view agrees: whether it
    // goes (as the module's answer does).
    bool ask(const std::string& url, bool redirect = false, bool window = false) {
        const auto s = rules.screen({url.c_str(), url.size(), redirect, window});
        if (s.screen == PageNavigationRules::Screen::Decided) return true;
        if (s.screen != PageNavigationRules::Screen::Go) return false;
        lastOwn = s.own;
        lastOwnRedirect = s.ownRedirect;
        const std::string from = rules.from(s, redirect);
        if (!staysInProcess(url, from, hostOf) &&
            !processes.mayStart(this, running, most, rules.kindOf(s, redirect), now))
            return false;
        if (window) {
            rules.windowDecided(url);
        }
        rules.letThrough(url);
        return true;
    }
    bool lastOwn = false, lastOwnRedirect = false;
};

TEST(NavigationRulesTest, FramesOfEveryKindGoAndNeverWaitOnEachOther) {
    struct Case {
        const char* what;
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases = {
        {"three other sites", {site(2, "/f"), site(3, "/f"), site(4, "/f")}},
        {"its own site", {site(1, "/a"), site(1, "/b"), site(1, "/c")}},
        {"data: documents", {"data:text/html,<p>1", "data:text/html,<p>2", "data:text/html,<p>3"}},
        {"their own text", {"about:srcdoc", "about:srcdoc", "about:srcdoc"}},
        {"blobs it made", {"blob:http://127.0.0.1:8000/1", "blob:http://127.0.0.1:8000/2", "blob:null/3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        for (const auto& frame : c.frames) EXPECT_TRUE(e.ask(frame)) << frame;
        // A link to a third site a moment later, the page loaded.
        e.rules.finished();
        e.now += 1;
        EXPECT_TRUE(e.ask(site(5, "/link")));
    }
    // Once the page loaded, a navigation to another site waits while its
    // last one starts (a burst of them), until the page's next load event.
    Engine e;
    e.rules.finished();
    EXPECT_TRUE(e.ask(site(2, "/1")));
    EXPECT_FALSE(e.ask(site(3, "/2")));
    EXPECT_TRUE(e.ask(site(1, "/own"))) << "within its site";
    e.processes.moved(&e);
    EXPECT_TRUE(e.ask(site(3, "/2")));
    // Only other sites may need a process.
    EXPECT_FALSE(staysInProcess(site(2), kPage, hostOf));
    for (const std::string& stays : {site(1, "/x"), std::string("data:,x"), std::string("about:blank"),
                                     std::string("about:srcdoc"), std::string("blob:http://127.0.0.2/1")})
        EXPECT_TRUE(staysInProcess(stays, kPage, hostOf)) << stays;
}

TEST(NavigationRulesTest, TheProcessBoundRefusesOtherSitesOnlyWhenReached) {
    struct Case {
        const char* what;
        size_t running;
        double most;
        std::string url;
        bool goes;
    };
    const std::vector<Case> cases = {
        {"another site, room left", 6, 8, site(2), true},
        {"another site, the bound reached", 8, 8, site(2), false},
        {"another site, one below with one starting elsewhere", 7, 8, site(2), true},
        {"its own site, the bound reached", 8, 8, site(1, "/next"), true},
        {"a data: document, the bound reached", 8, 8, "data:text/html,x", true},
        {"no bound", 40, 0, site(2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        e.running = c.running;
        e.most = c.most;
        EXPECT_EQ(e.ask(c.url), c.goes);
    }

    // What may be starting counts for every page, for 3 s at most.
    using Kind = WebProcessBound::Kind;
    WebProcessBound bound;
    int pageA = 0, pageB = 0, pageC = 0;
    EXPECT_TRUE(bound.mayStart(&pageA, 1, 3, Kind::Navigation, 10));
    EXPECT_FALSE(bound.mayStart(&pageA, 1, 3, Kind::Navigation, 10.1)) << "its last one still starts";
    EXPECT_TRUE(bound.mayStart(&pageA, 1, 3, Kind::Redirect, 10.1)) << "a redirect continues it";
    EXPECT_TRUE(bound.mayStart(&pageA, 1, 3, Kind::WhileLoading, 10.1)) << "a frame";
    EXPECT_EQ(bound.starting(), 1u);
    EXPECT_TRUE(bound.mayStart(&pageB, 1, 3, Kind::Navigation, 10.2));
    EXPECT_FALSE(bound.mayStart(&pageC, 1, 3, Kind::Navigation, 10.3)) << "1 running and 2 starting";
    EXPECT_TRUE(bound.full());
    EXPECT_FALSE(bound.mayStart(&pageC, 1, 3, Kind::WhileLoading, 10.3));
    EXPECT_TRUE(bound.mayStart(&pageC, 1, 3, Kind::Own, 10.3)) << "the program's own load";
    bound.moved(&pageC);
    bound.moved(&pageB);
    EXPECT_TRUE(bound.mayStart(&pageC, 1, 3, Kind::Navigation, 10.4)) << "page B's started";
    EXPECT_FALSE(bound.mayStart(&pageB, 1, 3, Kind::Navigation, 10.5));
    EXPECT_TRUE(bound.mayStart(&pageB, 1, 3, Kind::Navigation, 13.2)) << "page A's counted 3 s at most";
}

TEST(NavigationRulesTest, RedirectChainsAcrossSitesArriveForThePageAndTheProgram) {
    for (int hops = 1; hops <= 5; ++hops) {
        for (const bool own : {false, true}) {
            SCOPED_TRACE(std::to_string(hops) +
                         (own ? " redirects of the program's own load" : " redirects of a link"));
            Engine e;
            e.rules.finished();
            if (own) e.rules.ownLoad(site(2, "/start"));
            EXPECT_TRUE(e.ask(site(2, "/start")));
            EXPECT_EQ(e.lastOwn, own);
            for (int hop = 1; hop <= hops; ++hop) {
                e.now += 0.01;
                EXPECT_TRUE(e.ask(site(2 + hop, "/hop"), true)) << hop;
                EXPECT_EQ(e.lastOwnRedirect, own);
                EXPECT_FALSE(e.lastOwn);
            }
        }
    }
    // A redirect within the site it leaves needs no process, at the bound too.
    Engine e;
    EXPECT_TRUE(e.ask(site(2, "/start")));
    e.running = 8;
    EXPECT_TRUE(e.ask(site(2, "/moved"), true));
    EXPECT_FALSE(e.ask(site(3, "/moved"), true));
}

TEST(NavigationRulesTest, TheProgramsOwnLoadIsItsOwnOnlyUntilItCommits) {
    Engine e;
    const std::string home = site(2, "/home");
    e.rules.ownLoad(home);
    e.running = 8;  // the bound reached: only the program's own goes
    EXPECT_TRUE(e.ask(home));
    EXPECT_TRUE(e.lastOwn);
    EXPECT_FALSE(e.ask(home)) << "asked again before it committed: the page's";
    e.rules.committed(home);
    EXPECT_TRUE(e.ask(home)) << "within the site it committed";
    EXPECT_FALSE(e.lastOwn) << "a page's navigation to the address the program loaded";

    // A failed own load is over too.
    e.rules.ownLoad(site(3));
    e.rules.failed();
    EXPECT_FALSE(e.ask(site(3)));
    // A redirect is never the own load itself, nor a window.
    e.rules.ownLoad(site(3));
    EXPECT_FALSE(e.ask(site(3), true));
    EXPECT_FALSE(e.ask(site(3), false, true));
}

TEST(NavigationRulesTest, AWindowsAddressIsThePagesAndIsAskedOnce) {
    Engine e;
    const std::string target = "https://long.invalid/?" + std::string(60000, '1');
    EXPECT_TRUE(e.ask(target, false, true));
    EXPECT_FALSE(e.lastOwn);
    // The window's load in the page: let through without a second question.
    const auto load = e.rules.screen({target.c_str(), target.size(), false, false});
    EXPECT_EQ(load.screen, PageNavigationRules::Screen::Decided);
    EXPECT_FALSE(load.own);
    // The page then sends itself there again and again: its own navigations,
    // counted, until it floods.
    int asked = 0;
    while (e.ask(target) && asked < 1000) ++asked;
    EXPECT_TRUE(e.rules.flooded()) << asked;
    EXPECT_LT(asked, 100);
}

TEST(NavigationRulesTest, TheFloodBudgetCountsLongAddressesSinceTheOwnLoadWhateverThePace) {
    struct Case {
        const char* what;
        std::string address;
        int times;
        bool floods;
        int refusedFrom;  // the first refused, 0: none
    };
    const std::string digits60 = std::string(60000, '1');
    const std::string digitsMB = std::string(1000000, '1');
    const std::vector<Case> cases = {
        {"20 frames of 60,000-byte data: documents", "data:text/html," + digits60, 20, false, 0},
        {"20 frames of its host with 60,000-byte queries", site(1, "/?q=") + digits60, 20, false, 0},
        {"ordinary links, without end", site(1, "/thread/1"), 100000, false, 0},
        {"60,000-character addresses without end", "https://long.invalid/" + digits60, 1000, true, 70},
        {"a million digits without end (ended at the second)", "tel:" + digitsMB, 2, true, 1},
        {"addresses over the bound, a few", "tel:" + std::string(100000, '1'), 9, false, 1},
    };
    // The pace of the page and the engine's delay play no part: the same
    // count at a millisecond or at two seconds an address.
    for (const double pace : {0.001, 2.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " every " + std::to_string(pace) + " s");
            Engine e;
            int firstRefused = 0;
            for (int i = 1; i <= c.times && !e.rules.flooded(); ++i) {
                e.now += pace;
                if (!e.ask(c.address) && !firstRefused) firstRefused = i;
            }
            EXPECT_EQ(e.rules.flooded(), c.floods);
            if (c.refusedFrom) EXPECT_EQ(firstRefused, c.refusedFrom);
            else EXPECT_EQ(firstRefused, 0);
        }
    }

    // Once it floods, everything the page asks is refused, short ones too,
    // until the program loads the page again.
    Engine e;
    const std::string flood = "tel:" + digitsMB;
    while (!e.rules.flooded()) e.ask(flood);
    EXPECT_FALSE(e.ask(site(1, "/short")));
    EXPECT_FALSE(e.ask("tel:10086"));
    e.rules.ownLoad(kPage);
    EXPECT_TRUE(e.ask(kPage));
    EXPECT_TRUE(e.lastOwn);
    EXPECT_FALSE(e.rules.flooded());
    EXPECT_TRUE(e.ask(site(1, "/short")));
    // The program's own long address is not held to either bound.
    e.rules.ownLoad(site(1, "/?") + digitsMB);
    EXPECT_TRUE(e.ask(site(1, "/?") + digitsMB));
    EXPECT_EQ(e.rules.floodTaken(), 0u);
    // Without an address bound there is no budget either.
    Engine unbound;
    unbound.rules.setMaxAddressLength(0);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(unbound.ask(site(1, "/?") + digitsMB));
}

}  // namespace
