// String helpers: the character filter for typed texts and the team display
// names.

#include "foundation/KQUtility.h"

#include "api/models/KQModelSupport.h"

namespace {

// Characters a typed text may keep; every other code point becomes
// "[表情]". The set is closed under case, as a case-insensitive match of the
// ranges is.
bool keptCharacter(char32_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0x80 && c <= 0x9F) || (c >= 0xA0 && c <= 0xBE) ||
           (c >= 0x2000 && c <= 0x201F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c == '\r' || c == '\n' ||
           // Case partners of kept letters: long s (s), Kelvin sign (k),
           // capital and small mu (the micro sign).
           c == 0x017F || c == 0x212A || c == 0x039C || c == 0x03BC;
}

// The next code point of UTF-8 `text` at `i` (advanced); an ill-formed
// byte is one code point of its own, which is never kept.
char32_t nextCodePoint(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > text.size()) {
        ++i;
        return 0xFFFFFFFF;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cont = byte(i + k);
        if ((cont & 0xC0) != 0x80) {
            ++i;
            return 0xFFFFFFFF;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    i += len;
    return c;
}

std::string teamName(const std::string& teamName, const std::string& teamNameBrief, const char* unknown) {
    if (!teamNameBrief.empty()) return teamNameBrief;
    if (!teamName.empty()) return teamName;
    return unknown;
}

}  // namespace

std::string KQUtility::filledFormat(const std::string& format, std::initializer_list<std::string> values) {
    std::string out;
    auto it = values.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 2, "%@") == 0) {
            if (it != values.end()) out += *it++;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string KQUtility::prefixUtf16(const std::string& text, size_t units) {
    // The length in bytes and in UTF-16 units of the character at `i`.
    auto characterAt = [&text](size_t i) -> std::pair<size_t, size_t> {
        auto c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) return {1, 1};
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return {1, 1};
        return {len, len == 4 ? 2 : 1};
    };
    size_t i = 0, used = 0;
    while (i < text.size()) {
        auto [bytes, width] = characterAt(i);
        if (used + width > units) break;
        used += width;
        i += bytes;
    }
    return text.substr(0, i);
}

std::string KQUtility::disable_emoji(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        char32_t c = nextCodePoint(text, i);
        if (keptCharacter(c)) {
            out.append(text, start, i - start);
        } else {
            out += "[表情]";
        }
    }
    return out;
}

std::string KQUtility::getHomeTeamName(const std::string& name, const std::string& brief) {
    return teamName(name, brief, "未知球队1");
}

std::string KQUtility::getGuestTeamName(const std::string& name, const std::string& brief) {
    return teamName(name, brief, "未知球队2");
}

std::vector<std::string> KQUtility::statisticHeaderFieldArray() {
    return {"得分", "篮板", "助攻", "抢断", "犯规", "失误", "二分", "三分", "罚球", "效率"};
}

bool KQUtility::isNotNull(const platform::Json& dict, const std::string& key) { return kqmodel::isNotNull(dict, key); }
