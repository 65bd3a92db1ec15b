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

// Parses an ISO-8601 time as ffmpeg writes "creation_time"
// ("2026-12-13T05:30:00.000000Z"; also without fraction, with "Z" or a
// numeric offset such as "+08:00", or without zone, read as UTC).
// False when the text is not such a time.
bool parseCreationTime(const char* text, int64_t* epochMs);

// The "#EXT-X-PROGRAM-DATE-TIME" (ms since the epoch) of the segment of an
// HLS media playlist where FFmpeg's reader starts (the first segment of a
// finished list, the third from the end of a live one); a segment without
// its own date follows the previous one. -1 when there is none.
int64_t HlsStartDateTime(const std::string& playlist);

}  // namespace engine
