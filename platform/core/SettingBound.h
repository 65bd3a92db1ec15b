#pragma once
// A bound the program holds outside input to (a count or a size), read from
// the settings: the value set when it is a number of at least 1, else the
// documented default, so a broken setting never lifts the bound or makes it
// zero.

#include <string>

namespace platform {

double settingBound(const std::string& key);

}  // namespace platform
