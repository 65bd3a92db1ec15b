/*
 * Turns Chinese text into pinyin by way of GB 18030 bytes, whose two-byte codes index the syllable
 * tables. Section titles take another path: they decode the first UTF-8 character themselves and
 * look it up by its Unicode value. Nothing here keeps state between calls; the tables come from
 * the included data.
 */
#include "foundation/KQChineseToPinyin.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// An inclusive span of codes sharing one syllable. kLevel1Ranges must stay sorted by `first`,
// since FindLetter searches it by bisection.
struct PinyinRange {
    int first;
    int last;
    const char* syllable;
};

#include "foundation/KQChineseToPinyinData.inc"

// kLevel2 is indexed by code - 5601, so it needs a slot for every number up to 8794, even those
// that are no valid column (5695 to 5700).
constexpr int kLevel2First = 5601;
constexpr int kLevel2Last = 8794;

// `text` in GB 18030; an input byte that is not UTF-8 is left out.
std::string toGB18030(const std::string& text) {
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out;
    std::vector<char> buffer(text.size() * 4 + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Appended before the result is looked at: iconv has already written what it converted
        // ahead of a bad byte.
        out.append(buffer.data(), outPtr);
        if (rc == static_cast<size_t>(-1)) {
            // Only the output buffer was full; `in` and `inLeft` have moved on, so the next round
            // resumes there.
            if (errno == E2BIG) continue;
            // An ill-formed or incomplete sequence: skip one byte.
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

const char* KQChineseToPinyin::FindLetter(int code) {
    if (code >= kLevel2First && code <= kLevel2Last) {
        // A null entry falls through to the range search.
        if (const char* s = kLevel2[code - kLevel2First]) return s;
    }
    // Finds the first range starting after `code`; the one before it is the only candidate, and
    // its `last` decides whether the code lies in a gap.
    auto it = std::upper_bound(std::begin(kLevel1Ranges), std::end(kLevel1Ranges), code,
                               [](int c, const PinyinRange& r) { return c < r.first; });
    if (it == std::begin(kLevel1Ranges)) return "";
    --it;
    return code <= it->last ? it->syllable : "";
}

char KQChineseToPinyin::pinyinFirstLetter(char16_t character) {
    // The table must cover all 20902 characters of this span.
    if (character >= 0x4E00 && character <= 0x9FA5) return kFirstLetters[character - 0x4E00];
    return '#';
}

std::optional<std::string> KQChineseToPinyin::pinyinFromChiniseString(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (text.rfind("重庆", 0) == 0) return std::string("CHONGQING");
    std::string bytes = toGB18030(text);
    std::string out;
    size_t i = 0;
    while (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 128) {
            out += static_cast<char>(b >= 96 ? b - 32 : b);
            ++i;
            continue;
        }
        // A lead byte with nothing after it ends the text.
        if (i + 1 >= bytes.size()) break;
        auto b2 = static_cast<unsigned char>(bytes[i + 1]);
        if (b2 >= 0x30 && b2 <= 0x39) {  // a four-byte character: not GB2312
            i += 4;
            continue;
        }
        // Both bytes carry an offset of 160: 0xB0 0xA1 (176, 161) gives 17600 + 161 - 16160 =
        // 1601. Two-byte characters outside this area add nothing.
        if (b > 160 && b2 > 160) out += FindLetter(b * 100 + b2 - 16160);
        i += 2;
    }
    return out;
}

std::string KQChineseToPinyin::sortSectionTitle(const std::string& text) {
    if (text.empty()) return "#";
    // The first character as one UTF-16 unit (a character outside the
    // Basic Multilingual Plane gives its first surrogate).
    auto b = static_cast<unsigned char>(text[0]);
    char32_t c = b;
    if (b >= 0x80) {
        int len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || text.size() < static_cast<size_t>(len)) return "#";
        c = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // Each following byte adds six bits: E4 B8 AD gives 4, then 0x138, then 0x4E2D.
        for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
        // Any surrogate lies outside the pinyin table, so the title becomes "#".
        if (c > 0xFFFF) c = 0xD800;
    }
    char letter;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        letter = static_cast<char>(c);
    } else {
        letter = pinyinFirstLetter(static_cast<char16_t>(c));
    }
    if (static_cast<unsigned char>(letter) >= 96) letter = static_cast<char>(letter - 32);
    return std::string(1, letter);
}
