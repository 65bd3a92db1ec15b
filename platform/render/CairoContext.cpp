#include "platform/render/CairoContext.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/render/PictureDecoder.h"

namespace platform {

void cairoAppendPath(cairo_t* cr, const BezierPath& path) {
    bool hasPoint = false;
    for (auto& e : path.elements()) {
        switch (e.kind) {
            case BezierPath::Element::Move:
                cairo_move_to(cr, e.p.x, e.p.y);
                hasPoint = true;
                break;
            case BezierPath::Element::Line:
                if (hasPoint) cairo_line_to(cr, e.p.x, e.p.y);
                else cairo_move_to(cr, e.p.x, e.p.y);
                hasPoint = true;
                break;
            case BezierPath::Element::Curve:
                if (!hasPoint) cairo_move_to(cr, e.c1.x, e.c1.y);
                cairo_curve_to(cr, e.c1.x, e.c1.y, e.c2.x, e.c2.y, e.p.x, e.p.y);
                hasPoint = true;
                break;
            case BezierPath::Element::Arc:
                if (e.clockwise) cairo_arc(cr, e.p.x, e.p.y, e.radius, e.start, e.end);
                else cairo_arc_negative(cr, e.p.x, e.p.y, e.radius, e.start, e.end);
                hasPoint = true;
                break;
            case BezierPath::Element::Close: cairo_close_path(cr); break;
        }
    }
}

namespace {

struct ImageSurfaces;

// Every scaled copy kept, of every image, the least recently drawn first:
// past kScaledCopyBytes together the oldest go, whichever image holds them.
// Each image keeps a few copies of its own (below), but the images live as
// long as the picture cache or a named picture keeps them, and their copies
// are not counted there: after 20 minutes of every tab 47 MB of copies were
// kept.
struct KeptCopy {
    ImageSurfaces* owner;
    cairo_surface_t* surface;
    size_t bytes;
};
constexpr size_t kScaledCopyBytes = 32u << 20;
std::mutex gKeptCopiesMutex;  // an image may go on any thread
std::list<KeptCopy> gKeptCopies;
size_t gKeptCopyBytes = 0;

// What the renderer keeps with an image: its pixels as a Cairo surface and
// copies of it scaled to the sizes and sub-pixel positions it was drawn at.
struct ImageSurfaces {
    struct Scaled {
        double width = 0, height = 0;   // device pixels
        double phaseX = 0, phaseY = 0;  // where the image starts within its first pixel
        cairo_surface_t* surface = nullptr;
        std::list<KeptCopy>::iterator kept{};  // its place among all copies
    };
    cairo_surface_t* surface = nullptr;
    std::vector<Scaled> scaled;  // the most recently used last
    ~ImageSurfaces() {
        {
            std::lock_guard<std::mutex> lock(gKeptCopiesMutex);
            for (auto& s : scaled) {
                gKeptCopyBytes -= s.kept->bytes;
                gKeptCopies.erase(s.kept);
            }
        }
        for (auto& s : scaled) cairo_surface_destroy(s.surface);
        if (surface) cairo_surface_destroy(surface);
    }
};

// Enough for the rows of a list on screen, each at its own sub-pixel offset.
constexpr size_t kScaledCopies = 16;
constexpr double kLargestCopied = 256.0 * 256.0;  // device pixels
// A picture stretched over a large part of the screen (a screen's
// background) keeps two copies: resampling it again is most of a redraw,
// and a screen that shows it often comes up over another that shows it at
// another size (a form sliding up over a tab with the same background).
constexpr double kLargestSingleCopy = 1536.0 * 1536.0;  // device pixels
constexpr size_t kLargeCopies = 2;
std::atomic<uint64_t> gScaledCopiesMade{0};

ImageSurfaces& surfacesFor(const Image& image) {
    auto& cache = image.rendererCache();
    if (!cache) {
        auto made = std::make_shared<ImageSurfaces>();
        made->surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels())), CAIRO_FORMAT_ARGB32,
            image.pixelWidth(), image.pixelHeight(), image.pixelWidth() * 4);
        cache = made;
    }
    return *static_cast<ImageSurfaces*>(cache.get());
}

void setImageSource(cairo_t* cr, cairo_surface_t* s, double x, double y) {
    cairo_set_source_surface(cr, s, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
}

void drawPart(cairo_t* cr, cairo_surface_t* s, double sx, double sy, double sw, double sh, const Rect& dst) {
    if (sw <= 0 || sh <= 0 || dst.width() <= 0 || dst.height() <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, dst.x(), dst.y(), dst.width(), dst.height());
    cairo_clip(cr);
    cairo_translate(cr, dst.x(), dst.y());
    cairo_scale(cr, dst.width() / sw, dst.height() / sh);
    setImageSource(cr, s, -sx, -sy);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A stretchable image into `dst`: its corners kept, its edges and middle
// stretched, each part resampled on its own.
void drawStretched(cairo_t* cr, cairo_surface_t* s, const Image& image, const Rect& rect) {
    double pw = image.pixelWidth(), ph = image.pixelHeight(), k = image.scale();
    EdgeInsets c = image.capInsets();
    // Caps in pixels of the image and points of the target.
    double l = std::min(c.left, rect.width() / 2), r = std::min(c.right, rect.width() / 2);
    double t = std::min(c.top, rect.height() / 2), b = std::min(c.bottom, rect.height() / 2);
    double xs[4] = {0, c.left * k, pw - c.right * k, pw};
    double ys[4] = {0, c.top * k, ph - c.bottom * k, ph};
    double xd[4] = {rect.x(), rect.x() + l, rect.maxX() - r, rect.maxX()};
    double yd[4] = {rect.y(), rect.y() + t, rect.maxY() - b, rect.maxY()};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            drawPart(cr, s, xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j],
                     {xd[i], yd[j], xd[i + 1] - xd[i], yd[j + 1] - yd[j]});
}

// A large copy with no pixel short of opaque (a screen's background) is
// given as pixels without alpha, which are copied onto the target rather
// than blended with what lies beneath: the same pixels, drawn faster.
cairo_surface_t* withoutAlphaIfOpaque(cairo_surface_t* copy) {
    cairo_surface_flush(copy);
    const unsigned char* data = cairo_image_surface_get_data(copy);
    const int w = cairo_image_surface_get_width(copy), h = cairo_image_surface_get_height(copy);
    const int stride = cairo_image_surface_get_stride(copy);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        if (!std::all_of(row, row + w, [](uint32_t p) { return p >> 24 == 0xff; })) return copy;
    }
    cairo_surface_t* opaque = cairo_image_surface_create_for_data(const_cast<unsigned char*>(data), CAIRO_FORMAT_RGB24,
                                                                  w, h, stride);
    // The pixels stay the copy's, which goes with the surface that shows them.
    static cairo_user_data_key_t holds;
    cairo_surface_set_user_data(opaque, &holds, copy,
                                [](void* held) { cairo_surface_destroy(static_cast<cairo_surface_t*>(held)); });
    return opaque;
}

// A copy of `image` resampled from `source` (its pixels) to `w` x `h`
// device pixels starting at (`fx`, `fy`) within its first pixel, under a
// scale of `sx`, `sy` device pixels a point (`size`: the drawn size in
// points): with the same filter and edge rule as drawPart (a stretchable one
// part by part, as drawStretched). A large one is given without alpha when
// it is opaque. It reads the image's pixels alone, so it may be made on any
// thread.
cairo_surface_t* makeScaledCopy(cairo_surface_t* source, const Image& image, Size size, double sx, double sy, double w,
                                double h, double fx, double fy, bool large) {
    const int cw = static_cast<int>(std::ceil(fx + w)), ch = static_cast<int>(std::ceil(fy + h));
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw, ch);
    cairo_t* k = cairo_create(copy);
    cairo_translate(k, fx, fy);
    if (image.isResizable()) {
        cairo_scale(k, sx, sy);
        drawStretched(k, source, image, {0, 0, size.width, size.height});
    } else {
        cairo_scale(k, w / image.pixelWidth(), h / image.pixelHeight());
        setImageSource(k, source, 0, 0);
        cairo_set_operator(k, CAIRO_OPERATOR_SOURCE);
        cairo_paint(k);
    }
    cairo_destroy(k);
    if (large) copy = withoutAlphaIfOpaque(copy);
    ++gScaledCopiesMade;
    return copy;
}

// Lets go of an image's copy (its place among all copies included).
void dropCopy(ImageSurfaces& surfaces, size_t index) {
    auto& s = surfaces.scaled[index];
    gKeptCopyBytes -= s.kept->bytes;
    gKeptCopies.erase(s.kept);
    cairo_surface_destroy(s.surface);
    surfaces.scaled.erase(surfaces.scaled.begin() + static_cast<long>(index));
}

// Keeps a copy made for an image, the image's oldest let go past `most`,
// and the oldest of all images' copies past kScaledCopyBytes (never the
// one just made).
void keepCopy(ImageSurfaces& surfaces, ImageSurfaces::Scaled made, size_t most) {
    std::lock_guard<std::mutex> lock(gKeptCopiesMutex);
    while (!surfaces.scaled.empty() && surfaces.scaled.size() >= most) dropCopy(surfaces, 0);
    const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(made.surface)) *
                         static_cast<size_t>(cairo_image_surface_get_height(made.surface));
    made.kept = gKeptCopies.insert(gKeptCopies.end(), {&surfaces, made.surface, bytes});
    gKeptCopyBytes += bytes;
    surfaces.scaled.push_back(made);
    while (gKeptCopyBytes > kScaledCopyBytes && gKeptCopies.size() > 1) {
        const KeptCopy oldest = gKeptCopies.front();
        auto& of = oldest.owner->scaled;
        const auto at = std::find_if(of.begin(), of.end(), [&](const auto& c) { return c.surface == oldest.surface; });
        dropCopy(*oldest.owner, static_cast<size_t>(at - of.begin()));
    }
}

// A copy drawn again: the newest of all.
void copyUsed(const ImageSurfaces::Scaled& s) {
    std::lock_guard<std::mutex> lock(gKeptCopiesMutex);
    gKeptCopies.splice(gKeptCopies.end(), gKeptCopies, s.kept);
}

bool holdsLargeCopy(const ImageSurfaces& surfaces) {
    return std::any_of(surfaces.scaled.begin(), surfaces.scaled.end(),
                       [](const ImageSurfaces::Scaled& s) { return s.width * s.height > kLargestCopied; });
}

// An image's first large copy, made on the pool when the drawing is of the
// screen: true when it was handed there (nothing is drawn now; its place
// is drawn again once the copy is kept). Later sizes of the same picture (a
// header stretched under a finger) are made in the frame, as a place left
// empty while it moves would show.
bool copyOffFrame(cairo_t* cr, const Image& image, ImageSurfaces& surfaces, const Rect& dst, double sx, double sy,
                  double w, double h) {
    if (holdsLargeCopy(surfaces)) return false;
    auto keep = std::make_shared<Image>(image);
    const Size size{dst.width(), dst.height()};
    return PictureDecoder::handOff(cr, &surfaces, {w, h}, dst, [keep, size, sx, sy, w, h]() -> std::function<void()> {
        // A surface of its own over the same pixels: the kept one is the
        // main thread's.
        cairo_surface_t* source = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(keep->pixels())), CAIRO_FORMAT_ARGB32,
            keep->pixelWidth(), keep->pixelHeight(), keep->pixelWidth() * 4);
        cairo_surface_t* copy = makeScaledCopy(source, *keep, size, sx, sy, w, h, 0, 0, true);
        cairo_surface_destroy(source);
        return [keep, copy, w, h] {
            ImageSurfaces& kept = surfacesFor(*keep);
            const bool there = std::any_of(kept.scaled.begin(), kept.scaled.end(), [&](const ImageSurfaces::Scaled& s) {
                return s.width == w && s.height == h && s.phaseX == 0 && s.phaseY == 0;
            });
            if (there) cairo_surface_destroy(copy);
            else keepCopy(kept, {w, h, 0, 0, copy}, kLargeCopies);
        };
    });
}

// The whole of an image into `dst` under a plain scale (no rotation or
// shear): the image is resampled once into a copy at the device size and
// sub-pixel position of `dst` (makeScaledCopy), and that copy is put on
// whole pixels, clipped to `dst`, on every later draw at the same size and
// position within a pixel. A picture drawn large (a header's picture, a
// screen's background) is put on the nearest whole pixels instead, its copy
// made once for its size: wherever it is drawn (a header sliding with its
// list, a page moving in), the same copy is put down, and every drawing of
// it, in part or whole, puts down the same pixels. Its first large copy is
// made off the frame (copyOffFrame). False when the drawing is not of that
// kind or needs no resampling.
bool drawScaledCopy(cairo_t* cr, const Image& image, const Rect& dst) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return false;
    const double x = m.xx * dst.x() + m.x0, y = m.yy * dst.y() + m.y0;
    const double w = m.xx * dst.width(), h = m.yy * dst.height();
    const int pw = image.pixelWidth(), ph = image.pixelHeight();
    // Small pictures only (logos, icons, marks): a large one would keep
    // megabytes per position and rarely be drawn at the same one again.
    if (pw <= 0 || ph <= 0 || !(w * h <= kLargestSingleCopy) || !std::isfinite(x) || !std::isfinite(y)) return false;
    const bool large = w * h > kLargestCopied;
    const size_t copies = large ? kLargeCopies : kScaledCopies;
    const double ix = large ? std::round(x) : std::floor(x), iy = large ? std::round(y) : std::floor(y);
    const double fx = large ? 0 : x - ix, fy = large ? 0 : y - iy;
    if (w == pw && h == ph && x == ix && y == iy && !image.isResizable()) return false;

    ImageSurfaces& surfaces = surfacesFor(image);
    cairo_surface_t* copy = nullptr;
    for (size_t i = 0; i < surfaces.scaled.size(); ++i) {
        auto& s = surfaces.scaled[i];
        if (s.width == w && s.height == h && s.phaseX == fx && s.phaseY == fy) {
            copy = s.surface;
            copyUsed(s);
            std::rotate(surfaces.scaled.begin() + static_cast<long>(i),
                        surfaces.scaled.begin() + static_cast<long>(i) + 1, surfaces.scaled.end());
            break;
        }
    }
    if (!copy) {
        if (large && copyOffFrame(cr, image, surfaces, dst, m.xx, m.yy, w, h)) return true;
        copy = makeScaledCopy(surfaces.surface, image, {dst.width(), dst.height()}, m.xx, m.yy, w, h, fx, fy, large);
        keepCopy(surfaces, {w, h, fx, fy, copy}, copies);
    }
    cairo_save(cr);
    if (large) {
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, ix, iy, w, h);
        cairo_clip(cr);
    } else {
        cairo_rectangle(cr, dst.x(), dst.y(), dst.width(), dst.height());
        cairo_clip(cr);
        cairo_identity_matrix(cr);
    }
    cairo_set_source_surface(cr, copy, ix, iy);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

}  // namespace

cairo_surface_t* cairoSurfaceFor(const Image& image) { return surfacesFor(image).surface; }

uint64_t scaledCopiesMade() { return gScaledCopiesMade.load(); }

size_t scaledCopiesKeptBytes() {
    std::lock_guard<std::mutex> lock(gKeptCopiesMutex);
    return gKeptCopyBytes;
}

void cairoDrawImage(cairo_t* cr, const Image& image, const Rect& rect) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    // Not decoded yet in a frame: its place stays empty until it is.
    if (!PictureDecoder::ready(cr, image, rect)) return;
    if (drawScaledCopy(cr, image, rect)) return;
    cairo_surface_t* s = cairoSurfaceFor(image);
    if (!image.isResizable()) {
        drawPart(cr, s, 0, 0, image.pixelWidth(), image.pixelHeight(), rect);
        return;
    }
    drawStretched(cr, s, image, rect);
}

void CairoContext::save() {
    cairo_save(cr_);
    stack_.push_back(state_);
}

void CairoContext::restore() {
    cairo_restore(cr_);
    if (!stack_.empty()) {
        state_ = stack_.back();
        stack_.pop_back();
    }
}

void CairoContext::concat(const AffineTransform& t) {
    cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_transform(cr_, &m);
}

void CairoContext::source(Color c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a * state_.alpha); }

void CairoContext::setLineCap(LineCap cap) {
    cairo_set_line_cap(cr_, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                            : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                     : CAIRO_LINE_CAP_BUTT);
}

void CairoContext::setLineJoin(LineJoin join) {
    cairo_set_line_join(cr_, join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                             : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                       : CAIRO_LINE_JOIN_MITER);
}

void CairoContext::fillRect(const Rect& r) {
    drew_ = true;
    source(state_.fill);
    cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
    cairo_fill(cr_);
}

void CairoContext::strokeRect(const Rect& r) {
    drew_ = true;
    source(state_.stroke);
    cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
    cairo_stroke(cr_);
}

void CairoContext::fillEllipse(const Rect& r) { fillPath(BezierPath::withOvalInRect(r)); }
void CairoContext::strokeEllipse(const Rect& r) { strokePath(BezierPath::withOvalInRect(r)); }

void CairoContext::fillPath(const BezierPath& p) {
    drew_ = true;
    source(state_.fill);
    cairo_new_path(cr_);
    cairoAppendPath(cr_, p);
    cairo_fill(cr_);
}

void CairoContext::strokePath(const BezierPath& p) {
    drew_ = true;
    source(state_.stroke);
    cairo_new_path(cr_);
    cairoAppendPath(cr_, p);
    cairo_stroke(cr_);
}

void CairoContext::clipToPath(const BezierPath& p) {
    cairo_new_path(cr_);
    cairoAppendPath(cr_, p);
    cairo_clip(cr_);
}

void CairoContext::clipToRect(const Rect& r) {
    cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
    cairo_clip(cr_);
}

void CairoContext::drawImage(const Image& image, const Rect& rect) {
    drew_ = true;
    if (state_.alpha < 1) {
        cairo_push_group(cr_);
        cairoDrawImage(cr_, image, rect);
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, state_.alpha);
    } else {
        cairoDrawImage(cr_, image, rect);
    }
}

namespace {
// A layout of more lines than this draws only the lines within the clip;
// one of fewer is drawn whole, as it always was.
constexpr int kLinesDrawnWhole = 200;
}  // namespace

void CairoContext::drawText(const TextLayout& layout, Point origin, Color color) {
    drew_ = true;
    auto* pl = static_cast<PangoLayout*>(layout.pangoLayout());
    if (!pl || layout.lineCount() == 0) return;
    cairo_save(cr_);
    if (layout.lineCount() < layout.totalLineCount()) {
        cairo_rectangle(cr_, origin.x - 1e4, origin.y, 2e4, layout.size().height);
        cairo_clip(cr_);
    }
    source(color);
    if (layout.lineCount() <= kLinesDrawnWhole) {
        cairo_move_to(cr_, origin.x, origin.y);
        pango_cairo_show_layout(cr_, pl);
        cairo_restore(cr_);
        return;
    }
    // A long text (a venue's address of thousands of lines): only the lines
    // within the clip (and a line's height around it, for glyphs standing
    // out of their lines) are drawn, each where the whole layout puts it.
    double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    cairo_clip_extents(cr_, &clipLeft, &clipTop, &clipRight, &clipBottom);
    PangoLayoutIter* it = pango_layout_get_iter(pl);
    int line = 0;
    do {
        if (line++ >= layout.lineCount()) break;
        int top = 0, bottom = 0;
        pango_layout_iter_get_line_yrange(it, &top, &bottom);
        const double margin = double(bottom - top) / PANGO_SCALE;
        if (origin.y + double(bottom) / PANGO_SCALE + margin < clipTop) continue;
        if (origin.y + double(top) / PANGO_SCALE - margin > clipBottom) break;
        PangoRectangle logical{};
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        cairo_move_to(cr_, origin.x + double(logical.x) / PANGO_SCALE,
                      origin.y + double(pango_layout_iter_get_baseline(it)) / PANGO_SCALE);
        pango_cairo_show_layout_line(cr_, pango_layout_iter_get_line_readonly(it));
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    cairo_restore(cr_);
}

}  // namespace platform
