#include "live/KQLiveLook.h"

namespace kqlive {

namespace {

// The length in bytes and in UTF-16 units of the character at `i`.
std::pair<size_t, size_t> characterAt(const std::string& s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + len > s.size()) return {1, 1};
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return {1, 1};
    return {len, len == 4 ? 2 : 1};
}

}  // namespace

std::string prefixUtf16(const std::string& text, size_t units) {
    size_t i = 0, used = 0;
    while (i < text.size()) {
        auto [bytes, width] = characterAt(text, i);
        if (used + width > units) break;
        used += width;
        i += bytes;
    }
    return text.substr(0, i);
}

std::string shortJerseyNumber(const std::string& number) {
    // Up to two units the number stands whole; from three on its first two.
    return prefixUtf16(number, 2);
}

}  // namespace kqlive
