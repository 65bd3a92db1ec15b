#pragma once
// The store's version check: asks the store for the application's latest
// version and says when it is newer than the running one.

#include <functional>
#include <string>

namespace KQStoreVersion {
// -1, 0 or 1: number by number, missing numbers count as 0 ("2.3" equals "2.3.0").
int compare(const std::string& a, const std::string& b);
// Asks the store off the main thread; `newer` runs when the store's last
// version is above the running one (on the loader's thread of answers).
void lookUp(std::function<void()> newer);
}  // namespace KQStoreVersion
