#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include <pango/pango.h>

#include "platform/ui/GraphicsContext.h"

namespace platform {

Label::Label() { setUserInteractionEnabled(false); }
Label::Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::changed() {
    layout_.reset();
    setNeedsDisplay();
    setNeedsLayout();
}

void Label::setText(const std::string& text) {
    if (text == text_ && !attributed_) return;
    text_ = text;
    attributed_.reset();
    changed();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    attributed_ = std::move(text);
    text_ = attributed_ ? attributed_->text : std::string();
    changed();
}

void Label::setFont(const Font& font) {
    if (!(font == font_)) {
        font_ = font;
        changed();
    }
}
void Label::setTextColor(Color c) {
    if (!(c == textColor_)) {
        textColor_ = c;
        changed();
    }
}
void Label::setHighlightedTextColor(Color c) {
    if (!(c == highlightedTextColor_)) {
        highlightedTextColor_ = c;
        changed();
    }
}
void Label::setHighlighted(bool h) {
    if (h != highlighted_) {
        highlighted_ = h;
        changed();
    }
}
void Label::setEnabled(bool e) {
    if (e != enabled_) {
        enabled_ = e;
        changed();
    }
}
void Label::setTextAlignment(TextAlignment a) {
    alignment_ = a;
    changed();
}
void Label::setNumberOfLines(int n) {
    lines_ = std::max(0, n);
    changed();
}
void Label::setLineBreakMode(LineBreakMode m) {
    lineBreak_ = m;
    changed();
}
void Label::setAdjustsFontSizeToFitWidth(bool s) {
    shrink_ = s;
    changed();
}
void Label::setMinimumScaleFactor(double f) {
    minScale_ = f;
    changed();
}
void Label::setCharactersInOrder(bool inOrder) {
    if (inOrder != charactersInOrder_) {
        charactersInOrder_ = inOrder;
        changed();
    }
}

TextLayout::Params Label::params(double width, const Font& font) const {
    TextLayout::Params p;
    p.text = attributed_ ? *attributed_ : AttributedString(text_);
    p.font = font;
    p.color = textColor_;
    p.width = width;
    p.numberOfLines = lines_;
    p.lineBreak = lineBreak_;
    p.alignment = alignment_;
    p.characterOrder = charactersInOrder_;
    return p;
}

Font Label::effectiveFont() const {
    if (!shrink_ || lines_ != 1 || text_.empty()) return font_;
    double width = bounds().width();
    if (width <= 0) return font_;
    double minSize = font_.pointSize() * (minScale_ > 0 ? minScale_ : 1.0);
    minSize = std::min(minSize, font_.pointSize());
    double size = font_.pointSize();
    auto fits = [&](double s) {
        TextLayout::Params p = params(0, font_.withSize(s));
        p.numberOfLines = 0;
        return TextLayout::make(p)->size().width <= width + 0.01;
    };
    if (fits(size)) return font_;
    while (size - 0.5 >= minSize && !fits(size)) size -= 0.5;
    return font_.withSize(std::max(size, minSize));
}

namespace {
// A line whose glyphs overhang the label's bottom by less than this still
// counts as whole (the edge lost is a fraction of a pixel's shade).
constexpr double kWholeLineSlack = 1.0;
}  // namespace

std::shared_ptr<const TextLayout> Label::textLayout() const {
    const Rect b = bounds();
    if (layout_ && layoutSize_ == b.size) return layout_;
    TextLayout::Params p = params(b.width() > 0 ? b.width() : 0, effectiveFont());
    auto layout = TextLayout::make(p);
    // As the phone's label does, a label of several lines shows the lines
    // that its height holds whole (the first at least), the last of them
    // ended as the line break mode says (an ellipsis for the truncating
    // modes), never a line cut through its glyphs.
    if (layout->lineCount() > 1 && layout->size().height > b.height() + kWholeLineSlack) {
        p.numberOfLines = std::max(1, layout->linesWithin(b.height() + kWholeLineSlack));
        layout = TextLayout::make(p);
    }
    layout_ = layout;
    layoutSize_ = b.size;
    return layout;
}

Rect Label::textRect() const {
    auto layout = textLayout();
    Rect b = bounds();
    Size s = layout->size();
    // The lines shown stand centred in the label. One line taller than the
    // label is cut evenly at both edges.
    double h = layout->lineCount() > 1 ? std::min(s.height, b.height()) : s.height;
    return {b.x(), b.y() + (b.height() - h) / 2, b.width(), h};
}

Size Label::sizeThatFits(Size size) const {
    if (text_.empty()) return {0, 0};
    double width = size.width > 0 ? size.width : 0;
    if (lines_ == 1) width = 0;
    TextLayout::Params p = params(width, font_);
    if (lines_ == 1) p.numberOfLines = 1;
    Size s = TextLayout::make(p)->size();
    Size out{std::ceil(s.width), std::ceil(s.height)};
    if (size.width > 0 && out.width > size.width) out.width = size.width;
    return out;
}

void Label::drawRect(GraphicsContext& ctx, const Rect&) {
    if (text_.empty()) return;
    auto layout = textLayout();
    Rect r = textRect();
    Color c = highlighted_ ? highlightedTextColor() : textColor_;
    if (!enabled_) c = c.withAlpha(c.a * 0.44);
    // The text is cut at the bounds, and, where the layout holds lines past
    // those shown (a mode that does not truncate), below the lines shown.
    // When its ink lies well inside the cut the cut changes nothing and is
    // left out: a cut on part of a pixel makes every glyph be composited
    // through a mask.
    Rect clip = bounds();
    if (layout->totalLineCount() > layout->lineCount())
        clip = clip.intersection({clip.x(), r.y(), clip.width(), r.height()});
    bool inside = false;
    if (auto* pl = static_cast<PangoLayout*>(layout->pangoLayout())) {
        PangoRectangle ink;
        pango_layout_get_extents(pl, &ink, nullptr);
        const Rect inkRect{r.x() + double(ink.x) / PANGO_SCALE, r.y() + double(ink.y) / PANGO_SCALE,
                           double(ink.width) / PANGO_SCALE, double(ink.height) / PANGO_SCALE};
        inside = clip.insetBy(1, 1).contains(inkRect);
    }
    ctx.save();
    if (!inside) ctx.clipToRect(clip);
    ctx.drawText(*layout, r.origin, c);
    ctx.restore();
}

}  // namespace platform
