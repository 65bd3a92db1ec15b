#include "api/KQAnswerParser.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <simdjson.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

using platform::Json;

namespace {

// simdjson reads up to SIMDJSON_PADDING bytes past the end of its input, so
// the text is copied into a buffer with that much room behind it.
struct PaddedBuffer {
    std::unique_ptr<char[]> bytes;
    size_t capacity = 0;

    const char* fill(std::string_view text) {
        const size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
        if (needed > capacity) {
            bytes.reset(new char[needed]);
            capacity = needed;
        }
        if (!text.empty()) std::memcpy(bytes.get(), text.data(), text.size());
        std::memset(bytes.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
        return bytes.get();
    }
};

struct Reader {
    // The same bound of nesting as the platform's reader.
    // (Should the allocation fail, the parse fails and the platform's reader
    // decides.)
    Reader() {
        simdjson::error_code bounded = parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY,
                                                       platform::kJsonMaxDepth);
        static_cast<void>(bounded);
    }
    simdjson::dom::parser parser;
    PaddedBuffer buffer;
};

Json build(simdjson::dom::element element) {
    using Type = simdjson::dom::element_type;
    switch (element.type()) {
        case Type::OBJECT: {
            Json value(Json::value_t::object);
            auto& members = value.get_ref<Json::object_t&>();
            simdjson::dom::object object = element.get_object().value_unsafe();
            for (simdjson::dom::key_value_pair member : object) {
                // As the platform's reader does: a later duplicate replaces
                // the earlier one. Keys mostly arrive in order of the service's
                // own maps, so the end is tried first.
                members.insert_or_assign(members.end(), std::string(member.key), build(member.value));
            }
            return value;
        }
        case Type::ARRAY: {
            Json value(Json::value_t::array);
            auto& items = value.get_ref<Json::array_t&>();
            simdjson::dom::array array = element.get_array().value_unsafe();
            items.reserve(array.size());
            for (simdjson::dom::element item : array) items.push_back(build(item));
            return value;
        }
        case Type::STRING: return Json(std::string(element.get_string().value_unsafe()));
        case Type::INT64: {
            // The platform's reader keeps integers written without a sign
            // as unsigned.
            int64_t n = element.get_int64().value_unsafe();
            return n >= 0 ? Json(static_cast<uint64_t>(n)) : Json(n);
        }
        case Type::UINT64: return Json(element.get_uint64().value_unsafe());
        case Type::DOUBLE: return Json(element.get_double().value_unsafe());
        case Type::BOOL: return Json(element.get_bool().value_unsafe());
        case Type::NULL_VALUE:
        default: return Json();
    }
}

std::optional<Json> parseWith(Reader& reader, std::string_view text) {
    const char* bytes = reader.buffer.fill(text);
    simdjson::dom::element root;
    if (reader.parser.parse(bytes, text.size(), /*realloc_if_needed=*/false).get(root) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return build(root);
}

}  // namespace

size_t KQAnswerParser::maxValues() {
    // A value that is not a positive number counts as unset.
    double most = platform::Settings::shared().number("net.maxAnswerValues");
    if (!(most >= 1)) most = platform::jsonDouble(platform::Settings::documentedDefault("net.maxAnswerValues"), 1);
    return static_cast<size_t>(std::min(most, 1.0e15));
}

std::optional<Json> KQAnswerParser::parse(std::string_view text) {
    // Every value takes a byte at least: a shorter text is within the bound
    // without counting.
    const size_t most = maxValues();
    if (text.size() > most && platform::jsonValueCount(text, most) > most) {
        platform::logWarning("an answer holding more than " + std::to_string(most) + " values is refused");
        return std::nullopt;
    }
    std::optional<Json> value;
    if (text.size() <= kRetainedCapacity) {
        thread_local Reader reader;
        value = parseWith(reader, text);
    } else {
        Reader reader;
        value = parseWith(reader, text);
    }
    // What simdjson does not take, the platform's reader decides.
    if (!value) return platform::jsonParse(text);
    return value;
}
