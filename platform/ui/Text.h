#pragma once
// Text: attributed runs, alignment and line breaking, and measuring. Measured
// layouts are kept in a cache, so measuring the same text again and drawing
// it cost little.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace platform {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

enum class LineBreakMode {
    WordWrapping,
    CharWrapping,
    Clipping,
    TruncatingHead,
    TruncatingTail,
    TruncatingMiddle,
};

// Attributes for a range of characters. Locations and lengths count
// characters (Unicode code points), not bytes.
struct TextRun {
    size_t location = 0;
    size_t length = 0;
    std::optional<Color> color;
    std::optional<Font> font;
    bool underline = false;
    bool strikethrough = false;
    std::optional<double> kern;  // extra space after each character, points
    std::optional<Color> backgroundColor;
    std::optional<double> baselineOffset;  // points raised above the baseline
};

struct AttributedString {
    std::string text;
    std::vector<TextRun> runs;
    double lineSpacing = 0;  // extra space between lines, points
    std::optional<TextAlignment> alignment;

    AttributedString() = default;
    AttributedString(std::string t) : text(std::move(t)) {}
    AttributedString(const char* t) : text(t) {}
    // Adds attributes to a range (characters).
    AttributedString& addColor(size_t location, size_t length, Color color);
    AttributedString& addFont(size_t location, size_t length, const Font& font);
    AttributedString& addUnderline(size_t location, size_t length);
    AttributedString& addKern(size_t location, size_t length, double kern);
    AttributedString& addBaselineOffset(size_t location, size_t length, double offset);
    AttributedString& append(const std::string& text, std::optional<Color> color = {}, std::optional<Font> font = {});
    // Number of characters.
    size_t length() const;
    bool empty() const { return text.empty(); }
    bool operator==(const AttributedString& o) const;
};

// Number of characters (code points) of a UTF-8 text.
size_t utf8Length(const std::string& text);
// Byte offset of character `index` (clamped to the end).
size_t utf8Offset(const std::string& text, size_t index);
// The first `count` characters.
std::string utf8Prefix(const std::string& text, size_t count);
// The byte offset of the character boundary after and before `at` (which is
// on one); the text's size and 0 at its ends. A byte within a character
// counts as within the character before it.
size_t utf8NextBoundary(const std::string& text, size_t at);
size_t utf8PreviousBoundary(const std::string& text, size_t at);
// `at` moved back to the start of the character it lies in (the text's size
// at most).
size_t utf8Boundary(const std::string& text, size_t at);
// The most characters of a text that an alert or a toast lays out: a
// message from outside can be megabytes without a break.
inline constexpr size_t kNoticeMaxCharacters = 500;
// `text` when it has at most `count` characters, else its first `count`
// characters followed by "…".
std::string utf8Shortened(const std::string& text, size_t count = kNoticeMaxCharacters);
// `text` without the format characters that reorder the text around them:
// the bidirectional marks (U+200E, U+200F, U+061C), embeddings and
// overrides (U+202A to U+202E) and isolates (U+2066 to U+2069). One of them
// in a number from outside turns the words after it around.
std::string withoutReorderingCharacters(const std::string& text);
// What a notice, an alert, a toast or a label shows of a text from outside:
// without the characters that reorder it, and at most `count` characters
// followed by "…".
std::string noticeText(const std::string& text, size_t count = kNoticeMaxCharacters);
// What a label or a notice of one line shows of a text from outside (a
// telephone number, an address, a notice holding them): without the
// characters that reorder it (as `withoutReorderingCharacters`) and without
// those that start a new line or paragraph (the C0 and C1 controls, DEL,
// U+2028 and U+2029: after one the rest takes a direction of its own), at
// most `count` characters followed by "…".
std::string oneLineText(const std::string& text, size_t count = kNoticeMaxCharacters);
// `text` between a left-to-right override and its end (U+202D, U+202C): the
// characters are shown left to right in their own order, right-to-left
// letters and digits after them included. For the text handed to a layout
// only, never for one a user or a script reads.
std::string inCharacterOrder(const std::string& text);
// Length in UTF-16 code units (a character outside the basic plane counts two).
size_t utf16Length(const std::string& text);
// The longest run of whole characters from the start within `units` UTF-16
// code units (a pair is never split).
std::string utf16Prefix(const std::string& text, size_t units);

// A laid-out text. Immutable; shared through the cache.
class TextLayout {
public:
    struct Params {
        AttributedString text;
        Font font;
        Color color = Color::black();
        double width = 0;       // wrapping width; 0 or less: no wrapping
        int numberOfLines = 0;  // 0: any number
        LineBreakMode lineBreak = LineBreakMode::WordWrapping;
        TextAlignment alignment = TextAlignment::Left;
        // Laid out left to right in the order of its characters, whatever
        // their direction (`inCharacterOrder`): a telephone number. Such a
        // layout is for showing: its carets and ranges are not asked for.
        bool characterOrder = false;
    };

    // The layout for these parameters, from the cache when it is there.
    static std::shared_ptr<const TextLayout> make(const Params& params);

    // Bounding size of what shows (the lines within numberOfLines), points.
    Size size() const { return size_; }
    int lineCount() const { return lineCount_; }        // lines shown
    int totalLineCount() const { return totalLines_; }  // lines without the limit
    // How many lines, from the first, have their glyphs whole within
    // `height` points from the layout's top (0 when not even the first has).
    int linesWithin(double height) const;
    // The Pango layout (PangoLayout*), for the renderer.
    void* pangoLayout() const { return layout_; }
    const Params& params() const { return params_; }
    // The caret before the character at byte `index` of the text (the
    // text's size: after the last), from the layout's origin, one line high.
    Rect caretRect(size_t index) const;
    // The caret place nearest to `p` (from the layout's origin): the byte
    // offset of the character boundary whose caret lies nearest, on the line
    // at `p`'s height (the first or last line above or below the text).
    size_t indexAt(Point p) const;
    // The caret place one line above or below the caret at byte `index`,
    // nearest to `x`; above the first line: 0; below the last: the text's size.
    size_t indexOnLineAbove(size_t index, double x) const;
    size_t indexOnLineBelow(size_t index, double x) const;
    // Where the bytes [start, end) are drawn, a rectangle for each line
    // they cover, from the layout's origin.
    std::vector<Rect> rangeRects(size_t start, size_t end) const;

    // What the layouts cost: the bytes of text laid out since the program
    // started, and the bytes of text of the layouts the cache holds now.
    static size_t laidOutBytes();
    static size_t cachedBytes();

    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

private:
    TextLayout() = default;
    Params params_;
    void* layout_ = nullptr;
    Size size_;
    int lineCount_ = 0;
    int totalLines_ = 0;
    friend struct TextLayoutBuilder;
};

class TextMeasure {
public:
    // The bounding size of `text` in `font` wrapped within `maxSize.width`
    // (0 or less: unbounded) and cut at `maxSize.height` (0 or less:
    // unbounded). Not rounded. An empty text measures 0 x 0.
    static Size boundingSize(const std::string& text, const Font& font, Size maxSize,
                             LineBreakMode mode = LineBreakMode::WordWrapping);
    static Size boundingSize(const AttributedString& text, const Font& font, Size maxSize);
    static Size boundingSize(const char* text, const Font& font, Size maxSize,
                             LineBreakMode mode = LineBreakMode::WordWrapping) {
        return boundingSize(std::string(text), font, maxSize, mode);
    }
    // Size of the text on one line (no wrapping).
    static Size singleLineSize(const std::string& text, const Font& font);
    static double singleLineWidth(const std::string& text, const Font& font) {
        return singleLineSize(text, font).width;
    }
    // Number of lines when wrapped within `width`.
    static int lineCount(const std::string& text, const Font& font, double width);
};

}  // namespace platform
