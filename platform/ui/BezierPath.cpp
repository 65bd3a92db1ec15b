/*
 * Records an outline as a list of moves, lines, curves, arcs and closes, and answers geometric
 * questions about it. The shape makers and drawing calls append to elements_ in call order, and
 * that order is the path. flatten replays the list into polylines, carrying the current point from
 * one element to the next. bounds and contains work on those polylines rather than on the exact
 * curves, each with its own tolerance.
 */
#include "platform/ui/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace platform {

BezierPath BezierPath::withRect(const Rect& r) {
    BezierPath p;
    p.moveTo({r.minX(), r.minY()});
    p.lineTo({r.maxX(), r.minY()});
    p.lineTo({r.maxX(), r.maxY()});
    p.lineTo({r.minX(), r.maxY()});
    p.close();
    return p;
}

// Four curves, a quarter of the oval each, from the rightmost point by way of maxY. Control points
// lie k of a radius from the curve's ends: in a 100 x 100 rect at the origin the first curve runs
// from (100, 50) to (50, 100) with controls near (100, 77.6) and (77.6, 100).
BezierPath BezierPath::withOvalInRect(const Rect& r) {
    BezierPath p;
    const double k = 0.5522847498;
    double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
    p.moveTo({cx + rx, cy});
    p.curveTo({cx, cy + ry}, {cx + rx, cy + ry * k}, {cx + rx * k, cy + ry});
    p.curveTo({cx - rx, cy}, {cx - rx * k, cy + ry}, {cx - rx, cy + ry * k});
    p.curveTo({cx, cy - ry}, {cx - rx, cy - ry * k}, {cx - rx * k, cy - ry});
    p.curveTo({cx + rx, cy}, {cx + rx * k, cy - ry}, {cx + rx, cy - ry * k});
    p.close();
    return p;
}

BezierPath BezierPath::withRoundedRect(const Rect& r, double radius) {
    return withRoundedRect(r, RectCornerAllCorners, {radius, radius});
}

BezierPath BezierPath::withRoundedRect(const Rect& rect, unsigned corners, Size radii) {
    Rect r = rect.standardized();
    // One radius serves the chosen corners: radii.width, cut to half the shorter side so that
    // neighbouring arcs cannot overlap. A 100 x 40 rect asked for 30 gets 20.
    double rad = std::min({radii.width, r.width() / 2, r.height() / 2});
    if (rad <= 0) return withRect(r);
    auto R = [&](unsigned c) { return (corners & c) ? rad : 0.0; };
    BezierPath p;
    double tl = R(RectCornerTopLeft), tr = R(RectCornerTopRight), br = R(RectCornerBottomRight),
           bl = R(RectCornerBottomLeft);
    p.moveTo({r.minX() + tl, r.minY()});
    p.lineTo({r.maxX() - tr, r.minY()});
    // Angles grow from the top (-pi/2) to the right (0), since y runs downward. A corner left
    // square has radius 0: the lines before and after it meet in the corner itself and no arc is
    // needed.
    if (tr > 0) p.addArc({r.maxX() - tr, r.minY() + tr}, tr, -M_PI / 2, 0, true);
    p.lineTo({r.maxX(), r.maxY() - br});
    if (br > 0) p.addArc({r.maxX() - br, r.maxY() - br}, br, 0, M_PI / 2, true);
    p.lineTo({r.minX() + bl, r.maxY()});
    if (bl > 0) p.addArc({r.minX() + bl, r.maxY() - bl}, bl, M_PI / 2, M_PI, true);
    p.lineTo({r.minX(), r.minY() + tl});
    if (tl > 0) p.addArc({r.minX() + tl, r.minY() + tl}, tl, M_PI, 3 * M_PI / 2, true);
    p.close();
    return p;
}

BezierPath BezierPath::withArc(Point c, double radius, double a0, double a1, bool clockwise) {
    BezierPath p;
    p.addArc(c, radius, a0, a1, clockwise);
    return p;
}

void BezierPath::moveTo(Point p) { elements_.push_back({Element::Move, p, {}, {}}); }
void BezierPath::lineTo(Point p) { elements_.push_back({Element::Line, p, {}, {}}); }
void BezierPath::curveTo(Point end, Point c1, Point c2) { elements_.push_back({Element::Curve, end, c1, c2}); }

void BezierPath::addArc(Point center, double radius, double a0, double a1, bool clockwise) {
    // For an arc, p holds the centre, not an end point; flatten works out where the arc begins and
    // ends.
    Element e{Element::Arc, center, {}, {}};
    e.radius = radius;
    e.start = a0;
    e.end = a1;
    e.clockwise = clockwise;
    elements_.push_back(e);
}

void BezierPath::close() { elements_.push_back({Element::Close, {}, {}, {}}); }

void BezierPath::append(const BezierPath& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
}

std::vector<std::vector<Point>> BezierPath::flatten(double tol) const {
    std::vector<std::vector<Point>> out;
    Point cur{}, start{};
    // A line or curve with no move before it starts its polyline at the current point, at first
    // the origin.
    auto ensure = [&]() {
        if (out.empty()) out.push_back({cur});
    };
    for (auto& e : elements_) {
        switch (e.kind) {
            case Element::Move:
                out.push_back({e.p});
                cur = start = e.p;
                break;
            case Element::Line:
                ensure();
                out.back().push_back(e.p);
                cur = e.p;
                break;
            case Element::Curve: {
                ensure();
                double len = std::hypot(e.c1.x - cur.x, e.c1.y - cur.y) + std::hypot(e.c2.x - e.c1.x, e.c2.y - e.c1.y) +
                             std::hypot(e.p.x - e.c2.x, e.p.y - e.c2.y);
                // Steps grow with the square root of the control polygon's length: 100 long at
                // tolerance 1 gives 10. tol must be above zero.
                int n = std::clamp(static_cast<int>(std::sqrt(len / tol)), 2, 200);
                // Starts at 1 because the polyline already holds the curve's start.
                for (int i = 1; i <= n; ++i) {
                    double t = double(i) / n, u = 1 - t;
                    out.back().push_back(
                        {u * u * u * cur.x + 3 * u * u * t * e.c1.x + 3 * u * t * t * e.c2.x + t * t * t * e.p.x,
                         u * u * u * cur.y + 3 * u * u * t * e.c1.y + 3 * u * t * t * e.c2.y + t * t * t * e.p.y});
                }
                cur = e.p;
                break;
            }
            case Element::Arc: {
                double a0 = e.start, a1 = e.end;
                // The end angle is shifted by full turns until it lies in the asked direction:
                // clockwise from 3pi/2 to 0 ends at 2pi, a quarter turn.
                if (e.clockwise) {
                    while (a1 < a0) a1 += 2 * M_PI;
                } else {
                    while (a1 > a0) a1 -= 2 * M_PI;
                }
                Point first{e.p.x + e.radius * std::cos(a0), e.p.y + e.radius * std::sin(a0)};
                // An arc joins an existing polyline by a straight line to its first point.
                if (out.empty()) out.push_back({first});
                else out.back().push_back(first);
                double sweep = std::fabs(a1 - a0);
                // A quarter turn of radius 100 at tolerance 1 takes 15 steps.
                int n = std::clamp(static_cast<int>(sweep * std::sqrt(std::max(e.radius, 1.0) / tol)), 2, 400);
                for (int i = 1; i <= n; ++i) {
                    double a = a0 + (a1 - a0) * i / n;
                    out.back().push_back({e.p.x + e.radius * std::cos(a), e.p.y + e.radius * std::sin(a)});
                }
                cur = out.back().back();
                break;
            }
            case Element::Close:
                if (!out.empty() && !out.back().empty()) out.back().push_back(out.back().front());
                cur = start;
                break;
        }
    }
    return out;
}

Rect BezierPath::bounds() const {
    Rect r;
    bool any = false;
    for (auto& poly : flatten(1.0)) {
        for (auto& p : poly) {
            Rect pr{p.x, p.y, 0, 0};
            // The first point replaces the default rect, which would otherwise count as part of
            // the path. An empty path returns that default.
            if (!any) {
                r = pr;
                any = true;
            } else {
                double x0 = std::min(r.minX(), p.x), y0 = std::min(r.minY(), p.y);
                double x1 = std::max(r.maxX(), p.x), y1 = std::max(r.maxY(), p.y);
                r = {x0, y0, x1 - x0, y1 - y0};
            }
        }
    }
    return r;
}

// Nonzero winding rule: outlines running opposite ways cancel, so an inner one can cut a hole.
bool BezierPath::contains(Point p) const {
    int winding = 0;
    for (auto& poly : flatten(0.5)) {
        for (size_t i = 0; i + 1 < poly.size() + 1; ++i) {
            // The last point pairs with the first, so an open polyline is tested as if closed.
            Point a = poly[i], b = poly[(i + 1) % poly.size()];
            // Each edge includes its lower y and excludes its upper one, so a vertex level with p
            // is not counted twice. In a 10 x 10 withRect at the origin, (5, 5) counts the right
            // edge alone: winding 1, inside.
            if (a.y <= p.y) {
                if (b.y > p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) > 0) ++winding;
            } else if (b.y <= p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) < 0) {
                --winding;
            }
        }
    }
    return winding != 0;
}

}  // namespace platform
