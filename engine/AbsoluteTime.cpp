/*
 * Converts between wall-clock times and millisecond counts. HlsStartDateTime walks a playlist line
 * by line and relies on parseCreationTime for its date tags; the epoch time it returns is of the
 * kind localTimeOfDayMs takes, whose result in turn suits absoluteTimeText. Both the playlist
 * search and the local conversion use -1 for no result.
 */
#include "engine/AbsoluteTime.h"
#include "platform/core/Numbers.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace engine {

// For t = 45903007 the parts are 7 ms, 3 s, 45 min and 12 h, which add up to 124503007.
std::string absoluteTimeText(int64_t t) {
    // Each quotient is cut to 32 bits before its remainder; the remainders
    // keep the sign of their dividend; the sum is 32 bits.
    int32_t ms = int32_t(t % 1000);
    int32_t sec = int32_t(t / 1000) % 60;
    int32_t min = int32_t(t / 60000) % 60;
    int32_t hour = int32_t(t / 3600000) % 24;
    int32_t n = int32_t(int64_t(ms) + int64_t(sec) * 1000 + int64_t(min) * 100000 + int64_t(hour) * 10000000);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", (long long)n);
    return buf;
}

int64_t localTimeOfDayMs(int64_t epochMs) {
    int64_t secs = epochMs / 1000;
    int64_t ms = epochMs % 1000;
    // Division rounds toward zero, so times before the epoch need a borrow: -1 becomes second -1
    // plus 999 ms.
    if (ms < 0) {
        ms += 1000;
        secs -= 1;
    }
    time_t tt = time_t(secs);
    struct tm tmv {};
    if (!localtime_r(&tt, &tmv)) return -1;
    return ((int64_t(tmv.tm_hour) * 60 + tmv.tm_min) * 60 + tmv.tm_sec) * 1000 + ms;
}

// Tags collect a date and a duration, and the next address line turns them into a segment and
// clears both.
int64_t HlsStartDateTime(const std::string& playlist) {
    struct Segment {
        int64_t pdt;
    };
    std::vector<Segment> segments;
    bool vod = false;
    int64_t pending = -1;  // a date for the next segment
    int64_t last = -1, lastDuration = 0, duration = 0;
    size_t pos = 0;
    while (pos < playlist.size()) {
        size_t end = playlist.find('\n', pos);
        if (end == std::string::npos) end = playlist.size();
        std::string line = playlist.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        if (line.rfind("#EXT-X-PROGRAM-DATE-TIME:", 0) == 0) {
            int64_t t;
            if (parseCreationTime(line.c_str() + 25, &t)) pending = t;
        } else if (line.rfind("#EXTINF:", 0) == 0) {
            duration = platform::clampedInteger<int64_t>(std::atof(line.c_str() + 8) * 1000.0);
        } else if (line.rfind("#EXT-X-ENDLIST", 0) == 0) {
            vod = true;
        } else if (line.rfind("#EXT-X-STREAM-INF", 0) == 0) {
            return -1;  // a master playlist: the dates are in the variants
        } else if (line[0] != '#') {
            // A segment without a date starts where the previous one ended: after one at T lasting
            // 6 s it gets T + 6000. Until a first date appears the value stays -1.
            int64_t pdt = pending >= 0 ? pending : (last >= 0 ? platform::addClamped(last, lastDuration) : -1);
            segments.push_back({pdt});
            last = pdt;
            lastDuration = duration;
            pending = -1;
            duration = 0;
        }
    }
    if (segments.empty()) return -1;
    // Where FFmpeg's reader starts: the first segment of a finished list,
    // the third from the end of a live one.
    size_t start = vod || segments.size() < 3 ? 0 : segments.size() - 3;
    return segments[start].pdt;
}

bool parseCreationTime(const char* text, int64_t* epochMs) {
    if (!text) return false;
    int y, mo, d, h, mi, s;
    int consumed = 0;
    // The separator and %n do not count as conversions, so a full match returns 6.
    if (std::sscanf(text, "%4d-%2d-%2d%*1[T ]%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || y < 1970 || y > 9999) return false;
    const char* p = text + consumed;
    int64_t frac = 0;
    if (*p == '.') {
        ++p;
        int digits = 0;
        while (std::isdigit(uint8_t(*p))) {
            // Only three digits count, and shorter fractions are padded below: ".5" gives 500,
            // ".123456" gives 123.
            if (digits < 3) frac = frac * 10 + (*p - '0');
            ++digits;
            ++p;
        }
        while (digits < 3) {
            frac *= 10;
            ++digits;
        }
    }
    int64_t offsetMs = 0;
    if (*p == 'Z') {
        ++p;
    } else if (*p == '+' || *p == '-') {
        // A numeric offset: "+08:00", "+0800", "+08".
        int sign = *p == '-' ? -1 : 1;
        ++p;
        int oh = 0, om = 0, n = 0;
        // The forms go from longest to shortest, because "%2d" alone would also match the start of
        // "08:00" and leave the rest unread.
        if (std::sscanf(p, "%2d:%2d%n", &oh, &om, &n) == 2 || std::sscanf(p, "%2d%2d%n", &oh, &om, &n) == 2 ||
            std::sscanf(p, "%2d%n", &oh, &n) == 1) {
            if (oh > 23 || om > 59) return false;
            p += n;
            // Subtracted at the end to reach UTC: 05:30+08:00 is 21:30 of the day before.
            offsetMs = sign * (int64_t(oh) * 3600 + int64_t(om) * 60) * 1000;
        } else {
            return false;
        }
    }
    // Text left over after the zone makes the whole time invalid.
    if (*p != '\0') return false;
    struct tm tmv {};
    tmv.tm_year = y - 1900;
    tmv.tm_mon = mo - 1;
    tmv.tm_mday = d;
    tmv.tm_hour = h;
    tmv.tm_min = mi;
    tmv.tm_sec = s;
    // timegm reads the fields as UTC, so the device's time zone has no influence.
    time_t secs = timegm(&tmv);
    if (secs == time_t(-1)) return false;
    *epochMs = int64_t(secs) * 1000 + frac - offsetMs;
    return true;
}

}  // namespace engine
