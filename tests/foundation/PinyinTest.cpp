#include <iconv.h>

#include <algorithm>
#include <map>
#include <set>

#include "foundation/KQChineseToPinyin.h"
#include "tests/foundation/FoundationTestSupport.h"

namespace {

using Opt = std::optional<std::string>;

TEST(PinyinTest, SyllableTableRows) {
    const std::pair<int, const char*> cases[] = {
        // Level 1, ordered by pinyin: the first ranges and one that runs
        // past the end of a row.
        {1601, "A"},
        {1602, "A"},
        {1603, "AI"},
        {1615, "AI"},
        {1616, "AN"},
        {1624, "AN"},
        {1625, "ANG"},
        {1627, "ANG"},
        {1628, "AO"},
        {1636, "AO"},
        {1637, "BA"},
        {1654, "BA"},
        {1655, "BAI"},
        {1662, "BAI"},
        {1788, "BING"},
        {1794, "BING"},
        {1801, "BING"},
        {1802, "BING"},
        // Level 2, ordered by radical: one entry per code.
        {5601, "CHU"},
        {5603, "WU"},
        {5604, "GAI"},
        {5605, "NIAN"},
        {5606, "SA"},
        // Characters whose place in the pinyin order fixes the reading.
        {1904, "CHANG"},
        {4735, "XIA"},
        {5456, "ZHONG"},
        // No character: nothing.
        {1600, ""},
        {1595, ""},
        {5590, ""},
        {5594, ""},
        {8795, ""},
        {101, ""},
        {0, ""},
        {-5, ""},
        {9999, ""},
    };
    for (const auto& [code, syllable] : cases) EXPECT_STREQ(KQChineseToPinyin::FindLetter(code), syllable) << code;
}

TEST(PinyinTest, EveryGB2312CharacterHasASyllable) {
    // The whole table: each character of rows 16 to 87 gives capitals, and
    // level 1 reads in pinyin order (u with diaeresis, "V", sorting with u).
    iconv_t cd = iconv_open("UTF-8", "GB2312");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int characters = 0;
    std::string previous;
    std::set<std::string> singleLetters;
    for (int row = 16; row <= 87; ++row) {
        for (int col = 1; col <= 94; ++col) {
            char in[2] = {static_cast<char>(row + 160), static_cast<char>(col + 160)};
            char out[8];
            char* inPtr = in;
            char* outPtr = out;
            size_t inLeft = 2, outLeft = sizeof out;
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) continue;
            ++characters;
            std::string s = KQChineseToPinyin::FindLetter(row * 100 + col);
            ASSERT_FALSE(s.empty()) << row * 100 + col;
            for (char c : s) ASSERT_TRUE(c >= 'A' && c <= 'Z') << row * 100 + col;
            if (s.size() <= 2) singleLetters.insert(s);
            if (row <= 55) {
                std::string key = s;
                std::replace(key.begin(), key.end(), 'V', 'U');
                EXPECT_LE(previous, key) << row * 100 + col;
                previous = key;
            }
        }
    }
    iconv_close(cd);
    EXPECT_EQ(characters, 6763);
    for (const char* s : {"N", "O", "YO", "E", "ER"}) EXPECT_TRUE(singleLetters.count(s)) << s;
}

TEST(PinyinTest, TextsToPinyin) {
    const std::pair<const char*, Opt> cases[] = {
        {"北京", "BEIJING"},
        {"上海市", "SHANGHAISHI"},
        {"长沙", "CHANGSHA"},
        {"厦门", "XIAMEN"},
        {"绿地", "LVDI"},
        {"重庆", "CHONGQING"},
        {"重庆市渝中区", "CHONGQING"},
        {"市重庆", "SHIZHONGQING"},
        {"abc北京", "ABCBEIJING"},
        {"A-1 队", "A-1 DUI"},
        {"xyz{}~", "XYZ[]^"},
        {"朱镕基", "ZHUJI"},            // 镕 is not a GB2312 character
        {"北\U00020000京", "BEIJING"},  // nor is a character outside the BMP
        {"①北京", "BEIJING"},           // a GB2312 sign without a syllable
        {"", std::nullopt},
    };
    for (const auto& [text, pinyin] : cases) {
        EXPECT_EQ(KQChineseToPinyin::pinyinFromChiniseString(text), pinyin) << text;
    }
    EXPECT_EQ(KQChineseToPinyin::pinyinFromChiniseString(std::string("北\xff京")), Opt("BEIJING"));
}

TEST(PinyinTest, SectionTitles) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "#"},     {"1号场", "#"}, {" 北京", "#"}, {"abc", "A"}, {"Zoo", "Z"}, {"北京", "B"}, {"长沙", "C"},
        {"厦门", "X"}, {"重庆", "Z"},  {"一", "Y"},    {"龥", "Y"},  {"😀", "#"},   {"é", "#"},    {"ｱ", "#"},
    };
    for (const auto& [text, title] : cases) EXPECT_EQ(KQChineseToPinyin::sortSectionTitle(text), title) << text;
    EXPECT_EQ(KQChineseToPinyin::pinyinFirstLetter(u'\u4E00'), 'y');
    EXPECT_EQ(KQChineseToPinyin::pinyinFirstLetter(u'\u4DFF'), '#');
    EXPECT_EQ(KQChineseToPinyin::pinyinFirstLetter(u'\u9FA6'), '#');
    // The initials are letters other than i, u and v.
    for (char16_t c = 0x4E00; c <= 0x9FA5; ++c) {
        char l = KQChineseToPinyin::pinyinFirstLetter(c);
        ASSERT_TRUE(l >= 'a' && l <= 'z' && l != 'i' && l != 'u' && l != 'v') << static_cast<int>(c);
    }
}

TEST(PinyinTest, CitiesSortIntoSectionsByTheirPinyin) {
    // The city picker's grouping: the capital initial of each city's pinyin,
    // sections and cities in pinyin order.
    const char* cities[] = {"上海", "北京", "重庆", "长沙", "广州", "深圳", "厦门", "西安", "安庆", "哈尔滨", "郑州"};
    std::map<char, std::map<std::string, std::string>> sections;
    for (const char* city : cities) {
        std::string pinyin = KQChineseToPinyin::pinyinFromChiniseString(city).value();
        sections[pinyin[0]][pinyin] = city;
    }
    std::string layout;
    for (const auto& [letter, members] : sections) {
        layout += letter;
        layout += ":";
        for (const auto& [pinyin, city] : members) layout += city + std::string(" ");
    }
    EXPECT_EQ(layout, "A:安庆 B:北京 C:长沙 重庆 G:广州 H:哈尔滨 S:上海 深圳 X:厦门 西安 Z:郑州 ");
}

}  // namespace
