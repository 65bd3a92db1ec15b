#include "live/KQLiveLook.h"

#include "foundation/KQUtility.h"

namespace kqlive {

std::string prefixUtf16(const std::string& text, size_t units) { return KQUtility::prefixUtf16(text, units); }

std::string shortJerseyNumber(const std::string& number) {
    // Up to two units the number stands whole; from three on its first two.
    return prefixUtf16(number, 2);
}

}  // namespace kqlive
