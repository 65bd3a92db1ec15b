/*
 * Holds a fraction kept within 0 to 1 and the look of the bar; setProgress asks for a redraw,
 * while the public fields are plain values that do not.
 */
#pragma once
// A thin bar filled to a fraction.

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

class ProgressView : public View {
public:
    ProgressView();
    explicit ProgressView(const Rect& frame);
    double progress() const { return progress_; }
    void setProgress(double p, bool animated = false);
    Color progressTintColor = Color::systemBlue();
    Color trackTintColor = Color::rgb(183, 183, 183);
    // When set, drawn instead of the matching tint colour.
    ImagePtr progressImage;
    ImagePtr trackImage;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;

private:
    double progress_ = 0;
};

}  // namespace platform
