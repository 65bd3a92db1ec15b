#pragma once
// The phone fields of the account forms: the digits in groups of 3, 4 and 4
// separated by single blanks (13 characters in all), kept as the user types
// and deletes at the end of the field, and the checks on the number.
//
// A form's text-field question (shouldChangeCharactersInRange) runs, for an
// edit with replacement R of a field holding T:
//   1. refusesTyping(phone, R): a character typed into a full phone field is
//      refused;
//   2. group(phone, R): the phone text to set before the edit lands (a blank
//      appended after 3 or 8 characters; the digit and its blank deleted
//      together after 5 or 10);
//   3. predicted(T, R): the text the edited field will hold.
// Lengths count characters.

#include <cstddef>
#include <string>

class KQPhoneGrouping {
public:
    static constexpr std::size_t kGroupedLength = 13;  // 11 digits and two blanks

    // True when R types into a phone text that has more than 12 characters.
    static bool refusesTyping(const std::string& phoneText, const std::string& replacement);
    // The phone text with the grouping step of an edit with `replacement`.
    static std::string group(const std::string& phoneText, const std::string& replacement);
    // The field's text after the edit: the text followed by R, or, for a
    // deletion (R empty), the text less its last character.
    static std::string predicted(const std::string& text, const std::string& replacement);
    // Exactly 13 characters (a number typed whole, in its groups).
    static bool isComplete(const std::string& phoneText);
    // The text without its blanks.
    static std::string digits(const std::string& phoneText);
    // A number (without blanks) of exactly 11 characters beginning with "1".
    static bool isValidateMobile(const std::string& number);
    // Number of characters of a UTF-8 text.
    static std::size_t length(const std::string& text);
};
