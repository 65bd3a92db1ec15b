#pragma once
// Where the record of an operation's answer stands, as its row of the
// catalogue (api/KQOperations.h) names it. The service answers in an
// envelope, {"code": "0", "message": ..., "data": ...}; KQHttpHelper::send
// checks the envelope and hands the caller what the row names:
//
// - `kqanswer::Data<Record, "key">`: one record, the object under "key" in
//   the data (`Data<Record>`: the data object itself).
// - `kqanswer::DataIfAny<Record, "key">`: as `Data`, but none (a null
//   record) where the object is missing, null or not an object, for a caller
//   that tells an answer without its object from an empty one.
// - `kqanswer::DataOrNone<Record, "key">`: as `Data`, but none (a null
//   record) for an answer without data (missing or null), for an operation
//   whose answer without data means something; data of the wrong kind is
//   still a malformed answer.
// - `kqanswer::List<Record, "key">`: a list of records under "key" in the
//   data (`List<Record>`: the data is the list itself).
// - `kqanswer::Page<Record, "key">`: one page of a list that comes in pages
//   (the request carries "pageIndex" and "pageSize"); the page's records.
// - `kqanswer::ListOrNone<Record, "key">`, `kqanswer::PageOrNone<...>`: as
//   `List` and `Page`, but an answer without the list (its data, or the list
//   under "key", missing or null) is an empty one, for an operation whose
//   answer without data means an empty page; a list of the wrong kind is
//   still a malformed answer.
// - `kqanswer::Message`: the answer holds nothing but the service's message.
// - `kqanswer::Confirmed`: a write the service confirms with "code" the
//   number 0; whether it did (a "code" given as the text "0" passes the
//   envelope but confirms nothing).
// - `kqanswer::Raw`: the data itself, as JSON, for an answer whose data no
//   record of the program reads.
// - `kqanswer::Whole<Record>`: one record read from the answer itself, for
//   the few answers that say something beside their data or whose data's
//   very presence counts (the record's field table reads "data" as a key
//   like any other).
//
// What the data lacks gives an empty record or an empty list, as the records'
// field tables read a missing key. Data the row needs that is missing or of
// the wrong kind is a malformed answer (each form's `fits`, checked before
// its `from`): `Data` and `List` need the data (an object, or for `List`
// without a key the list itself), and a record or list present under the
// key must be an object or a list; `DataIfAny`, `Message`, `Confirmed` and
// `Whole` take any data.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/KQModelSupport.h"
#include "platform/core/Json.h"

namespace kqanswer {

// A key written in a row of the catalogue.
template <size_t N>
struct Key {
    constexpr Key(const char (&text)[N]) {  // NOLINT: written as a plain text in the rows
        for (size_t i = 0; i < N; ++i) chars[i] = text[i];
    }
    constexpr std::string_view view() const { return std::string_view(chars, N - 1); }
    char chars[N] = {};
};

// The data of a checked answer (null when it has none).
const platform::Json& dataOf(const platform::Json& answer);

// Whether the data is an object and holds, under `key` (when given), nothing
// or a value of the kind `is` tells.
bool dataHolds(const platform::Json& answer, std::string_view key, bool (platform::Json::*is)() const noexcept);

// The forms that take any data.
struct AnyData {
    static bool fits(const platform::Json&) { return true; }
};

struct Message : AnyData {
    using Value = std::string;
    static Value from(const platform::Json& answer);
};

struct Confirmed : AnyData {
    using Value = bool;
    static Value from(const platform::Json& answer);
};

// The data as it stands (null when none), for an answer no record reads.
struct Raw : AnyData {
    using Value = platform::Json;
    static Value from(const platform::Json& answer) { return dataOf(answer); }
};

template <typename Record, Key key = "">
struct Data {
    using Value = std::shared_ptr<Record>;
    static bool fits(const platform::Json& answer) { return dataHolds(answer, key.view(), &platform::Json::is_object); }
    static Value from(const platform::Json& answer) {
        const platform::Json* object = &dataOf(answer);
        if constexpr (!key.view().empty()) object = kqmodel::present(*object, key.view());
        return Record::initWithDictionary(object && object->is_object() ? *object : platform::Json::object());
    }
};

template <typename Record, Key key = "">
struct DataIfAny : AnyData {
    using Value = std::shared_ptr<Record>;
    static Value from(const platform::Json& answer) {
        const platform::Json* object = &dataOf(answer);
        if constexpr (!key.view().empty()) object = kqmodel::present(*object, key.view());
        return object && object->is_object() ? Record::initWithDictionary(*object) : nullptr;
    }
};

template <typename Record, Key key = "">
struct DataOrNone {
    using Value = std::shared_ptr<Record>;
    static bool fits(const platform::Json& answer) {
        return dataOf(answer).is_null() || Data<Record, key>::fits(answer);
    }
    static Value from(const platform::Json& answer) {
        return dataOf(answer).is_null() ? nullptr : Data<Record, key>::from(answer);
    }
};

template <typename Record, Key key = "">
struct List {
    using Value = std::vector<std::shared_ptr<Record>>;
    static bool fits(const platform::Json& answer) {
        if constexpr (key.view().empty()) return dataOf(answer).is_array();
        else return dataHolds(answer, key.view(), &platform::Json::is_array);
    }
    static Value from(const platform::Json& answer) {
        const platform::Json& data = dataOf(answer);
        if constexpr (key.view().empty()) {
            return kqmodel::recordsFrom<Record>(data);
        } else {
            const platform::Json* list = kqmodel::present(data, key.view());
            return list ? kqmodel::recordsFrom<Record>(*list) : Value{};
        }
    }
};

template <typename Record, Key key = "">
struct Page : List<Record, key> {};

template <typename Record, Key key = "">
struct ListOrNone : List<Record, key> {
    static bool fits(const platform::Json& answer) {
        const platform::Json& data = dataOf(answer);
        return data.is_null() || List<Record, key>::fits(answer);
    }
};

template <typename Record, Key key = "">
struct PageOrNone : ListOrNone<Record, key> {};

template <typename Record>
struct Whole : AnyData {
    using Value = std::shared_ptr<Record>;
    static Value from(const platform::Json& answer) {
        return Record::initWithDictionary(answer.is_object() ? answer : platform::Json::object());
    }
};

}  // namespace kqanswer
