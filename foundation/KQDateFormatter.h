#pragma once
// Reads and writes points in time with a date pattern, in the device's time
// zone (the TZ of the process), as a formatter with only its pattern set.
// Pattern letters: y (yyyy, yy), M/MM, d/dd, H/HH, h/hh, m/mm, s/ss, S
// (fraction digits), a (AM/PM), Z (+0800); text in single quotes is taken
// literally ('' is a quote); anything else is a literal character.

#include <optional>
#include <string>
#include <vector>

class KQDateFormatter {
public:
    explicit KQDateFormatter(const std::string& pattern);

    // The text of `seconds` (since 1970 UTC) in local time.
    std::string stringFromDate(double seconds) const;
    // The point the whole text denotes; nothing when it does not match the
    // pattern or names no such local time (31 February, for instance).
    std::optional<double> dateFromString(const std::string& text) const;

private:
    struct Token {
        char field = 0;    // 0: literal
        int count = 0;     // letters in a row
        std::string text;  // literal text
    };
    std::vector<Token> tokens_;
};
