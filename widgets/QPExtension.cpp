#include "widgets/QPExtension.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

using namespace platform;

namespace QPExtension {

double qp_x(const View& v) { return v.frame().x(); }
void setQp_x(View& v, double x) {
    Rect f = v.frame();
    f.origin.x = x;
    v.setFrame(f);
}
double qp_y(const View& v) { return v.frame().y(); }
double qp_width(const View& v) { return v.frame().width(); }
double qp_height(const View& v) { return v.frame().height(); }
void setQp_height(View& v, double h) {
    Rect f = v.frame();
    f.size.height = h;
    v.setFrame(f);
}
Size qp_size(const View& v) { return v.frame().size; }
void setQp_size(View& v, Size s) {
    Rect f = v.frame();
    f.size = s;
    v.setFrame(f);
}
Point qp_origin(const View& v) { return v.frame().origin; }
void setQp_origin(View& v, Point p) {
    Rect f = v.frame();
    f.origin = p;
    v.setFrame(f);
}

double qp_contentInsetTop(const ScrollView& s) { return s.contentInset().top; }
void setQp_contentInsetTop(ScrollView& s, double v) {
    EdgeInsets i = s.contentInset();
    i.top = v;
    s.setContentInset(i);
}
double qp_contentInsetBottom(const ScrollView& s) { return s.contentInset().bottom; }
void setQp_contentInsetBottom(ScrollView& s, double v) {
    EdgeInsets i = s.contentInset();
    i.bottom = v;
    s.setContentInset(i);
}
double qp_contentInsetLeft(const ScrollView& s) { return s.contentInset().left; }
double qp_contentInsetRight(const ScrollView& s) { return s.contentInset().right; }
double qp_contentOffsetX(const ScrollView& s) { return s.contentOffset().x; }
double qp_contentOffsetY(const ScrollView& s) { return s.contentOffset().y; }
void setQp_contentOffsetY(ScrollView& s, double v) {
    Point p = s.contentOffset();
    p.y = v;
    s.setContentOffset(p, false);
}
double qp_contentSizeWidth(const ScrollView& s) { return s.contentSize().width; }
double qp_contentSizeHeight(const ScrollView& s) { return s.contentSize().height; }
void setQp_contentSizeHeight(ScrollView& s, double v) {
    Size z = s.contentSize();
    z.height = v;
    s.setContentSize(z);
}

}  // namespace QPExtension
