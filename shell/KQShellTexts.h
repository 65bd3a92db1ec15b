#pragma once
// Interface texts looked up by key: the resource "Localizable" of type "json"
// (an object from key to text) when it holds the key, otherwise the shell's
// own text, otherwise the empty text.

#include <string>

struct KQShellTexts {
    static std::string localized(const std::string& key);
};
