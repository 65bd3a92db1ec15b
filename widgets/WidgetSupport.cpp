/*
 * Builds a label and applies its text, font, colour and alignment in one call; the caller still
 * has to add it to a view.
 */
#include "widgets/WidgetSupport.h"

#include "platform/ui/Label.h"

namespace widgets {

std::shared_ptr<platform::Label> makeLabel(const platform::Rect& frame, const std::string& text,
                                           const platform::Font& font, platform::Color color,
                                           platform::TextAlignment alignment) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    // Lets whatever lies behind the label show through around the text.
    label->setBackgroundColor(platform::Color::clear());
    return label;
}

}  // namespace widgets
