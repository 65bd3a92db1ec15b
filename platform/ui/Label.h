#pragma once
// A label: one or more lines of text (plain or with attributed runs) in a
// font and colour, aligned, wrapped or truncated, optionally shrunk to fit
// its width. The text is centred vertically in the bounds. Of a text of
// several lines a label shows those its height holds whole (the first at
// least), the last ended by its line break mode (an ellipsis when it
// truncates), as the phone's label does.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace platform {

class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // Attributed text; setting plain text clears it.
    const std::optional<AttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(std::optional<AttributedString> text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color c);
    Color highlightedTextColor() const { return highlightedTextColor_.value_or(textColor_); }
    void setHighlightedTextColor(Color c);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a);
    // 0: as many lines as needed. Default 1.
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int n);
    LineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(LineBreakMode m);
    // Shrinks the font of a one-line label until the text fits the width,
    // down to the minimum scale factor of its size.
    bool adjustsFontSizeToFitWidth() const { return shrink_; }
    void setAdjustsFontSizeToFitWidth(bool s);
    void setMinimumScaleFactor(double f);
    // Shows the text left to right in the order of its characters, whatever
    // their direction (a telephone number: right-to-left letters in it do not
    // reorder it or turn the label to the right). Default off.
    bool charactersInOrder() const { return charactersInOrder_; }
    void setCharactersInOrder(bool inOrder);

    // The size the text needs within `size` (width 0: unbounded).
    Size sizeThatFits(Size size) const override;
    // The font drawn with (after shrinking to fit).
    Font effectiveFont() const;
    // The layout drawn in the current bounds. The label keeps it until its
    // text, its look or its size changes: a long text (a venue's address of
    // a hundred thousand characters) is laid out once, not at every frame,
    // whatever else the layouts' cache has to make room for.
    std::shared_ptr<const TextLayout> textLayout() const;
    // Where the text is drawn in the bounds.
    Rect textRect() const;

    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    std::string visibleText() const override { return attributed_ ? attributed_->text : text_; }

private:
    void changed();
    TextLayout::Params params(double width, const Font& font) const;
    // The layout kept, and the size of the bounds it was made for.
    mutable std::shared_ptr<const TextLayout> layout_;
    mutable Size layoutSize_;
    std::string text_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    std::optional<Color> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    TextAlignment alignment_ = TextAlignment::Left;
    int lines_ = 1;
    LineBreakMode lineBreak_ = LineBreakMode::TruncatingTail;
    bool shrink_ = false;
    double minScale_ = 0;
    bool charactersInOrder_ = false;
};

}  // namespace platform
