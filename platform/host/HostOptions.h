#pragma once
// The program's command-line options.
//
//   --api-base URL      the service's API base address (setting "api.base")
//   --log-base URL      the log upload's base address (setting "log.base")
//   --data-dir DIR      the data folder (defaults, documents, caches)
//   --settings FILE     a settings file (JSON); also $KQ_SETTINGS
//   --screen WxH        the screen in points (settings "screen.width", "screen.height")
//   --headless          no window; drawing goes to an off-screen surface
//   --script FILE       run an automation script, then exit (0, or 1 at a failed step)
//   --open ADDRESS      the program is opened with an address, as another
//                       application opens it (--open-from APP names that one)
//   --help              list the options

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HostOptions {
    std::string apiBase;
    std::string logBase;
    std::string dataDir;
    std::string settingsFile;
    std::optional<std::pair<double, double>> screen;
    bool headless = false;
    std::string scriptFile;
    std::string openAddress;
    std::optional<std::string> openFrom;
    bool help = false;

    // Parses argv (without the program name); false with `error` on an
    // unknown option, a missing value or a bad screen size.
    static bool parse(const std::vector<std::string>& args, HostOptions& out, std::string& error);
    static std::string usage(const std::string& program);

    // Puts the options into effect: the settings file (or $KQ_SETTINGS), then
    // the addresses and the screen, the data folder; then the documented
    // defaults for whatever is still unset. False with `error` when the
    // settings file cannot be read.
    bool apply(std::string& error) const;
};

}  // namespace platform
