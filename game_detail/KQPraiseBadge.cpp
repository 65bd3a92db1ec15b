// The game detail's floating praise control.

#include "game_detail/KQPraiseBadge.h"

#include <cstdlib>

#include "foundation/KQUtility.h"
#include "game_detail/KQDetailLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

// The circle fills the lower half of the 50 x 100 view, and the rising label sits above it, its
// bottom edge at 50 where the circle begins. The label is a child of praiseView_, not of the
// circle, so it moves independently.
KQPraiseBadge::KQPraiseBadge(const std::shared_ptr<View>& parent, const Rect& frame, const std::string& count,
                             std::function<void()> tapped) {
    praiseView_ = std::make_shared<View>(frame);
    praiseView_->setBackgroundColor(Color::clear());
    parent->addSubview(praiseView_);
    auto circle = kqdetail::makeView(Rect(0, 50, 50, 50), kqdetail::rgb(255, 60, 60, 0.8));
    circle->layer()->setCornerRadius(25);
    circle->layer()->setBorderWidth(1.0);
    circle->layer()->setBorderColor(Color::white());
    praiseView_->addSubview(circle);
    praiseCountLabel_ = kqdetail::makeLabel(Rect(8, 4, 34, 20), count,
                                            KQUtility::fontWithName("PingFangSC-Regular", 13), Color::white(),
                                            TextAlignment::Center);
    circle->addSubview(praiseCountLabel_);
    // Added after the count label and as large as the circle, the button takes taps over the whole
    // of it. The top inset of 12 moves the picture down, away from the count.
    praiseButton_ = std::make_shared<Button>(Rect(0, 0, 50, 50));
    praiseButton_->accessibilityLabel = "赞";
    praiseButton_->setImageEdgeInsets(EdgeInsets(12, 16.25, 0, 16.25));
    // The handler holds its own copy of `tapped`, which must be callable since it is invoked
    // without a check.
    praiseButton_->addTarget(
        this, [tapped](Control*, unsigned) { tapped(); }, ControlEventTouchUpInside);
    circle->addSubview(praiseButton_);
    addOrCutOneLabel_ = kqdetail::makeLabel(Rect(0, 29, 50, 21), "", KQUtility::fontWithName("PingFangSC-Medium", 15),
                                            kqdetail::rgb(234, 67, 53), TextAlignment::Center);
    addOrCutOneLabel_->setHidden(true);
    praiseView_->addSubview(addOrCutOneLabel_);
}

void KQPraiseBadge::show(bool praised, const std::string& count) {
    praiseButton_->setImage(Image::named(praised ? "竖屏已赞" : "赞-白"));
    praiseButton_->setUserInteractionEnabled(!praised);
    if (count.empty()) {
        praiseCountLabel_->setText("0");
    } else {
        // 999 is shown as it is and 1000 becomes "999+".
        praiseCountLabel_->setText(std::atoll(count.c_str()) > 999 ? std::string("999+") : count);
    }
}

// Position, alpha and visibility are reset first, because the previous run left the label at y 10,
// transparent and hidden.
void KQPraiseBadge::rise(const std::string& title) {
    auto label = addOrCutOneLabel_;
    if (!label) return;
    label->setText(title);
    label->setHidden(false);
    label->setAlpha(1.0);
    Rect frame = label->frame();
    frame.origin.y = 29;
    label->setFrame(frame);
    // Both closures hold the label by shared pointer, so it lives until the animation ends even if
    // the badge goes first.
    View::animate(
        0.5,
        [label] {
            Rect f = label->frame();
            f.origin.y = 10;
            label->setFrame(f);
            label->setAlpha(0);
        },
        [label](bool) { label->setHidden(true); });
}

// Only y changes; x and size stay as constructed.
void KQPraiseBadge::setTop(double top) {
    Rect frame = praiseView_->frame();
    frame.origin.y = top;
    praiseView_->setFrame(frame);
}
