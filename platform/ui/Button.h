/*
 * Declares a control that picks its title, colour and images by control state and lays them out
 * inside nested insets. Values set for a state are kept in maps keyed by the state bits, and the
 * current... getters resolve them for the state the control is in now. A state change or a new
 * value goes through update(), which fills the label and the image view; layoutSubviews() later
 * places them with the rectangle methods.
 */
#pragma once
// A button: a title and an image (and a background image) per state, laid
// out in the content rectangle with edge insets; sends its actions for
// touch events.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

class Label;
class ImageView;

// Only Custom is told apart when a colour is chosen: it defaults to white, the other types to the
// tint colour and its variants.
enum class ButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

class Button : public Control {
public:
    explicit Button(ButtonType type = ButtonType::Custom);
    explicit Button(const Rect& frame, ButtonType type = ButtonType::Custom);
    static std::shared_ptr<Button> withType(ButtonType type) { return std::make_shared<Button>(type); }

    // Per-state values; a state without its own value uses the normal one.
    void setTitle(const std::string& title, unsigned state = ControlStateNormal);
    void setTitleColor(Color color, unsigned state = ControlStateNormal);
    void setImage(ImagePtr image, unsigned state = ControlStateNormal);
    void setBackgroundImage(ImagePtr image, unsigned state = ControlStateNormal);
    std::string titleForState(unsigned state) const;
    Color titleColorForState(unsigned state) const;
    ImagePtr imageForState(unsigned state) const;
    ImagePtr backgroundImageForState(unsigned state) const;

    // Resolved on each call from the maps, not read back from the label.
    std::string currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const { return titleColorForState(state()); }
    ImagePtr currentImage() const { return imageForState(state()); }
    ImagePtr currentBackgroundImage() const { return backgroundImageForState(state()); }

    // The label and image view the button shows its title and image in.
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    // These insets shrink the area shared by both parts and are added in sizeThatFits(), so they
    // also change the size the button asks for.
    void setContentEdgeInsets(EdgeInsets e) {
        contentInsets_ = e;
        setNeedsLayout();
    }
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    // Moves or narrows the title alone, within the content rectangle; sizeThatFits() leaves it
    // out, and the image does not shift.
    void setTitleEdgeInsets(EdgeInsets e) {
        titleInsets_ = e;
        setNeedsLayout();
    }
    void setImageEdgeInsets(EdgeInsets e) {
        imageInsets_ = e;
        setNeedsLayout();
    }
    bool adjustsImageWhenHighlighted = true;
    bool adjustsImageWhenDisabled = true;
    bool showsTouchWhenHighlighted = false;

    // Where the parts go (bounds coordinates).
    Rect backgroundRectForBounds(const Rect& bounds) const { return bounds; }
    Rect contentRectForBounds(const Rect& bounds) const { return bounds.inset(contentInsets_); }
    // Both methods measure the views' present contents, so their results hold for the values last
    // set by update().
    Rect titleRectForContentRect(const Rect& contentRect) const;
    Rect imageRectForContentRect(const Rect& contentRect) const;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    std::string visibleText() const override { return currentTitle(); }

protected:
    void stateDidChange() override;

private:
    void setup();
    void update();
    Size titleSize() const;
    Size imageSize() const;
    // Gives null when neither the state nor a fallback has an entry; callers then supply their own
    // default.
    template <class M>
    static auto lookup(const M& map, unsigned state) -> const typename M::mapped_type*;

    ButtonType type_;
    // The keys are whole bit combinations, so a value for selected and highlighted together is an
    // entry apart from those for either bit.
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, ImagePtr> images_;
    std::map<unsigned, ImagePtr> backgrounds_;
    std::map<unsigned, AttributedString> attributedTitles_;
    // Both views are created in setup(), before the first update(), and are not replaced
    // afterwards.
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    EdgeInsets contentInsets_;
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
};

}  // namespace platform
