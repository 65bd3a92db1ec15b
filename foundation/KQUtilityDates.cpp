// Dates and time texts. Every parse and format uses the device's time zone;
// service times "yyyy-MM-dd HH:mm:ss" are read as local times.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "api/models/KQModelSupport.h"
#include "foundation/KQDateFormatter.h"
#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"
#include "platform/core/Clock.h"

namespace {

// Converts between service time texts and dates, and words dates for display. The competition and
// comment functions pass the text through cutAtPoint, parse it with the pattern below and pick a
// wording by comparing formatted pieces, such as the year or the day, with those of the current
// time. Text that cannot be parsed gives an empty string or nullopt, depending on the function.
// The relative days all come from specifyDay, which counts hours from local midnight.
constexpr const char* kServiceTimePattern = "yyyy-MM-dd HH:mm:ss";

std::string format(double date, const char* pattern) { return KQDateFormatter(pattern).stringFromDate(date); }

// The part of `text` after the first `sep`, up to the next `stop` (or the end).
std::string between(const std::string& text, const std::string& sep, char stop) {
    // With "年" and a space, "2024年3月5日 14:07" gives "3月5日". A missing `sep` gives an empty string.
    size_t start = text.find(sep);
    if (start == std::string::npos) return {};
    start += sep.size();
    size_t end = text.find(stop, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

std::optional<KQDate> KQUtility::convertDateFromString(const std::string& text, const std::string& formatter) {
    return KQDateFormatter(formatter).dateFromString(text);
}

std::optional<std::string> KQUtility::stringFromDate(std::optional<KQDate> date, const std::string& formatter) {
    if (!date) return std::nullopt;
    return KQDateFormatter(formatter).stringFromDate(*date);
}

std::optional<std::string> KQUtility::getDateStringWithOldDate(const std::string& text, const std::string& oldFormatter,
                                                               const std::string& newFormatter) {
    // A failed parse passes through as nullopt, because stringFromDate accepts an absent date.
    return stringFromDate(convertDateFromString(text, oldFormatter), newFormatter);
}

std::optional<std::string> KQUtility::weekday(std::optional<KQDate> date) {
    if (!date) return std::nullopt;
    static const char* const kNames[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    // Floor rather than a plain cast, which would round times before 1970 toward zero and so into
    // the following second.
    time_t t = static_cast<time_t>(std::floor(*date));
    struct tm lt {};
    localtime_r(&t, &lt);
    // tm_wday counts from 0 for Sunday, so the table must start with 周日.
    return kNames[lt.tm_wday];
}

std::string KQUtility::specifyDay(long long hours) {
    time_t now = static_cast<time_t>(std::floor(platform::wallNow()));
    struct tm lt {};
    localtime_r(&now, &lt);
    // Takes off the time elapsed today: at 14:07:30 that is 50850 seconds, which leaves local
    // midnight.
    double startOfToday = static_cast<double>(now) - (lt.tm_hour * 3600 + lt.tm_min * 60 + lt.tm_sec);
    return format(startOfToday + static_cast<double>(hours) * 3600.0, "yyyy-MM-dd");
}

std::string KQUtility::yesterdayDate() { return specifyDay(-24); }
std::string KQUtility::todayDate() { return specifyDay(0); }
std::string KQUtility::tomorrowDate() { return specifyDay(24); }
std::string KQUtility::dayAfterTomorrow() { return specifyDay(48); }

std::string KQUtility::currentYear() { return format(platform::wallNow(), "yyyy"); }

std::string KQUtility::getCompetitionHeaderStringWithString(const std::string& serviceTime) {
    auto date = convertDateFromString(kqmodel::cutAtPoint(serviceTime), kServiceTimePattern);
    if (!date) return "";
    std::string monthDay = format(*date, "M月d日");
    std::string year = format(*date, "yyyy");
    if (year == currentYear()) return monthDay;
    return year + "年" + monthDay;
}

std::string KQUtility::getCompetitionDateStringWithString(const std::string& serviceTime) {
    auto date = convertDateFromString(kqmodel::cutAtPoint(serviceTime), kServiceTimePattern);
    if (!date) return "";
    std::string day = format(*date, "yyyy-MM-dd");
    std::string monthDay = format(*date, "M月d日");
    std::string year = format(*date, "yyyy");
    // The dereference relies on the check above: weekday gives nullopt only for an absent date.
    std::string week = *weekday(date);
    // The year is tested before the relative days, so on 1 January a match of the day before shows
    // its full date, not 昨天.
    if (year != currentYear()) return year + "年" + monthDay + " " + week;
    if (day == yesterdayDate()) return "昨天 " + week;
    if (day == todayDate()) return "今天 " + week;
    if (day == tomorrowDate()) return "明天 " + week;
    return monthDay + " " + week;
}

std::optional<std::string> KQUtility::getCommentTimeWith(const std::string& serviceTime) {
    auto date = convertDateFromString(kqmodel::cutAtPoint(serviceTime), kServiceTimePattern);
    if (!date) return std::nullopt;
    double now = platform::wallNow();
    std::string t = format(*date, "yyyy年M月d日 HH:mm");
    std::string n = format(now, "yyyy年M月d日 HH:mm");
    // Both texts share one pattern, so the parts before "年" are the years; a different year
    // returns the whole text.
    if (t.substr(0, t.find("年")) != n.substr(0, n.find("年"))) return t;
    // Same year but another day: the text after "年" is kept, such as "3月5日 14:07". The length of
    // "年" is taken in bytes, as substr needs.
    if (between(t, "年", ' ') != between(n, "年", ' ')) return t.substr(t.find("年") + std::string("年").size());
    long long s = static_cast<long long>(now - *date);  // toward zero
    // Only times of the current day get here. 59 seconds gives 0 minutes and reads 刚刚, 1800 gives
    // 30分钟前, and from 3600 on the clock time is shown.
    if (s / 3600 < 1) {
        long long minutes = s / 60;
        // A time later than now (a clock ahead of the device's) reads as now.
        if (minutes <= 0) return std::string("刚刚");
        return std::to_string(minutes) + "分钟前";
    }
    return t.substr(t.find(' ') + 1);
}

std::string KQUtility::timeFormatted(double seconds) {
    char buf[64];
    // Rounding to one decimal comes before the cut to whole seconds: 59.96 prints as "60.0" and
    // gives 01'00'', while 59.94 gives 00'59''.
    std::snprintf(buf, sizeof buf, "%.1f", seconds);
    long long n = std::atoll(buf);  // the whole part before the point
    char out[64];
    // Minutes do not roll over into hours: 3600 seconds gives 60'00''.
    std::snprintf(out, sizeof out, "%02lld'%02lld''", n / 60, n % 60);
    return out;
}

// The T is quoted to stay a literal letter. installApiContext uses this for the request client's
// time stamp.
std::string KQUtility::utcTimeStampFromDate(KQDate date) { return format(date, "yyyy-MM-dd'T'HH:mm:ssZ"); }

std::string KQUtility::convertCompetitionNodeENToCN(const std::string& node) {
    // The first entry maps a text that is already Chinese to itself, so it passes through
    // unchanged. An unlisted code gives an empty string.
    static const std::pair<const char*, const char*> kNames[] = {
        {"全场结束", "全场结束"}, {"FF", "上半场"}, {"FS", "下半场"}, {"BF", "上半场"}, {"BS", "下半场"},
        {"B1", "第一节"},         {"B2", "第二节"}, {"B3", "第三节"}, {"B4", "第四节"}, {"B5", "第五节"},
        {"B6", "第六节"},         {"B7", "第七节"}, {"B8", "第八节"}, {"FA", "加时赛"}, {"FD", "点球大战"},
    };
    for (const auto& [code, name] : kNames) {
        if (node == code) return name;
    }
    return "";
}
