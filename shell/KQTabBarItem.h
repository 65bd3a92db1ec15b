#pragma once
// One item of the bottom tab bar: a control that draws its background
// picture, its icon, its title under the icon and an optional badge, each in
// a selected or an unselected look.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

class KQTabBarItem : public platform::Control {
public:
    struct TextAttributes {
        platform::Font font = platform::Font::systemFont(12);
        platform::Color foregroundColor = platform::Color::white();
    };

    KQTabBarItem();
    explicit KQTabBarItem(const platform::Rect& frame);

    // The badge's text; the item draws a badge only for a non-empty one.
    const std::optional<std::string>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(const std::optional<std::string>& value);

    void setFinishedSelectedImage(const platform::ImagePtr& selected, const platform::ImagePtr& unselected);
    const platform::ImagePtr& finishedSelectedImage() const { return selectedImage; }
    const platform::ImagePtr& finishedUnselectedImage() const { return unselectedImage; }
    void setBackgroundSelectedImage(const platform::ImagePtr& selected, const platform::ImagePtr& unselected);
    const platform::ImagePtr& backgroundSelectedImage() const { return selectedBackgroundImage; }
    const platform::ImagePtr& backgroundUnselectedImage() const { return unselectedBackgroundImage; }

    void setSelected(bool selected) override;
    // The title it draws (what a person reads on the item).
    std::string visibleText() const override { return title; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;
    // Its icon, title and badge, unless its background picture shows: the
    // last item of a bar whose items pass the screen's edge draws nothing
    // there.
    std::optional<platform::Rect> drawingArea() const override;

    // Where the parts of the item are drawn (for the drawing and for tests).
    struct Placement {
        platform::Rect image;
        platform::Rect title;
        std::optional<platform::Rect> badge;
    };
    Placement placement() const;

    platform::ImagePtr unselectedBackgroundImage;
    platform::ImagePtr selectedBackgroundImage;
    platform::ImagePtr unselectedImage;
    platform::ImagePtr selectedImage;
    double itemHeight = 0;
    std::string title;
    platform::Point titlePositionAdjustment;
    TextAttributes unselectedTitleAttributes;
    std::optional<TextAttributes> selectedTitleAttributes;
    platform::Point imagePositionAdjustment;
    platform::ImagePtr badgeBackgroundImage;
    std::optional<platform::Color> badgeBackgroundColor = platform::Color::black();
    platform::Color badgeTextColor = platform::Color::white();
    platform::Point badgePositionAdjustment;
    platform::Font badgeTextFont = platform::Font::systemFont(12);

private:
    std::optional<std::string> badgeValue_;
};
