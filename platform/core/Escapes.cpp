/*
 * Decodes percent escapes byte by byte in one pass; other characters, "+" included, are copied
 * unchanged.
 */
#include "platform/core/Escapes.h"

#include "platform/core/Utf8.h"

namespace platform {

std::optional<std::string> unescapedText(const std::string& text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must be present: "%41" passes with 2 < 3, "%4" is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = hex(text[i + 1]);
        int lo = hex(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    // Checked on the whole result, because one character may span several escapes.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

}  // namespace platform
