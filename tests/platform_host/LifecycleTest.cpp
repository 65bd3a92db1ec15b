/*
 * Feeds window events to a LifecycleTracker and compares the app events its callback reports, in
 * order. Each table row holds both sequences as words: the loop turns the window words into calls,
 * and name() turns the reported events back into words. Every row gets a new tracker, which starts
 * out active.
 */
#include <gtest/gtest.h>

#include "platform/host/Lifecycle.h"

using namespace platform;

namespace {

const char* name(AppLifecycle e) {
    switch (e) {
        case AppLifecycle::WillResignActive: return "resign";
        case AppLifecycle::DidEnterBackground: return "background";
        case AppLifecycle::WillEnterForeground: return "foreground";
        case AppLifecycle::DidBecomeActive: return "active";
        case AppLifecycle::WillTerminate: return "terminate";
    }
    return "?";
}

TEST(Lifecycle, WindowEventsBecomeThePhonesOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> window;  // lost, gained, min, restore, restore-nofocus, close
        std::vector<std::string> app;
    };
    // Minimising from active gives "resign" and then "background"; after "lost" the resign is
    // already out, so "min" adds "background" alone. Closing while active gives "terminate" with
    // no resign before it, and nothing after it counts.
    const Case cases[] = {
        {"focus away and back", {"lost", "gained"}, {"resign", "active"}},
        {"minimise and restore", {"min", "restore"}, {"resign", "background", "foreground", "active"}},
        {"focus first, then minimise", {"lost", "min", "restore"}, {"resign", "background", "foreground", "active"}},
        {"restore without focus, focus later",
         {"min", "restore-nofocus", "gained"},
         {"resign", "background", "foreground", "active"}},
        {"focus arrives before the restore",
         {"min", "gained", "restore"},
         {"resign", "background", "foreground", "active"}},
        {"repeated reports count once",
         {"lost", "lost", "min", "min", "gained", "gained"},
         {"resign", "background", "foreground", "active"}},
        {"close", {"close", "lost", "close"}, {"terminate"}},
        {"close from the background", {"min", "close"}, {"resign", "background", "terminate"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        LifecycleTracker t([&](AppLifecycle e) { got.push_back(name(e)); });
        for (const auto& w : c.window) {
            // A word outside this chain calls nothing, so new rows must keep to these spellings.
            if (w == "lost") t.focusLost();
            else if (w == "gained") t.focusGained();
            else if (w == "min") t.minimized();
            else if (w == "restore") t.restored(true);
            else if (w == "restore-nofocus") t.restored(false);
            else if (w == "close") t.closed();
        }
        // Only the whole sequence is compared, not which window event brought each app event.
        EXPECT_EQ(got, c.app) << c.what;
    }
}

}  // namespace
