#pragma once
// An image view: a picture placed by the content mode, or a sequence of
// pictures played over a duration.

#include <memory>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

class Timer;

// Where an image of `imageSize` goes in `bounds` for a content mode.
Rect imageRectForContentMode(ContentMode mode, Size imageSize, const Rect& bounds);

class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    explicit ImageView(ImagePtr image);
    ~ImageView() override;

    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h);

    // Frame animation.
    const std::vector<ImagePtr>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<ImagePtr> images);
    double animationDuration() const { return animationDuration_; }
    // 0: one thirtieth of a second per image.
    void setAnimationDuration(double d) { animationDuration_ = d; }
    // 0: for ever.
    int animationRepeatCount() const { return repeatCount_; }
    void setAnimationRepeatCount(int n) { repeatCount_ = n; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // The picture shown now (the current frame while animating).
    ImagePtr currentImage() const;

    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;

private:
    ImagePtr image_;
    bool highlighted_ = false;
    std::vector<ImagePtr> animationImages_;
    double animationDuration_ = 0;
    int repeatCount_ = 0;
    bool animating_ = false;
    size_t frame_ = 0;
    long ticks_ = 0;
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
