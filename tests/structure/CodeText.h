#pragma once
// A source file's code as the structure tests read it, and the files they
// read.

#include <map>
#include <string>
#include <vector>

namespace kqrecordstest {

// The text without its comments and with every text literal but its quotes
// emptied of escapes, so that a comment or a quoted brace never counts.
std::string codeOf(const std::string& text);

// The words of a list of folders as the build gives it (KQ_SCREEN_FOLDERS).
std::vector<std::string> words(const std::string& text);

// Each source file of `folder` ("teams/KQX.cpp") with its text.
std::map<std::string, std::string> sourcesOf(const std::string& folder);

}  // namespace kqrecordstest
