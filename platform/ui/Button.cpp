/*
 * Keeps a title, title colour, image and background image per control state and shows the current
 * ones through a label and an image view. The setters write into the maps and end in update(),
 * which resolves the values for state() and asks for layout and drawing. Layout insets the bounds,
 * measures both parts and places the title directly after the image. The background image has no
 * view of its own and is painted in drawRect().
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

// setup() has to run after type_ is set, since its update() reaches titleColorForState(), which
// reads type_.
Button::Button(ButtonType type) : type_(type) { setup(); }
Button::Button(const Rect& frame, ButtonType type) : Control(frame), type_(type) { setup(); }

void Button::setup() {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::systemFont(15));
    titleLabel_->setLineBreakMode(LineBreakMode::TruncatingMiddle);
    titleLabel_->setTextAlignment(TextAlignment::Left);
    imageView_ = std::make_shared<ImageView>();
    imageView_->setContentMode(ContentMode::Center);
    addSubview(imageView_);
    addSubview(titleLabel_);
    update();
}

// Tries the exact combination of state bits first and the normal value last. Disabled with
// selected, for instance, goes straight from its own entry to normal. The result points into the
// map, so it must be used before that entry is erased.
template <class M>
auto Button::lookup(const M& map, unsigned state) -> const typename M::mapped_type* {
    auto it = map.find(state);
    if (it != map.end()) return &it->second;
    // Selected and highlighted together: the selected value, then normal.
    if ((state & ControlStateSelected) && (state & ControlStateHighlighted)) {
        it = map.find(ControlStateSelected);
        if (it != map.end()) return &it->second;
    }
    it = map.find(ControlStateNormal);
    return it != map.end() ? &it->second : nullptr;
}

// Setting what a state already has changes nothing on the screen.
void Button::setTitle(const std::string& title, unsigned state) {
    if (auto it = titles_.find(state); it != titles_.end() && it->second == title) return;
    // Only the state's own entry was compared, so a title equal to the inherited normal one is
    // still stored. An empty title is stored too and wins over the normal one.
    titles_[state] = title;
    update();
}

void Button::setTitleColor(Color color, unsigned state) {
    if (auto it = titleColors_.find(state); it != titleColors_.end() && it->second == color) return;
    titleColors_[state] = color;
    update();
}

void Button::setImage(ImagePtr image, unsigned state) {
    // A null image removes the entry, so the state falls back to the normal image again.
    if (image) images_[state] = std::move(image);
    else images_.erase(state);
    update();
}

void Button::setBackgroundImage(ImagePtr image, unsigned state) {
    if (image) backgrounds_[state] = std::move(image);
    else backgrounds_.erase(state);
    update();
}

std::string Button::titleForState(unsigned state) const {
    auto* v = lookup(titles_, state);
    return v ? *v : std::string();
}

Color Button::titleColorForState(unsigned state) const {
    auto* v = lookup(titleColors_, state);
    if (v) return *v;
    // Reached when neither the state nor normal has a colour. Disabled is tested before
    // highlighted, so a state with both bits gets the disabled colour.
    if (type_ == ButtonType::Custom) return Color::white();
    if (state & ControlStateDisabled) return Color::white(0.55);
    if (state & ControlStateHighlighted) return tintColor().withAlpha(0.2);
    return tintColor();
}

ImagePtr Button::imageForState(unsigned state) const {
    auto* v = lookup(images_, state);
    return v ? *v : nullptr;
}

ImagePtr Button::backgroundImageForState(unsigned state) const {
    auto* v = lookup(backgrounds_, state);
    return v ? *v : nullptr;
}

void Button::stateDidChange() { update(); }

void Button::update() {
    unsigned s = state();
    auto* attributed = lookup(attributedTitles_, s);
    if (attributed) titleLabel_->setAttributedText(*attributed);
    else titleLabel_->setText(titleForState(s));
    titleLabel_->setTextColor(titleColorForState(s));
    imageView_->setImage(imageForState(s));
    // The text has to be set before this test; titleSize() uses the same emptiness to give the
    // title no room.
    titleLabel_->setHidden(titleLabel_->text().empty());
    imageView_->setHidden(!imageView_->image());
    setNeedsLayout();
    setNeedsDisplay();
}

Size Button::titleSize() const {
    if (titleLabel_->text().empty()) return {};
    // Measured with a zero size rather than the width at hand; titleRectForContentRect() does the
    // narrowing.
    return titleLabel_->sizeThatFits({0, 0});
}

Size Button::imageSize() const {
    auto img = imageView_->image();
    return img ? img->size() : Size{};
}

namespace {
// Places a block of `total` width in `r` by the alignment; returns its left.
double alignX(ContentHorizontalAlignment a, const Rect& r, double total) {
    switch (a) {
        case ContentHorizontalAlignment::Left: return r.x();
        case ContentHorizontalAlignment::Right: return r.maxX() - total;
        default: return r.x() + (r.width() - total) / 2;
    }
}
double alignY(ContentVerticalAlignment a, const Rect& r, double h) {
    switch (a) {
        case ContentVerticalAlignment::Top: return r.y();
        case ContentVerticalAlignment::Bottom: return r.maxY() - h;
        default: return r.y() + (r.height() - h) / 2;
    }
}
}  // namespace

// Image and title are aligned as one block. Without insets, in 100 points of content, a 20 point
// image and a 50 point title make a block of 70: centred, the image starts at 15 and the title at
// 35.
Rect Button::imageRectForContentRect(const Rect& content) const {
    Size is = imageSize();
    if (is.width <= 0) return {};
    Rect r = content.inset(imageInsets_);
    Size ts = titleSize();
    double total = is.width + ts.width;
    // Without this cap a long title would give a centred block a negative offset and push the
    // image out to the left.
    if (total > r.width()) total = r.width();
    double x = alignX(contentHorizontalAlignment, r, total);
    double w = std::min(is.width, std::max(0.0, r.width()));
    double h = contentVerticalAlignment == ContentVerticalAlignment::Fill ? r.height() : is.height;
    return {x, alignY(contentVerticalAlignment, r, h), w, h};
}

Rect Button::titleRectForContentRect(const Rect& content) const {
    Size ts = titleSize();
    if (ts.width <= 0) return {};
    Rect r = content.inset(titleInsets_);
    Size is = imageSize();
    // The image keeps its width and the title gets the rest: 150 points of title beside a 20 point
    // image in 100 points are narrowed to 80.
    double avail = std::max(0.0, r.width() - is.width);
    double tw = std::min(ts.width, avail);
    double total = is.width + tw;
    double x = alignX(contentHorizontalAlignment, r, total) + is.width;
    // The title keeps its height: insets that leave less room move it
    // (centred on what they leave) rather than cut it.
    double th = ts.height;
    return {x, alignY(contentVerticalAlignment, r, th), tw, th};
}

void Button::layoutSubviews() {
    Rect content = contentRectForBounds(bounds());
    imageView_->setFrame(imageRectForContentRect(content));
    titleLabel_->setFrame(titleRectForContentRect(content));
}

Size Button::sizeThatFits(Size) const {
    Size ts = titleSize(), is = imageSize();
    double w = ts.width + is.width + contentInsets_.left + contentInsets_.right;
    double h = std::max(ts.height, is.height) + contentInsets_.top + contentInsets_.bottom;
    // The background image sets a minimum for the whole button, so the content insets are not
    // added to its size.
    if (auto bg = currentBackgroundImage()) {
        w = std::max(w, bg->size().width);
        h = std::max(h, bg->size().height);
    }
    return {std::ceil(w), std::ceil(h)};
}

void Button::drawRect(GraphicsContext& ctx, const Rect&) {
    if (auto bg = currentBackgroundImage()) ctx.drawImage(*bg, backgroundRectForBounds(bounds()));
}

}  // namespace platform
