// The offline cache's speed goals, in one run:
//   throughput  a download of a large file on loopback through the engine,
//               beside the curl program fetching the same file;
//   kill        a download killed (SIGKILL) at 20 random points, each time
//               resumed by a new process, ends byte-identical to the source,
//               and the catalogue reads back whole after every kill;
//   frame       the local videos screen with 500 entries draws a full frame;
//   monitor     the cost of one monitoring record with 20 and 1000 pending.
// CPU time is reported beside wall time (the machine is shared).
//
//   bench_cache [--size-mb N] [--kills N]
// The child mode (--child URL DATADIR) is the killed process.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <cairo.h>

#include "api/models/KQCacheCatalogue.h"
#include "api/models/KQCachedFileModel.h"
#include "cache/KQLocalVideoViewControllerManager.h"
#include "downloads/KQFileCacheEngine.h"
#include "monitoring/DLMonitorPointDataCenter.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/DownloadSession.h"
#include "platform/render/Renderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/service/LocalService.h"
#include "tests/support/ProgramRun.h"

namespace fs = std::filesystem;
using platform::RunLoop;

namespace {

// Adds user and system time of this process over all its threads, so the difference of two
// readings also holds work done on background threads. Microseconds become a fraction: 2 s and
// 500000 us give 2.5.
double cpuSeconds() {
    struct rusage self {
    }, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    auto sec = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return sec(self.ru_utime) + sec(self.ru_stime);
}
// Reads the steady clock, which a change of the system time does not move. Only the difference of
// two readings means anything.
double wall() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Turns the engine's callbacks into flags that the runUntil conditions below poll. The flags are
// never reset, so each download gets a listener of its own.
struct Listener : KQFileCacheEngineDelegate {
    void downloadProgress(KQFileCacheEngine&, int64_t w, int64_t e, const std::string& id) override {
        written = w;
        if (onProgress) onProgress(w, e);
    }
    void downloadFinished(KQFileCacheEngine&, const std::string&) override { done = true; }
    void downloadError(KQFileCacheEngine&, const std::string&, const platform::URLError&) override { failed = true; }
    void downloadAllFinished(KQFileCacheEngine&) override {}
    void downloadAllError(KQFileCacheEngine&) override {}
    // Set only by the child mode. The throughput rounds leave it empty, and calling an empty
    // std::function throws, hence the test in downloadProgress.
    std::function<void(int64_t, int64_t)> onProgress;
    int64_t written = 0;
    bool done = false, failed = false;
};

// Path of this executable, set first thing in main, because kills() starts the same program again
// in its child mode.
std::string program;

// The killed process: downloads `url` as video "k1", storing the catalogue
// entry's progress at every report.
int child(const std::string& url, const std::string& dataDir) {
    // Every run of the child gets the same directory, which is how a later process finds what a
    // killed one left there.
    platform::Paths::setDataDir(dataDir);
    RunLoop::main().bindToCurrentThread();
    auto& catalogue = KQCacheCatalogue::shared();
    auto listener = std::make_shared<Listener>();
    listener->onProgress = [&](int64_t w, int64_t e) {
        auto entry = catalogue.entryForVideoId("k1");
        if (!entry) return;
        // The guard keeps a total of zero or less from being divided by. With 6291456 of 25165824
        // bytes written the progress is 0.25, and the two sizes below become 6 and 24.
        entry->setDownloadProgress(e > 0 ? double(w) / double(e) : 0);
        entry->setFileWrittenSize(double(w) / 1048576);
        entry->setFileTotalSize(double(e) / 1048576);
        catalogue.putEntry(entry);
        // Storing at every report means that the kill can also land while the entry is being
        // written, which is the case kills() wants to meet.
        platform::UserDefaults::standard().synchronize();
    };
    auto engine = std::make_shared<KQFileCacheEngine>(listener);
    engine->addCacheFileWithTitle("k", url, "k1");
    engine->startCachesWithFileId("k1");
    // If the wait ends with neither flag set, done is still false and the child returns 3, just as
    // after a reported error.
    RunLoop::main().runUntil([&] { return listener->done || listener->failed; }, 600);
    if (listener->done) {
        auto entry = catalogue.entryForVideoId("k1");
        entry->setDownStatus(5);
        catalogue.putEntry(entry);
    }
    // The process ends right after this function, so the finished entry has to be on disk before
    // it returns.
    catalogue.waitUntilStored();
    platform::UserDefaults::standard().synchronize();
    return listener->done ? 0 : 3;
}

// One round: the engine's download, then the curl program's (or the other
// way round); wall seconds of each.
std::pair<double, double> throughputRound(kqservice::LocalService& service, const std::string& name, int round,
                                          bool curlFirst, double& engineCpu, bool& complete) {
    const std::string url = service.host() + "/static/" + name;
    // The time covers the whole run of the curl program, its start included. Each round writes to
    // the same output file.
    auto viaCurl = [&] {
        double w0 = wall();
        kqtest::runProgram("/usr/bin/curl", {"-s", "-o", platform::Paths::cachesDir() + "/curl.out", url});
        return wall() - w0;
    };
    auto viaEngine = [&] {
        auto listener = std::make_shared<Listener>();
        // Folder, session and video id all belong to this round alone, so no round can pick up
        // data that an earlier one downloaded.
        const std::string folder = platform::Paths::cachesDir() + "/bench-downloads-" + std::to_string(round);
        auto session = std::make_shared<platform::DownloadSession>(folder);
        auto engine = std::make_shared<KQFileCacheEngine>(listener, session);
        const std::string id = "tp" + std::to_string(round);
        engine->addCacheFileWithTitle("t", url, id);
        // The clocks are read after the setup, so creating the session and adding the file are not
        // counted. The CPU figure is that of the whole process, not of the engine alone.
        double c0 = cpuSeconds(), w0 = wall();
        engine->startCachesWithFileId(id);
        RunLoop::main().runUntil([&] { return listener->done || listener->failed; }, 600);
        double w = wall() - w0;
        engineCpu = cpuSeconds() - c0;
        complete = listener->done;
        // Removes the large file before the next round; the wall time was taken before this.
        if (auto path = KQFileCacheEngine::videoFilePath(id, url)) fs::remove(*path);
        return w;
    };
    double curlWall = 0, engineWall = 0;
    if (curlFirst) {
        curlWall = viaCurl();
        engineWall = viaEngine();
    } else {
        engineWall = viaEngine();
        curlWall = viaCurl();
    }
    // The engine's time comes first in the pair, whichever of the two ran first.
    return {engineWall, curlWall};
}

// Runs four rounds that alternate who goes first, so that an advantage of going second does not
// always fall to the same side. The ratio is curl's time over the engine's, so above 1 the engine
// was faster: 0.50 s against 0.40 s gives 1.25.
void throughput(kqservice::LocalService& service, const std::string& name, double megabytes) {
    std::vector<double> ratios;
    for (int round = 0; round < 4; ++round) {
        double cpu = 0;
        bool complete = false;
        auto [engineWall, curlWall] = throughputRound(service, name, round, round % 2 == 1, cpu, complete);
        ratios.push_back(curlWall / engineWall);
        std::printf(
            "throughput round %d (%s first): %.0f MB  engine %.2f s (%.0f MB/s, process CPU %.2f s, %s)"
            "  curl %.2f s (%.0f MB/s)  engine/curl %.2f\n",
            round + 1, round % 2 ? "curl" : "engine", megabytes, engineWall, megabytes / engineWall, cpu,
            complete ? "complete" : "FAILED", curlWall, megabytes / curlWall, curlWall / engineWall);
    }
    std::sort(ratios.begin(), ratios.end());
    // The median of four values is the mean of the middle two once sorted: 0.8, 0.9, 1.0 and 1.2
    // give 0.95. The fixed indexes 1 and 2 depend on there being exactly four rounds.
    std::printf("throughput: median engine/curl %.2f (min %.2f, max %.2f)\n", (ratios[1] + ratios[2]) / 2,
                ratios.front(), ratios.back());
}

// Stores one entry, lets `count` children in turn be killed while they download into the same
// directory, then lets a last one finish and compares its file with `source`, the bytes that main
// wrote to kill.bin.
void kills(kqservice::LocalService& service, int count, const std::string& source) {
    const std::string url = service.host() + "/static/kill.bin?rate=20000000";
    const std::string dataDir = platform::Paths::cachesDir() + "/kill-data";
    // Starts from an empty directory, so that nothing left there can pass for a resumed download.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    {
        // The entry as the player asks for it, stored before the first start.
        platform::Paths::setDataDir(dataDir);
        auto entry = std::make_shared<KQCachedFileModel>();
        entry->setVideoId("k1");
        entry->setVideoUrl(url);
        entry->setDownStatus(2);
        KQCacheCatalogue::shared().reload();
        KQCacheCatalogue::shared().putEntry(entry);
        // The children are other processes and see only what is on disk, so the entry must be
        // stored before the first one starts.
        KQCacheCatalogue::shared().waitUntilStored();
        platform::UserDefaults::standard().synchronize();
    }
    // The fixed seed gives the same delays in every run of the benchmark; where in the download
    // each kill lands still depends on the machine.
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> delay(0.05, 0.6);
    int whole = 0;
    int killed = 0;
    for (int i = 0; i < count; ++i) {
        double wait = delay(random);
        auto run = kqtest::runProgram(program, {"--child", url, dataDir}, [wait](int pid) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            ::kill(pid, SIGKILL);
        });
        // A child that ended by itself before its kill has another status and is not counted, so
        // this number can be below `count`.
        if (run.status == -1) ++killed;
        // The child changed the stored values from another process, so what this one holds in
        // memory has to be read again before the catalogue is checked.
        platform::UserDefaults::standard().reload();
        auto stored = KQCacheCatalogue::readStored();
        // The count test comes first because operator[] would insert an empty pointer for a
        // missing id, which would then be dereferenced. Whole means here that the entry is present
        // with its URL; its progress is not compared.
        if (stored.count("k1") && stored["k1"]->videoUrl() == url) ++whole;
    }
    // No kill callback this time: this run has to complete the download from what the killed ones
    // left, and exits with 0 only then.
    auto last = kqtest::runProgram(program, {"--child", url, dataDir});
    platform::Paths::setDataDir(dataDir);
    auto path = KQFileCacheEngine::videoFilePath("k1", url);
    // An unreadable file counts as empty text, which cannot equal the 24 MB source, so it is
    // reported as different.
    bool identical = path && platform::readFile(*path).value_or("") == source;
    std::printf("kill: %d kills (%d killed mid-run), catalogue whole after %d of %d, final run exit %d, file %s\n",
                count, killed, whole, count, last.status, identical ? "byte-identical" : "DIFFERENT");
}

// Fills the catalogue before the screen is created, shows the screen in a window, and times
// repeated drawing into an image in memory.
void frame() {
    auto& catalogue = KQCacheCatalogue::shared();
    catalogue.reload();
    std::vector<std::shared_ptr<KQCachedFileModel>> entries;
    for (int i = 0; i < 500; ++i) {
        auto e = std::make_shared<KQCachedFileModel>();
        e->setVideoId("f" + std::to_string(i));
        e->setVideoTitle("集锦 " + std::to_string(i));
        e->setManualVideoType("集锦");
        // Odd entries get 5 and even ones 2, which splits the 500 into two halves of 250.
        e->setDownStatus(i % 2 ? 5 : 2);
        e->setFileTotalSize(12.5);
        e->setVideoTime("2026-12-01 10:00:00");
        entries.push_back(e);
    }
    catalogue.putEntries(entries);
    auto window = std::make_shared<platform::Window>();
    auto screen = KQLocalVideoViewControllerManager::init();
    auto nav = platform::NavigationController::withRoot(screen);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // Lets the run loop work off what showing the window has queued before anything is drawn.
    RunLoop::main().runFor(0.2);
    // 750 x 1334 pixels at the scale of 2 passed to drawScreen are 375 x 667 points.
    auto surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1334);
    auto cr = cairo_create(surface);
    const int frames = 200;
    platform::Renderer::drawScreen(cr, 2);  // warm the picture and text caches
    double c0 = cpuSeconds(), w0 = wall();
    for (int i = 0; i < frames; ++i) platform::Renderer::drawScreen(cr, 2);
    // Seconds for all frames become milliseconds for one: 0.5 s over 200 frames is 2.5 ms.
    double cpu = (cpuSeconds() - c0) / frames * 1000, w = (wall() - w0) / frames * 1000;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    std::printf("frame: local videos screen, 500 entries (250 in the shown tab): %.2f ms CPU, %.2f ms wall a frame\n",
                cpu, w);
}

// For each backlog size, fills a new store in its own emptied directory, then times further
// records one by one.
void monitor() {
    for (int pending : {20, 1000}) {
        const std::string dir = platform::Paths::cachesDir() + "/monitor-" + std::to_string(pending);
        fs::remove_all(dir);
        platform::Paths::setDataDir(dir);
        auto store = std::make_shared<DLMonitorPointDataCenter>(nullptr);
        store->uploadLength = 1 << 30;  // no upload: the cost of keeping a record
        platform::Json record = {
            {"session_id", "0123456789ABCDEF0123456789ABCDEF"}, {"time", "1765670400000"}, {"tag", "cache_video"}};
        for (int i = 0; i < pending; ++i) store->insertLog(record, DLMonitorPointEvent);
        // Waits for the background work of the filling, which would otherwise run on into the
        // timed part.
        platform::waitGlobalIdle();
        const int rounds = pending == 20 ? 200 : 20;
        double c0 = cpuSeconds(), w0 = wall();
        for (int i = 0; i < rounds; ++i) {
            store->insertLog(record, DLMonitorPointEvent);
            // Waiting within the timed loop makes the background work part of each record's cost
            // and keeps one record's work from overlapping the next.
            platform::waitGlobalIdle();
        }
        std::printf("monitor: one record with %d pending: %.3f ms CPU, %.3f ms wall\n", pending,
                    (cpuSeconds() - c0) / rounds * 1000, (wall() - w0) / rounds * 1000);
    }
}

}  // namespace

int main(int argc, char** argv) {
    program = fs::canonical("/proc/self/exe").string();
    // The child mode is handled before anything else is set up, so a child neither makes test
    // files nor starts a service.
    if (argc == 4 && std::string(argv[1]) == "--child") return child(argv[2], argv[3]);
    double sizeMb = 200;
    int killCount = 20;
    // Options are read as pairs of name and value. A last name without a value is ignored, and an
    // unknown name is skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--size-mb") sizeMb = std::atof(argv[i + 1]);
        if (a == "--kills") killCount = std::atoi(argv[i + 1]);
    }
    RunLoop::main().bindToCurrentThread();
    // The process id in the name keeps benchmarks running at the same time out of each other's
    // files.
    const std::string base = fs::temp_directory_path().string() + "/bench_cache." + std::to_string(::getpid());
    fs::create_directories(base + "/media");
    platform::Paths::setDataDir(base + "/data");
    // Files of random bytes for the service to send.
    std::mt19937_64 random(42);
    auto makeFile = [&](const std::string& name, size_t bytes) {
        std::string data(bytes, '\0');
        // Fills eight bytes at a time; a remainder of fewer than eight stays zero. For 20 bytes,
        // the steps at 0 and 8 fill 16 and the last 4 are zero.
        for (size_t i = 0; i + 8 <= bytes; i += 8) {
            uint64_t v = random();
            std::memcpy(&data[i], &v, 8);
        }
        platform::writeFileAtomic(base + "/media/" + name, data, 0644);
        return data;
    };
    makeFile("big.bin", static_cast<size_t>(sizeMb * 1048576));
    // The content is kept in memory as well, for the comparison at the end of kills().
    std::string killSource = makeFile("kill.bin", 24 * 1048576);
    kqservice::LocalService::Options options;
    options.mediaDir = base + "/media";
    options.makeMedia = false;
    kqservice::LocalService service(options);
    if (!service.start()) return 1;
    std::printf("load average at start: ");
    // The command below writes to the same output directly, so the buffered label must go out
    // first to stand before its numbers.
    std::fflush(stdout);
    std::system("cut -d' ' -f1-3 /proc/loadavg");

    throughput(service, "big.bin", sizeMb);
    kills(service, killCount, killSource);
    // kills() has moved the data directory to its own, so it is set back before frame() reloads
    // the catalogue.
    platform::Paths::setDataDir(base + "/data");
    frame();
    monitor();
    // The service sends files from below `base`, so it is stopped before that directory is
    // deleted.
    service.stop();
    fs::remove_all(base);
    return 0;
}
