#pragma once
// What the live player's time base reads: the seconds of the service's dates
// and the configured delays. The picture runs behind the game by the
// configured NormalDelayTime (ExceptionDelayTime while the stream gives no
// picture time, "0"); the player's conversions, its display second and its
// due test stand on these (KQMovieViewController).

#include <string>

namespace KQLiveTimeBase {
// The format of the service's dates and of the overlays' keys.
inline constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";
// "yyyy-MM-dd HH:mm:ss" (anything after a "." dropped) as seconds; 0 when
// absent, empty or not a date.
double dateSecond(const std::string& text);
// The configured delays in whole seconds, read at each use: ExceptionDelayTime
// (15 when none), NormalDelayTime (1 when none).
long exceptionDelay();
long normalDelay();
}  // namespace KQLiveTimeBase
