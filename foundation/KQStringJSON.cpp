/*
 * Turns a Json value into text by recursion. jsonStringWithObject picks the writer by the value's
 * type, and the array and dictionary writers call it again for each element. Numbers, booleans and
 * null give nothing, and the containers drop such elements along with their keys, so
 * {"a":1,"b":"x"} becomes {"b":"x"}.
 */
#include "foundation/KQStringJSON.h"

using platform::Json;

std::optional<std::string> KQStringJSON::jsonStringWithObject(const Json& object) {
    if (object.is_string()) return jsonStringWithString(object.get<std::string>());
    if (object.is_object()) return jsonStringWithDictionary(object);
    if (object.is_array()) return jsonStringWithArray(object);
    return std::nullopt;
}

std::string KQStringJSON::jsonStringWithString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"') {
            out += "\\\"";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string KQStringJSON::jsonStringWithArray(const Json& array) {
    std::string out = "[";
    bool first = true;
    // A value that is no array skips the loop and gives "[]".
    if (array.is_array()) {
        for (const Json& element : array) {
            auto text = jsonStringWithObject(element);
            if (!text) continue;
            if (!first) out += ",";
            out += *text;
            // Cleared only once an element is written, so skipped leading ones leave no stray
            // comma: [1,"a"] gives ["a"].
            first = false;
        }
    }
    out += "]";
    return out;
}

std::string KQStringJSON::jsonStringWithDictionary(const Json& dictionary) {
    std::string out = "{";
    bool first = true;
    if (dictionary.is_object()) {
        for (const auto& [key, value] : dictionary.items()) {
            auto text = jsonStringWithObject(value);
            if (!text) continue;
            if (!first) out += ",";
            out += "\"" + key + "\":" + *text;
            first = false;
        }
    }
    out += "}";
    return out;
}
