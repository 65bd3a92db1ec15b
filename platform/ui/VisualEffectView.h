#pragma once
// A view that shows a blurred, tinted picture of what lies behind it (light
// or dark), with a content view on top.

#include <memory>

#include "platform/ui/View.h"

namespace platform {

enum class BlurEffectStyle { ExtraLight, Light, Dark };

class VisualEffectView : public View {
public:
    explicit VisualEffectView(BlurEffectStyle style = BlurEffectStyle::Light);
    VisualEffectView(BlurEffectStyle style, const Rect& frame);
    BlurEffectStyle style() const { return style_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    // Blur radius in points.
    double blurRadius = 12;
    // The tint laid over the blur.
    Color tintColor() const;
    void layoutSubviews() override;
    void paintBehindContent(LayerPainter& painter, const Layer::Presentation& p) const override {
        painter.paintBlurBehind(*this, p);
    }

private:
    BlurEffectStyle style_;
    std::shared_ptr<View> contentView_;
};

}  // namespace platform
