#pragma once
// QPExtension: read and write one component of a view's frame, or of a
// scroll view's content inset, offset or size. `qp_NAME` reads it;
// `setQp_NAME` reads the whole value, replaces the component and writes the
// whole value back.

#include "platform/ui/Geometry.h"

namespace platform {
class View;
class ScrollView;
}  // namespace platform

namespace QPExtension {

void setQp_x(platform::View& object, double value);
void setQp_height(platform::View& object, double value);
void setQp_size(platform::View& object, platform::Size value);
void setQp_origin(platform::View& object, platform::Point value);

void setQp_contentInsetTop(platform::ScrollView& object, double value);
void setQp_contentInsetBottom(platform::ScrollView& object, double value);
double qp_contentOffsetY(const platform::ScrollView& object);
void setQp_contentOffsetY(platform::ScrollView& object, double value);
double qp_contentSizeHeight(const platform::ScrollView& object);
void setQp_contentSizeHeight(platform::ScrollView& object, double value);

}  // namespace QPExtension
