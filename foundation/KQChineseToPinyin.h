#pragma once
// Chinese text to capitalised pinyin without tones or separators, through a
// syllable table indexed by the GB2312 row-and-column code of each character
// (row * 100 + column, 1601 to 8794), and the pinyin initial of one
// character, used as a section title.

#include <optional>
#include <string>

class KQChineseToPinyin {
public:
    // Nothing for the empty text. A text beginning with "重庆" gives
    // "CHONGQING". ASCII letters come out as capitals, other ASCII as it is;
    // characters outside GB2312 are left out.
    static std::optional<std::string> pinyinFromChiniseString(const std::string& text);
    // One character: the capital initial of the text's first character, "#"
    // for the empty text and for characters that are neither ASCII letters
    // nor Chinese characters from U+4E00 to U+9FA5.
    static std::string sortSectionTitle(const std::string& text);

    // The syllable of a GB2312 row-and-column code; "" when the table has
    // none.
    static const char* FindLetter(int code);
    // The lower-case pinyin initial of a character from U+4E00 to U+9FA5;
    // '#' for any other.
    static char pinyinFirstLetter(char16_t character);
};
