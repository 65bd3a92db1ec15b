// Plays a file through the media engine for run_bench.py and checks that
// every picture of the file was shown.
//
//   engine_bench FILE --mode nosink|full|half --frames N [--first] [--appear S | --rows-shown S]
//   engine_bench --upload full|half [--pictures N]
//
// nosink: the engine plays with no picture sink (it decodes, keeps time and
// hands every picture to a video output that has nowhere to put it), no
// window. full / half: the engine plays into the player's view
// (KelvoMediaPlayerView) filling the screen turned to landscape (667 x 375
// points, 1334 x 750 pixels) or in the half-screen player's place at the top
// of a portrait screen (375 x 211 points, 750 x 422 pixels), drawn by the
// program's desktop window (DesktopHost, ApplicationHostClient) in its
// headless form: the same frames, drawn when the view asks, without their
// upload to an SDL window, which --upload measures on its own (with SDL's
// dummy video driver the window's event wait polls every millisecond, which
// a window on a display does not do). Audio goes to SDL's output (the dummy
// driver in run_bench.py).
//
// Prints "play <CLOCK_MONOTONIC seconds>" when the input starts and
// "first_picture <seconds>" when the first picture has been drawn into the
// window's frame (full, half) or handed to the video output (nosink);
// --first stops there. --appear S (full, half): the player's screen appears
// as the program's screens that play video do, opening the media libraries
// in the background (engine::preloadMediaLibraries), prints "appear
// <seconds>", and makes its play call S seconds later (0: at once), the
// window running meanwhile; without it the first play opens them.
// --rows-shown S (full, half): as the program does, the media libraries are
// opened in the background once its first screen with rows has been drawn,
// S seconds before the player's screen appears (a person's tap on a row);
// the screen then appears ("appear") and plays at once. At the
// end one line:
//   result mode=M frames=N decoded=D shown=S skipped=K late=L lost=X
//          delivered=V drawn=W draws=F view_cpu=C main_cpu=C ok=1|0 why=...
// frames: the file's pictures (--frames, from ffprobe); skipped: the
// engine's start-up skip (the first dated pictures of a stream, dropped by
// design before the output); late: pictures the output dropped as late;
// lost: every picture the decoder dropped (the start-up skip included);
// delivered: pictures handed to the view; drawn: delivered pictures that
// were drawn into the window's frame (each checked by its date); draws:
// window frames; view_cpu: main-thread CPU seconds in drawing the view tree;
// main_cpu: the main thread's CPU seconds in all. ok=1 only when every
// picture but the start-up skip was shown, delivered and drawn.
//
// --upload measures the window's upload on its own: a picture is handed to
// the view N times (default 900) and the desktop window draws the frame
// that follows each, with the SDL software renderer (the SDL video driver
// the environment names: run_bench.py takes the dummy one), then the same in
// the window's headless form (the same frames, nothing uploaded); prints
// "upload mode=M pictures=N window_ms=A headless_ms=B upload_ms=A-B"
// (main-thread CPU milliseconds a picture).

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/host/ApplicationHostClient.h"
#include "platform/host/DesktopHost.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "playback/KelvoMediaPlayerView.h"
#include "engine/Internal.h"
#include "engine/MediaLibraries.h"

using namespace platform;

namespace {

double monotonic() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double threadCpu() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void say(const char* what) {
    std::printf("%s %.6f\n", what, monotonic());
    std::fflush(stdout);
}

// The file caching of the single-stream engine (the program's setting).
constexpr engine::mtime_t kFileCachingUs = 1250 * 1000;

// Sits between the engine and the view's own sink: notes each picture
// handed over (its date), and holds pictures back while the window draws,
// so that what the view draws is known exactly (a picture that arrives
// during a draw waits a few milliseconds; no CPU is added).
class RecordingSink : public engine::VideoSink {
public:
    explicit RecordingSink(std::shared_ptr<engine::VideoSink> inner) : inner_(std::move(inner)) {
        dates_.reserve(4096);
    }
    void requestedSize(const engine::VideoFormat& source, int* width, int* height) override {
        inner_->requestedSize(source, width, height);
    }
    void displayFrame(std::shared_ptr<const engine::VideoFrame> frame) override {
        std::lock_guard<std::mutex> l(drawLock);
        if (frame) {
            dates_.push_back(frame->date);
            times_.push_back(monotonic());
        }
        inner_->displayFrame(std::move(frame));
    }
    std::vector<int64_t> dates() {
        std::lock_guard<std::mutex> l(drawLock);
        return dates_;
    }
    std::vector<double> times() {
        std::lock_guard<std::mutex> l(drawLock);
        return times_;
    }
    std::mutex drawLock;

private:
    std::shared_ptr<engine::VideoSink> inner_;
    std::vector<int64_t> dates_;
    std::vector<double> times_;  // when each was handed over
};

// The program's host client, with the view's drawing timed and the picture
// drawn in each frame noted.
class BenchClient : public ApplicationHostClient {
public:
    void watch(std::shared_ptr<KelvoMediaPlayerView> view, std::shared_ptr<RecordingSink> sink) {
        view_ = std::move(view);
        sink_ = std::move(sink);
        drawn_.reserve(4096);
    }
    void draw(cairo_t* cr, double width, double height) override {
        std::unique_lock<std::mutex> l;
        if (sink_) l = std::unique_lock<std::mutex>(sink_->drawLock);
        double t0 = threadCpu();
        auto frame = view_ ? view_->currentFrame() : nullptr;
        ApplicationHostClient::draw(cr, width, height);
        viewCpu += threadCpu() - t0;
        ++draws;
        drawTimes_.push_back(monotonic());
        if (frame) {
            drawn_.push_back(frame->date);
            if (drawn_.size() == 1) {
                say("first_picture");
                if (onFirst) onFirst();
            }
        }
    }
    const std::vector<int64_t>& drawn() const { return drawn_; }
    const std::vector<double>& drawTimes() const { return drawTimes_; }
    double viewCpu = 0;
    uint64_t draws = 0;
    std::function<void()> onFirst;

private:
    std::shared_ptr<KelvoMediaPlayerView> view_;
    std::shared_ptr<RecordingSink> sink_;
    std::vector<int64_t> drawn_;
    std::vector<double> drawTimes_;  // when each frame was drawn
};

struct Counts {
    uint64_t decoded = 0, shown = 0, skipped = 0, late = 0, lost = 0;
    bool video = false;
};

// The video decoder's and output's own counts, read after the input ended
// (before it is closed).
Counts countsOf(engine::input_thread_t* input) {
    Counts c;
    engine::es_out_t* out = input->p_es_out.load();
    if (!out) return c;
    std::lock_guard<std::mutex> l(out->p_sys->lock);
    for (auto& es : out->p_sys->es) {
        engine::decoder_t* dec = es->p_dec;
        if (!dec || es->i_cat != engine::VIDEO_ES) continue;
        c.video = true;
        c.decoded += dec->i_decoded.load();
        c.lost += dec->i_lost.load();
        c.skipped += uint64_t(std::max(0, dec->i_start_skipped));
        if (dec->p_vout) {
            c.shown += dec->p_vout->i_displayed.load();
            c.late += dec->p_vout->i_lost.load();
        }
    }
    return c;
}

struct Player {
    std::shared_ptr<engine::input_resource_t> resource = std::make_shared<engine::input_resource_t>();
    engine::input_thread_t* input = nullptr;

    void start(const std::string& file, std::shared_ptr<engine::VideoSink> sink) {
        input = engine::input_Create(file, kFileCachingUs, resource, std::move(sink));
        resource->SetInput(input);
        say("play");
        engine::input_Start(input);
    }
    bool ended() const { return input && input->b_dead.load(); }
    void close() {
        if (!input) return;
        engine::input_Close(input);
        delete input;
        input = nullptr;
    }
};

int usage() {
    std::fprintf(stderr,
                 "usage: engine_bench FILE --mode nosink|full|half --frames N [--first] [--appear S | --rows-shown S]\n"
                 "       engine_bench --upload full|half [--pictures N]\n");
    return 2;
}

// The player's view in a window of the program's host, as the full-screen
// or the half-screen player shows it.
struct Screen {
    BenchClient client;
    std::unique_ptr<DesktopHost> host;
    std::shared_ptr<Window> window;
    std::shared_ptr<KelvoMediaPlayerView> view;

    bool open(bool full, bool headless) {
        HostConfig config;
        Size2 size = Device::screenSize();
        config.width = size.width;
        config.height = size.height;
        config.scale = Device::screenScale();
        config.headless = headless;
        client.setDrawScale(config.scale);
        host = std::make_unique<DesktopHost>(config, client);
        std::string error;
        if (!host->open(error)) {
            std::fprintf(stderr, "engine_bench: %s\n", error.c_str());
            return false;
        }
        window = std::make_shared<Window>();
        window->setRootViewController(std::make_shared<ViewController>());
        window->makeKeyAndVisible();
        if (full) Application::shared().setDeviceOrientation(DeviceOrientationLandscapeLeft);
        view = KelvoMediaPlayerView::create();
        view->setFrame(full ? Application::shared().screenBounds() : Rect{0, 0, 375, 211});
        window->rootViewController()->view()->addSubview(view);
        host->runFor(0);  // the orientation and the first frame
        return true;
    }
    void close() {
        if (view) view->removeFromSuperview();
        view.reset();
        window.reset();
        if (host) host->close();
        host.reset();
        Application::shared().setDeviceOrientation(DeviceOrientationPortrait);
    }
};

int measureUpload(bool full, int pictures) {
    double ms[2] = {0, 0};
    for (int headless = 1; headless >= 0; --headless) {
        Screen screen;
        if (!screen.open(full, headless != 0)) return 1;
        // One picture of the size the view asks for, as the engine hands it over.
        engine::VideoFormat source;
        source.width = 1280;
        source.height = 720;
        source.aspect = 1280.0 / 720.0;
        auto sink = screen.view->sink();
        auto frame = std::make_shared<engine::VideoFrame>();
        sink->requestedSize(source, &frame->width, &frame->height);
        frame->stride = frame->width * 4;
        frame->pixels.assign(size_t(frame->stride) * size_t(frame->height), 0x80);
        frame->aspect = source.aspect;
        sink->displayFrame(frame);
        screen.host->runFor(0);
        // Each time a new picture handed to the view, as the engine hands
        // it over, and the frame the window draws for it.
        double t0 = threadCpu();
        for (int i = 0; i < pictures; ++i) {
            sink->displayFrame(frame);
            RunLoop::main().runOnce(0);
            if (screen.client.needsDisplay()) screen.host->drawFrame();
        }
        ms[headless] = (threadCpu() - t0) * 1000.0 / pictures;
        screen.close();
    }
    std::printf("upload mode=%s pictures=%d window_ms=%.4f headless_ms=%.4f upload_ms=%.4f\n", full ? "full" : "half",
                pictures, ms[0], ms[1], ms[0] - ms[1]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, mode, upload;
    long frames = -1;
    int pictures = 900;
    bool first = false;
    double appear = -1, rowsShown = -1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--mode") && i + 1 < argc) {
            mode = argv[++i];
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            frames = std::atol(argv[++i]);
        } else if (!std::strcmp(argv[i], "--first")) {
            first = true;
        } else if (!std::strcmp(argv[i], "--appear") && i + 1 < argc) {
            appear = std::max(0.0, std::atof(argv[++i]));
        } else if (!std::strcmp(argv[i], "--rows-shown") && i + 1 < argc) {
            rowsShown = std::max(0.0, std::atof(argv[++i]));
        } else if (!std::strcmp(argv[i], "--upload") && i + 1 < argc) {
            upload = argv[++i];
        } else if (!std::strcmp(argv[i], "--pictures") && i + 1 < argc) {
            pictures = std::max(1, std::atoi(argv[++i]));
        } else if (file.empty() && argv[i][0] != '-') {
            file = argv[i];
        } else {
            return usage();
        }
    }
    RunLoop::main().bindToCurrentThread();
    if (!upload.empty()) {
        if (upload != "full" && upload != "half") return usage();
        return measureUpload(upload == "full", pictures);
    }
    if (file.empty() || (mode != "nosink" && mode != "full" && mode != "half") || (frames <= 0 && !first))
        return usage();

    Player player;
    Screen screen;
    std::shared_ptr<RecordingSink> sink;
    double mainCpu0 = threadCpu();
    if (mode == "nosink") {
        player.start(file, nullptr);
        // Without a sink the first picture is the first one shown by the output.
        bool announced = false;
        while (!player.ended()) {
            if (!announced) {
                engine::es_out_t* out = player.input->p_es_out.load();
                if (out && engine::EsOutDisplayed(out) > 0) {
                    announced = true;
                    say("first_picture");
                    if (first) break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(announced ? 50 : 1));
        }
    } else {
        if (rowsShown >= 0) {
            engine::preloadMediaLibraries();
            std::this_thread::sleep_for(std::chrono::duration<double>(rowsShown));
            say("appear");
        } else if (appear >= 0) {
            say("appear");
            engine::preloadMediaLibraries();
        }
        if (!screen.open(mode == "full", true)) return 1;
        if (appear > 0) screen.host->runFor(appear);
        sink = std::make_shared<RecordingSink>(screen.view->sink());
        screen.client.watch(screen.view, sink);
        if (first) screen.client.onFirst = [&] { screen.host->quit(); };
        player.start(file, sink);
        // The window runs as in the program; a watcher ends it once the
        // input has played everything.
        std::atomic<bool> stop{false};
        std::thread watcher([&] {
            while (!stop.load() && !player.ended()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            RunLoop::main().post([&] { screen.host->quit(); });
        });
        screen.host->run();
        stop = true;
        watcher.join();
        // The last picture, should the window have stopped before its frame.
        RunLoop::main().runOnce(0);
        if (screen.client.needsDisplay()) screen.host->drawFrame();
    }
    double mainCpu = threadCpu() - mainCpu0;
    if (first) {
        player.close();
        screen.close();
        return 0;
    }

    Counts c = countsOf(player.input);
    player.close();
    std::vector<int64_t> delivered = sink ? sink->dates() : std::vector<int64_t>{};
    std::vector<int64_t> drawn = screen.client.drawn();
    screen.close();

    // Every delivered picture must appear among those drawn. A picture
    // missed is told on stderr with what came around it: how long after it
    // the next one was handed over, and how long before it the window had
    // last drawn.
    uint64_t drawnCount = 0;
    {
        std::vector<int64_t> d = drawn;
        std::sort(d.begin(), d.end());
        const std::vector<double> times = sink ? sink->times() : std::vector<double>{};
        const std::vector<double>& draws = screen.client.drawTimes();
        for (size_t i = 0; i < delivered.size(); ++i) {
            if (std::binary_search(d.begin(), d.end(), delivered[i])) {
                ++drawnCount;
                continue;
            }
            if (i >= times.size()) continue;
            double next = i + 1 < times.size() ? (times[i + 1] - times[i]) * 1000 : -1;
            auto it = std::lower_bound(draws.begin(), draws.end(), times[i]);
            double since = it != draws.begin() ? (times[i] - *(it - 1)) * 1000 : -1;
            std::fprintf(stderr,
                         "missed picture %zu (date %lld): next handed over %.1f ms after, last frame %.1f ms before\n",
                         i, (long long)delivered[i], next, since);
        }
    }
    bool increasing = std::is_sorted(delivered.begin(), delivered.end()) &&
                      std::adjacent_find(delivered.begin(), delivered.end()) == delivered.end();

    std::string why;
    const uint64_t expected = uint64_t(frames) - c.skipped;
    if (!c.video) why = "no video";
    else if (c.decoded != uint64_t(frames))
        why = "decoded " + std::to_string(c.decoded) + " of " + std::to_string(frames);
    else if (c.late) why = std::to_string(c.late) + " late pictures dropped";
    else if (c.lost != c.skipped) why = std::to_string(c.lost - c.skipped) + " pictures lost beyond the start-up skip";
    else if (c.shown != expected) why = "shown " + std::to_string(c.shown) + " of " + std::to_string(expected);
    else if (sink && delivered.size() != expected)
        why = "delivered " + std::to_string(delivered.size()) + " of " + std::to_string(expected);
    else if (sink && !increasing) why = "pictures delivered out of order";
    else if (sink && drawnCount != delivered.size())
        why = std::to_string(delivered.size() - drawnCount) + " delivered pictures never drawn";
    std::printf(
        "result mode=%s frames=%ld decoded=%llu shown=%llu skipped=%llu late=%llu lost=%llu delivered=%llu "
        "drawn=%llu draws=%llu view_cpu=%.3f main_cpu=%.3f ok=%d why=%s\n",
        mode.c_str(), frames, (unsigned long long)c.decoded, (unsigned long long)c.shown, (unsigned long long)c.skipped,
        (unsigned long long)c.late, (unsigned long long)c.lost, (unsigned long long)(sink ? delivered.size() : c.shown),
        (unsigned long long)(sink ? drawnCount : 0), (unsigned long long)screen.client.draws, screen.client.viewCpu,
        mainCpu, why.empty() ? 1 : 0, why.empty() ? "-" : why.c_str());
    return 0;
}
