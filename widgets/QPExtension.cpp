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
    template <class Object>
    static auto get(const Object& object) {
        auto whole = (object.*Read)();
        return (whole.*....*Path);
    }
    template <class Object, class Value>
    static void set(Object& object, const Value& value) {
        auto whole = (object.*Read)();
        (whole.*....*Path) = value;
        Write(object, whole);
    }
};

void writeFrame(View& view, const Rect& frame) { view.setFrame(frame); }
void writeContentInset(ScrollView& scroll, const EdgeInsets& inset) { scroll.setContentInset(inset); }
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

#define QPEXTENSION_DEFINE(NAME, OBJECT, VALUE, WHOLE, ...)                           \
    VALUE qp_##NAME(const OBJECT& object) { return WHOLE<__VA_ARGS__>::get(object); } \
    void setQp_##NAME(OBJECT& object, VALUE value) { WHOLE<__VA_ARGS__>::set(object, value); }
QPEXTENSION_COMPONENTS(QPEXTENSION_DEFINE)
#undef QPEXTENSION_DEFINE

}  // namespace QPExtension
