#pragma once
// Percent escapes ("%E8%BD%AC").
#include <optional>
#include <string>

namespace platform {

// "%XX" escapes decoded; nothing when an escape is broken or the result is
// not UTF-8.
std::optional<std::string> unescapedText(const std::string& text);

}  // namespace platform
