#pragma once
// The web view on the web engine, against the local service on the real
// clock: what the engine's tests share (a journal of what the delegate
// heard, servers on loopback addresses of their own, a window drawn as the
// host draws it).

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

// How many frames told the page they loaded (each posts a message to it),
// read from the page.
int framesTold(WebView& web, const std::function<bool(const std::function<bool()>&, double)>& until) {
    std::string told;
    web.evaluateJavaScript("String(window.told || 0)", [&](const std::string& v) { told = v; });
    until([&] { return !told.empty(); }, 5);
    return std::atoi(told.c_str());
}

}  // namespace
