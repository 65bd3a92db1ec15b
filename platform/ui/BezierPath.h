#pragma once
// A path of lines, curves, arcs, ovals and rectangles, in points. y grows
// downwards; a clockwise arc goes from the start angle to a larger end angle.

#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

// Corners for rounded rectangles (a bit set).
enum RectCorner : unsigned {
    RectCornerTopLeft = 1,
    RectCornerTopRight = 2,
    RectCornerBottomLeft = 4,
    RectCornerBottomRight = 8,
    RectCornerAllCorners = 15,
};

class BezierPath {
public:
    struct Element {
        enum Kind { Move, Line, Curve, Arc, Close } kind;
        Point p, c1, c2;                        // end point, control points
        double radius = 0, start = 0, end = 0;  // arc around p
        bool clockwise = true;
    };

    BezierPath() = default;
    static BezierPath withRect(const Rect& r);
    static BezierPath withOvalInRect(const Rect& r);
    static BezierPath withRoundedRect(const Rect& r, double cornerRadius);
    static BezierPath withRoundedRect(const Rect& r, unsigned corners, Size radii);
    static BezierPath withArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);

    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point end, Point control1, Point control2);
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void close();
    void append(const BezierPath& other);
    void removeAll() { elements_.clear(); }
    bool isEmpty() const { return elements_.empty(); }
    // A rough bounding box (arcs as their full circle's box).
    Rect bounds() const;
    // Whether a point is inside (nonzero rule, polygons and arcs flattened).
    bool contains(Point p) const;
    // The path as polylines (one per sub-path) with about `tolerance` points error.
    std::vector<std::vector<Point>> flatten(double tolerance = 0.25) const;

    const std::vector<Element>& elements() const { return elements_; }

    double lineWidth = 1;
    LineCap lineCapStyle = LineCap::Butt;
    LineJoin lineJoinStyle = LineJoin::Miter;

private:
    std::vector<Element> elements_;
};

}  // namespace platform
