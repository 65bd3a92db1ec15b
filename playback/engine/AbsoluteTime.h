#pragma once
// The absolute picture time: its text form, and how a stream's wall-clock
// start time becomes the milliseconds since local midnight that blocks carry.

#include <cstdint>
#include <string>

namespace engine {

// hours x 10000000 + minutes x 100000 + seconds x 1000 + milliseconds of `t`
// (taken modulo one day), as "%lld": "124503007", "0", "-1".
std::string absoluteTimeText(int64_t t);

// Milliseconds since midnight in the device's time zone for a time given in
// milliseconds since the epoch.
int64_t localTimeOfDayMs(int64_t epochMs);

// Parses an ISO-8601 UTC time as ffmpeg writes "creation_time"
// ("2026-12-13T05:30:00.000000Z", also without fraction or "Z").
// False when the text is not such a time.
bool parseCreationTime(const char* text, int64_t* epochMs);

}  // namespace engine
