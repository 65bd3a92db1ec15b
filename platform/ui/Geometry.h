/*
 * Plain value types for layout and drawing: they hold doubles, own nothing, and their helpers
 * return new values instead of changing the object. Equality is exact, with no tolerance for
 * rounding. A Rect keeps the sign of the size it was given, and its min and max accessors sort the
 * edges when read, so code that needs true edges uses those and not origin. An AffineTransform is
 * built up through concat, where the order of the operands decides the result.
 */
#pragma once
// Points, sizes, rectangles, edge insets and affine transforms, in points.

#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    constexpr Point() = default;
    constexpr Point(double x_, double y_) : x(x_), y(y_) {}
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    static constexpr Point zero() { return {}; }
};

struct Size {
    double width = 0;
    double height = 0;
    constexpr Size() = default;
    constexpr Size(double w, double h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    static constexpr Size zero() { return {}; }
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    constexpr EdgeInsets() = default;
    constexpr EdgeInsets(double t, double l, double b, double r) : top(t), left(l), bottom(b), right(r) {}
    bool operator==(const EdgeInsets& o) const {
        return top == o.top && left == o.left && bottom == o.bottom && right == o.right;
    }
    bool operator!=(const EdgeInsets& o) const { return !(*this == o); }
    static constexpr EdgeInsets zero() { return {}; }
};

struct Rect {
    Point origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(double x, double y, double w, double h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // The origin may be either end, since sizes can be negative: for Rect(10, 0, -4, 5) minX is 6
    // and maxX is 10.
    double minX() const { return std::fmin(origin.x, origin.x + size.width); }
    double minY() const { return std::fmin(origin.y, origin.y + size.height); }
    double maxX() const { return std::fmax(origin.x, origin.x + size.width); }
    double maxY() const { return std::fmax(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    // A negative size counts as empty here, although contains() still finds points between the
    // sorted edges of such a rectangle.
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    // The rectangle with positive width and height.
    Rect standardized() const { return {minX(), minY(), std::fabs(size.width), std::fabs(size.height)}; }
    // Edges are inside at the top/left, outside at the bottom/right.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool contains(const Rect& r) const;
    bool intersects(const Rect& r) const;
    // Empty rectangle (all zero) when they do not meet.
    Rect intersection(const Rect& r) const;
    Rect unionWith(const Rect& r) const;
    Rect offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    // Nothing is clamped: a width of 10 inset by 6 becomes -2, which isEmpty() reports. Negative
    // amounts grow the rectangle.
    Rect insetBy(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }
    // Left and top move the origin and shrink the size, while right and bottom only shrink it: x
    // 0, width 100 with left 10 and right 20 gives x 10, width 70.
    Rect inset(const EdgeInsets& e) const {
        return {origin.x + e.left, origin.y + e.top, size.width - e.left - e.right, size.height - e.top - e.bottom};
    }
    static constexpr Rect zero() { return {}; }
};

// [a b 0; c d 0; tx ty 1], applied to row vectors as the phone's toolkit does:
// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr AffineTransform() = default;
    constexpr AffineTransform(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
    bool operator!=(const AffineTransform& o) const { return !(*this == o); }

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // The point (1, 0) goes to (cos, sin), so where y grows downwards a positive angle turns
    // clockwise.
    static AffineTransform makeRotation(double radians) {
        double c = std::cos(radians), s = std::sin(radians);
        return {c, s, -s, c, 0, 0};
    }
    // A rotation by a full turn can miss this exact comparison, as the sine of 2 pi in doubles is
    // not quite zero.
    bool isIdentity() const { return *this == AffineTransform(); }
    // this, then t.
    AffineTransform concat(const AffineTransform& t) const {
        // The operands do not commute. Scaling by 2 and then moving by 10 takes x = 1 to 12;
        // moving first takes it to 22.
        return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
                c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
    }
    // Applies a scale or rotation before this transform.
    AffineTransform scale(double sx, double sy) const { return makeScale(sx, sy).concat(*this); }
    // Since the rotation comes first, it turns about the local origin and leaves tx and ty as they
    // are.
    AffineTransform rotate(double radians) const { return makeRotation(radians).concat(*this); }
    // The inverse; the transform itself when it cannot be inverted.
    AffineTransform inverted() const;
    // The translation plays no part. Zero means the plane collapses onto a line or point, so there
    // is no inverse.
    double determinant() const { return a * d - b * c; }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
};

}  // namespace platform
