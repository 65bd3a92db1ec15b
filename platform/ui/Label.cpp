#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include <pango/pango.h>

#include "platform/ui/GraphicsContext.h"

namespace platform {

Label::Label() { setUserInteractionEnabled(false); }
Label::Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::changed() {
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

TextLayout::Params Label::params(double width, const Font& font) const {
    TextLayout::Params p;
    p.text = attributed_ ? *attributed_ : AttributedString(text_);
    p.font = font;
    p.color = textColor_;
    p.width = width;
    p.numberOfLines = lines_;
    p.lineBreak = lineBreak_;
    p.alignment = alignment_;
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

std::shared_ptr<const TextLayout> Label::textLayout() const {
    double width = bounds().width();
    return TextLayout::make(params(width > 0 ? width : 0, effectiveFont()));
}

Rect Label::textRect() const {
    auto layout = textLayout();
    Rect b = bounds();
    Size s = layout->size();
    // One line taller than the label stays centred on it and is cut evenly
    // at both edges; more lines than fit show from the first one.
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
    // The text is cut at the bounds. When its ink lies well inside them the
    // cut changes nothing and is left out: a cut on part of a pixel makes
    // every glyph be composited through a mask.
    bool inside = false;
    if (auto* pl = static_cast<PangoLayout*>(layout->pangoLayout())) {
        PangoRectangle ink;
        pango_layout_get_extents(pl, &ink, nullptr);
        const Rect inkRect{r.x() + double(ink.x) / PANGO_SCALE, r.y() + double(ink.y) / PANGO_SCALE,
                           double(ink.width) / PANGO_SCALE, double(ink.height) / PANGO_SCALE};
        inside = bounds().insetBy(1, 1).contains(inkRect);
    }
    ctx.save();
    if (!inside) ctx.clipToRect(bounds());
    ctx.drawText(*layout, r.origin, c);
    ctx.restore();
}

}  // namespace platform
