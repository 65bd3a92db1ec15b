/*
 * Compiles a date pattern into tokens once, then runs the same tokens in both directions. Writing
 * splits the time into local calendar fields and prints each token. Reading walks the text token
 * by token, gathers the fields, and converts them to seconds, in UTC when the text gave an offset
 * and in local time otherwise. Both directions only read the tokens, so one formatter can serve
 * many calls.
 */
#include "foundation/KQDateFormatter.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

bool isFieldLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'S' || c == 'a' ||
           c == 'Z';
}

// Tells dateFromString whether two fields touch with no separator. 'a' and 'Z' are left out
// because they do not start with a digit.
bool isNumericField(char f) {
    return f == 'y' || f == 'M' || f == 'd' || f == 'H' || f == 'h' || f == 'm' || f == 's' || f == 'S';
}

std::string padded(long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, value);
    return buf;
}

}  // namespace

// Splits the pattern into runs of one field letter and merged literals: "yyyy-MM'T'HH" becomes y4,
// "-", M2, "T", H2.
KQDateFormatter::KQDateFormatter(const std::string& pattern) {
    size_t i = 0;
    auto literal = [this](const std::string& text) {
        // Neighbouring literal pieces join into one token, so quoted and plain text are matched in
        // a single comparison.
        if (!tokens_.empty() && tokens_.back().field == 0) {
            tokens_.back().text += text;
        } else {
            tokens_.push_back(Token{0, 0, text});
        }
    };
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                literal("'");
                i += 2;
                continue;
            }
            std::string text;
            ++i;
            // Reads up to the closing quote; a doubled quote inside stands for one quote, and
            // without a closing quote the rest of the pattern is literal.
            while (i < pattern.size()) {
                if (pattern[i] == '\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                        text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += pattern[i++];
            }
            literal(text);
        } else if (isFieldLetter(c)) {
            int count = 0;
            while (i < pattern.size() && pattern[i] == c) {
                ++count;
                ++i;
            }
            tokens_.push_back(Token{c, count, {}});
        } else {
            literal(std::string(1, c));
            ++i;
        }
    }
}

std::string KQDateFormatter::stringFromDate(double seconds) const {
    // Floor rather than truncation keeps the fraction between 0 and 1 before 1970 too: -0.25
    // becomes second -1 plus 0.75.
    double whole = std::floor(seconds);
    time_t t = static_cast<time_t>(whole);
    struct tm lt {};
    localtime_r(&t, &lt);
    std::string out;
    for (const Token& tok : tokens_) {
        switch (tok.field) {
            case 0: out += tok.text; break;
            case 'y': {
                long long year = lt.tm_year + 1900LL;
                out += tok.count == 2 ? padded(year % 100, 2) : padded(year, tok.count);
                break;
            }
            case 'M': out += padded(lt.tm_mon + 1, tok.count >= 2 ? 2 : 1); break;
            case 'd': out += padded(lt.tm_mday, tok.count >= 2 ? 2 : 1); break;
            case 'H': out += padded(lt.tm_hour, tok.count >= 2 ? 2 : 1); break;
            case 'h': {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                int h = lt.tm_hour % 12;
                out += padded(h == 0 ? 12 : h, tok.count >= 2 ? 2 : 1);
                break;
            }
            case 'm': out += padded(lt.tm_min, tok.count >= 2 ? 2 : 1); break;
            case 's': out += padded(lt.tm_sec, tok.count >= 2 ? 2 : 1); break;
            case 'S': {
                double fraction = seconds - whole;
                long long scale = 1;
                for (int k = 0; k < tok.count; ++k) scale *= 10;
                // Cut off, not rounded: 0.9996 with three letters gives 999, as 1000 would need a
                // carry into the seconds already written.
                long long digits = static_cast<long long>(std::floor(fraction * scale));
                out += padded(digits, tok.count);
                break;
            }
            case 'a': out += lt.tm_hour < 12 ? "AM" : "PM"; break;
            case 'Z': {
                long off = lt.tm_gmtoff;
                char sign = off < 0 ? '-' : '+';
                // The sign is taken off first so that division and remainder work on a positive
                // number: -12600 gives "-0330".
                if (off < 0) off = -off;
                out += sign;
                out += padded(off / 3600, 2);
                out += padded((off % 3600) / 60, 2);
                break;
            }
        }
    }
    return out;
}

std::optional<double> KQDateFormatter::dateFromString(const std::string& text) const {
    // Fields the pattern lacks keep these values, so a pattern with only a time reads as 1 January
    // 1970.
    long long year = 1970;
    int month = 1, day = 1, hour = 0, minute = 0, second = 0;
    double fraction = 0;
    // -1 means the field was not read; for `pm`, 0 is AM and 1 is PM.
    int hour12 = -1;
    int pm = -1;
    std::optional<long> offset;
    size_t pos = 0;

    for (size_t k = 0; k < tokens_.size(); ++k) {
        const Token& tok = tokens_[k];
        if (tok.field == 0) {
            // `pos` never passes the end of the text, because every branch checks the characters
            // before moving on; compare() would throw otherwise. Text that is too short simply
            // compares unequal.
            if (text.compare(pos, tok.text.size(), tok.text) != 0) return std::nullopt;
            pos += tok.text.size();
            continue;
        }
        if (tok.field == 'a') {
            if (text.compare(pos, 2, "AM") == 0) {
                pm = 0;
            } else if (text.compare(pos, 2, "PM") == 0) {
                pm = 1;
            } else {
                return std::nullopt;
            }
            pos += 2;
            continue;
        }
        if (tok.field == 'Z') {
            // A bare "Z" in the text is accepted as UTC beside the +0800 form.
            if (pos < text.size() && text[pos] == 'Z') {
                offset = 0;
                ++pos;
                continue;
            }
            if (pos + 5 > text.size() || (text[pos] != '+' && text[pos] != '-')) return std::nullopt;
            for (size_t j = 1; j <= 4; ++j) {
                if (text[pos + j] < '0' || text[pos + j] > '9') return std::nullopt;
            }
            long hh = (text[pos + 1] - '0') * 10 + (text[pos + 2] - '0');
            long mm = (text[pos + 3] - '0') * 10 + (text[pos + 4] - '0');
            // Seconds east of UTC: "+0530" gives 5 * 3600 + 30 * 60 = 19800.
            offset = (hh * 3600 + mm * 60) * (text[pos] == '-' ? -1 : 1);
            pos += 5;
            continue;
        }
        // A number: exactly `count` digits when the next token is a number
        // too (nothing else tells them apart), otherwise every digit there.
        bool adjacent = k + 1 < tokens_.size() && isNumericField(tokens_[k + 1].field);
        size_t start = pos;
        // With "yyyyMMdd" and "20240131", the year stops after 4 digits and the month after 2; the
        // day, being last, takes what is left.
        size_t limit = adjacent ? pos + static_cast<size_t>(tok.count) : text.size();
        while (pos < text.size() && pos < limit && text[pos] >= '0' && text[pos] <= '9') ++pos;
        size_t digits = pos - start;
        // At most nine digits, so each value fits an int in the casts below.
        if (digits == 0 || (adjacent && digits != static_cast<size_t>(tok.count)) || digits > 9) return std::nullopt;
        long long value = std::stoll(text.substr(start, digits));
        switch (tok.field) {
            case 'y':
                year = value;
                // Two-digit years pivot at 70: 69 is 2069 and 70 is 1970.
                if (tok.count == 2 && digits == 2) year = value < 70 ? 2000 + value : 1900 + value;
                break;
            case 'M': month = static_cast<int>(value); break;
            case 'd': day = static_cast<int>(value); break;
            case 'H': hour = static_cast<int>(value); break;
            case 'h': hour12 = static_cast<int>(value); break;
            case 'm': minute = static_cast<int>(value); break;
            case 's': second = static_cast<int>(value); break;
            // Scaled by the digits read, not by the letters in the pattern: "5" is 0.5 and "250"
            // is 0.25.
            case 'S': fraction = static_cast<double>(value) / std::pow(10.0, static_cast<double>(digits)); break;
        }
    }
    // Text left over after the last token is a mismatch.
    if (pos != text.size()) return std::nullopt;
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return std::nullopt;
        // 12 AM becomes 0 and 12 PM becomes 12. Without an AM/PM mark the hour counts as morning,
        // and a 12-hour field replaces any 24-hour one.
        hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    } else if (pm == 1 && hour < 12) {
        hour += 12;
    }
    // Only a rough test: a day such as 31 February passes here and is caught by the conversion
    // back below.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }

    struct tm want {};
    want.tm_year = static_cast<int>(year - 1900);
    want.tm_mon = month - 1;
    want.tm_mday = day;
    want.tm_hour = hour;
    want.tm_min = minute;
    want.tm_sec = second;
    if (offset) {
        time_t utc = timegm(&want);
        struct tm check {};
        gmtime_r(&utc, &check);
        // timegm turns 31 February into a day in March, so a changed day or month means there is
        // no such date. The time of day is already in range and cannot carry over.
        if (check.tm_mday != day || check.tm_mon != month - 1) return std::nullopt;
        // The fields were read as if in UTC, so the offset comes off: 08:00 with +0800 is 00:00
        // UTC.
        return static_cast<double>(utc - *offset) + fraction;
    }
    // Lets mktime work out whether daylight saving applies.
    want.tm_isdst = -1;
    // mktime rewrites its argument, so `want` stays untouched for the comparison.
    struct tm copy = want;
    time_t local = mktime(&copy);
    struct tm check {};
    localtime_r(&local, &check);
    // Besides impossible dates, this rejects a time skipped when clocks go forward. It also covers
    // a failed mktime, whose -1 converts back to a different time.
    if (check.tm_year != want.tm_year || check.tm_mon != want.tm_mon || check.tm_mday != want.tm_mday ||
        check.tm_hour != want.tm_hour || check.tm_min != want.tm_min || check.tm_sec != want.tm_sec) {
        return std::nullopt;
    }
    return static_cast<double>(local) + fraction;
}
