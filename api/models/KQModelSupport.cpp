/*
 * Holds the conversions from JSON values to fields, the hash table that finds a record's keys, and
 * the text helpers for addresses, trimming and splitting. A record's field table looks up each
 * member of an answer in the KeyTable, then runs the matching converter on the value. The
 * converters give a fallback for a value of the wrong type and do not throw for it. Apart from the
 * tables, which stay unchanged once built, the functions share no state.
 */
#include "api/models/KQModelSupport.h"
#include "api/models/KQAddressText.h"
#include "platform/core/Numbers.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace kqmodel {

// The entries hold views, not copies, of their keys, so the key texts must outlive the table;
// string literals do.
KeyTable::KeyTable(std::vector<Entry> entries) : entries_(std::move(entries)) {
    // The size is a power of two, so that masking a hash gives a slot, and at least four times the
    // entry count: 18 entries need 72 and get 128. The free slots this leaves also guarantee that
    // a probe ends.
    size_t size = 8;
    while (size < entries_.size() * 4) size *= 2;
    slots_.assign(size, -1);
    mask_ = size - 1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        uint64_t slot = hash(entries_[i].first) & mask_;
        while (slots_[slot] >= 0) {
            // A key listed twice keeps its first statement.
            if (entries_[static_cast<size_t>(slots_[slot])].first == entries_[i].first) break;
            slot = (slot + 1) & mask_;
        }
        // After a break on a repeated key the slot is taken, so the later entry is left out of the
        // lookup.
        if (slots_[slot] < 0) slots_[slot] = static_cast<int>(i);
    }
}

// Reads no byte outside the key. Keys over 16 bytes that differ only in the middle hash alike,
// which costs a probe but no wrong match, since find compares whole keys.
uint64_t KeyTable::hash(std::string_view key) {
    const size_t n = key.size();
    const char* p = key.data();
    uint64_t head = 0;
    uint64_t tail = 0;
    if (n >= 8) {
        std::memcpy(&head, p, 8);
        std::memcpy(&tail, p + n - 8, 8);
    } else if (n >= 4) {
        uint32_t a;
        uint32_t b;
        std::memcpy(&a, p, 4);
        // For 5 to 7 bytes the two halves overlap: "title" is read as "titl" and "itle".
        std::memcpy(&b, p + n - 4, 4);
        head = a;
        tail = b;
    } else if (n > 0) {
        head = static_cast<unsigned char>(p[0]) | (static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
               (static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
    }
    uint64_t h = (head ^ (n * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
    h ^= (tail + (h >> 29)) * 0x94D049BB133111EBULL;
    return h ^ (h >> 32);
}

const KeyTable::Entry* KeyTable::find(std::string_view key) const {
    uint64_t slot = hash(key) & mask_;
    while (true) {
        int index = slots_[slot];
        // Entries are never removed, so the first free slot on the probe path proves that the key
        // is not in the table.
        if (index < 0) return nullptr;
        const Entry& entry = entries_[static_cast<size_t>(index)];
        if (entry.first == key) return &entry;
        slot = (slot + 1) & mask_;
    }
}

const Json* present(const Json& dict, std::string_view key) {
    const Json* v = platform::jsonFind(dict, key);
    return isNotNull(v) ? v : nullptr;
}

bool isNotNull(const Json& dict, std::string_view key) { return present(dict, key) != nullptr; }

Json nullsAsEmptyText(const Json& dict) {
    Json out = Json::object();
    if (!dict.is_object()) return out;
    for (auto it = dict.begin(); it != dict.end(); ++it) out[it.key()] = it->is_null() ? Json("") : *it;
    return out;
}

std::string asText(const Json& value) { return platform::jsonText(value); }

namespace {

size_t skipSpaces(const std::string& s, size_t i = 0) {
    while (i < s.size() &&
           (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f' || s[i] == '\v'))
        ++i;
    return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int64_t asInteger(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_integer: return value.get<int64_t>();
        case Json::value_t::number_unsigned: return platform::clampedInteger<int64_t>(value.get<uint64_t>());
        case Json::value_t::number_float: return platform::clampedInteger<int64_t>(value.get<double>());
        case Json::value_t::boolean: return value.get<bool>() ? 1 : 0;
        case Json::value_t::string: {
            const std::string& s = value.get_ref<const std::string&>();
            size_t i = skipSpaces(s);
            bool negative = false;
            // The sign is stepped over either way, but only "-" sets negative. "12.7" gives 12 and
            // "- 5" gives 0, as a digit must follow the sign directly.
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
            if (i >= s.size() || !isDigit(s[i])) return 0;
            uint64_t n = 0;
            const uint64_t limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
            for (; i < s.size() && isDigit(s[i]); ++i) {
                uint64_t digit = static_cast<uint64_t>(s[i] - '0');
                // Tests before multiplying, so n cannot wrap. With the positive limit and n at
                // 922337203685477580, a next digit 7 still fits, while 8 makes the bound
                // 922337203685477579 and the result is clamped.
                if (n > (limit - digit) / 10) {
                    n = limit;
                    break;
                }
                n = n * 10 + digit;
            }
            // The magnitude of the smallest integer has no positive int64_t counterpart, so it is
            // returned directly and not negated.
            if (negative)
                return n == 9223372036854775808ULL ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(n);
            return static_cast<int64_t>(n);
        }
        default: return 0;
    }
}

double asReal(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (!value.is_string()) return 0;
    const std::string& s = value.get_ref<const std::string&>();
    size_t i = skipSpaces(s);
    size_t j = i;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    // Only plain decimal numbers: no hexadecimal, no "inf" or "nan".
    if (j >= s.size() || !(isDigit(s[j]) || s[j] == '.')) return 0;
    // strtod would read "0x1F" as 31; here such a text gives 0.
    if (s[j] == '0' && j + 1 < s.size() && (s[j + 1] == 'x' || s[j + 1] == 'X')) return 0;
    const char* begin = s.c_str() + i;
    char* end = nullptr;
    double d = std::strtod(begin, &end);
    // A lone "." converts nothing, and "1e999" overflows to infinity; both give 0. Text after the
    // number is ignored, so "12.5km" gives 12.5.
    if (end == begin || !std::isfinite(d)) return 0;
    return d;
}

bool asFlag(const Json& value) {
    if (value.is_number_float()) return value.get<double>() != 0;
    if (value.is_number_unsigned()) return value.get<uint64_t>() != 0;
    if (value.is_number_integer()) return value.get<int64_t>() != 0;
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_string()) return false;
    const std::string& s = value.get_ref<const std::string&>();
    size_t i = skipSpaces(s);
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] == '0') ++i;
    // Nothing but zeros, as in "00", is false. "0.5" is false too, since "." follows the zeros,
    // although the number 0.5 is true.
    if (i >= s.size()) return false;
    char c = s[i];
    return (c >= '1' && c <= '9') || c == 'Y' || c == 'y' || c == 'T' || c == 't';
}

// Only the exact text counts: "", "00" and null all give true, while a JSON false becomes "0" and
// gives false.
bool flagUnlessZero(const Json& value) { return asText(value) != "0"; }

namespace {

// Every byte but the unreserved characters and those of `kept` as %XX.
std::string percentEscaped(const std::string& text, std::string_view kept) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The bytes are taken as unsigned so that the shift below yields an index from 0 to 15; bytes
    // C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || (c != 0 && kept.find(static_cast<char>(c)) != kept.npos);
        if (keep) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

}  // namespace

// Since "%" is kept, escaping twice changes nothing more: "a b" becomes "a%20b" and stays so.
std::string escapedAddress(const std::string& text) { return percentEscaped(text, ":/?#[]@!$&'()*+,;=%"); }

std::string escapedComponent(const std::string& text, std::string_view kept) {
    // "%" is always escaped here, even when the caller lists it in kept, so that decoding gives
    // back the exact text. A second call would therefore escape again: "a%20b" becomes "a%2520b".
    std::string withoutPercent(kept);
    withoutPercent.erase(std::remove(withoutPercent.begin(), withoutPercent.end(), '%'), withoutPercent.end());
    return percentEscaped(text, withoutPercent);
}

namespace {

// Length of the space separator at the start of `s` from `i`, or 0.
size_t spaceAt(const std::string& s, size_t i, bool lineBreaks) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || c == '\t') return 1;
    if (lineBreaks && (c == '\n' || c == '\r' || c == '\v' || c == '\f')) return 1;
    // Reads past the end give 0, so a sequence cut off at the end of the text matches no
    // separator.
    auto at = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0; };
    if (c == 0xC2 && at(i + 1) == 0xA0) return 2;                       // U+00A0
    if (lineBreaks && c == 0xC2 && at(i + 1) == 0x85) return 2;         // U+0085
    if (c == 0xE1 && at(i + 1) == 0x9A && at(i + 2) == 0x80) return 3;  // U+1680
    if (c == 0xE2 && at(i + 1) == 0x80) {
        unsigned char d = at(i + 2);
        if (d >= 0x80 && d <= 0x8A) return 3;                  // U+2000-200A
        if (d == 0xAF) return 3;                               // U+202F
        if (lineBreaks && (d == 0xA8 || d == 0xA9)) return 3;  // U+2028, 2029
    }
    if (c == 0xE2 && at(i + 1) == 0x81 && at(i + 2) == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && at(i + 1) == 0x80 && at(i + 2) == 0x80) return 3;  // U+3000
    return 0;
}

// Length of the space separator that ends `s` at `end`, or 0.
size_t spaceBefore(const std::string& s, size_t end, bool lineBreaks) {
    // Separators are one to three bytes long, and a match must end exactly at end. For U+3000 (E3
    // 80 80) the tries at one and two bytes fail and the third gives 3.
    for (size_t len = 1; len <= 3 && len <= end; ++len) {
        if (spaceAt(s, end - len, lineBreaks) == len) return len;
    }
    return 0;
}

std::string trimWith(const std::string& text, bool lineBreaks) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t n = spaceAt(text, begin, lineBreaks);
        if (n == 0) break;
        begin += n;
    }
    size_t end = text.size();
    while (end > begin) {
        size_t n = spaceBefore(text, end, lineBreaks);
        // The cut must not pass begin, or the length below would wrap around.
        if (n == 0 || end - n < begin) break;
        end -= n;
    }
    return text.substr(begin, end - begin);
}

}  // namespace

std::string trimmed(const std::string& text) { return trimWith(text, false); }

std::string trimmedWithLineBreaks(const std::string& text) { return trimWith(text, true); }

std::string cutAtPoint(const std::string& text) { return text.substr(0, text.find('.')); }

std::string lastPathComponent(const std::string& address) {
    // The query and fragment go first, so that a "/" or "://" inside them is not taken for part of
    // the path.
    std::string path = address.substr(0, address.find_first_of("?#"));
    if (size_t scheme = path.find("://"); scheme != std::string::npos) {
        size_t slash = path.find('/', scheme + 3);
        // An address with a host but no path is emptied, so the host is not returned as a file
        // name.
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // "/a/b.mp4/?x=1" has become "/a/b.mp4" by now and gives "b.mp4"; a bare "/" gives "".
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string pathExtension(const std::string& address) {
    std::string last = lastPathComponent(address);
    size_t dot = last.rfind('.');
    // "a.tar.gz" gives "gz", ".name" gives "" because its only point comes first, and "name."
    // gives "" as well.
    if (dot == std::string::npos || dot == 0) return "";
    return last.substr(dot + 1);
}

// The result holds at least one part: "" gives one empty part, and "a,,b," gives "a", "", "b" and
// "".
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

}  // namespace kqmodel
