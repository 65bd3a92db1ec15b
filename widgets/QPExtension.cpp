/*
 * Turns each accessor into a whole-value round trip: Component reads a struct such as the frame
 * from the object, follows member pointers down to one field, and for a write stores the changed
 * struct back through the object's ordinary setter. The four aliases fix which struct is read and
 * how it is written, so an accessor only names the path to its field. Nothing is cached, so a
 * write starts from the struct the object reports at that moment and hands its other fields back
 * as read.
 */
#include "widgets/QPExtension.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

using namespace platform;

namespace QPExtension {

namespace {

// One component of a value that an object holds whole: Read gets the whole
// value, Write stores it back, and Path names the members from the whole
// value down to the component.
template <auto Read, auto Write, auto... Path>
struct Component {
    // The result is a copy: plain auto drops the reference, so nothing refers to the local struct
    // after the return.
    template <class Object>
    static auto get(const Object& object) {
        auto whole = (object.*Read)();
        // The fold applies the member pointers from left to right: for &Rect::origin, &Point::x it
        // means (whole.*origin).*x.
        return (whole.*....*Path);
    }
    // Setting qp_x to 5 on a frame at (10, 24) sized 69 x 30 reads that frame, changes only
    // origin.x and writes (5, 24, 69, 30).
    template <class Object, class Value>
    static void set(Object& object, const Value& value) {
        auto whole = (object.*Read)();
        (whole.*....*Path) = value;
        // The assignment above changed only a local copy; without this call the object would keep
        // its old value.
        Write(object, whole);
    }
};

// These free functions give the setters one form, (object, whole value), which Component can take
// as a template argument.
void writeFrame(View& view, const Rect& frame) { view.setFrame(frame); }
void writeContentInset(ScrollView& scroll, const EdgeInsets& inset) { scroll.setContentInset(inset); }
// A member pointer to the setter could not carry the extra false, so the wrapper supplies it.
void writeContentOffset(ScrollView& scroll, const Point& offset) { scroll.setContentOffset(offset, false); }
void writeContentSize(ScrollView& scroll, const Size& size) { scroll.setContentSize(size); }

template <auto... Path>
using Frame = Component<&View::frame, writeFrame, Path...>;
template <auto... Path>
using ContentInset = Component<&ScrollView::contentInset, writeContentInset, Path...>;
template <auto... Path>
using ContentOffset = Component<&ScrollView::contentOffset, writeContentOffset, Path...>;
template <auto... Path>
using ContentSize = Component<&ScrollView::contentSize, writeContentSize, Path...>;

}  // namespace

double qp_x(const View& object) { return Frame<&Rect::origin, &Point::x>::get(object); }
void setQp_x(View& object, double value) { Frame<&Rect::origin, &Point::x>::set(object, value); }
double qp_y(const View& object) { return Frame<&Rect::origin, &Point::y>::get(object); }
void setQp_y(View& object, double value) { Frame<&Rect::origin, &Point::y>::set(object, value); }
double qp_width(const View& object) { return Frame<&Rect::size, &Size::width>::get(object); }
void setQp_width(View& object, double value) { Frame<&Rect::size, &Size::width>::set(object, value); }
double qp_height(const View& object) { return Frame<&Rect::size, &Size::height>::get(object); }
void setQp_height(View& object, double value) { Frame<&Rect::size, &Size::height>::set(object, value); }
// A path of one member stops at the inner struct, so both of its fields are read or replaced
// together and the origin stays as it was.
Size qp_size(const View& object) { return Frame<&Rect::size>::get(object); }
void setQp_size(View& object, Size value) { Frame<&Rect::size>::set(object, value); }
Point qp_origin(const View& object) { return Frame<&Rect::origin>::get(object); }
void setQp_origin(View& object, Point value) { Frame<&Rect::origin>::set(object, value); }
double qp_contentInsetTop(const ScrollView& object) { return ContentInset<&EdgeInsets::top>::get(object); }
void setQp_contentInsetTop(ScrollView& object, double value) { ContentInset<&EdgeInsets::top>::set(object, value); }
double qp_contentInsetBottom(const ScrollView& object) { return ContentInset<&EdgeInsets::bottom>::get(object); }
void setQp_contentInsetBottom(ScrollView& object, double value) {
    ContentInset<&EdgeInsets::bottom>::set(object, value);
}
double qp_contentInsetLeft(const ScrollView& object) { return ContentInset<&EdgeInsets::left>::get(object); }
void setQp_contentInsetLeft(ScrollView& object, double value) { ContentInset<&EdgeInsets::left>::set(object, value); }
double qp_contentInsetRight(const ScrollView& object) { return ContentInset<&EdgeInsets::right>::get(object); }
void setQp_contentInsetRight(ScrollView& object, double value) { ContentInset<&EdgeInsets::right>::set(object, value); }
double qp_contentOffsetX(const ScrollView& object) { return ContentOffset<&Point::x>::get(object); }
void setQp_contentOffsetX(ScrollView& object, double value) { ContentOffset<&Point::x>::set(object, value); }
double qp_contentOffsetY(const ScrollView& object) { return ContentOffset<&Point::y>::get(object); }
void setQp_contentOffsetY(ScrollView& object, double value) { ContentOffset<&Point::y>::set(object, value); }
double qp_contentSizeWidth(const ScrollView& object) { return ContentSize<&Size::width>::get(object); }
void setQp_contentSizeWidth(ScrollView& object, double value) { ContentSize<&Size::width>::set(object, value); }
double qp_contentSizeHeight(const ScrollView& object) { return ContentSize<&Size::height>::get(object); }
void setQp_contentSizeHeight(ScrollView& object, double value) { ContentSize<&Size::height>::set(object, value); }

}  // namespace QPExtension
