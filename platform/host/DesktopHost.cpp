#include "platform/host/DesktopHost.h"

#include <SDL.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Clipboard.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Utf8.h"
#include "platform/host/FrameLog.h"
#include "platform/host/X11Window.h"
#include "platform/kits/KitNotice.h"
#include "platform/kits/LocalNotifications.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/PicturePixels.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace platform {

namespace {
// Points the content moves for one notch of the wheel.
constexpr double kWheelPoints = 40;
}  // namespace

DesktopHost::DesktopHost(HostConfig config, HostClient& client)
    : config_(std::move(config)), client_(client), lifecycle_([this](AppLifecycle e) { client_.lifecycle(e); }) {}

DesktopHost::~DesktopHost() { close(); }

bool DesktopHost::open(std::string& error) {
    if (open_) return true;
    if (!(config_.width > 0 && config_.height > 0 && config_.scale > 0 && config_.zoom > 0)) {
        error = "the screen size and scale must be above 0";
        return false;
    }
    if (config_.headless) {
        // No window and no sound headless: the engine gets SDL's silent driver.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
        // Compositions of any length come whole (SDL_TEXTEDITING_EXT).
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot open a window: ") + SDL_GetError() +
                    " (is there a display? --headless runs without one)";
            return false;
        }
        sdlVideo_ = true;
        int w = static_cast<int>(std::lround(config_.width * config_.zoom));
        int h = static_cast<int>(std::lround(config_.height * config_.zoom));
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = std::string("cannot create the window: ") + SDL_GetError();
            close();
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            close();
            return false;
        }
        SDL_StopTextInput();  // only while a field has the focus
        wakeEvent_ = SDL_RegisterEvents(1);
        uint32_t wake = wakeEvent_;
        RunLoop::main().setWaitHooks(
            [](double seconds) {
                int ms = std::max(1, static_cast<int>(std::ceil(seconds * 1000)));
                SDL_WaitEventTimeout(nullptr, ms);
            },
            [wake] {
                SDL_Event e{};
                e.type = wake;
                SDL_PushEvent(&e);
            });
        // Copy and paste (the fields' Ctrl+C, Ctrl+X and Ctrl+V, the screens'
        // pasteboard) go to the desktop's clipboard while the window is open.
        Clipboard::use(Clipboard::desktop());
    }
    // Audio for the media engine; the dummy driver where there is no device.
    // Headless, nothing of SDL starts here (so the program does not even open
    // the library): the engine starts the silent driver at its first sound.
    if (!config_.headless) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                logWarning(std::string("no audio output: ") + SDL_GetError());
            }
        }
        audioReady_ = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    }

    if (!makeSurfaces(error)) {
        close();
        return false;
    }
    KitNotice::setPresenter([this](const std::string& text) {
        if (RunLoop::main().isMainThread()) {
            showNotice(text);
        } else {
            RunLoop::main().post([this, text] { showNotice(text); });
        }
    });
    LocalNotifications::setPresenter([this](const LocalNotification& n) {
        if (RunLoop::main().isMainThread()) {
            showBanner(n.alertBody);
        } else {
            RunLoop::main().post([this, text = n.alertBody] { showBanner(text); });
        }
    });
    FrameLog::openFromEnvironment();
    // Pictures are decoded off the frame, and a page is got ready before it
    // shows (in the record as a `prepare` line).
    PictureDecoder::setOffFrame(true);
    setPreparer([](View& v) {
        const bool record = FrameLog::on();
        const double time = record ? monotonicNow() : 0, cpu = record ? threadCpuNow() : 0;
        Renderer::prepareView(v);
        if (record) FrameLog::prepare(time, threadCpuNow() - cpu);
    });
    open_ = true;
    quit_ = false;
    client_.hostOpened();
    return true;
}

bool DesktopHost::makeSurfaces(std::string& error) {
    int pw = static_cast<int>(std::lround(pointsWidth() * config_.scale));
    int ph = static_cast<int>(std::lround(pointsHeight() * config_.scale));
    if (frame_) cairo_surface_destroy(frame_);
    frame_ = nullptr;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pw);
    const size_t bytes = stride > 0 && ph > 0 ? static_cast<size_t>(stride) * static_cast<size_t>(ph) : 0;
    if (frameByteCount_ < bytes) {
        frameBytes_ = std::make_unique_for_overwrite<unsigned char[]>(bytes);
        frameByteCount_ = bytes;
        // Its pages are touched now, outside any frame: the first frame
        // drawing the whole screen would otherwise fault in every one.
        std::memset(frameBytes_.get(), 0, bytes);
    }
    // And those of the screen-sized pictures the first frames keep.
    readyPicturePixels(pw, ph);
    frame_ = bytes > 0 ? cairo_image_surface_create_for_data(frameBytes_.get(), CAIRO_FORMAT_ARGB32, pw, ph, stride)
                       : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    if (cairo_surface_status(frame_) != CAIRO_STATUS_SUCCESS) {
        error = "cannot make a drawing surface of " + std::to_string(pw) + "x" + std::to_string(ph);
        return false;
    }
    frameStale_ = true;
    if (renderer_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pw, ph);
        if (!texture_) {
            error = std::string("cannot make the window's picture: ") + SDL_GetError();
            return false;
        }
        SDL_RenderSetLogicalSize(renderer_, static_cast<int>(std::lround(pointsWidth())),
                                 static_cast<int>(std::lround(pointsHeight())));
    }
    return true;
}

void DesktopHost::close() {
    if (sdlVideo_) {
        RunLoop::main().setWaitHooks(nullptr, nullptr);
        Clipboard::use(Clipboard::inProcess());
    }
    if (open_) {
        client_.hostClosed();
        KitNotice::setPresenter(nullptr);
        LocalNotifications::setPresenter(nullptr);
        FrameLog::close();
        PictureDecoder::setOffFrame(false);
        setPreparer(Renderer::prepareView);
    }
    x11_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlVideo_ = false;
    if (audioReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioReady_ = false;
    if (frame_) cairo_surface_destroy(frame_);
    frame_ = nullptr;
    open_ = false;
}

void DesktopHost::quit() {
    quit_ = true;
    RunLoop::main().wake();
}

void DesktopHost::run() {
    while (!quit_) loopOnce(1.0);
}

void DesktopHost::loopOnce(double maxWait) {
    pumpEvents();
    RunLoop::main().runOnce(0);
    updateOrientation();
    updateTextInput();
    double now = monotonicNow();
    bool noticeChanged = false;
    for (auto [text, until] : {std::pair{&notice_, noticeUntil_}, std::pair{&banner_, bannerUntil_}}) {
        if (text->empty() || now < until) continue;
        text->clear();
        noticeChanged = frameStale_ = true;
    }
    // What a scroll keeps on the screen is moved before the frame's layout.
    if (frame_) {
        const Rect moved = client_.moveScrolledPixels(frame_, config_.scale);
        if (!moved.isEmpty()) movedPixels_ = movedPixels_.isEmpty() ? moved : movedPixels_.unionWith(moved);
    }
    // Headless too: laying out and drawing on the display tick is what starts
    // picture loads and the like, so a headless run sees what a window shows.
    if (client_.needsDisplay() || noticeChanged || frameStale_) {
        double minGap = 1.0 / std::max(1.0, config_.maxFrameRate);
        if (lastFrame_ < 0 || now - lastFrame_ >= minGap) {
            drawFrame();
        } else {
            maxWait = std::min(maxWait, minGap - (now - lastFrame_));
        }
    }
    if (!notice_.empty()) maxWait = std::min(maxWait, std::max(0.0, noticeUntil_ - now));
    if (!banner_.empty()) maxWait = std::min(maxWait, std::max(0.0, bannerUntil_ - now));
    if (quit_) return;
    RunLoop::main().runOnce(std::max(0.0, maxWait));
}

void DesktopHost::runFor(double seconds) {
    if (VirtualClock::active()) {
        // Tests: time moves only when the run loop lets it.
        pumpEvents();
        RunLoop::main().runFor(std::max(0.0, seconds));
        loopOnce(0);
        return;
    }
    double deadline = monotonicNow() + std::max(0.0, seconds);
    // Tasks that post tasks: a few passes even when no time is to pass.
    for (int pass = 0; pass < 20 && RunLoop::main().runOnce(0); ++pass) {
    }
    for (;;) {
        double left = deadline - monotonicNow();
        loopOnce(std::max(0.0, std::min(left, 1.0 / 60)));
        if (quit_ || left <= 0) break;
    }
}

void DesktopHost::pumpEvents() {
    if (!sdlVideo_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void DesktopHost::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            lifecycle_.closed();
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: lifecycle_.focusLost(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: lifecycle_.focusGained(); break;
                case SDL_WINDOWEVENT_MINIMIZED: lifecycle_.minimized(); break;
                case SDL_WINDOWEVENT_RESTORED:
                    lifecycle_.restored(window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS));
                    frameStale_ = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    lifecycle_.closed();
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: frameStale_ = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouse_ = {static_cast<double>(e.button.x), static_cast<double>(e.button.y)};
                mouseDown_ = true;
                client_.touch(AutomationTouch::Began, mouse_);
            }
            break;
        case SDL_MOUSEMOTION:
            mouse_ = {static_cast<double>(e.motion.x), static_cast<double>(e.motion.y)};
            if (mouseDown_ && (e.motion.state & SDL_BUTTON_LMASK)) client_.touch(AutomationTouch::Moved, mouse_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouse_ = {static_cast<double>(e.button.x), static_cast<double>(e.button.y)};
                mouseDown_ = false;
                client_.touch(AutomationTouch::Ended, mouse_);
            }
            break;
        case SDL_MOUSEWHEEL: {
            double dx = e.wheel.preciseX, dy = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            // Wheel up shows what is above: the content offset goes down.
            client_.scroll(mouse_, dx * kWheelPoints, -dy * kWheelPoints);
            break;
        }
        case SDL_TEXTINPUT: {
            std::string error;
            client_.insertText(e.text.text, error);
            break;
        }
        case SDL_TEXTEDITING: {
            // The input method's composition so far; empty when it ends (its
            // commit, if any, comes as text input).
            std::string error;
            client_.setMarkedText(e.edit.text, error);
            break;
        }
        case SDL_TEXTEDITING_EXT: {
            std::string error;
            client_.setMarkedText(e.editExt.text ? e.editExt.text : "", error);
            SDL_free(e.editExt.text);
            break;
        }
        case SDL_KEYDOWN: {
            std::string error;
            const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            // The caret's keys move the caret in the focused field (Shift
            // with them selects); without a field they do nothing.
            auto caretKey = [&](HostKey plain, HostKey selecting) {
                if (!ctrl && client_.wantsTextInput()) client_.key(shift ? selecting : plain, error);
            };
            switch (e.key.keysym.sym) {
                // Ctrl+Left and Ctrl+Right turn the phone a quarter that way,
                // as in a phone emulator.
                case SDLK_LEFT:
                    caretKey(HostKey::Left, HostKey::SelectLeft);
                    if (ctrl && !e.key.repeat) client_.turnDevice(DeviceTurn::QuarterLeft);
                    break;
                case SDLK_RIGHT:
                    caretKey(HostKey::Right, HostKey::SelectRight);
                    if (ctrl && !e.key.repeat) client_.turnDevice(DeviceTurn::QuarterRight);
                    break;
                case SDLK_UP: caretKey(HostKey::Up, HostKey::SelectUp); break;
                case SDLK_DOWN: caretKey(HostKey::Down, HostKey::SelectDown); break;
                case SDLK_HOME: caretKey(HostKey::Home, HostKey::SelectHome); break;
                case SDLK_END: caretKey(HostKey::End, HostKey::SelectEnd); break;
                case SDLK_DELETE: caretKey(HostKey::Delete, HostKey::Delete); break;
                // Ctrl+C, Ctrl+X and Ctrl+V: copy and paste in the focused field.
                case SDLK_c:
                    if (ctrl) client_.key(HostKey::Copy, error);
                    break;
                case SDLK_x:
                    if (ctrl) client_.key(HostKey::Cut, error);
                    break;
                case SDLK_v:
                    if (ctrl) client_.key(HostKey::Paste, error);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: client_.key(HostKey::Return, error); break;
                case SDLK_BACKSPACE: client_.key(HostKey::Backspace, error); break;
                case SDLK_ESCAPE:
                    if (!e.key.repeat) client_.key(HostKey::Escape, error);
                    break;
                default: break;
            }
            break;
        }
        default: break;  // the wake event and everything else: nothing to do
    }
}

void DesktopHost::updateTextInput() {
    if (!sdlVideo_) return;
    bool want = client_.wantsTextInput();
    if (want == textInput_) return;
    textInput_ = want;
    if (want) {
        // The input method's candidates go beside the field.
        if (auto field = client_.textInputRect(); field && window_) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            const double sx = w / pointsWidth(), sy = h / pointsHeight();
            SDL_Rect r{static_cast<int>(field->x() * sx), static_cast<int>(field->y() * sy),
                       static_cast<int>(field->width() * sx), static_cast<int>(field->height() * sy)};
            SDL_SetTextInputRect(&r);
        }
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

Rect DesktopHost::turnedWindowPlace(const Rect& was, Size size, const Rect& screen) {
    double w = size.width, h = size.height;
    if (screen.width() > 0 && screen.height() > 0) {
        const double fit = std::min({1.0, screen.width() / w, screen.height() / h});
        w = std::floor(w * fit + 1e-6);
        h = std::floor(h * fit + 1e-6);
    }
    double x = std::round(was.midX() - w / 2), y = std::round(was.midY() - h / 2);
    if (screen.width() > 0 && screen.height() > 0) {
        x = std::clamp(x, screen.x(), screen.maxX() - w);
        y = std::clamp(y, screen.y(), screen.maxY() - h);
    }
    return {x, y, w, h};
}

void DesktopHost::updateOrientation() {
    bool want = client_.wantsLandscape();
    if (want == landscape_) return;
    landscape_ = want;
    if (window_) {
        // Turned about its centre, on the desktop's screen it stands on.
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        SDL_GetWindowSize(window_, &w, &h);
        SDL_Rect usable{0, 0, 0, 0};
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, 0, 0};
        const Rect place = turnedWindowPlace(
            {double(x), double(y), double(w), double(h)},
            {std::round(pointsWidth() * config_.zoom), std::round(pointsHeight() * config_.zoom)},
            {double(usable.x), double(usable.y), double(usable.w), double(usable.h)});
        // The window turns with its first turned frame (drawFrame), not
        // before: until that frame is drawn it shows the upright one whole,
        // never the upright page in a corner of a turned window.
        turnedPlace_ = place;
    }
    std::string error;
    if (!makeSurfaces(error)) logError("host: " + error);
}

void DesktopHost::turnWindow(const Rect& place) {
    turnedPlace_.reset();
    // On an X server the window shows its new size at once, with the old
    // frame in its corner until the renderer's present reaches it: the new
    // frame, made the window's background, is what the server paints as
    // the window takes the size, and size and place go in one request.
    if (!x11_) x11_ = std::make_unique<X11Window>(window_);
    if (x11_->valid()) {
        x11_->setBackground(frame_, int(place.width()), int(place.height()));
        x11_->moveResize(place);
    }
    // SDL's own idea of the window (and its renderer's) follows.
    SDL_SetWindowSize(window_, int(place.width()), int(place.height()));
    SDL_SetWindowPosition(window_, int(place.x()), int(place.y()));
}

void DesktopHost::showNotice(const std::string& text, double seconds) {
    notice_ = oneLineText(text);
    noticeUntil_ = monotonicNow() + seconds;
    frameStale_ = true;
}

std::string DesktopHost::currentNotice() const { return monotonicNow() < noticeUntil_ ? notice_ : std::string(); }

void DesktopHost::showBanner(const std::string& text, double seconds) {
    banner_ = noticeText(text);
    bannerUntil_ = monotonicNow() + seconds;
    frameStale_ = true;
}

std::string DesktopHost::currentBanner() const { return monotonicNow() < bannerUntil_ ? banner_ : std::string(); }

namespace {

// A layout of wrapped text in `font` (a Pango description), `width` wide
// and at most `height` high: the lines past those the height holds are left
// out, the last shown ended with "…".
PangoLayout* textLayout(cairo_t* cr, const char* font, double width, double height) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_height(layout, static_cast<int>(std::max(1.0, height) * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    return layout;
}

// The layout in white at `textAt`, over a rounded box of grey `shade` at
// `alpha`; the layout is released.
void drawInBox(cairo_t* cr, PangoLayout* layout, double x, double y, double w, double h, double radius, double shade,
               double alpha, double textX, double textY) {
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, shade, shade, shade, alpha);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, textX, textY);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

}  // namespace

void DesktopHost::drawBanner(cairo_t* cr, double width, double height) {
    if (banner_.empty() || monotonicNow() >= bannerUntil_) return;
    // The program's name in bold over the text, in a rounded box across the
    // top, as the phone shows a notification.
    PangoLayout* layout = textLayout(cr, "Noto Sans CJK SC 13px", width - 48, height - 36);
    char* title = g_markup_escape_text(config_.title.c_str(), -1);
    char* body = g_markup_escape_text(banner_.c_str(), -1);
    pango_layout_set_markup(layout, (std::string("<b>") + title + "</b>\n" + body).c_str(), -1);
    g_free(title);
    g_free(body);
    int tw = 0, th = 0;
    pango_layout_get_pixel_size(layout, &tw, &th);
    drawInBox(cr, layout, 8, 8, width - 16, th + 20.0, 10, 0.1, 0.88, 24, 18);
}

void DesktopHost::drawNotice(cairo_t* cr, double width, double height) {
    if (notice_.empty() || monotonicNow() >= noticeUntil_) return;
    // The box stands 80 points above the bottom and keeps 20 below the top.
    PangoLayout* layout = textLayout(cr, "Noto Sans CJK SC 14px", width - 80, height - 120);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    // A notice is the kits' words and a number or an address: shown in the
    // order of its characters, so that nothing in the number reorders it or
    // puts the words before its end.
    pango_layout_set_text(layout, inCharacterOrder(notice_).c_str(), -1);
    int tw = 0, th = 0;
    pango_layout_get_pixel_size(layout, &tw, &th);
    double boxW = std::min(width - 40, tw + 32.0);
    double boxH = th + 20.0;
    double y = height - boxH - 80;
    drawInBox(cr, layout, (width - boxW) / 2, y, boxW, boxH, 8, 0, 0.78, 40, y + 10);
}

void DesktopHost::drawFrame() {
    if (!frame_) return;
    // Only the changed part when that is all that changed (a video's new
    // picture): drawn, with what lies above it, and uploaded alone.
    // The frame record: the CPU time of the layout, the drawing and the
    // upload.
    const bool record = FrameLog::on();
    const double startTime = record ? monotonicNow() : 0, startCpu = record ? threadCpuNow() : 0;
    const double startLayout = record ? client_.layoutSeconds() : 0;
    const uint64_t startLaid = viewsLaidOut(), startDecoded = picturesDecodedOnMainThread();
    const int pw = cairo_image_surface_get_width(frame_), ph = cairo_image_surface_get_height(frame_);
    const Rect all{0, 0, double(pw), double(ph)};
    std::vector<Rect> parts;
    if (!frameStale_) {
        for (const Rect& area : client_.changedParts()) {
            const Rect px = Renderer::pixelArea(area, config_.scale, pw, ph);
            if (!px.isEmpty()) parts.push_back(px);
        }
        // No part on the screen: what changed may show nowhere (a view in
        // no window, a layout that moved nothing), which draws no frame
        // rather than a whole one. Asked only then, so that a frame with a
        // part to draw (a video's new picture) works out its parts once.
        if (parts.empty() && movedPixels_.isEmpty() && client_.settleChangesShownNowhere()) return;
    }
    const bool whole = parts.empty();
    if (whole) parts.assign(1, all);
    Rect pixels;
    for (const Rect& px : parts) {
        cairo_t* cr = cairo_create(frame_);
        cairo_rectangle(cr, px.x(), px.y(), px.width(), px.height());
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, config_.scale, config_.scale);
        client_.draw(cr, pointsWidth(), pointsHeight());
        drawNotice(cr, pointsWidth(), pointsHeight());
        drawBanner(cr, pointsWidth(), pointsHeight());
        cairo_destroy(cr);
        pixels = pixels.isEmpty() ? px : pixels.unionWith(px);
    }
    cairo_surface_flush(frame_);
    frameStale_ = false;
    lastFrame_ = monotonicNow();
    const double drawnCpu = record ? threadCpuNow() : 0;
    // The window takes what was drawn and what a scroll moved.
    const Rect upload = movedPixels_.isEmpty() ? pixels : pixels.unionWith(movedPixels_.intersection(all));
    movedPixels_ = Rect();
    if (window_ && turnedPlace_) turnWindow(*turnedPlace_);
    if (renderer_ && texture_ && !upload.isEmpty()) {
        const int stride = cairo_image_surface_get_stride(frame_);
        SDL_Rect r{int(upload.x()), int(upload.y()), int(upload.width()), int(upload.height())};
        SDL_UpdateTexture(texture_, &r, cairo_image_surface_get_data(frame_) + size_t(r.y) * stride + size_t(r.x) * 4,
                          stride);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        // The window's own picture now: the background the turn gave it
        // goes (a later resize by hand leaves the window as it is again).
        if (x11_ && x11_->hasBackground()) x11_->clearBackground();
    }
    if (record) {
        const double layout = client_.layoutSeconds() - startLayout;
        FrameLog::frame(startTime, whole ? nullptr : &pixels, layout, drawnCpu - startCpu - layout,
                        renderer_ ? threadCpuNow() - drawnCpu : 0, viewsLaidOut() - startLaid,
                        picturesDecodedOnMainThread() - startDecoded);
    }
}

bool DesktopHost::writePNG(const std::string& file, std::string& error) {
    if (!frame_) {
        error = "the host is not open";
        return false;
    }
    frameStale_ = true;  // a picture of the whole screen, drawn afresh
    // With every picture it shows, not their placeholders: those asked for
    // before, and those this drawing asks for first (a view that came since
    // the last frame), which are waited for and then drawn.
    PictureDecoder::finishPending(5);
    drawFrame();
    if (PictureDecoder::pending() > 0) {
        PictureDecoder::finishPending(5);
        frameStale_ = true;
        drawFrame();
    }
    // Encoded in memory, then written as every stored file is (another
    // program may write a picture of the same name at the same time).
    std::string png;
    cairo_status_t status = cairo_surface_write_to_png_stream(
        frame_,
        [](void* out, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file + ": " + cairo_status_to_string(status);
        return false;
    }
    if (!writeFileAtomic(file, png, 0644)) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

ScriptPoint DesktopHost::screenSize() { return {pointsWidth(), pointsHeight()}; }

void DesktopHost::touch(AutomationTouch phase, ScriptPoint at) { client_.touch(phase, at); }

std::optional<ScriptPoint> DesktopHost::locateText(const std::string& text) { return client_.locateText(text); }

bool DesktopHost::showsText(const std::string& text) {
    // The notice line of a stand-in kit and a notification's banner are on
    // the screen too.
    if (client_.showsText(text)) return true;
    if (text.empty()) return false;
    return currentNotice().find(text) != std::string::npos || currentBanner().find(text) != std::string::npos;
}

bool DesktopHost::typeText(const std::string& text, std::string& error) { return client_.insertText(text, error); }

bool DesktopHost::pressKey(const std::string& key, std::string& error) {
    if (auto hostKey = scriptKey(key)) return client_.key(*hostKey, error);
    error = "unknown key " + key;
    return false;
}

void DesktopHost::setClipboard(const std::string& text) { Clipboard::setText(text); }

std::string DesktopHost::clipboard() { return Clipboard::text(); }

bool DesktopHost::composeText(const std::string& text, std::string& error) {
    return client_.setMarkedText(text, error);
}

bool DesktopHost::commitText(std::string& error) { return client_.commitMarkedText(error); }

bool DesktopHost::turnDevice(const std::string& way, std::string& error) {
    if (way == "left") {
        client_.turnDevice(DeviceTurn::ToLeft);
    } else if (way == "right") {
        client_.turnDevice(DeviceTurn::ToRight);
    } else if (way == "portrait") {
        client_.turnDevice(DeviceTurn::ToPortrait);
    } else {
        error = "the phone turns left, right or to portrait, not " + way;
        return false;
    }
    return true;
}

bool DesktopHost::openAddress(const std::string& address, const std::optional<std::string>& from, std::string&) {
    // As on the phone, an address the program does not take changes nothing.
    bool taken = client_.openIncomingAddress(address, from);
    logInfo(std::string(taken ? "an opened address was taken" : "an opened address was not taken"));
    return true;
}

bool DesktopHost::snapshot(const std::string& file, std::string& error) { return writePNG(file, error); }

bool DesktopHost::dump(const std::string& file, std::string& error) {
    const std::string text = jsonDumpReplacing(client_.dumpTree(), true);
    if (!writeFileAtomic(file, text + "\n", 0644)) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace platform
