/*
 * Joins the mobile site address from the settings and a path with one slash, however many either
 * side brings.
 */
#include "foundation/KQUtility.h"
#include "platform/core/Settings.h"

std::string KQUtility::mobileSiteUrl(const std::string& path) {
    std::string base = platform::Settings::shared().string("share.mobileSite");
    while (!base.empty() && base.back() == '/') base.pop_back();
    size_t start = 0;
    while (start < path.size() && path[start] == '/') ++start;
    return base + "/" + path.substr(start);
}
