/*
 * Gives each shell test a fresh application delegate and a network that answers from a table.
 * SetUp points the service addresses at test bases and installs the loader, answer and fail fill
 * its table, and launch runs the start-up. Afterwards paths, requestsTo and body read back what
 * was sent. The loader is the state they all share.
 */
#include "tests/shell/ShellTestSupport.h"

#include "api/KQApiContext.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "shell/KQShellScreens.h"
#include "tests/support/TestSupport.h"

namespace shelltest {

// The reset comes first so that it cannot undo the settings below, and the delegate is created
// last, when addresses, loader and network status are all in place.
void ShellTest::SetUp() {
    kqtest::resetState();
    platform::Settings::shared().set("api.base", kApiBase);
    platform::Settings::shared().set("log.base", kLogBase);
    loader = std::make_shared<platform::TableURLLoader>();
    platform::URLLoader::setShared(loader);
    platform::Reachability::forceStatus(2);
    KQShellScreens::reset();
    app = std::make_shared<AppDelegate>();
    AppDelegate::setShared(app);
}

void ShellTest::TearDown() {
    AppDelegate::setShared(nullptr);
    app.reset();
    platform::RunLoop::main().reset();
    platform::Reachability::forceStatus(std::nullopt);
    KQShellScreens::reset();
    platform::URLLoader::setShared(nullptr);
}

void ShellTest::answer(const std::string& path, const std::string& json, double delay) {
    platform::TableURLLoader::Answer a;
    a.body = json;
    a.delay = delay;
    // A path starting with "log/" goes to the log base and all others to the API base; rfind with
    // position 0 is a plain prefix test.
    std::string base = path.rfind("log/", 0) == 0 ? kLogBase : kApiBase;
    loader->answer(base + path, a);
}

void ShellTest::fail(const std::string& path, long code) { loader->fail(std::string(kApiBase) + path, code); }

std::vector<std::string> ShellTest::paths() const {
    std::vector<std::string> out;
    for (const auto& request : loader->requests()) {
        std::string url = request.url;
        // An address under neither base is kept whole.
        for (const char* base : {kApiBase, kLogBase}) {
            if (url.rfind(base, 0) == 0) url = url.substr(std::string(base).size());
        }
        out.push_back(url);
    }
    return out;
}

std::vector<platform::URLRequest> ShellTest::requestsTo(const std::string& path) const {
    std::vector<platform::URLRequest> out;
    for (const auto& request : loader->requests()) {
        // Matches on the end of the address. The length check comes first because the subtraction
        // is unsigned and would wrap around for a shorter address.
        if (request.url.size() >= path.size() &&
            request.url.compare(request.url.size() - path.size(), path.size(), path) == 0)
            out.push_back(request);
    }
    return out;
}

platform::Json ShellTest::body(const platform::URLRequest& request) {
    auto parsed = platform::jsonParse(request.body);
    // A body that is not JSON gives a null value and does not fail the test by itself.
    if (!parsed) return nullptr;
    if (parsed->is_object() && parsed->contains("head") && parsed->contains("body")) return (*parsed)["body"];
    return *parsed;
}

void ShellTest::launch() {
    app->didFinishLaunchingWithOptions(nullptr);
    platform::RunLoop::main().runFor(0);
}

}  // namespace shelltest
