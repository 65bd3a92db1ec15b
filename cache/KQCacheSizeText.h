#pragma once
// How the offline cache writes a size it keeps in megabytes.

#include <string>

namespace kqcache {

// "%.1fM" of the megabytes; a size above nothing that would read "0.0M" is
// written in the smallest unit that shows it ("%.1fK" of kilobytes, else
// "%.0fB" of bytes), so a small file never reads as an empty one.
std::string sizeText(double megabytes);

}  // namespace kqcache
