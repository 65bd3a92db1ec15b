/*
 * Gives tests their folders and a clean starting state. The data folder is created on first use
 * and kept for the rest of the process; makeTempDir() builds its folders beneath it, while the
 * source and build folders come from the environment or from compiled-in defaults.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"

namespace kqtest {

const std::string& dataDir() {
    static std::string dir = [] {
        // mkdtemp rewrites the six X characters in place, so the template must be a writable
        // string; when it fails, /tmp is used instead.
        std::string tmpl = (std::filesystem::temp_directory_path() / "kqtest-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

std::string makeTempDir(const std::string& name) {
    std::string dir = platform::joinPath(dataDir(), name + "-" + platform::Random::capitalLetters(6));
    platform::makeDirectories(dir);
    return dir;
}

std::string sourceDir() {
    const char* env = std::getenv("KQ_SOURCE_DIR");
    return env ? env : KQ_SOURCE_DIR_DEFAULT;
}

std::string artifactsDir(const std::string& sub) {
    const char* binary = std::getenv("KQ_BINARY_DIR");
    std::string dir = platform::joinPath(binary ? binary : KQ_BINARY_DIR_DEFAULT, "artifacts");
    if (!sub.empty()) dir = platform::joinPath(dir, sub);
    platform::makeDirectories(dir);
    return dir;
}

void resetState() {
    platform::RunLoop::main().reset();
    platform::UserDefaults::standard().removeAll();
    platform::UserDefaults::secure().removeAll();
}

}  // namespace kqtest
