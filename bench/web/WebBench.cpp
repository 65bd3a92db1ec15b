// The web view on the engine, against the local service's forum, drawn the
// way the desktop host draws (a frame whenever something changed):
// - cold: from the first load (the module's opening and the engine's
//   processes starting included) to the first frame that shows the board
//   with its list filled by the script; goal 1.5 s;
// - second: from a tap-equivalent on a thread's link to the first frame
//   after that page has loaded; goal 0.3 s;
// - still: frames drawn and CPU time spent over 10 s with the page still;
//   goal none and ~0;
// - memory: the engine's processes (web and network) with the forum and the
//   help page open, resident and proportional; goal under 350 MB;
// - a long page: 20 MB of paragraphs loaded and shown, the longest pause of
//   the program's main thread from the load until 5 s after it is shown (at
//   most 40 s); goal under 0.1 s;
// - a flood: a page that sets its address to "tel:" and a million digits
//   every millisecond, the program's resident size over 20 s; goal within
//   100 MB of where it stood before the page;
// - a window's flood: a page whose link for another window (to a host that
//   never answers, with a 60,000-byte address) is tapped, and which then
//   sends itself there every millisecond; the same measure and goal.
// One cold figure per run: run the program several times.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/net/CurlURLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/service/LocalService.h"

using namespace platform;

namespace {

class Loads : public WebViewDelegate {
public:
    void webViewDidFinishLoad(WebView*) override {
        if (++finished == 1) firstFinish = monotonicNow();
    }
    double firstFinish = 0;
    void didFailLoadWithError(WebView*, const URLError& e) override {
        std::fprintf(stderr, "failed %ld\n", e.code);
        ++failed;
    }
    int finished = 0;
    int failed = 0;
};

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Resident and proportional kilobytes of this process's engine processes.
void engineMemory(long& rss, long& pss, int& count) {
    rss = pss = 0;
    count = 0;
    const std::string self = std::to_string(getpid());
    FILE* ps = popen(("ps -o pid= --ppid " + self).c_str(), "r");
    if (!ps) return;
    int pid = 0;
    while (std::fscanf(ps, "%d", &pid) == 1) {
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("WPE", 0) != 0) continue;
        ++count;
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        std::string line;
        while (std::getline(rollup, line)) {
            std::istringstream in(line);
            std::string key;
            long kb = 0;
            in >> key >> kb;
            if (key == "Rss:") rss += kb;
            if (key == "Pss:") pss += kb;
        }
    }
    pclose(ps);
}

// This process's resident kilobytes.
long residentKB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace

int main() {
    char folder[] = "/tmp/kq-bench-web-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    setenv("HOME", folder, 1);
    RunLoop::main().bindToCurrentThread();
    Paths::setDataDir(folder);
    URLLoader::setShared(std::make_shared<CurlURLLoader>());
    kqservice::LocalService::Options options;
    options.makeMedia = false;
    kqservice::LocalService service(options);
    if (!service.start()) return 1;
    WebView::useEngine(true);

    auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->setRootViewController(std::make_shared<ViewController>());
    window->makeKeyAndVisible();
    auto root = window->rootViewController()->view();
    auto loads = std::make_shared<Loads>();
    auto web = std::make_shared<WebView>(Rect(0, 0, 375, 667));
    web->delegate = loads;
    root->addSubview(web);
    FrameRenderer frame(2);
    frame.forceRender();

    // Runs the loop, drawing when something changed, until `done` holds
    // after a drawn frame; returns the time of that frame.
    auto drawUntil = [&](const std::function<bool()>& done, double limit, double wait = 0.002) {
        const double end = monotonicNow() + limit;
        while (monotonicNow() < end) {
            RunLoop::main().runOnce(wait);
            if (frame.renderIfNeeded() && done()) return monotonicNow();
        }
        return -1.0;
    };
    // The first card of the board is drawn white on the grey page.
    auto listShown = [&] {
        cairo_surface_t* s = frame.surface();
        cairo_surface_flush(s);
        const auto* row = cairo_image_surface_get_data(s) + cairo_image_surface_get_stride(s) * (200 * 2);
        return (reinterpret_cast<const uint32_t*>(row)[40] & 0xffffff) == 0xffffff && loads->finished > 0;
    };

    URLRequest board;
    board.url = service.host() + "/static/bbs/63";
    const double began = monotonicNow();
    web->loadRequest(board);
    const double opened = monotonicNow();
    const double shown = drawUntil(listShown, 15);
    std::printf(
        "cold: the board on screen after %.3f s (goal 1.5 s): the module and the engine opened in %.3f s, "
        "the page loaded at %.3f s\n",
        shown < 0 ? -1 : shown - began, opened - began, loads->firstFinish - began);

    // Second pages: each thread in turn, from the board's link.
    std::vector<double> seconds;
    for (int k = 2; k <= 6; ++k) {
        const int before = loads->finished;
        const double start = monotonicNow();
        web->followLink(service.host() + "/static/bbs/thread/" + std::to_string(k));
        const double at = drawUntil([&] { return loads->finished > before; }, 10);
        seconds.push_back(at < 0 ? -1 : at - start);
    }
    std::printf("second pages:");
    for (double s : seconds) std::printf(" %.3f", s);
    std::printf(" s (goal 0.3 s)\n");

    // A still page: frames and CPU over 10 s.
    drawUntil([] { return false; }, 1.0);
    const uint64_t framesBefore = frame.framesDrawn();
    const double cpuBefore = cpuSeconds();
    // As the host waits: until something is due, at most a frame's time.
    drawUntil([] { return false; }, 10.0, 1.0 / 60);
    std::printf("still page over 10 s: %llu frames, %.3f s CPU in the program\n",
                static_cast<unsigned long long>(frame.framesDrawn() - framesBefore), cpuSeconds() - cpuBefore);

    // The help page beside the forum, in the same web process.
    auto help = std::make_shared<WebView>(Rect(0, 0, 375, 667));
    auto helpLoads = std::make_shared<Loads>();
    help->delegate = helpLoads;
    root->addSubview(help);
    URLRequest page;
    page.url = service.host() + "/static/m/help";
    help->loadRequest(page);
    drawUntil([&] { return helpLoads->finished > 0; }, 15);
    drawUntil([] { return false; }, 1.0);
    long rss = 0, pss = 0;
    int count = 0;
    engineMemory(rss, pss, count);
    std::printf(
        "engine processes with the forum and the help page: %d, %.1f MB resident, %.1f MB proportional "
        "(goal 350 MB)\n",
        count, rss / 1024.0, pss / 1024.0);

    // A long page: what the program reads back of it after each picture
    // must not hold up the main thread.
    std::string paragraphs = "<html><head><meta charset=utf-8><title>长页</title></head><body>";
    for (int i = 0; paragraphs.size() < (20u << 20); ++i)
        paragraphs += "<p>第 " + std::to_string(i) + " 段：周末约球，星光篮球馆 3 对 3，欢迎报名。" +
                      std::string(160, 'x') + "</p>";
    paragraphs += "</body></html>";
    service.setAnswer("/static/long", {200, std::move(paragraphs), "text/html; charset=utf-8"});
    URLRequest longPage;
    longPage.url = service.host() + "/static/long";
    const int longBefore = loads->finished;
    web->loadRequest(longPage);
    const double longStart = monotonicNow();
    double longest = 0, last = longStart, longEnd = longStart + 40, shownAt = -1;
    while (monotonicNow() < longEnd) {
        RunLoop::main().runOnce(0.002);
        frame.renderIfNeeded();
        const double now = monotonicNow();
        longest = std::max(longest, now - last);
        last = now;
        if (shownAt < 0 && loads->finished > longBefore) {
            shownAt = now;
            longEnd = std::min(longEnd, now + 5);
        }
    }
    std::printf(
        "a page of 20 MB: shown after %.3f s, the longest pause of the main thread %.3f s (goal 0.1 s), "
        "%zu bytes of its text read back\n",
        shownAt < 0 ? -1 : shownAt - longStart, longest, web->pageText().size());

    // A page that floods the program with long addresses.
    service.setAnswer("/static/flood",
                      {200,
                       "<html><body><p>风暴</p><script>var d = '1'.repeat(1000000), n = 0;"
                       "setInterval(function () { location.href = 'tel:' + (n++) + d; }, 1);</script></body></html>",
                       "text/html; charset=utf-8"});
    // Starts a flood; then the program's resident size over 20 s, and when
    // the page failed.
    auto measureFlood = [&](const char* what, const std::function<void()>& start) {
        drawUntil([] { return false; }, 2.0);
        const long before = residentKB();
        const int failedBefore = loads->failed;
        start();
        long most = before;
        double failedAt = -1;
        const double began = monotonicNow();
        while (monotonicNow() < began + 20) {
            drawUntil([] { return false; }, 0.5);
            most = std::max(most, residentKB());
            if (failedAt < 0 && loads->failed > failedBefore) failedAt = monotonicNow() - began;
        }
        std::printf(
            "%s: the program at %.0f MB before, at most %.0f MB over 20 s, %.0f MB at the end (goal within 100 MB); "
            "the page failed after %.2f s\n",
            what, before / 1024.0, most / 1024.0, residentKB() / 1024.0, failedAt);
        std::fflush(stdout);
    };
    URLRequest flood;
    flood.url = service.host() + "/static/flood";
    measureFlood("a page sending 1 MB \"tel:\" addresses every millisecond", [&] { web->loadRequest(flood); });

    // A page whose link for another window is tapped, and which then sends
    // itself there every millisecond. The window's host takes connections
    // and never answers (nothing accepts them): the page stays.
    int silentPort = 0;
    const int silent = kqservice::bindLoopback(1024, silentPort);
    const std::string target = "http://127.0.0.1:" + std::to_string(silentPort) + "/?" + std::string(60000, '1');
    web->loadHTMLString("<html><body style='margin:0'><p>风暴</p><a id=a target=_blank href='" + target +
                            "' style='position:absolute;left:0;top:300px;width:375px;height:200px;display:block'>"
                            "新窗口</a><script>document.getElementById('a').addEventListener('click', function () {"
                            " setInterval(function () { location.href = document.getElementById('a').href; }, 1);"
                            " });</script></body></html>",
                        service.host() + "/");
    help->removeFromSuperview();  // it lies over the forum's view
    const int windowFinished = loads->finished;
    drawUntil([&] { return loads->finished > windowFinished; }, 15);
    measureFlood("a page sending itself every millisecond to its window's 60,000-byte address", [&] {
        if (auto took = window->simulateTap({187, 400}); !took || !took->isDescendantOfView(web.get()))
            std::fprintf(stderr, "the tap on the window's link missed the page\n");
    });
    std::_Exit(0);
}
