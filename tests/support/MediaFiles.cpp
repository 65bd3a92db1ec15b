#include "tests/support/MediaFiles.h"

#include <cstdlib>
#include <filesystem>

#include "tests/support/TestSupport.h"

namespace kqtest {

const std::string& mediaDir() {
    static const std::string dir = makeTempDir("media");
    return dir;
}

bool ffmpeg(const std::string& args) {
    std::string cmd = "ffmpeg -hide_banner -loglevel error -nostdin -y " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::string makeMedia(const std::string& name, const std::string& args) {
    std::string path = mediaDir() + "/" + name;
    if (std::filesystem::exists(path)) return path;
    std::string a = args;
    auto pos = a.find("OUT");
    if (pos != std::string::npos) a.replace(pos, 3, "'" + path + "'");
    if (!ffmpeg(a)) return "";
    return path;
}

}  // namespace kqtest
