// The live player's first-use tip.

#include "live/KQLiveTip.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

using namespace platform;

// Sets the picture's right edge 102 short of the layer's, so L = 667 gives x = 667 - 102 - 320 =
// 245. The picture takes the touches itself, its recogniser owns `tapped`, and an empty `tapped`
// is skipped.
KQLiveTip::KQLiveTip(double L, double S, std::function<void()> tapped) {
    auto picture = std::make_shared<ImageView>(Rect(L - 102 - 320, 15, 320, 5800.0 / 41));
    picture->setImage(Image::named("新手指引.png"));
    picture->setUserInteractionEnabled(true);
    picture->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([tapped = std::move(tapped)](GestureRecognizer&) {
            if (tapped) tapped();
        }));
    layer_ = std::make_shared<View>(Rect(0, 0, L, S));
    layer_->setBackgroundColor(Color::black());
    layer_->setAlpha(0.6);
    layer_->addSubview(picture);
}
