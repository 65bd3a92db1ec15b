#pragma once
// The live player's time base: the seconds of the service's dates and of the
// picture's time, and the second the overlays show. The picture runs behind
// the game by the configured NormalDelayTime (ExceptionDelayTime while the
// stream gives no picture time, "0"); an event is due once the shown picture
// has passed its second.

#include <memory>
#include <optional>
#include <string>

class KQGameEventDescripsModel;

namespace KQLiveTimeBase {
// The format of the service's dates and of the overlays' keys.
inline constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";
// "yyyy-MM-dd HH:mm:ss" (anything after a "." dropped) as seconds; 0 when
// absent, empty or not a date.
double dateSecond(const std::string& text);
// A picture time "HHMMSSmmm" as today's second; 0 for 6 characters or fewer.
double pictureSecond(const std::optional<std::string>& text);
// The second the overlays show: the picture's second less NormalDelayTime,
// or, while the picture time is "0", `now` less ExceptionDelayTime.
double displaySecond(const std::optional<std::string>& pictureTime, double now);
// Whether the picture has reached the event; with no picture time (no
// engine) every event is due.
bool isDue(const std::shared_ptr<KQGameEventDescripsModel>& event, const std::optional<std::string>& pictureTime,
           double now);
}  // namespace KQLiveTimeBase
