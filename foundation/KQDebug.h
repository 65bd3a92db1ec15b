#pragma once
// Debug hooks that do nothing: the live player and the player-data page
// pass debug texts to log(), the XML parser its error descriptions to
// throwException().

#include <string>

class KQDebug {
public:
    static void log(const std::string& text);
    static void throwException(const std::string& text);
};
