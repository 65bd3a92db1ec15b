#pragma once
// QPExtension: read and write one component of a view's frame, or of a
// scroll view's content inset, offset or size. `qp_NAME` reads it;
// `setQp_NAME` reads the whole value, replaces the component and writes the
// whole value back. The refresh views (QPRefreshBaseView, its footer and
// its header) read and write their own and their scroll view's geometry
// through them.

#include "platform/ui/Geometry.h"

namespace platform {
class View;
class ScrollView;
}  // namespace platform

namespace QPExtension {

double qp_x(const platform::View& object);
void setQp_x(platform::View& object, double value);
double qp_y(const platform::View& object);
void setQp_y(platform::View& object, double value);
double qp_width(const platform::View& object);
void setQp_width(platform::View& object, double value);
double qp_height(const platform::View& object);
void setQp_height(platform::View& object, double value);
platform::Size qp_size(const platform::View& object);
void setQp_size(platform::View& object, platform::Size value);
platform::Point qp_origin(const platform::View& object);
void setQp_origin(platform::View& object, platform::Point value);

double qp_contentInsetTop(const platform::ScrollView& object);
void setQp_contentInsetTop(platform::ScrollView& object, double value);
double qp_contentInsetBottom(const platform::ScrollView& object);
void setQp_contentInsetBottom(platform::ScrollView& object, double value);
double qp_contentInsetLeft(const platform::ScrollView& object);
void setQp_contentInsetLeft(platform::ScrollView& object, double value);
double qp_contentInsetRight(const platform::ScrollView& object);
void setQp_contentInsetRight(platform::ScrollView& object, double value);
// The offset is set without animation.
double qp_contentOffsetX(const platform::ScrollView& object);
void setQp_contentOffsetX(platform::ScrollView& object, double value);
double qp_contentOffsetY(const platform::ScrollView& object);
void setQp_contentOffsetY(platform::ScrollView& object, double value);
double qp_contentSizeWidth(const platform::ScrollView& object);
void setQp_contentSizeWidth(platform::ScrollView& object, double value);
double qp_contentSizeHeight(const platform::ScrollView& object);
void setQp_contentSizeHeight(platform::ScrollView& object, double value);

}  // namespace QPExtension
