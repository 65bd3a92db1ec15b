/*
 * Turns the raw fields of a video into what a row shows. A picture address is sorted into web
 * address, file in the cache folder or neither, and that decides how the image view is filled. The
 * text functions keep no state; those that return an optional give nothing when there is no text
 * to show, and the play-count label builds on the shortened count.
 */
#include "rows/replay/KQVideoTexts.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "api/models/KQModelSupport.h"
#include "foundation/KQUtility.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"

namespace kqvideo {

namespace {

bool isWebAddress(const std::string& address) {
    // A search from the end limited to position 0 can match only at the start, so this is a prefix
    // test; it is case-sensitive.
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// Whether a path names a file inside the offline cache folder (after "..",
// "." and links are resolved).
bool insideCacheFolder(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    std::error_code ec;
    const auto folder = std::filesystem::weakly_canonical(KQUtility::cacheFileDirectory(), ec);
    if (ec) return false;
    const auto file = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    // The closing slash keeps out folders whose names merely begin alike: with /a/cache as the
    // folder, /a/cache2/x.jpg does not match.
    const std::string prefix = folder.string() + "/";
    return file.string().rfind(prefix, 0) == 0;
}

}  // namespace

void showThumbnail(const std::shared_ptr<platform::ImageView>& view, const std::string& address,
                   const std::string& placeholderImageName, const std::string& errorImageName) {
    if (!view) return;
    if (isWebAddress(address)) {
        KQUtility::setImageForImageView(view, address, placeholderImageName, errorImageName);
        return;
    }
    if (insideCacheFolder(address)) {
        // A file that gives no picture falls through to the error image.
        if (auto picture = platform::Image::withContentsOfFile(address)) {
            view->setImage(picture);
            return;
        }
    }
    view->setImage(platform::Image::named(errorImageName));
}

std::string viewCountText(const std::string& viewCount) {
    if (viewCount.empty()) return "0";
    // "9999" stays as it is, while "10000" has five characters and becomes "1.0万".
    if (platform::utf8Length(viewCount) <= 4) return viewCount;
    const float value = std::strtof(viewCount.c_str(), nullptr);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f万", static_cast<double>(value / 10000.0f));
    return buf;
}

std::optional<std::string> viewCountLabel(const std::string& viewCount) {
    const std::string count = viewCountText(viewCount);
    const bool tenThousands = count.find("万") != std::string::npos;
    // Texts in 万 skip the number test, because their leading number can be below 10 for a large
    // count: "1.2万" stands for about 12000 plays.
    if (!tenThousands && kqmodel::asInteger(platform::Json(count)) < 10) return std::nullopt;
    return count + "次";
}

std::optional<std::string> videoDayText(const std::string& day) {
    if (day.empty()) return std::nullopt;
    auto date = KQUtility::convertDateFromString(day, "yyyy-MM-dd");
    if (!date) return std::nullopt;
    // If no year can be formatted, the long form is chosen.
    const auto year = KQUtility::stringFromDate(date, "yyyy");
    return KQUtility::stringFromDate(date, year && *year == KQUtility::currentYear() ? "M月d日" : "yyyy年M月d日");
}

std::string videoKindText(const std::string& makeType, const std::string& cutVideoType,
                          const std::string& manualVideoType) {
    return makeType == "2" ? cutVideoType : manualVideoType;
}

}  // namespace kqvideo
