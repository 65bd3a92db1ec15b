/*
 * Draws one picture, still or taken from a timed sequence, in the rectangle its content mode
 * gives. Measuring and drawing both ask currentImage(), which picks the animation frame while
 * playing and the still image otherwise. A repeating timer counts ticks, derives the frame from
 * the count and asks for a redraw. The animation images must be set before startAnimating(), which
 * does nothing with an empty list.
 */
#include "platform/ui/ImageView.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/ui/GraphicsContext.h"

namespace platform {

Rect imageRectForContentMode(ContentMode mode, Size s, const Rect& b) {
    // An image without width or height has no ratio to scale by, and would divide by zero below.
    if (s.width <= 0 || s.height <= 0) return b;
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw: return b;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            // One factor for both axes keeps the shape. A 100x50 image in 200x200 bounds gives sx
            // 2 and sy 4: fit takes 2 (200x100, placed 50 down), fill takes 4 (400x200, starting
            // 100 left of the bounds).
            double sx = b.width() / s.width, sy = b.height() / s.height;
            double k = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            double w = s.width * k, h = s.height * k;
            return {b.x() + (b.width() - w) / 2, b.y() + (b.height() - h) / 2, w, h};
        }
        default: break;
    }
    // The remaining modes keep the image's own size: it starts centred, and the switch moves only
    // the axes a mode pins.
    double x = b.x() + (b.width() - s.width) / 2, y = b.y() + (b.height() - s.height) / 2;
    switch (mode) {
        case ContentMode::Top: y = b.y(); break;
        case ContentMode::Bottom: y = b.maxY() - s.height; break;
        case ContentMode::Left: x = b.x(); break;
        case ContentMode::Right: x = b.maxX() - s.width; break;
        case ContentMode::TopLeft:
            x = b.x();
            y = b.y();
            break;
        case ContentMode::TopRight:
            x = b.maxX() - s.width;
            y = b.y();
            break;
        case ContentMode::BottomLeft:
            x = b.x();
            y = b.maxY() - s.height;
            break;
        case ContentMode::BottomRight:
            x = b.maxX() - s.width;
            y = b.maxY() - s.height;
            break;
        default: break;
    }
    return {x, y, s.width, s.height};
}

ImageView::ImageView() { setUserInteractionEnabled(false); }
ImageView::ImageView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }
ImageView::ImageView(ImagePtr image) {
    setUserInteractionEnabled(false);
    image_ = std::move(image);
    if (image_) setFrame({0, 0, image_->size().width, image_->size().height});
}

ImageView::~ImageView() {
    if (timer_) timer_->invalidate();
}

void ImageView::setImage(ImagePtr image) {
    if (image == image_) return;
    image_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool h) {
    highlighted_ = h;
    setNeedsDisplay();
}

void ImageView::setAnimationImages(std::vector<ImagePtr> images) {
    animationImages_ = std::move(images);
    if (animationImages_.empty()) stopAnimating();
    setNeedsDisplay();
}

void ImageView::startAnimating() {
    if (animationImages_.empty()) return;
    if (timer_) timer_->invalidate();
    animating_ = true;
    frame_ = 0;
    ticks_ = 0;
    size_t n = animationImages_.size();
    double duration = animationDuration_ > 0 ? animationDuration_ : n / 30.0;
    double step = duration / n;
    // Held weakly so that the timer does not keep the view alive; `this` is used only after the
    // lock succeeds.
    std::weak_ptr<View> weak = weak_from_this();
    timer_ = Timer::scheduled(step, true, [weak, this, n](Timer& t) {
        auto self = weak.lock();
        if (!self) {
            t.invalidate();
            return;
        }
        ++ticks_;
        // Three images repeated twice stop on tick 6; ticks 1 to 5 show frames 1, 2, 0, 1, 2,
        // after frame 0 at the start.
        if (repeatCount_ > 0 && ticks_ >= static_cast<long>(n) * repeatCount_) {
            stopAnimating();
            return;
        }
        frame_ = static_cast<size_t>(ticks_ % static_cast<long>(n));
        setNeedsDisplay();
    });
    setNeedsDisplay();
}

void ImageView::stopAnimating() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    animating_ = false;
    frame_ = 0;
    setNeedsDisplay();
}

ImagePtr ImageView::currentImage() const {
    // The modulo keeps the index in range when a shorter list is set while playing.
    if (animating_ && !animationImages_.empty()) return animationImages_[frame_ % animationImages_.size()];
    return image_;
}

Size ImageView::sizeThatFits(Size) const {
    auto img = currentImage();
    return img ? img->size() : Size{};
}

void ImageView::drawRect(GraphicsContext& ctx, const Rect&) {
    auto img = currentImage();
    if (!img) return;
    Rect r = imageRectForContentMode(contentMode(), img->size(), bounds());
    ctx.drawImage(*img, r);
}

}  // namespace platform
