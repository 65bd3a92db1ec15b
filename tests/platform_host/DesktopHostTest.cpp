#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include <SDL.h>
#include <cairo.h>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/FrameLog.h"
#include "platform/host/ScriptRunner.h"
#include "platform/kits/KitNotice.h"
#include "platform/kits/URLOpener.h"
#include "platform/kits/LocalNotifications.h"
#include "platform/render/CairoContext.h"
#include "platform/render/PictureDecoder.h"
#include "platform/ui/Image.h"
#include "tests/platform_host/HostedScreen.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// A client that paints a red square where it was last touched and shows one text.
class SquareClient : public HostClient {
public:
    std::vector<std::string> events;
    ScriptPoint last{-100, -100};
    std::string field;
    bool focused = true;
    bool dirty = true;
    bool landscape = false;

    void touch(AutomationTouch phase, ScriptPoint at) override {
        events.push_back(phase == AutomationTouch::Began   ? "began"
                         : phase == AutomationTouch::Moved ? "moved"
                                                           : "ended");
        last = at;
        dirty = true;
    }
    void scroll(ScriptPoint, double, double) override {}
    bool insertText(const std::string& text, std::string& error) override {
        if (!focused) {
            error = "no text field has the focus";
            return false;
        }
        field += text;
        return true;
    }
    bool key(HostKey k, std::string& error) override {
        if (k == HostKey::Backspace) {
            while (!field.empty() && (static_cast<unsigned char>(field.back()) & 0xC0) == 0x80) field.pop_back();
            if (!field.empty()) field.pop_back();
        }
        if (k == HostKey::Escape) events.push_back("back");
        return true;
    }
    bool setMarkedText(const std::string& text, std::string& error) override {
        events.push_back("marked " + text);
        return true;
    }
    bool commitMarkedText(std::string& error) override {
        events.push_back("commit");
        return true;
    }
    void turnDevice(DeviceTurn turn) override {
        const char* names[] = {"quarter-left", "quarter-right", "left", "right", "portrait"};
        events.push_back(std::string("turn ") + names[static_cast<int>(turn)]);
    }
    void lifecycle(AppLifecycle) override {}
    bool needsDisplay() override { return dirty; }
    void draw(cairo_t* cr, double w, double h) override {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, last.x - 10, last.y - 10, 20, 20);
        cairo_fill(cr);
        dirty = false;
    }
    bool wantsTextInput() override { return focused; }
    bool wantsLandscape() override { return landscape; }
    std::optional<ScriptPoint> locateText(const std::string& t) override {
        if (t == "按钮") return ScriptPoint{100, 50};
        return std::nullopt;
    }
    bool showsText(const std::string& t) override { return t == "按钮" || t == field; }
    Json dumpTree() override { return {{"class", "Window"}, {"text", field}}; }
};

struct Pixel {
    int r, g, b;
};

Pixel pixelAt(const std::string& png, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    uint32_t p = *reinterpret_cast<uint32_t*>(data + y * stride + x * 4);
    cairo_surface_destroy(s);
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

std::pair<int, int> pngSize(const std::string& png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    std::pair<int, int> size{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return size;
}

TEST(DesktopHost, HeadlessScriptDrivesTheClientAndWritesSnapshotAndDump) {
    SquareClient client;
    HostConfig config;
    config.headless = true;
    DesktopHost host(config, client);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    // Headless, the host starts no sound; the engine's first sound gets
    // SDL's silent driver.
    EXPECT_FALSE(host.audioReady());
    EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");

    std::string dir = kqtest::makeTempDir("host");
    ScriptRunner runner(host);
    auto out = runner.runText(
        "tap \"按钮\"\ntype \"你好\"\nkey BACKSPACE\nkey ESCAPE\n"
        "expect \"你\"\nshot " +
            dir + "/a.png\ndump " + dir + "/a.json\nquit\n",
        "t");
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(client.field, "你");
    EXPECT_EQ(client.events, (std::vector<std::string>{"began", "ended", "back"}));

    EXPECT_EQ(pngSize(dir + "/a.png"), (std::pair<int, int>{750, 1334}));
    Pixel at = pixelAt(dir + "/a.png", 200, 100);  // the square at 100,50 points, scale 2
    EXPECT_EQ(at.r, 255);
    EXPECT_EQ(at.g, 0);
    Pixel away = pixelAt(dir + "/a.png", 600, 1000);
    EXPECT_EQ(away.g, 255);  // white background

    auto dumped = readFile(dir + "/a.json");
    ASSERT_TRUE(dumped);
    auto json = jsonParse(*dumped);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["text"], "你");
}

// A picture is written as every stored file is: what another program
// writing the same picture leaves beside it (its part file) changes
// nothing; where no folder can be, it fails saying where.
TEST(DesktopHost, ASnapshotIsWrittenBesideAnotherWritersPartAndFailsWhereNoFolderCanBe) {
    SquareClient client;
    HostConfig config;
    config.headless = true;
    DesktopHost host(config, client);
    std::string error;
    ASSERT_TRUE(host.open(error));
    const std::string dir = kqtest::makeTempDir("host");
    std::filesystem::create_directory(dir + "/s.png.part");
    ASSERT_TRUE(host.snapshot(dir + "/s.png", error)) << error;
    EXPECT_EQ(pngSize(dir + "/s.png"), (std::pair<int, int>{750, 1334}));
    // A folder that cannot exist: its parent is a file.
    std::string blocker = kqtest::makeTempDir("host") + "/file";
    ASSERT_TRUE(writeFileAtomic(blocker, "x"));
    EXPECT_FALSE(host.snapshot(blocker + "/x.png", error));
    EXPECT_NE(error.find(blocker + "/x.png"), std::string::npos);
    EXPECT_FALSE(host.dump(blocker + "/x.json", error));
    EXPECT_NE(error.find(blocker + "/x.json"), std::string::npos);
}

// A client that shows a picture decoded off the frame, as the renderer
// draws the screen's pictures.
class PictureClient : public SquareClient {
public:
    ImagePtr picture;
    void draw(cairo_t* cr, double w, double h) override {
        PictureDecoder::Target screen(2, {});
        cairoDrawImage(cr, *picture, {0, 0, 100, 100});
        dirty = false;
    }
};

TEST(DesktopHost, ASnapshotShowsThePicturesItsOwnDrawingAsksForFirst) {
    // A view come since the last frame: its picture is first asked for by
    // the snapshot's drawing, and decoded on the pool (slowly here).
    PictureClient client;
    client.picture = Image::deferred(4, 4, 1, [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return Image::withColor(Color(1, 0, 0, 1), {4, 4});
    });
    HostConfig config;
    config.headless = true;
    DesktopHost host(config, client);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    std::string dir = kqtest::makeTempDir("host");
    ASSERT_TRUE(host.snapshot(dir + "/p.png", error)) << error;
    Pixel at = pixelAt(dir + "/p.png", 100, 100);
    EXPECT_EQ(at.r, 255);
    EXPECT_EQ(at.g, 0);
    host.close();
}

// A headless screen of 320 x 480 pixels.
HostConfig smallHeadlessScreen() {
    HostConfig config;
    config.headless = true;
    config.width = 320;
    config.height = 480;
    config.scale = 1;
    return config;
}

TEST(DesktopHost, LandscapeTurnsTheScreenAndNoticesShowOverIt) {
    SquareClient client;
    DesktopHost host(smallHeadlessScreen(), client);
    std::string error;
    ASSERT_TRUE(host.open(error));
    client.landscape = true;
    host.runFor(0);
    EXPECT_TRUE(host.isLandscape());
    EXPECT_EQ(host.screenSize().x, 480);
    EXPECT_EQ(host.screenSize().y, 320);

    KitNotice::show("拨打电话 10086");
    EXPECT_EQ(host.currentNotice(), "拨打电话 10086");
    std::string dir = kqtest::makeTempDir("host");
    ASSERT_TRUE(host.snapshot(dir + "/n.png", error)) << error;
    EXPECT_EQ(pngSize(dir + "/n.png"), (std::pair<int, int>{480, 320}));
    // The notice's dark box sits over the bottom middle.
    Pixel box = pixelAt(dir + "/n.png", 240, 320 - 80 - 5);
    EXPECT_LT(box.r, 100);
    host.close();
    KitNotice::show("after close");  // goes to the log, not to a closed host
}

// A notice or a banner of any length: its text is cut as a notice's is,
// without what would reorder it, and the box holds only the lines the
// window shows (its top stays clear), turned or not.
TEST(DesktopHost, ANoticeOfAnyLengthShowsWithinTheWindow) {
    SquareClient client;
    DesktopHost host(smallHeadlessScreen(), client);
    std::string error;
    ASSERT_TRUE(host.open(error));
    const std::string nines(200000, '9');
    KitNotice::show("拨打电话 0571-8888" + nines + "\u200F（桌面上无法打开）");
    EXPECT_EQ(host.currentNotice(), "拨打电话 0571-8888" + nines.substr(0, 486) + "…");
    std::string many;
    for (int i = 0; i < 490; ++i) many += "拨";
    std::string dir = kqtest::makeTempDir("host");
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned" : "upright");
        client.landscape = turned;
        host.showBanner("", 0);
        host.runFor(0);
        const int height = turned ? 320 : 480;
        // The notice's box ends 80 points above the bottom and starts below
        // the top.
        KitNotice::show(many + "\u202E" + many);
        EXPECT_EQ(host.currentNotice(), many + many.substr(0, 10 * 3) + "…");
        ASSERT_TRUE(host.snapshot(dir + "/n.png", error)) << error;
        EXPECT_EQ(pixelAt(dir + "/n.png", 160, 5).r, 255) << "above the notice";
        EXPECT_LT(pixelAt(dir + "/n.png", 160, height - 85).r, 100);
        EXPECT_EQ(pixelAt(dir + "/n.png", 160, height - 60).r, 255) << "below the notice";
        // The banner's starts 8 points down and ends above the bottom.
        host.showBanner(many);
        EXPECT_EQ(host.currentBanner(), many);
        ASSERT_TRUE(host.snapshot(dir + "/b.png", error)) << error;
        EXPECT_EQ(pixelAt(dir + "/b.png", 160, 3).r, 255) << "above the banner";
        EXPECT_LT(pixelAt(dir + "/b.png", 160, 10).r, 100);
        EXPECT_EQ(pixelAt(dir + "/b.png", 160, height - 3).r, 255) << "below the banner";
    }
    host.close();
}

// The notice of a number of any length keeps its own words: the number is
// cut so that the notice, words included, is within a notice's characters,
// and what would start a new line or a direction in it is left out.
TEST(DesktopHost, ANoticeOfAnyNumberKeepsItsOwnWords) {
    SquareClient client;
    DesktopHost host(smallHeadlessScreen(), client);
    std::string error;
    ASSERT_TRUE(host.open(error));
    LocalURLOpener opener;
    for (const size_t digits : {size_t(480), size_t(495), size_t(500), size_t(520)}) {
        opener.openURL("tel:" + std::string(digits, '9'));
        const std::string notice = host.currentNotice();
        EXPECT_EQ(notice.rfind("（桌面上无法打开）"), notice.size() - std::string("（桌面上无法打开）").size())
            << digits << " digits: " << notice.substr(notice.size() - 40);
    }
    opener.openURL("tel:0571-8888%E2%80%A9%D8%B9%D8%B1%D8%A8\u2028עברית4567");
    EXPECT_EQ(host.currentNotice(), "拨打电话 0571-8888عربעברית4567（桌面上无法打开）");
    KitNotice::show("分享到QQ\u2029好友\n失败");
    EXPECT_EQ(host.currentNotice(), "分享到QQ好友失败");
    host.close();
}

// The host's window, found with SDL's own look-up (the program does not
// call it) in the library the host opened; its id in `id`.
SDL_Window* hostWindow(Uint32* id) {
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!sdl) return nullptr;
    auto windowFromId = reinterpret_cast<SDL_Window* (*)(Uint32)>(dlsym(sdl, "SDL_GetWindowFromID"));
    SDL_Window* window = nullptr;
    for (Uint32 n = 1; windowFromId && n < 1000 && !window; ++n) {
        window = windowFromId(n);
        if (id) *id = n;
    }
    dlclose(sdl);
    return window;
}

// The window turns once its first turned frame is drawn: while that frame
// is drawn (a screen laid out at the turned size, which may take a while)
// the window still shows the upright frame whole.
TEST(DesktopHost, TheWindowTurnsWithItsFirstTurnedFrame) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    struct Unset {
        ~Unset() { ::unsetenv("SDL_VIDEODRIVER"); }
    } unset;
    struct SizeClient : SquareClient {
        SDL_Window* window = nullptr;
        std::vector<std::pair<int, int>> sizes;  // the window's, at each drawing
        void draw(cairo_t* cr, double w, double h) override {
            int ww = 0, wh = 0;
            if (window) SDL_GetWindowSize(window, &ww, &wh);
            sizes.emplace_back(ww, wh);
            SquareClient::draw(cr, w, h);
        }
    } client;
    HostConfig config;
    DesktopHost host(config, client);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    host.runFor(0.05);
    client.window = hostWindow(nullptr);
    ASSERT_TRUE(client.window);
    client.sizes.clear();
    client.landscape = true;
    host.runFor(0.05);
    ASSERT_FALSE(client.sizes.empty());
    EXPECT_EQ(client.sizes.front(), (std::pair{375, 667})) << "drawn turned in the upright window";
    int w = 0, h = 0;
    SDL_GetWindowSize(client.window, &w, &h);
    EXPECT_EQ(std::pair(w, h), (std::pair{667, 375})) << "then turned";
    host.close();
}

TEST(DesktopHost, AClickInTheTurnedWindowTouchesThePointUnderIt) {
    // A window on SDL's display without a screen (1024 x 768 pixels): a click
    // there goes through SDL as a desktop's click does.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    struct Unset {
        ~Unset() { ::unsetenv("SDL_VIDEODRIVER"); }
    } unset;
    struct {
        double zoom;
        int x, y;               // window pixels after the turn
        double pointX, pointY;  // where the touch lands (points of the turned screen)
    } cases[] = {
        {1, 600, 30, 600, 30},  // 667 x 375 pixels
        {1, 20, 187, 20, 187},
        {2, 512, 287, 334, 187},  // 1334 x 750 made smaller to fit: 1024 x 575
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        SquareClient client;
        HostConfig config;
        config.zoom = c.zoom;
        DesktopHost host(config, client);
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        client.landscape = true;
        host.runFor(0.05);
        ASSERT_TRUE(host.isLandscape());
        Uint32 id = 0;
        SDL_Window* window = hostWindow(&id);
        ASSERT_TRUE(window);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, c.zoom == 1 ? 667 : 1024);
        EXPECT_EQ(h, c.zoom == 1 ? 375 : 575);
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = c.x;
            e.button.y = c.y;
            SDL_PushEvent(&e);
        }
        host.runFor(0.05);
        EXPECT_EQ(client.events, (std::vector<std::string>{"began", "ended"}));
        EXPECT_NEAR(client.last.x, c.pointX, 1);
        EXPECT_NEAR(client.last.y, c.pointY, 1);
        host.close();
    }
}

TEST(DesktopHost, ScriptCompositionAndTurnsReachTheClient) {
    SquareClient client;
    HostConfig config;
    config.headless = true;
    DesktopHost host(config, client);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    ScriptRunner runner(host);
    auto out = runner.runText("compose \"qiu\"\ncompose \"球\"\ncommit\nturn left\nturn right\nturn portrait\n", "t");
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(client.events, (std::vector<std::string>{"marked qiu", "marked 球", "commit", "turn left", "turn right",
                                                       "turn portrait"}));
}

TEST(DesktopHost, ALocalNotificationShowsAsABannerAtTheTopForThreeSeconds) {
    SquareClient client;
    HostConfig config;
    config.headless = true;
    DesktopHost host(config, client);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    LocalNotifications::presentNow({"All files have been downloaded!"});
    EXPECT_EQ(host.currentBanner(), "All files have been downloaded!");
    std::string dir = kqtest::makeTempDir("host");
    ScriptRunner runner(host);
    auto out = runner.runText("expect \"All files have been downloaded!\"\nshot " + dir +
                                  "/b.png\n"
                                  "wait 2.5\nexpect \"downloaded\"\nexpect-not \"downloaded\" WITHIN 1\n",
                              "t");
    ASSERT_TRUE(out.ok) << out.message;
    // The banner's dark box across the top, under the status bar's height.
    Pixel box = pixelAt(dir + "/b.png", 375, 40);
    EXPECT_LT(box.r, 60);
    Pixel below = pixelAt(dir + "/b.png", 375, 400);
    EXPECT_EQ(below.r, 255);
    host.close();
}

// A client whose content changes only in one rectangle after its first
// drawing; it notes the part of the screen each drawing could touch.
class AreaClient : public SquareClient {
public:
    Rect area;
    std::vector<Rect> clips;
    Rect changedArea() override { return area; }
    void draw(cairo_t* cr, double w, double h) override {
        double x0, y0, x1, y1;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        clips.push_back({x0, y0, x1 - x0, y1 - y0});
        SquareClient::draw(cr, w, h);
    }
};

TEST(DesktopHost, OnlyTheChangedAreaIsDrawnUnlessTheFrameIsStale) {
    AreaClient client;
    HostConfig config;
    config.headless = true;
    DesktopHost host(config, client);
    std::string error;
    ASSERT_TRUE(host.open(error));
    host.runFor(0);
    ASSERT_EQ(client.clips.size(), 1u);
    EXPECT_EQ(client.clips[0], (Rect{0, 0, 375, 667}));  // the first frame is whole

    // Half points: the whole pixels around them at scale 2.
    client.area = {10.25, 20, 100.5, 50};
    client.dirty = true;
    host.runFor(0.05);
    ASSERT_EQ(client.clips.size(), 2u);
    EXPECT_EQ(client.clips[1], (Rect{10, 20, 101, 50}));

    // A picture of the screen is always drawn whole.
    std::string dir = kqtest::makeTempDir("host");
    client.dirty = true;
    ASSERT_TRUE(host.snapshot(dir + "/s.png", error)) << error;
    EXPECT_EQ(client.clips.back(), (Rect{0, 0, 375, 667}));

    // So is the frame after a notice, which covers more than the area.
    KitNotice::show("已复制");
    client.dirty = true;
    host.runFor(0.05);
    EXPECT_EQ(client.clips.back(), (Rect{0, 0, 375, 667}));
    host.close();
}

// A client whose drawing takes `drawCpu` seconds of the processor.
class BusyClient : public AreaClient {
public:
    double drawCpu = 0;
    void draw(cairo_t* cr, double w, double h) override {
        const double until = threadCpuNow() + drawCpu;
        while (threadCpuNow() < until) {
        }
        AreaClient::draw(cr, w, h);
    }
};

// With KQ_FRAME_LOG the host writes a line a frame (whole or the rectangle
// drawn, with the CPU time of the drawing) and the script runner a line a
// step; unset, or a file that cannot be opened, records nothing and the
// host runs as ever.
TEST(DesktopHost, TheFrameRecordHasALineAFrameAndAStep) {
    const std::string dir = kqtest::makeTempDir("host-record");
    const std::string file = dir + "/frames.log";
    // The same run recorded, with the variable unset, and with a folder
    // (which cannot be opened) named.
    for (const std::string& where : {file, std::string(), dir}) {
        SCOPED_TRACE(where);
        if (!where.empty()) ::setenv("KQ_FRAME_LOG", where.c_str(), 1);
        BusyClient client;
        client.drawCpu = 0.02;
        HostConfig config;
        config.headless = true;
        DesktopHost host(config, client);
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        host.runFor(0);
        client.area = {10.25, 20, 100.5, 50};
        client.dirty = true;
        host.runFor(0.05);
        EXPECT_FALSE(client.dirty) << "drawn";
        ScriptRunner runner(host);
        EXPECT_TRUE(runner.runText("wait 0.1\n", "journey.txt").ok);
        host.close();
        ::unsetenv("KQ_FRAME_LOG");
    }
    auto lines = kqtest::recordLines(file);
    ASSERT_EQ(lines.size(), 3u) << readFile(file).value_or("");
    ASSERT_EQ(lines[0].size(), 8u);
    EXPECT_EQ(lines[0][0], "frame");
    EXPECT_EQ(lines[0][2], "whole");
    EXPECT_GE(std::stod(lines[0][4]), 15.0) << "the drawing's CPU time in ms";
    EXPECT_EQ(std::stod(lines[0][5]), 0.0) << "no upload headless";
    EXPECT_EQ(lines[0][6], "0") << "no view laid out (the client has none)";
    EXPECT_EQ(lines[0][7], "0") << "no picture decoded";
    EXPECT_EQ(lines[1][0], "frame");
    EXPECT_EQ(lines[1][2], "20,40,202x100") << "the pixels drawn";
    EXPECT_LE(std::stod(lines[0][1]), std::stod(lines[1][1]));
    EXPECT_EQ(lines[2], (std::vector<std::string>{"step", lines[2][1], "journey.txt:1", "wait", "0.1"}));
}

// A frame record that is not a regular file is refused at once, with the
// one warning, and the program goes on: a pipe with no reader (which would
// hold the program before its first frame), a pipe with one, a device.
TEST(DesktopHost, TheFrameRecordTakesOnlyARegularFile) {
    const std::string dir = kqtest::makeTempDir("host-record-kinds");
    const std::string fifo = dir + "/frames.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
        bool reader;
        const char* says;
    };
    const Case cases[] = {
        {"a pipe with no reader", fifo, false, "cannot open"},
        {"a pipe with a reader", fifo, true, "is not a regular file"},
        {"a device", "/dev/null", false, "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int reader = c.reader ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        ::setenv("KQ_FRAME_LOG", c.path.c_str(), 1);
        ::testing::internal::CaptureStderr();
        FrameLog::openFromEnvironment();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(FrameLog::on());
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(said.find("KQ_FRAME_LOG"), said.rfind("KQ_FRAME_LOG")) << "one warning: " << said;
        FrameLog::close();
        ::unsetenv("KQ_FRAME_LOG");
        if (reader >= 0) ::close(reader);
    }
}

TEST(DesktopHost, ATurnedWindowTurnsAboutItsCentreAndStaysOnTheScreen) {
    struct Case {
        const char* what;
        Rect was;
        Size size;
        Rect screen;
        Rect place;
    };
    const Rect laptop{0, 0, 1366, 740};  // its usable part, under a top bar
    const Case cases[] = {
        {"centred, it stays centred", {495, 36, 375, 667}, {667, 375}, laptop, {349, 182, 667, 375}},
        {"back upright", {349, 182, 667, 375}, {375, 667}, laptop, {495, 36, 375, 667}},
        {"near the right edge: kept inside", {1100, 50, 375, 667}, {667, 375}, laptop, {699, 196, 667, 375}},
        {"near the top: kept below it", {20, 0, 667, 375}, {375, 667}, laptop, {166, 0, 375, 667}},
        {"on a second screen", {1500, 100, 375, 667}, {667, 375}, {1366, 0, 1920, 1050}, {1366, 246, 667, 375}},
        {"too tall for the screen: smaller as a whole",
         {100, 0, 750, 400},
         {400, 750},
         {0, 0, 1366, 700},
         {289, 0, 373, 700}},
        {"no screen known: about its centre", {10, 10, 375, 667}, {667, 375}, {0, 0, 0, 0}, {-136, 156, 667, 375}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopHost::turnedWindowPlace(c.was, c.size, c.screen), c.place) << c.what;
    }
}

}  // namespace
