// The desktop host's window on a real X server (a virtual one, Xvfb, of
// the test's own), looked at from another connection as the phone turns.
// Compiled on its own: Xlib's macros must not reach the other files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include "platform/host/DesktopHost.h"

extern char** environ;

using namespace platform;

namespace {

// A virtual X server on a display number it chooses; stopped when done.
class VirtualXServer {
public:
    VirtualXServer() {
        std::optional<std::string> program;
        for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
            if (std::filesystem::exists(std::string(dir) + "/Xvfb")) program = std::string(dir) + "/Xvfb";
        }
        int fds[2];
        if (!program || pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The reading end closed first: it may be the 3 the server writes to.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string p = *program;
        char* argv[] = {p.data(),
                        const_cast<char*>("-displayfd"),
                        const_cast<char*>("3"),
                        const_cast<char*>("-screen"),
                        const_cast<char*>("0"),
                        const_cast<char*>("1400x1400x24"),
                        const_cast<char*>("-nolisten"),
                        const_cast<char*>("tcp"),
                        nullptr};
        if (posix_spawn(&pid_, p.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server writes its display's number once it takes connections.
        std::string number;
        char c;
        while (pid_ && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

// A screen of one colour: blue upright, red turned.
struct ColourClient : HostClient {
    bool landscape = false;
    bool dirty = true;
    void touch(AutomationTouch, ScriptPoint) override {}
    void scroll(ScriptPoint, double, double) override {}
    bool insertText(const std::string&, std::string&) override { return false; }
    bool key(HostKey, std::string&) override { return false; }
    bool setMarkedText(const std::string&, std::string&) override { return false; }
    bool commitMarkedText(std::string&) override { return false; }
    void turnDevice(DeviceTurn) override {}
    void lifecycle(AppLifecycle) override {}
    bool needsDisplay() override { return dirty; }
    void draw(cairo_t* cr, double w, double h) override {
        if (w > h) cairo_set_source_rgb(cr, 1, 0, 0);
        else cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_paint(cr);
        dirty = false;
    }
    bool wantsTextInput() override { return false; }
    bool wantsLandscape() override { return landscape; }
    std::optional<ScriptPoint> locateText(const std::string&) override { return std::nullopt; }
    bool showsText(const std::string&) override { return false; }
    Json dumpTree() override { return Json::object(); }
};

// What another client of the server saw of the window, each look taken
// with the server held so that the window's size and pixels are of one
// moment.
struct Looks {
    int upright = 0, turned = 0;
    int wrong = 0;
    std::string firstWrong;
};

void watch(const std::string& display, std::atomic<bool>& stop, Looks& looks) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return;
    const Window root = DefaultRootWindow(d);
    while (!stop) {
        XGrabServer(d);
        // The program's window: the largest one shown (no window manager).
        Window r = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        XWindowAttributes best{};
        if (XQueryTree(d, root, &r, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
                    a.width * a.height > best.width * best.height)
                    best = a;
            }
            if (children) XFree(children);
        }
        XImage* image = best.width > 1 ? XGetImage(d, root, best.x, best.y, unsigned(best.width), unsigned(best.height),
                                                   AllPlanes, ZPixmap)
                                       : nullptr;
        XUngrabServer(d);
        XFlush(d);
        if (!image) continue;
        const bool turned = best.width > best.height;
        ++(turned ? looks.turned : looks.upright);
        const unsigned long want = turned ? 0xff0000 : 0x0000ff;
        for (int y = 0; y < best.height; y += 8) {
            for (int x = 0; x < best.width; x += 8) {
                const unsigned long p = XGetPixel(image, x, y) & 0xffffff;
                // Within a level or two of the colour (a scaled picture).
                const auto near = [](unsigned long a, unsigned long b) {
                    for (int shift : {0, 8, 16}) {
                        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 4) return false;
                    }
                    return true;
                };
                if (near(p, want)) continue;
                if (looks.wrong++ == 0) {
                    char what[160];
                    std::snprintf(what, sizeof what, "a %dx%d window with %06lx at %d,%d", best.width, best.height, p,
                                  x, y);
                    looks.firstWrong = what;
                }
                y = best.height;
                break;
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(d);
}

struct Environment {
    std::string name;
    std::optional<std::string> was;
    Environment(const char* n, const std::string& value) : name(n) {
        if (const char* v = std::getenv(n)) was = v;
        ::setenv(n, value.c_str(), 1);
    }
    ~Environment() {
        if (was) ::setenv(name.c_str(), was->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

}  // namespace

// Whenever the window has a size, it holds a frame of that size: turned
// and back, the window never shows the upright frame in a turned window
// (nor the turned one in an upright window), the desktop beside it or a
// mix of both, at the window's size of the phone (zoom 1, the frame
// scaled down) and at the frame's own (zoom 2).
TEST(DesktopHostOnX, TheWindowHoldsAFrameOfItsSizeAsItTurnsAndTurnsBack) {
    VirtualXServer server;
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb to run a virtual X server";
    Environment display("DISPLAY", server.display());
    Environment driver("SDL_VIDEODRIVER", "x11");
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        ColourClient client;
        HostConfig config;
        config.zoom = zoom;
        DesktopHost host(config, client);
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        host.runFor(0.3);
        std::atomic<bool> stop{false};
        Looks looks;
        std::thread watcher(watch, server.display(), std::ref(stop), std::ref(looks));
        host.runFor(0.2);
        client.landscape = true;
        host.runFor(0.6);
        EXPECT_TRUE(host.isLandscape());
        client.landscape = false;
        host.runFor(0.6);
        stop = true;
        watcher.join();
        host.close();
        EXPECT_EQ(looks.wrong, 0) << "first: " << looks.firstWrong << " (" << looks.upright << " upright looks, "
                                  << looks.turned << " turned)";
        EXPECT_GT(looks.upright, 5);
        EXPECT_GT(looks.turned, 5);
    }
}
