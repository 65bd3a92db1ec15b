#pragma once
// QPExtension: read and write one component of a view's frame, or of a
// scroll view's content inset, offset or size. Each setter reads the whole
// value, replaces the component and writes the whole value back.

#include "platform/ui/Geometry.h"

namespace platform {
class View;
class ScrollView;
}  // namespace platform

namespace QPExtension {

double qp_x(const platform::View& v);
void setQp_x(platform::View& v, double x);
double qp_y(const platform::View& v);
double qp_width(const platform::View& v);
double qp_height(const platform::View& v);
void setQp_height(platform::View& v, double h);
platform::Size qp_size(const platform::View& v);
void setQp_size(platform::View& v, platform::Size s);
platform::Point qp_origin(const platform::View& v);
void setQp_origin(platform::View& v, platform::Point p);

double qp_contentInsetTop(const platform::ScrollView& s);
void setQp_contentInsetTop(platform::ScrollView& s, double v);
double qp_contentInsetBottom(const platform::ScrollView& s);
void setQp_contentInsetBottom(platform::ScrollView& s, double v);
double qp_contentInsetLeft(const platform::ScrollView& s);
double qp_contentInsetRight(const platform::ScrollView& s);
double qp_contentOffsetX(const platform::ScrollView& s);
double qp_contentOffsetY(const platform::ScrollView& s);
void setQp_contentOffsetY(platform::ScrollView& s, double v);
double qp_contentSizeWidth(const platform::ScrollView& s);
double qp_contentSizeHeight(const platform::ScrollView& s);
void setQp_contentSizeHeight(platform::ScrollView& s, double v);

}  // namespace QPExtension
