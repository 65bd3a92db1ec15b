#include "widgets/WidgetSupport.h"

#include "foundation/KQUtility.h"
#include "platform/ui/Label.h"

namespace widgets {

platform::Font fontWithName(const std::string& name, double size) {
    return KQUtility::fontWithName(name, size);
}

std::vector<platform::ImagePtr> imagesNamed(const std::vector<std::string>& names) {
    std::vector<platform::ImagePtr> images;
    images.reserve(names.size());
    for (const auto& n : names) {
        if (auto image = platform::Image::named(n)) images.push_back(image);
    }
    return images;
}

std::shared_ptr<platform::Label> makeLabel(const platform::Rect& frame, const std::string& text,
                                           const platform::Font& font, platform::Color color,
                                           platform::TextAlignment alignment) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(platform::Color::clear());
    return label;
}

}  // namespace widgets
