/*
 * Works out the phone text around each edit at the field's end, without keeping any state;
 * positions count UTF-8 characters, not bytes.
 */
#include "account/KQPhoneGrouping.h"

#include "platform/ui/Text.h"

std::size_t KQPhoneGrouping::length(const std::string& text) { return platform::utf8Length(text); }

bool KQPhoneGrouping::refusesTyping(const std::string& phoneText, const std::string& replacement) {
    return !replacement.empty() && length(phoneText) > kGroupedLength - 1;
}

// Runs before the edit lands. Typing 0 after "138" first gives "138 ", then "138 0"; deleting from
// "138 0" first gives "138 ", and the edit itself then takes the blank.
std::string KQPhoneGrouping::group(const std::string& phoneText, const std::string& replacement) {
    std::size_t n = length(phoneText);
    if (!replacement.empty()) {
        if (n == 3 || n == 8) return phoneText + " ";
    } else if (n == 5 || n == 10) {
        return platform::utf8Prefix(phoneText, n - 1);
    }
    return phoneText;
}

std::string KQPhoneGrouping::predicted(const std::string& text, const std::string& replacement) {
    if (!replacement.empty()) return text + replacement;
    // Without this test the length less one would wrap around.
    if (text.empty()) return text;
    return platform::utf8Prefix(text, length(text) - 1);
}

bool KQPhoneGrouping::isComplete(const std::string& phoneText) { return length(phoneText) == kGroupedLength; }

std::string KQPhoneGrouping::digits(const std::string& phoneText) {
    std::string out;
    out.reserve(phoneText.size());
    for (char c : phoneText) {
        if (c != ' ') out += c;
    }
    return out;
}

bool KQPhoneGrouping::isValidateMobile(const std::string& number) { return length(number) == 11 && number[0] == '1'; }
