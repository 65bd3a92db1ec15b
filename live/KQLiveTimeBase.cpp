// The live player's time base.

#include "live/KQLiveTimeBase.h"

#include "api/models/KQGameEventDescripsModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"

using platform::Json;

namespace {

// A configured delay: the integer value of its text, `fallback` when none.
long delaySeconds(const Json& value, long fallback) {
    if (value.is_null()) return fallback;
    return static_cast<long>(platform::jsonInt(value, 0));
}

long exceptionDelay() { return delaySeconds(KQUtility::exceptionDelayTime(), 15); }
long normalDelay() { return delaySeconds(KQUtility::normalDelayTime(), 1); }

std::string cutBeforePoint(const std::string& text) {
    const size_t point = text.find('.');
    return point == std::string::npos ? text : text.substr(0, point);
}

}  // namespace

double KQLiveTimeBase::dateSecond(const std::string& text) {
    const std::string cut = cutBeforePoint(text);
    if (cut.empty()) return 0;
    return KQUtility::convertDateFromString(cut, kDateFormat).value_or(0);
}

double KQLiveTimeBase::pictureSecond(const std::optional<std::string>& text) {
    if (!text || text->size() <= 6) return 0;
    const std::string today = KQUtility::stringFromDate(platform::wallNow(), "yyyy-MM-dd").value_or("");
    const std::string& t = *text;
    return dateSecond(today + " " + t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2));
}

double KQLiveTimeBase::displaySecond(const std::optional<std::string>& pictureTime, double now) {
    if (pictureTime && *pictureTime == "0") return now - static_cast<double>(exceptionDelay());
    return pictureSecond(pictureTime) - static_cast<double>(normalDelay());
}

bool KQLiveTimeBase::isDue(const std::shared_ptr<KQGameEventDescripsModel>& event,
                           const std::optional<std::string>& pictureTime, double now) {
    if (!event) return false;
    const double E = dateSecond(event->eventAbsoluteTime());
    if (!pictureTime) return true;
    if (*pictureTime == "0") return E < now - static_cast<double>(exceptionDelay());
    return E < pictureSecond(pictureTime) - 1;
}
