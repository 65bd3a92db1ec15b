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
#include "tests/support/LoopbackSites.h"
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
        failureMessages.push_back(e.message);
    }
    void didFailNavigation(WebView*, const URLError& e) override {
        events.push_back("fail after commit " + std::to_string(e.code));
        failuresAfterCommit.push_back(e.code);
    }
    std::vector<std::string> events;
    std::vector<long> failures, failuresAfterCommit;
    // What each failure before commit said, in order.
    std::vector<std::string> failureMessages;
    int finished = 0;
    std::string refuse;
};

using kqtest::OnePageServer;
using kqtest::OtherSites;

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
