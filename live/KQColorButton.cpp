/*
 * Builds a round swatch out of three nested discs, stacked so that recolouring the outer two draws
 * a ring around the button.
 */
#include "live/KQColorButton.h"

#include "platform/ui/Button.h"

using namespace platform;

std::shared_ptr<KQColorButton> KQColorButton::initWithFrame(const Rect& frame, Color color) {
    auto swatch = std::make_shared<KQColorButton>();
    swatch->setFrame(frame);
    const double w = frame.width(), h = frame.height();
    swatch->setBackgroundColor(Color::clear());
    swatch->layer()->setCornerRadius(w / 2);
    swatch->setClipsToBounds(true);

    // For a frame 50 wide the discs are 50, 46 and 40 across. The radii come from the width alone,
    // so the frame has to be square to give circles.
    swatch->blackView_ = std::make_shared<View>(Rect(2, 2, w - 4, h - 4));
    swatch->blackView_->setBackgroundColor(Color::clear());
    swatch->blackView_->layer()->setCornerRadius((w - 4) / 2);
    swatch->blackView_->setUserInteractionEnabled(false);
    swatch->addSubview(swatch->blackView_);

    swatch->colorButton_ = std::make_shared<Button>(Rect(5, 5, w - 10, h - 10));
    swatch->colorButton_->setBackgroundColor(color);
    swatch->colorButton_->layer()->setCornerRadius((w - 10) / 2);
    swatch->colorButton_->setClipsToBounds(true);
    swatch->addSubview(swatch->colorButton_);
    return swatch;
}
