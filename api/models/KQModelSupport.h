#pragma once
// What every record's construction shares: the presence test and the copy
// forms by which a JSON value becomes a field, and the field accessors.
//
// A record visits a fixed list of keys; a key's statement runs only when the
// key is present and its value is not the JSON null. Values of an unexpected
// type give the form's fallback (an empty text, 0, false), never a failure.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Escapes.h"
#include "platform/core/Utf8.h"
#include "platform/core/Json.h"

// The whole content of a record read from a JSON object without an id of
// its own (`idGiven`, an expression on its fields, false; an id names a
// record when `kqmodel::isId`): a hash of the object, by which a list tells
// such records apart (0: it has an id, or was not read from an object). A
// record with an id pays nothing for it.
#define KQ_CONTENT_KEY(idGiven)                       \
private:                                              \
    size_t contentKey_ = 0;                           \
                                                      \
public:                                               \
    bool hasOwnId() const { return (idGiven); }       \
    size_t contentKey() const { return contentKey_; } \
    void setContentKey(size_t key) { contentKey_ = key; }

// A field with a getter named like the field and a setter "set" + Name.
#define KQ_FIELD(Type, name, Setter)                        \
public:                                                     \
    const Type& name() const { return name##_; }            \
    void Setter(Type value) { name##_ = std::move(value); } \
                                                            \
private:                                                    \
    Type name##_{};

namespace kqmodel {

// Whether an id (as text) names a record: the service sends an empty id or
// 0 for a record without one.
inline bool isId(std::string_view id) { return !id.empty() && id != "0"; }

using platform::Json;

// The keys a record reads, each with the number of the statement that reads
// it. Looked up once for every member of an answer object, most of which a
// record does not read, so a miss has to be quick: an open-addressed table at
// most a quarter full, hashed from the key's length and its first and last
// bytes.
class KeyTable {
public:
    using Entry = std::pair<std::string_view, int>;
    KeyTable(std::initializer_list<Entry> entries) : KeyTable(std::vector<Entry>(entries)) {}
    explicit KeyTable(std::vector<Entry> entries);
    // The entry of `key`, or end() when the record does not read it.
    const Entry* find(std::string_view key) const;
    const Entry* end() const { return nullptr; }

private:
    static uint64_t hash(std::string_view key);
    std::vector<Entry> entries_;
    std::vector<int> slots_;  // index into entries_, -1 when free
    uint64_t mask_ = 0;
};

// The presence test of every record (the foundation offers it as
// KQUtility::isNotNull): the value found under a key (`value`, nothing when
// the key is absent) counts when it is there and is not the JSON null.
inline bool isNotNull(const Json* value) { return value && !value->is_null(); }
// The same by key: `dict` holds a value for `key` and it is not the JSON null
// (false when `dict` is not an object).
bool isNotNull(const Json& dict, std::string_view key);
// The value under `key` when it passes the presence test; nothing otherwise.
const Json* present(const Json& dict, std::string_view key);
// A new object with the keys of `dict`, every null value among them the
// empty text and every other value as it is (one level deep: nulls inside
// a list or an object stay); an empty object for a value that is not an
// object. The user record keeps its answer so, and the screens' and the
// start-up's `filterDic` are it.
Json nullsAsEmptyText(const Json& dict);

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
using platform::unescapedText;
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
using platform::isValidUtf8;

// How a record reads an answer object: one row per key, {key, how the value
// fills its field}, in the order the keys are read. A row runs only when its
// key is present and its value is not null; where two keys fill one field,
// the later row's value stays, whatever the order of the answer's members.
// A key has one row. A key that has no row goes to the record's
// `setValue(value, key)` when it has one.
// The forms of `read` below fill one field; a row may also be a plain
// function for a key that fills more than one.
template <typename Record>
class FieldTable {
public:
    using Read = void (*)(Record& record, const Json& value);
    struct Row {
        std::string_view key;
        Read read;
    };
    static constexpr size_t kMaxRows = 128;

    FieldTable(std::initializer_list<Row> rows) : rows_(rows), keys_(keysOf(rows)) {}

    // Fills `record` from `dict` (nothing when it is not an object), and
    // gives a record that keeps one and has no id its content key.
    void fill(Record& record, const Json& dict) const {
        fillFields(record, dict);
        if constexpr (requires {
                          record.setContentKey(size_t{});
                          record.hasOwnId();
                      })
            if (!record.hasOwnId()) record.setContentKey(std::hash<Json>{}(dict) | 1);
    }

private:
    void fillFields(Record& record, const Json& dict) const {
        if (!dict.is_object()) return;
        const Json* found[kMaxRows] = {};
        size_t last = 0;
        for (auto it = dict.begin(); it != dict.end(); ++it) {
            auto entry = keys_.find(it.key());
            if (entry == keys_.end()) {
                // A record may hear the keys that name no field of it.
                if constexpr (requires { record.setValue(it.value(), std::string_view{}); })
                    record.setValue(it.value(), std::string_view(it.key()));
                continue;
            }
            if (!isNotNull(&it.value())) continue;
            const auto row = static_cast<size_t>(entry->second);
            found[row] = &it.value();
            last = std::max(last, row + 1);
        }
        for (size_t row = 0; row < last; ++row)
            if (found[row]) rows_[row].read(record, *found[row]);
    }

    static std::vector<KeyTable::Entry> keysOf(std::initializer_list<Row> rows) {
        std::vector<KeyTable::Entry> keys;
        for (const Row& row : rows) keys.emplace_back(row.key, static_cast<int>(keys.size()));
        if (keys.size() > kMaxRows) throw std::length_error("a field table holds at most 128 rows");
        return keys;
    }

    std::vector<Row> rows_;
    KeyTable keys_;
};

// The forms by which a row fills a field: `read::text<&Record::name_>` fills
// the text field name_ with the value as text.
namespace read {

template <typename M>
struct MemberOwner;
template <typename C, typename T>
struct MemberOwner<T C::*> {
    using type = C;
};
template <auto Member>
using Owner = typename MemberOwner<decltype(Member)>::type;

// as text
template <auto Member>
void text(Owner<Member>& record, const Json& value) {
    record.*Member = asText(value);
}
// as integer
template <auto Member>
void integer(Owner<Member>& record, const Json& value) {
    record.*Member = asInteger(value);
}
// as real
template <auto Member>
void real(Owner<Member>& record, const Json& value) {
    record.*Member = asReal(value);
}
// as flag
template <auto Member>
void flag(Owner<Member>& record, const Json& value) {
    record.*Member = asFlag(value);
}
// the JSON value itself
template <auto Member>
void value(Owner<Member>& record, const Json& value) {
    record.*Member = value;
}
// an address: as text, escaped
template <auto Member>
void address(Owner<Member>& record, const Json& value) {
    record.*Member = escapedAddress(asText(value));
}
// an address given with spaces around it: as text, trimmed, escaped
template <auto Member>
void trimmedAddress(Owner<Member>& record, const Json& value) {
    record.*Member = escapedAddress(trimmed(asText(value)));
}
// a service time: as text, cut at the point
template <auto Member>
void time(Owner<Member>& record, const Json& value) {
    record.*Member = cutAtPoint(asText(value));
}

// by the field's type: a text as text, an integer as integer, a real as
// real, a flag as flag
template <auto Member>
void typed(Owner<Member>& record, const Json& value) {
    using T = std::decay_t<decltype(record.*Member)>;
    if constexpr (std::is_same_v<T, bool>) record.*Member = asFlag(value);
    else if constexpr (std::is_integral_v<T>) record.*Member = asInteger(value);
    else if constexpr (std::is_floating_point_v<T>) record.*Member = asReal(value);
    else record.*Member = asText(value);
}

}  // namespace read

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

// A record for every item of a JSON list, in its order: an item that is not
// an object gives an empty record (`T::initWithDictionary` of it).
template <typename T>
std::vector<std::shared_ptr<T>> recordsOfEveryItem(const Json& list) {
    std::vector<std::shared_ptr<T>> out;
    if (!list.is_array()) return out;
    out.reserve(list.size());
    for (const auto& item : list) out.push_back(T::initWithDictionary(item));
    return out;
}

// A nested record from a JSON object; nothing for any other value.
template <typename T>
std::shared_ptr<T> recordFrom(const Json& value) {
    return value.is_object() ? T::initWithDictionary(value) : nullptr;
}

}  // namespace kqmodel
