#pragma once
// JSON values (nlohmann::json) and the few readings every part relies on.
// Answers from the service are outside input: none of these throws.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::json;

// The deepest nesting of lists and objects taken from outside: "[]" is one
// level, "[[]]" two. Real documents stay far below it; a deeper one is
// refused whole, so that nothing recursive (writing, reading, freeing) can
// run out of stack on it.
inline constexpr size_t kJsonMaxDepth = 256;

// The nesting depth of a JSON text (brackets inside texts not counted); it
// stops counting past `limit`.
size_t jsonDepth(std::string_view text, size_t limit = kJsonMaxDepth);

// How many values a JSON text holds, counted without reading it: the top
// value, and outside texts one for each comma and each list or object that
// is not empty (every item of a list and every member of an object but the
// first follows a comma). It stops counting past `limit`. For text that is
// JSON this is the number of its values.
size_t jsonValueCount(std::string_view text, size_t limit);

// Parses `text`; nothing when it is not JSON or nests deeper than
// kJsonMaxDepth.
std::optional<Json> jsonParse(std::string_view text);

// Serialises `value` into `out`; false (and `out` untouched) when it cannot,
// for example a text that is not valid UTF-8.
bool jsonDump(const Json& value, std::string& out, bool pretty = false);

// The text form of a value: a text as it is, an integer in decimal, a real
// in its shortest form ("1.5", "3"), true "1", false "0"; null, absent,
// lists and objects give "".
std::string jsonText(const Json& value);
std::string jsonText(const Json& object, std::string_view key);

// The value under `key` of an object, or null when `object` is not an object
// or has no such key.
const Json* jsonFind(const Json& object, std::string_view key);
// `key` is present, null or not.
bool jsonHas(const Json& object, std::string_view key);
// `key` is present and its value is not null.
bool jsonNotNull(const Json& object, std::string_view key);

// A number, or a text that reads as one; `fallback` otherwise.
long long jsonInt(const Json& value, long long fallback = 0);
double jsonDouble(const Json& value, double fallback = 0);

}  // namespace platform
