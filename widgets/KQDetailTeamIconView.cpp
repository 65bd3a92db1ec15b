/*
 * Stacks a round icon over an arc view of the full size, on a faint dark disc.
 */
#include "widgets/KQDetailTeamIconView.h"

#include "platform/ui/ImageView.h"
#include "widgets/KQImageView.h"

using namespace platform;

std::shared_ptr<KQDetailTeamIconView> KQDetailTeamIconView::initWithFrame(const Rect& frame,
                                                                          std::optional<Color> borderColor) {
    auto view = std::make_shared<KQDetailTeamIconView>();
    view->setFrame(frame);
    double w = frame.width(), h = frame.height();
    view->setBackgroundColor(Color::black().withAlpha(0.2));
    view->arcView_ = KQImageView::initWithFrame(Rect(0, 0, w, h), borderColor);
    view->addSubview(view->arcView_);
    // Inset by 4 on each side so the arc stays visible around it. A 60 wide view gives a 52 wide
    // icon with radius 26, a full circle only when the frame is square.
    view->iconImageView_ = std::make_shared<ImageView>(Rect(4, 4, w - 8, h - 8));
    view->iconImageView_->setBackgroundColor(Color::clear());
    view->iconImageView_->layer()->setCornerRadius((w - 8) / 2);
    view->iconImageView_->setClipsToBounds(true);
    view->addSubview(view->iconImageView_);
    view->layer()->setCornerRadius(w / 2);
    return view;
}
