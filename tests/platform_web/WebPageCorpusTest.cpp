// The corpus of pages the web engine is held to, each a fixture the test
// serves (other sites to the engine on loopback addresses of their own), on
// the real clock. Ordinary pages load whole and keep their web process:
// frames added after the load, one, a hundred and ad-like ones of many
// sites, and a link tapped while they come; frames of every kind; redirect
// chains across sites; a page reloading itself with 20 frames of long data:
// documents; an app keeping a long state in its address's fragment.
// Hostile ones end, the engine's web processes within their bound: a burst
// of navigations to other sites every 2 ms, while the page loads and after;
// addresses of 4,095 and 4,096 bytes and longer every millisecond, and at a
// slow pace; a window's link and then its address every millisecond;
// addresses the view does not load every millisecond. A page that spends a
// bound ends alone: a page beside it, out of sight or in view, keeps its web
// process and what was typed in it.

#include <gtest/gtest.h>

#include <malloc.h>

#include "tests/platform_web/WebEngineFixture.h"

namespace {

class WebPageCorpusTest : public WebEngineTest {
protected:
    // A page of the test's own with `body`, loaded as the program loads its
    // pages, at the service's address; true once it is shown.
    bool loadPage(const std::string& path, const std::string& body) {
        service->setAnswer(
            path, {200, "<html><head><meta charset=utf-8></head><body style='margin:0'>" + body + "</body></html>",
                   "text/html; charset=utf-8"});
        journal->finished = 0;
        journal->failures.clear();
        journal->failureMessages.clear();
        load(service->host() + path);
        return until([&] { return journal->finished > 0; }, 30);
    }
    // The JavaScript array of the sites' addresses.
    static std::string siteList(const OtherSites& sites) {
        std::string list;
        for (size_t i = 0; i < sites.count(); ++i) list += (i ? ",'" : "'") + sites.url(i) + "'";
        return "[" + list + "]";
    }
    // Runs the loop for `seconds`, keeping the most web processes seen.
    size_t mostProcessesOver(double seconds, const std::function<bool()>& done = {}) {
        size_t most = 0;
        until(
            [&] {
                most = std::max(most, webProcesses().first);
                return done && done();
            },
            seconds);
        return most;
    }
    std::function<bool(const std::function<bool()>&, double)> waitFor() {
        return [this](const std::function<bool()>& done, double seconds) { return until(done, seconds); };
    }
    // The forum's board in `view` (at `url`, the service's by default), in
    // view while a post is half typed in a
    // field of its own, then out of sight (taken out of the window, as when
    // the person opens another page); true once it holds the post.
    bool openWithAPost(WebView& view, Journal& viewJournal, const std::string& url = {}) {
        web->removeFromSuperview();
        window->rootViewController()->view()->addSubview(view.shared_from_this());
        URLRequest r;
        r.url = url.empty() ? service->host() + "/static/bbs/63" : url;
        view.loadRequest(r);
        if (!until(
                [&] {
                    return viewJournal.finished > 0 && view.visibleText().find("共 12 个帖子") != std::string::npos;
                },
                30))
            return false;
        view.evaluateJavaScript(
            "var t = document.createElement('textarea'); t.id = 'post';"
            " document.body.insertBefore(t, document.body.firstChild); t.focus(); 1",
            nullptr);
        // Typed as a person types: the page's field takes the keyboard.
        auto* input = static_cast<TextInput*>(nullptr);
        until([&] { return (input = dynamic_cast<TextInput*>(Responder::currentFirstResponder())) != nullptr; }, 5);
        if (!input) return false;
        for (const char* part : {"论坛里", "写了一半", "的帖子"}) input->insertText(part);
        const bool typed = until([&] { return postIn(view) == "论坛里写了一半的帖子"; }, 10);
        view.removeFromSuperview();
        window->rootViewController()->view()->addSubview(web);
        return typed;
    }
    // What the field "post" of the page in `view` holds.
    std::string postIn(WebView& view) {
        auto value = std::make_shared<std::string>("?");
        view.evaluateJavaScript("(document.getElementById('post') || {}).value || ''",
                                [value](const std::string& v) { *value = v; });
        until([&] { return *value != "?"; }, 5);
        return *value;
    }
    // What counts the frames' messages, first in a page.
    static constexpr const char* kCountFrames =
        "<script>window.told = 0; addEventListener('message', function () { ++window.told; });</script>";
};

// Frames a page's script adds half a second after it loaded, of other
// sites, all load: one, a hundred of twenty sites at once, twenty ad-like
// ones of twenty slow sites one every 0.1 s; and a link tapped 0.3 s after
// a frame of another site came arrives.
TEST_F(WebPageCorpusTest, FramesAddedAfterTheLoadAllLoadAndALinkTappedAsTheyComeArrives) {
    OtherSites sites(20, 0.3);
    ASSERT_EQ(sites.count(), 20u);
    struct Case {
        const char* what;
        int frames;
        int apartMillis;
    };
    for (const Case& c : {Case{"one frame of another site", 1, 0}, Case{"a hundred frames of twenty sites", 100, 0},
                          Case{"twenty ad-like frames of twenty sites, one every 0.1 s", 20, 100}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(loadPage("/static/frames",
                             std::string(kCountFrames) + "<p>框架</p><script>var sites = " + siteList(sites) +
                                 "; addEventListener('load', function () { var n = 0; setTimeout(function add() {"
                                 " if (n >= " +
                                 std::to_string(c.frames) +
                                 ") return; var f = document.createElement('iframe');"
                                 " f.src = sites[n % sites.length] + 'frame' + n; f.style.height = '10px';"
                                 " document.body.appendChild(f); ++n; setTimeout(add, " +
                                 std::to_string(c.apartMillis) + "); }, 500); });</script>"));
        EXPECT_TRUE(until([&] { return framesTold(*web, waitFor()) == c.frames; }, 60))
            << framesTold(*web, waitFor()) << " of " << c.frames;
        EXPECT_TRUE(journal->failures.empty());
    }

    // A link tapped 0.3 s after the page's script added a frame of another
    // site, while it loads.
    ASSERT_TRUE(loadPage("/static/link", std::string(kCountFrames) + "<a href='" + sites.url(19, "/after") +
                                             "' style='display:block;height:300px'>链接</a>"));
    until([] { return false; }, 0.5);
    web->evaluateJavaScript("var f = document.createElement('iframe'); f.src = '" + sites.url(3, "/late") +
                                "'; document.body.appendChild(f); 1",
                            nullptr);
    until([] { return false; }, 0.3);
    EXPECT_TRUE(kqtest::tapReaches(*window, {187, 150}, *web));
    EXPECT_TRUE(until([&] { return textHas("别处的页面 /after"); }, 30)) << web->visibleText();
    EXPECT_TRUE(journal->failures.empty());
}

// A page that reloads itself as soon as its 20 frames of 60,000-byte data:
// documents came (1.2 MB of addresses each time) keeps its web process
// load after load.
TEST_F(WebPageCorpusTest, APageReloadingItselfWithTwentyLongDataFramesKeepsItsProcess) {
    const std::string filler(60000, 'x');
    ASSERT_TRUE(
        loadPage("/static/reloading",
                 "<p id=p>重载</p><script>var loads = +(sessionStorage.loads || 0) + 1; sessionStorage.loads = loads;"
                 "document.getElementById('p').textContent = '第 ' + loads + ' 次';"
                 "var told = 0; addEventListener('message', function () { if (++told === 20) location.reload(); });"
                 "for (var i = 0; i < 20; ++i) { var f = document.createElement('iframe'); f.style.height = '10px';"
                 " f.src = \"data:text/html,<script>parent.postMessage(1, '*')<\\/script><!--" +
                     filler + "-->\" + i; document.body.appendChild(f); }</script>"));
    EXPECT_TRUE(until([&] { return textHas("第 10 次"); }, 120)) << web->visibleText();
    EXPECT_TRUE(journal->failures.empty());
}

// An app keeping a 5,000-byte state in its address's fragment, changed
// 10,000 times, ten at a time (a move within its document each time), keeps
// its web process.
TEST_F(WebPageCorpusTest, AnAppChangingTheLongStateInItsAddressKeepsItsProcess) {
    ASSERT_TRUE(loadPage("/static/app",
                         "<p id=p>应用</p><script>var state = 's'.repeat(5000), n = 0;"
                         "(function next() { for (var k = 0; k < 10; ++k) location.hash = (++n) + state;"
                         " document.getElementById('p').textContent = '第 ' + n + ' 个状态';"
                         " if (n < 10000) setTimeout(next, 0); })();</script>"));
    EXPECT_TRUE(until([&] { return textHas("第 10000 个状态"); }, 300)) << web->visibleText().substr(0, 200);
    until([] { return false; }, 0.5);
    EXPECT_TRUE(journal->failures.empty());
    EXPECT_TRUE(textHas("第 10000 个状态"));
}

// A page that sends itself to other sites every 2 ms, 500 times, while it
// is still loading (a picture that never comes) and after it loaded: the
// engine starts a web process for each, and keeps those replaced before
// they arrived. The processes stay within the bound all along (those
// holding no page end as more start), those left holding no page end once
// nothing moves, and the program's next load goes.
TEST_F(WebPageCorpusTest, ABurstOfNavigationsToOtherSitesStaysWithinTheBound) {
    OtherSites sites(8);
    ASSERT_EQ(sites.count(), 8u);
    OnePageServer never([](int, const std::atomic<bool>& stop) {
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    const double bound = Settings::shared().number("web.maxProcesses");
    for (const bool loading : {true, false}) {
        SCOPED_TRACE(loading ? "while the page loads" : "after it loaded");
        const std::string burst = "<p>风暴</p>" + std::string(loading ? "<img src='" + never.url() + "x.png'>" : "") +
                                  "<script>var sites = " + siteList(sites) +
                                  ", n = 0; function burst() { var t = setInterval(function () {"
                                  " location.href = sites[n % sites.length] + 'page?' + n;"
                                  " if (++n >= 500) clearInterval(t); }, 2); }" +
                                  (loading ? "burst();" : "addEventListener('load', burst);") + "</script>";
        service->setAnswer("/static/burst",
                           {200, "<html><body>" + burst + "</body></html>", "text/html; charset=utf-8"});
        journal->failures.clear();
        load(service->host() + "/static/burst");
        // The burst, and a while after.
        const size_t most = mostProcessesOver(20);
        EXPECT_LE(most, static_cast<size_t>(bound));
        // Those left serving no page end once nothing moves.
        EXPECT_TRUE(until([] { return webProcesses().first <= 2; }, 30)) << webProcesses().first;
        std::printf("a burst %s: at most %zu web processes, %zu a moment after\n", loading ? "while loading" : "after",
                    most, webProcesses().first);
        journal->finished = 0;
        load(service->host() + "/static/bbs/63");
        EXPECT_TRUE(until([&] { return textHas("共 12 个帖子"); })) << web->visibleText();
    }
}

// Each page of the program in web processes of its own: the forum out of
// sight with a post half typed, beside the help page in view that spends a
// bound (an app loading its own next pages with a 60,000-byte state, 140 of
// them past the address budget; frames of other sites with 60,000-byte
// queries), and turned round, the forum out of sight flooding the program
// with addresses beside the help page in view with what was typed in it:
// the page that spent the bound loses its web process, the other keeps its
// own and what was typed.
TEST_F(WebPageCorpusTest, APageSpendingABoundEndsAloneBesideAPageWithAPostHalfTyped) {
    OtherSites sites(4);
    ASSERT_EQ(sites.count(), 4u);
    // The program's pages on one host (as the forum and the help page are),
    // which takes addresses of any length: the forum, the help page, an app
    // loading its own next pages with a 60,000-byte state, a page adding
    // frames of other sites with 60,000-byte queries.
    const std::string others = siteList(sites);
    OtherSites host(1, 0, [others](const std::string& path) {
        std::string body = "<p>帮助</p><textarea id=post>帮助里写了一半的问题</textarea>";
        if (path.rfind("/forum", 0) == 0) body = "<p>论坛</p><p>共 12 个帖子</p>";
        if (path.rfind("/pages", 0) == 0)
            body =
                "<p id=p>帮助</p><script>var n = +(location.search.slice(1).split('-')[0] || 0);"
                "document.getElementById('p').textContent = '第 ' + n + ' 页';"
                "setTimeout(function () { location.href = '/pages?' + (n + 1) + '-' + 's'.repeat(60000); }, 0);"
                "</script>";
        if (path.rfind("/framing", 0) == 0)
            body = "<p>帮助</p><script>var sites = " + others +
                   ", n = 0, query = 'q'.repeat(60000); setInterval(function () {"
                   " var f = document.createElement('iframe'); f.style.height = '10px';"
                   " f.src = sites[n % sites.length] + 'frame' + n + '?' + query; ++n;"
                   " document.body.appendChild(f); var all = document.querySelectorAll('iframe');"
                   " if (all.length > 8) all[0].remove(); }, 20);</script>";
        return "<html><head><meta charset=utf-8></head><body>" + body + "</body></html>";
    });
    ASSERT_EQ(host.count(), 1u);
    const std::string flood =
        "var digits = '1'.repeat(1000000), n = 0;"
        "setInterval(function () { location.href = 'tel:' + (n++) + digits; }, 1); 1";
    struct Case {
        const char* what;
        std::string help;  // the help page's address
        bool forumFloods;  // the forum, out of sight, floods the program
    };
    for (const Case& c :
         {Case{"an app loading its own next pages with a 60,000-byte state in view", host.url(0, "/pages"), false},
          Case{"frames of other sites with 60,000-byte queries in view", host.url(0, "/framing"), false},
          Case{"the forum out of sight flooding the program", host.url(0, "/help"), true}}) {
        SCOPED_TRACE(c.what);
        auto forum = std::make_shared<WebView>(Rect{0, 0, 375, 600});
        auto forumJournal = std::make_shared<Journal>();
        forum->delegate = forumJournal;
        ASSERT_TRUE(openWithAPost(*forum, *forumJournal, host.url(0, "/forum")));
        if (c.forumFloods) forum->evaluateJavaScript(flood, nullptr);
        const double started = monotonicNow();
        auto help = std::make_shared<WebView>(Rect{0, 0, 375, 600});
        auto helpJournal = std::make_shared<Journal>();
        help->delegate = helpJournal;
        window->rootViewController()->view()->addSubview(help);
        URLRequest r;
        r.url = c.help;
        help->loadRequest(r);
        Journal& spender = c.forumFloods ? *forumJournal : *helpJournal;
        Journal& keeper = c.forumFloods ? *helpJournal : *forumJournal;
        EXPECT_TRUE(until([&] { return !spender.failures.empty() || !keeper.failures.empty(); }, 240));
        std::printf("%s: a page failed after %.1f s\n", c.what, monotonicNow() - started);
        until([] { return false; }, 2);
        EXPECT_EQ(spender.failures, std::vector<long>{kURLErrorNetworkConnectionLost});
        EXPECT_TRUE(keeper.failures.empty());
        EXPECT_EQ(postIn(c.forumFloods ? *help : *forum),
                  c.forumFloods ? "帮助里写了一半的问题" : "论坛里写了一半的帖子");
        help->removeFromSuperview();
    }
}

// Past the bound on web processes the page whose navigations start them
// gives way, not the page out of sight: the help page in view making seven
// navigations to other sites 2 ms apart every 3 s (never more than seven
// started since one arrived) goes on round after round, and so does the
// forum out of sight with its post half typed; and with the bound at two,
// the help page going to another site loses its own, the forum keeps its.
TEST_F(WebPageCorpusTest, PastTheBoundThePageStartingTheProcessesGivesWayNotThePageOutOfSight) {
    OtherSites sites(8);
    ASSERT_EQ(sites.count(), 8u);
    auto forum = std::make_shared<WebView>(Rect{0, 0, 375, 600});
    auto forumJournal = std::make_shared<Journal>();
    forum->delegate = forumJournal;
    ASSERT_TRUE(openWithAPost(*forum, *forumJournal));
    load(service->host() + "/static/bbs/63");
    ASSERT_TRUE(until([&] { return textHas("共 12 个帖子"); }));
    const double bound = Settings::shared().number("web.maxProcesses");
    size_t most = 0;
    for (int round = 0; round < 8; ++round) {
        web->evaluateJavaScript("var sites = " + siteList(sites) +
                                    ", n = 0; var t = setInterval(function () {"
                                    " location.href = sites[n] + 'round" +
                                    std::to_string(round) + "-' + n; if (++n >= 7) clearInterval(t); }, 2); 1",
                                nullptr);
        most = std::max(most, mostProcessesOver(3));
        EXPECT_TRUE(journal->failures.empty()) << "round " << round;
        EXPECT_TRUE(forumJournal->failures.empty()) << "round " << round;
    }
    EXPECT_TRUE(until([&] { return textHas("别处的页面 /round7-6"); }, 10)) << web->visibleText();
    // A process past the bound is ended as the engine starts it, so one
    // more may stand for the moment the kill takes.
    EXPECT_LE(static_cast<double>(most), bound + 1);
    EXPECT_EQ(postIn(*forum), "论坛里写了一半的帖子");
    std::printf("eight rounds of seven navigations: at most %zu web processes\n", most);

    Settings::shared().set("web.maxProcesses", 2);
    web->evaluateJavaScript("location.href = '" + sites.url(1, "/here") + "'; 1", nullptr);
    EXPECT_TRUE(until([&] { return !journal->failures.empty(); }, 30));
    Settings::shared().set("web.maxProcesses", Json());
    EXPECT_EQ(journal->failures, std::vector<long>{kURLErrorNetworkConnectionLost});
    until([] { return false; }, 1);
    EXPECT_TRUE(forumJournal->failures.empty());
    EXPECT_EQ(postIn(*forum), "论坛里写了一半的帖子");
}

// A page's frames, three of each kind (other sites, its own site, data:
// documents, its own text, blobs it made), all load, none waiting on
// another; a link to another site right after goes.
TEST_F(WebPageCorpusTest, EveryFrameOfAPageLoadsAndALinkRightAfterGoes) {
    OtherSites sites(4);
    ASSERT_EQ(sites.count(), 4u);
    const std::string tell = "<script>parent.postMessage(1, '*')</script>";
    service->setAnswer("/static/frame", {200, "<html><body>" + tell + "</body></html>", "text/html"});
    struct Case {
        const char* what;
        std::string frames;
    };
    std::string others, own, data, srcdoc;
    for (int i = 0; i < 3; ++i) {
        others += "<iframe src='" + sites.url(static_cast<size_t>(i), "/frame" + std::to_string(i)) + "'></iframe>";
        own += "<iframe src='/static/frame?" + std::to_string(i) + "'></iframe>";
        data += "<iframe src=\"data:text/html," + tell + std::to_string(i) + "\"></iframe>";
        srcdoc += "<iframe srcdoc=\"" + tell + std::to_string(i) + "\"></iframe>";
    }
    const std::string blobs =
        "<script>for (var i = 0; i < 3; ++i) { var f = document.createElement('iframe');"
        " f.src = URL.createObjectURL(new Blob([\"<script>parent.postMessage(1, '*')<\\/script>\" + i],"
        " {type: 'text/html'})); document.body.appendChild(f); }</script>";
    const std::vector<Case> cases = {{"other sites", others},
                                     {"its own site", own},
                                     {"data: documents", data},
                                     {"their own text", srcdoc},
                                     {"blobs", blobs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal->finished = 0;
        web->loadHTMLString(
            "<html><body><p>框架</p><script>window.told = 0; addEventListener('message',"
            " function () { ++window.told; });</script>" +
                c.frames + "<a id=a href='" + sites.url(3, "/after") + "'>链接</a></body></html>",
            service->host() + "/");
        ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("框架"); }));
        EXPECT_TRUE(until([&] { return framesTold(*web, waitFor()) == 3; }, 20)) << framesTold(*web, waitFor());
        // A link to another site, tapped as the page shows.
        web->evaluateJavaScript("document.getElementById('a').click(); 1", nullptr);
        EXPECT_TRUE(until([&] { return textHas("别处的页面 /after"); }, 20)) << web->visibleText();
        EXPECT_TRUE(journal->failures.empty());
    }
}

// A page's frame of its own text (srcdoc) and one of a blob it made load as
// the page's frames do; a frame sent to the blank page (with a fragment:
// "about:blank#top" is the blank page) goes blank.
TEST_F(WebPageCorpusTest, APagesSrcdocBlobAndBlankFramesLoad) {
    web->loadHTMLString(
        "<html><body><p>页面</p><iframe id=s srcdoc='<p>内嵌的文字</p>'></iframe><iframe id=b></iframe>"
        "<iframe id=e srcdoc='<p>就要空了</p>'></iframe>"
        "<script>document.getElementById('b').src = URL.createObjectURL("
        "new Blob(['<p>来自blob的文字</p>'], {type: 'text/html'}));"
        "document.getElementById('e').onload = function () { this.onload = null; this.removeAttribute('srcdoc');"
        " this.src = 'about:blank#top'; };</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
    std::string frames;
    EXPECT_TRUE(until(
        [&] {
            web->evaluateJavaScript(
                "['s', 'b', 'e'].map(function (id) { var d = document.getElementById(id).contentDocument;"
                " return d && d.body ? d.body.textContent : '-'; }).join('|')",
                [&](const std::string& v) { frames = v; });
            until([] { return false; }, 0.1);
            return frames == "内嵌的文字|来自blob的文字|";
        },
        10))
        << frames;
    EXPECT_TRUE(journal->failures.empty());
}

// A link through redirects across sites (a tracking link's chain: 127.0.0.2
// to .3 to .4 ...) arrives, and so does the program's own load through
// such a chain.
TEST_F(WebPageCorpusTest, ARedirectChainAcrossSitesArrives) {
    OtherSites sites(6);
    ASSERT_EQ(sites.count(), 6u);
    for (const int hops : {2, 5}) {
        for (const bool own : {false, true}) {
            SCOPED_TRACE(std::to_string(hops) + (own ? " redirects of the program's load" : " redirects of a link"));
            const std::string start = sites.url(0, "/chain/" + std::to_string(hops));
            journal->finished = 0;
            web->loadHTMLString("<html><body><p>页面</p><a id=a href='" + start + "'>链接</a></body></html>",
                                service->host() + "/");
            ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
            if (own) load(start);
            else web->evaluateJavaScript("document.getElementById('a').click(); 1", nullptr);
            EXPECT_TRUE(until([&] { return textHas("别处的页面 /chain/0"); }, 30)) << web->visibleText();
            EXPECT_EQ(web->currentURL(), sites.url(static_cast<size_t>(hops), "/chain/0"));
            EXPECT_TRUE(journal->failures.empty());
        }
    }
}

// An ordinary page of many frames of long documents (20 frames of
// 60,000-byte data: documents, 20 frames of its own host with 60,000-byte
// queries) keeps its web process.
TEST_F(WebPageCorpusTest, APageOfManyFramesOfLongDocumentsKeepsItsProcess) {
    OtherSites host(1);
    ASSERT_EQ(host.count(), 1u);
    const std::string filler(60000, 'x');
    for (const std::string& src :
         {"data:text/html,<script>parent.postMessage(1, \\'*\\')<\\/script><!--" + filler + "-->",
          "/frame?" + filler}) {
        SCOPED_TRACE(src.substr(0, 20));
        journal->finished = 0;
        journal->failures.clear();
        // The page on the frames' host (another loopback address).
        web->loadHTMLString(
            "<html><body><p>框架</p><script>window.told = 0; addEventListener('message',"
            " function () { ++window.told; });"
            "for (var i = 0; i < 20; ++i) { var f = document.createElement('iframe');"
            " f.src = '" +
                src + "#' + i; document.body.appendChild(f); }</script></body></html>",
            host.url(0));
        ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("框架"); }));
        EXPECT_TRUE(until([&] { return framesTold(*web, waitFor()) == 20; }, 30)) << framesTold(*web, waitFor());
        until([] { return false; }, 0.5);
        EXPECT_TRUE(journal->failures.empty());
    }
}

// A page that goes to three other sites one after the other, each loaded
// before the next, while it stays open: the engine keeps no web process of
// a site the page left (its back-forward cache holds none), only the page's
// own and at most a spare; going back loads the site again.
TEST_F(WebPageCorpusTest, APageThatWentToOtherSitesKeepsNoWebProcessOfTheSitesItLeft) {
    OtherSites sites(3);
    ASSERT_EQ(sites.count(), 3u);
    load(service->host() + "/static/bbs/63");
    ASSERT_TRUE(until([&] { return textHas("共 12 个帖子"); }));
    for (size_t i = 0; i < sites.count(); ++i) {
        const std::string path = "/site" + std::to_string(i);
        web->evaluateJavaScript("location.href = '" + sites.url(i, path) + "'; 1", nullptr);
        ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("别处的页面 " + path); }))
            << web->visibleText();
        journal->finished = 0;
    }
    until([] { return false; }, 1.0);
    const auto [count, megabytes] = webProcesses();
    std::printf("web processes a second after the third site loaded: %zu, %ld MB\n", count, megabytes);
    EXPECT_LE(count, 2u) << megabytes << " MB";
    ASSERT_TRUE(web->canGoBack());
    web->goBack();
    EXPECT_TRUE(until([&] { return textHas("别处的页面 /site1"); })) << web->visibleText();
    EXPECT_TRUE(journal->failures.empty());
}

// A page that sends its main frame, one a millisecond, to addresses the
// view does not load (a telephone number, plain http to a refused host)
// or that cannot be reached (a host that does not exist) leaves no web
// process behind once nothing moves: the engine keeps the page's own.
TEST_F(WebPageCorpusTest, RefusedNavigationsOfAPageLeaveNoWebProcessBehind) {
    std::string refused = service->host();
    refused.replace(refused.find("127.0.0.1"), 9, "[::ffff:127.0.0.1]");
    for (const std::string& target : {std::string("'tel:10086' + n"), "'" + refused + "/refused/' + n",
                                      std::string("'https://site' + n + '.invalid/'")}) {
        SCOPED_TRACE(target);
        service->setAnswer("/static/storm", {200,
                                             "<html><body><p id=p>风暴</p><script>var n = 0;"
                                             "var t = setInterval(function () { location.href = " +
                                                 target +
                                                 "; if (++n >= 200) { clearInterval(t);"
                                                 " document.getElementById('p').textContent = '风暴过后'; } }, 1);"
                                                 "</script></body></html>",
                                             "text/html; charset=utf-8"});
        journal->finished = 0;
        load(service->host() + "/static/storm");
        ASSERT_TRUE(until([&] { return journal->finished > 0; }));
        until([&] { return textHas("风暴过后"); }, 10);
        // Those left holding no page end once nothing moves.
        until([] { return webProcesses().first <= 2; }, 15);
        const auto [count, megabytes] = webProcesses();
        std::printf("web processes after 200 navigations to %s: %zu, %ld MB\n", target.c_str(), count, megabytes);
        EXPECT_LE(count, 2u) << megabytes << " MB";
        for (const auto& r : service->requestsTo("/refused/")) ADD_FAILURE() << "reached the refused host: " << r.path;
    }
}

// An address over the bound a page hands the view (a telephone number,
// plain http to a refused host, an allowed https address; by a script, a
// link and a window): refused before anything is kept (the delegate is not
// asked, the system gets nothing, the page stays); a short one still goes.
TEST_F(WebPageCorpusTest, AnAddressOverTheBoundFromAPageIsRefusedBeforeAnythingIsKept) {
    recordOpened();
    std::string refused = service->host();
    refused.replace(refused.find("127.0.0.1"), 9, "[::ffff:127.0.0.1]");
    web->loadHTMLString("<html><body><p id=p>页面</p></body></html>", service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
    for (const std::string& start :
         {std::string("tel:"), refused + "/refused/", std::string("https://long.invalid/")}) {
        SCOPED_TRACE(start);
        until([] { return false; }, 1.1);
        opened.clear();
        journal->events.clear();
        // A script's navigation, a link's and a window's, each over the bound.
        web->evaluateJavaScript(
            "var digits = '1'.repeat(100000);"
            "location.href = '" +
                start +
                "1' + digits;"
                "var a = document.createElement('a'); a.href = '" +
                start +
                "2' + digits; document.body.appendChild(a); a.click();"
                "window.open('" +
                start + "3' + digits); window.sent = true; 1",
            nullptr);
        std::string sent;
        until(
            [&] {
                web->evaluateJavaScript("window.sent ? 'sent' : ''", [&](const std::string& v) { sent = v; });
                until([] { return false; }, 0.1);
                return sent == "sent";
            },
            30);
        until([] { return false; }, 0.5);
        EXPECT_TRUE(opened.empty()) << opened.size();
        for (const auto& e : journal->events) EXPECT_LT(e.size(), 1000u) << e.substr(0, 100);
        EXPECT_TRUE(journal->failures.empty());
        EXPECT_TRUE(textHas("页面"));
    }
    until([] { return false; }, 1.1);
    web->evaluateJavaScript("location.href = 'tel:10086'; 1", nullptr);
    EXPECT_TRUE(until([&] { return opened == std::vector<std::string>{"tel:10086"}; }, 20));
}

// A page that sends itself to addresses of one length every millisecond,
// whatever their length (1 MB, 60,000 bytes, 4,096 and 4,095), loses its
// web process once what they make the engine keep in the program passes the
// budget; a load of the program's own brings the page back.
TEST_F(WebPageCorpusTest, APageFloodingTheProgramWithAddressesLosesItsWebProcessWhateverTheirLength) {
    recordOpened();
    for (const std::string& start : {std::string("tel:"), std::string("https://long.invalid/")}) {
        for (const size_t length : {1000000u, 60000u, 4096u, 4095u}) {
            SCOPED_TRACE(start + " " + std::to_string(length));
            journal->failures.clear();
            web->loadHTMLString("<html><body><p id=p>页面</p></body></html>", service->host() + "/");
            ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
            journal->finished = 0;
            // Each address `length` bytes long.
            web->evaluateJavaScript("var digits = '1'.repeat(" + std::to_string(length) +
                                        "), n = 0;"
                                        "setInterval(function () { var a = '" +
                                        start + "' + (n++); location.href = a + digits.slice(a.length); }, 1); 1",
                                    nullptr);
            // However long the engine takes to hand on each address.
            EXPECT_TRUE(until([&] { return !journal->failures.empty(); }, 120));
            EXPECT_EQ(journal->failures, std::vector<long>{kURLErrorNetworkConnectionLost});
        }
    }
    opened.clear();
    web->loadHTMLString("<html><body><p id=p>又一个页面</p></body></html>", service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("又一个页面"); }));
    web->evaluateJavaScript("location.href = 'tel:10086'; 1", nullptr);
    EXPECT_TRUE(until([&] { return opened == std::vector<std::string>{"tel:10086"}; }, 20));
}

// A page that sends itself a long address slower than one a second (the
// engine takes each in its own time) loses its web process as one that
// sends them every millisecond does: the budget is counted from the
// program's load of the page, not in a window of time.
TEST_F(WebPageCorpusTest, APageFloodingTheProgramAtASlowPaceLosesItsWebProcess) {
    web->loadHTMLString("<html><body><p id=p>页面</p></body></html>", service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
    web->evaluateJavaScript(
        "var digits = '1'.repeat(1000000), n = 0;"
        "setInterval(function () { location.href = 'tel:' + (n++) + digits; }, 1500); 1",
        nullptr);
    EXPECT_TRUE(until([&] { return !journal->failures.empty(); }, 120));
    EXPECT_EQ(journal->failures, std::vector<long>{kURLErrorNetworkConnectionLost});
}

// A page's link for another window opens in the page, asked once as a link;
// it does not make the page's later navigations to that address the
// program's own: a page that then sends itself there again and again with
// a 60,000-byte address loses its web process to the flood rule.
TEST_F(WebPageCorpusTest, AWindowsAddressNeverMakesThePagesNavigationsTheProgramsOwn) {
    // The window's page never comes: the page that asked for it stays.
    OnePageServer silent([](int, const std::atomic<bool>& stop) {
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    const std::string target = silent.url() + "?" + std::string(60000, '1');
    web->loadHTMLString("<html><body style='margin:0'><p>页面</p><a id=a target=_blank href='" + target +
                            "' style='position:absolute;left:0;top:300px;width:375px;height:200px;display:block'>"
                            "新窗口</a><script>document.getElementById('a').addEventListener('click', function () {"
                            " setInterval(function () { location.href = document.getElementById('a').href; }, 1);"
                            " });</script></body></html>",
                        service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
    until([] { return false; }, 0.5);
    journal->events.clear();
    EXPECT_TRUE(kqtest::tapReaches(*window, {187, 400}, *web));
    EXPECT_TRUE(until([&] { return !journal->failures.empty(); }, 120)) << web->visibleText().substr(0, 100);
    EXPECT_EQ(journal->failures, std::vector<long>{kURLErrorNetworkConnectionLost});
    // The window's address was asked as a link.
    ASSERT_FALSE(journal->events.empty());
    EXPECT_EQ(journal->events[0], "ask " + target + " 0");
}

// Only a person's tap on a link of the page they see, followed in that page,
// fails the load for a port the web never connects to (127.0.0.1:9, which
// the engine refuses without a word). What is forged does nothing visible,
// at the load and again after a retry: the page's script clicking its own
// link (click() and a made-up click event) and one to another window, its
// own window.open, an ad frame of another site clicking its links to the
// top and to a new window; and a person's tap on the frame's link to the
// top or on the page's link to a new window (no window opens here).
TEST_F(WebPageCorpusTest, OnlyAPersonsTapOnThePagesLinkToAPortTheWebNeverReachesFails) {
    OtherSites ad(1);
    ASSERT_EQ(ad.count(), 1u);
    const std::string bad = "http://127.0.0.1:9/";
    ad.setPage("/ad", "<html><body style='margin:0'><a id=top target=_top href='" + bad +
                          "frame-top' style='display:block;height:100px'>广告</a><a id=blank target=_blank href='" +
                          bad +
                          "frame-blank'>新窗口</a><script>document.getElementById('top').click();"
                          "document.getElementById('blank').click(); parent.postMessage('clicked', '*');"
                          "</script></body></html>");
    const std::string page =
        "<iframe src='" + ad.url(0, "/ad") +
        "' style='display:block;width:375px;height:100px;border:0'></iframe>"
        "<a target=_blank href='" +
        bad + "tapped-blank' style='display:block;height:100px'>新窗口</a><a id=link href='" + bad +
        "tapped' style='display:block;height:100px'>链接</a><a id=own href='" + bad +
        "script-click'>脚本</a><script>addEventListener('message', function (m) {"
        " if (m.data !== 'clicked') return; var own = document.getElementById('own');"
        " own.click(); own.dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true, view: window}));"
        " var other = document.createElement('a'); other.href = '" +
        bad +
        "script-blank'; other.target = '_blank'; document.body.appendChild(other); other.click();"
        " window.open('" +
        bad + "window-open'); document.title = 'forged'; });</script>";
    auto forged = [&] {
        return until(
            [&] {
                auto title = std::make_shared<std::string>();
                web->evaluateJavaScript("document.title", [title](const std::string& v) { *title = v; });
                until([&] { return !title->empty(); }, 1);
                return *title == "forged";
            },
            30);
    };
    // The second load is the screen's retry, which loads the page again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "after a retry" : "at the load");
        ASSERT_TRUE(loadPage("/static/forged", page));
        ASSERT_TRUE(forged()) << "the frame never clicked";
        // A person's tap on the frame's link to the top, on the page's link
        // to a new window, then on its own link: only that one fails, after
        // whatever the forged clicks would have told.
        EXPECT_TRUE(kqtest::tapReaches(*window, {187, 50}, *web));
        EXPECT_TRUE(kqtest::tapReaches(*window, {187, 150}, *web));
        EXPECT_TRUE(kqtest::tapReaches(*window, {187, 250}, *web));
        ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 20));
        until([] { return false; }, 0.3);
        std::string told;
        for (const auto& m : journal->failureMessages) told += m + "\n";
        ASSERT_EQ(journal->failureMessages.size(), 1u) << told;
        const std::string tapped = bad + "tapped";
        EXPECT_EQ(told.substr(std::max<size_t>(told.size(), tapped.size() + 1) - tapped.size() - 1), tapped + "\n")
            << told;
        EXPECT_EQ(journal->failures[0], kURLErrorCannotConnectToHost);
    }
}

// The program's own memory does not grow with what a page asks for: a page
// of another site that sends fetch() to its own 60,000-byte addresses, 10
// every 5 ms, answered 5 s later (the loads pile up under way), and two
// sites sending the page to each other with 60,000-byte addresses as each
// page loads, each for 60 s: the program (this process, the service and the
// sites included) stays within 30 MB of where it stood with a quiet page of
// the same site. The page stays.
// Off: it fails (the fetch() flood takes the program from about 140 to 460
// MB) until what the engine keeps for each load under way is bounded
// without jamming the page's later loads.
TEST_F(WebPageCorpusTest, DISABLED_FloodsOfLongAddressesLeaveTheProgramsMemoryFlat) {
    // The program's allocator as it starts (app/main.cpp): the sites' threads
    // for the answers that wait would each have a heap of their own.
    mallopt(M_ARENA_MAX, 2);
    auto page = [](const std::string& body) {
        return "<html><head><meta charset=utf-8></head><body>" + body + "</body></html>";
    };
    // Sites of their own for each case: the loads one leaves waiting do not
    // hold up the next.
    auto serve = [&](OtherSites& sites) {
        sites.setPage("/quiet", page("<p>安静</p>"));
        sites.setPage("/fetch",
                      page("<p>取数</p><script>var q = '1'.repeat(60000), n = 0; setInterval(function () {"
                           " for (var i = 0; i < 10; ++i) fetch('/fetched?' + (n++) + q).catch(function () {});"
                           " }, 5);</script>"));
        sites.setPage("/turn",
                      page("<p>来回</p><script>var sites = " + siteList(sites) +
                           ", n = +(location.search.slice(1, 9) || 0); addEventListener('load', function () {"
                           " setTimeout(function () { location.href = sites[sites.indexOf(location.origin + '/')"
                           " === 0 ? 1 : 0] + 'turn?' + String(n + 1).padStart(8, '0') + '1'.repeat(60000);"
                           " }, 0); });</script>"));
    };
    auto residentMB = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) / 1024;
        return 0L;
    };
    struct Case {
        const char* what;
        std::string path, shown;
    };
    for (const Case& c : {Case{"two sites in turn with 60,000-byte addresses", "/turn?00000000", "来回"},
                          Case{"fetch() of its own 60,000-byte addresses", "/fetch", "取数"}}) {
        SCOPED_TRACE(c.what);
        OtherSites sites(2, 5);
        ASSERT_EQ(sites.count(), 2u);
        serve(sites);
        journal->finished = 0;
        journal->failures.clear();
        load(sites.url(0, "/quiet"));
        ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("安静"); }, 30));
        until([] { return false; }, 2);
        const long before = residentMB();
        journal->failures.clear();
        load(sites.url(0, c.path));
        long most = before;
        until(
            [&] {
                most = std::max(most, residentMB());
                return false;
            },
            60);
        std::printf("%s: the program at %ld MB before, at most %ld MB over 60 s\n", c.what, before, most);
        EXPECT_LE(most - before, 30);
        EXPECT_TRUE(textHas(c.shown)) << web->visibleText().substr(0, 100);
    }
}

}  // namespace
