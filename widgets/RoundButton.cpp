/*
 * Builds buttons whose colours follow their pressed and selected state, using looks looked up by
 * name. A look has to be registered before a button asks for it, because the lookup happens once,
 * at creation, and the button keeps its own copy. State changes then recolour the border,
 * background and content from that copy, while layout places the image and title separately.
 */
#include "widgets/RoundButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

RoundButtonRegistry& RoundButtonRegistry::shared() {
    static RoundButtonRegistry registry;
    return registry;
}

void RoundButtonRegistry::registerAppearance(const std::string& identifier, const RoundButtonAppearance& a) {
    // Registering a name again replaces the look for later buttons; existing ones keep their copy.
    appearances_[identifier] = a;
}

std::optional<RoundButtonAppearance> RoundButtonRegistry::appearance(const std::string& identifier) const {
    auto it = appearances_.find(identifier);
    if (it == appearances_.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<RoundButton> RoundButton::make(const Rect& frame, int style, const std::string& appearanceId) {
    auto button = std::make_shared<RoundButton>();
    button->setFrame(frame);
    button->style_ = style;
    // An unknown identifier leaves this empty, and applyLook() then changes nothing.
    button->appearance_ = RoundButtonRegistry::shared().appearance(appearanceId);
    button->imageView_ = std::make_shared<ImageView>();
    button->imageView_->setContentMode(ContentMode::ScaleAspectFit);
    // Touches pass through the image and the label, so the button itself receives them.
    button->imageView_->setUserInteractionEnabled(false);
    button->addSubview(button->imageView_);
    button->textLabel_ = std::make_shared<Label>();
    button->textLabel_->setTextAlignment(TextAlignment::Center);
    button->textLabel_->setFont(Font::systemFont(17));
    button->textLabel_->setUserInteractionEnabled(false);
    button->addSubview(button->textLabel_);
    button->setClipsToBounds(true);
    button->applyLook();
    button->setNeedsLayout();
    return button;
}

void RoundButton::setContentEdgeInsets(EdgeInsets e) {
    contentInsets_ = e;
    setNeedsLayout();
}

void RoundButton::setSelected(bool s) {
    // The base call goes first because applyLook() reads the new state back through isSelected().
    Control::setSelected(s);
    applyLook();
}

void RoundButton::setHighlighted(bool h) {
    Control::setHighlighted(h);
    applyLook();
}

void RoundButton::applyLook() {
    if (!appearance_) return;
    const RoundButtonAppearance& a = *appearance_;
    // Either state is enough, so a selected button stays lit when the press ends. A colour without
    // an animated value keeps its normal one.
    bool lit = isSelected() || isHighlighted();
    layer()->setCornerRadius(a.cornerRadius);
    layer()->setBorderWidth(a.borderWidth);
    layer()->setBorderColor(lit && a.borderAnimateToColor ? *a.borderAnimateToColor : a.borderColor);
    setBackgroundColor(lit && a.foregroundAnimateToColor ? *a.foregroundAnimateToColor : a.foregroundColor);
    Color content = lit && a.contentAnimateToColor ? *a.contentAnimateToColor : a.contentColor;
    if (textLabel_) textLabel_->setTextColor(content);
    if (imageView_) imageView_->setTintColor(content);
}

void RoundButton::layoutSubviews() {
    // Image and title share the same rectangle: 100 by 40 with insets of 10 on each side leaves 80
    // by 20.
    Rect content = bounds().inset(contentInsets_);
    imageView_->setFrame(content);
    imageView_->setHidden(style_ != CentralImage);
    textLabel_->setFrame(content);
}

std::string RoundButton::visibleText() const { return textLabel_ ? textLabel_->text() : std::string(); }
