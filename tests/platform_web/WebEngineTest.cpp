// The web view on the web engine, against the local service on the real
// clock: the forum's page with what its script wrote, a link and the way
// back, the agent sent, the engine's own folders below the program's; the
// program's plain-http rule held for loads and redirects and for every load
// a page makes (a refused frame failing alone), a redirect the engine
// refuses failing at once, a page that never answers and a web process that
// dies both failing, and a reload after; a committed page that trickles on
// shown, one whose connection drops told apart as a failure after commit and
// left shown, one whose web process dies failing; a page's text read back
// within its bound; a field of the page typed, composed, copied and pasted
// into as the program's fields are (one inside a web component's open or
// closed shadow root too), and taking the keyboard only while a
// person sees its page, and giving it up under a view laid over it; a page's
// navigations to addresses the view does not load leaving no web process
// behind, nor of the sites it left; the system's addresses a page hands
// going to the system, one a second; the engine mapped only once a page
// loads.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cairo.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Clipboard.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/CurlURLLoader.h"
#include "platform/net/URLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/service/LocalService.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Taps.h"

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
    void didFailNavigation(WebView*, const URLError& e) override {
        events.push_back("fail after commit " + std::to_string(e.code));
        failuresAfterCommit.push_back(e.code);
    }
    std::vector<std::string> events;
    std::vector<long> failures, failuresAfterCommit;
    int finished = 0;
    std::string refuse;
};

// A server on a loopback port of its own that answers its one request as
// `answer` does (with the client's socket; `stop` is set when the test ends).
class OnePageServer {
public:
    using Answer = std::function<void(int client, const std::atomic<bool>& stop)>;
    explicit OnePageServer(Answer answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 4);
        socklen_t length = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~OnePageServer() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    static bool send(int client, const std::string& text) {
        return ::send(client, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    static std::string chunk(const std::string& text) {
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", text.size());
        return size + text + "\r\n";
    }

private:
    void serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        char request[4096];
        (void)!::recv(client, request, sizeof request, 0);
        answer_(client, stop_);
        ::close(client);
    }
    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A page that commits and trickles: its text at once, then a blank every
// 0.3 s, without end.
OnePageServer::Answer trickle() {
    return [](int client, const std::atomic<bool>& stop) {
        OnePageServer::send(
            client, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nTransfer-Encoding: chunked\r\n\r\n" +
                        OnePageServer::chunk("<html><head><title>慢慢来</title></head><body style='background:#fff'>"
                                             "<h1 style='color:#000'>读得到的页面</h1><p>" +
                                             std::string(2048, 'x') + "</p>"));
        while (!stop && OnePageServer::send(client, OnePageServer::chunk(" ")))
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
}

// The first part of a page under a longer Content-Length, then the
// connection dropped once `drop` is set (the test sets it when it has seen
// what it waits for, so no margin of the clock decides the order).
OnePageServer::Answer cutOff(std::shared_ptr<std::atomic<bool>> drop) {
    return [drop](int client, const std::atomic<bool>& stop) {
        const std::string part =
            "<html><head><title>半页</title></head><body style='background:#fff'>"
            "<h1 style='color:#000'>读到一半的页面</h1><p>" +
            std::string(2048, 'x') + "</p>";
        OnePageServer::send(client, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                        std::to_string(part.size() + 100000) + "\r\n\r\n" + part);
        while (!*drop && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
}

// Servers on loopback addresses of their own (127.0.0.2, 127.0.0.3, ...),
// other sites to the engine, all on one port: each answers every request
// with a small page naming its address (after `delay` seconds), which in a
// frame tells its page it loaded; "/chain/N" (N > 0) redirects to the next
// site's "/chain/N-1".
class OtherSites {
public:
    explicit OtherSites(int count, double delay = 0) : delay_(delay) {
        for (int attempt = 0; attempt < 20 && listeners_.empty(); ++attempt) {
            for (int i = 0; i < count; ++i) {
                const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const int one = 1;
                ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
                sockaddr_in a{};
                a.sin_family = AF_INET;
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + static_cast<uint32_t>(i));
                a.sin_port = htons(static_cast<uint16_t>(port_));
                if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 64) != 0) {
                    ::close(s);
                    for (int l : listeners_) ::close(l);
                    listeners_.clear();
                    port_ = 0;
                    break;
                }
                if (i == 0) {
                    socklen_t length = sizeof a;
                    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
                    port_ = ntohs(a.sin_port);
                }
                listeners_.push_back(s);
            }
        }
        for (int s : listeners_) threads_.emplace_back([this, s] { serve(s); });
    }
    ~OtherSites() {
        *stop_ = true;
        for (int s : listeners_) ::shutdown(s, SHUT_RDWR);
        for (auto& t : threads_) t.join();
        for (int s : listeners_) ::close(s);
    }
    size_t count() const { return listeners_.size(); }
    // The address of the `i`th site (127.0.0.(2 + i)).
    std::string url(size_t i, const std::string& path = "/") const {
        return "http://127.0.0." + std::to_string(2 + i) + ":" + std::to_string(port_) + path;
    }
    // The requests the sites answered (their paths), in order.
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(*requestsMutex_);
        return *requests_;
    }

private:
    void serve(int listener) {
        while (!*stop_) {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) return;
            std::thread([stop = stop_, delay = delay_, client, port = port_, requests = requests_,
                         mutex = requestsMutex_] {
                // The whole head (a long address too).
                std::string line;
                char request[8192];
                ssize_t got = 0;
                while (line.find("\r\n\r\n") == std::string::npos && line.size() < (1u << 20) &&
                       (got = ::recv(client, request, sizeof request, 0)) > 0)
                    line.append(request, static_cast<size_t>(got));
                const size_t from = line.find(' ') + 1, to = line.find(" HTTP/");
                const std::string path = to == std::string::npos ? "" : line.substr(from, to - from);
                {
                    std::lock_guard<std::mutex> lock(*mutex);
                    requests->push_back(path);
                }
                for (double waited = 0; waited < delay && !*stop; waited += 0.05)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                const std::string body =
                    "<html><head><title>别处</title></head><body><p>别处的页面 " + path +
                    "</p><script>if (parent !== window) parent.postMessage('frame ' + location.pathname, '*');"
                    "</script></body></html>";
                std::string answer =
                    "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                    "Connection: close\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body;
                int hops = 0;
                if (std::sscanf(path.c_str(), "/chain/%d", &hops) == 1 && hops > 0) {
                    // This site's address, and the next one's.
                    sockaddr_in here{};
                    socklen_t length = sizeof here;
                    ::getsockname(client, reinterpret_cast<sockaddr*>(&here), &length);
                    const uint32_t next = ntohl(here.sin_addr.s_addr) + 1;
                    const std::string to = "http://127.0.0." + std::to_string(next & 0xff) + ":" +
                                           std::to_string(port) + "/chain/" + std::to_string(hops - 1);
                    answer = "HTTP/1.1 302 Found\r\nLocation: " + to +
                             "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
                }
                (void)!::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
                ::close(client);
            }).detach();
        }
    }
    std::vector<int> listeners_;
    std::vector<std::thread> threads_;
    int port_ = 0;
    double delay_ = 0;
    // Shared with the answers still being written.
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::vector<std::string>> requests_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::mutex> requestsMutex_ = std::make_shared<std::mutex>();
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
        Application::shared().setOpenURLHandler(nullptr);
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
    // What the program hands the system from now on goes to `opened`.
    void recordOpened() {
        Application::shared().setOpenURLHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    std::vector<std::string> opened;
    // Whether the keyboard stays down for two seconds.
    bool staysDown() {
        return !until([] { return Keyboard::isVisible(); }, 2);
    }
    // The id of the page's element that has the focus ("-": none, or one
    // without an id).
    std::string activeId() {
        auto active = std::make_shared<std::string>("?");
        web->evaluateJavaScript("document.activeElement ? document.activeElement.id || '-' : '-'",
                                [active](const std::string& v) { *active = v; });
        until([&] { return *active != "?"; }, 5);
        return *active;
    }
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

    // The engine keeps what it needs of its own in the program's folders,
    // not below HOME; pages keep nothing on disk.
    EXPECT_TRUE(fileExists(joinPath(Paths::cachesDir(), "WebKit/ContentRules")));
    EXPECT_FALSE(fileExists(joinPath(Paths::cachesDir(), "WebKit/WebKitCache")));
    EXPECT_FALSE(fileExists(joinPath(Paths::dataDir(), "WebKit/wpe/storage")));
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

TEST_F(WebEngineTest, APageLoadsNothingFromARefusedHostAndARefusedFrameFailsAlone) {
    // The same service on an address the plain-http rule refuses (an
    // IPv4-mapped loopback address is not loopback to it).
    std::string refused = service->host();
    refused.replace(refused.find("127.0.0.1"), 9, "[::ffff:127.0.0.1]");
    const std::string ws = "ws" + refused.substr(4);
    service->setAnswer("/refused/script.js", {200, "document.title = 'ran';", "text/javascript"});
    service->setAnswer("/static/worker.js", {200,
                                             "fetch('" + refused +
                                                 "/refused/in-worker').catch(function () {});"
                                                 "try { importScripts('" +
                                                 refused + "/refused/imported.js'); } catch (e) {}",
                                             "text/javascript"});
    service->setAnswer(
        "/static/hostile",
        {200,
         "<html><head><title>页面</title><link rel=stylesheet href='" + refused +
             "/refused/style.css'>"
             "<script src='" +
             refused +
             "/refused/script.js'></script></head><body>"
             "<p id=p>页面还在</p><img src='" +
             refused +
             "/refused/picture.png'>"
             "<iframe src='" +
             refused +
             "/refused/frame'></iframe><iframe src='unknown-scheme://frame'></iframe>"
             "<script>"
             "fetch('" +
             refused +
             "/refused/fetch').catch(function () {});"
             "var x = new XMLHttpRequest(); x.open('GET', '" +
             refused +
             "/refused/xhr'); x.send();"
             "try { new WebSocket('" +
             ws +
             "/refused/socket'); } catch (e) {}"
             "navigator.sendBeacon('" +
             refused +
             "/refused/beacon', 'x');"
             "new Worker('/static/worker.js');"
             "fetch('file:///etc/passwd').then(function (r) { return r.text(); })"
             ".then(function (t) { document.getElementById('p').textContent = 'file read'; }).catch(function () {});"
             "setTimeout(function () { document.getElementById('p').textContent += '，一秒后'; }, 1000);"
             "</script></body></html>",
         "text/html; charset=utf-8"});
    load(service->host() + "/static/hostile");
    ASSERT_TRUE(until([&] { return textHas("页面还在，一秒后"); })) << web->visibleText();
    // The worker's loads come a moment after its script.
    EXPECT_TRUE(until([&] { return !service->requestsTo("/static/worker.js").empty(); }, 5));
    until([] { return false; }, 1.0);
    for (const auto& r : service->requestsTo("/refused/")) ADD_FAILURE() << "reached the refused host: " << r.path;
    EXPECT_NE(web->title(), "ran") << "the refused host's script ran";
    // The frames failed alone: the page stays, with no failure.
    EXPECT_TRUE(journal->failures.empty());
    EXPECT_EQ(journal->finished, 1);
    EXPECT_FALSE(textHas("file read"));
}

TEST_F(WebEngineTest, ARedirectTheEngineRefusesFailsAtOnce) {
    service->setAnswer("/static/to-file", {302, "", "text/plain", 0, {{"Location", "file:///etc/passwd"}}});
    load(service->host() + "/static/to-file");
    // Long before the request's own time-out.
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 10));
    EXPECT_EQ(journal->failures[0], kURLErrorUnsupportedURL);
    EXPECT_EQ(journal->finished, 0);
    EXPECT_FALSE(web->isLoading());
}

TEST_F(WebEngineTest, ACommittedPageThatTricklesOnIsShown) {
    OnePageServer server(trickle());
    load(server.url(), 60);
    // Its text is on screen while its load goes on: the delegate hears the
    // page is shown (the screen takes its loading box away).
    ASSERT_TRUE(until([&] { return journal->finished > 0; }, 30)) << web->visibleText();
    EXPECT_TRUE(until([&] { return textHas("读得到的页面"); }, 10)) << web->visibleText();
    EXPECT_TRUE(web->isLoading());
    EXPECT_TRUE(journal->failures.empty());
    web->stopLoading();
}

// A page whose connection drops after it committed (a body shorter than its
// Content-Length, dropped a second after the page showed or at once): the
// delegate hears a failure after commit, not a failed load, and what came
// of the page stays shown. (A chunked body cut off is no failure to the
// engine: the page's load finishes.)
TEST_F(WebEngineTest, APageWhoseConnectionDropsAfterItCommittedFailsAfterCommitAndStays) {
    struct Case {
        const char* how;
        bool hold;
    };
    for (const Case& c : {Case{"dropped after the page showed", true}, Case{"dropped at once", false}}) {
        SCOPED_TRACE(c.how);
        auto drop = std::make_shared<std::atomic<bool>>(!c.hold);
        OnePageServer server(cutOff(drop));
        journal->events.clear();
        journal->finished = 0;
        load(server.url(), 60);
        if (c.hold) {
            ASSERT_TRUE(until([&] { return journal->finished > 0; }, 30)) << ::testing::PrintToString(journal->events);
            *drop = true;
        }
        ASSERT_TRUE(until([&] { return !journal->failuresAfterCommit.empty() || !journal->failures.empty(); }, 15))
            << ::testing::PrintToString(journal->events);
        EXPECT_TRUE(journal->failures.empty()) << "a failed load: " << journal->failures[0];
        EXPECT_EQ(journal->failuresAfterCommit.size(), 1u);
        EXPECT_FALSE(web->isLoading());
        EXPECT_TRUE(until([&] { return textHas("读到一半的页面"); }, 5)) << web->visibleText();
        EXPECT_EQ(web->title(), "半页");
        EXPECT_EQ(web->currentURL(), server.url());
        ASSERT_FALSE(journal->events.empty());
        EXPECT_EQ(journal->events.back().rfind("fail after commit ", 0), 0u) << journal->events.back();
        // Held, the page was shown before it failed.
        if (c.hold)
            EXPECT_EQ(std::vector<std::string>(journal->events.begin(), journal->events.end() - 1),
                      (std::vector<std::string>{"ask " + server.url() + " 5", "start", "finish"}));
        // Nothing more comes of it.
        until([] { return false; }, 0.5);
        EXPECT_EQ(journal->failuresAfterCommit.size(), 1u);
        EXPECT_TRUE(journal->failures.empty());
        journal->failuresAfterCommit.clear();
    }
}

// The web process of a committed page still loading dies: a failed load
// (the screen's failure view), not a failure after commit.
TEST_F(WebEngineTest, AWebProcessThatDiesWhileACommittedPageLoadsFailsTheLoad) {
    OnePageServer server(trickle());
    load(server.url(), 60);
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("读得到的页面"); }, 15)) << web->visibleText();
    ASSERT_TRUE(web->isLoading());
    auto processes = kqtest::descendantProcesses(getpid(), "WPEWebProcess");
    ASSERT_EQ(processes.size(), 1u);
    ::kill(processes[0], SIGKILL);
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 10)) << ::testing::PrintToString(journal->events);
    EXPECT_EQ(journal->failures[0], kURLErrorNetworkConnectionLost);
    until([] { return false; }, 1.0);
    EXPECT_EQ(journal->events.back(), "fail " + std::to_string(kURLErrorNetworkConnectionLost))
        << ::testing::PrintToString(journal->events);
    EXPECT_TRUE(journal->failuresAfterCommit.empty());
}

TEST_F(WebEngineTest, APagesTextIsReadBackWithinItsBound) {
    // Some 4 MB of paragraphs: what comes back is the bound's worth of
    // their first texts.
    std::string html = "<html><head><title>长页</title></head><body>";
    for (int i = 0; html.size() < (4u << 20); ++i)
        html += "<p>第 " + std::to_string(i) + " 段 " + std::string(200, 'x') + "</p>";
    html += "</body></html>";
    service->setAnswer("/static/long", {200, html, "text/html; charset=utf-8"});
    load(service->host() + "/static/long");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("第 0 段"); }, 30))
        << web->visibleText().substr(0, 100);
    until([] { return false; }, 1.0);
    const double bound = Settings::shared().number("web.maxPageTextCharacters");
    EXPECT_LE(web->pageText().size(), static_cast<size_t>((bound > 0 ? bound : 65536) * 3));
    EXPECT_GT(web->pageText().size(), 1000u);
    EXPECT_EQ(web->title(), "长页");
}

TEST_F(WebEngineTest, AFieldOfThePageTakesTheKeyboardThePasteAndTheComposition) {
    web->loadHTMLString(
        "<html><body style='margin:0'><p id=out>空</p><input id=f style='margin-top:480px;width:300px;height:40px'>"
        "<script>var f = document.getElementById('f');"
        "f.addEventListener('input', function () { document.getElementById('out').textContent = '值:' + f.value; });"
        "</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return textHas("空"); }));
    EXPECT_FALSE(Keyboard::isVisible());
    // A tap in the field: the page's field has the focus, and so has the page.
    auto target = [] { return dynamic_cast<EditActionTarget*>(Responder::currentFirstResponder()); };
    web->evaluateJavaScript("document.getElementById('f').focus(); 1", nullptr);
    ASSERT_TRUE(until([&] { return target() != nullptr; }, 5));
    EXPECT_TRUE(Keyboard::isVisible());
    // The field would be under the keyboard: the page stands lifted above it.
    auto page = [&] { return web->subviews().back(); };
    ASSERT_EQ(page()->typeName(), "WebPageView");
    const double keyboardTop = Keyboard::frame().y();
    EXPECT_TRUE(until([&] { return page()->frame().y() < 0; }, 5));
    EXPECT_LE(page()->convertPoint({0, 560}, nullptr).y, keyboardTop) << page()->frame().y();

    Clipboard::setText("约球");
    ASSERT_TRUE(target()->canPerformAction("paste:"));
    target()->performAction("paste:");
    ASSERT_TRUE(until([&] { return textHas("值:约球"); }, 5)) << web->visibleText();

    // A composition stands in the field as it changes, and stays committed.
    auto* input = dynamic_cast<TextInput*>(Responder::currentFirstResponder());
    ASSERT_NE(input, nullptr);
    input->setMarkedText("z");
    input->setMarkedText("中");
    ASSERT_TRUE(until([&] { return textHas("值:约球中"); }, 5)) << web->visibleText();
    input->unmarkText();
    input->insertText("文");
    ASSERT_TRUE(until([&] { return textHas("值:约球中文"); }, 5)) << web->visibleText();

    // A copy takes the field's text to the desktop's clipboard; a cut empties it.
    Clipboard::setText("");
    target()->performAction("cut:");
    ASSERT_TRUE(until([&] { return Clipboard::text() == "约球中文"; }, 5)) << Clipboard::text();
    ASSERT_TRUE(until([&] { return textHas("值:") && !textHas("值:约"); }, 5)) << web->visibleText();

    // The page's focus leaves: the keyboard goes.
    web->evaluateJavaScript("document.getElementById('f').blur(); 1", nullptr);
    EXPECT_TRUE(until([&] { return !Keyboard::isVisible(); }, 5));
    EXPECT_TRUE(until([&] { return page()->frame().y() == 0; }, 5)) << page()->frame().y();
}

// A field inside a web component, in an open shadow root and in a closed
// one, takes the keyboard, the typing, the composition and the copy and
// cut as an ordinary field of the page does: the document names only the
// component as focused.
TEST_F(WebEngineTest, AFieldInsideAWebComponentTakesTheKeyboardAndTheTyping) {
    for (const char* mode : {"open", "closed"}) {
        SCOPED_TRACE(mode);
        journal->finished = 0;
        web->loadHTMLString(
            "<html><body style='margin:0'><p id=out>空</p><kq-field id=c></kq-field>"
            "<script>customElements.define('kq-field', class extends HTMLElement {"
            " constructor() { super(); var root = this.attachShadow({mode: '" +
                std::string(mode) +
                "'});"
                "  root.innerHTML = \"<input style='width:300px;height:40px'>\";"
                "  var f = root.querySelector('input');"
                "  f.addEventListener('input', function () {"
                "   document.getElementById('out').textContent = '值:' + f.value; });"
                "  this.focusField = function () { f.focus(); }; } });"
                "</script></body></html>",
            service->host() + "/");
        ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("空"); }));
        auto input = [] { return dynamic_cast<TextInput*>(Responder::currentFirstResponder()); };
        auto target = [] { return dynamic_cast<EditActionTarget*>(Responder::currentFirstResponder()); };
        EXPECT_TRUE(staysDown()) << "the keyboard came with no field focused";
        web->evaluateJavaScript("document.getElementById('c').focusField(); 1", nullptr);
        ASSERT_TRUE(until([&] { return input() != nullptr && Keyboard::isVisible(); }, 5))
            << "no keyboard for the component's field";

        input()->insertText("约");
        ASSERT_TRUE(until([&] { return textHas("值:约"); }, 5)) << web->visibleText();
        input()->setMarkedText("q");
        input()->setMarkedText("球");
        ASSERT_TRUE(until([&] { return textHas("值:约球"); }, 5)) << web->visibleText();
        input()->unmarkText();
        Clipboard::setText("吧");
        ASSERT_TRUE(target()->canPerformAction("paste:"));
        target()->performAction("paste:");
        ASSERT_TRUE(until([&] { return textHas("值:约球吧"); }, 5)) << web->visibleText();

        // Nothing selected: a copy takes the whole text, a cut empties the field.
        Clipboard::setText("");
        target()->performAction("copy:");
        ASSERT_TRUE(until([&] { return Clipboard::text() == "约球吧"; }, 5)) << Clipboard::text();
        input()->insertText("!");
        ASSERT_TRUE(until([&] { return textHas("值:约球吧!"); }, 5)) << "the caret stays at the text's end";
        Clipboard::setText("");
        target()->performAction("cut:");
        ASSERT_TRUE(until([&] { return Clipboard::text() == "约球吧!"; }, 5)) << Clipboard::text();
        ASSERT_TRUE(until([&] { return textHas("值:") && !textHas("值:约"); }, 5)) << web->visibleText();

        // The component's field gives up the focus: the keyboard goes.
        web->evaluateJavaScript("document.activeElement.blur(); 1", nullptr);
        EXPECT_TRUE(until([&] { return !Keyboard::isVisible(); }, 5));
    }
}

// The program takes the focus from a page's field (another page of a pager
// shown, a touch elsewhere) or the page leaves the window (another tab)
// right after a key: the field gives up the focus in the page too, and the
// page's later readings (its caret's pictures, the key's) do not bring the
// keyboard back; a tap in the field does.
TEST_F(WebEngineTest, AFieldThatLeavesTheScreenGivesUpTheKeyboardForGood) {
    web->loadHTMLString(
        "<html><body style='margin:0'><p id=out>空</p><input id=f style='width:300px;height:40px'>"
        "<script>var f = document.getElementById('f');"
        "f.addEventListener('input', function () { document.getElementById('out').textContent = '值:' + f.value; });"
        "</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return textHas("空"); }));
    auto input = [] { return dynamic_cast<TextInput*>(Responder::currentFirstResponder()); };
    auto focusField = [&] {
        web->evaluateJavaScript("document.getElementById('f').focus(); 1", nullptr);
        return until([&] { return input() != nullptr && Keyboard::isVisible(); }, 5);
    };

    // Ended in the window: the page stays, the focus goes.
    ASSERT_TRUE(focusField());
    input()->insertText("约");
    ASSERT_TRUE(until([&] { return textHas("值:约"); }, 5));
    input()->insertText("球");
    window->endEditing(true);
    EXPECT_FALSE(Keyboard::isVisible());
    EXPECT_TRUE(staysDown()) << "the page's reading took the keyboard back";
    EXPECT_EQ(activeId(), "-");
    EXPECT_TRUE(textHas("值:约球")) << "what was typed stays";

    // Out of the window right after a key.
    ASSERT_TRUE(focusField());
    input()->insertText("吧");
    web->removeFromSuperview();
    EXPECT_FALSE(Keyboard::isVisible());
    EXPECT_TRUE(staysDown()) << "a page out of the window took the keyboard";
    window->rootViewController()->view()->addSubview(web);
    EXPECT_TRUE(staysDown()) << "back in the window, the keyboard waits for a tap";
    EXPECT_EQ(activeId(), "-");
}

// A page a person does not see (a page of a pager scrolled away, one under
// a screen presented over it) that focuses its own field as it loads takes
// no keyboard, and its field gives the focus up in the page; in sight again
// the keyboard waits for a tap in the field, which brings it.
TEST_F(WebEngineTest, APageOutOfSightThatFocusesItsOwnFieldTakesNoKeyboard) {
    // The page as the second page of a pager that shows its first.
    auto strip = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
    strip->setContentSize({750, 667});
    web->removeFromSuperview();
    web->setFrame({375, 0, 375, 600});
    strip->addSubview(web);
    window->rootViewController()->view()->addSubview(strip);
    auto loadFocusing = [&] {
        journal->finished = 0;
        web->loadHTMLString(
            "<html><body style='margin:0'><p>空</p>"
            "<input id=f style='position:absolute;left:0;top:100px;width:300px;height:40px'>"
            "<script>document.getElementById('f').focus();</script></body></html>",
            service->host() + "/");
        return until([&] { return journal->finished > 0 && textHas("空"); });
    };
    auto tapField = [&] {
        EXPECT_TRUE(kqtest::tapReaches(*window, {150, 120}, *web));
        return until([&] { return Keyboard::isVisible() && Responder::currentFirstResponder(); }, 5);
    };

    ASSERT_TRUE(loadFocusing());
    EXPECT_TRUE(staysDown()) << "a page scrolled away took the keyboard";
    EXPECT_EQ(activeId(), "-") << "the field kept the focus in the page";
    strip->setContentOffset({375, 0});
    EXPECT_TRUE(staysDown()) << "scrolled in, the page took the keyboard without a tap";
    EXPECT_TRUE(tapField());

    // Under a screen presented over it.
    window->endEditing(true);
    ASSERT_TRUE(until([&] { return !Keyboard::isVisible(); }, 5));
    auto over = std::make_shared<ViewController>();
    over->modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
    window->rootViewController()->presentViewController(over, false);
    ASSERT_TRUE(loadFocusing());
    EXPECT_TRUE(staysDown()) << "a page under another screen took the keyboard";
    over->dismissViewControllerAnimated(false);
    EXPECT_TRUE(staysDown());
    EXPECT_TRUE(tapField());
}

TEST_F(WebEngineTest, TextFromAPageIsValidUtf8) {
    // Lone halves of UTF-16 pairs in the page's title and text.
    web->loadHTMLString(
        "<html><head><meta charset=utf-8></head><body><p id=p></p><script>"
        "document.title = '标题\\uD800';"
        "document.getElementById('p').textContent = '正文\\uDC00尾';"
        "</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("尾"); })) << web->visibleText();
    std::string out;
    for (const std::string& text : {web->title(), web->pageText(), web->visibleText()})
        EXPECT_TRUE(jsonDump(Json(text), out)) << "not UTF-8: " << text;
    EXPECT_EQ(web->title(), "标题\uFFFD");
}

// A title whose bound falls inside a character (999 letters, then a pair of
// UTF-16 halves) is cut before it; the page's text is read back and its
// field still gets the keyboard.
TEST_F(WebEngineTest, ALongTitleIsCutBetweenCharactersAndThePageIsReadBack) {
    web->loadHTMLString("<html><head><meta charset=utf-8><title>" + std::string(999, 'a') +
                            "\U0001F600</title></head><body><p>标题之后的正文</p><input id=f autofocus>"
                            "<script>document.getElementById('f').focus();</script></body></html>",
                        service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("标题之后的正文"); }))
        << web->visibleText().substr(0, 100);
    EXPECT_EQ(web->title(), std::string(999, 'a'));
    EXPECT_TRUE(until([&] { return Keyboard::isVisible(); }, 5));
}

// The web processes below the test and what they hold resident, in MB.
std::pair<size_t, long> webProcesses() {
    const auto ids = kqtest::descendantProcesses(getpid(), "WPEWebProcess");
    long kilobytes = 0;
    for (int id : ids) {
        std::ifstream status("/proc/" + std::to_string(id) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0) kilobytes += std::atol(line.c_str() + 6);
    }
    return {ids.size(), kilobytes / 1024};
}

// A page that sends its main frame, one a millisecond, to addresses the
// view does not load (a telephone number, plain http to a refused host)
// leaves no web process behind: the engine keeps the page's own.
TEST_F(WebEngineTest, RefusedNavigationsOfAPageLeaveNoWebProcessBehind) {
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
        until([] { return false; }, 2);
        const auto [count, megabytes] = webProcesses();
        std::printf("web processes after 200 navigations to %s: %zu, %ld MB\n", target.c_str(), count, megabytes);
        EXPECT_LE(count, 2u) << megabytes << " MB";
        for (const auto& r : service->requestsTo("/refused/")) ADD_FAILURE() << "reached the refused host: " << r.path;
    }
}

// A page that sends its main frame to other sites, one a millisecond, 200
// times (the engine starts a web process for a navigation to another
// site): the engine never has more web processes than the bound, counted
// all along; afterwards the page navigates within its own site and the
// program's own load goes; the processes the page left go with it.
TEST_F(WebEngineTest, ABurstOfNavigationsToOtherSitesKeepsTheWebProcessesWithinTheBound) {
    OtherSites sites(8);
    ASSERT_EQ(sites.count(), 8u);
    std::string list;
    for (size_t i = 0; i < sites.count(); ++i) list += (i ? ",'" : "'") + sites.url(i) + "'";
    service->setAnswer("/static/burst", {200,
                                         "<html><body><p id=p>风暴</p><script>var sites = [" + list +
                                             "], n = 0;"
                                             "var t = setInterval(function () {"
                                             " location.href = sites[n % sites.length] + 'page?' + n;"
                                             " if (++n >= 200) { clearInterval(t);"
                                             " document.getElementById('p').textContent = '风暴过后'; } }, 1);"
                                             "</script></body></html>",
                                         "text/html; charset=utf-8"});
    service->setAnswer("/own-site",
                       {200, "<html><body><p>别处的页面 /own-site</p></body></html>", "text/html; charset=utf-8"});
    size_t most = 0;
    long mostMegabytes = 0;
    auto watch = [&] {
        const auto [count, megabytes] = webProcesses();
        most = std::max(most, count);
        mostMegabytes = std::max(mostMegabytes, megabytes);
    };
    load(service->host() + "/static/burst");
    ASSERT_TRUE(until([&] {
        watch();
        return journal->finished > 0;
    }));
    // The burst, and the navigations it started settling.
    until(
        [&] {
            watch();
            return false;
        },
        6);
    const auto [after, afterMegabytes] = webProcesses();
    std::printf(
        "web processes in a burst of 200 navigations to other sites: at most %zu, %ld MB;"
        " %zu, %ld MB after\n",
        most, mostMegabytes, after, afterMegabytes);
    EXPECT_LE(most, 8u) << mostMegabytes << " MB";

    // Within its own site, wherever the burst left it.
    journal->finished = 0;
    web->evaluateJavaScript("location.href = location.origin + '/own-site'; 1", nullptr);
    EXPECT_TRUE(until([&] { return textHas("别处的页面 /own-site"); })) << web->visibleText();
    // The program's own load.
    load(service->host() + "/static/bbs/63");
    EXPECT_TRUE(until([&] { return textHas("共 12 个帖子"); })) << web->visibleText();

    // The page goes: so do the processes it left.
    web->removeFromSuperview();
    web.reset();
    EXPECT_TRUE(until([] { return webProcesses().first == 0; }, 10)) << webProcesses().first;
    web = std::make_shared<WebView>(Rect{0, 0, 375, 600});
    web->delegate = journal;
    window->rootViewController()->view()->addSubview(web);
}

// A page that goes to three other sites one after the other, each loaded
// before the next, while it stays open: the engine keeps no web process of
// a site the page left (its back-forward cache holds none), only the page's
// own and at most a spare; going back loads the site again.
TEST_F(WebEngineTest, APageThatWentToOtherSitesKeepsNoWebProcessOfTheSitesItLeft) {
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

// While the engine has its most web processes, a navigation a page starts
// to another site is refused and the page stays; one within its own site
// goes, and so do the program's own loads and their redirects on their own
// host.
TEST_F(WebEngineTest, APagesNavigationsToOtherSitesWaitForFewerWebProcessesThanTheBound) {
    OtherSites sites(1);
    ASSERT_EQ(sites.count(), 1u);
    const std::string board = service->host() + "/static/bbs/63";
    load(board);
    ASSERT_TRUE(until([&] { return textHas("共 12 个帖子"); }));
    Settings::shared().set("web.maxProcesses", 1);
    web->evaluateJavaScript("location.href = '" + sites.url(0, "/elsewhere") + "'; 1", nullptr);
    until([] { return false; }, 1.0);
    EXPECT_EQ(web->currentURL(), board);
    EXPECT_TRUE(textHas("共 12 个帖子"));
    EXPECT_TRUE(journal->failures.empty());

    web->evaluateJavaScript("location.href = '/static/bbs/thread/1'; 1", nullptr);
    EXPECT_TRUE(until([&] { return textHas("还差两个人"); })) << "within its own site: " << web->visibleText();
    service->setAnswer("/static/home", {302, "", "text/plain", 0, {{"Location", service->host() + "/static/bbs/63"}}});
    journal->finished = 0;
    load(service->host() + "/static/home");
    EXPECT_TRUE(until([&] { return journal->finished > 0 && textHas("共 12 个帖子"); }))
        << "the program's own load, redirected on its host: " << web->visibleText();
    EXPECT_EQ(web->currentURL(), board);
    EXPECT_TRUE(journal->failures.empty());

    Settings::shared().set("web.maxProcesses", Json());
    web->evaluateJavaScript("location.href = '" + sites.url(0, "/elsewhere") + "'; 1", nullptr);
    EXPECT_TRUE(until([&] { return textHas("别处的页面 /elsewhere"); })) << web->visibleText();
}

// What a page hands the view that is the system's (a telephone, a message,
// mail, another application) goes to the system once the delegate agreed,
// however the page hands it: a link, a script, a form, a redirect, a new
// window, a frame. The page stays, nothing fails, and a page that hands
// one every few milliseconds gets one opened a second.
TEST_F(WebEngineTest, SystemAddressesAPageHandsGoToTheSystemOneASecond) {
    recordOpened();
    service->setAnswer("/static/to-mail", {302, "", "text/plain", 0, {{"Location", "mailto:help@kelvo.example"}}});
    web->loadHTMLString(
        "<html><body style='margin:0'><p id=p>页面</p><a id=a href='tel:10086'>拨打</a>"
        "<form id=f action='sms:10087' method=get></form>"
        "<button id=b style='position:absolute;left:0;top:300px;width:375px;height:200px'"
        " onclick=\"window.open('weixin://dl/chat')\">聊天</button></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
    struct Case {
        const char* how;
        std::string url;
        std::function<void()> hand;
    };
    auto script = [&](const std::string& js) { return [&, js] { web->evaluateJavaScript(js, nullptr); }; };
    const Case cases[] = {
        {"a link", "tel:10086", script("document.getElementById('a').click()")},
        {"a script", "tel:10088", script("location.href = 'tel:10088'")},
        {"a form", "sms:10087?", script("document.getElementById('f').submit()")},
        {"a redirect", "mailto:help@kelvo.example", script("location.href = '/static/to-mail'")},
        {"a new window", "weixin://dl/chat",
         [&] {
             EXPECT_TRUE(kqtest::tapReaches(*window, {187, 400}, *web));
         }},
        {"a frame", "tel:10089",
         script("var f = document.createElement('iframe'); f.src = 'tel:10089'; document.body.appendChild(f)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // One a second at most.
        until([] { return false; }, 1.1);
        opened.clear();
        journal->events.clear();
        c.hand();
        ASSERT_TRUE(until([&] { return !opened.empty(); }, 5));
        EXPECT_EQ(opened, std::vector<std::string>{c.url});
        EXPECT_NE(std::find_if(journal->events.begin(), journal->events.end(),
                               [&](const std::string& e) { return e.rfind("ask " + c.url, 0) == 0; }),
                  journal->events.end())
            << "the delegate was not asked";
        until([] { return false; }, 0.3);
        EXPECT_TRUE(journal->failures.empty()) << "the page failed";
        EXPECT_TRUE(textHas("页面")) << web->visibleText();
    }

    // The delegate may refuse it.
    until([] { return false; }, 1.1);
    opened.clear();
    journal->refuse = "tel:";
    web->evaluateJavaScript("location.href = 'tel:10090'", nullptr);
    until([] { return false; }, 0.5);
    EXPECT_TRUE(opened.empty());
    journal->refuse.clear();

    // A storm of them for 1.5 s: one, then one a second (counted over the
    // time that really passed, which a loaded machine stretches).
    until([] { return false; }, 1.1);
    opened.clear();
    const auto stormStart = std::chrono::steady_clock::now();
    web->evaluateJavaScript(
        "var n = 0, t = setInterval(function () { location.href = 'tel:' + (10000 + n);"
        " if (++n >= 1500) clearInterval(t); }, 1); 1",
        nullptr);
    until([] { return false; }, 2);
    const double passed = std::chrono::duration<double>(std::chrono::steady_clock::now() - stormStart).count();
    EXPECT_GE(opened.size(), 1u);
    EXPECT_LE(opened.size(), 1u + static_cast<size_t>(passed)) << passed << " s";
    EXPECT_TRUE(journal->failures.empty());
    EXPECT_TRUE(textHas("页面"));
}

// An address over the bound a page hands the view (a telephone number,
// plain http to a refused host, an allowed https address; by a script, a
// link and a window): refused before anything is kept (the delegate is not
// asked, the system gets nothing, the page stays); a short one still goes.
TEST_F(WebEngineTest, AnAddressOverTheBoundFromAPageIsRefusedBeforeAnythingIsKept) {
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

// A page that sends long addresses faster than the engine's part of the
// program takes them (it copies and parses each before the view is asked,
// and keeps what waits) loses its web process as soon as the long addresses
// it asked for since the program loaded it pass the budget; a load of the
// program's own brings the page back.
TEST_F(WebEngineTest, APageFloodingTheProgramWithLongAddressesLosesItsWebProcess) {
    recordOpened();
    for (const std::string& start : {std::string("tel:"), std::string("https://long.invalid/")}) {
        for (const size_t length : {1000000u, 60000u}) {
            SCOPED_TRACE(start + " " + std::to_string(length));
            journal->failures.clear();
            web->loadHTMLString("<html><body><p id=p>页面</p></body></html>", service->host() + "/");
            ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
            journal->finished = 0;
            web->evaluateJavaScript("var digits = '1'.repeat(" + std::to_string(length) +
                                        "), n = 0;"
                                        "setInterval(function () { location.href = '" +
                                        start + "' + (n++) + digits; }, 1); 1",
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

// A page's frame of its own text (srcdoc) and one of a blob it made load as
// the page's frames do.
TEST_F(WebEngineTest, APagesSrcdocAndBlobFramesLoad) {
    web->loadHTMLString(
        "<html><body><p>页面</p><iframe id=s srcdoc='<p>内嵌的文字</p>'></iframe><iframe id=b></iframe>"
        "<script>document.getElementById('b').src = URL.createObjectURL("
        "new Blob(['<p>来自blob的文字</p>'], {type: 'text/html'}));</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
    std::string frames;
    EXPECT_TRUE(until(
        [&] {
            web->evaluateJavaScript(
                "['s', 'b'].map(function (id) { var d = document.getElementById(id).contentDocument;"
                " return d && d.body ? d.body.textContent : ''; }).join('|')",
                [&](const std::string& v) { frames = v; });
            until([] { return false; }, 0.1);
            return frames == "内嵌的文字|来自blob的文字";
        },
        10))
        << frames;
    EXPECT_TRUE(journal->failures.empty());
}

// The program's own load redirected to a system's address: the address goes
// to the system and the load ends for the delegate at once, a failure, not
// at the load's time-out.
TEST_F(WebEngineTest, AnOwnLoadRedirectedToASystemAddressEndsAtOnce) {
    recordOpened();
    service->setAnswer("/static/to-tel", {302, "", "text/plain", 0, {{"Location", "tel:10086"}}});
    load(service->host() + "/static/to-tel", 60);
    EXPECT_TRUE(until([&] { return !journal->failures.empty(); }, 10)) << "the load still runs";
    EXPECT_EQ(opened, std::vector<std::string>{"tel:10086"});
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(journal->finished, 0);
}

// A page that replaced the URL the engine's script for window.open uses, as
// polyfills do, still hands window.open("tel:…") to the system.
TEST_F(WebEngineTest, WindowOpenOfASystemAddressSurvivesThePagesOwnURL) {
    recordOpened();
    web->loadHTMLString(
        "<html><body style='margin:0'><p>页面</p>"
        "<button style='position:absolute;left:0;top:300px;width:375px;height:200px'"
        " onclick=\"window.open('tel:10091')\">拨打</button><script>"
        "window.URL = function () { throw new Error('polyfill'); };"
        "</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
    until([] { return false; }, 1.0);
    EXPECT_TRUE(kqtest::tapReaches(*window, {187, 400}, *web));
    EXPECT_TRUE(until([&] { return !opened.empty(); }, 5));
    EXPECT_EQ(opened, std::vector<std::string>{"tel:10091"});
    EXPECT_TRUE(textHas("页面"));
}

// A page that replaces what scripts use (as polyfills and hostile pages
// do) changes nothing of what the view reads of it or types into it.
TEST_F(WebEngineTest, ThePagesOwnReplacementsChangeNothingTheViewReadsOrTypes) {
    web->loadHTMLString(
        "<html><body style='margin:0'><p id=out>空</p><input id=f style='width:300px;height:40px'>"
        "<button style='position:absolute;left:0;top:300px;width:375px;height:200px'"
        " onclick=\"document.getElementById('out').textContent = '按过'\">按钮</button>"
        "<script>var f = document.getElementById('f');"
        "f.addEventListener('input', function () { document.getElementById('out').textContent = '值:' + f.value; });"
        "String = function () { return ''; }; String.prototype.replace = function () { return ''; };"
        "RegExp.prototype.test = function () { return false; }; RegExp.prototype.exec = function () { return null; };"
        "JSON.stringify = function () { return '[]'; }; Array.from = function () { return []; };"
        "Array.prototype.map = function () { return []; };"
        "Document.prototype.createTreeWalker = function () { throw new Error('replaced'); };"
        "Element.prototype.getBoundingClientRect = function () { throw new Error('replaced'); };"
        "document.execCommand = function () { return false; };"
        "</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return textHas("空"); }, 10)) << web->visibleText();
    until([] { return false; }, 1.0);
    EXPECT_TRUE(kqtest::tapReaches(*window, {187, 400}, *web));
    EXPECT_TRUE(until([&] { return textHas("按过"); }, 5)) << "a tap reaches the page's button";
    web->evaluateJavaScript("document.getElementById('f').focus(); 1", nullptr);
    ASSERT_TRUE(until([&] { return Keyboard::isVisible(); }, 5)) << "the page's field is found";
    auto* input = dynamic_cast<TextInput*>(Responder::currentFirstResponder());
    ASSERT_NE(input, nullptr);
    input->insertText("约");
    input->insertText("球");
    EXPECT_TRUE(until([&] { return textHas("值:约球"); }, 5)) << web->visibleText();
}

// A link to an address where nothing answers (on the page's own site, on
// another) or whose host does not exist fails the load: the delegate hears
// it, as of any failed load, and the screen shows its failure view.
TEST_F(WebEngineTest, ALinkToAnAddressThatCannotBeReachedFails) {
    const int closed = kqtest::closedLoopbackPort();
    for (const std::string& target :
         {"http://127.0.0.1:" + std::to_string(closed) + "/x", "http://127.0.0.2:" + std::to_string(closed) + "/x",
          std::string("https://nowhere.invalid/x")}) {
        SCOPED_TRACE(target);
        journal->finished = 0;
        journal->failures.clear();
        web->loadHTMLString("<html><body><p>页面</p><a id=a href='" + target + "'>链接</a></body></html>",
                            service->host() + "/");
        ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
        web->evaluateJavaScript("document.getElementById('a').click(); 1", nullptr);
        EXPECT_TRUE(until([&] { return !journal->failures.empty(); }, 20)) << web->visibleText();
        EXPECT_FALSE(web->isLoading());
    }
}

// A page whose field has the keyboard gives it up as soon as a view laid
// over it hides it (the screen's failure view, when the page's own frame
// is redirected to an address the view refuses): the keyboard goes, the field gives
// up the focus, and keys typed then go nowhere.
TEST_F(WebEngineTest, APageHiddenUnderAViewLaidOverItGivesUpTheKeyboard) {
    class Cover : public Journal {
    public:
        void didFailLoadWithError(WebView* w, const URLError& e) override {
            Journal::didFailLoadWithError(w, e);
            // As the screens lay their failure view over the page.
            failure = std::make_shared<View>(w->frame());
            w->superview()->addSubview(failure);
        }
        std::shared_ptr<View> failure;
    };
    auto cover = std::make_shared<Cover>();
    web->delegate = cover;
    std::string refused = service->host();
    refused.replace(refused.find("127.0.0.1"), 9, "[::ffff:127.0.0.1]");
    const std::string page =
        "<html><body style='margin:0'><p id=out>空</p><input id=f style='width:300px;height:40px'>"
        "<script>var f = document.getElementById('f');"
        "f.addEventListener('input', function () { document.getElementById('out').textContent = '值:' + f.value; });"
        "</script></body></html>";
    service->setAnswer("/static/to-refused", {302, "", "text/plain", 0, {{"Location", refused + "/refused/page"}}});
    auto input = [] { return dynamic_cast<TextInput*>(Responder::currentFirstResponder()); };
    // The page sends its frame to an address that redirects to a refused
    // host, and the screen's failure view comes; or the program lays a view over the page as it stands.
    for (const bool byThePage : {true, false}) {
        SCOPED_TRACE(byThePage ? "the failure view" : "a view the program laid over it");
        if (cover->failure) cover->failure->removeFromSuperview();
        cover->failure.reset();
        cover->finished = 0;
        web->loadHTMLString(page, service->host() + "/");
        ASSERT_TRUE(until([&] { return cover->finished > 0 && textHas("空"); }));
        web->evaluateJavaScript("document.getElementById('f').focus(); 1", nullptr);
        ASSERT_TRUE(until([&] { return input() != nullptr && Keyboard::isVisible(); }, 5));
        input()->insertText("a");
        ASSERT_TRUE(until([&] { return textHas("值:a"); }, 5));
        if (byThePage) {
            web->evaluateJavaScript("location.href = '/static/to-refused'", nullptr);
        } else {
            cover->failure = std::make_shared<View>(web->frame());
            window->rootViewController()->view()->addSubview(cover->failure);
        }
        ASSERT_TRUE(until([&] { return cover->failure != nullptr; }, 5));
        EXPECT_TRUE(until([] { return !Keyboard::isVisible(); }, 1)) << "the keyboard stayed over the failure view";
        if (auto* still = input()) still->insertText("bc");
        until([] { return false; }, 0.5);
        EXPECT_EQ(activeId(), "-") << "the hidden field kept the focus";
        EXPECT_FALSE(textHas("值:abc")) << "what was typed went into the hidden page";
        EXPECT_TRUE(staysDown());
    }
}

// How many frames told the page they loaded (each posts a message to it),
// read from the page.
int framesTold(WebView& web, const std::function<bool(const std::function<bool()>&, double)>& until) {
    std::string told;
    web.evaluateJavaScript("String(window.told || 0)", [&](const std::string& v) { told = v; });
    until([&] { return !told.empty(); }, 5);
    return std::atoi(told.c_str());
}

// A page's frames, three of each kind (other sites, its own site, data:
// documents, its own text, blobs it made), all load, none waiting on
// another; a link to another site right after goes.
TEST_F(WebEngineTest, EveryFrameOfAPageLoadsAndALinkRightAfterGoes) {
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
    auto waitFor = [&](const std::function<bool()>& done, double seconds) { return until(done, seconds); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal->finished = 0;
        web->loadHTMLString(
            "<html><body><p>框架</p><script>window.told = 0; addEventListener('message',"
            " function () { ++window.told; });</script>" +
                c.frames + "<a id=a href='" + sites.url(3, "/after") + "'>链接</a></body></html>",
            service->host() + "/");
        ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("框架"); }));
        EXPECT_TRUE(until([&] { return framesTold(*web, waitFor) == 3; }, 20)) << framesTold(*web, waitFor);
        // A link to another site, tapped as the page shows.
        web->evaluateJavaScript("document.getElementById('a').click(); 1", nullptr);
        EXPECT_TRUE(until([&] { return textHas("别处的页面 /after"); }, 20)) << web->visibleText();
        EXPECT_TRUE(journal->failures.empty());
    }
}

// A link through redirects across sites (a tracking link's chain: 127.0.0.2
// to .3 to .4 ...) arrives, and so does the program's own load through
// such a chain.
TEST_F(WebEngineTest, ARedirectChainAcrossSitesArrives) {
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

// A page's link for another window opens in the page, asked once as a link;
// it does not make the page's later navigations to that address the
// program's own: a page that then sends itself there again and again with
// a 60,000-byte address loses its web process to the flood rule.
TEST_F(WebEngineTest, AWindowsAddressNeverMakesThePagesNavigationsTheProgramsOwn) {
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

// The program's own load that will not arrive (redirected to another site
// while the engine has its most web processes: the redirect is refused,
// and the engine ends the load with a finish) fails at its time-out.
TEST_F(WebEngineTest, TheProgramsOwnLoadThatWillNotArriveFailsAtItsTimeOut) {
    OtherSites sites(2);
    ASSERT_EQ(sites.count(), 2u);
    load(service->host() + "/static/bbs/63");
    ASSERT_TRUE(until([&] { return textHas("共 12 个帖子"); }));
    Settings::shared().set("web.maxProcesses", 1);
    journal->finished = 0;
    load(sites.url(0, "/chain/1"), 3);
    EXPECT_TRUE(until([&] { return !journal->failures.empty(); }, 30)) << ::testing::PrintToString(journal->events);
    EXPECT_EQ(journal->failures, std::vector<long>{kURLErrorTimedOut});
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(journal->finished, 0);
    Settings::shared().set("web.maxProcesses", Json());
}

// A page that sends itself a long address slower than one a second (the
// engine takes each in its own time) loses its web process as one that
// sends them every millisecond does: the budget is counted from the
// program's load of the page, not in a window of time.
TEST_F(WebEngineTest, APageFloodingTheProgramAtASlowPaceLosesItsWebProcess) {
    web->loadHTMLString("<html><body><p id=p>页面</p></body></html>", service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
    web->evaluateJavaScript(
        "var digits = '1'.repeat(1000000), n = 0;"
        "setInterval(function () { location.href = 'tel:' + (n++) + digits; }, 1500); 1",
        nullptr);
    EXPECT_TRUE(until([&] { return !journal->failures.empty(); }, 120));
    EXPECT_EQ(journal->failures, std::vector<long>{kURLErrorNetworkConnectionLost});
}

// An ordinary page of many frames of long documents (20 frames of
// 60,000-byte data: documents, 20 frames of its own host with 60,000-byte
// queries) keeps its web process.
TEST_F(WebEngineTest, APageOfManyFramesOfLongDocumentsKeepsItsProcess) {
    OtherSites host(1);
    ASSERT_EQ(host.count(), 1u);
    const std::string filler(60000, 'x');
    auto waitFor = [&](const std::function<bool()>& done, double seconds) { return until(done, seconds); };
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
        EXPECT_TRUE(until([&] { return framesTold(*web, waitFor) == 20; }, 30)) << framesTold(*web, waitFor);
        until([] { return false; }, 0.5);
        EXPECT_TRUE(journal->failures.empty());
    }
}

// The web view tells its delegate each step of a load the engine draws:
// the start, each server redirect, the commit, the finish.
TEST_F(WebEngineTest, TheDelegateHearsTheStartTheRedirectsAndTheCommit) {
    class Steps : public WebViewDelegate {
    public:
        void webViewDidStartLoad(WebView*) override { steps.push_back("start"); }
        void didStartProvisionalNavigation(WebView*) override { steps.push_back("provisional"); }
        void didReceiveServerRedirectForProvisionalNavigation(WebView*) override { steps.push_back("redirect"); }
        void didCommitNavigation(WebView*) override { steps.push_back("commit"); }
        void webViewDidFinishLoad(WebView*) override { steps.push_back("finish"); }
        std::vector<std::string> steps;
    };
    auto steps = std::make_shared<Steps>();
    web->delegate = steps;
    service->setAnswer("/static/hop2", {302, "", "text/plain", 0, {{"Location", "/static/hop1"}}});
    service->setAnswer("/static/hop1", {302, "", "text/plain", 0, {{"Location", "/static/bbs/63"}}});
    load(service->host() + "/static/hop2");
    ASSERT_TRUE(until([&] { return !steps->steps.empty() && steps->steps.back() == "finish"; }));
    EXPECT_EQ(steps->steps,
              (std::vector<std::string>{"start", "provisional", "redirect", "redirect", "commit", "finish"}));
    web->delegate = journal;
}

}  // namespace
