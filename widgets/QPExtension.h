#pragma once
// QPExtension: read and write one component of a view's frame, or of a
// scroll view's content inset, offset or size. For each component NAME of
// the table below, `qp_NAME(object)` reads it and `setQp_NAME(object,
// value)` reads the whole value, replaces the component and writes the
// whole value back (qp_x and setQp_x, qp_contentOffsetY and
// setQp_contentOffsetY, ...).

#include "platform/ui/Geometry.h"

namespace platform {
class View;
class ScrollView;
}  // namespace platform

// The components: NAME, the object that holds the whole value, the
// component's type, the whole value (Frame: the view's frame; ContentInset,
// ContentOffset, ContentSize: the scroll view's) and the members from the
// whole value down to the component.
#define QPEXTENSION_COMPONENTS(X)                                                                    \
    X(x, platform::View, double, Frame, &platform::Rect::origin, &platform::Point::x)                \
    X(y, platform::View, double, Frame, &platform::Rect::origin, &platform::Point::y)                \
    X(width, platform::View, double, Frame, &platform::Rect::size, &platform::Size::width)           \
    X(height, platform::View, double, Frame, &platform::Rect::size, &platform::Size::height)         \
    X(size, platform::View, platform::Size, Frame, &platform::Rect::size)                            \
    X(origin, platform::View, platform::Point, Frame, &platform::Rect::origin)                       \
    X(contentInsetTop, platform::ScrollView, double, ContentInset, &platform::EdgeInsets::top)       \
    X(contentInsetBottom, platform::ScrollView, double, ContentInset, &platform::EdgeInsets::bottom) \
    X(contentInsetLeft, platform::ScrollView, double, ContentInset, &platform::EdgeInsets::left)     \
    X(contentInsetRight, platform::ScrollView, double, ContentInset, &platform::EdgeInsets::right)   \
    X(contentOffsetX, platform::ScrollView, double, ContentOffset, &platform::Point::x)              \
    X(contentOffsetY, platform::ScrollView, double, ContentOffset, &platform::Point::y)              \
    X(contentSizeWidth, platform::ScrollView, double, ContentSize, &platform::Size::width)           \
    X(contentSizeHeight, platform::ScrollView, double, ContentSize, &platform::Size::height)

namespace QPExtension {

#define QPEXTENSION_DECLARE(NAME, OBJECT, VALUE, ...) \
    VALUE qp_##NAME(const OBJECT& object);            \
    void setQp_##NAME(OBJECT& object, VALUE value);
QPEXTENSION_COMPONENTS(QPEXTENSION_DECLARE)
#undef QPEXTENSION_DECLARE

}  // namespace QPExtension
