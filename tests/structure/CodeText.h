#pragma once
// A source file's code as the structure tests read it.

#include <string>

namespace kqrecordstest {

// The text without its comments and with every text literal but its quotes
// emptied of escapes, so that a comment or a quoted brace never counts.
std::string codeOf(const std::string& text);

}  // namespace kqrecordstest
