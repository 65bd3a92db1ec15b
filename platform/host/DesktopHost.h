#pragma once
// The desktop host: an SDL2 window of the phone's screen (or, headless, an
// off-screen surface of the same size) in which the client's content is
// drawn whenever it changed, at most `maxFrameRate` times a second, headless
// or not. The mouse becomes touches (button down, motion
// with the button held, button up), the wheel scrolls, typed text (through
// SDL's text input, so desktop input methods work) goes to the focused field
// and an input method's composition is marked in it, Return and Backspace go
// to the field as well, Ctrl+C, Ctrl+X and Ctrl+V copy and paste in it with
// the desktop's clipboard (platform::Clipboard, SDL's while the window is
// open), Escape is the back gesture, and Ctrl+Left and Ctrl+Right turn the
// phone a quarter to the left or right; the window takes the size of the
// orientation the screens turn to, turned about its centre and kept on the
// desktop's screen.
// Focus, minimise, restore and close become the application's lifecycle.
// The stand-in kits' notices show as a line near the bottom, local
// notifications as a banner at the top; both count as shown text.
// The main run loop waits in SDL's event wait and is woken by a posted SDL
// event, so an idle program sleeps.
//
// With a window, the host also starts SDL's audio subsystem for the media
// engine, falling back to SDL's dummy driver where there is no sound device.
// Headless it starts nothing of SDL and chooses the dummy driver, which the
// engine starts at its first sound.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/AutomationTarget.h"
#include "platform/host/HostClient.h"
#include "platform/host/Lifecycle.h"

typedef struct _cairo_surface cairo_surface_t;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

class X11Window;

struct HostConfig {
    double width = 375;  // points, portrait
    double height = 667;
    double scale = 2;  // drawing pixels per point
    double zoom = 1;   // window pixels per point (the window can be resized)
    bool headless = false;
    std::string title = "Kelvo";
    // Frames are drawn at most this often.
    double maxFrameRate = 60;
};

class DesktopHost : public AutomationTarget {
public:
    DesktopHost(HostConfig config, HostClient& client);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window (or the off-screen surface) and takes over the main
    // run loop's waiting. False with `error` when there is no display.
    bool open(std::string& error);
    void close();
    // Runs until quit() or the window is closed.
    void run();
    void quit();
    bool isLandscape() const { return landscape_; }
    bool audioReady() const { return audioReady_; }
    LifecycleTracker& lifecycle() { return lifecycle_; }

    // Where the window goes when the phone turns: `size` (pixels) about the
    // centre of where it was (`was`), inside the desktop's screen (`screen`,
    // its usable part) and, when it does not fit, made smaller as a whole
    // (the picture scales with it).
    static Rect turnedWindowPlace(const Rect& was, Size size, const Rect& screen);

    // A toast-like line over the window for a few seconds.
    void showNotice(const std::string& text, double seconds = 2.5);
    std::string currentNotice() const;
    // A local notification's banner at the top of the window.
    void showBanner(const std::string& text, double seconds = 3);
    std::string currentBanner() const;

    // Draws a frame into the off-screen surface (and shows it in the window).
    void drawFrame();
    // The frame as a PNG file.
    bool writePNG(const std::string& file, std::string& error);

    // --- AutomationTarget ---
    void runFor(double seconds) override;
    ScriptPoint screenSize() override;
    void touch(AutomationTouch phase, ScriptPoint at) override;
    std::optional<ScriptPoint> locateText(const std::string& text) override;
    bool showsText(const std::string& text) override;
    bool screensMoving() override { return client_.screensMoving(); }
    bool animationsMoving() override { return client_.animationsMoving(); }
    bool typeText(const std::string& text, std::string& error) override;
    bool focusedFieldIsSecure() override { return client_.focusedInputIsSecure(); }
    bool pressKey(const std::string& key, std::string& error) override;
    void setClipboard(const std::string& text) override;
    std::string clipboard() override;
    bool composeText(const std::string& text, std::string& error) override;
    bool commitText(std::string& error) override;
    bool turnDevice(const std::string& way, std::string& error) override;
    bool openAddress(const std::string& address, const std::optional<std::string>& from, std::string& error) override;
    bool snapshot(const std::string& file, std::string& error) override;
    bool dump(const std::string& file, std::string& error) override;
    bool stopRequested() override { return quit_; }

private:
    void loopOnce(double maxWait);
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    void updateTextInput();
    void updateOrientation();
    // Moves the window to where it goes turned, with the frame just drawn.
    void turnWindow(const Rect& place);
    bool makeSurfaces(std::string& error);
    void drawNotice(cairo_t* cr, double width, double height);
    void drawBanner(cairo_t* cr, double width, double height);
    double pointsWidth() const { return landscape_ ? config_.height : config_.width; }
    double pointsHeight() const { return landscape_ ? config_.width : config_.height; }

    HostConfig config_;
    HostClient& client_;
    LifecycleTracker lifecycle_;
    bool open_ = false;
    bool quit_ = false;
    bool landscape_ = false;
    bool textInput_ = false;
    bool mouseDown_ = false;
    bool audioReady_ = false;
    bool sdlVideo_ = false;
    ScriptPoint mouse_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    cairo_surface_t* frame_ = nullptr;
    // The frame's pixels, kept across turns of the phone (as many either way
    // up), so that the first turned frame touches no memory new to it. Left
    // unwritten when made: the frame after a new surface is drawn whole, and
    // touching the pages there rather than here writes them once.
    std::unique_ptr<unsigned char[]> frameBytes_;
    size_t frameByteCount_ = 0;
    bool frameStale_ = true;
    // Pixels moved within the picture of the window since it was last
    // handed to the window (a scroll's).
    Rect movedPixels_;
    // Where the window goes once the first turned frame is drawn.
    std::optional<Rect> turnedPlace_;
    // The window as an X window (empty elsewhere), made at the first turn.
    std::unique_ptr<X11Window> x11_;
    double lastFrame_ = -1;
    uint32_t wakeEvent_ = 0;
    std::string notice_;
    double noticeUntil_ = 0;
    std::string banner_;
    double bannerUntil_ = 0;
};

}  // namespace platform
