#include "game_events/KQEventsLook.h"

#include <cstdlib>

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

namespace kqevents {

double screenWidth() { return Device::screenSize().width; }
double screenHeight() { return Device::screenSize().height; }

Size textSize(const Font& font, double maxWidth, const std::string& text) {
    return KQUtility::getStringSizeWithTextFont(font, maxWidth, Json(text));
}

std::shared_ptr<Label> label(const Rect& frame, const std::string& text, const Font& font, Color color) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(font);
    l->setTextColor(color);
    return l;
}

std::shared_ptr<View> filled(const Rect& frame, Color color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    return v;
}

int64_t integerValue(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace kqevents

namespace kqevents {

bool& stripSyncActive() {
    static bool active = false;
    return active;
}

}  // namespace kqevents
