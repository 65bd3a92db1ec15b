#pragma once
// KQFilterButton: a button with an icon above a short caption.

#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class KQFilterButton : public platform::Button {
public:
    static std::shared_ptr<KQFilterButton> initWithFrame(const platform::Rect& frame, const std::string& image,
                                                         const std::string& title);
    void createUI() {}

    std::shared_ptr<platform::ImageView> topImageView;
    std::shared_ptr<platform::Label> bottomLabel;
};
