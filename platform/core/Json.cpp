/*
 * Checks and parses JSON text, then reads the resulting values leniently. jsonParse has jsonDepth
 * scan the raw characters before the parser builds anything; jsonValueCount is a similar scan that
 * stands on its own. Key lookups go through jsonFind, and the conversions answer with an empty
 * text or the caller's fallback when a value does not fit. No state is kept between calls.
 */
#include "platform/core/Json.h"

#include "platform/core/Numbers.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

// A single pass without recursion, so deep input costs no stack here. Past the limit it returns at
// once: with a limit of 256, the 257th open bracket gives 257.
size_t jsonDepth(std::string_view text, size_t limit) {
    size_t depth = 0, deepest = 0;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inText) {
            // Skips the escaped character, so \" does not end the text and brackets after it stay
            // uncounted.
            if (c == '\\') ++i;
            else if (c == '"') inText = false;
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) return deepest;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

size_t jsonValueCount(std::string_view text, size_t limit) {
    // Starts at 1 for the top value. "[1,2]" gives 3: the list, its first item at the bracket, its
    // second at the comma.
    size_t count = 1;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        char c = *p++;
        if (c == '"') {
            // Through the text, escapes and all.
            while (p < end && *p != '"') p += *p == '\\' ? 2 : 1;
            ++p;
        } else if (c == ',') {
            if (++count > limit) return count;
        } else if (c == '[' || c == '{') {
            // A list or object that is not empty: its first item.
            const char* q = p;
            while (q < end && (*q == ' ' || *q == '\t' || *q == '\n' || *q == '\r')) ++q;
            // Only a peek: p stays behind the bracket, so the first item is still scanned for its
            // own brackets and commas.
            if (q < end && *q != ']' && *q != '}' && ++count > limit) return count;
        }
    }
    return count;
}

std::optional<Json> jsonParse(std::string_view text) {
    if (jsonDepth(text) > kJsonMaxDepth) return std::nullopt;
    // With exceptions off, a syntax error comes back as a discarded value.
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

bool jsonDump(const Json& value, std::string& out, bool pretty) {
    try {
        // dump throws before the assignment, which is why a failure leaves `out` as it was. An
        // indent of -1 puts everything on one line.
        out = value.dump(pretty ? 2 : -1);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string jsonText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return value.get_ref<const std::string&>();
        case Json::value_t::boolean: return value.get<bool>() ? "1" : "0";
        case Json::value_t::number_integer: return std::to_string(value.get<long long>());
        // Kept apart from the signed case so that numbers above the range of long long print in
        // full.
        case Json::value_t::number_unsigned: return std::to_string(value.get<unsigned long long>());
        case Json::value_t::number_float: {
            char buf[64];
            // Fifteen digits hide binary rounding: 0.1 prints as "0.1", not 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.15g", value.get<double>());
            return buf;
        }
        default: return "";
    }
}

const Json* jsonFind(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // Points into `object`, so it must not be used after that is gone or the member is erased.
    return it == object.end() ? nullptr : &*it;
}

std::string jsonText(const Json& object, std::string_view key) {
    const Json* v = jsonFind(object, key);
    return v ? jsonText(*v) : std::string();
}

bool jsonHas(const Json& object, std::string_view key) { return jsonFind(object, key) != nullptr; }

bool jsonNotNull(const Json& object, std::string_view key) {
    const Json* v = jsonFind(object, key);
    return v && !v->is_null();
}

// A real is truncated toward zero; a number or text beyond the range of long
// long is clamped to its nearer end (platform/core/Numbers.h).
long long jsonInt(const Json& value, long long fallback) {
    // Must come before the next test, since is_number_integer is true for unsigned numbers too.
    if (value.is_number_unsigned()) return clampedInteger<long long>(value.get<unsigned long long>());
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) return clampedInteger<long long>(value.get<double>(), fallback);
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        const char* begin = s.c_str();
        char* end = nullptr;
        long long n = std::strtoll(begin, &end, 10);
        // Leading digits are enough: "12abc" gives 12, while "abc" consumes nothing and falls
        // through to the fallback.
        if (end != begin) return n;
    }
    return fallback;
}

double jsonDouble(const Json& value, double fallback) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        const char* begin = s.c_str();
        char* end = nullptr;
        double d = std::strtod(begin, &end);
        // As in jsonInt, a numeric start is enough: "1.5x" gives 1.5.
        if (end != begin) return d;
    }
    return fallback;
}

}  // namespace platform
