#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/render/Blur.h"
#include "platform/render/CairoContext.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/PicturePixels.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/View.h"
#include "platform/ui/VisualEffectView.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

void source(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, const Rect& r, double radius) {
    radius = std::min({radius, r.width() / 2, r.height() / 2});
    if (radius <= 0) {
        cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
        return;
    }
    double x0 = r.x(), y0 = r.y(), x1 = r.maxX(), y1 = r.maxY();
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void applyGeometry(cairo_t* cr, const Layer& layer, const Layer::Presentation& p) {
    cairo_translate(cr, p.position.x, p.position.y);
    if (!p.transform.isIdentity()) {
        cairo_matrix_t m{p.transform.a, p.transform.b, p.transform.c, p.transform.d, p.transform.tx, p.transform.ty};
        cairo_transform(cr, &m);
    }
    if (p.flipping && p.transitionProgress < 1) {
        // A flip turns the layer about its vertical axis.
        cairo_scale(cr, std::max(0.001, std::fabs(std::cos(M_PI * p.transitionProgress))), 1);
    }
    Point a = layer.anchorPoint();
    cairo_translate(cr, -p.bounds.width() * a.x - p.bounds.x(), -p.bounds.height() * a.y - p.bounds.y());
}

bool invertible(const Layer::Presentation& p) { return std::fabs(p.transform.determinant()) > 1e-9; }

// A layer's shadow has the shape of what it draws
// (its background, contents, sublayers and subviews): the group the layer
// was drawn into (pushed by the caller) is popped and serves as the mask,
// laid at the shadow's offset and spread over its radius; then the layer is
// painted over it. So a clear button casts the shadow of its picture, not of
// its rectangle.
void drawContentShadow(cairo_t* cr, const Layer& layer, const Layer::Presentation& p, cairo_pattern_t* drawn) {
    const double opacity = p.shadowOpacity * layer.shadowColor().a;
    if (opacity <= 0) return;
    const Color c = layer.shadowColor();
    const Size off = layer.shadowOffset();
    const double radius = std::max(0.0, layer.shadowRadius());
    // The blur: taps over a disc of the radius; where every tap covers, the
    // shadow reaches its opacity.
    std::vector<Point> taps;
    if (radius <= 0) {
        taps.push_back({0, 0});
    } else {
        for (int i = -2; i <= 2; ++i)
            for (int j = -2; j <= 2; ++j)
                if (i * i + j * j <= 4) taps.push_back({i * radius / 2, j * radius / 2});
    }
    const double each = 1 - std::pow(1 - std::min(opacity, 0.999), 1.0 / static_cast<double>(taps.size()));
    cairo_save(cr);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, each);
    for (const Point t : taps) {
        cairo_save(cr);
        cairo_translate(cr, off.width + t.x, off.height + t.y);
        cairo_mask(cr, drawn);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void popWithContentShadow(cairo_t* cr, const Layer& layer, const Layer::Presentation& p) {
    cairo_pattern_t* drawn = cairo_pop_group(cr);
    drawContentShadow(cr, layer, p, drawn);
    cairo_set_source(cr, drawn);
    cairo_paint(cr);
    cairo_pattern_destroy(drawn);
}

void drawBackgroundColour(cairo_t* cr, const Layer::Presentation& p) {
    if (p.backgroundColor.a <= 0) return;
    cairo_new_path(cr);
    roundedRect(cr, p.bounds, p.cornerRadius);
    source(cr, p.backgroundColor);
    cairo_fill(cr);
}

void drawBackground(cairo_t* cr, const Layer& layer, const Layer::Presentation& p) {
    drawBackgroundColour(cr, p);
    if (layer.contents()) cairoDrawImage(cr, *layer.contents(), p.bounds);
}

void drawBorder(cairo_t* cr, const Layer::Presentation& p) {
    if (p.borderWidth <= 0 || p.borderColor.a <= 0) return;
    double w = p.borderWidth;
    cairo_new_path(cr);
    roundedRect(cr, p.bounds.insetBy(w / 2, w / 2), std::max(0.0, p.cornerRadius - w / 2));
    cairo_set_line_width(cr, w);
    source(cr, p.borderColor);
    cairo_stroke(cr);
}

void clipToLayer(cairo_t* cr, const Layer& layer, const Layer::Presentation& p) {
    if (layer.masksToBounds()) {
        cairo_new_path(cr);
        roundedRect(cr, p.bounds, p.cornerRadius);
        cairo_clip(cr);
    }
    if (auto& mask = layer.mask()) {
        auto mp = mask->presentation();
        cairo_save(cr);
        cairo_translate(cr, p.bounds.x(), p.bounds.y());
        applyGeometry(cr, *mask, mp);
        cairo_new_path(cr);
        if (const BezierPath* outline = mask->outline()) {
            cairoAppendPath(cr, *outline);
        } else {
            roundedRect(cr, mp.bounds, mp.cornerRadius);
        }
        // The path stays in device space when the matrix is restored.
        cairo_restore(cr);
        cairo_clip(cr);
    }
}

void strokePartial(cairo_t* cr, const BezierPath& path, double from, double to) {
    auto polys = path.flatten(0.2);
    double total = 0;
    for (auto& poly : polys)
        for (size_t i = 1; i < poly.size(); ++i)
            total += std::hypot(poly[i].x - poly[i - 1].x, poly[i].y - poly[i - 1].y);
    if (total <= 0) return;
    double a = std::clamp(from, 0.0, 1.0) * total, b = std::clamp(to, 0.0, 1.0) * total;
    if (b <= a) return;
    double pos = 0;
    cairo_new_path(cr);
    for (auto& poly : polys) {
        bool drawing = false;
        for (size_t i = 1; i < poly.size(); ++i) {
            Point p0 = poly[i - 1], p1 = poly[i];
            double len = std::hypot(p1.x - p0.x, p1.y - p0.y);
            double s0 = pos, s1 = pos + len;
            pos = s1;
            if (s1 < a || s0 > b || len <= 0) {
                drawing = false;
                continue;
            }
            double t0 = std::max(0.0, (a - s0) / len), t1 = std::min(1.0, (b - s0) / len);
            Point q0{p0.x + (p1.x - p0.x) * t0, p0.y + (p1.y - p0.y) * t0};
            Point q1{p0.x + (p1.x - p0.x) * t1, p0.y + (p1.y - p0.y) * t1};
            if (!drawing) cairo_move_to(cr, q0.x, q0.y);
            cairo_line_to(cr, q1.x, q1.y);
            drawing = true;
        }
    }
    cairo_stroke(cr);
}

void paintGradientLayer(cairo_t* cr, const GradientLayer& layer, const Layer::Presentation& p) {
    const GradientLayer* g = &layer;
    {
        if (!g->colors().empty()) {
            Rect b = p.bounds;
            cairo_save(cr);
            cairo_new_path(cr);
            roundedRect(cr, b, p.cornerRadius);
            cairo_clip(cr);
            Point s = g->startPoint(), e = g->endPoint();
            cairo_pattern_t* pat = cairo_pattern_create_linear(b.x() + s.x * b.width(), b.y() + s.y * b.height(),
                                                               b.x() + e.x * b.width(), b.y() + e.y * b.height());
            auto& colors = g->colors();
            for (size_t i = 0; i < colors.size(); ++i) {
                double at = colors.size() > 1 ? double(i) / (colors.size() - 1) : 0;
                cairo_pattern_add_color_stop_rgba(pat, at, colors[i].r, colors[i].g, colors[i].b, colors[i].a);
            }
            cairo_set_source(cr, pat);
            cairo_paint(cr);
            cairo_pattern_destroy(pat);
            cairo_restore(cr);
        }
    }
}

void paintShapeLayer(cairo_t* cr, const ShapeLayer& layer, const Layer::Presentation& p) {
    const ShapeLayer* s = &layer;
    {
        if (!s->path()) return;
        const BezierPath& path = *s->path();
        if (s->fillColor().a > 0) {
            cairo_new_path(cr);
            cairoAppendPath(cr, path);
            source(cr, s->fillColor());
            cairo_fill(cr);
        }
        if (s->strokeColor().a > 0 && p.lineWidth > 0) {
            cairo_save(cr);
            cairo_set_line_width(cr, p.lineWidth);
            cairo_set_line_cap(cr, s->lineCap() == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                                   : s->lineCap() == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                                     : CAIRO_LINE_CAP_BUTT);
            cairo_set_line_join(cr, s->lineJoin() == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                    : s->lineJoin() == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                       : CAIRO_LINE_JOIN_MITER);
            source(cr, s->strokeColor());
            if (p.strokeStart <= 0 && p.strokeEnd >= 1) {
                cairo_new_path(cr);
                cairoAppendPath(cr, path);
                cairo_stroke(cr);
            } else {
                strokePartial(cr, path, p.strokeStart, p.strokeEnd);
            }
            cairo_restore(cr);
        }
    }
}

void drawIndicators(cairo_t* cr, const ScrollView& sv) {
    Color c = sv.indicatorStyle == ScrollIndicatorStyle::White ? Color::white(1, 0.6) : Color::black().withAlpha(0.35);
    for (Rect r : {sv.verticalIndicatorRect(), sv.horizontalIndicatorRect()}) {
        if (r.isEmpty()) continue;
        cairo_new_path(cr);
        roundedRect(cr, r, std::min(r.width(), r.height()) / 2);
        source(cr, c);
        cairo_fill(cr);
    }
}

// A view that draws a translucent colour over all of its bounds and nothing
// else.
bool plainTint(const View& o) {
    const Layer& l = *o.layer();
    if (typeid(o) != typeid(View) || !o.subviews().empty() || l.isHidden() || l.mask() || l.readsBehind() ||
        l.contents() || !l.sublayers().empty() || l.hasAnimations() || l.picture() || l.rowsPicture())
        return false;
    const Layer::Presentation p = l.presentation();
    return p.opacity >= 0.999 && p.transform.isIdentity() && p.cornerRadius <= 0 && p.borderWidth <= 0 &&
           p.shadowOpacity <= 0 && !p.flipping && p.backgroundColor.a > 0 && p.backgroundColor.a < 1;
}

// A view that draws nothing (a blurring view's empty content view).
bool drawsNothing(const View& v) {
    const Layer& l = *v.layer();
    if (l.isHidden()) return true;
    if (typeid(v) != typeid(View) || !v.subviews().empty() || !l.sublayers().empty() || l.contents() ||
        l.hasAnimations() || l.picture() || l.rowsPicture())
        return false;
    const Layer::Presentation p = l.presentation();
    return p.backgroundColor.a <= 0 && p.borderWidth <= 0 && p.shadowOpacity <= 0;
}

// The plain tint laid exactly over a blurring view and drawn right after its
// blur: its first subview that draws anything, or, when none does, its next
// sibling. Its colour is laid as the blur is put back, and its fill left out
// (the same pixels, one pass over them fewer: the bars' black).
struct TintOver {
    const View* view = nullptr;
    // What may be drawn between the blur and it: the blurring view's views
    // that draw nothing, and the blurring view itself.
    const View* blurring = nullptr;
};

// What one pass of drawing (the screen, a snapshot, a part of a picture)
// carries from one view's drawing to the next: the tint the last blur laid.
struct DrawPass {
    TintOver tintOver;
};

const View* tintOver(const VisualEffectView& v, const Layer::Presentation& p) {
    const Layer& l = *v.layer();
    if (!l.sublayers().empty() || l.mask() || p.opacity < 0.999 || p.backgroundColor.a > 0 || p.borderWidth > 0 ||
        p.cornerRadius > 0 || p.shadowOpacity > 0 || !p.transform.isIdentity())
        return nullptr;
    const auto& subs = v.subviews();
    size_t i = 0;
    while (i < subs.size() && drawsNothing(*subs[i])) ++i;
    if (i < subs.size()) return plainTint(*subs[i]) && subs[i]->frame() == p.bounds ? subs[i].get() : nullptr;
    const auto sup = v.superview();
    if (!sup) return nullptr;
    const auto& siblings = sup->subviews();
    for (size_t k = 0; k + 1 < siblings.size(); ++k)
        if (siblings[k].get() == &v) {
            const View& next = *siblings[k + 1];
            return plainTint(next) && next.frame() == v.frame() ? &next : nullptr;
        }
    return nullptr;
}

// Blurs what is drawn so far under the view's bounds and lays its tint over
// it, with the buffers and last result the view keeps (BackdropBlur).
void blurBehind(cairo_t* cr, const VisualEffectView& v, const Layer::Presentation& p, double scale, TintOver& laid) {
    laid = {};
    auto* blur = static_cast<BackdropBlur*>(v.blurBuffers().get());
    if (!blur) {
        auto made = std::make_shared<BackdropBlur>();
        blur = made.get();
        v.setBlurBuffers(std::move(made));
    }
    const Color t = v.tintColor();
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, p.bounds, p.cornerRadius);
    cairo_clip(cr);
    const View* over = tintOver(v, p);
    bool overLaid = false;
    const bool tinted = blur->draw(cr, p.bounds, std::max(1, static_cast<int>(v.blurRadius * scale / 3)), t,
                                   over ? over->layer()->presentation().backgroundColor : Color::clear(), &overLaid);
    cairo_restore(cr);
    if (overLaid) laid = {over, &v};
    if (tinted) return;
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, p.bounds, p.cornerRadius);
    cairo_set_source_rgba(cr, t.r, t.g, t.b, t.a);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Each kind of layer's and view's own drawing, into `cr`, within `pass`.
class CairoPainter final : public LayerPainter {
public:
    CairoPainter(cairo_t* cr, double scale, DrawPass& pass) : cr_(cr), scale_(scale), pass_(pass) {}
    void paintGradient(const GradientLayer& layer, const Layer::Presentation& p) override {
        paintGradientLayer(cr_, layer, p);
    }
    void paintShape(const ShapeLayer& layer, const Layer::Presentation& p) override { paintShapeLayer(cr_, layer, p); }
    void paintBlurBehind(const VisualEffectView& view, const Layer::Presentation& p) override {
        blurBehind(cr_, view, p, scale_, pass_.tintOver);
    }
    void paintIndicators(const ScrollView& view) override { drawIndicators(cr_, view); }

private:
    cairo_t* cr_;
    double scale_;
    DrawPass& pass_;
};

// What a pass of drawing carries down the tree of views and layers.
struct DrawContext {
    // The pass this drawing is part of.
    DrawPass* pass = nullptr;
    // Pixels per point of the target.
    double scale = 1;
    // While the screen (or a layer's picture) is drawn, each layer drawn
    // keeps where it was drawn (in points of the screen, or of the picture),
    // so that a later change to it redraws that area: the scale of that
    // drawing, 0 when the drawing is not kept (a snapshot).
    double recordScale = 0;
    // Drawing into a layer's picture: pictures are not drawn within
    // pictures.
    bool inPicture = false;
    // The layer whose picture is drawn into.
    const Layer* pictureOf = nullptr;
    // Whether layers with a picture are drawn from it (off: drawn as any
    // other, to compare with).
    bool picturesUsed = true;
    // While recording: the part of the screen (points) that the layers being
    // drawn can show in, within those above them that clip; none when none
    // clips. A layer keeps only what it drew there.
    std::optional<Rect> shownIn;
    // The damage of the window drawn, which keeps the layers drawn with
    // what lies behind them; none for a snapshot.
    Damage* damage = nullptr;

    bool recording() const { return recordScale > 0; }
    Rect shownPart(const Rect& area) const { return shownIn ? area.intersection(*shownIn) : area; }
    // The same drawing, kept nowhere (a snapshot of a view alone, or a view
    // drawn as any other though it has a picture).
    DrawContext unrecorded() const {
        DrawContext c = *this;
        c.recordScale = 0;
        c.inPicture = false;
        c.pictureOf = nullptr;
        c.shownIn.reset();
        c.damage = nullptr;
        return c;
    }
};

void drawLayer(cairo_t* cr, Layer& layer, const DrawContext& dc);

void drawSublayers(cairo_t* cr, const Layer& layer, const DrawContext& dc) {
    for (auto& sub : layer.sublayers()) drawLayer(cr, *sub, dc);
}

// Anywhere on the screen: for what cannot be placed.
const Rect kAnywhere{-1e7, -1e7, 2e7, 2e7};

// Where the layer itself draws (without sublayers and subviews) on the
// screen, in points, from the drawing's current matrix.
Rect ownScreenArea(cairo_t* cr, const Layer& layer, const Layer::Presentation& p, double s) {
    if (p.flipping) return kAnywhere;
    double pad = 1;
    if (p.shadowOpacity > 0) {
        const Size off = layer.shadowOffset();
        pad += layer.shadowRadius() + std::max(std::fabs(off.width), std::fabs(off.height));
    }
    const Rect r = layer.drawnArea(p).insetBy(-pad, -pad);
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (const Point q :
         {Point(r.minX(), r.minY()), Point(r.maxX(), r.minY()), Point(r.minX(), r.maxY()), Point(r.maxX(), r.maxY())}) {
        double x = q.x, y = q.y;
        cairo_user_to_device(cr, &x, &y);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return Rect(x0 / s, y0 / s, (x1 - x0) / s, (y1 - y0) / s);
}

// Keeps where a layer was drawn: its own area and, unless it clips them,
// its sublayers' and subviews' (as drawn last).
void recordDrawnArea(Layer& layer, Rect own, const View* view, const DrawContext& dc) {
    if (!layer.masksToBounds()) {
        auto add = [&](const Layer& sub) {
            const Rect a = sub.drawnScreenArea();
            if (!a.isEmpty()) own = own.unionWith(a);
        };
        for (const auto& sub : layer.sublayers()) add(*sub);
        if (view)
            for (const auto& sub : view->subviews()) add(*sub->layer());
    }
    layer.setDrawnScreenArea(own);
}

// A layer drawn with what lies behind it is kept by its window's damage.
void noteDrawnAsOne(Layer& layer, const DrawContext& dc) {
    if (dc.damage && layer.drawnAsOne()) dc.damage->noteDrawnAsOne(layer);
}

// The part of the target (whole pixels, device space) that the drawing can
// touch now: the clip's extents.
Rect clipPixels(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    return Rect(std::floor(x0), std::floor(y0), std::ceil(x1) - std::floor(x0), std::ceil(y1) - std::floor(y0));
}

// Device positions this close to a whole pixel are on it (what the sums of
// positions and offsets leave over).
constexpr double kNearlyWhole = 1e-6;

// The whole pixels (device space) inside a rectangle of the current user
// space, which must not be turned: those a fill of it covers whole.
Rect pixelsInside(cairo_t* cr, const Rect& r) {
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    const double cx0 = std::ceil(std::min(x0, x1) - kNearlyWhole), cy0 = std::ceil(std::min(y0, y1) - kNearlyWhole);
    const double cx1 = std::floor(std::max(x0, x1) + kNearlyWhole), cy1 = std::floor(std::max(y0, y1) + kNearlyWhole);
    if (cx1 <= cx0 || cy1 <= cy0) return {};
    return Rect(cx0, cy0, cx1 - cx0, cy1 - cy0);
}

// The part of a layer's bounds its rounded corners leave whole: the larger
// of the full height between the left and right corners and the full width
// between the top and bottom ones.
Rect insideCorners(const Layer::Presentation& p) {
    const double radius = std::min({p.cornerRadius, p.bounds.width() / 2, p.bounds.height() / 2});
    if (radius <= 0) return p.bounds;
    return p.bounds.width() >= p.bounds.height() ? p.bounds.insetBy(radius, 0) : p.bounds.insetBy(0, radius);
}

// The whole pixels (device space) that `view`, drawn next in the current
// user space (its superview's), paints with an opaque background before
// anything else shows there: its own, or for a clear view one of its
// subviews' (a few levels down). A view that says it is opaque paints all
// of its bounds (the player's picture, black around it). What lies under
// them need not be drawn. Empty when there are none.
Rect opaquePixels(cairo_t* cr, const View& view, int depth = 0) {
    const Layer& layer = *view.layer();
    if (layer.isHidden() || layer.mask() || layer.readsBehind()) return {};
    const Layer::Presentation p = layer.presentation();
    if (p.opacity < 0.999 || p.flipping || !p.transform.isIdentity()) return {};
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0) return {};
    if (p.backgroundColor.a >= 1 || view.isOpaque())
        return pixelsInside(cr, layerRectToSuperlayer(layer, insideCorners(p)));
    constexpr int kDeepest = 3;
    if (depth >= kDeepest || p.backgroundColor.a > 0 || layer.contents() || view.subviews().empty()) return {};
    cairo_save(cr);
    applyGeometry(cr, layer, p);
    const Rect kept = layer.masksToBounds() ? pixelsInside(cr, insideCorners(p)) : Rect();
    Rect best;
    for (const auto& sub : view.subviews()) {
        Rect o = opaquePixels(cr, *sub, depth + 1);
        if (layer.masksToBounds()) o = o.intersection(kept);
        if (o.width() * o.height() > best.width() * best.height()) best = o;
    }
    cairo_restore(cr);
    return best;
}

// The first of `v`'s subviews to draw: the last one whose opaque background
// hides the whole area being drawn, or none when no subview does (then `v`
// and all its subviews are drawn). A new picture under the opaque player's
// view does not draw the page beneath it again.
std::optional<size_t> coveringSubview(cairo_t* cr, const View& v) {
    const auto& subviews = v.subviews();
    if (subviews.empty()) return std::nullopt;
    const Rect area = clipPixels(cr);
    if (area.isEmpty()) return std::nullopt;
    for (size_t i = subviews.size(); i-- > 0;)
        if (opaquePixels(cr, *subviews[i]).contains(area)) return i;
    return std::nullopt;
}

// Draws the view's background where no subview's opaque background hides
// it: not at all when one hides all of it that the drawing can touch, only
// around one that hides most of it.
void drawBackgroundUnhidden(cairo_t* cr, const View& v, const Layer& layer, const Layer::Presentation& p) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (p.backgroundColor.a <= 0 || v.subviews().empty() || m.xy != 0 || m.yx != 0) {
        drawBackground(cr, layer, p);
        return;
    }
    double x0 = p.bounds.minX(), y0 = p.bounds.minY(), x1 = p.bounds.maxX(), y1 = p.bounds.maxY();
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    Rect touched(std::floor(std::min(x0, x1) + kNearlyWhole), std::floor(std::min(y0, y1) + kNearlyWhole), 0, 0);
    touched.size = {std::ceil(std::max(x0, x1) - kNearlyWhole) - touched.x(),
                    std::ceil(std::max(y0, y1) - kNearlyWhole) - touched.y()};
    touched = touched.intersection(clipPixels(cr));
    Rect hidden;
    for (const auto& sub : v.subviews()) {
        const Rect o = opaquePixels(cr, *sub).intersection(touched);
        if (o.width() * o.height() > hidden.width() * hidden.height()) hidden = o;
    }
    Layer::Presentation unpainted = p;
    unpainted.backgroundColor = Color::clear();
    if (touched.isEmpty() || hidden == touched) {
        drawBackground(cr, layer, unpainted);
        return;
    }
    if (hidden.width() * hidden.height() < 0.5 * touched.width() * touched.height()) {
        drawBackground(cr, layer, p);
        return;
    }
    // The colour around the hidden part (cut on whole pixels, so exactly),
    // then the contents over all of it as before.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, touched.x(), touched.y(), touched.width(), touched.height());
    cairo_rectangle(cr, hidden.x(), hidden.y(), hidden.width(), hidden.height());
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_matrix(cr, &m);
    drawBackgroundColour(cr, p);
    cairo_restore(cr);
    drawBackground(cr, layer, unpainted);
}

// Where a view is drawn: in place (in its superview's space), at the
// origin (a snapshot of it alone), or at the origin into its own picture.
enum class Place { InPlace, AtOrigin, IntoPicture };

void drawViewImpl(cairo_t* cr, View& v, const DrawContext& dc, Place place);

// A view with a picture moves by whole pixels, so that its picture, put on
// whole pixels, shows what drawing it there would.
void snapToPixels(cairo_t* cr, const Layer::Presentation& p) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0) return;
    double x = p.bounds.x(), y = p.bounds.y();
    cairo_user_to_device(cr, &x, &y);
    m.x0 += std::round(x) - x;
    m.y0 += std::round(y) - y;
    cairo_set_matrix(cr, &m);
}

// A layer's picture: its surface and what it was drawn for.
struct PictureSurface {
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;
    Color background;
    double cornerRadius = 0, borderWidth = 0;
    Color borderColor;
    const Image* contents = nullptr;
    bool clips = false;
    // What the view draws beyond its bounds (empty when nothing): it is not
    // in the picture, so the picture is used only where that part lies off
    // the screen (a tab bar's last item a point wider than the screen, a
    // header's picture reaching below it).
    Rect beyond;
    ~PictureSurface() {
        if (surface) cairo_surface_destroy(surface);
    }
    bool drawnFor(const Layer& layer, const Layer::Presentation& p, int w, int h) const {
        return surface && width == w && height == h && background == p.backgroundColor &&
               cornerRadius == p.cornerRadius && borderWidth == p.borderWidth && borderColor == p.borderColor &&
               contents == layer.contents().get() && clips == layer.masksToBounds();
    }
};

void growArea(Rect& area, const Rect& more) {
    if (more.isEmpty()) return;
    area = area.isEmpty() ? more : area.unionWith(more);
}

// Whether `layer` lies in `holder` (not itself), through pictures in
// between too.
bool liesIn(const Layer& layer, const Layer& holder) {
    for (const Layer* at = pictureHolderOf(layer); at; at = pictureHolderOf(*at))
        if (at == &holder) return true;
    return false;
}

// Adds a rectangle to rectangles drawn apart, joined with those it meets.
void addApart(std::vector<Rect>& parts, Rect r) {
    if (r.isEmpty()) return;
    for (bool joined = true; joined;) {
        joined = false;
        for (auto it = parts.begin(); it != parts.end(); ++it)
            if (it->intersects(r)) {
                r = r.unionWith(*it);
                parts.erase(it);
                joined = true;
                break;
            }
    }
    parts.push_back(r);
}

void rowsPicturesDrawnWith(const Layer& holder, LayerPicture& picture);

// Draws again into the picture what changed in it since it was drawn, each
// part apart (a turning spinner and a row far from it).
void updatePicture(View& v, Layer& layer, LayerPicture& picture, PictureSurface& ps, double scale) {
    bool whole = picture.whole;
    std::vector<Rect> parts;
    addApart(parts, picture.dirty);
    auto add = [&](const Layer& l) {
        const auto now = layerAreaWithin(l, layer);
        if (!now) return false;
        addApart(parts, *now);
        return true;
    };
    if (!whole) {
        for (const auto& weak : picture.changed) {
            auto l = weak.lock();
            if (l && !add(*l)) {
                whole = true;
                break;
            }
        }
    }
    if (!whole) {
        // What moves by an animation inside it (a spinner), where it was
        // drawn and where it is now.
        for (const auto& l : layersWithRunningAnimations()) {
            if (l.get() == &layer || !liesIn(*l, layer)) continue;
            addApart(parts, l->drawnScreenArea());
            if (!add(*l)) {
                whole = true;
                break;
            }
        }
    }
    if (!whole) {
        // What reads the picture behind it (a blur, a shadow) is drawn again
        // whole where a part touches it.
        const std::vector<Layer*> drawnAsOne = v.window() ? v.window()->damage().layersDrawnAsOne()
                                                          : std::vector<Layer*>();
        for (bool grown = true; grown && !whole;) {
            grown = false;
            for (const Layer* l : drawnAsOne) {
                if (!liesIn(*l, layer)) continue;
                const auto at = layerAreaWithin(*l, layer);
                if (!at) {
                    whole = true;
                    break;
                }
                if (at->isEmpty()) continue;
                for (const Rect& part : parts) {
                    if (!part.intersects(*at) || part.contains(*at)) continue;
                    const Rect wider = part.unionWith(*at);
                    if (wider == part) continue;
                    addApart(parts, wider);
                    grown = true;
                    break;
                }
                if (grown) break;
            }
        }
    }
    picture.whole = false;
    picture.dirty = Rect();
    picture.changed.clear();
    std::vector<Rect> pixels;
    if (whole) {
        pixels.emplace_back(0, 0, ps.width, ps.height);
    } else {
        for (const Rect& part : parts) {
            const Rect px = Renderer::pixelArea(part, scale, ps.width, ps.height);
            if (!px.isEmpty()) pixels.push_back(px);
        }
    }
    for (const Rect& px : pixels) {
        cairo_t* k = cairo_create(ps.surface);
        cairo_rectangle(k, px.x(), px.y(), px.width(), px.height());
        cairo_clip(k);
        cairo_set_operator(k, CAIRO_OPERATOR_CLEAR);
        cairo_paint(k);
        cairo_set_operator(k, CAIRO_OPERATOR_OVER);
        cairo_scale(k, scale, scale);
        {
            PictureDecoder::Target target(scale, layer.weak_from_this());
            DrawPass pass;
            DrawContext into;
            into.pass = &pass;
            into.scale = into.recordScale = scale;
            into.inPicture = true;
            into.pictureOf = &layer;
            into.damage = v.window() ? &v.window()->damage() : nullptr;
            drawViewImpl(k, v, into, Place::IntoPicture);
        }
        cairo_destroy(k);
    }
    if (!pixels.empty()) cairo_surface_flush(ps.surface);
    rowsPicturesDrawnWith(layer, picture);
}

// What the view draws beyond its bounds (empty when nothing), which its
// picture leaves out; none when that part shows on the screen where the
// view is (or cannot be told), so that the view cannot be drawn from a
// picture.
std::optional<Rect> pictureLeavesOut(View& v, Layer& layer, const Layer::Presentation& p) {
    if (layer.masksToBounds()) return Rect();
    // Only what lies within the view fits in its picture: what it draws
    // beyond must lie off the screen where the view is.
    const auto extent = layerDrawnExtent(layer, &v);
    if (!extent) return std::nullopt;
    if (p.bounds.insetBy(-1, -1).contains(*extent)) return Rect();
    if (!v.window()) return std::nullopt;
    const Rect screen = Application::shared().screenBounds();
    const Rect frame = v.window()->frame();
    const Rect shown = v.convertRect(*extent, nullptr).offsetBy(frame.x(), frame.y()).intersection(screen);
    const Rect within = v.convertRect(p.bounds, nullptr).offsetBy(frame.x(), frame.y());
    if (!shown.isEmpty() && !within.insetBy(-1, -1).contains(shown)) return std::nullopt;
    return *extent;
}

// The view's picture surface, made anew when it is missing or was drawn for
// another size or look; null when the view cannot be drawn from a picture
// (what it draws reaches beyond it).
PictureSurface* pictureSurface(View& v, Layer& layer, const Layer::Presentation& p, double scale) {
    const int w = static_cast<int>(std::ceil(p.bounds.width() * scale - kNearlyWhole));
    const int h = static_cast<int>(std::ceil(p.bounds.height() * scale - kNearlyWhole));
    if (w <= 0 || h <= 0) return nullptr;
    LayerPicture& picture = *layerPicture(layer);
    auto* ps = static_cast<PictureSurface*>(picture.pixels.get());
    if (!ps || !ps->drawnFor(layer, p, w, h)) {
        const auto beyond = pictureLeavesOut(v, layer, p);
        if (!beyond) return nullptr;
        auto made = std::make_shared<PictureSurface>();
        made->beyond = *beyond;
        made->surface = createPictureSurface(w, h);
        made->width = w;
        made->height = h;
        made->background = p.backgroundColor;
        made->cornerRadius = p.cornerRadius;
        made->borderWidth = p.borderWidth;
        made->borderColor = p.borderColor;
        made->contents = layer.contents().get();
        made->clips = layer.masksToBounds();
        ps = made.get();
        picture.pixels = std::move(made);
        picture.whole = true;
    }
    return ps;
}

// Whether what the picture's view draws beyond its bounds lies off the
// screen where the view is drawn now (a page that slides may bring it on).
bool beyondOffScreen(cairo_t* cr, const PictureSurface& ps, const Layer::Presentation& p, double scale) {
    if (ps.beyond.isEmpty()) return true;
    auto onScreen = [&](const Rect& r) {
        double x1 = r.x(), y1 = r.y(), x2 = r.maxX(), y2 = r.maxY();
        cairo_user_to_device(cr, &x1, &y1);
        cairo_user_to_device(cr, &x2, &y2);
        return Rect(x1 / scale, y1 / scale, (x2 - x1) / scale, (y2 - y1) / scale);
    };
    const Rect shown = onScreen(ps.beyond).intersection(Application::shared().screenBounds());
    return shown.isEmpty() || onScreen(p.bounds).insetBy(-1, -1).contains(shown);
}

bool drawFromPicture(cairo_t* cr, View& v, Layer& layer, const Layer::Presentation& p, const DrawContext& dc) {
    const double scale = dc.scale;
    if (!dc.picturesUsed || dc.inPicture || !dc.recording() || !p.transform.isIdentity() || p.flipping ||
        p.shadowOpacity > 0 || layer.mask())
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || std::fabs(m.xx - scale) > 1e-9 || std::fabs(m.yy - scale) > 1e-9) return false;
    PictureSurface* ps = pictureSurface(v, layer, p, scale);
    if (!ps || !beyondOffScreen(cr, *ps, p, scale)) return false;
    const auto held = layerPicture(layer);
    LayerPicture& picture = *held;
    const int w = ps->width, h = ps->height;
    updatePicture(v, layer, picture, *ps, scale);
    double x = p.bounds.x(), y = p.bounds.y();
    cairo_user_to_device(cr, &x, &y);
    x = std::round(x);
    y = std::round(y);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, ps->surface, x, y);
    if (p.opacity < 0.999) {
        cairo_paint_with_alpha(cr, p.opacity);
    } else {
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    picture.onScreen = true;
    picture.screenOrigin = {x / scale, y / scale};
    layer.setDrawnScreenArea(dc.shownPart(Rect(x / scale, y / scale, w / scale, h / scale)));
    v.clearNeedsDisplay();
    return true;
}

// --- A clear list's rows as a picture of their own -------------------------
//
// A clear scroll view holding views that blur what lies behind them (a
// list's day headers) over what is not one colour (a striped picture)
// cannot have its pixels moved on the screen. What else it holds (its rows)
// is drawn as one clear picture, put over what lies behind the scroll view,
// and the blurring views are drawn after it, so that they blur the rows and
// what lies behind them. The picture is kept by the scroll view's layer
// (Layer::rowsPicture), one for every drawer, and freed with it, when its
// view leaves its window and when the scroll view is drawn otherwise (its
// headers gone): a scroll moves its pixels, and only what the move
// uncovered or what changed in it is drawn into it again. Drawn whole or in
// part, from the kept picture or into a group made for the drawing, the
// rows are put down the same way, so that a part drawn equals the whole.

struct RowsPicture {
    explicit RowsPicture(const Layer& l) : tracker(l) {}
    RowsPicture(const RowsPicture&) = delete;
    RowsPicture& operator=(const RowsPicture&) = delete;
    cairo_surface_t* surface = nullptr;
    // Its pixels are all to be drawn (made, or moved to another place).
    bool stale = true;
    // The layer in whose picture it was last drawn (none: on the screen).
    std::weak_ptr<const Layer> drawnIn;
    // The pixels of the screen it covers, at `scale`.
    Rect pixels;
    double scale = 0;
    // The scroll view's bounds origin it shows.
    Point origin;
    // What changed in it since it was drawn (growing to what is drawn as
    // one in it alone).
    RedrawTracker tracker;
    ~RowsPicture() {
        if (surface) cairo_surface_destroy(surface);
    }
};

RowsPicture* rowsPictureOf(const Layer& layer) { return static_cast<RowsPicture*>(layer.rowsPicture().get()); }

// After a layer's picture was drawn again where it changed: the rows'
// pictures last drawn in it hold every change of their rows too (each
// change in the page is drawn again in its picture, the rows' part into
// theirs), so what the screen noted meanwhile (the page sliding, the
// changes in it) is not theirs to draw again; a change with no known place
// still is.
void rowsPicturesDrawnWith(const Layer& holder, LayerPicture& picture) {
    auto& lists = picture.rowsDrawnIn;
    std::erase_if(lists, [&](const std::weak_ptr<const Layer>& held) {
        const auto list = held.lock();
        RowsPicture* rp = list ? rowsPictureOf(*list) : nullptr;
        if (!rp || rp->drawnIn.lock().get() != &holder) return true;
        const Redraw noted = rp->tracker.pending();
        if (!noted.needed || !noted.whole) rp->tracker.drawn(noted);
        return false;
    });
}

bool holdsBlur(const View& v) {
    if (v.layer()->readsBehind()) return true;
    return std::any_of(v.subviews().begin(), v.subviews().end(), [](const auto& sub) { return holdsBlur(*sub); });
}

// For a view drawn in place (after its geometry is applied): which of its
// subviews hold a blur, when it is a clear scroll view on whole pixels, one
// does (a header smaller than half of it) and one other (a row) does not,
// and no other subview drawn after one lies over it; none otherwise (it is
// drawn as any other view: a pager whose pages hold blurs keeps no
// picture).
std::optional<std::vector<bool>> blurringSubviews(cairo_t* cr, const View& v, const Layer& layer,
                                                  const Layer::Presentation& p) {
    if (!dynamic_cast<const ScrollView*>(&v) || !layer.masksToBounds() || p.backgroundColor.a > 0 || layer.contents() ||
        p.borderWidth > 0 || p.cornerRadius > 0 || p.shadowOpacity > 0 || layer.mask() || p.opacity < 0.999 ||
        p.flipping)
        return std::nullopt;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0) return std::nullopt;
    double x0 = p.bounds.minX(), y0 = p.bounds.minY(), x1 = p.bounds.maxX(), y1 = p.bounds.maxY();
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    for (const double d : {x0, y0, x1, y1})
        if (std::fabs(d - std::round(d)) > kNearlyWhole) return std::nullopt;
    const auto& subs = v.subviews();
    std::vector<bool> blurs(subs.size());
    bool any = false, rows = false;
    const double half = p.bounds.width() * p.bounds.height() / 2;
    for (size_t i = 0; i < subs.size(); ++i) {
        if (subs[i]->isHidden()) continue;
        blurs[i] = holdsBlur(*subs[i]);
        (blurs[i] ? any : rows) = true;
        // A header or a bar over the rows, not a page of a pager.
        if (blurs[i] && subs[i]->frame().width() * subs[i]->frame().height() >= half) return std::nullopt;
    }
    if (!any || !rows) return std::nullopt;
    for (size_t j = 0; j < subs.size(); ++j) {
        if (blurs[j] || subs[j]->isHidden()) continue;
        for (size_t i = 0; i < j; ++i)
            if (blurs[i] && subs[i]->frame().intersects(subs[j]->frame())) return std::nullopt;
    }
    return blurs;
}

// Puts down the kept picture of a scroll view's rows (`cr` in its space,
// clipped to it), drawing into it first what changed; false when the
// drawing keeps no picture (a snapshot, the pictures ignored, another
// drawer's scale).
//
// Drawn into a page's picture, the rows' picture lies in the page
// picture's pixels, which are the screen's where the page at rest lies at
// the screen's origin: the rows drawn there once (the first answer of a
// page kept at rest, a page got ready before it slides in) are moved by
// the first scroll that drops the page's picture. Inside a page's picture
// what changed is the part of the page being drawn again (the page's
// picture is told of every change in it), so that part is drawn into the
// rows' picture; the screen's changes it reads otherwise are where the
// page was on the screen, not where its picture lies.
bool putRowsPicture(cairo_t* cr, Layer& layer, const Layer::Presentation& p, const DrawContext& dc,
                    const std::function<void(cairo_t*)>& drawRows) {
    if (!dc.recording() || !dc.picturesUsed) return false;
    const Rect px = pixelsInside(cr, p.bounds);
    if (px.isEmpty()) return false;
    RowsPicture* rp = rowsPictureOf(layer);
    if (rp && rp->scale != dc.scale) return false;
    if (!rp) {
        auto made = std::make_shared<RowsPicture>(layer);
        made->scale = dc.scale;
        rp = made.get();
        layer.setRowsPicture(std::move(made));
    }
    if (!rp->surface || rp->pixels.size != px.size) {
        if (rp->surface) cairo_surface_destroy(rp->surface);
        rp->surface = createPictureSurface(static_cast<int>(px.width()), static_cast<int>(px.height()));
        rp->stale = true;
    }
    if (rp->pixels.origin != px.origin || rp->origin != p.bounds.origin) rp->stale = true;
    if (rp->stale) rp->tracker.invalidate();
    rp->pixels = px;
    rp->origin = p.bounds.origin;
    const Redraw redraw = rp->tracker.pending();
    // Inside a page's picture only its own pixels drawn for something else
    // make it draw them all: a change of the screen with no known place is
    // the page picture's to draw where it lies.
    const bool whole = dc.inPicture ? rp->stale : redraw.needed && redraw.whole;
    std::vector<Rect> parts;
    if (whole) {
        parts.push_back(px);
    } else if (dc.inPicture) {
        const Rect drawn = clipPixels(cr).intersection(px);
        if (!drawn.isEmpty()) parts.push_back(drawn);
    } else if (redraw.needed) {
        for (const Rect& part : redraw.parts.empty() ? std::vector<Rect>{redraw.area} : redraw.parts) {
            const Rect r = Renderer::pixelArea(part, dc.scale, static_cast<int>(px.maxX()), static_cast<int>(px.maxY()))
                               .intersection(px);
            if (!r.isEmpty()) parts.push_back(r);
        }
    }
    if (!parts.empty()) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        // Drawn in the screen's pixels: the picture's first pixel is the
        // scroll view's first on the screen.
        cairo_surface_set_device_offset(rp->surface, -px.x(), -px.y());
        for (const Rect& part : parts) {
            cairo_t* k = cairo_create(rp->surface);
            cairo_rectangle(k, part.x(), part.y(), part.width(), part.height());
            cairo_clip(k);
            cairo_set_operator(k, CAIRO_OPERATOR_CLEAR);
            cairo_paint(k);
            cairo_set_operator(k, CAIRO_OPERATOR_OVER);
            cairo_set_matrix(k, &m);
            clipToLayer(k, layer, p);
            drawRows(k);
            cairo_destroy(k);
        }
        cairo_surface_set_device_offset(rp->surface, 0, 0);
        cairo_surface_flush(rp->surface);
    }
    if (whole) rp->stale = false;
    // A part of a page's picture drawn while the screen had a change with
    // no known place leaves it all to draw when it is next drawn on the
    // screen.
    if (redraw.needed && (whole || !redraw.whole)) rp->tracker.drawn(redraw);
    rp->drawnIn = dc.inPicture && dc.pictureOf ? dc.pictureOf->weak_from_this() : std::weak_ptr<const Layer>();
    if (LayerPicture* held = dc.inPicture && dc.pictureOf ? dc.pictureOf->picture().get() : nullptr) {
        auto& lists = held->rowsDrawnIn;
        const bool listed = std::any_of(lists.begin(), lists.end(),
                                        [&](const std::weak_ptr<const Layer>& l) { return l.lock().get() == &layer; });
        if (!listed) lists.push_back(layer.weak_from_this());
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, rp->surface, px.x(), px.y());
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

// Draws a clear scroll view holding blurring views (`blurs`): its rows put
// down as one clear picture, then the blurring views and its indicators.
void drawRowsApart(cairo_t* cr, View& v, Layer& layer, const Layer::Presentation& p, const DrawContext& dc,
                   const DrawContext& inside, const std::vector<bool>& blurs) {
    const auto subs = v.subviews();
    CairoPainter painter(cr, dc.scale, *dc.pass);
    v.paintBehindContent(painter, p);
    cairo_save(cr);
    clipToLayer(cr, layer, p);
    auto drawRows = [&](cairo_t* k) {
        CairoContext ctx(k, dc.scale);
        cairo_save(k);
        v.drawRect(ctx, p.bounds);
        cairo_restore(k);
        v.setDrewNothing(!ctx.drewAnything());
        drawSublayers(k, layer, inside);
        for (size_t i = 0; i < subs.size(); ++i)
            if (!blurs[i]) drawViewImpl(k, *subs[i], inside, Place::InPlace);
    };
    if (!putRowsPicture(cr, layer, p, dc, drawRows)) {
        cairo_push_group(cr);
        drawRows(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
    v.clearNeedsDisplay();
    for (size_t i = 0; i < subs.size(); ++i)
        if (blurs[i]) drawViewImpl(cr, *subs[i], inside, Place::InPlace);
    v.paintOverContent(painter);
    cairo_restore(cr);
}

void drawViewImpl(cairo_t* cr, View& v, const DrawContext& context, Place place) {
    // A tint whose colour the blur beneath it laid: its fill is left out.
    // Anything else drawn first (but the blurring view's empty views) and
    // it is drawn as any view.
    bool tintLaid = false;
    TintOver& tintOver = context.pass->tintOver;
    if (tintOver.view) {
        if (&v == tintOver.view) {
            tintLaid = true;
            tintOver = {};
        } else if (!(v.superview().get() == tintOver.blurring && drawsNothing(v))) {
            tintOver = {};
        }
    }
    Layer& layer = *v.layer();
    if (layer.isHidden()) return;
    Layer::Presentation p = layer.presentation();
    if (tintLaid) p.backgroundColor = Color::clear();
    if (p.opacity <= 0.001) return;
    const bool inPlace = place == Place::InPlace;
    if (inPlace && !invertible(p)) return;
    // A view drawn on its own (a snapshot) is not where it is on the screen;
    // nor is what lies in a view drawn from a picture when the picture is
    // not used (its layers keep where they lie in the picture).
    const bool pictured = inPlace && layer.picture();
    std::optional<PictureDecoder::Target> offScreen;
    std::optional<DrawContext> unrecorded;
    if (place == Place::AtOrigin || (pictured && !context.picturesUsed)) {
        offScreen.emplace(0, std::weak_ptr<Layer>());
        unrecorded = context.unrecorded();
    }
    const DrawContext& dc = unrecorded ? *unrecorded : context;
    const double scale = dc.scale;
    noteDrawnAsOne(layer, dc);
    cairo_save(cr);
    if (!inPlace) {
        cairo_translate(cr, -p.bounds.x(), -p.bounds.y());
    } else {
        applyGeometry(cr, layer, p);
        if (pictured) {
            snapToPixels(cr, p);
            if (drawFromPicture(cr, v, layer, p, dc)) {
                cairo_restore(cr);
                return;
            }
            // A picture at rest that cannot be put down (turned, or what
            // the view draws reaches beyond it) is dropped: the view is
            // drawn on the screen, and what lies in it keeps its place
            // there.
            if (dc.recording() && !dc.inPicture)
                if (auto held = layerPicture(layer); held && held->atRest) setLayerPicture(layer, nullptr);
        }
    }
    // A clear window paints nothing of its own: where it is drawn is where
    // its views are.
    const Rect own = dc.recording() && !paintsOnlyItsViews(layer, &v)
                         ? dc.shownPart(ownScreenArea(cr, layer, p, dc.recordScale))
                         : Rect();
    bool clips = layer.masksToBounds();
    // What it holds shows within it alone.
    DrawContext inside = dc;
    if (clips && dc.recording()) inside.shownIn = own;
    if (clips || v.subviews().empty()) {
        double x1, y1, x2, y2;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        Rect clip{x1, y1, x2 - x1, y2 - y1};
        double pad = p.shadowOpacity > 0 ? layer.shadowRadius() * 2 + 20 : 0;
        if (!p.bounds.insetBy(-pad - 1, -pad - 1).intersects(clip)) {
            cairo_restore(cr);
            v.clearNeedsDisplay();
            return;
        }
    }
    if (inPlace) {
        if (const auto blurs = blurringSubviews(cr, v, layer, p)) {
            drawRowsApart(cr, v, layer, p, dc, inside, *blurs);
            cairo_restore(cr);
            if (dc.recording()) recordDrawnArea(layer, own, &v, dc);
            return;
        }
        // Drawn otherwise (its blurring views gone): what it kept of its
        // rows goes. On the screen it is drawn again whole, so that no part
        // of it stays as the picture put it down.
        if (dc.recording() && layer.rowsPicture()) {
            layer.setRowsPicture(nullptr);
            if (!dc.inPicture) noteLayerChange(layer);
        }
    }
    // A subview that hides the whole area: what the view and its earlier
    // subviews would draw there is not drawn.
    const std::optional<size_t> covered = coveringSubview(cr, v);
    // A picture is drawn opaque; it is put with the view's opacity.
    bool group = p.opacity < 0.999 && place != Place::IntoPicture;
    if (group) {
        // The group's surface covers only what the view draws, not the
        // whole screen.
        if (auto extent = layerDrawnExtent(layer, &v)) {
            cairo_new_path(cr);
            cairo_rectangle(cr, extent->x(), extent->y(), extent->width(), extent->height());
            cairo_clip(cr);
        }
        cairo_push_group(cr);
    }
    CairoPainter painter(cr, scale, *dc.pass);
    if (!covered) v.paintBehindContent(painter, p);
    const bool contentShadow = p.shadowOpacity > 0;
    if (contentShadow) {
        cairo_save(cr);
        if (auto extent = layerDrawnExtent(layer, &v)) {
            cairo_new_path(cr);
            cairo_rectangle(cr, extent->x(), extent->y(), extent->width(), extent->height());
            cairo_clip(cr);
        }
        cairo_push_group(cr);
    }
    if (!covered) drawBackgroundUnhidden(cr, v, layer, p);
    cairo_save(cr);
    clipToLayer(cr, layer, p);
    if (!covered) {
        CairoContext ctx(cr, scale);
        cairo_save(cr);
        v.drawRect(ctx, p.bounds);
        cairo_restore(cr);
        v.setDrewNothing(!ctx.drewAnything());
        drawSublayers(cr, layer, inside);
    } else {
        v.setDrewNothing(false);
    }
    v.clearNeedsDisplay();
    const auto& subviews = v.subviews();
    for (size_t i = covered.value_or(0); i < subviews.size(); ++i)
        drawViewImpl(cr, *subviews[i], inside, Place::InPlace);
    v.paintOverContent(painter);
    cairo_restore(cr);
    drawBorder(cr, p);
    if (contentShadow) {
        popWithContentShadow(cr, layer, p);
        cairo_restore(cr);
    }
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, p.opacity);
    }
    cairo_restore(cr);
    // A picture's own layer keeps where the picture was put on the screen.
    if (dc.recording() && place != Place::IntoPicture) recordDrawnArea(layer, own, &v, dc);
}

double screenScale(double scale) { return scale > 0 ? scale : Device::screenScale(); }

ImagePtr imageFromSurface(cairo_surface_t* s, double scale) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride), w,
                    px.begin() + static_cast<long>(y) * w);
    return Image::fromPixels(w, h, std::move(px), scale);
}

}  // namespace

namespace {

// Draws a plain layer (and its sublayers) in its superlayer's coordinates.
void drawLayer(cairo_t* cr, Layer& layer, const DrawContext& dc) {
    if (layer.isHidden()) return;
    noteDrawnAsOne(layer, dc);
    Layer::Presentation p = layer.presentation();
    if (p.opacity <= 0.001 || !invertible(p)) return;
    cairo_save(cr);
    applyGeometry(cr, layer, p);
    const Rect own = dc.recording() ? dc.shownPart(ownScreenArea(cr, layer, p, dc.recordScale)) : Rect();
    bool group = p.opacity < 0.999;
    if (group) cairo_push_group(cr);
    const bool contentShadow = p.shadowOpacity > 0;
    if (contentShadow) cairo_push_group(cr);
    drawBackground(cr, layer, p);
    cairo_save(cr);
    clipToLayer(cr, layer, p);
    CairoPainter painter(cr, dc.scale, *dc.pass);
    layer.paintContent(painter, p);
    drawSublayers(cr, layer, dc);
    cairo_restore(cr);
    drawBorder(cr, p);
    if (contentShadow) {
        popWithContentShadow(cr, layer, p);
    }
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, p.opacity);
    }
    cairo_restore(cr);
    if (dc.recording()) recordDrawnArea(layer, own, nullptr, dc);
}

}  // namespace

void Renderer::prepare(View& view, double scale, double seconds) {
    scale = screenScale(scale);
    view.layoutIfNeeded();
    Layer& layer = *view.layer();
    if (!layerPicture(layer) || !view.window()) return;
    const Layer::Presentation p = layer.presentation();
    // What was added to it since its picture was made (a player moved into
    // a screen kept at rest) may reach beyond it: checked again.
    if (auto* made = static_cast<PictureSurface*>(layerPicture(layer)->pixels.get())) {
        const auto beyond = pictureLeavesOut(view, layer, p);
        if (!beyond) {
            // Drawn in place: a picture at rest is dropped, a moving one
            // made anew (and refused) at its next frame.
            if (auto held = layerPicture(layer); held->atRest) {
                setLayerPicture(layer, nullptr);
            } else {
                held->pixels.reset();
            }
            return;
        }
        made->beyond = *beyond;
    }
    PictureSurface* ps = pictureSurface(view, layer, p, scale);
    if (!ps) return;
    // Outside the frames: what a frame would leave to the pool is done now.
    const PictureDecoder::OutsideFrame outside;
    // Drawn once: the pictures not decoded yet go to the pool together and
    // are waited for, then their places are drawn again.
    updatePicture(view, layer, *layerPicture(layer), *ps, scale);
    if (PictureDecoder::pending() == 0) return;
    PictureDecoder::finishPending(seconds);
    if (auto picture = layerPicture(layer)) updatePicture(view, layer, *picture, *ps, scale);
}

namespace {

// The rectangle of the screen (points) where `layer`'s bounds (or a part of
// them) show, through the layers it lies in (cut by those that clip); none
// when it is turned, translucent, masked, inside a picture or not on a
// shown window.
std::optional<Rect> plainScreenRect(const Layer& layer, std::optional<Rect> part = std::nullopt) {
    Rect r = part.value_or(layer.bounds());
    const Layer* at = &layer;
    for (int depth = 0; depth < 512; ++depth) {
        const Layer::Presentation p = at->presentation();
        if (at->isHidden() || p.opacity < 0.999 || !p.transform.isIdentity() || p.flipping || at->mask() ||
            layerPicture(*at))
            return std::nullopt;
        if (at->masksToBounds()) r = r.intersection(p.bounds);
        r = layerRectToSuperlayer(*at, r);
        const Layer* up = at->superlayer();
        if (!up && at->view()) {
            View* v = at->view();
            if (View* sv = v->superviewPtr()) {
                up = sv->layer().get();
            } else {
                // A window's place is on the screen, when it is shown.
                for (const auto& shown : Application::shared().windowsByLevel())
                    if (static_cast<const View*>(shown.get()) == v)
                        return r.intersection(Application::shared().screenBounds());
                return std::nullopt;
            }
        }
        if (!up) return std::nullopt;
        at = up;
    }
    return std::nullopt;
}

// What is drawn over `view` (views after it and after each view it lies
// in, windows above its window) where it meets `area`: drawn again after a
// move of the pixels beneath.
Rect drawnOver(View& view, const Rect& area) {
    Rect over;
    View* at = &view;
    while (View* up = at->superviewPtr()) {
        const auto& subs = up->subviews();
        bool after = false;
        for (const auto& sub : subs) {
            if (sub.get() == at) {
                after = true;
                continue;
            }
            if (!after) continue;
            const Rect a = sub->layer()->drawnScreenArea();
            if (a.intersects(area)) growArea(over, a.intersection(area));
        }
        at = up;
    }
    bool above = false;
    for (const auto& w : Application::shared().windowsByLevel()) {
        if (w.get() == at) {
            above = true;
            continue;
        }
        if (!above || w->isHidden()) continue;
        const Rect a = w->layer()->drawnScreenArea();
        if (a.intersects(area)) growArea(over, a.intersection(area));
    }
    return over;
}

// Whether what shows through a clear scroll view within `clip` (points of
// the screen) is one colour that stays: each view it lies in, up to the
// first with an opaque background, paints nothing there of its own, of its
// sublayers or of the views beneath it, and that one paints only its
// colour over all of `clip` (what changes this frame is drawn again after
// the move). Moved, such pixels stay what they were.
bool plainColourBehind(const View& view, const Rect& clip) {
    const View* at = &view;
    for (const View* up = at->superviewPtr(); up; at = up, up = up->superviewPtr()) {
        const Layer& layer = *up->layer();
        const Layer::Presentation p = layer.presentation();
        if (layer.contents() || layer.readsBehind() || layer.hasAnimations() || p.borderWidth > 0 ||
            p.shadowOpacity > 0 || !up->drewNothing() || up->needsDisplay())
            return false;
        for (const Rect& r : up->overlaidRects())
            if (!r.isEmpty()) return false;
        for (const auto& sub : layer.sublayers())
            if (!sub->isHidden() && sub->drawnScreenArea().intersects(clip)) return false;
        for (const auto& sub : up->subviews()) {
            if (sub.get() == at) break;
            if (!sub->isHidden() && sub->layer()->drawnScreenArea().intersects(clip)) return false;
        }
        if (p.backgroundColor.a >= 1) {
            const auto coloured = plainScreenRect(layer, insideCorners(p));
            return coloured && coloured->contains(clip);
        }
        if (p.backgroundColor.a > 0) return false;
    }
    return false;
}

// Moves the pixels of `px` (whole pixels of `surface`) by `dx`, `dy`.
void movePixels(cairo_surface_t* surface, const Rect& px, int dx, int dy) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int x0 = static_cast<int>(px.x()), y0 = static_cast<int>(px.y());
    const int w = static_cast<int>(px.width()), h = static_cast<int>(px.height());
    const int rowW = w - std::abs(dx);
    if (rowW <= 0 || h - std::abs(dy) <= 0) return;
    const int srcX = dx < 0 ? x0 - dx : x0, dstX = dx < 0 ? x0 : x0 + dx;
    auto moveRow = [&](int y) {
        std::memmove(data + static_cast<size_t>(y + dy) * stride + static_cast<size_t>(dstX) * 4,
                     data + static_cast<size_t>(y) * stride + static_cast<size_t>(srcX) * 4,
                     static_cast<size_t>(rowW) * 4);
    };
    // Source rows y whose destination y + dy stays inside, in an order that
    // reads each before it is written over.
    if (dy <= 0) {
        for (int y = y0 - dy; y < y0 + h; ++y) moveRow(y);
    } else {
        for (int y = y0 + h - 1 - dy; y >= y0; --y) moveRow(y);
    }
    cairo_surface_mark_dirty(surface);
}

// After the pixels of `clip` (screen points) moved by `by` (whole pixels
// `dx`, `dy`): what was to be drawn again there before the move (`before`,
// each part apart) is drawn again where it went too, and the layers in
// `layer` keep where their pixels went; the strips the move uncovered are
// drawn again.
void noteMove(Damage& damage, Layer& layer, const Redraw& before, const Rect& clip, Point by, int dx, int dy) {
    if (before.needed)
        for (const Rect& part : before.parts.empty() ? std::vector<Rect>{before.area} : before.parts) {
            const Rect went = part.intersection(clip).offsetBy(by.x, by.y).intersection(clip);
            if (!went.isEmpty()) damage.noteArea(went);
        }
    damage.notePixelsMoved(layer, clip, by);
    if (dx != 0)
        damage.noteArea(dx < 0 ? Rect(clip.maxX() + by.x, clip.y(), -by.x, clip.height())
                               : Rect(clip.x(), clip.y(), by.x, clip.height()));
    if (dy != 0)
        damage.noteArea(dy < 0 ? Rect(clip.x(), clip.maxY() + by.y, clip.width(), -by.y)
                               : Rect(clip.x(), clip.y(), clip.width(), by.y));
}

// Moves the pixels of a scroll view's rows picture (drawRowsApart) by a
// scroll of whole pixels and notes what is to be drawn into it again: the
// strip uncovered, and what was already to be drawn where it went. The
// screen draws the scroll view again whole from the picture. False when
// the scroll view has no such picture or it cannot be moved so.
bool moveRowsPicture(Layer& layer, Point delta, double scale, Damage& damage) {
    RowsPicture* rp = rowsPictureOf(layer);
    if (!rp || !rp->surface || rp->scale != scale) return false;
    const double dxPx = -delta.x * scale, dyPx = -delta.y * scale;
    if (std::fabs(dxPx - std::round(dxPx)) > 1e-6 || std::fabs(dyPx - std::round(dyPx)) > 1e-6) return false;
    const auto rect = plainScreenRect(layer);
    if (!rect || layer.hasAnimations()) return false;
    const Rect px(rect->x() * scale, rect->y() * scale, rect->width() * scale, rect->height() * scale);
    const Point was = layer.bounds().origin;
    if (std::fabs(px.x() - rp->pixels.x()) > 1e-6 || std::fabs(px.y() - rp->pixels.y()) > 1e-6 ||
        std::fabs(px.width() - rp->pixels.width()) > 1e-6 || std::fabs(px.height() - rp->pixels.height()) > 1e-6 ||
        std::fabs(was.x - delta.x - rp->origin.x) > 1e-9 || std::fabs(was.y - delta.y - rp->origin.y) > 1e-9)
        return false;
    const int dx = static_cast<int>(std::round(dxPx)), dy = static_cast<int>(std::round(dyPx));
    if (std::abs(dx) * 2 >= rp->pixels.width() || std::abs(dy) * 2 >= rp->pixels.height()) return false;
    const Redraw before = rp->tracker.pending();
    if (before.needed && before.whole) return false;
    movePixels(rp->surface, Rect(0, 0, rp->pixels.width(), rp->pixels.height()), dx, dy);
    rp->origin = was;
    const Rect clip(rp->pixels.x() / scale, rp->pixels.y() / scale, rp->pixels.width() / scale,
                    rp->pixels.height() / scale);
    const Point by{-delta.x, -delta.y};
    noteMove(damage, layer, before, clip, by, dx, dy);
    // The screen draws it again whole; the picture keeps what it moved.
    damage.noteArea(clip, &rp->tracker);
    return true;
}

}  // namespace

Rect Renderer::moveScrolledPixels(cairo_surface_t* surface, double scale, const RedrawTracker& tracker) {
    auto scrolls = takeLayerScrolls();
    if (scrolls.empty()) return {};
    scale = screenScale(scale);
    Rect moved;
    std::optional<Redraw> before;
    for (const auto& sc : scrolls) {
        auto layer = sc.layer.lock();
        if (!layer) continue;
        // Anything that cannot move: drawn again as a change of the layer.
        auto drawAgain = [&] { noteLayerChange(*layer); };
        View* view = layer->view();
        Damage* damage = damageOf(*layer);
        if (!view || !damage) {
            drawAgain();
            continue;
        }
        if (moveRowsPicture(*layer, sc.delta, scale, *damage)) continue;
        if (!surface) {
            drawAgain();
            continue;
        }
        if (!before) before = tracker.pending();
        const double dxPx = -sc.delta.x * scale, dyPx = -sc.delta.y * scale;
        const auto rect = plainScreenRect(*layer);
        const Layer::Presentation p = layer->presentation();
        // An opaque scroll view, or a clear one over one still colour.
        const bool opaque = p.backgroundColor.a >= 1;
        if (before->whole || !rect || !layer->masksToBounds() ||
            !(opaque || (p.backgroundColor.a <= 0 && !layer->contents() && p.borderWidth <= 0)) || p.cornerRadius > 0 ||
            layer->hasAnimations() || std::fabs(dxPx - std::round(dxPx)) > 1e-6 ||
            std::fabs(dyPx - std::round(dyPx)) > 1e-6) {
            drawAgain();
            continue;
        }
        // The whole pixels it covers, and whether it stayed where it was
        // drawn.
        const Rect pixels = pixelArea(*rect, scale, cairo_image_surface_get_width(surface),
                                      cairo_image_surface_get_height(surface));
        Rect inside(std::ceil(rect->minX() * scale - kNearlyWhole), std::ceil(rect->minY() * scale - kNearlyWhole), 0,
                    0);
        inside.size = {std::floor(rect->maxX() * scale + kNearlyWhole) - inside.x(),
                       std::floor(rect->maxY() * scale + kNearlyWhole) - inside.y()};
        const int dx = static_cast<int>(std::round(dxPx)), dy = static_cast<int>(std::round(dyPx));
        const Rect clip(inside.x() / scale, inside.y() / scale, inside.width() / scale, inside.height() / scale);
        if (inside.isEmpty() || std::abs(dx) * 2 >= inside.width() || std::abs(dy) * 2 >= inside.height() ||
            !layer->drawnScreenArea().contains(clip) || (!opaque && !plainColourBehind(*view, clip))) {
            drawAgain();
            continue;
        }
        movePixels(surface, inside, dx, dy);
        const Point by{-sc.delta.x, -sc.delta.y};
        noteMove(*damage, *layer, *before, clip, by, dx, dy);
        // Drawn again besides: the pixels along its edges that it covers
        // only in part, its indicators, and what is drawn over it.
        if (pixels != inside) {
            damage->noteArea(Rect(rect->x(), rect->y(), rect->width(), 1));
            damage->noteArea(Rect(rect->x(), rect->maxY() - 1, rect->width(), 1));
            damage->noteArea(Rect(rect->x(), rect->y(), 1, rect->height()));
            damage->noteArea(Rect(rect->maxX() - 1, rect->y(), 1, rect->height()));
        }
        {
            // Its indicators stay about where they were on the screen, so
            // their moved pixels lie within the move of where they are now.
            const Point origin = view->bounds().origin;
            const double reach = std::fabs(by.x) + std::fabs(by.y) + 1;
            for (const Rect& r : view->overlaidRects()) {
                if (r.isEmpty()) continue;
                const Rect on(rect->x() + r.x() - origin.x, rect->y() + r.y() - origin.y, r.width(), r.height());
                damage->noteArea(on.insetBy(-2 * reach, -2 * reach).intersection(clip));
            }
        }
        // What is drawn over it, where it is and where its pixels went
        // with the move (a button floating over a list).
        const Rect over = drawnOver(*view, clip);
        if (!over.isEmpty()) {
            damage->noteArea(over);
            const Rect went = over.offsetBy(by.x, by.y).intersection(clip);
            if (!went.isEmpty()) damage->noteArea(went);
        }
        // Every other drawer draws the area again.
        damage->noteArea(clip, &tracker);
        growArea(moved, inside);
    }
    return moved;
}

void Renderer::prepareView(View& view) { prepare(view, 0, kPrepareWait); }

namespace {
[[maybe_unused]] const bool gPreparerSet = [] {
    setPreparer(Renderer::prepareView);
    return true;
}();
}  // namespace

double Renderer::layoutScreen() {
    // The screens of a turn are got ready before the first turned frame,
    // and the pages of a move before its first frame (outside its layout).
    prepareTurnedScreensBeforeFrame();
    prepareMovingPagesBeforeFrame();
    const double layoutStart = threadCpuNow();
    for (auto& w : Application::shared().windowsByLevel())
        if (!w->isHidden()) w->layoutIfNeeded();
    return threadCpuNow() - layoutStart;
}

void Renderer::drawScreen(cairo_t* cr, double scale, PictureUse pictures) {
    const auto windows = Application::shared().windowsByLevel();
    // Black behind the windows, unless the lowest shown one covers it.
    const Window* lowest = nullptr;
    for (auto& w : windows)
        if (!w->isHidden()) {
            lowest = w.get();
            break;
        }
    if (!lowest || !opaquePixels(cr, *lowest).contains(clipPixels(cr))) {
        cairo_save(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    PictureDecoder::Target target(scale, std::weak_ptr<Layer>());
    DrawPass pass;
    DrawContext dc;
    dc.pass = &pass;
    dc.scale = dc.recordScale = scale;
    dc.picturesUsed = pictures == PictureUse::Used;
    for (auto& w : windows) {
        if (w->isHidden()) continue;
        w->layoutIfNeeded();
        dc.damage = &w->damage();
        drawViewImpl(cr, *w, dc, Place::InPlace);
    }
}

Rect Renderer::pixelArea(const Rect& area, double scale, int pixelWidth, int pixelHeight) {
    if (area.isEmpty() || !(scale > 0)) return {};
    double x0 = std::max(0.0, std::floor(area.minX() * scale)), y0 = std::max(0.0, std::floor(area.minY() * scale));
    double x1 = std::min(double(pixelWidth), std::ceil(area.maxX() * scale));
    double y1 = std::min(double(pixelHeight), std::ceil(area.maxY() * scale));
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

ImagePtr Renderer::snapshotView(View& view, double scale) {
    scale = screenScale(scale);
    view.layoutIfNeeded();
    Rect b = view.bounds();
    int w = std::max(1, static_cast<int>(std::ceil(b.width() * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(b.height() * scale)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    DrawPass pass;
    DrawContext dc;
    dc.pass = &pass;
    dc.scale = scale;
    drawViewImpl(cr, view, dc, Place::AtOrigin);
    cairo_destroy(cr);
    auto img = imageFromSurface(s, scale);
    cairo_surface_destroy(s);
    return img;
}

ImagePtr Renderer::snapshotScreen(double scale) {
    scale = screenScale(scale);
    Rect b = Application::shared().screenBounds();
    int w = std::max(1, static_cast<int>(std::ceil(b.width() * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(b.height() * scale)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    drawScreen(cr, scale);
    cairo_destroy(cr);
    auto img = imageFromSurface(s, scale);
    cairo_surface_destroy(s);
    return img;
}

}  // namespace platform
