#pragma once
// One numbered cell of the camera page tip: a background picture with a
// white, centred number over it.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class PageCell : public platform::View {
public:
    static std::shared_ptr<PageCell> initWithFrame(const platform::Rect& frame, const std::optional<std::string>& title,
                                                   platform::ImagePtr bgImg);
    void changeTitle(const std::string& title);
    void changeBgImg(platform::ImagePtr image);
    void layoutSubviews() override;

    std::shared_ptr<platform::ImageView> bgImgView;
    std::shared_ptr<platform::Label> titleLabel;
};
