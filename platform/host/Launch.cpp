/*
 * Holds the launch handler in a function-local static, made at first use, so even another file's
 * static initialiser can register one.
 */
#include "platform/host/Launch.h"

namespace platform {

namespace {
Launch::Handler& slot() {
    static Launch::Handler h;
    return h;
}
}  // namespace

void Launch::setHandler(Handler handler) { slot() = std::move(handler); }

const Launch::Handler& Launch::handler() { return slot(); }

}  // namespace platform
