#pragma once
// KQImageView: draws the coloured arc along the lower half of a round team
// logo; its bordered variant is a round image with a solid border.

#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform {
class ImageView;
}

class KQImageView : public platform::View {
public:
    static std::shared_ptr<KQImageView> initWithFrame(const platform::Rect& frame,
                                                      std::optional<platform::Color> color);
    static std::shared_ptr<KQImageView> initWithFrame(const platform::Rect& frame, double borderSize,
                                                      platform::Color borderColor);

    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::optional<platform::Color>& color() const { return color_; }
    void setColor(std::optional<platform::Color> c) {
        color_ = c;
        setNeedsDisplay();
    }

    // The lower half of a circle of radius W/2 - 1 around (W/2, W/2), from
    // the leftmost point through the bottom to the rightmost point.
    void drawRect(platform::GraphicsContext& ctx, const platform::Rect& rect) override;

private:
    std::shared_ptr<platform::ImageView> imageView_;
    std::optional<platform::Color> color_;
};
