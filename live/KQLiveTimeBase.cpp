// The live player's time base.

#include "live/KQLiveTimeBase.h"

#include "foundation/KQUtility.h"

using platform::Json;

namespace {

// A configured delay: the integer value of its text, `fallback` when none.
long delaySeconds(const Json& value, long fallback) {
    if (value.is_null()) return fallback;
    return static_cast<long>(platform::jsonInt(value, 0));
}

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

long KQLiveTimeBase::exceptionDelay() { return delaySeconds(KQUtility::exceptionDelayTime(), 15); }

long KQLiveTimeBase::normalDelay() { return delaySeconds(KQUtility::normalDelayTime(), 1); }
