/*
 * Keeps one title, image and enabled flag per segment and draws them as equal slices inside a
 * rounded outline. insertSegment grows the three lists together, so one index fits them all. Calls
 * from code change the state and ask for a redraw without sending an event; only a tap, resolved
 * in touchesEnded, sends ValueChanged.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace platform {

SegmentedControl::SegmentedControl() = default;

SegmentedControl::SegmentedControl(const std::vector<std::string>& items) {
    for (auto& t : items) insertSegment(t, numberOfSegments());
    // Each item gets 60 points, so three items make 180 by 29; an empty list still gets 60.
    setFrame({0, 0, 60.0 * std::max<size_t>(1, items.size()), 29});
}

void SegmentedControl::setSelectedSegmentIndex(int i) {
    // NoSegment passes and clears the selection; any other index out of range leaves the selection
    // as it was.
    if (i < NoSegment || i >= numberOfSegments()) return;
    selected_ = i;
    setNeedsDisplay();
}

void SegmentedControl::setTitle(const std::string& title, int s) {
    if (s < 0 || s >= numberOfSegments()) return;
    titles_[static_cast<size_t>(s)] = title;
    setNeedsDisplay();
}

std::string SegmentedControl::titleForSegment(int s) const {
    if (s < 0 || s >= numberOfSegments()) return {};
    return titles_[static_cast<size_t>(s)];
}

void SegmentedControl::setImage(ImagePtr image, int s) {
    if (s < 0 || s >= numberOfSegments()) return;
    images_[static_cast<size_t>(s)] = std::move(image);
    setNeedsDisplay();
}

void SegmentedControl::insertSegment(const std::string& title, int at, bool) {
    // An index out of range is moved to the nearest end instead of being refused.
    at = std::clamp(at, 0, numberOfSegments());
    titles_.insert(titles_.begin() + at, title);
    images_.insert(images_.begin() + at, nullptr);
    enabled_.insert(enabled_.begin() + at, true);
    // The selection follows its segment: with 1 selected, inserting at 1 makes it 2. NoSegment is
    // -1 and at is 0 or more, so an empty selection stays empty.
    if (selected_ >= at) ++selected_;
    setNeedsDisplay();
}

void SegmentedControl::setEnabledForSegment(bool e, int s) {
    if (s >= 0 && s < numberOfSegments()) enabled_[static_cast<size_t>(s)] = e;
}

bool SegmentedControl::isEnabledForSegment(int s) const {
    return s >= 0 && s < numberOfSegments() && enabled_[static_cast<size_t>(s)];
}

Rect SegmentedControl::rectForSegment(int s) const {
    Rect b = bounds();
    // At least one, so that a control without segments does not divide by zero.
    int n = std::max(1, numberOfSegments());
    double w = b.width() / n;
    return {b.x() + w * s, b.y(), w, b.height()};
}

void SegmentedControl::drawRect(GraphicsContext& ctx, const Rect&) {
    Rect b = bounds();
    Color tint = tintColor();
    ctx.save();
    // Clips the square-cornered fills below to the rounded shape.
    ctx.clipToPath(BezierPath::withRoundedRect(b, 4));
    if (selected_ >= 0) {
        ctx.setFillColor(tint);
        ctx.fillRect(rectForSegment(selected_));
    }
    for (int i = 0; i < numberOfSegments(); ++i) {
        Rect r = rectForSegment(i);
        if (i > 0) {
            ctx.setFillColor(tint);
            // The divider straddles the boundary, half a point on each side.
            ctx.fillRect({r.x() - 0.5, r.y(), 1, r.height()});
        }
        Color c = i == selected_ ? selectedTitleColor.value_or(Color::white()) : titleColor.value_or(tint);
        // Fades the title only; an image is drawn without this colour.
        if (!isEnabledForSegment(i)) c = c.withAlpha(0.4);
        if (auto& img = images_[static_cast<size_t>(i)]) {
            Size s = img->size();
            ctx.drawImage(*img, {r.midX() - s.width / 2, r.midY() - s.height / 2, s.width, s.height});
        } else {
            Size s = TextMeasure::singleLineSize(titles_[static_cast<size_t>(i)], titleFont);
            ctx.drawText(titles_[static_cast<size_t>(i)], {r.x(), r.midY() - s.height / 2, r.width(), s.height},
                         titleFont, c, TextAlignment::Center, LineBreakMode::TruncatingTail);
        }
    }
    // The clip ends here, so the outline is stroked whole; its half-point inset keeps the 1-point
    // line inside the bounds.
    ctx.restore();
    ctx.setStrokeColor(tint);
    ctx.setLineWidth(1);
    ctx.strokePath(BezierPath::withRoundedRect(b.insetBy(0.5, 0.5), 4));
}

void SegmentedControl::touchesEnded(const TouchSet& touches, const Event* event) {
    bool inside = !touches.empty() && pointInside(touches.front()->locationInView(this), event);
    Control::touchesEnded(touches, event);
    if (!inside || !isEnabled() || numberOfSegments() == 0) return;
    Point p = touches.front()->locationInView(this);
    // The division drops the fraction: in three segments over 180 points, x 130 gives 2.17, so
    // segment 2. The clamp keeps x 180, which gives 3, in the last one.
    int i = std::clamp(static_cast<int>(p.x / (bounds().width() / numberOfSegments())), 0, numberOfSegments() - 1);
    if (!isEnabledForSegment(i)) return;
    // A tap on the selected segment sends nothing, unless momentary is set.
    if (i == selected_ && !momentary) return;
    selected_ = i;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventValueChanged);
    if (momentary) selected_ = NoSegment;  // the action saw the segment tapped
}

}  // namespace platform
