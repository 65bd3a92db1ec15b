/*
 * Turns a touch's window point into a given view's coordinates through the view tree.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace platform {

Point Touch::locationInView(const View* v) const {
    if (!v) return windowLocation;
    return v->convertPointFrom(windowLocation, nullptr);
}

}  // namespace platform
