/*
 * Builds two round views: one strokes a lower arc through drawRect, the other insets a round image
 * so that its own background shows around it as a border.
 */
#include "widgets/KQImageView.h"

#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"

using namespace platform;

std::shared_ptr<KQImageView> KQImageView::initWithFrame(const Rect& frame, std::optional<Color> color) {
    auto view = std::make_shared<KQImageView>();
    view->setFrame(frame);
    view->color_ = color;
    view->setBackgroundColor(Color::clear());
    return view;
}

std::shared_ptr<KQImageView> KQImageView::initWithFrame(const Rect& frame, double b, Color borderColor) {
    auto view = std::make_shared<KQImageView>();
    view->setFrame(frame);
    double w = frame.width(), h = frame.height();
    view->layer()->setCornerRadius(w / 2);
    view->setBackgroundColor(borderColor);
    // The inset leaves b points of background on each side: a 60 by 60 frame with b = 3 gives a 54
    // by 54 image of radius 27.
    view->imageView_ = std::make_shared<ImageView>(Rect(b, b, w - 2 * b, h - 2 * b));
    view->imageView_->layer()->setCornerRadius((h - 2 * b) / 2);
    view->imageView_->setClipsToBounds(true);
    view->addSubview(view->imageView_);
    return view;
}

void KQImageView::drawRect(GraphicsContext& ctx, const Rect&) {
    // The radius stops 1 point short of w / 2, so the outer edge of the 1-point stroke stays
    // inside the bounds.
    double w = bounds().width();
    // Angles grow clockwise on screen (y down): from pi (left) through
    // pi/2 (bottom) to 0 (right) is the lower half drawn counter-clockwise.
    BezierPath arc = BezierPath::withArc(Point(w / 2, w / 2), w / 2 - 1, M_PI, 0, false);
    ctx.setStrokeColor(color_.value_or(Color::black()));
    ctx.setLineWidth(1);
    ctx.strokePath(arc);
}
