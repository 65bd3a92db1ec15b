// Text measuring for layout and cutting a text to a width.

#include "foundation/KQUtility.h"
#include "platform/ui/Text.h"

using platform::Font;
using platform::Size;
using platform::TextMeasure;

namespace {

// Empty text gets a zero size here without reaching TextMeasure, so the callers of this helper
// need no check of their own.
Size measure(const std::string& text, const Font& font, Size box) {
    if (text.empty()) return {0, 0};
    return TextMeasure::boundingSize(text, font, box);
}

}  // namespace

// The width of 2000 is a roomy limit that lets the text run on, while the given height caps the
// box.
Size KQUtility::textRectToCalculateWidthWith(const std::string& text, const Font& font, int constraintHeight) {
    return measure(text, font, {2000, static_cast<double>(constraintHeight)});
}

// Here the width is the real limit and 2000 leaves room for the lines to wrap downwards.
Size KQUtility::textRectToCalculateHeightWith(const std::string& text, const Font& font, int constraintWidth) {
    return measure(text, font, {static_cast<double>(constraintWidth), 2000});
}

Size KQUtility::getStringSizeWithTextFont(const Font& font, double maxWidth, const std::string& text) {
    return measure(text, font, {maxWidth, 12000});
}

Size KQUtility::textRectWith(const std::string& text, int fontSize, int constraintHeight) {
    return measure(text, Font::systemFont(fontSize), {2000, static_cast<double>(constraintHeight)});
}

Size KQUtility::textRectWithCondensedMedium(const std::string& text, int fontSize, int constraintHeight) {
    return measure(text, fontWithName("Miso", fontSize), {2000, static_cast<double>(constraintHeight)});
}

// Calls TextMeasure directly, so the zero-size shortcut of measure() does not apply to empty text.
Size KQUtility::textRectWithConstraintWidth(const std::string& text, double fontSize, double constraintWidth) {
    return TextMeasure::boundingSize(text, Font::systemFont(fontSize), {constraintWidth, 20000});
}

Size KQUtility::getLabelSizeWithTextFount(double fontSize, bool isSystem, double maxWidth,
                                          const std::string& text) const {
    // A false isSystem still gives a system font, in its bold form.
    Font font = isSystem ? Font::systemFont(fontSize) : Font::boldSystemFont(fontSize);
    return TextMeasure::boundingSize(text, font, {maxWidth, 12000});
}

// Shortens the text from its end until it fits on one line, measuring again after each cut.
// Without a font the text comes back whole; if not even the first character fits, the result is
// empty. No ellipsis is added.
std::string KQUtility::getStringWithWidth(double width, const std::string& text, const std::optional<Font>& font) {
    if (!font) return text;
    std::string out = text;
    while (!out.empty() && TextMeasure::singleLineWidth(out, *font) > width) {
        // Drop the last whole character (all bytes of its UTF-8 form).
        size_t end = out.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) --end;
        // For the bytes 61 C3 A9, end starts at 2, steps back over the continuation byte A9 to C3
        // at 1, and the resize keeps the single byte 61.
        out.resize(end);
    }
    return out;
}
