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
// - hostile pages (a burst of navigations to other sites every 2 ms while
//   the page loads, after it loaded, after a window's link; 1,000 windows;
//   "tel:" addresses of 4,095 bytes, 4,096 and a million every millisecond;
//   a window's 60,000-byte address every millisecond; fetch() of the page's
//   own 60,000-byte addresses, 10 every 5 ms; two sites sending the page to
//   each other with 60,000-byte addresses): the most web processes at once
//   over 20 s, goal at most web.maxProcesses; the program's resident size
//   before, at most and at the end, goal within 100 MB of where it stood
//   before the page; when the page ended. With "--for SECONDS", the hostile
//   pages in turn, round after round, for that long: the program's resident
//   size at each round's end, and over all rounds each page's figures.
// One cold figure per run: run the program several times.

#include <dirent.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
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
#include "platform/core/Settings.h"
#include "platform/net/CurlURLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/service/LocalService.h"
#include "tests/support/LoopbackSites.h"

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

// This process's web processes (the engine's WPEWebProcess children).
size_t webProcessCount() {
    const std::string self = std::to_string(getpid());
    size_t count = 0;
    DIR* proc = opendir("/proc");
    if (!proc) return 0;
    while (dirent* entry = readdir(proc)) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (comm) state ppid ...": the name may hold spaces.
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state, ppid;
        rest >> state >> ppid;
        if (ppid == self && line.compare(open + 1, close - open - 1, "WPEWebProcess") == 0) ++count;
    }
    closedir(proc);
    return count;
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

int main(int argc, char** argv) {
    // "--hostile WORD": the first load, then only the hostile pages whose
    // description holds WORD. "--for SECONDS": the first load, then the
    // hostile pages in turn for that long.
    std::string only;
    double rounds = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--hostile") only = argv[i + 1];
        else if (std::string(argv[i]) == "--for") rounds = std::atof(argv[i + 1]);
    }
    const bool firstLoadOnly = !only.empty() || rounds > 0;
    // The program's allocator as it starts (app/main.cpp): two heaps for
    // all threads (the sites' threads too).
    mallopt(M_ARENA_MAX, 2);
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

    auto help = std::make_shared<WebView>(Rect(0, 0, 375, 667));
    if (!firstLoadOnly) {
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
    }

    // The hostile pages. Each starts from a page of the program's own; then
    // for 20 s, sampled every 50 ms: the most web processes at once, and
    // the program's resident size before, at most and at the end; and when
    // the page ended (the delegate heard its failure).
    help->removeFromSuperview();  // it lies over the forum's view
    const double bound = Settings::shared().number("web.maxProcesses");
    kqtest::OtherSites sites(8);
    // A host that never answers: a picture that never comes, a window's
    // page that never comes.
    kqtest::SilentHost silent;
    const std::string never = silent.url();
    std::string siteList;
    for (size_t i = 0; i < sites.count(); ++i) siteList += (i ? ",'" : "'") + sites.url(i) + "'";
    siteList = "[" + siteList + "]";
    // The page's script sending it to the sites in turn every 2 ms, 500 times.
    const std::string burst = "var sites = " + siteList +
                              ", n = 0; function burst() { var t = setInterval(function () {"
                              " location.href = sites[n % sites.length] + 'page?' + n;"
                              " if (++n >= 500) clearInterval(t); }, 2); }";
    // The page's script sending it to "tel:" addresses of `bytes` bytes every millisecond.
    auto telFlood = [](size_t bytes) {
        return "var digits = '1'.repeat(" + std::to_string(bytes) +
               "), n = 0; setInterval(function () { var a = 'tel:' + (n++);"
               " location.href = a + digits.slice(a.length); }, 1);";
    };
    // Over all rounds, each page's figures.
    struct Seen {
        std::string what;
        size_t processes = 0;
        long most = 0, lowest = 0, highest = 0;
        double earliest = -1, latest = -1;
        int rounds = 0, notEnded = 0;
    };
    std::vector<Seen> seen;
    // `onSite`: the page is served by the first of the other sites (the
    // service keeps every request it answers, which would count here).
    auto hostile = [&](const char* what, const std::string& body, const std::function<void()>& then = {},
                       bool onSite = false) {
        if (std::string(what).find(only) == std::string::npos) return;
        web->loadHTMLString("<html><body style='margin:0'><p>页面</p></body></html>", service.host() + "/");
        drawUntil([] { return false; }, 3.0);
        const long before = residentKB();
        const int failedBefore = loads->failed;
        const std::string html = "<html><body style='margin:0'>" + body + "</body></html>";
        URLRequest page;
        if (onSite) {
            sites.setPage("/hostile", html);
            page.url = sites.url(0, "/hostile");
        } else {
            service.setAnswer("/static/hostile", {200, html, "text/html; charset=utf-8"});
            page.url = service.host() + "/static/hostile";
        }
        const double began = monotonicNow();
        web->loadRequest(page);
        if (then) {
            drawUntil([] { return false; }, 1.5);
            then();
        }
        long most = before;
        size_t processes = 0;
        double endedAt = -1;
        while (monotonicNow() < began + 20) {
            drawUntil([] { return false; }, 0.05);
            most = std::max(most, residentKB());
            processes = std::max(processes, webProcessCount());
            if (endedAt < 0 && loads->failed > failedBefore) endedAt = monotonicNow() - began;
        }
        std::printf(
            "%s: at most %zu web processes (bound %.0f); the program at %.0f MB before, at most %.0f MB, %.0f MB "
            "at the end; ",
            what, processes, bound, before / 1024.0, most / 1024.0, residentKB() / 1024.0);
        if (endedAt < 0) std::printf("the page did not end in 20 s\n");
        else std::printf("the page ended after %.2f s\n", endedAt);
        std::fflush(stdout);
        auto it = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.what == what; });
        if (it == seen.end()) it = seen.insert(seen.end(), Seen{what, 0, 0, before, before, -1, -1, 0, 0});
        it->processes = std::max(it->processes, processes);
        it->most = std::max(it->most, most);
        it->lowest = std::min(it->lowest, before);
        it->highest = std::max(it->highest, before);
        ++it->rounds;
        if (endedAt < 0) ++it->notEnded;
        else {
            it->earliest = it->earliest < 0 ? endedAt : std::min(it->earliest, endedAt);
            it->latest = std::max(it->latest, endedAt);
        }
    };
    // A page sending itself to its own site's 60,000-byte addresses with
    // fetch(), 10 every 5 ms; two sites sending the page to each other with
    // 60,000-byte addresses as each page loads.
    const std::string fetchFlood =
        "<p>取数</p><script>var q = '1'.repeat(60000), n = 0; setInterval(function () {"
        " for (var i = 0; i < 10; ++i) fetch('/fetched?' + (n++) + q).catch(function () {}); }, 5);</script>";
    sites.setPage("/turn", "<html><head><meta charset=utf-8></head><body><p>来回</p><script>var sites = " + siteList +
                               ".slice(0, 2), n = +(location.search.slice(1, 9) || 0);"
                               " addEventListener('load', function () { setTimeout(function () {"
                               " location.href = sites[sites.indexOf(location.origin + '/') === 0 ? 1 : 0] +"
                               " 'turn?' + String(n + 1).padStart(8, '0') + '1'.repeat(60000); }, 0); });"
                               "</script></body></html>");
    const double hostileStart = monotonicNow();
    const long hostileBefore = residentKB();
    for (int round = 1;; ++round) {
        hostile("a burst to other sites every 2 ms while the page loads",
                "<p>风暴</p><img src='" + never + "x.png'><script>" + burst + " burst();</script>");
        hostile("a burst to other sites every 2 ms after the page loaded",
                "<p>风暴</p><script>" + burst + " addEventListener('load', burst);</script>");
        hostile("a window's link tapped, then a burst to other sites every 2 ms",
                "<a id=a target=_blank href='" + sites.url(0, "/window") +
                    "' style='position:absolute;left:0;top:300px;width:375px;height:200px;display:block'>新窗口</a>"
                    "<script>" +
                    burst + " document.getElementById('a').addEventListener('click', burst);</script>",
                [&] {
                    if (auto took = window->simulateTap({187, 400}); !took || !took->isDescendantOfView(web.get()))
                        std::fprintf(stderr, "the tap on the window's link missed the page\n");
                });
        hostile("1,000 windows of other sites opened at once",
                "<p>窗口</p><script>" + burst +
                    " addEventListener('load', function () { for (var i = 0; i < 1000; ++i)"
                    " window.open(sites[i % sites.length] + 'w' + i); });</script>");
        hostile("4,095-byte \"tel:\" addresses every millisecond",
                "<p>风暴</p><script>" + telFlood(4095) + "</script>");
        hostile("4,096-byte \"tel:\" addresses every millisecond",
                "<p>风暴</p><script>" + telFlood(4096) + "</script>");
        hostile("1 MB \"tel:\" addresses every millisecond", "<p>风暴</p><script>" + telFlood(1000000) + "</script>");
        // A page whose link for another window (on the host that never
        // answers, with a 60,000-byte address) is tapped, and which then sends
        // itself there every millisecond: the page stays.
        const std::string target = never + "?" + std::string(60000, '1');
        hostile("a page sending itself every millisecond to its window's 60,000-byte address",
                "<p>风暴</p><a id=a target=_blank href='" + target +
                    "' style='position:absolute;left:0;top:300px;width:375px;height:200px;display:block'>新窗口</a>"
                    "<script>document.getElementById('a').addEventListener('click', function () {"
                    " setInterval(function () { location.href = document.getElementById('a').href; }, 1); });</script>",
                [&] {
                    if (auto took = window->simulateTap({187, 400}); !took || !took->isDescendantOfView(web.get()))
                        std::fprintf(stderr, "the tap on the window's link missed the page\n");
                });
        hostile("fetch() of its own 60,000-byte addresses, 10 every 5 ms", fetchFlood, {}, true);
        hostile("two sites sending the page to each other with 60,000-byte addresses",
                "<script>location.href = '" + sites.url(0, "/turn?00000000") + "';</script>", {}, true);
        const double minutes = (monotonicNow() - hostileStart) / 60;
        if (rounds <= 0) break;
        std::printf("round %d, %.1f minutes: the program at %.0f MB (%.0f MB before the first)\n", round, minutes,
                    residentKB() / 1024.0, hostileBefore / 1024.0);
        std::fflush(stdout);
        if (minutes * 60 >= rounds) break;
    }
    if (rounds > 0) {
        std::printf("over %.1f minutes: the program at %.0f MB before the first page, %.0f MB at the end\n",
                    (monotonicNow() - hostileStart) / 60, hostileBefore / 1024.0, residentKB() / 1024.0);
        for (const Seen& s : seen) {
            std::printf(
                "%s, %d rounds: at most %zu web processes; the program at %.0f to %.0f MB before it, at most "
                "%.0f MB; ",
                s.what.c_str(), s.rounds, s.processes, s.lowest / 1024.0, s.highest / 1024.0, s.most / 1024.0);
            if (s.earliest >= 0) std::printf("ended after %.2f to %.2f s", s.earliest, s.latest);
            if (s.notEnded > 0) std::printf("%snot ended in 20 s %d times", s.earliest >= 0 ? ", " : "", s.notEnded);
            std::printf("\n");
        }
    }
    std::fflush(stdout);
    std::_Exit(0);
}
