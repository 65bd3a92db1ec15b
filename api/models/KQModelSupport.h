#pragma once
// What every record's construction shares: the presence test and the copy
// forms by which a JSON value becomes a field, and the field accessors.
//
// A record visits a fixed list of keys; a key's statement runs only when the
// key is present and its value is not the JSON null. Values of an unexpected
// type give the form's fallback (an empty text, 0, false), never a failure.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

// A field with a getter named like the field and a setter "set" + Name.
#define KQ_FIELD(Type, name, Setter)                           \
public:                                                        \
    const Type& name() const { return name##_; }               \
    void Setter(Type value) { name##_ = std::move(value); }    \
                                                               \
private:                                                       \
    Type name##_{};

namespace kqmodel {

using platform::Json;

// The keys a record reads, each with the number of the statement that reads
// it. Looked up once for every member of an answer object, most of which a
// record does not read, so a miss has to be quick: an open-addressed table at
// most a quarter full, hashed from the key's length and its first and last
// bytes.
class KeyTable {
public:
    using Entry = std::pair<std::string_view, int>;
    KeyTable(std::initializer_list<Entry> entries);
    // The entry of `key`, or end() when the record does not read it.
    const Entry* find(std::string_view key) const;
    const Entry* end() const { return nullptr; }

private:
    static uint64_t hash(std::string_view key);
    std::vector<Entry> entries_;
    std::vector<int> slots_;  // index into entries_, -1 when free
    uint64_t mask_ = 0;
};

// The value under `key` when it is present and not null; nothing otherwise
// (also when `dict` is not an object).
const Json* present(const Json& dict, std::string_view key);

// as text: a text unchanged, an integer in decimal, true/false "1"/"0", a
// real in its shortest decimal form; lists, objects and null give "".
std::string asText(const Json& value);
// as integer: a number truncated toward zero (clamped to the 64-bit range);
// a text read as leading spaces, an optional sign and decimal digits; 0
// otherwise.
int64_t asInteger(const Json& value);
// as real: a number; a text that begins with a decimal number; 0 otherwise.
double asReal(const Json& value);
// as flag: a number that is not zero; a text that, after leading spaces, an
// optional sign and leading zeros, begins with 1-9, "Y", "y", "T" or "t".
bool asFlag(const Json& value);
// flag unless "0": false only when the value's text is "0".
bool flagUnlessZero(const Json& value);
// escaped address: characters that may not stand in an address (space,
// quotes, non-ASCII bytes ...) become "%XX"; letters, digits, the address
// separators and an existing "%" stay.
std::string escapedAddress(const std::string& text);
// unescaped text: "%XX" escapes decoded; nothing when an escape is broken or
// the result is not UTF-8.
std::optional<std::string> unescapedText(const std::string& text);
// trimmed: without spaces, tabs and the Unicode space separators at its ends
// (line breaks stay).
std::string trimmed(const std::string& text);
// Without spaces, tabs and line breaks at its ends.
std::string trimmedWithLineBreaks(const std::string& text);
// cut at the point: the part before the first "." (a service time without
// its fraction: "2016-04-07 19:30:00.0" gives "2016-04-07 19:30:00").
std::string cutAtPoint(const std::string& text);
// The last component of an address's path ("" when it has none); the query
// and fragment are not part of the path, a closing "/" is passed over.
std::string lastPathComponent(const std::string& address);
// The extension of an address's last path component: what follows its last
// "." ("" when it has none, or when the name starts with its only ".").
std::string pathExtension(const std::string& address);
// split at commas: every part in order, empty parts included.
std::vector<std::string> splitAtCommas(const std::string& text);
bool isValidUtf8(std::string_view text);

// A list of records from a JSON list: each object item handed to
// `T::initWithDictionary`; items that are not objects are passed over.
template <typename T>
std::vector<std::shared_ptr<T>> recordsFrom(const Json& list) {
    std::vector<std::shared_ptr<T>> out;
    if (!list.is_array()) return out;
    out.reserve(list.size());
    for (const auto& item : list) {
        if (item.is_object()) out.push_back(T::initWithDictionary(item));
    }
    return out;
}

// A nested record from a JSON object; nothing for any other value.
template <typename T>
std::shared_ptr<T> recordFrom(const Json& value) {
    return value.is_object() ? T::initWithDictionary(value) : nullptr;
}

}  // namespace kqmodel
