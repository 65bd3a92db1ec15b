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
    // Internal, for the screen's drawer: what it keeps of the blur from frame
    // to frame (its buffers and last result, platform/render/Blur.h), freed
    // with the view and when it leaves its window.
    const std::shared_ptr<void>& blurBuffers() const { return blurBuffers_; }
    void setBlurBuffers(std::shared_ptr<void> buffers) const { blurBuffers_ = std::move(buffers); }
    void willMoveToWindow(Window* newWindow) override;

private:
    BlurEffectStyle style_;
    std::shared_ptr<View> contentView_;
    mutable std::shared_ptr<void> blurBuffers_;
};

}  // namespace platform
