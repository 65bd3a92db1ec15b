/*
 * Gives the structure tests source text to search, holding no state between calls; sourcesOf
 * returns files with their comments still in, since codeOf is a separate step.
 */
#include "tests/structure/CodeText.h"

#include <filesystem>
#include <sstream>

#include "platform/core/Files.h"
#include "tests/support/TestSupport.h"

namespace kqrecordstest {

namespace fs = std::filesystem;

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Looks at the folder itself, not its sub-folders; a missing folder gives an empty map, an
// unreadable file an empty text.
std::map<std::string, std::string> sourcesOf(const std::string& folder) {
    std::map<std::string, std::string> out;
    const fs::path root = kqtest::sourceDir();
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir)) return out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        out[entry.path().lexically_relative(root).string()] = platform::readFile(entry.path().string()).value_or("");
    }
    return out;
}

std::string codeOf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n') ++i;
            // The loop stopped on the newline and the outer ++i passes it, so it is put back to
            // keep lines apart.
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (text[i] == '"' && (i == 0 || text[i - 1] != '\'')) {
            out += '"';
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Skips the escaped character too, so \" doesn't end the literal.
                if (text[i] == '\\') ++i;
                else out += text[i];
            }
            out += '"';
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace kqrecordstest
