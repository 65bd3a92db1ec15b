/*
 * Lays out text for a rectangle and hands it to the renderer's own drawText; a plain string is
 * first wrapped as an AttributedString, so both forms take one path.
 */
#include "platform/ui/GraphicsContext.h"

namespace platform {

void GraphicsContext::drawText(const std::string& text, const Rect& rect, const Font& font, Color color,
                               TextAlignment alignment, LineBreakMode mode) {
    drawText(AttributedString(text), rect, font, color, alignment, mode);
}

void GraphicsContext::drawText(const AttributedString& text, const Rect& rect, const Font& font, Color color,
                               TextAlignment alignment, LineBreakMode mode) {
    if (text.empty()) return;
    TextLayout::Params p;
    p.text = text;
    p.font = font;
    p.color = color;
    p.width = rect.width() > 0 ? rect.width() : 0;
    p.lineBreak = mode;
    p.alignment = alignment;
    auto layout = TextLayout::make(p);
    save();
    // A rectangle without height still draws, unclipped. The surrounding save and restore keep the
    // clip from later drawing.
    if (rect.width() > 0 && rect.height() > 0) clipToRect(rect);
    drawText(*layout, rect.origin, color);
    restore();
}

}  // namespace platform
