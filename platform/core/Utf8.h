#pragma once
// Text from outside the program (the clipboard, the input method, a push
// message, a web page's text) is made valid UTF-8 where it enters, so that
// no store, list or dump ever holds bytes that JSON cannot carry.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool isValidUtf8(std::string_view text);

// `text` with every ill-formed sequence replaced by U+FFFD, one for each
// maximal part of a sequence that could have begun a character (as the
// Unicode standard recommends): "caf\xE9" gives "caf\uFFFD", "\xE4\xB8"
// one U+FFFD. Valid text comes back unchanged.
std::string validUtf8(std::string_view text);

// Serialises a JSON value for a store or a dump, which must never become
// unwritable by what it holds: a text that is not valid UTF-8 (taken before
// it was made valid) is written with U+FFFD in place of its ill-formed
// bytes. Never fails.
std::string jsonDumpReplacing(const nlohmann::json& value, bool pretty = false);

// Parses a JSON text from outside (jsonParse, with its bound on nesting)
// whose texts may be ill-formed: ill-formed bytes and escapes of a lone
// half of a UTF-16 pair ("\ud83d" alone) read as U+FFFD, so that one bad
// character never drops the whole text. Nothing when it is not JSON.
std::optional<nlohmann::json> jsonParseReplacing(std::string_view text);

}  // namespace platform
