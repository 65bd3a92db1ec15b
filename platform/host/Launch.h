#pragma once
// The program's first screen. The desktop program sets up the platform
// (settings, paths, the window or the headless surface) and then calls the
// launch handler once, on the main thread, with the launch options; the
// handler makes the window and its root screen (the shell's start-up
// registers itself here).

#include <functional>

#include "platform/core/Json.h"

namespace platform {

class Launch {
public:
    // Answers whether the launch went well (the phone's "did finish launching").
    using Handler = std::function<bool(const Json& launchOptions)>;
    static void setHandler(Handler handler);
    static const Handler& handler();
};

}  // namespace platform
