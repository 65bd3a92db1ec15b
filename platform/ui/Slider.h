#pragma once
// A slider: a thumb on a track between a minimum and a maximum value; the
// finger moves it, sending ValueChanged (while moving when continuous).

#include <map>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace platform {

class Slider : public Control {
public:
    Slider();
    explicit Slider(const Rect& frame);
    double value() const { return value_; }
    void setValue(double v, bool animated = false);
    double minimumValue = 0;
    double maximumValue = 1;
    bool continuous = true;
    Color minimumTrackTintColor = Color::systemBlue();
    Color maximumTrackTintColor = Color::rgb(183, 183, 183);
    Color thumbTintColor = Color::white();
    void setThumbImage(ImagePtr image, unsigned state = ControlStateNormal);
    ImagePtr currentThumbImage() const;

    Rect trackRectForBounds(const Rect& bounds) const;
    Rect thumbRect() const;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    bool beginTracking(Touch* touch, const Event* event) override;
    bool continueTracking(Touch* touch, const Event* event) override;
    void endTracking(Touch* touch, const Event* event) override;

private:
    void trackTo(Point p);
    ImagePtr lookup(const std::map<unsigned, ImagePtr>& m) const;
    double value_ = 0;
    Size thumbSize() const;
    std::map<unsigned, ImagePtr> thumbs_, minTracks_, maxTracks_;
};

}  // namespace platform
