/*
 * Turns a megabyte count into short text, stepping down a unit when one decimal would round to
 * zero.
 */
#include "cache/KQCacheSizeText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kqcache {

std::string sizeText(double megabytes) {
    char text[64];
    const double kilobytes = megabytes * 1024;
    // 0.01 gives 10.24 kilobytes, so "10.2K".
    if (megabytes <= 0 || megabytes >= 0.05) std::snprintf(text, sizeof text, "%.1fM", megabytes);
    else if (kilobytes >= 0.05) std::snprintf(text, sizeof text, "%.1fK", kilobytes);
    else std::snprintf(text, sizeof text, "%.0fB", std::max(1.0, std::round(kilobytes * 1024)));
    return text;
}

}  // namespace kqcache
