#pragma once
// RoundButton: the rounded-button facility of the sport filter sheet: a
// round control in a style (0 plain title, 2 central image) whose border,
// content and foreground colours move to their "animated" values while it is
// pressed or selected, with a registry of named appearances applied by
// identifier at creation.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

struct RoundButtonAppearance {
    double cornerRadius = 0;
    double borderWidth = 0;
    std::optional<bool> restoreSelectedState;
    platform::Color borderColor = platform::Color::clear();
    std::optional<platform::Color> borderAnimateToColor;
    platform::Color contentColor = platform::Color::black();
    std::optional<platform::Color> contentAnimateToColor;
    platform::Color foregroundColor = platform::Color::clear();
    std::optional<platform::Color> foregroundAnimateToColor;
};

class RoundButtonRegistry {
public:
    static RoundButtonRegistry& shared();
    void registerAppearance(const std::string& identifier, const RoundButtonAppearance& appearance);
    std::optional<RoundButtonAppearance> appearance(const std::string& identifier) const;

private:
    std::map<std::string, RoundButtonAppearance> appearances_;
};

class RoundButton : public platform::Control {
public:
    enum Style : int { PlainTitle = 0, CentralImage = 2 };

    static std::shared_ptr<RoundButton> make(const platform::Rect& frame, int style, const std::string& appearanceId);

    int style() const { return style_; }
    const std::optional<RoundButtonAppearance>& appearance() const { return appearance_; }
    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::Label>& textLabel() const { return textLabel_; }
    platform::EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(platform::EdgeInsets e);

    // The sport key the filter sheet hangs on the button.
    std::string sportType;

    void setSelected(bool s) override;
    void setHighlighted(bool h) override;
    void layoutSubviews() override;
    std::string visibleText() const override;

private:
    void applyLook();
    int style_ = PlainTitle;
    std::optional<RoundButtonAppearance> appearance_;
    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::Label> textLabel_;
    platform::EdgeInsets contentInsets_;
};
