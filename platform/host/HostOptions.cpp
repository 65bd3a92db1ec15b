/*
 * Turns command-line arguments into a HostOptions and puts that into effect. parse() only fills
 * the structure, checking the form of the addresses and the screen size, while apply() changes the
 * shared settings and the data folder. The order inside apply() gives the precedence: the settings
 * file first, the command line's values over it, the documented defaults last. Both report failure
 * as false with a sentence in error.
 */
#include "platform/host/HostOptions.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/host/Script.h"
#include "platform/kits/SettingsDefaults.h"
#include "platform/kits/SettingsKeys.h"

namespace platform {

namespace {
// Splits at the first x, so "375x667" gives 375 and 667. On false, out is left as it was.
bool parseScreen(const std::string& text, std::pair<double, double>& out) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    char* end = nullptr;
    std::string w = text.substr(0, x), h = text.substr(x + 1);
    double wv = std::strtod(w.c_str(), &end);
    // strtod stops at the first character it cannot use, so anything but the terminator there
    // means trailing text, as in "375pt". An empty part would pass that test, hence the separate
    // check.
    if (w.empty() || *end) return false;
    double hv = std::strtod(h.c_str(), &end);
    if (h.empty() || *end) return false;
    // Written as a negated range so that NaN, which strtod accepts as "nan" and which fails every
    // comparison, is refused too.
    if (!(wv >= 100 && wv <= 4000 && hv >= 100 && hv <= 4000)) return false;
    out = {wv, hv};
    return true;
}

// rfind with position 0 can match only at the start, so this is a prefix test; it is
// case-sensitive.
bool isAddress(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }
}  // namespace

bool HostOptions::parse(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    // Starting from a fresh value keeps nothing of an earlier parse. When an option given twice is
    // accepted both times, the later value stays.
    out = HostOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop's own step then
        // passes over it. An empty argument counts as missing. The reference a still names the
        // option after i has moved, which the later error messages rely on.
        auto value = [&](std::string& target) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            target = args[++i];
            return true;
        };
        if (a == "--api-base" || a == "--log-base") {
            std::string& target = a == "--api-base" ? out.apiBase : out.logBase;
            if (!value(target)) return false;
            if (!isAddress(target)) {
                error = a + " takes an http:// or https:// address, not \"" + target + "\"";
                return false;
            }
            // The addresses are bases: the methods follow them.
            if (target.back() != '/') target += '/';
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--settings") {
            if (!value(out.settingsFile)) return false;
        } else if (a == "--script") {
            if (!value(out.scriptFile)) return false;
        } else if (a == "--open") {
            if (!value(out.openAddress)) return false;
        } else if (a == "--open-from") {
            // The helper fills a plain string, so the optional is set only once a value was really
            // there.
            std::string from;
            if (!value(from)) return false;
            out.openFrom = from;
        } else if (a == "--screen") {
            std::string s;
            if (!value(s)) return false;
            std::pair<double, double> size;
            if (!parseScreen(s, size)) {
                error = "--screen takes WIDTHxHEIGHT in points (100 to 4000), not \"" + s + "\"";
                return false;
            }
            out.screen = size;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else {
            error = "unknown option \"" + a + "\" (--help lists them)";
            return false;
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (out.openFrom && out.openAddress.empty()) {
        error = "--open-from names the application of an --open ADDRESS";
        return false;
    }
    return true;
}

// The steps' text comes from scriptStepsHelp(), but the option lines are written by hand: an
// option added to parse() needs its line here as well.
std::string HostOptions::usage(const std::string& program) {
    return "Usage: " + program +
           " [OPTIONS]\n"
           "\n"
           "  --api-base URL    the service's API base address (setting api.base)\n"
           "  --log-base URL    the log upload's base address (setting log.base)\n"
           "  --data-dir DIR    the data folder (defaults, documents, caches); also $KQ_DATA_DIR\n"
           "  --settings FILE   a settings file (JSON object of key: value); also $KQ_SETTINGS\n"
           "  --screen WxH      the screen size in points (default 375x667)\n"
           "  --headless        no window; drawing goes to an off-screen surface\n"
           "  --script FILE     run an automation script (steps below), then exit: 0, or 1\n"
           "                    at the first failed step\n"
           "  --open ADDRESS    once started, the program is opened with ADDRESS, as another\n"
           "                    application opens it (--open-from APP names that application)\n"
           "  --help            this list\n"
           "\n"
           "Script steps (one a line; blank lines and lines starting with # are skipped;\n"
           "in quoted texts \\\" is a quote, \\\\ a backslash, \\n a new line):\n" +
           scriptStepsHelp() +
           "\n"
           "SIGINT and SIGTERM end the program as closing the window does. KQ_LOG=debug,\n"
           "info (the default), warning, error or quiet chooses what is logged to\n"
           "standard error. KQ_FRAME_LOG=FILE appends a line per drawn frame and per\n"
           "script step to FILE (the frame record). See docs/automation.md.\n"
           "\n"
           "Every key, address and code is read from the settings; the documented list\n"
           "with the defaults is resources/settings.defaults.json.\n";
}

// When this gives false, the data folder may already be set, while the addresses, the screen and
// the defaults are not.
bool HostOptions::apply(std::string& error) const {
    if (!dataDir.empty()) Paths::setDataDir(dataDir);
    std::string file = settingsFile;
    // The option wins over the environment variable, and an empty variable counts as unset. With
    // neither, no file is loaded and that is no error.
    if (file.empty()) {
        const char* env = std::getenv("KQ_SETTINGS");
        if (env && *env) file = env;
    }
    if (!file.empty() && !Settings::shared().load(file)) {
        error = "cannot use the settings file " + file + " (missing, or not a JSON object)";
        return false;
    }
    // Set after the file is loaded, so that an address given on the command line replaces the
    // file's.
    if (!apiBase.empty()) Settings::shared().set(keys::kApiBase, apiBase);
    if (!logBase.empty()) Settings::shared().set(keys::kLogBase, logBase);
    if (screen) {
        Settings::shared().set("screen.width", screen->first);
        Settings::shared().set("screen.height", screen->second);
    }
    // The documented defaults fill in what is still unset (a missing list
    // only costs the values the readers pass themselves).
    SettingsDefaults::apply(SettingsDefaults::documentPath());
    return true;
}

}  // namespace platform
