// The web view on the web engine, against the local service on the real
// clock: the forum's page with what its script wrote, a link and the way
// back, the agent sent, storage under the data folder; the program's
// plain-http rule held for loads and redirects; a page that never answers
// and a web process that dies both failing, and a reload after; the engine
// mapped only once a page loads.

#include <gtest/gtest.h>

#include <cairo.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/CurlURLLoader.h"
#include "platform/net/URLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/service/LocalService.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// What the delegate heard, in order.
class Journal : public WebViewDelegate {
public:
    bool shouldStartLoadWithRequest(WebView*, const URLRequest& r, WebViewNavigationType type) override {
        events.push_back("ask " + r.url + " " + std::to_string(static_cast<int>(type)));
        return refuse.empty() || r.url.find(refuse) == std::string::npos;
    }
    void webViewDidStartLoad(WebView*) override { events.push_back("start"); }
    void webViewDidFinishLoad(WebView*) override {
        events.push_back("finish");
        ++finished;
    }
    void didFailLoadWithError(WebView*, const URLError& e) override {
        events.push_back("fail " + std::to_string(e.code));
        failures.push_back(e.code);
    }
    std::vector<std::string> events;
    std::vector<long> failures;
    int finished = 0;
    std::string refuse;
};

bool mapsEngine() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libWPEWebKit") != std::string::npos) return true;
    return false;
}

class WebEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        VirtualClock::uninstall();
        // The engine writes below HOME too: the test's own folder.
        home = kqtest::makeTempDir("home");
        ::setenv("HOME", home.c_str(), 1);
        URLLoader::setShared(std::make_shared<CurlURLLoader>());
        service = std::make_unique<kqservice::LocalService>(noMedia());
        ASSERT_TRUE(service->start());
        WebView::useEngine(true);
        // In a window drawn as the host draws it: each picture shown lets
        // the engine render the next.
        window = std::make_shared<Window>(Rect{0, 0, 375, 667});
        window->setRootViewController(std::make_shared<ViewController>());
        window->makeKeyAndVisible();
        web = std::make_shared<WebView>(Rect{0, 0, 375, 600});
        web->delegate = journal;
        window->rootViewController()->view()->addSubview(web);
        frame = std::make_unique<FrameRenderer>(2);
    }
    void TearDown() override {
        web->removeFromSuperview();
        web.reset();
        window.reset();
        WebView::useEngine(false);
        // The engine's context keeps running on the loop (no reset here).
        RunLoop::main().runFor(0.1);
        service->stop();
        VirtualClock::install();
    }
    static kqservice::LocalService::Options noMedia() {
        kqservice::LocalService::Options o;
        o.makeMedia = false;
        return o;
    }
    void load(const std::string& url, double timeout = 60) {
        URLRequest r;
        r.url = url;
        r.timeout = timeout;
        web->loadRequest(r);
    }
    bool until(const std::function<bool()>& done, double seconds = 15) {
        const double end = monotonicNow() + seconds;
        while (monotonicNow() < end) {
            if (done()) return true;
            RunLoop::main().runOnce(0.005);
            frame->renderIfNeeded();
        }
        return done();
    }
    bool textHas(const std::string& part) const { return web->visibleText().find(part) != std::string::npos; }
    // The colour (0xRRGGBB) drawn at a point of the window.
    unsigned colourAt(int x, int y) {
        frame->forceRender();
        cairo_surface_t* s = frame->surface();
        cairo_surface_flush(s);
        const auto* row = cairo_image_surface_get_data(s) + cairo_image_surface_get_stride(s) * (y * 2);
        return reinterpret_cast<const uint32_t*>(row)[x * 2] & 0xffffffu;
    }

    std::string home;
    std::unique_ptr<kqservice::LocalService> service;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<Window> window;
    std::shared_ptr<WebView> web;
    std::unique_ptr<FrameRenderer> frame;
};

TEST_F(WebEngineTest, TheEngineIsMappedOnlyWhenTheFirstPageLoads) {
    EXPECT_FALSE(mapsEngine()) << "a web view without a page opens nothing";
    web->stringByEvaluatingJavaScriptFromString("navigator.userAgent");
    EXPECT_FALSE(mapsEngine());
    load(service->host() + "/static/bbs/63");
    EXPECT_TRUE(mapsEngine());
    ASSERT_TRUE(until([&] { return journal->finished > 0; }));
    EXPECT_TRUE(web->showsEnginePage());
}

TEST_F(WebEngineTest, APictureArrivingAfterItsPageWentIsLetGo) {
    // Pages closed while they load and draw: the engine's next picture of
    // each arrives when the page is gone.
    for (int round = 0; round < 8; ++round) {
        auto page = std::make_shared<WebView>(Rect{0, 0, 375, 600});
        window->rootViewController()->view()->addSubview(page);
        URLRequest r;
        r.url = service->host() + "/static/bbs/63";
        page->loadRequest(r);
        until([&] { return false; }, 0.05 * round);
        // A script's answer still owed keeps the engine's view alive a
        // while after the page.
        page->evaluateJavaScript("new Promise(r => setTimeout(() => r(document.title), 100))",
                                 [](const std::string&) {});
        page->setFrame(Rect{0, 0, 300, 500});
        page->removeFromSuperview();
        page.reset();
        RunLoop::main().runFor(0.3);
    }
    load(service->host() + "/static/bbs/63");
    EXPECT_TRUE(until([&] { return journal->finished > 0; })) << "the engine goes on";
}

TEST_F(WebEngineTest, TheForumShowsWhatItsScriptWroteFollowsALinkAndGoesBack) {
    UserDefaults::standard().registerDefaults(Json{{"UserAgent", "KelvoTest/1.0"}});
    const std::string board = service->host() + "/static/bbs/63";
    load(board);
    // The script fills the list from threads.json after the page's load.
    ASSERT_TRUE(until([&] { return textHas("共 12 个帖子"); })) << web->visibleText();
    // Its text shows once the page is drawn: the board's blue header.
    EXPECT_EQ(colourAt(20, 10), 0x1d8ae0u) << std::hex << colourAt(20, 10);
    EXPECT_TRUE(textHas("周末约球：星光篮球馆 3 对 3，欢迎报名"));
    EXPECT_EQ(web->title(), "约战论坛");
    EXPECT_EQ(web->currentURL(), board);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"ask " + board + " 5", "start", "finish"}))
        << "its own load is asked once, before it starts";
    ASSERT_FALSE(web->links().empty());
    EXPECT_EQ(web->links()[0], service->host() + "/static/bbs/thread/1");
    for (const auto& r : service->requestsTo("/static/bbs/"))
        EXPECT_EQ(r.header("User-Agent"), "KelvoTest/1.0") << r.path;
    EXPECT_FALSE(service->requestsTo("/static/bbs/forum.css").empty());
    EXPECT_FALSE(service->requestsTo("/static/bbs/threads.json").empty());

    journal->events.clear();
    web->followLink(web->links()[0]);
    ASSERT_TRUE(until([&] { return textHas("还差两个人"); })) << web->visibleText();
    EXPECT_EQ(journal->events[0], "ask " + service->host() + "/static/bbs/thread/1 0") << "a link is asked as a link";
    EXPECT_TRUE(web->canGoBack());
    web->goBack();
    ASSERT_TRUE(until([&] { return web->currentURL() == board && textHas("共 12 个帖子"); }));
    EXPECT_FALSE(web->canGoBack());

    // The engine keeps its storage and cache in the program's folders, not
    // below HOME.
    EXPECT_TRUE(fileExists(joinPath(Paths::cachesDir(), "WebKit/WebKitCache")));
    EXPECT_TRUE(fileExists(joinPath(Paths::dataDir(), "WebKit/wpe/storage")));
    EXPECT_FALSE(fileExists(joinPath(home, ".local/share/wpe")));
    UserDefaults::standard().registerDefaults(Json{{"UserAgent", nullptr}});
}

TEST_F(WebEngineTest, PlainHttpToAnotherHostIsRefusedAndSoIsARedirectThere) {
    load("http://bbs.kelvo.example/bbs/63");
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 5));
    EXPECT_EQ(journal->failures[0], kURLErrorSecureConnectionRequired);

    journal->failures.clear();
    service->setAnswer("/static/moved", {302, "", "text/plain", 0, {{"Location", "http://bbs.kelvo.example/bbs/63"}}});
    load(service->host() + "/static/moved");
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 10));
    EXPECT_EQ(journal->failures[0], kURLErrorSecureConnectionRequired);
    EXPECT_EQ(journal->finished, 0);

    // A named host may be reached over plain http (here it does not exist).
    journal->failures.clear();
    Settings::shared().set("net.plainHttpHosts", Json::array({"nowhere.invalid"}));
    load("http://nowhere.invalid/");
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 15));
    EXPECT_NE(journal->failures[0], kURLErrorSecureConnectionRequired);
    Settings::shared().set("net.plainHttpHosts", Json());
}

TEST_F(WebEngineTest, ADelegateThatRefusesALinkKeepsThePage) {
    load(service->host() + "/static/bbs/63");
    ASSERT_TRUE(until([&] { return textHas("共 12 个帖子"); }));
    journal->refuse = "/thread/";
    web->followLink(web->links()[1]);
    until([] { return false; }, 1.0);
    EXPECT_EQ(web->currentURL(), service->host() + "/static/bbs/63");
    EXPECT_TRUE(journal->failures.empty());
    EXPECT_TRUE(service->requestsTo("/static/bbs/thread/2").empty());
}

TEST_F(WebEngineTest, APageThatNeverAnswersFailsWithinTheRequestTimeOut) {
    service->setAnswer("/static/silent", {200, "<html></html>", "text/html", 3600});
    const double began = monotonicNow();
    load(service->host() + "/static/silent", 1.5);
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 10));
    EXPECT_EQ(journal->failures[0], kURLErrorTimedOut);
    // Its own time-out ended it (the service would answer in an hour), not
    // before that time; how much later depends on the machine's load.
    EXPECT_GE(monotonicNow() - began, 1.4);
    EXPECT_FALSE(web->isLoading());
    // Nothing more comes of it.
    until([] { return false; }, 0.5);
    EXPECT_EQ(journal->failures.size(), 1u);
    EXPECT_EQ(journal->finished, 0);
}

TEST_F(WebEngineTest, ADeadWebProcessFailsThePageAndAReloadLoadsItAgain) {
    load(service->host() + "/static/bbs/63");
    ASSERT_TRUE(until([&] { return textHas("共 12 个帖子"); }));
    auto processes = kqtest::descendantProcesses(getpid(), "WPEWebProcess");
    ASSERT_EQ(processes.size(), 1u);
    ::kill(processes[0], SIGKILL);
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 10));
    EXPECT_EQ(journal->failures[0], kURLErrorNetworkConnectionLost);

    const int before = journal->finished;
    web->reload();
    ASSERT_TRUE(until([&] { return journal->finished > before; }, 15));
    EXPECT_TRUE(until([&] { return textHas("共 12 个帖子"); }));
}

TEST_F(WebEngineTest, AnHtmlTextShowsInThePageAndScriptsAnswerLater) {
    web->loadHTMLString(
        "<html><head><title>说明</title></head><body><p id=p>一</p>"
        "<script>document.getElementById('p').textContent = '二';</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return textHas("二"); }));
    EXPECT_EQ(web->title(), "说明");
    std::string answer;
    web->evaluateJavaScript("1 + 2", [&](const std::string& v) { answer = v; });
    ASSERT_TRUE(until([&] { return !answer.empty(); }, 5));
    EXPECT_EQ(answer, "3");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "说明");
}

}  // namespace
