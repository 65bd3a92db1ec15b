#pragma once
// JSON-style texts of values, as the string type's addition writes them:
// a text is quoted with its line feeds and double quotes escaped (nothing
// else), lists and dictionaries are joined from the texts their elements
// give, and other values give nothing. Dictionary keys are written as they
// are.

#include <optional>
#include <string>

#include "platform/core/Json.h"

class KQStringJSON {
public:
    static std::optional<std::string> jsonStringWithObject(const platform::Json& object);
    static std::string jsonStringWithString(const std::string& text);
    static std::string jsonStringWithArray(const platform::Json& array);
    static std::string jsonStringWithDictionary(const platform::Json& dictionary);
};
