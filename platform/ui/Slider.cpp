/*
 * Turns a finger's position into a value, and the value back into a thumb position. The tracking
 * methods go through trackTo, which maps x onto the track and calls setValue; drawRect then places
 * the thumb from the stored value. setValue itself sends no event, so ValueChanged comes from
 * tracking alone.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace platform {

Slider::Slider() = default;
Slider::Slider(const Rect& frame) : Control(frame) {}

void Slider::setValue(double v, bool) {
    // Ordered first, since std::clamp needs its lower bound not above its upper one.
    double lo = std::min(minimumValue, maximumValue), hi = std::max(minimumValue, maximumValue);
    v = std::clamp(v, lo, hi);
    if (v == value_) return;
    value_ = v;
    setNeedsDisplay();
}

void Slider::setThumbImage(ImagePtr image, unsigned state) {
    thumbs_[state] = std::move(image);
    setNeedsDisplay();
}

ImagePtr Slider::lookup(const std::map<unsigned, ImagePtr>& m) const {
    // An image for the exact state wins, then the normal one; null makes drawRect use plain
    // colours.
    auto it = m.find(state());
    if (it != m.end() && it->second) return it->second;
    it = m.find(ControlStateNormal);
    return it != m.end() ? it->second : nullptr;
}

ImagePtr Slider::currentThumbImage() const { return lookup(thumbs_); }

Size Slider::thumbSize() const {
    if (auto img = currentThumbImage()) return img->size();
    return {28, 28};
}

Rect Slider::trackRectForBounds(const Rect& b) const {
    Size t = thumbSize();
    // Half a thumb is left free at each end so the thumb stays inside: 300 points with a 28-point
    // thumb give a track from 14 to 286.
    return {b.x() + t.width / 2, b.midY() - 1, std::max(0.0, b.width() - t.width), 2};
}

Rect Slider::thumbRect() const {
    Rect track = trackRectForBounds(bounds());
    double range = maximumValue - minimumValue;
    // On that track, 0.25 of the range puts the thumb's centre at 14 + 68 = 82. An empty range
    // puts it at the start.
    double f = range != 0 ? (value_ - minimumValue) / range : 0;
    Size t = thumbSize();
    return {track.x() + track.width() * f - t.width / 2, bounds().midY() - t.height / 2, t.width, t.height};
}

void Slider::drawRect(GraphicsContext& ctx, const Rect&) {
    Rect track = trackRectForBounds(bounds());
    Rect thumb = thumbRect();
    double split = thumb.midX();
    Rect left{track.x(), track.y(), split - track.x(), track.height()};
    Rect right{split, track.y(), track.maxX() - split, track.height()};
    if (auto img = lookup(minTracks_))
        ctx.drawImage(*img, {left.x(), bounds().midY() - img->size().height / 2, left.width(), img->size().height});
    else {
        ctx.setFillColor(minimumTrackTintColor);
        ctx.fillRect(left);
    }
    if (auto img = lookup(maxTracks_))
        ctx.drawImage(*img, {right.x(), bounds().midY() - img->size().height / 2, right.width(), img->size().height});
    else {
        ctx.setFillColor(maximumTrackTintColor);
        ctx.fillRect(right);
    }
    if (auto img = currentThumbImage()) {
        ctx.drawImage(*img, thumb);
    } else {
        ctx.setFillColor(thumbTintColor);
        ctx.fillEllipse(thumb);
        ctx.setStrokeColor(Color::black().withAlpha(0.15));
        ctx.setLineWidth(0.5);
        ctx.strokeEllipse(thumb);
    }
}

void Slider::trackTo(Point p) {
    Rect track = trackRectForBounds(bounds());
    double f = track.width() > 0 ? std::clamp((p.x - track.x()) / track.width(), 0.0, 1.0) : 0;
    double before = value_;
    setValue(minimumValue + f * (maximumValue - minimumValue));
    // Compares the stored values, so a finger dragged on past an end does not send again.
    if (continuous && value_ != before) sendActionsForControlEvents(ControlEventValueChanged);
}

bool Slider::beginTracking(Touch* touch, const Event*) {
    trackTo(touch->locationInView(this));
    return true;
}

bool Slider::continueTracking(Touch* touch, const Event*) {
    trackTo(touch->locationInView(this));
    return true;
}

void Slider::endTracking(Touch* touch, const Event*) {
    trackTo(touch->locationInView(this));
    // When not continuous, the release sends the one event, even if the value is unchanged.
    if (!continuous) sendActionsForControlEvents(ControlEventValueChanged);
}

}  // namespace platform
