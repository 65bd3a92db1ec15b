/*
 * Shared helpers for the events and statistics pages. Text is measured through a cache, so
 * repeated layout passes reuse earlier sizes. The cache and the strip flag are function-local
 * statics: every caller shares them and they last as long as the process.
 */
#include "game_events/KQEventsLook.h"

#include <cstdlib>
#include <functional>
#include <unordered_map>

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

namespace kqevents {

Size textSize(const Font& font, double maxWidth, const std::string& text) {
    // The pages measure the same texts again on every live update (every
    // row's height): the sizes are kept, a bounded number of them.
    struct Key {
        std::string font;
        double size, width;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            // The shift keeps equal text and font hashes from cancelling out. Collisions are
            // settled by operator==.
            return std::hash<std::string>()(k.text) ^ (std::hash<std::string>()(k.font) << 1) ^
                   std::hash<double>()(k.size * 7919 + k.width);
        }
    };
    static std::unordered_map<Key, Size, Hash> sizes;
    Key key{font.fontName(), font.pointSize(), maxWidth, text};
    if (auto it = sizes.find(key); it != sizes.end()) return it->second;
    // At 4096 entries the whole map is dropped; callers hold copies, so none is left dangling.
    if (sizes.size() >= 4096) sizes.clear();
    const Size size = KQUtility::getStringSizeWithTextFont(font, maxWidth, text);
    sizes.emplace(std::move(key), size);
    return size;
}

std::shared_ptr<View> filled(const Rect& frame, Color color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    return v;
}

// "45%" reads as 45 and "3.7" as 3.
int64_t integerValue(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace kqevents

namespace kqevents {

// Returned by reference, so callers read and set the same flag.
bool& stripSyncActive() {
    static bool active = false;
    return active;
}

}  // namespace kqevents
