// The frame lists of the loading animations, by picture name.

#include <cstdio>

#include "foundation/KQUtility.h"
#include "platform/ui/Image.h"

namespace {

// The star in the format takes the width from `digits`, so 7 with two digits becomes "07"; a
// longer number is not cut. The whole name has to fit in 63 bytes, as snprintf cuts off the rest.
std::string numbered(const char* prefix, int number, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%0*d.png", prefix, digits, number);
    return buf;
}

// Pictures `first`..`last` of a series 0..`last`, then 0..`first - 1`.
std::vector<std::string> wrapped(const char* prefix, int first, int last) {
    std::vector<std::string> out;
    // With first 20 and last 39 this gives 20 to 39, and the second loop adds 00 to 19: 40 names,
    // each once, starting in the middle of the series.
    for (int i = first; i <= last; ++i) out.push_back(numbered(prefix, i, 2));
    for (int i = 0; i < first; ++i) out.push_back(numbered(prefix, i, 2));
    return out;
}

// One straight run without the wrap, both ends included. It is empty when `first` is above `last`.
std::vector<std::string> range(const char* prefix, int first, int last, int digits) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(numbered(prefix, i, digits));
    return out;
}

}  // namespace

std::vector<std::string> KQUtility::otherViewAnimationImageNames() { return wrapped("o_", 20, 39); }

std::vector<std::string> KQUtility::basketballViewAnimationImageNames() { return wrapped("b_", 23, 41); }

std::vector<std::string> KQUtility::footballViewAnimationImageNames() { return wrapped("f_", 18, 38); }

// The numbers have five digits here: 00032 to 00085, 54 names.
std::vector<std::string> KQUtility::basketballHeaderAnimationImageNames() { return range("投篮加载_", 32, 85, 5); }

std::vector<std::string> KQUtility::footballHeaderAnimationImageNames() { return range("射门加载_", 38, 92, 5); }

// The 29 pictures give 37 names, because eight of them are listed twice in a row and so take up
// two frames.
std::vector<std::string> KQUtility::animationImageNames() {
    std::vector<std::string> out;
    for (int i = 1; i <= 29; ++i) {
        out.push_back(numbered("loading_", i, 2));
        if ((i - 1) % 4 == 0) out.push_back(numbered("loading_", i, 2));  // 01, 05, ..., 29 twice
    }
    return out;
}

namespace {

// The pictures of the names that exist, in order.
std::vector<std::shared_ptr<platform::Image>> pictures(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<platform::Image>> out;
    out.reserve(names.size());
    for (const auto& name : names) {
        // A name without a picture is skipped, so the result can be shorter than `names` and its
        // positions need not match those of the name list.
        if (auto image = platform::Image::named(name)) out.push_back(image);
    }
    return out;
}

}  // namespace

// Like the other picture getters below, this builds the names and looks up the pictures again on
// each call; nothing is kept here.
std::vector<std::shared_ptr<platform::Image>> KQUtility::getOtherViewAnimationImageArray() {
    return pictures(otherViewAnimationImageNames());
}

std::vector<std::shared_ptr<platform::Image>> KQUtility::getBasketballViewAnimationImageArray() {
    return pictures(basketballViewAnimationImageNames());
}

std::vector<std::shared_ptr<platform::Image>> KQUtility::getFootballViewAnimationImageArray() {
    return pictures(footballViewAnimationImageNames());
}

std::vector<std::shared_ptr<platform::Image>> KQUtility::getBasketballHeaderAnimationImageArray() {
    return pictures(basketballHeaderAnimationImageNames());
}

std::vector<std::shared_ptr<platform::Image>> KQUtility::getFootballHeaderAnimationImageArray() {
    return pictures(footballHeaderAnimationImageNames());
}

std::vector<std::shared_ptr<platform::Image>> KQUtility::getAnimationImageArray() {
    return pictures(animationImageNames());
}
