/*
 * Checks and repairs UTF-8, and carries JSON in and out without letting a bad character spoil the
 * whole text. charAt() judges one character at a time; isValidUtf8() and validUtf8() walk a text
 * with it. jsonParseReplacing() repairs the bytes first, then the escapes inside quoted texts, and
 * only then hands the result to jsonParse().
 */
#include "platform/core/Utf8.h"

#include "platform/core/Json.h"

#include <cstdint>

namespace platform {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed character at `i`, or 0 with `bad` set to the
// number of bytes that make one maximal ill-formed part.
size_t charAt(std::string_view text, size_t i, size_t& bad) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t c = byte(i);
    bad = 1;
    if (c < 0x80) return 1;
    size_t len;
    uint8_t lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;  // overlong
        if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;  // overlong
        if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    for (size_t k = 1; k < len; ++k) {
        // A text ending in E4 B8 stops here at k = 2 with bad = 2, so both bytes become one
        // U+FFFD.
        if (i + k >= text.size()) return 0;
        const uint8_t b = byte(i + k);
        const bool ok = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
        // For E0 80 the second byte is below A0, so bad stays 1 and 80 is judged again as a
        // character of its own.
        if (!ok) return 0;
        bad = k + 1;
    }
    return len;
}
}  // namespace

bool isValidUtf8(std::string_view text) {
    size_t bad = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = charAt(text, i, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string validUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    // A replaced byte can grow to three, hence a little room beyond the input's size.
    out.reserve(text.size() + 8);
    size_t bad = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = charAt(text, i, bad);
        if (n == 0) {
            out += kReplacement;
            i += bad;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

std::string jsonDumpReplacing(const nlohmann::json& value, bool pretty) {
    // An indent of -1 puts everything on one line; the false leaves non-ASCII characters
    // unescaped.
    return value.dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {
// The UTF-16 unit of the escape "\uXXXX" at `i` (its backslash), or -1.
long escapedUnit(std::string_view text, size_t i) {
    // The length is checked first, so an index past the end also gives -1, which is neither half
    // of a pair.
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
    long unit = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
        const char c = text[k];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}
bool isHighHalf(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowHalf(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
}  // namespace

std::optional<nlohmann::json> jsonParseReplacing(std::string_view text) {
    const std::string valid = validUtf8(text);
    std::string out;
    out.reserve(valid.size());
    bool inText = false;
    for (size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        if (!inText) {
            // Outside quotes nothing is rewritten; a backslash there is left for jsonParse() to
            // judge.
            inText = c == '"';
            out += c;
            continue;
        }
        if (c == '"') inText = false;
        if (c != '\\') {
            out += c;
            continue;
        }
        const long unit = escapedUnit(valid, i);
        if (isHighHalf(unit) && isLowHalf(escapedUnit(valid, i + 6))) {
            out.append(valid, i, 12);  // a whole pair
            // The pair takes 12 characters: 11 are skipped here and the loop's own step adds the
            // last.
            i += 11;
        } else if (isHighHalf(unit) || isLowHalf(unit)) {
            out += "\\ufffd";  // a lone half
            i += 5;
        } else if (i + 1 < valid.size()) {
            // Copying both characters keeps an escaped quote from ending the text, and keeps the
            // second of two backslashes from starting an escape of its own.
            out.append(valid, i, 2);  // any other escape
            ++i;
        } else {
            // A backslash that ends the input is kept as it is.
            out += c;
        }
    }
    return jsonParse(out);
}

}  // namespace platform
