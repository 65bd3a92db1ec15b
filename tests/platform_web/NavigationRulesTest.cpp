// The web engine's rules on their own (no engine): what is a page's own
// content, the program's own load and a window's address, the address bound
// and the budget of what a page's addresses make the engine keep (counted
// whatever their length, until the page's web process ends).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/WebEngine.h"
#include "platform/webengine/NavigationRules.h"

using namespace platform;

namespace {

constexpr const char* kPage = "http://127.0.0.1:8000/page";
constexpr size_t kBound = 65536;

// A page committed at kPage, as the engine holds it.
struct Page {
    PageNavigationRules rules;
    std::string current = kPage;

    Page() {
        rules.setMaxAddressLength(kBound);
        rules.ownLoad(kPage);
        ask(kPage);
        rules.loadEnded();
    }
    PageNavigationRules::Screened screen(const std::string& url, bool redirect = false, bool window = false) {
        return rules.screen({url.c_str(), url.size(), redirect, window}, current);
    }
    // Whether it goes (the web view agreeing).
    bool ask(const std::string& url, bool redirect = false, bool window = false) {
        const auto s = screen(url, redirect, window);
        if (s.screen == PageNavigationRules::Screen::Go && window) rules.windowDecided(url);
        return s.screen == PageNavigationRules::Screen::Go || s.screen == PageNavigationRules::Screen::Decided;
    }
};

TEST(NavigationRulesTest, APagesOwnContentIsTheBlankPageAFramesTextAndWhatThePageMade) {
    for (const char* own :
         {"about:blank", "about:blank#top", "about:blank?x", "ABOUT:blank", "about:srcdoc", "about:srcdoc#x",
          "data:text/html,<p>x", "DATA:,x", "blob:http://127.0.0.1:8000/1", "blob:null/3"})
        EXPECT_TRUE(isPagesOwnContent(own)) << own;
    for (const char* other :
         {"about:blanket", "about:blank/x", "about:srcdocs", "about:config", "about:", "blank", "",
          "https://x.example/about:blank", "http://127.0.0.1/data:x", "javascript:1", "file:///etc/passwd"})
        EXPECT_FALSE(isPagesOwnContent(other)) << other;

    // A move within the page's document: its address but for the fragment.
    EXPECT_TRUE(sameDocument("http://h/p#a", "http://h/p"));
    EXPECT_TRUE(sameDocument("http://h/p#b", "http://h/p#a"));
    EXPECT_TRUE(sameDocument("http://h/p#", "http://h/p"));
    EXPECT_FALSE(sameDocument("http://h/p", "http://h/p")) << "a load of the same address";
    EXPECT_FALSE(sameDocument("http://h/q#a", "http://h/p"));
    EXPECT_FALSE(sameDocument("http://h/p?x#a", "http://h/p"));
}

TEST(NavigationRulesTest, TheProgramsOwnLoadAndAWindowsAddressAreAskedOnce) {
    Page p;
    const std::string home = "http://127.0.0.2:8000/home";
    p.rules.ownLoad(home);
    EXPECT_TRUE(p.screen(home, true).own == false) << "a redirect is never the own load";
    EXPECT_TRUE(p.screen(home).own);
    EXPECT_FALSE(p.screen(home).own) << "asked again: the page's";
    p.rules.ownLoad(home);
    p.rules.loadEnded();
    EXPECT_FALSE(p.screen(home).own) << "a load that committed or failed is over";

    // The program's own long address is held to neither bound.
    const std::string longOwn = "http://127.0.0.1:8000/?" + std::string(1000000, '1');
    const size_t kept = p.rules.kept();
    p.rules.ownLoad(longOwn);
    EXPECT_EQ(p.screen(longOwn).screen, PageNavigationRules::Screen::Go);
    EXPECT_EQ(p.rules.kept(), kept);

    // A window's address: decided as a link, then let through at once, and
    // a page's navigation there after that is the page's.
    const std::string target = "https://long.invalid/?" + std::string(60000, '1');
    EXPECT_TRUE(p.ask(target, false, true));
    const auto load = p.screen(target);
    EXPECT_EQ(load.screen, PageNavigationRules::Screen::Decided);
    EXPECT_FALSE(load.own);
    EXPECT_EQ(p.screen(target).screen, PageNavigationRules::Screen::Go);
    EXPECT_FALSE(p.screen(target).own);

    // Over the address bound, a page's is refused; the window's too.
    const std::string over = "tel:" + std::string(kBound, '1');
    EXPECT_EQ(p.screen(over).screen, PageNavigationRules::Screen::TooLong);
    EXPECT_EQ(p.screen(over, false, true).screen, PageNavigationRules::Screen::TooLong);
    EXPECT_EQ(p.screen(over, true).screen, PageNavigationRules::Screen::TooLong);
}

// What the engine keeps of a page's addresses is counted whatever their
// length, from the page's web process's start, not from the program's own
// load; ordinary pages, however long they live, stay within the budget, and
// a page asking for more ends at any pace.
TEST(NavigationRulesTest, TheAddressBudgetCountsWhatTheEngineKeepsUntilThePagesProcessEnds) {
    struct Case {
        const char* what;
        // What the page asks for each time (in turn), and where it stands.
        std::vector<std::string> asks;
        std::string current;
        int times;
        int endsAt;  // the time it passes the budget; 0: never
    };
    const std::string data60 = "data:text/html," + std::string(60000, 'x');
    std::vector<std::string> reloadWithFrames{kPage};
    for (int i = 0; i < 20; ++i) reloadWithFrames.push_back(data60);
    const std::string state = std::string(5000, 's');
    const std::vector<Case> cases = {
        {"a page reloading itself with 20 frames of 60,000-byte data: documents", reloadWithFrames, kPage, 5000, 0},
        {"an app keeping a 5,000-byte state in its address's fragment",
         {std::string(kPage) + "#" + state},
         kPage,
         10000,
         0},
        {"a hundred frames of other sites", {"http://127.0.0.9:8000/frame?ad=123456"}, kPage, 100000, 0},
        {"4,095-byte addresses", {"tel:" + std::string(4091, '1')}, kPage, 100000, 2049},
        {"4,096-byte addresses", {"tel:" + std::string(4092, '1')}, kPage, 100000, 2049},
        {"60,000-byte addresses of its own site",
         {std::string(kPage) + "?" + std::string(60000, '1')},
         kPage,
         1000,
         140},
        {"1 MB addresses (over the bound)", {"tel:" + std::string(1000000, '1')}, kPage, 100, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page p;
        p.current = c.current;
        int endedAt = 0;
        for (int i = 1; i <= c.times && !endedAt; ++i)
            for (const auto& a : c.asks)
                if (p.screen(a).screen == PageNavigationRules::Screen::BudgetEnds) endedAt = i;
        EXPECT_EQ(endedAt, c.endsAt) << p.rules.kept();
    }

    // Past the budget, everything the page asks is refused, short ones
    // too, until its process has ended; the program's own load still goes.
    Page p;
    const std::string flood = std::string(kPage) + "?" + std::string(60000, '1');
    while (!p.rules.ended()) p.screen(flood);
    EXPECT_EQ(p.screen("tel:10086").screen, PageNavigationRules::Screen::Ended);
    p.rules.ownLoad(kPage);
    EXPECT_TRUE(p.screen(kPage).own);
    EXPECT_EQ(p.screen("http://127.0.0.1:8000/next").screen, PageNavigationRules::Screen::Ended);
    p.rules.processEnded();
    EXPECT_EQ(p.rules.kept(), 0u);
    EXPECT_TRUE(p.ask("http://127.0.0.1:8000/next"));

    // The program's own load restarts nothing: the engine still keeps
    // what the page asked for.
    Page q;
    for (int i = 0; i < 100; ++i) q.screen(flood);
    const size_t kept = q.rules.kept();
    q.rules.ownLoad(kPage);
    q.screen(kPage);
    q.rules.loadEnded();
    EXPECT_EQ(q.rules.kept(), kept);

    // Without an address bound there is no budget either.
    Page unbound;
    unbound.rules.setMaxAddressLength(0);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(unbound.ask("tel:" + std::string(1000000, '1')));
}

}  // namespace
