#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace platform {

Point Touch::locationInView(const View* v) const {
    if (!v) return windowLocation;
    return v->convertPointFrom(windowLocation, nullptr);
}

Point Touch::previousLocationInView(const View* v) const {
    if (!v) return previousWindowLocation;
    return v->convertPointFrom(previousWindowLocation, nullptr);
}

}  // namespace platform
