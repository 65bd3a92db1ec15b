#pragma once
// A short notice to the user from a stand-in kit (an address that was opened,
// a missing target application), shown by the desktop host as a toast-like
// line over the window. Without a presenter the notice goes to the log.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class KitNotice {
public:
    using Presenter = std::function<void(const std::string& text)>;
    static void setPresenter(Presenter presenter);
    static void show(const std::string& text);
    // The notices shown so far in this process (tests).
    static std::vector<std::string> shown();
    static void clearShown();
};

}  // namespace platform
