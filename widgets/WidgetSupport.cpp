#include "widgets/WidgetSupport.h"

namespace widgets {

platform::Font fontWithName(const std::string& name, double size) {
    return platform::Font::namedOrSystem(name, size);
}

std::vector<platform::ImagePtr> imagesNamed(const std::vector<std::string>& names) {
    std::vector<platform::ImagePtr> images;
    images.reserve(names.size());
    for (const auto& n : names) {
        if (auto image = platform::Image::named(n)) images.push_back(image);
    }
    return images;
}

}  // namespace widgets
