#include "playback/KelvoMediaPlayerView.h"

#include <cairo.h>

#include <chrono>
#include <cmath>
#include <mutex>

#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/render/CairoContext.h"
#include "platform/ui/ScreenChanges.h"

// Between the video output thread and the main thread. The output thread
// puts each picture here, replacing the one before (a picture not drawn in
// time is dropped, never queued), and posts one redraw request to the main
// thread while none is outstanding. Pictures are not written once handed
// over, so the main thread draws from a shared reference without copying.
// The view is reached only on the main thread.
class KelvoMediaPlayerView::Sink : public engine::VideoSink, public std::enable_shared_from_this<Sink> {
public:
    explicit Sink(std::weak_ptr<KelvoMediaPlayerView> view) : view_(std::move(view)) {}

    void setBox(int width, int height) {
        std::lock_guard<std::mutex> l(lock_);
        boxWidth_ = width;
        boxHeight_ = height;
    }

    void requestedSize(const engine::VideoFormat& source, int* width, int* height) override {
        int bw, bh;
        {
            std::lock_guard<std::mutex> l(lock_);
            bw = boxWidth_;
            bh = boxHeight_;
        }
        int x, y;
        engine::aspectFitPixels(source.aspect, bw, bh, &x, &y, width, height);
    }

    void displayFrame(std::shared_ptr<const engine::VideoFrame> frame) override {
        bool ask = false;
        {
            std::lock_guard<std::mutex> l(lock_);
            latest_.swap(frame);
            ++count_;
            // One request at a time; asked again should one have been
            // dropped (a run loop cleared before it ran).
            auto now = std::chrono::steady_clock::now();
            if (!redrawAsked_ || now - askedAt_ > std::chrono::milliseconds(500)) {
                ask = redrawAsked_ = true;
                askedAt_ = now;
            }
        }
        frame.reset();  // the older picture goes back to the output's pool, outside the lock
        if (!ask) return;
        std::shared_ptr<Sink> self = shared_from_this();
        platform::RunLoop::main().post([self] {
            {
                std::lock_guard<std::mutex> l(self->lock_);
                self->redrawAsked_ = false;
            }
            // A view outside any window is not drawn: asking would only
            // redraw the screen for nothing.
            if (auto view = self->view_.lock(); view && view->window()) view->pictureChanged();
        });
    }

    std::shared_ptr<const engine::VideoFrame> latest() const {
        std::lock_guard<std::mutex> l(lock_);
        return latest_;
    }

    uint64_t count() const {
        std::lock_guard<std::mutex> l(lock_);
        return count_;
    }

private:
    mutable std::mutex lock_;
    std::weak_ptr<KelvoMediaPlayerView> view_;  // main thread only
    int boxWidth_ = 0, boxHeight_ = 0;          // the view's bounds in pixels
    std::shared_ptr<const engine::VideoFrame> latest_;
    uint64_t count_ = 0;
    bool redrawAsked_ = false;
    std::chrono::steady_clock::time_point askedAt_;
};

std::shared_ptr<KelvoMediaPlayerView> KelvoMediaPlayerView::create() {
    auto view = std::make_shared<KelvoMediaPlayerView>();
    view->sink_ = std::make_shared<Sink>(view);
    view->updateTargetSize();
    return view;
}

// The view paints its own black where the picture is not, so that the
// screen is not filled twice under every picture.
KelvoMediaPlayerView::KelvoMediaPlayerView() { setOpaque(true); }

KelvoMediaPlayerView::~KelvoMediaPlayerView() = default;

std::shared_ptr<engine::VideoSink> KelvoMediaPlayerView::sink() const { return sink_; }

std::shared_ptr<const engine::VideoFrame> KelvoMediaPlayerView::currentFrame() const {
    return sink_ ? sink_->latest() : nullptr;
}

uint64_t KelvoMediaPlayerView::frameCount() const { return sink_ ? sink_->count() : 0; }

void KelvoMediaPlayerView::setFrame(const platform::Rect& frame) {
    View::setFrame(frame);
    updateTargetSize();
}

void KelvoMediaPlayerView::setBounds(const platform::Rect& bounds) {
    View::setBounds(bounds);
    updateTargetSize();
}

// Pictures are converted to the size the view shows them at on the screen,
// so that drawing them is a plain copy.
void KelvoMediaPlayerView::updateTargetSize() {
    if (!sink_) return;
    double scale = platform::Device::screenScale();
    platform::Rect b = bounds();
    int w = int(std::lround(std::fabs(b.width()) * scale));
    int h = int(std::lround(std::fabs(b.height()) * scale));
    sink_->setBox(w, h);
}

platform::Rect KelvoMediaPlayerView::videoRect(double scale) const {
    auto frame = currentFrame();
    platform::Rect b = bounds();
    if (!frame || scale <= 0) return {};
    int bw = int(std::lround(b.width() * scale)), bh = int(std::lround(b.height() * scale));
    int x, y, w, h;
    engine::aspectFitPixels(frame->aspect, bw, bh, &x, &y, &w, &h);
    if (w <= 0 || h <= 0) return {};
    return {b.x() + x / scale, b.y() + y / scale, w / scale, h / scale};
}

// A picture of the same place and size as the one drawn before changes
// only its own rectangle: the window redraws that alone (with what lies
// above it). Anything else (the first picture, a new size) redraws the
// whole view, bars included. A page around the view kept as a picture at
// rest (after its slide) is dropped first: a new picture many times a
// second is drawn on the screen straight, not into the page's picture and
// that onto the screen.
void KelvoMediaPlayerView::pictureChanged() {
    platform::dropPicturesAtRestAround(*layer());
    platform::Rect r = videoRect(platform::Device::screenScale());
    if (!r.isEmpty() && r == drawnPicture_) {
        setNeedsDisplayInRect(r);
    } else {
        setNeedsDisplay();
    }
}

void KelvoMediaPlayerView::drawRect(platform::GraphicsContext& ctx, const platform::Rect&) {
    platform::Rect b = bounds();
    auto* cairoCtx = dynamic_cast<platform::CairoContext*>(&ctx);
    auto frame = currentFrame();
    bool usable = cairoCtx && frame && frame->width > 0 && frame->height > 0 && frame->stride >= frame->width * 4 &&
                  frame->pixels.size() >= size_t(frame->stride) * size_t(frame->height);
    double scale = ctx.scaleFactor();
    platform::Rect target = usable ? videoRect(scale) : platform::Rect();
    if (scale == platform::Device::screenScale()) drawnPicture_ = target;
    // Black around the picture (everywhere before the first one).
    ctx.setFillColor(platform::Color::black());
    if (target.isEmpty()) {
        ctx.fillRect(b);
        return;
    }
    if (target.y() > b.y()) ctx.fillRect({b.x(), b.y(), b.width(), target.y() - b.y()});
    if (target.maxY() < b.maxY()) ctx.fillRect({b.x(), target.maxY(), b.width(), b.maxY() - target.maxY()});
    if (target.x() > b.x()) ctx.fillRect({b.x(), target.y(), target.x() - b.x(), target.height()});
    if (target.maxX() < b.maxX()) ctx.fillRect({target.maxX(), target.y(), b.maxX() - target.maxX(), target.height()});

    cairo_t* cr = cairoCtx->cairo();
    // The pictures are opaque: read as RGB, so the copy needs no blending.
    cairo_surface_t* picture = cairo_image_surface_create_for_data(
        const_cast<uint8_t*>(frame->pixels.data()), CAIRO_FORMAT_RGB24, frame->width, frame->height, frame->stride);
    cairo_save(cr);
    cairo_rectangle(cr, target.x(), target.y(), target.width(), target.height());
    cairo_clip(cr);
    cairo_translate(cr, target.x(), target.y());
    cairo_scale(cr, target.width() / frame->width, target.height() / frame->height);
    cairo_set_source_surface(cr, picture, 0, 0);
    bool exact = std::lround(target.width() * scale) == frame->width &&
                 std::lround(target.height() * scale) == frame->height;
    cairo_pattern_set_filter(cairo_get_source(cr), exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    // Nothing may read the frame's pixels after this call.
    cairo_surface_finish(picture);
    cairo_surface_destroy(picture);
}
