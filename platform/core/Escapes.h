#pragma once
// Percent escapes ("%E8%BD%AC") and checking UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// "%XX" escapes decoded; nothing when an escape is broken or the result is
// not UTF-8.
std::optional<std::string> unescapedText(const std::string& text);
bool isValidUtf8(std::string_view text);

}  // namespace platform
