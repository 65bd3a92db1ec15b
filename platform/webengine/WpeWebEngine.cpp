// The web engine's glue: WPE WebKit with the fdo backend's exportable view,
// pictures exported as shared-memory buffers and copied into a Cairo
// surface. Built as its own shared module (libkq_webengine.so), which the
// web view opens with dlopen at its first page; only this file includes the
// engine's headers.
//
// GLib's main context runs on the program's run loop: a watcher thread
// polls the context's file descriptors and posts a pass to the run loop
// when one is ready; the pass dispatches the ready sources on the main
// thread and hands the descriptors back. The context's next timeout is a
// run-loop timer. So the engine's callbacks come on the main thread and an
// idle page costs nothing.

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wayland-server.h>
#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>
#include <wpe/webkit.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/core/Numbers.h"
#include "platform/ui/WebEngine.h"
#include "platform/webengine/NavigationRules.h"
#include "platform/webengine/ProcessRules.h"
#include "platform/webengine/WebProcessExtension.h"

namespace {

using platform::PageNavigationRules;
using platform::WebEngineFailure;
using platform::WebEngineHost;
using platform::WebEngineNavigation;
using platform::WebEnginePage;
using platform::WebEnginePageClient;
using platform::WebEnginePointer;

constexpr double kDeviceScale = 2;

// Hides the engine's own scrollbars: the web view draws the platform's
// indicator, and the engine's fade alone redraws the whole page for seconds.
constexpr const char* kUserStyle = "::-webkit-scrollbar { display: none; width: 0; height: 0; }";

// The engine opens no window for an address that is not the web's (it
// drops window.open("tel:...") without a word): such a window is asked for
// as a navigation of the frame that wanted it, which the web view decides
// (a system's address goes to the system, and the page stays).
// What the script uses is its own, taken before the page's scripts run: a
// page that replaces URL, String, a prototype's members or Reflect (as
// polyfills do) changes nothing of it.
constexpr const char* kWindowOpenScript = R"JS((function () {
  var apply = Reflect.apply, getter = Object.getOwnPropertyDescriptor;
  var Address = URL, text = String, open = window.open, doc = document, place = location;
  var href = getter(URL.prototype, 'href').get, protocol = getter(URL.prototype, 'protocol').get;
  var baseURI = getter(Node.prototype, 'baseURI').get;
  var web = Object.create(null);
  web['http:'] = web['https:'] = web['about:'] = web['data:'] = web['blob:'] = web['javascript:'] = true;
  window.open = function (url) {
    try {
      var u = new Address(text(url), apply(baseURI, doc, []));
      if (web[apply(protocol, u, [])] !== true) { place.href = apply(href, u, []); return null; }
    } catch (e) {}
    return apply(open, window, arguments);
  };
})();)JS";

// Calls into the engine from outside GLib's dispatch (the program's drawing,
// its input) leave work on the context, such as the frame-done event the
// backend's compositor still has to send: the context's next pass does it.
void nudge() { g_main_context_wakeup(g_main_context_default()); }

uint32_t nowMillis() { return static_cast<uint32_t>(g_get_monotonic_time() / 1000); }

// The file mask (077) under which the engine works: what it and its
// processes write is the user's alone. A process takes the mask of the
// moment the engine starts it, and the engine starts its processes on the
// main thread only, within a call into it (opening, a page, a load) or a
// pass of its context; each such call holds the engine's mask (and so does
// a transport rule's compiling, which writes its file on a thread of the
// engine's) and the last to end gives the program's own back, so what the
// program writes for the user (a snapshot, a dump) keeps the user's mask.
// Main thread only.
class EngineMask {
public:
    EngineMask() {
        if (holders_++ == 0) userMask_ = umask(077);
    }
    ~EngineMask() {
        if (--holders_ == 0) umask(userMask_);
    }
    EngineMask(const EngineMask&) = delete;
    EngineMask& operator=(const EngineMask&) = delete;

private:
    static inline int holders_ = 0;
    static inline mode_t userMask_ = 022;
};

// What the engine reserves of the address space as it starts (its script
// engine's cages): under a smaller limit (ulimit -v) it aborts the process
// that starts it, so it is not started at all.
constexpr rlim_t kEngineAddressSpace = 8ull << 30;

// Text from the engine made valid UTF-8 as it enters the program (a page's
// title, a script's answer).
std::string validText(const char* text) {
    if (!text) return {};
    if (g_utf8_validate(text, -1, nullptr)) return text;
    char* valid = g_utf8_make_valid(text, -1);
    std::string out = valid;
    g_free(valid);
    return out;
}

// GLib's main context on the program's run loop.
class ContextPump {
public:
    explicit ContextPump(const WebEngineHost& host) : host_(host) {
        wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        context_ = g_main_context_default();
        g_main_context_acquire(context_);
        watcher_ = std::thread([this] { watch(); });
        arm();
    }
    ~ContextPump() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        interruptWatcher();
        cv_.notify_all();
        if (watcher_.joinable()) watcher_.join();
        if (wake_ >= 0) close(wake_);
        g_main_context_release(context_);
    }

    // Dispatches what is due now, and arms again (main thread).
    void pass() {
        if (!armed_) return;
        armed_ = false;
        ++generation_;
        // The watcher must be out of poll() before the descriptors change.
        interruptWatcher();
        {
            std::unique_lock<std::mutex> lock(mutex_);
            cv_.wait(lock, [this] { return !polling_; });
            watching_ = false;
        }
        drainWake();
        EngineMask mask;
        if (g_main_context_check(context_, priority_, fds_.data(), static_cast<int>(fds_.size())))
            g_main_context_dispatch(context_);
        arm();
    }

private:
    void arm() {
        EngineMask mask;
        // A few rounds while sources are ready at once, then hand over.
        for (int round = 0; round < 50; ++round) {
            if (g_main_context_prepare(context_, &priority_)) {
                query(nullptr);
                g_main_context_check(context_, priority_, fds_.data(), static_cast<int>(fds_.size()));
                g_main_context_dispatch(context_);
                continue;
            }
            int timeout = -1;
            query(&timeout);
            if (timeout == 0) {
                if (g_main_context_check(context_, priority_, fds_.data(), static_cast<int>(fds_.size())))
                    g_main_context_dispatch(context_);
                continue;
            }
            armed_ = true;
            const uint64_t generation = ++generation_;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                watching_ = true;
            }
            cv_.notify_all();
            if (timeout > 0) {
                host_.after(timeout / 1000.0, [this, generation] {
                    if (generation == generation_) pass();
                });
            }
            return;
        }
        // Still busy: go on at the run loop's next pass.
        armed_ = true;
        host_.post([this] { pass(); });
    }

    void query(int* timeout) {
        int dummy = 0;
        int* t = timeout ? timeout : &dummy;
        for (;;) {
            int n = g_main_context_query(context_, priority_, t, fds_.data(), static_cast<int>(fds_.size()));
            if (n <= static_cast<int>(fds_.size())) {
                fds_.resize(static_cast<size_t>(n));
                return;
            }
            fds_.resize(static_cast<size_t>(n));
        }
    }

    // The watcher: one poll() per hand-over, ended by a ready descriptor
    // (a pass is posted) or by the main thread taking the descriptors back.
    void watch() {
        std::vector<pollfd> polled;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                cv_.wait(lock, [this] { return quit_ || watching_; });
                if (quit_) return;
                polling_ = true;
                polled.clear();
                for (const auto& f : fds_) polled.push_back({f.fd, static_cast<short>(f.events), 0});
            }
            polled.push_back({wake_, POLLIN, 0});
            int n = ::poll(polled.data(), polled.size(), -1);
            bool ready = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                polling_ = false;
                watching_ = false;
                for (size_t i = 0; n > 0 && i + 1 < polled.size() && i < fds_.size(); ++i) {
                    fds_[i].revents = static_cast<gushort>(polled[i].revents);
                    ready = ready || polled[i].revents != 0;
                }
            }
            cv_.notify_all();
            if (ready) host_.post([this] { pass(); });
        }
    }

    void interruptWatcher() {
        uint64_t one = 1;
        if (wake_ >= 0) (void)!::write(wake_, &one, sizeof one);
    }
    void drainWake() {
        uint64_t value = 0;
        if (wake_ >= 0) (void)!::read(wake_, &value, sizeof value);
    }

    const WebEngineHost& host_;
    GMainContext* context_ = nullptr;
    std::vector<GPollFD> fds_;
    int priority_ = 0;
    bool armed_ = false;
    uint64_t generation_ = 0;

    std::thread watcher_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool watching_ = false, polling_ = false, quit_ = false;
    int wake_ = -1;
};

class Engine;

class Page final : public WebEnginePage {
public:
    Page(Engine& engine, WebEnginePageClient& client);
    ~Page() override;

    void setSize(int width, int height) override;
    void setUserAgent(const std::string& agent) override {
        if (agent != agent_) {
            agent_ = agent;
            webkit_settings_set_user_agent(webkit_web_view_get_settings(view_), agent.c_str());
        }
    }
    void loadURL(const std::string& url) override {
        rules_.ownLoad(url);
        withRule([this, url] { webkit_web_view_load_uri(view_, url.c_str()); });
    }
    void loadHTML(const std::string& html, const std::string& baseURL) override {
        rules_.ownLoad(baseURL.empty() ? "about:blank" : baseURL);
        withRule([this, html, baseURL] {
            webkit_web_view_load_html(view_, html.c_str(), baseURL.empty() ? nullptr : baseURL.c_str());
        });
    }
    void stop() override { webkit_web_view_stop_loading(view_); }
    void reload() override {
        rules_.ownLoad(url());
        withRule([this] { webkit_web_view_reload(view_); });
    }
    void goBack() override {
        withRule([this] { webkit_web_view_go_back(view_); });
    }
    void goForward() override {
        withRule([this] { webkit_web_view_go_forward(view_); });
    }
    bool canGoBack() const override { return webkit_web_view_can_go_back(view_); }
    bool canGoForward() const override { return webkit_web_view_can_go_forward(view_); }
    bool isLoading() const override { return webkit_web_view_is_loading(view_); }
    std::string url() const override { return validText(webkit_web_view_get_uri(view_)); }
    std::string title() const override { return validText(webkit_web_view_get_title(view_)); }
    void evaluate(const std::string& script, std::function<void(bool, const std::string&)> done) override {
        run(script, nullptr, std::move(done));
    }
    void evaluateOwn(const std::string& script, std::function<void(bool, const std::string&)> done) override {
        run(script, kOwnWorld, std::move(done));
    }
    cairo_surface_t* surface() const override { return surface_; }
    void frameShown() override {
        if (!frameOwed_) return;
        frameOwed_ = false;
        wpe_view_backend_exportable_fdo_dispatch_frame_complete(exportable_);
        nudge();
    }
    void pointer(WebEnginePointer phase, double x, double y) override;
    void wheel(double x, double y, double dx, double dy) override;
    void key(unsigned keysym, bool pressed) override;
    void setVisible(bool visible) override;

    WebKitWebView* view() const { return view_; }
    WebEnginePageClient& client() const { return client_; }
    // The page as the engine names it to its web processes.
    platform::WebProcessRules::PageId id() const { return webkit_web_view_get_page_id(view_); }
    // The page's web process is ended (a bound): it fails as when its
    // process ends.
    void endProcess(const std::string& why);

private:
    // Runs a load once the engine's transport rule is the one in force (at
    // once, unless the program's plain-http hosts changed), if the page is
    // still there.
    void withRule(std::function<void()> load);

    // What the backend's callbacks reach: the backend can outlive the page
    // (the web view is finalised when the engine lets it go), so a picture
    // that arrives after the page went finds no page and is only released.
    struct ExportTarget {
        Page* page = nullptr;
        struct wpe_view_backend_exportable_fdo* exportable = nullptr;
    };
    static void exportShm(void* data, struct wpe_fdo_shm_exported_buffer* buffer);
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* uri, GError* error, gpointer self);
    static void onProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self);
    static WebKitWebView* onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
    // Runs `script` in the page's world (`world` null) or the named one.
    void run(const std::string& script, const char* world, std::function<void(bool, const std::string&)> done);
    static constexpr const char* kOwnWorld = "kelvo";
    // The navigation rules' first look at what the engine asks about
    // (before its address is copied); a page past its address budget has
    // its web process ended (it fails as when its process ends).
    PageNavigationRules::Screened screen(const char* raw, bool redirect, bool window);
    static gboolean onMessage(WebKitWebView*, WebKitUserMessage* message, gpointer self);

    Engine& engine_;
    WebEnginePageClient& client_;
    struct wpe_view_backend_exportable_fdo* exportable_ = nullptr;
    ExportTarget* exportTarget_ = nullptr;  // freed with the backend
    WebKitWebView* view_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    bool frameOwed_ = false;
    std::string agent_;
    PageNavigationRules rules_;
    bool ending_ = false;
    // The last addresses the engine asked about (within the address bound).
    std::vector<std::string> askedLately_;
    int width_ = 0, height_ = 0;
    bool buttonDown_ = false;
    // Outstanding script answers check this before calling back.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class Engine final : public platform::WebEngine {
public:
    explicit Engine(const WebEngineHost& host) : host_(host) {}
    ~Engine() override {
        if (quiet_) g_source_remove(quiet_);
        if (manager_) g_object_unref(manager_);
        if (context_) g_object_unref(context_);
        if (content_) g_object_unref(content_);
    }

    bool open(std::string* error) {
        rlimit space{};
        if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY &&
            space.rlim_cur < kEngineAddressSpace) {
            *error = "the engine needs " + std::to_string(kEngineAddressSpace >> 30) +
                     " GB of address space and the process may take " + std::to_string(space.rlim_cur >> 20) +
                     " MB (ulimit -v)";
            return false;
        }
        EngineMask mask;
        for (const auto* dir : {&host_.dataDir, &host_.cacheDir}) g_mkdir_with_parents(dir->c_str(), 0700);
        // The web process renders in software, on a machine with a GPU too.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // What the engine keeps outside the data manager's folders (its
        // general storage, salts) goes below them too, not below HOME.
        setenv("XDG_DATA_HOME", host_.dataDir.c_str(), 1);
        setenv("XDG_CACHE_HOME", host_.cacheDir.c_str(), 1);
        // No accessibility bus here: not looked for.
        setenv("NO_AT_BRIDGE", "1", 1);
        if (!wpe_loader_init("libWPEBackend-fdo-1.0.so.1")) {
            *error = "the engine's backend (libWPEBackend-fdo-1.0.so.1) cannot be loaded";
            return false;
        }
        if (!wpe_fdo_initialize_shm()) {
            *error = "the engine's backend cannot share pictures through memory";
            return false;
        }
        WebKitMemoryPressureSettings* memory = nullptr;
        if (host_.processMemoryMB >= 1) {
            // Past the bound the engine ends the process (checked every half
            // second); on the way it frees what it can.
            memory = webkit_memory_pressure_settings_new();
            webkit_memory_pressure_settings_set_memory_limit(memory,
                                                             platform::clampedInteger<guint>(host_.processMemoryMB));
            // In this order: each threshold must lie between its neighbours.
            webkit_memory_pressure_settings_set_kill_threshold(memory, 1.0);
            webkit_memory_pressure_settings_set_strict_threshold(memory, 0.75);
            webkit_memory_pressure_settings_set_conservative_threshold(memory, 0.5);
            webkit_memory_pressure_settings_set_poll_interval(memory, 0.5);
            webkit_website_data_manager_set_memory_pressure_settings(memory);
        }
        // Pages keep nothing on disk (cookies, storage, databases, caches live
        // in the network process for the run), so no page can fill the disk.
        manager_ = webkit_website_data_manager_new_ephemeral();
        context_ = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager_,
                                                   "memory-pressure-settings", memory, nullptr));
        if (memory) webkit_memory_pressure_settings_free(memory);
        // No back-forward cache (and no cache of processes): a page that
        // goes to another site lets the web process of the one it left end
        // as the new one commits; the engine keeps the page's own and a
        // spare it starts for the next. Going back loads the page again.
        webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
        // The extension each web process loads, beside this module: it
        // tells which pages the process holds, from its start.
        Dl_info self{};
        if (dladdr(reinterpret_cast<void*>(&platform::runningWebProcesses), &self) && self.dli_fname) {
            char* folder = g_path_get_dirname(self.dli_fname);
            char* extensions = g_build_filename(folder, platform::kWebProcessExtensionFolder, nullptr);
            if (g_file_test(extensions, G_FILE_TEST_IS_DIR))
                webkit_web_context_set_web_extensions_directory(context_, extensions);
            else host_.log("no web process extension in " + std::string(extensions));
            g_free(extensions);
            g_free(folder);
        }
        g_signal_connect(context_, "initialize-web-extensions", G_CALLBACK(&Engine::onProcessStarting), this);
        g_signal_connect(context_, "user-message-received", G_CALLBACK(&Engine::onMessage), this);
        content_ = webkit_user_content_manager_new();
        WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new(kUserStyle, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                                  WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
        webkit_user_content_manager_add_style_sheet(content_, sheet);
        webkit_user_style_sheet_unref(sheet);
        WebKitUserScript* script = webkit_user_script_new(kWindowOpenScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                          WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
                                                          nullptr);
        webkit_user_content_manager_add_script(content_, script);
        webkit_user_script_unref(script);
        if (!addTransportRule(error)) return false;
        pump_ = std::make_unique<ContextPump>(host_);
        return true;
    }

    std::unique_ptr<WebEnginePage> createPage(WebEnginePageClient& client) override {
        EngineMask mask;
        auto page = std::make_unique<Page>(*this, client);
        pages_.push_back(page.get());
        return page;
    }
    void forget(Page* page) {
        pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
        processes_.pageEnded(page->id());
        moved();
    }
    // What the pages' web processes hold is told to these rules.
    platform::WebProcessRules& processes() { return processes_; }
    // Something moved (a navigation let through, a page's load, a page
    // gone): the processes are looked at once nothing has moved for a while.
    // The engine's one timer.
    void moved() {
        if (quiet_) g_source_remove(quiet_);
        quiet_ = g_timeout_add(
            kQuietMillis,
            [](gpointer data) -> gboolean {
                auto* self = static_cast<Engine*>(data);
                self->quiet_ = 0;
                self->carryOut(self->processes_.quiet(self->now()));
                return G_SOURCE_REMOVE;
            },
            this);
    }
    // The longest address a page may hand the engine (0: no bound).
    size_t maxAddressLength() const {
        const double most = host_.maxAddressLength ? host_.maxAddressLength() : 0;
        return most >= 1 ? static_cast<size_t>(std::min(most, 1e15)) : 0;
    }
    // Says once in a while that long addresses were refused.
    void refusedLongAddress(size_t length) {
        const gint64 now = g_get_monotonic_time();
        ++longRefused_;
        if (now - longLogged_ < 10 * G_USEC_PER_SEC && now >= longLogged_) return;
        host_.log(std::to_string(longRefused_) + " addresses longer than the bound refused (the last " +
                  std::to_string(length) + " characters)");
        longLogged_ = now;
        longRefused_ = 0;
    }

    const WebEngineHost& host() const { return host_; }
    WebKitWebContext* context() const { return context_; }
    WebKitUserContentManager* content() const { return content_; }

private:
    // The web processes and the program's pages now.
    platform::WebProcessRules::Now now() {
        const double most = host_.maxWebProcesses ? host_.maxWebProcesses() : 0;
        processes_.setMaxProcesses(most >= 1 ? static_cast<size_t>(std::min(most, 1e9)) : 0);
        platform::WebProcessRules::Now now;
        now.running = platform::runningWebProcesses();
        for (Page* page : pages_) {
            now.pages.push_back(page->id());
            if (page->client().inView()) now.inView.push_back(page->id());
        }
        return now;
    }

    // What the rules answered: processes holding no page end here, pages
    // lose their own (each fails as when its web process ends).
    void carryOut(const platform::WebProcessRules::Ending& ending) {
        if (!ending.processes.empty()) host_.log(ending.why);
        for (int id : ending.processes) kill(id, SIGKILL);
        for (Page* page : pages_)
            if (std::find(ending.pages.begin(), ending.pages.end(), page->id()) != ending.pages.end())
                page->endProcess(ending.why);
    }

    // A web process is starting (the engine asks for its extensions' data
    // just before).
    static void onProcessStarting(WebKitWebContext*, gpointer data) {
        auto* self = static_cast<Engine*>(data);
        self->carryOut(self->processes_.starting(self->now()));
    }

    // A web process tells the pages it holds (its extension), as it starts
    // and as one comes or goes.
    static gboolean onMessage(WebKitWebContext*, WebKitUserMessage* message, gpointer data) {
        auto* self = static_cast<Engine*>(data);
        const char* name = webkit_user_message_get_name(message);
        if (!name || std::strcmp(name, platform::kPagesMessage) != 0) return FALSE;
        GVariant* told = webkit_user_message_get_parameters(message);
        if (!told || !g_variant_is_of_type(told, G_VARIANT_TYPE("(iat)"))) return TRUE;
        gint32 id = 0;
        GVariantIter* held = nullptr;
        g_variant_get(told, "(iat)", &id, &held);
        std::vector<platform::WebProcessRules::PageId> pages;
        guint64 page = 0;
        while (g_variant_iter_next(held, "t", &page)) pages.push_back(page);
        g_variant_iter_free(held);
        self->carryOut(self->processes_.told(id, pages, self->now()));
        return TRUE;
    }

    std::vector<std::string> plainHosts() const {
        return host_.plainHttpHosts ? host_.plainHttpHosts() : std::vector<std::string>();
    }

    // Compiles the transport rule for `hosts` (a fraction of a second, on
    // the engine's worker); `done` gets the rule, or null and why not.
    void compileRule(const std::vector<std::string>& hosts,
                     std::function<void(WebKitUserContentFilter*, const std::string&)> done) {
        const std::string rules = platform::transportRules(hosts);
        const std::string folder = host_.cacheDir + "/ContentRules";
        WebKitUserContentFilterStore* store = webkit_user_content_filter_store_new(folder.c_str());
        GBytes* bytes = g_bytes_new(rules.data(), rules.size());
        auto mask = std::make_shared<EngineMask>();  // until the rule is written
        auto* call = new std::function<void(WebKitUserContentFilter*, const std::string&)>(
            [mask, done = std::move(done)](WebKitUserContentFilter* filter, const std::string& why) {
                done(filter, why);
            });
        webkit_user_content_filter_store_save(
            store, "transport", bytes, nullptr,
            [](GObject* object, GAsyncResult* result, gpointer data) {
                std::unique_ptr<std::function<void(WebKitUserContentFilter*, const std::string&)>> c(
                    static_cast<std::function<void(WebKitUserContentFilter*, const std::string&)>*>(data));
                GError* e = nullptr;
                WebKitUserContentFilter* filter = webkit_user_content_filter_store_save_finish(
                    WEBKIT_USER_CONTENT_FILTER_STORE(object), result, &e);
                std::string why;
                if (e) {
                    why = validText(e->message);
                    g_error_free(e);
                }
                (*c)(filter, why);
                if (filter) webkit_user_content_filter_unref(filter);
            },
            call);
        g_bytes_unref(bytes);
        g_object_unref(store);
    }

    void useRule(WebKitUserContentFilter* filter, const std::vector<std::string>& hosts) {
        webkit_user_content_manager_remove_all_filters(content_);
        webkit_user_content_manager_add_filter(content_, filter);
        ruleHosts_ = hosts;
    }

    // The first rule, waited for on GLib's context before the context goes
    // to the run loop: no page loads without it.
    bool addTransportRule(std::string* error) {
        bool done = false;
        std::string why;
        const std::vector<std::string> hosts = plainHosts();
        compileRule(hosts, [&](WebKitUserContentFilter* filter, const std::string& error) {
            if (filter) useRule(filter, hosts);
            else why = error.empty() ? "no rule" : error;
            done = true;
        });
        while (!done) g_main_context_iteration(nullptr, TRUE);
        if (!why.empty()) {
            *error = "the engine cannot hold pages to the transport rule (" + why + ")";
            return false;
        }
        return true;
    }

public:
    // Runs `then` once the rule in force is the one for the hosts the
    // program allows now: at once when they did not change, else once the
    // new rule is compiled (a rule that cannot be compiled leaves the one
    // in force, and says so).
    void withCurrentRule(std::function<void()> then) {
        const std::vector<std::string> hosts = plainHosts();
        if (!compiling_ && hosts == ruleHosts_) {
            EngineMask mask;
            then();
            return;
        }
        waiting_.push_back(std::move(then));
        if (compiling_) return;
        compiling_ = true;
        compileRule(hosts, [this, hosts](WebKitUserContentFilter* filter, const std::string& why) {
            compiling_ = false;
            if (filter) useRule(filter, hosts);
            else host_.log("the transport rule for the changed hosts cannot be compiled (" + why + ")");
            std::vector<std::function<void()>> ready;
            ready.swap(waiting_);
            for (auto& load : ready) load();
        });
    }

private:
    WebEngineHost host_;
    std::unique_ptr<ContextPump> pump_;
    WebKitWebsiteDataManager* manager_ = nullptr;
    WebKitWebContext* context_ = nullptr;
    WebKitUserContentManager* content_ = nullptr;
    std::vector<Page*> pages_;
    platform::WebProcessRules processes_;
    guint quiet_ = 0;
    static constexpr guint kQuietMillis = 5000;
    size_t longRefused_ = 0;
    gint64 longLogged_ = -1000 * G_USEC_PER_SEC;
    std::vector<std::string> ruleHosts_;
    bool compiling_ = false;
    std::vector<std::function<void()>> waiting_;
};

Page::Page(Engine& engine, WebEnginePageClient& client) : engine_(engine), client_(client) {
    static struct wpe_view_backend_exportable_fdo_client exportClient = {nullptr, nullptr, &Page::exportShm, nullptr,
                                                                         nullptr};
    width_ = 320;
    height_ = 480;
    exportTarget_ = new ExportTarget{this, nullptr};
    exportable_ = wpe_view_backend_exportable_fdo_create(&exportClient, exportTarget_, width_, height_);
    exportTarget_->exportable = exportable_;
    struct wpe_view_backend* backend = wpe_view_backend_exportable_fdo_get_view_backend(exportable_);
    WebKitWebViewBackend* viewBackend = webkit_web_view_backend_new(
        backend,
        [](gpointer data) {
            auto* target = static_cast<ExportTarget*>(data);
            wpe_view_backend_exportable_fdo_destroy(target->exportable);
            delete target;
        },
        exportTarget_);
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    // No page kept for going back (and no web process with it); see the
    // cache model.
    webkit_settings_set_enable_page_cache(settings, FALSE);
    // Related to no other: the page's web processes are its own, and
    // ending one ends this page alone.
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", viewBackend, "web-context", engine.context(),
                                         "settings", settings, "user-content-manager", engine.content(), nullptr));
    g_object_unref(settings);
    // Pictures at twice the page's size (the engine hears of the scale once
    // its view listens to the backend).
    wpe_view_backend_dispatch_set_device_scale_factor(backend, kDeviceScale);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(&Page::onDecidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(&Page::onLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(&Page::onLoadFailed), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(&Page::onProcessTerminated), this);
    g_signal_connect(view_, "create", G_CALLBACK(&Page::onCreate), this);
    g_signal_connect(view_, "user-message-received", G_CALLBACK(&Page::onMessage), this);
    setVisible(true);
}

Page::~Page() {
    *alive_ = false;
    exportTarget_->page = nullptr;
    engine_.forget(this);
    g_signal_handlers_disconnect_by_data(view_, this);
    webkit_web_view_try_close(view_);
    g_object_unref(view_);
    if (surface_) cairo_surface_destroy(surface_);
}

void Page::withRule(std::function<void()> load) {
    std::weak_ptr<bool> alive = alive_;
    engine_.withCurrentRule([alive, load = std::move(load)] {
        auto a = alive.lock();
        if (a && *a) load();
    });
}

void Page::setSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    wpe_view_backend_dispatch_set_size(wpe_view_backend_exportable_fdo_get_view_backend(exportable_),
                                       static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}

void Page::setVisible(bool visible) {
    struct wpe_view_backend* backend = wpe_view_backend_exportable_fdo_get_view_backend(exportable_);
    const uint32_t states = wpe_view_activity_state_visible | wpe_view_activity_state_focused |
                            wpe_view_activity_state_in_window;
    if (visible) wpe_view_backend_add_activity_state(backend, states);
    else wpe_view_backend_remove_activity_state(backend, states);
}

void Page::exportShm(void* data, struct wpe_fdo_shm_exported_buffer* buffer) {
    auto* target = static_cast<ExportTarget*>(data);
    Page* self = target->page;
    if (!self) {
        wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(target->exportable, buffer);
        return;
    }
    struct wl_shm_buffer* shm = wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer);
    const int32_t width = wl_shm_buffer_get_width(shm);
    const int32_t height = wl_shm_buffer_get_height(shm);
    const int32_t stride = wl_shm_buffer_get_stride(shm);
    const uint32_t format = wl_shm_buffer_get_format(shm);
    if (!self->surface_ || cairo_image_surface_get_width(self->surface_) != width ||
        cairo_image_surface_get_height(self->surface_) != height) {
        if (self->surface_) cairo_surface_destroy(self->surface_);
        self->surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    cairo_surface_flush(self->surface_);
    unsigned char* out = cairo_image_surface_get_data(self->surface_);
    const int outStride = cairo_image_surface_get_stride(self->surface_);
    wl_shm_buffer_begin_access(shm);
    const auto* in = static_cast<const unsigned char*>(wl_shm_buffer_get_data(shm));
    const size_t row = static_cast<size_t>(std::min(stride, outStride));
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(out + static_cast<size_t>(y) * outStride, in + static_cast<size_t>(y) * stride, row);
    wl_shm_buffer_end_access(shm);
    if (format == WL_SHM_FORMAT_XRGB8888) {
        // No alpha in the picture: opaque.
        for (int32_t y = 0; y < height; ++y) {
            auto* p = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
            for (int32_t x = 0; x < width; ++x) p[x] |= 0xff000000u;
        }
    }
    cairo_surface_mark_dirty(self->surface_);
    wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(self->exportable_, buffer);
    // The next picture waits for the host to draw this one.
    self->frameOwed_ = true;
    self->client_.frameArrived();
}

gboolean Page::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                              gpointer data) {
    auto* self = static_cast<Page*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const bool redirect = webkit_navigation_action_is_redirect(action);
    const bool window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    const auto screened = self->screen(webkit_uri_request_get_uri(request), redirect, window);
    if (screened.screen == PageNavigationRules::Screen::Decided) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    if (screened.screen != PageNavigationRules::Screen::Go) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    std::string url = validText(webkit_uri_request_get_uri(request));
    if (self->askedLately_.size() >= 8) self->askedLately_.erase(self->askedLately_.begin());
    self->askedLately_.push_back(url);
    WebEngineNavigation kind = WebEngineNavigation::Other;
    switch (webkit_navigation_action_get_navigation_type(action)) {
        case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: kind = WebEngineNavigation::LinkClicked; break;
        case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: kind = WebEngineNavigation::FormSubmitted; break;
        case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: kind = WebEngineNavigation::BackForward; break;
        case WEBKIT_NAVIGATION_TYPE_RELOAD: kind = WebEngineNavigation::Reload; break;
        case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: kind = WebEngineNavigation::FormResubmitted; break;
        default: break;
    }
    if (window) {
        // A link for another window opens in this one, asked as a link: a
        // page's navigation, decided here once.
        webkit_policy_decision_ignore(decision);
        if (self->client_.decideNavigation(url, WebEngineNavigation::LinkClicked, false)) {
            self->rules_.windowDecided(url);
            self->engine_.moved();
            webkit_web_view_load_uri(self->view_, url.c_str());
        }
        return TRUE;
    }
    if (self->client_.decideNavigation(url, kind, redirect && !screened.own)) {
        self->engine_.moved();
        webkit_policy_decision_use(decision);
    } else {
        webkit_policy_decision_ignore(decision);
    }
    return TRUE;
}

void Page::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<Page*>(data);
    auto& processes = self->engine_.processes();
    switch (event) {
        case WEBKIT_LOAD_STARTED:
            processes.loadStarted(self->id());
            self->client_.loadStarted();
            break;
        case WEBKIT_LOAD_REDIRECTED: self->client_.loadRedirected(); break;
        case WEBKIT_LOAD_COMMITTED:
            processes.committed(self->id());
            self->rules_.loadEnded();
            self->engine_.moved();
            self->client_.loadCommitted();
            break;
        case WEBKIT_LOAD_FINISHED:
            processes.loadEnded(self->id());
            self->engine_.moved();
            self->client_.loadFinished();
            break;
        default: break;
    }
}

gboolean Page::onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* uri, GError* error, gpointer data) {
    auto* self = static_cast<Page*>(data);
    self->engine_.processes().loadEnded(self->id());
    self->rules_.loadEnded();
    self->engine_.moved();
    // The engine's code for a load its content rules blocked.
    constexpr int kBlockedByContentRule = 104;
    WebEngineFailure failure = WebEngineFailure::Other;
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED))
        failure = WebEngineFailure::Cancelled;
    else if (g_error_matches(error, WEBKIT_POLICY_ERROR, kBlockedByContentRule)) failure = WebEngineFailure::Blocked;
    else if (g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
        failure = WebEngineFailure::Refused;
    else if (error->domain == g_io_error_quark() && error->code == G_IO_ERROR_TIMED_OUT)
        failure = WebEngineFailure::TimedOut;
    else if (error->domain == g_resolver_error_quark()) failure = WebEngineFailure::HostNotFound;
    else if ((error->domain == g_io_error_quark() && error->code == G_IO_ERROR_CONNECTION_REFUSED) ||
             g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT))
        failure = WebEngineFailure::CannotConnect;
    // The engine names the stage the load had reached: a failure after the
    // main frame committed (its page came in part) comes with
    // WEBKIT_LOAD_COMMITTED, one before it (a provisional load) with
    // WEBKIT_LOAD_STARTED.
    self->client_.loadFailed(failure, validText(uri), validText(error->message), event == WEBKIT_LOAD_COMMITTED);
    return TRUE;
}

void Page::onProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
    auto* self = static_cast<Page*>(data);
    // The engine let go of what it kept of the page's navigations.
    self->rules_.processEnded();
    self->engine_.processes().pageEnded(self->id());
    self->ending_ = false;
    const char* why = reason == WEBKIT_WEB_PROCESS_CRASHED                 ? "the web process crashed"
                      : reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "the web process ran out of memory"
                                                                           : "the web process was ended";
    self->client_.processEnded(why);
}

WebKitWebView* Page::onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
    auto* self = static_cast<Page*>(data);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* raw = request ? webkit_uri_request_get_uri(request) : nullptr;
    if (self->screen(raw, false, true).screen == PageNavigationRules::Screen::Go)
        self->client_.openWindow(validText(raw));
    return nullptr;
}

PageNavigationRules::Screened Page::screen(const char* raw, bool redirect, bool window) {
    rules_.setMaxAddressLength(engine_.maxAddressLength());
    const size_t length = raw ? std::strlen(raw) : 0;
    const char* current = webkit_web_view_get_uri(view_);
    auto screened = rules_.screen({raw, length, redirect, window}, current ? current : "");
    if (screened.screen == PageNavigationRules::Screen::TooLong) engine_.refusedLongAddress(length);
    if (screened.screen == PageNavigationRules::Screen::BudgetEnds)
        endProcess("a page asked for " + std::to_string(rules_.kept()) +
                   " bytes of addresses since its web process started, past the budget of " +
                   std::to_string(rules_.addressBudget()) + ": its web process is ended");
    return screened;
}

gboolean Page::onMessage(WebKitWebView*, WebKitUserMessage* message, gpointer data) {
    auto* self = static_cast<Page*>(data);
    const char* name = webkit_user_message_get_name(message);
    if (!name || std::strcmp(name, platform::kRefusedPortMessage) != 0) return FALSE;
    // A person followed a link to a port the web never connects to (a link
    // to 127.0.0.1:9): the engine refuses it before it asks anything, and
    // says nothing. Unless it did ask, the load fails as one that cannot
    // connect.
    GVariant* text = webkit_user_message_get_parameters(message);
    if (!text || !g_variant_is_of_type(text, G_VARIANT_TYPE_STRING)) return TRUE;
    const std::string url = validText(g_variant_get_string(text, nullptr));
    if (std::find(self->askedLately_.begin(), self->askedLately_.end(), url) == self->askedLately_.end())
        self->client_.loadFailed(WebEngineFailure::CannotConnect, url, "the web does not connect to the port of " + url,
                                 false);
    return TRUE;
}

void Page::endProcess(const std::string& why) {
    rules_.end();
    if (ending_) return;
    ending_ = true;
    engine_.host().log(why);
    // Not within the engine's question: the process ends on the context's
    // next pass, if the page is still there.
    struct Ending {
        std::weak_ptr<bool> alive;
        WebKitWebView* view;
    };
    g_idle_add_full(
        G_PRIORITY_HIGH,
        [](gpointer data) -> gboolean {
            auto* e = static_cast<Ending*>(data);
            auto alive = e->alive.lock();
            if (alive && *alive) webkit_web_view_terminate_web_process(e->view);
            return G_SOURCE_REMOVE;
        },
        new Ending{alive_, WEBKIT_WEB_VIEW(g_object_ref(view_))},
        [](gpointer data) {
            auto* e = static_cast<Ending*>(data);
            g_object_unref(e->view);
            delete e;
        });
}

void Page::run(const std::string& script, const char* world, std::function<void(bool, const std::string&)> done) {
    struct Call {
        std::shared_ptr<bool> alive;
        std::function<void(bool, const std::string&)> done;
        bool inWorld;
    };
    auto* call = new Call{alive_, std::move(done), world != nullptr};
    auto finished = [](GObject* object, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Call> c(static_cast<Call*>(data));
        GError* error = nullptr;
        WebKitJavascriptResult* js =
            c->inWorld ? webkit_web_view_run_javascript_in_world_finish(WEBKIT_WEB_VIEW(object), result, &error)
                       : webkit_web_view_run_javascript_finish(WEBKIT_WEB_VIEW(object), result, &error);
        std::string text;
        bool ok = js != nullptr;
        if (js) {
            JSCValue* value = webkit_javascript_result_get_js_value(js);
            if (value && !jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
                char* s = jsc_value_to_string(value);
                text = validText(s);
                g_free(s);
            }
            webkit_javascript_result_unref(js);
        }
        if (error) g_error_free(error);
        if (*c->alive && c->done) c->done(ok, text);
    };
    if (world) webkit_web_view_run_javascript_in_world(view_, script.c_str(), world, nullptr, finished, call);
    else webkit_web_view_run_javascript(view_, script.c_str(), nullptr, finished, call);
}

void Page::pointer(WebEnginePointer phase, double x, double y) {
    struct wpe_view_backend* backend = wpe_view_backend_exportable_fdo_get_view_backend(exportable_);
    struct wpe_input_pointer_event e = {};
    e.time = nowMillis();
    e.x = static_cast<int>(x * kDeviceScale);
    e.y = static_cast<int>(y * kDeviceScale);
    if (phase == WebEnginePointer::Move) {
        e.type = wpe_input_pointer_event_type_motion;
        e.modifiers = buttonDown_ ? wpe_input_pointer_modifier_button1 : 0;
    } else {
        // A press moves the pointer there first, as a mouse would.
        struct wpe_input_pointer_event move = e;
        move.type = wpe_input_pointer_event_type_motion;
        move.modifiers = buttonDown_ ? wpe_input_pointer_modifier_button1 : 0;
        wpe_view_backend_dispatch_pointer_event(backend, &move);
        buttonDown_ = phase == WebEnginePointer::Down;
        e.type = wpe_input_pointer_event_type_button;
        e.button = 1;
        e.state = buttonDown_ ? 1 : 0;
        e.modifiers = buttonDown_ ? wpe_input_pointer_modifier_button1 : 0;
    }
    wpe_view_backend_dispatch_pointer_event(backend, &e);
    nudge();
}

void Page::wheel(double x, double y, double dx, double dy) {
    struct wpe_view_backend* backend = wpe_view_backend_exportable_fdo_get_view_backend(exportable_);
    struct wpe_input_axis_2d_event e = {};
    e.base.type = static_cast<wpe_input_axis_event_type>(wpe_input_axis_event_type_mask_2d |
                                                         wpe_input_axis_event_type_motion_smooth);
    e.base.time = nowMillis();
    e.base.x = static_cast<int>(x * kDeviceScale);
    e.base.y = static_cast<int>(y * kDeviceScale);
    // The engine scrolls the content by minus the delta, in device pixels.
    e.x_axis = -dx * kDeviceScale;
    e.y_axis = -dy * kDeviceScale;
    wpe_view_backend_dispatch_axis_event(backend, &e.base);
    nudge();
}

void Page::key(unsigned keysym, bool pressed) {
    struct wpe_view_backend* backend = wpe_view_backend_exportable_fdo_get_view_backend(exportable_);
    struct wpe_input_keyboard_event e = {};
    e.time = nowMillis();
    e.key_code = keysym;
    e.pressed = pressed;
    wpe_view_backend_dispatch_keyboard_event(backend, &e);
    nudge();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) platform::WebEngine* kq_web_engine_open(
    const platform::WebEngineHost* host, std::string* error) {
    static Engine* opened = nullptr;
    if (opened) return opened;
    auto engine = std::make_unique<Engine>(*host);
    std::string why;
    if (!engine->open(&why)) {
        if (error) *error = why;
        return nullptr;
    }
    // The engine lives as long as the process: the web process and the
    // network process end when the program's end closes their connections.
    opened = engine.release();
    return opened;
}
