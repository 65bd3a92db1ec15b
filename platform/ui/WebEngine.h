#pragma once
// The seam between the web view and the web engine's glue, a shared module
// (libkq_webengine.so) that the web view opens with dlopen when it first
// loads a page. Nothing on this side includes an engine header and the
// program maps none of the engine's libraries until then; where the module
// or the engine cannot be opened, the web view shows pages as text.
//
// Everything here is called on the main thread, and the module calls back on
// it: the engine's callbacks come on GLib's main context, which the module
// hands to the program's run loop through WebEngineHost (see the module).

#include <cairo.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether an address is a page's own content, which no request fetches: the
// blank page and a frame's own text ("about:blank", "about:srcdoc", with a
// query or a fragment or not; not "about:blanket"), a data: address, a blob
// the page made. Both sides hold it: the web view lets it load, the module
// counts nothing of it.
inline bool isPagesOwnContent(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == "data" || scheme == "blob") return true;
    if (scheme != "about") return false;
    const std::string_view rest = url.substr(colon + 1);
    const std::string_view name = rest.substr(0, rest.find_first_of("?#"));
    return name == "blank" || name == "srcdoc";
}

// What the program lends the module.
struct WebEngineHost {
    // Runs `task` on the main thread on the run loop's next pass; any thread.
    std::function<void(std::function<void()>)> post;
    // Runs `task` on the main thread after `seconds`; main thread only.
    std::function<void(double, std::function<void()>)> after;
    std::function<void(const std::string&)> log;
    // Where the engine keeps what it needs of its own (the compiled
    // transport rule, anything it writes below XDG_DATA_HOME and
    // XDG_CACHE_HOME); the program makes them 0700 first. Pages keep nothing
    // on disk: their cookies, storage and cache live in the network process
    // for the run.
    std::string dataDir, cacheDir;
    // The program's plain-http rule for every request a page makes (its
    // frames, pictures, scripts, style sheets, fetches, sockets, beacons and
    // workers): plain http and ws only to numeric loopback addresses,
    // localhost and these hosts; https, wss, data, blob and about: always;
    // nothing else (file: included). A refused load fails as blocked. Asked
    // before each load; the engine's copy of the rule follows a change
    // before the load starts.
    std::function<std::vector<std::string>()> plainHttpHosts;
    // The most memory, in megabytes, a web process (and the network
    // process) may take before the engine ends it; 0: no bound.
    double processMemoryMB = 0;
    // The most web processes the engine may have at once, counted as each
    // starts: past it the one holding the most memory that serves no page
    // in view is ended, or else the page that asked for the new one loses
    // its own. No navigation is refused for it. 0: no bound. Asked at each
    // start.
    std::function<double()> maxWebProcesses;
    // The longest address (in bytes) a page may hand the engine: a
    // navigation to a longer one (a script's, a link's, a redirect's, a
    // window's) is refused before anything is made of it; the program's
    // own loads are not held to it. It sets the budget of what a page's
    // addresses may make the engine keep in the program (NavigationRules.h)
    // too. 0: no bound, no budget. Asked before each.
    std::function<double()> maxAddressLength;
};

enum class WebEngineNavigation { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// Blocked: the transport rule refused the address (the failing address says
// which rule); Cancelled: stopped, replaced by another load, or a redirect
// the engine would not follow (to a file, say).
enum class WebEngineFailure { Other, Cancelled, Refused, Blocked, HostNotFound, CannotConnect, TimedOut, ProcessEnded };

class WebEnginePageClient {
public:
    virtual ~WebEnginePageClient() = default;
    // A navigation of one of the page's frames (a redirect too), before it
    // starts; false refuses it, and the engine starts nothing for it (no
    // web process). The engine does not say which frame; a refused redirect
    // of the main frame's load fails it (loadFailed with its address).
    virtual bool decideNavigation(const std::string& url, WebEngineNavigation type, bool redirect) = 0;
    // A page's script asked for a new window (window.open) at `url`; the
    // engine opens none.
    virtual void openWindow(const std::string& url) = 0;
    virtual void loadStarted() = 0;
    // The main frame's load was redirected by its server (its next address
    // is asked about next).
    virtual void loadRedirected() = 0;
    virtual void loadCommitted() = 0;
    virtual void loadFinished() = 0;
    // The main frame's load failed; `url` is the address that failed (a
    // redirect's target, say). `committed`: it failed after it committed
    // (the page had begun to come in and stays as far as it came), as the
    // engine tells its failures apart.
    virtual void loadFailed(WebEngineFailure failure, const std::string& url, const std::string& message,
                            bool committed) = 0;
    // The web process ended (crashed, killed or out of memory).
    virtual void processEnded(const std::string& why) = 0;
    // A new picture of the page is in surface().
    virtual void frameArrived() = 0;
    // Whether a person sees the page now: past the bound on web processes
    // the engine ends those that serve no page in view first.
    virtual bool inView() = 0;
};

enum class WebEnginePointer { Down, Move, Up };

class WebEnginePage {
public:
    virtual ~WebEnginePage() = default;
    // The page's size in points; pictures come at twice that in pixels.
    virtual void setSize(int width, int height) = 0;
    virtual void setUserAgent(const std::string& agent) = 0;
    virtual void loadURL(const std::string& url) = 0;
    virtual void loadHTML(const std::string& html, const std::string& baseURL) = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual bool isLoading() const = 0;
    virtual std::string url() const = 0;
    virtual std::string title() const = 0;
    // Runs a script in the page; `done` gets its value as text ("" on an
    // exception), later, on the main thread, unless the page is gone.
    virtual void evaluate(const std::string& script, std::function<void(bool ok, const std::string& value)> done) = 0;
    // The same for the program's own scripts (reading the page, typing into
    // its fields): they run in a world of their own, which shares the
    // page's document but not its scripts' globals, so what they use
    // (String, JSON, the document's own operations) is theirs whatever the
    // page replaced.
    virtual void evaluateOwn(const std::string& script,
                             std::function<void(bool ok, const std::string& value)> done) = 0;
    // The last picture, in device pixels (ARGB32); null before the first.
    virtual cairo_surface_t* surface() const = 0;
    // The picture has been drawn: the engine may render the next one.
    virtual void frameShown() = 0;
    // Input, in points within the page (the module turns them into device
    // pixels).
    virtual void pointer(WebEnginePointer phase, double x, double y) = 0;
    virtual void wheel(double x, double y, double dx, double dy) = 0;
    // A key by its X keysym.
    virtual void key(unsigned keysym, bool pressed) = 0;
    virtual void setVisible(bool visible) = 0;
};

class WebEngine {
public:
    virtual ~WebEngine() = default;
    // A page in the engine's one web context; pages share one web process.
    virtual std::unique_ptr<WebEnginePage> createPage(WebEnginePageClient& client) = 0;
};

// The module's one entry point (extern "C"): the engine, or null with `error`
// telling why.
using WebEngineOpen = WebEngine* (*)(const WebEngineHost* host, std::string* error);
constexpr const char* kWebEngineOpenSymbol = "kq_web_engine_open";

}  // namespace platform
