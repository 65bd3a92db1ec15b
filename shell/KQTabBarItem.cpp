/*
 * Works out where the icon, title and badge of one tab go and paints them. placement does the
 * arithmetic for both drawRect and drawingArea, so the reported area matches what is painted. The
 * selected state picks the pictures and title attributes in all three. The setters ask for a
 * redraw, while the public fields are plain data: after writing one directly, the caller has to
 * ask for it.
 */
#include "shell/KQTabBarItem.h"

#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Text.h"

using platform::Rect;
using platform::Size;

namespace {
// To the nearest whole point, halves away from zero.
double R(double x) { return std::round(x); }
}  // namespace

KQTabBarItem::KQTabBarItem() : KQTabBarItem(Rect()) {}

KQTabBarItem::KQTabBarItem(const Rect& frame) : platform::Control(frame) {
    setBackgroundColor(platform::Color::clear());
}

// No value and an empty string both leave the badge out at the next drawing.
void KQTabBarItem::setBadgeValue(const std::optional<std::string>& value) {
    badgeValue_ = value;
    setNeedsDisplay();
}

// A null picture leaves the present one in place, so one look can be changed without the other;
// this call cannot clear a picture.
void KQTabBarItem::setFinishedSelectedImage(const platform::ImagePtr& selected, const platform::ImagePtr& unselected) {
    if (selected && selected != selectedImage) selectedImage = selected;
    if (unselected && unselected != unselectedImage) unselectedImage = unselected;
    setNeedsDisplay();
}

void KQTabBarItem::setBackgroundSelectedImage(const platform::ImagePtr& selected,
                                              const platform::ImagePtr& unselected) {
    if (selected && selected != selectedBackgroundImage) selectedBackgroundImage = selected;
    if (unselected && unselected != unselectedBackgroundImage) unselectedBackgroundImage = unselected;
    setNeedsDisplay();
}

void KQTabBarItem::setSelected(bool selected) {
    // The state is set before the redraw is asked for, since drawing reads isSelected().
    platform::Control::setSelected(selected);
    setNeedsDisplay();
}

// Without selected title attributes the unselected ones serve both states; the pictures have no
// such fallback. In an item of 94 by 50, an icon of 24 by 24 and a title of 30 by 14 give T = 6,
// the icon at (35, 6) and the title at (32, 32).
KQTabBarItem::Placement KQTabBarItem::placement() const {
    Size box = bounds().size;
    double W = box.width, H = box.height;
    platform::ImagePtr image = isSelected() ? selectedImage : unselectedImage;
    const TextAttributes& attributes = isSelected() && selectedTitleAttributes ? *selectedTitleAttributes
                                                                               : unselectedTitleAttributes;
    Size is = image ? image->size() : Size();
    Placement p;
    if (title.empty()) {
        p.image = Rect(R(W / 2 - is.width / 2) + imagePositionAdjustment.x,
                       R(H / 2 - is.height / 2) + imagePositionAdjustment.y, is.width, is.height);
    } else {
        Size ts = platform::TextMeasure::boundingSize(title, attributes.font, Size(W, 20));
        // Centres icon and title as one block; the 2 points between them are added below and not
        // counted here.
        double T = R((H - is.height - ts.height) / 2);
        p.image = Rect(R(W / 2 - is.width / 2) + imagePositionAdjustment.x, T + imagePositionAdjustment.y, is.width,
                       is.height);
        p.title = Rect(R(W / 2 - ts.width / 2) + titlePositionAdjustment.x,
                       T + is.height + titlePositionAdjustment.y + 2, ts.width, ts.height);
    }
    if (badgeValue_ && !badgeValue_->empty()) {
        Size bs = platform::TextMeasure::boundingSize(*badgeValue_, badgeTextFont, Size(W, 20));
        // Never narrower than high, so a short text gets a circle: 7 by 14 becomes 14 by 14, then
        // 18 by 18 with the margin. In the example above its x is 47 + 12 * 0.9, rounded to 58;
        // without an icon it starts at the middle.
        double bw = bs.width < bs.height ? bs.height : bs.width;
        p.badge = Rect(R(W / 2 + (is.width / 2) * 0.9) + badgePositionAdjustment.x, 2 + badgePositionAdjustment.y,
                       bw + 4, bs.height + 4);
    }
    return p;
}

std::optional<Rect> KQTabBarItem::drawingArea() const {
    const platform::ImagePtr& background = isSelected() ? selectedBackgroundImage : unselectedBackgroundImage;
    // A visible background fills the whole bounds, so no smaller area can be named.
    if (background && !background->isClear()) return std::nullopt;
    const Placement p = placement();
    Rect area = p.image.unionWith(p.title);
    if (p.badge) area = area.unionWith(*p.badge);
    // A glyph's edge may reach a little past the title's measured box.
    return area.isEmpty() ? area : area.insetBy(-2, -2);
}

void KQTabBarItem::drawRect(platform::GraphicsContext& context, const Rect&) {
    platform::ImagePtr image = isSelected() ? selectedImage : unselectedImage;
    platform::ImagePtr background = isSelected() ? selectedBackgroundImage : unselectedBackgroundImage;
    const TextAttributes& attributes = isSelected() && selectedTitleAttributes ? *selectedTitleAttributes
                                                                               : unselectedTitleAttributes;
    // Painted from back to front, so the badge covers the icon's corner.
    Placement p = placement();
    context.save();
    if (background) context.drawImage(*background, bounds());
    if (image) context.drawImage(*image, p.image);
    if (!title.empty()) {
        context.drawText(title, p.title, attributes.font, attributes.foregroundColor);
    }
    if (p.badge) {
        const Rect& frame = *p.badge;
        // The colour wins over the picture and is black by default, so badgeBackgroundImage shows
        // only after the colour is reset to nothing.
        if (badgeBackgroundColor) {
            context.setFillColor(*badgeBackgroundColor);
            context.fillEllipse(frame);
        } else if (badgeBackgroundImage) {
            context.drawImage(*badgeBackgroundImage, frame);
        }
        // placement sets a badge only for a non-empty value, so badgeValue_ can be read unchecked.
        // The 2 points on each side undo the margin of 4.
        context.drawText(*badgeValue_, Rect(frame.x() + 2, frame.y() + 2, frame.width() - 4, frame.height() - 4),
                         badgeTextFont, badgeTextColor, platform::TextAlignment::Center);
    }
    context.restore();
}
