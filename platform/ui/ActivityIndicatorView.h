#pragma once
// An activity indicator: twelve spokes turning while it animates; hidden
// when stopped unless told otherwise.

#include <memory>

#include "platform/ui/View.h"

namespace platform {

class Timer;

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    ~ActivityIndicatorView() override;

    ActivityIndicatorViewStyle style() const { return style_; }
    void setStyle(ActivityIndicatorViewStyle style);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool h);
    Color color() const { return color_; }
    void setColor(Color c);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // The spoke drawn brightest (0 to 11).
    int phase() const { return phase_; }

    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;

private:
    ActivityIndicatorViewStyle style_;
    Color color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    int phase_ = 0;
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
