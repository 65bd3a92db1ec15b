#pragma once
// A spinning wheel of twelve spokes while animating; hidden when stopped
// (by default).

#include "platform/ui/View.h"

namespace platform {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    ActivityIndicatorViewStyle style() const { return style_; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    std::optional<Color> color;
    Size sizeThatFits(Size) const override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    void didMoveToWindow() override;

private:
    ActivityIndicatorViewStyle style_;
    bool animating_ = false;
};

}  // namespace platform
